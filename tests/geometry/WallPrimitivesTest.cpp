#include "geometry/WallPrimitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "map/WallTables.h"
#include "support/GridMaps.h"
#include "support/MapInvariants.h"
#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

using WallPrimitivesTest = MapTest;

// Two rooms side by side sharing the wall x = 100 (walls 1 and 7), and a third room apart.
void twoRoomsAndOne(MapBuilder& b) {
    b.addRoom(0, 0, 100, 100);    // walls 0..3; wall 1 runs (100,0) -> (100,100)
    b.addRoom(100, 0, 200, 100);  // walls 4..7; wall 7 runs (100,100) -> (100,0)
    b.addRoom(500, 0, 600, 100);  // walls 8..11
    b.link();
}

TEST_F(WallPrimitivesTest, InsertVertexIntoAOneSidedWall) {
    twoRoomsAndOne(build);
    map.walls[0].picnum = 77;
    map.walls[0].cstat = 5;
    map.wallSelected[0] = 1;
    map.selectedWallCount = 1;
    ASSERT_TRUE(insertVertex(map, m.events, 0, 50, 0, false));
    EXPECT_EQ(map.sectors[0].wallnum, 5);
    EXPECT_EQ(map.sectors[1].wallptr, 5);
    EXPECT_EQ(map.sectors[2].wallptr, 9);
    EXPECT_EQ(map.walls[0].point2, 1);
    EXPECT_EQ(map.walls[1].x, 50);
    EXPECT_EQ(map.walls[1].picnum, 77);
    EXPECT_EQ(map.walls[1].cstat, 5);
    EXPECT_EQ(map.walls[1].point2, 2);
    EXPECT_EQ(map.wallSelected[1], 0);  // the new wall is not selected; the count stays right
    EXPECT_EQ(map.mapModified, MapModifiedState::Unmodified) << "the edit's business";
    // The shared wall moved up by one and is still linked both ways.
    EXPECT_EQ(map.walls[2].nextwall, 8);
    EXPECT_EQ(map.walls[8].nextwall, 2);
    expectValid();
}

TEST_F(WallPrimitivesTest, InsertVertexIntoASharedWallSplitsAndRelinksBothSides) {
    twoRoomsAndOne(build);
    for (int32_t w : {1, 7}) {
        MapModel fresh;
        MapBuilder b(fresh.map);
        twoRoomsAndOne(b);
        ASSERT_TRUE(insertVertex(fresh.map, fresh.events, w, 100, 40, true));
        const MapStore& r = fresh.map;
        EXPECT_EQ(r.wallCount, 14);
        // Sector 0: walls 1 (100,0)->(100,40) and 2 (100,40)->(100,100); sector 1 (walls 5..9):
        // 8 (100,100)->(100,40) and 9 (100,40)->(100,0).
        EXPECT_EQ(r.walls[2].x, 100);
        EXPECT_EQ(r.walls[2].y, 40);
        EXPECT_EQ(r.walls[9].y, 40);
        EXPECT_EQ(r.walls[1].nextwall, 9);
        EXPECT_EQ(r.walls[2].nextwall, 8);
        EXPECT_EQ(r.walls[8].nextwall, 2);
        EXPECT_EQ(r.walls[9].nextwall, 1);
        EXPECT_EQ(r.walls[1].xrepeat, 0);  // squared: 40 units long
        EXPECT_EQ(describeViolations(checkMapInvariants(r)), "") << "wall " << w;
    }
}

TEST_F(WallPrimitivesTest, InsertWallAfterCutsTheFormerTwinLoose) {
    twoRoomsAndOne(build);
    ASSERT_TRUE(insertWallAfter(map, m.events, 1, 100, 30));
    EXPECT_EQ(map.walls[1].nextwall, -1);
    EXPECT_EQ(map.walls[2].nextwall, -1);
    EXPECT_EQ(map.walls[8].nextwall, -1);  // the old twin no longer names a wall that is gone
    EXPECT_EQ(map.walls[8].nextsector, -1);
    expectValid();
}

TEST_F(WallPrimitivesTest, InsertingAtAnEndPointChangesNothing) {
    twoRoomsAndOne(build);
    const MapStore before = map;
    EXPECT_FALSE(insertVertex(map, m.events, 1, 100, 0, false));
    EXPECT_FALSE(insertVertex(map, m.events, 1, 100, 100, false));
    EXPECT_EQ(snapshotDifference(before, map), "");
}

