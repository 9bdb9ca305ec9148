#include "geometry/HeldSprites.h"

#include <algorithm>
#include <cmath>

#include "geometry/PathContacts.h"
#include "map/GeometryQueries.h"
#include "map/WallSegments.h"

namespace korvel {

namespace {

// Wall tests a transform may spend on its sprites; past it the rest are left as rounded.
constexpr int64_t kWorkBudget = 32'000'000;

// How far from its place a sprite may be put: a point and a wall's ends rounded each on its own
// part by up to that much.
constexpr double kReach = 2.0;

IntPoint endOf(const MapStore& map, int32_t w) {
    const WallRecord& e = map.walls[clampedPoint2(map.walls.data(), storedWalls(map), w)];
    return {e.x, e.y};
}

double distance(IntPoint p, DoublePoint q) {
    return std::hypot(double(p.x) - q.x, double(p.y) - q.y);
}

}  // namespace

HeldSprites::HeldSprites(const MapStore& map, std::span<const int32_t> sprites,
                         std::span<const int32_t> movedWalls)
    : footingOf_(size_t(storedSprites(map)), -1), wallCount_(map.wallCount), budget_(kWorkBudget) {
    std::vector<uint8_t> wallMoves(size_t(storedWalls(map)), 0);
    for (const int32_t w : movedWalls)
        if (isWall(map, w)) wallMoves[size_t(w)] = 1;
    // Per sector: -1 not yet asked, else whether every wall of it moves.
    std::vector<int8_t> sectorMoves(size_t(storedSectors(map)), -1);
    const auto movesWhole = [&](int32_t s) {
        int8_t& known = sectorMoves[size_t(s)];
        if (known < 0) {
            const ClampedWallSpan span = clampedWalls(map, s);
            known = span.last >= span.first ? 1 : 0;
            for (int32_t w = span.first; w <= span.last && known; ++w)
                if (!wallMoves[size_t(w)]) known = 0;
        }
        return known == 1;
    };
    for (const int32_t k : sprites) {
        if (!isSprite(map, k) || footingOf_[size_t(k)] >= 0) continue;
        const SpriteRecord& sp = map.sprites[k];
        const int32_t s = sp.sectnum;
        if (!isSector(map, s) || !spend(map, s)) continue;
        Footing f{.sprite = k, .sector = s, .sectorMoves = movesWhole(s)};
        const ClampedWallSpan span = clampedWalls(map, s);
        for (int32_t w = span.first; w <= span.last && f.wall < 0; ++w) {
            const WallRecord& a = map.walls[w];
            const IntPoint lo{a.x, a.y}, hi = endOf(map, w);
            const WallSegment seg{double(lo.x), double(lo.y), double(hi.x), double(hi.y)};
            if (!segmentOrStartHoldsPoint(seg, sp.x, sp.y)) continue;
            const double dx = seg.x2 - seg.x1, dy = seg.y2 - seg.y1, len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? ((sp.x - seg.x1) * dx + (sp.y - seg.y1) * dy) / len2 : 0;
            f.wall = w;
            f.lo = lo;
            f.hi = hi;
            f.along = std::clamp(t, 0.0, 1.0);
        }
        // No wall of the sector holds it: whether the sector does is the crossing count alone.
        if (f.wall < 0 && (!spend(map, s) || pointInSector(map, sp.x, sp.y, s) == 0)) continue;
        footingOf_[size_t(k)] = int32_t(footings_.size());
        footings_.push_back(f);
    }
}

bool HeldSprites::spend(const MapStore& map, int32_t sector) {
    const ClampedWallSpan span = clampedWalls(map, sector);
    budget_ -= std::max(1, span.last - span.first + 1);
    return budget_ >= 0;
}

std::optional<IntPoint> HeldSprites::nearestHeld(const MapStore& map, int32_t sector,
                                                 DoublePoint target) {
    std::vector<IntPoint> near = wholePointsNear(target, kReach);
    std::stable_sort(near.begin(), near.end(), [&](IntPoint a, IntPoint b) {
        return distance(a, target) < distance(b, target);
    });
    for (const IntPoint c : near) {
        if (!spend(map, sector)) return std::nullopt;
        if (pointInSectorExactly(map, c.x, c.y, sector) != 0) return c;
    }
    return std::nullopt;
}

std::optional<IntPoint> HeldSprites::nearestHeldAnywhere(const MapStore& map, int32_t sector,
                                                         DoublePoint target) {
    const ClampedWallSpan span = clampedWalls(map, sector);
    if (span.last < span.first || !spend(map, sector)) return std::nullopt;
    struct Beside {
        double distance;
        DoublePoint foot;  // the wall's point nearest to the target
    };
    std::vector<Beside> walls;
    walls.reserve(size_t(span.last - span.first + 1));
    // A corner lies on its wall, so the sector holds it: the search never comes back empty.
    std::optional<IntPoint> best;
    double bestDistance = 0;
    for (int32_t w = span.first; w <= span.last; ++w) {
        const IntPoint a{map.walls[w].x, map.walls[w].y}, b = endOf(map, w);
        if (!best || distance(a, target) < bestDistance) {
            best = a;
            bestDistance = distance(a, target);
        }
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::clamp(((target.x - a.x) * dx + (target.y - a.y) * dy) / len2, 0.0, 1.0)
                     : 0;
        const DoublePoint foot{a.x + t * dx, a.y + t * dy};
        walls.push_back({std::hypot(foot.x - target.x, foot.y - target.y), foot});
    }
    std::stable_sort(walls.begin(), walls.end(),
                     [](const Beside& a, const Beside& b) { return a.distance < b.distance; });
    // The floor beside the nearest walls, as long as a point beside one could still be nearer.
    for (const Beside& beside : walls) {
        if (beside.distance - kReach >= bestDistance) break;
        for (const IntPoint c : wholePointsNear(beside.foot, kReach)) {
            const double d = distance(c, target);
            if (d >= bestDistance) continue;
            if (!spend(map, sector)) return best;
            if (pointInSectorExactly(map, c.x, c.y, sector) == 0) continue;
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void HeldSprites::keepInSector(MapStore& map, int32_t k) {
    if (k < 0 || size_t(k) >= footingOf_.size() || footingOf_[size_t(k)] < 0) return;
    const Footing& f = footings_[size_t(footingOf_[size_t(k)])];
    if (!isSprite(map, k) || map.sprites[k].sectnum != f.sector || !isSector(map, f.sector)) return;
    SpriteRecord& sp = map.sprites[k];
    if (!spend(map, f.sector) || pointInSectorExactly(map, sp.x, sp.y, f.sector) != 0) return;
    // On its wall first, as far along it as before: the wall stays straight wherever a warp
    // bends the plane, and its corners were kept where they were rounded to or on the walls they
    // touched.
    std::optional<DoublePoint> onWall;
    if (f.wall >= 0 && map.wallCount == wallCount_ && isWall(map, f.wall) &&
        sectorOfWall(map, f.wall) == f.sector) {
        const IntPoint lo{map.walls[f.wall].x, map.walls[f.wall].y}, hi = endOf(map, f.wall);
        if (lo != f.lo || hi != f.hi)
            onWall = {lo.x + f.along * (double(hi.x) - lo.x),
                      lo.y + f.along * (double(hi.y) - lo.y)};
    }
    const DoublePoint rounded{double(sp.x), double(sp.y)};
    std::optional<IntPoint> to;
    if (onWall) to = nearestHeld(map, f.sector, *onWall);
    if (!to) to = nearestHeld(map, f.sector, rounded);
    if (!to && f.sectorMoves) to = nearestHeldAnywhere(map, f.sector, onWall.value_or(rounded));
    if (!to) return;
    sp.x = to->x;
    sp.y = to->y;
}

void HeldSprites::keepInSectors(MapStore& map) {
    for (const Footing& f : footings_) keepInSector(map, f.sprite);
}

}  // namespace korvel
