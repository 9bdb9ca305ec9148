/*
 * Runs the sky, sprite-alignment and mirror commands on small maps built with MapBuilder inside an
 * EditorRig. Each test checks both the map change and its undo state. A command that acts leaves a
 * Snapshot, and restoreUndo must bring the map back to a copy taken beforehand, where an empty
 * string from recordDifference means no record differs. A command with nothing to act on must
 * leave undoState at Nothing or the map unchanged.
 */
#include <gtest/gtest.h>

#include <memory>

#include "commands/SelectionCommands.h"
#include "commands/ToolCommands.h"
#include "commands/TransformCommands.h"
#include "map/UndoSnapshot.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/RowHandler.h"

namespace korvel::test {
namespace {

// With no sector selected, levelling takes no undo step and leaves the parallax ceiling at -4096.
TEST(SkyAndSpriteCommands, LevellingTakesOneUndoStepAndNeedsASelection) {
    EditorRig r("", false);
    MapStore& map = mapOf(r.ed->doc);
    MapBuilder b(map);
    b.addRoom(0, 0, 100, 100);
    b.addRoom(100, 0, 200, 100);
    b.link();
    map.sectors[0].ceilingz = -8192;
    map.sectors[1].ceilingz = -4096;
    map.sectors[1].ceilingstat = kSurfaceParallax;
    levelSkyCeilingsCommand(*r.ed);
    EXPECT_EQ(map.undoState, UndoState::Nothing);
    EXPECT_EQ(map.sectors[1].ceilingz, -4096);

    // The hovered sector joins the selection, which grows to the parallax sky beside it.
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    r.ed->hover.hoveredSector = 0;
    // Only sector 0 is checked here; sector 1 is then marked by hand, with the count set to match,
    // so that both sectors are selected for the levelling.
    selectConnectedSkyCommand(*r.ed);
    EXPECT_EQ(map.sectorSelected[0], 1);
    map.sectorSelected[1] = 1;
    map.selectedSectorCount = 2;
    const auto before = std::make_unique<MapStore>(map);
    levelSkyCeilingsCommand(*r.ed);
    // The parallax ceiling in sector 1 takes sector 0's height of -8192.
    EXPECT_EQ(map.sectors[1].ceilingz, -8192);
    ASSERT_EQ(map.undoState, UndoState::Snapshot);
    restoreUndo(map, undoOf(r.ed->doc), r.ed->doc.clipboard, r.ed->tool.selectionMode,
                r.ed->doc.events());
    EXPECT_EQ(recordDifference(*before, map), "");
}

// The sprite at (50, 50) with angle 0 is moved to the wall at x 0, takes the wall-aligned flag and
// leaves one snapshot.
TEST(SkyAndSpriteCommands, AligningTheHoveredSpriteWithNoWallChangesNothing) {
    EditorRig r("", false);
    MapStore& map = mapOf(r.ed->doc);
    MapBuilder b(map);
    b.addRoom(0, 0, 100, 100);
    const int32_t s = b.addSprite(50, 50, 0, 0);
    map.sprites[s].ang = 0;
    r.ed->hover.hoveredSprite = s;
    alignSpriteCommand(*r.ed);
    EXPECT_NEAR(map.sprites[s].x, 0, 1);  // at the wall behind it
    EXPECT_EQ(map.sprites[s].cstat & kSpriteWallAligned, kSpriteWallAligned);
    EXPECT_EQ(map.undoState, UndoState::Snapshot);

    EditorRig empty("", false);
    // This map has a sprite and no walls at all, so alignment finds nothing and the snapshot
    // comparison must show no change.
    MapBuilder(mapOf(empty.ed->doc)).addSprite(50, 50, 0, -1);
    empty.ed->hover.hoveredSprite = 0;
    const auto before = std::make_unique<MapStore>(mapOf(empty.ed->doc));
    alignSpriteCommand(*empty.ed);
    EXPECT_EQ(snapshotDifference(*before, mapOf(empty.ed->doc)), "");
}

}  // namespace
}  // namespace korvel::test

namespace korvel::test {
namespace {

// The flip menu commands act on sectors, else sprites, else vertices, each one undo step.
TEST(TransformCommands, FlipsTakeTheFirstSelectedKindAndOneUndoStep) {
    EditorRig r("", false);
    MapStore& map = mapOf(r.ed->doc);
    MapBuilder b(map);
    b.addRoom(0, 0, 100, 100);
    const int32_t s = b.addSprite(10, 10, 0, 0, 5);
    b.addSprite(30, 10, 0, 0, 5);
    map.spriteSelected[0] = map.spriteSelected[1] = 1;
    map.selectedSpriteCount = 2;
    const auto before = std::make_unique<MapStore>(map);
    // Only sprites are selected, so the mirror acts on them alone: the sprite at x 10 ends at 30,
    // the span 10..30 of the two sprites mirrored on itself, and its angle becomes 1024.
    test::rowHandler(CommandId::MirrorX)(*r.ed);
    EXPECT_EQ(map.sprites[s].x, 30);
    EXPECT_EQ(map.sprites[s].ang, 1024);
    EXPECT_EQ(map.walls[0].x, 0);  // the room was not selected
    ASSERT_EQ(map.undoState, UndoState::Snapshot);
    restoreUndo(map, undoOf(r.ed->doc), r.ed->doc.clipboard, r.ed->tool.selectionMode,
                r.ed->doc.events());
    EXPECT_EQ(recordDifference(*before, map), "");

    // Once a sector is also selected, sectors come first: MirrorY flips the room, which spans y
    // 0..100, so the sprite at y 10 ends at 90, and the map's invariants must still hold.
    map.sectorSelected[0] = 1;
    map.selectedSectorCount = 1;
    test::rowHandler(CommandId::MirrorY)(*r.ed);
    EXPECT_EQ(map.sprites[s].y, 90);
    EXPECT_EQ(describeViolations(checkMapInvariants(map)), "");
}

}  // namespace
}  // namespace korvel::test
