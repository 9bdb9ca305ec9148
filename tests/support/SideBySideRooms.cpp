#include "support/SideBySideRooms.h"

#include <vector>

#include "support/MapBuilder.h"

namespace korvel::test {

namespace {

constexpr int32_t S = kSideBySideRoom;

// Where a shared side is split, from its left or upper end: a function of the side alone, so
// that both rooms along it split it alike. Horizontal sides are named by the room below them,
// vertical sides by the room to their right.
int32_t topSplit(int32_t c, int32_t r) {
    return 256 + 128 * ((c * 7 + r * 3) % 5);
}
int32_t leftSplit(int32_t c, int32_t r) {
    return 256 + 128 * ((c * 5 + r * 11) % 5);
}
// Some horizontal sides have a second vertex a little further on.
bool topSplitTwice(int32_t c, int32_t r) {
    return (c * 3 + r) % 4 == 0;
}

}  // namespace

void buildSideBySideRooms(MapStore& map, int32_t cols, int32_t rows) {
    MapBuilder build(map);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            const int32_t x = c * S, y = r * S, n = r * cols + c;
            std::vector<IntPoint> loop{{x, y}};
            const int32_t top = topSplit(c, r);
            loop.push_back({x + top, y});
            // A thin wall from the top side's vertex into the room and straight back.
            if (n % 5 == 2) {
                loop.push_back({x + top, y + 300});
                loop.push_back({x + top, y});
            }
            if (topSplitTwice(c, r)) loop.push_back({x + top + 128, y});
            loop.push_back({x + S, y});
            loop.push_back({x + S, y + leftSplit(c + 1, r)});
            loop.push_back({x + S, y + S});
            const int32_t bottom = topSplit(c, r + 1);
            if (topSplitTwice(c, r + 1)) loop.push_back({x + bottom + 128, y + S});
            loop.push_back({x + bottom, y + S});
            loop.push_back({x, y + S});
            loop.push_back({x, y + leftSplit(c, r)});
            const int32_t s = build.addSector(loop);
            if (n % 7 == 3) build.addRectHole(x + 416, y + 416, x + 608, y + 608);
            SectorRecord& sec = map.sectors[s];
            sec.floorz = ((r * 7 + c * 3) % 5) * 1024;
            sec.ceilingz = sec.floorz - 16384 - ((r + c) % 3) * 2048;
            sec.floorpicnum = int16_t(1 + (r + c) % 3);
            sec.floorshade = int8_t(n % 9);
            for (int32_t w = sec.wallptr; w < sec.wallptr + sec.wallnum; ++w) {
                map.walls[w].picnum = int16_t(4 + (c + r) % 3);
                map.walls[w].shade = int8_t((w + n) % 7);
            }
            build.addSprite(x + 128, y + S - 128, sec.floorz, s);
            build.addSprite(x + S - 128, y + S - 200, sec.floorz, s, 2);
        }
    build.link();
}

}  // namespace korvel::test
