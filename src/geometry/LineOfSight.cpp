#include "geometry/LineOfSight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Coordinates up to 2^24 keep every product of differences below 2^51.
constexpr double kExactCoordinateLimit = 16777216.0;
bool exactCoordinate(double v) {
    return v >= -kExactCoordinateLimit && v <= kExactCoordinateLimit && std::nearbyint(v) == v;
}

struct WholePoint {
    int64_t x, y;
};
// Positive when c lies to the left of a -> b.
int64_t orient(WholePoint a, WholePoint b, WholePoint c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
int32_t signOf(int64_t v) {
    return (v > 0) - (v < 0);
}

// Bounds of a plane's heights over a box of whole points: the corners' heights, one unit wider
// for a slope, whose rounding at a point inside can land either side of theirs.
struct HeightRange {
    int64_t lo = 0, hi = 0;
};
bool heightRange(const PlaneHeights& h, WholePoint lo, WholePoint hi, HeightRange& out) {
    if (h.level) {
        out = {h.base, h.base};
        return true;
    }
    out = {INT64_MAX, INT64_MIN};
    for (const int64_t x : {lo.x, hi.x})
        for (const int64_t y : {lo.y, hi.y}) {
            const double rise =
                (h.a * double(x) + h.b * double(y) + h.k) / h.length * h.heinum / 256;
            if (!(std::fabs(rise) < 1e9)) return false;
            const int64_t z = int64_t(h.base) + int64_t(std::floor(rise));
            if (z < -2000000000 || z > 2000000000) return false;
            out.lo = std::min(out.lo, z - 1);
            out.hi = std::max(out.hi, z + 1);
        }
    return true;
}

// Whether the closed triangle o, a, b (perhaps flat) and the closed segment p, q certainly share
// no point: a line through a side of either has the other wholly and strictly on one side.
bool triangleMissesSegment(WholePoint o, WholePoint a, WholePoint b, WholePoint p, WholePoint q) {
    if (std::max(p.x, q.x) < std::min({o.x, a.x, b.x}) ||
        std::min(p.x, q.x) > std::max({o.x, a.x, b.x}) ||
        std::max(p.y, q.y) < std::min({o.y, a.y, b.y}) ||
        std::min(p.y, q.y) > std::max({o.y, a.y, b.y}))
        return true;
    const int32_t so = signOf(orient(p, q, o));
    if (so != 0 && signOf(orient(p, q, a)) == so && signOf(orient(p, q, b)) == so) return true;
    const WholePoint corner[3] = {o, a, b};
    for (int32_t i = 0; i < 3; ++i) {
        const WholePoint u = corner[i], v = corner[(i + 1) % 3], w = corner[(i + 2) % 3];
        if (u.x == v.x && u.y == v.y) continue;
        const int32_t sp = signOf(orient(u, v, p));
        if (sp == 0 || signOf(orient(u, v, q)) != sp) continue;
        // The triangle lies on w's side of the line (all on it when flat).
        const int32_t sw = signOf(orient(u, v, w));
        if (sw != sp) return true;
    }
    return false;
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
        sec.floor = planeHeights(map, s, false);
        sec.ceiling = planeHeights(map, s, true);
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
    return sectors_[size_t(s)].floor.at(rx, ry);
}

int32_t SightLines::ceilingAt(int32_t rx, int32_t ry, int32_t s) const {
    return sectors_[size_t(s)].ceiling.at(rx, ry);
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
    return scanFrom(from, from.walls, z1, x2, y2, z2);
}

bool SightLines::scan(const Origin& from, const RunExits& exits, double z1, double x2, double y2,
                      double z2) const {
    return scanFrom(from, exits.walls, z1, x2, y2, z2);
}

bool SightLines::scanFrom(const Origin& from, const std::vector<Origin::Wall>& walls, double z1,
                          double x2, double y2, double z2) const {
    if (std::isnan(x2) || std::isnan(y2))
        return scanLine(map_, from.x, from.y, z1, from.sector, x2, y2, z2);
    if (!from.walkable) return false;
    const double sx = from.x, sy = from.y;
    const double loX = std::min(sx, x2), hiX = std::max(sx, x2);
    const double loY = std::min(sy, y2), hiY = std::max(sy, y2);
    const double ex = x2 - sx, ey = y2 - sy;
    Exit best;
    for (const Origin::Wall& o : walls) {
        const Wall& e = walls_[size_t(o.wall)];
        if ((hiX < e.px && hiX < e.qx) || (loX > e.px && loX > e.qx) ||
            (hiY < e.py && hiY < e.qy) || (loY > e.py && loY > e.qy))
            continue;
        if (e.qx == x2 && e.qy == y2) continue;
        tryExit(e, o.wall, sx, sy, ex, ey, o.offX, o.offY, o.tNumerator, best);
    }
    return walkOn(best, from.sector, z1, x2, y2, z2);
}

void SightLines::runExits(const Origin& from, int32_t xLo, int32_t xHi, int32_t y,
                          RunExits& out) const {
    out.walls.clear();
    out.single = out.closed = out.openingKnown = false;
    if (!from.walkable) {
        out.single = out.closed = true;
        return;
    }
    // Past this size the walk's products round, and only its own arithmetic can tell.
    if (!exactCoordinate(from.x) || !exactCoordinate(from.y) || !exactCoordinate(xLo) ||
        !exactCoordinate(xHi) || !exactCoordinate(y)) {
        out.walls = from.walls;
        return;
    }
    // Every line from o to the run lies in the triangle o, a, b. Within these bounds each of
    // tryExit's products is a whole number held exactly, so its tests answer as exact arithmetic
    // does: a wall that shares no point with the triangle is never an exit.
    const WholePoint o{int64_t(from.x), int64_t(from.y)}, a{xLo, y}, b{xHi, y};
    const auto endsOf = [&](const Wall& e, WholePoint& p, WholePoint& q) {
        if (!exactCoordinate(e.px) || !exactCoordinate(e.py) || !exactCoordinate(e.qx) ||
            !exactCoordinate(e.qy))
            return false;
        p = {int64_t(e.px), int64_t(e.py)};
        q = {int64_t(e.qx), int64_t(e.qy)};
        return true;
    };
    for (const Origin::Wall& w : from.walls) {
        WholePoint p, q;
        if (endsOf(walls_[size_t(w.wall)], p, q) && triangleMissesSegment(o, a, b, p, q)) continue;
        out.walls.push_back(w);
    }
    if (out.walls.size() != 1) return;
    // One wall left: every line leaves by it when the run lies past its line, inside the angle
    // its ends make at o (o lies strictly before it).
    const int32_t w = out.walls[0].wall;
    WholePoint p, q;
    if (!endsOf(walls_[size_t(w)], p, q)) return;
    if (!(orient(p, q, o) > 0 && orient(p, q, a) < 0 && orient(p, q, b) < 0 &&
          orient(o, p, a) >= 0 && orient(o, p, b) >= 0 && orient(o, q, a) <= 0 &&
          orient(o, q, b) <= 0))
        return;
    out.single = true;
    const WallRecord& r = map_.walls[w];
    if (r.nextwall < 0 || !isSector(map_, r.nextsector)) {
        out.closed = true;
        return;
    }
    // The walk reads the heights at the crossing rounded to whole units, which lies in the
    // wall's box.
    const Sector& here = sectors_[size_t(from.sector)];
    const Sector& there = sectors_[size_t(r.nextsector)];
    const WholePoint lo{std::min(p.x, q.x), std::min(p.y, q.y)};
    const WholePoint hi{std::max(p.x, q.x), std::max(p.y, q.y)};
    HeightRange f1, f2, c1, c2;
    if (!heightRange(here.floor, lo, hi, f1) || !heightRange(there.floor, lo, hi, f2) ||
        !heightRange(here.ceiling, lo, hi, c1) || !heightRange(there.ceiling, lo, hi, c2))
        return;
    out.openingKnown = true;
    out.floorAbove = std::min(f1.hi, f2.hi);
    out.ceilingBelow = std::max(c1.lo, c2.lo);
    // t = orient(p, q, o) / (orient(p, q, o) - orient(p, q, x)), least where x is furthest.
    const int64_t before = orient(p, q, o);
    const int64_t past = std::max(-orient(p, q, a), -orient(p, q, b));
    out.tLow = double(before) / double(before + past);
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
