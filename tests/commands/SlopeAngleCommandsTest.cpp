/*
 * Runs the slope-step commands, the sprite-turn commands and the comma and period keys in the side
 * view, each on a fresh EditCommandRig. Commands run straight through rowHandler by CommandId, by
 * a bound chord, or through fireKeyBindings with keys marked both held and pressed. Each test
 * checks the stored value, the status text built from a message number by r.msg, the sound cues,
 * and whether an undo step or a modified flag was left.
 */
#include "commands/SlopeAngleCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KeyboardDispatcher.h"
#include "platform/VirtualKeys.h"
#include "support/ChordPress.h"
#include "support/EditCommandRig.h"
#include "support/EditorRig.h"
#include "support/RowHandler.h"

namespace korvel {
namespace {

using test::EditCommandRig;

// The 512 steps clamp at the int16 ends: -32256 - 512 lands exactly on -32768, -32255 - 512 gives
// -32767, and 32256 + 512 clamps to 32767. The single steps wrap instead: 32767 + 1 becomes
// -32768.
TEST(SlopeCommands, StepsSaturateOrWrapAndKeepTheSlopeBit) {
    struct Case {
        void (*run)(Editor&);
        int32_t repeats;
        int16_t before, want;
    };
    const Case cases[] = {
        {test::rowHandler(CommandId::SlopeStep512Down), 0, -32256, -32768},
        {test::rowHandler(CommandId::SlopeStep512Down), 0, -32257, -32768},
        {test::rowHandler(CommandId::SlopeStep512Down), 0, -32255, -32767},
        {test::rowHandler(CommandId::SlopeStep512Up), 0, 32255, 32767},
        {test::rowHandler(CommandId::SlopeStep512Up), 0, 32256, 32767},
        {test::rowHandler(CommandId::SlopeStep512Up), 0, -512, 0},
        {test::rowHandler(CommandId::IncreaseSlope), 0, 32767, -32768},
        {test::rowHandler(CommandId::IncreaseSlope), 4, 32765, -32766},
        {test::rowHandler(CommandId::DecreaseSlope), 2, -32767, 32766},
        {test::rowHandler(CommandId::DecreaseSlope), 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.want);
        EditCommandRig r;
        r.twoRooms();
        r.ed->hover.hoveredSector = 1;
        r.map.sectors[1].floorheinum = c.before;
        r.map.sectors[1].floorstat = kSurfaceSloped;
        // Holding the keys for n repeats makes a single step n + 1. Four repeats give 32765 + 5 =
        // 32770, which wraps to -32766, and two repeats give -32767 - 3, which wraps to 32766.
        r.holdKey(vk::LeftBracket, c.repeats);
        r.holdKey(vk::RightBracket, c.repeats);
        c.run(*r.ed);
        EXPECT_EQ(r.map.sectors[1].floorheinum, c.want);
        // The slope flag stays set only while the result is non-zero, so -512 + 512 and 1 - 1 both
        // clear it.
        EXPECT_EQ(r.map.sectors[1].floorstat & kSurfaceSloped, c.want ? kSurfaceSloped : 0);
        // Message 129 reports the sector number and the new value, and no sound cue plays.
        EXPECT_EQ(r.ed->app.statusText, r.msg(129, {"1", std::to_string(c.want)}));
        EXPECT_TRUE(r.cues().empty());
    }
}

// With sector 0 selected in the side view and ceilingView set, IncreaseSlope changes the ceiling
// and reports message 148 with the step. The 512 step instead follows the floor line under the
// pointer and reports message 149.
TEST(SlopeCommands, ShiftFormsUseTheViewSideForSelectedSectors) {
    EditCommandRig r;
    r.twoRooms();
    r.selectSector(0);
    r.ed->app.currentPage = Page::SideView;
    r.ed->hover.sideHoverPart = 1;  // the mouse at a floor line
    r.ed->settings.ceilingView = 1;
    test::rowHandler(CommandId::IncreaseSlope)(*r.ed);
    EXPECT_EQ(r.map.sectors[0].ceilingheinum, 1);
    EXPECT_EQ(r.map.sectors[0].floorheinum, 0);
    EXPECT_EQ(r.ed->app.statusText, r.msg(148, {"1"}));
    test::rowHandler(CommandId::SlopeStep512Down)(*r.ed);  // the pointed side
    EXPECT_EQ(r.map.sectors[0].floorheinum, -512);
    EXPECT_EQ(r.ed->app.statusText, r.msg(149, {"512"}));
}

TEST(AngleCommands, TurnsWrapAndReport) {
    EditCommandRig r;
    r.twoRooms();
    test::MapBuilder(r.map).addSprite(10, 10, 0, 0);
    r.ed->hover.hoveredSprite = 0;
    r.map.sprites[0].ang = 100;
    test::rowHandler(CommandId::RotateSpriteLeft128)(*r.ed);
    // Angles wrap into 0..2047: 100 - 128 = -28 becomes 2020, and 2000 + 128 = 2128 becomes 80.
    EXPECT_EQ(r.map.sprites[0].ang, 2020);
    EXPECT_EQ(r.ed->app.statusText, r.msg(79, {"0", "2020"}));
    r.map.sprites[0].ang = 2000;
    test::rowHandler(CommandId::RotateSpriteRight128)(*r.ed);
    EXPECT_EQ(r.map.sprites[0].ang, 80);
    // With period held for three repeats, the one-unit turn becomes 4, taking 80 to 84.
    r.holdKey(vk::Period, 3);
    test::rowHandler(CommandId::RotateSpriteRight)(*r.ed);
    EXPECT_EQ(r.map.sprites[0].ang, 84);
    r.map.sprites[0].ang = -5;  // any value in the record
    test::rowHandler(CommandId::RotateSpriteLeft)(*r.ed);
    // A stored -5 turned left by one gives -6, which wraps to 2042.
    EXPECT_EQ(r.map.sprites[0].ang, 2042);
    r.selectSprite(0);
    test::rowHandler(CommandId::RotateSpriteLeft128)(*r.ed);
    // With a sprite selected, message 78 reports only the step, in place of 79, which gives the
    // sprite and its angle.
    EXPECT_EQ(r.ed->app.statusText, r.msg(78, {"128"}));
    resetSpriteAngle(*r.ed);
    EXPECT_EQ(r.map.sprites[0].ang, 0);
    EXPECT_EQ(r.ed->app.statusText, r.msg(81));
    EXPECT_TRUE(r.cues().empty());
}

// In the curve-wall tool, the chord bound to RotateSpriteRight128 toggles toolAltMode and leaves
// the hovered sprite's angle and the undo state alone.
TEST(AngleCommands, PeriodInTheCurveToolTogglesItsOption) {
    EditCommandRig r;
    r.twoRooms();
    test::MapBuilder(r.map).addSprite(10, 10, 0, 0);
    r.ed->hover.hoveredSprite = 0;
    r.ed->tool.currentTool = Tool::CurveWall;
    test::pressChordOf<CommandId::RotateSpriteRight128>(*r.ed);
    EXPECT_EQ(r.ed->tool.toolAltMode, 1);
    EXPECT_EQ(r.map.sprites[0].ang, 0);
    EXPECT_EQ(r.map.undoState, UndoState::Nothing);
}

// A four-wall loop stepped round both ways in the side view; the map never changes.
TEST(AngleCommands, CommaAndPeriodStepTheSideViewRoundTheLoop) {
    EditCommandRig r;
    test::MapBuilder(r.map).addRoom(0, 0, 256, 256);
    r.sideViewOnWall(0, 0);
    const auto before = std::make_unique<MapStore>(r.map);
    // Making the section again empties the sectors picked along it.
    int32_t sectionsMade = 0;
    // The step marks pickedSectors[0] before the command and counts one rebuilt section each time
    // the command has cleared it.
    const auto step = [&](void (*command)(Editor&)) {
        r.ed->view.pickedSectors[0] = 1;
        command(*r.ed);
        sectionsMade += r.ed->view.pickedSectors[0] == 0;
    };
    // Right steps follow point2 from wall 0 through 1, 2 and 3 and back to 0, and each step takes
    // the view's ends from the wall and its point2.
    for (const int32_t want : {1, 2, 3, 0}) {
        step(test::rowHandler(CommandId::RotateSpriteRight128));
        EXPECT_EQ(r.ed->view.sideViewSubject, want);
        const WallRecord& a = r.map.walls[size_t(want)];
        const WallRecord& b = r.map.walls[size_t(a.point2)];
        EXPECT_EQ(r.ed->view.sideViewX1, a.x);
        EXPECT_EQ(r.ed->view.sideViewY1, a.y);
        EXPECT_EQ(r.ed->view.sideViewX2, b.x);
        EXPECT_EQ(r.ed->view.sideViewY2, b.y);
    }
    // Left steps visit the same ring in reverse.
    for (const int32_t want : {3, 2, 1, 0}) {
        step(test::rowHandler(CommandId::RotateSpriteLeft128));
        EXPECT_EQ(r.ed->view.sideViewSubject, want);
    }
    // Eight steps give eight "command" cues, take no undo step and leave the modified state as it
    // was.
    EXPECT_EQ(r.cues(), std::vector<std::string>(8, "command"));
    EXPECT_EQ(sectionsMade, 8) << "the section is made at every step";
    EXPECT_EQ(r.map.undoState, UndoState::Nothing);
    EXPECT_EQ(r.map.mapModified, before->mapModified);

    // A broken ring ends the step where it is.
    r.map.walls[2].point2 = 9999;
    // With wall 2's point2 out of range, a left step from 0 and a right step from 2 both leave the
    // subject where it was.
    step(test::rowHandler(CommandId::RotateSpriteLeft128));
    EXPECT_EQ(r.ed->view.sideViewSubject, 0);
    r.ed->view.sideViewSubject = 2;
    step(test::rowHandler(CommandId::RotateSpriteRight128));
    EXPECT_EQ(r.ed->view.sideViewSubject, 2);
    r.map.walls[2].point2 = 2;  // a wall pointing at itself never leads back to wall 3
    r.ed->view.sideViewSubject = 3;
    step(test::rowHandler(CommandId::RotateSpriteLeft128));
    EXPECT_EQ(r.ed->view.sideViewSubject, 3);
    EXPECT_EQ(sectionsMade, 8) << "a step that ends makes no section";
}

// Comma and period pressed together set an angle on the plan only: in the side view they do
// nothing, neither turning the sprite both ways (two undo steps) nor stepping the view to a wall
// and back; one of them alone steps to the neighbouring wall.
TEST(AngleCommands, CommaAndPeriodTogetherDoNothingInTheSideView) {
    const struct {
        const char* what;
        bool sideView, spriteSelected;
        std::vector<int> keys;
        int16_t angle;    // of the sprite afterwards
        int32_t subject;  // the side view's wall afterwards
        size_t steps;     // of the side view from wall to wall, each with its cue
    } cases[] = {
        {"side view, a sprite selected", true, true, {vk::Comma, vk::Period}, 512, 0, 0},
        {"side view on a wall", true, false, {vk::Comma, vk::Period}, 512, 0, 0},
        {"side view on a wall, comma alone", true, false, {vk::Comma}, 512, 3, 1},
        {"side view on a wall, period alone", true, false, {vk::Period}, 512, 1, 1},
        {"plan view, a sprite selected", false, true, {vk::Comma, vk::Period}, 0, 0, 0},
    };
    // Each case holds and presses its keys, then fires the bindings once, so both keys reach the
    // same dispatch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditCommandRig r;
        test::MapBuilder(r.map).addRoom(0, 0, 256, 256);
        const int32_t k = test::MapBuilder(r.map).addSprite(64, 64, 0, 0);
        r.map.sprites[size_t(k)].ang = 512;
        if (c.spriteSelected) r.selectSprite(k);
        if (c.sideView) r.sideViewOnWall(0, 0);
        const MapModifiedState modified = r.map.mapModified;
        for (const int key : c.keys) {
            r.holdKey(key);
            r.ed->input.keyPressed[size_t(key)] = 1;
        }
        fireKeyBindings(*r.ed);
        EXPECT_EQ(r.map.sprites[size_t(k)].ang, c.angle);
        EXPECT_EQ(r.ed->view.sideViewSubject, c.subject);
        EXPECT_EQ(r.cues(), std::vector<std::string>(c.steps, "command"));
        // Undo and modified state are checked only where the angle stayed at 512; on the plan view
        // the pair sets the sprite to 0.
        if (c.angle != 512) continue;
        EXPECT_EQ(r.map.undoState, UndoState::Nothing);
        EXPECT_EQ(r.map.mapModified, modified);
    }
}

}  // namespace
}  // namespace korvel
