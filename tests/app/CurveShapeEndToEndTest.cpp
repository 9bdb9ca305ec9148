// The curved shape as a user meets it: Ctrl+Alt+5 in the boolean target layer starts it with a
// status line that says which presses it takes, and the presses it names build the rounded star
// as a new sector, no sooner.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/MapInvariants.h"
#include "support/TwoRoomsRig.h"

namespace korvel::test {
namespace {

void press(TwoRoomsRig& r, std::initializer_list<int> keys) {
    for (int k : keys) r.key(k, true);
    for (int k : keys) r.key(k, false);
}

TEST(CurveShapeEndToEnd, TheStatusLineNamesThePressesThatBuildTheShape) {
    TwoRoomsRig r;
    r.ed->settings.snapToGrid = 0;
    r.frame();
    press(r, {vk::Ctrl, vk::F8});
    press(r, {vk::Ctrl, vk::Alt, '5'});
    ASSERT_EQ(r.ed->tool.currentTool, Tool::CurveShape);
    EXPECT_EQ(r.ed->app.statusText, "Curved shape: Space at the centre, 2 corners, 2 roundings");

    // Away from the rooms: the centre, an inner corner 60 units out, an outer corner 150 out,
    // the outer corners rounded from 100 out, and the inner ones from 90 out.
    const int32_t cx = -250, cy = -100;
    const std::vector<std::pair<int32_t, int32_t>> presses = {
        {cx, cy}, {cx + 60, cy}, {cx, cy - 150}, {cx, cy - 100}, {cx + 90, cy}};
    const int32_t sectors = mapOf(r.ed->doc).sectorCount;
    for (size_t i = 0; i < presses.size(); ++i) {
        EXPECT_EQ(mapOf(r.ed->doc).sectorCount, sectors) << "nothing built before press " << i + 1;
        r.pointAtMap(presses[i].first, presses[i].second);
        r.frame();
        press(r, {vk::Space});
    }
    ASSERT_EQ(mapOf(r.ed->doc).sectorCount, sectors + 1) << r.ed->app.statusText;
    EXPECT_EQ(checkMapInvariants(mapOf(r.ed->doc)), std::vector<std::string>{});
    EXPECT_EQ(r.ed->tool.currentTool, Tool::CurveShape) << "armed for the next shape";
}

}  // namespace
}  // namespace korvel::test
