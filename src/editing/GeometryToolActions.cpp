/*
 * Turns presses of the geometry tools and the array and terrain page buttons into map edits. Each
 * press handler reads its points from the draw vertex list and opens one MapEdit on the document.
 * That edit snapshots for undo unless a sound batch is open, and always for mirror, merge and
 * array. The handler runs a geometry routine on the edit's map and events, finishes the edit with
 * whether anything changed, then plays the command cue. The two-point tools share
 * secondPressSegment: the first press only stores point 0, and the second returns the segment with
 * the tool idle and the point count zero.
 */
#include "editing/GeometryToolActions.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editing/DrawingTool.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "geometry/ArrayTool.h"
#include "geometry/Terrain.h"
#include "geometry/TransformTools.h"
#include "map/MapEdit.h"

namespace korvel {

namespace {

// Puts the tool away: back to Idle, with the help popup step at -1 where startTerrainTool arms it
// with 0.
void finishTool(ToolState& tool, AppState& app) {
    tool.currentTool = Tool::Idle;
    app.helpPopupStep = -1;
}

// While batchDepth is nonzero an edit takes no snapshot of its own; only a press outside every
// batch gets one.
EditUndo snapshotUnlessBatch(const SoundState& sound) {
    return sound.batchDepth == 0 ? EditUndo::Snapshot : EditUndo::None;
}

// No bounds check: i must lie within the list's point arrays whatever toolPointCount says, as
// pressHandleTool reads points 0 to 7 unconditionally.
IntPoint toolPoint(const DrawVertexList& list, int32_t i) {
    return {list.toolPointsX[i], list.toolPointsY[i]};
}

// The first press of a two-point tool: point 0 at the hit point. True when this press was it.
bool placedFirstPoint(DrawVertexList& list, const HoverState& hover) {
    if (list.toolPointCount >= 1) return false;
    // A negative count is reset too, so the appended point always lands at index 0.
    list.toolPointCount = 0;
    appendToolPoint(list, hover.hitPointX, hover.hitPointY);
    return true;
}

IntPoint hitPoint(const HoverState& hover) {
    return {hover.hitPointX, hover.hitPointY};
}

struct Segment {
    IntPoint from, to;
};

// The second press of a two-point tool puts the tool away and gives the segment from its first
// point to the hit point; the first press only places that point and gives nothing.
std::optional<Segment> secondPressSegment(ToolState& tool, AppState& app, DrawVertexList& list,
                                          const HoverState& hover) {
    if (placedFirstPoint(list, hover)) return std::nullopt;
    finishTool(tool, app);
    // The segment is copied out before the count is cleared, since clearing it frees point 0's
    // slot for the next press.
    const Segment s{toolPoint(list, 0), hitPoint(hover)};
    list.toolPointCount = 0;
    return s;
}

// The picture of a tile for the terrain: the colour index itself, or its brightness in the game
// palette. A tile outside the catalogue gives an empty picture.
TerrainPicture terrainPicture(const TileStore& tiles, const ColorTables& ct, int32_t tile,
                              int32_t option) {
    TerrainPicture pic;
    // Width, height and pixels keep their defaults for such a tile.
    if (tile < 0 || tile >= kTileCount) return pic;
    pic.width = tiles.tileWidths[size_t(tile)];
    pic.height = tiles.tileHeights[size_t(tile)];
    pic.pixels = tilePixels(tiles, tile);
    for (int32_t i = 0; i < 256; ++i) {
        const auto c = size_t(i);
        // Option 1 gives each index the integer mean of its palette red, green and blue, summed in
        // int32_t so three 255s cannot wrap: 90, 120 and 30 give 80. Any other option keeps index
        // i as its own level.
        pic.level[c] = option == 1 ? uint8_t((int32_t(ct.gamePaletteRed[c]) +
                                              ct.gamePaletteGreen[c] + ct.gamePaletteBlue[c]) /
                                             3)
                                   : uint8_t(i);
    }
    return pic;
}

}  // namespace

void pressHandleTool(Editor& ed) {
    // Read before finishTool resets it to Idle.
    const Tool tool = ed.tool.currentTool;
    finishTool(ed.tool, ed.app);
    MapEdit edit(ed.doc, snapshotUnlessBatch(ed.sound));
    MapStore& map = edit.map();
    IntPoint p[8];
    // All eight slots are copied however many points were placed. The segment transform uses p[0]
    // to p[3], the parallelogram warp the groups at p and p+3, and the quad warp those at p and
    // p+4.
    for (int32_t i = 0; i < 8; ++i) p[i] = toolPoint(ed.drawVertices, i);
    // Any other tool keeps Refused, so the edit finishes unchanged but the command cue still
    // plays.
    HandleResult r = HandleResult::Refused;
    if (tool == Tool::TransformBySegments)
        r = transformBySegments(map, edit.events(), p[0], p[1], p[2], p[3]);
    else if (tool == Tool::QuadWarp1)
        r = warpByParallelograms(map, edit.events(), p, p + 3);
    else if (tool == Tool::QuadWarp2)
        r = warpByQuads(map, edit.events(), p, p + 4);
    // Only a Moved result counts as a change.
    edit.finish(r == HandleResult::Moved);
    playSound(ed.app, ed.settings, "command");
}

void pressTriangleLoopsTool(Editor& ed) {
    const auto segment = secondPressSegment(ed.tool, ed.app, ed.drawVertices, ed.hover);
    if (!segment) return;
    const IntPoint p0 = segment->from, p1 = segment->to;
    MapEdit edit(ed.doc, snapshotUnlessBatch(ed.sound));
    MapStore& map = edit.map();
    bool any = false;
    {
        // The block ends the feed before edit.finish runs.
        DrawingToolFeed feed(drawingSceneOf(ed), edit);
        // The loops add sectors' walls, not sectors: indexes of the selected sectors hold.
        for (int32_t s = 0; s < map.sectorCount; ++s)
            if (map.sectorSelected[s] != 0 &&
                addTriangleLoop(map, edit.events(), feed, s, p0.x, p0.y, p1.x, p1.y, 16384))
                any = true;
    }
    edit.finish(any);
    finishTool(ed.tool, ed.app);
    ed.drawVertices.toolPointCount = 0;
    playSound(ed.app, ed.settings, "command");
}

void pressMirrorTool(Editor& ed) {
    const auto segment = secondPressSegment(ed.tool, ed.app, ed.drawVertices, ed.hover);
    if (!segment) return;
    const IntPoint p0 = segment->from, p1 = segment->to;
    // Snapshots even inside a sound batch, unlike the other point tools.
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    edit.setCaption(kMsgMirrorCaption);
    edit.finish(mirrorSelSectors(edit.map(), edit.events(), p0.x, p0.y, p1.x, p1.y));
    playSound(ed.app, ed.settings, "command");
}

void pressMergeVerticesTool(Editor& ed) {
    const MapStore& shown = ed.doc.map();
    // The decision is made on the shown map before any edit opens. With nothing selected and no
    // wall hovered, the press does nothing, not even the cue.
    if (shown.selectedVertexCount > 0) {
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        MapStore& map = edit.map();
        // bindVertex is asked about every wall index, the highest first.
        for (int32_t w = map.wallCount - 1; w >= 0; --w) {
            // Merging takes away walls that lost their length.
            if (w >= map.wallCount) w = map.wallCount - 1;
            if (w < 0) break;
            bindVertex(map, edit.events(), w, 4.0);
        }
        edit.commit();
    } else if (isWall(shown, ed.hover.hoveredVertex)) {
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        bindVertex(edit.map(), edit.events(), ed.hover.hoveredVertex, 4.0);
        edit.commit();
    } else {
        return;
    }
    playSound(ed.app, ed.settings, "command");
}

void pressTerrainTool(Editor& ed) {
    if (placedFirstPoint(ed.drawVertices, ed.hover)) return;
    ToolState& t = ed.tool;
    // The selection mode is lent as SpritesAndVertices for this press and given back at its end.
    const SelectionMode saved = t.selectionMode;
    t.selectionMode = SelectionMode::SpritesAndVertices;
    finishTool(ed.tool, ed.app);
    const IntPoint p0 = toolPoint(ed.drawVertices, 0);
    const TerrainSetupState& s = ed.pages.terrainSetup;
    // The grid the preview showed: never more triangles than it holds.
    const OverlayLists& o = ed.overlays;
    // The count is clamped to the overlay capacity, then divided by three, so a trailing partial
    // triangle is dropped: 10 points give 3 triangles, and the tenth point goes unused.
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
            // Sounds stay muted while the terrain is built and return when the bracket closes,
            // before the edit is finished.
            MuteBracket mute(ed.sound, ed.settings);
            DrawingToolFeed feed(drawingSceneOf(ed), edit);
            r = buildTerrainFromTile(edit.map(), edit.events(), feed,
                                     {s.terrainParamA, s.terrainParamB, s.terrainHeightScale}, pic,
                                     p0, ed.hover.hitPointX, triangles);
        }
        // Counts as a change only when at least one sector was built.
        edit.finish(r.sectorsBuilt > 0);
    }
    finishTool(ed.tool, ed.app);
    ed.drawVertices.toolPointCount = 0;
    t.selectionMode = saved;
    playSound(ed.app, ed.settings, "command");
}

