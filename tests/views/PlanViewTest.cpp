/*
 * Tests the whole plan view frame painted by PlanViewRig::paint. It covers where vertices land,
 * how a wall pair merges into one line, wall colours and thickness, hover and selection with their
 * blink, wall labels, slope text, filtered and hidden walls, wall vectors, vertex arcs and layer
 * switches. It also checks damaged records and seeded random scenes pinned by a hash. Each test
 * builds map data through rig.build and the map arrays and sets settings, hover, tool and view. It
 * then paints and reads pixels with px() or the planView's wall line, vertex and sprite lists. The
 * showcase can also be written out as PNG files.
 */
#include "views/PlanView.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "editor/ConfigFile.h"
#include "base/FileSystem.h"
#include "map/MapEvents.h"
#include "platform/NativeFileSystem.h"
#include "resources/Palettes.h"
#include "support/DrawFixtures.h"
#include "support/PlanViewRig.h"
#include "support/PngFile.h"
#include "ui/Languages.h"
#include "ui/Text.h"
#include "views/PlanFrame.h"

namespace korvel::test {
namespace {

using P = PlanColours;

// A bit of everything the plan view draws: rooms sharing walls in every blocking combination,
// tags, a sloped selected sector, a hovered sector, a hole with an island, filtered and hidden
// walls, sprites of every kind with labels and a stack, an effector circle and the start.
void buildShowcase(PlanViewRig& rig) {
    // Squares of 256 units, three columns by two rows, give sectors 0..5.
    MapStore& map = rig.map;
    rig.build.addGrid(0, 0, 3, 2, 256);    // sectors 0..5
    rig.build.addRoom(900, 0, 1400, 500);  // 6
    // The hole cut in sector 6 is filled by room 7, which stands inside it as an island.
    rig.build.addRectHole(1050, 150, 1250, 350);
    rig.build.addRoom(1050, 150, 1250, 350);  // 7, the island
    rig.build.addRoom(-300, 0, -100, 200);    // 8, hidden
    rig.build.link();
    // Each pair is handled once, from its lower wall, and one-sided walls (nextwall -1 < w) are
    // skipped. The counter's two low bits set the blocking bit of each side, so successive pairs
    // cycle through no side, the first side, the second side and both.
    int32_t pair = 0;
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const int32_t t = map.walls[w].nextwall;
        if (t < w) continue;
        map.walls[w].cstat = uint16_t(pair & 1);
        map.walls[t].cstat = uint16_t((pair >> 1) & 1);
        ++pair;
    }
    map.sectors[1].lotag = 7;
    map.sectors[1].hitag = -25536;
    // Like the slope test, floorstat 2 with floorheinum 1097 slopes the floor. The sector and its
    // first wall are selected.
    map.sectors[2].floorstat = 2;
    map.sectors[2].floorheinum = 1097;
    map.sectorSelected[2] = 1;
    map.wallSelected[map.sectors[2].wallptr] = 1;
    map.walls[map.sectors[0].wallptr].lotag = 7;
    map.walls[map.sectors[0].wallptr].hitag = 2;
    // cstat 64 thickens this wall of room 6.
    map.walls[map.sectors[6].wallptr + 1].cstat = 64;
    // Sector 5's walls are filtered (1) and sector 8's are hidden (2).
    for (int32_t w = map.sectors[5].wallptr; w < map.sectors[5].wallptr + 4; ++w)
        map.wallIgnored[w] = 1;
    for (int32_t w = map.sectors[8].wallptr; w < map.sectors[8].wallptr + 4; ++w)
        map.wallIgnored[w] = 2;
    rig.hover.hoveredSector = 3;
    rig.hover.hoveredWall = map.sectors[4].wallptr;
    rig.hover.hoveredVertex = map.sectors[6].wallptr;
    // Vertex mode makes the hovered vertex of room 6 show its arc.
    rig.tool.selectionMode = SelectionMode::Vertices;

    rig.tileCatalog.tileNames.set(1, "GUARD");
    rig.tileCatalog.tileNames.set(5, "EFFECTOR");
    const int32_t face = rig.build.addSprite(64, 64, 0, 0);
    map.sprites[face].ang = 256;
    const int32_t wall = rig.build.addSprite(192, 64, 0, 0, 2);
    map.sprites[wall].cstat = 16;
    map.sprites[wall].ang = 512;
    const int32_t floor = rig.build.addSprite(64, 192, 0, 0, 3);
    map.sprites[floor].cstat = 32 | 256;
    map.sprites[floor].ang = 300;
    map.sprites[floor].xrepeat = 64;
    const int32_t blocking = rig.build.addSprite(192, 192, 0, 0, 2);
    map.sprites[blocking].cstat = 1;
    map.sprites[blocking].lotag = 3;
    const int32_t effector = rig.build.addSprite(640, 384, 0, 5, 5);
    map.sprites[effector].hitag = 120;
    map.spriteSelected[effector] = 1;
    // Three sprites on one spot in room 6 form a stack, and its count is drawn.
    for (int i = 0; i < 3; ++i) rig.build.addSprite(1150, 420, 0, 6, 2);
    map.startX = 384;
    map.startY = 620;

