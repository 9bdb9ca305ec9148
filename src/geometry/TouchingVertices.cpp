#include "geometry/TouchingVertices.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "geometry/PathContacts.h"
#include "map/SectorFaults.h"
#include "map/WallSegments.h"

namespace korvel {

namespace {

__extension__ typedef __int128 Wide;

// Pair tests a transform may spend on the corners that touch walls; past it the rest are left as
// rounded.
constexpr int64_t kPairBudget = 4'000'000;

// How far from its place on its wall a touching corner may be put, and how near a wall a corner
// beside it counts as touching it: a corner and the ends of a wall rounded each on its own part by
// up to that much.
constexpr double kReach = 2.0;

IntPoint pointOf(const WallRecord& w) {
    return {w.x, w.y};
}

Wide cross(IntPoint a, IntPoint b, IntPoint p) {
    return Wide(int64_t(b.x) - a.x) * (int64_t(p.y) - a.y) -
           Wide(int64_t(b.y) - a.y) * (int64_t(p.x) - a.x);
}

// p lies on the segment a-b between its ends (not on them).
bool strictlyBetween(IntPoint a, IntPoint b, IntPoint p) {
    return p != a && p != b && pointOnSegment(a, b, p);
}

// A line through whole points: its step between neighbouring whole points (first non-zero
// component positive) and where it lies across that step.
struct LineKey {
    int64_t ux, uy;
    Wide offset;
    bool operator<(const LineKey& o) const {
        if (ux != o.ux) return ux < o.ux;
        if (uy != o.uy) return uy < o.uy;
        return offset < o.offset;
    }
};

LineKey lineThrough(IntPoint a, IntPoint b) {
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    const int64_t g = std::gcd(std::llabs(dx), std::llabs(dy));
    dx /= g;
    dy /= g;
    if (dx < 0 || (dx == 0 && dy < 0)) {
        dx = -dx;
        dy = -dy;
    }
    return {dx, dy, Wide(dx) * a.y - Wide(dy) * a.x};
}

struct Line {
    LineKey key;
    std::vector<std::pair<Wide, int32_t>> members;  // (place along the step, point)
    std::vector<int32_t> touching;                  // the points lying on one of its walls
};

Box64 joined(const Box64& b, IntPoint p) {
    return {std::min<int64_t>(b.x0, p.x), std::min<int64_t>(b.y0, p.y),
            std::max<int64_t>(b.x1, p.x), std::max<int64_t>(b.y1, p.y)};
}

double distance(IntPoint p, DoublePoint q) {
    return std::hypot(double(p.x) - q.x, double(p.y) - q.y);
}

// How far p lies from the segment a-b.
double distanceToSegment(IntPoint a, IntPoint b, IntPoint p) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(double(p.x) - (a.x + t * dx), double(p.y) - (a.y + t * dy));
}

}  // namespace

