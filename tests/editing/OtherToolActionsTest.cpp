/*
 * Tests that drive editor tools and the space key through DrawingRig presses on maps made by
 * MapBuilder, then check walls, sprites, selection counts, undo and modified state, status text
 * and page state. The TwoRoomTools fixture and the corner-set helpers let each test compare sector
 * outlines as sets of points, ignoring wall order. Most tests end by requiring checkMapInvariants
 * to report nothing, so a tool that gets the expected shape but breaks wall links still fails.
 */
#include "editing/tools/WallCurveTools.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"

namespace korvel::test {
namespace {

using Points = std::set<std::pair<int32_t, int32_t>>;

// The start points of sector s's walls.
Points cornersOf(const MapStore& m, int32_t s) {
    // Walks the sector's walls from wallptr for wallnum entries and collects each start point, so
    // duplicate points collapse and order is lost.
    Points out;
    for (int32_t w = m.sectors[s].wallptr; w < m.sectors[s].wallptr + m.sectors[s].wallnum; ++w)
        out.insert({m.walls[w].x, m.walls[w].y});
    return out;
}

// Returns the text of any invariant violations, so tests compare it with the empty string and a
// failure message shows what broke.
std::string sound(const MapStore& map) {
    return describeViolations(checkMapInvariants(map));
}

// The wall of sector s that starts at (x, y), or -1.
int32_t wallAt(const MapStore& m, int32_t s, int32_t x, int32_t y) {
    // Returns the first matching wall in the sector's range, or -1 so callers can assert before
    // indexing with it.
    for (int32_t w = m.sectors[s].wallptr; w < m.sectors[s].wallptr + m.sectors[s].wallnum; ++w)
        if (m.walls[w].x == x && m.walls[w].y == y) return w;
    return -1;
}

// Two rooms side by side sharing the wall x = 256.
struct TwoRoomTools : DrawingRig {
    // Left room spans x 0..256 and right room 256..512; link() is called after both rooms exist,
    // so the two walls on x = 256 become each other's nextwall.
    TwoRoomTools() {
        MapBuilder b(mapOf(ed->doc));
        b.addRoom(0, 0, 256, 256);
        b.addRoom(256, 0, 512, 256);
        b.link();
    }
    // Clears toolPointCount so the next press is counted from the first point of the tool.
    void startTool(Tool tool, int32_t target) {
        ed->tool.currentTool = tool;
        ed->tool.toolTargetSector = target;
        ed->drawVertices.toolPointCount = 0;
    }
};

TEST(OtherToolActions, DividingWallsPutsTheSameVerticesOnBothSidesOfAPairOnce) {
    struct Case {
        const char* name;
        bool selectBothSides;
        bool wholeSelection;
    } const cases[] = {
        {"one wall by its index", false, false},
        {"the selection, one side of the pair", false, true},
        {"the selection, both sides of the pair", true, true},
    };
    // A fresh fixture per case keeps walls and selection from one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoRoomTools r;
        MapStore& m = mapOf(r.ed->doc);
        const int32_t shared = wallAt(m, 1, 256, 256);  // the right room's side of x = 256
        ASSERT_GE(shared, 0);
        const int32_t twin = m.walls[shared].nextwall;
        ASSERT_GE(twin, 0);
        m.wallSelected[shared] = 1;
        m.selectedWallCount = 1;
        // Both flags are set in one statement, so only this case marks the twin and has a count of
        // 2.
        if (c.selectBothSides) m.wallSelected[twin] = 1, m.selectedWallCount = 2;
        r.ed->tool.toolDetail = 4;
        // With whole selection the target is kAllWallsMarked and the marked walls drive the tool;
        // otherwise only the shared wall's index is given.
        r.startTool(Tool::DivideWall, c.wholeSelection ? kAllWallsMarked : shared);
        r.press(300, 100, 1);
        EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
        EXPECT_EQ(m.undoState, UndoState::Snapshot);
        EXPECT_EQ(m.mapModified, MapModifiedState::Modified);
        EXPECT_EQ(r.status(), "28:");
        // A detail of 4 splits the 256-long wall into four pieces at y 64, 128 and 192. Each room
        // then has 4 + 3 = 7 corners, 14 walls in all, whichever side or sides were marked.
        const Points quarters{{256, 64}, {256, 128}, {256, 192}};
        for (int32_t s : {0, 1}) {
            const Points got = cornersOf(m, s);
            for (const auto& p : quarters) EXPECT_EQ(got.count(p), 1u) << "sector " << s;
            EXPECT_EQ(got.size(), 7u) << "sector " << s;
        }
        EXPECT_EQ(m.wallCount, 14);
        // Whole-selection division clears the marks; division by index leaves the one mark in
        // place.
        EXPECT_EQ(m.selectedWallCount, c.wholeSelection ? 0 : 1);
        EXPECT_EQ(sound(m), "");
    }
}

TEST(OtherToolActions, CurvingAWallFromEitherSideOfAPairBendsBothSides) {
    for (const bool fromLowerSide : {true, false}) {
        SCOPED_TRACE(fromLowerSide);
        TwoRoomTools r;
        MapStore& m = mapOf(r.ed->doc);
        const int32_t right = wallAt(m, 1, 256, 256);
        const int32_t left = m.walls[right].nextwall;
        // Picks the lower or higher index of the pair, so the test covers starting the curve from
        // either side.
        const int32_t t = fromLowerSide ? std::min(left, right) : std::max(left, right);
        r.ed->tool.toolDetail = 4;
        r.startTool(Tool::CurveWall, t);
        r.press(258, 128, 1);  // a bulge towards +x that stays inside the right room
        EXPECT_EQ(r.status(), "27:");
        // The overlay holds one more line than the number of new points. Each point adds a wall on
        // both sides, which gives 8 + 2 * points.
        const auto points = size_t(r.ed->overlays.overlayLineCount - 1);
        ASSERT_GE(points, 1u);
        EXPECT_EQ(size_t(m.wallCount), 8 + 2 * points);
        // Every new corner of one side is a corner of the other.
        Points bent0, bent1;
        // Drops corners on the outer walls (x = 0 or 512) and the two ends of the shared wall,
        // leaving only the points the curve added.
        for (const auto& p : cornersOf(m, 0))
            if (p.first != 0 && p != std::pair{256, 0} && p != std::pair{256, 256}) bent0.insert(p);
        for (const auto& p : cornersOf(m, 1))
            if (p.first != 512 && p != std::pair{256, 0} && p != std::pair{256, 256}) bent1.insert(p);
        EXPECT_EQ(bent0, bent1);
        EXPECT_EQ(bent0.size(), points);
        EXPECT_EQ(sound(m), "");
    }
}

TEST(OtherToolActions, DividingWallsThatDoNotFitChangesNothing) {
    TwoRoomTools r;
    MapStore& m = mapOf(r.ed->doc);
    m.wallSelected[0] = 1;
    m.selectedWallCount = 1;
    const auto before = std::make_unique<MapStore>(m);
    // Leaves two free wall slots, fewer than a division into 8 pieces needs, so the tool must
    // refuse without editing anything.
    m.wallCount = kMaxWalls - 2;  // pretend the map is all but full
    r.ed->tool.toolDetail = 8;
    r.startTool(Tool::DivideWall, kAllWallsMarked);
    r.press(100, 100, 0);
    EXPECT_EQ(r.status(), "1335:");
    EXPECT_EQ(m.wallCount, kMaxWalls - 2);
    // The true count is put back before comparing, so the check sees the wall data that was there
    // before the refusal.
    m.wallCount = before->wallCount;
    EXPECT_EQ(m.walls[0].x, before->walls[0].x);
    EXPECT_EQ(m.undoState, before->undoState) << "a refusal keeps the earlier snapshot";
}

TEST(OtherToolActions, CurvingThroughVerticesRoundsOnlyTheCornersThatTurn) {
    DrawingRig r;
    MapStore& m = mapOf(r.ed->doc);
    // A room with a straight vertex at (128, 0) between two corners.
    MapBuilder b(m);
    b.addSector({{0, 0}, {128, 0}, {256, 0}, {256, 256}, {0, 256}});
    // The first three walls start at the first three listed points, so these marks select two
    // corners and the collinear vertex between them.
    for (int32_t w = 0; w < 3; ++w) m.vertexSelected[w] = 1;  // (0,0), (128,0), (256,0)
    m.selectedVertexCount = 3;
    r.ed->tool.toolDetail = 3;
    r.ed->tool.currentTool = Tool::CurveThroughVertices;
    r.press(32, 32);
    ASSERT_EQ(r.ed->tool.currentTool, Tool::Idle);
    EXPECT_EQ(r.status(), "29:");
    // Two rounded corners of three new walls each; the straight vertex stays.
    EXPECT_EQ(m.wallCount, 5 + 2 * 3);
    const Points corners = cornersOf(m, 0);
    EXPECT_EQ(corners.count({128, 0}), 1u);
    EXPECT_EQ(corners.count({0, 0}), 0u);
    EXPECT_EQ(corners.count({256, 0}), 0u);
    EXPECT_EQ(m.selectedVertexCount, 0);
    EXPECT_EQ(sound(m), "");
}

TEST(OtherToolActions, AimedSpritesFaceTheHitPoint) {
    struct Case {
        int32_t hx, hy;
        int16_t angle;
    } const cases[] = {{200, 100, 0}, {100, 200, 512}, {0, 100, 1024}, {200, 50, -152}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        DrawingRig r;
        MapStore& m = mapOf(r.ed->doc);
        MapBuilder b(m);
        b.addRoom(0, 0, 256, 256);
        b.addSprite(100, 100, 0, 0);
        b.addSprite(50, 50, 0, 0);
        m.spriteSelected[0] = 1;
        m.selectedSpriteCount = 1;
        m.sprites[1].ang = 7;
        r.ed->tool.currentTool = Tool::AimSprites;
        r.press(c.hx, c.hy, 0);
        EXPECT_EQ(m.sprites[0].ang, c.angle);
        EXPECT_EQ(m.sprites[1].ang, 7) << "not selected";
        EXPECT_EQ(r.status(), "309:");
        EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
    }
}

TEST(OtherToolActions, MergingWithAnyVertexSelectedVisitsEveryWall) {
    DrawingRig r;
    MapStore& m = mapOf(r.ed->doc);
    MapBuilder b(m);
    b.addRoom(0, 0, 256, 256);
    // Only the far vertex 7 is selected, yet the corners at x = 256 and x = 257 must still merge.
    b.addRoom(257, 0, 512, 256);  // one unit from the first room
    m.vertexSelected[7] = 1;      // a vertex of the second room, far from the gap
    m.selectedVertexCount = 1;
    r.ed->tool.currentTool = Tool::MergeVertices;
    r.press(400, 400);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::MergeVertices) << "the tool stays armed";
    EXPECT_EQ(m.undoState, UndoState::Snapshot);
    int32_t onSeam = 0;
    // Four walls start on the seam, and after the merge their starts fall on only two distinct
    // points.
    for (int32_t w = 0; w < m.wallCount; ++w) onSeam += m.walls[w].x == 256 || m.walls[w].x == 257;
    EXPECT_EQ(onSeam, 4);
    Points seam;
    for (int32_t w = 0; w < m.wallCount; ++w)
        if (m.walls[w].x == 256 || m.walls[w].x == 257) seam.insert({m.walls[w].x, m.walls[w].y});
    EXPECT_EQ(seam.size(), 2u) << "the corners one unit apart now coincide";
}

