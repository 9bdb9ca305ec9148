/*
 * Drives the editor's value-step, grid-step and nudge commands through an EditCommandRig, which
 * holds an editor and a map store. Each test sets the state a command reads, presses the command's
 * chord or runs its row handler, then checks the changed fields, the status text built by r.msg
 * from a numbered message, the undo state and the sound cues. The nudge tests share a Grid rig
 * with one sprite per sector, and compare the map with a copy taken beforehand, with the invariant
 * checker, and with what the undo snapshot restores. A seeded test mixes random selections, nudges
 * and undos.
 */
#include "commands/ValueGridCommands.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "editing/tools/AffineGridTool.h"
#include "map/Selection.h"
#include "map/UndoSnapshot.h"
#include "platform/VirtualKeys.h"
#include "support/ChordPress.h"
#include "support/EditCommandRig.h"
#include "support/MapInvariants.h"
#include "support/RowHandler.h"
#include "support/SparksRestarts.h"
#include "ui/Toolbar.h"

namespace korvel {
namespace {

using test::EditCommandRig;

// Each case gives a tool, a direction, the value before and after one press, and the message
// expected. The limits it pins: DrawPolygon and CurveWall hold at 2 without a message, while
// RegularPolygon at 3, Circle at 2, Stroke at 1 and ProfileRevolve at 3 hold but still show
// message 133. CurveShape at INT_MAX stays there instead of overflowing. ShadeFromLight runs the
// other way, minus taking 5 to 6, and it holds at 128 and at 0.
TEST(ValueCommands, MinusAndPlusPerTool) {
    struct Case {
        Tool tool;
        bool minus;
        // Value of the stepped field before the press, and the value it must hold afterwards.
        int32_t before, want;
        // When shown, the message carries the new value as its only argument.
        int32_t message;  // 0: nothing shown
    };
    const Case cases[] = {
        {Tool::DrawPolygon, true, 3, 2, 131},
        {Tool::DrawPolygon, true, 2, 2, 0},
        {Tool::DrawPolygon, false, 2, 3, 131},
        {Tool::RegularPolygon, true, 3, 3, 133},
        {Tool::EllipsePolygon, true, 4, 3, 133},
        {Tool::Circle, true, 2, 2, 133},
        {Tool::DivideWall, true, 3, 2, 133},
        {Tool::Stroke, true, 1, 1, 133},
        {Tool::ProfileRevolve, true, 3, 3, 133},
        {Tool::CurveShape, false, INT_MAX, INT_MAX, 133},
        {Tool::CurveWall, true, 2, 2, 0},
        {Tool::CurveWall, true, 3, 2, 134},
        {Tool::ShadeFromLight, true, 128, 128, 1202},
        {Tool::ShadeFromLight, false, 0, 0, 1202},
        {Tool::ShadeFromLight, true, 5, 6, 1202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.tool) << (c.minus ? " minus " : " plus ") << c.before);
        // A fresh rig for each case, so no value, status text or cue carries over from the case
        // before.
        EditCommandRig r;
        ToolState& t = r.ed->tool;
        t.currentTool = c.tool;
        // Which field is stepped depends on the tool: DrawPolygon and CurveWall step
        // toolSecDetail, ShadeFromLight steps shadeLightHeight, and every other tool in the table
        // steps toolDetail. Binding a reference lets one check read whichever was chosen.
        int32_t& v = c.tool == Tool::DrawPolygon || c.tool == Tool::CurveWall ? t.toolSecDetail
                     : c.tool == Tool::ShadeFromLight                         ? t.shadeLightHeight
                                                                              : t.toolDetail;
        v = c.before;
        (c.minus ? test::pressChordOf<CommandId::StepValueDown>
                 : test::pressChordOf<CommandId::StepValueUp>)(*r.ed);
        EXPECT_EQ(v, c.want);
        // With a message, the text is that message filled with the new value; DrawPolygon plus
        // from 2, for example, expects message 131 with "3".
        EXPECT_EQ(r.ed->app.statusText,
                  c.message ? r.msg(c.message, {std::to_string(c.want)}) : "");
        // Stepping a tool value records no undo step and plays no cue in any case, including those
        // that hit a limit.
        EXPECT_EQ(r.map.undoState, UndoState::Nothing);
        EXPECT_TRUE(r.cues().empty());
    }
}

// With toolDetailLocked set, DrawPolygon's toolSecDetail of 9 survives a press up and a press
// down. Testing both directions catches a lock that guards only one of them.
TEST(ValueCommands, LockedDrawingValueStaysPut) {
    EditCommandRig r;
    r.ed->tool.currentTool = Tool::DrawPolygon;
    r.ed->tool.toolDetailLocked = 1;
    r.ed->tool.toolSecDetail = 9;
    test::pressChordOf<CommandId::StepValueUp>(*r.ed);
    test::pressChordOf<CommandId::StepValueDown>(*r.ed);
    EXPECT_EQ(r.ed->tool.toolSecDetail, 9);
}

// The step targets, in turn, a hovered sprite, a hovered sector's ceiling, every selected sector,
// and a wall in the side view. Shades act as a signed byte. The sprite's 127 stepped down wraps to
// -128, and sector 1's ceiling shade goes from -1 to -2 on a step up.
TEST(ValueCommands, ShadesWrapOnEachTargetKind) {
    EditCommandRig r;
    r.twoRooms();
    test::MapBuilder(r.map).addSprite(10, 10, 0, 0);
    // Hovering sprite 0 makes it the target; message 137 carries the sprite number and its new
    // shade.
    r.ed->hover.hoveredSprite = 0;
    r.map.sprites[0].shade = 127;
    test::rowHandler(CommandId::StepValueDown)(*r.ed);
    EXPECT_EQ(r.map.sprites[0].shade, -128);
    EXPECT_EQ(r.ed->app.statusText, r.msg(137, {"0", "-128"}));
    // Clearing the hovered sprite hands the target to hovered sector 1, and with ceilingView set
    // its ceiling shade is the one expected to change.
    r.ed->hover.hoveredSprite = -1;
    r.ed->hover.hoveredSector = 1;
    r.ed->settings.ceilingView = 1;
    test::rowHandler(CommandId::StepValueUp)(*r.ed);
    EXPECT_EQ(r.map.sectors[1].ceilingshade, -1);
    EXPECT_EQ(r.ed->app.statusText, r.msg(139, {"1", "-1"}));
    // Once sectors are selected, the step applies to each of them rather than to the hovered one
    // alone, and message 145 takes no arguments.
    r.selectSector(0);
    r.selectSector(1);
    test::rowHandler(CommandId::StepValueUp)(*r.ed);
    EXPECT_EQ(r.map.sectors[0].ceilingshade, -1);
    EXPECT_EQ(r.map.sectors[1].ceilingshade, -2);
    EXPECT_EQ(r.ed->app.statusText, r.msg(145));
    // Selection and hover are both cleared, so the wall under the side view becomes the only
    // target.
    deselectSectors(r.map);
    r.ed->hover.hoveredSector = -1;
    r.sideViewOnWall(2, 0);
    test::rowHandler(CommandId::StepValueDown)(*r.ed);
    EXPECT_EQ(r.map.walls[2].shade, 1);
    EXPECT_EQ(r.ed->app.statusText, r.msg(140, {"2", "1"}));
}

// On SparksToy the step changes sparkCount, and on TileZoom it changes tilePreviewZoom. A
// sparkCount of 512 stepped up starts no restart. Stepped down, it becomes 511, shows message 135
// and restarts once, and at 1 it stays 1. The zoom is compared with EXPECT_EQ on a float, so any
// drift after down and up would fail.
TEST(ValueCommands, OtherPages) {
    EditCommandRig r;
    r.ed->app.currentPage = Page::SparksToy;
    r.ed->pages.sparksToy.sparkCount = 512;
    // SparksRestarts takes its count at construction; count() reports the restarts since then, 0
    // after the step up and 1 after the step down.
    const test::SparksRestarts restarts(*r.ed);
    test::rowHandler(CommandId::StepValueUp)(*r.ed);
    EXPECT_EQ(restarts.count(*r.ed), 0);
    test::rowHandler(CommandId::StepValueDown)(*r.ed);
    EXPECT_EQ(r.ed->pages.sparksToy.sparkCount, 511);
    EXPECT_EQ(r.ed->app.statusText, r.msg(135, {"511"}));
    EXPECT_EQ(restarts.count(*r.ed), 1);
    r.ed->pages.sparksToy.sparkCount = 1;
    test::rowHandler(CommandId::StepValueDown)(*r.ed);
    EXPECT_EQ(r.ed->pages.sparksToy.sparkCount, 1);

    r.ed->app.currentPage = Page::TileZoom;
    float& z = r.ed->pages.tileZoom.tilePreviewZoom;
    z = 1;
    test::rowHandler(CommandId::StepValueDown)(*r.ed);
    test::rowHandler(CommandId::StepValueUp)(*r.ed);
    EXPECT_EQ(z, 1.0f);  // snapped back to exactly 1
    EXPECT_EQ(r.ed->app.statusText, r.msg(136, {"1"}));
}

// With autoGrid set, GridFiner leaves 512 alone and shows message 77 with the spacing; without it,
// 512 halves to 256 with the "command" cue. At 1 the spacing stays with no message, and at 1048576
// it stays when made coarser. The negative -1073741824 doubled is -2147483648, which is INT_MIN,
// and the second GridCoarser leaves it there instead of overflowing.
TEST(GridCommands, GridStepsAndTheAffineStep) {
    EditCommandRig r;
    Settings& s = r.ed->settings;
    s.autoGrid = 1;
    s.gridSpacing = 512;
    test::rowHandler(CommandId::GridFiner)(*r.ed);
    EXPECT_EQ(s.gridSpacing, 512);
    EXPECT_EQ(r.ed->app.statusText, r.msg(77, {"512"}));
    s.autoGrid = 0;
    test::rowHandler(CommandId::GridFiner)(*r.ed);
    EXPECT_EQ(s.gridSpacing, 256);
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
    s.gridSpacing = 1;
    // The status text is cleared first, so the empty check below shows that the step at 1 wrote
    // nothing itself.
    r.ed->app.statusText.clear();
    test::rowHandler(CommandId::GridFiner)(*r.ed);
    EXPECT_EQ(s.gridSpacing, 1);
    EXPECT_EQ(r.ed->app.statusText, "");
    s.gridSpacing = 1048576;
    test::rowHandler(CommandId::GridCoarser)(*r.ed);
    EXPECT_EQ(s.gridSpacing, 1048576);
    s.gridSpacing = -1073741824;  // from the configuration
    test::rowHandler(CommandId::GridCoarser)(*r.ed);
    test::rowHandler(CommandId::GridCoarser)(*r.ed);
    EXPECT_EQ(s.gridSpacing, INT_MIN);

    // In affine mode GridFiner acts on affineGridStep instead. Twenty halvings of 1 would reach 2
    // to the minus 20, yet the step stops at 2 to the minus 14, which is 0.00006103515625; message
    // 1180 shows it as 6.103515625e-05.
    s.affineGridMode = 1;
    r.ed->tool.affineGridStep = 1;
    for (int i = 0; i < 20; ++i) test::rowHandler(CommandId::GridFiner)(*r.ed);
    EXPECT_EQ(r.ed->tool.affineGridStep, 0.00006103515625);
    EXPECT_EQ(r.ed->app.statusText, r.msg(1180, {"6.103515625e-05"}));
    r.ed->tool.currentTool = Tool::AffineGrid;  // the tool's own step is the plain grid's
    test::rowHandler(CommandId::GridCoarser)(*r.ed);
    // With the AffineGrid tool current, GridCoarser leaves affineGridStep untouched.
    EXPECT_EQ(r.ed->tool.affineGridStep, 0.00006103515625);
}

// NormaliseAffineGrid scales the vector (affineGridXx, affineGridYx) to the grid spacing. (300,
// 400) has length 500, so with spacing 100 it becomes (300 * 100 / 500, 400 * 100 / 500) = (60,
// 80), while affineGridXy keeps 0.
TEST(GridCommands, AffineAxesNormaliseAndSquare) {
    EditCommandRig r;
    Settings& s = r.ed->settings;
    r.ed->tool.currentTool = Tool::AffineGrid;
    s.gridSpacing = 100;
    s.affineGridXx = 300;
    s.affineGridYx = 400;
    s.affineGridXy = 0;
    s.affineGridYy = 0;
    test::pressChordOf<CommandId::NormaliseAffineGrid>(*r.ed);
    EXPECT_EQ(s.affineGridXx, 60);
    EXPECT_EQ(s.affineGridYx, 80);
    EXPECT_EQ(s.affineGridXy, 0);

    // The view at zoom 1 around the origin: map (x, y) is at column x + 400, row 300 - y.
    r.ed->view.viewZoom = 1;
    // Origin at map (0, 0) with first axis (100, 0); the second axis (10, 30) is skewed, so
    // squaring must change it.
    s.affineGridX1 = s.affineGridY1 = 0;
    s.affineGridXx = 100;
    s.affineGridYx = 0;
    s.affineGridXy = 10;
    s.affineGridYy = 30;
    // By the view mapping, column 500 and row 300 is map (100, 0), the end point of the first
    // axis.
    r.ed->input.mouseX = 500;  // at the end of u
    r.ed->input.mouseY = 300;
    // Squaring turns the second axis to (0, -100), at right angles to (100, 0) and of the same
    // length.
    squareAffineGrid(r.ed->settings, r.ed->view, r.ed->input, r.ed->doc.events());
    EXPECT_EQ(s.affineGridXy, 0);
    EXPECT_EQ(s.affineGridYy, -100);
    // Column 400 and row 300 is map (0, 0), the grid origin itself; squaring there shows message
    // 1179 instead.
    r.ed->input.mouseX = 400;
    squareAffineGrid(r.ed->settings, r.ed->view, r.ed->input, r.ed->doc.events());
    EXPECT_EQ(r.ed->app.statusText, r.msg(1179));
}

// With Stroke current, both minus keys are held with different hold arguments, and
// DecreaseToolParam takes 10 to 5, then to 2, with message 251 showing 2. Increasing from INT_MAX
// - 1 ends at INT_MAX without wrapping.
TEST(GridCommands, StrokeWidthStepsByTheFasterKey) {
    EditCommandRig r;
    r.ed->tool.currentTool = Tool::Stroke;
    r.ed->tool.lineWidth = 10;
    r.holdKey(vk::Minus, 1);
    r.holdKey(vk::PadMinus, 4);
    test::pressChordOf<CommandId::DecreaseToolParam>(*r.ed);
    EXPECT_EQ(r.ed->tool.lineWidth, 5);
    test::pressChordOf<CommandId::DecreaseToolParam>(*r.ed);
    EXPECT_EQ(r.ed->tool.lineWidth, 2);
    EXPECT_EQ(r.ed->app.statusText, r.msg(251, {"2"}));
    r.ed->tool.lineWidth = INT_MAX - 1;
    test::pressChordOf<CommandId::IncreaseToolParam>(*r.ed);
    EXPECT_EQ(r.ed->tool.lineWidth, INT_MAX);
}

// --- Nudges ---

struct Grid : EditCommandRig {
    // Builds the grid with addGrid and links it. Each sector s gets ceilingz -8192 and one sprite
    // at (512 * (s % 3) + 100, 512 * (s / 3) + 100), built with s as its last argument, so sprite
    // 4 sits at (612, 612) in sector 4. A gridSpacing of 64 makes each nudge move 64 units.
    Grid() {
        test::MapBuilder b(map);
        b.addGrid(0, 0, 3, 3, 512);
        b.link();
        for (int32_t s = 0; s < map.sectorCount; ++s) {
            map.sectors[size_t(s)].ceilingz = -8192;
            b.addSprite(512 * (s % 3) + 100, 512 * (s / 3) + 100, 0, s);
        }
        ed->settings.gridSpacing = 64;
    }
    // Counts the walls of sector a whose nextsector is b. The count is per direction, so a cut is
    // checked from each side separately.
    int32_t linksBetween(int32_t a, int32_t b) const {
        int32_t n = 0;
        for (int32_t w = 0; w < map.wallCount; ++w)
            if (map.wallSector[size_t(w)] == a && map.walls[size_t(w)].nextsector == b) ++n;
        return n;
    }
};

// Sectors 4 and 5 are selected and nudged right by one 64-unit step. The pair must stay linked to
// each other but be cut from every neighbour left behind, in both directions. Sprite 4 moves with
// its sector although it is not itself selected. Each moved sector's floor and ceiling x panning
// change once, and an undo restore gives back the map exactly.
TEST(Nudge, CutsTheSelectionLooseAndMovesItsSprites) {
    Grid r;
    r.selectSector(4);
    r.selectSector(5);
    r.ed->settings.autoTextureMove = 1;
    // The floors' and the ceilings' tiles (3 and 2) are 32 wide and 128 high: 64 units to the
    // right pan them back 32 steps across and none up or down.
    for (const size_t tile : {2, 3}) {
        r.ed->tiles.tileWidths[tile] = 32;
        r.ed->tiles.tileHeights[tile] = 128;
    }
    // Setting the map unmodified first lets the check below show that the nudge itself marks it
    // modified.
    r.map.mapModified = MapModifiedState::Unmodified;
    // Copy of the whole map before the nudge, compared record by record after the undo.
    const auto before = std::make_unique<MapStore>(r.map);
    nudgeSelectionRight(*r.ed);
    EXPECT_EQ(test::describeViolations(test::checkMapInvariants(r.map)), "");
    EXPECT_EQ(r.linksBetween(4, 5), 1);  // two moved neighbours stay linked
    EXPECT_EQ(r.linksBetween(4, 3), 0);  // cut from those left behind, both ways
    EXPECT_EQ(r.linksBetween(3, 4), 0);
    EXPECT_EQ(r.linksBetween(4, 1), 0);
    EXPECT_EQ(r.map.sprites[4].x, 512 + 100 + 64);  // in a selected sector, not selected
    EXPECT_EQ(r.map.sprites[4].sectnum, 4);
    EXPECT_EQ(r.map.sprites[3].x, 100);
    for (int32_t s = 0; s < r.map.sectorCount; ++s) {  // each side of each moved sector once
        const SectorRecord& sector = r.map.sectors[size_t(s)];
        // For sectors 4 and 5, panning 0 moved back 32 steps is expected as 256 - 32 = 224; all
        // other sectors keep 0.
        const int32_t pan = s == 4 || s == 5 ? 256 - 32 : 0;
        EXPECT_EQ(sector.floorxpanning, pan) << s;
        EXPECT_EQ(sector.ceilingxpanning, pan) << s;
        EXPECT_EQ(sector.floorypanning, 0) << s;
        EXPECT_EQ(sector.ceilingypanning, 0) << s;
    }
    EXPECT_EQ(r.map.mapModified, MapModifiedState::Modified);
    EXPECT_TRUE(r.cues().empty());
    // Restores the snapshot the nudge took; the difference from the copy must then be empty.
    restoreUndo(r.map, undoOf(r.ed->doc), r.ed->doc.clipboard, r.ed->tool.selectionMode,
                r.ed->doc.events());
    EXPECT_EQ(test::recordDifference(*before, r.map), "");
    // The nudge marks the map modified before its snapshot.
    EXPECT_EQ(r.map.mapModified, MapModifiedState::Modified);
}

// The first wall of sector 0 is selected three ways: through its sector, its vertex and the wall
// itself. A nudge down must still move its point by one step only, so x is unchanged and y ends at
// 64.
TEST(Nudge, APointReachedSeveralWaysMovesOnce) {
    Grid r;
    r.selectSector(0);
    const int32_t w = r.map.sectors[0].wallptr;
    r.map.vertexSelected[size_t(w)] = 1;
    // Setting vertexSelected alone leaves the count out of step, so selectedVertexCount is set by
    // hand to match.
    r.map.selectedVertexCount = 1;
    r.selectWall(w);
    const int32_t x = r.map.walls[size_t(w)].x;
    nudgeSelectionDown(*r.ed);
    EXPECT_EQ(r.map.walls[size_t(w)].x, x);
    EXPECT_EQ(r.map.walls[size_t(w)].y, 64);
}

// A nudge with nothing selected, and a nudge of a selected sprite while the SideView page is
// current, must both leave the map's content as it was.
TEST(Nudge, NothingSelectedOrAnotherPageChangesNothing) {
    Grid r;
    const auto before = std::make_unique<MapStore>(r.map);
    nudgeSelectionLeft(*r.ed);
    r.selectSprite(0);
    r.ed->app.currentPage = Page::SideView;
    nudgeSelectionLeft(*r.ed);
    // The sprite selection made for the test is cleared before comparing.
    r.map.selectedSpriteCount = 0;
    r.map.spriteSelected[0] = 0;
    EXPECT_EQ(test::contentDifference(*before, r.map), "");
}

// Seeded sequences of selections, nudges and undos keep the map sound.
TEST(Nudge, RandomSequencesKeepTheMapSound) {
    Grid r;
    const auto start = std::make_unique<MapStore>(r.map);
    // Each of 200 seeds restarts from the same map and takes six random steps. SCOPED_TRACE names
    // the seed, so a failing sequence can be replayed from std::mt19937 with that seed.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        r.map = *start;
        std::mt19937 rng(seed);
        for (int step = 0; step < 6; ++step) {
            // Five step kinds: toggle one of the nine sectors' selection, toggle one wall's
            // vertex, toggle one of the nine sprites, restore the undo snapshot, or run one of the
            // four nudges.
            switch (rng() % 5) {
                case 0:
                    r.map.sectorSelected[size_t(rng() % 9)] ^= 1;
                    // Toggling a flag directly leaves the selection counts out of step;
                    // recountSelection brings them back in line with the flags.
                    recountSelection(r.map);
                    break;
                case 1:
                    r.map.vertexSelected[size_t(rng() % uint32_t(r.map.wallCount))] ^= 1;
                    recountSelection(r.map);
                    break;
                case 2:
                    r.map.spriteSelected[size_t(rng() % 9)] ^= 1;
                    recountSelection(r.map);
                    break;
                case 3:
                    // An undo may come at any point in the sequence, including before any nudge;
                    // the invariants must hold either way.
                    restoreUndo(r.map, undoOf(r.ed->doc), r.ed->doc.clipboard,
                                r.ed->tool.selectionMode, r.ed->doc.events());
                    break;
                default: {
                    void (*nudges[4])(Editor&) = {nudgeSelectionLeft, nudgeSelectionRight,
                                                  nudgeSelectionUp, nudgeSelectionDown};
                    nudges[rng() % 4](*r.ed);
                    break;
                }
            }
            // The invariants are checked after every step, and ASSERT stops at the first broken
            // one with its step number.
            const std::string v = test::describeViolations(test::checkMapInvariants(r.map));
            ASSERT_EQ(v, "") << "step " << step;
        }
    }
}

