/*
 * Draws the outline grids of the generator and profile tools, from the first placed point P0 to
 * the snapped hit point H, through the preview helpers that add lines, points and the read-out.
 * Each public entry waits for a placed point. It then hands over to one grid function, which
 * measures P0-H, writes its read-out and walks its sections. A false return from any line or point
 * call ends that walk at once, so a picture is cut short rather than partly skipped.
 */
#include "views/GeneratorPreview.h"

#include <cmath>

#include "views/PreviewHelpers.h"
#include "views/ToolPreviewFrame.h"

namespace korvel {

namespace {

using namespace preview;

// Adds in 64 bits, so a far offset cannot overflow before saturate narrows the result back to a
// coordinate.
IntPoint offset(IntPoint p, int64_t dx, int64_t dy) {
    return {saturate(int64_t(p.x) + dx), saturate(int64_t(p.y) + dy)};
}

double distanceToMouse(const ToolPreviewFrame& f) {
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    return distSingle(float(p0.x), float(p0.y), float(h.x), float(h.y));
}

// Marks both ends; false when either mark fails, which stops the caller.
bool bothEnds(const ToolPreviewFrame& f) {
    return point(f, placed(f, 0)) && point(f, hitPoint(f));
}

// Reel and arch: count + 1 copies of P0-H spread across a half width, like the slats of a drum.
void slatsPreview(const ToolPreviewFrame& f, int32_t message, double halfWidth, int32_t count) {
    if (!bothEnds(f)) return;
    const double d = distanceToMouse(f);
    readOut(f, message, num(safeFloor(d)));
    // The slats are spaced by dividing by the count: none below 1.
    if (!(d > 0) || count < 1) return;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    const double dx = double(h.x) - p0.x, dy = double(h.y) - p0.y;
    // (ox, -oy) is the perpendicular of P0-H scaled to the half width; the slats below take it
    // times cosines running from 1 down to -1.
    const int32_t ox = safeFloor(dy / d * halfWidth), oy = safeFloor(dx / d * halfWidth);
    for (int32_t j = 0; j <= count; ++j) {
        // Slat j sits at cos(j/count·π) of the half width, so slats crowd toward the rims; count 2
        // gives 1, 0 and -1: one slat each side and one through the middle.
        const double c = std::cos(double(j) / count * kPi);
        const int32_t sx = roundUp(ox * c), sy = -roundUp(oy * c);
        if (!line(f, offset(p0, sx, sy), offset(h, sx, sy), Kind::Outline)) return;
    }
    // The two crossbars close the slats at H and at P0; the second is drawn only when the first
    // was added.
    if (line(f, offset(h, ox, -int64_t(oy)), offset(h, -int64_t(ox), oy), Kind::Outline))
        line(f, offset(p0, ox, -int64_t(oy)), offset(p0, -int64_t(ox), oy), Kind::Outline);
}

void sphereGrid(const ToolPreviewFrame& f) {
    if (!bothEnds(f)) return;
    readOut(f, 270, num(safeFloor(distanceToMouse(f))));
    const int32_t sides = f.params.sphere1C, rings = f.params.sphere2C;
    if (sides < 1 || rings < 1) return;
    const IntPoint p0 = placed(f, 0);
    const double th = kPi / sides * 2;
    IntPoint q = hitPoint(f);
    for (int32_t k = 0; k < sides; ++k) {
        if (!line(f, p0, q, Kind::Outline)) return;
        const IntPoint before = q;
        const double dx = double(q.x) - p0.x, dy = double(q.y) - p0.y;
        // Rotates the spoke's offset from P0 by th with a rotation matrix, rounded to whole units;
        // four sides give quarter turns.
        q = offset(p0, roundUp(dy * std::sin(th) + dx * std::cos(th)),
                   roundUp(dy * std::cos(th) - dx * std::sin(th)));
        for (int32_t j = 0; j <= rings; ++j) {
            // The ring at fraction sin(j/rings·π/2) of the spoke, so rings crowd toward the rim:
            // rings 2 puts them at 0, about 0.707 and 1 of the radius, and j 0 gives a line of no
            // length at P0.
            const float t = float(std::sin(double(j) / rings * kHalfPi));
            const auto along = [&](IntPoint to) {
                return IntPoint{roundUp(lerpSingle(float(p0.x), float(to.x), t)),
                                roundUp(lerpSingle(float(p0.y), float(to.y), t))};
            };
            if (!line(f, along(q), along(before), Kind::Outline)) return;
        }
    }
}

// The segments of the profile, as many as the page holds.
int32_t contourCount(const ToolPreviewFrame& f) {
    // Without a profile page there are no segments, so the profile tools draw only their guide.
    return f.params.contour ? f.params.contourCount : 0;
}

void guideAndEnds(const ToolPreviewFrame& f, int32_t message) {
    if (!bothEnds(f)) return;
    if (!line(f, placed(f, 0), hitPoint(f), Kind::Guide)) return;
    readOut(f, message, num(safeFloor(distanceToMouse(f))));
}

void sweepSections(const ToolPreviewFrame& f) {
    raiseDetail(f, 1);
    guideAndEnds(f, 269);
    const double d = distanceToMouse(f);
    if (!(d > 0)) return;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    // (ux, uy) is the unit direction of P0-H; off moves a point v units along its perpendicular
    // (-uy, ux).
    const double ux = (double(h.x) - p0.x) / d, uy = (double(h.y) - p0.y) / d;
    const auto off = [&](IntPoint p, int32_t v) {
        return offset(p, -int64_t(roundUp(v * uy)), roundUp(v * ux));
    };
    // n sections, each a 1/n share of the span from H toward P0; a detail of 0 or less walks none.
    const int64_t n = f.tool.toolDetail;
    const int64_t spanX = int64_t(p0.x) - h.x, spanY = int64_t(p0.y) - h.y;
    const int32_t segments = contourCount(f);
    if (segments < 1) return;  // an empty profile: no sections to walk through
    for (int64_t j = 0; j < n; ++j) {
        // The span times j needs 64 bits (up to 2^32 times 2^31); dividing first would move
        // the sections.
        const IntPoint a = offset(h, spanX * j / n, spanY * j / n);
        // b is where the next section starts, so neighbouring sections share an edge: n 4 and a
        // span of 100 give ends at 0, 25, 50, 75 and 100.
        const IntPoint b = offset(h, spanX * (j + 1) / n, spanY * (j + 1) / n);
        for (int32_t i = 0; i < segments; ++i) {
            const ContourSegment& seg = f.params.contour[i];
            const IntPoint al = off(a, seg.leftX), bl = off(b, seg.leftX);
            const IntPoint ar = off(a, seg.rightX), br = off(b, seg.rightX);
            if (!line(f, bl, al, Kind::Outline) || !line(f, br, ar, Kind::Outline) ||
                !line(f, bl, br, Kind::Outline) || !line(f, al, ar, Kind::Outline))
                return;
            if (!point(f, al) || !point(f, bl) || !point(f, br) || !point(f, ar)) return;
        }
    }
}

void terrainTriangles(const ToolPreviewFrame& f) {
    const int64_t columns = f.params.terrainParamA, rows = f.params.terrainParamB;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    const int64_t dx = int64_t(h.x) - p0.x;
    // One column less than none would divide by zero: no grid.
    const int64_t divisor = columns + 1;
    // With dx 400 and 3 columns the divisor is 4: w = 100 and ht = round(692.8)/4 = 173, the
    // height of an equilateral triangle of side 2w.
    const int64_t w = divisor == 0 ? 0 : dx / divisor;
    const int64_t ht = divisor == 0 ? 0 : int64_t(roundUp(std::sqrt(3.0) * double(dx))) / divisor;
    readOut(f, 1273, num(w), num(ht));
    if (divisor == 0 || columns < 1 || rows < 1) return;
    for (int64_t r = 0; r < rows; ++r) {
        for (int64_t c = 0; c < columns; ++c) {
            const IntPoint at = offset(p0, c * w, r * ht);
            const IntPoint right = offset(at, 2 * w, 0), peak = offset(at, w, ht);
            const IntPoint low = offset(at, 0, ht), top = offset(at, w, 0),
                           far = offset(at, 2 * w, ht);
            IntPoint t[3];
            // Odd cells lay the base on the cell's first row (at to right) with the apex a row
            // height on; even cells do the reverse. Neighbours w apart therefore interlock into a
            // strip.
            if ((r + c) % 2 != 0) {
                t[0] = right, t[1] = peak, t[2] = at;
                if (!line(f, at, right, Kind::Outline)) return;
            } else {
                t[0] = low, t[1] = top, t[2] = far;
                if (!line(f, low, far, Kind::Outline)) return;
            }
            // The first line ran along the base; the other two close the triangle.
            const IntPoint from = (r + c) % 2 != 0 ? right : far;
            const IntPoint apex = (r + c) % 2 != 0 ? peak : top;
            const IntPoint back = (r + c) % 2 != 0 ? at : low;
            if (!line(f, from, apex, Kind::Outline) || !line(f, apex, back, Kind::Outline)) return;
            for (const IntPoint& p : t)
                if (!point(f, p)) return;
        }
    }
}

// The revolved profile: a piece of ring per side and profile segment, four points each.
void ringsGrid(const ToolPreviewFrame& f) {
    raiseDetail(f, 3);
    guideAndEnds(f, 270);
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    const double a0 = angleOfDouble(p0.x, p0.y, h.x, h.y);
    const int64_t n = f.tool.toolDetail;
    const int32_t segments = contourCount(f);
    if (segments < 1) return;
    // q(k, v) is the point v units from P0 at angle a0 plus k n-ths of a turn, with the sine
    // giving x and the negated cosine y.
    const auto q = [&](int64_t k, int32_t v) {
        const double t = double(k) * kPi * 2 / double(n) + a0;
        return offset(p0, roundUp(v * std::sin(t)), -int64_t(roundUp(v * std::cos(t))));
    };
    for (int64_t i = 0; i < n; ++i) {
        for (int32_t k = 0; k < segments; ++k) {
            const ContourSegment& seg = f.params.contour[k];
            // Side i and segment k make a quadrilateral between radii rightX and leftX across the
            // angles of i and i+1; its four corners are marked before its four edges.
            const IntPoint c[4] = {q(i, seg.rightX), q(i + 1, seg.rightX), q(i + 1, seg.leftX),
                                   q(i, seg.leftX)};
            for (const IntPoint& p : c)
                if (!point(f, p)) return;
            for (int32_t e = 0; e < 4; ++e)
                if (!line(f, c[e], c[(e + 1) % 4], Kind::Outline)) return;
        }
    }
}

}  // namespace

// Each grid waits for its first point.
void reelPreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount >= 1) slatsPreview(f, 268, double(f.params.reelD), f.params.reelC);
}

void archPreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount >= 1)
        slatsPreview(f, 269, double(f.params.arch1C) / 2, f.params.arch2C);
}

void spherePreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount >= 1) sphereGrid(f);
}

void sweepPreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount >= 1) sweepSections(f);
}

void revolvePreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount >= 1) ringsGrid(f);
}

void terrainPreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount >= 1) terrainTriangles(f);
}

}  // namespace korvel
