// The benchmark scene's map: cols x rows rooms of 1024 units whose sides are split in the
// middle (8 walls each), every eighth with a pillar, varied heights, some sloped, some open to
// the sky, and sprites of every kind.
#pragma once

#include <cstdint>

#include "map/MapStore.h"
#include "support/MapBuilder.h"

namespace korvel::test {

// Adds all rooms as sectors first, then runs build.link(), then sets the wall pictures, and places
// the sprites last.
inline void buildPillarRooms(MapStore& map, int32_t cols, int32_t rows, int32_t spritesPerRoom) {
    MapBuilder build(map);
    constexpr int32_t S = 1024;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            const int32_t x = c * S, y = r * S;
            // Each room's outline has eight points, a corner and a side midpoint in turn, so each
            // side becomes two walls. Neighbouring rooms use the same coordinates along a shared
            // side.
            const int32_t s = build.addSector({{x, y},
                                               {x + S / 2, y},
                                               {x + S, y},
                                               {x + S, y + S / 2},
                                               {x + S, y + S},
                                               {x + S / 2, y + S},
                                               {x, y + S},
                                               {x, y + S / 2}});
            // Takes rooms whose row-major index modulo 8 is 3: with cols 4 these are (r 0, c 3)
            // and (r 2, c 3), index 11. Each gets a 200-unit square hole at its centre.
            if ((r * cols + c) % 8 == 3) build.addRectHole(x + 400, y + 400, x + 600, y + 600);
            SectorRecord& sec = map.sectors[s];
            // The floor is 0, 1024, 2048, 3072 or 4096; for r 1, c 2 it is ((7 + 6) % 5) * 1024 =
            // 3072.
            sec.floorz = ((r * 7 + c * 3) % 5) * 1024;
            // The ceiling z is 16384, 18432 or 20480 below the floor z; for r 1, c 2 it is 3072 -
            // 16384 - 0 = -13312.
            sec.ceilingz = sec.floorz - 16384 - ((r + c) % 3) * 2048;
            sec.floorpicnum = int16_t(1 + (r + c) % 3);
            // This test must match the parallax test below, so that only sky ceilings use picture
            // 4.
            sec.ceilingpicnum = (r + c) % 6 == 0 ? 4 : 2;
            if ((r + c) % 6 == 0) sec.ceilingstat = kSurfaceParallax;
            if ((r * 3 + c) % 7 == 0) {
                sec.floorstat = kSurfaceSloped;
                sec.floorheinum = 512;
            }
            sec.visibility = uint8_t((r * 13 + c) % 64);
        }
    build.link();
    // The masked case is taken only where nextwall is not negative, so a one-sided wall never gets
    // kWallMasked.
    for (int32_t w = 0; w < map.wallCount; ++w) {
        map.walls[w].picnum = int16_t(1 + w % 3);
        if (w % 17 == 0 && map.walls[w].nextwall >= 0) {
            map.walls[w].cstat = kWallMasked;
            map.walls[w].overpicnum = 3;
        }
    }
    const int32_t rooms = cols * rows;
    // Both loops stop once kMaxSprites is reached. Room s is taken to be sector s.
    for (int32_t s = 0; s < rooms && map.spriteCount < kMaxSprites; ++s)
        for (int32_t k = 0; k < spritesPerRoom && map.spriteCount < kMaxSprites; ++k) {
            // The k-th sprite sits 150 + 230k and 200 + 170k units into its room; for k 2 that is
            // (610, 540).
            const int32_t x = (s % cols) * S + 150 + 230 * k, y = (s / cols) * S + 200 + 170 * k;
            const int32_t id = build.addSprite(x, y, map.sectors[s].floorz, s, int16_t(1 + k % 3));
            SpriteRecord& sp = map.sprites[id];
            // The (k % 3) * 16 part cycles through 0, 16 and 32, and only the second sprite of
            // each room also gets kSpriteTranslucent.
            sp.cstat = uint16_t((k % 3) * 16 | (k == 1 ? kSpriteTranslucent : 0));
            sp.ang = int16_t(k * 300);
        }
}

}  // namespace korvel::test
