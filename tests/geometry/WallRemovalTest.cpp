#include "geometry/WallRemoval.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/MapInvariants.h"
#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

using WallRemovalTest = MapTest;

TEST_F(WallRemovalTest, DeleteWallSngRemovesDegenerateSectors) {
    // A triangle keeps two walls: it goes with its sprites.
    build.addSector({{0, 0}, {100, 0}, {0, 100}});
    build.addRoom(200, 0, 300, 100);
    build.addSprite(20, 20, 0, 0);
    build.addSprite(250, 50, 0, 1);
    build.link();
    ASSERT_TRUE(deleteWallSng(map, m.events, 1));
    EXPECT_EQ(map.sectorCount, 1);
    EXPECT_EQ(map.spriteCount, 1);
    EXPECT_EQ(map.sprites[0].sectnum, 0);
    EXPECT_EQ(map.sectors[0].wallptr, 0);
    expectValid();

    // A sector that already has two walls goes, and keeps its sprites, found again by position.
    MapModel two;
    MapBuilder b(two.map);
    b.addRoom(0, 0, 400, 400);
    b.addSector({{100, 100}, {200, 200}});
    b.addSprite(150, 150, 0, 1);
    b.link();
    ASSERT_TRUE(deleteWallSng(two.map, two.events, 5));
    EXPECT_EQ(two.map.sectorCount, 1);
    EXPECT_EQ(two.map.spriteCount, 1);
    EXPECT_EQ(two.map.sprites[0].sectnum, 0);
    EXPECT_EQ(describeViolations(checkMapInvariants(two.map)), "");
}

TEST_F(WallRemovalTest, DeleteWallSngClosesTheLoopOverTheGap) {
    build.addSector({{0, 0}, {100, 0}, {150, 50}, {100, 100}, {0, 100}});
    build.addRoom(500, 0, 600, 100);
    build.link();
    map.wallSelected[4] = map.vertexSelected[4] = 1;
    map.selectedWallCount = map.selectedVertexCount = 1;
    ASSERT_TRUE(deleteWallSng(map, m.events, 4));  // the last wall of the loop
    EXPECT_EQ(map.walls[3].point2, 0);
    EXPECT_EQ(map.sectors[1].wallptr, 4);
    EXPECT_EQ(map.selectedWallCount, 0);
    EXPECT_EQ(map.selectedVertexCount, 0);
    EXPECT_EQ(m.events.renumberings, 1);
    EXPECT_EQ(m.events.sparks, (std::vector<Sparks>{{Sparks::Kind::AtPoint, 0, 100}}));
    expectValid();
}

TEST_F(WallRemovalTest, DeleteWallSngCutsTheLinkOfTheWallThatNowEndsElsewhere) {
    // Deleting wall 2 of sector 0 stretches wall 1 to wall 2's end; wall 1's former twin no
    // longer runs between its points and is let go on both sides.
    build.addSector({{0, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 100}});
    build.addSector({{100, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 50}});
    build.link();
    ASSERT_EQ(map.walls[1].nextwall, 9);
    ASSERT_TRUE(deleteWallSng(map, m.events, 2));
    EXPECT_EQ(map.walls[1].nextwall, -1);
    EXPECT_EQ(map.walls[8].nextwall, -1);
    expectValid();
}

TEST_F(WallRemovalTest, DeleteWallMergesBothSidesAtTheRoundedMidpoint) {
    build.addRoom(0, 0, 101, 101);
    build.addRoom(101, 0, 200, 101);
    build.addRoom(101, 101, 200, 200);  // shares the vertex (101, 101)
    build.link();
    ASSERT_TRUE(deleteWall(map, m.events, 1, false));  // (101,0) -> (101,101)
    EXPECT_EQ(map.wallCount, 10);
    EXPECT_EQ(map.sectors[0].wallnum, 3);
    EXPECT_EQ(map.sectors[1].wallnum, 3);
    EXPECT_EQ(map.walls[1].x, 101);
    EXPECT_EQ(map.walls[1].y, 50);
    // The third room's corner moved with the shared vertex.
    EXPECT_EQ(map.walls[6].x, 101);
    EXPECT_EQ(map.walls[6].y, 50);
    EXPECT_EQ(map.movedWallCount, 0);
    expectValid();
}

TEST_F(WallRemovalTest, DragListFollowsWallDeletions) {
    build.addGrid(0, 0, 3, 1, 100);
    build.link();
    struct Case {
        int32_t deleted;
        std::vector<int16_t> want;
    } cases[] = {{5, {8}}, {7, {5, 8}}};
    for (const auto& c : cases) {
        MapModel one;
        MapBuilder b(one.map);
        b.addGrid(0, 0, 3, 1, 100);
        one.map.movedWallCount = 2;
        one.map.wallMoveState[0] = 5;
        one.map.wallMoveState[1] = 9;
        ASSERT_TRUE(deleteWallSng(one.map, one.events, c.deleted));
        std::vector<int16_t> list(one.map.wallMoveState.begin(),
                                  one.map.wallMoveState.begin() + one.map.movedWallCount);
        EXPECT_EQ(list, c.want) << "deleting " << c.deleted;
    }
}

}  // namespace
}  // namespace korvel::test
