// Maps for comparing the batch queries of lines of sight and lighting with the one-at-a-time
// ones: rooms in a grid with steps in their floors and ceilings, slopes, pillars, sky and damage
// now and then, lights of both kinds in and out of their sectors, from a seeded generator.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "map/MapStore.h"
#include "support/MapBuilder.h"

namespace korvel::test {

inline void buildSeededLightMap(MapStore& map, std::mt19937& rng) {
    const auto pick = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    };
    MapBuilder build(map);
    const int32_t cols = pick(2, 6), rows = pick(2, 5), size = 256 * pick(1, 4);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            const int32_t x = c * size, y = r * size;
            // Sides split in the middle, so that openings are half a side.
            const int32_t s = build.addSector({{x, y},
                                               {x + size / 2, y},
                                               {x + size, y},
                                               {x + size, y + size / 2},
                                               {x + size, y + size},
                                               {x + size / 2, y + size},
                                               {x, y + size},
                                               {x, y + size / 2}});
            if (pick(0, 3) == 0)
                build.addRectHole(x + size / 4, y + size / 4, x + size / 2, y + size / 2 + 10);
            SectorRecord& sec = map.sectors[s];
            sec.floorz = pick(0, 4) * 1024;
            sec.ceilingz = sec.floorz - 8192 - pick(0, 3) * 2048;
            if (pick(0, 3) == 0) {
                sec.floorstat = kSurfaceSloped;
                sec.floorheinum = int16_t(pick(-2000, 2000));
            }
            if (pick(0, 4) == 0) {
                sec.ceilingstat = uint16_t(kSurfaceSloped | (pick(0, 1) ? kSurfaceParallax : 0));
                sec.ceilingheinum = int16_t(pick(-2000, 2000));
            }
        }
    build.link();
    // Now and then a sector whose ring is broken, which no line of sight enters.
    if (pick(0, 2) == 0) {
        const int32_t s = pick(0, map.sectorCount - 1);
        map.walls[map.sectors[s].wallptr].point2 = int16_t(map.wallCount + 5);
    }
    const int32_t width = cols * size, height = rows * size;
    for (int32_t k = pick(1, 6); k > 0; --k) {
        const int32_t sector = pick(-1, map.sectorCount);
        const int32_t x = pick(-100, width + 100), y = pick(-100, height + 100);
        const int32_t z = pick(-12000, 4000);
        const int32_t id = build.addSprite(x, y, z, std::max(sector, 0));
        SpriteRecord& sp = map.sprites[id];
        sp.sectnum = int16_t(sector);
        sp.shade = int8_t(pick(-20, 20));
        if (pick(0, 2) == 0) {
            sp.cstat = kSpriteWallAligned;
            sp.ang = int16_t(pick(0, 2047));
            sp.lotag = int16_t(pick(-600, 600));
            sp.hitag = int16_t(pick(0, 2) == 0 ? 0 : pick(1, 3000));
        }
        map.lightSprites[size_t(map.lightSpriteCount++)] = id;
    }
}

// A seeded light map with the generator that built it, which a test goes on drawing from.
struct SeededLightMap {
    explicit SeededLightMap(uint32_t seed) : rng(seed) { buildSeededLightMap(*map, rng); }
    int32_t pick(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    }
    std::unique_ptr<MapStore> map = std::make_unique<MapStore>();
    std::mt19937 rng;
};

}  // namespace korvel::test
