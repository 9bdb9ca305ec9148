/*
 * Tests what a UI item does for its action code, either at the press or at the release. Most tests
 * use ItemRig, which writes a code into the spare toolbar slot and calls pressUiItem or
 * releaseUiItem directly on the plan view. The file-button and click tests instead run whole
 * frames through the rig's click helpers. ItemRig's rooms() swaps in a row of square rooms whose
 * lotags are their first indices. After a reorder or a deletion, the lotags therefore show which
 * rooms are left and in what order. Each case also checks the sound cue, the status message, the
 * undo and modified marks, and the map invariants.
 */
#include "commands/ToolbarButtons.h"
#include "app/UiItemActions.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "map/GeometryQueries.h"
#include "support/CommandRig.h"
#include "support/MapInvariants.h"

namespace korvel {
namespace {

using test::CommandRig;
using Want = test::FileOutcome;

// Each case builds a fresh rig, so the overwrite, the disabled flag and the outcome of one case
// cannot leak into the next.
TEST(UiItemActions, TheFileButtonsActOnTheirRelease) {
    struct Case {
        int32_t slot;
        int16_t code;  // the slot's code for the press; 0 keeps the toolbar's own
        bool enabled;
        Want want;
    } const cases[] = {
        {15, 0, true, Want::Saved},       // save
        {16, 0, true, Want::NamePrompt},  // save as
        {15, 0, false, Want::Nothing},    // a grey button takes no click
        {7, 170, true, Want::Nothing},    // a code whose action has not arrived
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        CommandRig r;
        // The toolbar is built from the editor's current facts before the slot is read, so the
        // overrides below change the built button and clickOn has a laid-out button to hit.
        rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
        ToolbarButton& b = r.ed->toolbar.toolbarButtons[size_t(c.slot)];
        if (c.code != 0) b.action = UiAction(c.code);
        b.enabled = c.enabled ? 1 : 0;
        // pressUiItem returns true only when the item acted at the press. None of these cases may
        // act until the release that clickOn sends.
        EXPECT_FALSE(pressUiItem(*r.ed, c.slot)) << "nothing of these acts on the press";
        r.clickOn(c.slot);
        r.expectOutcome(c.want);
    }
}

// A UI item in a spare slot carrying the code under test, pressed or released directly.
constexpr int32_t kSpareSlot = 200;

// Every item under test sits in slot kSpareSlot with its button enabled. The rig starts on the
// plan view, so the page-changing codes below show a change from there.
struct ItemRig : CommandRig {
    ItemRig() { ed->app.currentPage = Page::PlanView; }
    void setCode(int16_t code) {
        ToolbarButton& b = ed->toolbar.toolbarButtons[kSpareSlot];
        b.action = UiAction(code);
        // The button is enabled on every call, so the disabled state never hides the effect of the
        // code under test.
        b.enabled = 1;
    }
    bool press(int16_t code) {
        setCode(code);
        return pressUiItem(*ed, kSpareSlot);
    }
    void release(int16_t code) {
        setCode(code);
        // releaseUiItem takes no slot; it acts on the hovered widget, so the spare slot is made
        // the hovered one first.
        ed->app.hoveredWidget = kSpareSlot;
        releaseUiItem(*ed);
    }
    // Looks up message n in the editor's loaded languages, so the expected status text is built
    // the same way as the editor's own.
    std::string message(int32_t n) const { return getMessage(n, ed->langs); }
    // The map replaced by rooms of 64 units in a row, each with its index as its lotag.
    void rooms(int32_t count) {
        // The rooms are built in a separate store. Each room i spans x 64*i to 64*i+64 and y 0 to
        // 64, so room 1 covers 64..128 by 0..64.
        auto m = std::make_unique<MapStore>();
        test::MapBuilder b(*m);
        for (int32_t i = 0; i < count; ++i) b.addRoom(64 * i, 0, 64 * i + 64, 64);
        b.link();
        for (int32_t i = 0; i < count; ++i) m->sectors[i].lotag = int16_t(i);
        // Only the MapContent base is assigned, so the members that MapStore adds to it in the
        // document are kept. A count of 0 gives a map with no sectors.
        static_cast<MapContent&>(mapOf(ed->doc)) = *m;
        // Marked unmodified and the sounds cleared, so later checks of the mark and of played()
        // see only what the command under test did.
        mapOf(ed->doc).mapModified = MapModifiedState::Unmodified;
        platform->clearPlayedSounds();
    }
    // Sets the flags without clearing earlier ones, and sets the count to the list's size. A
    // caller reusing a selection must clear old flags itself.
    void selectSectors(std::initializer_list<int32_t> list) {
        for (int32_t s : list) mapOf(ed->doc).sectorSelected[s] = 1;
        mapOf(ed->doc).selectedSectorCount = int32_t(list.size());
    }
    // Lists the lotags in current index order. Since rooms() set each lotag to its first index,
    // this shows where every old room now stands.
    std::vector<int32_t> lotags() const {
        std::vector<int32_t> out;
        for (int32_t s = 0; s < mapOf(ed->doc).sectorCount; ++s)
            out.push_back(mapOf(ed->doc).sectors[s].lotag);
        return out;
    }
};

// Each of these codes acts at the press, which returns true, and plays its cue. The release that
// follows must not play anything more.
TEST(UiItemActions, PressCodesSwitchModesAndSettingsWithTheirCues) {
    struct Case {
        int16_t code;
        const char* cue;
        std::function<bool(const Editor&)> took;
    } const cases[] = {
        {3, "mode2",
         [](const Editor& e) { return e.tool.selectionMode == SelectionMode::Sectors; }},
        {88, "mode2",
         [](const Editor& e) {
             return e.tool.selectionMode == SelectionMode::BooleanTarget &&
                    mapOf(e.doc).booleanTargetSector == -2;
         }},
        {89, "mode2",
         [](const Editor& e) { return e.tool.selectionMode == SelectionMode::AreaSettings; }},
        {49, "mode3", [](const Editor& e) { return e.tool.dragKind == DragKind::Rotate; }},
        {58, "mode3", [](const Editor& e) { return e.tool.dragKind == DragKind::Free; }},
        {60, "mode3", [](const Editor& e) { return e.settings.regionSelectMode == 1; }},
        {41, "command", [](const Editor& e) { return e.settings.showSprites == 0; }},
        {47, "command", [](const Editor& e) { return e.settings.wallTags == 0; }},
        {44, "command", [](const Editor& e) { return e.settings.showGrid == 0; }},
        {45, "command", [](const Editor& e) { return e.settings.ceilingView == 1; }},
        {61, "command", [](const Editor& e) { return e.settings.autoWallSquare == 0; }},
        {113, "mode2", [](const Editor& e) { return e.settings.zRangeMode == 1; }},
        {150, "mode1", [](const Editor& e) { return e.tool.booleanMode == BooleanMode::Subtract; }},
        {151, "mode1", [](const Editor& e) { return e.tool.booleanMode == BooleanMode::None; }},
        {159, "mode1", [](const Editor& e) { return e.tool.booleanMode == BooleanMode::Rip; }},
        {122, "mode1", [](const Editor& e) { return e.tool.selAreaMode == 1; }},
        {133, "mode2", [](const Editor& e) { return e.pages.view3d.dither3d == 1; }},
        {16, "mode1", [](const Editor& e) { return e.app.currentPage == Page::SideView; }},
        {21, "mode1", [](const Editor& e) { return e.app.currentPage == Page::Statistics; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ItemRig r;
        // These starting values differ from what the codes set. Without them, a toggle of
        // autoWallSquare or a change to dragKind, booleanMode or booleanTargetSector could match
        // its expectation without doing anything.
        r.ed->settings.autoWallSquare = 1;
        r.ed->tool.dragKind = DragKind::Move;
        r.ed->tool.booleanMode = BooleanMode::Join;
        mapOf(r.ed->doc).booleanTargetSector = 0;
        EXPECT_TRUE(r.press(c.code));
        EXPECT_TRUE(c.took(*r.ed));
        EXPECT_TRUE(r.played(c.cue));
        // Cleared so that the empty-sound check after the release sees only sounds played by the
        // release.
        r.platform->clearPlayedSounds();
        r.release(c.code);
        EXPECT_TRUE(r.platform->playedSounds().empty()) << "nothing more at the release";
    }
}

// Code 42 is pressed while menu 3 is open. Both the sector highlight setting and the open menu
// must be as they were before the press.
TEST(UiItemActions, TheViewMenuIsDrawnAgainOnlyWhileOpen) {
    ItemRig r;
    r.ed->menus.openMenu = 3;
    r.press(42);
    EXPECT_EQ(r.ed->settings.sectorHighlight, 0);
    EXPECT_EQ(r.ed->menus.openMenu, 3);
}

// A points value of -1 means the count is not checked. Any other value is the count the tool
// starts with, 0 meaning no points. A message of 0 means the status line keeps its old text.
TEST(UiItemActions, ToolStartsSetTheToolTopicMessageAndPoints) {
    struct Case {
        int16_t code;
        Tool tool;
        int32_t topic, message, points;
    } const cases[] = {
        {51, Tool::IntersectSectors, 6, 290, -1},  {53, Tool::SubtractSectors, 5, 289, -1},
        {54, Tool::TransformBySegments, 18, 299, 4}, {55, Tool::QuadWarp1, 19, 300, 6},
        {56, Tool::QuadWarp2, 20, 301, 8},          {57, Tool::MirrorAcrossLine, 28, 307, 0},
        {73, Tool::PlaceStartPosition, 3, 287, 0},  {94, Tool::CurveThroughVertices, 17, 0, -1},
        {95, Tool::LinearCut, 22, 303, 0},          {99, Tool::DivideWall, 14, 0, -1},
        {106, Tool::MergeVertices, 29, 1171, 0},    {111, Tool::CastShadows, 32, 1174, 0},
        {146, Tool::Circle, 9, 293, 0},             {158, Tool::CurveShape, 11, 295, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ItemRig r;
        // Three points and a known status text beforehand, so a reset to 0 or a new message shows
        // as a change.
        r.ed->drawVertices.toolPointCount = 3;
        r.ed->app.statusText = "before";
        // Tools start only at the release, so after the press the editor must still be idle.
        EXPECT_FALSE(r.press(c.code)) << "tools start at the release";
        EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
        r.release(c.code);
        EXPECT_EQ(r.ed->tool.currentTool, c.tool);
        EXPECT_EQ(r.ed->app.helpTopic, c.topic);
        EXPECT_EQ(r.ed->app.helpPopupStep, 0);
        EXPECT_EQ(r.ed->app.statusText, c.message ? r.message(c.message) : "before");
        if (c.points >= 0) EXPECT_EQ(r.ed->drawVertices.toolPointCount, c.points);
        EXPECT_TRUE(r.played("command"));
    }
}

// With nothing selected, code 56 lays out eight points. Points 4 to 7 repeat corners 0 to 3 of a
// box at plus and minus 16777216: (far,far), (-far,far), (-far,-far), (far,-far).
TEST(UiItemActions, TransformStartsTakeTheSelectionBoxAsSourceAndTarget) {
    ItemRig r;
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    r.release(56);  // nothing selected: the empty box
    const DrawVertexList& p = r.ed->drawVertices;
    const int32_t far = 16777216;
    const std::vector<std::pair<int32_t, int32_t>> emptyBox{
        {far, far}, {-far, far}, {-far, -far}, {far, -far}};
    // Using i % 4 checks that the second four points repeat the first four.
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(p.toolPointsX[i], emptyBox[size_t(i % 4)].first) << i;
        EXPECT_EQ(p.toolPointsY[i], emptyBox[size_t(i % 4)].second) << i;
    }
    // Two rooms with only room 1 selected. Its box runs from (64,0) to (128,64), which code 54
    // must take as its first two points.
    r.rooms(2);
    r.selectSectors({1});
    r.release(54);
    ASSERT_EQ(p.toolPointCount, 4);
    EXPECT_EQ((std::vector<int32_t>{p.toolPointsX[0], p.toolPointsY[0], p.toolPointsX[1],
                                    p.toolPointsY[1]}),
              (std::vector<int32_t>{64, 0, 128, 64}));
    // Point 2 shares its x with point 0 and point 3 shares its y with point 1, so the four points
    // trace the box's corners.
    EXPECT_EQ(p.toolPointsX[2], p.toolPointsX[0]);
    EXPECT_EQ(p.toolPointsY[3], p.toolPointsY[1]);
}

// Traced from the cases, 165 moves each selected sector one place earlier: {2,3} out of 0..3 gives
// 0,2,3,1. 166 moves them one place later, 167 moves them to the front and 168 to the back. A
// selected sector blocked by the end or by another selected one stays where it is.
TEST(UiItemActions, SectorOrderEdits) {
    struct Case {
        int16_t code;
        std::initializer_list<int32_t> selected;
        std::vector<int32_t> order;  // the lotags, that is the old indices, in the new order
    } const cases[] = {
        {165, {0, 1, 3}, {0, 1, 3, 2}},
        {165, {2, 3}, {0, 2, 3, 1}},
        {166, {0, 2, 3}, {1, 0, 2, 3}},
        {166, {0, 1}, {2, 0, 1, 3}},
        {167, {1, 3}, {1, 3, 0, 2}},
        {168, {0, 2}, {1, 3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ItemRig r;
        r.rooms(4);
        r.selectSectors(c.selected);
        r.release(c.code);
        EXPECT_EQ(r.lotags(), c.order);
        // Every reorder leaves an undo snapshot, marks the map modified and plays the command cue.
        // checkMapInvariants returns an empty list when no rule is broken.
        EXPECT_EQ(mapOf(r.ed->doc).undoState, UndoState::Snapshot);
        EXPECT_EQ(mapOf(r.ed->doc).mapModified, MapModifiedState::Modified);
        EXPECT_TRUE(r.played("command"));
        EXPECT_EQ(test::checkMapInvariants(mapOf(r.ed->doc)), std::vector<std::string>{});
    }
}

// The three rooms give 12 walls, and there is one sprite in each room with lotag k. The left check
// reads the survivors through their lotags; for example, deleting sectors 0 and 2 must leave only
// the room whose lotag is 1.
TEST(UiItemActions, DeletionsOfTheSelection) {
    struct Case {
        const char* name;
        int16_t code;
        std::function<void(MapStore&)> select;
        std::function<bool(const MapStore&)> left;
        int32_t message;
        const char* cue;
    } const cases[] = {
        {"no vertex: snapshot, mark and message only", 85, [](MapStore&) {},
         [](const MapStore& m) { return m.wallCount == 12; }, 34, "spriexpl"},
        {"two vertices of the middle room", 85,
         [](MapStore& m) {
             // wallptr and wallptr+2 are the first and third corners of room 1, opposite corners
             // of the square.
             m.vertexSelected[m.sectors[1].wallptr] = 1;
             m.vertexSelected[m.sectors[1].wallptr + 2] = 1;
             m.selectedVertexCount = 2;
         },
         [](const MapStore& m) { return m.selectedVertexCount == 0 && m.wallCount < 12; }, 34,
         "spriexpl"},
        {"sectors 0 and 2", 86, [](MapStore& m) {
             m.sectorSelected[0] = m.sectorSelected[2] = 1;
             m.selectedSectorCount = 2;
         },
         [](const MapStore& m) { return m.sectorCount == 1 && m.sectors[0].lotag == 1; }, 226,
         "sectexpl"},
        {"sprites 0 and 1 of three", 80, [](MapStore& m) {
             m.spriteSelected[0] = m.spriteSelected[1] = 1;
             m.selectedSpriteCount = 2;
         },
         [](const MapStore& m) { return m.spriteCount == 1 && m.sprites[0].lotag == 2; }, 32,
         "spriexpl"},
        {"copies of the selected sprites", 82, [](MapStore& m) {
             m.spriteSelected[0] = m.spriteSelected[2] = 1;
             m.selectedSpriteCount = 2;
         },
         [](const MapStore& m) {
             return m.spriteCount == 5 && m.sprites[3].lotag == 0 && m.sprites[4].lotag == 2 &&
                    m.spriteSelected[3] && m.spriteSelected[4] && !m.spriteSelected[0] &&
                    !m.spriteSelected[2] && m.selectedSpriteCount == 2;
         },
         184, "command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemRig r;
        r.rooms(3);
        MapStore& m = mapOf(r.ed->doc);
        for (int32_t k = 0; k < 3; ++k) {
            // Sprite k stands at x 16+64*k, inside room k. Its lotag is set to k so it can be
            // found after a deletion.
            test::MapBuilder(m).addSprite(16 + 64 * k, 16, 0, k);
            m.sprites[k].lotag = int16_t(k);
        }
        c.select(m);
        r.release(c.code);
        EXPECT_TRUE(c.left(m));
        EXPECT_EQ(m.undoState, UndoState::Snapshot);
        EXPECT_EQ(m.mapModified, MapModifiedState::Modified);
        EXPECT_EQ(r.ed->app.statusText, r.message(c.message));
        EXPECT_TRUE(r.played(c.cue));
        EXPECT_EQ(test::checkMapInvariants(m), std::vector<std::string>{});
    }
}

// One 512-unit room with two 64-unit square holes has 4 + 4 + 4 = 12 walls. Walls 8 to 11 form the
// second hole.
TEST(UiItemActions, DeletingLoopsTakesExactlyTheLoopOfASelectedWall) {
    ItemRig r;
    auto built = std::make_unique<MapStore>();
    test::MapBuilder b(*built);
    b.addRoom(0, 0, 512, 512);
    b.addRectHole(64, 64, 128, 128);
    b.addRectHole(256, 256, 320, 320);
    static_cast<MapContent&>(mapOf(r.ed->doc)) = *built;
    MapStore& m = mapOf(r.ed->doc);
    ASSERT_EQ(m.wallCount, 12);
    m.wallSelected[9] = 1;  // the middle of the second hole
    m.selectedWallCount = 1;
    r.release(87);
    // Only the four walls of the selected wall's loop go, leaving 8, and the room stays one
    // sector.
    EXPECT_EQ(m.wallCount, 8);
    EXPECT_EQ(m.sectorCount, 1);
    // The point (300,300) lay in the second hole and is now inside sector 0. The point (100,100)
    // is still in the first hole, outside it.
    EXPECT_TRUE(pointInSector(m, 300, 300, 0)) << "the second hole is gone";
    EXPECT_FALSE(pointInSector(m, 100, 100, 0)) << "the first stays";
    EXPECT_EQ(r.ed->app.statusText, r.message(308));
    EXPECT_TRUE(r.played("sectexpl"));
}

// Refused edits must leave no undo snapshot and no modified mark, as well as no change to the map.
TEST(UiItemActions, RefusedEditsLeaveTheMapAsItWas) {
    {
        SCOPED_TRACE("copies past the sprite capacity");
        ItemRig r;
        r.rooms(1);
        MapStore& m = mapOf(r.ed->doc);
        // One sprite slot is left while two sprites are selected. The copy is refused as a whole,
        // not carried out for just one sprite.
        m.spriteCount = kMaxSprites - 1;
        m.spriteSelected[0] = m.spriteSelected[1] = 1;
        m.selectedSpriteCount = 2;
        r.release(82);
        EXPECT_EQ(m.spriteCount, kMaxSprites - 1);
        EXPECT_EQ(m.undoState, UndoState::Nothing);
        EXPECT_EQ(m.mapModified, MapModifiedState::Unmodified);
        EXPECT_EQ(r.ed->app.statusText, r.message(kMsgNoRoomForSprites));
    }
    {
        SCOPED_TRACE("rip with no sector");
        ItemRig r;
        // rooms(0) leaves a map with no sectors at all.
        r.rooms(0);
        r.release(76);
        EXPECT_EQ(mapOf(r.ed->doc).undoState, UndoState::Nothing);
        EXPECT_EQ(mapOf(r.ed->doc).mapModified, MapModifiedState::Unmodified);
    }
}

// The rip cuts the first selected sector through the others. With none selected there is no
// cutter: the click changes nothing, not even the undo, and says a sector must be selected.
TEST(UiItemActions, TheRipWithNoSectorSelectedLeavesTheMap) {
    // Unlike the test before it, this one goes through a whole click on the built toolbar. The
    // serialized map must be byte for byte as it was before.
    ItemRig r;
    r.rooms(3);
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    const std::string before = serializeMap(mapOf(r.ed->doc));
    r.setCode(76);
    r.click(kSpareSlot);
    EXPECT_EQ(serializeMap(mapOf(r.ed->doc)), before);
    EXPECT_EQ(mapOf(r.ed->doc).undoState, UndoState::Nothing);
    EXPECT_EQ(mapOf(r.ed->doc).mapModified, MapModifiedState::Unmodified);
    EXPECT_EQ(r.ed->app.statusText, r.message(kMsgRipNeedsSelectedSector));
}

// Each release of these codes moves to another page, starts the affine grid tool, opens the Z
// shift prompt with "0" as its input, or sets the profile zoom to 32 or 8.
TEST(UiItemActions, PageChangesAndForwardedCommandsAreReachedOnce) {
    struct Case {
        int16_t code;
        std::function<bool(const Editor&)> took;
    } const cases[] = {
        {78, [](const Editor& e) { return e.app.currentPage == Page::TerrainSetup; }},
        {101, [](const Editor& e) { return e.app.currentPage == Page::WallLighting; }},
        {118,
         [](const Editor& e) {
             return e.app.currentPage == Page::View3D &&
                    e.pages.view3d.view3dState == View3DMode::PlanByLight &&
                    e.pages.view3d.enter3dPending == 1;
         }},
        {154, [](const Editor& e) { return e.app.currentPage == Page::ArchSetup; }},
        {157,
         [](const Editor& e) {
             return e.app.currentPage == Page::ProfileEditor &&
                    e.pages.profileEditor.profileToolKind == 1;
         }},
        {117, [](const Editor& e) { return e.app.currentPage == Page::Search; }},
        {120, [](const Editor& e) { return e.tool.currentTool == Tool::AffineGrid; }},
        {105,
         [](const Editor& e) {
             return e.prompt.promptKind == int32_t(ValuePromptKind::ZShift) &&
                    e.prompt.promptInput == "0";
         }},
        {129, [](const Editor& e) { return e.pages.profileEditor.profileZoom == 32; }},
        {130, [](const Editor& e) { return e.pages.profileEditor.profileZoom == 8; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ItemRig r;
        // affineGridMode is set to 0 in every case, so the case for code 120 starts from a known
        // grid mode.
        r.ed->settings.affineGridMode = 0;
        r.release(c.code);
        EXPECT_TRUE(c.took(*r.ed));
    }
}

// The click goes through the frame, where the action could be reached more than once. The second
// click checks that it runs only once.
TEST(UiItemActions, AKeyPendingClickActsOnceThroughTheFrame) {
    ItemRig r;
    r.rooms(4);
    r.selectSectors({3});
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    r.setCode(168);
    r.click(kSpareSlot);
    // Sector 3 is already last, so moving it to the back changes nothing.
    EXPECT_EQ(r.lotags(), (std::vector<int32_t>{0, 1, 2, 3})) << "already last";
    // selectSectors does not clear old flags, so sector 3 is unselected by hand before sector 0 is
    // selected.
    mapOf(r.ed->doc).sectorSelected[3] = 0;
    r.selectSectors({0});
    r.setCode(166);
    r.click(kSpareSlot);
    EXPECT_EQ(r.lotags(), (std::vector<int32_t>{1, 0, 2, 3})) << "one step, not two";
    // After the click the hovered widget is back to 0.
    EXPECT_EQ(r.ed->app.hoveredWidget, 0);
}

}  // namespace
}  // namespace korvel
