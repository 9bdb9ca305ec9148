// The live moves of a drag held with realtime update on: the one dragged vertex's walls and the
// one dragged sprite follow the hit point frame by frame.
#include "editing/LiveDrag.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/MapBuilder.h"

namespace korvel::test {
namespace {

struct LiveRig {
    std::unique_ptr<MapStore> map = std::make_unique<MapStore>();
    DragPoints drag;
    LivePointer pointer;

    LiveRig() {
        MapBuilder b(*map);
        b.addRoom(0, 0, 100, 100);  // walls 0..3 from (0,0), (100,0), (100,100), (0,100)
        b.addSprite(10, 10, 0, 0);
        pointer.leftButtonHeld = true;
    }
    void follow(int32_t x, int32_t y, int32_t sprite = -1) {
        pointer.hit = {x, y};
        followPointer(*map, drag, sprite, pointer);
    }
};

TEST(LiveDrag, TheDraggedVertexsWallsFollowFromWhereTheLastFrameLeftThem) {
    LiveRig rig;
    MapStore& m = *rig.map;
    m.movedWallCount = 3;
    m.wallMoveState[0] = 0;     // starts at the dragged vertex
    m.wallMoveState[1] = 2;     // listed, but moved off the point since
    m.wallMoveState[2] = 9999;  // removed since the drag began
    m.walls[2].x = 7;
    m.walls[2].y = 0;
    rig.follow(20, 30);
    EXPECT_EQ(m.walls[0].x, 20);
    EXPECT_EQ(m.walls[0].y, 30);
    EXPECT_EQ(m.walls[2].x, 7);
    EXPECT_EQ(rig.drag.lastDragTargetX, 20);
    EXPECT_EQ(rig.drag.lastDragTargetY, 30);
    rig.follow(25, 30);
    EXPECT_EQ(m.walls[0].x, 25);

    // Nothing moves once the button is up, nor for the whole selection's marks.
    rig.pointer.leftButtonHeld = false;
    rig.follow(40, 40);
    EXPECT_EQ(m.walls[0].x, 25);
    rig.pointer.leftButtonHeld = true;
    m.movedWallCount = kAllWallsMarked;
    rig.follow(40, 40);
    EXPECT_EQ(m.walls[0].x, 25);
}

TEST(LiveDrag, TheDraggedSpriteFollowsAndStepsOffAWallsSection) {
    struct Case {
        const char* name;
        bool sideView, alongWall;
        int32_t x, y, z;
    } const cases[] = {
        {"plan view", false, false, 40, 0, 0},
        {"side view", true, false, 40, 0, -512},
        // The section runs along +x, so the sprite steps one unit towards +y.
        {"side view along a wall", true, true, 40, 1, -512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveRig rig;
        rig.pointer.sideView = c.sideView;
        rig.pointer.sectionAlongWall = c.alongWall;
        rig.pointer.sectionStart = {0, 0};
        rig.pointer.sectionEnd = {100, 0};
        rig.pointer.hitZ = -512;
        rig.pointer.leftButtonHeld = false;  // the release frame moves it too
        rig.follow(40, 0, 0);
        const SpriteRecord& s = rig.map->sprites[0];
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.z, c.z);
    }
    LiveRig past;
    past.follow(40, 0, 1);
    past.follow(40, 0, kAllWallsMarked);
    EXPECT_EQ(past.map->sprites[0].x, 10) << "no sprite past the count, nor the selection";
}

}  // namespace
}  // namespace korvel::test
