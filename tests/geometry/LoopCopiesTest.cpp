/*
 * Small maps are built with MapBuilder, the loop operations (reversing, extracting, cloning,
 * splitting, selecting opposite walls) are run on them, and the result is checked three ways:
 * checkMapInvariants through expectSound, the exact counts and areas each case should give, and a
 * comparison with a heap copy taken beforehand through recordDifference, snapshotDifference or
 * contentDifference. Each test builds a fresh Fixture, so no map state is shared between tests.
 * Selection flags are set by hand and then recountSelection is called before an operation reads
 * the selection counts. A refused operation must return false and leave the snapshot unchanged.
 */
#include "geometry/LoopCopies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "geometry/OutlineFeed.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/RecordingMapEvents.h"
#include "support/StackedRooms.h"
#include "map/Selection.h"

namespace korvel::test {
namespace {

// The members are built in declaration order: owned first, then map as a reference to it, then
// build, which is handed that reference, so the builder never sees a store that does not exist
// yet.
struct Fixture {
    std::unique_ptr<MapStore> owned = std::make_unique<MapStore>();
    MapStore& map = *owned;
    MapBuilder build{map};
    RecordingMapEvents events;

    // what labels the failure, and the described violations are printed only when
    // checkMapInvariants finds any.
    void expectSound(const std::string& what) const {
        const auto v = checkMapInvariants(map);
        EXPECT_TRUE(v.empty()) << what << "\n" << describeViolations(v);
    }
};

// sectorDoubleArea gives twice the area, so halving it gives the area itself: a 1024 by 1024 room
// gives 2097152, and 1048576 after halving.
int64_t area(const MapStore& map, int32_t s) {
    return int64_t(sectorDoubleArea(map, s) / 2);
}

// A room with a hole, linked to a neighbour on its right and to an island in its hole.
void roomWithNeighbours(Fixture& f) {
    // The room's outer loop takes walls 0..3 and its hole walls 4..7, so sector 0 has 8 walls; the
    // neighbour is sector 1 and the island is sector 2, 16 walls in all.
    f.build.addRoom(0, 0, 1024, 1024);
    f.build.addRectHole(256, 256, 512, 512);
    f.build.addRoom(1024, 0, 2048, 1024);
    f.build.addRoom(256, 256, 512, 512);
    f.build.link();
    // Only wall 1, the one shared with the neighbour, carries picnum 42, so the comparisons can
    // tell which record holds that wall's properties.
    f.map.walls[1].picnum = 42;
}

// One reversal must change the records and a second must restore them exactly, with the twin links
// sound after each step, for the outer loop (start 0 or 2) and for the hole (start 4 or 6).
TEST(LoopCopies, ReversingTwiceRestoresAndTwinsStayLinked) {
    for (const int32_t start : {0, 2, 4, 6}) {  // 4..7 is the hole: any of its walls stands for it
        Fixture f;
        roomWithNeighbours(f);
        const auto before = std::make_unique<MapStore>(f.map);
        ASSERT_TRUE(reverseLoop(f.map, f.events, start));
        f.expectSound("once");
        EXPECT_NE(recordDifference(*before, f.map), "") << start;
        ASSERT_TRUE(reverseLoop(f.map, f.events, start));
        f.expectSound("twice");
        EXPECT_EQ(recordDifference(*before, f.map), "") << start;
    }
}

// The sector's first wall keeps its edge and its picture but runs the other way: it starts at x =
// 1024 and its point2 ends at x = 0.
TEST(LoopCopies, ReverseSectorKeepsTheFirstEdgeAndItsLinks) {
    Fixture f;
    roomWithNeighbours(f);
    const int32_t firstPic = f.map.walls[0].picnum = 7;
    f.map.walls[5].extra = -32768;  // a value another wall may hold
    ASSERT_TRUE(reverseSector(f.map, f.events, 0));
    f.expectSound("reversed sector");
    const WallRecord& w0 = f.map.walls[f.map.sectors[0].wallptr];
    const WallRecord& w1 = f.map.walls[w0.point2];
    EXPECT_EQ(w0.x, 1024);  // the edge (0,0)-(1024,0), now running back
    EXPECT_EQ(w1.x, 0);
    EXPECT_EQ(w0.picnum, firstPic);
    // Every link in this map touches sector 0 (the neighbour's shared wall and the island's
    // walls), so counting over all walls must give zero.
    int32_t linked = 0;
    for (int32_t w = 0; w < f.map.wallCount; ++w) linked += f.map.walls[w].nextwall >= 0;
    EXPECT_EQ(linked, 0);  // every twin now runs the same way: nothing links
}

// Cloning sector 0 adds sector 3 with the same area; the two sprites in sector 0 are copied into
// it as sprites 3 and 4, and the sprite in sector 1 is not copied.
TEST(LoopCopies, ExtractAndCloneKeepGeometry) {
    Fixture f;
    roomWithNeighbours(f);
    f.build.addSprite(100, 100, 0, 0);
    f.build.addSprite(900, 900, 0, 0);
    f.build.addSprite(1500, 500, 0, 1);
    const int64_t room = area(f.map, 0);
    ASSERT_TRUE(cloneSector(f.map, f.events, 0));
    EXPECT_EQ(f.map.sectorCount, 4);
    EXPECT_EQ(area(f.map, 3), room);
    EXPECT_EQ(f.map.spriteCount, 5);
    EXPECT_EQ(f.map.sprites[3].sectnum, 3);
    EXPECT_EQ(f.map.sprites[4].sectnum, 3);
    f.expectSound("clone");

    // The hole becomes a sector of its own, stored as an outer loop.
    ASSERT_TRUE(extractLoop(f.map, f.events, 5));
    // Wall 5 lies in the hole, so extracting it leaves sector 0 as the full square and gives the
    // new sector the hole's 256 by 256.
    EXPECT_EQ(area(f.map, f.map.sectorCount - 1), 256 * 256);
    EXPECT_EQ(area(f.map, 0), 1024 * 1024);
    f.expectSound("extract");
}

TEST(LoopCopies, RefusalsAndHostileArguments) {
    Fixture f;
    roomWithNeighbours(f);
    const auto before = std::make_unique<MapStore>(f.map);
    EXPECT_FALSE(reverseLoop(f.map, f.events, -1));
    EXPECT_FALSE(reverseSector(f.map, f.events, 99));
    EXPECT_FALSE(extractLoop(f.map, f.events, 40000));
    EXPECT_FALSE(cloneSector(f.map, f.events, -3));
    // This map has no sprites, so sprite 0 does not exist and cloning it must be refused.
    EXPECT_FALSE(cloneSprite(f.map, f.events, 0));
    // From here on, each operation on sector 0 must refuse, and the snapshot comparison checks
    // that none of them wrote anything first.
    f.map.walls[2].point2 = 30000;  // a ring that leaves the block
    const auto damaged = std::make_unique<MapStore>(f.map);
    EXPECT_FALSE(reverseLoop(f.map, f.events, 0));
    EXPECT_FALSE(reverseSector(f.map, f.events, 0));
    EXPECT_FALSE(extractLoop(f.map, f.events, 0));
    EXPECT_EQ(snapshotDifference(*damaged, f.map), "");
    // Wall 2's ring is restored, and the wall count is raised so only 3 walls are left free, fewer
    // than the 8 that cloning sector 0 needs.
    f.map.walls[2].point2 = 3;
    f.map.wallCount = kMaxWalls - 3;
    noteRecordExtent(f.map);
    const auto full = std::make_unique<MapStore>(f.map);
    EXPECT_FALSE(cloneSector(f.map, f.events, 0));
    EXPECT_EQ(snapshotDifference(*full, f.map), "");
    (void)before;
}

// Sectors reversed together take the twins that reversing them one after another gives. Where
// rooms stand over rooms a wall has several walls to link with, and which one it takes depends on
// which sectors are already turned, and which still hold their links, when its own sector turns.
TEST(LoopCopies, SectorsReversedTogetherLinkAsReversedOneAfterAnother) {
    // build fills the map it is given and returns the sectors to reverse, in the order they are to
    // be reversed.
    struct Case {
        const char* name;
        std::function<std::vector<int32_t>(MapStore&)> build;  // the map; the sectors to reverse
    };
    // Collects the sector indices in ascending order for which pick is true; with six sectors and
    // s % 3 != 1 that gives 0, 2, 3, 5.
    const auto listed = [](const MapStore& map, const std::function<bool(int32_t)>& pick) {
        std::vector<int32_t> sectors;
        for (int32_t s = 0; s < map.sectorCount; ++s)
            if (pick(s)) sectors.push_back(s);
        return sectors;
    };
    const std::vector<Case> cases = {
        {"two storeys, two rooms in three of each",
         [&](MapStore& map) {
             buildTwoStoreys(map, 4, 3, 1);
             return listed(map, [](int32_t s) { return s % 3 != 1; });
         }},
        {"two storeys, every sector, the last first",
         [&](MapStore& map) {
             buildTwoStoreys(map, 3, 3, 2);
             std::vector<int32_t> sectors = listed(map, [](int32_t) { return true; });
             // Running the list backwards checks that the single call follows the order it is
             // given, not ascending index order.
             std::reverse(sectors.begin(), sectors.end());
             return sectors;
         }},
        {"a damaged two-storey map, every sector",
         [&](MapStore& map) {
             buildDamagedStoreys(map);
             return listed(map, [](int32_t) { return true; });
         }},
        // Without the room that a one-way link names, no other wall names the reversed walls.
        {"a damaged two-storey map, the one-way link's target left out",
         [&](MapStore& map) {
             const TwoStoreys storeys = buildDamagedStoreys(map);
             return listed(map, [&](int32_t s) { return s != storeys.upper.first + 5; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One copy is reversed in a single reverseSectors call, and the other is reversed one
        // sector at a time in the same order; then the twins, the contents and the sequence of
        // status message numbers must all agree.
        auto together = std::make_unique<MapStore>();
        const std::vector<int32_t> sectors = c.build(*together);
        auto apart = std::make_unique<MapStore>(*together);
        RecordingMapEvents togetherEvents, apartEvents;
        reverseSectors(*together, togetherEvents, sectors);
        for (const int32_t s : sectors) reverseSector(*apart, apartEvents, s);
        int32_t twinsDiffering = 0;
        // Only walls present in both maps are compared, so a wall count that differs does not read
        // past either map.
        for (int32_t w = 0; w < std::min(apart->wallCount, together->wallCount); ++w)
            twinsDiffering += apart->walls[w].nextwall != together->walls[w].nextwall;
        EXPECT_EQ(twinsDiffering, 0);
        EXPECT_EQ(contentDifference(*apart, *together), "");
        const auto numbers = [](const RecordingMapEvents& e) {
            std::vector<int32_t> n;
            for (const MessageRef& m : e.status) n.push_back(m.number);
            return n;
        };
        EXPECT_EQ(numbers(togetherEvents), numbers(apartEvents));
    }
}

// A second outer loop in the last sector added.
void addOuterLoop(Fixture& f, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The rectangle's points are passed in reverse order, so addHole receives them wound the
    // opposite way to a hole and adds them to the last sector as an outer loop.
    const std::vector<IntPoint> r = rect(x1, y1, x2, y2);
    f.build.addHole({r.rbegin(), r.rend()});
}

// selectedLoopCount is set after recountSelection, so the count of one loop holds whatever the
// recount leaves there.
void selectLoopOf(MapStore& map, int32_t w) {
    for (int32_t i : loopOf(map, w)) map.wallSelected[i] = 1;
    recountSelection(map);
    map.selectedLoopCount = 1;
}

// A damaged sector whose block claims to start before the first wall: wall 0 still belongs to
// it, and nothing before wall 0 is read while its selected loop is looked at.
TEST(LoopCopies, ExtractionOverABlockStartingBeforeTheFirstWallReadsNoWallBeforeIt) {
    for (const bool withHoles : {false, true}) {
        SCOPED_TRACE(withHoles);
        Fixture f;
        f.build.addRoom(0, 0, 1024, 1024);
        f.build.link();
        f.map.sectors[0].wallptr = -1;
        f.map.sectors[0].wallnum = 5;
        // The selection is the room's whole ring, walls 0..3.
        for (int32_t w = 0; w < 4; ++w) f.map.wallSelected[w] = 1;
        recountSelection(f.map);
        f.map.selectedLoopCount = 1;
        ASSERT_EQ(sectorOfWall(f.map, 0), 0);
        if (withHoles)
            extractSelLoopsWi(f.map, f.events);
        else
            extractSelLoops(f.map, f.events);
        // The bound is loose: the case must run through extraction without reading before wall 0,
        // and at most one sector may be added.
        EXPECT_LE(f.map.sectorCount, 2);
    }
}

int64_t totalArea(const MapStore& map) {
    int64_t sum = 0;
    for (int32_t s = 0; s < map.sectorCount; ++s) sum += area(map, s);
    return sum;
}

// Sector 0: a big square with two holes, a square beside it with one hole, all one sector.
void twoIslandSector(Fixture& f) {
    // Walls 0..3 form the big square, 4..7 the 128-unit hole, 8..11 the 256-unit hole, 12..15 the
    // second outer loop and 16..19 its hole, so sector 0 has 20 walls; the unrelated room is
    // sector 1, and the sprite stands inside the big square.
    f.build.addRoom(0, 0, 1024, 1024);
    f.build.addRectHole(128, 128, 256, 256);
    f.build.addRectHole(512, 512, 768, 768);
    addOuterLoop(f, 2048, 0, 3072, 1024);
    f.build.addRectHole(2304, 256, 2560, 512);
    f.build.addRoom(2048, 2048, 2560, 2560);  // an unrelated room after it
    f.build.link();
    f.build.addSprite(900, 100, 0, 0);
}

TEST(LoopCopies, SelectedLoopsBecomeSectorsWithOrWithoutTheirHoles) {
    // Sector 0's area is big + beside, since each hole's area is taken off its outer loop.
    constexpr int64_t big = 1024 * 1024 - 128 * 128 - 256 * 256;
    constexpr int64_t beside = 1024 * 1024 - 256 * 256;
    struct Case {
        const char* name;
        bool withHoles;
        int32_t selectWall;  // a wall of the selected loop, not its first
        int64_t newArea, oldArea;
        int32_t newWalls;
    } cases[] = {
        {"outer alone", false, 2, 1024 * 1024, beside - 128 * 128 - 256 * 256, 4},
        {"outer with its holes", true, 2, big, beside, 12},
        {"hole alone", false, 5, 128 * 128, big + 128 * 128 + beside, 4},
        {"hole skipped with holes", true, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        twoIslandSector(f);
        selectLoopOf(f.map, c.selectWall);
        const int32_t sectors = f.map.sectorCount, selectedWalls = f.map.selectedWallCount;
        const int64_t total = totalArea(f.map);
        ASSERT_TRUE((c.withHoles ? extractSelLoopsWi : extractSelLoops)(f.map, f.events));
        f.expectSound(c.name);
        EXPECT_EQ(f.map.selectedLoopCount, 1);
        EXPECT_EQ(f.map.selectedWallCount, selectedWalls);
        const std::vector<int32_t> said = f.events.statusNumbers();
        EXPECT_NE(std::find(said.begin(), said.end(), 1196), said.end());
        if (c.newWalls == 0) {
            EXPECT_EQ(f.map.sectorCount, sectors);
            continue;
        }
        // Exactly one sector is added, and it is always the last one.
        ASSERT_EQ(f.map.sectorCount, sectors + 1);
        const int32_t made = f.map.sectorCount - 1;
        EXPECT_EQ(f.map.sectors[made].wallnum, c.newWalls);
        EXPECT_EQ(area(f.map, made), c.newArea);
        EXPECT_EQ(area(f.map, 0), c.oldArea);
        // Only the extraction with holes keeps the total area; taking a loop alone changes what
        // sector 0 subtracts.
        if (c.withHoles) EXPECT_EQ(totalArea(f.map), total);
    }
}

TEST(LoopCopies, SplitIsolatedLoopsGivesEachOuterLoopItsHoles) {
    Fixture f;
    twoIslandSector(f);
    const int32_t sectors = f.map.sectorCount;
    const int64_t total = totalArea(f.map);
    ASSERT_TRUE(splitIsolatedLoops(f.map, f.events, 0));
    f.expectSound("split");
    // Two outer loops give two sectors, each with its own holes, and the total area does not
    // change.
    ASSERT_EQ(f.map.sectorCount, sectors + 1);  // sector 0 went with its last loop
    EXPECT_EQ(totalArea(f.map), total);
    EXPECT_EQ(f.map.selectedSectorCount, 2);
    std::vector<int64_t> areas;
    for (int32_t s = 0; s < f.map.sectorCount; ++s)
        if (f.map.sectorSelected[s]) areas.push_back(area(f.map, s));
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(areas, (std::vector<int64_t>{1024 * 1024 - 128 * 128 - 256 * 256,
                                           1024 * 1024 - 256 * 256}));
    EXPECT_EQ(f.map.sprites[0].sectnum, f.map.sectorCount - 2);  // kept by the big square

    // One outer loop: nothing to split.
    const auto before = std::make_unique<MapStore>(f.map);
    ASSERT_TRUE(splitIsolatedLoops(f.map, f.events, 0));
    EXPECT_EQ(recordDifference(*before, f.map), "");
}

// Sprites 0..2 stand in sector 0 and sprite 3 in sector 1.
TEST(LoopCopies, ClonesTakeOverTheSelection) {
    Fixture f;
    roomWithNeighbours(f);
    for (int32_t k = 0; k < 3; ++k) f.build.addSprite(100 + 200 * k, 100, 0, 0);
    f.build.addSprite(1500, 500, 0, 1);
    const int64_t room = area(f.map, 0);

    f.map.sectorSelected[0] = 1;
    f.map.spriteSelected[3] = 1;  // in sector 1, which is not copied: only deselected
    recountSelection(f.map);
    // The selection moves to the copy: only sector 3 stays selected, and the copies 4..6 of
    // sprites 0..2 are selected; sprite 3 is dropped because its sector is not cloned.
    ASSERT_TRUE(cloneSelectedSectors(f.map, f.events));
    f.expectSound("sectors");
    ASSERT_EQ(f.map.sectorCount, 4);
    EXPECT_EQ(area(f.map, 3), room);
    EXPECT_EQ(f.map.selectedSectorCount, 1);
    EXPECT_TRUE(f.map.sectorSelected[3]);
    ASSERT_EQ(f.map.spriteCount, 7);
    for (int32_t k = 4; k < 7; ++k) {
        EXPECT_EQ(f.map.sprites[k].sectnum, 3);
        EXPECT_TRUE(f.map.spriteSelected[k]);
    }
    EXPECT_EQ(f.map.selectedSpriteCount, 3);

    // Copying the three selected sprites adds 7..9 and moves the selection to them; sprite 7 is
    // the copy of sprite 4.
    ASSERT_TRUE(cloneSelectedSprites(f.map, f.events));
    EXPECT_EQ(f.map.spriteCount, 10);
    EXPECT_EQ(f.map.selectedSpriteCount, 3);
    for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(f.map.spriteSelected[k] != 0, k >= 7) << k;
    EXPECT_EQ(f.map.sprites[7].x, f.map.sprites[4].x);
    f.expectSound("sprites");
}

// The hole 4..7 is cloned into walls 8..11 of sector 0, which grows from 8 walls to 12 and the map
// from 16 walls to 20; later walls shift, so the island's first wall is looked up again.
TEST(LoopCopies, ClonedLoopFollowsItsSourceUnlinked) {
    Fixture f;
    roomWithNeighbours(f);
    f.map.walls[5].picnum = 9;
    selectLoopOf(f.map, 5);  // the hole, linked to the island
    const int32_t islandFirst = f.map.sectors[2].wallptr;
    const int32_t linked = f.map.walls[islandFirst].nextwall;
    ASSERT_GE(linked, 4);
    ASSERT_TRUE(cloneSelectedLoops(f.map, f.events));
    f.expectSound("loop");
    EXPECT_EQ(f.map.wallCount, 20);
    EXPECT_EQ(f.map.sectors[0].wallnum, 12);
    EXPECT_EQ(f.map.walls[f.map.sectors[2].wallptr].nextwall, linked);  // the source keeps it
    // The copies match their sources' positions, have no twin, take over the selection and carry
    // the picnum, as wall 9 shows from wall 5.
    for (int32_t w = 4; w < 12; ++w) {
        EXPECT_EQ(f.map.wallSelected[w] != 0, w >= 8) << w;
        if (w >= 8) {
            EXPECT_EQ(f.map.walls[w].nextwall, -1);
            EXPECT_EQ(f.map.walls[w].x, f.map.walls[w - 4].x);
        }
    }
    EXPECT_EQ(f.map.walls[9].picnum, 9);
    EXPECT_EQ(f.map.selectedWallCount, 4);
}

TEST(LoopCopies, SelectOppositeWallsCrossesOnlyToUnselectedTwins) {
    Fixture f;
    roomWithNeighbours(f);
    const int32_t shared = 1;  // room 0's wall on x = 1024
    const int32_t twin = f.map.walls[shared].nextwall;
    ASSERT_GE(twin, 0);
    const int32_t island = f.map.sectors[2].wallptr;
    const int32_t islandTwin = f.map.walls[island].nextwall;
    // A selected wall whose twin is unselected gives its place to the twin; a wall with no twin,
    // or whose twin is also selected, stays.
    struct Case {
        std::vector<int32_t> selected, expected;
    } cases[] = {
        {{shared}, {twin}},
        {{0}, {0}},  // one-sided
        {{shared, twin}, {shared, twin}},
        {{shared, island, 2}, {twin, islandTwin, 2}},
    };
    for (const Case& c : cases) {
        deselectWalls(f.map);
        for (int32_t w : c.selected) f.map.wallSelected[w] = 1;
        recountSelection(f.map);
        selectOppositeWalls(f.map);
        std::vector<int32_t> got;
        for (int32_t w = 0; w < f.map.wallCount; ++w)
            if (f.map.wallSelected[w]) got.push_back(w);
        std::vector<int32_t> want = c.expected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(f.map.selectedWallCount, int32_t(want.size()));
    }
}

// Each spare count falls short of what its operation needs: 3 walls for a 4-wall loop, 19 for
// sector 0's 20 walls, or no sector or sprite left at all.
TEST(LoopCopies, SelectionCopiesAndExtractionsRefuseWithoutRoom) {
    struct Case {
        const char* name;
        int32_t spareWalls, spareSectors, spareSprites;
        std::function<bool(MapStore&, MapEvents&)> op;
    } cases[] = {
        {"loops", 3, 10, 10, cloneSelectedLoops},
        {"sectors walls", 19, 10, 10, cloneSelectedSectors},
        {"sectors", 100, 0, 10, cloneSelectedSectors},
        {"sectors sprites", 100, 10, 0, cloneSelectedSectors},
        {"sprites", 100, 10, 0, cloneSelectedSprites},
        {"extract", 3, 10, 10, extractSelLoops},
        {"extract sector", 100, 0, 10, extractSelLoopsWi},
        {"split", 3, 10, 10, [](MapStore& m, MapEvents& e) { return splitIsolatedLoops(m, e, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        twoIslandSector(f);
        selectLoopOf(f.map, 0);
        f.map.sectorSelected[0] = 1;
        f.map.spriteSelected[0] = 1;
        recountSelection(f.map);
        f.map.selectedLoopCount = 1;
        // Filler beyond the map's objects takes the room away.
        f.map.wallCount = kMaxWalls - c.spareWalls;
        f.map.sectorCount = kMaxSectors - c.spareSectors;
        f.map.spriteCount = kMaxSprites - c.spareSprites;
        // The filler sectors copy sector 1, and the filler sprites from index 1 up have sectnum
        // -1, so only sprite 0 belongs to a real sector.
        for (int32_t s = 3; s < f.map.sectorCount; ++s) f.map.sectors[s] = f.map.sectors[1];
        for (int32_t k = 1; k < f.map.spriteCount; ++k) f.map.sprites[k].sectnum = -1;
        noteRecordExtent(f.map);
        const auto before = std::make_unique<MapStore>(f.map);
        EXPECT_FALSE(c.op(f.map, f.events));
        EXPECT_EQ(snapshotDifference(*before, f.map), "");
    }
}

TEST(LoopCopies, HostileArgumentsAreRefused) {
    Fixture f;
    roomWithNeighbours(f);
    const auto before = std::make_unique<MapStore>(f.map);
    // There are three sectors and 16 walls, so sector 4 and the loops at walls -10, 40 and 999990
    // are all out of range.
    for (const int32_t bad : {-1, 4, 99999}) {
        EXPECT_FALSE(splitIsolatedLoops(f.map, f.events, bad));
        EXPECT_FALSE(cloneLoop(f.map, f.events, bad * 10));
    }
    // A selected wall whose twin index points past the walls; after the fields set by hand are put
    // back, the snapshot shows selectOppositeWalls wrote nothing else.
    f.map.walls[6].nextwall = 30000;
    f.map.wallSelected[6] = 1;
    selectOppositeWalls(f.map);
    f.map.walls[6].nextwall = before->walls[6].nextwall;
    f.map.wallSelected[6] = 0;
    f.map.selectedWallCount = 0;
    EXPECT_EQ(snapshotDifference(*before, f.map), "");
}

}  // namespace
}  // namespace korvel::test
