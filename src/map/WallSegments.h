// A wall as the point queries see it: a segment from its start to the start of its point2 (a
// damaged point2 clamped to the walls), and the tests they make of it. Shared by the
// geometry queries and by the checks that choose which walls to test.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/Mainm.h"
#include "map/MapRecords.h"

namespace korvel {

struct WallSegment {
    double x1, y1, x2, y2;
};

inline int32_t clampedPoint2(const WallRecord* walls, int32_t wallCount, int32_t w) {
    const int32_t p = walls[w].point2;
    return p > wallCount - 1 ? (wallCount > 0 ? wallCount - 1 : 0) : (p < 0 ? 0 : p);
}

inline WallSegment wallSegment(const WallRecord* walls, int32_t wallCount, int32_t w) {
    const WallRecord& a = walls[w];
    const WallRecord& b = walls[clampedPoint2(walls, wallCount, w)];
    return {double(a.x), double(a.y), double(b.x), double(b.y)};
}

inline bool segmentReachesOver(const WallSegment& s, double px) {
    return std::fmin(s.x1, s.x2) < px && px <= std::fmax(s.x1, s.x2);
}

// The wall's y at px is py or more (the crossing test of the even-odd queries).
inline bool segmentAbovePoint(const WallSegment& s, double px, double py) {
    if (!segmentReachesOver(s, px)) return false;
    return py <= s.y1 + (s.y2 - s.y1) / (s.x2 - s.x1) * (px - s.x1);
}

// The same with the wall's y at px rounded down, as the integer queries take it.
inline bool segmentAbovePointRounded(const WallSegment& s, double px, double py) {
    if (!segmentReachesOver(s, px)) return false;
    const double yAt = s.y1 + double(safeFloor((s.y2 - s.y1) / (s.x2 - s.x1) * (px - s.x1)));
    return yAt >= py;
}

// The point lies within 0.001 of the wall. A point outside the wall's box widened by as much
// cannot: most points are told so without the distance.
inline bool segmentHoldsPoint(const WallSegment& s, double px, double py) {
    constexpr double kNear = 0.001;
    if (px < std::fmin(s.x1, s.x2) - kNear || px > std::fmax(s.x1, s.x2) + kNear ||
        py < std::fmin(s.y1, s.y2) - kNear || py > std::fmax(s.y1, s.y2) + kNear)
        return false;
    return distToSegment(s.x1, s.y1, s.x2, s.y2, px, py) < kNear;
}

// Within 0.001 of the wall or on its start point. The distance leaves a wall's ends out, so a
// corner (the start of the wall leaving it) would be left to the crossing count, which may put
// it outside every sector that has it.
inline bool segmentOrStartHoldsPoint(const WallSegment& s, double px, double py) {
    return (s.x1 == px && s.y1 == py) || segmentHoldsPoint(s, px, py);
}

}  // namespace korvel
