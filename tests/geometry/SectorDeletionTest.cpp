/*
 * Tests sector and loop deletion on small built maps through the shared map fixture. deleteSector
 * removes a sector together with the sprites whose sectnum is that sector. deleteSectorWos keeps
 * those sprites and places them again by position. deleteLoop removes one loop, or the whole
 * sector when that loop is its only one. Each test checks how later walls and sectors are
 * renumbered, how neighbours' nextwall and nextsector links and the per-wall flag arrays follow
 * them, and then runs the invariant check. Out-of-range numbers and a loop that is not one run
 * must leave the map unchanged.
 */
#include "geometry/SectorDeletion.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/ShapeCompletion.h"
#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

using SectorDeletionTest = MapTest;

// The grid gives sector k walls 4k..4k+3. Removing the last sector shortens the wall array to 8
// without shifting anything before it, so only links into the removed walls need clearing.
TEST_F(SectorDeletionTest, DeletingTheLastSectorUnlinksItsNeighbours) {
    build.addGrid(0, 0, 3, 1, 100);
    build.link();
    ASSERT_EQ(map.walls[5].nextwall, 11);
    ASSERT_TRUE(deleteSector(map, m.events, 2));
    EXPECT_EQ(map.sectorCount, 2);
    EXPECT_EQ(map.wallCount, 8);
    EXPECT_EQ(map.sectors[0].wallptr, 0);
    EXPECT_EQ(map.sectors[1].wallptr, 4);
    EXPECT_EQ(map.walls[5].nextwall, -1);
    EXPECT_EQ(map.walls[5].nextsector, -1);
    EXPECT_EQ(map.walls[1].nextwall, 7);
    EXPECT_EQ(m.events.renumberings, 1);
    // Only a command's snapshot offers undo.
    EXPECT_EQ(map.undoState, UndoState::Nothing);
    expectValid();
}

// Each pass builds a fresh model, so the keeping and the deleting variant start from identical
// maps.
TEST_F(SectorDeletionTest, SpritesOfADeletedSectorAreKeptOrDeleted) {
    for (bool keep : {true, false}) {
        MapModel one;
        MapBuilder b(one.map);
        b.addRoom(0, 0, 100, 100);
        b.addRoom(50, 0, 150, 100);  // overlaps sector 0 from x = 50
        b.addRoom(300, 0, 400, 100);
        b.addSprite(75, 50, -10, 0);   // in sector 0 and in sector 1
        b.addSprite(20, 50, -10, 0);   // in sector 0 only
        b.addSprite(350, 50, -10, 2);  // in sector 2, which becomes 1
        // The selected sprite has sectnum 0, so when deleteSector removes it, the selected-sprite
        // count must drop to zero as well.
        one.map.spriteSelected[1] = 1;
        one.map.selectedSpriteCount = 1;
        b.link();
        if (keep) {
            // Every sector after the deleted one shifts down by one. The sprites whose sectnum
            // pointed at the deleted sector are looked up again by position.
            ASSERT_TRUE(deleteSectorWos(one.map, one.events, 0));
            EXPECT_EQ(one.map.spriteCount, 3);
            EXPECT_EQ(one.map.sprites[0].sectnum, 0);  // found again: the old sector 1
            EXPECT_EQ(one.map.sprites[1].sectnum, 0);  // in no sector: sector 0
            EXPECT_EQ(one.map.sprites[2].sectnum, 1);
        } else {
            // Both sprites with sectnum 0 go with the sector, the selected one included, leaving
            // only the sprite of the former sector 2.
            ASSERT_TRUE(deleteSector(one.map, one.events, 0));
            EXPECT_EQ(one.map.spriteCount, 1);
            EXPECT_EQ(one.map.sprites[0].sectnum, 1);
            EXPECT_EQ(one.map.selectedSpriteCount, 0);
        }
        EXPECT_EQ(describeViolations(checkMapInvariants(one.map)), "");
    }
}

// -1 is negative, while 1 and 5000 are past the only sector. Both functions must return false, and
// snapshotDifference must find nothing changed.
TEST_F(SectorDeletionTest, NumbersOutsideTheSectorsAreIgnored) {
    build.addRoom(0, 0, 100, 100);
    const MapStore before = map;
    for (int32_t s : {-1, 1, 5000}) {
        EXPECT_FALSE(deleteSector(map, m.events, s));
        EXPECT_FALSE(deleteSectorWos(map, m.events, s));
    }
    EXPECT_EQ(snapshotDifference(before, map), "");
}

