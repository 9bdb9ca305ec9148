/*
 * Runs the reel, arch and sphere generator tools and a refused arch through a DrawingRig's two
 * presses. It checks the sectors built, their shared walls, the map invariants and the tool state
 * left behind, and that one restoreUndo gives back a map equal to the copy taken before the
 * presses.
 */
#include "editing/tools/GeneratorTools.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <memory>

#include "map/UndoSnapshot.h"
#include "support/DrawingRig.h"
#include "support/MapInvariants.h"

namespace korvel::test {
namespace {

// Counts walls whose nextwall is non-negative, so each wall shared by two sectors adds 2, one per
// side, and loops that share nothing give 0.
int32_t linkedWalls(const MapStore& map) {
    int32_t n = 0;
    for (int32_t w = 0; w < map.wallCount; ++w) n += map.walls[w].nextwall >= 0 ? 1 : 0;
    return n;
}

// Two Space presses build the structure through the polygon tool: every piece an outer loop
// linked to its neighbours, and one undo takes the whole of it away.
TEST(GeneratorTools, TwoPressesBuildTheStructureAndOneUndoRemovesIt) {
    struct Case {
        Tool tool;
        int32_t sectors;
        // For example, 2 * 5 for the reel is five shared walls among its six pieces, each seen
        // from both sides.
        int32_t linked;  // walls shared between pieces, counted from both sides
    } cases[] = {
        {Tool::Reel, 6, 2 * 5},
        {Tool::Arch, 4, 2 * 3},
        {Tool::Sphere, 5 * 3, 2 * (5 * 2 + 5 * 3)},
    };
    for (const Case& c : cases) {
        DrawingRig r;
        Editor& ed = *r.ed;
        ed.pages.reelSetup = {0, 10000, 6, 512};
        ed.pages.archSetup = {1024, -8192, 1024, 512, 512, 4};
        ed.pages.sphereSetup.sphere1C = 5;
        ed.pages.sphereSetup.sphere2C = 3;
        mapOf(r.ed->doc).booleanTargetSector = 0;  // a stale target must not join the pieces
        // A full copy of the map before any press; recordDifference against it after the undo
        // shows any record the undo left changed.
        const auto before = std::make_unique<MapStore>(mapOf(ed.doc));
        ed.tool.currentTool = c.tool;
        // The first press only fixes a point, so the map must still be empty after it.
        r.press(0, 0);
        EXPECT_EQ(mapOf(ed.doc).sectorCount, 0);
        r.press(3000, 0);
        const MapStore& map = mapOf(ed.doc);
        EXPECT_EQ(map.sectorCount, c.sectors) << int(c.tool);
        EXPECT_EQ(describeViolations(checkMapInvariants(map)), "") << int(c.tool);
        EXPECT_EQ(linkedWalls(map), c.linked) << int(c.tool);
        // Sphere pieces at every third index have 3 walls and all others 4; with 5 and 3 that is
        // indexes 0, 3, 6, 9 and 12 out of 15.
        for (int32_t s = 0; s < map.sectorCount; ++s)
            EXPECT_EQ(map.sectors[s].wallnum, c.tool == Tool::Sphere && s % 3 == 0 ? 3 : 4) << s;
        EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
        EXPECT_EQ(ed.tool.selectionMode, SelectionMode::BooleanTarget);
        EXPECT_EQ(map.booleanTargetSector, -2);
        EXPECT_EQ(ed.sound.batchDepth, 0);
        // A failed ASSERT returns from the whole test body, so the remaining cases would be
        // skipped too.
        ASSERT_EQ(mapOf(ed.doc).undoState, UndoState::Snapshot);
        restoreUndo(mapOf(ed.doc), undoOf(ed.doc), ed.doc.clipboard, ed.tool.selectionMode,
                    ed.doc.events());
        EXPECT_EQ(mapOf(ed.doc).sectorCount, 0);
        EXPECT_EQ(recordDifference(*before, mapOf(ed.doc)), "") << int(c.tool);
    }
}

TEST(GeneratorTools, RefusedParametersLeaveTheMapAndTheUndoAlone) {
    DrawingRig r;
    Editor& ed = *r.ed;
    // A zero arch1C makes the arch tool refuse: no sectors, no undo snapshot and a status message,
    // yet the tool still drops back to Idle.
    ed.pages.archSetup.arch1C = 0;
    ed.tool.currentTool = Tool::Arch;
    r.press(0, 0);
    r.press(3000, 0);
    EXPECT_EQ(mapOf(ed.doc).sectorCount, 0);
    EXPECT_EQ(mapOf(ed.doc).undoState, UndoState::Nothing);
    EXPECT_EQ(r.status(), "1198:");
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
}

}  // namespace
}  // namespace korvel::test
