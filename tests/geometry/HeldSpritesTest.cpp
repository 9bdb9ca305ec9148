#include "geometry/HeldSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "map/GeometryQueries.h"
#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

// A room (the square from (0, 0) to (1000, 1000) unless a case gives its corners), moved by
// `shift` along x (or left where it is), and a sprite of it taken from `from` to `to`: where the
// sprite ends. With `roomMoves` the transform moves every wall of the room with the sprite (by
// `shift`, which may be none), as a transform of the selected sectors does.
TEST(HeldSprites, ASpriteItsSectorHeldGoesBackOnItsWallOrInsideNearWhereItWasPut) {
    // Its slanted wall, from (0, 0) to (3998, 2000), passes (2001, 1001) 1/2235 of a unit outside.
    const std::vector<IntPoint> triangle{{0, 0}, {3998, 2000}, {0, 2000}};
    struct Case {
        const char* name;
        IntPoint from;
        int32_t shift;
        bool roomMoves;
        IntPoint to, want;
        std::vector<IntPoint> room = {};
    } cases[] = {
        {"rounded a unit off its wall, which stayed", {0, 500}, 0, false, {-1, 500}, {0, 500}},
        {"rounded off its corner, which stayed", {0, 0}, 0, false, {-1, -1}, {0, 0}},
        // Its own move: nothing its sector holds within two units, and its room did not move.
        {"moved far off its wall alone", {0, 500}, 0, false, {-300, 500}, {-300, 500}},
        {"outside before", {-5, 500}, 0, false, {-4, 500}, {-4, 500}},
        {"still inside", {0, 500}, 0, false, {1, 500}, {1, 500}},
        // Three units from its moved wall: as far along it as before.
        {"left behind by its wall", {0, 500}, 10, true, {7, 500}, {10, 500}},
        // Its room moved with it: held wherever it landed, at the nearest point it holds.
        {"thrown far off its wall with its room", {0, 500}, 0, true, {-300, 500}, {0, 500}},
        {"thrown beyond a wall from inside with its room", {5, 500}, 0, true, {-7, 503}, {0, 503}},
        {"thrown off a corner with its room", {3, 3}, 0, true, {-50, -40}, {0, 0}},
        {"left three units behind from inside", {2, 500}, 10, true, {7, 501}, {10, 501}},
        // Rounded off its slanted wall, which stayed, to within the edge tests' 0.001 of it, yet
        // outside it.
        {"a hair past its wall", {1999, 1000}, 0, false, {2001, 1001}, {2000, 1001}, triangle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_unique<MapModel>();
        MapStore& room = model->map;
        MapBuilder b(room);
        if (c.room.empty())
            b.addRoom(0, 0, 1000, 1000);
        else
            b.addSector(c.room);
        b.link();
        const int32_t k = b.addSprite(c.from.x, c.from.y, 0, 0);
        const std::vector<int32_t> moving{k};
        std::vector<int32_t> walls;
        for (int32_t w = 0; w < room.wallCount && c.roomMoves; ++w) walls.push_back(w);
        HeldSprites held(room, moving, walls);
        for (int32_t w = 0; w < room.wallCount; ++w) room.walls[w].x += c.shift;
        room.sprites[k].x = c.to.x;
        room.sprites[k].y = c.to.y;
        held.keepInSectors(room);
        EXPECT_EQ(room.sprites[k].x, c.want.x);
        EXPECT_EQ(room.sprites[k].y, c.want.y);
        EXPECT_EQ(room.sprites[k].sectnum, 0);
        if (c.roomMoves) EXPECT_EQ(pointInSectorExactly(room, c.want.x, c.want.y, 0), 1);
    }
}

}  // namespace
}  // namespace korvel::test
