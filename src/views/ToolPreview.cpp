/*
 * Builds the plan editor's tool previews: each function reads the placed points, the hit point and
 * the tool state from the frame, then appends guide, outline and rubber-band lines, marked points
 * and a read-out message to the frame's overlay lists. Appends report success, and most functions
 * stop at the first failure, so a full list leaves a partial preview rather than overrunning.
 * Stored y values passed straight to appendOverlayLine are negated y values, while line and point
 * take plain map points. Shapes with no extent are still drawn but flagged with markDegenerate,
 * which also keeps polygonArc from recording its arc points.
 */
#include "views/ToolPreview.h"

#include <charconv>
#include <cmath>

#include "base/Mainm.h"
#include "geometry/Lighting.h"
#include "views/DragPreview.h"
#include "views/PreviewHelpers.h"

namespace korvel {

namespace {

using namespace preview;

// Centres at or beyond this distance, as when the hit point lies nearly on a tangent through the
// normal, draw no arc.
constexpr double kArcRadiusLimit = 1000000000.0;
constexpr int32_t kArrowLength = 192;


// The tangent arc from the last segment through the hit point.
void polygonArc(const ToolPreviewFrame& f, IntPoint a, IntPoint b, IntPoint h) {
    // g is the normal of the last segment a→b; the arc starts tangent to that segment at b.
    const double g = double(angleOf(a, b)) + kHalfPi;
    const double m = distSingle(float(b.x), float(b.y), float(h.x), float(h.y));
    const double c = std::cos(double(angleOf(b, h)) - g);
    int32_t r = 0;
    double a0 = 0, a1 = 0;
    bool arc = false;
    IntPoint centre;
    if (std::abs(c) > 1e-7) {
        // A chord of length m leaving the tangent point at angle θ from the normal belongs to a
        // circle of radius m / (2 cos θ); e.g. m = 100 and c = 0.5 give radius 100.
        const double radius = (m / 2) * (1 / c);
        r = safeFloor(radius);
        // The radius is signed; a far centre draws no arc in either direction.
        if (std::abs(radius) < kArcRadiusLimit) {
            arc = true;
            centre = {roundEven(b.x + r * std::sin(g)), roundEven(b.y - r * std::cos(g))};
            // For a positive radius the sweep runs upward from the start angle to the hit point's
            // angle, wrapped to at most one full turn; the negative case mirrors it downward.
            if (r >= 0) {
                a0 = g - kPi;
                a1 = angleOf(centre, h);
                if (a1 < a0) a1 += kTwoPi;
                if (a1 - a0 > kTwoPi) a1 -= kTwoPi;
            } else {
                a0 = g + kPi;
                a1 = double(angleOf(centre, h)) + kPi;
                if (a1 > a0) a1 -= kTwoPi;
                if (a1 - a0 < -kTwoPi) a1 += kTwoPi;
            }
        }
    }
    if (arc) {
        // When toolDetailLocked is set, the segment count follows the sweep at 12 per radian, e.g.
        // a half turn of π gives 37.
        if (f.tool.toolDetailLocked) f.tool.toolSecDetail = safeFloor(std::abs(a1 - a0) * 12);
        const int32_t s = f.tool.toolSecDetail;
        const int32_t first = f.lists.overlayPointCount;
        int32_t drawn = 0;
        const auto at = [&](int32_t k) {
            const float t = lerpSingle(float(a0), float(a1), float(k) / float(s));
            return IntPoint{saturate(int64_t(centre.x) + safeFloor(r * std::sin(double(t)))),
                            saturate(int64_t(safeFloor(r * std::cos(double(t)))) - centre.y)};
        };
        for (int32_t i = 0; i < s; ++i) {
            const IntPoint p = at(i), q = at(i + 1);  // q.y is a stored (negated) y
            if (!appendOverlayLine(f.lists, p.x, p.y, q.x, q.y, Kind::Guide)) break;
            if (!appendOverlayPoint(f.lists, q.x, negatedY(q.y))) break;
            ++drawn;
        }
        point(f, centre);
        // The arc's point range is recorded only when every segment went in and the preview is not
        // degenerate, so consumers never get a cut-short arc.
        if (s >= 1 && drawn == s && f.lists.toolPreviewDegenerate == 0) {
            f.lists.arcPointFirst = first;
            f.lists.arcPointCount = s;
        }
    }
    // Without an arc the sweep reads 0, but the floored radius is still shown.
    const float degrees = arc ? radToDegSingle(float(std::abs(a1 - a0))) : 0.0f;
    readOut(f, 253, num(std::abs(int64_t(r))), shortest(degrees));
}

}  // namespace

void polygonPreview(const ToolPreviewFrame& f) {
    const int32_t n = placedCount(f);
    if (n < 1) return;
    for (int32_t j = 0; j < n; ++j) {
        // Each placed point is marked and joined to the next; the last one is joined to the hit
        // point below.
        if (j < n - 1 && !line(f, placed(f, j), placed(f, j + 1), Kind::Outline)) return;
        if (!point(f, placed(f, j))) return;
    }
    const IntPoint last = placed(f, n - 1), h = hitPoint(f);
    // Alt mode 1 replaces the rubber band with the tangent arc, which needs two placed points for
    // a direction.
    if (f.tool.toolAltMode == 1) {
        if (n >= 2) polygonArc(f, placed(f, n - 2), last, h);
        return;
    }
    IntPoint end = h;
    // Shift alone snaps the end onto the axis of larger travel: last (0,0) and hit (100,30) give
    // end (100,0).
    if (f.shiftHeld && !f.ctrlHeld)
        end = absDiff(h.x, last.x) > absDiff(h.y, last.y) ? IntPoint{h.x, last.y}
                                                          : IntPoint{last.x, h.y};
    line(f, last, end, Kind::RubberBand);
    readOut(f, 254, num(distanceDown(last, end)));
}

void startPositionPreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount != 1) return;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    line(f, p0, h, Kind::Guide);
    point(f, p0);
    const double a = angleOf(h, p0);
    // The angle is shown in 2048 steps per turn, offset by a quarter, so a = 0 reads 512.
    readOut(f, 255, num(roundEven(a / kPi * 1024 + 512) % 2048));
    // Ends of the arrow: p0 plus or minus 192 in direction d, y stored negated then rounded.
    const auto end = [&](double d, double sign) {
        return IntPoint{roundEven(p0.x + sign * kArrowLength * std::sin(d)),
                        roundEven(-(p0.y - sign * kArrowLength * std::cos(d)))};
    };
    const IntPoint tail = end(a, 1), tip = end(a, -1);
    // The barbs run from the tip to points 192 either side of p0 across the shaft.
    const IntPoint barb1 = end(a + kHalfPi, -1), barb2 = end(a - kHalfPi, -1);
    appendOverlayLine(f.lists, tail.x, tail.y, tip.x, tip.y, Kind::Outline);
    appendOverlayLine(f.lists, tip.x, tip.y, barb1.x, barb1.y, Kind::Outline);
    appendOverlayLine(f.lists, tip.x, tip.y, barb2.x, barb2.y, Kind::Outline);
}

