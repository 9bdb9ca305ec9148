#include "map/SectorOverlap.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/MapBuilder.h"
#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

class SectorOverlapTest : public MapTest {};

// Room 0: the square (0, 0)-(100, 100); the square with a hole (30, 30)-(70, 70); the square
// without its corner (0, 0)-(50, 50), an L whose box holds what lies in its notch; or the
// diamond with its corners on the middles of the square's sides.
enum class Room { Square, Holed, Notched, Diamond };

// Sector 1 is the case's outline. Whether they share ground, and whether their outlines meet
// (sharing ground or touching), is the same asked from either side.
TEST_F(SectorOverlapTest, AreasShareGroundOnlyWhereBothCoverIt) {
    constexpr Room S = Room::Square, H = Room::Holed, L = Room::Notched, D = Room::Diamond;
    struct Case {
        const char* what;
        Room room;
        std::vector<IntPoint> other;
        bool overlap, meet;
    } const cases[] = {
        {"apart", S, rect(200, 0, 300, 100), false, false},
        {"touching along a whole wall", S, rect(100, 0, 200, 100), false, true},
        {"touching along part of a wall", S, rect(100, 20, 200, 60), false, true},
        {"touching at a corner", S, rect(100, 100, 200, 200), false, true},
        {"a corner touching the middle of a wall", S, {{100, 50}, {200, 0}, {200, 100}}, false,
         true},
        // The corner lies on the middle of the diamond's wall, and the walls meeting there
        // run neither along nor into one another.
        {"a corner aslant on the middle of a wall", D, {{-50, -25}, {25, 25}, {-50, 50}}, false,
         true},
        {"in the notch of an L, boxes overlapping", L, rect(0, 0, 50, 50), false, true},
        {"crossing", S, rect(50, 50, 150, 150), true, true},
        // No corner of either lies inside the other, and the middles of the walls lie outside
        // or on the other's walls: only the crossings tell.
        {"a long bar across it", S, rect(70, -1000, 90, 1000), true, true},
        {"a corner reaching in", S, {{90, 50}, {200, 0}, {200, 100}}, true, true},
        {"half of it, on the lines of its walls", S, rect(50, 0, 150, 100), true, true},
        {"inside, touching nothing", S, rect(20, 20, 60, 60), true, true},
        {"inside, from a point on a wall", S, rect(0, 20, 40, 60), true, true},
        {"inside, along two walls to a diagonal", S, {{0, 0}, {100, 0}, {100, 100}}, true, true},
        {"containing it", S, rect(-50, -50, 150, 150), true, true},
        {"the same outline", S, rect(0, 0, 100, 100), true, true},
        {"filling its hole", H, rect(30, 30, 70, 70), false, true},
        {"inside its hole", H, rect(40, 40, 60, 60), false, false},
        {"over its hole", H, rect(20, 20, 80, 80), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearMapRecords(map);
        if (c.room == Room::Notched) {
            build.addSector({{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}, {50, 50}});
        } else if (c.room == Room::Diamond) {
            build.addSector({{50, 0}, {100, 50}, {50, 100}, {0, 50}});
        } else {
            build.addRoom(0, 0, 100, 100);
            if (c.room == Room::Holed) build.addRectHole(30, 30, 70, 70);
        }
        build.addSector(c.other);
        const std::vector<int32_t> none, zero{0}, one{1};
        EXPECT_EQ(sectorsOverlapping(map, 1), c.overlap ? zero : none);
        EXPECT_EQ(sectorsOverlapping(map, 0), c.overlap ? one : none);
        EXPECT_EQ(sectorsMeeting(map, 1), c.meet ? zero : none);
        EXPECT_EQ(sectorsMeeting(map, 0), c.meet ? one : none);
    }
}

// Every sector the new one covers is named, in index order; the touching neighbour is not.
TEST_F(SectorOverlapTest, NamesEverySectorInIndexOrder) {
    build.addGrid(0, 0, 3, 1, 100);
    build.link();
    build.addRoom(100, 20, 400, 80);  // over rooms 1 and 2, against room 0's wall at x = 100
    EXPECT_EQ(sectorsOverlapping(map, 3), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(sectorsOverlapping(map, 0), std::vector<int32_t>{});
}

// A sector whose loop does not close has no area to compare: it is neither asked about nor
// named, and nothing is read past its walls.
TEST_F(SectorOverlapTest, SectorsWhoseLoopsDoNotCloseAreLeftOut) {
    build.addRoom(0, 0, 100, 100);
    build.addRoom(50, 50, 150, 150);
    build.addRoom(20, 20, 60, 60);
    map.walls[map.sectors[1].wallptr + 3].point2 = int16_t(map.sectors[1].wallptr + 1);
    EXPECT_EQ(sectorsOverlapping(map, 1), std::vector<int32_t>{});
    EXPECT_EQ(sectorsOverlapping(map, 0), std::vector<int32_t>{2});
    map.sectors[2].wallnum = 30000;
    EXPECT_EQ(sectorsOverlapping(map, 2), std::vector<int32_t>{});
    EXPECT_EQ(sectorsOverlapping(map, 7), std::vector<int32_t>{});
}

// A sector that meets is named even when damaged, by the walls of it that can be read, so that
// an operation can refuse it by name; a sector asked about whose own walls do not close has no
// outline to meet, which is not the same as meeting nothing.
TEST_F(SectorOverlapTest, MeetingNamesDamagedSectorsByWhatCanBeRead) {
    build.addRoom(0, 0, 100, 100);
    build.addRoom(200, 0, 300, 100);
    build.addRoom(90, 40, 210, 60);  // 2: across rooms 0 and 1
    build.addRoom(400, 0, 500, 100);
    // Room 1's loop runs out through its top wall to a wall past the map's walls; its left wall
    // still meets the bar.
    map.walls[map.sectors[1].wallptr + 2].point2 = 30000;
    // Room 3 claims more walls than there are: what it has lies far from the bar.
    map.sectors[3].wallnum = 30000;
    EXPECT_EQ(sectorsMeeting(map, 2), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(sectorsMeeting(map, 1), std::nullopt);
    EXPECT_EQ(sectorsMeeting(map, 3), std::nullopt);
    EXPECT_EQ(sectorsMeeting(map, 9), std::nullopt);
}

}  // namespace
}  // namespace korvel::test
