/*
 * Checks three integer predicates with named table rows: whether two segments meet, whether a path
 * meets itself away from the joints between neighbouring segments, and even-odd point-in-polygon.
 * Rows near ±1e9 and ±2e9 use coordinates whose differences leave the 32-bit range.
 */
#include "geometry/PathContacts.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvel::test {
namespace {

// Touching counts as meeting: an end on the other segment, a shared end, overlap along one line
// and a zero-length segment lying on the other all expect true. A one-unit gap on the same line
// expects false.
TEST(PathContacts, SegmentsMeetByCrossingTouchingOrOverlapping) {
    struct Case {
        const char* what;
        IntPoint a, b, c, d;
        bool meet;
    } const cases[] = {
        {"crossing", {0, 0}, {100, 100}, {0, 100}, {100, 0}, true},
        {"an end on the other", {0, 0}, {100, 0}, {50, 0}, {50, 80}, true},
        {"sharing an end", {0, 0}, {100, 0}, {100, 0}, {100, 80}, true},
        {"along one line, overlapping", {0, 0}, {100, 0}, {60, 0}, {200, 0}, true},
        {"along one line, apart", {0, 0}, {100, 0}, {101, 0}, {200, 0}, false},
        {"parallel", {0, 0}, {100, 0}, {0, 1}, {100, 1}, false},
        // A corner 3.5e-10 units beside a segment 2.8e9 units long, where products of the
        // coordinates no longer fit a double's mantissa.
        {"a hair beside a long segment",
         {-1000000000, -1000000000},
         {1000000000, 999999999},
         {-999999999, -999999999},
         {-999999999, -999999999},
         false},
        {"the same segment's end",
         {-1000000000, -1000000000},
         {1000000000, 999999999},
         {1000000000, 999999999},
         {1000000000, 999999999},
         true},
        {"a point on a segment", {0, 0}, {100, 100}, {50, 50}, {50, 50}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segmentsMeet(c.a, c.b, c.c, c.d), c.meet) << c.what;
        // Each segment is reversed and the pair swapped, so the answer may not depend on argument
        // order or on direction.
        EXPECT_EQ(segmentsMeet(c.d, c.c, c.b, c.a), c.meet) << c.what << ", swapped";
    }
}

// Touching at the joint between consecutive segments is not a meeting, and a repeated point counts
// as one corner. A closed path repeats its first point at the end, and that return is a joint too.
// Reaching an earlier corner of an open path does count.
TEST(PathContacts, APathMeetsItselfOnlyAwayFromItsJoints) {
    struct Case {
        const char* what;
        std::vector<IntPoint> path;
        bool closed, meets;
    } const cases[] = {
        {"a bend", {{0, 0}, {100, 0}, {100, 100}}, false, false},
        {"a repeated point is one point", {{0, 0}, {100, 0}, {100, 0}, {100, 100}}, false, false},
        {"crossing an earlier segment", {{0, 0}, {100, 0}, {100, 100}, {50, -50}}, false, true},
        {"back through an earlier corner", {{0, 0}, {100, 0}, {100, 100}, {0, 0}}, false, true},
        {"turning back along itself", {{0, 0}, {100, 0}, {50, 0}}, false, true},
        {"a closed triangle", {{0, 0}, {100, 0}, {0, 100}, {0, 0}}, true, false},
        {"a closed figure eight", {{0, 0}, {100, 100}, {100, 0}, {0, 100}, {0, 0}}, true, true},
        {"closed, the last segment back along the first",
         {{0, 0}, {100, 0}, {100, 100}, {50, 0}, {0, 0}},
         true,
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(pathMeetsItself(c.path, c.closed), c.meets) << c.what;
}

// The L has its notch at x 100..200, y 100..200, so (150, 150) is outside while points in either
// arm are inside.
TEST(PathContacts, PointInPolygonByEvenOdd) {
    const std::vector<IntPoint> ell = {{0, 0},     {200, 0},   {200, 100},
                                       {100, 100}, {100, 200}, {0, 200}};
    EXPECT_TRUE(pointInPolygon(ell, {50, 150}));
    EXPECT_TRUE(pointInPolygon(ell, {150, 50}));
    EXPECT_FALSE(pointInPolygon(ell, {150, 150}));
    EXPECT_FALSE(pointInPolygon(ell, {-1, 50}));
    const std::vector<IntPoint> wide = {
        {-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000}};
    // The triangle's long side lies on y = x, with the inside where y < x. These two points sit
    // one unit to either side of it, near a corner where coordinate differences reach 4e9.
    EXPECT_TRUE(pointInPolygon(wide, {1999999999, 1999999998}));
    EXPECT_FALSE(pointInPolygon(wide, {1999999998, 1999999999}));
}

}  // namespace
}  // namespace korvel::test
