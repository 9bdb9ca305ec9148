/*
 * Draws the layers that lie over every page, and places and draws the tooltip. drawFrameChrome
 * calls its drawers in a fixed order, so later layers overwrite earlier ones, and it ends with the
 * particles and the firework show. drawPageInformation hands off to the shown page's information
 * entry. tooltipBox puts the box on whichever side of the mouse faces the screen's middle, then
 * slides it back onto the screen. drawTooltip blurs and tints the pixels inside the box, outlines
 * it in colour 0 and writes the text.
 */
#include "app/FrameChrome.h"

#include <cstdint>
#include <string>

#include "app/ChromeTexts.h"
#include "app/MessageLog.h"
#include "app/PanelBackground.h"
#include "app/ParticleShow.h"
#include "editor/EditorCanvas.h"
#include "editor/PageTable.h"
#include "editor/PanelWidgets.h"
#include "pages/PanelContextOf.h"
#include "pages/PanelInfo.h"
#include "ui/MessageHistory.h"
#include "ui/Raster.h"
#include "ui/Text.h"

namespace korvel {

void drawPageInformation(Editor& ed) {
    // A page whose entry has no information drawer gets no information block.
    if (const auto information = currentPageEntry(ed).information) information(ed);
}

// The order is fixed: what comes later lies on top, and the rebuild of the background only shows
// from the next frame on.
void drawFrameChrome(Editor& ed) {
    drawKeyboardIndicator(ed);
    drawWindowButtons(ed);
    drawMapTitle(ed);
    drawToolbarOverlay(ed);
    drawStatusArea(ed);
    drawZRangeGauge(panelContextOf(ed), ed.settings, ed.hover, ed.doc.map());
    drawPageInformation(ed);
    drawWidgets(widgetSceneOf(ed));
    drawOpenMenuOverlay(ed);
    rebuildBackground(ed);
    // A negative messageLogAnim skips the message log panel.
    if (ed.app.messageLogAnim >= 0) drawMessageLogPanel(ed);
    drawCornerTexts(ed);
    stepParticles(ed);
    stepFireworkShow(ed);
}

namespace {

// Slides a box's span along one axis back onto the screen's `size` pixels, keeping its length.
void slideOnScreen(int64_t& low, int64_t& high, int64_t size) {
    // Low = -10, high = 90 becomes 0..100, so the length stays 100.
    if (low < 0) {
        high -= low;
        low = 0;
    }
    // With size 800, 750..820 becomes 729..799, keeping the length of 70.
    if (high >= size) {
        low = low - high + size - 1;
        high = size - 1;
    }
}

}  // namespace

TooltipBox tooltipBox(int32_t mouseX, int32_t mouseY, int32_t w) {
    // Widened to 64 bits, so the mouse position plus the text width cannot overflow.
    const int64_t mx = mouseX, my = mouseY;
    int64_t left, right, bottom, top;
    // Left of column 400 the box goes to the right of the cursor: mx = 100 and w = 50 give
    // 105..160, which leaves room for the 3-pixel text margin and the border.
    if (mx < 400) {
        left = mx + 5;
        right = mx + w + 10;
    } else {
        left = mx - w - 10;
        right = mx - 5;
    }
    // The box is always 14 rows tall, placed on the side of the cursor nearer row 300.
    if (my < 300) {
        bottom = my + 4;
        top = my + 18;
    } else {
        bottom = my - 24;
        top = my - 10;
    }
    slideOnScreen(left, right, 800);
    slideOnScreen(bottom, top, 600);
    return {int32_t(left), int32_t(bottom), int32_t(right), int32_t(top)};
}

void drawTooltip(Editor& ed) {
    const std::string& text = ed.app.tooltipText;
    if (text.empty()) return;
    const int32_t w = propTextWidth(ed.fonts, text);
    // Text too wide to fit, with its margins, across 800 columns draws no tooltip.
    if (int64_t(w) + 6 >= 800) return;
    const TooltipBox b = tooltipBox(ed.input.mouseX, ed.input.mouseY, w);
    const SurfaceView scr = screenView(ed.frameBuffer);
    const auto& blend = ed.colorTables.blendTable;
    const auto at = [&](int32_t x, int32_t y) -> uint8_t* {
        // Off-screen coordinates give null, so writes there are skipped and get reads them as 0.
        if (x < 0 || y < 0 || x > kScreenRight || y > kScreenTop) return nullptr;
        return &scr.at(x, y);
    };
    const auto get = [&](int32_t x, int32_t y) -> uint8_t {
        const uint8_t* p = at(x, y);
        return p ? *p : 0;
    };
    uint8_t row[kScreenWidth + 2];
    for (int32_t y = b.bottom + 1; y <= b.top - 1; ++y) {
        // Every read of the row sees it as it was before the blur.
        for (int32_t x = b.left; x <= b.right && x <= kScreenRight; ++x)
            if (x >= 0) row[x] = get(x, y);
        // Columns off the screen fall back to get, which reads 0.
        const auto old = [&](int32_t x) { return x >= 0 && x <= kScreenRight ? row[x] : get(x, y); };
        // Only the interior columns are blended; the border columns are overwritten with 0 below.
        for (int32_t x = b.left + 1; x <= b.right - 1; ++x) {
            uint8_t* p = at(x, y);
            if (!p) continue;
            uint8_t c = old(x - 1);
            // The pixel is mixed with its left neighbour, itself and its right neighbour, then
            // passed through table row 83. At columns 798 and 799 the mixes that would reach past
            // the screen edge are skipped.
            if (x < 799) c = blend[size_t(c) * 256 + old(x)];
            if (x < 798) c = blend[size_t(old(x + 1)) * 256 + c];
            *p = blend[83 * 256 + size_t(c)];
        }
    }
    // The outline is drawn after the blur in colour 0, clipped to the screen.
    for (int32_t x = b.left; x <= b.right; ++x) {
        if (uint8_t* p = at(x, b.bottom)) *p = 0;
        if (uint8_t* p = at(x, b.top)) *p = 0;
    }
    for (int32_t y = b.bottom; y <= b.top; ++y) {
        if (uint8_t* p = at(b.left, y)) *p = 0;
        if (uint8_t* p = at(b.right, y)) *p = 0;
    }
    // The text starts 3 pixels inside the left edge and 2 rows inside the bottom edge.
    drawPropText(canvasOf(ed), ed.fonts, text, b.left + 3, b.bottom + 2, 0);
}

}  // namespace korvel
