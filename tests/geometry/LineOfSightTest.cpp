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
        auto map = std::make_unique<MapStore>();
        std::mt19937 rng(seed + 1000);
        buildSeededLightMap(*map, rng);
        const auto pick = [&](int32_t lo, int32_t hi) {
            return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
        };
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

}  // namespace
}  // namespace korvel::test
