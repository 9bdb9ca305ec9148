/*
 * Tests the information panel by setting editor state and then either checking pixels of the
 * z-range gauge or checking, through shows, that a string appears at a position in a colour. shows
 * can take a custom drawer such as outlined. gaugeColumn maps a height relative to an offset onto
 * columns 592..792, and drawZRangeGauge paints the zero mark, limits, ridge, floor and ceiling
 * marks and texts there. drawPageInformation is checked on the plan view for each selection layer,
 * on the side view for each subject kind, and on the two tile pages. The Gauge and Block rigs wrap
 * ChromeRig; Gauge exposes settings and hover state, and Block clears the screen before each draw.
 */
#include "app/FrameChrome.h"
#include "pages/PanelContextOf.h"
#include "pages/PanelInfo.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include "support/ChromeRig.h"

namespace korvel {
namespace {

using test::ChromeRig;

// The 32-bit extremes let height differences exceed the int32 range, which the gauge must keep on
// the correct side.
constexpr int32_t kMin = -2147483647 - 1, kMax = 2147483647;

// Numbers of the block: outlined in colour 0.
void outlined(const Canvas& cv, const Fonts& f, const std::string& t, int32_t x, int32_t y,
              int32_t colour) {
    // Has the drawer shape that shows accepts, so outlined numbers are compared against text drawn
    // with outline colour 0.
    drawOutlinedText(cv, f, t, x, y, colour, 0);
}

TEST(PanelInfo, GaugeColumns) {
    struct Case {
        int32_t offset, z, column;
    };
    // Column 692 is where z equals the offset, ±65536 moves 50 columns, and larger heights go
    // left; e.g. z = 65536 gives 692 - 50 = 642.
    const Case cases[] = {
        {0, 0, 692},
        {12345, 12345, 692},  // the offset itself
        {0, -65536, 742},
        {0, 65536, 642},  // a quarter turn of atan each way
        {0, kMin, 792},
        {0, kMax, 592},  // extremes approach the ends
        // Differences beyond 32 bits keep their side instead of wrapping to the other end.
        {kMax, kMin, 792},
        {kMin, kMax, 592},
        {kMin, kMin + 1, 692},
        {kMax, -kMax, 792},
    };
    // Each case prints its offset and z on failure, since several cases share one expected column.
    for (const Case& c : cases)
        EXPECT_EQ(gaugeColumn(c.offset, c.z), c.column) << c.offset << " " << c.z;
}

struct Gauge : ChromeRig {
    // References into the rig's editor, so changes made in the tests reach the next
    // drawZRangeGauge call.
    Settings& s = ed->settings;
    HoverState& h = ed->hover;
    // Row 7 lies below the gauge's texts.
    uint8_t column(int32_t x) { return px(x, 7); }
};

TEST(PanelInfo, GaugeMarksAndTheirPrecedence) {
    Gauge g;
    // The high limit lands left of the low one, so the range between them spans columns 642..742.
    g.s.zRangeOffset = 0;
    g.s.zRangeLow = -65536;  // column 742
    g.s.zRangeHigh = 65536;  // column 642
    g.s.zRangeMode = 0;
    drawZRangeGauge(panelContextOf(*g.ed), g.s, g.h, g.ed->doc.map());
    EXPECT_EQ(g.column(692), 8);   // the zero mark
    EXPECT_EQ(g.column(642), 83);  // low limit
    EXPECT_EQ(g.column(742), 83);  // high limit
    EXPECT_EQ(g.column(641), 0);   // outside the limits
    EXPECT_EQ(g.column(743), 0);
    // The ridge is brightest at row 15 and falls by |y - 15| / 2, so row 23 gives 80 - 4 = 76, and
    // row 7 also gives 76.
    EXPECT_EQ(g.px(700, 15), 80);  // between: the ridge at row 15
    EXPECT_EQ(g.px(700, 23), 76);  // |23 - 15| \ 2 below it
    // Column 793 is one past 792, the rightmost column that gaugeColumn returns.
    EXPECT_EQ(g.column(793), 0);   // never reached by a height

    // A limit on the zero mark shows the zero mark.
    g.s.zRangeLow = 0;
    // The low limit now falls on column 692 itself, and the zero mark's colour 8 still shows
    // there.
    drawZRangeGauge(panelContextOf(*g.ed), g.s, g.h, g.ed->doc.map());
    EXPECT_EQ(g.column(692), 8);
    // Floor and ceiling marks win over the limits; the columns between them are tinted.
    g.h.hoveredSector = 0;
    mapOf(g.ed->doc).sectorCount = 1;
    g.h.cursorFloorZ = 65536;
    g.h.cursorCeilingZ = -65536;
    drawZRangeGauge(panelContextOf(*g.ed), g.s, g.h, g.ed->doc.map());
    const auto& blend = g.ed->colorTables.blendTable;
    // The marks' colour 176 replaces the limit colour 83 at the same columns.
    EXPECT_EQ(g.column(642), 176);
    EXPECT_EQ(g.column(742), 176);
    // Columns between floor and ceiling are blended with row 174: index (untinted colour) * 256 +
    // 174. With the low limit at 692, column 660 lies inside the limits (76) and 720 beyond them
    // (0).
    EXPECT_EQ(g.column(692), blend[8 * 256 + 174]);
    EXPECT_EQ(g.column(660), blend[76 * 256 + 174]);
    EXPECT_EQ(g.column(720), blend[0 * 256 + 174]);
}

TEST(PanelInfo, GaugeWithLimitsCrossedAndAtTheExtremes) {
    Gauge g;
    // With the limits crossed, no column between them gets the ridge.
    g.s.zRangeLow = 65536;  // the low limit left of the high one: XH > XL
    g.s.zRangeHigh = -65536;
    g.s.zRangeOffset = 100;
    drawZRangeGauge(panelContextOf(*g.ed), g.s, g.h, g.ed->doc.map());
    // Only the clear colour 0, the zero mark 8 and the limit colour 83 may appear on row 7.
    for (int32_t x = 592; x <= 793; ++x) {
        const uint8_t c = g.column(x);
        EXPECT_TRUE(c == 0 || c == 8 || c == 83) << x;
    }
    // At the widest limits every offset must keep column 793 clear and print both limits with
    // message 370 at (524, 28).
    for (const int32_t offset : {kMin, -1, 0, 1, kMax}) {
        g.clearScreen(0);
        g.s.zRangeOffset = offset;
        g.s.zRangeLow = -2147483647;
        g.s.zRangeHigh = 2147483647;
        g.h.hoveredSector = -1;
        drawZRangeGauge(panelContextOf(*g.ed), g.s, g.h, g.ed->doc.map());
        EXPECT_EQ(g.column(793), 0) << offset;
        EXPECT_TRUE(g.shows(getMessage(370, g.ed->langs, "2147483647", "-2147483647"), 524, 28,
                            g.ed->colorSettings.colorUiText));
    }
}

TEST(PanelInfo, SectorHeightTextTakesItsDifferenceIn64Bits) {
    Gauge g;
    mapOf(g.ed->doc).sectorCount = 1;
    g.h.hoveredSector = 0;
    // Floor and ceiling at opposite extremes make their difference 2^32 - 1, which does not fit in
    // 32 bits.
    g.h.cursorFloorZ = kMax;
    g.h.cursorCeilingZ = kMin;
    drawZRangeGauge(panelContextOf(*g.ed), g.s, g.h, g.ed->doc.map());
    const std::string height = "268435455";  // (2^32 - 1) \ 16
    const int32_t xf = gaugeColumn(0, kMax), xc = gaugeColumn(0, kMin);
    // The height text is centred between the floor and ceiling columns: (xf + xc - width) / 2, on
    // row 10 in colour 176.
    EXPECT_TRUE(g.shows(height, (xf + xc - propTextWidth(g.ed->fonts, height)) / 2, 10, 176,
                        &drawPropText));
}

struct Block : ChromeRig {
    // Plain text colour, used whenever an expected line is not drawn outlined.
    int32_t text = ed->colorSettings.colorUiText;
    void draw() {
        clearScreen(0);
        drawPageInformation(*ed);
    }
};

TEST(PanelInfo, PlanViewBlockForEachLayer) {
    Block b;
    Editor& ed = *b.ed;
    ed.app.currentPage = Page::PlanView;
    ed.hover.hoveredSprite = 7;
    ed.hover.hoveredWall = -1;
    ed.hover.hoveredSector = 2;
    mapOf(ed.doc).selectedSpriteCount = 4;
    mapOf(ed.doc).lightSpriteCount = 9;
    // The first line names the layer; the lines below show what each layer counts.
    const int32_t firstLine[8] = {371, 374, 376, 378, 380, 383, 389, 392};
    for (int32_t mode = 0; mode < 8; ++mode) {
        ed.tool.selectionMode = SelectionMode(mode);
        b.draw();
        EXPECT_TRUE(b.shows(b.msg(firstLine[mode]), 8, 52, b.text)) << mode;
    }
    ed.tool.selectionMode = SelectionMode::Sprites;
    b.draw();
    // The hovered sprite number 7 is drawn outlined in colour 20 at the x where message 372 is
    // placed.
    EXPECT_TRUE(b.shows("7", messagePosition(ed.langs, 372).x, 40, 20, &outlined));
    ed.tool.selectionMode = SelectionMode::Walls;  // no wall hovered: "-"
    b.draw();
    EXPECT_TRUE(b.shows("-", messagePosition(ed.langs, 377).x, 40, b.text));
    ed.tool.selectionMode = SelectionMode::AreaSettings;
    b.draw();
    // The area-settings layer shows lightSpriteCount 9, outlined in 177 at x 208.
    EXPECT_TRUE(b.shows("9", 208, 40, 177, &outlined));
}

TEST(PanelInfo, BooleanTargetOutsideTheSectorsIsReset) {
    Block b;
    Editor& ed = *b.ed;
    ed.app.currentPage = Page::PlanView;
    ed.tool.selectionMode = SelectionMode::BooleanTarget;
    // Two sectors exist, so only targets 0 and 1 are in range; sector 1 holds 6 walls.
    mapOf(ed.doc).sectorCount = 2;
    mapOf(ed.doc).sectors[1].wallnum = 6;
    struct Case {
        int32_t target, after;
        std::string number, walls;
    };
    const Case cases[] = {
        {1, 1, "1", "6"}, {2, -2, "-", "-"}, {kMax, -2, "-", "-"}, {-2, -2, "-", "-"}};
    for (const Case& c : cases) {
        mapOf(ed.doc).booleanTargetSector = c.target;
        b.draw();
        EXPECT_EQ(mapOf(ed.doc).booleanTargetSector, c.after) << c.target;
        const int32_t colour = c.after < 0 ? b.text : 68;
        const test::TextDrawer draw = c.after < 0 ? &drawText : &outlined;
        // The target number is drawn on row 40 and its wall count on row 28.
        EXPECT_TRUE(b.shows(c.number, 200, 40, colour, draw));
        EXPECT_TRUE(b.shows(c.walls, 200, 28, colour, draw));
    }
}

TEST(PanelInfo, SideViewBlockForEachSubjectKind) {
    Block b;
    Editor& ed = *b.ed;
    ed.app.currentPage = Page::SideView;
    ed.view.sideViewSubject = 12;
    ed.view.sideViewX1 = 1, ed.view.sideViewY1 = 2, ed.view.sideViewX2 = 3, ed.view.sideViewY2 = 4;
    struct Case {
        SideViewSubjectKind kind;
        std::string line52, line40;
    };
    // A point shows one coordinate pair, a sprite adds subject 12, and a wall or section shows
    // both endpoints through the four-argument getMessage4.
    const Case cases[] = {
        {SideViewSubjectKind::Point, b.msg(394), b.msg(395, "1", "2")},
        {SideViewSubjectKind::Sprite, b.msg(397, "12"), b.msg(398, "1", "2")},
        {SideViewSubjectKind::Wall, b.msg(399, "12"),
         getMessage4(400, ed.langs, "1", "2", "3", "4")},
        {SideViewSubjectKind::Section, b.msg(401), getMessage4(402, ed.langs, "1", "2", "3", "4")},
    };
    for (const Case& c : cases) {
        ed.view.sideViewSubjectKind = c.kind;
        b.draw();
        EXPECT_TRUE(b.shows(c.line52, 8, 52, b.text)) << int(c.kind);
        EXPECT_TRUE(b.shows(c.line40, 8, 40, b.text)) << int(c.kind);
    }
}

TEST(PanelInfo, TileBlockOnBothTilePagesAndCursorsOnNoTile) {
    Block b;
    Editor& ed = *b.ed;
    TilePickerState& tp = ed.pages.tilePicker;
    // The list holds kTileCount + 1 entries of -1, and only entry 0 names a tile, 42.
    ed.tileCatalog.tileList.assign(size_t(kTileCount) + 1, -1);
    ed.tileCatalog.tileList[0] = 42;
    ed.tiles.tileWidths[42] = 64;
    ed.tiles.tileHeights[42] = 32;
    // Byte 1 holds 5 and byte 2 holds 0xFE, which message 406 shows as 5 and -2, i.e. that byte
    // read as signed; the top byte 3 appears in message 426 on the zoom page.
    ed.tiles.tileAnims[42] = (3 << 24) | (0xFE << 16) | (0x05 << 8) | 128 | 4;
    ed.tileCatalog.tileNames.set(42, "DOOR");
    ed.prompt.targetSprite = kWholeSelection;
    // The prompt targets the whole selection and no sector or wall; every tile-page case expects
    // message 418 on row 16 in colour 6.
    ed.prompt.targetSector = ed.prompt.targetWall = -1;

    ed.app.currentPage = Page::TilePicker;
    tp.tilePickerShowAll = 0;
    tp.tilePickerCursor = 0;
    b.draw();
    EXPECT_TRUE(b.shows(b.msg(404, "42"), 8, 52, b.text));
    EXPECT_TRUE(b.shows(b.msg(405, "64", "32"), 8, 40, b.text));
    EXPECT_TRUE(b.shows(b.msg(406, "5", "-2"), messagePosition(ed.langs, 406).x, 40, b.text));
    EXPECT_TRUE(b.shows(b.msg(407, "DOOR"), 8, 28, b.text));
    EXPECT_TRUE(b.shows(b.msg(418), 8, 16, 6));

    ed.app.currentPage = Page::TileZoom;
    // An empty tile name switches the name line from message 407 to message 408.
    ed.tileCatalog.tileNames.set(42, "");
    b.draw();
    EXPECT_TRUE(b.shows(b.msg(420, "42"), 8, 52, b.text));
    EXPECT_TRUE(b.shows(b.msg(408), 8, 28, b.text));
    EXPECT_TRUE(b.shows(getMessage(426, ed.langs, "5", "3", "", 5), 8, 16, b.text));

    // Cursors that name no tile: the end mark, past the list, a number outside the tiles.
    ed.app.currentPage = Page::TilePicker;
    struct Case {
        uint8_t showAll;
        int32_t cursor;
    };
    // With showAll 0 the cursor indexes tileList, whose entry 1 is the -1 end mark; the other
    // values lie past the list or outside the tile numbers.
    for (const Case c : {Case{0, 1}, Case{0, kTileCount + 1}, Case{0, kMax}, Case{0, -5},
                         Case{1, kTileCount}, Case{1, kMax}, Case{1, -1}}) {
        tp.tilePickerShowAll = c.showAll;
        tp.tilePickerCursor = c.cursor;
        b.draw();
        EXPECT_TRUE(b.shows(b.msg(409), 8, 52, b.text)) << int(c.showAll) << " " << c.cursor;
        EXPECT_TRUE(b.shows(b.msg(418), 8, 16, 6));
    }
}

}  // namespace
}  // namespace korvel