TouchingVertices::TouchingVertices(const MapStore& map, std::span<const int32_t> movedWalls) {
    const int32_t walls = storedWalls(map);
    const WallRecord* w = map.walls.data();
    std::vector<uint8_t> moved(size_t(walls), 0);
    for (const int32_t m : movedWalls)
        if (m >= 0 && m < walls) moved[size_t(m)] = 1;
    const auto valid = [&](int32_t k) { return k >= 0 && k < walls; };

    // The moved corners on a moved wall of their sector whose end moves too, or beside it.
    struct Touch {
        int32_t wall, host;
        bool on;
    };
    std::vector<Touch> touches;
    const auto test = [&](int32_t a, int32_t h) {
        const int32_t e = w[h].point2;
        if (!valid(e) || !moved[size_t(e)]) return;
        const IntPoint p = pointOf(w[h]), q = pointOf(w[e]), v = pointOf(w[a]);
        if (v == p || v == q) return;
        if (strictlyBetween(p, q, v)) {
            touches.push_back({a, h, true});
            return;
        }
        const double dx = double(q.x) - p.x, dy = double(q.y) - p.y, len2 = dx * dx + dy * dy;
        if (len2 == 0) return;
        const double along = ((double(v.x) - p.x) * dx + (double(v.y) - p.y) * dy) / len2;
        const double off = std::fabs(double(cross(p, q, v)));
        if (along > 0 && along < 1 && off * off < kReach * kReach * len2)
            touches.push_back({a, h, false});
    };
    int64_t budget = kPairBudget;
    BoxPairs pairs;
    std::vector<Box64> boxes;
    std::vector<int32_t> list;
    for (int32_t s = 0; s < storedSectors(map); ++s) {
        const int32_t first = map.sectors[s].wallptr, end = first + map.sectors[s].wallnum;
        if (first < 0 || end > walls || end <= first) continue;
        list.clear();
        boxes.clear();
        for (int32_t k = first; k < end; ++k)
            if (moved[size_t(k)]) {
                // Widened, so that a corner beside a wall meets it.
                const Box64 b = wallBox(w, walls, k);
                const int64_t r = int64_t(kReach);
                list.push_back(k);
                boxes.push_back({b.x0 - r, b.y0 - r, b.x1 + r, b.y1 + r});
            }
        if (list.size() < 2) continue;
        budget -= int64_t(list.size());
        if (budget < 0 || !pairs.forEach(boxes, budget, [&](int32_t i, int32_t j) {
                test(list[size_t(i)], list[size_t(j)]);
                test(list[size_t(j)], list[size_t(i)]);
            }))
            break;
    }
    // Out of budget, the transform leaves every corner as rounded: nothing more to gather.
    if (touches.empty() || budget < 0) return;

    // The points concerned, each with every moved wall that starts there.
    std::unordered_map<uint64_t, int32_t> index;
    const auto pointAt = [&](IntPoint p) {
        const auto [it, added] = index.emplace(pointKey(p), int32_t(points_.size()));
        if (added) points_.push_back({p, {}, {}, {}, {}});
        return it->second;
    };
    for (const Touch& t : touches) {
        pointAt(pointOf(w[t.wall]));
        pointAt(pointOf(w[t.host]));
        pointAt(pointOf(w[w[t.host].point2]));
    }
    for (int32_t k = 0; k < walls; ++k) {
        if (!moved[size_t(k)]) continue;
        const auto it = index.find(pointKey(pointOf(w[k])));
        if (it != index.end()) points_[size_t(it->second)].starts.push_back(k);
    }
    std::vector<int32_t> prevOf(size_t(walls), -1);
    for (int32_t k = 0; k < walls; ++k)
        if (valid(w[k].point2)) prevOf[size_t(w[k].point2)] = k;

    std::vector<int32_t> touchingOf(points_.size(), -1);
    const auto touchingAt = [&](int32_t p) -> Touching& {
        if (touchingOf[size_t(p)] < 0) {
            touchingOf[size_t(p)] = int32_t(touching_.size());
            touching_.push_back({p, {}, {}});
        }
        return touching_[size_t(touchingOf[size_t(p)])];
    };

    // Corners on a wall: the stretch of the wall's line they lie on ends at the nearest corners
    // on the line before and after them that touch none of its walls, so that corners on walls
    // lying on one another (a bar run out and back) all go by the same two ends.
    std::map<LineKey, int32_t> lineIndex;
    std::vector<Line> lines;
    for (const Touch& t : touches) {
        if (!t.on) continue;
        const IntPoint a = pointOf(w[t.host]), b = pointOf(w[w[t.host].point2]);
        const LineKey key = lineThrough(a, b);
        const auto [it, added] = lineIndex.emplace(key, int32_t(lines.size()));
        if (added) lines.push_back({key, {}, {}});
        Line& line = lines[size_t(it->second)];
        for (const IntPoint p : {a, b, pointOf(w[t.wall])})
            line.members.push_back({Wide(key.ux) * p.x + Wide(key.uy) * p.y, pointAt(p)});
        line.touching.push_back(pointAt(pointOf(w[t.wall])));
    }
    for (Line& line : lines) {
        std::sort(line.members.begin(), line.members.end());
        line.members.erase(std::unique(line.members.begin(), line.members.end()),
                           line.members.end());
        std::sort(line.touching.begin(), line.touching.end());
        line.touching.erase(std::unique(line.touching.begin(), line.touching.end()),
                            line.touching.end());
        const auto onWall = [&](int32_t p) {
            return std::binary_search(line.touching.begin(), line.touching.end(), p);
        };
        const int32_t n = int32_t(line.members.size());
        for (int32_t i = 0; i < n; ++i) {
            const int32_t p = line.members[size_t(i)].second;
            if (!onWall(p)) continue;
            // The ends of the line hold no touching point: each lies between two others.
            int32_t lo = i, hi = i;
            while (lo > 0 && onWall(line.members[size_t(lo)].second)) --lo;
            while (hi < n - 1 && onWall(line.members[size_t(hi)].second)) ++hi;
            if (onWall(line.members[size_t(lo)].second) || onWall(line.members[size_t(hi)].second))
                continue;
            const Wide from = line.members[size_t(lo)].first, to = line.members[size_t(hi)].first;
            const int32_t low = line.members[size_t(lo)].second,
                          high = line.members[size_t(hi)].second;
            // The side its own walls run to; none when they run to both or along the line.
            const IntPoint a = points_[size_t(low)].source, b = points_[size_t(high)].source;
            int32_t left = 0, right = 0;
            for (const int32_t s : points_[size_t(p)].starts)
                for (const int32_t o : {int32_t(w[s].point2), prevOf[size_t(s)]}) {
                    if (!valid(o)) continue;
                    const int32_t side = sideOfLine(a, b, pointOf(w[o]));
                    left += side > 0;
                    right += side < 0;
                }
            const int32_t side = left > 0 && right == 0 ? 1 : right > 0 && left == 0 ? -1 : 0;
            touchingAt(p).contacts.push_back(
                {low, high, double(line.members[size_t(i)].first - from) / double(to - from), side,
                 true});
        }
    }
    // Corners beside a wall keep to their side of it.
    for (const Touch& t : touches) {
        if (t.on) continue;
        const IntPoint a = pointOf(w[t.host]), b = pointOf(w[w[t.host].point2]),
                       v = pointOf(w[t.wall]);
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        const double along =
            ((double(v.x) - a.x) * dx + (double(v.y) - a.y) * dy) / (dx * dx + dy * dy);
        touchingAt(pointAt(v))
            .contacts.push_back({pointAt(a), pointAt(b), along, sideOfLine(a, b, v), false});
    }

    for (Touching& t : touching_) {
        Point& pt = points_[size_t(t.point)];
        std::stable_partition(t.contacts.begin(), t.contacts.end(),
                              [](const Contact& c) { return c.on; });
        for (const int32_t s : pt.starts) {
            const int32_t e = prevOf[size_t(s)], n = w[s].point2;
            pt.walls.push_back({s, sectorOfWall(map, s)});
            if (valid(e)) pt.walls.push_back({e, sectorOfWall(map, e)});
            if (valid(e) && valid(n)) pt.corners.push_back({e, s, n});
            if (valid(e) && valid(prevOf[size_t(e)]))
                pt.corners.push_back({prevOf[size_t(e)], e, s});
            if (valid(n) && valid(w[n].point2)) pt.corners.push_back({s, n, w[n].point2});
        }
        for (const SectorWall& sw : pt.walls)
            if (sw.sector >= 0) pt.sectors.push_back(sw.sector);
        std::sort(pt.sectors.begin(), pt.sectors.end());
        pt.sectors.erase(std::unique(pt.sectors.begin(), pt.sectors.end()), pt.sectors.end());
        // Only walls near its own walls can cross them.
        Box64 region{pt.source.x, pt.source.y, pt.source.x, pt.source.y};
        for (const SectorWall& e : pt.walls)
            for (const int32_t k : {e.wall, int32_t(w[e.wall].point2)})
                if (valid(k)) region = joined(region, pointOf(w[k]));
        t.before = faultsAt(map, pt, wallsNear(map, pt, region, budget), budget);
    }
    if (budget < 0) {
        touching_.clear();
        return;
    }

    // A point whose walls end at points that touch walls themselves is placed after those.
    std::vector<uint8_t> settled(points_.size(), 1);
    for (const Touching& t : touching_) settled[size_t(t.point)] = 0;
    std::vector<Touching> order;
    std::vector<uint8_t> taken(touching_.size(), 0);
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < touching_.size(); ++i) {
            if (taken[i]) continue;
            Touching& t = touching_[i];
            bool ready = true;
            for (const Contact& c : t.contacts)
                ready = ready && settled[size_t(c.low)] && settled[size_t(c.high)];
            if (!ready) continue;
            taken[i] = settled[size_t(t.point)] = 1;
            order.push_back(std::move(t));
            progress = true;
        }
    }
    for (size_t i = 0; i < touching_.size(); ++i)
        if (!taken[i]) order.push_back(std::move(touching_[i]));
    touching_ = std::move(order);
}

