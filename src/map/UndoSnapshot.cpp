#include "map/UndoSnapshot.h"

#include "map/GeometryQueries.h"

namespace korvel {

namespace {

// The start position itself is not undone, but its sector number is: the edit may have
// renumbered the sectors that the snapshot brings back. A start moved since the snapshot was
// taken may have left that sector; it is then given the one that holds it, as the start tool
// would give it. A start that lies in no sector keeps the number it had.
void restoreStartSector(MapStore& map, const MapScalars& held) {
    map.startSector = held.startSector;
    if (map.startX == held.startX && map.startY == held.startY) return;
    if (isSector(map, map.startSector) &&
        pointInSectorOrOnEdge(map, map.startX, map.startY, map.startSector))
        return;
    const int32_t holder = sectorForStart(map, map.startX, map.startY);
    if (holder >= 0) map.startSector = int16_t(holder);
}

}  // namespace

void saveUndo(MapStore& map, UndoSnapshot& undo) {
    noteRecordExtent(map);
    undo.spare() = map;
    undo.held = 1 - undo.held;
    map.undoState = UndoState::Snapshot;
}

void restoreUndo(MapStore& map, UndoSnapshot& undo, MapClipboard& clip, SelectionMode selectionMode,
                 MapEvents& events) {
    if (map.undoState == UndoState::Nothing) return;
    if (map.undoState == UndoState::SwapBack) {
        swapClipboard(map, clip);
        map.mapModified = MapModifiedState::Modified;
        map.undoState = UndoState::Nothing;
        return;
    }
    MapContent& held = undo.snapshot();
    // Undo is offered once, so the snapshot's storage can simply change places with the map's.
    forEachObjectTable([&](auto table, TableRole role, const char*) {
        if (role == TableRole::Records || role == TableRole::Flags) swap(map.*table, held.*table);
    });
    map.sectorCount = held.sectorCount;
    map.wallCount = held.wallCount;
    map.spriteCount = held.spriteCount;
    map.recordExtent = held.recordExtent;
    map.selectedSectorCount = held.selectedSectorCount;
    map.selectedWallCount = held.selectedWallCount;
    map.selectedSpriteCount = held.selectedSpriteCount;
    map.selectedVertexCount = held.selectedVertexCount;
    map.selectedLoopCount = held.selectedLoopCount;
    map.mapModified = map.mapModified == MapModifiedState::Unmodified ? MapModifiedState::Modified
                                                                      : held.mapModified;
    if (selectionMode == SelectionMode::BooleanTarget && map.selectedSectorCount > 0)
        map.booleanTargetSector = getFirstSelectedSector(map);
    // The drag marks and pass marks named walls of the undone map.
    map.movedWallCount = 0;
    map.wallPassMark.fill(0);
    updateWallSectnums(map);
    restoreStartSector(map, held);
    events.undoRestored();
    map.undoState = UndoState::Nothing;
    map.spriteStacksValid = 0;
}

}  // namespace korvel
