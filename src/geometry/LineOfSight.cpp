#include "geometry/LineOfSight.h"

#include <algorithm>
#include <cmath>

#include "base/Mainm.h"
#include "geometry/OutlineFeed.h"
#include "map/GeometryQueries.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

constexpr int32_t kMaxSectorSteps = 1024;
constexpr double kOnLine = 1e-10;

IntPoint endOf(const MapStore& map, int32_t w) {
    return wallStart(map, map.walls[w].point2);
}

}  // namespace

bool scanLine(const MapStore& map, double x1, double y1, double z1, int32_t sector1, double x2,
              double y2, double z2) {
    double sx = x1, sy = y1, sz = z1;
    int32_t sector = sector1;
    for (int32_t steps = 0;; ++steps) {
        if (!sectorBlockIsSound(map, sector)) return false;
        const int32_t first = map.sectors[sector].wallptr, n = map.sectors[sector].wallnum;
        double best = 1e31;
        int32_t exit = -1;
        DoublePoint at;
        for (int32_t w = first; w < first + n; ++w) {
            const IntPoint p = wallStart(map, w), q = endOf(map, w);
            if ((p.x == sx && p.y == sy) || (q.x == x2 && q.y == y2) || p == q) continue;
            if (!(signedDistToLine(p.x, p.y, q.x, q.y, sx, sy) > 0)) continue;
            double t = 0;
            const DoublePoint c = segIntersectParam(sx, sy, x2, y2, p.x, p.y, q.x, q.y, t);
            if (c.x == kNoIntersectionF && c.y == kNoIntersectionF) continue;
            if (t < best) {
                best = t;
                exit = w;
                at = c;
            }
        }
        if (exit < 0) return true;
        const int32_t next = map.walls[exit].nextsector;
        if (map.walls[exit].nextwall < 0 || !isSector(map, next)) return false;
        const int32_t rx = safeFloor(at.x + 0.5), ry = safeFloor(at.y + 0.5);
        const int64_t floor =
            std::min(getTrueFloorZ(map, rx, ry, sector), getTrueFloorZ(map, rx, ry, next));
        const int64_t ceiling =
            std::max(getTrueCeilingZ(map, rx, ry, sector), getTrueCeilingZ(map, rx, ry, next));
        const double z = z1 + (z2 - z1) * best;
        if (z < double(ceiling) || z > double(floor)) return false;
        sx = at.x;
        sy = at.y;
        sz = z;
        sector = next;
        if (steps + 1 >= kMaxSectorSteps) return false;
    }
    (void)sz;
}

SightLines::SightLines(const MapStore& map)
    : map_(map),
      sectors_(size_t(std::max(map.sectorCount, 0))),
      walls_(size_t(std::max(map.wallCount, 0))) {
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        Sector& sec = sectors_[size_t(s)];
        const SectorRecord& r = map.sectors[s];
        sec.sound = sectorBlockIsSound(map, s);
        sec.floorLevel = surfaceIsLevel(map, s, false);
        sec.ceilingLevel = surfaceIsLevel(map, s, true);
        sec.floorz = r.floorz;
        sec.ceilingz = r.ceilingz;
        if (!sec.sound) continue;
        for (int32_t w = r.wallptr; w < r.wallptr + r.wallnum; ++w) {
            const IntPoint p = wallStart(map, w), q = endOf(map, w);
            const double px = p.x, py = p.y, qx = q.x, qy = q.y;
            walls_[size_t(w)] = {
                px, py, qx, qy, qx - px, qy - py, py - qy, qx - px, px * qy - py * qx, p == q};
        }
    }
}

int32_t SightLines::floorAt(int32_t rx, int32_t ry, int32_t s) const {
    const Sector& sec = sectors_[size_t(s)];
    return sec.floorLevel ? sec.floorz : getTrueFloorZ(map_, rx, ry, s);
}

int32_t SightLines::ceilingAt(int32_t rx, int32_t ry, int32_t s) const {
    const Sector& sec = sectors_[size_t(s)];
    return sec.ceilingLevel ? sec.ceilingz : getTrueCeilingZ(map_, rx, ry, s);
}

