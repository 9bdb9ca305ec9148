/*
 * Carries out the file and edit commands on the editor's document. Map changes go through a
 * MapEdit, which commits or refuses them and records their undo. Commands that would drop unsaved
 * changes open a message box instead of acting, and slow work such as running a script is left as
 * a deferred action under a busy cursor. Success is reported with a status message and a sound.
 */
#include "commands/FileCommands.h"

#include <utility>

#include "base/MessageNumbers.h"
#include "commands/CommandTargets.h"
#include "commands/Demo.h"
#include "commands/MapFileCommands.h"
#include "commands/PromptEdit.h"
#include "commands/Screenshot.h"
#include "commands/View3dScene.h"
#include "editor/DataFolder.h"
#include "editor/Editor.h"
#include "editor/MessageBoxState.h"
#include "editor/PageTable.h"
#include "editor/Sound.h"
#include "geometry/ClipboardPaste.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SpriteTools.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "ui/Languages.h"
#include "ui/Toolbar.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

namespace korvel {

namespace {

constexpr int32_t kMsgScreenshotSaved = 83;
constexpr int32_t kMsgUndone = 217;
constexpr int32_t kMsgSectorsCopied = 234, kMsgSpritesCopied = 235;
constexpr int32_t kMsgSectorsCut = 236, kMsgSpritesCut = 237;
constexpr int32_t kMsgPasted = 238;
constexpr int32_t kMsgSwapped = 309;
constexpr int32_t kMsgTileNumberCopied = 1303;

// A command repeated after its message box's second answer was clicked finds that answer in the
// hovered widget, and restoreAutosave then skips its question.
bool repeatedFromSecondAnswer(const AppState& app) {
    return app.hoveredWidget == MessageBoxResult::Second;
}

void clipboardChanged(Document& doc, AppState& app, const Settings& settings, ChromeEvents& chrome,
                      int32_t message) {
    // The clipboard is balanced before the toolbar is told, so buttons reading it see its final
    // state; the redraw request is raised to at least 1 and never lowered.
    balanceClipboard(doc.clipboard);
    chrome.toolbarChanged();
    app.redrawRequest = std::max(app.redrawRequest, 1);
    doc.events().statusMessage(message);
    playSound(app, settings, "command");
}

// Copies the selected sectors (with their sprites) or else the selected sprites; with `cut`
// each is deleted right after it is taken. Whether anything was selected.
bool takeSelection(Document& doc, AppState& app, SoundState& sound, Settings& settings,
                   ChromeEvents& chrome, bool cut) {
    const MapStore& m = doc.map();  // a cut writes it through its edit
    MapClipboard& clip = doc.clipboard;
    // When any sector is selected only sectors are taken, with their sprites; a sprite selected on
    // its own is then left out.
    const bool sectors = m.selectedSectorCount > 0;
    if (!sectors && m.selectedSpriteCount <= 0) return false;
    clearClipboard(clip);
    // Cutting writes the map: the snapshot lets Ctrl+Z bring back exactly what was cut.
    std::optional<MapEdit> edit;
    if (cut) edit.emplace(doc, EditUndo::Snapshot);
    MapEvents& events = edit ? edit->events() : static_cast<MapEvents&>(doc.events());
    {
        MuteBracket mute(sound, settings);
        // count is a reference to the live count, so it shrinks as the cut deletes objects and the
        // loop stops at the map's new size.
        const int32_t& count = sectors ? m.sectorCount : m.spriteCount;
        const uint8_t* const flags = sectors ? m.sectorSelected.begin() : m.spriteSelected.begin();
        const auto unflag = [&](int32_t i) {
            MapStore& w = edit->map();
            (sectors ? w.sectorSelected.begin() : w.spriteSelected.begin())[i] = 0;
        };
        int32_t i = 0;
        // After a successful delete i is not advanced, so the same slot is read again against the
        // shortened count.
        while (i < count) {
            if (!flags[i]) {
                ++i;
                continue;
            }
            const bool copied = sectors ? copySectorToClipboard(clip, m, events, i, true)
                                        : copySpriteToClipboard(clip, m, events, i);
            if (!cut || !copied) {
                // Not taken: a cut leaves the object in the map, never deleted without its copy.
                if (cut) unflag(i);
                ++i;
                continue;
            }
            MapStore& w = edit->map();
            const bool removed = sectors ? deleteSector(w, events, i) : deleteSprite(w, events, i);
            if (!removed) {
                unflag(i);
                ++i;
            }
        }
    }
    if (edit) {
        deselectSectors(edit->map());
        deselectSprites(edit->map());
        edit->setCaption(kMsgCutCaption);
        // A refused commit still returns true, with no message or sound.
        if (!edit->commit()) return true;
    }
    if (cut)
        clipboardChanged(doc, app, settings, chrome, sectors ? kMsgSectorsCut : kMsgSpritesCut);
    else
        clipboardChanged(doc, app, settings, chrome,
                         sectors ? kMsgSectorsCopied : kMsgSpritesCopied);
    return true;
}

}  // namespace

void copyTileNumber(Editor& ed) {
    const TilePickerState& t = ed.pages.tilePicker;
    const std::vector<int32_t>& list = ed.tileCatalog.tileList;
    int32_t tile = t.tilePickerCursor;
    // With a filtered list the cursor is a list position, mapped to its tile number; a position
    // outside the list gives -1, which is still stored.
    if (!t.tilePickerShowAll)
        tile = tile >= 0 && tile < int32_t(list.size()) ? list[size_t(tile)] : -1;
    ed.typing.valueClipboard = tile;
    ed.doc.events().statusMessage(kMsgTileNumberCopied);
    playSound(ed.app, ed.settings, "command");
}

void copyOrCutCommand(Editor& ed, bool cut) {
    takeSelection(ed.doc, ed.app, ed.sound, ed.settings, ed.chrome, cut);
}

void pasteCommand(Editor& ed) {
    const MapClipboard& clip = ed.doc.clipboard;
    // An empty clipboard does nothing: no undo step, message or sound.
    if (clip.clipSectorCount <= 0 && clip.clipWallCount <= 0 && clip.clipSpriteCount <= 0) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    edit.setCaption(kMsgPasteCaption);
    edit.carryFaultsOf(clip);
    // With the map cross cursor the paste lands at the hovered hit point; otherwise it goes to the
    // clipboard's own positions.
    const bool ok = ed.cursor.cursorShape == CursorShape::MapCross
                        ? pasteClipboard(edit.map(), clip, edit.events(), ed.hover.hitPointX,
                                         ed.hover.hitPointY)
                        : pasteClipboardInPlace(edit.map(), clip, edit.events());
    // A paste refused for room has said why; nothing else is shown.
    if (!edit.finish(ok)) return;
    // The side view's slices are rebuilt from the changed map so the pasted objects show there at
    // once.
    if (onSideView(ed.app)) buildSideViewSlices(ed.doc.map(), ed.view);
    ed.doc.events().statusMessage(kMsgPasted);
    playSound(ed.app, ed.settings, "command");
}

void swapClipboardCommand(Editor& ed) {
    ed.dispatch.areaSelectLatch = 0;
    // Undo swaps back rather than restoring a snapshot; the edit only marks the map modified,
    // since the map now shown is not the one in its file.
    MapEdit edit(ed.doc, EditUndo::None);
    // The map swapped in is the user's own, whatever it holds.
    edit.keepUserGeometry();
    swapClipboard(edit.map(), ed.doc.clipboard);
    edit.commit();
    ed.doc.events().statusMessage(kMsgSwapped);
    playSound(ed.app, ed.settings, "command");
}

void undoCommand(Editor& ed) {
    // A page with its own undo handler gets the first chance; the map's undo runs only when there
    // is none or it returns false.
    if (const auto pageUndo = currentPageEntry(ed).undo; pageUndo != nullptr && pageUndo(ed))
        return;
    if (ed.doc.map().undoState == UndoState::Nothing) return;
    ed.doc.undoLastChange(ed.tool.selectionMode);
    // A live 3D view is marked invalid and rebuilt straight away, so it does not keep showing the
    // geometry from before the undo.
    if (shownMapView(ed.app) == MapView::Scene3d &&
        ed.pages.view3d.view3dState == View3DMode::Live) {
        ed.pages.view3d.view3dValid = 0;
        build3dView(view3dBuildOf(ed));
    }
    ed.doc.events().statusMessage(kMsgUndone);
    playSound(ed.app, ed.settings, "command");
}

void saveMapAsCommand(Editor& ed) {
    promptSaveMapAs(ed.prompt, ed.doc, ed.langs);
    playSound(ed.app, ed.settings, "command");
}

void newMapCommand(Editor& ed) {
    // With unsaved changes the question box opens and nothing is reset here; the reset is left to
    // whatever acts on its answer.
    if (ed.doc.map().mapModified != MapModifiedState::Unmodified) {
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings, MessageBoxKind::SaveBeforeNewMap);
        return;
    }
    resetMap(promptOf(ed), ed.drag, ed.tool, ed.view);
    playSound(ed.app, ed.settings, "command");
}

