/*
 * Tests the selection commands on a 2 x 2 grid map: converting the selection when the mode
 * changes, select all, hide and unhide, deleting, inserting a sprite on the side view and the sky
 * select. Selection counts are kept apart from the per-element flag arrays, so most tests finish
 * with expectCountsMatchFlags. The last two tests drive random command sequences from fixed
 * mt19937 seeds on random maps and check map invariants, or capacity limits, after each step. The
 * seed and step in the failure message let a failure be replayed.
 */
#include "commands/SelectionCommands.h"
#include "pages/MapViewPages.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include "commands/CommandTable.h"

#include <random>

#include "editor/Editor.h"
#include "map/UndoSnapshot.h"
#include "support/EditingCommandMix.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/NumberedMessages.h"
#include "support/RandomMaps.h"
#include "views/PlanView.h"

namespace korvel::test {
namespace {

// A 2 x 2 grid of linked rooms 256 wide (sector s holds walls 4s .. 4s+3), a sprite in each
// room, messages "<number>:<argument>".
struct SelectionRig : EditorRig {
    // Sprite centres follow 128 + 256 per column and row. For s = 3, x = 128 + 256*1 = 384 and y =
    // 128 + 256*1 = 384, the middle of the top-right room in index order.
    SelectionRig() : EditorRig("", false) {
        ed->langs = numberedMessages();
        MapBuilder b(mapOf(ed->doc));
        b.addGrid(0, 0, 2, 2, 256);
        b.link();
        for (int32_t s = 0; s < 4; ++s) {
            const int32_t x = 128 + 256 * (s % 2), y = 128 + 256 * (s / 2);
            b.addSprite(x, y, 0, s);
        }
        ed->app.currentPage = Page::PlanView;
    }
    MapStore& map() { return mapOf(ed->doc); }
    // previousSelectionMode must be set before convertSelection runs, because that mode decides
    // what the current flags are read as. Walls read as sprites yield nothing, as one case below
    // shows.
    void mode(SelectionMode m, SelectionMode previous) {
        ed->tool.previousSelectionMode = previous;
        ed->tool.selectionMode = m;
        convertSelection(*ed);
    }
    int32_t sectorOf(int32_t w) const { return mapOf(ed->doc).wallSector[w]; }
};

// Counts the nonzero flags among the first n entries.
int32_t flagsSet(const uint8_t* f, int32_t n) {
    int32_t c = 0;
    for (int32_t i = 0; i < n; ++i) c += f[i] != 0;
    return c;
}

// Vertex flags are counted over wallCount because vertices are indexed by wall.
void expectCountsMatchFlags(const MapStore& m) {
    EXPECT_EQ(m.selectedSectorCount, flagsSet(m.sectorSelected.begin(), m.sectorCount));
    EXPECT_EQ(m.selectedWallCount, flagsSet(m.wallSelected.begin(), m.wallCount));
    EXPECT_EQ(m.selectedVertexCount, flagsSet(m.vertexSelected.begin(), m.wallCount));
    EXPECT_EQ(m.selectedSpriteCount, flagsSet(m.spriteSelected.begin(), m.spriteCount));
}

// Sector 1 holds walls 4..7, so it converts to 4 walls or 4 vertices. Wall 0's loop gives 4 walls
// and one loop. A sprite-mode start reads the wall flag as nothing.
TEST(ConvertSelection, EachModeBuildsItsKindFromTheSelectionBefore) {
    // Sector 1 selected, or wall 0 (in sector 0) selected, before each conversion.
    enum Start { Sector1, Wall0 };
    const struct {
        Start start;
        SelectionMode to, from;
        int32_t sectors, walls, vertices, sprites, loops;
    } cases[] = {
        {Sector1, SelectionMode::Sprites, SelectionMode::Sectors, 0, 0, 0, 1, 0},
        {Sector1, SelectionMode::Vertices, SelectionMode::Sectors, 0, 0, 4, 0, 0},
        {Wall0, SelectionMode::Vertices, SelectionMode::Walls, 0, 0, 1, 0, 0},
        {Sector1, SelectionMode::Walls, SelectionMode::Sectors, 0, 4, 0, 0, 0},
        {Wall0, SelectionMode::Sectors, SelectionMode::Walls, 1, 0, 0, 0, 0},
        {Wall0, SelectionMode::Loops, SelectionMode::Walls, 0, 4, 0, 0, 1},
        {Wall0, SelectionMode::Loops, SelectionMode::Sprites, 0, 0, 0, 0, 0},
        {Sector1, SelectionMode::Loops, SelectionMode::Sectors, 0, 4, 0, 0, 1},
        {Sector1, SelectionMode::SpritesAndVertices, SelectionMode::Sectors, 0, 0, 4, 1, 0},
        {Sector1, SelectionMode::BooleanTarget, SelectionMode::Sectors, 1, 0, 0, 0, 0},
        {Wall0, SelectionMode::AreaSettings, SelectionMode::Walls, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SelectionRig r;
        MapStore& m = r.map();
        if (c.start == Sector1) {
            m.sectorSelected[1] = 1;
            m.selectedSectorCount = 1;
        } else {
            m.wallSelected[0] = 1;
            m.selectedWallCount = 1;
        }
        r.mode(c.to, c.from);
        SCOPED_TRACE(testing::Message() << "start " << c.start << " to " << int(c.to));
        EXPECT_EQ(m.selectedSectorCount, c.sectors);
        EXPECT_EQ(m.selectedWallCount, c.walls);
        EXPECT_EQ(m.selectedVertexCount, c.vertices);
        EXPECT_EQ(m.selectedSpriteCount, c.sprites);
        EXPECT_EQ(m.selectedLoopCount, c.loops);
        expectCountsMatchFlags(m);
        // The only sprite in sector 1 is sprite 1.
        if (c.sprites) EXPECT_TRUE(m.spriteSelected[1]);
        if (c.to == SelectionMode::BooleanTarget) EXPECT_EQ(m.booleanTargetSector, 1);
    }
}

// Sectors 2 and 3 give 4 + 4 = 8 walls, and converting back gives the same two sectors. With two
// sectors selected, BooleanTarget selects none and sets booleanTargetSector to -2.
TEST(ConvertSelection, SectorsToWallsAndBackAndTwoBooleanTargets) {
    SelectionRig r;
    MapStore& m = r.map();
    m.sectorSelected[2] = m.sectorSelected[3] = 1;
    m.selectedSectorCount = 2;
    r.mode(SelectionMode::Walls, SelectionMode::Sectors);
    EXPECT_EQ(m.selectedWallCount, 8);
    EXPECT_EQ(m.selectedSectorCount, 0);
    r.mode(SelectionMode::Sectors, SelectionMode::Walls);
    EXPECT_EQ(m.selectedSectorCount, 2);
    EXPECT_TRUE(m.sectorSelected[2] && m.sectorSelected[3]);
    r.mode(SelectionMode::BooleanTarget, SelectionMode::Sectors);
    EXPECT_EQ(m.selectedSectorCount, 0);
    EXPECT_EQ(m.booleanTargetSector, -2);
}

// Out-of-range sprite sectors, loop links, wall counts and wall sectors are written into the map.
// Every conversion must still leave the counts equal to the flags.
TEST(ConvertSelection, DamagedIndicesAreSkipped) {
    SelectionRig r;
    MapStore& m = r.map();
    m.sprites[0].sectnum = 30000;
    m.sprites[1].sectnum = -7;
    m.walls[5].point2 = 30000;   // a loop walk that leaves the walls
    m.walls[9].point2 = 9;       // a loop of one
    m.sectors[0].wallnum = 30000;
    m.wallSector[3] = 9999;
    for (int32_t w = 0; w < m.wallCount; ++w) m.wallSelected[w] = 1;
    m.selectedWallCount = m.wallCount;
    m.sectorSelected[0] = m.sectorSelected[1] = 1;
    m.selectedSectorCount = 2;
    for (const SelectionMode to :
         {SelectionMode::Loops, SelectionMode::Sectors, SelectionMode::Sprites,
          SelectionMode::Walls, SelectionMode::Vertices, SelectionMode::SpritesAndVertices}) {
        // Each pass names Walls as the previous mode, whatever mode the last pass left.
        r.mode(to, SelectionMode::Walls);
        expectCountsMatchFlags(m);
    }
}

// Hidden elements are left out of select all. Sprite 3, wall 15 and sectors 0 and 3 are hidden, so
// the plan view gets 3 sprites, 15 walls or vertices and 2 sectors.
TEST(SelectionCommands, SelectAllByModeAndPage) {
    const struct {
        SelectionMode mode;
        Page page;
        int32_t sectors, walls, vertices, sprites;
        const char* message;
    } cases[] = {
        {SelectionMode::Sprites, Page::PlanView, 0, 0, 0, 3, "228:"},
        {SelectionMode::Sprites, Page::SideView, 0, 0, 0, 1, "228:"},
        {SelectionMode::Vertices, Page::PlanView, 0, 0, 15, 0, "229:"},
        {SelectionMode::Walls, Page::PlanView, 0, 15, 0, 0, "230:"},
        {SelectionMode::Sectors, Page::PlanView, 2, 0, 0, 0, "231:"},
        {SelectionMode::Loops, Page::PlanView, 0, 15, 0, 0, "232:"},
        {SelectionMode::SpritesAndVertices, Page::SideView, 0, 0, 15, 3, "233:"},
        {SelectionMode::BooleanTarget, Page::PlanView, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SelectionRig r;
        MapStore& m = r.map();
        // One sprite, one wall and two sectors (one dimmed) are left out.
        m.spriteIgnored[3] = 2;
        m.wallIgnored[15] = 2;
        m.sectorIgnored[0] = 1;
        m.sectorIgnored[3] = 2;
        // This marks sprite 2 as the one shown on the side view.
        r.ed->view.sideViewSprites[2] = 1;
        r.ed->app.currentPage = c.page;
        r.ed->tool.selectionMode = c.mode;
        selectAll(*r.ed);
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(m.selectedSectorCount, c.sectors);
        EXPECT_EQ(m.selectedWallCount, c.walls);
        EXPECT_EQ(m.selectedVertexCount, c.vertices);
        EXPECT_EQ(m.selectedSpriteCount, c.sprites);
        EXPECT_EQ(r.ed->app.statusText, c.message);
        expectCountsMatchFlags(m);
        if (c.mode == SelectionMode::Loops) EXPECT_EQ(m.selectedLoopCount, 3);  // wall 15 hidden
    }
    // On the script page the whole text is selected.
    SelectionRig r;
    r.ed->app.currentPage = Page::ScriptEditor;
    // The text is 7 bytes because CR and LF count as two, so select all puts the anchor at 0 and
    // the cursor at 7. The map selection is left alone.
    r.ed->pages.scriptEditor.scriptText = "abc\r\nde";
    r.ed->pages.scriptEditor.scriptCursor = 2;
    runCommand(*r.ed, CommandId::SelectAll);
    EXPECT_EQ(r.ed->pages.scriptEditor.scriptAnchor, 0);
    EXPECT_EQ(r.ed->pages.scriptEditor.scriptCursor, 7);
    EXPECT_EQ(r.map().selectedSpriteCount, 0);
}

// A selected sector is hidden before the hovered one (message 1200) and the selection is cleared.
// With nothing selected, the hovered sector 2 is hidden instead (1199).
TEST(SelectionCommands, HideAndUnhide) {
    SelectionRig r;
    MapStore& m = r.map();
    Editor& ed = *r.ed;
    ed.hover.hoveredSector = 2;
    m.sectorSelected[0] = 1;
    m.selectedSectorCount = 1;
    hideSectors(ed);
    EXPECT_EQ(m.sectorIgnored[0], 2);
    EXPECT_EQ(m.sectorIgnored[2], 0);
    EXPECT_EQ(m.selectedSectorCount, 0);
    EXPECT_EQ(ed.app.statusText, "1200:");
    m.sectorSelected[1] = 0;
    hideSectors(ed);
    EXPECT_EQ(m.sectorIgnored[2], 2);
    EXPECT_EQ(ed.app.statusText, "1199:");
    unhideAllSectors(ed);
    // The count runs over the full capacity, so any stale flag past sectorCount would also fail.
    EXPECT_EQ(flagsSet(m.sectorIgnored.begin(), kMaxSectors), 0);
    // The last slot lies past spriteCount, yet unhideAllSprites still clears it.
    m.spriteIgnored[kMaxSprites - 1] = 2;
    unhideAllSprites(ed);
    EXPECT_EQ(m.spriteIgnored[kMaxSprites - 1], 0);
    EXPECT_EQ(ed.app.statusText, "189:");
}

// Four sprites at x 40..43 in sector 0 get indices 4..7, and each lotag is set to its index.
// Deleting 4, 5 and 6 leaves 5 sprites, with the old sprite 7 (lotag 7) moved down to index 4.
TEST(SelectionCommands, DeletingAdjacentSpritesAndUndoingIt) {
    SelectionRig r;
    MapStore& m = r.map();
    Editor& ed = *r.ed;
    MapBuilder b(m);
    for (int32_t i = 0; i < 4; ++i) b.addSprite(40 + i, 40, 0, 0);
    for (int32_t k = 0; k < m.spriteCount; ++k) m.sprites[k].lotag = int16_t(k);
    const MapStore before = m;
    m.spriteSelected[4] = m.spriteSelected[5] = m.spriteSelected[6] = 1;
    m.selectedSpriteCount = 3;
    ed.tool.selectionMode = SelectionMode::Sprites;
    deleteSelected(ed);
    ASSERT_EQ(m.spriteCount, 5);
    EXPECT_EQ(m.sprites[4].lotag, 7);
    EXPECT_EQ(m.selectedSpriteCount, 0);
    EXPECT_EQ(ed.app.statusText, "32:");
    EXPECT_TRUE(checkMapInvariants(m).empty()) << describeViolations(checkMapInvariants(m));
    // The snapshot taken by the delete restores all 8 sprites, with no record differing from the
    // copy taken before.
    restoreUndo(m, undoOf(ed.doc), ed.doc.clipboard, ed.tool.selectionMode, ed.doc.events());
    EXPECT_EQ(m.spriteCount, 8);
    EXPECT_EQ(recordDifference(before, m), "");
}

TEST(SelectionCommands, DeletingVerticesWallsAndSectors) {
    {
        // Vertices: each selected vertex goes; one that cannot go does not stall the walk.
        SelectionRig r;
        MapStore& m = r.map();
        r.ed->tool.selectionMode = SelectionMode::Vertices;
        for (int32_t w = 0; w < m.wallCount; ++w) m.vertexSelected[w] = 1;
        m.selectedVertexCount = m.wallCount;
        deleteSelected(*r.ed);
        // A vertex that could not be deleted may stay selected, so only agreement between count
        // and flags is checked.
        EXPECT_EQ(m.selectedVertexCount, flagsSet(m.vertexSelected.begin(), m.wallCount));
        EXPECT_TRUE(checkMapInvariants(m).empty()) << describeViolations(checkMapInvariants(m));
    }
    {
        SelectionRig r;
        MapStore& m = r.map();
        r.ed->tool.selectionMode = SelectionMode::Walls;
        // With nothing selected, the hovered wall 0 is deleted, reported as "37:0", and the hover
        // is cleared to -1.
        r.ed->hover.hoveredWall = 0;
        deleteSelected(*r.ed);
        EXPECT_EQ(r.ed->app.statusText, "37:0");
        EXPECT_EQ(r.ed->hover.hoveredWall, -1);
        EXPECT_TRUE(checkMapInvariants(m).empty()) << describeViolations(checkMapInvariants(m));
    }
    {
        // Sectors mode: Delete does nothing; Ctrl+Delete with nothing selected deletes the
        // hovered sector with its sprites.
        SelectionRig r;
        MapStore& m = r.map();
        r.ed->tool.selectionMode = SelectionMode::Sectors;
        r.ed->hover.hoveredSector = 3;
        deleteSelected(*r.ed);
        EXPECT_EQ(m.sectorCount, 4);
        // The hovered sector 3 goes together with its sprite, leaving 3 sectors and 3 sprites.
        deleteSectorsCommand(*r.ed);
        EXPECT_EQ(m.sectorCount, 3);
        EXPECT_EQ(m.spriteCount, 3);
        EXPECT_EQ(r.ed->app.statusText, "227:3");
        m.sectorSelected[0] = m.sectorSelected[1] = 1;
        m.selectedSectorCount = 2;
        deleteSectorsCommand(*r.ed);
        EXPECT_EQ(m.sectorCount, 1);
        EXPECT_EQ(m.selectedSectorCount, 0);
        EXPECT_TRUE(checkMapInvariants(m).empty()) << describeViolations(checkMapInvariants(m));
    }
}

// Wall 0 runs from (0,0) to (100,0) and the hit point is (50,0,-1234). The new sprite stands at x
// 50, one unit off the wall line at y 1, with ang 512. It takes the hit point's z and has cstat
// bits 0x30 equal to 0x10.
TEST(SelectionCommands, SpriteInsertedInTheSideViewFacesTheWall) {
    EditorRig rig("", false);
    Editor& ed = *rig.ed;
    ed.langs = numberedMessages();
    MapBuilder(mapOf(ed.doc)).addSector({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    ed.app.currentPage = Page::SideView;
    ed.view.sideViewSubjectKind = SideViewSubjectKind::Wall;
    ed.view.sideViewSubject = 0;
    ed.view.sideViewX1 = 0;
    ed.view.sideViewY1 = 0;
    ed.view.sideViewX2 = 100;
    ed.view.sideViewY2 = 0;
    ed.hover.hitPointX = 50;
    ed.hover.hitPointY = 0;
    ed.hover.hitPointZ = -1234;
    insertSprite(ed);
    ASSERT_EQ(mapOf(ed.doc).spriteCount, 1);
    const SpriteRecord& sp = mapOf(ed.doc).sprites[0];
    EXPECT_EQ(sp.ang, 512);
    EXPECT_EQ(sp.x, 50);
    EXPECT_EQ(sp.y, 1);
    EXPECT_EQ(sp.cstat & 0x30, 0x10);
    EXPECT_EQ(sp.z, -1234);
    EXPECT_EQ(ed.app.statusText, "19:");
    EXPECT_EQ(mapOf(ed.doc).undoState, UndoState::Snapshot);

    // A full map refuses: the refusal stays in the status line and no sprite is fitted.
    mapOf(ed.doc).spriteCount = kMaxSprites;
    mapOf(ed.doc).sprites[kMaxSprites - 1].z = 77;
    ed.app.statusText.clear();
    insertSprite(ed);
    EXPECT_EQ(mapOf(ed.doc).spriteCount, kMaxSprites);
    EXPECT_NE(ed.app.statusText, "19:");
    EXPECT_EQ(mapOf(ed.doc).sprites[kMaxSprites - 1].z, 77);
}

// Sectors 0 and 1 are selected and sector 3 is hovered. Sector 3 must end up selected, with the
// count updated to match.
TEST(SelectionCommands, SkySelectWithSeveralSelectedKeepsTheCountTrue) {
    SelectionRig r;
    MapStore& m = r.map();
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    m.sectorSelected[0] = m.sectorSelected[1] = 1;
    m.selectedSectorCount = 2;
    r.ed->hover.hoveredSector = 3;
    selectConnectedSkyCommand(*r.ed);
    EXPECT_TRUE(m.sectorSelected[3]);
    expectCountsMatchFlags(m);
}

// Random sequences of these commands, with undo between, keep the map sound.
TEST(SelectionCommands, SeededSequencesKeepTheMapSound) {
    // Each step calls one of these functions at random.
    void (*const commands[])(Editor&) = {
        selectAll,          invertSelectionCommand, deselectAllCommand,
        convertSelection,   hideSectors,            unhideAllSectors,
        deleteSelected,     deleteSectorsCommand,   insertVertexCommand,
        insertSprite,       cloneSelectionCommand,  selectConnectedSkyCommand,
        levelSkyCeilingsCommand};
    EditorRig rig("", false);
    Editor& ed = *rig.ed;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // Map, undo, clipboard and tool state are reset for every seed, so each seed's run depends
        // only on that seed.
        mapOf(ed.doc) = MapStore{};
        undoOf(ed.doc) = UndoSnapshot{};
        ed.doc.clipboard = MapClipboard{};
        ed.tool = ToolState{};
        std::mt19937 rng(seed);
        buildRandomMap(mapOf(ed.doc), rng);
        for (int step = 0; step < 12; ++step) {
            // The previous mode is saved before a new mode is picked, so convertSelection sees the
            // change.
            ed.tool.previousSelectionMode = ed.tool.selectionMode;
            // The mode is drawn from the first six values only.
            ed.tool.selectionMode = SelectionMode(rng() % 6);
            ed.app.currentPage = rng() % 4 ? Page::PlanView : Page::SideView;
            // max(1, ...) avoids a modulo by zero on an empty map. The index 0 it then yields may
            // not exist, which is why the wall point read below is guarded by isWall.
            const int32_t w = std::max(1, mapOf(ed.doc).wallCount),
                          s = std::max(1, mapOf(ed.doc).sectorCount);
            ed.hover.hoveredWall = ed.hover.hoveredVertex = int32_t(rng() % uint32_t(w));
            ed.hover.hoveredSector = int32_t(rng() % uint32_t(s));
            ed.hover.hoveredSprite =
                mapOf(ed.doc).spriteCount ? int32_t(rng() % mapOf(ed.doc).spriteCount) : -1;
            if (isWall(mapOf(ed.doc), ed.hover.hoveredWall)) {
                // The hover point is placed one unit to the right of the hovered wall's start.
                ed.hover.hoverWallPointX = mapOf(ed.doc).walls[ed.hover.hoveredWall].x + 1;
                ed.hover.hoverWallPointY = mapOf(ed.doc).walls[ed.hover.hoveredWall].y;
            }
            // One step in five is followed by an undo restore, so restored maps are checked too.
            commands[rng() % std::size(commands)](ed);
            if (rng() % 5 == 0)
                restoreUndo(mapOf(ed.doc), undoOf(ed.doc), ed.doc.clipboard, ed.tool.selectionMode,
                            ed.doc.events());
            const auto v = checkMapInvariants(mapOf(ed.doc));
            ASSERT_TRUE(v.empty()) << "seed " << seed << " step " << step << "\n"
                                   << describeViolations(v);
        }
    }
}


// Whatever the record editor and the search page hold (any value in every field, stale or
// whole-selection targets), the editing commands of the map pages and of those pages, undo and
// the plan view's painter finish without a sanitizer finding.
TEST(EditingCommands, AnyFieldValuesThenEveryCommandKeepTheMapSound) {
    // Page::RecordEditor and Page::Search are included because scrambleEditingFields fills their
    // fields, which the commands run on those pages then read.
    const Page pages[] = {Page::PlanView, Page::SideView,   Page::RecordEditor,
                          Page::Search,   Page::TilePicker, Page::FileBrowser};
    EditorRig rig("", false);
    Editor& ed = *rig.ed;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        mapOf(ed.doc) = MapStore{};
        undoOf(ed.doc) = UndoSnapshot{};
        ed.doc.clipboard = MapClipboard{};
        ed.tool = ToolState{};
        ed.app.modeStackDepth = 0;
        ed.prompt.promptKind = 0;
        std::mt19937 rng(seed);
        buildRandomMap(mapOf(ed.doc), rng);
        for (int step = 0; step < 16; ++step) {
            if (rng() % 3 == 0) scrambleEditingFields(ed, rng);
            // This draws from eight modes, two more than the previous test.
            ed.tool.selectionMode = SelectionMode(rng() % 8);
            ed.app.currentPage = pages[rng() % std::size(pages)];
            // Hovers range from -1 to one past the last index. With wallCount 10, rng() % 12 - 1
            // gives -1..10.
            ed.hover.hoveredWall = int32_t(rng() % uint32_t(mapOf(ed.doc).wallCount + 2)) - 1;
            ed.hover.hoveredSector = int32_t(rng() % uint32_t(mapOf(ed.doc).sectorCount + 2)) - 1;
            ed.hover.hoveredSprite = int32_t(rng() % uint32_t(mapOf(ed.doc).spriteCount + 2)) - 1;
            ed.hover.panelSubject = PanelSubject(rng() % 7);
            const size_t c = rng() % kEditingCommandCount;
            kEditingCommands[c](ed);
            // An open prompt is dropped after every command, so the next step starts without one.
            ed.prompt.promptKind = 0;
            if (rng() % 5 == 0) undoCommand(ed);
            if (rng() % 8 == 0) {
                ed.app.currentPage = Page::PlanView;
                // Drawing the plan view one step in eight runs the painter over whatever state the
                // commands and undo left.
                draw2DView(ed, 0);
            }
            // The record editor writes any field, wall links and ranges too: the map may be
            // damaged, but no command may leave its counts outside capacity.
            ASSERT_TRUE(mapOf(ed.doc).sectorCount >= 0 &&
                        mapOf(ed.doc).sectorCount <= kMaxSectors && mapOf(ed.doc).wallCount >= 0 &&
                        mapOf(ed.doc).wallCount <= kMaxWalls && mapOf(ed.doc).spriteCount >= 0 &&
                        mapOf(ed.doc).spriteCount <= kMaxSprites)
                << "seed " << seed << " step " << step << " command " << c;
        }
    }
}

}  // namespace
}  // namespace korvel::test
