// The previews of the rounded star, the wall curves, the transform handles and the generators:
// the point layouts the primary action builds from, the read-outs and the hostile values a
// script can leave in the tool's fields.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editing/ToolPreviews.h"
#include "support/LanguageFixture.h"
#include "support/MapBuilder.h"
#include "views/DrawVertexList.h"
#include "views/GeneratorPreview.h"
#include "views/ToolPreview.h"
#include "views/WallCurvePreview.h"

namespace korvel::test {
namespace {

// Each read-out id maps to "id:&1,&2", so a label compares as the id followed by its two
// arguments. The expected labels, such as "261:100,", show the second argument empty for most
// tools.
Languages readOutTexts() {
    std::map<int32_t, std::string> texts;
    for (int32_t n : {261, 262, 263, 264, 265, 268, 269, 270, 1273})
        texts[n] = std::to_string(n) + ":&1,&2";
    return languageWith(texts);
}

// Owns everything a ToolPreviewFrame is built from. A test sets the tool, hover, ctrl, params and
// contour, then calls build(), which writes overlayPoints, overlayLines, toolPreviewDegenerate and
// label. The map, point list and overlay lists are kept on the heap through make_unique.
struct Rig {
    ToolState tool;
    std::unique_ptr<DrawVertexList> points = std::make_unique<DrawVertexList>();
    HoverState hover;
    std::unique_ptr<MapStore> map = std::make_unique<MapStore>();
    Languages langs = readOutTexts();
    std::unique_ptr<OverlayLists> lists = std::make_unique<OverlayLists>();
    std::string label;
    bool ctrl = false;
    ToolPreviewParams params;
    std::vector<ContourSegment> contour;

