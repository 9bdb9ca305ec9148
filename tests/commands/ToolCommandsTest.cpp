/*
 * Tests the tool commands: the two-pick sector operations (join, intersect, subtract), tool
 * starts, Backspace, sprite and wall-texture alignment, pasting around a wall loop, the stroke
 * tool's C key, and filling a hole with a new sector. Each test drives an Editor inside an
 * EditCommandRig, usually built with twoRooms. It then reads the tool state, status message, sound
 * cues and undo state. contentDifference and recordDifference prove a map unchanged byte for byte,
 * and checkMapInvariants proves an edited map still well formed. Several tests restore the last
 * undo snapshot to show that one undo gives the earlier map back.
 */
#include "commands/ToolCommands.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editing/tools/DrawingTool.h"
#include "geometry/OutlineFeed.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorDeletion.h"
#include "map/MapEdit.h"
#include "map/UndoSnapshot.h"
#include "support/ChordPress.h"
#include "support/EditCommandRig.h"
#include "support/MapInvariants.h"

namespace korvel {
namespace {

using test::EditCommandRig;

// A first press with no tool and a hovered sector arms JoinSectors with that sector as target. It
// also opens help topic 4 at step 0, shows message 91 and plays "command".
TEST(ToolCommands, TwoPickStateMachine) {
    EditCommandRig r;
    r.twoRooms();
    Editor& ed = *r.ed;
    ed.hover.hoveredSector = 0;
    joinSectorsCommand(ed);
    EXPECT_EQ(ed.tool.currentTool, Tool::JoinSectors);
    EXPECT_EQ(ed.tool.toolTargetSector, 0);
    EXPECT_EQ(ed.app.helpTopic, 4);
    EXPECT_EQ(ed.app.helpPopupStep, 0);
    EXPECT_EQ(ed.app.statusText, r.msg(91));
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});

    // The target picked again only ends the tool.
    joinSectorsCommand(ed);
    // Picking the target again only ends the tool. The popup closes (step -1), the message stays
    // 91, and no cue or undo snapshot is taken.
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    EXPECT_EQ(ed.app.helpPopupStep, -1);
    EXPECT_EQ(ed.app.statusText, r.msg(91));
    EXPECT_TRUE(r.cues().empty());
    EXPECT_EQ(r.map.undoState, UndoState::Nothing);

    // No target yet: the hovered sector becomes it silently.
    ed.tool.currentTool = Tool::JoinSectors;
    ed.tool.toolTargetSector = -1;
    ed.hover.hoveredSector = 1;
    joinSectorsCommand(ed);
    EXPECT_EQ(ed.tool.currentTool, Tool::JoinSectors);
    EXPECT_EQ(ed.tool.toolTargetSector, 1);
    EXPECT_TRUE(r.cues().empty());

    // A target that is no longer a sector ends the tool with the map unchanged.
    ed.tool.toolTargetSector = 3000;
    const auto before = std::make_unique<MapStore>(r.map);
    joinSectorsCommand(ed);
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    EXPECT_EQ(test::contentDifference(*before, r.map), "");

    // Another tool active: the key leaves it alone.
    ed.tool.currentTool = Tool::Circle;
    joinSectorsCommand(ed);
    EXPECT_EQ(ed.tool.currentTool, Tool::Circle);
}

// Picking sector 0 and then sector 1 runs the join as one undoable step.
TEST(ToolCommands, TwoPickRunsTheOperationUnderOneSnapshot) {
    EditCommandRig r;
    r.twoRooms();
    Editor& ed = *r.ed;
    r.map.mapModified = MapModifiedState::Unmodified;
    const auto before = std::make_unique<MapStore>(r.map);
    ed.hover.hoveredSector = 0;
    joinSectorsCommand(ed);
    // Draining the cues here leaves only the second pick's cue for the check below.
    r.cues();
    ed.hover.hoveredSector = 1;
    joinSectorsCommand(ed);
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
    EXPECT_EQ(test::describeViolations(test::checkMapInvariants(r.map)), "");
    EXPECT_EQ(r.map.undoState, UndoState::Snapshot);
    // Restoring the single snapshot must give back every record as it was before the picks.
    restoreUndo(r.map, undoOf(ed.doc), ed.doc.clipboard, ed.tool.selectionMode, ed.doc.events());
    EXPECT_EQ(test::recordDifference(*before, r.map), "");
}

