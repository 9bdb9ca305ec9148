#include "geometry/ShapeCompletion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/MessageNumbers.h"
#include "base/ValueConv.h"
#include "geometry/OutlineFeed.h"
#include "geometry/PathContacts.h"
#include "geometry/WallLinks.h"
#include "geometry/WallTexture.h"
#include "map/GeometryQueries.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

constexpr int32_t kMaxWallsPerSector = 32767;  // wallnum is a 16-bit field
constexpr int32_t kHalfHeight = 8192;          // a new sector is 16384 units high

int32_t clampToInt32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

WallRecord newWall(int32_t x, int32_t y, int32_t point2) {
    WallRecord w{};
    w.x = x;
    w.y = y;
    w.point2 = wrapToInt16(point2);
    w.nextwall = -1;
    w.nextsector = -1;
    w.yrepeat = 8;
    w.extra = -1;
    return w;
}

// Corner k of the polygon as it is to be stored.
int32_t cornerIndex(int32_t k, int32_t n, bool reversed) {
    return reversed ? n - 1 - k : k;
}

// What a new sector takes from the neighbour it was drawn against: the linked wall and the
// sector behind it, copied when the link is made, since later link repairs may renumber both.
struct NeighbourTemplate {
    bool found = false;
    WallRecord wall{};
    SectorRecord sector{};
};

// Links the walls marked kPassNewShape with their neighbours (when `link`) and squares them. A
// wall of zero length is removed by its link repair; the marks move with the walls, so none is
// missed. Returns the last link made with a neighbour as the template.
NeighbourTemplate linkNewWalls(MapStore& map, MapEvents& events, bool link, bool ignoreExtra) {
    NeighbourTemplate t;
    if (!link) {
        for (int32_t i = nextMarkedWall(map, 0, kPassNewShape); i < map.wallCount;
             i = nextMarkedWall(map, i + 1, kPassNewShape)) {
            map.wallPassMark[i] &= uint8_t(~kPassNewShape);
            squareWallTexture(map, i);
        }
        return t;
    }
    relinkMarkedWalls(map, events, kPassNewShape, ignoreExtra, [&](const RelinkedWall& r) {
        if (r.removed != 0) return;
        if (r.linked >= 0) {
            const int32_t s = sectorOfWall(map, r.linked);
            if (s >= 0) {
                t.found = true;
                t.wall = map.walls[r.linked];
                t.sector = map.sectors[s];
            }
        }
        squareWallTexture(map, r.wall);
    });
    return t;
}

void takeNeighbourAttributes(MapStore& map, int32_t s, const NeighbourTemplate& t) {
    SectorRecord& sector = map.sectors[s];
    const int16_t wallptr = sector.wallptr, wallnum = sector.wallnum;
    sector = t.sector;
    sector.wallptr = wallptr;
    sector.wallnum = wallnum;
    for (int32_t w = wallptr; w < wallptr + wallnum && w < map.wallCount; ++w) {
        takeWallLook(map.walls[w], t.wall, false);
        squareWallTexture(map, w);
    }
}

ShapeCompletion addSector(MapStore& map, MapEvents& events, const DrawnShape& shape,
                          bool reversed) {
    const int32_t n = shape.count;
    if (map.sectorCount >= kMaxSectors) {
        events.statusMessage(kMsgNoRoomForSectors);
        return {};
    }
    if (n > kMaxWalls - map.wallCount || n > kMaxWallsPerSector) {
        events.statusMessage(kMsgNoRoomForWalls);
        return {};
    }
    const int32_t w0 = map.wallCount;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t c = cornerIndex(k, n, reversed);
        map.walls[w0 + k] = newWall(shape.xs[c], shape.ys[c], w0 + (k + 1) % n);
    }
    clearWallEntries(map, w0, n);
    map.wallCount += n;

    const int32_t s = map.sectorCount;
    const SectorHeights h = heightsFromFilter(shape.heights);
    SectorRecord sector{};
    sector.wallptr = wrapToInt16(w0);
    sector.wallnum = wrapToInt16(n);
    sector.ceilingz = h.ceilingz;
    sector.floorz = h.floorz;
    sector.extra = -1;
    map.sectors[s] = sector;
    clearSectorEntries(map, s, 1);
    ++map.sectorCount;
    noteRecordExtent(map);
    updateWallSectnums(map);

    for (int32_t w = w0; w < w0 + n; ++w) map.wallPassMark[w] |= kPassNewShape;
    const NeighbourTemplate t = linkNewWalls(map, events, shape.linkWalls, true);
    // Walls of zero length may have taken the whole sector with them.
    if (map.sectorCount != s + 1) return {};
    if (t.found) takeNeighbourAttributes(map, s, t);
    events.statusMessage(kMsgNewSectorMade);
    return {true, true};
}

