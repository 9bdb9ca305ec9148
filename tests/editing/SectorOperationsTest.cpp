// The sector split, the boolean operations and the rips, run on the editor's own shape feed:
// their results (sector counts, exact areas, links), their refusals (the map byte for byte as
// before) and their invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <tuple>

#include "commands/CommandTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/LinearCutTool.h"
#include "geometry/LineOfSight.h"
#include "geometry/LinearCutter.h"
#include "geometry/LoopCopies.h"
#include "geometry/OutlineFeed.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorRips.h"
#include "geometry/SectorSplit.h"
#include "map/MapEdit.h"
#include "map/UndoSnapshot.h"
#include "map/WallTables.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"

namespace korvel::test {
namespace {

// Halves the doubled area the geometry code reports. Every shape in these tests has integer
// corners on even spans, so the halving is exact: a 512 square gives 524288 doubled and 262144
// here.
int64_t area(const MapStore& map, int32_t s) {
    return int64_t(sectorDoubleArea(map, s) / 2);
}

// Sums only the sectors below sectorCount, so records left above the count add nothing. The area
// identities of the boolean tests are checked against this total.
int64_t totalArea(const MapStore& map) {
    int64_t sum = 0;
    for (int32_t s = 0; s < map.sectorCount; ++s) sum += area(map, s);
    return sum;
}

// Counts every wall that has a partner. A link between two sectors is a pair of walls, one on each
// side, so a result of 2 means one shared wall.
int32_t twoSidedWalls(const MapStore& map) {
    int32_t n = 0;
    for (int32_t w = 0; w < map.wallCount; ++w) n += map.walls[w].nextwall >= 0;
    return n;
}

// The wall of sector s (or any sector, s = -1) that starts at p.
int32_t wallAt(const MapStore& map, IntPoint p, int32_t s = -1) {
    // A linear scan that returns the lowest-numbered match. Where several sectors share a corner
    // and s is -1, the wall found belongs to whichever sector has the lowest wall numbers there,
    // so callers that care pass s. The result is -1 when no wall starts at p.
    for (int32_t w = 0; w < map.wallCount; ++w)
        if (map.walls[w].x == p.x && map.walls[w].y == p.y && (s < 0 || sectorOfWall(map, w) == s))
            return w;
    return -1;
}

// Runs the shared invariant checker and prints every violation under the label `what`, so a
// failing case names itself.
void expectSound(const MapStore& map, const std::string& what) {
    const auto v = checkMapInvariants(map);
    EXPECT_TRUE(v.empty()) << what << "\n" << describeViolations(v);
}

// The feed is built from the same editor's drawing scene, so every outline the operations make
// passes through the drawing machinery the user's tools use. Its events are the document's own.
struct Rig : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    MapBuilder build{map};
    DrawingToolFeed feed{drawingSceneOf(*ed)};
    MapEvents& events = ed->doc.events();

    // Splits sector s along `path`, from its first point to its last. The allow rules run first
    // with eitherSide and skipEdgeTest off, and a refusal returns false without opening an edit.
    bool split(const std::vector<IntPoint>& path, int32_t s = 0) {
        std::vector<int32_t> xs, ys;
        for (IntPoint p : path) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        // The path's last point picks wall a and its first point picks wall b, matching
        // allowSectorSplit's argument order. Restricting the search to s keeps a corner shared
        // with a neighbour from picking the neighbour's wall.
        const int32_t a = wallAt(map, path.back(), s), b = wallAt(map, path.front(), s);
        // The count is of segments, not points: a two-point path gives 1.
        const SplitPath sp{xs.data(), ys.data(), int32_t(path.size()) - 1};
        if (allowSectorSplit(map, sp, a, b, false, false) == SplitState::Refused) return false;
        // As the drawing tool does: one edit round the whole split, whose outlines are fed
        // through the drawing machinery.
        MapEdit edit(map, undoOf(ed->doc), events, EditUndo::Snapshot);
        // The edit's finish receives the split's success and passes it back as the helper's
        // result.
        return edit.finish(splitSector(map, edit.events(), feed, sp, a, b));
    }
};

// Asks only the allow rules and runs no split. It searches for the end walls in every sector,
// which is enough for the single-sector maps it is used on.
SplitState allowed(const MapStore& map, const std::vector<IntPoint>& path, bool eitherSide,
                   bool skipEdgeTest) {
    std::vector<int32_t> xs, ys;
    for (IntPoint p : path) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const int32_t a = wallAt(map, path.back()), b = wallAt(map, path.front());
    return allowSectorSplit(map, {xs.data(), ys.data(), int32_t(path.size()) - 1}, a, b, eitherSide,
                            skipEdgeTest);
}

// An L-shaped room: the corner (256, 256) is reflex.
const std::vector<IntPoint> kEll{{0, 0}, {512, 0}, {512, 256}, {256, 256}, {256, 512}, {0, 512}};

// Each case builds one room and asks the allow rules about one path, with the two flags given per
// case.
TEST(SectorSplit, AllowRulesOnSquaresAndConcaveRooms) {
    struct Case {
        const char* what;
        std::vector<IntPoint> room;
        std::vector<IntPoint> path;
        bool eitherSide, skipEdgeTest;
        SplitState expected;
    };
    const std::vector<IntPoint> square = rect(0, 0, 256, 256);
    // In "round the outside" the middle point (128, -64) lies below the square, so the path runs
    // outside it. In the L cases the path from (512, 0) to (0, 512) passes exactly through the
    // reflex corner (256, 256), which is allowed only without eitherSide.
    const std::vector<Case> cases = {
        {"diagonal", square, {{0, 0}, {256, 256}}, false, false, SplitState::SplitsSector},
        {"adjacent corners, one segment",
         square,
         {{0, 0}, {256, 0}},
         false,
         false,
         SplitState::Refused},
        {"adjacent corners through the inside",
         square,
         {{0, 0}, {128, 64}, {256, 0}},
         false,
         false,
         SplitState::SplitsSector},
        {"adjacent corners round the outside",
         square,
         {{0, 0}, {128, -64}, {256, 0}},
         false,
         false,
         SplitState::Refused},
        {"retracing a wall",
         square,
         {{0, 0}, {256, 0}, {256, 256}},
         false,
         false,
         SplitState::Refused},
        {"retracing allowed by skipEdgeTest",
         square,
         {{0, 0}, {256, 0}, {256, 256}},
         false,
         true,
         SplitState::SplitsSector},
        {"concave: outside between two corners",
         kEll,
         {{512, 256}, {256, 512}},
         false,
         false,
         SplitState::Refused},
        {"concave: outside, both ends leaving, eitherSide",
         kEll,
         {{512, 256}, {256, 512}},
         true,
         false,
         SplitState::SplitsSector},
        {"concave: inside cut from the reflex corner",
         kEll,
         {{256, 256}, {0, 0}},
         false,
         false,
         SplitState::SplitsSector},
        {"crossing a wall",
         kEll,
         {{512, 0}, {700, 384}, {100, 384}, {0, 512}},
         true,
         false,
         SplitState::Refused},
        {"through a vertex touching it only",
         kEll,
         {{512, 0}, {0, 512}},
         false,
         false,
         SplitState::SplitsSector},
        {"through a touched vertex, never with eitherSide",
         kEll,
         {{512, 0}, {0, 512}},
         true,
         false,
         SplitState::Refused},
    };
    // A fresh map for each case, so no case sees another's walls.
    for (const Case& c : cases) {
        auto owned = std::make_unique<MapStore>();
        MapStore& map = *owned;
        MapBuilder(map).addSector(c.room);
        updateWallSectnums(map);
        EXPECT_EQ(allowed(map, c.path, c.eitherSide, c.skipEdgeTest), c.expected) << c.what;
    }
}

// The first path runs from the hole's corner to the outer corner, joining the two loops. The
// second runs diagonally across the hole, whose midpoint (256, 256) lies inside the hole.
TEST(SectorSplit, JoiningAHoleChecksItsWallsAndSplitsNothing) {
    auto owned = std::make_unique<MapStore>();
    MapStore& map = *owned;
    MapBuilder b(map);
    b.addRoom(0, 0, 512, 512);
    b.addRectHole(128, 128, 384, 384);
    updateWallSectnums(map);
    EXPECT_EQ(allowed(map, {{128, 128}, {0, 0}}, false, false), SplitState::JoinsLoops);
    // Out through the hole's inside: the midpoint lies outside the sector.
    EXPECT_EQ(allowed(map, {{128, 128}, {384, 384}}, false, false), SplitState::Refused);
}

// Sector 0 is a bystander at x -1024..-512 and sector 1 is the room being split. With a hole,
// opening it into the outer loop leaves one reshaped sector rather than two.
TEST(SectorSplit, PartsSumToTheOldSectorAndTakeItsAttributes) {
    struct Case {
        const char* what;
        bool hole;
        std::vector<IntPoint> path;
        int32_t sectors;
        int32_t message;
    };
    const std::vector<Case> cases = {
        {"diagonal", false, {{0, 0}, {512, 512}}, 2, kMsgSectorSplit},
        {"bent path", false, {{512, 0}, {256, 192}, {0, 512}}, 2, kMsgSectorSplit},
        {"hole opened into the outer loop", true, {{128, 128}, {0, 0}}, 1, kMsgSectorReshaped},
        {"split beside the hole", true, {{512, 0}, {448, 256}, {512, 512}}, 2, kMsgSectorSplit},
        {"closed path round an island",
         false,
         {{0, 0}, {128, 64}, {256, 256}, {64, 128}, {0, 0}},
         2,
         kMsgSectorSplit},
        {"closed path the other way",
         false,
         {{0, 0}, {64, 128}, {256, 256}, {128, 64}, {0, 0}},
         2,
         kMsgSectorSplit},
    };
    for (const Case& c : cases) {
        Rig r;
        r.build.addRoom(-1024, 0, -512, 512);  // a sector before, to see nothing else changes
        r.build.addRoom(0, 0, 512, 512);
        if (c.hole) r.build.addRectHole(128, 128, 384, 384);
        r.build.link();
        // A floor attribute on the old sector that each part is expected to carry over.
        r.map.sectors[1].floorpicnum = 77;
        r.map.walls[r.map.sectors[1].wallptr].picnum = 55;
        const int64_t before = area(r.map, 1);
        // The split's result alone says whether it was made; c.sectors counts the parts expected
        // beside the bystander.
        ASSERT_TRUE(r.split(c.path, 1)) << c.what;
        ASSERT_EQ(r.map.sectorCount, 1 + c.sectors) << c.what;
        int64_t sum = 0;
        // Sums the parts only, starting after the bystander, and each part must have area of its
        // own.
        for (int32_t s = 1; s < r.map.sectorCount; ++s) {
            sum += area(r.map, s);
            EXPECT_GT(area(r.map, s), 0) << c.what;
            EXPECT_EQ(r.map.sectors[s].floorpicnum, 77) << c.what;
        }
        EXPECT_EQ(sum, before) << c.what;
        EXPECT_EQ(area(r.map, 0), 512 * 512) << c.what;
        // Compares just the start of the status, the message number and its colon, and ignores
        // whatever follows.
        EXPECT_EQ(r.status().substr(0, 4), std::to_string(c.message) + ":") << c.what;
        expectSound(r.map, c.what);
        // A real split links its two parts along the path, so at least one pair of walls shares a
        // boundary.
        if (c.sectors == 2) EXPECT_GE(twoSidedWalls(r.map), 2) << c.what;
        EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle) << c.what;
    }
}

