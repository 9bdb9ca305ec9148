// When a command is offered: the named tests that grey a menu item or a toolbar button. A
// command row names its test (`enabledWhen`), which its menu item and its toolbar buttons read;
// a button whose rule differs from its command's names its own in its toolbar row. Each rule is
// written here once.
#pragma once

#include <cstddef>

namespace korvel {

class Document;
struct AppState;
struct DemoState;
struct Editor;
struct HelpState;
struct Pages;
struct Settings;
struct ToolState;
struct ViewState;

// What the menus' items and the toolbar's buttons read to show whether they can be clicked and
// whether they show pressed.
struct ChromeFacts {
    const AppState& app;
    const ToolState& tool;
    const ViewState& view;
    const Pages& pages;
    const Document& doc;
    const Settings& settings;
    const HelpState& help;
    const DemoState& demo;
};
ChromeFacts chromeFactsOf(const Editor& ed);

using ChromeTest = bool (*)(const ChromeFacts&);

// --- The map's selection, whatever the page ---
bool spritesSelected(const ChromeFacts& f);
bool verticesSelected(const ChromeFacts& f);
bool wallsSelected(const ChromeFacts& f);
bool oneWallSelected(const ChromeFacts& f);
bool sectorsSelected(const ChromeFacts& f);
bool oneSectorSelected(const ChromeFacts& f);
bool severalSectorsSelected(const ChromeFacts& f);
bool loopsSelected(const ChromeFacts& f);
bool spritesOrSectorsSelected(const ChromeFacts& f);
bool spritesSectorsOrVerticesSelected(const ChromeFacts& f);

// --- The document ---
bool mapModified(const ChromeFacts& f);
// The map was read from or saved to a file, so there is one to go back to.
bool mapHasFile(const ChromeFacts& f);
// The recent-file list holds a map in this slot.
bool recentFileListed(const ChromeFacts& f, size_t slot);
template <size_t Slot>
bool recentFileListedIn(const ChromeFacts& f) {
    return recentFileListed(f, Slot);
}
// On the script editor its own text's undo, elsewhere the map's.
bool undoAvailable(const ChromeFacts& f);
bool mapClipboardHoldsSomething(const ChromeFacts& f);

// --- Where the editor is ---
bool planViewShown(const ChromeFacts& f);
bool planOrSideViewShown(const ChromeFacts& f);
bool outsideScriptEditor(const ChromeFacts& f);
// A selection rule that holds only on the plan view, or only on the plan and side views.
template <ChromeTest Test>
bool onPlanView(const ChromeFacts& f) {
    return planViewShown(f) && Test(f);
}
template <ChromeTest Test>
bool onPlanOrSideView(const ChromeFacts& f) {
    return planOrSideViewShown(f) && Test(f);
}

// --- The clipboard items of the Edit menu, which act on the map's selection on the plan and
// side views, on the script's text in the script editor, and on nothing elsewhere ---
bool selectionToCopy(const ChromeFacts& f);
bool clipboardToPaste(const ChromeFacts& f);
bool selectAllOffered(const ChromeFacts& f);

// --- The rest ---
// The boolean-target layer drags nothing.
bool dragKindsOffered(const ChromeFacts& f);
// The record editor edits one record, not a selection.
bool oneRecordEdited(const ChromeFacts& f);
bool earlierDocumentPage(const ChromeFacts& f);
// The current script's file is in the data folder.
bool scriptFileExists(const ChromeFacts& f);
bool demoMayStartNow(const ChromeFacts& f);
bool recordingUnderWay(const ChromeFacts& f);
// For a button offered wherever it shows, where its command's menu item is not.
bool always(const ChromeFacts& f);

}  // namespace korvel