IntPoint TouchingVertices::at(const MapStore& map, int32_t point) const {
    return pointOf(map.walls[points_[size_t(point)].starts.front()]);
}

std::vector<TouchingVertices::SectorWall> TouchingVertices::wallsNear(const MapStore& map,
                                                                      const Point& p,
                                                                      const Box64& region,
                                                                      int64_t& budget) const {
    const int32_t walls = storedWalls(map);
    std::vector<SectorWall> near;
    for (const int32_t s : p.sectors) {
        const int32_t first = map.sectors[s].wallptr, end = first + map.sectors[s].wallnum;
        if (first < 0 || end > walls || end <= first) continue;
        budget -= end - first;
        for (int32_t k = first; k < end; ++k)
            if (wallBox(map.walls.data(), walls, k).meets(region)) near.push_back({k, s});
    }
    return near;
}

TouchingVertices::Faults TouchingVertices::faultsAt(const MapStore& map, const Point& p,
                                                    const std::vector<SectorWall>& near,
                                                    int64_t& budget) const {
    const WallRecord* w = map.walls.data();
    const int32_t walls = storedWalls(map);
    Faults f;
    budget -= int64_t(p.walls.size() + 1) * int64_t(near.size());
    for (const SectorWall& e : p.walls)
        for (const SectorWall& j : near)
            if (j.sector == e.sector && j.wall != e.wall)
                f.crossings += wallsCrossOpenly(w, walls, e.wall, j.wall);
    const IntPoint here = pointOf(w[p.starts.front()]);
    for (const SectorWall& j : near)
        if (pointOf(w[j.wall]) == here &&
            std::find(p.starts.begin(), p.starts.end(), j.wall) == p.starts.end())
            ++f.meetings;
    for (const auto& c : p.corners)
        f.spikes += turnsBack(pointOf(w[c[0]]), pointOf(w[c[1]]), pointOf(w[c[2]]));
    return f;
}