inline void SightLines::tryExit(const Wall& e, int32_t w, double sx, double sy, double ex,
                                double ey, double offX, double offY, double nt, Exit& best) {
    // segIntersectParam(s, end, p, q) with its t compared to the best so far.
    const double det = ex * e.wy - ey * e.wx;
    if (!(std::fabs(det) >= 0.002)) return;
    // Most walls that the line meets at all, it meets behind its start or past the best exit
    // so far. The numerator's size against det's tells those with a margin far beyond the
    // rounding of either side, so that only the others are divided.
    const double an = std::fabs(nt), ad = std::fabs(det);
    if ((nt < 0) != (det < 0)) {
        if (an > ad * 1e-290) return;  // t below 0
    } else {
        const double limit = std::min(best.t, 1.0);
        if (limit > 1e-200 && an > ad * limit * (1 + 1e-12)) return;  // t past the limit
    }
    const double t = nt / det;
    if (!(t >= 0 && t <= 1) || !(t < best.t)) return;
    const double u = (ex * offY - ey * offX) / det;
    if (!(u >= 0 && u <= 1)) return;
    const DoublePoint c{sx + t * ex, sy + t * ey};
    if (c.x == kNoIntersectionF && c.y == kNoIntersectionF) return;
    best = {w, t, c};
}

SightLines::Exit SightLines::findExit(int32_t sector, double sx, double sy, double x2,
                                      double y2) const {
    Exit best;
    const int32_t first = map_.sectors[sector].wallptr, n = map_.sectors[sector].wallnum;
    // The segment's box, against which segIntersectParam would find a wall's apart.
    const double loX = std::min(sx, x2), hiX = std::max(sx, x2);
    const double loY = std::min(sy, y2), hiY = std::max(sy, y2);
    const double ex = x2 - sx, ey = y2 - sy;
    for (int32_t w = first; w < first + n; ++w) {
        const Wall& e = walls_[size_t(w)];
        // The tests are all needed for a wall to count; the one that passes over most walls
        // for the least work goes first.
        if ((hiX < e.px && hiX < e.qx) || (loX > e.px && loX > e.qx) ||
            (hiY < e.py && hiY < e.qy) || (loY > e.py && loY > e.qy))
            continue;
        if ((e.px == sx && e.py == sy) || (e.qx == x2 && e.qy == y2) || e.skip) continue;
        // signedDistToLine(p, q, s) > 0: its numerator over the wall's length, which is 1 or
        // more; only a numerator so small that the quotient could vanish asks it.
        const double side = e.a * sx + e.b * sy + e.k;
        if (!(side > 1e-280) &&
            (!(side > 0) || !(signedDistToLine(e.px, e.py, e.qx, e.qy, sx, sy) > 0)))
            continue;
        const double offX = sx - e.px, offY = sy - e.py;
        tryExit(e, w, sx, sy, ex, ey, offX, offY, e.wx * offY - e.wy * offX, best);
    }
    return best;
}

bool SightLines::walkOn(Exit exit, int32_t sector, double z1, double x2, double y2,
                        double z2) const {
    for (int32_t steps = 0;; ++steps) {
        if (exit.wall < 0) return true;
        const int32_t next = map_.walls[exit.wall].nextsector;
        if (map_.walls[exit.wall].nextwall < 0 || !isSector(map_, next)) return false;
        const int32_t rx = safeFloor(exit.at.x + 0.5), ry = safeFloor(exit.at.y + 0.5);
        const int64_t floor = std::min(floorAt(rx, ry, sector), floorAt(rx, ry, next));
        const int64_t ceiling = std::max(ceilingAt(rx, ry, sector), ceilingAt(rx, ry, next));
        const double z = z1 + (z2 - z1) * exit.t;
        if (z < double(ceiling) || z > double(floor)) return false;
        sector = next;
        if (steps + 1 >= kMaxSectorSteps) return false;
        if (!sectors_[size_t(sector)].sound) return false;
        exit = findExit(sector, exit.at.x, exit.at.y, x2, y2);
    }
}

bool SightLines::scan(double x1, double y1, double z1, int32_t sector1, double x2, double y2,
                      double z2) const {
    // The box test reads a segment's box as its end points give it, which holds for numbers
    // alone.
    if (std::isnan(x2) || std::isnan(y2)) return scanLine(map_, x1, y1, z1, sector1, x2, y2, z2);
    if (!isSector(map_, sector1) || !sectors_[size_t(sector1)].sound) return false;
    return walkOn(findExit(sector1, x1, y1, x2, y2), sector1, z1, x2, y2, z2);
}