// Rooms 3 and 7 overlap. U cuts the higher-numbered room out of the lower-numbered one
// whichever is picked first: both orders leave what the lower-minus-higher operation leaves, an
// L-shaped room with room 3's look.
TEST(ToolCommands, SubtractionCutsTheHigherNumberedSectorOutInEitherPickOrder) {
    // Sectors 0 to 6 are 1024-unit squares spaced 2048 apart along x. Sector 7 spans 6656..7680 by
    // 512..1536, overlapping the top-right quarter of sector 3 (6144..7168 by 0..1024). The
    // ceiling picnums 33 and 77 show whose look the result keeps.
    auto rooms = [] {
        auto r = std::make_unique<EditCommandRig>();
        test::MapBuilder b(r->map);
        for (int32_t k = 0; k < 7; ++k) b.addRoom(k * 2048, 0, k * 2048 + 1024, 1024);
        b.addRoom(3 * 2048 + 512, 512, 3 * 2048 + 1536, 1536);
        r->map.sectors[3].ceilingpicnum = 33;
        r->map.sectors[7].ceilingpicnum = 77;
        return r;
    };
    // The direct subtraction 3 minus 7 is the reference. Its last sector keeps ceiling 33, and its
    // doubled area is 2 x (1024 x 1024 - 512 x 512) = 1572864, the square less the 512-unit
    // overlap.
    auto direct = rooms();
    DrawingToolFeed feed(drawingSceneOf(*direct->ed));
    ASSERT_TRUE(subtractSectorsAB(direct->map, direct->ed->doc.events(), feed, 3, 7));
    const SectorRecord& result = direct->map.sectors[size_t(direct->map.sectorCount - 1)];
    EXPECT_EQ(result.ceilingpicnum, 33);
    EXPECT_EQ(sectorDoubleArea(direct->map, direct->map.sectorCount - 1),
              2 * (1024 * 1024 - 512 * 512));
    // Through the tool, both pick orders must match the reference record for record. Each must
    // also leave an undo snapshot, message 154 and a valid map.
    for (const auto& [first, second] : {std::pair{7, 3}, std::pair{3, 7}}) {
        auto picked = rooms();
        picked->ed->hover.hoveredSector = first;
        subtractSectorsTool(*picked->ed);
        picked->ed->hover.hoveredSector = second;
        subtractSectorsTool(*picked->ed);
        EXPECT_EQ(picked->map.undoState, UndoState::Snapshot);
        EXPECT_EQ(picked->ed->app.statusText, picked->msg(154));
        EXPECT_EQ(test::describeViolations(test::checkMapInvariants(picked->map)), "");
        EXPECT_EQ(test::recordDifference(direct->map, picked->map), "")
            << first << " then " << second;
    }
}

