/*
 * Drives sampleLiveInput, sampleKey and lockToAxis through a HeadlessPlatform whose keys, buttons,
 * pointer and clock each test sets by hand. It then checks what lands in InputState and in the
 * platform's list of pointer warps. Each rig is stepped one frame at a time, so repeat counts,
 * earlier pointer positions and the axis-lock position carry from frame to frame. The cases cover
 * auto-repeat timing, the wrap of the tick count, which key codes count as typed, the flipped
 * pointer Y, the pointer read at a button's change, and the plain and affine axis lock.
 */
#include "app/InputSampling.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ui/InputState.h"
#include "views/Settings.h"
#include "platform/HeadlessPlatform.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

// Members are built in declaration order, so dir exists before platform takes its path.
struct SamplingRig {
    TempFolder dir;
    HeadlessPlatform platform{dir.path()};
    InputState in;
    Settings settings;
    PointerPos anchor;

    // The last argument is a base tick that is taken from the clock. With 0, frameTime equals the
    // clock.
    void frame() { sampleLiveInput(in, anchor, settings, platform, 0); }
};

// Frames come every 10 ms with A held from 0. With repeatStart 500 and repeatDelay 50 the press
// shows at 0, then at 500, 550 and 600. That makes three repeats after the first press.
TEST(InputSampling, PressThenAutoRepeatAfterStartThenEveryDelay) {
    SamplingRig r;
    r.settings.repeatStart = 500;
    r.settings.repeatDelay = 50;
    std::vector<int32_t> pressedAt;
    r.platform.setKeyDown('A', true);
    for (int32_t t = 0; t <= 600; t += 10) {
        r.platform.setClock(uint32_t(t));
        r.frame();
        if (r.in.keyPressed['A']) pressedAt.push_back(t);
        EXPECT_EQ(r.in.keyDownTime['A'], t);
    }
    EXPECT_EQ(pressedAt, (std::vector<int32_t>{0, 500, 550, 600}));
    EXPECT_EQ(r.in.keyRepeatCount['A'], 3);
    EXPECT_TRUE(keyIsDown(r.in.keyStates['A']));
    // Slot 256 + key holds the key's state from the frame before, which was also down here.
    EXPECT_TRUE(keyIsDown(r.in.keyStates[256 + 'A']));

    // On the release frame the press flag, held time and repeat count all drop to zero at once.
    r.platform.setKeyDown('A', false);
    r.frame();
    EXPECT_EQ(r.in.keyPressed['A'], 0);
    EXPECT_EQ(r.in.keyDownTime['A'], 0);
    EXPECT_EQ(r.in.keyRepeatCount['A'], 0);
    EXPECT_TRUE(keyIsDown(r.in.keyStates[256 + 'A'])) << "the previous frame's state is kept";
}

TEST(InputSampling, FrameTimeWrapsWithTheTickCount) {
    SamplingRig r;
    r.settings.repeatStart = 500;
    r.platform.setClock(5);
    // frameTime is the clock less the base, modulo 2^32. So 5 - (2^32 - 5) wraps to 10.
    sampleLiveInput(r.in, r.anchor, r.settings, r.platform, UINT32_MAX - 4);
    EXPECT_EQ(r.in.frameTime, 10);
    // A key held across the wrap of frameTime still repeats on time.
    r.platform.setKeyDown('B', true);
    // The key goes down 100 ms short of INT32_MAX, so the next readings are negative as int32_t.
    r.in.frameTime = INT32_MAX - 100;
    sampleKey(r.in, 'B', kKeyDownBit, 500, 50);
    // This is 499 ms after the key went down across the wrap, one short of repeatStart 500, so no
    // press yet.
    r.in.frameTime = int32_t(uint32_t(INT32_MAX) + 399u);
    sampleKey(r.in, 'B', kKeyDownBit, 500, 50);
    EXPECT_EQ(r.in.keyPressed['B'], 0);
    // At 500 ms the repeat fires, which shows the held time is taken as a wrapped difference.
    r.in.frameTime = int32_t(uint32_t(INT32_MAX) + 400u);
    sampleKey(r.in, 'B', kKeyDownBit, 500, 50);
    EXPECT_EQ(r.in.keyPressed['B'], 1);
}

