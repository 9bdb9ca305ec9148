/*
 * Draws the bottom panel's information: the z-range gauge and the block that the plan view, side
 * view, tile picker and tile zoom pages each put beside it. Block bundles the editor with a canvas
 * and gives every line the same text colour and the same "-" for nothing hovered. Messages come by
 * number from the current language, and some columns come from that language's message positions,
 * so values follow their labels. planViewBlock picks its lines by selection mode, sideViewBlock by
 * subject kind, and tileBlock serves both tile pages, with a flag for the zoom page's extra line.
 */
#include "pages/PanelInfo.h"

#include <cmath>
#include <cstdlib>

#include "base/Mainm.h"
#include "base/ValueConv.h"
#include "editor/EditorCanvas.h"
#include "map/MapEdit.h"
#include "pages/PanelKit.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// The gauge rectangle's bounds are inclusive, so it spans 202 columns and 18 rows of pixels.
constexpr int32_t kGaugeLeft = 592, kGaugeRight = 793, kGaugeBottom = 6, kGaugeTop = 23;
// The block's four line rows, 12 apart; kindLines uses only the first three.
constexpr int32_t kLineRows[4] = {52, 40, 28, 16};
// Message shown in place of tile details when highlightedTile finds no tile.
constexpr int32_t kNoTileMessage = 409;

std::string num(int64_t v) {
    return std::to_string(v);
}

// The lines of the information block share their colours and the "-" of an absent object.
struct Block {
    Editor& ed;
    Canvas cv;

    void label(int32_t x, int32_t y, const std::string& text) const {
        drawText(cv, ed.fonts, text, x, y, ed.colorSettings.colorUiText);
    }
    // Every message line starts at the left margin, x = 8.
    void message(int32_t y, int32_t n) const { label(8, y, getMessage(n, ed.langs)); }
    // Numbers are drawn outlined, with outline colour 0, in the colour the caller passes.
    void count(int32_t x, int32_t y, int64_t value, int32_t colour) const {
        drawOutlinedText(cv, ed.fonts, num(value), x, y, colour, 0);
    }
    // A hovered object's number, or "-" when none is hovered.
    void hovered(int32_t x, int32_t y, int32_t value) const {
        // Any negative value means nothing is hovered, not just -1.
        if (value < 0)
            label(x, y, "-");
        else
            count(x, y, value, 20);
    }
    // The x the language places message n at, used to set a value just after its label.
    int32_t posX(int32_t n) const { return messagePosition(ed.langs, n).x; }
    // The modes that pick one kind: the mode's name, the hovered object and how many are
    // selected.
    void kindLines(int32_t name, int32_t hoveredLabel, int32_t hoveredValue, int32_t countX,
                   int64_t selected) const {
        // All four kinds share message 373 on the third line; the count's column comes from the
        // caller, because walls and sectors use a fixed x of 112 while sprites and vertices use
        // posX(373).
        message(kLineRows[0], name);
        message(kLineRows[1], hoveredLabel);
        hovered(posX(hoveredLabel), kLineRows[1], hoveredValue);
        message(kLineRows[2], 373);
        count(countX, kLineRows[2], selected, 93);
    }
};