// The closed path encloses a quadrilateral of area 300000 by the shoelace sum (0 + 300000 + 300000
// + 0) / 2. Each part then loses one 64 x 64 hole, the one lying inside it.
TEST(SectorSplit, AClosedPathRoundAnIslandKeepsTheHolesWhereTheyLie) {
    Rig r;
    r.build.addRoom(0, 0, 1024, 1024);
    r.build.addRectHole(200, 200, 264, 264);  // inside the island
    r.build.addRectHole(768, 768, 832, 832);  // outside it
    r.build.link();
    ASSERT_TRUE(r.split({{0, 0}, {600, 100}, {600, 600}, {100, 600}, {0, 0}}));
    ASSERT_EQ(r.map.sectorCount, 2);
    std::vector<int64_t> areas{area(r.map, 0), area(r.map, 1)};
    // Sorted, because the test does not fix which sector number each part receives.
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(areas[0], 300000 - 64 * 64);
    EXPECT_EQ(areas[1], 1024 * 1024 - 300000 - 64 * 64);
    expectSound(r.map, "island");
}

// Every malformed request must fail before writing anything. snapshotDifference compares against a
// full copy taken before any attempt.
TEST(SectorSplit, RefusalsLeaveTheMapByteForByte) {
    Rig r;
    r.build.addRoom(0, 0, 512, 512);
    r.build.addRoom(512, 0, 1024, 512);
    r.build.link();
    const auto beforeCopy = std::make_unique<MapStore>(r.map);
    const MapStore& before = *beforeCopy;
    // Three points on y = 0 that return to the start. A count of 0 gives no segment, and a count
    // of 2 gives a closed path of zero area.
    const std::vector<int32_t> xs{0, 256, 0}, ys{0, 0, 0};
    const auto trySplit = [&](SplitPath p, int32_t a, int32_t b) {
        EXPECT_FALSE(splitSector(r.map, r.events, r.feed, p, a, b));
        EXPECT_EQ(snapshotDifference(before, r.map), "");
    };
    trySplit({xs.data(), ys.data(), 0}, 0, 2);       // no segment
    trySplit({xs.data(), ys.data(), 2}, 0, 0);       // closed path of area 0
    trySplit({xs.data(), ys.data(), 1}, 0, 5);       // walls of two sectors
    trySplit({xs.data(), ys.data(), 1}, -1, 99999);  // no such walls
    trySplit({nullptr, nullptr, 1}, 0, 2);           // no path
    // A wall number of 40000 lies outside the wall records and must be refused by the allow rules
    // as well.
    EXPECT_EQ(allowSectorSplit(r.map, {xs.data(), ys.data(), 1}, 0, 40000, false, false),
              SplitState::Refused);
}

