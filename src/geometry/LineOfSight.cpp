#include "geometry/LineOfSight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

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
// Past the first wall a line starts at a rounded point; coordinates up to 2^20 keep the
// rounding of every product of differences below 2^-8.
constexpr double kChainCoordinateLimit = 1048576.0;
bool wholeWithin(double v, double limit) {
    return v >= -limit && v <= limit && std::nearbyint(v) == v;
}
bool exactCoordinate(double v) {
    return wholeWithin(v, kExactCoordinateLimit);
}
bool chainCoordinate(double v) {
    return wholeWithin(v, kChainCoordinateLimit);
}
// How many sectors past the first the levels of a block cover at most.
constexpr int32_t kMostLevels = 24;
// How many sectors a block's shadow may be proved through.
constexpr int32_t kMostShadowSectors = 32;
// The margin of its tests: a start lies within 2^-19 of its box, which moves a product of
// coordinates within the chain's bound by less than 8.
constexpr int64_t kShadowMargin = 16;

struct WholePoint {
    int64_t x, y;
};
// A wall's ends as whole points, when both lie within the limit.
template <typename Wall>
bool wholeEnds(const Wall& e, double limit, WholePoint& p, WholePoint& q) {
    if (!wholeWithin(e.px, limit) || !wholeWithin(e.py, limit) || !wholeWithin(e.qx, limit) ||
        !wholeWithin(e.qy, limit))
        return false;
    p = {int64_t(e.px), int64_t(e.py)};
    q = {int64_t(e.qx), int64_t(e.qy)};
    return true;
}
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

// Whether the closed hull of o and the four corners of a box certainly shares no point with the
// closed segment p, q: a line through a side of either has the other wholly and strictly on one
// side (the box's sides are the bounding box's).
bool hullMissesSegment(WholePoint o, const WholePoint (&corner)[4], WholePoint p, WholePoint q) {
    int64_t loX = o.x, hiX = o.x, loY = o.y, hiY = o.y;
    for (const WholePoint& c : corner) {
        loX = std::min(loX, c.x);
        hiX = std::max(hiX, c.x);
        loY = std::min(loY, c.y);
        hiY = std::max(hiY, c.y);
    }
    if (std::max(p.x, q.x) < loX || std::min(p.x, q.x) > hiX || std::max(p.y, q.y) < loY ||
        std::min(p.y, q.y) > hiY)
        return true;
    const int32_t so = signOf(orient(p, q, o));
    if (so != 0) {
        bool oneSide = true;
        for (const WholePoint& c : corner) oneSide = oneSide && signOf(orient(p, q, c)) == so;
        if (oneSide) return true;
    }
    // The hull's sides through o.
    for (const WholePoint& v : corner) {
        if (v.x == o.x && v.y == o.y) continue;
        const int32_t sp = signOf(orient(o, v, p));
        if (sp == 0 || signOf(orient(o, v, q)) != sp) continue;
        bool otherSide = true;
        for (const WholePoint& c : corner) otherSide = otherSide && signOf(orient(o, v, c)) != sp;
        if (otherSide) return true;
    }
    return false;
}