TEST_F(SectorDeletionTest, EverySelectionFlagOfTheDeletedWallsIsCountedOff) {
    build.addGrid(0, 0, 3, 1, 100);
    build.link();
    for (int32_t w : {4, 6}) map.wallSelected[w] = 1;
    for (int32_t w : {5, 7, 9}) map.vertexSelected[w] = 1;
    map.wallIgnored[9] = 2;
    map.selectedWallCount = 2;
    map.selectedVertexCount = 3;
    // Sector 1 owns walls 4..7, so the wall flags on 4 and 6 and the vertex flags on 5 and 7 go
    // with it. That leaves 2 - 2 = 0 selected walls and 3 - 2 = 1 selected vertex.
    ASSERT_TRUE(deleteSectorWos(map, m.events, 1));
    EXPECT_EQ(map.selectedWallCount, 0);
    EXPECT_EQ(map.selectedVertexCount, 1);
    EXPECT_EQ(map.vertexSelected[5], 1);  // wall 9 moved down to 5 with its flags
    EXPECT_EQ(map.wallIgnored[5], 2);
    expectValid();
}

// With a wallptr of -300 and a wallnum of 9000, the range is expected to be worked out from
// sectors 0 and 2, so exactly walls 4..7 are removed. Sector 2's walls then start at 4, with its
// first corner at x = 200.
TEST_F(SectorDeletionTest, ADamagedWallRangeIsTakenFromTheNeighbours) {
    build.addGrid(0, 0, 3, 1, 100);
    build.link();
    map.sectors[1].wallptr = -300;
    map.sectors[1].wallnum = 9000;
    ASSERT_TRUE(deleteSectorWos(map, m.events, 1));
    EXPECT_EQ(map.wallCount, 8);
    EXPECT_EQ(map.sectors[1].wallptr, 4);
    EXPECT_EQ(map.walls[4].x, 200);
    expectValid();
}

TEST_F(SectorDeletionTest, DeletingLoops) {
    build.addRoom(0, 0, 300, 300);
    build.addRectHole(100, 100, 200, 200);
    build.addRoom(100, 100, 200, 200);  // the island that fills the hole
    build.addRoom(500, 0, 600, 100);
    build.addSprite(500 + 50, 50, 0, 2);
    build.link();
    // Before the first deletion, walls 0..3 are sector 0's outer loop, 4..7 its hole, 8..11 the
    // island sector 1, and 12..15 sector 2. The flags on 5 and 6 lie in the hole and those on 8
    // lie on the island, so the test can see which flags vanish and which shift down by four.
    map.wallSelected[5] = 1;
    map.vertexSelected[6] = map.vertexSelected[8] = 1;
    map.selectedWallCount = 1;
    map.selectedVertexCount = 2;
    map.selectedLoopCount = 1;
    map.wallIgnored[8] = 1;
    // A hole: the sector stays, the island's walls lose their twins.
    EXPECT_EQ(deleteLoop(map, m.events, 6), LoopDeletion::Loop);
    EXPECT_EQ(map.sectorCount, 3);
    EXPECT_EQ(map.sectors[0].wallnum, 4);
    // The island's walls 8..11 slide down to 4..7. The vertex flag and the wallIgnored value on
    // wall 8 follow it to wall 4, while the flags on 5 and 6 go with the hole.
    EXPECT_EQ(map.sectors[1].wallptr, 4);
    EXPECT_EQ(map.walls[4].nextwall, -1);
    EXPECT_EQ(map.selectedWallCount, 0);
    EXPECT_EQ(map.selectedVertexCount, 1);
    EXPECT_EQ(map.vertexSelected[4], 1);
    EXPECT_EQ(map.wallIgnored[4], 1);
    EXPECT_EQ(map.selectedLoopCount, 0);
    ASSERT_EQ(m.events.sparks.size(), 4u) << "sparks along each wall of the hole";
    EXPECT_EQ(m.events.sparks[0].kind, Sparks::Kind::AlongWall);
    expectValid();
    // The only loop: the sector goes, its sprite stays.
    EXPECT_EQ(deleteLoop(map, m.events, 9), LoopDeletion::Sector);
    // After the first deletion, sector 2 holds walls 8..11, so wall 9 names its only loop. The
    // sprite at (550, 50) then lies in no sector and falls back to sector 0.
    EXPECT_EQ(map.sectorCount, 2);
    EXPECT_EQ(map.spriteCount, 1);
    EXPECT_EQ(map.sprites[0].sectnum, 0);
    expectValid();
}

// The rooms are left unlinked, and wall 1 jumps to wall 3, so the walk from wall 0 closes after
// three walls while the sector still lists four. Refusing must report the damaged-map message and
// change nothing.
TEST_F(SectorDeletionTest, ALoopThatIsNotOneRunIsRefused) {
    build.addRoom(0, 0, 100, 100);
    build.addRoom(200, 0, 300, 100);
    map.walls[1].point2 = 3;  // 0 -> 1 -> 3 -> 0: closed, but wall 2 is left out
    const MapStore before = map;
    EXPECT_EQ(deleteLoop(map, m.events, 0), LoopDeletion::Refused);
    EXPECT_EQ(snapshotDifference(before, map), "");
    EXPECT_EQ(m.events.statusNumbers(), std::vector<int32_t>{kMsgDamagedMap});
}

}  // namespace
}  // namespace korvel::test