// A path along one of the sector's own walls makes a first part of the whole room and a second
// of two corners: the split gives up with the first part already made, and everything, the
// leftover records above the counts too, is put back, whether the feed makes each part an edit
// of its own or writes into the command's edit.
TEST(SectorSplit, GivingUpAfterAPartIsMadeLeavesTheMapByteForByte) {
    // Runs once with the split making its own edits through the rig's feed, and once with a feed
    // that writes into an edit the test holds open.
    for (const bool inCommandEdit : {false, true}) {
        Rig r;
        r.build.addRoom(0, 0, 512, 512);
        r.build.addRoom(1024, 0, 1536, 512);
        r.build.link();
        // The second room's records stay above the counts, as a deletion leaves them.
        r.map.sectorCount = 1;
        r.map.wallCount = 4;
        const auto before = std::make_unique<MapStore>(r.map);
        // b is wall 0 and a is its successor, so the one-segment path runs exactly along wall 0
        // from its start to its end.
        const int32_t b = 0, a = r.map.walls[b].point2;
        const std::vector<int32_t> xs{r.map.walls[b].x, r.map.walls[a].x};
        const std::vector<int32_t> ys{r.map.walls[b].y, r.map.walls[a].y};
        const SplitPath path{xs.data(), ys.data(), 1};
        if (inCommandEdit) {
            MapEdit edit(r.map, undoOf(r.ed->doc), r.events, EditUndo::Snapshot);
            DrawingToolFeed feed(drawingSceneOf(*r.ed), edit);
            EXPECT_FALSE(splitSector(edit.map(), edit.events(), feed, path, a, b));
            // Checked while the outer edit is still open, so the split itself must have put the
            // map back, not the edit's undo.
            EXPECT_EQ(snapshotDifference(*before, r.map), "");
        } else {
            EXPECT_FALSE(splitSector(r.map, r.events, r.feed, path, a, b));
        }
        EXPECT_EQ(snapshotDifference(*before, r.map), "") << inCommandEdit;
    }
}

// Paths the allow rules let through whose parts would be broken: running along a wall leaves a
// part without area or a spike, and a path that crosses itself leaves crossing walls. Drawn
// with the polygon tool, each is refused with its message, the map as it was, and the path
// still drawing without the point that reached the corner, for the user to take back or end.
TEST(SectorSplit, PathsAlongAWallOrCrossingThemselvesAreRefused) {
    // Each path is pressed point by point with the polygon tool. The message numbers are those the
    // test expects for each kind of refusal.
    struct Case {
        const char* what;
        std::vector<IntPoint> path;
        int32_t message;
    };
    const std::vector<Case> cases = {
        {"along part of a wall to its other end", {{0, 0}, {256, 0}, {512, 0}}, 1423},
        {"to a point on a wall, then along it", {{0, 0}, {512, 256}, {512, 512}}, 1423},
        {"crossing itself", {{0, 0}, {384, 256}, {256, 384}, {320, 128}, {512, 512}}, 1424},
        {"a closed path crossing itself",
         {{0, 0}, {384, 128}, {128, 384}, {384, 384}, {64, 128}, {0, 0}},
         1424},
    };
    for (const Case& c : cases) {
        Rig r;
        r.build.addRoom(0, 0, 512, 512);
        r.build.link();
        const auto before = std::make_unique<MapStore>(r.map);
        // Pressing the last point, which reaches a corner, is what triggers the split attempt and
        // its refusal.
        for (IntPoint p : c.path) r.press(p.x, p.y);
        EXPECT_EQ(snapshotDifference(*before, r.map), "") << c.what;
        EXPECT_EQ(r.status(), std::to_string(c.message) + ":") << c.what;
        EXPECT_EQ(r.ed->tool.currentTool, Tool::DrawPolygon) << c.what;
        std::vector<IntPoint> placed;
        for (int32_t k = 0; k < r.ed->drawVertices.toolPointCount; ++k)
            placed.push_back(
                {r.ed->drawVertices.toolPointsX[k], r.ed->drawVertices.toolPointsY[k]});
        // The tool keeps every point except the refused last one, so the drawing can be continued
        // or taken back.
        EXPECT_EQ(placed, std::vector<IntPoint>(c.path.begin(), c.path.end() - 1)) << c.what;
        // The direct split refuses the same path, so the refusal does not live only in the tool.
        EXPECT_FALSE(r.split(c.path)) << c.what;
        EXPECT_EQ(snapshotDifference(*before, r.map), "") << c.what;
    }
}

// The diagonal from (0, 0) to (512, 512) needs eight new walls and two new sectors, so the limits
// are probed exactly at and one past that need.
TEST(SectorSplit, NoRoomForThePartsIsRefusedBeforeAnythingChanges) {
    Rig r;
    r.build.addRoom(0, 0, 512, 512);
    updateWallSectnums(r.map);
    const std::vector<int32_t> xs{0, 512}, ys{0, 512};
    const SplitPath path{xs.data(), ys.data(), 1};
    // A split of a 4-wall sector along one segment needs 4 + 2 x 2 walls and 2 sectors.
    for (const auto& [walls, sectors, ok] : std::vector<std::tuple<int32_t, int32_t, bool>>{
             {kMaxWalls - 8, 1, true}, {kMaxWalls - 7, 1, false}, {4, kMaxSectors - 1, false}}) {
        Rig big;
        big.build.addRoom(0, 0, 512, 512);
        updateWallSectnums(big.map);
        // The counts are raised without filling the records. Only the room's own four walls hold
        // geometry.
        big.map.wallCount = walls;
        big.map.sectorCount = sectors;
        noteRecordExtent(big.map);
        const auto beforeCopy = std::make_unique<MapStore>(big.map);
        const MapStore& before = *beforeCopy;
        // Walls 2 and 0 serve as the diagonal's end and start walls. A failing case must leave the
        // map unchanged.
        EXPECT_EQ(splitSector(big.map, big.events, big.feed, path, 2, 0), ok) << walls;
        if (!ok) EXPECT_EQ(snapshotDifference(before, big.map), "") << walls;
    }
}

// Three 512-unit squares, each pair in its own place: a corner overlap, a shared wall, nested
// with and without contact.
struct Pair {
    // `common` is the area the two rectangles overlap. A shared wall or no contact gives 0.
    const char* what;
    std::vector<IntPoint> a, b;
    int64_t common;
};
const std::vector<Pair> kPairs = {
    {"corner overlap", rect(0, 0, 512, 512), rect(256, 256, 768, 768), 256 * 256},
    {"shared wall", rect(0, 0, 512, 512), rect(512, 0, 1024, 512), 0},
    {"nested, touching one edge", rect(0, 0, 1024, 1024), rect(0, 256, 512, 768), 512 * 512},
    {"nested, no contact", rect(0, 0, 1024, 1024), rect(256, 256, 768, 768), 512 * 512},
    {"disjoint", rect(0, 0, 512, 512), rect(1024, 0, 1536, 512), 0},
};

// Takes the width from the first two corners and the height from the second and third, so it
// assumes rect lists a corner, then one along x, then one along y.
int64_t rectArea(const std::vector<IntPoint>& r) {
    return int64_t(r[1].x - r[0].x) * (r[2].y - r[1].y);
}

// What each operation leaves, summed over the sectors it made.
int64_t expectedArea(BooleanKind kind, int64_t a, int64_t b, int64_t common, bool lowFirst) {
    switch (kind) {
        case BooleanKind::Join:
            return a + b - common;
        case BooleanKind::Intersect:
            return common;
        case BooleanKind::SubtractAB:
            return (lowFirst ? a : b) - common;
        case BooleanKind::SubtractBA:
            return (lowFirst ? b : a) - common;
    }
    // Reached only by a value outside the four kinds. No real total is negative, so a mismatch
    // would show.
    return -1;
}