// The codes marked false still record a press in keyPressed but never set keyPressedThisFrame.
TEST(InputSampling, ModifiersNeverCountAsTypedKeys) {
    struct Case {
        int key;
        bool typed;
    };
    for (const Case c : {Case{16, false},
                         {17, false},
                         {160, false},
                         {163, false},
                         {1, false},
                         {4, false},
                         {255, false},
                         {18, true},
                         {164, true},
                         {'Q', true},
                         {32, true}}) {
        SCOPED_TRACE(c.key);
        // A new rig for each case keeps one key's held state out of the next case.
        SamplingRig r;
        r.platform.setKeyDown(c.key, true);
        r.frame();
        EXPECT_EQ(r.in.keyPressedThisFrame, c.typed);
        EXPECT_EQ(r.in.keyPressed[size_t(c.key)], 1) << "every key gets its press";
        // The key is still held on this second frame, so keyPressedThisFrame must clear.
        r.frame();
        EXPECT_EQ(r.in.keyPressedThisFrame, 0) << "only the frame it goes down";
    }
}

// mouseY is 599 minus the platform's y: 0 gives 599, 20 gives 579 and 40 gives 559. The two
// earlier positions shift back one slot each frame.
TEST(InputSampling, PointerYIsFlippedAndTheLastThreePositionsKept) {
    SamplingRig r;
    r.platform.setPointer(0, 0);
    r.frame();
    EXPECT_EQ(r.in.mouseX, 0);
    EXPECT_EQ(r.in.mouseY, 599);
    r.platform.setPointer(10, 20);
    r.frame();
    r.platform.setPointer(30, 40);
    r.frame();
    EXPECT_EQ(r.in.mouseX, 30);
    EXPECT_EQ(r.in.mouseY, 559);
    EXPECT_EQ(r.in.prevMouseX, 10);
    EXPECT_EQ(r.in.prevMouseY, 579);
    EXPECT_EQ(r.in.prevMouseX2, 0);
    EXPECT_EQ(r.in.prevMouseY2, 599);
    // Without the axis lock the pointer is never warped.
    EXPECT_TRUE(r.platform.warps().empty());
}

// A frame whose button went down or came up reads the pointer where it did, though the pointer
// went on before the frame; the frame after reads the pointer where it is. Locked to an axis,
// the place of the button is locked too, but the pointer, gone on, is not moved back to it.
TEST(InputSampling, AFrameWhoseButtonChangedReadsThePointerWhereItDid) {
    SamplingRig r;
    r.platform.setPointer(100, 100);
    r.frame();
    r.platform.setPointer(160, 100);
    // The button event sits at (100, 100) while the live pointer is already at 160.
    r.platform.setButtonDownAt(1, true, {100, 100});
    r.frame();
    EXPECT_EQ(r.in.mouseX, 100);
    // Once the queued events are processed, the next frame reads the live pointer again.
    r.platform.processEvents();
    r.frame();
    EXPECT_EQ(r.in.mouseX, 160);

    r.platform.setKeyDown(kAxisLockKey, true);
    r.platform.setPointer(170, 140);
    r.platform.setButtonDownAt(1, false, {164, 101});  // 4 right, 1 down: only the horizontal
    r.frame();
    EXPECT_EQ(r.in.mouseX, 164);
    EXPECT_EQ(r.in.mouseY, 599 - 100);
    // Both the live pointer and the locked place have moved on, so no warp is made.
    EXPECT_TRUE(r.platform.warps().empty());
}

TEST(InputSampling, AxisLockFollowsTheLockedPosition) {
    SamplingRig r;
    r.platform.setPointer(100, 100);
    r.frame();
    r.platform.setKeyDown(kAxisLockKey, true);
    // The warp is in the platform's unflipped coordinates, while mouseY is flipped.
    r.platform.setPointer(110, 103);  // 10 right, 3 down: only the horizontal motion stays
    r.frame();
    EXPECT_EQ(r.in.mouseX, 110);
    EXPECT_EQ(r.in.mouseY, 599 - 100);
    ASSERT_EQ(r.platform.warps().size(), 1u);
    EXPECT_EQ(r.platform.warps()[0].x, 110);
    EXPECT_EQ(r.platform.warps()[0].y, 100);
    // The move is now measured from (110, 100). Here the vertical wins, so x stays at 110.
    r.platform.setPointer(115, 108);  // from the locked position: 5 right, 8 down
    r.frame();
    EXPECT_EQ(r.in.mouseX, 110);
    EXPECT_EQ(r.in.mouseY, 599 - 108);
}

