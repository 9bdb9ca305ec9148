/*
 * Answers read-only geometry questions over a MapStore: several point-in-sector and point-in-loop
 * tests, heights of sloped floors and ceilings, extents and centres of the selection, and per-wall
 * queries. The sector tests walk a sector's wall range from clampedWalls and build each segment
 * through segmentOf, so wall indices are clamped to the wall array, and loop walks stop after
 * loopWalkBound steps. Sloped heights come from planeHeights, which fixes the first wall's line
 * once; getTrueFloorZ and getTrueCeilingZ go through it, so single and batched height queries
 * agree. The two selection extents share forEachSelectedPoint, which hands sprite points on with
 * their z and wall points with their sector.
 */
#include "map/GeometryQueries.h"

#include <algorithm>
#include <cmath>

#include "base/Mainm.h"
#include "map/LoopOrientation.h"
#include "map/WallSegments.h"

namespace korvel {

namespace {

// A sector's wall range with both ends clamped to the wall array; empty when last < first.

using Segment = WallSegment;

// The wall from its start to the start of its point2; a damaged point2 is clamped.
Segment segmentOf(const MapStore& map, int32_t w) {
    return wallSegment(map.walls.data(), map.wallCount, w);
}

// How many walls at most a walk around the loop of w may visit.
int32_t loopWalkBound(const MapStore& map, int32_t w) {
    int32_t bound = map.wallCount;
    if (map.sectorCount > 0) {
        // The owner's index is clamped, so a wall with a damaged wallSector still reads some
        // sector record.
        const int32_t n = map.sectors[clampSector(map, map.wallSector[w])].wallnum;
        if (n < bound) bound = n;
    }
    // The walk may take the smaller of the wall count and the owner's wallnum, plus one step so it
    // can see itself return to the start. Example: wallnum 4 in a map of 100 walls gives 5; a
    // negative wallnum gives 1.
    return (bound < 0 ? 0 : bound) + 1;
}

// The sector's plane is level when it is not sloped or has no first line to slope from.
bool planeLevel(const MapStore& map, const SectorRecord& sec, bool floor) {
    const bool sloped = ((floor ? sec.floorstat : sec.ceilingstat) & kSurfaceSloped) != 0;
    // A slope needs the first wall and its point2 to give a line; without them, or with both ends
    // on one point, the plane counts as level, which also lets planeHeights index those two walls
    // afterwards without checks.
    if (!sloped || !isWall(map, sec.wallptr)) return true;
    const WallRecord& a = map.walls[sec.wallptr];
    if (!isWall(map, a.point2)) return true;
    const WallRecord& b = map.walls[a.point2];
    return a.x == b.x && a.y == b.y;
}

int32_t planeZ(const MapStore& map, int32_t x, int32_t y, int32_t sector, bool floor) {
    // planeHeights takes a ceiling flag, hence the negation.
    return planeHeights(map, sector, !floor).at(x, y);
}

int32_t planeZWithLine(const MapStore& map, int32_t x, int32_t y, int32_t sector, int32_t x1,
                       int32_t y1, int32_t x2, int32_t y2, bool floor) {
    // Same arithmetic as PlaneHeights::at, but the line is the caller's two points rather than the
    // sector's first wall, and only the slope flag decides whether the plane is level.
    if (map.sectorCount == 0) return 0;
    const SectorRecord& sec = map.sectors[clampSector(map, sector)];
    const int32_t base = floor ? sec.floorz : sec.ceilingz;
    if (((floor ? sec.floorstat : sec.ceilingstat) & kSurfaceSloped) == 0) return base;
    const int32_t heinum = floor ? sec.floorheinum : sec.ceilingheinum;
    const double d = signedDistToLine(x1, y1, x2, y2, x, y);
    // Example: base 1000, heinum 256, a point 512 units from the line gives 1000 + floor(512 * 256
    // / 256) = 1512; the sum is taken in 64 bits and wrap32 folds it back to 32.
    return wrap32(int64_t(base) + safeFloor(d * heinum / 256));
}

void extend(int32_t& lo, int32_t& hi, int32_t v) {
    if (v < lo) lo = v;
    if (v > hi) hi = v;
}

template <typename Add>
void forEachSelectedPoint(const MapStore& map, SelectionMode mode, Add add) {
    const bool sprites =
        mode == SelectionMode::Sprites || mode == SelectionMode::SpritesAndVertices;
    const bool vertices =
        mode == SelectionMode::Vertices || mode == SelectionMode::SpritesAndVertices;
    // Sprites pass sector -1 with their own z; walls pass z 0 and a sector, which tells callers to
    // use plane heights instead.
    if (sprites)
        for (int32_t k = 0; k < map.spriteCount; ++k)
            if (map.spriteSelected[k])
                add(map.sprites[k].x, map.sprites[k].y, map.sprites[k].z, -1);
    if (vertices)
        for (int32_t w = 0; w < map.wallCount; ++w)
            if (map.vertexSelected[w]) add(map.walls[w].x, map.walls[w].y, 0, map.wallSector[w]);
    // Each wall of a selected sector adds its start point, so a shared vertex may come more than
    // once, which does not change a min/max extent; the isSector check skips walls whose
    // wallSector is out of range.
    if (mode == SelectionMode::Sectors)
        for (int32_t w = 0; w < map.wallCount; ++w) {
            const int32_t s = map.wallSector[w];
            if (isSector(map, s) && map.sectorSelected[s])
                add(map.walls[w].x, map.walls[w].y, 0, s);
        }
}

int32_t halfSum(int32_t a, int32_t b) {
    // Summed in 64 bits so two large coordinates cannot overflow; the division truncates toward
    // zero, e.g. (-3 + 0) / 2 = -1, and the empty defaults 16777216 and -16777216 give 0.
    return int32_t((int64_t(a) + b) / 2);
}

}  // namespace

ClampedWallSpan clampedWalls(const MapStore& map, int32_t sector) {
    // No sector or no walls gives the default span (first 0, last -1), so the walks below do
    // nothing and answer outside.
    if (!isSector(map, sector) || map.wallCount <= 0) return {};
    const SectorRecord& sec = map.sectors[sector];
    return {clampWall(map, sec.wallptr), clampWall(map, int32_t(sec.wallptr) + sec.wallnum - 1)};
}

int32_t pointInSector(const MapStore& map, int32_t px, int32_t py, int32_t sector) {
    const ClampedWallSpan span = clampedWalls(map, sector);
    bool inside = false;
    for (int32_t w = span.first; w <= span.last; ++w)
        if (segmentAbovePointRounded(segmentOf(map, w), px, py)) inside = !inside;
    return inside ? 1 : 0;
}

bool shownWallStartsAt(const MapStore& map, IntPoint p) {
    bool found = false;
    // A wall counts as shown when wallIgnored is 0; the loop below stops at the first such one.
    const auto shown = [&](int32_t w) { found = found || map.wallIgnored[w] == 0; };
    for (int32_t w = 0; w < map.wallCount && !found; ++w)
        if (map.walls[w].x == p.x && map.walls[w].y == p.y) shown(w);
    return found;
}

int32_t sectorForStart(const MapStore& map, int32_t x, int32_t y) {
    int32_t sector = -1;
    for (int32_t s = 0; s < storedSectors(map); ++s) {
        if (!pointInSector(map, x, y, s)) continue;
        // The first holding sector is taken whatever its flag; after that only shown ones replace
        // it. Example: holders 2 (hidden), 5 (shown), 7 (hidden) give 5.
        if (sector == -1 || map.sectorIgnored[s] == 0) sector = s;
    }
    return sector;
}

int32_t pointInSectorFine(const MapStore& map, int32_t qx, int32_t qy, int32_t sector) {
    const ClampedWallSpan span = clampedWalls(map, sector);
    bool inside = false;
    for (int32_t w = span.first; w <= span.last; ++w) {
        Segment s = segmentOf(map, w);
        // Scaling both ends by 64 puts the wall in the query point's 1/64 units, so a wall end at
        // map (10, 10) is compared as (640, 640).
        s.x1 *= 64;
        s.y1 *= 64;
        s.x2 *= 64;
        s.y2 *= 64;
        if (segmentAbovePointRounded(s, qx, qy)) inside = !inside;
    }
    return inside ? 1 : 0;
}

int32_t pointInSectorOrOnEdge(const MapStore& map, int32_t px, int32_t py, int32_t sector) {
    const ClampedWallSpan span = clampedWalls(map, sector);
    // Every edge is tried before any parity is counted, so a point on any edge answers 1; the
    // plain even-odd test decides the rest.
    for (int32_t w = span.first; w <= span.last; ++w)
        if (segmentOrStartHoldsPoint(segmentOf(map, w), px, py)) return 1;
    return pointInSector(map, px, py, sector);
}

int32_t pointInSectorExactly(const MapStore& map, int32_t px, int32_t py, int32_t sector) {
    // Differences of 32-bit coordinates reach 2^32, so their products need more than 64 bits; the
    // 128-bit type keeps the side test exact.
    __extension__ typedef __int128 Wide;
    const ClampedWallSpan span = clampedWalls(map, sector);
    bool inside = false;
    for (int32_t w = span.first; w <= span.last; ++w) {
        const WallRecord& a = map.walls[w];
        const WallRecord& b = map.walls[clampedPoint2(map.walls.data(), map.wallCount, w)];
        // From its left end to its right one; a wall standing upright has no crossing.
        const bool leftward = b.x < a.x;
        const int64_t x1 = leftward ? b.x : a.x, y1 = leftward ? b.y : a.y;
        const int64_t x2 = leftward ? a.x : b.x, y2 = leftward ? a.y : b.y;
        // Only a wall whose x-span covers px can meet the vertical line through the point.
        if (px < x1 || px > x2) continue;
        // Zero on the wall's line; below zero the wall's y at px is past py, where the even-odd
        // rule counts a crossing.
        const Wide side = Wide(x2 - x1) * (py - y1) - Wide(y2 - y1) * (px - x1);
        if (side == 0 && py >= std::min(y1, y2) && py <= std::max(y1, y2)) return 1;
        // A crossing counts only for px in (x1, x2], so a vertex shared by two walls counts once
        // and an upright wall never counts. Example: wall (0,0)-(10,10), point (5,3): side = 10*3
        // - 10*5 = -20, a crossing.
        if (px > x1 && side <= 0) inside = !inside;
    }
    return inside ? 1 : 0;
}

SectorReach sectorReach(const MapStore& map, int32_t sector) {
    SectorReach r;
    const ClampedWallSpan span = clampedWalls(map, sector);
    // Both ends of each wall are taken, the far one through a clamped point2, so the extent covers
    // each segment isPointInSector builds; an empty span keeps the ±1e300 defaults, for which
    // mayHoldInside is false.
    for (int32_t w = span.first; w <= span.last; ++w)
        for (const WallRecord* p :
             {&map.walls[w], &map.walls[clampWall(map, map.walls[w].point2)]}) {
            r.minX = std::min(r.minX, double(p->x));
            r.maxX = std::max(r.maxX, double(p->x));
            r.maxY = std::max(r.maxY, double(p->y));
        }
    return r;
}

int32_t isPointInSector(const MapStore& map, double px, double py, int32_t sector) {
    const ClampedWallSpan span = clampedWalls(map, sector);
    bool inside = false;
    for (int32_t w = span.first; w <= span.last; ++w) {
        const Segment s = segmentOf(map, w);
        // An edge or start-point hit returns 1 at once; otherwise parity over all walls gives 2 or
        // 0.
        if (segmentOrStartHoldsPoint(s, px, py)) return 1;
        if (segmentAbovePoint(s, px, py)) inside = !inside;
    }
    return inside ? 2 : 0;
}

int32_t isPointInLoop(const MapStore& map, double px, double py, int32_t wall) {
    // With no walls there is nothing to clamp into, so the answer is outside.
    if (map.wallCount == 0) return 0;
    const int32_t start = clampWall(map, wall);
    const int32_t bound = loopWalkBound(map, start);
    bool inside = false;
    int32_t w = start;
    // The walk follows clamped point2 links and ends on returning to the start or after
    // loopWalkBound steps, so an open chain still stops. Example: a 4-wall loop whose sector has
    // wallnum 4 closes after 4 of its 5 allowed steps.
    for (int32_t visited = 0; visited < bound; ++visited) {
        const Segment s = segmentOf(map, w);
        if (segmentHoldsPoint(s, px, py)) return 1;
        if (segmentAbovePoint(s, px, py)) inside = !inside;
        w = clampWall(map, map.walls[w].point2);
        if (w == start) break;
    }
    return inside ? 2 : 0;
}

int32_t isPointInSectorByLoop(const MapStore& map, double px, double py, int32_t sector) {
    const ClampedWallSpan span = clampedWalls(map, sector);
    int32_t sum = 0, onEdges = 0;
    for (int32_t w = span.first; w <= span.last; ++w) {
        // A wall starts a loop unless the wall stored just before it hands on to it by point2;
        // wall 0 always starts one, so each loop is tested once.
        if (w != 0 && map.walls[w - 1].point2 == w) continue;
        const int32_t r = isPointInLoop(map, px, py, w);
        if (r == 0) continue;
        // Clockwise loops are holes and count -1, others +1. Example: a point inside the outline
        // and inside one hole sums to 0; inside the outline alone gives 1.
        sum += isWallLoopClockwise(map, w) ? -1 : 1;
        if (r == 1) ++onEdges;
    }
    // On the edges of two or more loops, such as where a hole touches the outline, the answer is 0
    // whatever the sum.
    return onEdges > 1 ? 0 : sum;
}

int32_t isPointInVoidZone(const MapStore& map, double px, double py) {
    // Only a strictly inside answer (2) takes the point out of the void; lying on an edge leaves
    // it there.
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (isPointInSector(map, px, py, s) == 2) return 0;
    return 1;
}

int32_t getTrueFloorZ(const MapStore& map, int32_t x, int32_t y, int32_t sector) {
    return planeZ(map, x, y, sector, true);
}

int32_t getTrueCeilingZ(const MapStore& map, int32_t x, int32_t y, int32_t sector) {
    return planeZ(map, x, y, sector, false);
}

PlaneHeights planeHeights(const MapStore& map, int32_t sector, bool ceiling) {
    PlaneHeights h;
    // With no sectors the defaults (level, base 0) are returned, so at() gives 0 everywhere.
    if (map.sectorCount == 0) return h;
    const SectorRecord& sec = map.sectors[clampSector(map, sector)];
    h.base = ceiling ? sec.ceilingz : sec.floorz;
    h.level = planeLevel(map, sec, !ceiling);
    if (h.level) return h;
    // planeLevel has already found wallptr and its point2 to be walls with distinct ends, so these
    // reads stay in range.
    const WallRecord& p = map.walls[sec.wallptr];
    const WallRecord& q = map.walls[p.point2];
    // signedDistToLine's terms, in its order.
    const double x1 = p.x, y1 = p.y, x2 = q.x, y2 = q.y;
    h.heinum = ceiling ? sec.ceilingheinum : sec.floorheinum;
    // at() divides a x + b y + k by length to get the point's signed distance from this line.
    h.a = y1 - y2;
    h.b = x2 - x1;
    h.k = x1 * y2 - y1 * x2;
    h.length = distDouble(x1, y1, x2, y2);
    return h;
}

bool surfaceIsLevel(const MapStore& map, int32_t sector, bool ceiling) {
    if (map.sectorCount == 0) return true;
    return planeLevel(map, map.sectors[clampSector(map, sector)], !ceiling);
}

int32_t floorZAtWithLine(const MapStore& map, int32_t x, int32_t y, int32_t sector, int32_t x1,
                         int32_t y1, int32_t x2, int32_t y2) {
    return planeZWithLine(map, x, y, sector, x1, y1, x2, y2, true);
}

int32_t ceilingZAtWithLine(const MapStore& map, int32_t x, int32_t y, int32_t sector, int32_t x1,
                           int32_t y1, int32_t x2, int32_t y2) {
    return planeZWithLine(map, x, y, sector, x1, y1, x2, y2, false);
}

BoundingBox getSelectionBoundingBox(const MapStore& map, SelectionMode mode) {
    BoundingBox box;
    forEachSelectedPoint(map, mode, [&](int32_t x, int32_t y, int32_t z, int32_t sector) {
        extend(box.minX, box.maxX, x);
        extend(box.minY, box.maxY, y);
        // A sprite adds its own z; a vertex adds both the floor and the ceiling height at its
        // point, so the box spans the sector's height at that corner.
        if (sector < 0) {
            extend(box.minZ, box.maxZ, z);
        } else {
            extend(box.minZ, box.maxZ, getTrueFloorZ(map, x, y, sector));
            extend(box.minZ, box.maxZ, getTrueCeilingZ(map, x, y, sector));
        }
    });
    return box;
}

BoundingRect getSelectionBoundingRect(const MapStore& map, SelectionMode mode) {
    BoundingRect rect;
    forEachSelectedPoint(map, mode, [&](int32_t x, int32_t y, int32_t, int32_t) {
        extend(rect.minX, rect.maxX, x);
        extend(rect.minY, rect.maxY, y);
    });
    return rect;
}

IntPoint selectedSpritesCenter2D(const MapStore& map) {
    BoundingRect r;
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        if (!map.spriteSelected[k]) continue;
        extend(r.minX, r.maxX, map.sprites[k].x);
        extend(r.minY, r.maxY, map.sprites[k].y);
    }
    // With no sprite selected the extents keep their defaults and the centre comes out (0, 0).
    return {halfSum(r.minX, r.maxX), halfSum(r.minY, r.maxY)};
}