// Five pairs times four kinds times two orders gives 40 cases, each beside a bystander room at x
// -4096 that must keep its 512 x 512 area.
TEST(SectorBooleans, EveryVariantOnTheTypicalPairsInBothOrders) {
    for (const Pair& p : kPairs)
        for (BooleanKind kind : {BooleanKind::Join, BooleanKind::Intersect, BooleanKind::SubtractAB,
                                 BooleanKind::SubtractBA})
            for (bool lowFirst : {true, false}) {
                Rig r;
                r.build.addRoom(-4096, 0, -3584, 512);  // a bystander, kept as it is
                r.build.addSector(p.a);
                r.build.addSector(p.b);
                r.build.link();
                // The mark goes on the first operand, and a made result in sector 1 must carry it.
                r.map.sectors[lowFirst ? 1 : 2].ceilingpicnum = 321;
                const int32_t a = lowFirst ? 1 : 2, b = lowFirst ? 2 : 1;
                const std::string what = std::string(p.what) + " kind " +
                                         std::to_string(int(kind)) + (lowFirst ? "" : " swapped");
                const BooleanResult res = combineSectors(r.map, r.events, r.feed, kind, a, b);
                // Sector 1 always holds p.a, so the expectation is taken with p.a first in both
                // orders; the result is expected not to depend on the order the operands are
                // passed in.
                const int64_t want =
                    expectedArea(kind, rectArea(p.a), rectArea(p.b), p.common, true);
                // The operands go either way; what is left beside the bystander is the result.
                EXPECT_EQ(area(r.map, 0), 512 * 512) << what;
                EXPECT_EQ(totalArea(r.map) - 512 * 512, want) << what;
                // An operation counts as made exactly when the expected area is positive and one
                // sector is left beside the bystander. An intersection of disjoint squares, with
                // want 0, must not report Made.
                EXPECT_EQ(res == BooleanResult::Made, want > 0 && r.map.sectorCount == 2) << what;
                if (res == BooleanResult::Made)
                    EXPECT_EQ(r.map.sectors[1].ceilingpicnum, 321) << what;
                expectSound(r.map, what);
                EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle) << what;
            }
}

// A boundary that the minuend and the subtrahend share in opposite directions survives once,
// whichever of the two has the lower number: an island cut out of the sector around it leaves
// that sector's hole once, and of two rooms that only touch the minuend keeps its four walls.
TEST(SectorBooleans, SubtractionKeepsASharedBoundaryOnce) {
    // Both shapes are built in both orders, so the minuend is sector 0 in one run and sector 1 in
    // the other.
    for (bool island : {true, false})
        for (bool minuendFirst : {true, false}) {
            const std::string what = std::string(island ? "island" : "touching rooms") +
                                     (minuendFirst ? "" : ", minuend second");
            Rig r;
            const auto minuend = [&] {
                r.build.addRoom(0, 0, 1024, 1024);
                if (island) r.build.addRectHole(256, 256, 768, 768);
            };
            const auto subtrahend = [&] {
                if (island)
                    r.build.addRoom(256, 256, 768, 768);
                else
                    r.build.addRoom(1024, 0, 2048, 1024);
            };
            if (minuendFirst) {
                minuend();
                subtrahend();
            } else {
                subtrahend();
                minuend();
            }
            r.build.link();
            const int32_t m = minuendFirst ? 0 : 1;
            // The kind follows the minuend's number: SubtractAB when it is sector 0, SubtractBA
            // when it is sector 1. The minuend is also passed first.
            const BooleanKind kind =
                minuendFirst ? BooleanKind::SubtractAB : BooleanKind::SubtractBA;
            ASSERT_EQ(combineSectors(r.map, r.events, r.feed, kind, m, 1 - m), BooleanResult::Made)
                << what;
            ASSERT_EQ(r.map.sectorCount, 1) << what;
            // With the island, the outer loop's 4 walls and the hole's 4 remain, 8 in all. With
            // touching rooms, the shared wall at x = 1024 disappears and only the room's own 4
            // walls stay.
            EXPECT_EQ(r.map.sectors[0].wallnum, island ? 8 : 4) << what;
            EXPECT_EQ(area(r.map, 0), island ? 1024 * 1024 - 512 * 512 : 1024 * 1024) << what;
            // Compares each pair of walls once. Two walls with the same start and end would be the
            // shared boundary kept twice.
            for (int32_t w = 0; w < r.map.wallCount; ++w)
                for (int32_t v = w + 1; v < r.map.wallCount; ++v)
                    EXPECT_FALSE(wallStart(r.map, w) == wallStart(r.map, v) &&
                                 wallStart(r.map, r.map.walls[w].point2) ==
                                     wallStart(r.map, r.map.walls[v].point2))
                        << what << ": walls " << w << " and " << v << " are one";
            expectSound(r.map, what);
        }
}

// The two squares overlap. Each request in the list names the same sector twice, a negative
// number, a number at the count, or one far past it, and each must be refused.
TEST(SectorBooleans, RefusalsLeaveTheMapByteForByte) {
    Rig r;
    r.build.addRoom(0, 0, 512, 512);
    r.build.addRoom(256, 256, 768, 768);
    r.build.link();
    const auto beforeCopy = std::make_unique<MapStore>(r.map);
    const MapStore& before = *beforeCopy;
    for (auto [a, b] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {-1, 0}, {0, 2}, {4096, 1}}) {
        EXPECT_FALSE(joinSectors(r.map, r.events, r.feed, a, b)) << a << "," << b;
        EXPECT_FALSE(ripSectors(r.map, r.events, r.feed, a, b)) << a << "," << b;
        EXPECT_EQ(snapshotDifference(before, r.map), "") << a << "," << b;
    }
    // No room for the crossing vertices: one wall short.
    r.map.wallCount = kMaxWalls - 1;
    noteRecordExtent(r.map);
    const auto fullCopy = std::make_unique<MapStore>(r.map);
    const MapStore& full = *fullCopy;
    EXPECT_FALSE(joinSectors(r.map, r.events, r.feed, 0, 1));
    EXPECT_EQ(snapshotDifference(full, r.map), "");
    // Room for the crossing vertices but not for the result: the operation gives up after it
    // changed the map, a rip's inner operations with the rip's own copy of the map.
    r.map.wallCount = kMaxWalls - 6;
    const auto roomyCopy = std::make_unique<MapStore>(r.map);
    const MapStore& roomy = *roomyCopy;
    // Both the join and the rip start from the same state, which holds only because the join's
    // failure restored everything.
    for (const bool rip : {false, true}) {
        EXPECT_FALSE(rip ? ripSectors(r.map, r.events, r.feed, 0, 1)
                         : joinSectors(r.map, r.events, r.feed, 0, 1))
            << rip;
        EXPECT_EQ(r.ed->app.statusText, std::to_string(kMsgNoRoomForWalls) + ":") << rip;
        EXPECT_EQ(snapshotDifference(roomy, r.map), "") << rip;
    }
}

