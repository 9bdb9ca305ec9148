/*
 * Tests the keypad repeat and panning commands, run through their command row handlers, on a
 * hovered or selected sprite, on sectors, and on a wall in the side view. Each test builds a fresh
 * rig, names the subject by hover, selection or side view, and optionally holds Pad5 to switch to
 * steps of 8. It then runs the handler and checks the changed field, the undo state, the status
 * message and the cue list. Fresh rigs per case keep one case's key state and undo history out of
 * the next.
 */
#include "commands/TextureCommands.h"

#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"
#include "support/EditCommandRig.h"
#include "support/RowHandler.h"

namespace korvel {
namespace {

using test::EditCommandRig;

// The two-room rig plus one sprite at (100, 100), so that sprite 0 exists to hover or select.
struct Rooms : EditCommandRig {
    Rooms() {
        twoRooms();
        test::MapBuilder(map).addSprite(100, 100, 0, 0);
    }
};

TEST(TextureCommands, SpriteRepeatSteps) {
    struct Case {
        void (*run)(Editor&);
        bool step8;
        uint8_t before, want;
        bool xField;
    };
    // Normal presses move by one and stick at 0 and 255. With Pad5 held the table pins the
    // results: 10 goes up to 16, 12 down to 8 and 3 down to 0. Near the top, 243 goes up to 248
    // but 244 goes straight to 255.
    const Case cases[] = {
        {test::rowHandler(CommandId::IncreaseXRepeat), true, 10, 16, true},
        {test::rowHandler(CommandId::IncreaseXRepeat), true, 243, 248, true},
        {test::rowHandler(CommandId::IncreaseXRepeat), true, 244, 255, true},
        {test::rowHandler(CommandId::DecreaseXRepeat), true, 12, 8, true},
        {test::rowHandler(CommandId::DecreaseXRepeat), true, 3, 0, true},
        {test::rowHandler(CommandId::IncreaseXRepeat), false, 255, 255, true},
        {test::rowHandler(CommandId::DecreaseXRepeat), false, 0, 0, true},
        {test::rowHandler(CommandId::IncreaseYRepeat), false, 40, 41, false},
        {test::rowHandler(CommandId::DecreaseYRepeat), false, 40, 39, false},
        {test::rowHandler(CommandId::DecreaseYRepeat), true, 40, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.before) << (c.step8 ? " step8" : ""));
        Rooms r;
        // With nothing selected, the hovered sprite is the subject.
        r.ed->hover.hoveredSprite = 0;
        SpriteRecord& sp = r.map.sprites[0];
        (c.xField ? sp.xrepeat : sp.yrepeat) = c.before;
        if (c.step8) r.holdKey(vk::Pad5);
        c.run(*r.ed);
        EXPECT_EQ(c.xField ? sp.xrepeat : sp.yrepeat, c.want);
        // Every press takes an undo snapshot, even one that cannot move the value.
        EXPECT_EQ(r.map.undoState, UndoState::Snapshot);
        // A value at its limit in the normal mode shows nothing.
        const bool quiet = !c.step8 && c.before == c.want;
        // Otherwise message 42 reports sprite 0 and both repeats as they are after the press, so a
        // step-of-8 press at a limit still reports.
        EXPECT_EQ(
            r.ed->app.statusText,
            quiet ? "" : r.msg(42, {"0", std::to_string(sp.xrepeat), std::to_string(sp.yrepeat)}));
        EXPECT_TRUE(r.cues().empty());
    }
}

// With a sprite selected, only the status message is checked. It depends on the key and on whether
// Pad5 is held, e.g. 39 for a normal X increase and 38 with Pad5. Both repeats start at 255.
TEST(TextureCommands, SelectedSpritesReportByModeAndKey) {
    const struct {
        void (*run)(Editor&);
        int32_t normal, step8;
    } keys[] = {{test::rowHandler(CommandId::IncreaseXRepeat), 39, 38},
                {test::rowHandler(CommandId::DecreaseXRepeat), 47, 46},
                {test::rowHandler(CommandId::IncreaseYRepeat), 49, 48},
                {test::rowHandler(CommandId::DecreaseYRepeat), 51, 50}};
    for (const auto& k : keys)
        for (const bool step8 : {false, true}) {
            Rooms r;
            r.selectSprite(0);
            r.map.sprites[0].xrepeat = r.map.sprites[0].yrepeat = 255;
            if (step8) r.holdKey(vk::Pad5);
            k.run(*r.ed);
            EXPECT_EQ(r.ed->app.statusText, r.msg(step8 ? k.step8 : k.normal));
        }
}

// Sector 1 is hovered with the floor view. With Pad5 held, 252 stepped up comes out as 8.
// Released, 0 stepped down wraps to 255, which message 43 reports as -1.
TEST(TextureCommands, SectorPanningWrapsOnTheViewSide) {
    Rooms r;
    r.ed->hover.hoveredSector = 1;
    r.map.sectors[1].floorxpanning = 252;
    r.holdKey(vk::Pad5);
    test::rowHandler(CommandId::IncreaseXRepeat)(*r.ed);
    EXPECT_EQ(r.map.sectors[1].floorxpanning, 8);
    r.releaseKey(vk::Pad5);
    r.map.sectors[1].floorypanning = 0;
    test::rowHandler(CommandId::DecreaseYRepeat)(*r.ed);
    EXPECT_EQ(r.map.sectors[1].floorypanning, 255);
    EXPECT_EQ(r.ed->app.statusText, r.msg(43, {"1", "8", "-1"}));
    // The ceiling view switches the keys to ceiling panning. With both sectors selected, each one
    // steps down by one (5 to 4, 100 to 99) and the floor value set above stays 8.
    r.ed->settings.ceilingView = 1;
    r.selectSector(0);
    r.selectSector(1);
    r.map.sectors[0].ceilingxpanning = 5;
    r.map.sectors[1].ceilingxpanning = 100;
    test::rowHandler(CommandId::DecreaseXRepeat)(*r.ed);
    EXPECT_EQ(r.map.sectors[0].ceilingxpanning, 4);
    EXPECT_EQ(r.map.sectors[1].ceilingxpanning, 99);
    EXPECT_EQ(r.map.sectors[1].floorxpanning, 8);
    EXPECT_EQ(r.ed->app.statusText, r.msg(41, {"4", "0"}));
}

// In the side view on wall 0 the Y keys run inverted. IncreaseYRepeat lowers 8 to 7, and two
// DecreaseYRepeat presses raise it to 9. Pad5 steps X from 16 to 24.
TEST(TextureCommands, SideViewWallRepeatsRunTheOtherWayInY) {
    Rooms r;
    r.sideViewOnWall(0, 1);
    r.ed->hover.hoveredSector = 0;  // the keypad never touches sectors in the side view
    WallRecord& w = r.map.walls[0];
    w.xrepeat = 16;
    w.yrepeat = 8;
    test::rowHandler(CommandId::IncreaseYRepeat)(*r.ed);
    EXPECT_EQ(w.yrepeat, 7);
    test::rowHandler(CommandId::DecreaseYRepeat)(*r.ed);
    test::rowHandler(CommandId::DecreaseYRepeat)(*r.ed);
    EXPECT_EQ(w.yrepeat, 9);
    r.holdKey(vk::Pad5);
    test::rowHandler(CommandId::IncreaseXRepeat)(*r.ed);
    EXPECT_EQ(w.xrepeat, 24);
    // The hovered sector's floor panning is untouched.
    EXPECT_EQ(r.map.sectors[0].floorxpanning, 0);
    // Wall 0 runs 256 units: 9 / 24 x 256 / 1024.
    EXPECT_EQ(r.ed->app.statusText, r.msg(45, {"0", "24", "9", "0.09375"}));
}

// Ctrl keypad panning on the wall shared between the rooms, seen from sector 1. With Pad5, X
// panning 250 goes up to 0.
TEST(TextureCommands, CtrlKeypadPansTheSubjectOrTheTwinBelow) {
    Rooms r;
    const int32_t w = r.sharedWall(0);
    const int32_t twin = r.map.walls[size_t(w)].nextwall;
    r.sideViewOnWall(w, 1, 1);
    r.map.walls[size_t(w)].xpanning = 250;
    r.holdKey(vk::Pad5);
    test::rowHandler(CommandId::IncreaseWallXPan)(*r.ed);
    EXPECT_EQ(r.map.walls[size_t(w)].xpanning, 0);
    EXPECT_EQ(r.ed->app.statusText, r.msg(52, {std::to_string(w), "0", "0"}));
    r.releaseKey(vk::Pad5);
    // With kWallSwapBottom set, the Y pan goes to the twin (nextwall), whose 0 wraps down to 255,
    // and the subject keeps 0.
    r.map.walls[size_t(w)].cstat = kWallSwapBottom;
    test::rowHandler(CommandId::DecreaseWallYPan)(*r.ed);
    EXPECT_EQ(r.map.walls[size_t(twin)].ypanning, 255);
    EXPECT_EQ(r.map.walls[size_t(w)].ypanning, 0);
    // A bad twin counts as none: the subject itself changes.
    r.map.walls[size_t(w)].nextwall = 32000;
    test::rowHandler(CommandId::IncreaseWallYPan)(*r.ed);
    EXPECT_EQ(r.map.walls[size_t(w)].ypanning, 1);
    // Plan view: nothing.
    r.ed->app.currentPage = Page::PlanView;
    const auto before = std::make_unique<MapStore>(r.map);
    test::rowHandler(CommandId::IncreaseWallYPan)(*r.ed);
    EXPECT_EQ(r.map.walls[size_t(w)].ypanning, 1);
}

}  // namespace
}  // namespace korvel