void reloadMapCommand(Editor& ed) {
    ed.dispatch.areaSelectLatch = 0;
    // Only a map with a file can be reverted; without one the command does nothing, not even a
    // sound.
    if (!ed.doc.file.mapPath.empty())
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings, MessageBoxKind::ConfirmRevert);
}

void restoreAutosave(Editor& ed) {
    // The save question is skipped when the map is unchanged, or when this call follows the box's
    // second answer.
    if (ed.doc.map().mapModified != MapModifiedState::Unmodified &&
        !repeatedFromSecondAnswer(ed.app)) {
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings,
                       MessageBoxKind::SaveBeforeRestoreAutosave);
        return;
    }
    loadLatestAutoSave(ed);
    playSound(ed.app, ed.settings, "beep1");
}

// Always asks: whether to save first when the map holds changes, else whether to quit.
void quitCommand(Editor& ed) {
    openMessageBox(ed.app, ed.pages.messageBox, ed.settings,
                   ed.doc.map().mapModified != MapModifiedState::Unmodified
                       ? MessageBoxKind::SaveBeforeQuit
                       : MessageBoxKind::ConfirmQuit);
}

void stopRecordingCommand(Editor& ed) {
    stopDemoRecording(ed.demo, ed.prompt, ed.langs, ed.doc.events(), ed.chrome);
}

