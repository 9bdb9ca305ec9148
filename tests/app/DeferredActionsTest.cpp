#include "app/DeferredActions.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include "base/Mainm.h"
#include "map/MapFile.h"
#include "map/MapStatistics.h"
#include "map/UndoSnapshot.h"
#include "pages/ProblemList.h"
#include "support/ChromeRig.h"
#include "support/CommandRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "ui/MenuCodes.h"
#include "views/PieChart.h"

namespace korvel {
namespace {

using test::ChromeRig;

struct Deferred : ChromeRig {
    void run(DeferredAction a) {
        ed->app.deferredAction = a;
        ed->cursor.cursorShape = CursorShape::Busy;
        runDeferredAction(*ed);
        EXPECT_EQ(ed->app.deferredAction, DeferredAction::None);
    }
    // Two rooms sharing a wall, a sprite in each.
    void twoRooms() {
        test::MapBuilder b(mapOf(ed->doc));
        b.addRoom(0, 0, 256, 256);
        b.addRoom(256, 0, 512, 256);
        b.addSprite(100, 100, 0, 0, 9);
        b.addSprite(300, 100, 0, 0, 9);  // stands in room 1 but names room 0
        b.link();
    }
};

TEST(DeferredActions, NoneUnknownAndServiceActions) {
    Deferred d;
    Editor& ed = *d.ed;
    d.twoRooms();
    ProblemListState& problems = ed.pages.problemList;
    problems.statistics.statMapFileSize = -1;
    problems.problemListScroll = 5;
    const std::vector<uint8_t> background = ed.frameBuffer.background;
    const uint32_t random = ed.random.randomState;
    // No action, or an unknown one: no statistics, no pie, no check.
    d.ed->app.deferredAction = DeferredAction::None;
    runDeferredAction(ed);
    d.run(DeferredAction(77));
    d.run(DeferredAction(-3));
    EXPECT_EQ(problems.statistics.statMapFileSize, -1);
    EXPECT_EQ(problems.problemListScroll, 5);
    EXPECT_EQ(problems.problemListDirty, 0);
    EXPECT_TRUE(ed.frameBuffer.background == background);
    EXPECT_EQ(ed.random.randomState, random);
    EXPECT_EQ(ed.cursor.cursorShape, CursorShape::Busy) << "an unknown code is only cleared";

    // The statistics come first: the pie shows the share of the largest file that this map's
    // 8 walls, 2 sectors and 2 sprites take, not the stale size.
    ed.app.statMapFileSize = 1933338 / 2;
    const int32_t size = 26 + 8 * 32 + 2 * 40 + 2 * 44;
    FrameBuffer want;
    want.background = ed.frameBuffer.background;
    Random drawn = ed.random;
    drawPieChart(Canvas{want, ed.colorTables, ed.settings.smoothLines != 0}, drawn, 400, 216, 64,
                 12, safeFloor(size / double(kFullMapFileSize) * 65536), 120, 216);
    d.run(DeferredAction::ComputeStatistics);
    EXPECT_EQ(problems.statistics.statMapFileSize, size);
    EXPECT_EQ(ed.app.statMapFileSize, size);
    EXPECT_TRUE(ed.frameBuffer.background == want.background);
    EXPECT_EQ(ed.random.randomState, drawn.randomState);

    d.run(DeferredAction::CheckMap);
    EXPECT_EQ(ed.cursor.cursorShape, CursorShape::Arrow);
    EXPECT_EQ(problems.problemListScroll, 0) << "the report list starts again from its top";
    EXPECT_EQ(problems.problemListDirty, 1);

    d.run(DeferredAction::ShowDrivePicker);
    EXPECT_EQ(ed.app.currentPage, Page::DrivePicker);

    ed.settings.textureGamma = 2000;
    const auto before = ed.colorTables.gamePaletteMap;
    d.run(DeferredAction::RebuildGammaRemap);
    EXPECT_NE(ed.colorTables.gamePaletteMap, before);
}

TEST(DeferredActions, RepairsTakeOneSnapshotAndEndTheProgressBar) {
    struct Case {
        DeferredAction action;
        int32_t message;
    };
    for (const Case c : {Case{DeferredAction::RepairWallLinks, 334},
                         Case{DeferredAction::DeleteZeroLengthWalls, 335},
                         Case{DeferredAction::RefindSpriteSectors, 336}}) {
        Deferred d;
        Editor& ed = *d.ed;
        d.twoRooms();
        // A zero-length wall for the deletion, in a room of its own.
        test::MapBuilder(mapOf(ed.doc))
            .addSector({{1000, 0}, {1256, 0}, {1256, 0}, {1256, 256}, {1000, 256}});
        // A one-way link on a shown wall for the link repair.
        const int32_t w = 1;
        const int32_t twin = mapOf(ed.doc).walls[w].nextwall;
        ASSERT_GE(twin, 0);
        mapOf(ed.doc).walls[twin].nextwall = -1;
        mapOf(ed.doc).walls[twin].nextsector = -1;
        auto before = std::make_unique<MapStore>();
        *before = mapOf(ed.doc);
        ed.menus.openMenu = 5;
        d.run(c.action);
        EXPECT_EQ(ed.bootLogState.progressShown, 0);
        EXPECT_EQ(ed.menus.openMenu, 0);
        EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
        EXPECT_EQ(mapOf(ed.doc).undoState, UndoState::Snapshot);
        EXPECT_EQ(ed.cursor.cursorShape, CursorShape::Arrow);
        EXPECT_EQ(ed.app.statusText.empty(), false);
        if (c.action == DeferredAction::RepairWallLinks) {
            EXPECT_TRUE(test::checkMapInvariants(mapOf(ed.doc)).empty())
                << test::describeViolations(test::checkMapInvariants(mapOf(ed.doc)));
            EXPECT_EQ(mapOf(ed.doc).walls[twin].nextwall, w);
        }
        if (c.action == DeferredAction::RefindSpriteSectors)
            EXPECT_EQ(mapOf(ed.doc).sprites[1].sectnum, 1);
        if (c.action == DeferredAction::DeleteZeroLengthWalls)
            EXPECT_EQ(ed.app.statusText, d.msg(335, "1"));
        // One undo takes the whole pass back.
        restoreUndo(mapOf(ed.doc), undoOf(ed.doc), ed.doc.clipboard, ed.tool.selectionMode,
                    ed.doc.events());
        EXPECT_EQ(test::recordDifference(*before, mapOf(ed.doc)), "") << int(c.action);
    }
}

TEST(DeferredActions, ZeroLengthWallsOfShownWallsAreDeleted) {
    Deferred d;
    Editor& ed = *d.ed;
    test::MapBuilder b(mapOf(ed.doc));
    b.addSector({{0, 0}, {256, 0}, {256, 0}, {256, 256}, {0, 256}});
    b.addSector({{1000, 0}, {1256, 0}, {1256, 0}, {1256, 256}, {1000, 256}});
    b.link();
    mapOf(ed.doc).wallIgnored[6] = 1;  // the second sector's zero-length wall is hidden
    d.run(DeferredAction::DeleteZeroLengthWalls);
    EXPECT_EQ(mapOf(ed.doc).wallCount, 9);
    EXPECT_EQ(ed.app.statusText, d.msg(335, "1"));
    EXPECT_EQ(ed.bootLogState.progressShown, 0);
    EXPECT_EQ(ed.bootLogState.progressTotal, 10);
    EXPECT_EQ(ed.bootLogState.progressDone, 9) << "the hidden wall is not counted";
}

// With no zero-length wall to delete, the deletion from the menu says so and changes nothing:
// a saved map stays saved, and undo still takes back the change before it.
TEST(DeferredActions, NoZeroLengthWallToDeleteLeavesTheMapAndItsUndo) {
    test::CommandRig r;
    Editor& ed = *r.ed;
    r.platform->setPointer(408, 308);  // inside the room
    runFrame(ed);
    const int32_t floor = mapOf(ed.doc).sectors[0].floorz;
    r.press({33});  // PgUp raises the floor
    ASSERT_NE(mapOf(ed.doc).sectors[0].floorz, floor);
    r.press({test::kCtrlKey, 'S'});
    ASSERT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
    const std::string saved = serializeMap(mapOf(ed.doc));
    r.click(int32_t(MenuCode::DeleteZeroLengthWalls));
    runFrame(ed);
    EXPECT_EQ(ed.app.deferredAction, DeferredAction::None);
    EXPECT_EQ(ed.app.statusText, getMessage(335, ed.langs, "0"));
    EXPECT_EQ(serializeMap(mapOf(ed.doc)), saved);
    EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
    r.press({test::kCtrlKey, 'Z'});
    EXPECT_EQ(mapOf(ed.doc).sectors[0].floorz, floor) << "the earlier undo was kept";
}

// Find sprite sectors again, from the menu: a sprite keeps its own sector while it stands on one
// of its walls or corners, a corner it shares with another sector too; else it takes the sector
// holding it, a hidden one where no shown one does, and sector 0 only where none does.
TEST(DeferredActions, FindingSpriteSectorsAgainGivesEachTheSectorThatHoldsIt) {
    test::CommandRig r;
    Editor& ed = *r.ed;
    MapStore& map = mapOf(ed.doc);
    // Room 0 as loaded, (0, 0) to (256, 256); room 1 beside it, rooms 2 and 3 apart, 3 hidden.
    test::MapBuilder b(map);
    b.addRoom(256, 0, 512, 256);
    b.addRoom(600, 0, 856, 256);
    b.addRoom(1000, 0, 1256, 256);
    b.link();
    map.sectorIgnored[3] = uint8_t(HiddenState::Hidden);
    struct Case {
        const char* where;
        IntPoint at;
        int16_t named, want;
    };
    const Case cases[] = {
        {"on a wall of its sector", {600, 100}, 2, 2},
        {"on a corner of its sector shared with the one before", {256, 0}, 1, 1},
        {"on another corner it shares with the sector before", {256, 256}, 1, 1},
        {"on a corner of its sector only", {600, 0}, 2, 2},
        {"on a corner of another sector", {600, 256}, 1, 2},
        {"in a hidden sector only", {1100, 100}, 0, 3},
        {"on a corner of a hidden sector only", {1000, 0}, 1, 3},
        {"in no sector", {2000, 2000}, 2, 0},
    };
    for (const Case& c : cases) test::MapBuilder(map).addSprite(c.at.x, c.at.y, 0, c.named);
    r.click(int32_t(MenuCode::RefindSpriteSectors));
    runFrame(ed);
    EXPECT_EQ(ed.app.statusText, getMessage(kMsgSpriteSectorsFound, ed.langs));
    for (int32_t k = 0; k < int32_t(std::size(cases)); ++k)
        EXPECT_EQ(map.sprites[k].sectnum, cases[k].want) << cases[k].where;
    EXPECT_EQ(test::spritesOutsideTheirSectors(map), "7 at (2000, 2000) outside 0; ");
}

TEST(DeferredActions, TilePickerForTheHoveredObject) {
    Deferred d;
    Editor& ed = *d.ed;
    test::MapBuilder b(mapOf(ed.doc));
    b.addRoom(0, 0, 256, 256);
    b.link();
    b.addSprite(10, 10, 0, 0, 9);
    b.addSprite(20, 20, 0, 0, 3);
    b.addSprite(30, 30, 0, 0, 3);
    mapOf(ed.doc).sectors[0].floorpicnum = 5;
    mapOf(ed.doc).sectors[0].ceilingpicnum = 6;
    for (int32_t w = 0; w < 4; ++w)
        mapOf(ed.doc).walls[w].picnum = 7, mapOf(ed.doc).walls[w].overpicnum = 8;
    ValuePromptState& p = ed.prompt;
    TilePickerState& tp = ed.pages.tilePicker;
    struct Case {
        int32_t sprite, wall, sector;
        bool shift, ceiling;
        int32_t targetSprite, targetWall, targetSector, overpic, cursor, first;
    };
    const Case cases[] = {
        {0, 1, 0, false, false, 0, -1, -1, 0, 1, 3},  // sprite tiles: 3 (twice), then 9
        {1, 1, 0, false, false, 1, -1, -1, 0, 0, 3},
        {0, 1, 0, true, false, -1, 1, -1, 1, 0, 8},   // Shift: the wall's masked texture
        {-1, 2, 0, false, false, -1, 2, -1, 0, 0, 7},
        {-1, -1, 0, false, true, -1, -1, 0, 0, 0, 6},  // the ceiling with ceilingView
        {-1, -1, 0, false, false, -1, -1, 0, 0, 0, 5},
        {-1, -1, 0, true, false, -1, -1, -1, 0, 0, -2},  // Shift and no wall: no target
        {99, 50, 7, false, false, -1, -1, -1, 0, 0, -2},  // hovered numbers past the counts
    };
    for (const Case& c : cases) {
        ed.hover.hoveredSprite = c.sprite;
        ed.hover.hoveredWall = c.wall;
        ed.hover.hoveredSector = c.sector;
        ed.dispatch.shiftHeld = c.shift;
        ed.settings.ceilingView = c.ceiling;
        tp.tilePickerCursor = 0;
        tp.tilePickerShowAll = 1;
        ed.app.currentPage = Page::PlanView;
        d.run(DeferredAction::TilePickerForHovered);
        EXPECT_EQ(ed.app.currentPage, Page::TilePicker);
        EXPECT_EQ(p.targetSprite, c.targetSprite) << c.sprite << c.wall << c.shift;
        EXPECT_EQ(p.targetWall, c.targetWall) << c.sprite << c.wall << c.shift;
        EXPECT_EQ(p.targetSector, c.targetSector) << c.sprite << c.wall << c.shift;
        EXPECT_EQ(tp.tilePickerShowAll, 0);
        EXPECT_EQ(tp.tilePickerCursor, c.cursor) << c.sprite << c.wall << c.shift;
        if (c.first != -2) {
            EXPECT_EQ(tp.targetOverpicnum, c.overpic);
            EXPECT_EQ(ed.tileCatalog.tileList[0], c.first) << c.sprite << c.wall << c.shift;
        }
        EXPECT_EQ(ed.tool.selectionModeMask & 1, 1);
        EXPECT_EQ(ed.app.redrawRequest, 1);
    }
    // A tile the list skips (outside the tiles) leaves the cursor at the list's start.
    for (const int16_t bad : {int16_t(-5), int16_t(20000)}) {
        mapOf(ed.doc).sprites[2].picnum = bad;
        ed.hover.hoveredSprite = 2;
        ed.dispatch.shiftHeld = 0;
        tp.tilePickerCursor = 1234;
        d.run(DeferredAction::TilePickerForHovered);
        EXPECT_EQ(tp.tilePickerCursor, 0) << bad;
    }
}

TEST(DeferredActions, SelectionLayerMask) {
    ToolState t;
    const uint8_t want[8] = {3, 5, 9, 17, 33, 65, 1, 1};
    for (int32_t m = 0; m < 8; ++m) {
        t.selectionMode = SelectionMode(m);
        updateSelectionLayerMask(t);
        EXPECT_EQ(t.selectionModeMask, want[m]) << m;
    }
}

}  // namespace
}  // namespace korvel
