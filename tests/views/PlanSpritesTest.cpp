/*
 * Tests the plan view's sprite layer: labels built from tags and tile names, marker colours and
 * facing lines, wall and floor footprints, stack counts, effector circles, circle clipping and
 * which sprites get listed. Most tests build a SpriteRig, which holds one room and one sprite.
 * They change the sprite, settings, hover or tool state, call paint() and then read pixels or the
 * spriteDrawList. Others call draw2DSprite, drawSpriteLabel or drawCircleAcrossView directly on a
 * frame or a DrawRig. Table tests build a new rig for each case, so no state carries over.
 */
#include "views/PlanSprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/DrawFixtures.h"
#include "support/PlanViewRig.h"
#include "ui/Text.h"

namespace korvel::test {
namespace {

using P = PlanColours;

// A room with one sprite at map (50, 50), screen (450, 250), facing +x.
struct SpriteRig : PlanViewRig {
    // Service lines take the backdrop colour and walls and vertices are hidden, so any probed
    // pixel other than kBackdrop comes from the sprite. Repeats of 4 set the footprint sizes the
    // later tests expect.
    SpriteRig() {
        build.addRoom(0, 0, 100, 100);
        build.addSprite(50, 50, 0, 0);
        sprite().xrepeat = sprite().yrepeat = 4;
        settings.spriteOffsets = 0;
        colorSettings.colorServiceLines = kBackdrop;
        settings.showWalls = settings.showVertices = 0;
    }
    // Returns a reference into the map, so edits made before paint() reach the frame.
    SpriteRecord& sprite(int32_t i = 0) { return map.sprites[i]; }
    // Reads the draw list built by the last paint(), so it is only meaningful after one.
    const SpriteDrawItem& item(int32_t i = 0) { return planView.spriteDrawList[i]; }
};

// Both tags are read as unsigned 16-bit values, so hitag -25536 prints as 65536 - 25536 = 40000.
// Tags appear when either one is non-zero, and the name appears only when picnum names a tile.
TEST(PlanSpritesTest, LabelsReadUnsignedTagsAndTheTileName) {
    struct Case {
        const char* name;
        int16_t hitag, lotag, picnum;
        uint8_t spriteTags, ignored;
        const char* label;
    } cases[] = {
        {"name alone", 0, 0, 1, 1, 0, "GUARD"},
        {"no name, no tags", 0, 0, 2, 1, 0, ""},
        {"unsigned tags and name", -25536, 7, 1, 1, 0, "40000,7 GUARD"},
        {"tags without a name", 1, 0, 2, 1, 0, "1,0"},
        {"labels off", 1, 1, 1, 0, 0, ""},
        {"filtered", 1, 1, 1, 1, 1, ""},
        {"picnum beyond the tiles", 0, 0, -1, 1, 0, ""},
        // 63 bytes at most: the name is cut.
        {"a long name", 1, 2, 3, 1, 0,
         "1,2 ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG"},
        {"a long name alone", 0, 0, 3, 1, 0,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJK"},
    };
    for (const Case& c : cases) {
        SpriteRig rig;
        rig.tileCatalog.tileNames.set(1, "GUARD");
        // Tile 3's name has 78 letters. After the 4 bytes of "1,2 " only 59 of them fit, and
        // without tags 63 fit.
        rig.tileCatalog.tileNames.set(
            3, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ");
        rig.sprite().hitag = c.hitag;
        rig.sprite().lotag = c.lotag;
        rig.sprite().picnum = c.picnum;
        rig.settings.spriteTags = c.spriteTags;
        rig.map.spriteIgnored[0] = c.ignored;
        rig.paint();
        SCOPED_TRACE(c.name);
        // The sprite is listed even when its label is empty, switched off or filtered, so the
        // label comparison always reads a real item.
        ASSERT_EQ(rig.planView.spriteDrawCount, 1);
        EXPECT_EQ(rig.item().label, c.label);
    }
}

// draw2DSprite is called directly on a frame that paint() has not touched, so pixels it leaves
// read 0. The labelled copy at column 300 must leave the spot of its ring's left edge unset.
TEST(PlanSpritesTest, ASpriteWithALabelHasNoDot) {
    SpriteRig rig;
    SpriteDrawItem item{450, 250, 99, 512, 0, 0, 0, {}, 0};
    PlanFrame pf = rig.frame();
    draw2DSprite(pf, item, 0);
    EXPECT_EQ(rig.px(448, 250), 99);  // the ring
    EXPECT_EQ(rig.px(449, 249), 99);
    EXPECT_EQ(rig.px(448, 248), 0);  // without its corners
    item.x = 300;
    item.label = "1,0";
    draw2DSprite(pf, item, 0);
    EXPECT_EQ(rig.px(298, 250), 0);
}

// The blocking bit (cstat 1) selects the blocking colour, and hover or drag selects its highlight.
// cstat 256 draws a thick line with a highlighted core on row 250 and the plain colour on row 251.
// A filtered sprite gets only a dot, in the filtered colour.
TEST(PlanSpritesTest, MarkerColoursAndFacingLines) {
    struct Case {
        const char* name;
        uint16_t cstat;
        bool hovered, dragged;
        uint8_t ignored;
        uint8_t line, core;  // on the facing line and beside it
    } cases[] = {
        {"plain", 0, false, false, 0, P::sprite, kBackdrop},
        {"blocking", 1, false, false, 0, P::spriteBlocking, kBackdrop},
        {"hovered", 0, true, false, 0, highlighted(P::sprite), kBackdrop},
        {"dragged", 1, false, true, 0, highlighted(P::spriteBlocking), kBackdrop},
        {"thick facing with a bright core", 256, false, false, 0, highlighted(P::sprite),
         P::sprite},
        {"filtered: a dot only", 0, false, false, 1, kBackdrop, kBackdrop},
    };
    for (const Case& c : cases) {
        SpriteRig rig;
        rig.sprite().cstat = c.cstat;
        rig.hover.hoveredSprite = c.hovered ? 0 : -1;
        rig.tool.draggedSprite = c.dragged ? 0 : -1;
        rig.map.spriteIgnored[0] = c.ignored;
        rig.paint();
        SCOPED_TRACE(c.name);
        // The facing line runs from (450, 250) for 192 pixels along +x.
        EXPECT_EQ(rig.px(600, 250), c.line);
        EXPECT_EQ(rig.px(600, 251), c.core);
        if (c.ignored) {
            EXPECT_EQ(rig.px(448, 250), P::filtered);
        }
    }
}

// A labelled sprite's marker is drawn over by its label: the frame must be the one of the
// marker drawn (as it is without a label) with the label laid over it, whether the marker
// reaches out of the box or not. Facing lines along the label and across it, ending around its
// edges, short and long (the zoom sets their length), plain, smooth and thick, under labels
// narrow and wide, highlighted or not, with angles inside the turn and beyond it.
TEST(PlanSpritesTest, AMarkerUnderItsLabelLeavesTheFrameOfTheLabelOverTheMarker) {
    const int16_t angles[] = {0, 1024, 512, 24, 80, 150, 1000, 1968, 2030, -3, 2050};
    const float zooms[] = {38, 27, 24, 12};  // marker lengths 5, 7, 8 and 16
    const char* const names[] = {"A", "AB", "ABC", "LONGERNAME12345"};
    // A fixed seed keeps the hover pattern, about one iteration in four, the same on every run.
    std::mt19937 rng(5);
    SpriteRig rig;
    // Both limits are raised to 1 << 20 so that labels and sprites are still drawn at zoom 38.
    rig.settings.tagDrawLimit = rig.settings.spriteZoomLimit = 1 << 20;
    rig.sprite().picnum = 0;
    for (const int16_t ang : angles)
        for (const float zoom : zooms)
            for (const char* name : names)
                for (int32_t style = 0; style < 3; ++style) {
                    rig.tileCatalog.tileNames.set(0, name);
                    rig.sprite().ang = ang;
                    rig.sprite().cstat = style == 2 ? 256 : 0;  // hitscan: a thick line
                    rig.settings.smoothLines = uint8_t(style == 1);
                    rig.hover.hoveredSprite = rng() % 4 == 0 ? 0 : -1;
                    rig.view.viewZoom = zoom;
                    SCOPED_TRACE(testing::Message()
                                 << ang << " " << zoom << " " << name << " " << style);
                    rig.settings.spriteTags = 1;
                    rig.paint();
                    ASSERT_EQ(rig.planView.spriteDrawCount, 1);
                    // The labelled frame and its item are copied before the second paint
                    // overwrites both.
                    const std::vector<uint8_t> labelled = rig.frameBuffer.screen;
                    const SpriteDrawItem item = rig.item();
                    ASSERT_EQ(item.label, name);
                    rig.settings.spriteTags = 0;
                    // The repaint without labels leaves only the marker. Laying the saved item's
                    // label over it must give the same bytes as the labelled paint.
                    rig.paint();
                    drawSpriteLabel(rig.frame().cv, rig.fonts, item);
                    EXPECT_TRUE(rig.frameBuffer.screen == labelled);
                }
}

// Wall sprites (cstat 16) draw a line across their facing direction at column 450. Floor sprites
// (cstat 32) draw a square around the sprite, and face sprites draw no footprint.
TEST(PlanSpritesTest, FootprintsOfWallAndFloorSprites) {
    struct Case {
        const char* name;
        uint16_t cstat;
        int8_t xoffset;
        uint8_t offsets;
        std::vector<std::pair<int32_t, int32_t>> set, clear;
    } cases[] = {
        // Half width 8 x 4 + 1 = 33 pixels without tiles, across the facing direction.
        {"wall sprite", 16, 0, 0, {{450, 218}, {450, 282}}, {{450, 285}}},
        {"wall sprite moved by its offset", 16, 10, 1, {{450, 208}, {450, 272}}, {{450, 276}}},
        {"flipped offset", 16 | 4, 10, 1, {{450, 228}, {450, 292}}, {{450, 225}}},
        // A square of corners (417, 217) .. (483, 283).
        {"floor sprite", 32, 0, 0, {{483, 240}, {417, 240}, {440, 283}, {440, 217}}, {{484, 240}}},
        {"face sprite: no footprint", 0, 0, 0, {}, {{450, 218}, {483, 240}}},
    };
    for (const Case& c : cases) {
        SpriteRig rig;
        rig.sprite().cstat = c.cstat;
        rig.sprite().xoffset = c.xoffset;
        // With spriteOffsets on, xoffset 10 moves the wall footprint ten rows, from 218 to 208.
        // cstat bit 4 moves it the other way, from 218 to 228.
        rig.settings.spriteOffsets = c.offsets;
        rig.paint();
        SCOPED_TRACE(c.name);
        for (const auto& [x, y] : c.set) EXPECT_EQ(rig.px(x, y), P::sprite) << x << "," << y;
        for (const auto& [x, y] : c.clear) EXPECT_EQ(rig.px(x, y), kBackdrop) << x << "," << y;
    }
}

// With art loaded, the half sizes follow the tile. The width is 64 * 8 / 8 + 1 = 65, and the
// height is 16 * 4 / 8 + 1 = 9, using the rig's yrepeat of 4.
TEST(PlanSpritesTest, FootprintSizeFollowsTheTileWhenTilesAreLoaded) {
    SpriteRig rig;
    rig.tiles.artLoaded = 1;
    rig.tiles.tileWidths[1] = 64;
    rig.tiles.tileHeights[1] = 16;
    rig.sprite().xrepeat = 8;
    rig.sprite().cstat = 32;
    // The second sprite, on the last tile, must come out with half width 1 at time 10, the same
    // value a zero-width tile gives.
    rig.build.addSprite(60, 50, 0, 0, kTileCount - 1);
    rig.tiles.tileAnims[kTileCount - 1] = 128 | 3 | (0 << 24);  // animates past the last tile
    rig.paint(10);
    EXPECT_EQ(rig.item(0).halfWidth, 64 * 8 / 8 + 1);
    EXPECT_EQ(rig.item(0).halfHeight, 16 * 4 / 8 + 1);
    EXPECT_EQ(rig.item(1).halfWidth, 1);
}

// The ink of a text drawn alone, in colour 1.
PixelSet textInk(const Fonts& fonts, const std::string& text, int32_t x, int32_t y) {
    DrawRig draw;
    drawSmallTextMapClipped(draw.canvas, fonts, text, x, y, 1);
    return changedPixels(screenView(*draw.fb), 0);
}

// Two added sprites join the rig's own at (50, 50), and one stands alone at (60, 50), which is
// screen column 460.
TEST(PlanSpritesTest, AStackShowsItsCountOnceAboveTheSprites) {
    SpriteRig rig;
    rig.build.addSprite(50, 50, 0, 0);
    rig.build.addSprite(50, 50, 0, 0);
    rig.build.addSprite(60, 50, 0, 0);
    rig.settings.spriteNumbers = 1;
    rig.paint();
    // Painting builds the stack counts and marks them valid. The count of the three-sprite stack
    // is read at index 2.
    EXPECT_EQ(rig.map.spriteStacksValid, 1);
    EXPECT_EQ(rig.map.spriteStackCount[2], 3);
    // "3x" in colour 83 at (446, 241) over its shadow at (447, 240); the single sprite has none.
    const PixelSet ink = textInk(rig.fonts, "3x", 446, 241);
    ASSERT_FALSE(ink.empty());
    for (const auto& [x, y] : ink) EXPECT_EQ(rig.px(x, y), 83) << x << "," << y;
    // Where the lone sprite's "1x" would stand, at column 456, no pixel may be in colour 83.
    for (const auto& [x, y] : textInk(rig.fonts, "1x", 456, 241)) EXPECT_NE(rig.px(x, y), 83);
}

// A highlighted effector (tile 5) draws a circle with its hitag as the radius. With hitag 100 the
// leftmost point lands at 450 - 100 = 350. Sector lotag 3, another tile or a sector number past
// the sectors removes the circle, while lotag 2 keeps it.
TEST(PlanSpritesTest, AnEffectorShowsItsRadiusWhenHighlighted) {
    struct Case {
        const char* name;
        int16_t picnum, sectorLotag, sectnum;
        bool hovered;
        bool circle;
    } cases[] = {
        {"hovered effector", 5, 0, 0, true, true}, {"sector lotag 2", 5, 2, 0, true, true},
        {"sector lotag 3", 5, 3, 0, true, false},  {"not highlighted", 5, 0, 0, false, false},
        {"other tile", 6, 0, 0, true, false},      {"sector out of range", 5, 0, 300, true, false},
    };
    for (const Case& c : cases) {
        SpriteRig rig;
        rig.sprite().picnum = c.picnum;
        rig.sprite().hitag = 100;
        rig.sprite().sectnum = c.sectnum;
        rig.map.sectors[0].lotag = c.sectorLotag;
        rig.hover.hoveredSprite = c.hovered ? 0 : -1;
        rig.paint();
        SCOPED_TRACE(c.name);
        // The circle starts at its leftmost point.
        EXPECT_EQ(rig.px(350, 250), c.circle ? highlighted(P::sprite) : kBackdrop);
    }
}

// drawCircleAcrossView may set only outline pixels inside kMapView, no more than maxPixels of
// them, and must leave the rig's guards intact.
TEST(PlanSpritesTest, CirclesAreDrawnOnlyWhereTheyCrossTheView) {
    struct Case {
        const char* name;
        int32_t cx, cy, r;
        int32_t probeX, probeY;  // a pixel of the outline, or -1
        int32_t maxPixels;
    } cases[] = {
        {"small circle", 400, 300, 100, 300, 300, 700},
        {"wholly outside", 5000, 5000, 100, -1, -1, 0},
        {"enclosing the view", 400, 300, 5000, -1, -1, 0},
        {"huge circle through the view", -100000, 300, 100399, 399, 300, 2 * (800 + 456)},
        {"huge circle near the top", 400, -2000000000, 2000000300, 400, 300, 2 * (800 + 456)},
        {"no radius", 400, 300, 0, -1, -1, 0},
        {"negative radius", 400, 300, -50, -1, -1, 0},
    };
    for (const Case& c : cases) {
        DrawRig draw;
        // The huge cases still reach the view. Centre x -100000 plus radius 100399 gives column
        // 399. Centre y -2000000000 plus radius 2000000300 gives row 300. A circle of radius 5000
        // around the view, or one with a radius of zero or below, sets nothing.
        drawCircleAcrossView(draw.canvas, c.cx, c.cy, c.r, 7);
        SCOPED_TRACE(c.name);
        const PixelSet set = changedPixels(screenView(*draw.fb), 0);
        EXPECT_LE(int32_t(set.size()), c.maxPixels);
        EXPECT_TRUE(allInside(set, kMapView));
        if (c.probeX >= 0) {
            EXPECT_EQ(draw.px(c.probeX, c.probeY), 7);
        }
        EXPECT_TRUE(draw.guardsIntact());
    }
}

// At this view, screen column = map x + 400 and row = 300 - map y. The three added sprites
// therefore sit 25 and 27 columns left of the view and 33 rows past it. Only the first is listed,
// as item 1 after the room's sprite.
TEST(PlanSpritesTest, SpritesNearTheViewAreListedAndFarOnesAreNot) {
    SpriteRig rig;
    rig.settings.constantSpriteSize = 1;  // marker size 24
    rig.build.addSprite(-425, 50, 0, 0);  // column -25: within the marker size
    rig.build.addSprite(-427, 50, 0, 0);  // column -27: beyond it
    rig.build.addSprite(50, 333, 0, 0);   // row -33
    rig.paint();
    ASSERT_EQ(rig.planView.spriteDrawCount, 2);
    EXPECT_EQ(rig.item(1).sprite, 1);
    EXPECT_TRUE(rig.onlyMapViewTouched());
}

}  // namespace
}  // namespace korvel::test
