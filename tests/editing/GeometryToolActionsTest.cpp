/*
 * Runs terrain-from-tile, triangle loops, the segment and warp handle tools and the array paste
 * through a DrawingRig or a direct call. Each test checks what the map holds afterwards and that
 * one restoreUndo brings back the earlier state. Refusals are checked by the leading message
 * number of the status line and by an unchanged map and undo state. The undo helper is shared by
 * every test that undoes.
 */
#include "editing/ArrayPaste.h"
#include "editing/tools/TerrainTool.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/MessageNumbers.h"
#include "map/UndoSnapshot.h"
#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"

namespace korvel::test {
namespace {

// An ASSERT inside a void helper returns only from the helper, so a test calling it carries on and
// reports the later comparisons as well.
void undo(Editor& ed) {
    ASSERT_EQ(mapOf(ed.doc).undoState, UndoState::Snapshot);
    restoreUndo(mapOf(ed.doc), undoOf(ed.doc), ed.doc.clipboard, ed.tool.selectionMode,
                ed.doc.events());
}

// Terrain from a 4 x 4 tile through two presses of its tool: the grid the preview shows
// becomes sectors, the selection mode comes back, and one undo removes everything.
TEST(GeometryToolActions, TerrainFromATileThroughTheTool) {
    DrawingRig r;
    Editor& ed = *r.ed;
    TileStore& t = ed.tiles;
    // One leading byte, then the 16 pixels of the 4 x 4 tile, rising in steps of 16 from 0 to 240,
    // so the tile has no flat patch.
    t.artPixels.assign(1 + 16, 0);
    for (int32_t i = 0; i < 16; ++i) t.artPixels[size_t(1 + i)] = uint8_t(i * 16);
    t.tileWidths[7] = t.tileHeights[7] = 4;
    t.tileOffsets[7] = 0;
    // The last field names tile 7 set up above. The 3 and 2 here, and the 2 and 1 in the next
    // test, match the 6 and 2 sectors those tests expect.
    ed.pages.terrainSetup = {3, 2, 4096, 0, 7};
    // Set to Walls so the check after the build proves the tool puts back the mode it found.
    ed.tool.selectionMode = SelectionMode::Walls;
    const auto before = std::make_unique<MapStore>(mapOf(ed.doc));
    // Selects the tool the way the editor does; the next test sets currentTool directly instead.
    startTerrainTool(ed.app, ed.tool, ed.drawVertices, ed.doc);
    EXPECT_EQ(ed.tool.currentTool, Tool::TerrainFromTile);
    r.press(0, 0);
    EXPECT_EQ(mapOf(ed.doc).sectorCount, 0);
    r.press(4096, 0);
    EXPECT_EQ(mapOf(ed.doc).sectorCount, 6);
    EXPECT_EQ(describeViolations(checkMapInvariants(mapOf(ed.doc))), "");
    int32_t sloped = 0;
    for (int32_t s = 0; s < 6; ++s) {
        const SectorRecord& sec = mapOf(ed.doc).sectors[s];
        EXPECT_EQ(sec.ceilingz, -8192);
        // A sloped floor marks a sector with 6 walls and a flat one a sector with 3, so this also
        // checks that the two kinds line up.
        EXPECT_EQ(sec.wallnum, sec.floorheinum != 0 ? 6 : 3) << s;
        sloped += sec.floorheinum != 0 ? 1 : 0;
    }
    EXPECT_GT(sloped, 0);
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    EXPECT_EQ(ed.tool.selectionMode, SelectionMode::Walls);
    EXPECT_EQ(ed.sound.batchDepth, 0);
    undo(ed);
    EXPECT_EQ(recordDifference(*before, mapOf(ed.doc)), "");
}

// By brightness, two colours of equal brightness in the game palette are one height.
TEST(GeometryToolActions, TerrainByBrightnessLevelsColoursOfEqualBrightness) {
    for (int32_t option : {0, 1}) {
        DrawingRig r;
        Editor& ed = *r.ed;
        TileStore& t = ed.tiles;
        // The leading byte comes first, then a 2 x 2 tile whose columns are colours 1 and 2,
        // giving one sector per column.
        t.artPixels = {0, 1, 2, 1, 2};  // 2 x 2, columns of colour 1 then 2
        t.tileWidths[3] = t.tileHeights[3] = 2;
        t.tileOffsets[3] = 0;
        ed.colorTables.gamePaletteRed[1] = 90;
        ed.colorTables.gamePaletteBlue[2] = 90;
        ed.pages.terrainSetup = {2, 1, 65536, option, 3};
        ed.tool.currentTool = Tool::TerrainFromTile;
        r.press(0, 0);
        r.press(3000, 0);
        ASSERT_EQ(mapOf(ed.doc).sectorCount, 2) << option;
        int32_t sloped = 0;
        for (int32_t s = 0; s < 2; ++s) sloped += mapOf(ed.doc).sectors[s].floorheinum != 0 ? 1 : 0;
        // Only option 0 gives slopes; under option 1 the two columns, red 90 and blue 90, come out
        // at one height.
        EXPECT_EQ(sloped > 0, option == 0) << option;
    }
}

// Fed in the boolean-target mode with a target set, the loops join no other sector.
TEST(GeometryToolActions, TriangleLoopsInTheBooleanModeJoinNothing) {
    DrawingRig r;
    Editor& ed = *r.ed;
    MapBuilder b(mapOf(ed.doc));
    b.addRoom(0, 0, 1024, 1024);
    b.addRoom(4096, 0, 5120, 1024);
    b.link();
    // Sector 0 is selected and sector 1 is the boolean target, so the drawn loops could be joined
    // to either one.
    mapOf(ed.doc).sectorSelected[0] = 1;
    mapOf(ed.doc).selectedSectorCount = 1;
    mapOf(ed.doc).booleanTargetSector = 1;
    ed.tool.selectionMode = SelectionMode::BooleanTarget;
    ed.tool.currentTool = Tool::TriangleLoops;
    r.press(0, 2000);
    r.press(1000, 2000);
    EXPECT_EQ(mapOf(ed.doc).sectorCount, 2);
    // The count stays at 2 while sector 0 grows from 4 walls to 7. The undo below must bring it
    // back to 4.
    EXPECT_EQ(mapOf(ed.doc).sectors[0].wallnum, 7);
    EXPECT_EQ(mapOf(ed.doc).sectors[1].wallnum, 4);
    EXPECT_EQ(ed.tool.booleanPending, 0);
    EXPECT_EQ(ed.tool.selectionMode, SelectionMode::BooleanTarget);
    const WallRecord& a = mapOf(ed.doc).walls[mapOf(ed.doc).sectors[0].wallptr];
    const WallRecord& c = mapOf(ed.doc).walls[a.point2];
    EXPECT_EQ(a.y, 2000);
    EXPECT_EQ(c.y, 2000);
    EXPECT_EQ(a.x, 16384);
    EXPECT_EQ(describeViolations(checkMapInvariants(mapOf(ed.doc))), "");
    undo(ed);
    EXPECT_EQ(mapOf(ed.doc).sectors[0].wallnum, 4);
}

TEST(GeometryToolActions, HandleToolsMoveOrRefuseAsOneStep) {
    DrawingRig r;
    Editor& ed = *r.ed;
    MapBuilder b(mapOf(ed.doc));
    b.addRoom(0, 0, 100, 100);
    b.link();
    mapOf(ed.doc).sectorSelected[0] = 1;
    mapOf(ed.doc).selectedSectorCount = 1;
    const auto before = std::make_unique<MapStore>(mapOf(ed.doc));
    DrawVertexList& pts = ed.drawVertices;
    // The first pair of points is the source segment (0,0)-(100,0) and the second the target
    // (500,0)-(600,0), so wall 0 at x 0 lands at x 500.
    const IntPoint move[4] = {{0, 0}, {100, 0}, {500, 0}, {600, 0}};
    for (int32_t i = 0; i < 4; ++i) {
        pts.toolPointsX[i] = move[i].x;
        pts.toolPointsY[i] = move[i].y;
    }
    pts.toolPointCount = 4;
    ed.tool.currentTool = Tool::TransformBySegments;
    r.press(50, 50);
    EXPECT_EQ(mapOf(ed.doc).walls[0].x, 500);
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    undo(ed);
    EXPECT_EQ(recordDifference(*before, mapOf(ed.doc)), "");

    // A warp out of reach: nothing moves and the earlier snapshot stays.
    mapOf(ed.doc).undoState = UndoState::Nothing;
    // Six handles all at the origin leave the warp nothing to map from; the tool refuses and moves
    // nothing.
    for (int32_t i = 0; i < 6; ++i) pts.toolPointsX[i] = pts.toolPointsY[i] = 0;
    pts.toolPointCount = 6;
    ed.tool.currentTool = Tool::QuadWarp1;
    r.press(50, 50);
    EXPECT_EQ(r.status().substr(0, 4), "772:");
    EXPECT_EQ(recordDifference(*before, mapOf(ed.doc)), "");
    EXPECT_EQ(mapOf(ed.doc).undoState, UndoState::Nothing);
}

TEST(GeometryToolActions, ArrayButtonCopiesAndOneUndoRemovesThem) {
    DrawingRig r;
    Editor& ed = *r.ed;
    MapBuilder b(mapOf(ed.doc));
    b.addRoom(0, 0, 2048, 2048);
    b.link();
    const int32_t k = b.addSprite(100, 100, 0, 0);
    mapOf(ed.doc).spriteSelected[k] = 1;
    mapOf(ed.doc).selectedSpriteCount = 1;
    ed.pages.arrayTool.arrayPattern = 0;
    ed.pages.arrayTool.arrayCopyCount = 5;
    ed.pages.arrayTool.arraySteps = {};
    // Only the first step is set, to 100. Starting from the sprite at x 100, the copies land at
    // 200, 300, 400 and 500.
    ed.pages.arrayTool.arraySteps[0] = 100;
    ed.pages.arrayTool.arrayOption1 = 1;
    ed.pages.arrayTool.arrayCenterX = 0;
    arrayPasteTool(ed.pages.arrayTool, ed.doc, ed.app, ed.sound, ed.settings, ed.random);
    EXPECT_EQ(mapOf(ed.doc).spriteCount, 5);
    // Five sprites in all, the original and four copies. The last copy is at 100 + 4 * 100 = 500,
    // and the centre moves 4 * 100 from 0 to 400.
    EXPECT_EQ(mapOf(ed.doc).sprites[4].x, 500);
    EXPECT_EQ(ed.pages.arrayTool.arrayCenterX, 400);  // the centre moved with the x steps
    EXPECT_EQ(r.status().substr(0, 4), "607:");
    undo(ed);
    EXPECT_EQ(mapOf(ed.doc).spriteCount, 1);
}

}  // namespace
}  // namespace korvel::test