// Whether the drawn loop lies in sector t's area without touching it: every corner inside the
// area, no edge meeting a wall of t, and no corner of t inside the loop (a hole it would
// swallow). Walls whose end cannot be read are passed over: a damaged sector stays drawable.
bool loopFitsInside(const MapStore& map, const DrawnShape& shape, int32_t t) {
    const int32_t n = shape.count;
    std::vector<IntPoint> corners;
    corners.reserve(size_t(n));
    for (int32_t k = 0; k < n; ++k) {
        corners.push_back({shape.xs[k], shape.ys[k]});
        if (isPointInSectorByLoop(map, shape.xs[k], shape.ys[k], t) != 1) return false;
    }
    const int32_t first = map.sectors[t].wallptr, count = map.sectors[t].wallnum;
    for (int32_t w = first; w < first + count; ++w) {
        const IntPoint c = wallStart(map, w);
        IntPoint d;
        if (!wallEnd(map, w, d)) continue;
        for (int32_t k = 0; k < n; ++k)
            if (segmentsMeet(corners[size_t(k)], corners[size_t((k + 1) % n)], c, d)) return false;
    }
    for (int32_t w = first; w < first + count; ++w)
        if (pointInPolygon(corners, wallStart(map, w))) return false;
    return true;
}

// A further loop of sector t, or an inner one (orientation corrected), stored just after t's
// walls; everything from there up moves up to make room.
ShapeCompletion addLoop(MapStore& map, MapEvents& events, const DrawnShape& shape, bool inner,
                        double sum) {
    const int32_t n = shape.count;
    const int32_t t = shape.targetSector;
    if (!isSector(map, t)) {
        events.statusMessage(kMsgDamagedMap);
        return {};
    }
    const SectorRecord& target = map.sectors[t];
    const int32_t ins = target.wallptr + target.wallnum;
    if (target.wallptr < 0 || target.wallnum < 0 || ins > map.wallCount) {
        events.statusMessage(kMsgDamagedMap);
        return {};
    }
    if (n > kMaxWalls - map.wallCount || n > kMaxWallsPerSector - target.wallnum) {
        events.statusMessage(kMsgNoRoomForWalls);
        return {};
    }
    if (inner && !loopFitsInside(map, shape, t)) {
        events.statusMessage(kMsgLoopLeavesSector, {std::to_string(t)});
        return {};
    }
    // A loop of a sector without walls has no first wall to copy: it starts from the defaults.
    WallRecord model = target.wallnum > 0 ? map.walls[target.wallptr] : newWall(0, 0, 0);
    const bool reversed = inner && sum <= 0;

    const int32_t tail = map.wallCount - ins;
    moveWallEntries(map, ins + n, ins, tail);
    map.wallCount += n;
    const auto grown = [&](int16_t v) { return v >= ins ? wrapToInt16(v + n) : v; };
    for (int32_t i = 0; i < map.wallCount; ++i) {
        if (i == ins) i += n;
        if (i >= map.wallCount) break;
        map.walls[i].point2 = grown(map.walls[i].point2);
        map.walls[i].nextwall = grown(map.walls[i].nextwall);
    }
    for (int32_t k = 0; k < map.sectorCount; ++k)
        if (k != t && map.sectors[k].wallptr >= ins)
            map.sectors[k].wallptr = wrapToInt16(map.sectors[k].wallptr + n);
    renumberMoveList(map, [&](int32_t v) { return v >= ins ? v + n : v; });

    for (int32_t j = 0; j < n; ++j) {
        const int32_t c = cornerIndex(j, n, reversed);
        WallRecord& w = map.walls[ins + j];
        w = model;
        w.x = shape.xs[c];
        w.y = shape.ys[c];
        w.point2 = wrapToInt16(ins + (j + 1) % n);
        w.nextwall = -1;
        w.nextsector = -1;
    }
    clearWallEntries(map, ins, n);
    map.sectors[t].wallnum = wrapToInt16(map.sectors[t].wallnum + n);
    noteRecordExtent(map);
    updateWallSectnums(map);
    if (tail > 0) events.objectsRenumbered();

    for (int32_t w = ins; w < ins + n; ++w) map.wallPassMark[w] |= kPassNewShape;
    linkNewWalls(map, events, true, false);
    if (inner) events.statusMessage(kMsgLoopAdded, {std::to_string(t)});
    return {true, false};
}

}  // namespace

SectorHeights heightsFromFilter(const HeightFilter& filter) {
    int64_t z = 0;
    const int64_t low = filter.low, high = filter.high;
    if (filter.mode == 1) {
        if (low > kHalfHeight) z = low - kHalfHeight;
        if (high < z + kHalfHeight) z = high - kHalfHeight;
    } else if (filter.mode == 2) {
        if (low > -kHalfHeight) z = low + kHalfHeight;
        if (high < z - kHalfHeight) z = high + kHalfHeight;
    }
    return {clampToInt32(z - kHalfHeight), clampToInt32(z + kHalfHeight)};
}

double shoelaceSum(const int32_t* xs, const int32_t* ys, int32_t count) {
    double sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t j = i + 1 < count ? i + 1 : 0;
        sum += (double(xs[j]) - xs[i]) * (double(ys[i]) + ys[j]);
    }
    return sum;
}

ShapeCompletion finishDrawnShape(MapStore& map, MapEvents& events, const DrawnShape& shape) {
    if (shape.count < 3 || shape.xs == nullptr || shape.ys == nullptr) {
        events.statusMessage(kMsgTooFewCorners);
        return {};
    }
    const double sum = shoelaceSum(shape.xs, shape.ys, shape.count);
    switch (shape.drawMode) {
        case DrawMode::InsideSector:
            return addLoop(map, events, shape, true, sum);
        case DrawMode::FedFurtherLoop:
            return addLoop(map, events, shape, false, sum);
        case DrawMode::FedSector:
            return addSector(map, events, shape, false);
        default:
            return addSector(map, events, shape, sum > 0);
    }
}

}  // namespace korvel