// The squares cross at (512, 256) and (256, 512). Each crossing adds one vertex to every sector
// not kept, so sector 0 goes from 4 to 6 walls and sector 1 does too unless it is the one kept.
TEST(SectorBooleans, InsertCrossingVerticesTouchesOnlyWhatItMay) {
    for (bool keepSecond : {false, true}) {
        auto owned = std::make_unique<MapStore>();
        MapStore& map = *owned;
        SilentMapEvents events;
        MapBuilder(map).addRoom(0, 0, 512, 512);
        MapBuilder(map).addRoom(256, 256, 768, 768);
        updateWallSectnums(map);
        insertCrossingVertices(map, events, 0, 1, keepSecond ? 1 : 0);
        EXPECT_EQ(map.sectors[0].wallnum, 6) << keepSecond;
        EXPECT_EQ(map.sectors[1].wallnum, keepSecond ? 4 : 6) << keepSecond;
        // The new vertices lie on existing walls, so both areas stay 512 x 512.
        EXPECT_EQ(area(map, 0), 512 * 512);
        EXPECT_EQ(area(map, 1), 512 * 512);
        expectSound(map, "crossings");
    }
}

TEST(SectorBooleans, SeededRectanglesKeepTheAreaIdentities) {
    constexpr uint32_t kSeed = 2024;
    std::mt19937 gen(kSeed);
    // Corners land on a 64-unit grid from 0 to 512, sides are 64 to 384 long, and coin draws 0 to
    // 3.
    std::uniform_int_distribution<int32_t> cell(0, 8), size(1, 6), coin(0, 3);
    enum Kind { Shared, Corner, Nested, NestedTouching, Disjoint, Other, KindCount };
    int32_t seen[KindCount] = {};
    // One editor is reused for every round, and its records are cleared before each one.
    Rig r;  // one editor for every case: the map is put in place before each
    for (int32_t round = 0; round < 60; ++round) {
        const auto pick = [&] {
            const int32_t x = cell(gen) * 64, y = cell(gen) * 64;
            return std::array<int32_t, 4>{x, y, x + size(gen) * 64, y + size(gen) * 64};
        };
        const auto ra = pick();
        auto rb = pick();
        // About one round in four builds rb from ra's corner. With ra = [0,0,384,384], coins of 1
        // and a shift of 0 give rb = [0,0,384,384], an identical, nested and touching pair.
        if (coin(gen) == 0) {  // now and then one inside the other, so nesting occurs
            rb = {ra[0], ra[1], ra[0] + 64 * (1 + coin(gen)), ra[1] + 64 * (1 + coin(gen))};
            const int32_t shift = 64 * coin(gen);
            rb = {rb[0] - shift, rb[1] - shift, rb[2] + 256 + shift, rb[3] + 256 + shift};
        }
        // Overlap lengths along each axis, clamped at 0 so apart rectangles give 0.
        const int64_t ix = std::max(0, std::min(ra[2], rb[2]) - std::max(ra[0], rb[0]));
        const int64_t iy = std::max(0, std::min(ra[3], rb[3]) - std::max(ra[1], rb[1]));
        const int64_t common = ix * iy;
        const auto inside = [](auto p, auto q) {
            return p[0] >= q[0] && p[1] >= q[1] && p[2] <= q[2] && p[3] <= q[3];
        };
        const bool nested = inside(ra, rb) || inside(rb, ra);
        // An edge line of one rectangle coincides with an edge line of the other, along x or along
        // y.
        const bool touching = std::min(ra[2], rb[2]) == std::max(ra[0], rb[0]) ||
                              std::min(ra[3], rb[3]) == std::max(ra[1], rb[1]);
        const bool shared = touching && (ix > 0 || iy > 0);
        const bool edgeContact =
            ra[0] == rb[0] || ra[1] == rb[1] || ra[2] == rb[2] || ra[3] == rb[3];
        // The classes are tested in order, so a nested pair is never also counted as shared.
        Kind k = Other;
        if (nested)
            k = edgeContact ? NestedTouching : Nested;
        else if (shared)
            k = Shared;
        else if (touching)
            k = Corner;
        else if (common == 0)
            k = Disjoint;
        ++seen[k];
        const int64_t areaA = int64_t(ra[2] - ra[0]) * (ra[3] - ra[1]),
                      areaB = int64_t(rb[2] - rb[0]) * (rb[3] - rb[1]);
        clearMapRecords(r.map);
        resetMapState(r.map);
        r.build.addRoom(ra[0], ra[1], ra[2], ra[3]);
        r.build.addRoom(rb[0], rb[1], rb[2], rb[3]);
        r.build.link();
        // Only the MapContent part is copied and later assigned back, so every kind and order
        // starts from the same two rooms.
        const auto base = std::make_unique<MapContent>(r.map);
        for (BooleanKind kind : {BooleanKind::Join, BooleanKind::Intersect, BooleanKind::SubtractAB,
                                 BooleanKind::SubtractBA})
            for (bool swapped : {false, true}) {
                static_cast<MapContent&>(r.map) = *base;
                const std::string what = "seed " + std::to_string(kSeed) + " round " +
                                         std::to_string(round) + " kind " +
                                         std::to_string(int(kind)) + (swapped ? " swapped" : "");
                // The operation's result is not checked here; the total area alone must match the
                // identity in both orders.
                combineSectors(r.map, r.events, r.feed, kind, swapped ? 1 : 0, swapped ? 0 : 1);
                EXPECT_EQ(totalArea(r.map), expectedArea(kind, areaA, areaB, common, true)) << what;
                expectSound(r.map, what);
            }
    }
    // With this seed, every class except Other must turn up at least once in 60 rounds.
    for (int32_t k = 0; k < Other; ++k) EXPECT_GT(seen[k], 0) << "kind " << k << " never occurred";
}

// Rooms 0, 1 and 3 are selected and overlap in a chain, while room 2 stands apart.
TEST(SectorBooleans, JoinSelectedSectorsJoinsThemAllAndSelectsTheResult) {
    Rig r;
    r.build.addRoom(0, 0, 512, 512);
    r.build.addRoom(256, 0, 768, 512);
    r.build.addRoom(2048, 0, 2560, 512);  // not selected
    r.build.addRoom(640, 256, 1024, 768);
    r.build.link();
    for (int32_t s : {0, 1, 3}) r.map.sectorSelected[s] = 1;
    // A stale count that the join must recount from the flags before it acts.
    r.map.selectedSectorCount = 7;  // stale: recounted first
    EXPECT_TRUE(joinSelectedSectors(r.map, r.events, r.feed));
    ASSERT_EQ(r.map.sectorCount, 2);
    EXPECT_EQ(r.map.selectedSectorCount, 1);
    EXPECT_EQ(r.map.sectorSelected[1], 1);
    // The union of rooms 0 and 1 is 768 x 512. Room 3 adds 384 x 512 and overlaps room 1 over 128
    // x 256, which is subtracted once.
    EXPECT_EQ(area(r.map, 1), 768 * 512 + 384 * 512 - 128 * 256);
    expectSound(r.map, "joined");
}

