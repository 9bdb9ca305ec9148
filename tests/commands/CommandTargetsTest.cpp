/*
 * Tests which map records edit commands act on and how those commands record undo. A fixture of
 * two linked rooms, each holding one sprite, is run through PgUp's handler under various
 * selections, hovers and pages, and whatMoved names the record that changed. Other tests check
 * wall twins when toggling, that a broken nextwall link counts as no twin, that each map-changing
 * command takes one snapshot that restoreUndo reverses exactly, and that view and tool commands
 * take none. Every case builds a fresh rig, so no state carries from one case into the next.
 */
#include "commands/CommandTargets.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <functional>

#include "commands/FlagCommands.h"
#include "commands/HeightCommands.h"
#include "commands/LinkedSprites.h"
#include "commands/SlopeAngleCommands.h"
#include "commands/TextureCommands.h"
#include "commands/ToolCommands.h"
#include "commands/ValueGridCommands.h"
#include "map/UndoSnapshot.h"
#include "support/ChordPress.h"
#include "support/EditCommandRig.h"
#include "support/MapInvariants.h"
#include "support/RowHandler.h"

namespace korvel {
namespace {

using test::EditCommandRig;

// Two rooms with a sprite in each: sprite 0 in room 0, sprite 1 in room 1.
struct Rooms : EditCommandRig {
    // The sprites are added in order, so they are numbered 0 and 1, and the cases below rely on
    // that numbering.
    Rooms() {
        twoRooms();
        test::MapBuilder b(map);
        b.addSprite(100, 100, -1000, 0);
        b.addSprite(300, 100, -1000, 1);
    }
};

// What PgUp changed: which sprite z, or which sector side, moved up by 1024.
enum class Moved { Nothing, Sprite0, Sprite1, Floor0, Ceiling0, Floor1, Ceiling1 };

// Sprites are checked first, then sector 0's floor and ceiling, then sector 1's, and the first
// change found is returned. A command that moved two things is reported as the first one only.
Moved whatMoved(const MapStore& before, const MapStore& after) {
    for (int32_t k = 0; k < 2; ++k)
        if (after.sprites[size_t(k)].z != before.sprites[size_t(k)].z)
            return k == 0 ? Moved::Sprite0 : Moved::Sprite1;
    for (int32_t s = 0; s < 2; ++s) {
        if (after.sectors[size_t(s)].floorz != before.sectors[size_t(s)].floorz)
            return s == 0 ? Moved::Floor0 : Moved::Floor1;
        if (after.sectors[size_t(s)].ceilingz != before.sectors[size_t(s)].ceilingz)
            return s == 0 ? Moved::Ceiling0 : Moved::Ceiling1;
    }
    return Moved::Nothing;
}

// The cases fix the order in which PgUp picks its target. Selected sprites come before selected
// sectors, a selected sector before a hovered sprite, and a hovered sprite before a hovered
// sector. In plan view the side comes from ceilingView. In side view it comes from sideHoverPart,
// or from the wall part: 1 own floor, 2 own ceiling, 3 floor behind, 4 ceiling behind, 0 nothing.
TEST(CommandTargets, TargetOrderAndSidesThroughPgUp) {
    struct Case {
        const char* name;
        std::function<void(Rooms&)> setUp;
        Moved want;
    };
    const Case cases[] = {
        {"sprites and sectors selected: the sprites",
         [](Rooms& r) {
             r.selectSprite(1);
             r.selectSector(0);
         },
         Moved::Sprite1},
        {"a selected sector before a hovered sprite",
         [](Rooms& r) {
             r.selectSector(1);
             r.ed->hover.hoveredSprite = 0;
         },
         Moved::Floor1},
        {"hovered sprite before hovered sector",
         [](Rooms& r) {
             r.ed->hover.hoveredSprite = 0;
             r.ed->hover.hoveredSector = 1;
         },
         Moved::Sprite0},
        {"plan view: the view side",
         [](Rooms& r) {
             r.ed->settings.ceilingView = 1;
             r.ed->hover.hoveredSector = 0;
         },
         Moved::Ceiling0},
        {"side view: the floor line pointed at",
         [](Rooms& r) {
             r.ed->app.currentPage = Page::SideView;
             // ceilingView is set here to show that side view ignores it: part 1 still picks the
             // floor.
             r.ed->settings.ceilingView = 1;
             r.ed->hover.hoveredSector = 1;
             r.ed->hover.sideHoverPart = 1;
         },
         Moved::Floor1},
        {"side view: the ceiling line pointed at",
         [](Rooms& r) {
             r.ed->app.currentPage = Page::SideView;
             r.ed->hover.hoveredSector = 1;
             r.ed->hover.sideHoverPart = 2;
         },
         Moved::Ceiling1},
        {"wall subject, part 0: nothing", [](Rooms& r) { r.sideViewOnWall(r.sharedWall(0), 0); },
         Moved::Nothing},
        {"wall subject, part 1: own floor", [](Rooms& r) { r.sideViewOnWall(r.sharedWall(0), 1); },
         Moved::Floor0},
        {"wall subject, part 2: own ceiling",
         [](Rooms& r) { r.sideViewOnWall(r.sharedWall(0), 2); }, Moved::Ceiling0},
        {"wall subject, part 3: floor behind",
         [](Rooms& r) { r.sideViewOnWall(r.sharedWall(0), 3); }, Moved::Floor1},
        {"wall subject, part 4: ceiling behind",
         [](Rooms& r) { r.sideViewOnWall(r.sharedWall(0), 4); }, Moved::Ceiling1},
        {"one-sided wall subject, part 3: nothing behind", [](Rooms& r) { r.sideViewOnWall(0, 3); },
         Moved::Nothing},
        {"wall subject deleted since: nothing",
         [](Rooms& r) { r.sideViewOnWall(r.map.wallCount + 5, 1); }, Moved::Nothing},
        {"stale hovered indices: nothing",
         [](Rooms& r) {
             // These indices are beyond the two sprites and two sectors, so the handler must
             // reject them rather than move anything.
             r.ed->hover.hoveredSprite = 77;
             r.ed->hover.hoveredSector = 4095;
         },
         Moved::Nothing},
        {"another page: nothing",
         [](Rooms& r) {
             // The record editor page is not a map view, so a hovered sector there picks no
             // target.
             r.ed->app.currentPage = Page::RecordEditor;
             r.ed->hover.hoveredSector = 0;
         },
         Moved::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rooms r;
        c.setUp(r);
        // Set so that a case which changes nothing can prove the status text was left alone.
        r.ed->app.statusText = "before";
        // A full heap copy of the map. It is compared below and also used for whole-content
        // checks, not only for the watched heights.
        const auto before = std::make_unique<MapStore>(r.map);
        test::rowHandler(CommandId::PreviousListPageOrRaise)(*r.ed);
        EXPECT_EQ(whatMoved(*before, r.map), c.want);
        // When nothing moves, no undo state is taken and the whole map content stays equal, not
        // just the z values whatMoved looks at.
        if (c.want == Moved::Nothing) {
            EXPECT_EQ(r.map.undoState, UndoState::Nothing);
            EXPECT_EQ(r.ed->app.statusText, "before");
            EXPECT_EQ(test::contentDifference(*before, r.map), "");
        } else {
            EXPECT_EQ(r.map.undoState, UndoState::Snapshot);
        }
        EXPECT_TRUE(r.cues().empty());
    }
}

// Without Shift the twin is set to match the toggled wall. With Shift it keeps its own state.
TEST(CommandTargets, ShiftKeepsTheTwinOfAToggledWall) {
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift" : "no Shift");
        Rooms r;
        const int32_t w = r.sharedWall(0);
        const int32_t twin = r.map.walls[size_t(w)].nextwall;
        // With the twin already blocking, the first toggle ends the same either way. Only the
        // second toggle tells matching from keeping: the twin is cleared without Shift and stays
        // blocking with it.
        r.map.walls[size_t(twin)].cstat = kWallBlocking;  // the twin starts the other way round
        r.ed->hover.hoveredWall = w;
        r.ed->dispatch.shiftHeld = shift ? 1 : 0;
        test::rowHandler(CommandId::ToggleBlocking)(*r.ed);
        EXPECT_EQ(r.map.walls[size_t(w)].cstat & kWallBlocking, kWallBlocking);
        EXPECT_EQ(r.map.walls[size_t(twin)].cstat & kWallBlocking, kWallBlocking);
        test::rowHandler(CommandId::ToggleBlocking)(*r.ed);
        EXPECT_EQ(r.map.walls[size_t(w)].cstat & kWallBlocking, 0);
        EXPECT_EQ(r.map.walls[size_t(twin)].cstat & kWallBlocking, shift ? kWallBlocking : 0);
    }
}

TEST(CommandTargets, ABadTwinCountsAsNone) {
    Rooms r;
    const int32_t w = r.sharedWall(0);
    // Three kinds of bad link: a negative value other than -1, an index past the walls, and the
    // wall linked to itself. Each must count as no twin.
    for (const int16_t bad : {int16_t(-7), int16_t(30000), int16_t(w)}) {
        r.map.walls[size_t(w)].nextwall = bad;
        EXPECT_EQ(wallTwin(r.map, w), -1);
        r.ed->hover.hoveredWall = w;
        test::rowHandler(CommandId::ToggleHitscan)(*r.ed);  // must not write through the bad link
    }
    EXPECT_EQ(test::describeViolations({}), "");
}

// Every map-changing command on three selected targets takes one snapshot from before its
// change: undo gives back the records, flags, counts and the modified state byte for byte.
TEST(CommandTargets, OneSnapshotPerCommandRestoresTheMapExactly) {
    // A plain function pointer. rowHandler's result and the named command functions are both
    // stored as one.
    struct Case {
        const char* name;
        void (*run)(Editor&);
        bool sprites;  // the selection is sprites (else sectors)
    };
    // slash appears twice so that resetProperties is tested on both a sprite selection and a
    // sector selection.
    const Case cases[] = {
        {"PgUp", test::rowHandler(CommandId::PreviousListPageOrRaise), true},
        {"PgDn", test::rowHandler(CommandId::NextListPageOrLower), false},
        {"Shift+PgUp", test::rowHandler(CommandId::RaiseByKeyRepeat), false},
        {"Ctrl+PgUp", test::rowHandler(CommandId::RaiseBy8192), true},
        {"Ctrl+PgDn", test::rowHandler(CommandId::LowerBy8192), false},
        {"keypad 6", test::rowHandler(CommandId::IncreaseXRepeat), true},
        {"keypad 8", test::rowHandler(CommandId::IncreaseYRepeat), false},
        {"[", test::rowHandler(CommandId::SlopeStep512Down), false},
        {"Shift+]", test::rowHandler(CommandId::IncreaseSlope), false},
        {"comma", test::rowHandler(CommandId::RotateSpriteLeft128), true},
        {"minus", test::rowHandler(CommandId::StepValueDown), true},
        {"plus", test::rowHandler(CommandId::StepValueUp), false},
        {"B", test::rowHandler(CommandId::ToggleBlocking), true},
        {"1", toggleOneSided, true},
        {"Alt+R", cycleSpriteOrientation, true},
        {"Shift+T", cycleTranslucency, false},
        {"F", cycleTextureFlip, true},
        {"R", toggleSectorRelativeAlign, false},
        {"Ctrl+P", toggleParallax, false},
        {"Ctrl+E", promptStatnumOrToggleExpand, false},
        {"slash", resetProperties, true},
        {"slash", resetProperties, false},
        {"C", toggleSpriteCentreOrBendWall, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommandRig r;
        test::MapBuilder b(r.map);
        // A 3 by 1 grid of 256-unit cells, linked, gives three adjoining sectors to select
        // together.
        b.addGrid(0, 0, 3, 1, 256);
        b.link();
        // The three targets start with different values: sprite z of -1000, -2000 and -3000,
        // floorstat 0, 4 and 8, and a non-zero cstat on the middle sprite only. Restoring any
        // target from another's values would show up as a difference.
        for (int32_t s = 0; s < 3; ++s) {
            b.addSprite(100 + 256 * s, 100, -1000 * (s + 1), s);
            r.map.sectors[size_t(s)].ceilingz = -16384;
            r.map.sprites[size_t(s)].cstat = uint16_t(s == 1 ? 0x31 : 0);
            r.map.sectors[size_t(s)].floorstat = uint16_t(s * 4);
        }
        for (int32_t i = 0; i < 3; ++i) c.sprites ? r.selectSprite(i) : r.selectSector(i);
        // Cleared after building, so the test can see the command set Modified and the undo set it
        // back.
        r.map.mapModified = MapModifiedState::Unmodified;
        const auto before = std::make_unique<MapStore>(r.map);
        c.run(*r.ed);
        // Without a real change, the restore check below would pass without proving anything.
        EXPECT_NE(test::recordDifference(*before, r.map), "") << "the command changed nothing";
        EXPECT_EQ(r.map.mapModified, MapModifiedState::Modified);
        // A single restore must give back the whole state from before the command. A snapshot
        // taken after the first target changed, or one per target, would leave a difference at the
        // next check.
        restoreUndo(r.map, undoOf(r.ed->doc), r.ed->doc.clipboard, r.ed->tool.selectionMode,
                    r.ed->doc.events());
        EXPECT_EQ(test::contentDifference(*before, r.map), "");
        EXPECT_EQ(r.map.mapModified, MapModifiedState::Unmodified);
    }
}

// Commands that change only view or tool state must leave no undo state, equal records and an
// unchanged modified flag. Some cases go through the key chord, with setUp choosing the tool that
// the chord then acts on.
TEST(CommandTargets, CommandsOfViewAndToolStateTakeNoSnapshot) {
    struct Case {
        const char* name;
        void (*run)(Editor&);
        void (*setUp)(EditCommandRig&);
    };
    const Case cases[] = {
        {"G", test::rowHandler(CommandId::GridFiner), [](EditCommandRig& r) { r.ed->settings.autoGrid = 0; }},
        {"Shift+G", test::rowHandler(CommandId::GridCoarser), [](EditCommandRig& r) { r.ed->settings.autoGrid = 0; }},
        {"minus on a tool value", test::pressChordOf<CommandId::StepValueDown>,
         [](EditCommandRig& r) { r.ed->tool.currentTool = Tool::Circle; }},
        {"Ctrl+plus", test::pressChordOf<CommandId::IncreaseToolParam>,
         [](EditCommandRig& r) { r.ed->tool.currentTool = Tool::Stroke; }},
        {"N", test::pressChordOf<CommandId::NormaliseAffineGrid>,
         [](EditCommandRig& r) { r.ed->tool.currentTool = Tool::AffineGrid; }},
        {"K", toggleWallSegmentTool, [](EditCommandRig& r) { r.ed->hover.hoveredWall = 0; }},
        {"Backspace", dropPointOrToggleCeilView, [](EditCommandRig&) {}},
        {"Ctrl+Alt+A", toggleAffineGridTool, [](EditCommandRig&) {}},
        {"I on a sprite", hideSpritesOrIntersect,
         [](EditCommandRig& r) { r.ed->hover.hoveredSprite = 0; }},
        {"J first pick", joinSectorsCommand,
         [](EditCommandRig& r) { r.ed->hover.hoveredSector = 0; }},
        {"backslash", squareWallOrToggleBookmarks, [](EditCommandRig&) {}},
        {"slash in bookmark mode", resetProperties,
         [](EditCommandRig& r) {
             r.ed->bookmarks.bookmarkTool = 1;
             r.ed->hover.hoveredSprite = 0;
         }},
        {"W", jumpToLinkedSprite, [](EditCommandRig& r) { r.ed->hover.hoveredSprite = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommandRig r;
        r.twoRooms();
        // One sprite in room 0, so the cases that hover sprite 0 have a target.
        test::MapBuilder(r.map).addSprite(100, 100, 0, 0);
        c.setUp(r);
        const auto before = std::make_unique<MapStore>(r.map);
        c.run(*r.ed);
        EXPECT_EQ(r.map.undoState, UndoState::Nothing);
        EXPECT_EQ(test::recordDifference(*before, r.map), "");
        // Compared with the copy rather than a fixed value, since the flag is whatever the rig
        // left before the command.
        EXPECT_EQ(r.map.mapModified, before->mapModified);
    }
}

}  // namespace
}  // namespace korvel
