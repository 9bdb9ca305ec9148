/*
 * Tests for the page buttons and the property box. Most tests set the hovered widget to a button
 * code, call `releasePageButton`, and check the page, tool, status text, profile, picker or map
 * state that follows. The `PageButtons` fixture adds an `EditCommandRig` to the gtest fixture,
 * which supplies `ed`, `map`, `msg`, `platform` and `dir`. Some tests build their own rig per case
 * so that no state carries from one case to the next. `pressPropertyBox` is tested directly, with
 * its dispatch, view and input states built by hand.
 */
#include <gtest/gtest.h>

#include "app/WindowChrome.h"
#include "pages/MessageBox.h"
#include "pages/PageButtons.h"
#include "support/EditCommandRig.h"

namespace korvel::test {
namespace {

struct PageButtons : ::testing::Test, EditCommandRig {
    // The release acts on whichever widget is hovered, so the hovered id must be set before
    // `releasePageButton` runs; the id chooses the button.
    void release(int32_t id) {
        ed->app.hoveredWidget = id;
        releasePageButton(*ed);
    }
    ProfileEditorState& profile() { return ed->pages.profileEditor; }
};

// Button 22003 adds a segment, 22004 deletes the selected one and 22005 clears them all.
TEST_F(PageButtons, ProfileSegmentsAreAddedUpToTheCapacityDeletedOnlyWhenSelectedAndCleared) {
    // From an empty profile, two adds give a count of 2 and select the newer segment, index 1,
    // whose default bounds include a leftX of -256 and a rightZB of -8192.
    release(22003);
    release(22003);
    EXPECT_EQ(profile().contourCount, 2);
    EXPECT_EQ(profile().contourSelected, 1);
    EXPECT_EQ(profile().contour[1].leftX, -256);
    EXPECT_EQ(profile().contour[1].rightZB, -8192);

    // The count is forced to capacity with the selection at 5, so that a refused add shows as both
    // values left unchanged.
    profile().contourCount = kContourCapacity;
    profile().contourSelected = 5;
    release(22003);
    EXPECT_EQ(profile().contourCount, kContourCapacity) << "a full profile takes no more";
    EXPECT_EQ(profile().contourSelected, 5);

    // Delete: nothing without a selection (or a stray one), the last one moves the selection.
    struct Case {
        int32_t count, selected;
        int32_t countAfter, selectedAfter;
    };
    // A selection of -1, one equal to the count (3) or one far past it (99999) deletes nothing.
    // Deleting the last of three (index 2) leaves two and moves the selection to 1. Deleting index
    // 0 keeps the selection at 0. Deleting the only segment leaves none and a selection of -1.
    const Case cases[] = {{3, -1, 3, -1}, {3, 3, 3, 3}, {3, 99999, 3, 99999},
                          {3, 2, 2, 1},   {3, 0, 2, 0}, {1, 0, 0, -1}};
    for (const Case& c : cases) {
        // Each leftX is tagged with its index, so a shift of the later segments down can be seen
        // in leftX.
        for (int32_t i = 0; i < 3; ++i) profile().contour[size_t(i)].leftX = i;
        profile().contourCount = c.count;
        profile().contourSelected = c.selected;
        release(22004);
        EXPECT_EQ(profile().contourCount, c.countAfter) << c.count << " " << c.selected;
        EXPECT_EQ(profile().contourSelected, c.selectedAfter) << c.count << " " << c.selected;
    }
    // The leftX values 0, 1 and 2 are still set from the loop's last pass, so after deleting index
    // 0 the old segment 1 (leftX 1) must sit at index 0.
    profile().contourCount = 3;
    profile().contourSelected = 0;
    release(22004);
    EXPECT_EQ(profile().contour[0].leftX, 1) << "the later segments move down";
    release(22005);
    EXPECT_EQ(profile().contourCount, 0);
    EXPECT_EQ(profile().contourSelected, -1);
}

// For each generator button, `bad` = 1 sets too few pieces (reelD 0, arch1C 0, sphere1C 2) and
// `bad` = 0 sets enough (1, 1, 3).
TEST_F(PageButtons, GeneratorsStartOnlyWithEnoughPieces) {
    struct Case {
        int32_t button;
        void (*setCounts)(Pages&, int32_t bad);
        Tool tool;
        int32_t topic, message;
    };
    const Case cases[] = {
        {19001, [](Pages& p, int32_t bad) { p.reelSetup.reelD = bad ? 0 : 1; }, Tool::Reel, 24, 304},
        {20001, [](Pages& p, int32_t bad) { p.archSetup.arch1C = bad ? 0 : 1; }, Tool::Arch, 25, 305},
        {21001, [](Pages& p, int32_t bad) { p.sphereSetup.sphere1C = bad ? 2 : 3; }, Tool::Sphere, 26,
         306},
    };
    for (const Case& c : cases) {
        for (const int32_t bad : {1, 0}) {
            // A fresh rig for each run keeps a tool or page from one run out of the next; the page
            // closes in both outcomes.
            EditCommandRig rig;
            rig.ed->app.currentPage = Page::ReelSetup;
            rig.ed->app.previousPage = Page::PlanView;
            c.setCounts(rig.ed->pages, bad);
            rig.ed->app.hoveredWidget = c.button;
            releasePageButton(*rig.ed);
            EXPECT_EQ(rig.ed->tool.currentTool, bad ? Tool::Idle : c.tool) << c.button;
            // Too few pieces leave the tool idle with message 1198; enough pieces arm the
            // generator's tool with its own message and help topic.
            EXPECT_EQ(rig.ed->app.statusText, rig.msg(bad ? 1198 : c.message)) << c.button;
            if (!bad) EXPECT_EQ(rig.ed->app.helpTopic, c.topic);
            EXPECT_NE(rig.ed->app.currentPage, Page::ReelSetup) << "the page closes either way";
        }
    }
}

TEST_F(PageButtons, ProfileStartClosesThePageAndArmsTheToolOfItsKind) {
    struct Case {
        uint8_t kind;
        Tool tool;
        int32_t topic, message;
    };
    const Case cases[] = {{0, Tool::ProfileSweep, 34, 1191}, {1, Tool::ProfileRevolve, 35, 1192}};
    for (const Case& c : cases) {
        EditCommandRig rig;
        rig.ed->app.currentPage = Page::ProfileEditor;
        rig.ed->app.previousPage = Page::PlanView;
        rig.ed->pages.profileEditor.profileToolKind = c.kind;
        // The point count (3) and help popup step (-1) are preset, so that their reset to 0 by the
        // start button is visible.
        rig.ed->drawVertices.toolPointCount = 3;
        rig.ed->app.helpPopupStep = -1;
        rig.ed->app.hoveredWidget = 22001;
        releasePageButton(*rig.ed);
        EXPECT_EQ(rig.ed->tool.currentTool, c.tool);
        EXPECT_EQ(rig.ed->app.helpTopic, c.topic);
        EXPECT_EQ(rig.ed->app.statusText, rig.msg(c.message));
        EXPECT_EQ(rig.ed->drawVertices.toolPointCount, 0);
        EXPECT_EQ(rig.ed->app.helpPopupStep, 0);
        EXPECT_NE(rig.ed->app.currentPage, Page::ProfileEditor);
    }
}

// Button 8004 only opens the colour scheme editor, and 18002 leaves the tile filter page without
// touching the picker.
TEST_F(PageButtons, ColourSchemeAndTileFilterCancelChangePagesOnly) {
    ed->app.currentPage = Page::DisplayOptions;
    release(8004);
    EXPECT_EQ(ed->app.currentPage, Page::ColorSchemeEditor);

    TilePickerState& t = ed->pages.tilePicker;
    // Non-default picker values are set, so that any reset by the cancel would show.
    t.tilePickerShowAll = 1, t.tilePickerTopRow = 7, t.tilePickerCursor = 40;
    ed->app.currentPage = Page::TileFilter;
    release(18002);
    EXPECT_NE(ed->app.currentPage, Page::TileFilter);
    EXPECT_EQ(t.tilePickerShowAll, 1) << "cancel leaves the picker as it was";
    EXPECT_EQ(t.tilePickerTopRow, 7);
    EXPECT_EQ(t.tilePickerCursor, 40);
}

TEST_F(PageButtons, LightingApplyShadesOnlyTheSelectedWallsAsOneUndoableEdit) {
    twoRooms();
    // Every wall is given shade 99, a value outside 3..20, so an unselected wall can be told apart
    // from a shaded one.
    for (int32_t w = 0; w < map.wallCount; ++w) map.walls[size_t(w)].shade = 99;
    selectWall(0);
    WallLightingState& l = ed->pages.wallLighting;
    l.lightDirectional = 1, l.lightFalloffMode = 1, l.lightShadeMin = 3, l.lightShadeMax = 20;
    ed->app.currentPage = Page::WallLighting;
    release(5001);
    EXPECT_EQ(ed->app.currentPage, Page::PlanView);
    EXPECT_GE(map.walls[0].shade, 3);
    EXPECT_LE(map.walls[0].shade, 20);
    for (int32_t w = 1; w < map.wallCount; ++w) EXPECT_EQ(map.walls[size_t(w)].shade, 99) << w;
    EXPECT_NE(map.mapModified, MapModifiedState::Unmodified);
    EXPECT_NE(map.undoState, UndoState::Nothing) << "the walls' old shades can be had back";
}

// Button 24001 bounds the selected sprite and vertex; 24002 bounds the whole map. With nothing
// selected, 24001 leaves an inverted box, left and bottom 16777216 above right and top -16777216.
TEST_F(PageButtons, ExportBoxBoundsTheSelectionOrTheWholeMap) {
    twoRooms();
    MapBuilder(map).addSprite(100, -300, 0, 0);
    struct Case {
        int32_t button;
        bool selectSprite, selectVertex;
        int32_t left, bottom, right, top;
    };
    // Vertex 1 is the first room's corner (256, 0); the sprite stands at (100, -300).
    const Case cases[] = {
        {24001, true, true, 100, -300, 256, 0},
        {24001, false, true, 256, 0, 256, 0},
        {24001, false, false, 16777216, 16777216, -16777216, -16777216},
        {24002, false, false, 0, -300, 512, 256},
    };
    for (const Case& c : cases) {
        // Both selection flags are rewritten on every pass, so one case's selection does not leak
        // into the next.
        map.spriteSelected[0] = c.selectSprite;
        map.vertexSelected[1] = c.selectVertex;
        // The expected bounds rest on vertex 1 being (256, 0), so a different layout stops the
        // case here.
        ASSERT_EQ(map.walls[1].x, 256);
        ASSERT_EQ(map.walls[1].y, 0);
        ed->app.currentPage = Page::ImageExport;
        release(c.button);
        const ViewState& v = ed->view;
        // `&c - cases` is the case's index, printed with a failure.
        EXPECT_EQ(v.exportLeft, c.left) << &c - cases;
        EXPECT_EQ(v.exportBottom, c.bottom) << &c - cases;
        EXPECT_EQ(v.exportRight, c.right) << &c - cases;
        EXPECT_EQ(v.exportTop, c.top) << &c - cases;
        EXPECT_EQ(ed->app.currentPage, Page::ImageExport) << "the page stays";
    }
}

TEST_F(PageButtons, AboutCopiesItsLinesAndFullScreenActsOnlyWhenChosen) {
    release(15001);
    EXPECT_EQ(platform->clipboardText(), msg(312));
    release(15002);
    EXPECT_EQ(platform->clipboardText(), msg(313));

    // With display mode changes refused, 8001 must not switch when a window is asked for, and must
    // report the refusal through the message box when full screen is asked for.
    platform->refuseDisplayModes(true);
    ed->app.currentPage = Page::DisplayOptions;
    ed->settings.fullScreen = 0;
    release(8001);
    EXPECT_EQ(ed->app.currentPage, Page::DisplayOptions) << "a window asked for: no switch";
    ed->settings.fullScreen = 1;
    release(8001);
    EXPECT_EQ(ed->app.currentPage, Page::MessageBox) << "a refused switch says so";
}

TEST_F(PageButtons, ScriptButtonsSaveStartAnotherAndAskBeforeDeleting) {
    // The folder is made first because the save writes `mine.kvs` inside it.
    dir.makeFolder("KorvelD");
    ScriptState& s = ed->pages.scriptEditor;
    s.scriptName = "mine";
    s.scriptText = "mov r01 1\r\n";
    ed->app.currentPage = Page::ScriptEditor;
    release(26007);
    EXPECT_EQ(dir.read("KorvelD/mine.kvs"), "mov r01 1\r\n");
    // Button 26008 starts a new script, clearing the text and name while leaving the saved file on
    // disk.
    release(26008);
    EXPECT_EQ(s.scriptText, "");
    EXPECT_NE(s.scriptName, "mine");
    EXPECT_EQ(dir.read("KorvelD/mine.kvs"), "mov r01 1\r\n") << "the saved script stays";
    release(26011);
    EXPECT_EQ(ed->app.currentPage, Page::MessageBox);
    EXPECT_EQ(ed->pages.messageBox.messageBoxKind, MessageBoxKind::ConfirmDeleteScript);
}

TEST_F(PageButtons, TerrainTileChoiceOpensThePickerOnEveryTileAtTheTerrainTile) {
    ed->pages.terrainSetup.terrainTile = 77;
    // Targets of 3 and tile entries of 5 are set, so that the reset of every one to -1 by opening
    // the picker is visible.
    ed->prompt.targetSector = ed->prompt.targetWall = ed->prompt.targetSprite = 3;
    ed->tileCatalog.tileList.assign(ed->tileCatalog.tileList.size(), 5);
    ed->app.currentPage = Page::TerrainSetup;
    release(25001);
    EXPECT_EQ(ed->app.currentPage, Page::TilePicker);
    EXPECT_EQ(ed->pages.tilePicker.tilePickerShowAll, 1);
    EXPECT_EQ(ed->pages.tilePicker.tilePickerCursor, 77);
    EXPECT_EQ(ed->prompt.targetSector, -1);
    EXPECT_EQ(ed->prompt.targetWall, -1);
    EXPECT_EQ(ed->prompt.targetSprite, -1);
    for (const int32_t t : ed->tileCatalog.tileList) ASSERT_EQ(t, -1);
}

// The cases trace the box layout. In a sector box, y 395 lies 8 below the top row at 403 and gives
// field 192, one past 191. At x 655, y 323 lies 80 below the top row in the second column and
// gives 213, ten past that column's 203. x 528 lies one pixel past the hit at 527 and misses.
TEST_F(PageButtons, APressOnThePropertyBoxFocusesTheRowOrClosesTheBox) {
    struct Case {
        PropertyBoxKind kind;
        int32_t x, y;
        int32_t field;  // -1: the box closes
    };
    // The box at the view centre, one unit per pixel: the value columns start 84 and 212 pixels
    // right of it; the top row of a sector box is at 403, of a wall box at 379.
    const Case cases[] = {
        {PropertyBoxKind::Sector, 484, 405, 191}, {PropertyBoxKind::Sector, 527, 395, 192},
        {PropertyBoxKind::Sector, 612, 403, 203}, {PropertyBoxKind::Sector, 655, 323, 213},
        {PropertyBoxKind::Sector, 484, 300, -1},  {PropertyBoxKind::Sector, 528, 403, -1},
        {PropertyBoxKind::Sector, 484, 411, -1},  {PropertyBoxKind::Wall, 484, 379, 191},
        {PropertyBoxKind::Wall, 612, 379, 200},   {PropertyBoxKind::Wall, 612, 315, -1},
    };
    for (const Case& c : cases) {
        // Fresh states per case; `field` starts at 77, so a call that left it untouched would fail
        // both a hit and a miss.
        DispatchState d;
        d.propertyBoxKind = c.kind;
        ViewState view;
        view.viewOriginX = 0, view.viewOriginY = 0, view.viewZoom = 1;
        InputState in;
        in.mouseX = c.x, in.mouseY = c.y;
        int32_t field = 77;
        pressPropertyBox(d, view, in, field);
        EXPECT_EQ(field, c.field) << c.x << "," << c.y;
        // A miss closes the box by setting its kind to None; a hit keeps the kind and only sets
        // the focused field.
        EXPECT_EQ(d.propertyBoxKind, c.field < 0 ? PropertyBoxKind::None : c.kind) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace korvel::test