// The cutter, 512 x 256, covers a 256 x 256 square of each room.
TEST(SectorRips, ARipAcrossTwoSectorsLeavesInsideAndOutsideParts) {
    constexpr int64_t kRoom = 512 * 512, kInside = 256 * 256;
    const auto threeRooms = [](Rig& r) {
        r.build.addRoom(0, 0, 512, 512);
        r.build.addRoom(512, 0, 1024, 512);
        r.build.addRoom(256, 128, 768, 384);  // the cutter, across both
        r.build.link();
    };
    Rig r;
    threeRooms(r);
    // The single rip uses room 0 and the cutter: room 1 stays, then room 0's inside part and then
    // its outside part.
    EXPECT_TRUE(ripSectors(r.map, r.events, r.feed, 0, 2));
    ASSERT_EQ(r.map.sectorCount, 3);  // the other room, then the inside and outside parts
    EXPECT_EQ(area(r.map, 0), kRoom);
    EXPECT_EQ(area(r.map, 1), kInside);
    EXPECT_EQ(area(r.map, 2), kRoom - kInside);
    expectSound(r.map, "rip");

    Rig m;
    threeRooms(m);
    // Called with no operands; both rooms are cut.
    EXPECT_TRUE(multiSectorRip(m.map, m.events, m.feed));
    // Each room's inside part takes its place, its outside part follows the map's sectors.
    ASSERT_EQ(m.map.sectorCount, 4);
    for (int32_t s = 0; s < 4; ++s)
        EXPECT_EQ(area(m.map, s), s < 2 ? kInside : kRoom - kInside) << s;
    expectSound(m.map, "multi rip");
    // The parts are linked to one another along the cutter's outline and the old shared wall.
    EXPECT_GE(twoSidedWalls(m.map), 8);
}

// Three 512-unit rooms in a row along x, sharing their walls.
void threeInARow(Rig& r) {
    // Rooms span x 0..1536 and y 0..512, sharing the walls at x = 512 and x = 1024.
    r.build.addGrid(0, 0, 3, 1, 512);
    r.build.link();
}

// Each case cuts across the three rooms. In the third case, the line through (256, -256) and
// (1280, 768) has slope 1 and meets y = 0 at x = 512 and y = 512 at x = 1024, two existing
// corners, so only the middle room is cut and there are 4 sectors.
TEST(LinearCutter, CutsAcrossRoomsKeepTheTotalAndShareTheirVertices) {
    struct Case {
        const char* what;
        CutSegment cut;
        bool bounded, verticesOnly;
        int32_t sectors;
    };
    const std::vector<Case> cases = {
        {"across all three, from outside to outside", {-100, 200, 1700, 300}, false, false, 6},
        {"starting inside the first room", {100, 200, 1700, 300}, false, false, 5},
        {"corner to corner through existing vertices", {256, -256, 1280, 768}, false, false, 4},
        {"Ctrl: vertices only", {-100, 200, 1700, 300}, false, true, 3},
    };
    for (const Case& c : cases) {
        Rig r;
        threeInARow(r);
        const int64_t before = totalArea(r.map);
        const int32_t wallsBefore = r.map.wallCount;
        EXPECT_TRUE(linearCutter(r.map, r.events, r.feed, c.cut, c.bounded, c.verticesOnly))
            << c.what;
        EXPECT_EQ(r.map.sectorCount, c.sectors) << c.what;
        EXPECT_EQ(totalArea(r.map), before) << c.what;
        // Vertices only: the cut crosses the walls at x = 0 and 1536 once each and the shared
        // walls at 512 and 1024 on both sides, giving 1 + 2 + 2 + 1 = 6 new walls and no new
        // sector.
        if (c.verticesOnly) EXPECT_EQ(r.map.wallCount, wallsBefore + 6) << c.what;
        expectSound(r.map, c.what);
        // Every vertex on a shared wall is one vertex of both sides: no one-sided wall is left
        // inside the block of rooms.
        int32_t oneSided = 0;
        for (int32_t w = 0; w < r.map.wallCount; ++w) {
            const IntPoint p = wallStart(r.map, w);
            const IntPoint q = wallStart(r.map, r.map.walls[w].point2);
            // Only walls lying on the block's outer edges may be one-sided.
            const bool onBorder = (p.y == 0 && q.y == 0) || (p.y == 512 && q.y == 512) ||
                                  (p.x == 0 && q.x == 0) || (p.x == 1536 && q.x == 1536);
            oneSided += r.map.walls[w].nextwall < 0 && !onBorder;
        }
        EXPECT_EQ(oneSided, 0) << c.what;
        EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle) << c.what;
    }
}

TEST(LinearCutter, ACutThatMeetsNothingChangesNothing) {
    Rig r;
    threeInARow(r);
    const auto beforeCopy = std::make_unique<MapStore>(r.map);
    const MapStore& before = *beforeCopy;
    // The cut runs at y 2000 to 2500, wholly outside every room.
    EXPECT_FALSE(linearCutter(r.map, r.events, r.feed, {0, 2000, 1000, 2500}, false, false));
    EXPECT_EQ(snapshotDifference(before, r.map), "");
    EXPECT_EQ(r.status().substr(0, 5), "1386:");
}

// With room for fewer vertices than the cut needs, the cut is refused halfway and the map is
// put back as it was.
TEST(LinearCutter, ACutWithoutRoomForItsVerticesChangesNothing) {
    Rig r;
    threeInARow(r);
    // One sector far away fills the walls up to one short of capacity.
    std::vector<IntPoint> outline;
    // The filler's corner count fills the walls up to kMaxWalls - 1. Its corners - 2 points lie
    // along y = 20000 and two more close it at y = 60000.
    const int32_t corners = kMaxWalls - 1 - r.map.wallCount;
    for (int32_t i = 0; i < corners - 2; ++i) outline.push_back({20000 + i, 20000});
    outline.push_back({20000 + corners, 60000});
    outline.push_back({20000, 60000});
    r.build.addSector(outline);
    updateWallSectnums(r.map);
    ASSERT_EQ(r.map.wallCount, kMaxWalls - 1);
    const auto beforeCopy = std::make_unique<MapStore>(r.map);
    EXPECT_FALSE(linearCutter(r.map, r.events, r.feed, {-100, 200, 1700, 300}, false, false));
    EXPECT_EQ(snapshotDifference(*beforeCopy, r.map), "");
    EXPECT_EQ(r.status().substr(0, 5), "1335:");
}

// The first run only checks that an unbounded cut across two separate rooms succeeds.
TEST(LinearCutter, BoundedCutStopsAtTheFirstOuterWall) {
    Rig r;
    r.build.addRoom(0, 0, 512, 512);
    r.build.addRoom(1024, 0, 1536, 512);
    r.build.link();
    EXPECT_TRUE(linearCutter(r.map, r.events, r.feed, {256, -100, 1280, 612}, false, false));
    Rig b;
    b.build.addRoom(0, 0, 512, 512);
    b.build.addRoom(1024, 0, 1536, 512);
    b.build.link();
    // From inside the first room: the cut ends where it leaves that room.
    EXPECT_TRUE(linearCutter(b.map, b.events, b.feed, {100, 256, 1400, 256}, true, true));
    EXPECT_EQ(b.map.sectors[0].wallnum, 5);
    EXPECT_EQ(b.map.sectors[1].wallnum, 4);
    expectSound(b.map, "bounded");
}

