// In the vertex layer a click with Shift takes a corner that several walls share out whole,
// whatever part of it was selected, as a click with Ctrl does, and takes an unselected one in by
// the wall clicked, so that the count the panel shows and what Ctrl+Right
// then moves agree with what the mapper clicked. Driven end to end by the headless platform's
// pointer and keys over four rooms meeting at one corner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "commands/MapFileCommands.h"
#include "map/MapFile.h"
#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"

namespace korvel::test {
namespace {

constexpr int kLeftButton = 1;

struct Spot {
    int32_t x, y;
};

// Four rooms of 128 units round (128, 128), where one wall of each starts; two walls start at
// (256, 128), one at (0, 0).
constexpr Spot kMiddle{128, 128}, kEdge{256, 128}, kOutside{0, 0};

struct FourRooms : EditorRig {
    FourRooms() {
        EXPECT_TRUE(startup(*ed));
        auto built = std::make_unique<MapStore>();
        MapBuilder b(*built);
        for (const Spot at : {Spot{0, 0}, Spot{128, 0}, Spot{0, 128}, Spot{128, 128}})
            b.addRoom(at.x, at.y, at.x + 128, at.y + 128);
        b.link();
        loadMap(*ed, dir.write("rooms.map", serializeMap(*built)), false);
        EXPECT_EQ(ed->doc.file.mapLoadFailed, 0);
        ed->particles.screenEffectFrame = 200;
        ed->settings.snapToGrid = 1;
        ed->settings.autoGrid = 0;
        ed->settings.gridSpacing = 64;
        // One unit a pixel, (0, 0) at column 272, row 171 from the top.
        ed->view.viewZoom = 1;
        ed->view.viewOriginX = -128;
        ed->view.viewOriginY = 128;
        ed->tool.selectionMode = SelectionMode::Vertices;
        ed->tool.dragKind = DragKind::Move;
        frame();
        EXPECT_EQ(wallsAt(kMiddle).size(), 4u);
        EXPECT_EQ(wallsAt(kEdge).size(), 2u);
    }
    const MapStore& map() const { return mapOf(ed->doc); }
    // A hand's click with a modifier held (0 none): the button down for a few frames, the
    // pointer still.
    void click(Spot s, int modifier) {
        platform->setPointer(272 + s.x, 171 + s.y);
        frame();
        if (modifier != 0) platform->setKeyDown(modifier, true);
        key(kLeftButton, true);
        for (int i = 0; i < 5; ++i) frame();
        key(kLeftButton, false);
        if (modifier != 0) key(modifier, false);
    }
    // A chord of Ctrl and a key, as a hand plays it: Ctrl first and up last.
    void ctrlKey(int vk) {
        platform->setKeyDown(vk::Ctrl, true);
        key(vk, true);
        key(vk, false);
        key(vk::Ctrl, false);
    }
    std::vector<int32_t> wallsAt(Spot s) const {
        std::vector<int32_t> out;
        for (int32_t w = 0; w < map().wallCount; ++w)
            if (map().walls[w].x == s.x && map().walls[w].y == s.y) out.push_back(w);
        return out;
    }
    // The walls of the corner that are selected.
    size_t selectedAt(const std::vector<int32_t>& walls) const {
        size_t n = 0;
        for (const int32_t w : walls) n += map().vertexSelected[w] != 0;
        return n;
    }
    // What the panel counts, checked against the flags.
    int32_t count() const {
        int32_t flags = 0;
        for (int32_t w = 0; w < map().wallCount; ++w) flags += map().vertexSelected[w] != 0;
        EXPECT_EQ(map().selectedVertexCount, flags) << "the count follows the flags";
        return map().selectedVertexCount;
    }
};

TEST(ShiftClickEndToEnd, OnACornerWallsShareItTakesTheWholeCornerOut) {
    struct Case {
        const char* what;
        void (*select)(FourRooms&);  // leaves the middle corner and the edge's selected
        int32_t count, left;         // selected before the middle goes out, and after
    } const cases[] = {
        // The tester's steps: one wall of the middle corner, then the edge with Shift.
        {"the middle clicked, the edge added with Shift",
         [](FourRooms& r) {
             r.click(kMiddle, 0);
             r.click(kEdge, vk::Shift);
         },
         1 + 1, 1},
        {"both added with Shift",
         [](FourRooms& r) {
             r.click(kMiddle, vk::Shift);
             r.click(kEdge, vk::Shift);
         },
         1 + 1, 1},
        {"every corner selected with Ctrl+A", [](FourRooms& r) { r.ctrlKey('A'); }, 16, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FourRooms r;
        const std::vector<int32_t> middle = r.wallsAt(kMiddle), edge = r.wallsAt(kEdge);
        c.select(r);
        ASSERT_EQ(r.count(), c.count);
        ASSERT_GE(r.selectedAt(edge), 1u);

        r.click(kMiddle, vk::Shift);
        EXPECT_EQ(r.selectedAt(middle), 0u) << "the whole corner is out";
        EXPECT_EQ(r.count(), c.left);
        r.click(kMiddle, vk::Shift);
        EXPECT_EQ(r.selectedAt(middle), 1u) << "an unselected corner comes in by the wall clicked";
        EXPECT_EQ(r.count(), c.left + 1);
        r.click(kMiddle, vk::Shift);
        EXPECT_EQ(r.count(), c.left) << "and goes out whole again";

        r.ctrlKey(vk::Right);
        EXPECT_EQ(r.wallsAt(kMiddle), middle) << "the corner taken out stays";
        EXPECT_EQ(r.wallsAt({kEdge.x + 64, kEdge.y}), edge) << "the corner left in moves";
        EXPECT_EQ(checkMapInvariants(r.map()), std::vector<std::string>{});
    }
}

// A Shift+click on a corner of one wall takes that wall in and out as before, and a Shift+click
// over nothing keeps the selection.
TEST(ShiftClickEndToEnd, ACornerOfOneWallAndEmptySpaceKeepTheirWays) {
    FourRooms r;
    const std::vector<int32_t> outside = r.wallsAt(kOutside);
    ASSERT_EQ(outside.size(), 1u);
    r.click(kEdge, 0);
    r.click(kOutside, vk::Shift);
    EXPECT_EQ(r.count(), 2);
    EXPECT_EQ(r.selectedAt(outside), 1u);
    r.click({-64, -64}, vk::Shift);
    EXPECT_EQ(r.count(), 2) << "Shift over nothing keeps the selection";
    r.click(kOutside, vk::Shift);
    EXPECT_EQ(r.count(), 1);
    EXPECT_EQ(r.selectedAt(outside), 0u);
}

}  // namespace
}  // namespace korvel::test