// The 16.16 step of a short affine axis comes from the integer nearest to its length: the
// axis (4, 4), 5.66 long, takes 6, so a diagonal move of (10, 10) is locked to (9, 9).
TEST(InputSampling, AffineAxisLockTakesTheNearestIntegerLength) {
    SamplingRig r;
    r.settings.affineGridMode = 1;
    r.settings.affineGridXx = 4;
    r.settings.affineGridYx = 4;
    r.settings.affineGridXy = -4;
    r.settings.affineGridYy = 4;
    r.platform.setPointer(100, 100);
    r.frame();
    r.platform.setKeyDown(kAxisLockKey, true);
    r.platform.setPointer(110, 110);
    r.frame();
    // The single warp puts the pointer on the locked point (109, 109), and mouseY is its flip, 599
    // - 109.
    ASSERT_EQ(r.platform.warps().size(), 1u);
    EXPECT_EQ(r.platform.warps()[0].x, 109);
    EXPECT_EQ(r.platform.warps()[0].y, 109);
    EXPECT_EQ(r.in.mouseX, 109);
    EXPECT_EQ(r.in.mouseY, 599 - 109);
}

TEST(InputSampling, AxisLockCases) {
    struct Case {
        const char* name;
        int32_t mode, xx, xy, yx, yy;
        PointerPos to;  // from the anchor (100, 100)
        PointerPos expected;
        int32_t slack = 0;  // how far x may fall short where the axis has no exact 16.16 step
    };
    // The axis fields follow the order mode, xx, xy, yx, yy, which is the order the loop copies
    // them into Settings.
    const Case cases[] = {
        {"plain, horizontal wins", 0, 0, 0, 0, 0, {110, 103}, {110, 100}},
        {"plain, a tie keeps the vertical", 0, 0, 0, 0, 0, {105, 105}, {100, 105}},
        {"unit axes lock like the plain lock", 1, 1, 0, 0, 1, {110, 103}, {110, 100}},
        {"unit axes, a tie keeps the vertical", 1, 1, 0, 0, 1, {105, 105}, {100, 105}},
        {"1024 axes", 1, 1024, 0, 0, 1024, {97, 120}, {100, 120}},
        {"a diagonal axis", 1, 1024, 0, 1024, 1024, {110, 111}, {110, 110}},
        {"a zero axis is never chosen", 1, 0, 0, 0, 1024, {130, 101}, {100, 101}},
        {"both axes zero: the plain lock", 1, 0, 0, 0, 0, {130, 101}, {130, 100}},
        {"squares that wrap 32 bits", 1, 50000, 0, 0, 50000, {110, 103}, {110, 100}, 3},
        {"an axis longer than 16.16", 1, 70000, 0, 0, 70000, {110, 103}, {110, 100}},
        {"extreme components",
         1,
         INT32_MIN,
         INT32_MAX,
         INT32_MAX,
         INT32_MIN,
         {110, 103},
         {104, 96},
         1},
        {"no motion", 1, 1, 0, 0, 1, {100, 100}, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        s.affineGridMode = c.mode;
        s.affineGridXx = c.xx;
        s.affineGridXy = c.xy;
        s.affineGridYx = c.yx;
        s.affineGridYy = c.yy;
        // lockToAxis is called straight from the anchor (100, 100), with no platform or frame.
        const PointerPos p = lockToAxis(c.to, {100, 100}, s);
        // A slack of 0 demands an exact match. Only the wrap and extreme-component rows allow a
        // few units.
        EXPECT_LE(std::abs(p.x - c.expected.x), c.slack);
        EXPECT_LE(std::abs(p.y - c.expected.y), c.slack);
    }
}

}  // namespace
}  // namespace korvel
