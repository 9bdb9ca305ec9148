/*
 * Fills the editor's table of hooks with the function each slot runs, so code holding the table
 * calls through it rather than naming the implementations; runFrame and paintAndFinish reach the
 * frame steps this way. A slot whose target already takes the slot's own arguments gets a plain
 * function address. A slot whose target works on only some of the editor's parts gets a lambda
 * that passes just those parts, such as app, settings, langs or pages. The constructor only binds
 * the slots and runs none of them.
 */
#include "editor/EditorCalls.h"

#include "app/DeferredActions.h"
#include "commands/CommandTable.h"
#include "commands/Demo.h"
#include "app/DemoFrames.h"
#include "commands/PromptEdit.h"
#include "editor/DisplayMode.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "commands/EditorInit.h"
#include "app/FrameChrome.h"
#include "app/FrameLoop.h"
#include "commands/MapFileCommands.h"
#include "commands/MenuBar.h"
#include "app/MessageLog.h"
#include "pages/PageChanges.h"
#include "editor/Sound.h"
#include "app/Startup.h"
#include "editor/ArtTiles.h"
#include "commands/PageCommands.h"
#include "commands/ToolbarButtons.h"
#include "editor/PageStack.h"
#include "editor/PageTable.h"
#include "commands/SelectionCommands.h"
#include "commands/SideViewCommands.h"
#include "commands/View3dScene.h"
#include "editing/HiddenStates.h"
#include "app/InputDispatcher.h"
#include "pages/HelpViewer.h"
#include "pages/View3D.h"
#include "script/ScriptFiles.h"
#include "script/ScriptLayout.h"
#include "script/ScriptRun.h"
#include "ui/HelpText.h"
#include "ui/Menus.h"
#include "ui/MessageHistory.h"
#include "ui/ScreenEffects.h"
#include "ui/Toolbar.h"
#include "ui/Widgets.h"
#include "view3d/HitQueries3d.h"
#include "view3d/HoverInfo3d.h"
#include "views/PieChart.h"
#include "editor/PanelWidgets.h"
#include "views/PlanView.h"
#include "views/SideView.h"
#include "views/ViewBookmarks.h"

namespace korvel {

EditorCalls::EditorCalls() {
    // Several of these names are overloaded for the components they work on: the lambdas pick
    // the editor's own.
    loadStartScreen = [](Editor& ed) { return korvel::loadStartScreen(ed); };
    seedRandom = [](Editor& ed) { korvel::seedRandom(ed); };
    // A plain address only compiles where the function's signature matches the slot exactly;
    // otherwise the slot needs a lambda like its neighbours.
    loadConfigAndInit = &korvel::loadConfigAndInit;
    getDisplayMode = [](Editor& ed) { korvel::getDisplayMode(ed.app); };
    tryFullScreen = [](Editor& ed) { return korvel::tryFullScreen(ed.app, ed.settings); };
    showWindow = &showEditorWindow;
    hookWindow = [](Editor& ed) { korvel::hookWindow(ed.app, ed.pages.messageBox, ed.settings); };
    loadFontSheets = [](Editor& ed) { korvel::loadFontSheets(ed); };
    bootLog = &logLine;
    loadLanguages = [](Editor& ed) { korvel::loadLanguages(ed); };
    // Goes through the chrome, whose toolbarChanged rebuilds the toolbar from chromeFactsOf and
    // the colour settings; checkToolbarInputs calls this slot when counts or the tool change.
    rebuildToolbar = [](Editor& ed) { ed.chrome.toolbarChanged(); };
    layoutWidgets = [](Editor& ed) { korvel::layoutWidgets(ed.widgets, ed.langs); };
    loadMenus = [](Editor& ed) { korvel::loadMenus(ed.app, ed.langs, ed.menus); };
    loadSkin = [](Editor& ed) { korvel::loadSkin(ed); };
    loadGlyphWidths = [](Editor& ed) { korvel::loadGlyphWidths(ed); };
    loadDisplayPalette = [](Editor& ed) { return korvel::loadDisplayPalette(ed); };
    loadGamePalette = [](Editor& ed) { return korvel::loadGamePalette(ed); };
    refreshScriptList = [](Editor& ed, bool keepText) {
        // keepText and the demo state are passed through unchanged, so the script list refresh can
        // tell a playback apart.
        korvel::refreshScriptList(ed.pages.scriptEditor, ed.app, ed.langs, ed.demo, keepText);
    };
    loadMap = [](Editor& ed, const std::string& path, bool silent) {
        korvel::loadMap(ed, path, silent);
    };
    loadArtTiles = [](Editor& ed) { korvel::loadArtTiles(ed.tiles, ed.app, ed.doc); };
    loadTileSets = [](Editor& ed) { korvel::loadTileSets(ed); };
    loadNamesAndSounds = [](Editor& ed) { korvel::loadNamesAndSounds(ed); };
    loadHelpFile = &korvel::loadHelpFile;
    loadColorTables = [](Editor& ed, bool read) { korvel::loadColorTables(ed, read); };
    // The flags are forwarded as given, after the app state and settings.
    playSound = [](Editor& ed, const std::string& cue, int32_t flags) {
        korvel::playSound(ed.app, ed.settings, cue, flags);
    };

    // The two slots for the frame's demo input: record appends this frame's input, replay swaps it
    // for the next stored frame.
    recordDemoFrame = &korvel::recordDemoFrame;
    replayDemoFrame = &korvel::replayDemoFrame;
    runDeferredAction = &korvel::runDeferredAction;
    processFrameInput = &korvel::processFrameInput;
    onPageChanged = &korvel::onPageChanged;
    // A changed selection layer carries the selection over where its row works: the plan view.
    convertSelection = [](Editor& ed) { runCommand(ed, CommandId::ConvertSelection); };
    // paintCurrentPage looks up the shown page's paint entry and does nothing for a page without
    // one.
    paintPage = &paintCurrentPage;
    renderFrame = &korvel::renderView3d;
    draw3DHoverInfo = &korvel::draw3DHoverInfo;
    drawFrameChrome = &korvel::drawFrameChrome;
    // drawEditorCursor gathers the hover, selection and drag facts for the cursor's shape.
    drawCursor = &drawEditorCursor;
    drawTooltip = &korvel::drawTooltip;
    // paintAndFinish calls this only on a frame where objectsRenumbered was set, and clears the
    // flag first.
    refreshBookmarkHiddenFlags = [](Editor& ed) {
        korvel::refreshBookmarkHiddenFlags(ed.bookmarks, ed.doc.map());
    };
    // Reached through autoSaveWhenDue, which skips it during demo playback.
    autoSave = [](Editor& ed) { korvel::autoSave(promptOf(ed), ed.input, ed.langs); };
    // paintAndFinish calls this once for each change of the status text.
    pushHistoryEntry = [](Editor& ed, const std::string& text) {
        korvel::pushHistoryEntry(ed, text);
    };
}

}  // namespace korvel