// Writes the plan view's lines for the current selection mode; each case sets every line it uses
// itself.
void planViewBlock(const Block& b) {
    Editor& ed = b.ed;
    const HoverState& h = ed.hover;
    const MapStore& m = ed.doc.map();
    const int32_t y52 = kLineRows[0], y40 = kLineRows[1], y28 = kLineRows[2], y16 = kLineRows[3];
    switch (ed.tool.selectionMode) {
        case SelectionMode::Sprites:
            b.kindLines(371, 372, h.hoveredSprite, b.posX(373), m.selectedSpriteCount);
            break;
        case SelectionMode::Vertices:
            b.kindLines(374, 375, h.hoveredVertex, b.posX(373), m.selectedVertexCount);
            break;
        case SelectionMode::Walls:
            b.kindLines(376, 377, h.hoveredWall, 112, m.selectedWallCount);
            break;
        case SelectionMode::Sectors:
            b.kindLines(378, 379, h.hoveredSector, 112, m.selectedSectorCount);
            break;
        // The position of message 381 serves twice: its x places that message, and its y is used
        // as the x of the hovered sector's number.
        case SelectionMode::Loops: {
            b.message(y52, 380);
            b.message(y40, 377);
            b.hovered(b.posX(377), y40, h.hoveredWall);
            const TextPosition in = messagePosition(ed.langs, 381);
            drawText(b.cv, ed.fonts, getMessage(381, ed.langs), in.x, y40, 0);
            b.hovered(in.y, y40, h.hoveredSector);
            b.message(y28, 382);
            b.count(b.posX(382), y28, m.selectedLoopCount, 93);
            break;
        }
        // The combined mode shows hovered sector, wall and sprite on the left, and the selected
        // vertex and sprite counts at the fixed columns 192 and 320.
        case SelectionMode::SpritesAndVertices:
            b.message(y52, 383);
            b.message(y40, 384);
            b.hovered(b.posX(384), y40, h.hoveredSector);
            b.message(y28, 385);
            b.hovered(b.posX(385), y28, h.hoveredWall);
            b.label(192, y28, getMessage(387, ed.langs));
            b.count(320, y28, m.selectedVertexCount, 93);
            b.message(y16, 386);
            b.hovered(b.posX(386), y16, h.hoveredSprite);
            b.label(192, y16, getMessage(388, ed.langs));
            b.count(320, y16, m.selectedSpriteCount, 93);
            break;
        // Shows the chosen boolean target sector and its wall count, or "-" on both lines when no
        // target is set.
        case SelectionMode::BooleanTarget:
            b.message(y52, 389);
            b.message(y40, 390);
            b.message(y28, 391);
            // A target past the last sector (the sector it named is gone) is forgotten.
            if (m.booleanTargetSector >= m.sectorCount)
                changeMarks(ed.doc, [](MapStore& w) { w.booleanTargetSector = -2; });
            if (m.booleanTargetSector < 0) {
                b.label(200, y40, "-");
                b.label(200, y28, "-");
            } else {
                b.count(200, y40, m.booleanTargetSector, 68);
                // wallnum of the target sector, read only after the index has been checked as
                // non-negative.
                b.count(200, y28, m.sectors[m.booleanTargetSector].wallnum, 68);
            }
            break;
        // Area settings show only the number of light sprites, in colour 177.
        case SelectionMode::AreaSettings:
            b.message(y52, 392);
            b.message(y40, 393);
            b.count(208, y40, m.lightSpriteCount, 177);
            break;
    }
}

// Formats the view's two end points once; Point and Sprite subjects show only the first, while
// Wall and Section show both. Hovered values go in column 80.
void sideViewBlock(const Block& b) {
    Editor& ed = b.ed;
    const ViewState& v = ed.view;
    const Languages& l = ed.langs;
    const std::string x1 = num(v.sideViewX1), y1 = num(v.sideViewY1);
    const std::string x2 = num(v.sideViewX2), y2 = num(v.sideViewY2);
    const int32_t sprite = ed.hover.hoveredSprite;
    switch (v.sideViewSubjectKind) {
        case SideViewSubjectKind::Point:
            b.message(52, 394);
            b.label(8, 40, getMessage(395, l, x1, y1));
            b.message(28, 396);
            b.hovered(80, 28, sprite);
            break;
        case SideViewSubjectKind::Sprite:
            b.label(8, 52, getMessage(397, l, num(v.sideViewSubject)));
            b.label(8, 40, getMessage(398, l, x1, y1));
            b.message(28, 396);
            b.hovered(80, 28, sprite);
            break;
        case SideViewSubjectKind::Wall:
            b.label(8, 52, getMessage(399, l, num(v.sideViewSubject)));
            b.label(8, 40, getMessage4(400, l, x1, y1, x2, y2));
            break;
        case SideViewSubjectKind::Section:
            b.message(52, 401);
            b.label(8, 40, getMessage4(402, l, x1, y1, x2, y2));
            b.message(28, 403);
            b.hovered(80, 28, ed.hover.hoveredSector);
            b.message(16, 396);
            b.hovered(80, 16, sprite);
            break;
    }
}