void runCurrentScript(Editor& ed) {
    ed.dispatch.areaSelectLatch = 0;
    const std::string& name = ed.pages.scriptEditor.scriptName;
    if (name.empty()) return;
    // The script must exist as its name plus .kvs in the data folder; the run itself is left as a
    // deferred action, shown by the busy cursor.
    const std::string path = joinPath(dataFolder(*ed.app.platform), name + ".kvs");
    if (!ed.app.platform->fileSystem().fileExists(path)) return;
    ed.cursor.cursorShape = CursorShape::Busy;
    ed.app.deferredAction = DeferredAction::RunScript;
}

// The cue and the message only when a picture was written.
void takeScreenshot(Editor& ed) {
    if (saveScreenshot(ed.app, ed.frameBuffer, ed.colorTables)) {
        playSound(ed.app, ed.settings, "beep2");
        ed.doc.events().statusMessage(kMsgScreenshotSaved);
    } else if (ed.app.platform != nullptr &&
               !freeScreenshotNumber(ed.app.platform->fileSystem(),
                                     ed.app.platform->programFolder(), ed.app.screenshotCounter)) {
        ed.doc.events().statusMessage(kMsgScreenshotNamesTaken);
    } else {
        ed.doc.events().statusMessage(kMsgScreenshotFailed);
    }
}

}  // namespace korvel