void pickedSectorPreview(const ToolPreviewFrame& f) {
    const MapStore& map = f.map;
    const int32_t s = f.tool.toolTargetSector;
    if (!isSector(map, s)) return;
    const int32_t first = map.sectors[s].wallptr;
    const int32_t end = first + map.sectors[s].wallnum;
    // The wall range is clamped to the stored walls, and walls whose point2 is not a wall are
    // skipped.
    for (int32_t w = first < 0 ? 0 : first; w < end && w < map.wallCount; ++w) {
        const int32_t p2 = map.walls[w].point2;
        if (!isWall(map, p2)) continue;
        const IntPoint a{map.walls[w].x, map.walls[w].y}, b{map.walls[p2].x, map.walls[p2].y};
        if (!line(f, a, b, Kind::Outline)) return;
    }
}

void pickLinePreview(const ToolPreviewFrame& f) {
    const IntPoint h = hitPoint(f), p0 = placed(f, 0);
    point(f, h);
    point(f, p0);
    line(f, h, p0, Kind::RubberBand);
}

void twoPointPreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount < 1) return;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    line(f, p0, h, Kind::Outline);
    readOut(f, 267, num(distanceDown(p0, h)));
    point(f, p0);
    point(f, h);
}

void circlePreview(const ToolPreviewFrame& f) {
    buildCircleOrStarPreview(f, 258, 259);
}

void hitPointPreview(const ToolPreviewFrame& f) {
    point(f, hitPoint(f));
}

