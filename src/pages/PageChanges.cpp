/*
 * Carries out a page switch, comparing app.previousPage (left) with app.currentPage (entered).
 * onPageChanged runs its steps in a fixed order: it updates the redraw request, cancels a drag,
 * saves the script, applies the page push rule and drops focus. It then loads tile art, resets
 * tools, prepares the backdrop, commits settings edited on the page being left, copies the
 * backdrop into the background and finally repaints the page panel and toolbar.
 * prepareViewBackdrop applies at most one of three treatments to the view buffer, chosen by the
 * two pages.
 */
#include "pages/PageChanges.h"

#include <algorithm>

#include "editing/DragCommit.h"
#include "editor/DataFolder.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "map/MapEdit.h"
#include "pages/ModePanel.h"
#include "resources/ColorTableBuild.h"
#include "script/ScriptFiles.h"
#include "views/ViewBackdrop.h"

namespace korvel {

namespace {

bool isOneOf(Page p, std::initializer_list<Page> pages) {
    return std::find(pages.begin(), pages.end(), p) != pages.end();
}

// The pages whose painters show tiles.
bool needsArt(Page p) {
    return isOneOf(p, {Page::SideView, Page::ProblemList, Page::DisplayOptions, Page::View3D,
                       Page::ArrayTool, Page::TilePicker, Page::TileZoom, Page::TileFilter});
}

// A script that was never written to a file is left alone when its editor is left.
bool scriptFileExists(const ScriptState& scripts, const AppState& app) {
    const std::string& name = scripts.scriptName;
    // With no name or no platform, no file lookup is tried and the script counts as never written.
    if (name.empty() || !app.platform) return false;
    FileSystem& fs = app.platform->fileSystem();
    // The file is name + ".kvs" in the data folder, found through findNoCase.
    return fs.fileExists(findNoCase(fs, dataFolder(*app.platform), name + ".kvs"));
}

void ensureArt(TileStore& tiles, AppState& app, MapEvents& events) {
    // Art is loaded at most once; the artLoaded flag and a missing platform both skip it.
    if (tiles.artLoaded || !app.platform) return;
    ensureArtLoaded(tiles, app.grpPath, app.platform->programFolder(), app.platform->fileSystem(),
                    events);
}

}  // namespace

void onPageChanged(Editor& ed) {
    AppState& a = ed.app;
    const Page left = a.previousPage;
    const Page entered = a.currentPage;

    // A pending 2 is left as it is; anything else becomes 1.
    if (a.redrawRequest != 2) a.redrawRequest = 1;
    // A drag belongs to the view it began in.
    if (left != entered && dragUnderWay(ed.drag)) cancelDrag(ed.drag, ed.tool, ed.doc);
    // Leaving the script editor saves with true, but only a script that already has its file.
    if (left == Page::ScriptEditor && scriptFileExists(ed.pages.scriptEditor, ed.app))
        saveScript(scriptFilesOf(ed), true);
    applyPagePushRule(ed.app);
    a.focusedField = -1;
    // The message history was opened over the page it stands on, and goes with it.
    if (left != entered) a.messageLogAnim = -1;

    if (needsArt(entered)) ensureArt(ed.tiles, ed.app, ed.doc.events());
    // Entering either map view drops the dragged sprite; the side view also sets the tool to Idle
    // and turns off the help popup.
    if (entered == Page::PlanView || entered == Page::SideView) {
        if (entered == Page::SideView) {
            ed.tool.currentTool = Tool::Idle;
            a.helpPopupStep = -1;
        }
        ed.tool.draggedSprite = -1;
    }
    prepareViewBackdrop(ed.frameBuffer, ed.colorTables, left, entered);

    // The repeat timings edited on the general options page take effect only when the page is
    // left, including when it is left by cancelling.
    if (left == Page::GeneralOptions) {
        ed.settings.repeatStart = ed.settings.repeatStartEdit;
        ed.settings.repeatDelay = ed.settings.repeatDelayEdit;
    }
    if (entered == Page::PlanView && left == Page::GeneralOptions) {
        Languages& l = ed.langs;
        // The language changes only when the chosen index is in range and differs from the current
        // one; the widgets are then laid out again for its texts.
        if (l.languageIndex != l.currentLanguage && l.languageIndex >= 0 &&
            l.languageIndex < l.languageCount()) {
            ed.help.modePanelDirty = 1;
            l.currentLanguage = uint8_t(l.languageIndex);
            // A language without a second keyboard layout cannot switch back from it.
            if (l.languages[l.currentLanguage].pluralRule < 1) ed.input.cyrillicKeyboard = 0;
            ed.calls.layoutWidgets(ed);
        }
        // Returning from general options to the plan view asks for redraw level 2 even when the
        // language is unchanged.
        a.redrawRequest = 2;
    }
    if (left == Page::ColorSchemeEditor) {
        // The tint table is rebuilt from the UI tint base colour that may have changed in the
        // colour scheme editor.
        buildTintTable(ed.colorTables, ed.colorSettings.colorUiTintBase);
        a.redrawRequest = 2;
    }
    if (entered == Page::SideView && left == Page::PlanView) {
        ed.tool.draggedSprite = -1;
        // Setting movedWallCount to -1 goes through a MarksOnly MapEdit and is committed before
        // the side view is drawn.
        MapEdit marks(ed.doc, EditUndo::MarksOnly);
        marks.map().movedWallCount = -1;
        marks.commit();
    }
    if (entered == Page::ScriptEditor) ed.calls.refreshScriptList(ed, true);

    FrameBuffer& fb = ed.frameBuffer;
    const SurfaceView bg = backgroundView(fb);
    // The prepared backdrop is copied into the background's map-view rows, from row kMapViewBottom
    // upward, before drawModePanel paints the panel over it.
    for (int32_t r = 0; r < kMapViewRows; ++r)
        std::copy_n(&fb.viewBackdrop[size_t(r) * kScreenWidth], kScreenWidth,
                    &bg.at(0, kMapViewBottom + r));

    drawModePanel(ed);
    ed.calls.rebuildToolbar(ed);
    ed.chrome.openMenuChanged();
}

// Entering a map view takes precedence, then entering the message box; the tinted copy applies
// only when leaving a map view or the message box for another page.
void prepareViewBackdrop(FrameBuffer& fb, const ColorTables& ct, Page left, Page entered) {
    if (entered == Page::PlanView || entered == Page::SideView) {
        clearViewBuffer(fb);
    } else if (entered == Page::MessageBox) {
        smoothViewBuffer(fb, ct);
    } else if (left == Page::PlanView || left == Page::SideView || left == Page::MessageBox) {
        copyViewThroughTable(fb, ct);
    }
}

}  // namespace korvel