// A refused join, intersect or subtract leaves all as it was before the picks: the map byte for
// byte, its modified flag, and the undo snapshot of the edit before it, which still undoes.
TEST(ToolCommands, RefusedTwoPickOperationsKeepTheMapAndTheEarlierUndo) {
    // Each command is run as two picks over overlapping rooms 0 and 1.
    const struct {
        const char* name;
        void (*command)(Editor&);
    } commands[] = {
        {"join", joinSectorsCommand},
        {"intersect", hideSpritesOrIntersect},
        {"subtract", subtractSectorsTool},
    };
    // A point2 far past the wall count damages an operand. A wall count one short of kMaxWalls
    // leaves no room for the crossing points.
    const struct {
        const char* name;
        void (*setUp)(MapStore&);
    } refusals[] = {
        {"a damaged operand", [](MapStore& m) { m.walls[7].point2 = 31000; }},
        {"no room for the crossings", [](MapStore& m) { m.wallCount = kMaxWalls - 1; }},
    };
    for (const auto& c : commands)
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(c.name) + ", " + refusal.name);
            EditCommandRig r;
            Editor& ed = *r.ed;
            test::MapBuilder b(r.map);
            b.addRoom(0, 0, 1024, 1024);
            b.addRoom(512, 512, 1536, 1536);
            // Sector selection mode makes hideSpritesOrIntersect arm the intersect pick instead of
            // hiding sprites.
            ed.tool.selectionMode = SelectionMode::Sectors;
            refusal.setUp(r.map);
            const int16_t floorTile = r.map.sectors[0].floorpicnum;
            {
                // A committed edit before the picks raises sector 0's floor picnum by one and
                // leaves its own undo snapshot. The refused operation must keep that snapshot.
                MapEdit earlier(r.map, undoOf(ed.doc), ed.doc.events(), EditUndo::Snapshot);
                earlier.map().sectors[0].floorpicnum = int16_t(floorTile + 1);
                ASSERT_TRUE(earlier.commit());
            }
            // The map counts as saved after that edit, so a refusal must not mark it modified
            // again.
            r.map.mapModified = MapModifiedState::Unmodified;  // saved since
            const auto before = std::make_unique<MapStore>(r.map);
            const auto snapshot = std::make_unique<MapContent>(undoOf(ed.doc).snapshot());

            ed.hover.hoveredSector = 0;
            c.command(ed);
            // The first pick must arm the tool, or the second press would start the tool instead
            // of running the operation.
            ASSERT_NE(ed.tool.currentTool, Tool::Idle);
            ed.hover.hoveredSector = 1;
            c.command(ed);

            EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
            EXPECT_EQ(test::contentDifference(*before, r.map), "");
            EXPECT_EQ(r.map.mapModified, MapModifiedState::Unmodified);
            EXPECT_EQ(test::contentDifference(*snapshot, undoOf(ed.doc).snapshot()), "");
            // The earlier edit still undoes: the floor picnum returns to its starting value.
            restoreUndo(r.map, undoOf(ed.doc), ed.doc.clipboard, ed.tool.selectionMode,
                        ed.doc.events());
            EXPECT_EQ(r.map.sectors[0].floorpicnum, floorTile);
        }
}

// With sprites selected, the command hides them instead. Each selected sprite's spriteIgnored
// becomes 2 and the selection empties, with message 1197 and no undo snapshot.
TEST(ToolCommands, HidingSpritesAndTheIntersectPick) {
    EditCommandRig r;
    r.twoRooms();
    test::MapBuilder(r.map).addSprite(10, 10, 0, 0);
    test::MapBuilder(r.map).addSprite(20, 10, 0, 0);
    r.selectSprite(0);
    r.selectSprite(1);
    hideSpritesOrIntersect(*r.ed);
    EXPECT_EQ(r.map.spriteIgnored[0], 2);
    EXPECT_EQ(r.map.spriteIgnored[1], 2);
    EXPECT_EQ(r.map.selectedSpriteCount, 0);
    EXPECT_EQ(r.ed->app.statusText, r.msg(1197));
    EXPECT_EQ(r.map.undoState, UndoState::Nothing);

    // Nothing selected over a sector in sprite selection mode: nothing.
    r.ed->hover.hoveredSector = 1;
    r.ed->tool.selectionMode = SelectionMode::Sprites;
    hideSpritesOrIntersect(*r.ed);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    hideSpritesOrIntersect(*r.ed);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::IntersectSectors);
    EXPECT_EQ(r.ed->app.helpTopic, 6);
    EXPECT_EQ(r.ed->app.statusText, r.msg(89));
}

