// The sparks toy: pair forces in both modes, the mouse's pull, the walls, the drawing of each
// ball, and balls whose numbers would make a step divide by zero or run off to infinity.
#include "pages/SparksToy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "support/DrawFixtures.h"
#include "pages/ToolPanels.h"

namespace korvel {
namespace {

// Palette index the canvas starts with; any pixel still holding it counts as unchanged in the
// drawing checks.
constexpr uint8_t kClear = 3;

// Keeps the state on the heap; the constructor fills the shade picture that ball drawing reads,
// then clears the canvas.
struct SparkRig {
    test::DrawRig draw;
    std::unique_ptr<SparksToyState> s = std::make_unique<SparksToyState>();
    SparkRig() {
        buildSparkShadeImage(s->sparkShadeImage);
        draw.clear(kClear);
    }
    void ball(int32_t i, double x, double y, double mass, double diameter, double vx = 0,
              double vy = 0) {
        // The value stored in sparkRadius is used as a diameter: the walls keep a centre half of
        // it from each edge.
        s->sparkX[i] = x, s->sparkY[i] = y, s->sparkMass[i] = mass, s->sparkRadius[i] = diameter;
        s->sparkVelX[i] = vx, s->sparkVelY[i] = vy;
    }
    // An empty pointer has no button held, so there is no mouse pull.
    void step(const SparkPointer& mouse = {}) { stepSparkBalls(draw.canvas, *s, mouse); }
};

// A plain transcription of the rules, with the balls as a list of structs.
struct RefBall {
    // fx and fy collect one step's forces; m is mass and d diameter.
    double x, y, vx, vy, fx, fy, m, d;
};
// Two passes: first each ball in index order sums forces from all others, takes the mouse pull, is
// clamped to the walls and gets its new velocity; then every ball moves and is clamped again. In
// collision mode pair moves apply at once, so later balls see earlier balls' new positions and
// index order changes the result.
void referenceStep(std::vector<RefBall>& b, bool attract, bool damping, const SparkPointer& mouse) {
    auto walls = [](RefBall& p) {
        // Play area x 0..799 and y 128..583, inset by half a diameter; a ball past an edge is put
        // on it and its speed along that axis is reversed and halved.
        if (p.y < p.d / 2 + 128) p.y = p.d / 2 + 128, p.vy = -p.vy / 2;
        if (p.y > 583 - p.d / 2) p.y = 583 - p.d / 2, p.vy = -p.vy / 2;
        if (p.x < p.d / 2) p.x = p.d / 2, p.vx = -p.vx / 2;
        if (p.x > 799 - p.d / 2) p.x = 799 - p.d / 2, p.vx = -p.vx / 2;
    };
    for (size_t i = 0; i < b.size(); ++i) {
        RefBall& a = b[i];
        a.fx = a.fy = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            if (j == i) continue;
            RefBall& o = b[j];
            const double d = std::hypot(o.x - a.x, o.y - a.y);
            // Balls within 0.001 of each other exert nothing, which keeps d out of the divisors.
            if (d <= 0.001) continue;
            const double ux = (o.x - a.x) / d, uy = (o.y - a.y) / d, R = (a.d + o.d) / 2;
            if (attract) {
                // Pull at long range, push at short: with R = 6 the bracket is about +0.0012 at d
                // = 100 but about -0.012 at d = 12, changing sign at d = R/(√2 - 1) ≈ 2.41 R; the
                // other's mass over this one's scales it.
                const double F = (32 / ((d + R) * (d + R)) - 16 / (d * d)) * o.m / a.m;
                // Overlapping balls keep only 90 percent of their velocity relative to the other.
                if (R >= d) a.vx = o.vx + 0.9 * (a.vx - o.vx), a.vy = o.vy + 0.9 * (a.vy - o.vy);
                a.fx += F * ux, a.fy += F * uy;
            } else {
                // g is the surface gap, negative when overlapping; pairs whose masses sum to
                // within 1e-5 of zero are skipped.
                const double g = d - R, M = a.m + o.m;
                if (std::abs(M) <= 0.00001) continue;
                // Overlapping pairs separate along the unit vector; apart, it is divided by d², so
                // a gap of 16 at d = 20 moves each ball 16 / 400 / 2 = 0.02 toward the other.
                const double nx = R > d ? ux : ux / (d * d), ny = R > d ? uy : uy / (d * d);
                // Both balls move, and since j runs over every other ball, each pair is handled
                // twice per pass.
                a.x += nx * g / 2, a.y += ny * g / 2;
                a.vx += nx * g * o.m / M * 0.1, a.vy += ny * g * o.m / M * 0.1;
                o.x -= nx * g / 2, o.y -= ny * g / 2;
                o.vx -= nx * g * a.m / M * 0.1, o.vy -= ny * g * a.m / M * 0.1;
            }
        }
        if (mouse.leftHeld && !(a.x == mouse.x && a.y == mouse.y)) {
            // Offsets are rounded to single precision before the distance is taken; the direction
            // below uses the double offsets.
            const float dx = float(mouse.x - a.x), dy = float(mouse.y - a.y);
            const double d = std::sqrt(dx * dx + dy * dy);
            double F = 0;
            // No pull within 10 of the pointer; shift makes the constants 16 times larger. The
            // bracket is negative between 10 and 8/(√2 - 1) ≈ 19.3, pushing the ball away, and
            // pulls it in beyond that.
            if (d >= 10)
                F = mouse.shiftHeld ? 256 * (2048 / ((d + 8) * (d + 8)) - 1024 / (d * d)) / a.m
                                    : 256 * (128 / ((d + 8) * (d + 8)) - 64 / (d * d)) / a.m;
            if (F != 0) a.fx += F * (mouse.x - a.x) / d, a.fy += F * (mouse.y - a.y) / d;
        }
        walls(a);
        // Force is added after the wall clamp, and the 0.99 damping applies to the sum.
        a.vx = (a.vx + a.fx) * (damping ? 0.99 : 1);
        a.vy = (a.vy + a.fy) * (damping ? 0.99 : 1);
    }
    for (RefBall& a : b) {
        a.x += a.vx, a.y += a.vy;
        walls(a);
    }
}

// Ball 2 has a negative mass, and the mouse cases cover plain and shifted pulls in both modes;
// after 100 steps every coordinate and velocity must match the reference.
TEST(SparksToy, ThreeBallsFollowThePlainRulesFor100Steps) {
    struct Case {
        bool attract, damping;
        SparkPointer mouse;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {}},
        {false, true, {300, 400, true, false}},
        {true, true, {500, 300, true, true}},
        {false, false, {420, 350, true, true}},
    };
    for (const Case& c : cases) {
        SparkRig r;
        std::vector<RefBall> ref = {{400, 350, 0.5, -0.2, 0, 0, 16, 4},
                                    {412, 352, 0, 0, 0, 0, 64, 8},
                                    {380, 300, 1, 1, 0, 0, -9, 3}};
        r.s->sparkCount = 3;
        r.s->sparkInteraction = c.attract;
        r.s->sparkDamping = c.damping;
        for (int32_t i = 0; i < 3; ++i)
            r.ball(i, ref[i].x, ref[i].y, ref[i].m, ref[i].d, ref[i].vx, ref[i].vy);
        for (int32_t step = 0; step < 100; ++step) {
            r.step(c.mouse);
            referenceStep(ref, c.attract, c.damping, c.mouse);
        }
        for (int32_t i = 0; i < 3; ++i) {
            // The tolerance grows with magnitude: x 400 and vx 0.5 give about 4.0e-4.
            const double tol = 1e-6 * (1 + std::abs(ref[i].x) + std::abs(ref[i].vx));
            EXPECT_NEAR(r.s->sparkX[i], ref[i].x, tol) << c.attract << c.damping << " ball " << i;
            EXPECT_NEAR(r.s->sparkY[i], ref[i].y, tol) << c.attract << c.damping << " ball " << i;
            EXPECT_NEAR(r.s->sparkVelX[i], ref[i].vx, tol) << c.attract << c.damping;
            EXPECT_NEAR(r.s->sparkVelY[i], ref[i].vy, tol) << c.attract << c.damping;
        }
    }
}

