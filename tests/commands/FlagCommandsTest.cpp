/*
 * Checks the commands that toggle or cycle flag bits on sprites, walls and sectors. It also covers
 * the statnum prompt, the reset and square commands and the sparks page keys. Most tests build
 * Rooms, select or hover an object, run a command and compare the bits, the status message and the
 * cues. The first selected object's state decides the new state for the whole selection, and the
 * ceiling view setting picks which sector surface is edited. cues() yields only the cues since its
 * last call, as the counts at each check show.
 */
#include "commands/FlagCommands.h"

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "commands/PromptEdit.h"
#include "commands/ValuePrompt.h"
#include "editor/ValuePromptState.h"
#include "support/ChordPress.h"
#include "support/EditCommandRig.h"
#include "support/RowHandler.h"
#include "support/MapInvariants.h"

namespace korvel {
namespace {

using test::EditCommandRig;

// Two rooms and three sprites in room 0.
struct Rooms : EditCommandRig {
    Rooms() {
        twoRooms();
        test::MapBuilder b(map);
        // Sprites sit at x = 50, 100 and 150, all in room 0.
        for (int32_t k = 0; k < 3; ++k) b.addSprite(50 + 50 * k, 100, 0, 0);
    }
    void selectAllSprites() {
        for (int32_t k = 0; k < 3; ++k) selectSprite(k);
    }
};

TEST(FlagCommands, FirstSelectedDecidesForTheWholeSelection) {
    struct Case {
        const char* name;
        void (*run)(Editor&);
        uint16_t bit;
    };
    const Case cases[] = {{"B", test::rowHandler(CommandId::ToggleBlocking), kSpriteBlocking},
                          {"Ctrl+H", test::rowHandler(CommandId::ToggleHitscan), kSpriteHitscan},
                          {"1", toggleOneSided, kSpriteOneSided}};
    for (const Case& c : cases)
        for (const bool firstSet : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (firstSet ? " first set" : " first clear"));
            Rooms r;
            r.selectAllSprites();
            // Sprite 0 gets the bit and sprite 1 the opposite, so a rule based on a majority or on
            // the last sprite would give a different result.
            r.map.sprites[0].cstat = firstSet ? c.bit : 0;
            r.map.sprites[1].cstat = firstSet ? 0 : c.bit;
            c.run(*r.ed);
            for (int32_t k = 0; k < 3; ++k)
                EXPECT_EQ(r.map.sprites[size_t(k)].cstat & c.bit, firstSet ? 0 : c.bit) << k;
        }
}

TEST(FlagCommands, TogglesReportAndCue) {
    Rooms r;
    r.selectAllSprites();
    toggleOneSided(*r.ed);
    // The whole-selection toggle reports message 99 and gives one "command" cue.
    EXPECT_EQ(r.ed->app.statusText, r.msg(99));
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
    r.map.selectedSpriteCount = 0;
    r.map.spriteSelected.fill(0);
    // With nothing selected, the hovered sprite is toggled and its index becomes the message
    // argument.
    r.ed->hover.hoveredSprite = 2;
    toggleOneSided(*r.ed);
    EXPECT_EQ(r.ed->app.statusText, r.msg(101, {"2"}));

    // One-sided floor sprites face the side being edited.
    r.map.sprites[2].cstat = kSpriteFloorAligned;
    r.ed->settings.ceilingView = 1;
    toggleOneSided(*r.ed);
    // Turning one-sided on for a floor sprite in the ceiling view also sets kSpriteFlipY. Turning
    // it off clears only the one-sided bit.
    EXPECT_EQ(r.map.sprites[2].cstat, kSpriteFloorAligned | kSpriteOneSided | kSpriteFlipY);
    toggleOneSided(*r.ed);
    EXPECT_EQ(r.map.sprites[2].cstat, kSpriteFloorAligned | kSpriteFlipY);

    // B and Ctrl+H say nothing.
    r.ed->app.statusText = "x";
    // B leaves the status text as it was, so it writes no message.
    test::rowHandler(CommandId::ToggleBlocking)(*r.ed);
    EXPECT_EQ(r.ed->app.statusText, "x");
    EXPECT_EQ(r.cues().size(), 3u);  // the key-1 toggles only
}

TEST(FlagCommands, SubjectWallBits) {
    Rooms r;
    const int32_t w = r.sharedWall(0);
    // The shared wall's nextwall is its twin on the other room's side.
    const int32_t twin = r.map.walls[size_t(w)].nextwall;
    r.sideViewOnWall(w, 1);
    // Masking goes onto both the wall and its twin.
    toggleWallMasking(*r.ed);
    EXPECT_EQ(r.map.walls[size_t(w)].cstat, kWallMasked);
    EXPECT_EQ(r.map.walls[size_t(twin)].cstat, kWallMasked);
    EXPECT_EQ(r.ed->app.statusText, r.msg(87));
    r.ed->dispatch.shiftHeld = 1;
    // With Shift held, the swap bit goes on the viewed wall alone, and the twin keeps only its
    // mask bit.
    toggleWallSwapBottom(*r.ed);
    EXPECT_EQ(r.map.walls[size_t(twin)].cstat, kWallMasked);
    EXPECT_EQ(r.ed->app.statusText, r.msg(105));
    toggleOneSided(*r.ed);  // the wall alone, never the twin
    EXPECT_EQ(r.map.walls[size_t(w)].cstat, kWallMasked | kWallSwapBottom | kWallOneWayMasked);
    EXPECT_EQ(r.ed->app.statusText, r.msg(103));
    r.ed->app.currentPage = Page::PlanView;  // off the side view: nothing
    const uint16_t before = r.map.walls[size_t(w)].cstat;
    toggleWallMasking(*r.ed);
    EXPECT_EQ(r.map.walls[size_t(w)].cstat, before);
}

TEST(FlagCommands, CyclesFollowTheirTables) {
    struct Case {
        const char* name;
        void (*run)(Editor&);
        uint16_t mask, before, after;
        int32_t message;
    };
    // Each row gives the bits the command cycles, the starting and expected values within that
    // mask, and the message. Alt+R steps 0 to 16, 16 to 32 and 48 to 0. Shift+T steps 512 to 2 to
    // 514 to 0.
    const Case cases[] = {
        {"Alt+R 0", cycleSpriteOrientation, 48, 0, 16, 205},
        {"Alt+R 16", cycleSpriteOrientation, 48, 16, 32, 206},
        {"Alt+R 48", cycleSpriteOrientation, 48, 48, 0, 207},
        {"Shift+T 512", cycleTranslucency, 514, 512, 2, 62},
        {"Shift+T 2", cycleTranslucency, 514, 2, 514, 63},
        {"Shift+T 514", cycleTranslucency, 514, 514, 0, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rooms r;
        r.ed->hover.hoveredSprite = 1;
        // kSpriteBlocking lies outside both masks, so each check also shows that bits outside the
        // mask survive.
        r.map.sprites[1].cstat = uint16_t(c.before | kSpriteBlocking);
        c.run(*r.ed);
        EXPECT_EQ(r.map.sprites[1].cstat, c.after | kSpriteBlocking);
        EXPECT_EQ(r.ed->app.statusText, r.msg(c.message, {"1"}));
        EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
    }
    Rooms r;
    r.selectAllSprites();
    // Sprite 0's value decides the step for all three sprites, leaving each with 0 in the 48 bits.
    r.map.sprites[0].cstat = 32;
    r.map.sprites[1].cstat = 16;
    cycleSpriteOrientation(*r.ed);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(r.map.sprites[size_t(k)].cstat & 48, 0);
    EXPECT_EQ(r.ed->app.statusText, r.msg(204));
    // Sectors: the hovered one on the pointed side.
    r.map.selectedSpriteCount = 0;
    r.map.spriteSelected.fill(0);
    r.ed->hover.hoveredSector = 1;
    // On a hovered sector with the floor side in view, the translucency cycle takes floorstat from
    // 128 to 256.
    r.map.sectors[1].floorstat = 128;
    cycleTranslucency(*r.ed);
    EXPECT_EQ(r.map.sectors[1].floorstat, 256);
    EXPECT_EQ(r.ed->app.statusText, r.msg(65, {"1"}));
}

TEST(FlagCommands, FlipCountersRunRound) {
    Rooms r;
    r.ed->hover.hoveredSector = 0;
    r.ed->settings.ceilingView = 1;
    r.map.sectors[0].ceilingstat = kSurfaceParallax;
    // Eight steps from a parallax-only ceiling run through these values and back to 0, leaving the
    // parallax bit in place each time.
    const uint16_t order[8] = {4, 16, 20, 32, 36, 48, 52, 0};
    for (const uint16_t want : order) {
        cycleTextureFlip(*r.ed);
        EXPECT_EQ(r.map.sectors[0].ceilingstat, want | kSurfaceParallax);
    }
    // After the eighth step, all four flip values in the message read 0.
    EXPECT_EQ(r.ed->app.statusText, r.msg(117, {"0", "0", "0", "0"}));
    EXPECT_EQ(r.cues().size(), 8u);

    r.selectAllSprites();
    // Starting from sprite 0's kSpriteFlipY, all three sprites end at 12, and this form gives no
    // cue.
    r.map.sprites[0].cstat = kSpriteFlipY;
    cycleTextureFlip(*r.ed);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(r.map.sprites[size_t(k)].cstat, 12);
    EXPECT_EQ(r.ed->app.statusText, r.msg(112));
    EXPECT_TRUE(r.cues().empty());

    // The side view's wall, or its twin over the lower part drawn from the twin.
    Rooms s;
    const int32_t w = s.sharedWall(0);
    const int32_t twin = s.map.walls[size_t(w)].nextwall;
    s.sideViewOnWall(w, 1, 1);
    s.map.walls[size_t(w)].cstat = kWallSwapBottom;
    s.map.walls[size_t(twin)].cstat = kWallFlipX;
    // kWallSwapBottom on the viewed wall sends the cycle to the twin, whose kWallFlipX steps to
    // kWallFlipY.
    cycleTextureFlip(*s.ed);
    EXPECT_EQ(s.map.walls[size_t(twin)].cstat, kWallFlipY);
    EXPECT_EQ(s.ed->app.statusText, s.msg(120));
}

TEST(FlagCommands, SectorBitTogglesOnTheViewSide) {
    Rooms r;
    r.selectSector(0);
    r.selectSector(1);
    r.map.sectors[0].floorstat = kSurfaceRelativeAlign;
    // Sector 0's set bit decides, so the toggle clears relative alignment on both selected
    // sectors.
    toggleSectorRelativeAlign(*r.ed);
    EXPECT_EQ(r.map.sectors[0].floorstat, 0);
    EXPECT_EQ(r.map.sectors[1].floorstat, 0);
    EXPECT_EQ(r.ed->app.statusText, r.msg(157));
    r.ed->settings.ceilingView = 1;
    // In the ceiling view the parallax toggle works on ceilings. Sector 0 was clear, so both
    // sectors gain the bit.
    toggleParallax(*r.ed);
    EXPECT_EQ(r.map.sectors[1].ceilingstat, kSurfaceParallax);
    EXPECT_EQ(r.ed->app.statusText, r.msg(221));
    // With sectors selected and no sprite hovered, this key toggles the double-smoosh bit instead
    // of opening the statnum prompt.
    promptStatnumOrToggleExpand(*r.ed);
    EXPECT_EQ(r.map.sectors[0].ceilingstat, kSurfaceParallax | kSurfaceDoubleSmoosh);
    EXPECT_EQ(r.ed->app.statusText, r.msg(245));

    // R in the drawing tool toggles its curve option instead, from two points on.
    r.ed->tool.currentTool = Tool::DrawPolygon;
    r.ed->drawVertices.toolPointCount = 1;
    // Presses the key bound to the command so the drawing tool can take it first. With one point
    // the option stays off.
    test::pressChordOf<CommandId::ToggleSectorRelativeAlign>(*r.ed);
    EXPECT_EQ(r.ed->tool.toolAltMode, 0);
    r.ed->drawVertices.toolPointCount = 2;
    test::pressChordOf<CommandId::ToggleSectorRelativeAlign>(*r.ed);
    EXPECT_EQ(r.ed->tool.toolAltMode, 1);
    EXPECT_EQ(r.ed->app.statusText, r.msg(156));
}

TEST(FlagCommands, StatnumPromptLeavesTheMapUnmodified) {
    Rooms r;
    r.map.sprites[1].statnum = 42;
    r.ed->hover.hoveredSprite = 1;
    r.map.mapModified = MapModifiedState::Unmodified;
    // On a hovered sprite the key opens a statnum prompt filled with its current value, 42, and
    // leaves the map marked unmodified.
    promptStatnumOrToggleExpand(*r.ed);
    EXPECT_EQ(r.ed->prompt.promptKind, int32_t(ValuePromptKind::SpriteStatnum));
    EXPECT_EQ(r.ed->prompt.promptInput, "42");
    EXPECT_EQ(r.ed->prompt.targetSprite, 1);
    EXPECT_EQ(r.ed->prompt.promptText, r.msg(246, {"1"}));
    EXPECT_EQ(r.map.mapModified, MapModifiedState::Unmodified);
    // Before the map is changed by hand, which the rollback would undo.
    cancelPromptEdit(promptOf(*r.ed));
    r.selectSprite(2);
    r.map.sprites[2].statnum = 7;
    // With a selection, the prompt starts from the selected sprite's statnum and targets 16777215
    // rather than one sprite index.
    promptStatnumOrToggleExpand(*r.ed);
    EXPECT_EQ(r.ed->prompt.promptInput, "7");
    EXPECT_EQ(r.ed->prompt.targetSprite, 16777215);
    EXPECT_EQ(r.ed->prompt.promptText, r.msg(241));
}

TEST(FlagCommands, SlashResetsAndBackslashSquares) {
    Rooms r;
    r.ed->hover.hoveredWall = 0;
    WallRecord& w = r.map.walls[0];
    // Sets every low bit and non-default sizes so the reset has something to clear.
    w.cstat = 0xff;
    w.yrepeat = 100;
    w.xpanning = 3;
    resetProperties(*r.ed);
    EXPECT_EQ(w.cstat, 0);
    EXPECT_EQ(w.yrepeat, 8);
    EXPECT_EQ(w.xpanning, 0);
    EXPECT_EQ(w.xrepeat, 2);  // 256 long: 256 / 1024 x 8
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});

