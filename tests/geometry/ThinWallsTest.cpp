// Thin walls through the transforms: a room drawn as shipped maps draw it (thin walls that turn
// straight back, cross each other, touch another's middle) mirrored across slanted and level
// lines, turned, scaled, warped and flipped keeps every thin wall thin and gains no fault of any
// kind, and the edit around the transform keeps it. A tip that cannot be kept thin is reported
// where it ends.
#include "geometry/ThinWalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "geometry/TransformTools.h"
#include "support/MapTestFixture.h"
#include "support/ThinWallRooms.h"

namespace korvel::test {
namespace {

std::vector<Transform> transforms() {
    std::vector<Transform> out;
    for (const double deg : {0.0, 1.0, 17.0, 30.0, 45.0, 103.0, 151.0}) {
        out.push_back({"mirror across a line at " + std::to_string(int(deg)) + " degrees",
                       [deg](MapStore& m, MapEvents& e) {
                           const IntPoint a{3000, 2900}, b = onCircle(a, 10000, deg);
                           return mirrorSelSectors(m, e, a.x, a.y, b.x, b.y);
                       }});
    }
    for (const double deg : {23.0, 90.0, 200.0, 311.0})
        for (const double scale : {1.0, 0.75, 1.5}) {
            out.push_back(
                {"turn by " + std::to_string(int(deg)) + " degrees, scale " + std::to_string(scale),
                 [deg, scale](MapStore& m, MapEvents& e) {
                     const IntPoint b0{5000, 300};
                     return transformBySegments(m, e, {0, 0}, {1000, 0}, b0,
                                                onCircle(b0, 1000 * scale, deg)) ==
                            HandleResult::Moved;
                 }});
        }
    out.push_back({"parallelogram warp", [](MapStore& m, MapEvents& e) {
                       const IntPoint s[3] = {{-100, -100}, {2200, -100}, {-100, 2200}};
                       const IntPoint t[3] = {{150, -100}, {2200, 61}, {-177, 2430}};
                       return warpByParallelograms(m, e, s, t) == HandleResult::Moved;
                   }});
    out.push_back(
        {"quadrilateral warp", [](MapStore& m, MapEvents& e) {
             const IntPoint s[4] = {{-100, -100}, {2200, -100}, {2200, 2200}, {-100, 2200}};
             const IntPoint t[4] = {{211, -100}, {2200, 7}, {2377, 2313}, {-150, 2411}};
             return warpByQuads(m, e, s, t) == HandleResult::Moved;
         }});
    out.push_back(
        {"quadrilateral warp onto a mirror image", [](MapStore& m, MapEvents& e) {
             const IntPoint s[4] = {{-100, -100}, {2200, -100}, {2200, 2200}, {-100, 2200}};
             const IntPoint t[4] = {{-100, 2200}, {2300, 2400}, {2200, -133}, {-100, -100}};
             return warpByQuads(m, e, s, t) == HandleResult::Moved;
         }});
    for (const uint8_t axis : {0, 1})
        out.push_back(
            {"flip " + std::string(axis == 0 ? "x" : "y"), [axis](MapStore& m, MapEvents& e) {
                 flipSelSectors(m, e, axis);
                 return true;
             }});
    return out;
}

TEST(ThinWalls, TransformsKeepThinWallsThinAndAddNoFault) {
    for (const Transform& t : transforms()) {
        SCOPED_TRACE(t.name);
        auto m = std::make_unique<MapModel>();
        buildThinWallRow(m->map, 2);
        m->map.sectorSelected[0] = 1;
        m->map.selectedSectorCount = 1;
        const std::string before = sectorFaultCounts(m->map, 0);
        ASSERT_EQ(before, thinWallRoomFaults());
        const auto source = std::make_unique<MapStore>(m->map);
        bool kept = false;
        {
            MapEdit edit(m->map, m->undo, m->events, EditUndo::Snapshot);
            kept = edit.finish(t.run(m->map, edit.events()));
        }
        EXPECT_TRUE(kept) << "refused with message "
                          << (m->events.status.empty() ? 0 : m->events.status.back().number);
        EXPECT_NE(recordDifference(*source, m->map), "") << "the room moved";
        EXPECT_EQ(sectorFaultCounts(m->map, 0), before);
        EXPECT_TRUE(m->events.carriedTips.empty());
        EXPECT_EQ(sectorFaultCounts(m->map, 1), before) << "the neighbour left as it was";
        EXPECT_EQ(describeViolations(checkMapInvariants(m->map)), "");
    }
}

// Two thin walls coming back to their feet, their tips at one corner: the tip is not theirs
// alone to move. A transform that leaves them crossing carries the warning at the tip.
TEST(ThinWalls, ATipThatCannotBeKeptThinIsReportedWhereItEnds) {
    auto map = std::make_unique<MapStore>();
    MapBuilder b(*map);
    addThinWallsMeetingAtOneTip(b);
    std::vector<int32_t> all;
    for (int32_t w = 0; w < map->wallCount; ++w) all.push_back(w);
    const ThinWallTips tips(*map, all);
    ASSERT_FALSE(tips.empty());
    // What rounding might do: one of the two tips three units aside, across the other thin wall.
    map->walls[4].x = 997;
    const std::vector<IntPoint> carried = tips.keepThin(*map);
    EXPECT_EQ(carried, (std::vector<IntPoint>{{997, 1000}, {1000, 1000}}));
    EXPECT_EQ(map->walls[4].x, 997) << "left where the transform put it";

    // Nothing to carry when the tips stay where they were.
    map->walls[4].x = 1000;
    EXPECT_TRUE(tips.keepThin(*map).empty());
}

}  // namespace
}  // namespace korvel::test
