/*
 * Keeps the script held in memory in step with the script files in the data folder: listing,
 * loading, saving, deleting and starting a new script. Every operation works on one ScriptState:
 * refreshScriptList rebuilds scriptNames from the folder, and scriptIndex points into that list.
 * Names are checked before any file access and matched to files without regard to case, while a
 * demo session reads and writes one fixed temporary file instead. Leaving a script that was edited
 * but has no file opens a message box. The entry chosen meanwhile waits in scriptPendingName until
 * answerSaveScriptFirst gets the button.
 */
#include "script/ScriptFiles.h"

#include <algorithm>
#include <cctype>

#include "base/FileSystem.h"
#include "base/MessageNumbers.h"
#include "base/TextFile.h"
#include "editor/DataFolder.h"
#include "editor/Editor.h"
#include "editor/MessageBoxState.h"
#include "editor/Sound.h"
#include "script/ScriptLayout.h"
#include "ui/Languages.h"
#include "ui/Toolbar.h"

namespace korvel {

namespace {

// Its four characters are what refreshScriptList strips from each listed file name.
constexpr const char* kScriptExtension = ".kvs";
// The demo's scratch script; isValidScriptName refuses this stem, so only the demo paths write its
// file.
constexpr const char* kDemoScriptStem = "~demotmp";

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Unless the text is kept or a demo is about to start, the script in memory becomes the language's
// default script name and the text read from its file, with CR-LF line ends.
void refreshScriptList(ScriptState& s, FileSystem& fs, const std::string& dataFolder,
                       const Languages& langs, bool keepText, bool demoStartPending,
                       int32_t visibleRows) {
    if (!keepText && !demoStartPending) {
        s.scriptName = getMessage(kMsgDefaultScriptName, langs);
        s.scriptText = s.scriptName.empty()
                           ? std::string()
                           : withCrLfLineEnds(fsoReadFile(
                                 fs, findNoCase(fs, dataFolder, s.scriptName + kScriptExtension)));
        s.scriptEdited = 0;
    }
    std::vector<std::string> files = fs.listFiles(dataFolder, std::string("*") + kScriptExtension);
    // Files past kMaxScripts are left out of the list.
    if (files.size() > size_t(kMaxScripts)) files.resize(size_t(kMaxScripts));
    s.scriptCount = int32_t(files.size());
    const int32_t rows = std::max(visibleRows, 0);
    // Keeps the last page full: with 30 scripts and 10 rows the top stays within 0 to 20, and with
    // 8 scripts it is 0.
    s.scriptListTop =
        s.scriptCount <= rows ? 0 : std::clamp(s.scriptListTop, 0, s.scriptCount - rows);
    s.scriptNames.clear();
    for (const std::string& f : files)
        s.scriptNames.push_back(f.size() >= 4 ? f.substr(0, f.size() - 4) : std::string());
    if (!keepText) {
        const auto it =
            std::find_if(s.scriptNames.begin(), s.scriptNames.end(),
                         [&](const std::string& n) { return equalNoCase(n, s.scriptName); });
        // With no matching entry, scriptIndex keeps its old value.
        if (it != s.scriptNames.end()) s.scriptIndex = int32_t(it - s.scriptNames.begin());
    }
}

void refreshScriptList(ScriptState& scripts, const AppState& app, const Languages& langs,
                       const DemoState& demo, bool keepText) {
    refreshScriptList(scripts, app.platform->fileSystem(), dataFolder(*app.platform), langs,
                      keepText, demo.demoStartPending != 0, kScriptListRows);
}

// Refuses names that are empty, "." or "..", the demo stem in any case, or that hold a slash, a
// backslash or a control character.
bool isValidScriptName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || equalNoCase(name, kDemoScriptStem))
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32;
    });
}

