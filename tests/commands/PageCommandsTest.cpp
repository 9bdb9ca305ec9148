/*
 * Tests the page commands on a bare editor whose messages read as "number:argument", so each
 * status check compares message numbers. Each test sets editor fields directly (page, hover,
 * selection, held modifiers, page state), then calls one command, a command row's handler or
 * runCommand, and reads back the page, targets, camera, cursors or switches it leaves. Cases cover
 * entering the two 3D views, flipping to a wall's other side, choosing the tile picker's targets,
 * centring the array dialog and the property box's grab order. Others cover arrow keys on the file
 * browser, help viewer, tile picker and menus, toggle switches with their messages, full screen
 * and Escape.
 */
#include "commands/PageCommands.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "map/GeometryQueries.h"
#include "map/Selection.h"
#include "support/EditorRig.h"
#include "support/HelpTopics.h"
#include "support/MapBuilder.h"
#include "support/NumberedMessages.h"
#include "support/RowHandler.h"

namespace korvel::test {
namespace {

// A bare editor (no start-up) on two rooms side by side sharing the wall x = 256, whose
// messages read "<number>:<argument>".
struct PageRig : EditorRig {
    PageRig() : EditorRig("", false) {
        // Numbered messages let the tests compare status text such as "85:" without any real
        // language file.
        ed->langs = numberedMessages();
        MapBuilder b(mapOf(ed->doc));
        b.addRoom(0, 0, 256, 256);
        b.addRoom(256, 0, 512, 256);
        // The wall-side test needs a wall of sector 0 with a nextwall after this step.
        b.link();
        // Sector 0's floor height fixes the camera height expected when entering the 3D view over
        // it.
        mapOf(ed->doc).sectors[0].floorz = 8192;
        mapOf(ed->doc).sectors[0].ceilingz = -8192;
    }
    const std::string& status() const { return ed->app.statusText; }
};

TEST(PageCommands, CamerasOfTheTwo3DKeys) {
    PageRig r;
    Editor& ed = *r.ed;
    mapOf(ed.doc).startX = 100;
    mapOf(ed.doc).startY = 200;
    mapOf(ed.doc).startZ = -300;
    mapOf(ed.doc).startAngle = 512;
    // The walk view copies the map's start position and angle into the camera and uses the
    // PlanByHeight state.
    enterWalkView(ed);
    const View3DState& v = ed.pages.view3d;
    EXPECT_EQ(ed.app.currentPage, Page::View3D);
    EXPECT_EQ((std::array{v.camX, v.camY, v.camZ, v.camAngle}),
              (std::array<double, 4>{100, 200, -300, 512}));
    EXPECT_EQ(v.view3dState, View3DMode::PlanByHeight);

    const struct {
        int32_t sector;
        double camZ;
    } cases[] = {{0, 8192 - 6144}, {-1, 0}, {99, 0}};
    for (const auto& c : cases) {
        ed.hover.hoveredSector = c.sector;
        ed.hover.hitPointX = 64;
        ed.hover.hitPointY = 32;
        // These values are set before each call so the test shows that enter3DView resets the
        // angle, the valid flag and the area latch.
        ed.pages.view3d.camAngle = 100;
        ed.pages.view3d.view3dValid = 1;
        ed.dispatch.areaSelectLatch = 1;
        enter3DView(ed);
        EXPECT_EQ(v.camZ, c.camZ) << c.sector;
        EXPECT_EQ(v.camX, 64);
        EXPECT_EQ(v.camY, 32);
        EXPECT_EQ(v.camAngle, 0);
        EXPECT_EQ(v.view3dState, View3DMode::Live);
        EXPECT_EQ(v.view3dValid, 0);
        EXPECT_EQ(ed.dispatch.areaSelectLatch, 0);
    }
}

TEST(PageCommands, OtherWallSideTwiceReturnsToTheFirstSide) {
    PageRig r;
    Editor& ed = *r.ed;
    ed.app.currentPage = Page::SideView;
    ed.view.sideViewSubjectKind = SideViewSubjectKind::Wall;
    int32_t shared = -1;
    // Keeps the last two-sided wall of sector 0 it finds.
    for (int32_t w = 0; w < mapOf(ed.doc).wallCount; ++w)
        if (mapOf(ed.doc).walls[size_t(w)].nextwall >= 0 &&
            mapOf(ed.doc).wallSector[size_t(w)] == 0)
            shared = w;
    ASSERT_GE(shared, 0);
    ed.view.sideViewSubject = shared;
    const int32_t twin = mapOf(ed.doc).walls[size_t(shared)].nextwall;
    // The flip moves the subject to the twin, and the side view's first point becomes the twin's
    // start.
    gotoOtherWallSide(ed);
    EXPECT_EQ(ed.view.sideViewSubject, twin);
    EXPECT_EQ(ed.view.sideViewX1, mapOf(ed.doc).walls[size_t(twin)].x);
    EXPECT_EQ(ed.view.sideViewY1, mapOf(ed.doc).walls[size_t(twin)].y);
    // Flipping back returns to the first wall, whose second point is the twin's first point.
    gotoOtherWallSide(ed);
    EXPECT_EQ(ed.view.sideViewSubject, shared);
    EXPECT_EQ(ed.view.sideViewX2, mapOf(ed.doc).walls[size_t(twin)].x);

    // A one-sided wall, or a subject past the walls, does nothing.
    for (const int32_t subject : {0, 1000000, -5}) {
        // Wall 0 is skipped when it is two-sided, since it would then flip and the check would not
        // hold.
        if (subject == 0 && mapOf(ed.doc).walls[0].nextwall >= 0) continue;
        ed.view.sideViewSubject = subject;
        gotoOtherWallSide(ed);
        EXPECT_EQ(ed.view.sideViewSubject, subject);
    }
}

// V on the plan view picks for the selected sprites, else the selected sectors, else the sprite or
// sector under the pointer, passing selected walls by; Alt+V takes the selected walls, else the
// wall under the pointer, and Alt+Shift+V their masked tile.
TEST(PageCommands, TheTileKeyPicksForTheTargetsInTheirOrder) {
    // Stands for the whole selection as a target, in contrast to a single index.
    constexpr int32_t kAll = kWholeSelection;
    struct Selected {
        bool sprite = false, sector = false, walls = false;
    };
    struct Case {
        const char* name;
        Selected selected;
        int32_t hoveredSprite, hoveredSector, hoveredWall;
        const char* mods;
        int32_t sprite, sector, wall;  // the picker's targets, -1 none; all -1: it stays shut
        bool masked;
    } const cases[] = {
        {"selected sprites first", {true, true, true}, 0, 0, 2, "", kAll, -1, -1, false},
        {"then selected sectors", {false, true, true}, 0, 0, 2, "", -1, kAll, -1, false},
        {"selected walls passed by", {false, false, true}, 0, 0, 2, "", 0, -1, -1, false},
        {"the sector under the pointer", {false, false, true}, -1, 1, 2, "", -1, 1, -1, false},
        {"Alt: the selected walls", {true, true, true}, 0, 0, 2, "A", -1, -1, kAll, false},
        {"Alt+Shift: their masked tile", {false, false, true}, -1, 0, 2, "AS", -1, -1, kAll, true},
        {"Alt: else the hovered wall", {true, true, false}, 0, 0, 2, "A", -1, -1, 2, false},
        {"Alt, no wall hovered", {true, true, false}, 0, 0, -1, "A", -1, -1, -1, false},
        {"nothing selected or under the pointer", {}, -1, -1, -1, "", -1, -1, -1, false},
    };
    // A fresh rig for each case, so no selection or target is left over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRig r;
        Editor& ed = *r.ed;
        MapStore& map = mapOf(ed.doc);
        MapBuilder(map).addSprite(64, 64, 0, 0);
        map.spriteSelected[0] = c.selected.sprite;
        map.sectorSelected[1] = c.selected.sector;
        // Selects the first room's four walls, or none.
        for (int32_t w = 0; w < 4; ++w) map.wallSelected[size_t(w)] = c.selected.walls;
        recountSelection(map);
        ed.tiles.artLoaded = 1;
        ed.app.currentPage = Page::PlanView;
        ed.hover.hoveredSprite = c.hoveredSprite;
        ed.hover.hoveredSector = c.hoveredSector;
        ed.hover.hoveredWall = c.hoveredWall;
        // The letters in mods set the held modifiers: A for Alt and S for Shift.
        ed.dispatch.altHeld = std::string(c.mods).find('A') != std::string::npos;
        ed.dispatch.shiftHeld = std::string(c.mods).find('S') != std::string::npos;
        // Clearing the targets first means a picker that stays shut reads -1 for all three.
        ed.prompt.targetSprite = ed.prompt.targetSector = ed.prompt.targetWall = -1;
        runCommand(ed, CommandId::OpenTilePicker);
        const bool opens = c.sprite != -1 || c.sector != -1 || c.wall != -1;
        EXPECT_EQ(ed.app.currentPage, opens ? Page::TilePicker : Page::PlanView);
        EXPECT_EQ(ed.prompt.targetSprite, c.sprite);
        EXPECT_EQ(ed.prompt.targetSector, c.sector);
        EXPECT_EQ(ed.prompt.targetWall, c.wall);
        // The masked-tile flag is checked only when a wall is the target.
        if (c.wall != -1) EXPECT_EQ(ed.pages.tilePicker.targetOverpicnum, c.masked ? 1 : 0);
    }
}

TEST(PageCommands, ArrayDialogCentresOnTheSelectedSprites) {
    PageRig r;
    Editor& ed = *r.ed;
    MapBuilder b(mapOf(ed.doc));
    b.addSprite(10, 20, -101, 0);
    b.addSprite(110, 60, 300, 0);
    // Sprite 2 stays unselected, so its z of 5000 and its position must not shift the centre.
    b.addSprite(400, 200, 5000, 1);  // not selected
    test::whereItsRowWorks(ed, CommandId::ArrayTool, openSpriteArrayDialog);
    EXPECT_EQ(ed.app.currentPage, Page::PlanView) << "nothing selected";
    mapOf(ed.doc).spriteSelected[0] = mapOf(ed.doc).spriteSelected[1] = 1;
    mapOf(ed.doc).selectedSpriteCount = 2;
    // With two sprites selected, the help viewer page still refuses the dialog.
    ed.app.currentPage = Page::HelpViewer;
    test::whereItsRowWorks(ed, CommandId::ArrayTool, openSpriteArrayDialog);
    EXPECT_EQ(ed.app.currentPage, Page::HelpViewer) << "refused above the side view";
    ed.app.currentPage = Page::SideView;
    test::whereItsRowWorks(ed, CommandId::ArrayTool, openSpriteArrayDialog);
    EXPECT_EQ(ed.app.currentPage, Page::ArrayTool);
    const ArrayToolState& a = ed.pages.arrayTool;
    EXPECT_EQ(a.arrayCenterZ, 99);  // (-101 + 300) / 2 toward zero
    // X is (10 + 110) / 2 = 60 and y is (20 + 60) / 2 = 40.
    EXPECT_EQ(a.arrayCenterX, 60);
    EXPECT_EQ(a.arrayCenterY, 40);
}

TEST(PageCommands, PropertyBoxGrabOrderBySelectionMode) {
    PageRig r;
    Editor& ed = *r.ed;
    MapBuilder(mapOf(ed.doc)).addSprite(50, 60, 0, 0);
    HoverState& h = ed.hover;
    h.hoveredSector = 0;
    h.hoveredWall = 2;
    h.hoveredSprite = 0;
    // Distinct coordinates show which object was grabbed: 9 is the wall point, 7 the pointer's map
    // point and 50 the sprite's x.
    h.mouseMapX = 7;
    h.mouseMapY = 8;
    h.hoverWallPointX = 9;
    h.hoverWallPointY = 10;
    const struct {
        SelectionMode mode;
        PropertyBoxKind kind;
        int32_t x;
    } cases[] = {
        {SelectionMode::Walls, PropertyBoxKind::Wall, 9},
        {SelectionMode::Loops, PropertyBoxKind::Wall, 9},
        {SelectionMode::Sectors, PropertyBoxKind::Sector, 7},
        {SelectionMode::Sprites, PropertyBoxKind::Sprite, 50},
        {SelectionMode::Vertices, PropertyBoxKind::Sprite, 50},
        {SelectionMode::BooleanTarget, PropertyBoxKind::None, 0},
        {SelectionMode::AreaSettings, PropertyBoxKind::None, 0},
    };
    for (const auto& c : cases) {
        // Reset before each case, so None and 0 show that nothing was grabbed.
        ed.dispatch.propertyBoxKind = PropertyBoxKind::None;
        ed.dispatch.propertyBoxX = 0;
        ed.tool.selectionMode = c.mode;
        showPropertyBox(ed);
        EXPECT_EQ(ed.dispatch.propertyBoxKind, c.kind) << int(c.mode);
        EXPECT_EQ(ed.dispatch.propertyBoxX, c.x) << int(c.mode);
    }
    // Without a hovered sprite the walls mode falls through to the sector only after the wall.
    h.hoveredSprite = -1;
    // With no wall or sprite under the pointer, the walls mode takes the hovered sector.
    h.hoveredWall = -1;
    ed.tool.selectionMode = SelectionMode::Walls;
    showPropertyBox(ed);
    EXPECT_EQ(ed.dispatch.propertyBoxKind, PropertyBoxKind::Sector);
}

TEST(PageCommands, ArrowsInTheFileBrowserHelpViewerAndTilePicker) {
    PageRig r;
    Editor& ed = *r.ed;
    FileBrowserState& fb = ed.pages.fileBrowser;
    ed.app.currentPage = Page::FileBrowser;
    fb.browserFocus = 1;
    fb.browserFileCount = 40;
    // Moving down to 32 scrolls the top of the list to 1.
    fb.browserFileCursor = 31;
    test::rowHandler(CommandId::NavigateDown)(ed);
    EXPECT_EQ(fb.browserFileCursor, 32);
    EXPECT_EQ(fb.browserFileTop, 1);
    // 39 is the last of the 40 files, so Down leaves it there.
    fb.browserFileCursor = 39;
    test::rowHandler(CommandId::NavigateDown)(ed);
    EXPECT_EQ(fb.browserFileCursor, 39);
    fb.browserFileCursor = 1;
    // Moving the cursor up to 0 brings the top back to 0.
    test::rowHandler(CommandId::NavigateUp)(ed);
    EXPECT_EQ(fb.browserFileTop, 0);
    // Next moves the focus from the file list (1) to 0.
    test::rowHandler(CommandId::NavigateNext)(ed);
    EXPECT_EQ(fb.browserFocus, 0);

    // The help viewer scrolls within 0 .. max(0, height - 256), the height being the shown
    // topic's: topics 0, 1 and 2 are 1008, 96 and 0 rows tall.
    ed.app.currentPage = Page::HelpViewer;
    ed.help.documentText = test::helpTopic(0, 84) + test::helpTopic(1, 8) + test::helpTopic(2, 0);
    const struct {
        int32_t page, scroll;
        bool down;
        int32_t after;
    } help[] = {{0, 0, true, 12}, {0, 748, true, 752}, {0, 752, true, 752}, {1, 0, true, 0},
                {0, 5, false, 0}, {0, 0, false, 0},    {2, 50, false, 0}};
    const int32_t heights[] = {1008, 96, 0};
    // Down adds 12 and stops at 1008 - 256 = 752; topic 1 is shorter than 256 rows, so its limit
    // is 0; Up stops at 0, even from 50 on the empty topic 2.
    for (const auto& c : help) {
        const int32_t height = heights[c.page];
        ed.help.documentPage = c.page;
        ed.help.documentHeight = height;
        ed.help.documentScroll = c.scroll;
        c.down ? test::rowHandler(CommandId::NavigateDown)(ed)
               : test::rowHandler(CommandId::NavigateUp)(ed);
        EXPECT_EQ(ed.help.documentScroll, c.after) << height << " " << c.scroll;
        // Navigation must leave the stored height as it is.
        EXPECT_EQ(ed.help.documentHeight, height) << height << " " << c.scroll;
    }

    // The tile picker's list mode stops at the terminator; the all-tiles mode at the last tile.
    ed.app.currentPage = Page::TilePicker;
    std::vector<int32_t>& list = ed.tileCatalog.tileList;
    // -1 ends the list, so entries 0 to 14 hold tiles 100 to 114 and entry 15 is the terminator.
    std::fill(list.begin(), list.end(), -1);
    for (int32_t i = 0; i < 15; ++i) list[size_t(i)] = 100 + i;
    TilePickerState& t = ed.pages.tilePicker;
    t.tilePickerShowAll = 0;
    t.tilePickerCursor = 3;
    // Down steps 12 entries; from 3 that would reach the terminator at 15, so the cursor stays.
    test::rowHandler(CommandId::NavigateDown)(ed);
    EXPECT_EQ(t.tilePickerCursor, 3) << "entry 15 is the terminator";
    t.tilePickerCursor = 2;
    test::rowHandler(CommandId::NavigateDown)(ed);
    EXPECT_EQ(t.tilePickerCursor, 14);
    test::rowHandler(CommandId::NavigateNext)(ed);
    EXPECT_EQ(t.tilePickerCursor, 14);
    // Up steps back 12, from 14 to 2; from 2 it would go below 0, so it stays.
    test::rowHandler(CommandId::NavigateUp)(ed);
    EXPECT_EQ(t.tilePickerCursor, 2);
    test::rowHandler(CommandId::NavigateUp)(ed);
    EXPECT_EQ(t.tilePickerCursor, 2);
    t.tilePickerShowAll = 1;
    // 15359 is the last tile in the all-tiles mode, so Next does not move past it.
    t.tilePickerCursor = 15359;
    test::rowHandler(CommandId::NavigateNext)(ed);
    EXPECT_EQ(t.tilePickerCursor, 15359);
    // Every entry in use: the cursor never reads past the list.
    std::fill(list.begin(), list.end(), 7);
    t.tilePickerShowAll = 0;
    t.tilePickerCursor = int32_t(list.size()) - 1;
    // With no terminator, Next and Down at the last index must not step off the end.
    test::rowHandler(CommandId::NavigateNext)(ed);
    test::rowHandler(CommandId::NavigateDown)(ed);
    EXPECT_EQ(t.tilePickerCursor, int32_t(list.size()) - 1);
}

TEST(PageCommands, MenusTakeOnlyLeftAndRight) {
    PageRig r;
    Editor& ed = *r.ed;
    const struct {
        uint8_t open;
        void (*key)(Editor&);
        uint8_t after;
    } cases[] = {{6, test::rowHandler(CommandId::NavigateNext), 1},
                 {1, test::rowHandler(CommandId::NavigatePrevious), 6},
                 {3, test::rowHandler(CommandId::NavigateNext), 4},
                 {3, test::rowHandler(CommandId::NavigateUp), 3},
                 {3, test::rowHandler(CommandId::NavigateDown), 3}};
    ed.app.currentPage = Page::FileBrowser;
    for (const auto& c : cases) {
        ed.menus.openMenu = c.open;
        // The browser focus stays 0, which shows the key went to the open menu and not to the page
        // under it.
        ed.pages.fileBrowser.browserFocus = 0;
        c.key(ed);
        EXPECT_EQ(ed.menus.openMenu, c.after);
        EXPECT_EQ(ed.pages.fileBrowser.browserFocus, 0) << "the page under an open menu";
    }
    ed.menus.openMenu = 0;
    // From no open menu the toggle opens menu 1, and a second toggle closes it again.
    toggleMenuBar(ed);
    EXPECT_EQ(ed.menus.openMenu, 1);
    toggleMenuBar(ed);
    EXPECT_EQ(ed.menus.openMenu, 0);
}

TEST(PageCommands, SwitchesAndTheirMessages) {
    PageRig r;
    Editor& ed = *r.ed;
    ed.tool.selAreaMode = 0;
    // Switching the shape away from 0 shows 1187; switching it back shows 1186 and restores 0.
    toggleAreaSelectShape(ed);
    EXPECT_EQ(r.status(), "1187:");
    toggleAreaSelectShape(ed);
    EXPECT_EQ(r.status(), "1186:");
    EXPECT_EQ(ed.tool.selAreaMode, 0);

    // L: on the map pages and the shaded 3D plans; elsewhere only when forced.
    const struct {
        Page page;
        uint8_t state3d;
        int32_t force;
        bool toggles;
    } snap[] = {{Page::PlanView, 0, 0, true},    {Page::SideView, 0, 0, true},
                {Page::View3D, 1, 0, true},      {Page::View3D, 0, 0, false},
                {Page::HelpViewer, 0, 0, false}, {Page::HelpViewer, 0, 1, true}};
    for (const auto& c : snap) {
        ed.app.currentPage = c.page;
        ed.pages.view3d.view3dState = View3DMode(c.state3d);
        ed.settings.snapToGrid = 1;
        ed.app.statusText.clear();
        // The forced command toggles on any page; the key version acts only on the map pages and
        // on the 3D view in state 1.
        runCommand(ed, c.force ? CommandId::ToggleSnapToGrid : CommandId::ToggleSnapToGridKey);
        EXPECT_EQ(ed.settings.snapToGrid, c.toggles ? 0 : 1) << int(c.page);
        // Turning snap off from 1 shows message 85; where the key is refused, the status stays
        // empty.
        EXPECT_EQ(r.status(), c.toggles ? "85:" : "") << int(c.page);
    }
    ed.app.currentPage = Page::PlanView;
    // The last case left snap off, so this press turns it on and shows 84.
    runCommand(ed, CommandId::ToggleSnapToGridKey);
    EXPECT_EQ(r.status(), "84:");
}

TEST(PageCommands, FullScreenOnlyWhenTheDisplayAgrees) {
    for (const bool refuse : {false, true}) {
        PageRig r;
        Editor& ed = *r.ed;
        ed.settings.fullScreen = 0;
        // When the platform refuses display modes, the switch stays off and a message box is
        // either queued or already shown.
        r.platform->refuseDisplayModes(refuse);
        toggleFullscreen(ed);
        EXPECT_EQ(ed.settings.fullScreen, refuse ? 0 : 1);
        EXPECT_EQ(r.status(), refuse ? "" : "185:");
        if (refuse) {
            EXPECT_EQ(
                ed.app.pendingMessageBox.has_value() || ed.app.currentPage == Page::MessageBox,
                true);
            continue;
        }
        // Full screen maximises the window, and turning it off restores the normal window.
        EXPECT_EQ(r.platform->windowState(), WindowState::Maximised);
        toggleFullscreen(ed);
        EXPECT_EQ(ed.settings.fullScreen, 0);
        EXPECT_EQ(r.status(), "186:");
        EXPECT_EQ(r.platform->windowState(), WindowState::Normal);
    }
}

TEST(PageCommands, EscapeLeavesPagesAndCancelsTools) {
    PageRig r;
    Editor& ed = *r.ed;
    // On the plan view with no tool active, Escape changes no page.
    cancelAction(ed);
    EXPECT_EQ(ed.app.currentPage, Page::PlanView) << "nothing to cancel";
    ed.tool.currentTool = Tool::AffineGrid;
    ed.settings.affineGridMode = 1;
    ed.app.helpPopupStep = 3;
    // One Escape sets the tool to Idle, turns the affine grid mode off and sets the help popup
    // step to -1.
    cancelAction(ed);
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    EXPECT_EQ(ed.settings.affineGridMode, 0);
    EXPECT_EQ(ed.app.helpPopupStep, -1);
    ed.app.currentPage = Page::Search;
    // On a page above the plan view, Escape returns to the plan view.
    cancelAction(ed);
    EXPECT_EQ(ed.app.currentPage, Page::PlanView);
}

}  // namespace
}  // namespace korvel::test