TEST(SparksToy, ForcesVanishWhereTheRulesSayNothingHappens) {
    struct Case {
        const char* what;
        uint8_t interaction;
        double x1, y1, m1, x2, y2, m2;
        SparkPointer mouse;
    };
    // Each case gives ball 0 no force: 0.0005 apart is within 0.001, 4 plus -4.000001 is -1e-6,
    // inside the 1e-5 cutoff, and (205, 307) is √74 ≈ 8.6 from (200, 300).
    const Case cases[] = {
        {"same spot, collision", 0, 300, 300, 4, 300.0005, 300, 4, {}},
        {"same spot, attraction", 1, 300, 300, 4, 300, 300.001, 4, {}},
        {"masses summing to zero", 0, 300, 300, 4, 320, 300, -4.000001, {}},
        // The other ball's mass cancels this one's: the pair does not collide.
        {"mouse on the centre", 0, 200, 300, 4, 600, 500, -4, {200, 300, true, false}},
        {"mouse within 10", 0, 200, 300, 4, 600, 500, -4, {205, 307, true, true}},
        // The mouse sits on the other ball's centre, so that one takes no mouse force.
        {"massless ball", 1, 300, 300, 0, 320, 300, 4, {320, 300, true, false}},
        {"negative zero mass", 1, 300, 300, -0.0, 320, 300, 4, {320, 300, true, false}},
        {"mass not a number",
         1,
         300,
         300,
         std::numeric_limits<double>::quiet_NaN(),
         320,
         300,
         4,
         {320, 300, true, false}},
    };
    for (const Case& c : cases) {
        SparkRig r;
        r.s->sparkCount = 2;
        r.s->sparkInteraction = c.interaction;
        r.ball(0, c.x1, c.y1, c.m1, 4);
        r.ball(1, c.x2, c.y2, c.m2, 4);
        r.step(c.mouse);
        EXPECT_EQ(r.s->sparkVelX[0], 0) << c.what;
        EXPECT_EQ(r.s->sparkVelY[0], 0) << c.what;
        EXPECT_EQ(r.s->sparkX[0], c.x1) << c.what;
        EXPECT_EQ(r.s->sparkY[0], c.y1) << c.what;
        // A ball without a usable mass exerts nothing on the other either.
        if (!(c.m1 != 0 && std::isfinite(c.m1))) EXPECT_EQ(r.s->sparkVelX[1], 0) << c.what;
    }
}

