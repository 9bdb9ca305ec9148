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

HeldSprites::HeldSprites(const MapStore& map, std::span<const int32_t> sprites)
    : footingOf_(size_t(storedSprites(map)), -1), wallCount_(map.wallCount), budget_(kWorkBudget) {
    for (const int32_t k : sprites) {
        if (!isSprite(map, k) || footingOf_[size_t(k)] >= 0) continue;
        const SpriteRecord& sp = map.sprites[k];
        const int32_t s = sp.sectnum;
        if (!isSector(map, s) || !spend(map, s)) continue;
        Footing f{.sprite = k, .sector = s};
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
        if (f.wall < 0 && (!spend(map, s) || pointInSectorOrOnEdge(map, sp.x, sp.y, s) == 0))
            continue;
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
        if (pointInSectorOrOnEdge(map, c.x, c.y, sector) != 0) return c;
    }
    return std::nullopt;
}

void HeldSprites::keepInSector(MapStore& map, int32_t k) {
    if (k < 0 || size_t(k) >= footingOf_.size() || footingOf_[size_t(k)] < 0) return;
    const Footing& f = footings_[size_t(footingOf_[size_t(k)])];
    if (!isSprite(map, k) || map.sprites[k].sectnum != f.sector || !isSector(map, f.sector)) return;
    SpriteRecord& sp = map.sprites[k];
    if (!spend(map, f.sector) || pointInSectorOrOnEdge(map, sp.x, sp.y, f.sector) != 0) return;
    std::optional<IntPoint> to;
    // On its wall first, as far along it as before: the wall stays straight wherever a warp
    // bends the plane, and its corners were kept where they were rounded to or on the walls they
    // touched.
    if (f.wall >= 0 && map.wallCount == wallCount_ && isWall(map, f.wall) &&
        sectorOfWall(map, f.wall) == f.sector) {
        const IntPoint lo{map.walls[f.wall].x, map.walls[f.wall].y}, hi = endOf(map, f.wall);
        if (lo != f.lo || hi != f.hi)
            to = nearestHeld(
                map, f.sector,
                {lo.x + f.along * (double(hi.x) - lo.x), lo.y + f.along * (double(hi.y) - lo.y)});
    }
    if (!to) to = nearestHeld(map, f.sector, {double(sp.x), double(sp.y)});
    if (!to) return;
    sp.x = to->x;
    sp.y = to->y;
}

void HeldSprites::keepInSectors(MapStore& map) {
    for (const Footing& f : footings_) keepInSector(map, f.sprite);
}

}  // namespace korvel
