// Lines of sight asked in a batch over a map that stays as it is must answer as scanLine does,
// line for line.
#include "geometry/LineOfSight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "support/SeededLightMaps.h"

namespace korvel::test {
namespace {

// Ends anywhere, on corners, on walls' middles and on the far side of openings; starts also at
// points between the integers; heights around the floors and ceilings.
TEST(SightLines, AnswerAsScanLineOnSeededMaps) {
    int32_t seen = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SeededLightMap seeded(seed + 1000);
        auto& map = seeded.map;
        const auto pick = [&](int32_t lo, int32_t hi) { return seeded.pick(lo, hi); };
        const auto point = [&](double& x, double& y) {
            const int32_t kind = pick(0, 3);
            const WallRecord& w = map->walls[pick(0, map->wallCount - 1)];
            if (kind == 0) {
                x = w.x;
                y = w.y;
            } else if (kind == 1) {
                const WallRecord& e =
                    map->walls[std::clamp<int32_t>(w.point2, 0, map->wallCount - 1)];
                x = (double(w.x) + e.x) / 2;
                y = (double(w.y) + e.y) / 2;
            } else {
                x = pick(-300, 6500);
                if (kind == 3) x += pick(0, 999) / 1000.0;
                y = pick(-300, 5500);
            }
        };
        const SightLines sight(*map);
        for (int32_t k = 0; k < 300; ++k) {
            double x1, y1, x2, y2;
            point(x1, y1);
            point(x2, y2);
            const double z1 = pick(-14000, 5000), z2 = pick(-14000, 5000);
            const int32_t s = pick(-1, map->sectorCount);
            const bool want = scanLine(*map, x1, y1, z1, s, x2, y2, z2);
            ASSERT_EQ(sight.scan(x1, y1, z1, s, x2, y2, z2), want)
                << "seed " << seed << " from " << x1 << "," << y1 << " to " << x2 << "," << y2;
            seen += want;
        }
    }
    EXPECT_GT(seen, 2000);  // both answers are well represented
    // An end that is no number is looked at as scanLine looks at it.
    auto map = std::make_unique<MapStore>();
    std::mt19937 rng(7);
    buildSeededLightMap(*map, rng);
    const double nan = std::nan("");
    EXPECT_EQ(SightLines(*map).scan(10, 10, -100, 0, nan, 20, -100),
              scanLine(*map, 10, 10, -100, 0, nan, 20, -100));
}

// A block's shadow may cover a point only where the line to it stops, to the last bit of the
// walk: lights on corners, a few units off them and anywhere, blocks from a point to hundreds of
// units wide next to walls and far off, on floors and ceilings with steps and slopes, in rooms
// with pillars, and in maps whose vertices have been knocked off the grid (slanted walls, rings
// that no longer meet).
TEST(SightLines, ShadowsCoverOnlyLinesThatStop) {
    int64_t covered = 0, asked = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeededLightMap seeded(seed + 2000);
        auto& map = seeded.map;
        const auto pick = [&](int32_t lo, int32_t hi) { return seeded.pick(lo, hi); };
        if (seed % 3 == 0)
            for (int32_t k = pick(1, 6); k > 0; --k) {
                WallRecord& w = map->walls[pick(0, map->wallCount - 1)];
                w.x += pick(-40, 40);
                w.y += pick(-40, 40);
            }
        const auto nearCorner = [&](int32_t& x, int32_t& y, int32_t spread) {
            const WallRecord& w = map->walls[pick(0, map->wallCount - 1)];
            x = w.x + pick(-spread, spread);
            y = w.y + pick(-spread, spread);
        };
        const SightLines sight(*map);
        for (int32_t k = 0; k < 40; ++k) {
            int32_t lx = pick(-100, 6200), ly = pick(-100, 5200);
            if (k % 3 == 0) nearCorner(lx, ly, k % 2 == 0 ? 0 : 4);
            const int32_t ls = pick(0, map->sectorCount - 1);
            const int32_t lz = map->sectors[ls].floorz - pick(-200, 3000);
            const SightLines::Origin from = sight.origin(lx, ly, ls);
            int32_t x0 = pick(-300, 6200), y0 = pick(-300, 5200);
            if (k % 4 == 1) nearCorner(x0, y0, 30);
            const int32_t step = pick(1, 12), columns = pick(1, 40), rows = pick(1, 20);
            SightLines::RunExits exits;
            sight.runExits(from, x0, x0 + (columns - 1) * step, y0, y0 + (rows - 1) * step, exits);
            const int32_t s = pick(0, map->sectorCount - 1);
            const bool ceiling = k % 5 == 0;
            const PlaneHeights plane = planeHeights(*map, s, ceiling);
            SightLines::Shadow shadow;
            sight.findShadow(from, exits, lz, plane, shadow);
            for (int32_t r = 0; r < rows; ++r) {
                const int32_t y = y0 + r * step;
                const bool wholeRow = shadow.coversRow(x0, x0 + (columns - 1) * step, y);
                for (int32_t c = 0; c < columns; ++c) {
                    const int32_t x = x0 + c * step;
                    if (!shadow.covers(x, y)) {
                        ASSERT_FALSE(wholeRow) << "seed " << seed << " at " << x << "," << y;
                        continue;
                    }
                    ++covered;
                    ASSERT_FALSE(scanLine(*map, lx, ly, lz, ls, x, y, plane.at(x, y)))
                        << "seed " << seed << " light " << lx << "," << ly << "," << lz
                        << " sector " << ls << " to " << x << "," << y;
                }
            }
            asked += int64_t(rows) * columns;
        }
    }
    EXPECT_GT(covered, asked / 20);  // the shadows are proved often enough to be tried
}

}  // namespace
}  // namespace korvel::test