SightLines::Origin SightLines::origin(double x1, double y1, int32_t sector1) const {
    Origin o;
    o.x = x1;
    o.y = y1;
    o.sector = sector1;
    o.walkable = isSector(map_, sector1) && sectors_[size_t(sector1)].sound;
    if (!o.walkable) return o;
    const int32_t first = map_.sectors[sector1].wallptr, n = map_.sectors[sector1].wallnum;
    for (int32_t w = first; w < first + n; ++w) {
        const Wall& e = walls_[size_t(w)];
        if ((e.px == x1 && e.py == y1) || e.skip) continue;
        if (!(signedDistToLine(e.px, e.py, e.qx, e.qy, x1, y1) > 0)) continue;
        const double offX = x1 - e.px, offY = y1 - e.py;
        o.walls.push_back({w, offX, offY, e.wx * offY - e.wy * offX});
    }
    return o;
}

bool SightLines::scan(const Origin& from, double z1, double x2, double y2, double z2) const {
    if (std::isnan(x2) || std::isnan(y2))
        return scanLine(map_, from.x, from.y, z1, from.sector, x2, y2, z2);
    if (!from.walkable) return false;
    const double sx = from.x, sy = from.y;
    const double loX = std::min(sx, x2), hiX = std::max(sx, x2);
    const double loY = std::min(sy, y2), hiY = std::max(sy, y2);
    const double ex = x2 - sx, ey = y2 - sy;
    Exit best;
    for (const Origin::Wall& o : from.walls) {
        const Wall& e = walls_[size_t(o.wall)];
        if ((hiX < e.px && hiX < e.qx) || (loX > e.px && loX > e.qx) ||
            (hiY < e.py && hiY < e.qy) || (loY > e.py && loY > e.qy))
            continue;
        if (e.qx == x2 && e.qy == y2) continue;
        tryExit(e, o.wall, sx, sy, ex, ey, o.offX, o.offY, o.tNumerator, best);
    }
    return walkOn(best, from.sector, z1, x2, y2, z2);
}

bool isSelfIntersecting(const MapStore& map, int32_t a, int32_t b, int32_t sector) {
    if (!isWall(map, a) || !isWall(map, b) || !sectorBlockIsSound(map, sector)) return false;
    const IntPoint p = wallStart(map, a), q = wallStart(map, b);
    const int32_t first = map.sectors[sector].wallptr, n = map.sectors[sector].wallnum;
    for (int32_t k = first; k < first + n; ++k) {
        const IntPoint c = wallStart(map, k), d = endOf(map, k);
        if (segmentsCrossStrict(c.x, c.y, d.x, d.y, p.x, p.y, q.x, q.y)) return true;
        if (p == q || distToSegment(p.x, p.y, q.x, q.y, c.x, c.y) >= kOnLine) continue;
        const IntPoint before = wallStart(map, getPrevWall(map, k));
        const double s1 = signedDistToLine(p.x, p.y, q.x, q.y, before.x, before.y);
        const double s2 = signedDistToLine(p.x, p.y, q.x, q.y, d.x, d.y);
        const bool oneSide = (s1 >= kOnLine && s2 >= kOnLine) || (s1 <= -kOnLine && s2 <= -kOnLine);
        if (!oneSide) return true;
    }
    return false;
}

bool isEarTriangle(const MapStore& map, int32_t a, int32_t b, int32_t c, int32_t sector) {
    if (!isWall(map, a) || !isWall(map, b) || !isWall(map, c) || !sectorBlockIsSound(map, sector))
        return false;
    const IntPoint pa = wallStart(map, a), pb = wallStart(map, b), pc = wallStart(map, c);
    const int32_t first = map.sectors[sector].wallptr, n = map.sectors[sector].wallnum;
    for (int32_t k = first; k < first + n; ++k) {
        const IntPoint v = wallStart(map, k);
        if (orient3(pa.x, pa.y, pb.x, pb.y, v.x, v.y) > 0 &&
            orient3(pb.x, pb.y, pc.x, pc.y, v.x, v.y) > 0 &&
            orient3(pc.x, pc.y, pa.x, pa.y, v.x, v.y) > 0)
            return false;
    }
    const double cx = (double(pa.x) + pb.x + pc.x) / 3, cy = (double(pa.y) + pb.y + pc.y) / 3;
    return isPointInSector(map, cx, cy, sector) == 2;
}

SegmentFrame toSegmentFrame(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px,
                            int32_t py) {
    if (ax == bx && ay == by) return {};
    const double ex = double(ax) + (double(by) - ay), ey = double(ay) + (double(ax) - bx);
    return {safeFloor(signedDistToLine(ax, ay, ex, ey, px, py)),
            safeFloor(signedDistToLine(ax, ay, bx, by, px, py))};
}

}  // namespace korvel
