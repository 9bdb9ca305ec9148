#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "app/FrameLoop.h"
#include "commands/MapFileCommands.h"
#include "app/Startup.h"
#include "base/MessageNumbers.h"
#include "map/GeometryQueries.h"
#include "map/MapFile.h"
#include "pages/View3D.h"
#include "support/CommandRig.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "support/SyntheticGameFiles.h"
#include "support/View3dRig.h"
#include "ui/Languages.h"
#include "ui/Text.h"
#include "ui/Toolbar.h"
#include "view3d/HitQueries3d.h"
#include "view3d/Scene3d.h"

namespace korvel::test {
namespace {

constexpr int kAlt = 18, kF11 = 122, kW = 87;
constexpr int kCtrl = 17, kShift = 16, kPad6 = 102;

TEST(View3dEndToEnd, IntoTheRoomsFlyAndThePlanPicture) {
    View3dRig rig;
    Editor& ed = *rig.ed;
    // Over the left room, a little off its middle.
    rig.platform->setPointer(400 - 60, 300);
    rig.frames(2);
    ASSERT_EQ(ed.hover.hoveredSector, 0);

    rig.press({kAlt, kF11});
    ASSERT_EQ(ed.app.currentPage, Page::View3D);
    ASSERT_TRUE(ed.pages.view3d.scene);
    EXPECT_GT(rig.scene().surfaceTriangleCount, 0);
    // The page's own status line under the picture carries the counters.
    EXPECT_NE(view3dStatusLine(ed.pages.view3d, ed.langs)
                  .find(std::to_string(rig.scene().surfaceTriangleCount)),
              std::string::npos)
        << view3dStatusLine(ed.pages.view3d, ed.langs);
    // The camera looks along +x at the far wall of the left room: the shared wall's lower part
    // and the right room beyond. The middle of the picture shows a wall.
    const int32_t code = rig.scene().pickObjectBuffer3d[225 * kCellColumns3d + 200];
    ASSERT_GE(code, 0);
    EXPECT_EQ(code >> 16, int32_t(SurfaceKind::Wall));
    std::set<uint8_t> colours;
    for (int32_t x = 300; x < 500; ++x) colours.insert(ed.frameBuffer.preview3dImage[225 * 800 + x]);
    EXPECT_GT(colours.size(), 2u);

    // W held: each frame that moves the camera renders once; a still camera renders nothing.
    rig.platform->setKeyDown(kW, true);
    for (int i = 0; i < 5; ++i) {
        const int32_t before = rig.scene().frame3dCounter;
        rig.frames(1);
        EXPECT_EQ(rig.scene().frame3dCounter, before + 1) << i;
    }
    rig.platform->setKeyDown(kW, false);
    rig.frames(200);
    const int32_t still = rig.scene().frame3dCounter;
    rig.frames(5);
    EXPECT_EQ(rig.scene().frame3dCounter, still);

    // An undo on the live page prepares the view again; the map itself was never touched.
    static_cast<MapEvents&>(ed.doc.events()).undoRestored();
    EXPECT_EQ(rig.scene().frame3dCounter, 0);
    rig.frames(1);
    EXPECT_EQ(rig.scene().frame3dCounter, 1);
    EXPECT_EQ(serializeMap(mapOf(ed.doc)), rig.fileBytes);

    // F11: the plan shaded by height shows the two floors in two colours.
    rig.press({kF11});
    ASSERT_EQ(ed.app.currentPage, Page::View3D);
    std::set<uint8_t> levels;
    for (uint8_t c : ed.frameBuffer.preview3dImage) levels.insert(c);
    levels.erase(0);
    EXPECT_GE(levels.size(), 2u);
}

TEST(View3dEndToEnd, AimLockAndEditAWallThenUndoAndSave) {
    View3dRig rig;
    Editor& ed = *rig.ed;
    rig.enterLiveView();
    ASSERT_EQ(ed.app.currentPage, Page::View3D);
    // A cell in the middle of the picture shows a wall; the pointer goes onto it.
    const int32_t col = 200, row = 225;
    const int32_t code = rig.scene().pickObjectBuffer3d[size_t(row) * kCellColumns3d + col];
    ASSERT_EQ(code >> 16, int32_t(SurfaceKind::Wall));
    const int32_t wall = code & 0xFFFF;
    rig.pointAtCell(col, row);
    EXPECT_EQ(ed.pages.view3d.pick3d.hover3dObject, code);
    // Its border cells are outlined in colour 8 over the picture; the status names it.
    const auto& blend = ed.colorTables.blendTable;
    int32_t outlined = 0;
    for (int32_t r = 0; r < kCellRows3d; ++r)
        for (int32_t c = 0; c < kCellColumns3d; ++c) {
            if (rig.scene().pickObjectBuffer3d[size_t(r) * kCellColumns3d + size_t(c)] != code) continue;
            const uint8_t under = ed.frameBuffer.preview3dImage[size_t(r) * 800 + size_t(2 * c)];
            const uint8_t shown = ed.frameBuffer.screen[size_t(134 + r) * 800 + size_t(2 * c)];
            if (shown == blend[8 * 256 + under] && shown != under) ++outlined;
        }
    EXPECT_GT(outlined, 20);
    FrameBuffer scratch;
    std::fill(scratch.screen.begin(), scratch.screen.end(), uint8_t(0));
    drawText(Canvas{scratch, ed.colorTables, false}, ed.fonts,
             getMessage(1320, ed.langs, std::to_string(wall)), 8, 52, 1);
    int32_t ink = 0, matching = 0;
    for (size_t i = 0; i < scratch.screen.size(); ++i)
        if (scratch.screen[i] == 1) {
            ++ink;
            matching += ed.frameBuffer.screen[i] == ed.colorSettings.colorUiText;
        }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(matching, ink);

    // The left button locks the wall; moved off it, the wall stays tinted.
    rig.platform->setKeyDown(1, true);
    rig.frames(1);
    rig.platform->setPointer(2 * col, 599 - 580);
    rig.frames(2);
    EXPECT_EQ(ed.pages.view3d.pick3d.picked3dObject, code);
    const size_t cell = size_t(row) * 800 + size_t(2 * col);
    EXPECT_EQ(ed.frameBuffer.screen[size_t(134 + row) * 800 + size_t(2 * col)],
              blend[4 * 256 + ed.frameBuffer.preview3dImage[cell]]);

    const uint8_t xrepeat = mapOf(ed.doc).walls[size_t(wall)].xrepeat;
    const uint16_t cstat = mapOf(ed.doc).walls[size_t(wall)].cstat;
    rig.press({kPad6});
    EXPECT_EQ(mapOf(ed.doc).walls[size_t(wall)].xrepeat, uint8_t(xrepeat + 1));
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.7g", double(wallTexelScale(mapOf(ed.doc), wall)));
    EXPECT_EQ(ed.app.statusText,
              getMessage4(45, ed.langs, std::to_string(wall), std::to_string(xrepeat + 1),
                          std::to_string(mapOf(ed.doc).walls[size_t(wall)].yrepeat), scale));
    rig.press({kShift, 'T'});
    EXPECT_EQ(mapOf(ed.doc).walls[size_t(wall)].cstat, uint16_t(cstat | 128));
    rig.press({kCtrl, 'Z'});
    EXPECT_EQ(mapOf(ed.doc).walls[size_t(wall)].cstat, cstat);
    EXPECT_EQ(mapOf(ed.doc).walls[size_t(wall)].xrepeat, uint8_t(xrepeat + 1));
    rig.platform->setKeyDown(1, false);
    rig.frames(1);
    // Back on the plan view (S flies the camera in the live view), Ctrl+S saves.
    rig.press({kAlt, 'M'});
    ASSERT_EQ(ed.app.currentPage, Page::PlanView);
    rig.press({kCtrl, 'S'});
    const std::string bytes = rig.dir.read("rooms.map");
    const auto layout = parseMapFile(bytes);
    ASSERT_TRUE(layout);
    WallRecord saved{};
    const size_t at = size_t(layout->wallOffset) + size_t(wall) * sizeof(WallRecord);
    ASSERT_LE(at + sizeof saved, bytes.size());
    std::memcpy(&saved, bytes.data() + at, sizeof saved);
    EXPECT_EQ(saved.xrepeat, uint8_t(xrepeat + 1));
    EXPECT_EQ(saved.cstat, cstat);
}

// E on the live view opens the record editor on the aimed sector with the tab of the aimed
// surface, whatever the plan view's ceiling switch says.
TEST(View3dEndToEnd, RecordEditorOpensOnTheTabOfTheAimedSurface) {
    View3dRig rig;
    Editor& ed = *rig.ed;
    rig.enterLiveView();
    ASSERT_EQ(ed.app.currentPage, Page::View3D);
    for (const SurfaceKind kind : {SurfaceKind::Ceiling, SurfaceKind::Floor}) {
        SCOPED_TRACE(int(kind));
        int32_t cell = -1;
        for (int32_t i = 0; i < kCellColumns3d * kCellRows3d && cell < 0; ++i)
            if (rig.scene().pickObjectBuffer3d[size_t(i)] >> 16 == int32_t(kind)) cell = i;
        ASSERT_GE(cell, 0);
        const int32_t code = rig.scene().pickObjectBuffer3d[size_t(cell)];
        rig.pointAtCell(cell % kCellColumns3d, cell / kCellColumns3d);
        ASSERT_EQ(ed.pages.view3d.pick3d.hover3dObject, code);
        ed.settings.ceilingView = kind == SurfaceKind::Ceiling ? 0 : 1;
        const uint8_t user = ed.settings.ceilingView;
        rig.press({'E'});
        ASSERT_EQ(ed.app.currentPage, Page::RecordEditor);
        EXPECT_EQ(ed.prompt.targetSector, code & 0xFFFF);
        EXPECT_EQ(ed.pages.recordEditor.statPanelShowsFloor, kind == SurfaceKind::Floor ? 1 : 0);
        EXPECT_EQ(ed.settings.ceilingView, user);
        rig.press({27});
        ASSERT_EQ(ed.app.currentPage, Page::View3D);
    }
}

// Presents that keep the strip under the progress bar, where the preparation writes its counts.
class StripRecorder : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    void present(const uint8_t* pixels, const Palette256& palette) override {
        HeadlessPlatform::present(pixels, palette);
        strips.push_back(stripOf(pixels));
    }
    static std::vector<uint8_t> stripOf(const uint8_t* pixels) {
        std::vector<uint8_t> strip;
        for (size_t y = 311; y <= 317; ++y)
            strip.insert(strip.end(), pixels + y * 800 + 141, pixels + y * 800 + 659);
        return strip;
    }
    std::vector<std::vector<uint8_t>> strips;
};

// While the floors are cut, each pass shows the counts under the progress bar: a sector of two
// squares side by side, which no allowed cut joins, is counted there as given up; the status
// line does not carry them.
TEST(View3dEndToEnd, PreparingShowsItsCountsUnderTheProgressBar) {
    View3dRig rig;
    Editor& ed = *rig.ed;
    auto map = std::make_unique<MapStore>();
    MapBuilder b(*map);
    b.addRoom(-1024, -1024, 1024, 1024);
    b.addRoom(2000, 0, 2100, 100);
    b.addHole(rect(2200, 0, 2300, 100));
    loadMap(ed, rig.dir.write("cut.map", serializeMap(*map)), false);
    auto recorder = std::make_unique<StripRecorder>(rig.dir.path());
    const StripRecorder& presented = *recorder;
    rig.platform = std::move(recorder);
    ed.app.platform = rig.platform.get();
    rig.frames(1);

    rig.press({kAlt, kF11});
    ASSERT_EQ(ed.app.currentPage, Page::View3D);
    // The pass after the last sector was given up: one sector and its four walls left.
    const std::string counts = messageText(ed.langs, {kMsgPreparing3d, {"1", "0", "1", "4"}});
    const SurfaceView screen = screenView(ed.frameBuffer);
    for (int32_t y = 311; y <= 317; ++y)
        for (int32_t x = 141; x <= 658; ++x) screen.at(x, y) = 0;
    drawSmallText(canvasOf(ed), ed.fonts, counts, 142, 311, 20);
    const auto want = StripRecorder::stripOf(ed.frameBuffer.screen.data());
    EXPECT_NE(std::find(presented.strips.begin(), presented.strips.end(), want),
              presented.strips.end());
    const std::string wording = messageText(ed.langs, {kMsgPreparing3d, {"#", "#", "#", "#"}});
    EXPECT_EQ(ed.app.statusText.find(wording.substr(0, wording.find('#'))), std::string::npos)
        << ed.app.statusText;
}

// Without the game's tiles the 3D view and the textured plan view stay black: the start-up log
// and the status line say where tiles are looked for, then and whenever such a view is entered,
// rather than that the tiles were loaded.
TEST(View3dEndToEnd, WithoutTilesTheViewsSayWhereTilesAreLookedFor) {
    {
        EditorRig rig;
        Trace log;
        recordLog(rig.ed->calls, log, true);
        ASSERT_TRUE(startup(*rig.ed));
        const Languages& langs = rig.ed->langs;
        const std::string noTiles = getMessage(kMsgNoTilesBesideProgram, langs);
        const std::string palette = getMessage(kMsgLooseTilesWantPalette, langs);
        EXPECT_NE(std::find(log.begin(), log.end(), "log:" + noTiles + "@68"), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), "log:" + palette + "@68"), log.end());
        rig.frame();
        EXPECT_EQ(rig.ed->app.statusText, noTiles);
    }
    CommandRig r;
    Editor& ed = *r.ed;
    const std::string noTiles = getMessage(kMsgNoTilesBesideProgram, ed.langs);
    int32_t slot = -1;
    for (int32_t i = 0; i < kToolbarSlots; ++i)
        if (ed.toolbar.toolbarButtons[size_t(i)].action == UiAction::ToggleSectorsFilled) slot = i;
    ASSERT_GE(slot, 0) << "the textured sectors button";
    ed.app.statusText.clear();
    r.clickOn(slot);
    EXPECT_EQ(ed.settings.sectorsFull, 1);
    EXPECT_EQ(ed.app.statusText, noTiles);

    ed.view.viewOriginX = -128;
    ed.view.viewOriginY = 128;
    r.platform->setPointer(400, 300);
    runFrame(ed);
    ed.app.statusText.clear();
    r.press({kAlt, kF11});
    ASSERT_EQ(ed.app.currentPage, Page::View3D);
    EXPECT_EQ(ed.app.statusText, noTiles);
}

}  // namespace
}  // namespace korvel::test
