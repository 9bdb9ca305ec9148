// Demos: the recording and playback state the frame loop and input sampling branch on, and the
// demo operations the loop, the commands and the message box call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/DemoState.h"

namespace korvel {

class FileSystem;
struct Editor;
struct Languages;

// Appends the input of the current frame to the demo being recorded.
void recordDemoFrame(Editor& ed);
// Replaces the input of the current frame by the next recorded one.
void replayDemoFrame(Editor& ed);
// The first frame of a demo, recorded or played: everything neither the file nor the editor's
// initialisation fixes gets a fixed value, so both runs start alike.
void startDemoFrame(Editor& ed);
// Writes the recorded demo to path, with the current language's name, and moves the map saved
// when the recording started from the program folder to the demo's companion name (an older
// companion goes to the trash).
enum class DemoSaveResult : uint8_t { Saved, NotWritten, StartMapNotPlaced };
DemoSaveResult saveDemo(const DemoState& demo, const Languages& langs, FileSystem& fs,
                        const std::string& programFolder, const std::string& path);
// saveDemo to a path the name prompt made; a failure is reported (status line, "beep2").
// Whether the demo and its start map were put in place.
bool saveDemoAndReport(Editor& ed, const std::string& path);
void startDemoRecording(Editor& ed);
// Ends a recording and asks for the demo's name; one stopped in the frame it started in is
// cancelled instead.
void stopDemoRecording(Editor& ed);
// Drops the recording without writing it.
void cancelDemoRecording(Editor& ed);
// Starts playing the demo file; false (with a status message, nothing changed) when the file
// cannot be read or is damaged.
bool playDemo(Editor& ed, const std::string& path);
void stopDemoPlayback(Editor& ed);

// The menu's demo commands: start a recording (asking to save a modified map first), drop the
// recording, and open the file browser on the demos (asking the same first).
void startRecordingCommand(Editor& ed);
void cancelRecordingCommand(Editor& ed);
void playDemoCommand(Editor& ed);
// Whether the menu offers them: none of them while a demo plays.
bool canStartDemo(const Editor& ed);
bool recordingRuns(const Editor& ed);
void storeDemoSettings(const Editor& ed, DemoHeader& header);
void applyDemoSettings(Editor& ed, const DemoHeader& header);

}  // namespace korvel