TEST(LinearCutter, SplitWallsAtVerticesSplitsTheRemainingPieceToo) {
    auto owned = std::make_unique<MapStore>();
    MapStore& map = *owned;
    SilentMapEvents events;
    MapBuilder b(map);
    b.addRoom(0, 0, 1024, 512);
    // The second room's bottom wall lies on the first room's bottom wall between x 256 and 512.
    b.addRoom(256, -512, 512, 0);  // corners (256, 0) and (512, 0) lie on the first room's wall
    b.link();
    const int32_t w = wallAt(map, {0, 0}, 0);
    map.wallSelected[w] = 1;
    map.selectedWallCount = 1;
    // Wall 0's segment from (0, 0) to (1024, 0) is split at 256 and then its remainder at 512,
    // adding two walls. The middle piece links to the second room's wall as one pair.
    EXPECT_TRUE(splitWallsAtVertices(map, events, true));
    EXPECT_EQ(map.sectors[0].wallnum, 6);
    EXPECT_EQ(twoSidedWalls(map), 2);
    expectSound(map, "split walls");
}

TEST(LineOfSight, OpeningsHeightsAndDeadEnds) {
    auto owned = std::make_unique<MapStore>();
    MapStore& map = *owned;
    MapBuilder b(map);
    b.addGrid(0, 0, 3, 1, 512);
    b.link();
    // The ceiling z is below the floor z, so a larger z is lower down. A middle floor at -1000
    // rises above a line at z = 0 but stays below one at -4000.
    for (int32_t s = 0; s < 3; ++s) {
        map.sectors[s].ceilingz = -8192;
        map.sectors[s].floorz = 8192;
    }
    struct Case {
        const char* what;
        int32_t middleFloor;
        double z1, z2;
        int32_t startSector;
        bool visible;
    };
    const std::vector<Case> cases = {
        {"level line through two openings", 8192, 0, 0, 0, true},
        {"raised floor in the middle blocks", -1000, 0, 0, 0, false},
        {"line passing above the raised floor", -1000, -4000, -4000, 0, true},
        {"start outside the map", 8192, 0, 0, 7, false},
    };
    for (const Case& c : cases) {
        map.sectors[1].floorz = c.middleFloor;
        // Sector 7 does not exist, so a line starting there is not visible.
        EXPECT_EQ(scanLine(map, 100, 256, c.z1, c.startSector, 1400, 256, c.z2), c.visible)
            << c.what;
    }
    EXPECT_TRUE(scanLine(map, 100, 100, 0, 0, 400, 400, 0)) << "inside one sector";
    // Goes straight up from room 0 through its outer wall at y = 512.
    EXPECT_FALSE(scanLine(map, 100, 256, 0, 0, 100, 900, 0)) << "through a one-sided wall";
    // Two of sector 0's walls now name sector 999, which does not exist, and the line must fail
    // rather than follow them.
    map.walls[wallAt(map, {512, 0}, 0)].nextsector = 999;  // an exit leading nowhere
    map.walls[wallAt(map, {512, 512}, 0)].nextsector = 999;
    EXPECT_FALSE(scanLine(map, 100, 256, 0, 0, 1400, 256, 0));

    // A 300-400-500 triangle: the point at the segment's end lies 500 along it and 0 across.
    const SegmentFrame atB = toSegmentFrame(0, 0, 300, 400, 300, 400);
    EXPECT_EQ(atB.along, 500);
    EXPECT_EQ(atB.across, 0);
}

TEST(LineOfSight, SelfIntersectionOnConvexAndConcaveRooms) {
    auto owned = std::make_unique<MapStore>();
    MapStore& map = *owned;
    MapBuilder(map).addSector(kEll);
    updateWallSectnums(map);
    // The diagonal from (0, 0) to the reflex corner stays inside the L. The second segment crosses
    // the notch, for example at (384, 320), where both coordinates exceed 256.
    EXPECT_FALSE(isSelfIntersecting(map, wallAt(map, {0, 0}), wallAt(map, {256, 256}), 0));
    EXPECT_TRUE(isSelfIntersecting(map, wallAt(map, {512, 256}), wallAt(map, {0, 512}), 0));
}

// Through the editor's own presses, as a user would make them.
TEST(SectorOperationsEndToEnd, SplitJoinAndCutEachUndoneByTheSnapshot) {
    Rig r;
    threeInARow(r);
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    const auto startCopy = std::make_unique<MapStore>(r.map);
    const MapStore& start = *startCopy;

    // Space from the middle room's corner (512, 0) through (768, 256) to (1024, 512).
    r.press(512, 0, 1);
    r.press(768, 256, 1);
    r.press(1024, 512, 1);
    // The middle room is split along its diagonal, giving 4 sectors and the same total area.
    ASSERT_EQ(r.map.sectorCount, 4);
    EXPECT_EQ(totalArea(r.map), 3 * 512 * 512);
    expectSound(r.map, "split by presses");
    ASSERT_EQ(r.map.undoState, UndoState::Snapshot);
    // Restoring the snapshot must bring back every record as it was at the start.
    restoreUndo(r.map, undoOf(r.ed->doc), r.ed->doc.clipboard, r.ed->tool.selectionMode, r.events);
    EXPECT_EQ(recordDifference(start, r.map), "");

    // Two overlapping rooms selected, then J.
    Rig j;
    j.build.addRoom(0, 0, 512, 512);
    j.build.addRoom(256, 256, 768, 768);
    j.build.link();
    const auto twoRoomsCopy = std::make_unique<MapStore>(j.map);
    const MapStore& twoRooms = *twoRoomsCopy;
    j.map.sectorSelected[0] = j.map.sectorSelected[1] = 1;
    j.map.selectedSectorCount = 2;
    // The join command runs with the plan view as the current page.
    j.ed->app.currentPage = Page::PlanView;
    runCommand(*j.ed, CommandId::PickSectorsToJoin);
    ASSERT_EQ(j.map.sectorCount, 1);
    EXPECT_EQ(area(j.map, 0), 2 * 512 * 512 - 256 * 256);
    expectSound(j.map, "join by J");
    restoreUndo(j.map, undoOf(j.ed->doc), j.ed->doc.clipboard, j.ed->tool.selectionMode, j.events);
    EXPECT_EQ(recordDifference(twoRooms, j.map), "");

    // The linear cut tool across all three rooms.
    startLinearCutTool(*r.ed);
    r.press(-100, 200);
    r.press(1700, 300);
    // Each of the three rooms is cut in two.
    EXPECT_EQ(r.map.sectorCount, 6);
    EXPECT_EQ(totalArea(r.map), 3 * 512 * 512);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::LinearCut);
    expectSound(r.map, "cut by the tool");
    restoreUndo(r.map, undoOf(r.ed->doc), r.ed->doc.clipboard, r.ed->tool.selectionMode, r.events);
    EXPECT_EQ(recordDifference(start, r.map), "");
}

