#include "geometry/SectorOrder.h"

#include <algorithm>

#include "base/MessageNumbers.h"
#include "base/ValueConv.h"
#include "geometry/SectorDeletion.h"
#include "geometry/WallLinks.h"
#include "map/ProgressScope.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

// Every stored wall index follows a reordering of the walls.
template <typename F>
void renumberWallIndices(MapStore& map, F newIndex) {
    for (int32_t i = 0; i < map.wallCount; ++i) {
        WallRecord& r = map.walls[i];
        r.point2 = wrapToInt16(newIndex(r.point2));
        if (r.nextwall >= 0) r.nextwall = wrapToInt16(newIndex(r.nextwall));
    }
    renumberMoveList(map, newIndex);
}

}  // namespace

bool moveSectorSp(MapStore& map, MapEvents& events, int32_t from, int32_t to) {
    if (!isSector(map, from) || !isSector(map, to)) return false;
    if (from == to) return true;
    const int32_t lo = std::min(from, to), hi = std::max(from, to);
    for (int32_t k = lo; k <= hi; ++k) {
        const bool follows = k == hi || map.sectors[k + 1].wallptr ==
                                            map.sectors[k].wallptr + map.sectors[k].wallnum;
        if (!blockInArray(map, k) || !follows) {
            events.statusMessage(kMsgDamagedMap);
            return false;
        }
    }
    const int32_t f = map.sectors[from].wallptr, fn = map.sectors[from].wallnum;
    const int32_t t = map.sectors[to].wallptr, tn = map.sectors[to].wallnum;
    const int32_t first = map.sectors[lo].wallptr;
    const int32_t end = map.sectors[hi].wallptr + map.sectors[hi].wallnum;
    const bool up = from < to;
    auto newWall = [=](int32_t i) -> int32_t {
        if (i < first || i >= end) return i;
        if (i >= f && i < f + fn) return up ? i + (t + tn - f - fn) : t + (i - f);
        return up ? i - fn : i + fn;
    };
    auto newSector = [=](int32_t k) -> int32_t {
        if (k == from) return to;
        if (up && k > from && k <= to) return k - 1;
        if (!up && k >= to && k < from) return k + 1;
        return k;
    };

    reorderWallBlock(map, first, end - first, newWall);
    renumberWallIndices(map, newWall);
    for (int32_t i = 0; i < map.wallCount; ++i)
        if (map.walls[i].nextsector >= 0)
            map.walls[i].nextsector = int16_t(newSector(map.walls[i].nextsector));
    for (int32_t k = 0; k < map.spriteCount; ++k)
        if (map.sprites[k].sectnum >= 0)
            map.sprites[k].sectnum = int16_t(newSector(map.sprites[k].sectnum));
    if (map.startSector >= 0) map.startSector = int16_t(newSector(map.startSector));
    if (map.booleanTargetSector >= 0) map.booleanTargetSector = newSector(map.booleanTargetSector);

    moveSectorEntry(map, from, to);
    if (up) {
        for (int32_t k = from; k < to; ++k)
            map.sectors[k].wallptr = wrapToInt16(map.sectors[k].wallptr - fn);
    } else {
        for (int32_t k = to + 1; k <= from; ++k)
            map.sectors[k].wallptr = wrapToInt16(map.sectors[k].wallptr + fn);
    }
    map.sectors[to].wallptr = wrapToInt16(up ? t + tn - fn : t);

    updateWallSectnums(map);
    events.objectsRenumbered();
    map.spriteStacksValid = 0;
    return true;
}

bool setSectorFirstWall(MapStore& map, MapEvents& events, int32_t s, int32_t w) {
    if (!isSector(map, s)) return false;
    if (!blockInArray(map, s)) {
        events.statusMessage(kMsgDamagedMap);
        return false;
    }
    const int32_t p = map.sectors[s].wallptr, num = map.sectors[s].wallnum;
    if (w < p || w >= p + num) return false;

    // The stored loop that holds w: a loop begins where the previous wall does not lead on.
    int32_t loopStart = w;
    while (loopStart > p && map.walls[loopStart - 1].point2 == loopStart) --loopStart;
    int32_t loopEnd = w;
    while (loopEnd + 1 < p + num && map.walls[loopEnd].point2 == loopEnd + 1) ++loopEnd;
    const int32_t len = loopEnd - loopStart + 1;
    const int32_t after = p + num - 1 - loopEnd;  // walls of the loops stored after it

    for (int32_t i = p; i < p + num; ++i)
        if (map.walls[i].nextwall >= 0) {
            const int32_t t = map.walls[i].nextwall;
            if (isWall(map, t) && t != i && map.walls[t].nextwall == i) {
                map.walls[t].nextwall = -1;
                map.walls[t].nextsector = -1;
            }
            map.walls[i].nextwall = -1;
            map.walls[i].nextsector = -1;
        }

    auto newWall = [=](int32_t i) -> int32_t {
        if (i < p || i >= p + num) return i;
        if (i >= loopStart && i <= loopEnd) return p + (i - w + len) % len;
        if (i > loopEnd) return p + len + (i - loopEnd - 1);
        return p + len + after + (i - p);
    };
    reorderWallBlock(map, p, num, newWall);
    renumberWallIndices(map, newWall);

    for (int32_t i = p; i < p + num; ++i) map.wallPassMark[i] |= kPassRelink;
    if (p + num < map.wallCount) map.wallPassMark[p + num] |= kPassRelink;
    relinkMarkedWalls(map, events);
    return true;
}

void makeSelectedWallsFirst(MapStore& map, MapEvents& events) {
    int32_t total = 0;
    for (int32_t i = 0; i < map.wallCount; ++i)
        if (map.wallSelected[i] == 1) ++total;
    ProgressScope progress(events, total);
    for (int32_t i = 0; i < map.wallCount; ++i) {
        if (map.wallSelected[i] != 1) continue;
        const int32_t s = sectorOfWall(map, i);
        if (s >= 0) setSectorFirstWall(map, events, s, i);
        progress.step();
    }
}

}  // namespace korvel