// Each nudge function, run on four pages, is expected to queue a click on one toolbar slot: left
// on slot 0, right on 1, up on 2, and down on none.
TEST(Nudge, CtrlArrowsPressTheRecordEditorActionsOnEveryPage) {
    // Toolbar slots 0 to 2 carry the three record editor actions, shown everywhere.
    EditCommandRig r;
    for (int32_t i = 0; i < 3; ++i) {
        ToolbarButton& b = r.ed->toolbar.toolbarButtons[size_t(i)];
        // Each slot gets action 160 + i and is enabled, with where left empty.
        b.action = UiAction(160 + i);
        b.enabled = 1;
        b.where = {};
    }
    const struct {
        void (*run)(Editor&);
        int32_t slot;  // -1: nothing pressed
    } keys[] = {{nudgeSelectionLeft, 0},
                {nudgeSelectionRight, 1},
                {nudgeSelectionUp, 2},
                {nudgeSelectionDown, -1}};
    for (const Page page : {Page::PlanView, Page::SideView, Page::RecordEditor, Page::TileZoom})
        for (const auto& k : keys) {
            r.ed->app.currentPage = page;
            // The pending click is reset before every press, so each check sees only what this
            // nudge queued.
            r.ed->dispatch.pendingClick = 0;
            r.ed->dispatch.pendingClickId = -1;
            k.run(*r.ed);
            EXPECT_EQ(r.ed->dispatch.pendingClick, k.slot >= 0 ? 1 : 0);
            EXPECT_EQ(r.ed->dispatch.pendingClickId, k.slot);
        }
}

}  // namespace
}  // namespace korvel
