/*
 * Tests the panel background, the toolbar overlay and the open-menu overlay by setting editor
 * state on a fresh rig, calling one drawing function, and then reading pixels back through px or a
 * SurfaceView. The full rebuild is checked both for how many random values it draws and for its
 * groove and dithered strips. The partial rebuild and the idle case are checked to draw none.
 * Toolbar tests cover the pressed and highlighted button faces, disabled icons and offsets. Menu
 * tests cover copying the box from menuBuffer, the highlight, the title band and extreme menu
 * places.
 */
#include "app/PanelBackground.h"

#include <gtest/gtest.h>

#include "support/ChromeRig.h"
#include "support/RandomDraws.h"

namespace korvel {
namespace {

using test::ChromeRig;
using test::drawsBetween;

// Adds toolbar-slot and skin accessors to ChromeRig so tests can place buttons and compute
// expected face pixels from the skin image.
struct Panels : ChromeRig {
    ToolbarButton& button(int32_t i) { return ed->toolbar.toolbarButtons[size_t(i)]; }
    // Slot i as a button of code `code` at (x, y) that always shows.
    void place(int32_t i, int16_t x, int16_t y, int16_t code, bool enabled, bool lit) {
        ToolbarButton& b = button(i);
        // Resets where and colorOffset so that nothing left in the slot from the rig changes which
        // face or colour is drawn.
        b.x = x, b.y = y, b.action = UiAction(code), b.where = {}, b.colorOffset = 0;
        b.enabled = enabled, b.lit = lit;
    }
    // The skin is row-major with 512 bytes per row, so skin(88, 490) reads index 490 * 512 + 88 =
    // 250968.
    uint8_t skin(int32_t sx, int32_t sy) { return ed->skin.skin[size_t(sy) * 512 + size_t(sx)]; }
};

TEST(PanelBackground, FullRebuildDrawsItsFixedNumberOfValuesAndThePartialNone) {
    Panels p;
    Editor& ed = *p.ed;
    // Copies the random state before the rebuild so that drawsBetween can count how many values
    // the rebuild consumed.
    const Random before = ed.random;
    // A request of 2 asks for the full rebuild, and in each case the call clears the request back
    // to 0.
    ed.app.redrawRequest = 2;
    rebuildBackground(ed);
    EXPECT_EQ(ed.app.redrawRequest, 0);
    // The expected count is written as three products, 3887 + 6292 + 10244, and the next check
    // pins their sum to 20423.
    EXPECT_EQ(drawsBetween(before, ed.random, 30000), 13 * 299 + 13 * 484 + 13 * 788);
    EXPECT_EQ(13 * 299 + 13 * 484 + 13 * 788, 20423);

    // Both a partial request of 1 and no request at all must leave the random state exactly where
    // the full rebuild left it.
    const Random again = ed.random;
    ed.app.redrawRequest = 1;
    rebuildBackground(ed);
    EXPECT_EQ(ed.app.redrawRequest, 0);
    EXPECT_EQ(ed.random.randomState, again.randomState);
    ed.app.redrawRequest = 0;
    rebuildBackground(ed);
    EXPECT_EQ(ed.random.randomState, again.randomState);
}

TEST(PanelBackground, StripsAndGrooveOfTheFullRebuild) {
    Panels p;
    Editor& ed = *p.ed;
    ColorSettings& c = ed.colorSettings;
    ed.app.redrawRequest = 2;
    rebuildBackground(ed);
    const SurfaceView bg = backgroundView(ed.frameBuffer);
    // The sum is taken as uint8_t, so colour arithmetic wraps modulo 256 just as it does in the
    // stored pixels.
    const auto fill = uint8_t(c.colorUiBackground + c.guiColor);
    struct Groove {
        int32_t x, shade;
    };
    // Row 20 across the groove shades from 0 at its edges, to -1 one step in, to -2 in the middle
    // columns 514..518.
    for (const Groove g : {Groove{510, 0}, Groove{511, 0}, Groove{512, -1}, Groove{514, -2},
                           Groove{516, -2}, Groove{518, -2}, Groove{520, -1}, Groove{521, 0}})
        EXPECT_EQ(bg.at(g.x, 20), uint8_t(fill + g.shade)) << g.x;
    // The first strip: its row shade less a dithered fall of 0 or 1 at its left end (R <= 134).
    for (int32_t y = 86; y <= 98; ++y) {
        // The row shade is lowest at row 92 and rises by one every two rows, so rows 86 and 98 get
        // base plus 3.
        const int32_t base = c.colorUiLine1 + std::abs(y - 92) / 2;
        EXPECT_EQ(bg.at(6, y), uint8_t(base)) << y;
    }
    // The third strip's right end falls by one or two: R(r * 640 + 889) \ 512.
    const int32_t right = bg.at(793, 74);
    // The fall is dithered by a random value, so either result is accepted rather than one exact
    // colour.
    EXPECT_TRUE(right == uint8_t(c.colorUiLine3 - 1) || right == uint8_t(c.colorUiLine3 - 2))
        << right;
}

TEST(PanelBackground, ToolbarFacesOverlayAndHighlight) {
    Panels p;
    Editor& ed = *p.ed;
    // Every slot is first moved nowhere, so only the three slots placed below can be drawn.
    for (int32_t i = 0; i < kToolbarSlots; ++i) p.button(i).where = RowContext::nowhere();
    p.place(0, 100, 10, 3, true, false);  // hovered but not lit
    p.place(1, 130, 10, 3, true, false);  // hovered
    p.place(2, 160, 10, 3, false, true);  // lit, disabled
    // Only hoveredWidget is set and no hoveredElement, which must not press button 0.
    ed.app.hoveredWidget = 0;
    p.clearScreen(0);
    drawToolbarOverlay(ed);
    EXPECT_EQ(p.px(100, 10), 0) << "button 0 is never pressed by the mouse alone";
    // A lit button shows the pressed face at skin (88, 490) even when disabled, here with colour
    // offset 0.
    EXPECT_EQ(p.px(160, 10), p.skin(88, 490));

    // The widget and the element both point at slot 1, which marks that slot as hovered.
    ed.app.hoveredWidget = 1;
    ed.toolbar.hoveredElement = 1;
    ed.settings.buttonHighlight = 0;
    p.clearScreen(0);
    drawToolbarOverlay(ed);
    EXPECT_EQ(p.px(130, 10), p.skin(88, 490)) << "pressed whatever buttonHighlight says";
    // The face is copied one to one, so pixel (21, 21) inside the button comes from skin (88 + 21,
    // 490 + 21).
    EXPECT_EQ(p.px(130 + 21, 10 + 21), p.skin(88 + 21, 490 + 21));

    ed.settings.buttonHighlight = 1;
    p.clearScreen(0);
    drawToolbarOverlay(ed);
    const auto& blend = ed.colorTables.blendTable;
    // With buttonHighlight 1 each face pixel is passed through blend row 83, at index 83 * 256 +
    // face value.
    EXPECT_EQ(p.px(130, 10), blend[83 * 256 + p.skin(88, 490)]);
    // A disabled button is not highlighted.
    ed.toolbar.hoveredElement = 2;
    p.clearScreen(0);
    drawToolbarOverlay(ed);
    EXPECT_EQ(p.px(160, 10), p.skin(88, 490));
}

TEST(PanelBackground, DisabledIconInOneColourAndFaceWithItsOffset) {
    Panels p;
    Skin& skin = p.ed->skin;
    // Icon 17: skin column 169, rows 480..495, drawn in stripes; 255 stays transparent.
    for (int32_t j = 0; j < 16; ++j)
        for (int32_t i = 0; i < 16; ++i)
            skin.skin[size_t(480 + j) * 512 + size_t(169 + i)] = uint8_t(i == 5 ? 255 : 10 + i);
    FrameBuffer fb;
    std::fill(fb.screen.begin(), fb.screen.end(), uint8_t(7));
    const SurfaceView s = screenView(fb);
    // The arguments after the skin are position, icon 17, colour offset 4, enabled, lit and the
    // one colour used for disabled icons.
    drawToolbarButton(s, skin, 50, 50, 17, 4, true, false, 99);
    // An enabled, unlit button uses the face at skin (66, 490) plus the offset, and the icon
    // starts 3 pixels in, where its column 0 holds 10.
    EXPECT_EQ(s.at(50, 50), uint8_t(p.skin(66, 490) + 4));
    EXPECT_EQ(s.at(53, 53), 10);
    EXPECT_EQ(s.at(53 + 15, 53), 25);
    EXPECT_EQ(s.at(53 + 5, 53), uint8_t(p.skin(66 + 8, 490 + 3) + 4)) << "transparent";
    // A disabled, lit button switches to the pressed face and paints every opaque icon pixel in
    // 99, without the offset; row 60 is icon row 7.
    drawToolbarButton(s, skin, 50, 50, 17, 4, false, true, 99);
    EXPECT_EQ(s.at(50, 50), uint8_t(p.skin(88, 490) + 4));
    for (int32_t i = 0; i < 16; ++i)
        if (i != 5) EXPECT_EQ(s.at(53 + i, 60), 99) << i;
    // Buttons partly or wholly off the surface and icons beyond the skin draw what fits.
    for (const int32_t x : {-30, -10, 790, 100000, -2147483647})
        drawToolbarButton(s, skin, x, x, 32767, 255, true, true, 1);
}

TEST(PanelBackground, OpenMenuWithItsHighlightAndTitleBand) {
    Panels p;
    Editor& ed = *p.ed;
    ColorSettings& c = ed.colorSettings;
    MenuState& m = ed.menus;
    std::fill(ed.frameBuffer.menuBuffer.begin(), ed.frameBuffer.menuBuffer.end(), uint8_t(5));
    m.openMenu = 2;
    m.menuBoxX = 100, m.menuBoxY = 400, m.menuBoxWidth = 50, m.menuBoxHeight = 60;
    m.menuHighlightShown = 1;
    m.menuHighlightX1 = 110, m.menuHighlightX2 = 120, m.menuHighlightY1 = 410;
    m.menuHighlightY2 = 420;
    p.clearScreen(0);
    drawOpenMenuOverlay(ed);
    // The box covers x 100..150 and y 400..460 with both ends included, so width 50 and height 60
    // each reach one pixel further than a half-open range.
    EXPECT_EQ(p.px(100, 400), 5);
    EXPECT_EQ(p.px(150, 460), 5);
    EXPECT_EQ(p.px(151, 460), 0);
    EXPECT_EQ(p.px(150, 461), 0);
    // The highlight rectangle 110..120 by 410..420 is filled in guiColor + colorUiAmt, not copied
    // from menuBuffer.
    EXPECT_EQ(p.px(115, 415), uint8_t(c.guiColor + c.colorUiAmt));
    const TextPosition pos = messagePosition(ed.langs, 354);
    const std::string title = p.msg(354);
    // The title band spans rows 586..597, starts 4 pixels left of the title and is 8 pixels per
    // character plus 7 wide, so pos.x - 5 stays clear.
    EXPECT_EQ(p.px(pos.x - 4, 586), uint8_t(c.guiColor + c.colorUiAmb));
    EXPECT_EQ(p.px(pos.x - 4 + 8 * int32_t(title.size()) + 7, 597),
              uint8_t(c.guiColor + c.colorUiAmb));
    EXPECT_EQ(p.px(pos.x - 5, 590), 0);
    EXPECT_TRUE(p.shows(title, pos.x, pos.y, uint8_t(c.guiColor + c.colorUiAmt)));
}

TEST(PanelBackground, MenuPlacesOffTheScreenAreCut) {
    Panels p;
    Editor& ed = *p.ed;
    MenuState& m = ed.menus;
    LanguageRecord& lang = ed.langs.languages[ed.langs.currentLanguage];
    const int32_t kMax = 2147483647, kMin = -kMax - 1;
    struct Case {
        int32_t x, y, w, h, titleX;
    };
    // The cases run partly off either side, at both 32-bit extremes, and with negative sizes; the
    // test only needs each draw to finish without error.
    for (const Case c : {Case{-300, -300, 399, 455, -1000}, Case{700, 500, 399, 455, 790},
                         Case{kMax, kMax, kMax, kMax, kMax}, Case{kMin, kMin, kMax, kMax, kMin},
                         Case{0, 0, -5, -5, 0}}) {
        m.openMenu = 6;
        m.menuBoxX = c.x, m.menuBoxY = c.y, m.menuBoxWidth = c.w, m.menuBoxHeight = c.h;
        m.menuHighlightShown = 1;
        m.menuHighlightX1 = c.x, m.menuHighlightY1 = c.y;
        m.menuHighlightX2 = c.w, m.menuHighlightY2 = c.h;
        // Placing the title at the same extreme on both axes, with a 10000-character text, pushes
        // the band far past every screen edge.
        lang.positions[358] = {c.titleX, c.titleX};
        lang.texts[358] = std::string(10000, 'M');
        drawOpenMenuOverlay(ed);
    }
}

}  // namespace
}  // namespace korvel
