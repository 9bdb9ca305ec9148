// The hall town the rip benchmarks run on: that it has the figures of the largest user maps (its
// counts, its halls, its thin walls turning straight back, its textures stretched along walls),
// that it is a sound map every neighbour of which is linked, and that both rips the benchmarks
// time are kept on it rather than rolled back, so that the benchmarks time the work and not a
// refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "map/GeometryQueries.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapInvariants.h"
#include "support/RealShapedMaps.h"
#include "support/RowHandler.h"
#include "support/ThinWallRooms.h"

namespace korvel::test {
namespace {

IntPoint startOf(const MapStore& map, int32_t w) {
    return {map.walls[w].x, map.walls[w].y};
}
IntPoint endOf(const MapStore& map, int32_t w) {
    return startOf(map, map.walls[w].point2);
}

// The corners a loop runs out to and straight back from: wall w ends there and the wall after
// it comes back to where w started.
std::vector<int32_t> spikeTips(const MapStore& map) {
    std::vector<int32_t> tips;
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const int32_t next = map.walls[w].point2;
        if (endOf(map, next) == startOf(map, w) && endOf(map, w) != startOf(map, w))
            tips.push_back(next);
    }
    return tips;
}

// The repeat that lays a texture square along wall w, as the editor squares it.
int32_t squaredRepeat(const MapStore& map, int32_t w) {
    const IntPoint a = startOf(map, w), b = endOf(map, w);
    const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    return std::clamp(int32_t(std::lround(map.walls[w].yrepeat * length / 1024)), 1, 255);
}

// The sectors whose inside holds some point of the shape's outline or of the lines from its
// first corner to the others, taken every 8 units.
std::set<int32_t> sectorsUnder(const MapStore& map, const std::vector<IntPoint>& shape) {
    std::set<int32_t> under;
    const auto along = [&](IntPoint a, IntPoint b) {
        const int32_t steps = int32_t(std::hypot(double(b.x) - a.x, double(b.y) - a.y) / 8) + 1;
        for (int32_t k = 0; k <= steps; ++k) {
            const double x = a.x + (b.x - a.x) * double(k) / steps;
            const double y = a.y + (b.y - a.y) * double(k) / steps;
            for (int32_t s = 0; s < map.sectorCount; ++s)
                if (isPointInSector(map, x, y, s) == 2) under.insert(s);
        }
    };
    for (size_t k = 0; k < shape.size(); ++k) {
        along(shape[k], shape[(k + 1) % shape.size()]);
        along(shape[0], shape[k]);
    }
    return under;
}

struct HallTown : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    RealShapedHallTown town = buildRealShapedHallTown(map);
};

TEST(RealShapedHallTown, IsASoundMapOfTheSizeOfTheLargestUserMaps) {
    HallTown t;
    const MapStore& map = t.map;
    EXPECT_EQ(describeViolations(checkMapInvariants(map)), "");
    EXPECT_EQ(structuralCheckErrors(map), "");
    EXPECT_EQ(spritesOutsideTheirSectors(map), "");
    ASSERT_EQ(t.town.inside.size(), size_t(map.sectorCount));
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        const auto [x, y] = t.town.inside[size_t(s)];
        EXPECT_EQ(isPointInSector(map, x, y, s), 2) << "sector " << s;
    }
    EXPECT_GE(map.sectorCount, 950);
    EXPECT_LE(map.sectorCount, 1050);
    EXPECT_GE(map.wallCount, 6500);
    EXPECT_LE(map.wallCount, 7500);
    EXPECT_GE(map.spriteCount, 1200);
    EXPECT_LE(map.spriteCount, 1450);
}

TEST(RealShapedHallTown, EveryWallBetweenTwoSectorsIsLinked) {
    HallTown t;
    const MapStore& map = t.map;
    std::set<std::array<int32_t, 5>> unlinked;  // by their ends and their sector
    for (int32_t w = 0; w < map.wallCount; ++w)
        if (map.walls[w].nextwall < 0) {
            const IntPoint a = startOf(map, w), b = endOf(map, w);
            unlinked.insert({a.x, a.y, b.x, b.y, map.wallSector[w]});
        }
    // An unlinked wall whose reverse is an unlinked wall of another sector: a missed link.
    for (const auto& [ax, ay, bx, by, s] : unlinked)
        for (auto twin = unlinked.lower_bound({bx, by, ax, ay, 0});
             twin != unlinked.end() && (*twin)[0] == bx && (*twin)[1] == by && (*twin)[2] == ax &&
             (*twin)[3] == ay;
             ++twin)
            EXPECT_EQ((*twin)[4], s) << "a wall of sector " << s << " from (" << ax << ", " << ay
                                     << ") and one of sector " << (*twin)[4];
    int32_t linked = 0;
    for (int32_t w = 0; w < map.wallCount; ++w) linked += map.walls[w].nextwall >= 0 ? 1 : 0;
    EXPECT_GT(linked, map.wallCount / 2);
}

