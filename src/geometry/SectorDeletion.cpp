#include "geometry/SectorDeletion.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/ValueConv.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/SpriteTools.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

int32_t clampTo(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

void sparksAlongWalls(const MapStore& map, MapEvents& events, int32_t first, int32_t end) {
    for (int32_t i = first; i < end; ++i) {
        IntPoint b;
        if (!wallEnd(map, i, b)) continue;
        events.sparksAlongWall(map.walls[i].x, map.walls[i].y, b.x, b.y);
    }
}

// Removes walls first..first+n-1 with every per-wall table and renumbers the rest: links into
// the block are cut on the other side, indices above it move down, and so do the sector links
// above removedSector when a sector went with the block (the same pass over the walls).
void removeWallBlock(MapStore& map, int32_t first, int32_t n, int32_t removedSector = INT32_MAX) {
    const int32_t end = first + n;
    deselectWallRange(map, first, n);
    moveWallEntries(map, first, end, map.wallCount - end);
    map.wallCount -= n;
    clearWallEntries(map, map.wallCount, n);
    for (int32_t i = 0; i < map.wallCount; ++i) {
        WallRecord& r = map.walls[i];
        if (r.nextwall >= first && r.nextwall < end) {
            r.nextwall = -1;
            r.nextsector = -1;
        } else if (r.nextwall >= end) {
            r.nextwall = wrapToInt16(r.nextwall - n);
        }
        if (r.point2 >= first) r.point2 = wrapToInt16(r.point2 - n);
        if (r.nextsector > removedSector) r.nextsector = wrapToInt16(r.nextsector - 1);
    }
    renumberMoveList(map, [first, end, n](int32_t v) {
        return v >= first && v < end ? -1 : v >= end ? v - n : v;
    });
}

// Sectors from `from` on follow the removal of walls first..first+n-1: ranges behind the block
// move down with their walls. A damaged range that began inside the block moves to its start,
// and one that began before it stays, so no range slides onto walls that lie before the block
// (another sector's, or the map's own walls when a merged file is damaged).
void shiftLaterRanges(MapStore& map, int32_t from, int32_t first, int32_t n) {
    for (int32_t k = from; k < map.sectorCount; ++k) {
        const int32_t p = map.sectors[k].wallptr;
        map.sectors[k].wallptr = wrapToInt16(p >= first + n ? p - n : p > first ? first : p);
    }
}

}  // namespace

bool blockInArray(const MapStore& map, int32_t s) {
    const SectorRecord& sec = map.sectors[s];
    return sec.wallptr >= 0 && sec.wallnum >= 0 && sec.wallptr + sec.wallnum <= map.wallCount;
}

int32_t deleteSectorCore(MapStore& map, MapEvents& events, int32_t s) {
    if (!isSector(map, s)) return 0;
    // The walls from the end of the sector before to the start of the one after: the sector's
    // own when the ranges follow one another. A sector whose own range lies in the walls takes
    // just that range, so that a damaged neighbour (an empty range pointing elsewhere, as a
    // damaged file may hold) never makes it take other sectors' walls with it.
    const int32_t prevEnd = s > 0 ? map.sectors[s - 1].wallptr + map.sectors[s - 1].wallnum : 0;
    const int32_t nextStart = s < map.sectorCount - 1 ? map.sectors[s + 1].wallptr : map.wallCount;
    int32_t first = clampTo(prevEnd, 0, map.wallCount);
    int32_t end = clampTo(nextStart, first, map.wallCount);
    if (blockInArray(map, s)) {
        first = map.sectors[s].wallptr;
        end = first + map.sectors[s].wallnum;
    }
    const int32_t n = end - first;

    if (map.sectorSelected[s]) {
        map.sectorSelected[s] = 0;
        --map.selectedSectorCount;
    }
    sparksAlongWalls(map, events, first, end);

    moveSectorEntries(map, s, s + 1, map.sectorCount - s - 1);
    --map.sectorCount;
    clearSectorEntries(map, map.sectorCount, 1);
    shiftLaterRanges(map, s, first, n);

    removeWallBlock(map, first, n, s);

    if (map.booleanTargetSector == s)
        map.booleanTargetSector = -2;
    else if (map.booleanTargetSector > s)
        --map.booleanTargetSector;
    updateWallSectnums(map);
    if (map.startSector > s) {
        --map.startSector;
    } else if (map.startSector == s) {
        updateStartPosSectnum(map);
    }
    events.objectsRenumbered();
    map.spriteStacksValid = 0;
    return n;
}

bool deleteSectorWos(MapStore& map, MapEvents& events, int32_t s) {
    if (!isSector(map, s)) return false;
    deleteSectorCore(map, events, s);
    placeSpritesAfterDeletion(map, s);
    return true;
}

void placeSpritesAfterDeletion(MapStore& map, int32_t s) {
    // The sprites of the deleted sector look for another, and so do those of the sector that
    // takes its number, which keep theirs while it holds them.
    std::vector<int32_t> homeless;
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        int16_t& sectnum = map.sprites[k].sectnum;
        if (sectnum > s) --sectnum;
        if (sectnum == s) homeless.push_back(k);
    }
    updateSpriteSectnums(map, homeless);
}

bool deleteSector(MapStore& map, MapEvents& events, int32_t s) {
    if (!isSector(map, s)) return false;
    deleteSectorCore(map, events, s);
    for (int32_t k = 0; k < map.spriteCount;) {
        int16_t& sectnum = map.sprites[k].sectnum;
        if (sectnum == s) {
            deleteSprite(map, events, k);
            continue;
        }
        if (sectnum > s) --sectnum;
        ++k;
    }
    return true;
}

LoopDeletion deleteLoop(MapStore& map, MapEvents& events, int32_t w) {
    const int32_t s = sectorOfWall(map, w);
    if (s < 0) return LoopDeletion::Refused;
    const SectorRecord& sec = map.sectors[s];
    // The loop must close within its sector and be one contiguous run of the sector's walls.
    int32_t n = 0, lo = w, hi = w;
    bool closed = false;
    for (int32_t cur = w; n <= sec.wallnum;) {
        ++n;
        lo = std::min(lo, cur);
        hi = std::max(hi, cur);
        cur = map.walls[cur].point2;
        if (cur == w) {
            closed = true;
            break;
        }
        if (!isWall(map, cur) || cur < sec.wallptr || cur >= sec.wallptr + sec.wallnum) break;
    }
    if (!closed || hi - lo + 1 != n) {
        events.statusMessage(kMsgDamagedMap);
        return LoopDeletion::Refused;
    }
    map.selectedLoopCount = 0;
    if (n >= sec.wallnum) {
        deleteSectorWos(map, events, s);
        return LoopDeletion::Sector;
    }
    sparksAlongWalls(map, events, lo, lo + n);
    removeWallBlock(map, lo, n);
    map.sectors[s].wallnum = wrapToInt16(map.sectors[s].wallnum - n);
    shiftLaterRanges(map, s + 1, lo, n);
    updateWallSectnums(map);
    events.objectsRenumbered();
    return LoopDeletion::Loop;
}

}  // namespace korvel
