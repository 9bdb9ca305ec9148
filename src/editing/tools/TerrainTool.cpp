/*
 * Builds a terrain from a tile's picture in two presses. The first press only places point 0 at
 * the hit point. The second copies the preview's overlay points into triangles and builds sectors
 * from them under one map edit, which takes no snapshot while a batch runs. The tile's picture
 * maps each colour index either to itself or to its brightness in the game palette, as the terrain
 * page's option chooses.
 */
#include "editing/tools/TerrainTool.h"

#include <algorithm>
#include <vector>

#include "base/MessageNumbers.h"
#include "editing/ToolTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/ToolSteps.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "geometry/Terrain.h"

namespace korvel {

namespace {

// The picture of a tile for the terrain: the colour index itself, or its brightness in the game
// palette. A tile outside the catalogue gives an empty picture.
TerrainPicture terrainPicture(const TileStore& tiles, const ColorTables& ct, int32_t tile,
                              int32_t option) {
    TerrainPicture pic;
    // A tile outside 0..kTileCount-1 returns the picture with its default fields, so no tile array
    // is read.
    if (tile < 0 || tile >= kTileCount) return pic;
    pic.width = tiles.tileWidths[size_t(tile)];
    pic.height = tiles.tileHeights[size_t(tile)];
    pic.pixels = tilePixels(tiles, tile);
    for (int32_t i = 0; i < 256; ++i) {
        const auto c = size_t(i);
        // Option 1 averages the three palette channels, so red 30, green 60 and blue 90 give level
        // 60; any other option keeps the index, so level[i] is i.
        pic.level[c] = option == 1 ? uint8_t((int32_t(ct.gamePaletteRed[c]) +
                                              ct.gamePaletteGreen[c] + ct.gamePaletteBlue[c]) /
                                             3)
                                   : uint8_t(i);
    }
    return pic;
}

}  // namespace

void pressTerrainTool(Editor& ed) {
    // The first press returns here, with point 0 placed; the build runs on the next press.
    if (placedFirstPoint(ed.drawVertices, ed.hover)) return;
    ToolState& t = ed.tool;
    const SelectionMode saved = t.selectionMode;
    // The selection mode is switched for the build and restored from saved after it ends.
    t.selectionMode = SelectionMode::SpritesAndVertices;
    putToolAway(ed.tool, ed.app);
    const IntPoint p0 = toolPoint(ed.drawVertices, 0);
    const TerrainSetupState& s = ed.pages.terrainSetup;
    // The grid the preview showed: never more triangles than it holds.
    const OverlayLists& o = ed.overlays;
    // Every three overlay points make one triangle, after clamping to the overlay capacity, so 10
    // points give 3 triangles and the leftover point is dropped.
    const int32_t shown = std::clamp(o.overlayPointCount, 0, kOverlayCapacity) / 3;
    std::vector<TerrainTriangle> triangles(static_cast<size_t>(shown));
    for (int32_t k = 0; k < shown; ++k)
        for (int32_t i = 0; i < 3; ++i)
            triangles[size_t(k)].p[i] = {o.overlayPoints[3 * k + i].x,
                                         o.overlayPoints[3 * k + i].y};
    const TerrainPicture pic =
        terrainPicture(ed.tiles, ed.colorTables, s.terrainTile, s.terrainOption);
    {
        MapEdit edit(ed.doc, snapshotUnlessBatch(ed.sound));
        edit.setCaption(kMsgTerrainCaption);
        TerrainResult r;
        {
            // The inner scope ends the mute and the drawing feed before edit.finish runs.
            MuteBracket mute(ed.sound, ed.settings);
            DrawingToolFeed feed(drawingSceneOf(ed), edit);
            r = buildTerrainFromTile(edit.map(), edit.events(), feed,
                                     {s.terrainParamA, s.terrainParamB, s.terrainHeightScale}, pic,
                                     p0, ed.hover.hitPointX, triangles);
        }
        // finish is told whether any sector was built.
        edit.finish(r.sectorsBuilt > 0);
    }
    putToolAway(ed.tool, ed.app);
    // With no point placed, the next press is a first press again.
    ed.drawVertices.toolPointCount = 0;
    t.selectionMode = saved;
    playSound(ed.app, ed.settings, "command");
}

void startTerrainTool(AppState& app, ToolState& tool, DrawVertexList& points, Document& doc) {
    popPage(app);
    armTool(tool, app, Tool::TerrainFromTile);
    doc.events().statusMessage(1272, {}, 0);
    // No point is placed, so the next press places point 0.
    points.toolPointCount = 0;
}

}  // namespace korvel