// Diameter 10 and no other ball: the first case moves to 135 - 10 = 125, below 133, so y becomes
// 133 and vy 5; the right case reaches 810, past 794, so x becomes 794 and vx -10.
TEST(SparksToy, WallsSendBallsBackAtHalfSpeed) {
    struct Case {
        double x, y, vx, vy;
        double wantX, wantY, wantVx, wantVy;
    };
    const Case cases[] = {
        {400, 135, 0, -10, 400, 133, 0, 5},   // lower edge: diameter 10, bound 128 + 5
        {400, 575, 0, 12, 400, 578, 0, -6},   // upper edge 583 - 5
        {8, 300, -4, 0, 5, 300, 2, 0},        // left edge
        {790, 300, 20, 0, 794, 300, -10, 0},  // right edge 799 - 5
    };
    for (const Case& c : cases) {
        SparkRig r;
        r.s->sparkCount = 1;
        r.ball(0, c.x, c.y, 1, 10, c.vx, c.vy);
        r.step();
        EXPECT_EQ(r.s->sparkX[0], c.wantX);
        EXPECT_EQ(r.s->sparkY[0], c.wantY);
        EXPECT_EQ(r.s->sparkVelX[0], c.wantVx);
        EXPECT_EQ(r.s->sparkVelY[0], c.wantVy);
    }
}