TEST(ToolCommands, ToolStarts) {
    EditCommandRig r;
    r.twoRooms();
    Editor& ed = *r.ed;
    // The hit point (64, 32) becomes the placed start position's first tool point, with no cue.
    ed.hover.hitPointX = 64;
    ed.hover.hitPointY = 32;
    placeStartPosition(ed);
    EXPECT_EQ(ed.tool.currentTool, Tool::PlaceStartPosition);
    EXPECT_EQ(ed.app.helpTopic, 3);
    EXPECT_EQ(ed.drawVertices.toolPointCount, 1);
    EXPECT_EQ(ed.drawVertices.toolPointsX[0], 64);
    EXPECT_EQ(ed.app.statusText, r.msg(22));
    EXPECT_TRUE(r.cues().empty());

    ed.tool.currentTool = Tool::Idle;
    // With no wall selected there is nothing to divide.
    toggleWallSegmentTool(ed);  // nothing to divide
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    r.selectWall(3);
    ed.hover.hoveredWall = 1;
    // With wall 3 selected and wall 1 hovered, the divide tool arms with help topic 14, and
    // toolTargetSector is 16777215.
    toggleWallSegmentTool(ed);
    EXPECT_EQ(ed.tool.currentTool, Tool::DivideWall);
    EXPECT_EQ(ed.tool.toolTargetSector, 16777215);
    EXPECT_EQ(ed.app.helpTopic, 14);
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});

    ed.tool.currentTool = Tool::Idle;
    // The latch is set so the check can show that arming the affine grid clears it. A second press
    // turns the mode and the tool off again, with message 1178.
    ed.dispatch.areaSelectLatch = 1;
    toggleAffineGridTool(ed);
    EXPECT_EQ(ed.settings.affineGridMode, 1);
    EXPECT_EQ(ed.tool.currentTool, Tool::AffineGrid);
    EXPECT_EQ(ed.app.helpTopic, 33);
    EXPECT_EQ(ed.app.statusText, r.msg(1177));
    EXPECT_EQ(ed.dispatch.areaSelectLatch, 0);
    toggleAffineGridTool(ed);
    EXPECT_EQ(ed.settings.affineGridMode, 0);
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    EXPECT_EQ(ed.app.statusText, r.msg(1178));

    // C over a wall with no sprite about starts the wall curve.
    mapOf(ed.doc).wallSelected.fill(0);
    mapOf(ed.doc).selectedWallCount = 0;
    // Wall 1 is still hovered from above. With the wall selection cleared, the C command starts
    // CurveWall with target sector 1.
    toggleSpriteCentreOrBendWall(ed);
    EXPECT_EQ(ed.tool.currentTool, Tool::CurveWall);
    EXPECT_EQ(ed.tool.toolTargetSector, 1);
    EXPECT_EQ(ed.app.helpTopic, 13);
    EXPECT_EQ(ed.app.statusText, r.msg(97));
}

// Backspace is reached through its chord while drawing. Each press drops one point, and
// toolAltMode survives at two points but is cleared at one.
TEST(ToolCommands, BackspaceDropsAPointOrTurnsTheView) {
    EditCommandRig r;
    Editor& ed = *r.ed;
    ed.tool.currentTool = Tool::DrawPolygon;
    for (int32_t i = 0; i < 3; ++i) appendToolPoint(ed.drawVertices, i * 10, 0);
    ed.tool.toolAltMode = 1;
    const auto backspace = test::pressChordOf<CommandId::DropPointOrToggleCeilView>;
    backspace(ed);
    EXPECT_EQ(ed.drawVertices.toolPointCount, 2);
    EXPECT_EQ(ed.tool.toolAltMode, 1);
    backspace(ed);
    EXPECT_EQ(ed.drawVertices.toolPointCount, 1);
    EXPECT_EQ(ed.tool.toolAltMode, 0);
    EXPECT_TRUE(r.cues().empty());
    // At one point the press cancels the tool instead, leaving the count at 1 and playing
    // "cancel".
    backspace(ed);  // the last point: the tool is cancelled
    EXPECT_EQ(ed.drawVertices.toolPointCount, 1);
    ed.tool.currentTool = Tool::Idle;

    // With no tool and the 3D page, the command turns to the ceiling view and marks the 3D view
    // invalid (view3dValid 0). The "mode1" cue comes from this call.
    ed.app.currentPage = Page::View3D;
    ed.pages.view3d.view3dValid = 3;
    dropPointOrToggleCeilView(ed);
    EXPECT_EQ(ed.settings.ceilingView, 1);
    EXPECT_EQ(ed.pages.view3d.view3dValid, 0);
    // Dropping the last point cancelled the tool with its cue.
    EXPECT_EQ(r.cues(), (std::vector<std::string>{"cancel", "mode1"}));
    EXPECT_EQ(r.map.undoState, UndoState::Nothing);
}

