/*
 * Tests reordering. moveSectorSp moves a sector to a new index with its walls, and
 * setSectorFirstWall rotates which wall, or which loop, comes first. makeSelectedWallsFirst
 * applies that rotation to each selected wall while reporting progress. Since every operation
 * permutes the wall or sector arrays, the tests check where the corners land and that nextwall,
 * nextsector, sectnum, startSector and the selection flags are rewritten to the new numbers. The
 * last test repeats the moves with the arrays at full capacity.
 */
#include "geometry/SectorOrder.h"

#include <gtest/gtest.h>

#include "support/GridMaps.h"
#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

using SectorOrderTest = MapTest;

TEST_F(SectorOrderTest, MovingSectorZeroToTheEnd) {
    build.addGrid(0, 0, 4, 1, 100);
    build.addSprite(50, 50, 0, 0);
    build.addSprite(150, 50, 0, 1);
    build.addSprite(350, 50, 0, 3);
    build.link();
    map.sectorSelected[0] = map.wallSelected[1] = 1;
    map.selectedSectorCount = map.selectedWallCount = 1;
    map.startSector = 0;
    // Sectors 1..3 shift down by one and sector 0's walls move to 12..15, so the flag on wall 1
    // becomes the flag on wall 13. The sprites' sectnums 0, 1 and 3 become 3, 0 and 2.
    ASSERT_TRUE(moveSectorSp(map, m.events, 0, 3));
    EXPECT_EQ(map.sectors[3].wallptr, 12);
    EXPECT_EQ(map.walls[12].x, 0);
    EXPECT_EQ(map.walls[0].x, 100);
    EXPECT_EQ(map.sectorSelected[3], 1);
    EXPECT_EQ(map.wallSelected[13], 1);
    EXPECT_EQ(map.sprites[0].sectnum, 3);
    EXPECT_EQ(map.sprites[1].sectnum, 0);
    EXPECT_EQ(map.sprites[2].sectnum, 2);
    EXPECT_EQ(map.walls[13].nextsector, 0);  // faces the old sector 1
    EXPECT_EQ(map.walls[3].nextsector, 3);   // the old sector 1 faces the moved one
    EXPECT_EQ(map.startSector, 3);
    expectValid();
    // Moving from index 3 back to 0 must restore the original wall order and the sprites' sectors.
    ASSERT_TRUE(moveSectorSp(map, m.events, 3, 0));
    EXPECT_EQ(map.walls[0].x, 0);
    EXPECT_EQ(map.sprites[0].sectnum, 0);
    expectValid();
}

TEST_F(SectorOrderTest, SetFirstWallRotatesTheLoopAndRebuildsTheLinks) {
    build.addRoom(0, 0, 300, 300);
    build.addRectHole(100, 100, 200, 200);
    build.addRoom(100, 100, 200, 200);
    build.addRoom(300, 0, 400, 300);
    build.link();
    map.wallSelected[2] = 1;
    map.selectedWallCount = 1;
    // Wall 2 is the outer loop's corner (300, 300). Rotating by two keeps the loop's direction,
    // moves the flag on wall 2 to wall 0 and leaves the hole at 4..7. The link on the shared
    // right-hand wall is rebuilt to point at wall 15.
    ASSERT_TRUE(setSectorFirstWall(map, m.events, 0, 2));
    const IntPoint want[8] = {{300, 300}, {0, 300},   {0, 0},     {300, 0},
                              {100, 200}, {200, 200}, {200, 100}, {100, 100}};
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(map.walls[i].x, want[i].x) << i;
        EXPECT_EQ(map.walls[i].y, want[i].y) << i;
    }
    EXPECT_EQ(map.wallSelected[0], 1);
    EXPECT_EQ(map.walls[3].nextwall, 15);  // (300,0)->(300,300) against the room on the right
    EXPECT_EQ(map.walls[4].nextwall, 10);
    expectValid();
    // A hole's wall first: that loop leads, the outer loop follows it.
    ASSERT_TRUE(setSectorFirstWall(map, m.events, 0, 5));
    // Wall 5 is the hole's corner (200, 200). The hole now starts there at 0..3, and the outer
    // loop, still beginning at (300, 300), moves to 4..7.
    EXPECT_EQ(map.walls[0].x, 200);
    EXPECT_EQ(map.walls[0].y, 200);
    EXPECT_EQ(map.walls[4].x, 300);
    expectValid();
}

// Wall 2 of sector 0 and wall 7 of sector 1 both start at (100, 100). Each becomes its sector's
// first wall, with one progress step per selected wall.
TEST_F(SectorOrderTest, MakeSelectedWallsFirstReportsProgress) {
    build.addGrid(0, 0, 2, 1, 100);
    build.link();
    map.wallSelected[2] = map.wallSelected[7] = 1;
    map.selectedWallCount = 2;
    makeSelectedWallsFirst(map, m.events);
    EXPECT_EQ(m.events.progressTotal, 2);
    EXPECT_EQ(m.events.progressSteps, 2);
    EXPECT_FALSE(m.events.progressOpen) << "the bar is put away at the end";
    EXPECT_EQ(map.walls[0].x, 100);
    EXPECT_EQ(map.walls[0].y, 100);
    EXPECT_EQ(map.walls[4].x, 100);
    EXPECT_EQ(map.walls[4].y, 100);
    expectValid();
}

// The split-room grid fills both arrays. Moving the first sector to the last index and back, then
// rotating the last sector to wall kMaxWalls - 3, must work with no spare slot and leave the wall
// count unchanged.
TEST_F(SectorOrderTest, ReorderingAtFullCapacityStaysInTheArrays) {
    buildSplitRoomGrid(map, 64, 64, 4);
    ASSERT_TRUE(moveSectorSp(map, m.events, 0, kMaxSectors - 1));
    ASSERT_TRUE(moveSectorSp(map, m.events, kMaxSectors - 1, 0));
    ASSERT_TRUE(setSectorFirstWall(map, m.events, kMaxSectors - 1, kMaxWalls - 3));
    EXPECT_EQ(map.wallCount, kMaxWalls);
    expectValid();
}

}  // namespace
}  // namespace korvel::test
