/*
 * Carries out the document's own operations by handing its map, file state, clipboard, undo
 * snapshot and event sink to the free functions that do the work. Only startEmpty does its work
 * here: after clearing the records it zeroes the map's side tables and both clipboards.
 */
#include "map/Document.h"

#include <utility>

namespace korvel {

Document::Document(std::unique_ptr<MapEvents> events) : events_(std::move(events)) {}

MapLoadResult Document::load(FileSystem& fs, const std::string& path, bool silent) {
    return readMapFile(map_, file, fs, path, silent);
}

bool Document::save(FileAtPath& target, bool autosaveMode, const std::string& trashFolder) {
    return saveMap(map_, file, target, autosaveMode, trashFolder);
}

void Document::newMap() {
    resetMap(map_, *events_);
}

void Document::startEmpty() {
    clearMapRecords(map_);
    resetMapState(map_);
    // Zeroing the per-wall and per-sprite tables as well as the records leaves nothing from an
    // earlier edit behind the counts.
    map_.wallSector.fill(0);
    map_.wallMoveState.fill(0);
    map_.spriteStackCount.fill(0);
    map_.mostUsedSpriteTile = 0;
    clipboard.clipSectors.fill({});
    clipboard.clipWalls.fill({});
    clipboard.clipWallSector.fill(0);
    clipboard.clipSprites.fill({});
    clipboard.clipSectorCount = clipboard.clipWallCount = clipboard.clipSpriteCount = 0;
    clipboard.clipOriginX = clipboard.clipOriginY = 0;
    attributes.attributeClipboard = AttributeClipboard{};
}

void Document::undoLastChange(SelectionMode selectionMode) {
    restoreUndo(map_, undo_, clipboard, selectionMode, *events_);
}

}  // namespace korvel