namespace {

FileSystem& files(const ScriptFiles& f) {
    return f.app.platform->fileSystem();
}

// The path of a script's file: an existing one whatever its case, else the name as given.
std::string scriptPath(const ScriptFiles& f, const std::string& name) {
    return findNoCase(files(f), dataFolder(*f.app.platform), name + kScriptExtension);
}

bool scriptFileExists(const ScriptFiles& f, const std::string& name) {
    return isValidScriptName(name) && files(f).fileExists(scriptPath(f, name));
}

// Every file error here sets the status line and plays the same beep.
void report(const ScriptFiles& f, int32_t message, const std::string& name) {
    f.app.statusText = getMessage(message, f.langs, name);
    playSound(f.app, f.settings, "beep2");
}

bool inDemo(const ScriptFiles& f) {
    return f.demo.demoFrameIndex >= 0;
}

void findCurrentEntry(ScriptState& s) {
    const auto it =
        std::find_if(s.scriptNames.begin(), s.scriptNames.end(),
                     [&](const std::string& n) { return equalNoCase(n, s.scriptName); });
    if (it != s.scriptNames.end()) s.scriptIndex = int32_t(it - s.scriptNames.begin());
}

void resetEditorView(ScriptState& s) {
    s.scriptTopLine = 0;
    s.scriptCursor = 0;
    s.scriptAnchor = 0;
    s.scriptUndoAvailable = 0;
}

// Loads entry scriptIndex without saving the current script first; true when it was loaded, and
// then the caller shows it.
bool loadEntry(const ScriptFiles& f) {
    ScriptState& s = f.scripts;
    // In a demo the temporary file is read whatever entry is chosen, and scriptName stays as it
    // is.
    if (inDemo(f)) {
        s.scriptText = withCrLfLineEnds(fsoReadFile(files(f), scriptPath(f, kDemoScriptStem)));
    } else {
        if (s.scriptIndex < 0 || s.scriptIndex >= int32_t(s.scriptNames.size())) return false;
        const std::string& name = s.scriptNames[size_t(s.scriptIndex)];
        // A listed file whose stem is refused, such as the demo's own file, is reported instead of
        // opened.
        if (!isValidScriptName(name)) {
            report(f, kMsgScriptNameRefused, name);
            return false;
        }
        s.scriptName = name;
        s.scriptText = withCrLfLineEnds(fsoReadFile(files(f), scriptPath(f, name)));
    }
    s.scriptEdited = 0;
    resetEditorView(s);
    return true;
}

}  // namespace

// loadScript, deleteScript and answerSaveScriptFirst change the text without drawing it; this is
// the drawing step that follows a successful load.
void showLoadedScript(ScriptState& scripts, AppState& app, ChromeEvents& chrome, const Canvas& cv,
                      const Fonts& fonts) {
    chrome.toolbarChanged();
    app.redrawRequest = 1;
    drawScriptText(scripts, cv, fonts);
}

bool saveScript(const ScriptFiles& f, bool keepIndex) {
    ScriptState& s = f.scripts;
    // A demo writes the fixed path directly and leaves scriptEdited and the list untouched.
    if (inDemo(f)) {
        const std::string path =
            dataFolder(*f.app.platform) + "/" + kDemoScriptStem + kScriptExtension;
        if (fsoRecordFile(files(f), path, s.scriptText)) return true;
        report(f, kMsgScriptNotSaved, kDemoScriptStem);
        return false;
    }
    if (!isValidScriptName(s.scriptName)) {
        report(f, kMsgScriptNameRefused, s.scriptName);
        return false;
    }
    if (!fsoRecordFile(files(f), scriptPath(f, s.scriptName), s.scriptText)) {
        report(f, kMsgScriptNotSaved, s.scriptName);
        return false;
    }
    s.scriptEdited = 0;
    // The list is re-read without replacing the script in memory; keepIndex then decides whether
    // the selection moves to the saved name.
    refreshScriptList(s, f.app, f.langs, f.demo, true);
    if (!keepIndex) findCurrentEntry(s);
    return true;
}

ScriptDeletion deleteScript(const ScriptFiles& f, const Canvas& cv, const Fonts& fonts) {
    ScriptState& s = f.scripts;
    if (!isValidScriptName(s.scriptName)) {
        report(f, kMsgScriptNameRefused, s.scriptName);
        return ScriptDeletion::Failed;
    }
    const std::string path = scriptPath(f, s.scriptName);
    // A script never saved has nothing to delete; that counts as done, with the text left in
    // memory.
    if (!files(f).fileExists(path)) return ScriptDeletion::Done;
    if (!files(f).deleteFile(path)) {
        report(f, kMsgScriptNotDeleted, s.scriptName);
        return ScriptDeletion::Failed;
    }
    refreshScriptList(s, f.app, f.langs, f.demo, true);
    if (s.scriptCount == 0) {
        // Nothing left to move to: an empty default script in memory.
        s.scriptName = getMessage(kMsgDefaultScriptName, f.langs);
        s.scriptText.clear();
        s.scriptEdited = 0;
        s.scriptIndex = 0;
        resetEditorView(s);
        drawScriptText(s, cv, fonts);
        return ScriptDeletion::Done;
    }
    // The clamped index stays at the deleted entry's position, which now names the next script, or
    // the last one when the deleted script was last.
    if (s.scriptIndex >= s.scriptCount) s.scriptIndex = s.scriptCount - 1;
    if (s.scriptIndex < 0) s.scriptIndex = 0;
    // The deleted script's text must not overwrite the neighbour it moves to.
    return loadEntry(f) ? ScriptDeletion::Loaded : ScriptDeletion::Failed;
}

