/*
 * Tests particle motion and drawing, the firework show, and tooltips. It runs stepParticles and
 * stepFireworkShow on a rig's editor and then checks particle fields, pixels, or how many random
 * values were drawn. The random counts are checked with drawsBetween or by replaying randomSingle
 * on a copy of the state. Particles are written as {x, y, vx, vy, shade}; x runs 0..799 and y
 * counts upward, so low y is the bottom of the screen. The tooltip tests check tooltipBox
 * placement alone and then drawTooltip's pixels.
 */
#include "app/ParticleShow.h"

#include <gtest/gtest.h>

#include "app/FrameChrome.h"
#include "support/ChromeRig.h"
#include "support/RandomDraws.h"

namespace korvel {
namespace {

using test::ChromeRig;
using test::drawsBetween;

struct Sparks : ChromeRig {
    Particles& list = ed->particles;
    // The vector and particleCount are set together because the step code reads the count, not the
    // vector size.
    void set(std::initializer_list<Particle> ps) {
        list.particles.assign(ps);
        list.particleCount = int32_t(ps.size());
    }
};

TEST(ParticleShow, LifeAndSpeedColours) {
    struct Case {
        int32_t life, colour;
    };
    // Fresh particles (life 193..208) show in 71 or 83; the last ones in 0 to 4.
    for (const Case c : {Case{193, 71}, Case{207, 71}, Case{208, 83}, Case{80, 125},
                         Case{159, 92}, Case{160, 93}, Case{176, 70}, Case{4 * 16, 4},
                         Case{0, 0}, Case{16 * 300, 44}, Case{-16, 255}})
        EXPECT_EQ(lifeColour(c.life), c.colour) << c.life;
    // Speed cases map a velocity pair to a colour; the 1e30 pair and a negative vx check results
    // at the edges of the range.
    struct Speed {
        float vx, vy;
        int32_t colour;
    };
    for (const Speed s : {Speed{0, 0, 8}, Speed{3, 4, 20}, Speed{0, 11.5f, 112}, Speed{12, 0, 110},
                          Speed{1e30f, 1e30f, 8}, Speed{-1, 0, 128}})
        EXPECT_EQ(speedColour(s.vx, s.vy), s.colour) << s.vx << " " << s.vy;
}

TEST(ParticleShow, RemovalThroughTheBottomVisitsTheMovedSlotOnce) {
    Sparks s;
    s.ed->settings.sparkMode = 0;
    // Slot 0 falls out; the last particle moves into it and is moved exactly once.
    s.set({{100, 0.5f, 0, 0, 50}, {200, 300, 1, 0, 50}, {300, 300, 2, 0, 50}});
    stepParticles(*s.ed);
    ASSERT_EQ(s.list.particleCount, 2);
    // The moved particle advances once by its vx 2, from 300 to 302, and slot 1 moves from 200 to
    // 201; shade drops from 50 to 49.
    EXPECT_FLOAT_EQ(s.list.particles[0].x, 302);
    EXPECT_FLOAT_EQ(s.list.particles[1].x, 201);
    EXPECT_EQ(s.list.particles[0].shade, 49);
}

TEST(ParticleShow, SidesBounceAndTheTopKeepsTheParticle) {
    Sparks s;
    s.ed->settings.sparkMode = 0;
    s.set({{0.5f, 300, -3, 0, 10}, {799.5f, 300, 3, 0, 10}, {400, 650, 0, 1, 10}});
    stepParticles(*s.ed);
    ASSERT_EQ(s.list.particleCount, 3);
    // Put back at column 1 and 798 with the speed reversed and divided by 1.5, then moved.
    EXPECT_FLOAT_EQ(s.list.particles[0].vx, 2.0f / 1.01f);
    EXPECT_FLOAT_EQ(s.list.particles[0].x, 3);
    EXPECT_FLOAT_EQ(s.list.particles[1].vx, -2.0f / 1.01f);
    // On the right side the particle is put back at 798 and moves by -2 to 796.
    EXPECT_FLOAT_EQ(s.list.particles[1].x, 796);
    EXPECT_FLOAT_EQ(s.list.particles[2].y, 651);
    EXPECT_EQ(s.px(400, 599), 0) << "above the top: not drawn";
}

TEST(ParticleShow, DrawnAsAStreakInItsColour) {
    Sparks s;
    s.ed->settings.sparkMode = 0;
    s.ed->settings.smoothLines = 0;
    s.set({{100, 100, 3, 0, 200}});
    stepParticles(*s.ed);
    // 71 is the colour lifeColour gives fresh lives 193..207; without smoothing the streak covers
    // columns 100..102 on a single row.
    EXPECT_EQ(s.px(100, 100), 71);
    EXPECT_EQ(s.px(102, 100), 71);
    EXPECT_EQ(s.px(100, 101), 0);
}

TEST(ParticleShow, RandomDrawsPerModeAndModesBeyondTwoStillMove) {
    Sparks s;
    struct Case {
        uint8_t mode;
        int32_t draws;  // per particle drawn inside the screen
    };
    // Mode 1 draws two values per particle and mode 2 draws one; modes 0, 3 and 255 draw none.
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 1}, Case{3, 0}, Case{255, 0}}) {
        s.ed->settings.sparkMode = c.mode;
        s.set({{100, 100, 1, 1, 100}, {200, 200, 1, 1, 100}});
        const Random before = s.ed->random;
        stepParticles(*s.ed);
        EXPECT_EQ(drawsBetween(before, s.ed->random, 100), 2 * c.draws) << int(c.mode);
        EXPECT_NE(s.list.particles[0].x, 100) << int(c.mode) << " moves";
    }
    // Mode 5 falls out of the list like mode 0.
    s.ed->settings.sparkMode = 5;
    s.set({{400, 300, 0, 0, 100}});
    // With no starting speed the particle still leaves the list within 400 steps.
    for (int32_t f = 0; f < 400 && s.list.particleCount > 0; ++f) stepParticles(*s.ed);
    EXPECT_EQ(s.list.particleCount, 0);
}