void shadeFromLightPreview(const ToolPreviewFrame& f) {
    const int32_t s = f.hover.hoveredSector;
    if (s < 0) return;
    // The light plane sector and side are reset before each read-out is computed.
    f.tool.lightPlaneSector = -1;
    f.tool.lightPlaneSide = 255;
    const int32_t v =
        lightAtSurfacePoint(f.map, f.hover.mouseMapX, f.hover.mouseMapY, s, f.ceilingView);
    const int32_t w = getSectorLightValue(f.map, s, f.ceilingView);
    const int32_t z = lightValueToShade(f.tool.shadeLightHeight, w);
    // The read-out shows the light at the pointer negated and the shade derived from the sector's
    // light value.
    readOut(f, 1205, num(-int64_t(v)), num(z));
}

// Regular polygon: the centre, then n corners from the hit point on, clockwise on the screen.
void regularPolygonPreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount != 1) return;
    raiseDetail(f, 3);
    const int32_t n = f.tool.toolDetail;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    line(f, p0, h, Kind::Guide);
    point(f, p0);
    const double r = distSingle(float(p0.x), float(p0.y), float(h.x), float(h.y));
    readOut(f, 256, num(safeFloor(r)));
    if (r < 1) markDegenerate(f);
    // Corner 0 lies at the hit point's angle; each corner is joined to the one before, so j = 0
    // closes the loop to the last corner.
    const double a0 = angleOf(p0, h), step = kTwoPi / n;
    for (int32_t j = 0; j < n; ++j) {
        const double t = a0 + j * step, before = a0 + (j - 1) * step;
        const IntPoint c = corner(p0, r, t), b = corner(p0, r, before);
        if (!point(f, c)) return;
        if (!appendOverlayLine(f.lists, c.x, cornerStoredY(p0, r, t), b.x,
                               cornerStoredY(p0, r, before), Kind::Outline))
            return;
    }
}

// Ellipse: P0 and the hit point are opposite corners of its box.
void ellipsePreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount != 1) return;
    raiseDetail(f, 3);
    const int32_t n = f.tool.toolDetail;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    line(f, p0, h, Kind::Guide);
    const int64_t w = absDiff(p0.x, h.x), ht = absDiff(p0.y, h.y);
    readOut(f, 257, num(w), num(ht));
    if (w < 1 || ht < 1) markDegenerate(f);
    point(f, p0);
    // With p0 (0,0) and hit (100,50) the centre is (50,25) and ax, ay are -50, -25, so corner 0
    // falls at (50,50), the middle of the box's edge at the hit point's y.
    const IntPoint c{int32_t((int64_t(p0.x) + h.x) / 2), int32_t((int64_t(p0.y) + h.y) / 2)};
    const double ax = (double(p0.x) - h.x) / 2, ay = (double(p0.y) - h.y) / 2;
    const auto at = [&](int32_t j) {
        const double t = j * kTwoPi / n;
        return IntPoint{roundUp(c.x + ax * std::sin(t)), roundUp(c.y - ay * std::cos(t))};
    };
    // The stored y is negated before rounding rather than negating the rounded y, matching how the
    // corners' stored coordinates are formed.
    const auto storedY = [&](int32_t j) { return roundUp(ay * std::cos(j * kTwoPi / n) - c.y); };
    for (int32_t j = 0; j < n; ++j) {
        const IntPoint p = at(j), q = at(j - 1);
        if (!point(f, p)) return;
        if (!appendOverlayLine(f.lists, p.x, storedY(j), q.x, storedY(j - 1), Kind::Outline))
            return;
    }
}

