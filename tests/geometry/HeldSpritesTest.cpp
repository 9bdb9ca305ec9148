#include "geometry/HeldSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

// A room from (0, 0) to (1000, 1000), moved by `shift` along x (or left where it is), and a sprite
// of it taken from `from` to `to`: where the sprite ends.
TEST(HeldSprites, ASpriteItsSectorHeldGoesBackOnItsWallOrInsideNearWhereItWasPut) {
    struct Case {
        const char* name;
        IntPoint from;
        int32_t shift;
        IntPoint to, want;
    } cases[] = {
        {"rounded a unit off its wall, which stayed", {0, 500}, 0, {-1, 500}, {0, 500}},
        {"rounded off its corner, which stayed", {0, 0}, 0, {-1, -1}, {0, 0}},
        // Its own move: nothing its sector holds within two units, and its wall did not move.
        {"moved far off its wall alone", {0, 500}, 0, {-300, 500}, {-300, 500}},
        {"outside before", {-5, 500}, 0, {-4, 500}, {-4, 500}},
        {"still inside", {0, 500}, 0, {1, 500}, {1, 500}},
        // Three units from its moved wall: as far along it as before.
        {"left behind by its wall", {0, 500}, 10, {7, 500}, {10, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_unique<MapModel>();
        MapStore& room = model->map;
        MapBuilder b(room);
        b.addRoom(0, 0, 1000, 1000);
        const int32_t k = b.addSprite(c.from.x, c.from.y, 0, 0);
        const std::vector<int32_t> moving{k};
        HeldSprites held(room, moving);
        for (int32_t w = 0; w < room.wallCount; ++w) room.walls[w].x += c.shift;
        room.sprites[k].x = c.to.x;
        room.sprites[k].y = c.to.y;
        held.keepInSectors(room);
        EXPECT_EQ(room.sprites[k].x, c.want.x);
        EXPECT_EQ(room.sprites[k].y, c.want.y);
        EXPECT_EQ(room.sprites[k].sectnum, 0);
    }
}

}  // namespace
}  // namespace korvel::test
