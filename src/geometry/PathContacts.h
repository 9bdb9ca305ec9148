// Where segments, paths and polygons meet: the tests that keep a drawn path or loop clear of the
// walls it must not touch, and of itself, and the whole points near a point that rounding parted
// from the wall it lay on.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Mainm.h"

namespace korvel {

// Which side of the line a->b the point p lies on: +1 left, -1 right, 0 on the line. Exact for
// any 32-bit corners, so that a point one unit beside a long wall is never taken for on it.
int32_t sideOfLine(IntPoint a, IntPoint b, IntPoint p);

// Whether p lies on the segment from a to b, its ends included.
bool pointOnSegment(IntPoint a, IntPoint b, IntPoint p);

// Whether the segments a-b and c-d have a point in common: a crossing, an end on the other
// segment, or a stretch along the same line.
bool segmentsMeet(IntPoint a, IntPoint b, IntPoint c, IntPoint d);

// Whether the path through the points meets itself anywhere but where one segment hands on to
// the next; a segment that turns back along the one before it meets it. With `closed` the last
// point is the first one again, so the last segment hands on to the first. Consecutive repeats
// of a point count as one point.
bool pathMeetsItself(const std::vector<IntPoint>& points, bool closed);

// Whether p lies inside the polygon through the corners (even-odd rule, exact); a point on its
// boundary may fall either way.
bool pointInPolygon(const std::vector<IntPoint>& corners, IntPoint p);

// The whole points within `reach` of p, row by row from the lowest; those past the 32-bit range
// are left out.
std::vector<IntPoint> wholePointsNear(DoublePoint p, double reach);

}  // namespace korvel
