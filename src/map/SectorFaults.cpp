/*
 * Finds the faults of one sector's wall range in passes that share the finder's buffers. The range
 * is first split into stored loops, and each loop gets a turn from its signed area; walls are then
 * grouped by their two end points to find doubled walls, loops with area are tested for holding
 * one another, wall pairs are tested for crossings, and two-sided links are checked. The buffers
 * are members, and clear and assign keep their storage from one sector to the next. One budget is
 * charged for walks, point tests and pair tests, and a pass that drives it below zero makes find
 * return false, with the faults appended before that left in out.
 */
#include "map/SectorFaults.h"

#include <algorithm>
#include <cmath>

#include "base/Mainm.h"
#include "map/WallSegments.h"

namespace korvel {

namespace {

// A product of two differences of 32-bit coordinates can exceed 2^64, and a loop sum adds many
// such products, more than int64 holds.
__extension__ typedef __int128 Wide;

// Below this many walls a range is searched pair by pair; above it through slabs and a sweep.
constexpr int32_t kSmallRange = 64;

// Twice the loop's signed area in the orientation of the loop tests: positive for a hole.
Wide loopSum(const WallRecord* walls, const StoredLoop& loop) {
    Wide sum = 0;
    for (int32_t i = 0; i < loop.count; ++i) {
        const WallRecord& a = walls[loop.first + i];
        const WallRecord& b = walls[loop.first + (i + 1) % loop.count];
        // Corners (0,0), (1,0), (1,1), (0,1) in that order give 0 + 0 - 2 + 0 = -2, an outer loop;
        // the same square taken the other way round gives +2, a hole.
        sum += Wide(int64_t(b.x) - a.x) * (int64_t(a.y) + b.y);
    }
    return sum;
}

// Takes the line through the first corner and the first corner that differs from it, then checks
// every later corner against that line by an exact cross product; true also when all the corners
// are one point.
bool cornersInLine(const WallRecord* walls, const StoredLoop& loop) {
    const WallRecord& a = walls[loop.first];
    int32_t k = 1;
    while (k < loop.count && walls[loop.first + k].x == a.x && walls[loop.first + k].y == a.y) ++k;
    if (k == loop.count) return true;
    const int64_t dx = int64_t(walls[loop.first + k].x) - a.x;
    const int64_t dy = int64_t(walls[loop.first + k].y) - a.y;
    for (int32_t i = k + 1; i < loop.count; ++i) {
        const WallRecord& p = walls[loop.first + i];
        if (Wide(dx) * (int64_t(p.y) - a.y) != Wide(dy) * (int64_t(p.x) - a.x)) return false;
    }
    return true;
}

// The corner at wall k turns straight back: the wall before it and k run in opposite directions
// along one line.
bool spikeAt(const WallRecord* walls, const StoredLoop& loop, int32_t i) {
    // Adding count before the modulo makes the wall before corner 0 count - 1 rather than -1.
    const WallRecord& prev = walls[loop.first + (i + loop.count - 1) % loop.count];
    const WallRecord& at = walls[loop.first + i];
    const WallRecord& next = walls[loop.first + (i + 1) % loop.count];
    return turnsBack({prev.x, prev.y}, {at.x, at.y}, {next.x, next.y});
}

uint64_t startKey(const WallRecord& w) {
    return pointKey({w.x, w.y});
}

}  // namespace

Box64 wallBox(const WallRecord* walls, int32_t wallCount, int32_t w) {
    const WallRecord& a = walls[w];
    const WallRecord& b = walls[clampedPoint2(walls, wallCount, w)];
    return {std::min<int64_t>(a.x, b.x), std::min<int64_t>(a.y, b.y), std::max<int64_t>(a.x, b.x),
            std::max<int64_t>(a.y, b.y)};
}

RecordsView recordsOf(const MapContent& map) {
    return {map.sectors.data(), storedSectors(map), map.walls.data(), storedWalls(map)};
}

// Walls 10..15 with point2 values 11, 12, 10, 14, 15, 13 split into {10, 3} and {13, 3}: a loop
// runs on while point2 is the next wall, and it must end at a wall that hands back to its start.
bool splitStoredLoops(const WallRecord* walls, int32_t wallCount, int32_t first, int32_t last,
                      std::vector<StoredLoop>& loops) {
    loops.clear();
    if (first < 0 || last >= wallCount || last < first) return false;
    int32_t start = first;
    while (start <= last) {
        int32_t c = start;
        while (c < last && walls[c].point2 == c + 1) ++c;
        if (walls[c].point2 != start) return false;
        loops.push_back({start, c - start + 1, 0});
        start = c + 1;
    }
    return true;
}

bool wallsCrossOpenly(const WallRecord* walls, int32_t wallCount, int32_t a, int32_t b) {
    // A wall and the wall that follows it share an end, which is not a crossing.
    if (a == b || b == walls[a].point2 || a == walls[b].point2) return false;
    const WallSegment s = wallSegment(walls, wallCount, a), t = wallSegment(walls, wallCount, b);
    if (!segmentsCrossOpen(int32_t(s.x1), int32_t(s.y1), int32_t(s.x2), int32_t(s.y2),
                           int32_t(t.x1), int32_t(t.y1), int32_t(t.x2), int32_t(t.y2)))
        return false;
    // An end lying within 1e-7 of the other wall's line counts as touching, not crossing.
    auto near = [](double d) { return std::fabs(d) < 1e-7; };
    return !(near(signedDistToLine(s.x1, s.y1, s.x2, s.y2, t.x1, t.y1)) ||
             near(signedDistToLine(s.x1, s.y1, s.x2, s.y2, t.x2, t.y2)) ||
             near(signedDistToLine(t.x1, t.y1, t.x2, t.y2, s.x1, s.y1)) ||
             near(signedDistToLine(t.x1, t.y1, t.x2, t.y2, s.x2, s.y2)));
}

bool SectorFaultFinder::find(const RecordsView& map, int32_t sector, int32_t first, int32_t last,
                             FaultScope scope, int64_t& budget, std::vector<SectorFaultAt>& out) {
    const WallRecord* walls = map.walls;
    const int32_t wallCount = map.wallCount;
    // The walks over the range and the sort of its walls.
    budget -= 4 * (int64_t(last) - first + 1);
    if (budget < 0) return false;
    const bool stored = splitStoredLoops(walls, wallCount, first, last, loops_);
    if (!stored) {
        // A failed split can leave behind the loops found before the bad wall, which loops() would
        // otherwise show.
        loops_.clear();
        // The range may begin outside the walls; clamping makes the reported wall a real one, and
        // max(0, ...) stops the bound from going below 0 when there are no walls.
        out.push_back({SectorFault::LoopsOpen, std::clamp(first, 0, std::max(0, wallCount - 1))});
    } else {
        bool outer = false;
        for (StoredLoop& loop : loops_) {
            const int32_t end = loop.first + loop.count - 1;
            // A short loop keeps turn 0, so it counts as no outer loop and the containment pass
            // skips it.
            if (loop.count < 3) {
                out.push_back({SectorFault::ShortLoop, end});
                continue;
            }
            // Outer loops are stored with a sum of 0 or less; a loop folded over itself may sum
            // to 0 and still hold area (its walls cross), unlike one whose corners are in line.
            const Wide sum = loopSum(walls, loop);
            const bool flat = sum == 0 && cornersInLine(walls, loop);
            loop.turn = sum > 0 ? 1 : (flat ? 0 : -1);
            // A loop with no area also counts as outer here, so a sector whose only loop has no
            // area gets no NoOuterLoop.
            outer = outer || sum <= 0;
            if (flat) out.push_back({SectorFault::ZeroArea, end});
            for (int32_t i = 0; i < loop.count; ++i)
                if (spikeAt(walls, loop, i)) out.push_back({SectorFault::Spike, loop.first + i});
        }
        // Walls between the same two points, whichever way they run; zero-length walls are a
        // fault of their own.
        order_.clear();
        for (int32_t w = first; w <= last; ++w) {
            // The split succeeded, so every point2 in the range names a wall of the range and can
            // be read without clamping.
            const uint64_t a = startKey(walls[w]), b = startKey(walls[walls[w].point2]);
            if (a != b) order_.push_back({std::min(a, b), std::max(a, b), w});
        }
        std::sort(order_.begin(), order_.end());
        const auto sameEnds = [](const WallEnds& x, const WallEnds& y) {
            return x.lo == y.lo && x.hi == y.hi;
        };
        // A loop may run out along a path and back (a hole opened into the outer loop): the two
        // walls of such a bridge run opposite ways in one loop. Any other pair lies doubled.
        auto loopIndexOf = [&](int32_t w) {
            // loops_ is ordered by first, so this gives the index of the loop holding w plus one;
            // that is enough, because the value is only compared with another.
            return std::upper_bound(loops_.begin(), loops_.end(), w,
                                    [](int32_t x, const StoredLoop& l) { return x < l.first; }) -
                   loops_.begin();
        };
        for (size_t i = 1, run = 0; i < order_.size(); ++i) {
            if (!sameEnds(order_[i], order_[run])) {
                run = i;
                continue;
            }
            // Each wall is tested against the earlier walls of its run, which come first because
            // the sort orders by wall number after the points; each wall reports at most one
            // doubled pair.
            for (size_t j = run; j < i; ++j) {
                const int32_t a = order_[j].wall, b = order_[i].wall;
                const bool sameWay = startKey(walls[a]) == startKey(walls[b]);
                if (sameWay || loopIndexOf(a) != loopIndexOf(b)) {
                    out.push_back({SectorFault::DoubledWall, b, a});
                    break;
                }
            }
        }
        if (!outer) out.push_back({SectorFault::NoOuterLoop, first});
        // With a single loop, no loop can hold another.
        if (loops_.size() >= 2 && !findContainment(map, first, last, budget, out)) return false;
    }
    // Crossings are looked for even when the loops did not split.
    if (scope.crossings && !findCrossings(map, first, last, budget, out)) return false;
    if (scope.links) {
        for (int32_t w = first; w <= last; ++w) {
            const WallRecord& wall = walls[w];
            // A wall whose links are both -1 is one-sided; a wall with only one of them -1 fails
            // the range test below and is reported as TwinLink.
            if (wall.nextwall == -1 && wall.nextsector == -1) continue;
            const int32_t nw = wall.nextwall, ns = wall.nextsector;
            bool sound = nw >= 0 && nw < wallCount && ns >= 0 && ns < map.sectorCount;
            if (sound) {
                const WallRecord& twin = walls[nw];
                const SectorRecord& other = map.sectors[ns];
                const WallRecord& end = walls[clampedPoint2(walls, wallCount, w)];
                const WallRecord& twinEnd = walls[clampedPoint2(walls, wallCount, nw)];
                // The twin must link back to this wall and sector, lie in the other sector's
                // range, and run the other way between the same two points: its end is this wall's
                // start, and its start is this wall's end.
                sound = twin.nextwall == w && twin.nextsector == sector && nw >= other.wallptr &&
                        nw < int32_t(other.wallptr) + other.wallnum && twinEnd.x == wall.x &&
                        twinEnd.y == wall.y && twin.x == end.x && twin.y == end.y;
            }
            if (!sound) out.push_back({SectorFault::TwinLink, w});
        }
    }
    return true;
}

bool SectorFaultFinder::findContainment(const RecordsView& map, int32_t first, int32_t last,
                                        int64_t& budget, std::vector<SectorFaultAt>& out) {
    const WallRecord* walls = map.walls;
    const int32_t wallCount = map.wallCount;
    const int32_t n = last - first + 1;
    // Walls of loops with no area, short loops included, keep -1 and are never counted.
    loopOf_.assign(size_t(n), -1);
    for (size_t i = 0; i < loops_.size(); ++i)
        if (loops_[i].turn != 0)
            for (int32_t k = 0; k < loops_[i].count; ++k)
                loopOf_[size_t(loops_[i].first - first + k)] = int32_t(i);
    // Ranges of more than 64 walls look up only the walls near a point's x in the slabs, charged
    // by their entries; smaller ranges test every wall.
    const bool slabs = n > kSmallRange;
    if (slabs) {
        slabs_.build(walls, wallCount, first, last);
        budget -= slabs_.entries();
    }
    parity_.assign(loops_.size(), 0);
    onEdge_.assign(loops_.size(), 0);
    // Candidates are places in the range, slabs or not.
    std::vector<int32_t> all;
    if (!slabs)
        for (int32_t i = 0; i < n; ++i) all.push_back(i);

    // Depth of a point: +1 for each other outer loop and -1 for each other hole that holds it;
    // nothing when it lies on another loop's wall or corner, which a hole or an outer loop may
    // touch.
    auto depthAt = [&](int32_t self, double px, double py, bool& on) {
        const std::span<const int32_t> near = slabs ? slabs_.near(px) : std::span(all);
        budget -= int64_t(near.size());
        touched_.clear();
        for (const int32_t place : near) {
            const int32_t e = first + place;
            const int32_t j = loopOf_[size_t(place)];
            if (j < 0 || j == self) continue;
            const WallSegment s = wallSegment(walls, wallCount, e);
            // A point on another loop's wall or corner tells nothing about that loop; otherwise
            // each wall above the point flips its loop's parity, and an odd count means the loop
            // holds the point.
            if (segmentHoldsPoint(s, px, py) || (s.x1 == px && s.y1 == py) ||
                (s.x2 == px && s.y2 == py)) {
                onEdge_[size_t(j)] = 1;
            } else if (segmentAbovePoint(s, px, py)) {
                parity_[size_t(j)] ^= 1;
            } else {
                continue;
            }
            touched_.push_back(j);
        }
        int32_t depth = 0;
        on = false;
        // A loop may appear in touched_ more than once; clearing its parity and flag at its first
        // visit makes later visits add nothing and leaves both arrays zeroed for the next point.
        for (const int32_t j : touched_) {
            if (onEdge_[size_t(j)]) on = true;
            if (parity_[size_t(j)]) depth += loops_[size_t(j)].turn < 0 ? 1 : -1;
            parity_[size_t(j)] = onEdge_[size_t(j)] = 0;
        }
        return depth;
    };

    for (size_t i = 0; i < loops_.size(); ++i) {
        const StoredLoop& loop = loops_[i];
        if (loop.turn == 0) continue;
        for (int32_t k = 0; k < loop.count; ++k) {
            const WallRecord& a = walls[loop.first + k];
            const WallRecord& b = walls[loop.first + (k + 1) % loop.count];
            // Each wall gives two points, its start and its middle, so a loop whose corners all
            // lie on other loops' walls still has other points to test.
            const double points[2][2] = {{double(a.x), double(a.y)},
                                         {(double(a.x) + b.x) / 2, (double(a.y) + b.y) / 2}};
            bool bad = false;
            for (const auto& p : points) {
                bool on = false;
                const int32_t depth = depthAt(int32_t(i), p[0], p[1], on);
                if (budget < 0) return false;
                // A hole must be held by more outer loops than holes (depth 1 or more), and an
                // outer loop must not be (depth 0 or less): a hole inside the sector's only outer
                // loop has depth 1 and passes, while the same hole outside it has depth 0 and is
                // reported.
                if (!on && (loop.turn > 0 ? depth <= 0 : depth >= 1)) bad = true;
            }
            if (bad) {
                out.push_back({loop.turn > 0 ? SectorFault::HoleOutside : SectorFault::OuterInside,
                               loop.first + loop.count - 1});
                break;
            }
        }
    }
    return true;
}

bool SectorFaultFinder::findCrossings(const RecordsView& map, int32_t first, int32_t last,
                                      int64_t& budget, std::vector<SectorFaultAt>& out) {
    const WallRecord* walls = map.walls;
    const int32_t wallCount = map.wallCount;
    // A range outside the walls has no walls to pair, so it is not a stop of the search.
    if (first < 0 || last >= wallCount || last < first) return true;
    const size_t mark = out.size();
    auto test = [&](int32_t a, int32_t b) {
        if (wallsCrossOpenly(walls, wallCount, a, b))
            out.push_back({SectorFault::Crossing, std::min(a, b), std::max(a, b)});
    };
    boxes_.clear();
    for (int32_t w = first; w <= last; ++w) boxes_.push_back(wallBox(walls, wallCount, w));
    // pairs_ hands back places in boxes_, which are turned into wall numbers here; a false from it
    // is passed on as find's stop.
    if (!pairs_.forEach(boxes_, budget, [&](int32_t i, int32_t j) { test(first + i, first + j); }))
        return false;
    // Only the crossings appended here are sorted, by first wall and then by second, so their
    // order does not depend on the order in which pairs are visited.
    std::sort(out.begin() + std::ptrdiff_t(mark), out.end(),
              [](const SectorFaultAt& a, const SectorFaultAt& b) {
                  return a.wall != b.wall ? a.wall < b.wall : a.other < b.other;
              });
    return true;
}

}  // namespace korvel