IntPoint3 selectedSpritesCenter3D(const MapStore& map) {
    // An empty sprite list returns the zero point without a walk.
    if (map.spriteCount == 0) return {};
    BoundingBox b;
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        if (!map.spriteSelected[k]) continue;
        extend(b.minX, b.maxX, map.sprites[k].x);
        extend(b.minY, b.maxY, map.sprites[k].y);
        extend(b.minZ, b.maxZ, map.sprites[k].z);
    }
    return {halfSum(b.minX, b.maxX), halfSum(b.minY, b.maxY), halfSum(b.minZ, b.maxZ)};
}

int32_t getPrevWall(const MapStore& map, int32_t w) {
    // An index outside the wall array is answered with its clamped value, not searched for.
    if (!isWall(map, w)) return clampWall(map, w);
    int32_t cur = clampWall(map, map.walls[w].point2);
    // The search starts at w's successor and tries up to wallCount + 1 walls for one whose raw
    // point2 is w, so in a cycle of L walls it finds the predecessor after L - 1 steps.
    for (int32_t step = 0; step <= map.wallCount; ++step) {
        if (map.walls[cur].point2 == w) return cur;
        cur = clampWall(map, map.walls[cur].point2);
    }
    return w;
}

int32_t wallAngle(const MapStore& map, int32_t w) {
    if (!isWall(map, w)) return 0;
    const WallRecord& a = map.walls[w];
    const WallRecord& b = map.walls[clampWall(map, a.point2)];
    return angleOf65536(a.x, a.y, b.x, b.y);
}