    // The placed points are appended in order through appendToolPoint, and hit is the mouse
    // position the previews measure from.
    Rig(Tool t, std::vector<IntPoint> placed, IntPoint hit) {
        tool.currentTool = t;
        for (IntPoint p : placed) appendToolPoint(*points, p.x, p.y);
        hover.hitPointX = hit.x;
        hover.hitPointY = hit.y;
    }
    // The frame is made fresh on every call, so changes to tool, hover, ctrl or params between two
    // builds reach the next build.
    ToolPreviewFrame frame() {
        ToolPreviewFrame f{tool, *points, hover, false, ctrl, *map, 0, langs, *lists, label};
        f.params = params;
        // The contour pointer is set only when the vector has entries; otherwise whatever
        // params.contour holds is passed on. Resizing contour would move this pointer, so a frame
        // must not be kept past such a change.
        if (!contour.empty()) f.params.contour = contour.data();
        return f;
    }
    void build() {
        ToolPreviewFrame f = frame();
        buildToolPreview(f);
    }
    // There is no bounds check, so callers first assert overlayPointCount.
    IntPoint pointAt(int32_t i) const {
        return {lists->overlayPoints[i].x, lists->overlayPoints[i].y};
    }
    // Lines are formatted as "x1,y1>x2,y2/kind" and separated by spaces. In the expected strings a
    // line end shows y negated against the matching overlay point: the point 88,88 appears in a
    // line as 88,-88.
    std::string lines() const {
        std::string s;
        for (int32_t i = 0; i < lists->overlayLineCount; ++i) {
            const OverlayLine& l = lists->overlayLines[i];
            s += (i ? " " : "") + std::to_string(l.x1) + "," + std::to_string(l.y1) + ">" +
                 std::to_string(l.x2) + "," + std::to_string(l.y2) + "/" + std::to_string(l.kind);
        }
        return s;
    }
    // from lets a test skip the leading entries and read only the groups it cares about.
    std::string pointList(int32_t from = 0) const {
        std::string s;
        for (int32_t i = from; i < lists->overlayPointCount; ++i) {
            const OverlayPoint& p = lists->overlayPoints[i];
            s += (i > from ? " " : "") + std::to_string(p.x) + "," + std::to_string(p.y);
        }
        return s;
    }
};

// The point at angle t and radius r around c, rounded as the previews round.
IntPoint around(IntPoint c, double r, double t) {
    // Adding 0.5 before safeFloor rounds halves up. Angle 0 points to negative y and angles grow
    // clockwise: c = (0, 0), r = 300, t = π/2 gives sin 1 and cos 0, so the point is (floor 300.5,
    // floor 0.5) = (300, 0).
    return {safeFloor(c.x + r * std::sin(t) + 0.5), safeFloor(c.y - r * std::cos(t) + 0.5)};
}

constexpr double kPi = 3.14159265358979;

// A Rig's stage is the number of placed points: one point gives read-out 261, two give 262, three
// give 263, and the first argument is the distance from the first point to the mouse, 100 here.
// With detail 2 the circle holds 5 points, one more than its four corners.
TEST(RoundedStarPreview, EarlyStagesAndTheDegenerateFillet) {
    // One point: the circle, with the detail raised to two (four corners).
    Rig circle(Tool::CurveShape, {{0, 0}}, {100, 0});
    circle.tool.toolDetail = 1;
    circle.build();
    EXPECT_EQ(circle.tool.toolDetail, 2);
    EXPECT_EQ(circle.lists->overlayPointCount, 5);
    EXPECT_EQ(circle.label, "261:100,");

    Rig star(Tool::CurveShape, {{0, 0}, {0, -50}}, {100, 0});
    star.build();
    EXPECT_EQ(star.label, "262:100,");

    // Stage 3 with the mouse on the centre: no fillet distance.
    Rig onCentre(Tool::CurveShape, {{0, 0}, {500, 0}, {0, -1000}}, {0, 0});
    onCentre.build();
    EXPECT_EQ(onCentre.label, "263:0,");
    EXPECT_EQ(onCentre.lists->toolPreviewDegenerate, 1);
}

// With four points each of the n corners gets a group of 2s + 3 points after index 0. Offset s + 1
// in each group is the inner corner, on the circle of radius 300 through the mouse, at angle j·π/n
// for odd j.
TEST(RoundedStarPreview, StageFourLayoutHasTheInnerCentresWhereThePressSkipsThem) {
    const IntPoint p0{0, 0}, p1{500, 0}, p2{0, -1000}, p3{0, -800}, hit{300, 0};
    for (int32_t n = 2; n <= 6; ++n) {
        for (int32_t s = 1; s <= 6; ++s) {
            SCOPED_TRACE(testing::Message() << "n " << n << " s " << s);
            Rig rig(Tool::CurveShape, {p0, p1, p2, p3}, hit);
            rig.tool.toolDetail = n;
            rig.tool.toolSecDetail = s;
            rig.build();
            ASSERT_EQ(rig.lists->overlayPointCount, 1 + n * (2 * s + 3));
            EXPECT_EQ(rig.lists->toolPreviewDegenerate, 0);
            EXPECT_EQ(rig.label, "264:300,");
            int32_t centres = 0;
            for (int32_t i = 1; i < rig.lists->overlayPointCount; ++i) {
                // This finds offset s + 1 in each group. For n = 2 and s = 1, groups are 5 long:
                // index 3 is group 0 with j = 1, angle π/2, point (300, 0), and index 8 is group 1
                // with j = 3, angle 3π/2, point (-300, 0).
                if ((i - 1) % (2 * s + 3) != s + 1) continue;
                const int32_t j = 2 * ((i - 1) / (2 * s + 3)) + 1;  // the inner corner
                EXPECT_EQ(rig.pointAt(i), around(p0, 300, j * kPi / n)) << "index " << i;
                ++centres;
            }
            // There is exactly one inner corner per point of the star.
            EXPECT_EQ(centres, n);
        }
    }
    Rig small(Tool::CurveShape, {p0, p1, p2, p3}, hit);
    small.tool.toolDetail = 2;
    small.tool.toolSecDetail = 1;
    small.build();
    EXPECT_EQ(small.lists->overlayPointCount, 11);
    EXPECT_EQ(small.pointAt(3), around(p0, 300, kPi / 2));
    EXPECT_EQ(small.pointAt(8), around(p0, 300, 3 * kPi / 2));
}

// At stage three each corner group has s + 3 points: the fillet centre, s + 1 arc points, then the
// sharp inner corner. The rfind(…, 0) == 0 calls check only a prefix.
TEST(RoundedStarPreview, ZeroRadiusFilletAndParallelConstructionLines) {
    // The mouse at the outer radius puts the fillet centre on the corner: every arc point there.
    Rig onCorner(Tool::CurveShape, {{0, 0}, {500, 0}, {0, -1000}}, {0, -1000});
    // The mouse at (0, -1000) lies on the third placed point, 1000 from the centre.
    onCorner.tool.toolDetail = 2;
    onCorner.tool.toolSecDetail = 3;
    onCorner.build();
    ASSERT_EQ(onCorner.lists->overlayPointCount, 1 + 2 * (3 + 3));
    // The centre, the four arc points and the sharp inner corner.
    EXPECT_EQ(onCorner.pointList(1).rfind("0,-1000 0,-1000 0,-1000 0,-1000 0,-1000 500,0 ", 0), 0u)
        << onCorner.pointList(1);

    // A star of no size: every edge is a point, the tangent points fall back to (0, 0).
    Rig flat(Tool::CurveShape, {{0, 0}, {0, 0}, {0, 0}}, {100, 0});
    flat.tool.toolDetail = 2;
    flat.tool.toolSecDetail = 2;
    flat.build();
    ASSERT_EQ(flat.lists->overlayPointCount, 1 + 2 * (2 + 3));
    // With no direction to P2 the star faces +y: the fillet centre at (0, 100), then the arc.
    EXPECT_EQ(flat.pointList(1).rfind("0,100 0,0 0,0 0,0 0,0 ", 0), 0u) << flat.pointList(1);
}

// The target sector 0 of a room from (0,0) to (1000,1000) gives the wall from (0,0) to (1000,0).
// With the mouse on the wall the arc is a half circle of radius 500, and toolAltMode 1 mirrors it
// from y -500 to 500. For the far mouse the arc passes near the wall at y -1, and alt mode 1 takes
// the other side up to y 200001.
TEST(WallCurvePreview, CurveWallHalfCircleShallowArcAndTheLongWay) {
    struct Case {
        const char* name;
        IntPoint hit;
        uint8_t alt;
        const char* label;
        int32_t middleY;  // y of the middle arc point, s = 4
    } const cases[] = {
        {"on the wall", {500, 0}, 0, "265:500,", -500},
        {"on the wall, reversed", {500, 0}, 1, "265:500,", 500},
        {"far on the positive side", {500, 100000}, 0, "265:100001,", -1},
        {"far, the long way", {500, 100000}, 1, "265:100001,", 200001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(Tool::CurveWall, {}, c.hit);
        MapBuilder(*rig.map).addRoom(0, 0, 1000, 1000);
        rig.tool.toolTargetSector = 0;
        rig.tool.toolSecDetail = 4;
        rig.tool.toolAltMode = c.alt;
        rig.build();
        EXPECT_EQ(rig.label, c.label);
        ASSERT_EQ(rig.lists->overlayPointCount, 6);  // Q, four arc points, E
        ASSERT_EQ(rig.lists->overlayLineCount, 4);
        EXPECT_EQ(rig.pointAt(1), (IntPoint{0, 0}));
        EXPECT_EQ(rig.pointAt(5), (IntPoint{1000, 0}));
        // The tolerance of one unit absorbs the rounding of the arc point.
        EXPECT_NEAR(rig.pointAt(3).y, c.middleY, 1);
        // The last line ends on the wall's end point, whatever the mode.
        EXPECT_EQ(rig.lists->overlayLines[3].x2, 1000);
        EXPECT_EQ(rig.lists->overlayLines[3].y2, 0);
    }
}

// Wall 0 runs from (0,0) to (10,0). Detail 4 splits it at 2.5, 5 and 7.5, which round to 3, 5 and
// 8.
TEST(WallCurvePreview, DivideWallRoundsHalvesUpAndRaisesTheDetail) {
    Rig rig(Tool::DivideWall, {}, {0, 0});
    MapBuilder(*rig.map).addRoom(0, 0, 10, 10);
    rig.tool.toolTargetSector = 0;
    rig.tool.toolDetail = 4;
    rig.build();
    EXPECT_EQ(rig.pointList(), "0,0 3,0 5,0 8,0 10,0");
    EXPECT_EQ(rig.lines(), "0,0>3,0/1 3,0>5,0/1 5,0>8,0/1 8,0>10,0/1");

    // Detail 1 is raised to 2 in the tool state, leaving one midpoint.
    rig.tool.toolDetail = 1;
    rig.build();
    EXPECT_EQ(rig.tool.toolDetail, 2);
    EXPECT_EQ(rig.pointList(), "0,0 5,0 10,0");

    // All selected walls: the first selected one.
    rig.tool.toolTargetSector = 16777215;
    rig.map->wallSelected[1] = 1;
    rig.map->selectedWallCount = 1;
    rig.build();
    EXPECT_EQ(rig.pointList(), "10,0 10,5 10,10");
}

// Each case spoils one part of a valid room after it is built, and the preview must then add no
// points and no lines.
TEST(WallCurvePreview, UnusableTargetsBuildNothing) {
    struct Case {
        const char* name;
        Tool tool;
        int32_t target;
        void (*spoil)(MapStore&);
    } const cases[] = {
        {"curve, wall past the count", Tool::CurveWall, 4, nullptr},
        {"curve, negative wall", Tool::CurveWall, -1, nullptr},
        {"divide, all selected with none selected", Tool::DivideWall, 16777215, nullptr},
        {"divide, zero-length wall", Tool::DivideWall, 0,
         [](MapStore& m) { m.walls[1].x = 0; m.walls[1].y = 0; }},
        {"curve, zero-length wall", Tool::CurveWall, 0,
         [](MapStore& m) { m.walls[1].x = 0; m.walls[1].y = 0; }},
        {"divide, successor past the count", Tool::DivideWall, 0,
         [](MapStore& m) { m.walls[0].point2 = 9999; }},
        {"vertex beside a zero-length wall", Tool::CurveThroughVertices, 0,
         [](MapStore& m) { m.walls[3].x = 0; m.walls[3].y = 0; }},
        {"a vertex count with no vertex selected", Tool::CurveThroughVertices, 0,
         [](MapStore& m) { m.vertexSelected[0] = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.tool, {}, {300, 300});
        MapBuilder(*rig.map).addRoom(0, 0, 1000, 1000);
        // Every case selects vertex 0, so only the spoil makes the target unusable.
        rig.map->vertexSelected[0] = 1;
        rig.map->selectedVertexCount = 1;
        rig.tool.toolTargetSector = c.target;
        if (c.spoil) c.spoil(*rig.map);
        rig.build();
        EXPECT_EQ(rig.lists->overlayPointCount, 0);
        EXPECT_EQ(rig.lists->overlayLineCount, 0);
    }
}

// Vertex 0 sits between the walls along +x and +y, and the mouse at (300,300) becomes the fillet
// centre, 300 from both walls. The group holds the tangent point (300,0), the arc point nearest
// the vertex, the tangent point (0,300), then the centre. The arc point is 300 − 300/√2 ≈ 87.9, so
// it rounds to 88. The bend distance is the centre's distance from the vertex, 300·√2 ≈ 424.26.
TEST(WallCurvePreview, VertexFilletStraightOuterAndInnerMouse) {
    Rig rig(Tool::CurveThroughVertices, {}, {300, 300});
    MapBuilder(*rig.map).addRoom(0, 0, 1000, 1000);
    rig.map->vertexSelected[0] = 1;
    rig.map->selectedVertexCount = 1;
    rig.tool.toolDetail = 2;
    rig.build();
    EXPECT_EQ(rig.pointList(), "300,0 88,88 0,300 300,300");
    // Kind 1 are the arc and the walls trimmed to the tangent points, and kind 4 are the two radii
    // from the centre.
    EXPECT_EQ(rig.lines(),
              "88,-88>300,0/1 0,-300>88,-88/1 300,-300>300,0/4 300,-300>0,-300/4 0,-300>0,-1000/1 "
              "300,0>1000,0/1");
    EXPECT_NEAR(rig.tool.curveBendDistance, 424.26, 0.01);

    // Each further vertex adds one group of n + 2 points and nothing else.
    const std::string lines = rig.lines();
    {
        ToolPreviewFrame f = rig.frame();
        // With argument 1 the group is built around the corner at (1000,0) with the same offset of
        // 300, giving the centre (700,300). Only points are appended; the line list is untouched.
        buildCurvedWallControl(f, 1);
    }
    EXPECT_EQ(rig.lists->overlayPointCount, 8);
    EXPECT_EQ(rig.pointList(4), "1000,300 912,88 700,0 700,300");
    EXPECT_EQ(rig.lines(), lines);

    // The mouse outside the corner: distance 0, every point on the vertex.
    rig.hover.hitPointX = rig.hover.hitPointY = -500;
    rig.build();
    EXPECT_EQ(rig.pointList(), "0,0 0,0 0,0 0,0");
    EXPECT_EQ(rig.tool.curveBendDistance, 0);

    // A vertex in the middle of a straight line: its two walls and no points.
    Rig straight(Tool::CurveThroughVertices, {}, {300, 300});
    MapBuilder(*straight.map).addSector({{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    straight.map->vertexSelected[1] = 1;
    straight.map->selectedVertexCount = 1;
    straight.build();
    EXPECT_EQ(straight.lines(), "500,0>0,0/1 500,0>1000,0/1");
    EXPECT_EQ(straight.lists->overlayPointCount, 0);
    {
        ToolPreviewFrame f = straight.frame();
        buildCurvedWallControl(f, 1);
    }
    EXPECT_EQ(straight.lists->overlayPointCount, 0);
}

// Kind 4 lines draw the source shape and kind 1 lines draw the target. The point list holds the
// target points, or the source points while Ctrl is held. Each segment is drawn as the box it
// spans with one diagonal.
TEST(TransformHandlePreview, SegmentsParallelogramsAndTheCtrlMarks) {
    struct Case {
        const char* name;
        Tool tool;
        std::vector<IntPoint> placed;
        bool ctrl;
        const char* points;
        const char* lines;
    } const cases[] = {
        {"segment onto a turned segment",
         Tool::TransformBySegments,
         {{0, 0}, {100, 50}, {0, 0}, {-50, 100}},
         false,
         "0,0 -50,100",
         "0,0>100,0/4 0,-50>100,-50/4 0,0>0,-50/4 100,0>100,-50/4 0,0>100,-50/4 "
         "0,0>-50,-100/1 0,0>0,-100/1 -50,-100>0,-100/1 0,0>-50,0/1 -50,-100>-50,0/1"},
        {"with Ctrl the source is marked",
         Tool::TransformBySegments,
         {{0, 0}, {100, 50}, {0, 0}, {-50, 100}},
         true,
         "0,0 100,50",
         "0,0>100,0/4 0,-50>100,-50/4 0,0>0,-50/4 100,0>100,-50/4 0,0>100,-50/4 "
         "0,0>-50,-100/1 0,0>0,-100/1 -50,-100>0,-100/1 0,0>-50,0/1 -50,-100>-50,0/1"},
        {"a source segment of no length",
         Tool::TransformBySegments,
         {{7, 7}, {7, 7}, {0, 0}, {10, 0}},
         false,
         "0,0 10,0",
         "7,-7>7,-7/4 7,-7>7,-7/4 7,-7>7,-7/4 7,-7>7,-7/4 7,-7>7,-7/4 0,0>10,0/1"},
        {"parallelograms",
         Tool::QuadWarp1,
         {{0, 0}, {10, 0}, {0, 10}, {100, 100}, {120, 100}, {100, 130}},
         false,
         "100,100 120,100 100,130",
         "0,0>10,0/4 0,0>0,-10/4 0,0>10,-10/4 10,0>10,-10/4 0,-10>10,-10/4 "
         "100,-100>120,-100/1 100,-100>100,-130/1 100,-100>120,-130/1 120,-100>120,-130/1 "
         "100,-130>120,-130/1"},
        {"quadrilaterals with Ctrl",
         Tool::QuadWarp2,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {6, 5}, {6, 6}, {5, 6}},
         true,
         "0,0 10,0 10,10 0,10",
         "0,0>10,0/4 0,0>0,-10/4 0,0>10,-10/4 10,0>10,-10/4 0,-10>10,-10/4 5,-5>6,-5/1 "
         "5,-5>5,-6/1 5,-5>6,-6/1 6,-5>6,-6/1 5,-6>6,-6/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.tool, c.placed, {0, 0});
        rig.ctrl = c.ctrl;
        rig.build();
        EXPECT_EQ(rig.pointList(), c.points);
        EXPECT_EQ(rig.lines(), c.lines);
    }
    // The origin (10,20) plus Xx gives (110,20), and the origin plus (Xy, Yy) gives (15,70). The
    // fourth corner (115,70) closes the outline but is not added as a point.
    Rig grid(Tool::AffineGrid, {}, {0, 0});
    grid.params.affineGridX1 = 10;
    grid.params.affineGridY1 = 20;
    grid.params.affineGridXx = 100;
    grid.params.affineGridXy = 5;
    grid.params.affineGridYy = 50;
    grid.build();
    EXPECT_EQ(grid.pointList(), "10,20 110,20 15,70");
    EXPECT_EQ(grid.lines(), "10,-20>110,-20/1 10,-20>15,-70/1 115,-70>110,-20/1 115,-70>15,-70/1");
}

TEST(GeneratorPreview, ReelTerrainAndProfiles) {
    // With the mouse on the placed point the reel has length 0: two points on the centre and no
    // lines.
    Rig still(Tool::Reel, {{0, 0}}, {0, 0});
    still.params.reelC = 2;
    still.params.reelD = 100;
    still.build();
    EXPECT_EQ(still.pointList(), "0,0 0,0");
    EXPECT_EQ(still.lines(), "");
    EXPECT_EQ(still.label, "268:0,");

    // For a reel from (0,0) to (1000,0) with these counts, three lines run at 100, 0 and -100, and
    // two caps close the ends.
    Rig reel(Tool::Reel, {{0, 0}}, {1000, 0});
    reel.params.reelC = 2;
    reel.params.reelD = 100;
    reel.build();
    EXPECT_EQ(reel.lines(),
              "0,100>1000,100/1 0,0>1000,0/1 0,-100>1000,-100/1 1000,100>1000,-100/1 "
              "0,100>0,-100/1");

    // A positive mouse gives a zigzag in steps of 100 and heights of 173, closed by six lines. A
    // negative mouse mirrors every sign, in the read-out too.
    struct TerrainCase {
        IntPoint hit;
        const char* label;
        const char* points;
    } const terrain[] = {
        {{300, 0}, "1273:100,173", "0,173 100,0 200,173 300,0 200,173 100,0"},
        {{-300, 0}, "1273:-100,-173", "0,-173 -100,0 -200,-173 -300,0 -200,-173 -100,0"},
    };
    for (const TerrainCase& c : terrain) {
        Rig rig(Tool::TerrainFromTile, {{0, 0}}, c.hit);
        rig.params.terrainParamA = 2;
        rig.params.terrainParamB = 1;
        rig.build();
        EXPECT_EQ(rig.label, c.label);
        EXPECT_EQ(rig.pointList(), c.points);
        EXPECT_EQ(rig.lists->overlayLineCount, 6);
    }

    // Without a contour the sweep shows only its path from the placed point to the mouse, as a
    // kind-4 line.
    Rig sweep(Tool::ProfileSweep, {{0, 0}}, {1000, 0});
    sweep.build();
    EXPECT_EQ(sweep.pointList(), "0,0 1000,0");
    EXPECT_EQ(sweep.lines(), "0,0>1000,0/4");
    EXPECT_EQ(sweep.label, "269:1000,");

    // Layouts: 2 + 4 n segments points, each group of four one quadrilateral.
    for (Tool t : {Tool::ProfileSweep, Tool::ProfileRevolve}) {
        for (int32_t n = 1; n <= 6; ++n) {
            Rig rig(t, {{0, 0}}, {1000, 0});
            rig.contour = {{100, 0, 0, 200, 0, 0}, {200, 0, 0, 300, 0, 0}};
            rig.params.contourCount = 2;
            rig.tool.toolDetail = n;
            rig.build();
            // Revolve raises a detail below 3 to 3, while sweep keeps it. Each contour segment
            // adds four points and four lines per side: n = 2 with two segments gives 2 + 16
            // points and 1 + 16 lines.
            const int32_t sides = t == Tool::ProfileRevolve && n < 3 ? 3 : n;
            EXPECT_EQ(rig.tool.toolDetail, sides);
            EXPECT_EQ(rig.lists->overlayPointCount, 2 + 4 * sides * 2);
            EXPECT_EQ(rig.lists->overlayLineCount, 1 + 4 * sides * 2);
        }
    }
    // The first sweep section starts at the mouse end, the profile to its right on screen.
    Rig one(Tool::ProfileSweep, {{0, 0}}, {1000, 0});
    one.contour = {{100, 0, 0, 200, 0, 0}};
    one.params.contourCount = 1;
    one.tool.toolDetail = 2;
    one.build();
    EXPECT_EQ(one.pointList(2), "1000,100 500,100 500,200 1000,200 500,100 0,100 0,200 500,200");
}

// A name, a count fed into every generator field at once and a detail make one case. Each case is
// built twice: once with an ordinary mouse, once with the mouse at the int32 extremes, far from a
// point near INT32_MIN. Every result must carry a label and keep its lines within
// kOverlayCapacity. Any list filled to capacity must be flagged degenerate.
TEST(GeneratorPreview, HostileCountsGiveAReadOutOrACutPreview) {
    struct Case {
        const char* name;
        Tool tool;
        int32_t count;
        int32_t detail;
    } const cases[] = {
        {"reel, no slats", Tool::Reel, 0, 6},       {"reel, negative", Tool::Reel, -1, 6},
        {"reel, many", Tool::Reel, 100000, 6},      {"arch, no strips", Tool::Arch, 0, 6},
        {"arch, many", Tool::Arch, 100000, 6},      {"sphere, no sides", Tool::Sphere, 0, 6},
        {"sphere, many", Tool::Sphere, 100000, 6},  {"terrain, minus one", Tool::TerrainFromTile, -1, 6},
        {"terrain, many", Tool::TerrainFromTile, 100000, 6},
        {"sweep, detail 0", Tool::ProfileSweep, 4096, 0},
        {"sweep, huge", Tool::ProfileSweep, 4096, 100000},
        {"revolve, huge", Tool::ProfileRevolve, 4096, INT32_MAX},
        {"revolve, no profile", Tool::ProfileRevolve, 0, INT32_MAX},
        {"rounded star, huge", Tool::CurveShape, 0, 100000},
    };
    for (const Case& c : cases) {
        for (IntPoint far : {IntPoint{1000, 0}, IntPoint{INT32_MAX, INT32_MIN}}) {
            SCOPED_TRACE(c.name);
            std::vector<IntPoint> placed{{INT32_MIN + 5, 3}};
            // The star uses its own extreme points together with toolSecDetail -1.
            if (c.tool == Tool::CurveShape) placed = {{0, 0}, {INT32_MAX, 0}, {0, INT32_MIN}};
            Rig rig(c.tool, placed, far);
            rig.params.reelC = rig.params.arch2C = rig.params.sphere1C = c.count;
            rig.params.reelD = rig.params.arch1C = 2048;
            rig.params.sphere2C = c.count;
            rig.params.terrainParamA = rig.params.terrainParamB = c.count;
            // The contour always holds 4096 entries, so a contourCount of up to 4096 stays within
            // the vector. Tools without a profile get a contourCount of 0.
            rig.contour.assign(4096, ContourSegment{100, 0, 0, 200, 0, 0});
            rig.params.contourCount = c.tool == Tool::ProfileSweep || c.tool == Tool::ProfileRevolve
                                          ? c.count
                                          : 0;
            rig.tool.toolDetail = c.detail;
            rig.tool.toolSecDetail = c.tool == Tool::CurveShape ? -1 : 16;
            rig.build();
            EXPECT_FALSE(rig.label.empty());
            EXPECT_LE(rig.lists->overlayLineCount, kOverlayCapacity);
            if (rig.lists->overlayLineCount == kOverlayCapacity ||
                rig.lists->overlayPointCount == kOverlayCapacity)
                EXPECT_EQ(rig.lists->toolPreviewDegenerate, 1);
            const bool counted =
                c.tool == Tool::Reel || c.tool == Tool::Arch || c.tool == Tool::Sphere;
            // A reel, arch or sphere with a count below 1 must draw no lines at all.
            if (counted && c.count < 1) EXPECT_EQ(rig.lists->overlayLineCount, 0);
        }
    }
}

}  // namespace
}  // namespace korvel::test