std::vector<TouchingVertices::WallNow> TouchingVertices::wallsNow(const MapStore& map,
                                                                  const Touching& t,
                                                                  bool mirrors) const {
    std::vector<WallNow> walls;
    for (const Contact& c : t.contacts)
        walls.push_back({at(map, c.low), at(map, c.high), mirrors ? -c.side : c.side, c.on});
    return walls;
}

std::vector<IntPoint> TouchingVertices::tries(const Touching& t,
                                              const std::vector<WallNow>& walls) const {
    // Off a wall, then on the side that wall's points keep to.
    const auto allowed = [&](IntPoint c) {
        for (const WallNow& n : walls)
            if (!strictlyBetween(n.lo, n.hi, c) && n.side != 0 &&
                sideOfLine(n.lo, n.hi, c) != n.side)
                return false;
        return true;
    };

    // Its place on the first wall: the wall is straight wherever a warp bends the plane.
    const WallNow& first = walls.front();
    const int64_t dx = int64_t(first.hi.x) - first.lo.x, dy = int64_t(first.hi.y) - first.lo.y;
    const double along = t.contacts.front().along;
    const DoublePoint target{first.lo.x + along * double(dx), first.lo.y + along * double(dy)};
    // On the wall first: its whole points lie a step apart.
    std::vector<IntPoint> out;
    const int64_t g = std::gcd(std::llabs(dx), std::llabs(dy));
    const auto nearer = [&](IntPoint a, IntPoint b) {
        return distance(a, target) < distance(b, target);
    };
    if (g >= 2) {
        const int64_t k0 = int64_t(std::floor(along * double(g)));
        for (const int64_t k : {k0 - 1, k0, k0 + 1, k0 + 2}) {
            if (k < 1 || k > g - 1) continue;
            const IntPoint c{int32_t(first.lo.x + k * (dx / g)),
                             int32_t(first.lo.y + k * (dy / g))};
            if (distance(c, target) <= kReach && allowed(c)) out.push_back(c);
        }
        std::sort(out.begin(), out.end(), nearer);
    }
    // Then beside it, nearest to it first, then to its place on it.
    std::vector<IntPoint> beside;
    for (const IntPoint c : wholePointsNear(target, kReach))
        if (!strictlyBetween(first.lo, first.hi, c) && allowed(c)) beside.push_back(c);
    const auto gap = [&](IntPoint c) { return distanceToSegment(first.lo, first.hi, c); };
    std::sort(beside.begin(), beside.end(), [&](IntPoint a, IntPoint b) {
        const double ga = gap(a), gb = gap(b);
        return ga != gb ? ga < gb : nearer(a, b);
    });
    out.insert(out.end(), beside.begin(), beside.end());
    return out;
}

void TouchingVertices::moveTo(MapStore& map, const Point& p, IntPoint c) {
    for (const int32_t s : p.starts) {
        map.walls[s].x = c.x;
        map.walls[s].y = c.y;
    }
}

