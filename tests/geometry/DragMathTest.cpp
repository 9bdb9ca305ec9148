/*
 * Checks the pure arithmetic behind mouse drags: pixel motion turned into turn angles and scale
 * factors, move targets with an optional axis lock, and point turning and scaling about a centre.
 * Angles are in units of 65536 per full turn. Coordinates near the ends of the 32-bit range must
 * come back clamped rather than wrapped. The last test feeds a press and then pointer motions into
 * one DragPoints value, which decides once whether the drag has started.
 */
#include "geometry/DragMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korvel::test {
namespace {

TEST(DragMath, TurnAngleIsOneDegreePerPixelAndSnapsDownToSixteenthTurns) {
    struct Case {
        int32_t dy;
        bool snap;
        int32_t theta;
    };
    // -1 degree is 65536/360 ≈ 182.04 units below zero, and 65353 shows the fraction is floored
    // rather than rounded. With snap, 23 degrees passes half of 22.5 and reaches one sixteenth
    // turn (4096), while 22 stays at 0.
    const Case cases[] = {
        {0, false, 0},      {90, false, 16384},  {-1, false, 65353},  {360, false, 0},
        {22, true, 0},      {23, true, 4096},    {-1, true, 61440},   {30, true, 4096},
        {180, true, 32768}, {-90, true, 49152},  {2147483647, false, -1},
    };
    for (const Case& c : cases) {
        const int32_t theta = dragTurnAngle(c.dy, c.snap);
        if (c.theta >= 0) EXPECT_EQ(theta, c.theta) << c.dy << " snap " << c.snap;
        // The huge dy has no fixed expectation; the angle must only wrap into [0, 65536).
        EXPECT_GE(theta, 0) << c.dy;
        EXPECT_LT(theta, 65536) << c.dy;
    }
}

TEST(DragMath, ScaleFactorMovesInHalfStepsWithSnap) {
    struct Case {
        int32_t dy;
        bool snap;
        double s;
    };
    // With snap the cases fit 1 + floor(dy / 50) / 2, so -51 gives floor(-1.02) = -2 and a factor
    // of 0.0. Without snap they fit 1 + dy / 100, so 25 gives 1.25. Factors below zero are
    // allowed.
    const Case cases[] = {
        {0, true, 1.0},    {49, true, 1.0},   {50, true, 1.5},     {-1, true, 0.5},
        {-50, true, 0.5},  {-51, true, 0.0},  {-101, true, -0.5},  {-150, true, -0.5},
        {0, false, 1.0},   {-100, false, 0.0}, {-150, false, -0.5}, {25, false, 1.25},
    };
    for (const Case& c : cases) EXPECT_EQ(dragScaleFactor(c.dy, c.snap), c.s) << c.dy;
}

TEST(DragMath, MoveTargetLocksToTheLargerAxisAndATieKeepsTheVertical) {
    struct Case {
        IntPoint hit;
        bool lock;
        IntPoint target;
    };
    const IntPoint start{100, 100};
    // (105, 95) moves by 5 on each axis: the tie keeps the vertical motion and gives (100, 95).
    const Case cases[] = {
        {{130, 90}, false, {130, 90}},  {{130, 90}, true, {130, 100}}, {{105, 140}, true, {100, 140}},
        {{105, 95}, true, {100, 95}},   {{95, 105}, true, {100, 105}}, {{100, 100}, true, {100, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dragMoveTarget(c.hit, start, c.lock), c.target) << c.hit.x << "," << c.hit.y;
        const DragOffset off = dragMoveOffset(c.hit, start, c.lock);
        // The offset applied to the start must land on the same point that dragMoveTarget returns.
        EXPECT_EQ(shiftPoint(start, off), c.target);
    }
}

TEST(DragMath, OffsetsAndShiftsAcrossTheWholeRangeStayInRange) {
    const IntPoint lo{-2147483647 - 1, -2147483647 - 1}, hi{2147483647, 2147483647};
    const DragOffset off = dragMoveOffset(hi, lo, false);
    // The offset holds 64-bit components, so a span of 2^32 - 1 fits without overflow.
    EXPECT_EQ(off, (DragOffset{4294967295LL, 4294967295LL}));
    EXPECT_EQ(shiftPoint(hi, off), (IntPoint{2147483647, 2147483647}));
    // Clamping stops at -2147483647, not at the 32-bit minimum.
    EXPECT_EQ(shiftPoint(lo, DragOffset{-5, -5}), (IntPoint{-2147483647, -2147483647}));
    EXPECT_EQ(dragVerticalMotion(2147483647, -2147483647 - 1), 2147483647);
}

TEST(DragMath, TurnsGoClockwiseOnTheMapFromMinusY) {
    struct Case {
        IntPoint p;
        int32_t theta;
        IntPoint turned;
    };
    const IntPoint c{1000, 1000};
    // A quarter turn takes +x to +y, which is clockwise with y growing down. A point at the centre
    // stays fixed for any angle.
    const Case cases[] = {
        {{1100, 1000}, 16384, {1000, 1100}}, {{1100, 1000}, 32768, {900, 1000}},
        {{1000, 900}, 16384, {1100, 1000}},  {{1000, 900}, 0, {1000, 900}},
        {{1000, 1000}, 12345, {1000, 1000}}, {{1030, 1040}, 32768, {970, 960}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(turnPointPreview(c, k.p, k.theta), k.turned) << k.p.x << "," << k.p.y;
        // The preview and the commit agree whenever the radius is a whole number.
        EXPECT_EQ(turnPointCommit(c, k.p, k.theta), k.turned) << k.p.x << "," << k.p.y;
    }
}

TEST(DragMath, PreviewCutsTheRadiusWhileTheCommitRoundsIt) {
    // |(2, 2)| = 2.83: the preview turns a radius of 2, the commit one of 3.
    EXPECT_EQ(turnPointPreview({0, 0}, {2, 2}, 0), (IntPoint{1, 1}));
    EXPECT_EQ(turnPointCommit({0, 0}, {2, 2}, 0), (IntPoint{2, 2}));
}

TEST(DragMath, ScalingRoundsHalvesUpAndMirrorsThroughTheCentre) {
    struct Case {
        IntPoint p;
        double s;
        IntPoint scaled;
    };
    const IntPoint c{10, 20};
    // (13, 17) is offset (3, -3) from the centre; halved that is (1.5, -1.5), giving 11.5 and
    // 18.5, which round up to 12 and 19. A factor of -0.5 sends (100, 100) to (-50, -50) about the
    // centre.
    const Case cases[] = {
        {{13, 17}, 0.5, {12, 19}}, {{7, 23}, 0.5, {9, 22}},  {{110, 120}, 0.0, {10, 20}},
        {{110, 120}, -0.5, {-40, -30}}, {{110, 120}, 1.25, {135, 145}},
    };
    for (const Case& k : cases) EXPECT_EQ(scalePoint(c, k.p, k.s), k.scaled) << k.p.x << " " << k.s;
}

TEST(DragMath, PointsNearTheEndsOfTheRangeAreKeptInRange) {
    const IntPoint lo{-2147483647 - 1, -2147483647 - 1}, hi{2147483647, 2147483647};
    EXPECT_EQ(scalePoint(lo, hi, 2.0), hi);
    // Results too large to fit are clamped, to -2147483647 on the low side.
    EXPECT_EQ(scalePoint(hi, lo, 3.0), (IntPoint{-2147483647, -2147483647}));
    // A NaN factor must still give a defined result, 0 here.
    EXPECT_EQ(scaleCoordinate(0, 5, std::nan("")), 0);
    for (int32_t theta : {0, 8192, 16384, 40000}) {
        const IntPoint a = turnPointPreview(lo, hi, theta), b = turnPointCommit(hi, lo, theta);
        EXPECT_GE(a.x, -2147483647);
        EXPECT_GE(b.y, -2147483647);
    }
}

// A press at pixel (100, 100) with the hit point (64, 64, 0); each step is where the pointer and
// the hit point went next. A drag by the hit point starts once the pointer has gone four pixels
// along an axis and the hit point is not the press's; one by the rows once the pointer has gone
// four pixels. Started, it stays started.
TEST(DragMath, ADragStartsPastFourPixelsAndOnceItsHitPointHasLeftThePress) {
    struct Step {
        int32_t x, y;
        IntPoint hit;
        int32_t hitZ;
    };
    struct Case {
        const char* what;
        bool byRows, sideView;
        std::vector<Step> steps;
        bool started;
    };
    const Case cases[] = {
        {"a wobble of three pixels across a grid line",
         false,
         false,
         {{103, 100, {128, 64}, 0}, {97, 102, {0, 64}, 0}, {100, 97, {64, 0}, 0}},
         false},
        {"four pixels, the hit point still the press's",
         false,
         false,
         {{104, 100, {64, 64}, 0}},
         false},
        {"four pixels down, the hit point moved", false, false, {{100, 96, {64, 128}, 0}}, true},
        {"past the threshold, then back within it with the hit point moved",
         false,
         false,
         {{110, 100, {64, 64}, 0}, {101, 100, {128, 64}, 0}},
         true},
        {"out and back onto the press's hit point stays started",
         false,
         false,
         {{140, 100, {192, 64}, 0}, {100, 100, {64, 64}, 0}},
         true},
        {"by the rows, four pixels with the hit point the press's",
         true,
         false,
         {{100, 104, {64, 64}, 0}},
         true},
        {"by the rows, three pixels", true, false, {{100, 103, {64, 64}, 0}}, false},
        {"side view: the height alone moved past the threshold",
         false,
         true,
         {{100, 105, {64, 64}, -1024}},
         true},
        {"plan: the height is no part of the hit point",
         false,
         false,
         {{100, 105, {64, 64}, -1024}},
         false},
        {"a pointer at the far ends of the range",
         false,
         false,
         {{-2147483647 - 1, 2147483647, {64, 64}, 0}, {2147483647, 0, {0, 0}, 0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragPoints drag;
        // Set beforehand so the test shows that notePress clears an earlier drag.
        drag.started = 1;  // a drag before this press
        notePress(drag, 100, 100, {64, 64}, 0);
        // Chooses which test starts the drag: by rows, the pointer's distance alone counts;
        // otherwise the hit point must also differ from the press's. The side view also counts its
        // height.
        noteDragMeasure(drag, c.byRows);
        EXPECT_FALSE(dragStarted(drag));
        // The far-range steps check that pixel distances from the press are found without
        // overflow.
        for (const Step& s : c.steps) noteDragMotion(drag, s.x, s.y, s.hit, s.hitZ, c.sideView);
        EXPECT_EQ(dragStarted(drag), c.started);
    }
}

}  // namespace
}  // namespace korvel::test