void arrayPasteTool(ArrayToolState& s, Document& doc, AppState& app, SoundState& sound,
                    Settings& settings, Random& random) {
    ArrayParams p;
    p.pattern = ArrayPattern(s.arrayPattern);
    p.copyCount = s.arrayCopyCount;
    // Only as many steps as both arrays hold are copied.
    for (size_t i = 0; i < p.steps.size() && i < s.arraySteps.size(); ++i)
        p.steps[i] = s.arraySteps[i];
    p.centerX = s.arrayCenterX;
    p.centerY = s.arrayCenterY;
    p.centerZ = s.arrayCenterZ;
    p.check = s.arrayCheck;
    p.radioA = s.arrayRadioA;
    p.radioB = s.arrayRadioB;
    p.rotationStep = s.arrayRotationStep;
    p.option1 = s.arrayOption1;
    p.option2 = s.arrayOption2;
    p.option3 = s.arrayOption3;
    p.option4 = s.arrayOption4;
    p.option5 = s.arrayOption5;
    p.option6 = s.arrayOption6;
    p.option7 = s.arrayOption7;
    p.paramA = s.arrayParamA;
    p.paramB = s.arrayParamB;
    p.paramC = s.arrayParamC;
    p.paramD = s.arrayParamD;
    p.angleCenter = s.arrayAngleCenter;
    p.angleRange = s.arrayAngleRange;
    {
        MapEdit edit(doc, EditUndo::Snapshot);
        edit.setCaption(kMsgArrayCaption);
        edit.carryFaultsOf(doc.clipboard);
        // The page is closed inside the edit, before the paste runs.
        popPage(app);
        ArrayResult r;
        {
            MuteBracket mute(sound, settings);
            r = arrayPasteTool(edit.map(), doc.clipboard, edit.events(), p, random);
        }
        // A refused paste counts as no change.
        edit.finish(!r.refused);
    }
    // The centre x and y left in p are written back to the page; z is not.
    s.arrayCenterX = p.centerX;
    s.arrayCenterY = p.centerY;
    doc.events().playCue("command");
}

void startTerrainTool(AppState& app, ToolState& tool, DrawVertexList& points, Document& doc) {
    popPage(app);
    tool.currentTool = Tool::TerrainFromTile;
    app.helpTopic = 37;
    doc.events().statusMessage(1272, {}, 0);
    // Zero points, so the first press places point 0.
    points.toolPointCount = 0;
    app.helpPopupStep = 0;
}

}  // namespace korvel
