/*
 * Keeps the store consistent: it clamps indices, rebuilds the wall-to-sector table, finds the most
 * used sprite tile, and keeps recordExtent so that a reset only zeroes the records the previous
 * map could have reached. resetMap runs clearMapRecords, the new-map event and resetMapState in
 * that order, then reports the new map.
 */
#include "map/MapStore.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/MessageNumbers.h"
#include "map/WallRanges.h"

namespace korvel {

int32_t clampTile(int32_t tile) {
    return tile < 0 ? 0 : tile >= kTileCount ? kTileCount - 1 : tile;
}

// With sectorCount 5, an index of 9 gives 4 and -3 gives 0. On an empty map the upper clamp yields
// -1, which then becomes 0.
int32_t clampSector(const MapStore& map, int32_t index) {
    if (index > map.sectorCount - 1) index = map.sectorCount - 1;
    return index < 0 ? 0 : index;
}

int32_t clampWall(const MapStore& map, int32_t index) {
    if (index > map.wallCount - 1) index = map.wallCount - 1;
    return index < 0 ? 0 : index;
}

void updateWallSectnums(MapStore& map) {
    // clampWall, inline: the range of every sector is asked after every edit of the walls.
    const int32_t last = map.wallCount - 1;
    // With no walls, last is -1 and every range end becomes 0.
    const auto clamped = [last](int32_t w) { return std::max(std::min(w, last), 0); };
    fillWallOwners(
        map.sectorCount, map.wallCount,
        [&](int32_t s) {
            const SectorRecord& sec = map.sectors[s];
            return WallRange{clamped(sec.wallptr), clamped(int32_t(sec.wallptr) + sec.wallnum - 1)};
        },
        map.wallSector.data());
}

void countSpriteTiles(MapStore& map) {
    std::vector<int32_t> counts(kTileCount, 0);
    int32_t best = 0;
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        const int32_t tile = map.sprites[k].picnum;
        if (tile < 0 || tile >= kTileCount) continue;
        // The test is strictly greater, so a tile that only draws level keeps the earlier leader.
        // For sprite tiles 7, 9, 9, 7 the result is 9.
        if (++counts[size_t(tile)] > best) {
            best = counts[size_t(tile)];
            map.mostUsedSpriteTile = tile;
        }
    }
}

namespace {

// Zeroes entries from..to-1, both clamped to the array.
template <typename T, int32_t N>
void zeroRange(FixedArray<T, N>& a, int32_t from, int32_t to) {
    from = std::clamp(from, 0, N);
    to = std::clamp(to, 0, N);
    if (from >= to) return;
    // The entries are zeroed byte by byte; the clamps above keep from..to within the array.
    std::memset(static_cast<void*>(a.data() + from), 0, size_t(to - from) * sizeof(T));
}

}  // namespace

void noteRecordExtent(MapStore& map) {
    RecordExtent& e = map.recordExtent;
    // Only widens: records below a count that was lowered stay inside the bound.
    e.sectors = std::max(e.sectors, storedSectors(map));
    e.walls = std::max(e.walls, storedWalls(map));
    e.sprites = std::max(e.sprites, storedSprites(map));
}

void markAllRecordsUsed(MapStore& map) {
    // The default extent is the full capacity, so the next resetMapState zeroes every record above
    // the counts.
    map.recordExtent = RecordExtent{};
}

void clearObjectFlags(MapStore& map) {
    forEachObjectTable([&](auto table, TableRole role, const char*) {
        // Only the Flags and Working tables are zeroed here; tables with other roles keep their
        // contents.
        if (role == TableRole::Flags || role == TableRole::Working) (map.*table).fill({});
    });
    map.selectedSectorCount = map.selectedWallCount = map.selectedSpriteCount = 0;
    map.selectedVertexCount = map.selectedLoopCount = 0;
    map.booleanTargetSector = -2;
}

void resetMapState(MapStore& map) {
    countSpriteTiles(map);
    clearObjectFlags(map);
    // The tables are clear as a whole above; of the records only those the previous contents
    // may have reached need zeroing.
    const RecordExtent& used = map.recordExtent;
    // Only the span between the new count and the old extent can still hold old data; if the count
    // is at or above the extent, nothing is written.
    zeroRange(map.sectors, map.sectorCount, used.sectors);
    zeroRange(map.sprites, map.spriteCount, used.sprites);
    zeroRange(map.walls, map.wallCount, used.walls);
    // After zeroing, everything above the counts is zero, so the extent can drop to the counts.
    map.recordExtent = RecordExtent{storedSectors(map), storedWalls(map), storedSprites(map)};
    map.movedWallCount = 0;
    map.lightSpriteCount = 0;
    map.mapModified = MapModifiedState::Unmodified;
    map.undoState = UndoState::Nothing;
    // This runs after the records are settled, so wallSector follows the current sector ranges.
    updateWallSectnums(map);
    map.spriteStacksValid = 0;
}

void clearMapRecords(MapStore& map) {
    map.sectorCount = map.wallCount = map.spriteCount = 0;
    map.sectors.fill({});
    map.walls.fill({});
    map.sprites.fill({});
    map.recordExtent = RecordExtent{0, 0, 0};
    map.startX = map.startY = map.startZ = 0;
    map.startAngle = map.startSector = 0;
}

void resetMap(MapStore& map, MapEvents& events) {
    clearMapRecords(map);
    events.newMapStarted();
    // After clearMapRecords every count and the extent are 0, so no record is zeroed a second
    // time. With no sprites, mostUsedSpriteTile keeps its value.
    resetMapState(map);
    events.statusMessage(kMsgNewMap);
}

}  // namespace korvel
