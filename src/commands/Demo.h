// Demos: recording, saving and playing them, as the commands, the pages and the frame loop
// start and end them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/DemoState.h"

namespace korvel {

class ChromeEvents;
class FileSystem;
class MapEvents;
struct AppState;
struct Editor;
struct Languages;
struct ValuePromptState;

// Writes the recorded demo to path, with the current language's name, and moves the map saved
// when the recording started from the program folder to the demo's companion name (an older
// companion goes to the trash).
enum class DemoSaveResult : uint8_t { Saved, NotWritten, StartMapNotPlaced };
DemoSaveResult saveDemo(const DemoState& demo, const Languages& langs, FileSystem& fs,
                        const std::string& programFolder, const std::string& path);
// saveDemo to a path the name prompt made; a failure is reported (status line, "beep2").
// Whether the demo and its start map were put in place.
bool saveDemoAndReport(const DemoState& demo, const Languages& langs, const AppState& app,
                       MapEvents& events, const std::string& path);
void startDemoRecording(Editor& ed);
// Ends a recording and asks for the demo's name; one stopped in the frame it started in is
// cancelled instead.
void stopDemoRecording(DemoState& demo, ValuePromptState& prompt, const Languages& langs,
                       MapEvents& events, ChromeEvents& chrome);
// Drops the recording without writing it.
void cancelDemoRecording(DemoState& demo, ChromeEvents& chrome);
// Starts playing the demo file; false (with a status message, nothing changed) when the file
// cannot be read or is damaged.
bool playDemo(Editor& ed, const std::string& path);
void stopDemoPlayback(Editor& ed);

// The menu's command that drops the recording.
void cancelRecordingCommand(Editor& ed);
// Whether a recording or a playback may start (none while a demo plays), and whether a
// recording runs that can be stopped or dropped.
bool demoMayStart(const DemoState& demo);
bool canStartDemo(const Editor& ed);
bool recordingRuns(const DemoState& demo);
bool recordingRuns(const Editor& ed);

}  // namespace korvel