// The tile the picker's cursor is on, or -1 when it is on none: past the list's end, on the
// list's end mark or on a number that names no tile.
int32_t highlightedTile(const TilePickerState& tp, const TileCatalog& catalog) {
    // When all tiles are shown, the cursor is the tile number itself. Otherwise it indexes the
    // catalog list, and the entry there is the tile: with list {5, 12, -1}, cursor 1 gives 12 and
    // cursor 2 gives -1.
    const std::vector<int32_t>& list = catalog.tileList;
    int32_t t = tp.tilePickerCursor;
    if (!tp.tilePickerShowAll) {
        if (t < 0 || size_t(t) >= list.size()) return -1;
        t = list[size_t(t)];
    }
    // Both paths end with the same range check, so a list entry outside 0..kTileCount-1 also gives
    // -1.
    return t >= 0 && t < kTileCount ? t : -1;
}

// Names what the chosen tile will go onto: a sector if one is targeted, else a wall, else a
// sprite, with the first non-negative target winning. kWholeSelection picks the wording for the
// whole selection, and any other index is printed. Sectors switch to the ceiling wording when
// usedTileListKind is non-zero, and walls switch to the masked wording when targetOverpicnum is
// non-zero. With no target the text stays empty.
void tileTargetLine(const Block& b) {
    Editor& ed = b.ed;
    const ValuePromptState& p = ed.prompt;
    const Languages& l = ed.langs;
    std::string text;
    if (p.targetSector >= 0) {
        const bool ceiling = ed.tileCatalog.usedTileListKind != 0;
        text = p.targetSector == kWholeSelection
                   ? getMessage(ceiling ? 410 : 411, l)
                   : getMessage(ceiling ? 412 : 413, l, num(p.targetSector));
    } else if (p.targetWall >= 0) {
        const bool masked = ed.pages.tilePicker.targetOverpicnum != 0;
        text = p.targetWall == kWholeSelection
                   ? getMessage(masked ? 414 : 415, l)
                   : getMessage(masked ? 416 : 417, l, num(p.targetWall));
    } else if (p.targetSprite >= 0) {
        text = p.targetSprite == kWholeSelection ? getMessage(418, l)
                                                 : getMessage(419, l, num(p.targetSprite));
    }
    drawText(b.cv, ed.fonts, text, 8, 16, 6);
}

void tileBlock(const Block& b, bool zoomPage) {
    Editor& ed = b.ed;
    const Languages& l = ed.langs;
    const int32_t t = highlightedTile(ed.pages.tilePicker, ed.tileCatalog);
    if (t < 0) {
        b.message(52, kNoTileMessage);
    } else {
        const TileStore& ts = ed.tiles;
        // One packed word holds the tile's animation type, frame count, speed and picture offsets.
        const int32_t anim = ts.tileAnims[size_t(t)];
        b.label(8, 52, getMessage(zoomPage ? 420 : 404, l, num(t)));
        b.label(8, 40,
                getMessage(zoomPage ? 421 : 405, l, num(ts.tileWidths[size_t(t)]),
                           num(ts.tileHeights[size_t(t)])));
        const int32_t offsetMessage = zoomPage ? 422 : 406;
        // The offsets are bytes 1 and 2 of the word, each read through byteToSigned.
        b.label(b.posX(offsetMessage), 40,
                getMessage(offsetMessage, l, num(byteToSigned(uint8_t(anim >> 8))),
                           num(byteToSigned(uint8_t(anim >> 16)))));
        const std::string& name = ed.tileCatalog.tileNames[size_t(t)];
        // A tile with an empty name gets message 408 instead of its name.
        b.label(8, 28,
                name.empty() ? getMessage(408, l) : getMessage(zoomPage ? 423 : 407, l, name));
        if (zoomPage) {
            // Bits 6-7 give the type, the low 6 bits plus one give 1 to 64 frames, and bits 24-27
            // give the speed. For example, 0x050000C3 gives type 3, 4 frames and speed 5, so
            // message 427 is shown; type 0 shows message 424 with no values.
            const int32_t type = (anim >> 6) & 3;
            const int32_t frames = (anim & 63) + 1;
            const int32_t speed = (anim >> 24) & 15;
            b.label(8, 16,
                    type == 0 ? getMessage(424, l)
                              : getMessage(424 + type, l, num(frames), num(speed), "", frames));
        }
    }
    // Only the picker has a target; the zoom page's fourth line holds the animation instead.
    if (!zoomPage) tileTargetLine(b);
}

}  // namespace