// Circle, or with two points placed a star of two radii: 2n corners.
void buildCircleOrStarPreview(const ToolPreviewFrame& f, int32_t oneRadiusMessage,
                              int32_t twoRadiiMessage) {
    raiseDetail(f, 2);
    const int32_t count = f.points.toolPointCount;
    // One placed point gives a circle of 2n equal corners; a second placed point sets the radius
    // of the odd corners.
    if (count != 1 && count != 2) return;
    const int32_t n = f.tool.toolDetail;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    line(f, p0, h, Kind::Guide);
    point(f, p0);
    const double r = distSingle(float(p0.x), float(p0.y), float(h.x), float(h.y));
    readOut(f, count == 1 ? oneRadiusMessage : twoRadiiMessage, num(safeFloor(r)));
    if (r < 1) markDegenerate(f);
    double r2 = r;
    if (count == 2) {
        const IntPoint p1 = placed(f, 1);
        r2 = distSingle(float(p0.x), float(p0.y), float(p1.x), float(p1.y));
    }
    const double a0 = angleOf(p0, h), step = kPi / n;
    // Even corners take the hit radius and odd corners the second radius, e.g. n = 3 gives six
    // corners alternating r, r2.
    const auto radius = [&](int64_t j) { return j % 2 == 0 ? r : r2; };
    // A script may set any detail: the corner count is formed in 64 bits, and the lists' room
    // ends the loop long before it.
    for (int64_t j = 0; j < 2 * int64_t(n); ++j) {
        const double t = a0 + j * step, before = a0 + (j - 1) * step;
        // Corner j is joined to corner j-1 at its own radius, which for j = 0 wraps to the odd
        // radius of the last corner.
        const IntPoint c = corner(p0, radius(j), t), b = corner(p0, radius(j + 1), before);
        if (!point(f, c)) return;
        if (!appendOverlayLine(f.lists, c.x, cornerStoredY(p0, radius(j), t), b.x,
                               cornerStoredY(p0, radius(j + 1), before), Kind::Outline))
            return;
    }
}

// Rectangle: four corners from the smallest coordinates on, clockwise on the screen.
void rectanglePreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount != 1) return;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    // The four marked corners come from the ordered bounds, while the outline is drawn directly
    // between p0's and the hit point's coordinates.
    const int32_t x0 = minLong(p0.x, h.x), x1 = maxLong(p0.x, h.x);
    const int32_t y0 = minLong(p0.y, h.y), y1 = maxLong(p0.y, h.y);
    line(f, p0, h, Kind::Guide);
    const int64_t w = absDiff(p0.x, h.x), ht = absDiff(p0.y, h.y);
    readOut(f, 260, num(w), num(ht));
    if (w < 1 || ht < 1) markDegenerate(f);
    point(f, {x0, y0});
    point(f, {x1, y0});
    point(f, {x1, y1});
    point(f, {x0, y1});
    line(f, {p0.x, p0.y}, {p0.x, h.y}, Kind::Outline);
    line(f, {h.x, p0.y}, {h.x, h.y}, Kind::Outline);
    line(f, {p0.x, p0.y}, {h.x, p0.y}, Kind::Outline);
    line(f, {p0.x, h.y}, {h.x, h.y}, Kind::Outline);
}

void strokeToolPreview(const ToolPreviewFrame& f) {
    if (f.points.toolPointCount < 1) return;
    const IntPoint p0 = placed(f, 0), h = hitPoint(f);
    buildStrokePreview(f, p0.x, p0.y, h.x, h.y);
}

void buildStrokePreview(const ToolPreviewFrame& f, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The overlay is cleared first, so a stroke preview replaces anything already appended to the
    // lists.
    f.lists.overlayLineCount = 0;
    f.lists.overlayPointCount = 0;
    raiseDetail(f, 1);
    const int32_t n = f.tool.toolDetail;
    // w is half the line width, the offset of each side from the centre line.
    const double w = f.tool.lineWidth / 2.0;
    const IntPoint e1{x1, y1}, e2{x2, y2};
    line(f, e1, e2, Kind::Guide);
    readOut(f, 266, num(distanceDown(e1, e2)));
    point(f, e1);
    point(f, e2);
    const double a = angleOf(e1, e2), step = kPi / n;
    // The cap round each end, from one straight side to the other; sign -1 is the side at
    // e2 - w x normal, where the cap round e2 starts.
    const auto cap = [&](IntPoint around, double sign) {
        IntPoint previous;
        // Each cap has n + 1 points over half a turn from the stroke's angle.
        for (int32_t i = 0; i <= n; ++i) {
            const double t = a + i * step;
            const double ox = sign * w * std::cos(t), oy = sign * w * std::sin(t);
            const IntPoint q{roundUp(around.x + ox), roundUp(around.y + oy)};
            if (!point(f, q)) return;
            // The first step of each cap draws a straight side from e2 to e1 at that cap's
            // starting offset, so the two caps together supply both sides.
            const bool drawn =
                i == 0 ? appendOverlayLine(f.lists, roundUp(e2.x + ox),
                                           negatedY(roundUp(e2.y + oy)), roundUp(e1.x + ox),
                                           negatedY(roundUp(e1.y + oy)), Kind::Outline)
                       : line(f, previous, q, Kind::Outline);
            if (!drawn) return;
            previous = q;
        }
    };
    cap(e2, -1);
    cap(e1, 1);
}

}  // namespace korvel