TEST(ToolCommands, AligningSprites) {
    EditCommandRig r;
    r.twoRooms();
    // Outside the rooms, backing away from them: no wall lies behind the sprite.
    test::MapBuilder(r.map).addSprite(-100, 10, 0, 0);
    test::MapBuilder(r.map).addSprite(100, 100, 0, 0);
    Editor& ed = *r.ed;
    ed.hover.hoveredSprite = 0;
    const auto before = std::make_unique<MapStore>(r.map);
    alignSpriteCommand(ed);
    EXPECT_EQ(r.cues(), std::vector<std::string>{"beep1"});
    EXPECT_EQ(ed.app.statusText, r.msg(166, {"0"}));
    EXPECT_EQ(test::recordDifference(*before, r.map), "");

    // Inside the first room, turned a little, it backs onto the room's west wall and ends on it,
    // facing into the room; the other sprite stays as it was.
    int32_t west = -1;
    // "west" ends as the last wall whose two ends both lie on x = 0.
    for (int32_t w = 0; w < r.map.wallCount; ++w)
        if (r.map.walls[size_t(w)].x == 0 &&
            r.map.walls[size_t(r.map.walls[size_t(w)].point2)].x == 0)
            west = w;
    ASSERT_GE(west, 0);
    // Moved inside room 0 and turned to angle 100, the sprite is aligned to the west wall. It ends
    // at x = 1 with angle 0 and kSpriteWallAligned set, and message 165 names the sprite and the
    // wall.
    r.map.sprites[0].x = 10;
    r.map.sprites[0].ang = 100;
    const SpriteRecord other = r.map.sprites[1];
    alignSpriteCommand(ed);
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
    EXPECT_EQ(ed.app.statusText, r.msg(165, {"0", std::to_string(west)}));
    const SpriteRecord& aligned = r.map.sprites[0];
    EXPECT_EQ(aligned.ang, 0);
    EXPECT_EQ(aligned.x, 1);
    EXPECT_NE(aligned.cstat & kSpriteWallAligned, 0);
    // memcmp compares every byte of the record, so sprite 1 must be left exactly as it was.
    EXPECT_EQ(std::memcmp(&other, &r.map.sprites[1], sizeof other), 0);

    // The side view toggles the subject's bottom alignment bit and leaves the sprite alone.
    const SpriteRecord sprite = r.map.sprites[0];
    // In the side view on wall 2, the command sets wall 2's cstat to exactly kWallAlignBottom and
    // leaves sprite 0's bytes as they were.
    r.sideViewOnWall(2, 0);
    alignSpriteCommand(ed);
    EXPECT_EQ(r.map.walls[2].cstat, kWallAlignBottom);
    EXPECT_EQ(ed.app.statusText, r.msg(168));
    EXPECT_EQ(std::memcmp(&sprite, &r.map.sprites[0], sizeof sprite), 0);
}

TEST(ToolCommands, CtrlEnterPastesRoundTheLoopPerWallPart) {
    struct Case {
        uint8_t part;
        bool swapBottom;
        bool masked;
        bool twinFirst;
    };
    // Each case gives the wall part chosen in the side view and how the loop is expected to be
    // pasted. Part 0 pastes nothing. Parts 1, 2 and 4 write picnum, and part 3 writes overpicnum.
    // Only part 1 with kWallSwapBottom starts from the twin.
    const Case cases[] = {{1, false, false, false}, {1, true, false, true},
                          {2, true, false, false},  {3, false, true, false},
                          {4, false, false, false}, {0, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.part));
        EditCommandRig r;
        r.twoRooms();
        const int32_t w = r.sharedWall(0);
        r.map.walls[size_t(w)].cstat = c.swapBottom ? kWallSwapBottom : 0;
        // The side view is on the shared wall from sector 1, with the case's part.
        r.sideViewOnWall(w, 1, c.part);
        // A texture-only clip: a plain paste writes the picnum, a masked one the overpicnum.
        r.ed->doc.attributes.attributeClipboard = {.kind = AttributeClipboardKind::TextureOnly,
                                                   .picnum = 77};
        const auto before = std::make_unique<MapStore>(r.map);
        pasteAttributesAroundLoop(*r.ed);
        if (c.part == 0) {
            // Part 0 changes no record and takes no undo snapshot.
            EXPECT_EQ(test::recordDifference(*before, r.map), "");
            EXPECT_EQ(r.map.undoState, UndoState::Nothing);
            continue;
        }
        std::set<int32_t> plain, masked;
        for (int32_t x = 0; x < r.map.wallCount; ++x) {
            if (r.map.walls[size_t(x)].picnum == 77) plain.insert(x);
            if (r.map.walls[size_t(x)].overpicnum == 77) masked.insert(x);
        }
        // Every wall of the loop once, the first one through its twin when that is asked for.
        std::set<int32_t> loop;
        // Walking point2 from w until a wall repeats collects w's loop, four walls in these rooms.
        for (int32_t x = w; loop.insert(x).second;) x = r.map.walls[size_t(x)].point2;
        ASSERT_EQ(loop.size(), 4u);
        // In the twin case the expected set has w's nextwall in place of w.
        if (c.twinFirst) {
            loop.erase(w);
            loop.insert(r.map.walls[size_t(w)].nextwall);
        }
        EXPECT_EQ(c.masked ? masked : plain, loop);
        EXPECT_TRUE((c.masked ? plain : masked).empty());
        EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
        EXPECT_EQ(r.map.undoState, UndoState::Snapshot);
    }
}

