// The light tools through the keys of the area and lighting layer: picking a light and shading
// a selection from the lights play the command cue and leave the tool and its hint up; casting
// shadows closes the hint, ends the tool and says how many sectors the cut added. The tool's
// hint shows where the tool works, on the plan view, and not over the 3D view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "base/MessageNumbers.h"
#include "commands/MapFileCommands.h"
#include "map/MapFile.h"
#include "map/Selection.h"
#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "ui/Languages.h"

namespace korvel::test {
namespace {

constexpr int32_t kLightX = 300, kLightY = 100;

// A room of 600 units with a square pillar in its middle and a light sprite south of the
// pillar, shown at one unit per pixel around the map's origin.
struct LightRig : EditorRig {
    LightRig() {
        EXPECT_TRUE(startup(*ed));
        auto map = std::make_unique<MapStore>();
        MapBuilder b(*map);
        b.addRoom(0, 0, 600, 600);
        b.addRectHole(250, 250, 350, 350);
        b.link();
        map->sectors[0].floorz = 0;
        map->sectors[0].ceilingz = -32768;
        b.addSprite(kLightX, kLightY, -16384, 0);
        loadMap(*ed, dir.write("pillar.map", serializeMap(*map)), false);
        ed->view.viewZoom = 1;
        ed->view.viewOriginX = -300;
        ed->view.viewOriginY = 300;
        ed->particles.screenEffectFrame = 200;
        ed->settings.snapToGrid = 0;
        frame();
    }
    // The pointer on map point (x, y).
    void pointAtMap(int32_t x, int32_t y) {
        platform->setPointer(400 + x + int32_t(ed->view.viewOriginX),
                             299 + y - int32_t(ed->view.viewOriginY));
        frame();
    }
    void press(std::initializer_list<int> keys) {
        for (int k : keys) platform->setKeyDown(k, true);
        frame();
        for (int k : keys) platform->setKeyDown(k, false);
        frame();
    }
    // Space, with the cues it plays.
    std::vector<std::string> space() {
        platform->clearPlayedSounds();
        press({vk::Space});
        return platform->playedCues();
    }
    void startTool(int key, Tool tool) {
        press({vk::Ctrl, vk::Alt, vk::Shift, key});
        ASSERT_EQ(ed->tool.currentTool, tool);
        for (int i = 0; i < 40; ++i) frame();  // the hint opens
        ASSERT_EQ(ed->app.helpPopupStep, 32);
    }
    MapStore& map() { return mapOf(ed->doc); }
};

bool playedCommand(const std::vector<std::string>& cues) {
    return std::find(cues.begin(), cues.end(), "command.wav") != cues.end();
}

TEST(LightToolsEndToEnd, CuesHintAndStatusAsEachToolActs) {
    LightRig r;
    r.press({vk::Alt, vk::F8});
    ASSERT_EQ(r.ed->tool.selectionMode, SelectionMode::AreaSettings);

    r.startTool('L', Tool::PickLightSprites);
    r.pointAtMap(kLightX, kLightY);
    ASSERT_EQ(r.ed->hover.hoveredSprite, 0);
    EXPECT_TRUE(playedCommand(r.space())) << "a light picked";
    EXPECT_EQ(r.map().lightSpriteCount, 1);
    EXPECT_FALSE(playedCommand(r.space())) << "a light listed already";
    EXPECT_EQ(r.ed->tool.currentTool, Tool::PickLightSprites);
    EXPECT_EQ(r.ed->app.helpPopupStep, 32);

    r.startTool('D', Tool::ShadeFromLight);
    r.map().sectorSelected[0] = 1;
    recountSelection(r.map());
    r.map().sectors[0].floorshade = 99;
    EXPECT_TRUE(playedCommand(r.space())) << "the selection shaded";
    EXPECT_NE(r.map().sectors[0].floorshade, 99);
    r.map().sectorSelected[0] = 0;
    recountSelection(r.map());
    r.pointAtMap(100, 400);
    ASSERT_EQ(r.ed->hover.hoveredSector, 0);
    r.map().sectors[0].floorshade = 99;
    EXPECT_FALSE(playedCommand(r.space())) << "only the sector under the pointer shaded";
    EXPECT_NE(r.map().sectors[0].floorshade, 99);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::ShadeFromLight);
    EXPECT_EQ(r.ed->app.helpPopupStep, 32);

    r.startTool('S', Tool::CastShadows);
    r.pointAtMap(kLightX, kLightY);
    EXPECT_TRUE(playedCommand(r.space()));
    const int32_t added = r.map().sectorCount - 1;
    EXPECT_GT(added, 0);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
    EXPECT_EQ(r.ed->app.helpPopupStep, -1);
    EXPECT_EQ(r.ed->app.statusText,
              getMessage(kMsgShadowsCut, r.ed->langs, "0", std::to_string(added), "", added));
    EXPECT_EQ(getMessage(kMsgShadowsCut, r.ed->langs, "0", "2", "", 2),
              "Shadows of sprite 0 cut: 2 sectors added");
}

// The colour-20 pixels of the hint's top row, where the popup's border runs across the view.
int32_t hintBorderPixels(const LightRig& r) {
    int32_t n = 0;
    for (int32_t x = 8; x <= 792; ++x) n += r.platform->framePixel(x, 162) == 20;
    return n;
}

TEST(LightToolsEndToEnd, TheToolsHintStaysOnThePlanViewAndNotOverThe3DView) {
    LightRig r;
    r.press({vk::Alt, vk::F8});
    r.startTool('L', Tool::PickLightSprites);
    EXPECT_GT(hintBorderPixels(r), 700) << "the hint over the plan view";
    r.pointAtMap(100, 400);
    r.press({vk::Alt, vk::F11});
    ASSERT_EQ(r.ed->app.currentPage, Page::View3D);
    for (int i = 0; i < 40; ++i) r.frame();
    EXPECT_LT(hintBorderPixels(r), 100) << "no hint of a plan-view tool over the 3D view";
    r.press({vk::Escape});
    ASSERT_EQ(r.ed->app.currentPage, Page::PlanView);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::PickLightSprites);
    EXPECT_GT(hintBorderPixels(r), 700) << "the hint is back with its tool's view";
    r.press({vk::Escape});
    EXPECT_LT(hintBorderPixels(r), 100) << "gone with the tool";
}

}  // namespace
}  // namespace korvel::test