// The ambient state a fed operation must not see: each operation gives the same map whatever
// the page, the modifiers or the boolean-target mode, and puts the mode back.
TEST(SectorOperationsEndToEnd, AmbientStateDoesNotChangeTheResult) {
    // Joins the overlapping rooms and splits room 2 along its diagonal. It then cuts at y = 100
    // across the joined shape, which exists there only for x 0..512, so the cut makes two pieces:
    // 2 + 2 = 4 sectors.
    const auto run = [](const std::function<void(Editor&)>& setUp) {
        Rig r;
        r.build.addRoom(0, 0, 512, 512);
        r.build.addRoom(256, 256, 768, 768);
        r.build.addRoom(1024, 0, 1536, 512);
        r.build.link();
        setUp(*r.ed);
        const Page page = r.ed->app.currentPage;
        const SelectionMode mode = r.ed->tool.selectionMode;
        joinSectors(r.map, r.events, r.feed, 0, 1);
        const std::vector<int32_t> xs{1024, 1536}, ys{0, 512};
        // Searches all sectors, since these two corners belong only to the third room, whatever
        // number it has after the join.
        const int32_t a = wallAt(r.map, {1536, 512}), b = wallAt(r.map, {1024, 0});
        splitSector(r.map, r.events, r.feed, {xs.data(), ys.data(), 1}, a, b);
        linearCutter(r.map, r.events, r.feed, {-100, 100, 800, 100}, false, false);
        EXPECT_EQ(r.ed->app.currentPage, page);
        EXPECT_EQ(r.ed->tool.selectionMode, mode);
        return std::make_unique<MapStore>(r.map);
    };
    const auto reference = run([](Editor&) {});
    EXPECT_EQ(reference->sectorCount, 4);
    const std::vector<std::pair<const char*, std::function<void(Editor&)>>> states = {
        {"side view", [](Editor& ed) { ed.app.currentPage = Page::SideView; }},
        {"degenerate preview", [](Editor& ed) { ed.overlays.toolPreviewDegenerate = 1; }},
        {"boolean target with a target",
         [](Editor& ed) {
             ed.tool.selectionMode = SelectionMode::BooleanTarget;
             mapOf(ed.doc).booleanTargetSector = 2;
         }},
        {"Ctrl held", [](Editor& ed) { ed.dispatch.ctrlHeld = 1; }},
        {"Shift held", [](Editor& ed) { ed.dispatch.shiftHeld = 1; }},
        {"a shape tool armed", [](Editor& ed) { ed.tool.currentTool = Tool::Rectangle; }},
    };
    // Each ambient state must give records identical to the plain run.
    for (const auto& [what, setUp] : states) {
        const auto got = run(setUp);
        EXPECT_EQ(recordDifference(*reference, *got), "") << what;
    }
}

// High wall numbers: the operands' walls lie above index 24576 behind a sector of 28000 walls,
// and the results are those of a small map.
TEST(SectorOperationsLargeMap, HighWallNumbersGiveTheSmallMapsResults) {
    const auto build = [](Rig& r, bool large) {
        if (large) {
            std::vector<IntPoint> filler;
            // 27998 points along y = -100000 plus two closing corners make a sector of 28000
            // walls, so the rooms' walls are numbered after it.
            for (int32_t i = 0; i < 27998; ++i) filler.push_back({i, -100000});
            filler.push_back({27998, -90000});
            filler.push_back({0, -90000});
            r.build.addSector(filler);
        }
        r.build.addRoom(0, 0, 512, 512);
        r.build.addRoom(256, 256, 768, 768);
        r.build.link();
    };
    for (bool split : {false, true}) {
        std::vector<int64_t> areas[2];
        for (bool large : {false, true}) {
            Rig r;
            build(r, large);
            const int32_t first = large ? 1 : 0;
            if (large) ASSERT_GT(r.map.sectors[first].wallptr, 24576);
            if (split) {
                const std::vector<int32_t> xs{0, 512}, ys{0, 512};
                ASSERT_TRUE(splitSector(r.map, r.events, r.feed, {xs.data(), ys.data(), 1},
                                        wallAt(r.map, {512, 512}, first),
                                        wallAt(r.map, {0, 0}, first)));
            } else {
                ASSERT_TRUE(joinSectors(r.map, r.events, r.feed, first, first + 1));
            }
            // Skips the filler sector, so both lists hold only the operands' results.
            for (int32_t s = first; s < r.map.sectorCount; ++s)
                areas[large].push_back(area(r.map, s));
            expectSound(r.map, large ? "large" : "small");
        }
        EXPECT_EQ(areas[0], areas[1]) << (split ? "split" : "join");
    }
}

// Damaged maps: whatever a record holds, every operation ends, with no sanitizer finding.
TEST(SectorOperationsHostile, DamagedRecordsNeverCrashOrHang) {
    // A fixed seed makes the damage the same on every run.
    std::mt19937 gen(77);
    Rig r;
    for (int32_t round = 0; round < 40; ++round) {
        clearMapRecords(r.map);
        resetMapState(r.map);
        r.build.addGrid(0, 0, 2, 1, 512);
        r.build.addRoom(256, 128, 768, 384);
        r.build.addRectHole(300, 200, 400, 300);
        r.build.link();
        // Values from -5 to 40 cover negative numbers and numbers past the three sectors and their
        // walls.
        std::uniform_int_distribution<int32_t> anyWall(0, r.map.wallCount - 1), any(-5, 40);
        // Coordinates near the int32 limits.
        const int32_t far[] = {2147483000, -2147483000, 1 << 30};
        // Three damaged fields per round, each in a wall or in one of the three sectors.
        for (int32_t n = 0; n < 3; ++n) {
            WallRecord& w = r.map.walls[anyWall(gen)];
            switch (gen() % 6) {
                case 0:
                    w.point2 = int16_t(any(gen));
                    break;
                case 1:
                    w.nextwall = int16_t(any(gen));
                    break;
                case 2:
                    w.nextsector = int16_t(any(gen));
                    break;
                case 3:
                    w.x = far[gen() % 3];
                    break;
                case 4:
                    r.map.sectors[gen() % 3].wallptr = int16_t(any(gen));
                    break;
                default:
                    r.map.sectors[gen() % 3].wallnum = int16_t(any(gen));
                    break;
            }
        }
        // A two-segment path from wall b's start through (500, 300) to wall a's start, both walls
        // picked at random.
        const int32_t a = anyWall(gen), b = anyWall(gen);
        const std::vector<int32_t> xs{r.map.walls[b].x, 500, r.map.walls[a].x},
            ys{r.map.walls[b].y, 300, r.map.walls[a].y};
        // Round modulo 8 picks the operation, so each of the eight runs five times in the 40
        // rounds. Nothing is asserted; the test passes when every call returns.
        switch (round % 8) {
            case 0:
                splitSector(r.map, r.events, r.feed, {xs.data(), ys.data(), 2}, a, b);
                break;
            case 1:
                joinSectors(r.map, r.events, r.feed, int32_t(gen() % 3), 2);
                break;
            case 2:
                subtractSectorsBA(r.map, r.events, r.feed, 0, int32_t(gen() % 3));
                break;
            case 3:
                ripSectors(r.map, r.events, r.feed, int32_t(gen() % 3), 2);
                break;
            case 4:
                multiSectorRip(r.map, r.events, r.feed);
                break;
            case 5:
                linearCutter(r.map, r.events, r.feed, {-100, 250, 1200, 260}, false, false);
                break;
            case 6:
                reverseSector(r.map, r.events, int32_t(gen() % 3));
                break;
            default:
                scanLine(r.map, 100, 100, 0, int32_t(gen() % 4), 900, 300, 0);
                break;
        }
    }
}

}  // namespace
}  // namespace korvel::test
