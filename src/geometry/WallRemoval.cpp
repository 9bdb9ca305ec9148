#include "geometry/WallRemoval.h"

#include "base/ValueConv.h"
#include "geometry/OutlineFeed.h"
#include "geometry/SectorDeletion.h"
#include "geometry/WallMarks.h"
#include "map/LoopOrientation.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

// Moves the start point of every wall marked StartPoint or BothPoints to m.
void moveMarkedStarts(MapStore& map, IntPoint m) {
    for (int32_t i = 0; i < map.wallCount; ++i) {
        if (startPointMoves(map.wallMoveState[i])) {
            map.walls[i].x = m.x;
            map.walls[i].y = m.y;
        }
    }
}

}  // namespace

// Unlinks w, and its twin when the twin points back.
void unlinkBothSides(MapStore& map, int32_t w) {
    WallRecord& a = map.walls[w];
    const int32_t t = a.nextwall;
    if (isWall(map, t) && t != w && map.walls[t].nextwall == w) {
        map.walls[t].nextwall = -1;
        map.walls[t].nextsector = -1;
    }
    a.nextwall = -1;
    a.nextsector = -1;
}

bool deleteWallSng(MapStore& map, MapEvents& events, int32_t w) {
    if (!isWall(map, w)) return false;
    {
        // The second wall of a two-wall loop: remove the first, so the loop's start is kept.
        const int32_t n = map.walls[w].point2;
        if (isWall(map, n) && n != w && n < w && map.walls[n].point2 == w) w = n;
    }
    const int32_t s = sectorOfWall(map, w);
    if (s >= 0 && map.sectors[s].wallnum <= 2) {
        deleteSectorWos(map, events, s);
        return true;
    }
    // A loop of three walls is left with two by this deletion and goes as well; when it was an
    // outer loop, the sector may have no area left without it. Both are known only beforehand.
    const size_t ringBefore = s >= 0 ? loopOf(map, w).size() : 0;
    const bool ringCollapses = ringBefore == 3 && map.sectors[s].wallnum > 3;
    const bool outerCollapses = ringCollapses && !isWallLoopClockwise(map, w);
    deselectWallRange(map, w, 1);
    events.sparksAtPoint(map.walls[w].x, map.walls[w].y);
    unlinkBothSides(map, w);

    int32_t q = map.walls[w].point2;
    // The wall before w will end where w ended; unless w had no length, its link no longer
    // fits and is cut on both sides.
    IntPoint end;
    const bool endMoves = !(wallEnd(map, w, end) && end == wallStart(map, w));
    if (q > w) --q;

    for (int32_t k = 0; k < map.sectorCount; ++k)
        if (map.sectors[k].wallptr > w)
            map.sectors[k].wallptr = wrapToInt16(map.sectors[k].wallptr - 1);

    moveWallEntries(map, w, w + 1, map.wallCount - w - 1);
    --map.wallCount;
    clearWallEntries(map, map.wallCount, 1);
    renumberMoveList(map, [w](int32_t v) { return v == w ? -1 : v > w ? v - 1 : v; });
    for (int32_t i = 0; i < map.wallCount; ++i) {
        WallRecord& r = map.walls[i];
        if (r.nextwall == w) {
            r.nextwall = -1;
            r.nextsector = -1;
        } else if (r.nextwall > w) {
            r.nextwall = wrapToInt16(r.nextwall - 1);
        }
        if (r.point2 == w) {
            r.point2 = wrapToInt16(q);
            if (endMoves) map.wallPassMark[i] |= kPassUnlink;
        } else if (r.point2 > w)
            r.point2 = wrapToInt16(r.point2 - 1);
    }
    // Only now that every index is renumbered can both sides of those links be found.
    for (int32_t i = 0; i < map.wallCount; ++i)
        if (map.wallPassMark[i] & kPassUnlink) {
            map.wallPassMark[i] &= uint8_t(~kPassUnlink);
            unlinkBothSides(map, i);
        }
    if (s >= 0) map.sectors[s].wallnum = wrapToInt16(map.sectors[s].wallnum - 1);

    bool sectorGone = false;
    if (s >= 0 && w < map.wallCount && w < map.sectors[s].wallptr + map.sectors[s].wallnum &&
        map.walls[w].point2 == w) {
        sectorGone = deleteLoop(map, events, w) == LoopDeletion::Sector;
    } else if (ringCollapses) {
        // q follows the gap, on what is left of w's loop.
        updateWallSectnums(map);
        sectorGone = deleteLoop(map, events, q) == LoopDeletion::Sector;
        if (!sectorGone && outerCollapses && sectorDoubleArea(map, s) <= 0) {
            deleteSector(map, events, s);
            sectorGone = true;
        }
    }
    updateWallSectnums(map);
    events.objectsRenumbered();
    if (s >= 0 && !sectorGone && map.sectors[s].wallnum <= 2) {
        updateWallSectnums(map);
        deleteSector(map, events, s);
    }
    return true;
}

bool deleteWall(MapStore& map, MapEvents& events, int32_t w, bool skipMerge) {
    if (!isWall(map, w)) return false;
    if (!skipMerge) {
        IntPoint end;
        if (wallEnd(map, w, end)) {
            const IntPoint start = wallStart(map, w);
            const IntPoint mid{int32_t((int64_t(start.x) + end.x) / 2),
                               int32_t((int64_t(start.y) + end.y) / 2)};
            findMovWalls(map, map.walls[w].point2);
            moveMarkedStarts(map, mid);
            findMovWalls(map, w);
            moveMarkedStarts(map, mid);
        }
        map.movedWallCount = 0;
    }
    const int32_t t = map.walls[w].nextwall;
    if (isWall(map, t) && t != w && map.walls[t].nextwall == w) {
        // Removing the twin may take a whole sector or loop with it: follow w by a mark.
        map.wallPassMark[w] |= kPassFollow;
        deleteWallSng(map, events, t);
        w = nextMarkedWall(map, 0, kPassFollow);
        if (w >= map.wallCount) return true;
        map.wallPassMark[w] &= uint8_t(~kPassFollow);
    }
    deleteWallSng(map, events, w);
    return true;
}

}  // namespace korvel
