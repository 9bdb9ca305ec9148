// A room drawn with Space from a point exactly on a wall is drawn in free space: no sector is
// under the pointer there. Laid inside or across the room beyond that wall, it stays as drawn,
// and the status line names the room it overlaps and says that Ctrl+Z takes it back, which it
// does; laid against the wall from outside, it only touches, and nothing is said of overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/MapFile.h"
#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/TwoRoomsRig.h"

namespace korvel::test {
namespace {

void press(TwoRoomsRig& r, std::initializer_list<int> keys) {
    for (const int k : keys) r.key(k, true);
    for (const int k : keys) r.key(k, false);
}

TEST(OverlappingRoomEndToEnd, ARoomDrawnOverAnotherIsNamedAndCtrlZTakesItBack) {
    struct Case {
        const char* what;
        std::vector<IntPoint> corners;  // from (100, 0), on room 0's wall along y = 0
        const char* status;
    } const cases[] = {
        {"inside the room beyond the wall",
         {{100, 0}, {200, 0}, {200, 100}, {100, 100}},
         "New sector 2 overlaps sector 0; Ctrl+Z takes it back"},
        {"across the wall",
         {{100, 0}, {100, -100}, {200, -100}, {200, 100}, {100, 100}},
         "New sector 2 overlaps sector 0; Ctrl+Z takes it back"},
        {"outside, against the wall",
         {{100, 0}, {100, -100}, {200, -100}, {200, 0}},
         "New sector made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoRoomsRig r;
        r.ed->settings.snapToGrid = 0;
        r.frame();
        const std::string before = serializeMap(mapOf(r.ed->doc));
        std::vector<IntPoint> presses = c.corners;
        presses.push_back(c.corners.front());  // Space on the first corner again closes it
        for (size_t i = 0; i < presses.size(); ++i) {
            r.pointAtMap(presses[i].x, presses[i].y);
            r.frame();
            press(r, {vk::Space});
            if (i == 0) {
                EXPECT_EQ(r.ed->app.statusText, "Drawing a new sector")
                    << "no sector under a point on a wall";
            }
        }
        const MapStore& map = mapOf(r.ed->doc);
        ASSERT_EQ(map.sectorCount, 3) << r.ed->app.statusText;
        EXPECT_EQ(map.sectors[2].wallnum, int16_t(c.corners.size())) << "kept as drawn";
        EXPECT_EQ(r.ed->app.statusText, c.status);
        press(r, {vk::Ctrl, 'Z'});
        EXPECT_EQ(serializeMap(mapOf(r.ed->doc)), before);
    }
}

}  // namespace
}  // namespace korvel::test