// Maps z values to gauge columns with gaugeColumn and repaints every pixel of the rectangle. The
// order of the tests sets priority: floor and ceiling columns draw over the zero column, which
// draws over the filter's bounds. Columns left of the high bound or right of the low bound are
// black, and the columns between are shaded from base by |y - 15| / 2; for example, row 6 with
// base 80 gets 76.
void drawZRangeGauge(const PanelContext& pc, const Settings& s, const HoverState& h,
                     const MapStore& m) {
    const Canvas& cv = pc.cv;
    const SurfaceView scr = screenView(cv.frame);
    const int32_t offset = s.zRangeOffset;
    const int32_t xl = gaugeColumn(offset, s.zRangeLow), xh = gaugeColumn(offset, s.zRangeHigh);
    const int32_t x0 = gaugeColumn(offset, 0);
    // With no sector hovered, the floor and ceiling columns are -1, which is left of kGaugeLeft
    // and so matches no column.
    const bool sector = h.hoveredSector >= 0;
    const int32_t xf = sector ? gaugeColumn(offset, h.cursorFloorZ) : -1;
    const int32_t xc = sector ? gaugeColumn(offset, h.cursorCeilingZ) : -1;
    const int32_t xs =
        isSprite(m, h.hoveredSprite) ? gaugeColumn(offset, m.sprites[h.hoveredSprite].z) : -1;
    const int32_t base = s.zRangeMode == 0 ? 80 : 20;
    for (int32_t x = kGaugeLeft; x <= kGaugeRight; ++x)
        for (int32_t y = kGaugeBottom; y <= kGaugeTop; ++y) {
            int32_t c;
            if (x == xf || x == xc)
                c = 176;
            else if (x == x0)
                c = 8;
            else if (x == xh || x == xl)
                c = 83;
            else if (x < xh || x > xl)
                c = 0;
            else
                c = base - std::abs(y - 15) / 2;
            scr.at(x, y) = uint8_t(c);
        }
    // Blends each column strictly between floor and ceiling with colour 174, clamped to the gauge;
    // when the floor's column is not left of the ceiling's by at least two, nothing is blended.
    if (sector) {
        const auto& blend = cv.colors.blendTable;
        for (int32_t x = std::max(xf + 1, kGaugeLeft); x <= std::min(xc - 1, kGaugeRight); ++x)
            for (int32_t y = kGaugeBottom; y <= kGaugeTop; ++y)
                scr.at(x, y) = blend[size_t(scr.at(x, y)) * 256 + 174];
    }
    // The sprite's column is drawn after the blend, so it keeps colour 56, and only when it falls
    // inside the gauge.
    if (xs >= kGaugeLeft && xs <= kGaugeRight)
        for (int32_t y = kGaugeBottom; y <= kGaugeTop; ++y) scr.at(xs, y) = 56;

    // The low label starts at 594 and the high label is right-aligned to end at x = 792.
    drawPropText(cv, pc.fonts, getMessage(368, pc.langs), 594, 10, 34);
    const std::string high = getMessage(369, pc.langs);
    drawPropText(cv, pc.fonts, high, 792 - propTextWidth(pc.fonts, high), 10, 34);
    if (sector) {
        // Floor minus ceiling is taken in 64 bits and divided by 16; the number is centred between
        // the two columns.
        const std::string height = num((int64_t(h.cursorFloorZ) - h.cursorCeilingZ) / 16);
        drawPropText(cv, pc.fonts, height, (xf + xc - propTextWidth(pc.fonts, height)) / 2, 10,
                     176);
    }
    drawText(cv, pc.fonts, getMessage(370, pc.langs, num(s.zRangeHigh), num(s.zRangeLow)), 524, 28,
             pc.colors.colorUiText);
}

void drawPlanViewInformation(Editor& ed) {
    planViewBlock(Block{ed, canvasOf(ed)});
}

void drawSideViewInformation(Editor& ed) {
    sideViewBlock(Block{ed, canvasOf(ed)});
}

void drawTilePickerInformation(Editor& ed) {
    tileBlock(Block{ed, canvasOf(ed)}, false);
}

void drawTileZoomInformation(Editor& ed) {
    tileBlock(Block{ed, canvasOf(ed)}, true);
}

}  // namespace korvel