TEST_F(WallPrimitivesTest, DeleteVertexRelinksTheWallsThatEndedThere) {
    build.addSector({{0, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 100}});
    build.addSector({{100, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 50}});
    build.link();
    ASSERT_TRUE(deleteVertex(map, m.events, 2));  // (100, 50), on both sides
    EXPECT_EQ(map.wallCount, 8);
    EXPECT_EQ(map.walls[1].nextwall, 7);
    EXPECT_EQ(map.walls[7].nextwall, 1);
    EXPECT_EQ(map.movedWallCount, 0);
    expectValid();
}

// Deleting a corner of a triangular pillar leaves its hole with two walls: that loop goes too,
// and a pillar that is a sector of its own goes with its sprites. A sector whose outer loop goes
// that way has no area left and goes with it. A room apart (sector 0) stays as it was.
TEST_F(WallPrimitivesTest, DeleteVertexRemovesALoopLeftWithFewerThanThreeWalls) {
    const std::vector<IntPoint> pillar = {{100, 100}, {200, 100}, {150, 200}};
    struct Case {
        const char* what;
        std::function<void(MapBuilder&)> build;
        IntPoint corner;
        int32_t sectors, walls, sprites;
    };
    const std::vector<Case> cases = {
        {"the hole of a solid pillar",
         [&](MapBuilder& b) {
             b.addRoom(0, 0, 400, 400);
             b.addHole(pillar);
         },
         {200, 100},
         2,
         8,
         2},
        {"a pillar sector in its hole",
         [&](MapBuilder& b) {
             b.addRoom(0, 0, 400, 400);
             b.addHole(pillar);
             b.addSector(pillar);
             b.addSprite(150, 130, 0, 2);
         },
         {200, 100},
         2,
         8,
         2},
        {"a triangle round a hole",
         [&](MapBuilder& b) {
             b.addSector({{0, 0}, {400, 0}, {200, 400}});
             b.addRectHole(180, 100, 220, 140);
         },
         {400, 0},
         1,
         4,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapModel model;
        MapBuilder b(model.map);
        b.addRoom(1000, 0, 1100, 100);
        c.build(b);
        b.addSprite(1050, 50, 0, 0);
        b.addSprite(300, 300, 0, 1);
        b.link();
        MapStore& mp = model.map;
        int32_t v = 0;
        while (!(wallStart(mp, v) == c.corner)) ++v;
        ASSERT_TRUE(deleteVertex(mp, model.events, v));
        EXPECT_EQ(mp.sectorCount, c.sectors);
        EXPECT_EQ(mp.wallCount, c.walls);
        EXPECT_EQ(mp.spriteCount, c.sprites);
        EXPECT_EQ(mp.sectors[0].wallnum, 4);
        EXPECT_EQ(mp.walls[0].x, 1000);
        EXPECT_EQ(describeViolations(checkMapInvariants(mp)), "");
    }
}

// A grid of linked rooms with marks in the per-wall tables, for insertions at once against one by
// one: some walls selected and hidden, pass marks, per-wall move marks in the odd rounds, and the
// record extent at the count, so that its widening shows.
void markedGrid(MapStore& map, int32_t round) {
    buildSplitRoomGrid(map, 6, 5, 1);
    for (int32_t w = 0; w < map.wallCount; w += 7) {
        map.wallSelected[w] = map.vertexSelected[w] = 1;
        ++map.selectedWallCount;
        ++map.selectedVertexCount;
    }
    for (int32_t w = 3; w < map.wallCount; w += 11) map.wallIgnored[w] = 1;
    for (int32_t w = 5; w < map.wallCount; w += 13) map.wallPassMark[w] = kPassRelink;
    if (round % 2 == 1) {
        map.movedWallCount = kAllWallsMarked;
        for (int32_t w = 0; w < map.wallCount; w += 3) map.wallMoveState[w] = 1;
    }
    map.recordExtent.walls = map.wallCount;
}

TEST_F(WallPrimitivesTest, InsertingWallsAtOnceLeavesWhatInsertingThemOneByOneLeaves) {
    std::mt19937 random(48);
    for (int32_t round = 0; round < 24; ++round) {
        const auto oneModel = std::make_unique<MapModel>(), allModel = std::make_unique<MapModel>();
        MapModel &one = *oneModel, &all = *allModel;
        markedGrid(one.map, round);
        markedGrid(all.map, round);
        // Distinct walls in a random order, each split at a random point of the map.
        std::vector<int32_t> walls(size_t(one.map.wallCount));
        for (int32_t w = 0; w < one.map.wallCount; ++w) walls[size_t(w)] = w;
        std::shuffle(walls.begin(), walls.end(), random);
        walls.resize(size_t(1 + round % 17));
        std::vector<WallInsertion> order;
        for (const int32_t w : walls)
            order.push_back({w, {int32_t(random() % 3000), int32_t(random() % 2500)}});
        for (size_t k = 0; k < order.size(); ++k) {
            int32_t now = order[k].wall;
            for (size_t j = 0; j < k; ++j) now += order[j].wall < order[k].wall ? 1 : 0;
            ASSERT_TRUE(insertWallAfter(one.map, one.events, now, order[k].at.x, order[k].at.y));
        }
        ASSERT_TRUE(insertWallsAfter(all.map, order)) << "round " << round;
        EXPECT_EQ(contentDifference(one.map, all.map), "") << "round " << round;
    }
}

TEST_F(WallPrimitivesTest, InsertingWallsAtOnceRefusesWhatItCannotDoAsOneByOneUnchanged) {
    struct Case {
        const char* what;
        std::function<void(MapStore&)> damage;
        std::vector<int32_t> walls;
    };
    const std::vector<Case> cases = {
        {"a wall twice", {}, {4, 9, 4}},
        {"a wall out of range", {}, {4, 240}},
        {"overlapping ranges", [](MapStore& m) { m.sectors[1].wallptr = 6; }, {4}},
        {"a sector of no walls", [](MapStore& m) { m.sectors[2].wallnum = 0; }, {4}},
        {"a wall whose sector is not its range's", [](MapStore& m) { m.wallSector[4] = 3; }, {4}},
        {"a list of moved walls",
         [](MapStore& m) {
             m.movedWallCount = 1;
             m.wallMoveState[0] = 4;
         },
         {4}},
        {"no room", [](MapStore& m) { m.wallCount = kMaxWalls - 1; }, {4, 9}},
    };
    for (const Case& c : cases) {
        const auto owned = std::make_unique<MapModel>();
        MapModel& model = *owned;
        buildSplitRoomGrid(model.map, 6, 5, 0);
        if (c.damage) c.damage(model.map);
        const MapContent before = model.map;
        std::vector<WallInsertion> order;
        for (const int32_t w : c.walls) order.push_back({w, {1, 1}});
        EXPECT_FALSE(insertWallsAfter(model.map, order)) << c.what;
        EXPECT_EQ(contentDifference(before, model.map), "") << c.what;
    }
}

TEST_F(WallPrimitivesTest, FullWallArrayRefusesEveryInsertUnchanged) {
    buildSplitRoomGrid(map, 64, 64, 0);
    ASSERT_EQ(map.wallCount, kMaxWalls);
    const MapStore before = map;
    EXPECT_FALSE(insertWallAfter(map, m.events, 0, 10, 0));
    EXPECT_FALSE(insertVertex(map, m.events, 0, 100, 0, true));
    EXPECT_EQ(snapshotDifference(before, map), "");
    EXPECT_EQ(m.events.statusNumbers(),
              (std::vector<int32_t>{kMsgNoRoomForWalls, kMsgNoRoomForWalls}));
}

TEST_F(WallPrimitivesTest, ASharedWallNeedsTwoFreeSlots) {
    buildSplitRoomGrid(map, 63, 65, 0);  // 4095 rooms, 32760 walls
    build.addSector(
        {{0, -900}, {100, -900}, {200, -850}, {200, -800}, {100, -750}, {0, -750}, {-50, -800}});
    ASSERT_EQ(map.wallCount, kMaxWalls - 1);
    const MapStore before = map;
    ASSERT_GE(map.walls[2].nextwall, 0);
    EXPECT_FALSE(insertVertex(map, m.events, 2, 512, 100, false));
    EXPECT_EQ(snapshotDifference(before, map), "");
    EXPECT_EQ(m.events.statusNumbers(), std::vector<int32_t>{kMsgNoRoomForWalls});
    // A one-sided wall needs one, and gets it.
    EXPECT_TRUE(insertVertex(map, m.events, 0, 100, 0, false));
    EXPECT_EQ(map.wallCount, kMaxWalls);
}

}  // namespace
}  // namespace korvel::test
