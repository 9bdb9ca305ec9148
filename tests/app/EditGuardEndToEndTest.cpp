// The edit bracket's search through the headless platform's keys: a deletion that would leave a
// sector with holes and no outer loop is undone, the status line names the command and what was
// wrong, and the map, its modified state and the earlier undo step are as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "map/MapFile.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"

namespace korvel {
namespace {

constexpr int kCtrl = 17, kZ = 90, kDelete = 46, kPageUp = 33;

struct GuardRig {
    GuardRig() {
        auto map = std::make_unique<MapStore>();
        test::MapBuilder b(*map);
        b.addRoom(0, 0, 1024, 1024);
        b.addRectHole(256, 256, 768, 768);
        map->startX = map->startY = 100;
        rig.start("\"" + rig.dir.write("maps/RING.MAP", serializeMap(*map)) + "\"");
    }
    void press(std::initializer_list<int> keys) {
        for (int k : keys) rig.platform->setKeyDown(k, true);
        rig.frame();
        for (int k : keys) rig.platform->setKeyDown(k, false);
        rig.frame();
    }
    test::EditorRig rig;
};

TEST(EditGuardByKeys, ADeletionThatWouldBreakASectorIsUndoneAndSaysWhy) {
    GuardRig r;
    Editor& ed = *r.rig.ed;
    MapStore& map = mapOf(ed.doc);
    ASSERT_EQ(map.sectorCount, 1);
    // An edit of the user's first: the floor raised under the pointer.
    r.rig.platform->setPointer(400, 299);
    r.rig.frame();
    const int32_t floorBefore = map.sectors[0].floorz;
    r.press({kPageUp});
    ASSERT_NE(map.sectors[0].floorz, floorBefore);
    const std::string raised = serializeMap(map);

    // The room's outer loop selected in the loop layer, then Delete: only the hole would stay.
    ed.tool.selectionMode = SelectionMode::Loops;
    for (int32_t w = 0; w < 4; ++w) map.wallSelected[w] = 1;
    map.selectedWallCount = 4;
    map.selectedLoopCount = 1;
    r.press({kDelete});
    EXPECT_EQ(serializeMap(map), raised);
    EXPECT_EQ(map.mapModified, MapModifiedState::Modified);
    const std::string& said = ed.app.statusText;
    EXPECT_NE(said.find("Delete the selected loops was undone"), std::string::npos) << said;
    EXPECT_NE(said.find("no outer loop"), std::string::npos) << said;

    // Undo still takes back the raised floor, the step before the refused one.
    r.press({kCtrl, kZ});
    EXPECT_EQ(map.sectors[0].floorz, floorBefore);
}

}  // namespace
}  // namespace korvel
