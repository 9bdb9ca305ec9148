/*
 * Handles the release of the push buttons on the settings and set-up pages. Each handler switches
 * on the ids its page owns and ignores every other id. Most end either in closePage, which pops
 * back to the page below and cues the command, or in a plain cue while the page stays open. Gamma
 * rebuilding and script running are not done here: the handler only records them in
 * app.deferredAction and shows the busy cursor.
 */
#include "pages/PageButtons.h"

#include <algorithm>

#include "base/MessageNumbers.h"
#include "commands/CommandTargets.h"
#include "commands/EditorInit.h"
#include "editing/ArrayPaste.h"
#include "editing/tools/TerrainTool.h"
#include "editor/DisplayMode.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PageStack.h"
#include "editor/PanelWidgets.h"
#include "editor/Sound.h"
#include "pages/ImageExport.h"
#include "pages/TileFilter.h"
#include "pages/WallLighting.h"
#include "script/ScriptFiles.h"

namespace korvel {

// The close path shared by the Cancel, Close and Ok buttons; the tile filter's cancel pops without
// it and plays "cancel" instead.
void closePage(AppState& app, const Settings& settings) {
    popPage(app);
    cueCommand(app, settings);
}

void wallLightingButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::WallLightingApply:
            applyWallLighting(ed.doc, ed.app, ed.settings, ed.pages.wallLighting);
            break;
        case PushButton::WallLightingCancel:
            closePage(ed.app, ed.settings);
            break;
        default:
            break;
    }
}

void displayOptionsButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::DisplayModeApply:
            // Full screen is entered only when the setting is on; the cue follows either way.
            if (ed.settings.fullScreen) enterFullScreen(ed.app, ed.pages.messageBox, ed.settings);
            cueCommand(ed.app, ed.settings);
            break;
        case PushButton::DisplayRebuildGamma:
            // The rebuild only becomes deferredAction; nothing here runs it, and the busy cursor
            // shows that work is pending.
            ed.app.deferredAction = DeferredAction::RebuildGammaRemap;
            ed.cursor.cursorShape = CursorShape::Busy;
            cueCommand(ed.app, ed.settings);
            break;
        case PushButton::DisplayOk:
            closePage(ed.app, ed.settings);
            break;
        case PushButton::DisplayColorScheme:
            // currentPage is set directly rather than pushed; onPageChanged does the page-change
            // work once currentPage differs from the previous frame's page.
            ed.app.currentPage = Page::ColorSchemeEditor;
            cueCommand(ed.app, ed.settings);
            break;
        case PushButton::DisplayReplayIntro:
            // Sets the screen effect's frame count back to 0.
            ed.particles.screenEffectFrame = 0;
            cueCommand(ed.app, ed.settings);
            break;
        default:
            break;
    }
}

void arrayToolButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::ArrayMakeCopies:
            arrayPasteTool(ed.pages.arrayTool, ed.doc, ed.app, ed.sound, ed.settings, ed.random);
            // After the copies are made, the page goes straight to the plan view rather than being
            // popped.
            ed.app.currentPage = Page::PlanView;
            break;
        case PushButton::ArrayCancel:
            closePage(ed.app, ed.settings);
            break;
        default:
            break;
    }
}

void tileFilterButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::TileFilterApply:
            applyTileFilter(tileFilterApplyOf(ed));
            break;
        case PushButton::TileFilterCancel:
            // Unlike closePage, this cancel gives no command cue; it plays the named "cancel"
            // sound.
            popPage(ed.app);
            playSound(ed.app, ed.settings, "cancel");
            break;
        default:
            break;
    }
}

void generatorPageButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::ReelStart:
            startReelTool(toolStartOf(ed), ed.pages.reelSetup);
            break;
        case PushButton::ArchStart:
            startArchTool(toolStartOf(ed), ed.pages.archSetup);
            break;
        case PushButton::SphereStart:
            startSphereTool(toolStartOf(ed), ed.pages.sphereSetup);
            break;
        case PushButton::ReelCancel:
        case PushButton::ArchCancel:
        case PushButton::SphereCancel:
            // The three set-up pages share one cancel, which closes whichever of them is open.
            closePage(ed.app, ed.settings);
            break;
        default:
            break;
    }
}

void profileEditorButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::ProfileStart:
            startProfileTool(toolStartOf(ed), ed.pages.profileEditor);
            break;
        case PushButton::ProfileCancel:
            closePage(ed.app, ed.settings);
            break;
        case PushButton::ProfileAddSegment:
            addProfileSegment(ed.pages.profileEditor);
            break;
        case PushButton::ProfileDeleteSegment:
            deleteProfileSegment(ed.pages.profileEditor);
            break;
        case PushButton::ProfileClear:
            clearProfile(ed.pages.profileEditor);
            break;
        default:
            break;
    }
}

void colorSchemeButton(Editor& ed, PushButton id) {
    if (id == PushButton::ColorSchemeOk) closePage(ed.app, ed.settings);
}

void imageExportButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::ExportSelectionArea:
        case PushButton::ExportWholeMap:
            // One call serves both buttons; the last argument is true only for the whole map.
            setExportBox(ed.doc, ed.view, ed.app, ed.settings, id == PushButton::ExportWholeMap);
            break;
        case PushButton::ExportRun:
            runImageExport(imageExportRunOf(ed));
            break;
        case PushButton::ExportCancel:
            closePage(ed.app, ed.settings);
            break;
        default:
            break;
    }
}

void scriptEditorButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::ScriptSave:
            // Saves with false; leaving the script editor saves with true, and only when a file of
            // the script's name exists.
            saveScript(scriptFilesOf(ed), false);
            cueCommand(ed.app, ed.settings);
            break;
        case PushButton::ScriptNew:
            newScript(scriptFilesOf(ed), canvasOf(ed), ed.fonts);
            cueCommand(ed.app, ed.settings);
            break;
        case PushButton::ScriptRun:
            // Like the gamma rebuild, the run is only recorded with the busy cursor shown, and no
            // cue is given.
            ed.app.deferredAction = DeferredAction::RunScript;
            ed.cursor.cursorShape = CursorShape::Busy;
            break;
        case PushButton::ScriptClose:
            closePage(ed.app, ed.settings);
            break;
        case PushButton::ScriptDelete:
            // Nothing is deleted here: the box opens with the ConfirmDeleteScript kind, and
            // answerMessageBox acts on the button pressed.
            openMessageBox(ed.app, ed.pages.messageBox, ed.settings,
                           MessageBoxKind::ConfirmDeleteScript);
            break;
        default:
            break;
    }
}

}  // namespace korvel
