/*
 * Runs the one piece of work a command left in ed.app.deferredAction, then clears it so the work
 * runs only once. Any open prompt edit is settled first. The work covers loading tiles for the
 * textured plan view, opening the tile picker on the hovered object, rebuilding the gamma remap,
 * statistics, the map check, three batch map repairs, the drive picker and running a script. The
 * repairs share batchRepair, which wraps a pass in one snapshot MapEdit and finishes it with the
 * pass's answer to whether it changed anything.
 */
#include "app/DeferredActions.h"

#include <span>
#include <vector>

#include "app/Startup.h"
#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "commands/PromptEdit.h"
#include "commands/ToolbarButtons.h"
#include "editor/ArtTiles.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/Sound.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/WallLinks.h"
#include "map/MapEdit.h"
#include "map/ProgressScope.h"
#include "map/SectorSearch.h"
#include "pages/ProblemList.h"
#include "pages/Statistics.h"
#include "resources/ColorTableBuild.h"
#include "resources/TileLists.h"
#include "resources/TileStore.h"
#include "script/ScriptFiles.h"
#include "script/ScriptRun.h"

namespace korvel {

namespace {

void arrowCursor(Editor& ed) {
    ed.cursor.cursorShape = CursorShape::Arrow;
}

// Asked for by the textured-sectors button while the tiles were not loaded.
void texturedPlanView(Editor& ed) {
    loadArtTiles(ed.tiles, ed.app, ed.doc);
    ed.settings.sectorsFull = 1;
    arrowCursor(ed);
    ed.chrome.toolbarChanged();
    // The tiles-loaded message is set only when reportMissingTiles returns false; the beep plays
    // in either case.
    if (!reportMissingTiles(ed.tiles, ed.doc.events()))
        ed.app.statusText = getMessage(kMsgTilesLoadedTextured, ed.langs);
    playSound(ed.app, ed.settings, "beep2");
}

// Saves the current script and runs it; the cue and message say how the run ended.
void runScriptAction(Editor& ed) {
    ed.cursor.cursorShape = CursorShape::Arrow;
    // A failed save ends the action before the run, with no sound or message from here.
    if (!saveScript(scriptFilesOf(ed), false)) return;
    const ScriptRunEnd end = runScript(ed, ed.pages.scriptEditor.scriptName, true);
    // An Asked end returns with no cue and no status message.
    if (end == ScriptRunEnd::Asked) return;
    if (end == ScriptRunEnd::Finished) {
        playSound(ed.app, ed.settings, "command");
        ed.app.statusText = getMessage(kMsgScriptFinished, ed.langs);
        return;
    }
    // Any end other than Finished, StepBudget and Aborted gets the too-long message.
    const int32_t message = end == ScriptRunEnd::StepBudget ? kMsgScriptStepLimit
                            : end == ScriptRunEnd::Aborted  ? kMsgScriptAborted
                                                            : kMsgScriptTooLong;
    playSound(ed.app, ed.settings, "beep2");
    ed.app.statusText = getMessage(message, ed.langs);
}

// Gathers one int16_t member from each record through a pointer to member, in record order and
// keeping duplicates: sprite picnums 5, 9, 5 give {5, 9, 5}.
template <typename Record, typename Field>
std::vector<int16_t> picnums(std::span<const Record> records, Field field) {
    std::vector<int16_t> out;
    out.reserve(records.size());
    for (const Record& r : records) out.push_back(r.*field);
    return out;
}

// The tile picker for the object under the mouse when the command was given: a sprite, else a
// wall (its masked texture with Shift), else without Shift the sector's floor or ceiling.
void tilePickerForHovered(Editor& ed) {
    loadArtTiles(ed.tiles, ed.app, ed.doc);
    ed.app.currentPage = Page::TilePicker;
    arrowCursor(ed);
    ValuePromptState& p = ed.prompt;
    TilePickerState& tp = ed.pages.tilePicker;
    TileCatalog& cat = ed.tileCatalog;
    const MapStore& m = ed.doc.map();
    const HoverState& h = ed.hover;
    const bool shift = ed.dispatch.shiftHeld != 0;
    // All three targets start at -1, so only the branch taken sets one, and nothing under the
    // mouse leaves all three at -1.
    p.targetSector = p.targetSprite = p.targetWall = -1;

    int32_t tile = -1;
    bool targeted = true;
    // The spans cover only the first count records of each array, so a count of zero gives an
    // empty list.
    const std::span<const SpriteRecord> sprites(&m.sprites[0], size_t(m.spriteCount));
    const std::span<const WallRecord> walls(&m.walls[0], size_t(m.wallCount));
    const std::span<const SectorRecord> sectors(&m.sectors[0], size_t(m.sectorCount));
    // Shift skips a hovered sprite, so with Shift the masked tile of a hovered wall is chosen
    // instead.
    if (isSprite(m, h.hoveredSprite) && !shift) {
        p.targetSprite = h.hoveredSprite;
        tile = m.sprites[h.hoveredSprite].picnum;
        listUsedSpriteTiles(cat, picnums(sprites, &SpriteRecord::picnum));
    } else if (isWall(m, h.hoveredWall)) {
        p.targetWall = h.hoveredWall;
        // Records which wall field the picker edits: 1 for overpicnum, 0 for picnum.
        tp.targetOverpicnum = shift ? 1 : 0;
        if (shift) {
            tile = m.walls[h.hoveredWall].overpicnum;
            listUsedMaskedWallTiles(cat, picnums(walls, &WallRecord::overpicnum));
        } else {
            tile = m.walls[h.hoveredWall].picnum;
            listUsedWallTiles(cat, picnums(walls, &WallRecord::picnum));
        }
    } else if (!shift && isSector(m, h.hoveredSector)) {
        p.targetSector = h.hoveredSector;
        // ceilingView decides which sector surface, and which used-tile list, the picker shows.
        if (ed.settings.ceilingView) {
            tile = m.sectors[h.hoveredSector].ceilingpicnum;
            listUsedCeilingTiles(cat, picnums(sectors, &SectorRecord::ceilingpicnum));
        } else {
            tile = m.sectors[h.hoveredSector].floorpicnum;
            listUsedFloorTiles(cat, picnums(sectors, &SectorRecord::floorpicnum));
        }
    } else {
        // Untargeted, the picker keeps its earlier cursor position.
        targeted = false;
    }

    tp.tilePickerShowAll = 0;
    if (targeted) {
        // A tile the list leaves out (one outside the tiles) puts the cursor on the first entry.
        tp.tilePickerCursor = 0;
        const std::vector<int32_t>& list = cat.tileList;
        // The scan stops at the first -1 entry: list {3, 7, 12, -1} with tile 12 puts the cursor
        // at 2; tile 40 leaves it at 0.
        for (size_t i = 0; i < list.size() && list[i] != -1; ++i)
            if (list[i] == tile) {
                tp.tilePickerCursor = int32_t(i);
                break;
            }
    }
    playSound(ed.app, ed.settings, "beep2");
    ed.app.redrawRequest = 1;
    updateSelectionLayerMask(ed.tool);
    ed.chrome.toolbarChanged();
}

// The batch repairs: one undo snapshot for the whole pass, the progress bar while it runs.
// The progress bar is cleared at the end, whatever the pass left. The pass tells whether it
// changed anything: one that did not leaves the map unmodified and the earlier undo in place.
template <typename Pass>
void batchRepair(Editor& ed, Pass pass) {
    // The snapshot is taken before the pass touches the map, so one undo restores the whole pass.
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    arrowCursor(ed);
    // The pass runs on the edit's own map and events, and its bool decides how the edit is
    // finished.
    edit.finish(pass(edit.map(), edit.events()));
    // Cleared after finish, whatever the pass left in the progress display.
    ed.bootLogState.progressShown = 0;
    ed.menus.openMenu = 0;
    playSound(ed.app, ed.settings, "beep2");
}

void repairLinks(Editor& ed) {
    // The wall-to-sector table is brought up to date first, so that the snapshot holds it too.
    {
        // The inner scope ends this marks-only edit, committed, before batchRepair opens its
        // snapshot edit.
        MapEdit marks(ed.doc, EditUndo::MarksOnly);
        updateWallSectnums(marks.map());
        marks.commit();
    }
    batchRepair(ed, [&](MapStore& m, MapEvents& events) {
        repairWallLinks(m, events);
        // Always reports a change, so this repair always counts as modifying the map.
        return true;
    });
    ed.app.statusText = getMessage(kMsgWallLinksRepaired, ed.langs);
}

void deleteZeroLengthWalls(Editor& ed) {
    int32_t removed = 0;
    // removed is captured by reference so the count survives the lambda for the status message.
    batchRepair(ed, [&](MapStore& m, MapEvents& events) {
        ProgressScope progress(events, m.wallCount);
        // Walks from the last wall down. checkZeroWall may delete walls; if wallCount falls below
        // i, i is pulled back to it: at i = 9 a count dropping to 7 makes the next wall checked 6.
        for (int32_t i = m.wallCount; i != 0;) {
            --i;
            // Ignored walls are skipped without advancing the progress bar.
            if (m.wallIgnored[i] != 0) continue;
            if (checkZeroWall(m, events, i)) ++removed;
            if (m.wallCount < i) i = m.wallCount;
            progress.step();
        }
        return removed > 0;
    });
    ed.app.statusText = getMessage(kMsgZeroWallsDeleted, ed.langs, std::to_string(removed));
}

void refindSpriteSectors(Editor& ed) {
    batchRepair(ed, [&](MapStore& m, MapEvents& events) {
        ProgressScope progress(events, m.spriteCount);
        // The search structure is built once for the pass, before any sprite's sector changes.
        const SectorSearch search(m);
        const int32_t count = m.spriteCount;
        for (int32_t i = 0; i < count; ++i) {
            if (m.spriteIgnored[i] != 0) continue;
            updateSpriteSectnum(m, search, i);
            progress.step();
        }
        return true;
    });
    ed.app.statusText = getMessage(kMsgSpriteSectorsFound, ed.langs);
}

}  // namespace

void runDeferredAction(Editor& ed) {
    AppState& a = ed.app;
    // Settling happens only when an action is pending, so a frame with nothing to do leaves the
    // prompt alone.
    if (a.deferredAction != DeferredAction::None) settlePromptEdit(promptOf(ed));
    switch (a.deferredAction) {
        case DeferredAction::None:
            return;
        case DeferredAction::TexturedPlanView:
            texturedPlanView(ed);
            break;
        case DeferredAction::TilePickerForHovered:
            tilePickerForHovered(ed);
            break;
        case DeferredAction::RebuildGammaRemap:
            arrowCursor(ed);
            buildGammaRemap(ed.colorTables, ed.settings.textureGamma,
                            ed.settings.alternatePalette != 0);
            playSound(ed.app, ed.settings, "beep2");
            break;
        case DeferredAction::ComputeStatistics:
            arrowCursor(ed);
            runMapStatistics(ed.pages.problemList.statistics, ed.doc.map(), ed.tileCatalog,
                             canvasOf(ed), ed.random);
            // Copies the file size the statistics run found into the app state.
            a.statMapFileSize = ed.pages.problemList.statistics.statMapFileSize;
            playSound(ed.app, ed.settings, "beep2");
            break;
        case DeferredAction::CheckMap:
            arrowCursor(ed);
            runMapCheck(mapCheckRunOf(ed));
            playSound(ed.app, ed.settings, "beep2");
            break;
        case DeferredAction::RepairWallLinks:
            repairLinks(ed);
            break;
        case DeferredAction::DeleteZeroLengthWalls:
            deleteZeroLengthWalls(ed);
            break;
        case DeferredAction::RefindSpriteSectors:
            refindSpriteSectors(ed);
            break;
        case DeferredAction::ShowDrivePicker:
            // The drive picker's panel, drawn by the page change of this frame, sets the arrow.
            a.currentPage = Page::DrivePicker;
            break;
        case DeferredAction::RunScript:
            runScriptAction(ed);
            break;
        // Unknown values do nothing but are still cleared below.
        default:
            break;
    }
    // Cleared after the action, so an action cannot re-run itself by setting a new one inside its
    // handler.
    a.deferredAction = DeferredAction::None;
}

}  // namespace korvel
