#include "geometry/RipParts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "geometry/SectorOrder.h"
#include "geometry/WallTexture.h"
#include "map/GeometryQueries.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

__extension__ typedef __int128 Wide;

// A crossing of two walls is rounded to the nearest whole point, so a piece of a wall that the
// cut made may lie this far off the wall's line.
constexpr double kAlongTolerance = 1.0;

double distanceToSegment(IntPoint u, IntPoint v, IntPoint p) {
    const double dx = double(v.x) - u.x, dy = double(v.y) - u.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((double(p.x) - u.x) * dx + (double(p.y) - u.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(u.x + t * dx - p.x, u.y + t * dy - p.y);
}

Wide cross(IntPoint d, IntPoint e) {
    return Wide(d.x) * e.y - Wide(d.y) * e.x;
}

IntPoint minus(IntPoint a, IntPoint b) {
    return {a.x - b.x, a.y - b.y};
}

// The wall of `outline` that the wall p->q runs along: both its ends within the tolerance of it,
// in the same direction (or either, when sameWay is false); the closest such wall, -1 for none.
int32_t wallAlong(const SectorOutline& outline, IntPoint p, IntPoint q, bool sameWay) {
    int32_t best = -1;
    double bestGap = std::numeric_limits<double>::max();
    const IntPoint d = minus(q, p);
    for (size_t i = 0; i < outline.walls.size(); ++i) {
        const SectorOutline::Wall& w = outline.walls[i];
        if (w.from == w.to) continue;
        const IntPoint e = minus(w.to, w.from);
        const Wide dot = Wide(d.x) * e.x + Wide(d.y) * e.y;
        if (dot == 0 || (sameWay && dot < 0)) continue;
        const double gp = distanceToSegment(w.from, w.to, p),
                     gq = distanceToSegment(w.from, w.to, q);
        if (gp <= kAlongTolerance && gq <= kAlongTolerance && gp + gq < bestGap) {
            best = int32_t(i);
            bestGap = gp + gq;
        }
    }
    return best;
}

int32_t exactWall(const SectorOutline& outline, IntPoint p, IntPoint q) {
    for (size_t i = 0; i < outline.walls.size(); ++i)
        if (outline.walls[i].from == p && outline.walls[i].to == q) return int32_t(i);
    return -1;
}

// How a wall that takes another's look gets its horizontal repeat.
enum class Repeat : uint8_t { Same, Squared, Shared };

// The wall takes every field of `from`, a wall `fromLength` units long, but its place and links;
// its horizontal repeat as `repeat` says.
void takeLook(MapStore& map, int32_t w, const WallRecord& from, double fromLength, Repeat repeat) {
    WallRecord& r = map.walls[w];
    const int32_t x = r.x, y = r.y;
    const int16_t point2 = r.point2, nextwall = r.nextwall, nextsector = r.nextsector;
    r = from;
    r.x = x, r.y = y;
    r.point2 = point2, r.nextwall = nextwall, r.nextsector = nextsector;
    IntPoint end;
    if (repeat == Repeat::Same || !wallEnd(map, w, end)) return;
    if (repeat == Repeat::Squared)
        squareWallTexture(map, w);
    else
        r.xrepeat = repeatShare(from.xrepeat, lengthOf(wallStart(map, w), end), fromLength);
}

void dressWalls(MapStore& map, int32_t s, const SectorOutline& room, const SectorOutline& cutter,
                bool square) {
    const Repeat changed = square ? Repeat::Squared : Repeat::Shared;
    for (int32_t w = map.sectors[s].wallptr; w < map.sectors[s].wallptr + map.sectors[s].wallnum;
         ++w) {
        IntPoint p = wallStart(map, w), q;
        if (!wallEnd(map, w, q) || p == q) continue;
        // The room's own wall, its ends where they were: every field as it was.
        const int32_t same = exactWall(room, p, q);
        if (same >= 0) {
            takeLook(map, w, room.walls[size_t(same)].record, 0, Repeat::Same);
            continue;
        }
        const int32_t along = wallAlong(room, p, q, true);
        if (along >= 0) {
            const SectorOutline::Wall& from = room.walls[size_t(along)];
            takeLook(map, w, from.record, lengthOf(from.from, from.to), changed);
            continue;
        }
        const int32_t cut = wallAlong(cutter, p, q, false);
        if (cut >= 0) {
            const SectorOutline::Wall& from = cutter.walls[size_t(cut)];
            takeLook(map, w, from.record, lengthOf(from.from, from.to), changed);
            continue;
        }
        if (square) squareWallTexture(map, w);
    }
}

bool sloped(const SectorRecord& sec) {
    return ((sec.floorstat & kSurfaceSloped) != 0 && sec.floorheinum != 0) ||
           ((sec.ceilingstat & kSurfaceSloped) != 0 && sec.ceilingheinum != 0);
}

int16_t clampHeinum(double v) {
    return int16_t(std::clamp<double>(std::llround(v), INT16_MIN, INT16_MAX));
}

int32_t clampZ(double v) {
    return int32_t(std::clamp<double>(std::llround(v), INT32_MIN, INT32_MAX));
}

// Puts first the wall of part s that lies as the room's first wall lay, and gives the part the
// heights and slopes that keep the room's planes: exactly where that wall is parallel to the
// room's first wall, else the closest fit at the part's corners.
void keepPlanes(MapStore& map, MapEvents& events, int32_t s, const SectorOutline& room) {
    const SectorRecord& was = room.sector;
    if (!sloped(was) || room.walls.empty()) return;
    const IntPoint a1 = room.walls[0].from, a2 = room.walls[0].to;
    if (a1 == a2) return;
    const IntPoint da = minus(a2, a1);
    const double la = lengthOf(a1, a2);
    const int32_t first = map.sectors[s].wallptr, count = map.sectors[s].wallnum;
    int32_t firstLoopEnd = first;
    while (firstLoopEnd + 1 < first + count && map.walls[firstLoopEnd].point2 == firstLoopEnd + 1)
        ++firstLoopEnd;

    // The best wall to slope from, by these keys in turn.
    using Key = std::tuple<int, double, int, int, double>;
    Key best{9, 0, 0, 0, 0};
    int32_t chosen = -1;
    for (int32_t w = first; w < first + count; ++w) {
        IntPoint f1 = wallStart(map, w), f2;
        if (!wallEnd(map, w, f2) || f1 == f2) continue;
        const IntPoint df = minus(f2, f1);
        const bool parallel = cross(da, df) == 0;
        const bool outer = w <= firstLoopEnd;
        const bool sameWay = Wide(da.x) * df.x + Wide(da.y) * df.y > 0;
        const bool onLine = parallel && cross(da, minus(f1, a1)) == 0;
        const Key key{parallel ? (outer ? 0 : 1) : (outer ? 2 : 3),
                      std::fabs(double(cross(da, df))) / (la * lengthOf(f1, f2)),
                      onLine && sameWay ? 0 : (sameWay ? 1 : 2), w == first ? 0 : 1,
                      -lengthOf(f1, f2)};
        if (chosen < 0 || key < best) {
            best = key;
            chosen = w;
        }
    }
    if (chosen < 0) return;
    const IntPoint f1 = wallStart(map, chosen);
    IntPoint f2;
    wallEnd(map, chosen, f2);
    const IntPoint df = minus(f2, f1);
    const double lf = lengthOf(f1, f2);
    // Signed distances from the room's first line and from the chosen wall's.
    const auto fromRoom = [&](IntPoint p) { return double(cross(da, minus(p, a1))) / la; };
    const auto fromPart = [&](IntPoint p) { return double(cross(df, minus(p, f1))) / lf; };
    const bool parallel = cross(da, df) == 0;
    const bool sameWay = Wide(da.x) * df.x + Wide(da.y) * df.y > 0;

    std::vector<IntPoint> corners;
    for (int32_t w = first; w < first + count; ++w) corners.push_back(wallStart(map, w));
    const auto plane = [&](int32_t base, int16_t heinum, bool isSloped, int32_t& newBase,
                           int16_t& newHeinum) {
        if (!isSloped || heinum == 0) return;
        const double slope = heinum / 256.0;
        if (parallel) {
            newHeinum = clampHeinum(sameWay ? heinum : -double(heinum));
            newBase = clampZ(base + fromRoom(f1) * slope);
            return;
        }
        // The least-squares plane through the room's heights at the corners, along the wall's
        // normal only: all the game's slopes can follow.
        double sd = 0, sz = 0, sdd = 0, sdz = 0;
        for (const IntPoint c : corners) {
            const double d = fromPart(c), z = base + fromRoom(c) * slope;
            sd += d, sz += z, sdd += d * d, sdz += d * z;
        }
        const double n = double(corners.size());
        const double var = sdd - sd * sd / n;
        const double k = var > 1e-9 ? (sdz - sd * sz / n) / var : 0;
        newHeinum = clampHeinum(k * 256);
        newBase = clampZ((sz - k * sd) / n);
    };
    SectorRecord& sec = map.sectors[s];
    int32_t floorz = sec.floorz, ceilingz = sec.ceilingz;
    int16_t floorheinum = sec.floorheinum, ceilingheinum = sec.ceilingheinum;
    plane(was.floorz, was.floorheinum, (was.floorstat & kSurfaceSloped) != 0, floorz, floorheinum);
    plane(was.ceilingz, was.ceilingheinum, (was.ceilingstat & kSurfaceSloped) != 0, ceilingz,
          ceilingheinum);
    if (chosen != first && !turnSectorToWall(map, events, s, chosen)) return;
    SectorRecord& turned = map.sectors[s];
    turned.floorz = floorz, turned.ceilingz = ceilingz;
    turned.floorheinum = floorheinum, turned.ceilingheinum = ceilingheinum;
}

}  // namespace

double lengthOf(IntPoint p, IntPoint q) {
    return std::hypot(double(q.x) - p.x, double(q.y) - p.y);
}

uint8_t repeatShare(uint8_t repeat, double part, double whole) {
    if (repeat == 0 || whole <= 0) return repeat;
    const long share = std::lround(double(repeat) * part / whole);
    return uint8_t(std::clamp<long>(share, 1, 255));
}

SectorOutline outlineOf(const MapStore& map, int32_t s) {
    SectorOutline o;
    if (!isSector(map, s)) return o;
    o.sector = map.sectors[s];
    for (int32_t w = o.sector.wallptr; w < o.sector.wallptr + o.sector.wallnum; ++w) {
        if (!isWall(map, w)) break;
        IntPoint end;
        if (!wallEnd(map, w, end)) end = wallStart(map, w);
        o.walls.push_back({map.walls[w], wallStart(map, w), end});
    }
    return o;
}

void dressRipParts(MapStore& map, MapEvents& events, const std::vector<int32_t>& parts,
                   const SectorOutline& room, const SectorOutline& cutter, bool square) {
    for (const int32_t s : parts) {
        if (!isSector(map, s)) continue;
        dressWalls(map, s, room, cutter, square);
        keepPlanes(map, events, s, room);
    }
}

}  // namespace korvel