TEST(ToolCommands, FirstWallAndTextureAlignment) {
    EditCommandRig r;
    r.twoRooms();
    // Hovering wall 6 and setting the first wall leaves sector 1's wallptr at 4 with a valid map.
    // It also clears the area-select latch and shows message 208 for sector 1.
    r.ed->hover.hoveredWall = 6;
    r.ed->dispatch.areaSelectLatch = 1;
    setFirstWallCommand(*r.ed);
    EXPECT_EQ(r.ed->dispatch.areaSelectLatch, 0);
    EXPECT_EQ(r.map.sectors[1].wallptr, 4);
    EXPECT_EQ(r.ed->app.statusText, r.msg(208, {"1"}));
    EXPECT_EQ(test::describeViolations(test::checkMapInvariants(r.map)), "");

    // The walk starts at the subject: the wall keeps its texture, the next one continues it.
    for (int32_t w = 0; w < r.map.wallCount; ++w) {
        WallRecord& wall = r.map.walls[size_t(w)];
        wall.xrepeat = 1;
        wall.xpanning = wall.yrepeat = 0;
    }
    WallRecord& subject = r.map.walls[2];
    subject.xrepeat = 3;
    subject.xpanning = 5;
    subject.yrepeat = 9;
    r.sideViewOnWall(2, 0);
    // Starting at wall 2, the alignment keeps its xpanning 5. The next wall gets 5 + 8 x 3 = 29
    // (the subject's xrepeat 3 times 8 carried on), and yrepeat 9 is copied to it.
    alignWallTextureCommand(*r.ed);
    EXPECT_EQ(subject.xpanning, 5);
    const WallRecord& next = r.map.walls[size_t(subject.point2)];
    EXPECT_EQ(next.xpanning, 5 + 8 * 3);
    EXPECT_EQ(next.yrepeat, 9);
    EXPECT_EQ(r.ed->app.statusText, r.msg(240));
}

