#include "geometry/RipParts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "geometry/OutlineFeed.h"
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

// How far p lies from the wall u->v, its ends included.
double distanceToWall(IntPoint u, IntPoint v, IntPoint p) {
    return std::min(
        {distToSegment(u.x, u.y, v.x, v.y, p.x, p.y), distDouble(u, p), distDouble(v, p)});
}

Wide cross(IntPoint d, IntPoint e) {
    return Wide(d.x) * e.y - Wide(d.y) * e.x;
}

Wide dot(IntPoint d, IntPoint e) {
    return Wide(d.x) * e.x + Wide(d.y) * e.y;
}

IntPoint minus(IntPoint a, IntPoint b) {
    return {a.x - b.x, a.y - b.y};
}

// Whether the wall p->q runs along the wall u->v: both its ends within the tolerance of it, in
// the same direction (or either, when sameWay is false). `gap` is how far its ends lie off it.
bool runsAlong(IntPoint u, IntPoint v, IntPoint p, IntPoint q, bool sameWay, double& gap) {
    if (u == v) return false;
    const Wide d = dot(minus(q, p), minus(v, u));
    if (d == 0 || (sameWay && d < 0)) return false;
    const double gp = distanceToWall(u, v, p), gq = distanceToWall(u, v, q);
    gap = gp + gq;
    return gp <= kAlongTolerance && gq <= kAlongTolerance;
}