namespace {

// Example: if "script3" exists, its trailing digits are dropped and "script1", "script2" and so on
// are tried, up to kMaxScripts + 1 names; when all are taken the base comes back.
std::string freeScriptName(const ScriptFiles& f, const std::string& base) {
    if (!scriptFileExists(f, base)) return base;
    size_t digits = base.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(base[digits - 1]))) --digits;
    const std::string stem = base.substr(0, digits);
    for (int32_t n = 1; n <= kMaxScripts + 1; ++n) {
        const std::string name = stem + std::to_string(n);
        if (!scriptFileExists(f, name)) return name;
    }
    return base;
}

// A script with a file is saved before it is left; one edited but never saved would be lost, so
// the user is asked (true then, and the caller stops).
bool askBeforeLeavingScript(const ScriptFiles& f, MessageBoxKind kind) {
    const ScriptState& s = f.scripts;
    // The box opens only outside a demo, for an edited script with no file; a script that has a
    // file is saved by the caller instead.
    if (inDemo(f) || !s.scriptEdited || scriptFileExists(f, s.scriptName)) return false;
    openMessageBox(f.app, f.messageBox, f.settings, kind);
    return true;
}

bool newScriptUnasked(const ScriptFiles& f, const Canvas& cv, const Fonts& fonts) {
    ScriptState& s = f.scripts;
    // A script that has a file is saved first, and a failed save stops the new script from
    // replacing it.
    if (!inDemo(f) && scriptFileExists(f, s.scriptName) && !saveScript(f, false)) return false;
    s.scriptName = freeScriptName(f, getMessage(kMsgDefaultScriptName, f.langs));
    s.scriptText.clear();
    s.scriptEdited = 0;
    s.scriptTopLine = 0;
    s.scriptCursor = 0;
    s.scriptAnchor = 0;
    drawScriptText(s, cv, fonts);
    return true;
}

}  // namespace

bool loadScript(const ScriptFiles& f) {
    ScriptState& s = f.scripts;
    // The chosen entry is kept by name, because saving from the message box re-reads the list and
    // can shift the indices.
    if (!inDemo(f) && s.scriptIndex >= 0 && s.scriptIndex < int32_t(s.scriptNames.size()) &&
        askBeforeLeavingScript(f, MessageBoxKind::SaveScriptBeforeLoad)) {
        s.scriptPendingName = s.scriptNames[size_t(s.scriptIndex)];
        return false;
    }
    // keepIndex leaves the chosen entry selected instead of moving the selection back to the
    // script being saved.
    if (!inDemo(f) && scriptFileExists(f, s.scriptName) && !saveScript(f, true)) return false;
    return loadEntry(f);
}

bool newScript(const ScriptFiles& f, const Canvas& cv, const Fonts& fonts) {
    if (askBeforeLeavingScript(f, MessageBoxKind::SaveScriptBeforeNew)) return false;
    return newScriptUnasked(f, cv, fonts);
}

bool answerSaveScriptFirst(const ScriptFiles& f, const Canvas& cv, const Fonts& fonts,
                           bool forNewScript, int32_t button) {
    ScriptState& s = f.scripts;
    // Moved out and cleared, so a later answer never sees this name again.
    const std::string pending = std::move(s.scriptPendingName);
    s.scriptPendingName.clear();
    // The third button cancels: the list selection goes back to the script still in memory.
    if (button == MessageBoxResult::Third) {
        findCurrentEntry(s);
        return false;
    }
    // The first button saves the unsaved script, which creates its file; any other button goes on
    // without saving.
    if (button == MessageBoxResult::First && !saveScript(f, true)) return false;
    if (forNewScript) {
        // newScriptUnasked draws the new script itself, so the caller has nothing to show.
        newScriptUnasked(f, cv, fonts);
        return false;
    }
    // Saving listed the scripts again: the chosen one is found by its name.
    const auto it = std::find(s.scriptNames.begin(), s.scriptNames.end(), pending);
    // The name is matched exactly; if it is no longer listed, nothing is loaded.
    if (it == s.scriptNames.end()) return false;
    s.scriptIndex = int32_t(it - s.scriptNames.begin());
    return loadEntry(f);
}

}  // namespace korvel