TEST(RealShapedHallTown, HasHallsOfManyWallsAndOneLargest) {
    HallTown t;
    const MapStore& map = t.map;
    ASSERT_GE(t.town.largestRoom, 0);
    ASSERT_LT(t.town.largestRoom, map.sectorCount);
    const int32_t largest = map.sectors[t.town.largestRoom].wallnum;
    EXPECT_GE(largest, 100);
    EXPECT_LE(largest, 120);
    int32_t halls = 0;
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        if (s != t.town.largestRoom) EXPECT_LT(map.sectors[s].wallnum, largest) << "sector " << s;
        halls += map.sectors[s].wallnum >= 40 && map.sectors[s].wallnum <= 80 ? 1 : 0;
    }
    EXPECT_GE(halls, 3);
    // A hall has pillars: holes in its one sector.
    int32_t loops = 0;
    const SectorRecord& hall = map.sectors[t.town.largestRoom];
    for (int32_t w = hall.wallptr; w < hall.wallptr + hall.wallnum; ++w)
        loops += map.walls[w].point2 < w ? 1 : 0;
    EXPECT_GE(loops, 5);
}

TEST(RealShapedHallTown, FarRoomsHoldThinWallsThatTurnStraightBack) {
    HallTown t;
    const MapStore& map = t.map;
    const std::vector<int32_t> tips = spikeTips(map);
    EXPECT_GE(tips.size(), 40u);
    std::set<int32_t> rooms;
    for (const int32_t w : tips) rooms.insert(map.wallSector[w]);
    EXPECT_GE(rooms.size(), 20u);
    const std::set<int32_t> underShape = sectorsUnder(map, t.town.rippedShape);
    for (const int32_t s : rooms) {
        EXPECT_NE(s, t.town.largestRoom);
        EXPECT_EQ(underShape.count(s), 0u) << "sector " << s;
        // The map check sees them for what they are: thin walls, and nothing worse.
        const std::string faults = sectorFaultCounts(map, s);
        EXPECT_EQ(faults.rfind("spike:", 0), 0u) << "sector " << s << ": " << faults;
        EXPECT_EQ(faults.find(' '), faults.size() - 1) << "sector " << s << ": " << faults;
    }
}

TEST(RealShapedHallTown, ManyWallsHaveTheirTextureStretchedOrSqueezedAlongThem) {
    HallTown t;
    const MapStore& map = t.map;
    int32_t stretched = 0, squeezed = 0;
    std::set<int32_t> ratios;  // in percent of the squared repeat
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const int32_t square = squaredRepeat(map, w), repeat = map.walls[w].xrepeat;
        stretched += repeat > square ? 1 : 0;
        squeezed += repeat < square ? 1 : 0;
        if (repeat != square && square >= 8) ratios.insert(100 * repeat / square / 25);
    }
    EXPECT_GE(stretched, map.wallCount / 10);
    EXPECT_GE(squeezed, map.wallCount / 10);
    EXPECT_LE(stretched + squeezed, map.wallCount / 2);
    EXPECT_GE(ratios.size(), 5u);
}

TEST(RealShapedHallTown, TheShapeToRipLiesOverAFewRoomsAwayFromTheLargestHall) {
    HallTown t;
    ASSERT_EQ(t.town.rippedShape.size(), 5u);
    const std::set<int32_t> under = sectorsUnder(t.map, t.town.rippedShape);
    EXPECT_GE(under.size(), 3u);
    EXPECT_LE(under.size(), 8u);
    EXPECT_EQ(under.count(t.town.largestRoom), 0u);
}

// As the benchmark draws it: the rip mode of the boolean-target selection, the target picked
// outside every sector, the shape closed with Ctrl held.
TEST(RealShapedHallTown, TheRipOfTheDrawnShapeIsKept) {
    HallTown t;
    const int32_t before = t.map.sectorCount;
    const size_t under = sectorsUnder(t.map, t.town.rippedShape).size();
    t.ed->tool.selectionMode = SelectionMode::BooleanTarget;
    t.ed->tool.booleanMode = BooleanMode::Rip;
    t.map.booleanTargetSector = -2;
    for (const IntPoint p : t.town.rippedShape) t.press(p.x, p.y);
    t.ed->dispatch.ctrlHeld = 1;
    t.press(t.town.rippedShape[0].x, t.town.rippedShape[0].y);
    // Each room under the shape is cut in two.
    EXPECT_EQ(t.map.sectorCount, before + int32_t(under));
    EXPECT_EQ(describeViolations(checkMapInvariants(t.map)), "");
}

TEST(RealShapedHallTown, TheRipOfTheLargestHallIsKept) {
    HallTown t;
    const int32_t before = t.map.sectorCount;
    const int32_t walls = t.map.sectors[t.town.largestRoom].wallnum;
    t.map.sectorSelected[t.town.largestRoom] = 1;
    t.map.selectedSectorCount = 1;
    runWhereItsRowWorks(*t.ed, CommandId::UiRipFirstSelectedSector);
    // The hall overlaps no other sector: it goes, and cuts nothing.
    EXPECT_EQ(t.map.sectorCount, before - 1);
    for (int32_t s = 0; s < t.map.sectorCount; ++s) EXPECT_LT(t.map.sectors[s].wallnum, walls);
    EXPECT_EQ(describeViolations(checkMapInvariants(t.map)), "");
}

}  // namespace
}  // namespace korvel::test
