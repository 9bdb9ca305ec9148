#include "editing/tools/SegmentTools.h"

#include <optional>

#include "base/MessageNumbers.h"
#include "editing/ToolStart.h"
#include "editing/ToolTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/ToolSteps.h"
#include "editor/Editor.h"
#include "geometry/Terrain.h"
#include "geometry/TransformTools.h"
#include "map/GeometryQueries.h"

namespace korvel {

namespace {

struct Segment {
    IntPoint from, to;
};

// The second press of a two-point tool puts the tool away and gives the segment from its first
// point to the hit point; the first press only places that point and gives nothing.
std::optional<Segment> secondPressSegment(ToolState& tool, AppState& app, DrawVertexList& list,
                                          const HoverState& hover) {
    if (placedFirstPoint(list, hover)) return std::nullopt;
    putToolAway(tool, app);
    const Segment s{toolPoint(list, 0), {hover.hitPointX, hover.hitPointY}};
    list.toolPointCount = 0;
    return s;
}

}  // namespace

void pressTriangleLoopsTool(Editor& ed) {
    const auto segment = secondPressSegment(ed.tool, ed.app, ed.drawVertices, ed.hover);
    if (!segment) return;
    const IntPoint p0 = segment->from, p1 = segment->to;
    MapEdit edit(ed.doc, snapshotUnlessBatch(ed.sound));
    MapStore& map = edit.map();
    bool any = false;
    {
        DrawingToolFeed feed(drawingSceneOf(ed), edit);
        // The loops add sectors' walls, not sectors: indexes of the selected sectors hold.
        for (int32_t s = 0; s < map.sectorCount; ++s)
            if (map.sectorSelected[s] != 0 &&
                addTriangleLoop(map, edit.events(), feed, s, p0.x, p0.y, p1.x, p1.y, 16384))
                any = true;
    }
    edit.finish(any);
    putToolAway(ed.tool, ed.app);
    ed.drawVertices.toolPointCount = 0;
    playSound(ed.app, ed.settings, "command");
}

void pressMirrorTool(Editor& ed) {
    const auto segment = secondPressSegment(ed.tool, ed.app, ed.drawVertices, ed.hover);
    if (!segment) return;
    const IntPoint p0 = segment->from, p1 = segment->to;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    edit.setCaption(kMsgMirrorCaption);
    edit.finish(mirrorSelSectors(edit.map(), edit.events(), p0.x, p0.y, p1.x, p1.y));
    playSound(ed.app, ed.settings, "command");
}

void startTriangleLoopsTool(const ToolStart& s) {
    const int32_t first = getFirstSelectedSector(s.doc.map());
    s.drawVertices.toolPointCount = 0;
    s.tool.toolAltMode = 0;
    s.tool.toolTargetSector = first < 0 ? 0 : first;
}

}  // namespace korvel