TEST(OtherToolActions, TwoPointToolsActOnTheSecondPress) {
    DrawingRig r;
    MapStore& m = mapOf(r.ed->doc);
    MapBuilder b(m);
    b.addRoom(0, 0, 256, 256);
    m.sectorSelected[0] = 1;
    m.selectedSectorCount = 1;
    r.ed->tool.currentTool = Tool::MirrorAcrossLine;
    // The first press only records a point of the mirror line, so the tool stays armed and nothing
    // is snapshotted.
    r.press(300, 0);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::MirrorAcrossLine);
    EXPECT_EQ(m.undoState, UndoState::Nothing);
    r.press(300, 256);
    EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
    // The line x = 300 maps each x to 600 - x, so 0 becomes 600 and 256 becomes 344; the y values
    // stay the same.
    EXPECT_EQ(cornersOf(m, 0), (Points{{344, 0}, {600, 0}, {600, 256}, {344, 256}}));
    EXPECT_EQ(m.undoState, UndoState::Snapshot);
}

TEST(OtherToolActions, SpaceOnOtherPages) {
    DrawingRig r;
    r.ed->app.currentPage = Page::SparksToy;
    std::vector<int32_t> cycle;
    // Starting from 0, each press steps the colour cycle by one and wraps after 7, as the ninth
    // value 1 shows.
    for (int i = 0; i < 9; ++i) {
        hitSpace(*r.ed);
        cycle.push_back(r.ed->pages.sparksToy.sparkColorCycle);
    }
    EXPECT_EQ(cycle, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(r.status(), "30:1");

    // On the tile picker, space switches to the zoom page.
    r.ed->app.currentPage = Page::TilePicker;
    hitSpace(*r.ed);
    EXPECT_EQ(r.ed->app.currentPage, Page::TileZoom);

    // In the section side view, the first space starts a measurement at the hovered position and
    // Z, and the second ends it.
    r.ed->app.currentPage = Page::SideView;
    r.ed->view.sideViewSubjectKind = SideViewSubjectKind::Section;
    r.ed->hover.sideHitPos = 40;
    r.ed->hover.hitPointZ = -512;
    hitSpace(*r.ed);
    EXPECT_EQ(r.ed->view.measureActive, 1);
    EXPECT_EQ(r.ed->view.measureStartPos, 40);
    EXPECT_EQ(r.ed->view.measureStartZ, -512);
    hitSpace(*r.ed);
    EXPECT_EQ(r.ed->view.measureActive, 0);
}

TEST(OtherToolActions, SpaceWithAValueFieldFocusedOpensTheCalculatorOnX) {
    DrawingRig r;
    WidgetState& w = r.ed->widgets;
    w.valueFields[0] = {100, 100, 5001, Page::WallLighting, 1};
    w.valueFieldCount = 1;
    r.ed->app.currentPage = Page::WallLighting;
    // With focusedField at -1 no value field is focused, so space must not open a prompt.
    r.ed->app.focusedField = -1;
    hitSpace(*r.ed);
    EXPECT_EQ(r.ed->prompt.promptKind, 0) << "no field has the focus";
    // 5001 matches the field's id on the current page, so space opens the calculator with input
    // "x" and an empty prompt text.
    r.ed->app.focusedField = 5001;
    hitSpace(*r.ed);
    EXPECT_EQ(r.ed->prompt.promptKind, int32_t(ValuePromptKind::Calculator));
    EXPECT_EQ(r.ed->prompt.promptInput, "x");
    EXPECT_EQ(r.ed->prompt.promptText, "");
}

}  // namespace
}  // namespace korvel::test