    r.ed->hover.hoveredSector = 1;
    r.map.sectors[1].floorheinum = 99;
    // Resetting the hovered sector clears its floor slope and every floor bit.
    r.map.sectors[1].floorstat = 0xffff;
    resetProperties(*r.ed);
    EXPECT_EQ(r.map.sectors[1].floorheinum, 0);
    EXPECT_EQ(r.map.sectors[1].floorstat, 0);

    r.sideViewOnWall(1, 0);
    r.map.walls[1].yrepeat = 16;
    // In the side view, backslash squares the viewed wall's texture: with yrepeat 16, wall 1 gets
    // xrepeat 4.
    squareWallOrToggleBookmarks(*r.ed);
    EXPECT_EQ(r.map.walls[1].xrepeat, 4);
    EXPECT_EQ(r.ed->app.statusText, r.msg(18));

    // Plan view: the bookmark mode, then slash empties the bookmarks and leaves the map.
    r.ed->app.currentPage = Page::PlanView;
    squareWallOrToggleBookmarks(*r.ed);
    EXPECT_EQ(r.ed->bookmarks.bookmarkTool, 1);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::ViewBookmarks);
    EXPECT_EQ(r.ed->app.helpTopic, 36);
    r.ed->bookmarks.bookmarkZoom[3] = 2;
    r.ed->bookmarks.bookmarkX[3] = 5;
    // A copy of the whole map lets contentDifference show that clearing bookmarks leaves the map's
    // content alone.
    const auto before = std::make_unique<MapStore>(r.map);
    resetProperties(*r.ed);
    EXPECT_EQ(r.ed->bookmarks.bookmarkZoom[3], 0);
    EXPECT_EQ(r.ed->bookmarks.bookmarkX[3], 0);
    EXPECT_EQ(test::contentDifference(*before, r.map), "");
    // A second backslash leaves bookmark mode for Tool::Idle and sets helpPopupStep to -1.
    squareWallOrToggleBookmarks(*r.ed);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
    EXPECT_EQ(r.ed->app.helpPopupStep, -1);
}

TEST(FlagCommands, SparksPageKeys) {
    EditCommandRig r;
    r.ed->app.currentPage = Page::SparksToy;
    // On the sparks page the command keys drive the toy instead of the map, so no undo snapshot is
    // taken.
    runCommand(*r.ed, CommandId::ToggleBlocking);
    EXPECT_EQ(r.ed->pages.sparksToy.sparkInteraction, 1);
    EXPECT_EQ(r.ed->app.statusText, r.msg(109));
    runCommand(*r.ed, CommandId::CycleTextureFlip);
    // Two flip presses bring the damping back to 0.
    runCommand(*r.ed, CommandId::CycleTextureFlip);
    EXPECT_EQ(r.ed->pages.sparksToy.sparkDamping, 0);
    EXPECT_EQ(r.ed->app.statusText, r.msg(127));
    EXPECT_EQ(r.map.undoState, UndoState::Nothing);
}

}  // namespace
}  // namespace korvel
