/*
 * Runs the linear cut tool. Starting it arms the tool with no points. The first press stores the
 * hit point in the draw vertex list as the segment's start. The second press hands the segment
 * from that start to the hit point to the cutter inside one snapshot edit, then arms the tool
 * again with the point count reset, so each later pair of presses makes a new cut.
 */
#include "editing/tools/LinearCutTool.h"

#include "base/MessageNumbers.h"
#include "editing/ToolTable.h"
#include "editing/tools/DrawingTool.h"
#include "editor/Editor.h"
#include "geometry/LinearCutter.h"
#include "map/MapEdit.h"

namespace korvel {

namespace {

// Resetting the point count makes the next press a segment start rather than an end.
void arm(ToolState& tool, AppState& app, DrawVertexList& list, int32_t popupStep) {
    armTool(tool, app, Tool::LinearCut, popupStep);
    list.toolPointCount = 0;
}

}  // namespace

void startLinearCutTool(Editor& ed) {
    arm(ed.tool, ed.app, ed.drawVertices, 0);
    ed.tool.toolAltMode = 0;
    MapEvents& events = ed.doc.events();
    events.statusMessage(kMsgLinearCutStarted);
    ed.doc.events().playCue("command");
}

void pressLinearCutTool(Editor& ed) {
    DrawVertexList& list = ed.drawVertices;
    const int32_t x = ed.hover.hitPointX, y = ed.hover.hitPointY;
    if (list.toolPointCount < 1) {
        list.toolPointsX[0] = x;
        list.toolPointsY[0] = y;
        list.toolPointCount = 1;
        return;
    }
    const CutSegment cut{list.toolPointsX[0], list.toolPointsY[0], x, y};
    // Ctrl is read at the second press only, so holding it during the first press has no effect.
    const bool verticesOnly = ed.dispatch.ctrlHeld != 0;
    ed.tool.currentTool = Tool::Idle;
    {
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        edit.setCaption(kMsgLinearCutCaption);
        DrawingToolFeed feed(drawingSceneOf(ed), edit);
        // The edit is finished with the cutter's result, and the block closes it before the tool
        // is re-armed.
        edit.finish(linearCutter(edit.map(), edit.events(), feed, cut, false, verticesOnly));
    }
    arm(ed.tool, ed.app, ed.drawVertices, 32);
    ed.doc.events().playCue("command");
}

}  // namespace korvel