float wallTexelScale(const MapStore& map, int32_t w) {
    if (!isWall(map, w)) return 0;
    const WallRecord& a = map.walls[w];
    // A zero xrepeat would divide by zero below, so it answers 0.
    if (a.xrepeat == 0) return 0;
    const WallRecord& b = map.walls[clampWall(map, a.point2)];
    const int32_t length = safeFloor(distSingle(float(a.x), float(a.y), float(b.x), float(b.y)));
    // The length is floored first. Example: xrepeat 8, yrepeat 8, length 1024 gives 8 / 8 * 1024 /
    // 1024 = 1.
    return float(a.yrepeat) / float(a.xrepeat) * float(length) / 1024.0f;
}

int32_t pointNearWallSegment(const MapStore& map, int32_t w, int32_t x, int32_t y, int32_t d) {
    if (!isWall(map, w)) return 0;
    const WallRecord& a = map.walls[w];
    const WallRecord& b = map.walls[clampWall(map, a.point2)];
    const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    const int32_t length = safeFloor(distDouble(x1, y1, x2, y2));
    // A zero-length wall has no direction to measure along, so no point is near it.
    if (length <= 0) return 0;
    // Distance along the wall: from the line through the start point at right angles to it.
    const double along = signedDistToLine(x1, y1, x1 + (y2 - y1), y1 - (x2 - x1), x, y);
    // Signed distance from the wall's line. Example: wall (0,0)-(100,0), point (50,10): side =
    // (0*50 + 100*10 + 0 - 0) / 100 = 10 and along is 50, so d of 10 or more answers 1.
    const double side = ((y1 - y2) * x + (x2 - x1) * y + x1 * y2 - y1 * x2) / length;
    // Distances of 2e8 or more are turned away before they are floored into 32-bit values.
    if (std::fabs(along) >= 2e8 || std::abs(int64_t(safeFloor(side))) >= 200000000) return 0;
    const int32_t a1 = safeFloor(along), s1 = safeFloor(side);
    return (a1 >= 0 && a1 <= length && s1 >= 0 && s1 <= d) ? 1 : 0;
}

}  // namespace korvel
