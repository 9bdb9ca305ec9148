/*
 * Exact integer geometry tests. sideOfLine is a 128-bit orientation test, and pointOnSegment,
 * segmentsMeet and pathMeetsItself are built on it. pathMeetsItself drops repeated points, then
 * checks every pair of segments; neighbouring pairs, which always share a point, are treated as
 * meeting only when one folds back along the other. pointInPolygon counts edge crossings with
 * cross-multiplication instead of division. wholePointsNear scans a square of integer points
 * around a fractional point.
 */
#include "geometry/PathContacts.h"

#include <algorithm>
#include <cmath>

namespace korvel {

int32_t sideOfLine(IntPoint a, IntPoint b, IntPoint p) {
    // Coordinate differences need 33 bits and their products up to 66, beyond int64.
    const __int128 cross = __int128(int64_t(b.x) - a.x) * (int64_t(p.y) - a.y) -
                           __int128(int64_t(b.y) - a.y) * (int64_t(p.x) - a.x);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

namespace {

bool boxesApart(IntPoint a, IntPoint b, IntPoint c, IntPoint d) {
    // Cheap rejection: if the bounding boxes do not overlap, the segments cannot meet.
    return std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
           std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y);
}

}  // namespace

bool pointOnSegment(IntPoint a, IntPoint b, IntPoint p) {
    return sideOfLine(a, b, p) == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
           p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

bool segmentsMeet(IntPoint a, IntPoint b, IntPoint c, IntPoint d) {
    if (boxesApart(a, b, c, d)) return false;
    const int32_t c1 = sideOfLine(a, b, c), d1 = sideOfLine(a, b, d);
    const int32_t a2 = sideOfLine(c, d, a), b2 = sideOfLine(c, d, b);
    // Strictly opposite sides on both lines means a proper crossing.
    if (c1 * d1 < 0 && a2 * b2 < 0) return true;
    // Touching and collinear overlaps are caught because some end of one segment then lies on the
    // other.
    return (c1 == 0 && pointOnSegment(a, b, c)) || (d1 == 0 && pointOnSegment(a, b, d)) ||
           (a2 == 0 && pointOnSegment(c, d, a)) || (b2 == 0 && pointOnSegment(c, d, b));
}

bool pathMeetsItself(const std::vector<IntPoint>& points, bool closed) {
    std::vector<IntPoint> p;
    p.reserve(points.size());
    for (IntPoint q : points)
        if (p.empty() || !(p.back() == q)) p.push_back(q);
    const size_t segments = p.size() < 2 ? 0 : p.size() - 1;
    // Segments that hand on to each other share that point; they meet otherwise only when one
    // turns back along the other.
    const auto foldsBack = [&](size_t i, size_t j) {
        // For (0,0),(10,0),(5,0), the second segment ends on the first, so they fold back.
        return pointOnSegment(p[i], p[i + 1], p[j + 1]) || pointOnSegment(p[j], p[j + 1], p[i]);
    };
    for (size_t i = 0; i < segments; ++i)
        for (size_t j = i + 1; j < segments; ++j) {
            const bool next = j == i + 1;
            // When closed, the last segment ends at p[0], where the first begins.
            const bool wraps = closed && i == 0 && j == segments - 1;
            if (next && foldsBack(i, j)) return true;
            if (wraps && foldsBack(j, i)) return true;
            if (!next && !wraps && segmentsMeet(p[i], p[i + 1], p[j], p[j + 1])) return true;
        }
    return false;
}

bool pointInPolygon(const std::vector<IntPoint>& corners, IntPoint p) {
    bool inside = false;
    const size_t n = corners.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const IntPoint a = corners[i], b = corners[j];
        // Edges with both ends on the same side of p.y, including horizontal edges, cannot cross
        // the ray. With no corners the loop never runs, and the result is false.
        if ((a.y > p.y) == (b.y > p.y)) continue;
        // The edge's x at p.y lies right of p: compared without division, the sign of dy kept.
        const __int128 dy = int64_t(b.y) - a.y;
        const __int128 lhs = __int128(int64_t(p.x) - a.x) * dy;
        const __int128 rhs = __int128(int64_t(p.y) - a.y) * (int64_t(b.x) - a.x);
        // The crossing x is a.x+(p.y-a.y)(b.x-a.x)/dy. Multiplying through by dy flips the
        // comparison when dy is negative.
        if (dy > 0 ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

std::vector<IntPoint> wholePointsNear(DoublePoint p, double reach) {
    std::vector<IntPoint> out;
    const double fx = std::floor(p.x), fy = std::floor(p.y), r = std::ceil(reach);
    // The scan runs from floor-r to floor+r+1, because p may sit anywhere in its unit cell.
    // p=(2.5,0) with reach 1 yields (2,0) and (3,0).
    for (double oy = -r; oy <= r + 1; ++oy)
        for (double ox = -r; ox <= r + 1; ++ox) {
            const double x = fx + ox, y = fy + oy;
            if (!(x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX)) continue;
            if (std::hypot(x - p.x, y - p.y) <= reach) out.push_back({int32_t(x), int32_t(y)});
        }
    return out;
}

}  // namespace korvel
