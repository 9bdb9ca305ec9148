// Script files: the scripts are the ".kvs" files of the data folder. The list the script editor
// shows, the current script's name and text, and the operations on the files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "editor/ScriptState.h"

namespace korvel {

struct Canvas;
class ChromeEvents;
class FileSystem;
struct Fonts;

// Lists the script files of the data folder. Unless keepText is set (or a demo is about to
// start), the default script (message 1278) becomes current with the text of its file, empty when
// there is none, and its entry is found in the list without regard to case.
void refreshScriptList(ScriptState& scripts, FileSystem& fs, const std::string& dataFolder,
                       const Languages& langs, bool keepText, bool demoStartPending,
                       int32_t visibleRows);
// The same through the editor's platform, for the script editor's list.
void refreshScriptList(ScriptState& scripts, const AppState& app, const Languages& langs,
                       const DemoState& demo, bool keepText);

// Whether a script name may become a file name: not empty, ".", "..", the demo's temporary
// script, nor holding a path separator or a control code.
bool isValidScriptName(const std::string& name);

// What the operations on the script files work on: the script editor's list, name and text, the
// program's files and status line (with the settings its cue plays by), the languages for the
// default name and the reports, the demo that swaps in its temporary script, and the question
// asked before an edited script without a file is left.
struct ScriptFiles {
    ScriptState& scripts;
    AppState& app;
    const Settings& settings;
    const Languages& langs;
    const DemoState& demo;
    MessageBoxState& messageBox;
};

inline ScriptFiles scriptFilesOf(Editor& ed) {
    return {ed.pages.scriptEditor, ed.app, ed.settings, ed.langs, ed.demo, ed.pages.messageBox};
}

// Writes the current script's text to its file (the temporary script during a demo) and lists
// the scripts again; unless keepIndex, the current entry is found again ignoring case. A refused
// name or a failed write is reported in the status line, the text kept; false then.
bool saveScript(const ScriptFiles& f, bool keepIndex);

// Makes entry scriptIndex the current script, saving the current one first when its file exists
// (a failed save stops the load). A script edited but never saved is not dropped silently: the
// user is asked first (false then; the answer finishes the load). Line ends read as CR LF.
// True when a script was loaded: the caller then shows it (showLoadedScript).
bool loadScript(const ScriptFiles& f);

// What deleting the current script came to.
enum class ScriptDeletion : uint8_t {
    // The name refused, the file not deleted, or its neighbour not loaded (reported).
    Failed,
    // No file to delete; or none left after it: an empty default script, drawn on cv.
    Done,
    // Moved to a neighbouring script, which the caller shows (showLoadedScript).
    Loaded,
};

// Deletes the current script's file and moves to a neighbouring script: the one that took its
// place, else the new last one; with none left, an empty default script in memory.
ScriptDeletion deleteScript(const ScriptFiles& f, const Canvas& cv, const Fonts& fonts);

// Starts an empty script, in memory only, named by the default name with its number raised to
// the lowest one no script file uses. The current script is saved first when its file exists; a
// failed save stops here; an edited script that was never saved is asked about first, as a load.
// The emptied text is drawn on cv.
bool newScript(const ScriptFiles& f, const Canvas& cv, const Fonts& fonts);

// The answer to the question loadScript or newScript asked: the first button saves the script
// and goes on, the second goes on dropping its text, the third changes nothing. A new script's
// empty text is drawn on cv; true when a script was loaded, which the caller then shows
// (showLoadedScript).
bool answerSaveScriptFirst(const ScriptFiles& f, const Canvas& cv, const Fonts& fonts,
                           bool forNewScript, int32_t button);

// The script editor with a script just loaded: the toolbar built again (its undo button follows
// the script's), the page redrawn and the text drawn on cv.
void showLoadedScript(ScriptState& scripts, AppState& app, ChromeEvents& chrome, const Canvas& cv,
                      const Fonts& fonts);

}  // namespace korvel
