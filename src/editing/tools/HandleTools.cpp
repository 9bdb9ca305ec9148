#include "editing/tools/HandleTools.h"

#include "editing/MapPress.h"
#include "editing/ToolStart.h"
#include "editing/ToolTable.h"
#include "editing/tools/ToolSteps.h"
#include "editor/Editor.h"
#include "geometry/TransformTools.h"
#include "map/GeometryQueries.h"

namespace korvel {

namespace {

// The press: the tool ends, and the selection moves by the transform of the placed points under
// one snapshot.
template <typename Transform>
void pressHandles(Editor& ed, Transform transform) {
    putToolAway(ed.tool, ed.app);
    MapEdit edit(ed.doc, snapshotUnlessBatch(ed.sound));
    IntPoint p[8];
    for (int32_t i = 0; i < 8; ++i) p[i] = toolPoint(ed.drawVertices, i);
    edit.finish(transform(edit.map(), edit.events(), p) == HandleResult::Moved);
    playSound(ed.app, ed.settings, "command");
}

// Among the count handles from first on: the one nearest the pointer, the first of a tie or with
// lastWins the last.
int32_t nearestHandle(const ToolDrag& d, int32_t first, int32_t count, bool lastWins) {
    const DrawVertexList& pts = d.points;
    int32_t best = first;
    for (int32_t i = first + 1; i < first + count; ++i) {
        const double dist = d.screenDistance(pts.toolPointsX[i], pts.toolPointsY[i]);
        const double b = d.screenDistance(pts.toolPointsX[best], pts.toolPointsY[best]);
        if (dist < b || (lastWins && dist == b)) best = i;
    }
    return best;
}

// With the whole shape placed, the nearest handle of the dragged group follows the hit point:
// the source's (the first half of the points) with Ctrl, else the target's.
void dragNearest(const ToolDrag& d, int32_t count, bool lastWins) {
    DrawVertexList& pts = d.points;
    if (pts.toolPointCount < count) return;
    const int32_t half = count / 2;
    const int32_t i = nearestHandle(d, d.at.ctrlHeld ? 0 : half, half, lastWins);
    pts.toolPointsX[i] = d.at.hit.x;
    pts.toolPointsY[i] = d.at.hit.y;
}

void startHandles(const ToolStart& s, int32_t count) {
    startTransformToolPoints(s.drawVertices, s.doc, s.tool, count);
    s.tool.toolAltMode = 0;
}

}  // namespace

void startTransformToolPoints(DrawVertexList& points, const Document& doc, const ToolState& tool,
                              int32_t count) {
    const BoundingRect r = getSelectionBoundingRect(doc.map(), tool.selectionMode);
    const int32_t xs[4] = {r.minX, r.maxX, r.maxX, r.minX};
    const int32_t ys[4] = {r.minY, r.minY, r.maxY, r.maxY};
    // The segment runs corner to corner; the triangle and the quadrilateral go round the box.
    static constexpr int32_t kSegment[2] = {0, 2}, kTriangle[3] = {0, 1, 3},
                             kQuad[4] = {0, 1, 2, 3};
    const int32_t half = count / 2;
    const int32_t* corners = half == 2 ? kSegment : half == 3 ? kTriangle : kQuad;
    DrawVertexList& pts = points;
    for (int32_t i = 0; i < count; ++i) {
        pts.toolPointsX[i] = xs[corners[i % half]];
        pts.toolPointsY[i] = ys[corners[i % half]];
    }
    pts.toolPointCount = count;
}

void startSegmentHandles(const ToolStart& s) {
    startHandles(s, 4);
}
void startParallelogramHandles(const ToolStart& s) {
    startHandles(s, 6);
}
void startQuadrilateralHandles(const ToolStart& s) {
    startHandles(s, 8);
}

void pressSegmentHandles(Editor& ed) {
    pressHandles(ed, [](MapStore& map, MapEvents& events, const IntPoint* p) {
        return transformBySegments(map, events, p[0], p[1], p[2], p[3]);
    });
}
void pressParallelogramHandles(Editor& ed) {
    pressHandles(ed, [](MapStore& map, MapEvents& events, const IntPoint* p) {
        return warpByParallelograms(map, events, p, p + 3);
    });
}
void pressQuadrilateralHandles(Editor& ed) {
    pressHandles(ed, [](MapStore& map, MapEvents& events, const IntPoint* p) {
        return warpByQuads(map, events, p, p + 4);
    });
}

void dragSegmentHandles(const ToolDrag& d) {
    dragNearest(d, 4, true);
}
void dragParallelogramHandles(const ToolDrag& d) {
    dragNearest(d, 6, false);
}
void dragQuadrilateralHandles(const ToolDrag& d) {
    dragNearest(d, 8, false);
}

}  // namespace korvel