// The wall of `outline` that the wall p->q runs along, the closest such; -1 for none.
int32_t wallAlong(const SectorOutline& outline, IntPoint p, IntPoint q, bool sameWay) {
    int32_t best = -1;
    double bestGap = std::numeric_limits<double>::max();
    for (size_t i = 0; i < outline.walls.size(); ++i) {
        const SectorOutline::Wall& w = outline.walls[i];
        double gap = 0;
        if (runsAlong(w.from, w.to, p, q, sameWay, gap) && gap < bestGap) {
            best = int32_t(i);
            bestGap = gap;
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

// The wall takes the look of `from`, a wall `fromLength` units long; its horizontal repeat as
// `repeat` says.
void takeLook(MapStore& map, int32_t w, const WallRecord& from, double fromLength, Repeat repeat) {
    takeWallLook(map.walls[w], from, true);
    IntPoint end;
    if (repeat == Repeat::Same || !wallEnd(map, w, end)) return;
    if (repeat == Repeat::Squared)
        squareWallTexture(map, w);
    else
        map.walls[w].xrepeat =
            repeatShare(from.xrepeat, distDouble(wallStart(map, w), end), fromLength);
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
            takeLook(map, w, from.record, distDouble(from.from, from.to), changed);
            continue;
        }
        const int32_t cut = wallAlong(cutter, p, q, false);
        if (cut >= 0) {
            const SectorOutline::Wall& from = cutter.walls[size_t(cut)];
            takeLook(map, w, from.record, distDouble(from.from, from.to), changed);
            continue;
        }
        if (square) squareWallTexture(map, w);
    }
}

// Where the room's wall k leads: its index in the outline, or -1.
int32_t nextInRoom(const SectorOutline& room, size_t k) {
    const int32_t next = room.walls[k].record.point2 - room.sector.wallptr;
    return next >= 0 && size_t(next) < room.walls.size() ? next : -1;
}

// A part whose walls are the room's, each from and to the same points and leading on as the
// room's did, gets the room's order of walls back. True when it was the room.
bool takeRoomsOrder(MapStore& map, int32_t s, const SectorOutline& room) {
    const int32_t first = map.sectors[s].wallptr, n = map.sectors[s].wallnum;
    if (size_t(n) != room.walls.size() || n == 0) return false;
    // Each of the room's walls, by its two points; the part's walls are found among them.
    std::vector<std::pair<std::pair<uint64_t, uint64_t>, int32_t>> roomWalls;
    roomWalls.reserve(room.walls.size());
    for (size_t k = 0; k < room.walls.size(); ++k)
        roomWalls.push_back(
            {{pointKey(room.walls[k].from), pointKey(room.walls[k].to)}, int32_t(k)});
    std::sort(roomWalls.begin(), roomWalls.end());
    std::vector<int32_t> place(size_t(n), -1);
    std::vector<uint8_t> used(size_t(n), 0);
    for (int32_t w = first; w < first + n; ++w) {
        IntPoint q;
        if (!wallEnd(map, w, q)) return false;
        const std::pair<uint64_t, uint64_t> key{pointKey(wallStart(map, w)), pointKey(q)};
        auto it = std::lower_bound(roomWalls.begin(), roomWalls.end(), std::pair{key, 0});
        while (it != roomWalls.end() && it->first == key && used[size_t(it->second)]) ++it;
        if (it == roomWalls.end() || it->first != key) return false;
        used[size_t(it->second)] = 1;
        place[size_t(w - first)] = it->second;
    }
    // The same walls may still lead on otherwise where a corner is passed twice.
    for (int32_t w = first; w < first + n; ++w) {
        const int32_t p2 = map.walls[w].point2;
        if (p2 < first || p2 >= first + n) return false;
        if (nextInRoom(room, size_t(place[size_t(w - first)])) != place[size_t(p2 - first)])
            return false;
    }
    bool same = true;
    for (int32_t k = 0; k < n && same; ++k) same = place[size_t(k)] == k;
    return same || arrangeSectorWalls(map, s, place);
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

// The walls of part s in its outer loops (those whose area is on their inner side), by a mark
// per wall of its block.
std::vector<uint8_t> outerWalls(const MapStore& map, int32_t s) {
    const int32_t first = map.sectors[s].wallptr, count = map.sectors[s].wallnum;
    std::vector<uint8_t> outer(size_t(count), 0);
    for (int32_t w = first; w < first + count;) {
        int32_t end = w;
        while (end + 1 < first + count && map.walls[end].point2 == end + 1) ++end;
        if (loopShoelace(map, w) <= 0)
            std::fill(outer.begin() + (w - first), outer.begin() + (end - first + 1), 1);
        w = end + 1;
    }
    return outer;
}

// The wall of part s in an outer loop that runs along the room's first wall the same way: the
// one that starts where the first wall starts, else the one whose start lies nearest to it; with
// onLineFirst, one that lies on the first wall's line comes before those a rounded crossing left
// beside it.
int32_t wallAlongFirst(const MapStore& map, int32_t s, const SectorOutline& room,
                       bool onLineFirst) {
    if (room.walls.empty()) return -1;
    const IntPoint a1 = room.walls[0].from, a2 = room.walls[0].to;
    const int32_t first = map.sectors[s].wallptr, count = map.sectors[s].wallnum;
    const std::vector<uint8_t> outer = outerWalls(map, s);
    const IntPoint da = minus(a2, a1);
    // Keys in turn: starting where the first wall starts, lying on its line, nearest its start.
    using Key = std::tuple<int, int, double>;
    Key best{2, 2, 0};
    int32_t chosen = -1;
    for (int32_t w = first; w < first + count; ++w) {
        const IntPoint p = wallStart(map, w);
        IntPoint q;
        double gap = 0;
        if (!outer[size_t(w - first)] || !wallEnd(map, w, q) || p == q ||
            !runsAlong(a1, a2, p, q, true, gap))
            continue;
        const bool onLine = cross(da, minus(p, a1)) == 0 && cross(da, minus(q, a1)) == 0;
        const int starts = p == a1 ? 0 : 1, lies = onLine ? 0 : 1;
        const Key key{onLineFirst ? lies : starts, onLineFirst ? starts : lies, distDouble(a1, p)};
        if (chosen < 0 || key < best) {
            best = key;
            chosen = w;
        }
    }
    return chosen;
}

// The wall of part s a slope is best measured from, by these keys in turn: parallel to the
// room's first wall, in the first loop, at the least angle, on its line the same way, the
// part's first wall already, the longest.
int32_t slopeWall(const MapStore& map, int32_t s, IntPoint a1, IntPoint a2) {
    const IntPoint da = minus(a2, a1);
    const double la = distDouble(a1, a2);
    const int32_t first = map.sectors[s].wallptr, count = map.sectors[s].wallnum;
    int32_t firstLoopEnd = first;
    while (firstLoopEnd + 1 < first + count && map.walls[firstLoopEnd].point2 == firstLoopEnd + 1)
        ++firstLoopEnd;
    using Key = std::tuple<int, double, int, int, double>;
    Key best{9, 0, 0, 0, 0};
    int32_t chosen = -1;
    for (int32_t w = first; w < first + count; ++w) {
        IntPoint f1 = wallStart(map, w), f2;
        if (!wallEnd(map, w, f2) || f1 == f2) continue;
        const IntPoint df = minus(f2, f1);
        const bool parallel = cross(da, df) == 0;
        const bool outer = w <= firstLoopEnd;
        const bool sameWay = dot(da, df) > 0;
        const bool onLine = parallel && cross(da, minus(f1, a1)) == 0;
        const Key key{parallel ? (outer ? 0 : 1) : (outer ? 2 : 3),
                      std::fabs(double(cross(da, df))) / (la * distDouble(f1, f2)),
                      onLine && sameWay ? 0 : (sameWay ? 1 : 2), w == first ? 0 : 1,
                      -distDouble(f1, f2)};
        if (chosen < 0 || key < best) {
            best = key;
            chosen = w;
        }
    }
    return chosen;
}

// The room's floor and ceiling as the game finds them, at the distance from the room's first line
// nearest to a point's that the room's ground has: at the point itself inside the room, at the
// room's nearest edge for a corner that rounding left outside it.
class RoomHeights {
public:
    explicit RoomHeights(const SectorOutline& room) : was_(room.sector) {
        // The game's terms of the distance from the first line, in its order.
        const double x1 = room.walls[0].from.x, y1 = room.walls[0].from.y;
        const double x2 = room.walls[0].to.x, y2 = room.walls[0].to.y;
        a_ = y1 - y2, b_ = x2 - x1, k_ = x1 * y2 - y1 * x2;
        length_ = distDouble(x1, y1, x2, y2);
        lo_ = std::numeric_limits<double>::max(), hi_ = -lo_;
        for (const SectorOutline::Wall& w : room.walls) {
            lo_ = std::min(lo_, raw(w.from));
            hi_ = std::max(hi_, raw(w.from));
        }
    }
    int32_t floorAt(IntPoint p) const {
        return at(was_.floorz, was_.floorheinum, was_.floorstat, p);
    }
    int32_t ceilingAt(IntPoint p) const {
        return at(was_.ceilingz, was_.ceilingheinum, was_.ceilingstat, p);
    }

private:
    double raw(IntPoint p) const { return (a_ * p.x + b_ * p.y + k_) / length_; }
    int32_t at(int32_t base, int16_t heinum, uint16_t stat, IntPoint p) const {
        if ((stat & kSurfaceSloped) == 0) return base;
        const double d = std::clamp(raw(p), lo_, hi_);
        return wrap32(int64_t(base) + safeFloor(d * double(heinum) / 256));
    }

    SectorRecord was_;
    double a_ = 0, b_ = 0, k_ = 0, length_ = 1, lo_ = 0, hi_ = 0;
};

// Gives part s the heights and slopes that keep the room's planes, measured from its wall
// `chosen`, which then comes first. True when they are the room's planes, the chosen wall
// lying as the room's first wall lay; false when they are only the closest the game's slopes
// allow, or the part could not be turned.
bool keepPlanes(MapStore& map, MapEvents& events, int32_t s, int32_t chosen,
                const SectorOutline& room) {
    const SectorRecord& was = room.sector;
    const IntPoint a1 = room.walls[0].from, a2 = room.walls[0].to;
    const IntPoint da = minus(a2, a1);
    const double la = distDouble(a1, a2);
    const int32_t first = map.sectors[s].wallptr, count = map.sectors[s].wallnum;
    const IntPoint f1 = wallStart(map, chosen);
    IntPoint f2;
    wallEnd(map, chosen, f2);
    const IntPoint df = minus(f2, f1);
    const double lf = distDouble(f1, f2);
    // Signed distances from the room's first line and from the chosen wall's.
    const auto fromRoom = [&](IntPoint p) { return double(cross(da, minus(p, a1))) / la; };
    const auto fromPart = [&](IntPoint p) { return double(cross(df, minus(p, f1))) / lf; };
    const bool parallel = cross(da, df) == 0;
    const bool sameWay = dot(da, df) > 0;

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
    const bool floorSloped = (was.floorstat & kSurfaceSloped) != 0;
    const bool ceilingSloped = (was.ceilingstat & kSurfaceSloped) != 0;
    SectorRecord& sec = map.sectors[s];
    int32_t floorz = sec.floorz, ceilingz = sec.ceilingz;
    int16_t floorheinum = sec.floorheinum, ceilingheinum = sec.ceilingheinum;
    plane(was.floorz, was.floorheinum, floorSloped, floorz, floorheinum);
    plane(was.ceilingz, was.ceilingheinum, ceilingSloped, ceilingz, ceilingheinum);
    if (chosen != first && !turnSectorToWall(map, events, s, chosen)) return false;
    SectorRecord& turned = map.sectors[s];
    turned.floorz = floorz, turned.ceilingz = ceilingz;
    turned.floorheinum = floorheinum, turned.ceilingheinum = ceilingheinum;
    // The room's planes, followed to a corner that rounding left outside the room where they
    // have crossed already, or only fitted to the room's, may cross within the part: no corner
    // has its floor above its ceiling where the room's nearest ground had none. The floor goes
    // down and the ceiling up, each as far as the worst such corner needs, to the heights of the
    // room's nearest ground there; a level plane stays, the room's own.
    const RoomHeights heights(room);
    int64_t lower = 0, raise = 0;
    for (int32_t w = turned.wallptr; w < turned.wallptr + turned.wallnum; ++w) {
        const IntPoint c = wallStart(map, w);
        const int32_t roomFloor = heights.floorAt(c), roomCeiling = heights.ceilingAt(c);
        const int32_t partFloor = getTrueFloorZ(map, c.x, c.y, s);
        const int32_t partCeiling = getTrueCeilingZ(map, c.x, c.y, s);
        if (roomFloor < roomCeiling || partFloor >= partCeiling) continue;
        lower = std::max(lower, int64_t(roomFloor) - partFloor);
        raise = std::max(raise, int64_t(partCeiling) - roomCeiling);
    }
    turned.floorz = clampZ(double(turned.floorz) + double(lower));
    turned.ceilingz = clampZ(double(turned.ceilingz) - double(raise));
    return parallel;
}

// Puts first the wall of part s that lies along the room's first wall, or for a sloped room the
// one its planes are best measured from, and keeps the room's planes. False when the part could
// not keep the room's slope.
bool startAsRoomStarts(MapStore& map, MapEvents& events, int32_t s, const SectorOutline& room) {
    if (room.walls.empty() || room.walls[0].from == room.walls[0].to) return true;
    const IntPoint a1 = room.walls[0].from, a2 = room.walls[0].to;
    if (!sloped(room.sector)) {
        const int32_t chosen = wallAlongFirst(map, s, room, false);
        if (chosen >= 0 && chosen != map.sectors[s].wallptr)
            turnSectorToWall(map, events, s, chosen);
        return true;
    }
    // A slope keeps the room's plane exactly only from a wall parallel to its first wall: a
    // piece of the first wall that a rounded crossing turned a little gives way to such a wall.
    const auto parallel = [&](int32_t w) {
        IntPoint end;
        return w >= 0 && wallEnd(map, w, end) &&
               cross(minus(a2, a1), minus(end, wallStart(map, w))) == 0;
    };
    int32_t chosen = wallAlongFirst(map, s, room, true);
    if (!parallel(chosen)) {
        const int32_t exact = slopeWall(map, s, a1, a2);
        if (chosen < 0 || parallel(exact)) chosen = exact;
    }
    return chosen < 0 || keepPlanes(map, events, s, chosen, room);
}

double perimeterOf(const MapStore& map, int32_t s) {
    double sum = 0;
    for (int32_t w = map.sectors[s].wallptr; w < map.sectors[s].wallptr + map.sectors[s].wallnum;
         ++w) {
        IntPoint end;
        if (wallEnd(map, w, end)) sum += distDouble(wallStart(map, w), end);
    }
    return sum;
}

}  // namespace

bool ripPartsCover(const MapStore& parts, int32_t from, const MapStore& map, int32_t room) {
    if (from >= parts.sectorCount || !sectorBlockIsSound(map, room)) return false;
    __int128 sum = 0;
    for (int32_t p = from; p < parts.sectorCount; ++p) sum += sectorDoubleArea(parts, p);
    const __int128 whole = sectorDoubleArea(map, room);
    const __int128 gap = sum > whole ? sum - whole : whole - sum;
    return double(gap) <= 2 * perimeterOf(map, room) + 2;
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

int32_t dressRipParts(MapStore& map, MapEvents& events, const std::vector<int32_t>& parts,
                      const SectorOutline& room, const SectorOutline& cutter, bool square) {
    int32_t offSlope = 0;
    for (const int32_t s : parts) {
        if (!sectorBlockIsSound(map, s)) continue;
        dressWalls(map, s, room, cutter, square);
        if (!takeRoomsOrder(map, s, room) && !startAsRoomStarts(map, events, s, room)) ++offSlope;
    }
    return offSlope;
}

}  // namespace korvel