bool TouchingVertices::place(MapStore& map, const Touching& t, bool mirrors,
                             int64_t& budget) const {
    const Point& p = points_[size_t(t.point)];
    const IntPoint now = at(map, t.point);
    const std::vector<WallNow> walls = wallsNow(map, t, mirrors);
    // On every wall it lay on, and near every wall it lay beside, on its side.
    const auto kept = [&](IntPoint c) {
        for (const WallNow& n : walls) {
            if (strictlyBetween(n.lo, n.hi, c)) continue;
            if (n.on || sideOfLine(n.lo, n.hi, c) != n.side ||
                distanceToSegment(n.lo, n.hi, c) >= kReach)
                return false;
        }
        return true;
    };
    const std::vector<IntPoint> places = tries(t, walls);

    // Only the walls near where the point may go can meet its walls there.
    Box64 region{now.x, now.y, now.x, now.y};
    for (const IntPoint c : places) region = joined(region, c);
    for (const SectorWall& e : p.walls) {
        region = joined(region, pointOf(map.walls[e.wall]));
        region = joined(
            region, pointOf(map.walls[clampedPoint2(map.walls.data(), storedWalls(map), e.wall)]));
    }
    const std::vector<SectorWall> near = wallsNear(map, p, region, budget);
    // Where rounding put it is kept when it still touches its walls as it did and that makes no
    // fault there (rounding alone may, say, lay walls that had parted back on one another).
    if (kept(now) && faultsAt(map, p, near, budget).within(t.before)) return true;
    for (const IntPoint c : places) {
        moveTo(map, p, c);
        if (faultsAt(map, p, near, budget).within(t.before)) return true;
        if (budget < 0) break;
    }
    moveTo(map, p, now);
    return false;
}

int32_t TouchingVertices::faultsBeyondSource(const MapStore& map, const Touching& t,
                                             int64_t& budget) const {
    const Point& p = points_[size_t(t.point)];
    const WallRecord* w = map.walls.data();
    const int32_t walls = storedWalls(map);
    const IntPoint here = at(map, t.point);
    Box64 region{here.x, here.y, here.x, here.y};
    for (const SectorWall& e : p.walls) {
        region = joined(region, pointOf(w[e.wall]));
        region = joined(region, pointOf(w[clampedPoint2(w, walls, e.wall)]));
    }
    const Faults f = faultsAt(map, p, wallsNear(map, p, region, budget), budget);
    return std::max(0, f.crossings - t.before.crossings) + std::max(0, f.spikes - t.before.spikes) +
           std::max(0, f.meetings - t.before.meetings);
}

void TouchingVertices::keepTouching(MapStore& map, bool mirrors) const {
    int64_t budget = kPairBudget;
    std::vector<uint8_t> placed(touching_.size(), 0);
    // A point set right may let another that found no place find one: a second round.
    const auto rounds = [&] {
        for (int32_t round = 0; round < 2; ++round)
            for (size_t i = 0; i < touching_.size(); ++i) {
                if (budget < 0) return false;
                placed[i] = place(map, touching_[i], mirrors, budget);
            }
        return true;
    };
    if (!rounds() || std::all_of(placed.begin(), placed.end(), [](uint8_t k) { return k; }))
        return;

    // Corners that only fit together: two corners on one wall joined by a wall lying on it, both
    // rounded to the wrong side, each crossing the wall through the other while the other stays.
    // They all go to their best place at once, and the rounds are run again from there; that is
    // kept when it leaves fewer faults than the source lacked.
    std::vector<IntPoint> before;
    int32_t faultsBefore = 0;
    for (const Touching& t : touching_) {
        before.push_back(at(map, t.point));
        faultsBefore += faultsBeyondSource(map, t, budget);
        if (budget < 0) return;
    }
    for (size_t i = 0; i < touching_.size(); ++i) {
        if (placed[i]) continue;
        const Touching& t = touching_[i];
        const std::vector<IntPoint> places = tries(t, wallsNow(map, t, mirrors));
        if (!places.empty()) moveTo(map, points_[size_t(t.point)], places.front());
    }
    bool better = rounds();
    if (better) {
        int32_t faultsAfter = 0;
        for (const Touching& t : touching_) {
            if (budget < 0) break;
            faultsAfter += faultsBeyondSource(map, t, budget);
        }
        better = budget >= 0 && faultsAfter < faultsBefore;
    }
    if (!better)
        for (size_t i = 0; i < touching_.size(); ++i)
            moveTo(map, points_[size_t(touching_[i].point)], before[i]);
}

}  // namespace korvel