struct Range {
    int64_t lo = INT64_MAX, hi = INT64_MIN;
    void add(int64_t v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

// What tryExit forms for the wall p, q and a line from a start anywhere in the box s (corners)
// to an end anywhere in the box e: det = (end - start) x w, the numerators of t and of u, and
// those of t - 1 and u - 1 over det. Each is linear in the start and in the end, so the boxes'
// corners bound it.
struct CrossingRanges {
    int64_t detLo, detHi;
    Range t, pastEnd, u, pastQ;
};
// Without `along`, u and u - 1 are left out.
CrossingRanges crossingRanges(WholePoint p, WholePoint q, const WholePoint (&starts)[4],
                              const WholePoint (&e)[4], size_t distinctStarts = 4,
                              bool along = true) {
    const std::span<const WholePoint> s(starts, distinctStarts);
    const WholePoint w{q.x - p.x, q.y - p.y};
    const auto cross = [](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        return ax * by - ay * bx;
    };
    // t's numerator is p x w - a x w, and t - 1's is p x w - b x w.
    const int64_t pw = cross(p.x, p.y, w.x, w.y);
    int64_t endW[4], startW[4];
    Range endR, startR;
    CrossingRanges r;
    for (size_t j = 0; j < 4; ++j) {
        endW[j] = cross(e[j].x, e[j].y, w.x, w.y);
        endR.add(endW[j]);
    }
    for (size_t i = 0; i < s.size(); ++i) {
        startW[i] = cross(s[i].x, s[i].y, w.x, w.y);
        startR.add(startW[i]);
    }
    r.t = {pw - startR.hi, pw - startR.lo};
    r.pastEnd = {pw - endR.hi, pw - endR.lo};
    r.detLo = endR.lo - startR.hi;
    r.detHi = endR.hi - startR.lo;
    if (!along) return r;
    // u - 1's numerator is u's less that line's det.
    for (size_t i = 0; i < s.size(); ++i) {
        const WholePoint& a = s[i];
        for (size_t j = 0; j < 4; ++j) {
            const int64_t u = cross(e[j].x - a.x, e[j].y - a.y, a.x - p.x, a.y - p.y);
            r.u.add(u);
            r.pastQ.add(u - (endW[j] - startW[i]));
        }
    }
    return r;
}

int32_t senseOf(const CrossingRanges& r) {
    return r.detLo >= kShadowMargin ? 1 : (r.detHi <= -kShadowMargin ? -1 : 0);
}

// Whether tryExit turns the wall down for every such line. With every coordinate within the
// chain's bound the products it forms err by less than 1/64 however the start's fractions fall,
// and each of these tests holds by a whole unit: det keeps its sign, and the crossing lies
// behind the start, past the end, or off either end of the wall.
bool neverAnExit(const CrossingRanges& r) {
    if (r.detLo >= 1) return r.t.hi <= -1 || r.pastEnd.lo >= 1 || r.u.hi <= -1 || r.pastQ.lo >= 1;
    if (r.detHi <= -1) return r.t.lo >= 1 || r.pastEnd.hi <= -1 || r.u.lo >= 1 || r.pastQ.hi <= -1;
    return false;
}

// The box of whole points, one unit wider all round, about where such lines cross the wall's
// line within the wall: where they will start in the next sector.
void crossingBox(WholePoint p, WholePoint q, const CrossingRanges& r, WholePoint& lo,
                 WholePoint& hi) {
    double u0 = 0, u1 = 1;
    if (r.detLo >= 1 || r.detHi <= -1) {
        const double d[2] = {double(r.detLo), double(r.detHi)};
        const double n[2] = {double(r.u.lo), double(r.u.hi)};
        u0 = 1;
        u1 = 0;
        for (const double dv : d)
            for (const double nv : n) {
                u0 = std::min(u0, nv / dv);
                u1 = std::max(u1, nv / dv);
            }
        u0 = std::max(u0, 0.0);
        u1 = std::min(u1, 1.0);
        if (u0 > u1) u0 = u1 = 0.5;
    }
    const double ax = p.x + u0 * double(q.x - p.x), ay = p.y + u0 * double(q.y - p.y);
    const double bx = p.x + u1 * double(q.x - p.x), by = p.y + u1 * double(q.y - p.y);
    lo = {int64_t(std::floor(std::min(ax, bx))) - 1, int64_t(std::floor(std::min(ay, by))) - 1};
    hi = {int64_t(std::ceil(std::max(ax, bx))) + 1, int64_t(std::ceil(std::max(ay, by))) + 1};
}

// Where on the segment p, q (as u from 0 to 1) the lines from o to a block seen between the
// rays through a and b (b to the left of a) cross it, give or take a unit: the whole segment
// when none does.
void wedgePiece(WholePoint o, WholePoint a, WholePoint b, WholePoint p, WholePoint q, double& u0,
                double& u1) {
    u0 = 0;
    u1 = 1;
    // Keeps the u where sign * orient(o, ray, p + u (q - p)) reaches -|ray - o|, a unit off.
    const auto keep = [&](WholePoint ray, double sign) {
        const double slack = double(std::abs(ray.x - o.x) + std::abs(ray.y - o.y));
        const double f0 = sign * double(orient(o, ray, p)) + slack;
        const double f1 = sign * double(orient(o, ray, q)) + slack;
        if (f0 >= 0 && f1 >= 0) return;
        if (f0 < 0 && f1 < 0) {
            u0 = 1;
            u1 = 0;
            return;
        }
        const double u = f0 / (f0 - f1);
        if (f0 < 0)
            u0 = std::max(u0, u);
        else
            u1 = std::min(u1, u);
    };
    keep(a, 1);
    keep(b, -1);
    if (u0 > u1) {
        u0 = 0;
        u1 = 1;
    }
}

// The box of whole points `wider` units wider all round about the piece of p, q from u0 to u1,
// and about the points within 2^-10 of it.
void pieceBox(WholePoint p, WholePoint q, double u0, double u1, int64_t wider, WholePoint& lo,
              WholePoint& hi) {
    constexpr double kSlack = 1.0 / 1024;
    const double ax = p.x + u0 * double(q.x - p.x), ay = p.y + u0 * double(q.y - p.y);
    const double bx = p.x + u1 * double(q.x - p.x), by = p.y + u1 * double(q.y - p.y);
    lo = {int64_t(std::floor(std::min(ax, bx) - kSlack)) - wider,
          int64_t(std::floor(std::min(ay, by) - kSlack)) - wider};
    hi = {int64_t(std::ceil(std::max(ax, bx) + kSlack)) + wider,
          int64_t(std::ceil(std::max(ay, by) + kSlack)) + wider};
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
                px,     py,   qx, qy, qx - px, qy - py, py - qy, qx - px, px * qy - py * qx,
                p == q, false};
            WholePoint a, b;
            walls_[size_t(w)].chainWhole =
                wholeEnds(walls_[size_t(w)], kChainCoordinateLimit, a, b);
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

SightLines::Line SightLines::lineOf(double sx, double sy, double x2, double y2) {
    // The segment's box, against which segIntersectParam would find a wall's apart.
    return {sx,
            sy,
            x2,
            y2,
            std::min(sx, x2),
            std::max(sx, x2),
            std::min(sy, y2),
            std::max(sy, y2),
            x2 - sx,
            y2 - sy};
}

inline void SightLines::tryWall(int32_t w, const Line& l, Exit& best) const {
    const Wall& e = walls_[size_t(w)];
    // The tests are all needed for a wall to count; the one that passes over most walls for the
    // least work goes first.
    if ((l.hiX < e.px && l.hiX < e.qx) || (l.loX > e.px && l.loX > e.qx) ||
        (l.hiY < e.py && l.hiY < e.qy) || (l.loY > e.py && l.loY > e.qy))
        return;
    if ((e.px == l.sx && e.py == l.sy) || (e.qx == l.x2 && e.qy == l.y2) || e.skip) return;
    // signedDistToLine(p, q, s) > 0: its numerator over the wall's length, which is 1 or more;
    // only a numerator so small that the quotient could vanish asks it.
    const double side = e.a * l.sx + e.b * l.sy + e.k;
    if (!(side > 1e-280) &&
        (!(side > 0) || !(signedDistToLine(e.px, e.py, e.qx, e.qy, l.sx, l.sy) > 0)))
        return;
    const double offX = l.sx - e.px, offY = l.sy - e.py;
    tryExit(e, w, l.sx, l.sy, l.ex, l.ey, offX, offY, e.wx * offY - e.wy * offX, best);
}

SightLines::Exit SightLines::findExit(int32_t sector, double sx, double sy, double x2,
                                      double y2) const {
    Exit best;
    const int32_t first = map_.sectors[sector].wallptr, n = map_.sectors[sector].wallnum;
    const Line l = lineOf(sx, sy, x2, y2);
    for (int32_t w = first; w < first + n; ++w) tryWall(w, l, best);
    return best;
}

SightLines::Exit SightLines::findExitAmong(const std::vector<int32_t>& walls, double sx, double sy,
                                           double x2, double y2) const {
    Exit best;
    const Line l = lineOf(sx, sy, x2, y2);
    for (const int32_t w : walls) tryWall(w, l, best);
    return best;
}

bool SightLines::walkOn(Exit exit, int32_t sector, double z1, double x2, double y2, double z2,
                        const RunExits* block) const {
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
        // A level of the block holds for a line that came through its entry and starts in its
        // box.
        const RunExits::Level* level = nullptr;
        if (block)
            for (const RunExits::Level& l : block->levels)
                if (l.entry == exit.wall && exit.at.x >= l.loX && exit.at.x <= l.hiX &&
                    exit.at.y >= l.loY && exit.at.y <= l.hiY) {
                    level = &l;
                    break;
                }
        exit = level ? findExitAmong(level->walls, exit.at.x, exit.at.y, x2, y2)
                     : findExit(sector, exit.at.x, exit.at.y, x2, y2);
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
    return scanFrom(from, from.walls, z1, x2, y2, z2, nullptr);
}

bool SightLines::scan(const Origin& from, RunExits& exits, double z1, double x2, double y2,
                      double z2) const {
    if (!exits.levelsFound) findLevels(exits);
    return scanFrom(from, exits.walls, z1, x2, y2, z2, &exits);
}

bool SightLines::scanWithoutLevels(const Origin& from, const RunExits& exits, double z1, double x2,
                                   double y2, double z2) const {
    return scanFrom(from, exits.walls, z1, x2, y2, z2, nullptr);
}

bool SightLines::scanFrom(const Origin& from, const std::vector<Origin::Wall>& walls, double z1,
                          double x2, double y2, double z2, const RunExits* block) const {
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
    return walkOn(best, from.sector, z1, x2, y2, z2, block);
}

void SightLines::runExits(const Origin& from, int32_t xLo, int32_t xHi, int32_t yLo, int32_t yHi,
                          RunExits& out) const {
    out.originX = from.x;
    out.originY = from.y;
    out.xLo = xLo;
    out.xHi = xHi;
    out.yLo = yLo;
    out.yHi = yHi;
    out.walls.clear();
    out.closed = out.openingKnown = false;
    out.levels.clear();
    out.levelsFound = false;
    if (!from.walkable) {
        out.closed = true;
        return;
    }
    // Past this size the walk's products round, and only its own arithmetic can tell.
    if (!exactCoordinate(from.x) || !exactCoordinate(from.y) || !exactCoordinate(xLo) ||
        !exactCoordinate(xHi) || !exactCoordinate(yLo) || !exactCoordinate(yHi)) {
        out.walls = from.walls;
        out.levelsFound = true;
        return;
    }
    // Every line from o to the block lies in the hull of o and the block's corners. Within these
    // bounds each of tryExit's products is a whole number held exactly, so its tests answer as
    // exact arithmetic does: a wall that shares no point with the hull is never an exit.
    const WholePoint o{int64_t(from.x), int64_t(from.y)};
    const WholePoint corners[4] = {{xLo, yLo}, {xHi, yLo}, {xHi, yHi}, {xLo, yHi}};
    const auto endsOf = [&](const Wall& e, WholePoint& p, WholePoint& q) {
        return wholeEnds(e, kExactCoordinateLimit, p, q);
    };
    for (const Origin::Wall& w : from.walls) {
        WholePoint p, q;
        if (endsOf(walls_[size_t(w.wall)], p, q) && hullMissesSegment(o, corners, p, q)) continue;
        out.walls.push_back(w);
    }
    if (out.walls.size() != 1) return;
    // One wall left: every line leaves by it when the block lies past its line, inside the angle
    // its ends make at o (o lies strictly before it).
    const int32_t w = out.walls[0].wall;
    WholePoint p, q;
    if (!endsOf(walls_[size_t(w)], p, q) || !(orient(p, q, o) > 0)) return;
    for (const WholePoint& c : corners)
        if (!(orient(p, q, c) < 0 && orient(o, p, c) >= 0 && orient(o, q, c) <= 0)) return;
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
    int64_t past = 0;
    for (const WholePoint& c : corners) past = std::max(past, -orient(p, q, c));
    out.tLow = double(before) / double(before + past);
}

void SightLines::findLevels(RunExits& exits) const {
    exits.levelsFound = true;
    exits.levels.clear();
    if (!chainCoordinate(exits.originX) || !chainCoordinate(exits.originY)) return;
    const WholePoint block[4] = {{exits.xLo, exits.yLo},
                                 {exits.xHi, exits.yLo},
                                 {exits.xHi, exits.yHi},
                                 {exits.xLo, exits.yHi}};
    for (const WholePoint& c : block)
        if (!chainCoordinate(double(c.x)) || !chainCoordinate(double(c.y))) return;
    const auto endsOf = [&](int32_t w, WholePoint& p, WholePoint& q) {
        return wholeEnds(walls_[size_t(w)], kChainCoordinateLimit, p, q);
    };
    // The sectors the lines go on into, breadth first from the first sector's walls: each with
    // the box its lines start in.
    struct Step {
        int32_t entry;
        WholePoint start[4];
    };
    std::vector<Step> steps;
    const WholePoint o{int64_t(exits.originX), int64_t(exits.originY)};
    for (const Origin::Wall& w : exits.walls) steps.push_back({w.wall, {o, o, o, o}});
    for (size_t k = 0; k < steps.size() && exits.levels.size() < size_t(kMostLevels); ++k) {
        const int32_t entry = steps[k].entry;
        const WallRecord& r = map_.walls[entry];
        const int32_t sector = r.nextsector;
        if (r.nextwall < 0 || !isSector(map_, sector) || !sectors_[size_t(sector)].sound) continue;
        WholePoint p, q, lo, hi;
        if (!endsOf(entry, p, q)) continue;
        crossingBox(p, q, crossingRanges(p, q, steps[k].start, block), lo, hi);
        if (!chainCoordinate(double(lo.x)) || !chainCoordinate(double(lo.y)) ||
            !chainCoordinate(double(hi.x)) || !chainCoordinate(double(hi.y)))
            continue;
        const WholePoint start[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        RunExits::Level level;
        level.entry = entry;
        level.loX = double(lo.x);
        level.loY = double(lo.y);
        level.hiX = double(hi.x);
        level.hiY = double(hi.y);
        // The walls near the start (the way back among them) stay; the lines go on when one
        // other wall is left.
        int32_t ahead = -1, aheadCount = 0;
        const int32_t first = map_.sectors[sector].wallptr, n = map_.sectors[sector].wallnum;
        for (int32_t w = first; w < first + n; ++w) {
            if (walls_[size_t(w)].skip) continue;
            WholePoint a, b;
            const bool known = endsOf(w, a, b);
            if (known && neverAnExit(crossingRanges(a, b, start, block))) continue;
            level.walls.push_back(w);
            if (known && (std::max(a.x, b.x) < lo.x || std::min(a.x, b.x) > hi.x ||
                          std::max(a.y, b.y) < lo.y || std::min(a.y, b.y) > hi.y)) {
                ahead = w;
                ++aheadCount;
            }
        }
        exits.levels.push_back(std::move(level));
        if (aheadCount == 1) steps.push_back({ahead, {start[0], start[1], start[2], start[3]}});
    }
}

void SightLines::findShadow(const Origin& from, const RunExits& exits, int32_t z1,
                            const PlaneHeights& plane, Shadow& out) const {
    out.holds = false;
    out.xLo = exits.xLo;
    out.xHi = exits.xHi;
    out.yLo = exits.yLo;
    out.yHi = exits.yHi;
    out.near.clear();
    if (!from.walkable || !chainCoordinate(exits.originX) || !chainCoordinate(exits.originY))
        return;
    out.ox = int64_t(exits.originX);
    out.oy = int64_t(exits.originY);
    out.holds = shadowHolds(exits, from.sector, z1, plane, out);
}

bool SightLines::shadowHolds(const RunExits& exits, int32_t sector, int32_t z1,
                             const PlaneHeights& plane, Shadow& out) const {
    const WholePoint o{int64_t(exits.originX), int64_t(exits.originY)};
    const WholePoint block[4] = {
        {out.xLo, out.yLo}, {out.xHi, out.yLo}, {out.xHi, out.yHi}, {out.xLo, out.yHi}};
    for (const WholePoint& c : block)
        if (!chainCoordinate(double(c.x)) || !chainCoordinate(double(c.y))) return false;
    if (o.x >= out.xLo && o.x <= out.xHi && o.y >= out.yLo && o.y <= out.yHi) return false;
    HeightRange z2;
    if (!heightRange(plane, block[0], block[2], z2)) return false;
    // The rays from o through the block's outermost corners, and how far the block reaches.
    WholePoint right = o, left = o;
    int64_t reach = 0;
    for (const WholePoint& c : block) {
        bool isRight = true, isLeft = true;
        for (const WholePoint& d : block) {
            isRight = isRight && orient(o, c, d) >= 0;
            isLeft = isLeft && orient(o, c, d) <= 0;
        }
        if (isRight) right = c;
        if (isLeft) left = c;
        reach = std::max(reach, std::abs(c.x - o.x) + std::abs(c.y - o.y));
    }
    // A sector the walks can come to, by the wall they enter by, with the box they start in.
    struct State {
        int32_t sector, entry;
        WholePoint lo, hi;
        bool passedOver = false;  // only lines left to their walks come this way
    };
    struct Try {
        int32_t wall;
        WholePoint p, q;
        CrossingRanges r;
    };
    std::vector<State> states{{sector, -1, o, o}};
    // Each test holds by this much, more than the products' rounding and the start's distance
    // from the box can move it.
    const int64_t m = kShadowMargin;
    std::vector<Try> tries;
    std::vector<int32_t> walls;
    for (size_t k = 0; k < states.size(); ++k) {
        if (k >= size_t(kMostShadowSectors)) return false;
        const State st = states[k];
        if (st.passedOver) continue;
        // The start box's corners, the distinct ones first.
        const bool thinX = st.lo.x == st.hi.x, thinY = st.lo.y == st.hi.y;
        const WholePoint start[4] = {st.lo, st.hi, {st.hi.x, st.lo.y}, {st.lo.x, st.hi.y}};
        const size_t corners = thinX && thinY ? 1 : (thinX || thinY ? 2 : 4);
        // The walk passes over a wall whose box misses the line's.
        const WholePoint spanLo{std::min(st.lo.x, block[0].x) - 1,
                                std::min(st.lo.y, block[0].y) - 1};
        const WholePoint spanHi{std::max(st.hi.x, block[2].x) + 1,
                                std::max(st.hi.y, block[2].y) + 1};
        walls.clear();
        if (st.entry < 0) {
            for (const Origin::Wall& w : exits.walls) walls.push_back(w.wall);
        } else {
            const int32_t first = map_.sectors[st.sector].wallptr;
            for (int32_t w = first; w < first + map_.sectors[st.sector].wallnum; ++w)
                if (!walls_[size_t(w)].skip) walls.push_back(w);
        }
        tries.clear();
        for (const int32_t w : walls) {
            const Wall& e = walls_[size_t(w)];
            if (!e.chainWhole) return false;
            const WholePoint p{int64_t(e.px), int64_t(e.py)}, q{int64_t(e.qx), int64_t(e.qy)};
            if (std::max(p.x, q.x) < spanLo.x || std::min(p.x, q.x) > spanHi.x ||
                std::max(p.y, q.y) < spanLo.y || std::min(p.y, q.y) > spanHi.y)
                continue;
            const CrossingRanges early = crossingRanges(p, q, start, block, corners, false);
            if (early.detHi <= -m && (p.x == q.x || p.y == q.y)) continue;
            if ((early.detLo >= m && (early.t.hi <= -m || early.pastEnd.lo >= m)) ||
                (early.detHi <= -m && (early.t.lo >= m || early.pastEnd.hi <= -m)) ||
                (early.t.lo >= m && early.pastEnd.lo >= m) ||
                (early.t.hi <= -m && early.pastEnd.hi <= -m))
                continue;
            const CrossingRanges r = crossingRanges(p, q, start, block, corners);
            // The walk takes a wall only from a start its side test puts inside; along an
            // axis that test and t's numerator round alike, so a line heading further inside
            // never takes it, however close to it the line starts.
            if (r.detHi <= -m && (p.x == q.x || p.y == q.y)) continue;
            const int32_t d = senseOf(r);
            if (d > 0 && (r.t.hi <= -m || r.pastEnd.lo >= m || r.u.hi <= -m || r.pastQ.lo >= m))
                continue;
            // Whichever way det turns, t or u lies outside 0 to 1.
            if ((r.t.lo >= m && r.pastEnd.lo >= m) || (r.t.hi <= -m && r.pastEnd.hi <= -m) ||
                (r.u.lo >= m && r.pastQ.lo >= m) || (r.u.hi <= -m && r.pastQ.hi <= -m))
                continue;
            if (d < 0 && (r.t.lo >= m || r.pastEnd.hi <= -m || r.u.lo >= m || r.pastQ.hi <= -m))
                continue;
            tries.push_back({w, p, q, r});
        }
        // Every line takes an exit: a run of walls, each the next's start, that every line
        // crosses with room to spare but at the vertices between them, where the one's u past
        // 1 is the other's below 0. A line near such a vertex is left to its walk; the walk's
        // start lies on the line, at least `gap` from its end.
        const int64_t gap = std::max({block[0].x - st.hi.x, st.lo.x - block[2].x,
                                      block[0].y - st.hi.y, st.lo.y - block[2].y});
        int64_t span = 0;
        for (const WholePoint& a : start)
            for (const WholePoint& b : block)
                span = std::max(span, std::abs(b.x - a.x) + std::abs(b.y - a.y));
        const auto crossedClear = [&](const Try& t) {
            const int32_t d = senseOf(t.r);
            if (d == 0) return false;
            for (const WholePoint& c : start)
                if (orient(t.p, t.q, c) < m) return false;
            if (!(d > 0 ? t.r.t.lo >= m : t.r.t.hi <= -m)) return false;
            if (d > 0 ? t.r.pastEnd.hi <= -m : t.r.pastEnd.lo >= m) return true;
            // Or the crossing, on the wall, lies before the end for the lines that cross the
            // wall at all: the wall and the start lie `ahead` or more short of the block along
            // an axis, and 1 - t is at least ahead / span.
            const int64_t ahead = std::max({block[0].x - std::max({t.p.x, t.q.x, st.hi.x}),
                                            std::min({t.p.x, t.q.x, st.lo.x}) - block[2].x,
                                            block[0].y - std::max({t.p.y, t.q.y, st.hi.y}),
                                            std::min({t.p.y, t.q.y, st.lo.y}) - block[2].y});
            const int64_t least = d > 0 ? t.r.detLo : -t.r.detHi;
            return ahead >= 1 && double(ahead) * double(least) >= double(m) * double(span);
        };
        const size_t nearBefore = out.near.size();
        bool taken = false;
        for (size_t a = 0; a < tries.size() && !taken; ++a) {
            const Try* cur = &tries[a];
            const int32_t d = senseOf(cur->r);
            if (!crossedClear(*cur) || !(d > 0 ? cur->r.u.lo >= m : cur->r.u.hi <= -m)) continue;
            out.near.resize(nearBefore);
            for (int32_t length = 0; length < 8 && cur; ++length) {
                if (d > 0 ? cur->r.pastQ.hi <= -m : cur->r.pastQ.lo >= m) {
                    taken = true;
                    break;
                }
                const int32_t next = map_.walls[cur->wall].point2;
                const Try* following = nullptr;
                for (const Try& t : tries)
                    if (t.wall == next && senseOf(t.r) == d && crossedClear(t)) following = &t;
                if (gap < 1 || !following) break;
                out.near.push_back({cur->q.x, cur->q.y, 16 * reach / gap + 16});
                cur = following;
            }
        }
        if (!taken) return false;
        // Every exit stops the line, or leads to a sector seen or to be seen. With det large
        // against the line and the wall, the walk's crossing lies within 2^-19 of the wall's
        // line.
        for (const Try& t : tries) {
            const WallRecord& rec = map_.walls[t.wall];
            const int32_t next = rec.nextsector;
            if (rec.nextwall < 0 || !isSector(map_, next)) continue;
            const int32_t d = senseOf(t.r);
            const int64_t least = d > 0 ? t.r.detLo : -t.r.detHi;
            const int64_t length1 = std::abs(t.q.x - t.p.x) + std::abs(t.q.y - t.p.y);
            if (d == 0 || least < span * length1 / 256 + 1) return false;
            // The walk's crossing lies within a unit of the piece of the wall the lines cross,
            // and rounds to a point within three.
            double u0, u1;
            wedgePiece(o, right, left, t.p, t.q, u0, u1);
            WholePoint lo, hi;
            pieceBox(t.p, t.q, u0, u1, 3, lo, hi);
            HeightRange f1, f2, c1, c2;
            const Sector& here = sectors_[size_t(st.sector)];
            const Sector& there = sectors_[size_t(next)];
            if (!heightRange(here.floor, lo, hi, f1) || !heightRange(there.floor, lo, hi, f2) ||
                !heightRange(here.ceiling, lo, hi, c1) || !heightRange(there.ceiling, lo, hi, c2))
                return false;
            // t = nt / det, each within a unit of its own bounds.
            double tLo = 1, tHi = 0;
            for (const int64_t n : {t.r.t.lo - 1, t.r.t.hi + 1})
                for (const int64_t dv : {t.r.detLo - 1, t.r.detHi + 1}) {
                    const double q = double(n) / double(dv);
                    tLo = std::min(tLo, q);
                    tHi = std::max(tHi, q);
                }
            tLo = std::clamp(tLo, 0.0, 1.0);
            tHi = std::clamp(tHi, 0.0, 1.0);
            double zLo = 1e300, zHi = -1e300;
            for (const int64_t zv : {z2.lo, z2.hi})
                for (const double tv : {tLo, tHi}) {
                    const double z = double(z1) + double(zv - z1) * tv;
                    zLo = std::min(zLo, z);
                    zHi = std::max(zHi, z);
                }
            constexpr double kMargin = 1.0 / 64;
            if (zLo - kMargin > double(std::min(f1.hi, f2.hi)) ||
                zHi + kMargin < double(std::max(c1.lo, c2.lo)))
                continue;
            if (!there.sound) continue;
            bool seen = false;
            for (const State& s : states) seen = seen || (s.sector == next && s.entry == t.wall);
            if (seen) continue;
            // The lines start in the next sector 1.1 units or more from the wall's ends (the
            // box reaches a unit closer), but those passing closer to an end, which are left to
            // their walks; when the piece lies that close to the ends, only those come this way.
            const double length = std::hypot(double(t.q.x - t.p.x), double(t.q.y - t.p.y));
            const double end = 1.1 / length;
            const int64_t close = 11 * reach / 10 + 16;
            if (u0 < end) {
                u0 = end;
                out.near.push_back({t.p.x, t.p.y, close});
            }
            if (u1 > 1 - end) {
                u1 = 1 - end;
                out.near.push_back({t.q.x, t.q.y, close});
            }
            if (u0 > u1) {
                states.push_back({next, t.wall, lo, hi, true});
                continue;
            }
            pieceBox(t.p, t.q, u0, u1, 0, lo, hi);
            // Across a wall along an axis, its line itself.
            if (t.p.x == t.q.x) lo.x = hi.x = t.p.x;
            if (t.p.y == t.q.y) lo.y = hi.y = t.p.y;
            states.push_back({next, t.wall, lo, hi, false});
        }
    }
    return true;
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
