/*
 * Draws the handles of the transform tools into the overlay lists. For each source/target pair the
 * source shape goes in as guide lines and the target as outline lines. Only the dragged group's
 * handles are shown as points: the source's with Ctrl held, else the target's. The segment preview
 * also maps the source segment's box onto the target segment by the ratio of their lengths and the
 * difference of their angles. The grid cell is built from the affine-grid parameters rather than
 * from placed points. Local helpers add coordinates in 64 bits through wrap32 and append lists of
 * points or lines.
 */
#include "views/TransformHandlePreview.h"

#include <cmath>

#include "views/PreviewHelpers.h"
#include "views/ToolPreviewFrame.h"

namespace korvel {

namespace {

using namespace preview;

// Coordinates are summed in 64 bits before wrap32, so no 32-bit signed overflow happens in the
// addition itself.
IntPoint plus(IntPoint a, IntPoint b) {
    return {wrap32(int64_t(a.x) + b.x), wrap32(int64_t(a.y) + b.y)};
}
IntPoint minus(IntPoint a, IntPoint b) {
    return {wrap32(int64_t(a.x) - b.x), wrap32(int64_t(a.y) - b.y)};
}

// Appends each pair as a line of the given kind, stopping at the first append that reports failure
// so that no later one is tried; points below does the same.
void lines(const ToolPreviewFrame& f, std::initializer_list<std::pair<IntPoint, IntPoint>> list,
           Kind kind) {
    for (const auto& [a, b] : list)
        if (!line(f, a, b, kind)) return;
}

void points(const ToolPreviewFrame& f, std::initializer_list<IntPoint> list) {
    for (IntPoint p : list)
        if (!point(f, p)) return;
}

}  // namespace

// Source segment P0-P1 in its box, target segment P2-P3 with the box's image.
void segmentHandlesPreview(const ToolPreviewFrame& f) {
    const IntPoint p0 = placed(f, 0), p1 = placed(f, 1), p2 = placed(f, 2), p3 = placed(f, 3);
    if (f.ctrlHeld)
        points(f, {p0, p1});
    else
        points(f, {p2, p3});
    lines(f,
          {{p0, {p1.x, p0.y}}, {{p0.x, p1.y}, p1}, {p0, {p0.x, p1.y}}, {{p1.x, p0.y}, p1}, {p0, p1}},
          Kind::Guide);
    line(f, p2, p3, Kind::Outline);
    // A zero-length source segment has no scale: k would divide by zero, so only the box and the
    // two segments are drawn.
    if (p0 == p1) return;
    const double ax = double(p1.x) - p0.x, ay = double(p1.y) - p0.y;
    const double bx = double(p3.x) - p2.x, by = double(p3.y) - p2.y;
    const double k = std::sqrt((bx * bx + by * by) / (ax * ax + ay * ay));
    const double t = angleOfDouble(ax, ay, 0, 0) - angleOfDouble(bx, by, 0, 0);
    // x and y are the source box's horizontal and vertical edges, scaled by k, turned by -t and
    // laid from P2, so with P3 they close the box's image; P0=(0,0), P1=(100,50), P2=(0,0),
    // P3=(200,100) gives k=2, t=0, x=(200,0), y=(0,100).
    const IntPoint x{roundUp(ax * k * std::cos(-t) + p2.x), roundUp(ax * k * std::sin(-t) + p2.y)};
    const IntPoint y{roundUp(ay * k * std::sin(t) + p2.x), roundUp(ay * k * std::cos(t) + p2.y)};
    lines(f, {{p2, x}, {p3, x}, {p2, y}, {p3, y}}, Kind::Outline);
}

// Source parallelogram P0, P1, P2 and target P3, P4, P5, each completed by its fourth corner.
void parallelogramHandlesPreview(const ToolPreviewFrame& f) {
    const IntPoint p0 = placed(f, 0), p1 = placed(f, 1), p2 = placed(f, 2);
    const IntPoint p3 = placed(f, 3), p4 = placed(f, 4), p5 = placed(f, 5);
    if (f.ctrlHeld)
        points(f, {p0, p1, p2});
    else
        points(f, {p3, p4, p5});
    // The fourth corner is P1 + P2 - P0: P0=(0,0), P1=(10,0), P2=(0,5) gives (10,5), and the line
    // P0-q is the diagonal.
    const IntPoint q = minus(plus(p1, p2), p0), q2 = minus(plus(p4, p5), p3);
    lines(f, {{p0, p1}, {p0, p2}, {p0, q}, {p1, q}, {p2, q}}, Kind::Guide);
    lines(f, {{p3, p4}, {p3, p5}, {p3, q2}, {p4, q2}, {p5, q2}}, Kind::Outline);
}

// Source quadrilateral P0 to P3 and target P4 to P7, each with its diagonal from the first.
void quadrilateralHandlesPreview(const ToolPreviewFrame& f) {
    IntPoint p[8];
    for (int32_t k = 0; k < 8; ++k) p[k] = placed(f, k);
    if (f.ctrlHeld)
        points(f, {p[0], p[1], p[2], p[3]});
    else
        points(f, {p[4], p[5], p[6], p[7]});
    // Sides P0-P1, P1-P2, P2-P3 and P3-P0 with the diagonal P0-P2; the target repeats the pattern
    // on P4 to P7.
    lines(f, {{p[0], p[1]}, {p[0], p[3]}, {p[0], p[2]}, {p[1], p[2]}, {p[3], p[2]}}, Kind::Guide);
    lines(f, {{p[4], p[5]}, {p[4], p[7]}, {p[4], p[6]}, {p[5], p[6]}, {p[7], p[6]}},
          Kind::Outline);
}

// One cell of the affine snapping grid.
void gridCellHandlesPreview(const ToolPreviewFrame& f) {
    const ToolPreviewParams& g = f.params;
    // The cell is spanned by the origin and the two axis vectors; its far corner ouv is only a
    // line end, so the origin and the two axis ends are the points shown.
    const IntPoint o{g.affineGridX1, g.affineGridY1};
    const IntPoint ou = plus(o, {g.affineGridXx, g.affineGridYx});
    const IntPoint ov = plus(o, {g.affineGridXy, g.affineGridYy});
    const IntPoint ouv = plus(ou, {g.affineGridXy, g.affineGridYy});
    points(f, {o, ou, ov});
    lines(f, {{o, ou}, {o, ov}, {ouv, ou}, {ouv, ov}}, Kind::Outline);
}

}  // namespace korvel