TEST(ToolCommands, CInTheStrokeToolStrokesTheTargetsWalls) {
    struct Case {
        const char* name;
        int32_t target;
        bool emptyTarget;
        bool strokes;
    };
    // Only a live sector that has walls is stroked. -2, 77 (past the sector count) and a sector
    // whose wallnum is 0 change nothing.
    const Case cases[] = {{"a room", 0, false, true},
                          {"no sector", -2, false, false},
                          {"a stale sector", 77, false, false},
                          {"a sector without walls", 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommandRig r;
        r.twoRooms();
        if (c.emptyTarget) r.map.sectors[1].wallnum = 0;
        // The stroke tool takes its target from map.booleanTargetSector.
        r.map.booleanTargetSector = c.target;
        r.ed->tool.currentTool = Tool::Stroke;
        // Strokes joined to the room widen it; strokes of their own would lie across it.
        r.ed->tool.booleanMode = BooleanMode::Join;
        r.ed->tool.lineWidth = 16;
        const auto before = std::make_unique<MapStore>(r.map);
        test::pressChordOf<CommandId::ToggleSpriteCentreOrBendWall>(*r.ed);
        // A refused C leaves the map byte for byte, keeps the Stroke tool and plays no cue.
        if (!c.strokes) {
            EXPECT_EQ(test::contentDifference(*before, r.map), "");
            EXPECT_EQ(r.ed->tool.currentTool, Tool::Stroke);
            EXPECT_TRUE(r.cues().empty());
            continue;
        }
        // A stroke ends the tool, closes the popup, adds walls under one undo snapshot and plays
        // "command".
        EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
        EXPECT_EQ(r.ed->app.helpPopupStep, -1);
        EXPECT_GT(r.map.wallCount, before->wallCount);
        EXPECT_EQ(r.map.undoState, UndoState::Snapshot);
        EXPECT_EQ(r.ed->settings.enableSounds, 1);
        EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
        EXPECT_EQ(test::describeViolations(test::checkMapInvariants(r.map)), "");
    }
}

// A ring of eight rooms around an empty middle.
struct Ring : EditCommandRig {
    // Walls of sector 1 with nothing behind them: holeWall lies on y = 256 and borders the deleted
    // middle, outerWall lies on y = 0. Each stays -1 if no wall matches.
    int32_t holeWall = -1, outerWall = -1;
    Ring() {
        test::MapBuilder b(map);
        // A 3 x 3 grid of 256-unit squares is linked, and sector 4 is then deleted to open the
        // hole. Sector 1 gets floor picnum 77 and every sector ceiling -8192, so the filled
        // sector's look can be traced to sector 1.
        b.addGrid(0, 0, 3, 3, 256);
        b.link();
        for (int32_t s = 0; s < map.sectorCount; ++s) {
            map.sectors[size_t(s)].ceilingz = -8192;
            map.sectors[size_t(s)].floorpicnum = int16_t(s == 1 ? 77 : 5);
        }
        EXPECT_TRUE(deleteSector(map, ed->doc.events(), 4));
        // Only sector 1's first wall carries picnum 33. The fill is expected to give all four new
        // walls that picnum.
        map.walls[size_t(map.sectors[1].wallptr)].picnum = 33;
        for (int32_t w = 0; w < map.wallCount; ++w) {
            const WallRecord& a = map.walls[size_t(w)];
            const WallRecord& b2 = map.walls[size_t(a.point2)];
            // Walls with a sector behind them are skipped.
            if (a.nextwall >= 0) continue;
            if (map.wallSector[size_t(w)] == 1 && a.y == 256 && b2.y == 256) holeWall = w;
            if (map.wallSector[size_t(w)] == 1 && a.y == 0 && b2.y == 0) outerWall = w;
        }
        ed->hover.hoveredWall = holeWall;
    }
};

// Filling from the hole wall adds exactly one sector at the end of the table. It has sector 1's
// floor picnum and ceiling height and four walls of picnum 33, with message 187 and
// SpritesAndVertices selection mode.
TEST(FillHole, FillsTheHoleWithTheOuterSectorsLook) {
    Ring r;
    ASSERT_GE(r.holeWall, 0);
    r.map.mapModified = MapModifiedState::Unmodified;
    const int32_t sectors = r.map.sectorCount;
    fillLoopWithSector(*r.ed);
    EXPECT_EQ(r.ed->app.statusText, r.msg(187));
    ASSERT_EQ(r.map.sectorCount, sectors + 1);
    const SectorRecord& made = r.map.sectors[size_t(sectors)];
    EXPECT_EQ(made.floorpicnum, 77);
    EXPECT_EQ(made.ceilingz, -8192);
    EXPECT_EQ(made.wallnum, 4);
    for (int32_t w = made.wallptr; w < made.wallptr + made.wallnum; ++w)
        EXPECT_EQ(r.map.walls[size_t(w)].picnum, 33);
    EXPECT_EQ(test::describeViolations(test::checkMapInvariants(r.map)), "");
    EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
    EXPECT_EQ(r.ed->tool.selectionMode, SelectionMode::SpritesAndVertices);
    EXPECT_EQ(r.ed->settings.enableSounds, 1);
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
}

TEST(FillHole, RefusalsLeaveTheMapByteForByte) {
    struct Case {
        const char* name;
        void (*setUp)(Ring&);
    };
    // Every refusal shows message 188 and leaves the map byte for byte. The cases are the outer
    // loop, a wall with a sector behind it, no wall, a wall index past the table, a full sector
    // table, room for only two of the four walls, and a point2 far out of range.
    const Case cases[] = {
        {"a trace of +65536 round the outside",
         [](Ring& r) { r.ed->hover.hoveredWall = r.outerWall; }},
        {"a wall with a sector behind it", [](Ring& r) { r.ed->hover.hoveredWall = 0; }},
        {"no wall", [](Ring& r) { r.ed->hover.hoveredWall = -1; }},
        {"a stale wall", [](Ring& r) { r.ed->hover.hoveredWall = 40000; }},
        {"no room for a sector", [](Ring& r) { r.map.sectorCount = kMaxSectors; }},
        {"no room for the walls", [](Ring& r) { r.map.wallCount = kMaxWalls - 2; }},
        {"a broken ring", [](Ring& r) { r.map.walls[size_t(r.holeWall)].point2 = 31000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ring r;
        c.setUp(r);
        const auto before = std::make_unique<MapStore>(r.map);
        // The latch is set so each refusal can be seen clearing it anyway.
        r.ed->dispatch.areaSelectLatch = 1;
        fillLoopWithSector(*r.ed);
        EXPECT_EQ(r.ed->app.statusText, r.msg(188));
        EXPECT_EQ(test::contentDifference(*before, r.map), "");
        EXPECT_EQ(r.ed->dispatch.areaSelectLatch, 0);
        EXPECT_TRUE(r.cues().empty());
    }
}

// Ctrl+period clears the marks a script may have left, aligns the walls through the real
// operation, and one undo gives the map back.
TEST(ToolCommands, TextureAlignmentClearsStaleMarksAndUndoes) {
    EditCommandRig r;
    r.twoRooms();
    Editor& ed = *r.ed;
    // Tile 4 is given a 64 x 64 size, and every entry of the script editor's pointBuffer1 is
    // marked with x = 1. The check below shows the alignment leaves those entries as they were.
    ed.tiles.tileWidths[4] = ed.tiles.tileHeights[4] = 64;
    for (auto& p : ed.pages.scriptEditor.pointBuffer1) p.x = 1;
    // xpanning is zeroed before the copy is taken, so the restore is compared against the zeroed
    // map.
    for (int32_t w = 0; w < r.map.wallCount; ++w) r.map.walls[w].xpanning = 0;
    const auto before = std::make_unique<MapStore>(r.map);
    r.sideViewOnWall(2, 0);
    alignWallTextureCommand(ed);
    // Wall 2 (xrepeat 8) carries wall 3 on by 64; aligned walls are squared to xrepeat 2 (256
    // long) and carry the next on by 16.
    EXPECT_EQ(r.map.walls[2].xpanning, 0);
    EXPECT_EQ(r.map.walls[3].xpanning, 64);
    EXPECT_EQ(r.map.walls[3].xrepeat, 2);
    // The walk runs wall 3 and then 0 and 1, each 16 further on: 64 + 16 = 80, then 80 + 16 = 96.
    EXPECT_EQ(r.map.walls[0].xpanning, 80);
    EXPECT_EQ(r.map.walls[1].xpanning, 96);
    EXPECT_EQ(r.map.walls[4].xpanning, 96);  // around the shared vertex, from wall 0
    for (int32_t w = 0; w < r.map.wallCount; ++w)
        EXPECT_EQ(ed.pages.scriptEditor.pointBuffer1[size_t(w)].x, 1) << w;
    // The restore below only makes sense once a snapshot was taken.
    ASSERT_EQ(r.map.undoState, UndoState::Snapshot);
    restoreUndo(r.map, undoOf(ed.doc), ed.doc.clipboard, ed.tool.selectionMode, ed.doc.events());
    EXPECT_EQ(test::recordDifference(*before, r.map), "");
}

}  // namespace
}  // namespace korvel