TEST(ParticleShow, ManyParticlesAtExtremePositions) {
    Sparks s;
    const float big = 3.0e38f, inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Particle> ps;
    // The 11 values cover huge, infinite and NaN positions and speeds, and the 100000 shades run
    // from -50000 upward.
    const float values[] = {-big, -1, 0, 1, 400, 798.9f, 799, big, inf, -inf, nan};
    for (int32_t i = 0; i < 100000; ++i) {
        const float x = values[size_t(i) % 11], y = values[size_t(i / 11) % 11];
        ps.push_back({x, y, values[size_t(i / 121) % 11], values[size_t(i / 1331) % 11], i - 50000});
    }
    for (const uint8_t mode : {0, 1, 2, 7}) {
        s.ed->settings.sparkMode = mode;
        s.list.particles = ps;
        s.list.particleCount = int32_t(ps.size());
        stepParticles(*s.ed);
        // Whatever the mode, a step must never grow the list.
        EXPECT_LE(s.list.particleCount, 100000);
    }
}

TEST(ParticleShow, ShowDrawsItsPatternOnlyAtFrameZeroAndLasts200Frames) {
    Sparks s;
    Editor& ed = *s.ed;
    // Frame 0 picks the pattern from one random draw, and each frame then counts up until it stops
    // at 200.
    ed.settings.showSparks = 0;  // adds nothing, but counts its frames all the same
    s.list.screenEffectFrame = 0;
    s.list.particleCount = 0;
    Random before = ed.random;
    stepFireworkShow(ed);
    EXPECT_EQ(s.list.screenEffectFrame, 1);
    const FireworkPattern pattern = s.list.showPattern;
    Random expected = before;
    // A copy of the state taken before the step replays that one draw: floor(10 * r) picks one of
    // the 10 patterns.
    EXPECT_EQ(pattern, FireworkPattern(safeFloor(double(randomSingle(expected)) * 10)));
    for (int32_t f = 1; f < 250; ++f) stepFireworkShow(ed);
    EXPECT_EQ(s.list.screenEffectFrame, 200);
    EXPECT_EQ(s.list.particleCount, 0);
    EXPECT_EQ(s.list.showPattern, pattern);
}

TEST(ParticleShow, PatternFourDrawsItsHeightsInTableOrder) {
    Sparks s;
    Editor& ed = *s.ed;
    ed.settings.showSparks = 1;
    s.list.screenEffectFrame = 5;
    // SideSprays at frame 5 adds four particles: two at x 1 and two at x 798.
    s.list.showPattern = FireworkPattern::SideSprays;
    s.list.particleCount = 0;
    Random r = ed.random;
    stepFireworkShow(ed);
    ASSERT_EQ(s.list.particleCount, 4);
    // Each height is drawn just before its particle, whose kind 3 then draws two values.
    for (int32_t k = 0; k < 4; ++k) {
        // Each height is floor(600 * r) from the next draw; then two draws follow for the particle
        // itself.
        const int32_t y = safeFloor(600 * double(randomSingle(r)));
        EXPECT_FLOAT_EQ(s.list.particles[size_t(k)].y, float(y)) << k;
        EXPECT_FLOAT_EQ(s.list.particles[size_t(k)].x, k < 2 ? 1.0f : 798.0f);
        for (int32_t d = 0; d < 2; ++d) (void)randomSingle(r);
    }
    // Replaying all twelve draws must end on exactly the editor's state, so nothing else drew a
    // value.
    EXPECT_EQ(r.randomState, ed.random.randomState);
}

