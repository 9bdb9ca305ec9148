/*
 * Draws three panel widgets straight into the frame buffer: push buttons, vertical scroll bars and
 * value fields with a caret. Each call draws one widget from a look record or plain arguments.
 * Text positions are clamped to ±4096 before narrowing to int32_t.
 */
#include "ui/Widgets.h"

#include <algorithm>

#include "base/Mainm.h"
#include "ui/ColorSettings.h"
#include "ui/Skin.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// A vertical line of the screen, cut to it.
void screenColumn(FrameBuffer& fb, int64_t x, int64_t y1, int64_t y2, uint8_t colour) {
    // Clipped to the screen: nothing is drawn when x is off screen or y1 > y2 after clipping.
    const SurfaceView s = screenView(fb);
    if (x < 0 || x >= s.width) return;
    for (int64_t y = std::max<int64_t>(y1, 0); y <= std::min<int64_t>(y2, s.height - 1); ++y)
        s.at(int32_t(x), int32_t(y)) = colour;
}

}  // namespace

void drawPushButton(const Canvas& cv, const Skin& skin, const Fonts& fonts, const ColorSettings& c,
                    const PushButtonLook& b) {
    const int64_t w = propTextWidthBold(fonts, b.caption);
    // Centres the bold caption between the inclusive corners, e.g. x1=10, x2=89, w=40 gives
    // (99-40+1)/2 = 30.
    const auto x = int32_t(std::clamp<int64_t>((int64_t(b.x1) + b.x2 - w + 1) / 2, -4096, 4096));
    const auto y = int32_t(std::clamp<int64_t>(int64_t(b.y1) + 2, -4096, 4096));
    // A held button is drawn sunk, then still falls through, so a held disabled button also gets
    // the engraved text.
    if (b.held) {
        drawFrameStyle2(cv, skin, b.x1, b.y1, b.x2, b.y2, c.colorUiButton, 72);
        drawPropTextBold(cv, fonts, b.caption, x, y, c.colorUiButtonText);
    }
    if (!b.enabled) {
        const uint8_t B = c.colorUiButton;
        // Rounds the button colour down to a multiple of 12 (50 becomes 48), so shadow and
        // highlight are offsets from that base.
        const auto ramp = uint8_t(B - B % 12);
        drawPropTextBold(cv, fonts, b.caption, x - 1, y + 1, uint8_t(ramp + c.colorUiShadow));
        drawPropTextBold(cv, fonts, b.caption, x + 1, y - 1, uint8_t(ramp + c.colorUiHighlight));
        drawPropTextBold(cv, fonts, b.caption, x, y, B);
        return;
    }
    // Only an enabled, unheld, lit button is tinted: each clipped pixel is remapped through one
    // row of the blend table indexed by its own colour.
    if (b.held || !b.lit) return;
    const SurfaceView s = screenView(cv.frame);
    const auto& blend = cv.colors.blendTable;
    for (int64_t py = std::max(b.y1, 0); py <= std::min(b.y2, s.height - 1); ++py)
        for (int64_t px = std::max(b.x1, 0); px <= std::min(b.x2, s.width - 1); ++px) {
            uint8_t& p = s.at(int32_t(px), int32_t(py));
            p = blend[83 * 256 + size_t(p)];
        }
}

void drawScrollBar(const Canvas& cv, const Skin& skin, const ColorSettings& colors,
                   const ScrollBarLook& bar) {
    const int64_t T = bar.total, F = bar.first, V = bar.visible, D = T - V;
    const int32_t upperY =
        int32_t(std::clamp<int64_t>(int64_t(bar.y) + bar.length - 14, -4096, 4096));
    // D < 1 means every row fits, so only the two arrows are drawn and no thumb.
    if (D < 1) {
        blitSkinOpaque(cv, skin, bar.x, bar.y, 138, 362, 15, 15);
        blitSkinOpaque(cv, skin, bar.x, upperY, 138, 377, 15, 15);
        return;
    }
    const double length = bar.length;
    // Thumb length is the track (length minus 30 for the arrows) scaled by V/T. For length=130,
    // T=40, V=10 it is 25, leaving R=75.
    const int32_t t = safeFloor((length - 30) / (double(T) / double(V)) + 0.5);
    const double R = length - t - 30;
    // o falls from R at first=0 to 0 at first=D, so the top of the list puts the thumb at the
    // upper end.
    const int32_t o = safeFloor(R - R * double(F) / double(D) + 0.5);
    const auto clampRow = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, -4096, 4096)); };
    drawFrame(cv, skin, bar.x, clampRow(int64_t(bar.y) + o + 15), bar.x + 14,
              clampRow(int64_t(bar.y) + o + t + 15), uint8_t(colors.colorUiBackground + 72), 72);
    if (bar.lowerHeld) blitSkinOpaque(cv, skin, bar.x, bar.y, 138, 407, 15, 15);
    if (bar.upperHeld) blitSkinOpaque(cv, skin, bar.x, upperY, 138, 422, 15, 15);
}

void drawValueField(const Canvas& cv, const Fonts& fonts, int32_t fx, int32_t fy,
                    const std::string& text, uint8_t ink, bool caretShown) {
    const auto x = int32_t(std::clamp<int64_t>(int64_t(fx) + 4, -4096, 4096));
    const auto y = int32_t(std::clamp<int64_t>(int64_t(fy) + 2, -4096, 4096));
    drawText(cv, fonts, text, x, y, ink);
    // The caret sits eight pixels per character after the text start.
    if (caretShown)
        screenColumn(cv.frame, int64_t(fx) + 8 * int64_t(text.size()) + 4, int64_t(fy) + 2,
                     int64_t(fy) + 12, ink);
}

}  // namespace korvel
