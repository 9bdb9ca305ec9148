/*
 * Shared helpers for the operations that rebuild sectors. feedOutline cleans a corner list and
 * hands it to the shape feed between one startLoop and one closeLoop. sectorBlockIsSound is the
 * guard that loopOf and sectorDoubleArea check before they follow point2 links, so those walks
 * stay inside the sector's own block. The wall and sector copiers move attributes onto rebuilt
 * records. roomFor checks capacity before anything is added. appendWallCopies appends a block of
 * walls and moves their point2 links to the new place.
 */
#include "geometry/OutlineFeed.h"

#include <algorithm>
#include <climits>

#include "base/MessageNumbers.h"
#include "map/WallTables.h"

namespace korvel {

FeedResult feedOutline(ShapeFeed& feed, FeedMode mode, int32_t target, const Outline& points) {
    Outline kept;
    kept.reserve(points.size());
    for (const IntPoint& p : points)
        if (kept.empty() || !(kept.back() == p)) kept.push_back(p);
    while (kept.size() > 1 && kept.back() == kept.front()) kept.pop_back();
    // Every exit after startLoop calls closeLoop, so the feed is never left with a loop open. For
    // example, A,A,B,A becomes A,B (the repeat is dropped, then the last corner equals the first)
    // and is dropped as TooFewCorners.
    feed.startLoop(mode, target, true);
    if (kept.size() < 3) {
        feed.closeLoop();
        return FeedResult::TooFewCorners;
    }
    for (const IntPoint& p : kept)
        if (!feed.pressPoint(p.x, p.y)) {
            feed.closeLoop();
            return FeedResult::Refused;
        }
    return feed.closeLoop() ? FeedResult::Made : FeedResult::Refused;
}

bool sectorBlockIsSound(const MapStore& map, int32_t s) {
    if (!isSector(map, s)) return false;
    const int32_t first = map.sectors[s].wallptr, n = map.sectors[s].wallnum;
    // A block running past wallCount would let the point2 checks below read walls that are not in
    // use.
    if (first < 0 || n < 3 || first + n > map.wallCount) return false;
    for (int32_t w = first; w < first + n; ++w) {
        const int32_t p2 = map.walls[w].point2;
        if (p2 < first || p2 >= first + n) return false;
    }
    return true;
}

std::vector<int32_t> loopOf(const MapStore& map, int32_t w) {
    std::vector<int32_t> loop;
    const int32_t s = sectorOfWall(map, w);
    if (!sectorBlockIsSound(map, s)) return loop;
    const int32_t limit = map.sectors[s].wallnum;
    int32_t v = w;
    do {
        loop.push_back(v);
        v = map.walls[v].point2;
    } while (v != w && int32_t(loop.size()) <= limit);
    if (v != w) loop.clear();
    return loop;
}

void takeWallLook(WallRecord& to, const WallRecord& from, bool withHorizontal) {
    to.cstat = from.cstat;
    to.extra = from.extra;
    to.hitag = from.hitag;
    to.lotag = from.lotag;
    to.overpicnum = from.overpicnum;
    to.pal = from.pal;
    to.picnum = from.picnum;
    to.shade = from.shade;
    to.ypanning = from.ypanning;
    to.yrepeat = from.yrepeat;
    if (withHorizontal) {
        to.xpanning = from.xpanning;
        to.xrepeat = from.xrepeat;
    }
}

void copyWallLook(MapStore& map, int32_t to, int32_t from, bool withHorizontal) {
    const WallRecord t = map.walls[from];
    takeWallLook(map.walls[to], t, withHorizontal);
}

void copySectorLook(MapStore& map, int32_t to, int32_t from) {
    SectorRecord& sector = map.sectors[to];
    // The wall range is saved before the whole record is overwritten, so the sector keeps its own
    // walls.
    const int16_t wallptr = sector.wallptr, wallnum = sector.wallnum;
    sector = map.sectors[from];
    sector.wallptr = wallptr;
    sector.wallnum = wallnum;
}

bool roomFor(const MapStore& map, MapEvents& events, int64_t walls, int64_t sectors) {
    // The sums are 64-bit, so a huge request cannot wrap. Sectors are checked first, so only one
    // message is shown when both are short.
    if (int64_t(map.sectorCount) + sectors > kMaxSectors) {
        events.statusMessage(kMsgNoRoomForSectors);
        return false;
    }
    if (int64_t(map.wallCount) + walls > kMaxWalls) {
        events.statusMessage(kMsgNoRoomForWalls);
        return false;
    }
    return true;
}

__int128 loopShoelace(const MapStore& map, int32_t w) {
    __int128 sum = 0;
    for (int32_t v : loopOf(map, w)) {
        const WallRecord& a = map.walls[v];
        const WallRecord& b = map.walls[a.point2];
        // Trapezoid terms. The square (0,0),(10,0),(10,10),(0,10) gives 0+0-200+0 = -200. An open
        // ring gives an empty walk and 0.
        sum += __int128(int64_t(b.x) - a.x) * (int64_t(a.y) + b.y);
    }
    return sum;
}

__int128 sectorDoubleArea(const MapStore& map, int32_t s) {
    if (!sectorBlockIsSound(map, s)) return 0;
    const int32_t first = map.sectors[s].wallptr, n = map.sectors[s].wallnum;
    __int128 sum = 0;
    for (int32_t w = first; w < first + n; ++w) {
        const WallRecord& a = map.walls[w];
        const WallRecord& b = map.walls[a.point2];
        sum += __int128(int64_t(b.x) - a.x) * (int64_t(a.y) + b.y);
    }
    // Negated, so the square above yields 200, twice its area. An unsound block yields 0.
    return -sum;
}

void appendWallCopies(MapStore& map, int32_t first, int32_t n) {
    appendWallCopies(map, map, first, n);
}

void appendWallCopies(MapStore& map, const MapStore& from, int32_t first, int32_t n) {
    const int32_t to = map.wallCount;
    clearWallEntries(map, to, n);
    for (int32_t i = 0; i < n; ++i) {
        WallRecord w = from.walls[first + i];
        // point2 is rebased into the new block. With first=10 and the copies starting at 50, a
        // link to 12 becomes 52. This needs every link to stay inside first..first+n-1.
        w.point2 = int16_t(w.point2 - first + to);
        w.nextwall = -1;
        w.nextsector = -1;
        map.walls[to + i] = w;
    }
    // The count grows only after all n records are written.
    map.wallCount += n;
    noteRecordExtent(map);
}

}  // namespace korvel
