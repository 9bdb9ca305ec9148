/*
 * Inserts walls and vertices and removes vertices in the flat wall array, where each sector owns
 * the run of walls wallptr..wallptr+wallnum-1 and each wall's point2 names the next wall of its
 * loop. An insertion moves the records and per-wall tables above the insertion point up by one,
 * grows every stored index above it, and leaves the split pieces one-sided. insertWallsAfter
 * reaches the end state of many such calls in a single pass. insertVertex builds on
 * insertWallAfter and splits a two-sided wall's twin at the same point before relinking.
 * deleteVertex reads the marks that findMovWalls sets, then removes or relinks the marked walls
 * through deleteWallSng and checkWallPointer.
 */
#include "geometry/WallPrimitives.h"

#include <algorithm>
#include <climits>

#include "base/ValueConv.h"
#include "geometry/WallLinks.h"
#include "geometry/WallMarks.h"
#include "geometry/WallRemoval.h"
#include "geometry/WallTexture.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

constexpr int32_t kMaxWallsPerSector = 32767;  // wallnum is a 16-bit field

// Only indices above the wall inserted after move, so -1 and `above` itself keep their value; e.g.
// with above 5, 7 becomes 8 and 5 stays 5.
int16_t grownIndex(int16_t v, int32_t above) {
    return v > above ? wrapToInt16(v + 1) : v;
}

// A wall in no sector (s < 0) is never limited; otherwise e.g. extra 2 needs wallnum at most
// 32765.
bool sectorHasRoom(const MapStore& map, int32_t s, int32_t extra) {
    return s < 0 || map.sectors[s].wallnum <= kMaxWallsPerSector - extra;
}

void squareAndRelink(MapStore& map, MapEvents& events, int32_t w, bool autoWallSquare) {
    if (autoWallSquare) squareWallTexture(map, w);
    checkWallPointer(map, events, w, false, false);
}

}  // namespace

bool insertWallAfter(MapStore& map, MapEvents& events, int32_t w, int32_t x, int32_t y) {
    if (!isWall(map, w)) return false;
    const int32_t s = sectorOfWall(map, w);
    // Checked before anything moves, so a refusal leaves the map unchanged.
    if (map.wallCount >= kMaxWalls || !sectorHasRoom(map, s, 1)) {
        events.statusMessage(kMsgNoRoomForWalls);
        return false;
    }
    const int32_t oldTwin = map.walls[w].nextwall;
    // Sectors starting above w move up with their walls; w's own sector keeps its wallptr and
    // gains one in wallnum instead.
    for (int32_t k = 0; k < map.sectorCount; ++k)
        if (map.sectors[k].wallptr > w)
            map.sectors[k].wallptr = wrapToInt16(map.sectors[k].wallptr + 1);

    // Opens slot w+1; e.g. w 3 with 10 walls moves walls 4..9 to 5..10.
    moveWallEntries(map, w + 2, w + 1, map.wallCount - w - 1);
    ++map.wallCount;
    // Slot w+1 is overwritten next, so it is skipped; w's own point2 is grown here, so the copy
    // below ends where w ended.
    for (int32_t i = 0; i < map.wallCount; ++i) {
        if (i == w + 1) continue;
        map.walls[i].nextwall = grownIndex(map.walls[i].nextwall, w);
        map.walls[i].point2 = grownIndex(map.walls[i].point2, w);
    }
    renumberMoveList(map, [w](int32_t v) { return v > w ? v + 1 : v; });

    // After the copy, w is made to end at the new wall's start, which keeps the loop closed.
    map.walls[w + 1] = map.walls[w];
    map.walls[w + 1].x = x;
    map.walls[w + 1].y = y;
    map.walls[w].point2 = wrapToInt16(w + 1);
    // Clears the copied per-wall entries; of w's state only the ignored flag and the sector are
    // carried over.
    clearWallEntries(map, w + 1, 1);
    map.wallIgnored[w + 1] = map.wallIgnored[w];
    map.wallSector[w + 1] = map.wallSector[w];

    const int32_t twin = oldTwin > w ? oldTwin + 1 : oldTwin;
    // The former twin is unlinked only when it pointed back at w; its nextwall needed no growing,
    // since it equals w and only indices above w grow.
    if (isWall(map, twin) && twin != w && twin != w + 1 && map.walls[twin].nextwall == w) {
        map.walls[twin].nextwall = -1;
        map.walls[twin].nextsector = -1;
    }
    for (int32_t piece : {w, w + 1}) {
        map.walls[piece].nextwall = -1;
        map.walls[piece].nextsector = -1;
    }
    if (s >= 0) map.sectors[s].wallnum = wrapToInt16(map.sectors[s].wallnum + 1);
    updateWallSectnums(map);
    return true;
}