TEST(SparksToy, BallsAreDrawnFromTheShadePictureCutToTheMapView) {
    SparkRig r;
    r.s->sparkCount = 1;
    r.s->sparkColors[0] = 2;
    // Diameter 64 at (300.7, 300.2): box 268..332 x 268..332; the picture is read 1:1.
    r.ball(0, 300.7, 300.2, 1, 64);
    // The step draws the ball; alone and at rest, it does not move.
    r.step();
    const auto& img = r.s->sparkShadeImage;
    // The picture is 65 pixels wide, indexed from the box corner; 255 marks a pixel that leaves
    // the background, and any other value p is drawn as p + 24 for colour 2.
    for (auto [c, row] : {std::pair{300, 300}, {270, 300}, {300, 331}, {268, 268}, {320, 290}}) {
        const uint8_t p = img[size_t(65 * (row - 268) + (c - 268))];
        EXPECT_EQ(r.draw.px(c, row), p == 255 ? kClear : uint8_t(p + 24)) << c << "," << row;
    }
    EXPECT_TRUE(
        test::allInside(test::changedPixels(screenView(*r.draw.fb), kClear), {268, 268, 332, 332}));

    // Diameters below 1 draw nothing; a ball larger than the view is drawn only inside it.
    for (double diameter : {0.0, 0.99, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        SparkRig small;
        small.s->sparkCount = 1;
        small.ball(0, 300, 300, 1, diameter);
        small.step();
        EXPECT_TRUE(test::changedPixels(screenView(*small.draw.fb), kClear).empty()) << diameter;
    }
    SparkRig big;
    big.s->sparkCount = 1;
    big.ball(0, 400, 350, 1, 700);
    big.step();
    // A diameter of 700 exceeds the view, so drawing must be clipped to kMapView, with the guard
    // bytes around the frame buffer untouched.
    const auto changed = test::changedPixels(screenView(*big.draw.fb), kClear);
    EXPECT_FALSE(changed.empty());
    EXPECT_TRUE(test::allInside(changed, kMapView));
    EXPECT_TRUE(big.draw.guardsIntact());
}

// A position or velocity that is not finite, or a pull that overflows, leaves the ball at rest at
// (399.5, 355.5), the middle of 0..799 and 128..583.
TEST(SparksToy, RunawayBallsAndCountsAreBroughtBack) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x, y, vx, vy, mass;
        SparkPointer mouse;
    };
    const Case cases[] = {
        {inf, 300, 0, 0, 1, {}},
        {300, -inf, 1, 1, 1, {}},
        {300, 300, nan, 0, 1, {}},
        // The mouse's pull on an all but massless ball overflows to infinity.
        {600, 400, 0, 0, std::numeric_limits<double>::denorm_min(), {100, 200, true, true}},
    };
    for (const Case& c : cases) {
        SparkRig r;
        r.s->sparkCount = 1;
        r.ball(0, c.x, c.y, c.mass, 4, c.vx, c.vy);
        r.step(c.mouse);
        EXPECT_EQ(r.s->sparkX[0], 399.5) << c.x << " " << c.y;
        EXPECT_EQ(r.s->sparkY[0], 355.5) << c.x << " " << c.y;
        EXPECT_EQ(r.s->sparkVelX[0], 0) << c.x << " " << c.y;
        EXPECT_EQ(r.s->sparkVelY[0], 0) << c.x << " " << c.y;
    }
    // A ball far beyond single precision's range takes the mouse's pull and ends inside.
    SparkRig far;
    far.s->sparkCount = 1;
    far.ball(0, 1e308, -1e308, 1, 4);
    far.step({100, 200, true, false});
    // The bounds are the walls inset by half of diameter 4: 2..797 and 130..581.
    EXPECT_GE(far.s->sparkX[0], 2);
    EXPECT_LE(far.s->sparkX[0], 797);
    EXPECT_GE(far.s->sparkY[0], 130);
    EXPECT_LE(far.s->sparkY[0], 581);
    // Counts outside 1..512 step one ball or all of them.
    for (int32_t count : {0, -5, 100000}) {
        SparkRig c;
        c.s->sparkCount = count;
        // All balls start on one spot, so no pair acts and a stepped ball moves by its velocity of
        // 1 to 301; counts 0 and -5 step only ball 0, and 100000 steps every ball up to
        // kSparkCapacity.
        for (int32_t i = 0; i < kSparkCapacity; ++i) c.ball(i, 300, 300, 1, 4, 1, 0);
        c.step();
        EXPECT_EQ(c.s->sparkX[0], 301) << count;
        EXPECT_EQ(c.s->sparkX[kSparkCapacity - 1], count > 0 ? 301 : 300) << count;
    }
}