    rig.settings.showGrid = 1;
    rig.settings.gridSpacing = 64;
    rig.settings.spriteNumbers = 1;
    rig.view.viewZoom = 2;
    rig.view.viewOriginX = -550;
    rig.view.viewOriginY = 412;
}

// Paints the showcase in both blink phases and requires that only the map view changes.
TEST(PlanViewTest, ShowcaseMapStaysInsideTheMapView) {
    PlanViewRig rig;
    // Set KORVEL_PICTURE_DIR to look at the frames in the shipped colours.
    const char* pictureDir = std::getenv("KORVEL_PICTURE_DIR");
    // When a picture directory is set, the built-in defaults and the display palette from
    // KORVEL_DATA_DIR replace the rig's test colours, and line smoothing is turned off.
    if (pictureDir) {
        NativeFileSystem fs;
        Languages langs;
        applyBuiltInDefaults({rig.settings, rig.colorSettings, langs});
        SilentMapEvents events;
        loadDisplayPalette(rig.colorTables, fs, events, KORVEL_DATA_DIR);
        rig.settings.smoothLines = 0;
        rig.backdrop = 0;
    }
    buildShowcase(rig);
    // Time 0 falls in the blink's on phase and 150 in its off phase.
    for (const int32_t time : {0, 150}) {
        rig.paint(time);
        EXPECT_TRUE(rig.onlyMapViewTouched()) << time;
        if (pictureDir)
            writeScreenPng(std::string(pictureDir) + "/plan_view_" + std::to_string(time) + ".png",
                           rig.frameBuffer, rig.colorTables);
        if (pictureDir && std::getenv("KORVEL_PICTURE_PART")) {
            // KORVEL_PICTURE_PART holds x,y,w,h,scale. Fields sscanf cannot read keep these
            // defaults: 0 for the first four and 1 for scale.
            int x = 0, y = 0, w = 0, h = 0, scale = 1;
            std::sscanf(std::getenv("KORVEL_PICTURE_PART"), "%d,%d,%d,%d,%d", &x, &y, &w, &h,
                        &scale);
            writeScreenPngPart(
                std::string(pictureDir) + "/plan_part_" + std::to_string(time) + ".png",
                rig.frameBuffer, rig.colorTables, x, y, w, h, scale);
        }
    }
}

// Two rooms side by side: walls 0..3 and 4..7; wall 1 (x = 100) and wall 7 are the shared pair,
// drawn at column 500 from row 300 down to row 200.
void twoRooms(PlanViewRig& rig) {
    rig.build.addRoom(0, 0, 100, 100);
    rig.build.addRoom(100, 0, 200, 100);
    rig.build.link();
}

// Case two traces as column 400 + (100 - 20) / 2 = 440 and row 300 - (50 - 10) / 2 = 280. The last
// case floors -0.75 to column 399 and 299.25 to row 299.
TEST(PlanViewTest, AVertexLandsWhereTheTransformPutsIt) {
    struct Case {
        float zoom, originX, originY;
        int32_t x, y, column, row;
    } cases[] = {
        {1, 0, 0, 100, 50, 500, 250},
        {2, -20, 10, 100, 50, 440, 280},
        {0.5f, 100, -100, -50, -20, 500, 140},
        {4, 0, 0, -3, 3, 399, 299},  // floors, not truncation, on both axes
    };
    for (const Case& c : cases) {
        PlanViewRig rig;
        // The triangle's first corner is the probed vertex, and its other corners lie 4000 units
        // away, so no other vertex reaches the probes.
        rig.build.addSector({{c.x, c.y}, {c.x + 4000, c.y}, {c.x, c.y + 4000}});
        rig.view = ViewState{c.originX, c.originY, c.zoom};
        rig.paint();
        SCOPED_TRACE(c.zoom);
        // The hollow square around the vertex: its corners and edge middles, not its centre.
        EXPECT_EQ(rig.px(c.column - 2, c.row - 2), P::vertex);
        EXPECT_EQ(rig.px(c.column + 2, c.row + 2), P::vertex);
        EXPECT_EQ(rig.px(c.column - 2, c.row + 1), P::vertex);
        EXPECT_EQ(rig.planView.planVertices[0].x, c.column);
        EXPECT_EQ(rig.planView.planVertices[0].y, c.row);
    }
}

// Eight walls, with the shared pair drawn once, make 7 lines. The pair takes the open colour when
// neither side blocks, half-blocking when one side does and blocking when both do. cstat 1024
// changes nothing.
TEST(PlanViewTest, ATwoSidedPairIsDrawnOnceInTheColourOfItsBlocking) {
    struct Case {
        uint16_t cstatA, cstatB;
        uint8_t colour;
    } cases[] = {{0, 0, P::open},
                 {1, 0, P::halfBlocking},
                 {0, 1, P::halfBlocking},
                 {1, 1, P::blocking},
                 {1 | 1024, 1, P::blocking}};
    for (const Case& c : cases) {
        PlanViewRig rig;
        twoRooms(rig);
        rig.map.walls[1].cstat = c.cstatA;
        rig.map.walls[7].cstat = c.cstatB;
        rig.paint();
        SCOPED_TRACE(c.cstatA * 10 + c.cstatB);
        EXPECT_EQ(rig.planView.planWallLineCount, 7);
        EXPECT_EQ(rig.px(500, 250), c.colour);
        EXPECT_EQ(rig.px(450, 300), P::oneSided);
    }
}

// cstat 64 on wall 7 alone widens the pair to three columns, 499..501.
TEST(PlanViewTest, ABlockingBitOnEitherSideMakesThePairThick) {
    PlanViewRig rig;
    twoRooms(rig);
    rig.map.walls[7].cstat = 64;
    rig.paint();
    EXPECT_EQ(rig.px(500, 250), highlighted(P::open));  // the bright core
    EXPECT_EQ(rig.px(499, 250), P::open);               // the pen around it
    EXPECT_EQ(rig.px(501, 250), P::open);
    EXPECT_EQ(rig.px(502, 250), kBackdrop);
}

// The pair's line belongs to wall 7, where the tag test finds it. Hovering 7 recolours that line,
// while hovering 1 adds a line of its own, 8 in all. Either way the shared pixel is highlighted.
TEST(PlanViewTest, AHoveredWallOfAPairLiesOnTopOfItsTwin) {
    struct Case {
        int32_t hovered, lines;
    } cases[] = {{1, 8}, {7, 7}, {-1, 7}};
    for (const Case& c : cases) {
        PlanViewRig rig;
        twoRooms(rig);
        rig.hover.hoveredWall = c.hovered;
        rig.paint();
        SCOPED_TRACE(c.hovered);
        EXPECT_EQ(rig.planView.planWallLineCount, c.lines);
        EXPECT_EQ(rig.px(500, 250), c.hovered < 0 ? P::open : highlighted(P::open));
    }
}

// Objects are lit while time % 200 < 100, so 1350 % 200 = 150 is off. While lit there are 8 lines,
// and vertex 0's corner, the inside of sector 0 and the sprite's dot at (548, 250) take their
// highlights.
TEST(PlanViewTest, SelectedObjectsBlinkOnForTheFirstHundredMillisecondsOfEveryTwoHundred) {
    struct Case {
        int32_t time;
        bool lit;
    } cases[] = {{0, true}, {99, true}, {100, false}, {199, false}, {200, true}, {1350, false}};
    for (const Case& c : cases) {
        PlanViewRig rig;
        twoRooms(rig);
        MapStore& map = rig.map;
        map.wallSelected[7] = 1;  // selecting one wall of a pair blinks the pair
        map.vertexSelected[0] = 1;
        map.sectorSelected[0] = 1;
        rig.build.addSprite(150, 50, 0, 1);
        map.spriteSelected[0] = 1;
        rig.paint(c.time);
        SCOPED_TRACE(c.time);
        EXPECT_EQ(rig.planView.planWallLineCount, c.lit ? 8 : 7);
        EXPECT_EQ(rig.px(500, 250), c.lit ? highlighted(P::open) : P::open);
        EXPECT_EQ(rig.px(398, 302), c.lit ? highlighted(P::vertex) : P::vertex);
        EXPECT_EQ(rig.px(450, 250), c.lit ? P::sectorHighlight : kBackdrop);
        EXPECT_EQ(rig.px(548, 250), c.lit ? highlighted(P::sprite) : P::sprite);  // the dot
    }
}

// Wall tags print signed, so -25536 stays -25536, unlike sprite tags. When the twin, wall 1, has a
// non-zero tag, its tags replace wall 7's. Labels show at zoom 23.99 and are gone at 24.
TEST(PlanViewTest, WallTagsAreSignedAndATaggedTwinGivesItsOwn) {
    struct Case {
        int16_t hitag, lotag, twinHitag, twinLotag;
        float zoom;
        const char* label;
    } cases[] = {
        {2, 7, 0, 0, 1, "2,7"},      {-25536, -1, 0, 0, 1, "-25536,-1"},
        {2, 7, 0, 9, 1, "0,9"},      {0, 0, 3, 0, 1, "3,0"},
        {2, 7, 0, 0, 24, ""},  // at the tag limit labels are gone
        {2, 7, 0, 0, 23.99f, "2,7"},
    };
    for (const Case& c : cases) {
        PlanViewRig rig;
        twoRooms(rig);
        MapStore& map = rig.map;
        map.walls[7].hitag = c.hitag;
        map.walls[7].lotag = c.lotag;
        map.walls[1].hitag = c.twinHitag;
        map.walls[1].lotag = c.twinLotag;
        rig.view.viewZoom = c.zoom;
        rig.paint();
        SCOPED_TRACE(c.label);
        const PlanViewState& st = rig.planView;
        std::string label = "missing";
        for (int32_t i = 0; i < st.planWallLineCount; ++i)
            if (st.planWallLines[i].wall == 7) label = st.planWallLines[i].label;
        EXPECT_EQ(label, c.label);
    }
}

// The box spans columns 443..458 and rows 296..303 over the wall, in colour 6, or 8 once the wall
// is hovered. Column 459 shows the wall again.
TEST(PlanViewTest, AWallLabelSitsInAGreyBoxAtTheMiddleOfItsLine) {
    PlanViewRig rig;
    twoRooms(rig);
    rig.map.walls[0].lotag = 5;
    rig.paint();
    // Wall 0 runs along row 300 from column 400 to 500; "0,5" is 16 pixels wide from 443.
    EXPECT_EQ(rig.px(443, 296), 6);
    EXPECT_EQ(rig.px(458, 303), 6);
    EXPECT_EQ(rig.px(459, 300), P::oneSided);
    rig.hover.hoveredWall = 0;
    rig.paint();
    EXPECT_EQ(rig.px(443, 296), 8);
}

// The ink pixels of a text drawn alone.
PixelSet textInk(const Fonts& fonts, const std::string& text, int32_t x, int32_t y) {
    DrawRig draw;
    drawSmallTextMapClipped(draw.canvas, fonts, text, x, y, 1);
    return changedPixels(screenView(*draw.fb), 0);
}

// Only the hovered first wall of a sector whose viewed surface is sloped shows the arrow and the
// slope text. Ceiling view reads ceilingstat and ceilingheinum instead of the floor's fields.
TEST(PlanViewTest, AHighlightedFirstWallOfASlopedSectorShowsTheSlope) {
    struct Case {
        const char* name;
        uint16_t floorstat, ceilingstat;
        uint8_t ceilingView;
        int32_t hoveredWall;
        const char* text;
    } cases[] = {
        {"sloped floor", 2, 0, 0, 0, "15\xB0"},
        {"ceiling view reads the ceiling", 2, 2, 1, 0, "-45\xB0"},
        {"flat floor", 0, 2, 0, 0, nullptr},
        {"wall not highlighted", 2, 0, 0, -1, nullptr},
        {"not the first wall", 2, 0, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        PlanViewRig rig;
        rig.build.addRoom(0, 0, 200, 200);
        SectorRecord& sec = rig.map.sectors[0];
        sec.floorstat = c.floorstat;
        sec.floorheinum = 1097;
        sec.ceilingstat = c.ceilingstat;
        sec.ceilingheinum = -4096;
        rig.settings.ceilingView = c.ceilingView;
        rig.hover.hoveredWall = c.hoveredWall;
        rig.paint();
        SCOPED_TRACE(c.name);
        // Wall 0 runs from (400, 300) to (600, 300): its middle is (500, 300), the arrow points
        // 18 pixels to its right (down the screen) and the text's centre lies 32 pixels away.
        const uint8_t lit = highlighted(P::oneSided);
        EXPECT_EQ(rig.px(500, 283), c.text ? lit : kBackdrop);
        if (!c.text) continue;
        const std::string text = c.text;
        // The text is centred on column 500 at 5 pixels per byte. The 3-byte floor text starts at
        // 500 - 15 / 2 = 493, and the 4-byte ceiling text at 490.
        const int32_t x = 500 - int32_t(5 * text.size()) / 2;
        for (const auto& [px, py] : textInk(rig.fonts, text, x, 265))
            EXPECT_EQ(rig.px(px, py), lit) << px << "," << py;
    }
}

// Filtered walls (1) are dotted in the filtered colour, and values 2 and 7 are both dotted in the
// hidden colour. Hovering the wall does not change this.
TEST(PlanViewTest, FilteredAndHiddenWallsAreDottedInTheirOwnColours) {
    struct Case {
        uint8_t ignored, colour;
    } cases[] = {{1, P::filtered}, {2, P::hidden}, {7, P::hidden}};
    for (const Case& c : cases) {
        PlanViewRig rig;
        rig.build.addRoom(0, 0, 300, 100);
        rig.colorSettings.colorServiceLines = kBackdrop;  // no origin cross under the dots
        rig.map.wallIgnored[0] = c.ignored;
        rig.hover.hoveredWall = 0;  // a highlight does not show through
        rig.paint();
        SCOPED_TRACE(int(c.ignored));
        // Wall 0 along row 300: every third pixel from column 400.
        EXPECT_EQ(rig.px(403, 300), c.colour);
        EXPECT_EQ(rig.px(406, 300), c.colour);
        EXPECT_EQ(rig.px(404, 300), kBackdrop);
        EXPECT_EQ(rig.px(405, 300), kBackdrop);
    }
}

// Two rooms drawn on the same pixels, not linked: whichever wall comes first in the map, dimmed
// lines go down first, then plain ones, then highlighted ones.
TEST(PlanViewTest, DimmedWallsLieUnderPlainOnesAndPlainOnesUnderHighlightedOnes) {
    enum class Look { Dim, Plain, Lit };
    struct Case {
        Look first, second;
        uint8_t colour;
    } cases[] = {
        {Look::Dim, Look::Plain, P::oneSided},
        {Look::Plain, Look::Dim, P::oneSided},
        {Look::Plain, Look::Lit, highlighted(P::oneSided)},
        {Look::Lit, Look::Plain, highlighted(P::oneSided)},
        {Look::Dim, Look::Lit, highlighted(P::oneSided)},
        {Look::Lit, Look::Dim, highlighted(P::oneSided)},
    };
    for (const Case& c : cases) {
        PlanViewRig rig;
        rig.build.addRoom(0, 0, 300, 100);
        rig.build.addRoom(0, 0, 300, 100);
        rig.colorSettings.colorServiceLines = kBackdrop;  // no origin cross under the dots
        // Walls 0 and 4 both run along row 300 from column 400.
        for (const auto& [wall, look] : {std::pair{0, c.first}, std::pair{4, c.second}}) {
            // Dim sets wallIgnored to 1, and Lit selects the wall, which shows lit at the default
            // paint time.
            rig.map.wallIgnored[wall] = look == Look::Dim ? 1 : 0;
            rig.map.wallSelected[wall] = look == Look::Lit;
        }
        rig.paint();  // in the blink's on phase
        SCOPED_TRACE(testing::Message() << int(c.first) << int(c.second));
        EXPECT_EQ(rig.px(403, 300), c.colour);  // on a dot of the dotted line
        EXPECT_EQ(rig.px(404, 300), c.colour);
    }
}

// With wall vectors on, both walls of the pair are drawn, 8 lines, each with an arrow head near
// its end.
TEST(PlanViewTest, WallVectorsDrawBothWallsOfAPairWithTheirArrows) {
    PlanViewRig rig;
    twoRooms(rig);
    rig.settings.wallVectors = 1;
    rig.colorSettings.colorServiceLines = kBackdrop;
    rig.paint();
    EXPECT_EQ(rig.planView.planWallLineCount, 8);
    // Wall 0 from (400, 300) to (500, 300): g = 4096, f = 0, so the head's point H is
    // (500 - 16, 300 - 4) and its first stroke starts 16 pixels back on the wall.
    EXPECT_EQ(rig.px(484, 296), P::oneSided);
    EXPECT_EQ(rig.px(492, 298), P::oneSided);
    // The first wall of a sector gets a dotted line 2.5 pixels (truncated: 2) to its right, down
    // the screen, every seventh pixel.
    EXPECT_EQ(rig.px(407, 298), P::oneSided);
    EXPECT_EQ(rig.px(404, 298), kBackdrop);
    EXPECT_EQ(rig.px(414, 298), P::oneSided);
    EXPECT_EQ(rig.px(507, 298), P::oneSided);  // wall 4, the first of the right room
}

// The arc around hovered vertex 0 appears only in vertex mode; in wall mode the same pixels stay
// backdrop. (389, 311), outside the corner, stays backdrop in both modes.
TEST(PlanViewTest, AHighlightedVertexInVertexModeMarksItsCornerWithAnArc) {
    for (const SelectionMode mode : {SelectionMode::Vertices, SelectionMode::Walls}) {
        PlanViewRig rig;
        rig.build.addRoom(0, 0, 200, 200);
        rig.hover.hoveredVertex = 0;
        rig.tool.selectionMode = mode;
        rig.colorSettings.colorServiceLines = kBackdrop;
        rig.paint();
        const bool arc = mode == SelectionMode::Vertices;
        SCOPED_TRACE(int(mode));
        // From the wall along +x (right) clockwise to the wall towards +y (down the screen).
        const uint8_t want = arc ? highlighted(P::vertex) : kBackdrop;
        EXPECT_EQ(rig.px(416, 296), want);
        EXPECT_EQ(rig.px(412, 289), want);
        EXPECT_EQ(rig.px(405, 285), want);
        EXPECT_EQ(rig.px(389, 311), kBackdrop);
    }
}

// Hovered vertex 0 shows 1 at its corner, while the vertex at column 600 keeps the plain 255.
TEST(PlanViewTest, TheHighlightOfColourSetting255IsColour1) {
    PlanViewRig rig;
    rig.build.addRoom(0, 0, 200, 200);
    rig.colorSettings.colorVertex = 255;
    rig.hover.hoveredVertex = 0;
    rig.paint();
    EXPECT_EQ(rig.px(398, 298), 1);
    EXPECT_EQ(rig.px(598, 298), 255);
}

// With all three layers off, nothing is listed and the shared wall's pixel stays backdrop.
TEST(PlanViewTest, LayersFollowTheirSwitches) {
    PlanViewRig rig;
    twoRooms(rig);
    rig.build.addSprite(50, 50, 0, 0);
    rig.settings.showWalls = 0;
    rig.settings.showVertices = 0;
    rig.settings.showSprites = 0;
    rig.paint();
    EXPECT_EQ(rig.planView.planWallLineCount, 0);
    EXPECT_EQ(rig.planView.planVertexCount, 0);
    EXPECT_EQ(rig.planView.spriteDrawCount, 0);
    EXPECT_EQ(rig.px(500, 250), kBackdrop);
    // Vertices and sprites also stop at the sprite zoom limit; walls do not.
    rig.settings.showWalls = rig.settings.showVertices = rig.settings.showSprites = 1;
    // At a zoom equal to spriteZoomLimit, vertices and sprites are already dropped while walls
    // remain.
    rig.view.viewZoom = float(rig.settings.spriteZoomLimit);
    rig.paint();
    EXPECT_GT(rig.planView.planWallLineCount, 0);
    EXPECT_EQ(rig.planView.planVertexCount, 0);
    EXPECT_EQ(rig.planView.spriteDrawCount, 0);
}

// Damage every index a record can hold, one kind at a time and all at once.
TEST(PlanViewTest, DamagedRecordsAreDrawnOrSkippedSafely) {
    using Damage = void (*)(MapStore&);
    // Each entry damages one kind of index or coordinate in the built two-room scene.
    const std::pair<const char*, Damage> cases[] = {
        {"nextwall past the walls", [](MapStore& m) { m.walls[1].nextwall = 30000; }},
        {"nextwall below -1", [](MapStore& m) { m.walls[1].nextwall = -7; }},
        {"nextsector only", [](MapStore& m) { m.walls[0].nextsector = 4000; }},
        {"twin that does not link back", [](MapStore& m) { m.walls[7].nextwall = 2; }},
        {"wallSector -1", [](MapStore& m) { m.wallSector.fill(-1); }},
        {"wallSector past the sectors", [](MapStore& m) { m.wallSector[4] = 4095; }},
        {"any picnum",
         [](MapStore& m) {
             m.sprites[0].picnum = -32768;
             m.sprites[1].picnum = 32767;
         }},
        {"sprite sectnum past the sectors",
         [](MapStore& m) {
             m.sprites[1].sectnum = 30000;
             m.sprites[0].sectnum = -9;
         }},
        {"wallptr past the walls", [](MapStore& m) { m.sectors[1].wallptr = 32000; }},
        {"wallnum past the walls", [](MapStore& m) { m.sectors[0].wallnum = 32767; }},
        {"negative wallptr and wallnum",
         [](MapStore& m) {
             m.sectors[0].wallptr = -20;
             m.sectors[1].wallnum = -3;
         }},
        {"point2 out of range",
         [](MapStore& m) {
             m.walls[2].point2 = -1;
             m.walls[5].point2 = 32767;
         }},
        {"rings that never close",
         [](MapStore& m) {
             for (int32_t w = 0; w < 8; ++w) m.walls[w].point2 = int16_t((w + 3) % 8);
         }},
        {"far coordinates",
         [](MapStore& m) {
             m.walls[3].x = INT32_MIN;
             m.walls[6].y = INT32_MAX;
             m.sprites[0].x = INT32_MAX;
         }},
    };
    for (const auto& [name, damage] : cases) {
        PlanViewRig rig;
        twoRooms(rig);
        MapStore& map = rig.map;
        // Tile 5 with hitag 100 makes sprite 1 an effector with a circle. Selecting everything
        // sends every object through the lit drawing.
        rig.build.addSprite(50, 50, 0, 0, 5);
        rig.build.addSprite(150, 50, 0, 1, 5);
        map.sprites[1].hitag = 100;
        map.spriteSelected.fill(1);
        map.sectorSelected.fill(1);
        map.wallSelected.fill(1);
        map.vertexSelected.fill(1);
        map.sectors[0].lotag = 1;
        map.walls[0].lotag = 1;
        rig.tool.selectionMode = SelectionMode::Vertices;
        rig.settings.spriteNumbers = 1;
        rig.settings.spriteOrientation = 1;
        rig.settings.spriteOffsets = 1;
        // Damage comes after links, selections and settings, so paint() meets the map exactly as
        // damaged.
        damage(map);
        SCOPED_TRACE(name);
        // Without wall vectors a pair is drawn once and a wall shows its twin's tags: both read
        // through nextwall.
        for (const uint8_t vectors : {0, 1})
            for (const float zoom : {1.0f, 0.01f, 50.0f}) {
                rig.settings.wallVectors = vectors;
                rig.view.viewZoom = zoom;
                rig.paint();
                EXPECT_TRUE(rig.onlyMapViewTouched()) << int(vectors) << " " << zoom;
            }
    }
}

// Seeded scenes of everything the frame draws, with the labels, marks and blinking that make
// its worst views, and now and then sectors that claim the walls of others (as a crafted file
// may): the pictures must stay as they were when these fingerprints were taken.
struct SeededPlan {
    // Every scene depends on the order and ranges of the pick and chance calls in build. Changing
    // any of them shifts all later draws and no longer matches the stored fingerprints.
    std::mt19937 rng;
    explicit SeededPlan(uint32_t seed) : rng(seed) {}
    // Both ends are included.
    int32_t pick(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

    void build(PlanViewRig& rig) {
        MapStore& map = rig.map;
        const int32_t size = 64 << pick(0, 3);
        const int32_t cols = pick(2, 7), rows = pick(2, 5);
        rig.build.addGrid(-size * cols / 2, -size * rows / 2, cols, rows, size);
        for (int32_t k = pick(0, 3); k > 0; --k) {
            const int32_t x = pick(-3000, 3000), y = pick(-3000, 3000), w = pick(40, 900);
            rig.build.addRoom(x, y, x + w, y + pick(40, 900));
            // chance(0.5) is drawn before w > 100 is tested, so the generator advances the same
            // whether or not the hole is cut.
            if (chance(0.5) && w > 100) rig.build.addRectHole(x + 20, y + 20, x + w / 2, y + 30);
        }
        rig.build.link();
        for (int32_t w = 0; w < map.wallCount; ++w) {
            WallRecord& wall = map.walls[w];
            // Lotags picked outside the int16_t range wrap on conversion, which gives both
            // negative and large values.
            wall.cstat = uint16_t((chance(0.3) ? kWallBlocking : 0) | (chance(0.1) ? 64 : 0));
            if (chance(0.3)) wall.lotag = int16_t(pick(-40000, 40000));
            if (chance(0.2)) wall.hitag = int16_t(pick(-9, 99));
            if (chance(0.04)) map.wallIgnored[w] = uint8_t(pick(1, 2));
            map.wallSelected[w] = chance(0.2);
            map.vertexSelected[w] = chance(0.2);
        }
        for (int32_t s = 0; s < map.sectorCount; ++s) {
            SectorRecord& sec = map.sectors[s];
            if (chance(0.4)) sec.lotag = int16_t(pick(-5, 30000));
            if (chance(0.2)) sec.hitag = int16_t(pick(-5, 300));
            if (chance(0.2)) {
                sec.floorstat = kSurfaceSloped;
                sec.floorheinum = int16_t(pick(-3000, 3000));
            }
            map.sectorSelected[s] = chance(0.3);
        }
        if (chance(0.4)) {
            // Crafted ranges: some sectors claim another's walls, all walls, or a part of them.
            const int32_t n = map.sectorCount, walls = map.wallCount;
            for (int32_t s = 0; s < n; ++s) {
                SectorRecord& sec = map.sectors[s];
                // Kinds 3..5 leave the sector as built, so about half keep their own ranges. Kind
                // 0 may copy a sector onto itself.
                const int32_t kind = pick(0, 5);
                if (kind == 0) {
                    sec = map.sectors[pick(0, n - 1)];
                } else if (kind == 1) {
                    sec.wallptr = 0;
                    sec.wallnum = int16_t(walls);
                } else if (kind == 2) {
                    sec.wallptr = int16_t(pick(0, walls - 1));
                    sec.wallnum = int16_t(pick(1, walls));
                }
            }
        }
        const char* names[] = {"SPAWN", "A", "GUARD ROOM", "EFFECTOR", "LONGER NAME OF A TILE"};
        for (int32_t t = 0; t < 5; ++t) rig.tileCatalog.tileNames.set(t, names[t]);
        for (int32_t k = pick(0, 80); k > 0; --k) {
            const int32_t x = pick(-2000, 2000), y = pick(-1500, 1500);
            // Only tiles 0..4 get names, so sprites on tiles 5..8 have labels of tags alone.
            const int32_t sector = pick(0, map.sectorCount - 1), tile = pick(0, 8);
            const int32_t i = rig.build.addSprite(x, y, 0, sector, int16_t(tile));
            SpriteRecord& sp = map.sprites[i];
            // 0 appears twice in the list, so on average half the sprites are face sprites.
            const uint16_t kinds[] = {0, kSpriteWallAligned, kSpriteFloorAligned, 0};
            sp.cstat =
                uint16_t(kinds[pick(0, 3)] | (chance(0.3) ? kSpriteBlocking : 0) |
                         (chance(0.2) ? kSpriteHitscan : 0) | (chance(0.2) ? kSpriteFlipX : 0));
            // Angles far outside 0..2047 and repeats up to 255 stretch the facing lines and
            // footprints.
            sp.ang = int16_t(pick(-40000, 40000));
            sp.xrepeat = uint8_t(pick(1, 255));
            sp.yrepeat = uint8_t(pick(1, 255));
            if (chance(0.4)) sp.lotag = int16_t(pick(-3, 70000));
            if (chance(0.2)) sp.hitag = int16_t(pick(0, 400));
            if (chance(0.05)) map.spriteIgnored[i] = uint8_t(pick(1, 2));
            map.spriteSelected[i] = chance(0.25);
            // Stacks: now and then a sprite on the spot of the one before.
            if (i > 0 && chance(0.15)) {
                sp.x = map.sprites[i - 1].x;
                sp.y = map.sprites[i - 1].y;
            }
        }
        // pick(-1, count) includes -1, meaning nothing hovered, and count, one past the last
        // index.
        rig.hover.hoveredSector = pick(-1, map.sectorCount);
        rig.hover.hoveredWall = pick(-1, map.wallCount);
        rig.hover.hoveredVertex = pick(-1, map.wallCount);
        rig.hover.hoveredSprite = pick(-1, map.spriteCount);
        rig.tool.selectionMode = chance(0.3) ? SelectionMode::Vertices : SelectionMode::Sectors;
        Settings& set = rig.settings;
        set.smoothLines = uint8_t(chance(0.5));
        set.wallTags = uint8_t(chance(0.8));
        set.spriteTags = uint8_t(chance(0.8));
        set.spriteNumbers = uint8_t(chance(0.5));
        set.spriteOrientation = uint8_t(chance(0.5));
        set.wallVectors = uint8_t(chance(0.2));
        set.showGrid = uint8_t(chance(0.2));
        set.sectorHighlight = uint8_t(chance(0.8));
        // The zooms sit on both sides of the tag limit 24 and around 64. Each one is then scaled
        // by 90 to 110 percent.
        const float zooms[] = {0.6f, 2, 5, 11, 23.9f, 24, 40, 63.9f, 64, 90};
        const float zoom = zooms[pick(0, 9)];
        rig.view.viewZoom = zoom * float(pick(90, 110)) / 100;
        rig.view.viewOriginX = float(pick(-300, 300));
        rig.view.viewOriginY = float(pick(-300, 300));
    }
};

TEST(PlanViewTest, SeededScenesKeepTheirPictures) {
    // Fingerprints of 40 scenes each, both blink phases.
    const uint64_t want[] = {8722720345735492189ull, 5261887792269447623ull,
                             15292019660558735137ull, 14176903644284126359ull};
    for (uint32_t group = 0; group < 4; ++group) {
        // The hash starts from a fixed value and takes in each screen byte by xor then multiply.
        // Every byte of both frames of all 40 scenes, in order, therefore shapes the group's
        // value.
        uint64_t h = 1469598103934665603ull;
        for (uint32_t k = 0; k < 40; ++k) {
            PlanViewRig rig;
            // The seed group * 1000 + k makes each scene repeatable.
            SeededPlan(group * 1000 + k).build(rig);
            for (const int32_t time : {0, 150}) {
                rig.paint(time, int32_t(k));
                for (const uint8_t b : rig.frameBuffer.screen) h = (h ^ b) * 1099511628211ull;
            }
        }
        EXPECT_EQ(h, want[group]) << group;
    }
}

}  // namespace
}  // namespace korvel::test
