/*
 * Pure drag arithmetic that works on plain values: turning pointer motion into offsets, turn
 * angles and scale factors, applying them to points with results clamped into ±2147483647, and a
 * small state machine on DragPoints. notePress resets that state, noteDragMeasure sets whether the
 * drag goes by rows, and each later noteDragMotion can only raise pastThreshold and started, never
 * clear them.
 */
#include "geometry/DragMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvel {

namespace {

constexpr double kUnitsPerRadian = 10430.378350470464;  // 65536 / 2 pi
constexpr double kUnitsPerDegree = 182.044444444444;    // 65536 / 360

// The clamp is symmetric, so -2147483648 is never produced. This matches clampedFloor.
int32_t clamp64(int64_t v) {
    if (v > 2147483647) return 2147483647;
    if (v < -2147483647) return -2147483647;
    return int32_t(v);
}

// Rounds the x offset of r·sin(direction) and the y offset of -r·cos(direction) each to the
// nearest unit before adding them to the centre.
IntPoint turnedPoint(IntPoint centre, double r, double direction) {
    return {clampedFloor(double(centre.x) + std::floor(r * std::sin(direction) + 0.5)),
            clampedFloor(double(centre.y) - std::floor(r * std::cos(direction) + 0.5))};
}

}  // namespace

int32_t clampedFloor(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483647.0) return -2147483647;
    return int32_t(std::floor(v));
}

IntPoint dragMoveTarget(IntPoint hit, IntPoint start, bool axisLock) {
    if (!axisLock) return hit;
    // The differences are taken in 64 bits, since two far-apart int32 coordinates can differ by
    // more than int32 holds. A tie falls through to the vertical branch.
    const int64_t mx = std::llabs(int64_t(hit.x) - start.x);
    const int64_t my = std::llabs(int64_t(hit.y) - start.y);
    if (mx > my) return {hit.x, start.y};
    return {start.x, hit.y};
}

DragOffset dragMoveOffset(IntPoint hit, IntPoint start, bool axisLock) {
    const IntPoint t = dragMoveTarget(hit, start, axisLock);
    return {int64_t(t.x) - start.x, int64_t(t.y) - start.y};
}

IntPoint shiftPoint(IntPoint p, DragOffset offset) {
    return {clamp64(p.x + offset.x), clamp64(p.y + offset.y)};
}

int32_t dragVerticalMotion(int32_t mouseY, int32_t startMouseY) {
    return clamp64(int64_t(mouseY) - startMouseY);
}

int32_t dragTurnAngle(int32_t dy, bool snap) {
    // Adding the integer 16777216, a multiple of 65536, keeps any realistic motion positive
    // without changing the result modulo 65536. For dy = -1: floor(-182.04 + 16777216) = 16777033,
    // and the fmod then gives 65353, just below a full turn.
    const double turned = std::floor(double(dy) * kUnitsPerDegree + 16777216.0);
    auto theta = int32_t(int64_t(std::fmod(turned, 65536.0) + 65536.0) % 65536);
    // For example, theta 65353 snaps to 61440.
    if (snap) theta -= theta % 4096;
    return theta;
}

IntPoint turnPointPreview(IntPoint centre, IntPoint p, int32_t theta) {
    const double a = std::nearbyint(angleOfDouble(centre.x, centre.y, p.x, p.y) * kUnitsPerRadian);
    // The float arguments carry only 24 bits of mantissa, so coordinates beyond about 16.7 million
    // are rounded before the distance is measured.
    const double r = std::floor(double(distSingle(float(centre.x), float(centre.y), float(p.x),
                                                  float(p.y))));
    return turnedPoint(centre, r, (a + theta) / kUnitsPerRadian);
}

IntPoint turnPointCommit(IntPoint centre, IntPoint p, int32_t theta) {
    const double direction = angleOfDouble(centre.x, centre.y, p.x, p.y);
    const double r = std::floor(distDouble(centre.x, centre.y, p.x, p.y) + 0.5);
    return turnedPoint(centre, r, direction + theta / kUnitsPerRadian);
}

double dragScaleFactor(int32_t dy, bool snap) {
    // With snap, dy = 75 gives floor(1.5 + 2) / 2 = 1.5, dy = 0 gives 1, and dy = -100 gives 0.
    if (snap) return std::floor(double(dy) / 50.0 + 2.0) / 2.0;
    return double(dy) / 100.0 + 1.0;
}

int32_t scaleCoordinate(int32_t c, int32_t v, double s) {
    return clampedFloor(double(c) + std::floor((double(v) - c) * s + 0.5));
}

IntPoint scalePoint(IntPoint centre, IntPoint p, double s) {
    return {scaleCoordinate(centre.x, p.x, s), scaleCoordinate(centre.y, p.y, s)};
}

void notePress(DragPoints& drag, int32_t mouseX, int32_t mouseY, IntPoint hit, int32_t hitZ) {
    drag.pressX = mouseX;
    drag.pressY = mouseY;
    drag.pressHit = hit;
    drag.pressHitZ = hitZ;
    // Clears the drag measure and both progress flags, so nothing from an earlier drag carries
    // into this press.
    drag.byRows = 0;
    drag.pastThreshold = 0;
    drag.started = 0;
    drag.clickToggle = {};
}

void noteDragMeasure(DragPoints& drag, bool byRows) {
    drag.byRows = byRows ? 1 : 0;
}

bool hitAtPress(const DragPoints& drag, IntPoint hit, int32_t hitZ, bool sideView) {
    return hit == drag.pressHit && (!sideView || hitZ == drag.pressHitZ);
}

void noteDragMotion(DragPoints& drag, int32_t mouseX, int32_t mouseY, IntPoint hit, int32_t hitZ,
                    bool sideView) {
    // Measures distance as the larger of the two pixel motions. Once pastThreshold is set it stays
    // set, even if the pointer comes back near the press.
    const int64_t dx = std::llabs(int64_t(mouseX) - drag.pressX);
    const int64_t dy = std::llabs(int64_t(mouseY) - drag.pressY);
    if (std::max(dx, dy) >= kDragThresholdPixels) drag.pastThreshold = 1;
    if (drag.pastThreshold != 0 && (drag.byRows != 0 || !hitAtPress(drag, hit, hitZ, sideView)))
        drag.started = 1;
}

bool dragStarted(const DragPoints& drag) {
    return drag.started != 0;
}

bool pressIsClick(const DragPoints& drag) {
    return drag.pastThreshold == 0;
}

IntPoint vertexDragCentre(const DragPoints& drag) {
    return {drag.dragStartX, drag.dragStartY};
}

IntPoint spriteDragCentre(const DragPoints& drag) {
    return {drag.spriteDragStartX, drag.spriteDragStartY};
}

}  // namespace korvel