// Crowds of balls from a seeded generator, with now and then a ball of no mass, of a mass that
// is not a number, of a negative mass, or on the spot of another: after a few steps every bit of
// every ball's state and every pixel must be what it was when these fingerprints were taken.
TEST(SparksToy, SeededCrowdsKeepEveryBitOfTheirState) {
    // want is a 64-bit fingerprint of all ball arrays and the screen after four steps.
    struct Case {
        int32_t count;
        uint8_t interaction, damping;
        SparkPointer mouse;
        uint64_t want;
    };
    const Case cases[] = {
        {512, 0, 0, {}, 8488936397795474564ull},
        {97, 0, 1, {420, 350, true, false}, 2022422513733265733ull},
        {2, 0, 0, {}, 17711272256330623048ull},
        {200, 1, 0, {300, 300, true, true}, 11819409754736257237ull},
        {513, 0, 0, {}, 14318429206519908548ull},
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The seed rises by one per case, so each case gets its own crowd.
    uint32_t seed = 11;
    for (const Case& c : cases) {
        SparkRig r;
        std::mt19937 rng(seed++);
        const auto real = [&](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        r.s->sparkCount = c.count;
        r.s->sparkInteraction = c.interaction;
        r.s->sparkDamping = c.damping;
        // Every slot up to kSparkCapacity is filled whatever the count, so the fingerprint also
        // shows which balls were left alone.
        for (int32_t i = 0; i < kSparkCapacity; ++i) {
            const double odd = real(0, 1);
            // Mass comes from the same draw: zero below 0.02, NaN up to 0.03, negative up to 0.2,
            // otherwise positive. Zero and NaN masses draw no further number, which shifts every
            // later value taken from the generator.
            const double mass = odd < 0.02   ? 0
                                : odd < 0.03 ? nan
                                : odd < 0.2  ? -real(1, 64)
                                             : real(1, 64);
            const double x = real(0, 800), y = real(120, 590), diameter = real(1, 18);
            const double vx = real(-2, 2), vy = real(-2, 2);
            r.ball(i, x, y, mass, diameter, vx, vy);
            // Above 0.97 the ball takes the previous ball's spot; such balls always have a
            // positive mass, since that branch needs odd of at least 0.2.
            if (i > 0 && odd > 0.97) {
                r.s->sparkX[i] = r.s->sparkX[i - 1];
                r.s->sparkY[i] = r.s->sparkY[i - 1];
            }
            r.s->sparkColors[i] = uint8_t(i % 7);
        }
        for (int32_t step = 0; step < 4; ++step) r.step(c.mouse);
        // FNV-1a: start from the 64-bit offset basis, then XOR in each byte and multiply by the
        // prime.
        uint64_t h = 1469598103934665603ull;
        const auto add = [&h](const void* p, size_t n) {
            for (size_t k = 0; k < n; ++k)
                h = (h ^ static_cast<const uint8_t*>(p)[k]) * 1099511628211ull;
        };
        // Every number's bits, but any NaN as one: which NaN an operation passes on is the
        // compiler's choice of operand order.
        for (const auto* a : {&r.s->sparkX, &r.s->sparkY, &r.s->sparkVelX, &r.s->sparkVelY,
                              &r.s->sparkForceX, &r.s->sparkForceY})
            for (const double v : *a) {
                const double bits = std::isnan(v) ? nan : v;
                add(&bits, sizeof bits);
            }
        // Screen bytes are hashed too, so the drawing is fingerprinted along with the physics.
        add(r.draw.fb->screen.data(), r.draw.fb->screen.size());
        EXPECT_EQ(h, c.want) << c.count << " " << int(c.interaction);
    }
}

}  // namespace
}  // namespace korvel
