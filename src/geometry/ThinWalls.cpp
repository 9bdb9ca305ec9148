#include "geometry/ThinWalls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <unordered_map>

#include "map/SectorFaults.h"

namespace korvel {

namespace {

__extension__ typedef __int128 Wide;

// Pair tests a transform may spend on its thin walls; past it the rest are left as rounded and
// carried.
constexpr int64_t kPairBudget = 4'000'000;

IntPoint pointOf(const WallRecord& w) {
    return {w.x, w.y};
}

// How many walls of the tip's sector the two walls of the thin wall cross; -1 when the sector's
// walls cannot be walked or the budget is spent.
int32_t crossingsAt(const MapStore& map, int32_t into, int32_t tip, int64_t& budget) {
    const int32_t s = sectorOfWall(map, tip);
    const int32_t walls = storedWalls(map);
    if (s < 0) return -1;
    const int32_t first = map.sectors[s].wallptr, end = first + map.sectors[s].wallnum;
    if (first < 0 || end > walls || end <= first) return -1;
    budget -= 2 * int64_t(end - first);
    if (budget < 0) return -1;
    int32_t n = 0;
    for (int32_t j = first; j < end; ++j) {
        if (j == into || j == tip) continue;
        n += wallsCrossOpenly(map.walls.data(), walls, into, j);
        n += wallsCrossOpenly(map.walls.data(), walls, tip, j);
    }
    return n;
}

}  // namespace

ThinWallTips::ThinWallTips(const MapStore& map, std::span<const int32_t> movedWalls) {
    const int32_t walls = storedWalls(map);
    std::vector<uint8_t> moved(size_t(walls), 0);
    for (const int32_t w : movedWalls)
        if (w >= 0 && w < walls) moved[size_t(w)] = 1;
    std::vector<int32_t> prevOf(size_t(walls), -1);
    for (int32_t w = 0; w < walls; ++w) {
        const int32_t p2 = map.walls[w].point2;
        if (p2 >= 0 && p2 < walls) prevOf[size_t(p2)] = w;
    }
    for (const int32_t t : movedWalls) {
        if (t < 0 || t >= walls) continue;
        const int32_t into = prevOf[size_t(t)], back = map.walls[t].point2;
        if (into < 0 || back < 0 || back >= walls || into == back || back == t) continue;
        if (!moved[size_t(into)] || !moved[size_t(back)]) continue;
        const IntPoint p = pointOf(map.walls[into]), a = pointOf(map.walls[t]),
                       n = pointOf(map.walls[back]);
        if (!turnsBack(p, a, n)) continue;
        const Wide dot = Wide(int64_t(a.x) - p.x) * (int64_t(n.x) - p.x) +
                         Wide(int64_t(a.y) - p.y) * (int64_t(n.y) - p.y);
        tips_.push_back({into, t, back, dot > 0, true, 0});
    }
    if (tips_.empty()) return;
    // A tip that other moved walls start at too (thin walls meeting there) is left where the
    // transform puts it: moving it alone would part them. Walls that stay behind part from it
    // anyway.
    std::unordered_map<uint64_t, int32_t> starts;
    for (const Tip& tip : tips_)
        starts.emplace(pointKey(pointOf(map.walls[tip.tip])), 0);
    for (const int32_t w : movedWalls) {
        if (w < 0 || w >= walls) continue;
        auto it = starts.find(pointKey(pointOf(map.walls[w])));
        if (it != starts.end()) ++it->second;
    }
    int64_t budget = kPairBudget;
    for (Tip& tip : tips_) {
        tip.snappable = starts[pointKey(pointOf(map.walls[tip.tip]))] == 1;
        tip.crossings = crossingsAt(map, tip.into, tip.tip, budget);
        if (tip.crossings < 0) tip.snappable = false;
    }
}

std::vector<IntPoint> ThinWallTips::keepThin(MapStore& map) const {
    int64_t budget = kPairBudget;
    // A tip set right may put another's walls right too: a second round settles those.
    for (int32_t round = 0; round < 2; ++round)
        for (const Tip& tip : tips_) {
            if (!tip.snappable) continue;
            WallRecord& at = map.walls[tip.tip];
            const IntPoint p = pointOf(map.walls[tip.into]), a = pointOf(at),
                           n = pointOf(map.walls[tip.back]);
            if (a == p || a == n) continue;
            const auto fits = [&] {
                const int32_t now = crossingsAt(map, tip.into, tip.tip, budget);
                return now >= 0 && now <= tip.crossings;
            };
            if (turnsBack(p, a, n) && fits()) continue;
            bool kept = false;
            const std::vector<IntPoint> tries = candidates(tip, p, a, n);
            for (const IntPoint c : tries) {
                at.x = c.x;
                at.y = c.y;
                if (fits()) {
                    kept = true;
                    break;
                }
            }
            if (!kept) {
                at.x = a.x;
                at.y = a.y;
            }
        }
    // The thin walls left off their lines, or crossing more than their source's did, carry its
    // warning.
    std::vector<IntPoint> carried;
    for (const Tip& tip : tips_) {
        const IntPoint p = pointOf(map.walls[tip.into]), a = pointOf(map.walls[tip.tip]),
                       n = pointOf(map.walls[tip.back]);
        const int32_t now = tip.crossings < 0 ? -1 : crossingsAt(map, tip.into, tip.tip, budget);
        if (!turnsBack(p, a, n) || now < 0 || now > tip.crossings) carried.push_back(a);
    }
    return carried;
}

std::vector<IntPoint> ThinWallTips::candidates(const Tip& tip, IntPoint p, IntPoint a, IntPoint n) {
    std::vector<IntPoint> out;
    if (p == n) {
        // A wall that comes back to its foot stays thin wherever its tip goes: where it was
        // rounded to, or a unit aside, clear of what it only touched.
        for (const IntPoint d :
             {IntPoint{0, 0}, IntPoint{1, 0}, IntPoint{-1, 0}, IntPoint{0, 1}, IntPoint{0, -1},
              IntPoint{1, 1}, IntPoint{-1, 1}, IntPoint{1, -1}, IntPoint{-1, -1}}) {
            const int64_t x = int64_t(a.x) + d.x, y = int64_t(a.y) + d.y;
            if (in32(x) && in32(y) && !(x == p.x && y == p.y))
                out.push_back({int32_t(x), int32_t(y)});
        }
        return out;
    }
    // The whole points of the line through p and n lie a step u apart.
    const int64_t dx = int64_t(n.x) - p.x, dy = int64_t(n.y) - p.y;
    const int64_t g = std::gcd(std::llabs(dx), std::llabs(dy));
    const int64_t ux = dx / g, uy = dy / g;
    const double along = (double(int64_t(a.x) - p.x) * ux + double(int64_t(a.y) - p.y) * uy) /
                         (double(ux) * ux + double(uy) * uy);
    const double length = std::min(std::hypot(double(a.x) - p.x, double(a.y) - p.y),
                                   std::hypot(double(a.x) - n.x, double(a.y) - n.y));
    const double reach = std::max(2.0, length / 4);
    // Steps from p on the tip's side of both corners, nearest first.
    const int64_t k0 = std::llround(along);
    std::vector<int64_t> steps{k0, k0 - 1, k0 + 1, tip.beyondBack ? g + 1 : -1};
    std::sort(steps.begin(), steps.end(), [&](int64_t x, int64_t y) {
        return std::fabs(double(x) - along) < std::fabs(double(y) - along);
    });
    for (const int64_t k : steps) {
        if (tip.beyondBack ? k <= g : k >= 0) continue;
        const int64_t cx = p.x + k * ux, cy = p.y + k * uy;
        if (!in32(cx) || !in32(cy)) continue;
        if (std::hypot(double(cx) - a.x, double(cy) - a.y) > reach) break;
        out.push_back({int32_t(cx), int32_t(cy)});
    }
    return out;
}

}  // namespace korvel