TEST(ParticleShow, EveryPatternAddsItsParticles) {
    Sparks s;
    Editor& ed = *s.ed;
    ed.settings.showSparks = 1;
    // Particles added in one step at frame 20, indexed by pattern.
    const int32_t perFrame[10] = {2, 2, 2, 2, 4, 2, 3, 3, 4, 2};
    for (int32_t p = 0; p < 10; ++p) {
        s.list.particleCount = 0;
        s.list.showPattern = FireworkPattern(p);
        s.list.screenEffectFrame = 20;
        stepFireworkShow(ed);
        EXPECT_EQ(s.list.particleCount, perFrame[p]) << p;
    }
}

TEST(ParticleShow, TooltipBoxInEachQuadrantAndAtTheEdges) {
    struct Case {
        int32_t mx, my, w;
        TooltipBox box;
    };
    // For cursor (100, 100) and width 50: left = 100 + 5, right = left + 50 + 5, bottom = 100 + 4,
    // top = bottom + 14. Boxes in the upper half have their top 10 below the cursor.
    const Case cases[] = {
        {100, 100, 50, {105, 104, 160, 118}},    // lower left: right of and above the cursor
        {500, 100, 50, {440, 104, 495, 118}},    // lower right: to the left
        {100, 400, 50, {105, 376, 160, 390}},    // upper half: below the cursor
        {500, 400, 50, {440, 376, 495, 390}},
        {390, 100, 700, {94, 104, 799, 118}},    // wide text left of 400: shifted to end at 799
        {410, 100, 700, {0, 104, 705, 118}},     // to the left beyond 0: shifted right
        {100, 590, 50, {105, 566, 160, 580}},
        {100, 10, 50, {105, 14, 160, 28}},
        {100, -100, 50, {105, 0, 160, 14}},      // below the screen: moved up
        {100, 700, 50, {105, 585, 160, 599}},  // above the screen: moved down
    };
    for (const Case& c : cases) {
        const TooltipBox b = tooltipBox(c.mx, c.my, c.w);
        EXPECT_EQ(b.left, c.box.left) << c.mx << "," << c.my;
        EXPECT_EQ(b.bottom, c.box.bottom) << c.mx << "," << c.my;
        EXPECT_EQ(b.right, c.box.right) << c.mx << "," << c.my;
        EXPECT_EQ(b.top, c.box.top) << c.mx << "," << c.my;
    }
}

TEST(ParticleShow, TooltipDrawsABorderedTintedBoxAndSkipsTooWideTexts) {
    Sparks s;
    Editor& ed = *s.ed;
    ed.input.mouseX = 100;
    ed.input.mouseY = 100;
    ed.app.tooltipText = "Undo";
    s.clearScreen(40);
    drawTooltip(ed);
    const int32_t w = propTextWidth(ed.fonts, "Undo");
    // The border corners are the box corners (105, 104) and (110 + w, 118), drawn in 0.
    EXPECT_EQ(s.px(105, 104), 0);
    EXPECT_EQ(s.px(110 + w, 118), 0);
    const auto& blend = ed.colorTables.blendTable;
    // The inside is the background 40 blended twice with itself and then tinted through blend row
    // 83.
    const uint8_t inner = blend[83 * 256 + blend[size_t(40) * 256 + blend[40 * 256 + 40]]];
    EXPECT_EQ(s.px(106, 117), inner);
    EXPECT_TRUE(s.shows("Undo", 108, 106, 0, &drawPropText));

    s.clearScreen(40);
    // A 10000-character text does not fit, so no pixel of row 110 changes.
    ed.app.tooltipText = std::string(10000, 'W');
    drawTooltip(ed);
    for (int32_t x = 0; x < 800; ++x) EXPECT_EQ(s.px(x, 110), 40);
    // Mouse positions at and beyond the screen and the 32-bit limits must draw without error.
    for (const int32_t m : {-2147483647 - 1, -1, 0, 799, 800, 2147483647}) {
        ed.input.mouseX = m;
        ed.input.mouseY = m;
        ed.app.tooltipText = "x";
        drawTooltip(ed);
    }
}

}  // namespace
}  // namespace korvel