namespace {

// The sector whose range holds wall w, for ranges that follow one another without overlapping;
// -1 when none does. `starts` lists the ranges' first walls in sector order.
int32_t rangeHolding(const MapStore& map, const std::vector<int32_t>& starts, int32_t w) {
    // E.g. starts {0, 4, 10} with wallnum 4, 6, 3: w 7 gives sector 1, since 7 < 10; w 13 gives
    // sector 2 as the candidate, but 13 < 13 fails, so -1.
    const auto it = std::upper_bound(starts.begin(), starts.end(), w);
    if (it == starts.begin()) return -1;
    const int32_t s = int32_t(it - starts.begin()) - 1;
    return w < starts[size_t(s)] + map.sectors[s].wallnum ? s : -1;
}

// A stored wall index after walls were inserted after `below` of the walls under it, as the
// insertions one by one grow it: by one each while it stays a valid 16-bit index.
int16_t grownBy(int16_t v, int32_t below) {
    const int32_t grown = int32_t(v) + below;
    // E.g. v 32766 grown by 3 gives 32769, past INT16_MAX, so INT16_MIN.
    return grown > INT16_MAX ? INT16_MIN : int16_t(grown);
}

}  // namespace

bool insertWallsAfter(MapStore& map, const std::vector<WallInsertion>& order) {
    const int32_t n = int32_t(order.size());
    const int32_t oldCount = map.wallCount;
    if (n == 0) return true;
    // Counted in 64 bits; the one-by-one calls need oldCount + n - 1 below kMaxWalls, which is the
    // same bound.
    if (oldCount + int64_t(n) > kMaxWalls) return false;
    // A list of moved walls would need renumbering, which only insertWallAfter does, through
    // renumberMoveList.
    if (map.movedWallCount >= 1 && map.movedWallCount < kAllWallsMarked) return false;
    std::vector<int32_t> starts(size_t(std::max(map.sectorCount, 0)));
    // Each range must hold a wall, lie within the walls and start at or after the previous one's
    // end, so rangeHolding can bisect starts.
    for (int32_t s = 0, end = 0; s < map.sectorCount; ++s) {
        const SectorRecord& sec = map.sectors[s];
        if (sec.wallptr < end || sec.wallnum < 1 || sec.wallptr + sec.wallnum > oldCount)
            return false;
        starts[size_t(s)] = sec.wallptr;
        end = sec.wallptr + sec.wallnum;
    }
    std::vector<int32_t> sorted, grownWalls(size_t(std::max(map.sectorCount, 0)), 0);
    for (const WallInsertion& i : order) {
        if (!isWall(map, i.wall)) return false;
        const int32_t s = rangeHolding(map, starts, i.wall);
        if (sectorOfWall(map, i.wall) != s) return false;
        // grownWalls counts this sector's insertions so far; the bound matches each single call's
        // room check.
        if (s >= 0 && map.sectors[s].wallnum + ++grownWalls[size_t(s)] > kMaxWallsPerSector)
            return false;
        sorted.push_back(i.wall);
    }
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
    // How many insertions come after walls below v: v's growth.
    const auto below = [&](int32_t v) {
        // Counts insertions after walls strictly below v, matching grownIndex.
        return int32_t(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
    };

    for (int32_t s = 0; s < map.sectorCount; ++s) {
        // An insertion after the last wall of an earlier sector lies below wallptr and shifts it;
        // one after a wall of this sector is counted in wallnum instead.
        map.sectors[s].wallptr = grownBy(map.sectors[s].wallptr, below(map.sectors[s].wallptr));
        map.sectors[s].wallnum = wrapToInt16(map.sectors[s].wallnum + grownWalls[size_t(s)]);
    }
    // Each run of walls between two insertions moves up by the insertions below it, the
    // highest run first.
    for (int32_t k = n - 1; k >= 0; --k) {
        // E.g. sorted {2, 5} with 8 walls: k 1 moves walls 6..7 to 8..9, then k 0 moves 3..5 to
        // 4..6, leaving slots 3 and 7 open; going top down, no run overwrites one not yet moved.
        const int32_t from = sorted[size_t(k)] + 1;
        const int32_t to = k + 1 < n ? sorted[size_t(k) + 1] + 1 : oldCount;
        moveWallEntries(map, from + k + 1, from, to - from);
    }
    map.wallCount = oldCount + n;
    const auto newIndex = [&](int32_t w) { return w + below(w); };
    for (int32_t i = 0; i < map.wallCount; ++i) {
        WallRecord& r = map.walls[i];
        r.nextwall = grownBy(r.nextwall, r.nextwall < 0 ? 0 : below(r.nextwall));
        r.point2 = grownBy(r.point2, r.point2 < 0 ? 0 : below(r.point2));
    }

    // The extent as the calls one by one widen it, each clearing the entries of its new wall.
    const int32_t extentBefore = map.recordExtent.walls;
    int32_t extent = extentBefore;
    for (int32_t k = 0; k < n; ++k) {
        const WallInsertion& ins = order[size_t(k)];
        int32_t earlierBelow = 0;
        // Only earlier insertions below this wall have shifted it in the one-by-one calls; its new
        // wall sits one above, hence plus two. E.g. order {5, 2} gives 7, then 4.
        for (int32_t j = 0; j < k; ++j) earlierBelow += order[size_t(j)].wall < ins.wall;
        extent = std::max(extent, std::min(ins.wall + earlierBelow + 2, kMaxWalls));

        // The copy itself works in final numbering, where w + 1 is a slot left open by the move.
        const int32_t w = newIndex(ins.wall);
        const int32_t oldTwin = map.walls[w].nextwall;
        map.walls[w + 1] = map.walls[w];
        map.walls[w + 1].x = ins.at.x;
        map.walls[w + 1].y = ins.at.y;
        map.walls[w].point2 = wrapToInt16(w + 1);
        clearWallEntries(map, w + 1, 1);
        map.wallIgnored[w + 1] = map.wallIgnored[w];
        map.wallSector[w + 1] = map.wallSector[w];
        if (isWall(map, oldTwin) && oldTwin != w && oldTwin != w + 1 &&
            map.walls[oldTwin].nextwall == w) {
            map.walls[oldTwin].nextwall = -1;
            map.walls[oldTwin].nextsector = -1;
        }
        for (int32_t piece : {w, w + 1}) {
            map.walls[piece].nextwall = -1;
            map.walls[piece].nextsector = -1;
        }
    }
    map.recordExtent.walls = extent;
    updateWallSectnums(map);
    return true;
}

bool insertVertex(MapStore& map, MapEvents& events, int32_t w, int32_t x, int32_t y,
                  bool autoWallSquare) {
    if (!isWall(map, w)) return false;
    const int32_t t = map.walls[w].nextwall;
    const bool twoSided = isWall(map, t) && t != w && map.walls[t].nextwall == w;

    const IntPoint p{x, y};
    IntPoint end;
    // An end point would leave a zero-length half; when wallEnd fails, only the start is compared.
    if (p == wallStart(map, w) || (wallEnd(map, w, end) && p == end)) return false;
    if (twoSided && (p == wallStart(map, t) || (wallEnd(map, t, end) && p == end))) return false;

    const int32_t sw = sectorOfWall(map, w);
    const int32_t st = twoSided ? sectorOfWall(map, t) : -1;
    // When both sides lie in one sector, it needs room for 2; sectorHasRoom lets a side in no
    // sector pass.
    const bool room = map.wallCount + (twoSided ? 2 : 1) <= kMaxWalls &&
                      sectorHasRoom(map, sw, sw == st ? 2 : 1) &&
                      sectorHasRoom(map, st, sw == st ? 2 : 1);
    if (!room) {
        events.statusMessage(kMsgNoRoomForWalls);
        return false;
    }

    if (!twoSided) {
        // The room check above covers this call's own checks, so it is not refused.
        insertWallAfter(map, events, w, x, y);
        squareAndRelink(map, events, w, autoWallSquare);
        squareAndRelink(map, events, w + 1, autoWallSquare);
        return true;
    }
    int32_t w0, t0;  // first halves after both splits
    // The higher wall is split first so the lower index stays valid; the second split moves the
    // higher one up by one. E.g. w 8, t 3: w's halves are 9 and 10, t's 3 and 4.
    if (w > t) {
        insertWallAfter(map, events, w, x, y);
        insertWallAfter(map, events, t, x, y);
        w0 = w + 1;
        t0 = t;
    } else {
        insertWallAfter(map, events, t, x, y);
        insertWallAfter(map, events, w, x, y);
        w0 = w;
        t0 = t + 1;
    }
    // No half has zero length, so relinking removes no wall and the indices stay put.
    for (int32_t half : {w0, w0 + 1, t0, t0 + 1})
        squareAndRelink(map, events, half, autoWallSquare);
    return true;
}

bool deleteVertex(MapStore& map, MapEvents& events, int32_t v) {
    if (!isWall(map, v)) return false;
    findMovWalls(map, v);
    // Each deletion may take more walls with it (a degenerate loop or sector); the marks move
    // with the walls, so the scan resumes low enough not to miss one.
    for (int32_t i = 0; i < map.wallCount;) {
        // Only walls marked StartPoint alone are removed; BothPoints walls are skipped here and in
        // the relink loop.
        if (map.wallMoveState[i] != int16_t(WallMoveState::StartPoint)) {
            ++i;
            continue;
        }
        const int32_t before = map.wallCount;
        deleteWallSng(map, events, i);
        const int32_t removed = before - map.wallCount;
        if (removed == 0) {
            // Cleared so a later step back cannot take this wall again.
            map.wallMoveState[i] = 0;
            ++i;
        } else {
            // E.g. i 10 with three walls removed resumes at 7.
            i = i > removed ? i - removed : 0;
        }
    }
    for (int32_t j = 0; j < map.wallCount;) {
        if (map.wallMoveState[j] != int16_t(WallMoveState::EndPoint)) {
            ++j;
            continue;
        }
        // Cleared first, so a step back after a relink that removes walls does not check this wall
        // again.
        map.wallMoveState[j] = 0;
        const int32_t before = map.wallCount;
        checkWallPointer(map, events, j, false, false);
        const int32_t removed = before - map.wallCount;
        j = removed == 0 ? j + 1 : (j > removed ? j - removed : 0);
    }
    // Drops the all-walls count that findMovWalls set.
    map.movedWallCount = 0;
    return true;
}

}  // namespace korvel
