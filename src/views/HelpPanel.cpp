/*
 * Draws the dark framed panels laid over the map views. One is the attribute clipboard panel, with
 * its attribute lines and a scaled, dithered picture of the copied tile. The other is the frame of
 * the help popup, whose rectangle moves from a start toward the topic's size as its opening step
 * rises. Pixels are written straight into the screen buffer, clipped to the screen columns and the
 * map view rows.
 */
#include "views/HelpPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Mainm.h"
#include "map/AttributeClipboard.h"
#include "resources/TileStore.h"
#include "ui/Languages.h"
#include "ui/Text.h"

namespace korvel {

namespace {

constexpr uint8_t kFrameColour = 20;
constexpr uint8_t kDimColour = 17;
constexpr int32_t kLastTile = 15359;

uint8_t& pixel(const Canvas& cv, int32_t x, int32_t y) {
    return cv.frame.screen[size_t(y) * size_t(cv.frame.screenRowLength) + size_t(x)];
}

void drawTilePicture(const Canvas& cv, const TileStore& tiles, const AttributeClipboard& clip,
                     int32_t frame) {
    const int32_t t = clip.picnum;
    if (t < 0 || t > kLastTile || size_t(t) >= tiles.tileWidths.size()) return;
    const int32_t w = tiles.tileWidths[size_t(t)], h = tiles.tileHeights[size_t(t)];
    if (w <= 0 || h <= 0) return;
    // The picture fits within 224 by 192 and is at most doubled: a 448 by 96 tile gives s 2 and
    // 224 by 48, and a 32 by 32 one gives s 0.5 and 64 by 64.
    const double s = std::max({double(w) / 224, double(h) / 192, 0.5});
    const int32_t anim = tiles.tileAnims[size_t(t)];
    // Bits 8-15 and 16-23 of the animation word are read as signed byte offsets, shifting the
    // picture off its centre at (136, 300).
    const int32_t ox = int8_t((anim >> 8) & 0xFF), oy = int8_t((anim >> 16) & 0xFF);
    const int32_t x0 = 136 - safeFloor((w / 2 - ox) / s);
    const int32_t y0 = 300 - safeFloor((h / 2 + oy) / s);
    const int32_t pw = int32_t(std::nearbyint(w / s)), ph = int32_t(std::nearbyint(h / s));
    const int32_t kx = x0 <= 0 ? -x0 : 0, ky = y0 <= kMapViewBottom ? kMapViewBottom - y0 : 0;
    const int32_t left = x0 <= 0 ? 0 : x0, bottom = y0 <= kMapViewBottom ? kMapViewBottom : y0;
    const ColorTables& c = cv.colors;
    const int32_t shade = clip.shade < 0 ? 0 : std::min<int32_t>(clip.shade, 31);
    const int32_t pal = std::min<int32_t>(clip.pal, 26);
    const int64_t base = int64_t(tiles.tileOffsets[size_t(t)]) + 1;
    for (int32_t i = 0; kx + i < pw && left + i <= kScreenRight; ++i) {
        const int32_t column = safeFloor((i + kx) * s);
        if (column < 0 || column >= w) continue;
        const bool first = (i - frame) % 2 == 0;
        for (int32_t j = 0; ky + j < ph && bottom + j <= kMapViewTop; ++j) {
            // j counts up from the picture's bottom, so the tile's rows are read in reverse; its
            // pixels lie column by column, h to a column.
            const int32_t row = h - 1 - safeFloor((j + ky) * s);
            if (row < 0 || row >= h) continue;
            const int64_t at = base + int64_t(column) * h + row;
            if (at < 0 || at >= int64_t(tiles.artPixels.size())) continue;
            const uint8_t p = tiles.artPixels[size_t(at)];
            if (p == 255) continue;
            const uint8_t g = c.gameShades[size_t(shade) * 256 + c.palRemaps[size_t(pal) * 256 + p]];
            const ColorPair pair = c.gamePaletteMap[g];
            // The pair holds two colours; the parity of column minus frame picks one, so the
            // dither alternates by column and swaps each frame.
            pixel(cv, left + i, bottom + j) = uint8_t(first ? pair & 0xFF : pair >> 8);
        }
    }
}

}  // namespace

void drawDarkPanel(const Canvas& cv, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t top = std::min(y2, kMapViewTop);
    for (int32_t y = std::max(y1, kMapViewBottom); y <= top; ++y) {
        for (int32_t x = std::max(x1, 0); x <= std::min(x2, kScreenRight); ++x) {
            uint8_t& p = pixel(cv, x, y);
            // Rows y1 and y2 and columns x1 and x2 take the frame colour, and the rest is darkened
            // through the blend table; an edge outside the clip is not drawn.
            const bool edge = x == x1 || x == x2 || ((y == y1 || y == y2) && x < x2);
            p = edge ? kFrameColour : cv.colors.blendTable[size_t(p) * 256 + 16];
        }
    }
}

void drawAttributeClipboardPanel(const Canvas& cv, const Fonts& fonts, const Languages& langs,
                                 const TileStore& tiles, const AttributeClipboard& clip,
                                 bool pasteHeinum, int32_t frame) {
    drawDarkPanel(cv, 8, 192, 264, 576);
    const int32_t kind = int32_t(clip.kind);
    // Kinds above 3 get no title or lines, only the tile picture.
    if (kind <= 3) {
        static constexpr int32_t kTitles[4] = {583, 597, 598, 599};
        drawTextMapClipped(cv, fonts, getMessage(kTitles[kind], langs), 24, 556, kFrameColour);
        struct Line {
            int32_t message, value;
            uint8_t dimKinds;  // bit k: dim for kind k
        };
        const Line lines[] = {
            {584, clip.stat, 0b1000},
            {585, clip.picnum, 0},
            {kind == 0 && !pasteHeinum ? 587 : 586, clip.heinum, 0b1110},
            {588, uint8_t(clip.shade), 0},
            {589, clip.pal, 0},
            {590, clip.xrepeat, 0b1001},
            {591, clip.yrepeat, 0b1001},
            {592, clip.xpanning, 0b1100},
            {593, clip.ypanning, 0b1100},
            {594, clip.lotag, 0b1000},
            {595, clip.hitag, 0b1000},
            {596, clip.extra, 0b1000},
        };
        int32_t y = 532;
        for (const Line& l : lines) {
            // Bit k of dimKinds dims the line for kind k; 0b1000 dims stat, the tags and extra for
            // kind 3 only.
            const uint8_t colour = (l.dimKinds >> kind) & 1 ? kDimColour : kFrameColour;
            drawTextMapClipped(cv, fonts, getMessage(l.message, langs, std::to_string(l.value)), 24,
                               y, colour);
            y -= 12;
        }
    }
    drawTilePicture(cv, tiles, clip, frame);
}

HelpRect helpPopupRect(int32_t topic, int32_t step) {
    HelpRect target{8, 136, 792, 162};
    HelpRect start{8, 136, 792, 136};
    if (topic == 0) target = {112, 210, 688, 502};
    if (topic == 1) target = {136, 263, 664, 459};
    if (topic == 23) target = {250, 140, 550, 572};
    if (topic == 2 || topic == 11 || topic == 16 || topic == 33 || topic == 36)
        target = {8, 136, 792, 174};
    // The three boxed topics grow from one point at (400, 356), and the strips grow from a flat
    // line at row 136.
    if (topic == 0 || topic == 1 || topic == 23) start = {400, 356, 400, 356};
    if (step >= kHelpOpenStep) return target;
    // f reaches 65536 at step 32, where the target is returned unchanged; step 16 gives 32768, and
    // a negative step gives 0, the start rectangle.
    const int32_t f = std::max(step, 0) * 2048;
    return {lerpFixed(start.x1, target.x1, f), lerpFixed(start.y1, target.y1, f),
            lerpFixed(start.x2, target.x2, f), lerpFixed(start.y2, target.y2, f)};
}

}  // namespace korvel
