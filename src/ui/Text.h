// Text in the four bitmap fonts: the string drawers (by font, target surface, ink mode and
// clipping), the width functions of the proportional fonts and the single-glyph drawers. The y
// given is the text's bottom row; codes below 32 are drawn and measured as code 128. Every drawer
// keeps to its target surface, and the map-view drawers to rows 128..583.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/FrameBuffer.h"

namespace korvel {

struct Fonts;

// 7x11 monospaced font, 8 pixels per character.
void drawText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x, int32_t y,
              int32_t colour);
void drawTextBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x, int32_t y,
                int32_t colour);
void drawTextMapClipped(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                        int32_t y, int32_t colour);
// Four copies in the outline colour around (x, y), then the text over them.
void drawOutlinedText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                      int32_t y, int32_t textColour, int32_t outlineColour);
// Into the background: the outline in colour c - 2, the text in colour c + 5.
void drawOutlinedTextBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                        int32_t y, int32_t colour);

// 4x6 monospaced font, 5 pixels per character.
void drawSmallText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                   int32_t y, int32_t colour);
void drawSmallTextBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                     int32_t y, int32_t colour);
// Fills each character's whole 5 x 6 box: ink in the foreground, the rest in the background.
void drawSmallTextOpaque(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                         int32_t y, int32_t background, int32_t foreground);
void drawSmallTextMapClipped(const Canvas& cv, const Fonts& fonts, const std::string& text,
                             int32_t x, int32_t y, int32_t colour);
// A label: a box of 5 x length + 1 columns from `left` and 8 rows from `bottom` in the box
// colour, with the text in ink one pixel in from its left and bottom edges; the same pixels as
// the box filled and drawSmallTextMapClipped over it. The whole box must lie on the screen.
void drawSmallTextOnBox(const Canvas& cv, const Fonts& fonts, std::string_view text, int32_t left,
                        int32_t bottom, uint8_t ink, uint8_t box);
// The 4x6 font's glyph rows as masks, for drawing many labels: for character c (as it is drawn,
// codes below 32 as 128) and row r from the bottom, 0xFF in each byte where the glyph has ink.
struct SmallGlyphMasks {
    std::array<uint32_t, 256 * 6> rows;
};
void smallGlyphMasks(const Fonts& fonts, SmallGlyphMasks& masks);
void drawSmallTextOnBox(const Canvas& cv, const SmallGlyphMasks& masks, std::string_view text,
                        int32_t left, int32_t bottom, uint8_t ink, uint8_t box);
// Only the part of such a label inside cut, which lies on the screen (the rest of the box may
// reach past it), and of that only the cells named: bit i for the i-th character's five columns
// (its four and the box's after it), the first with the box's left edge too; a label of more
// than 64 characters is drawn whole. Other pixels of the box may or may not be written: they are
// for labels drawn over this one to draw.
void drawSmallTextOnBox(const Canvas& cv, const SmallGlyphMasks& masks, std::string_view text,
                        int32_t left, int32_t bottom, uint8_t ink, uint8_t box,
                        const ClipRect& cut, uint64_t cells);

// 8x11 proportional font, glyph width + 1 per character (bold: + 2, each ink pixel doubled to
// the right).
void drawPropText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                  int32_t y, int32_t colour);
void drawPropTextBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                    int32_t y, int32_t colour);
void drawPropTextMenu(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                      int32_t y, int32_t colour);
void drawPropTextBold(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                      int32_t y, int32_t colour);
void drawPropTextBoldBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                        int32_t y, int32_t colour);
void drawPropTextBoldMenu(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                          int32_t y, int32_t colour);

// 5x7 proportional font, glyph width + 1 per character.
void drawSmallPropText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                       int32_t y, int32_t colour);

// Widths in pixels: the sum of the advances minus 1, so the empty text measures -1.
int32_t monoTextWidth(const std::string& text);  // the 7x11 font's
int32_t propTextWidth(const Fonts& fonts, const std::string& text);
int32_t propTextWidthBold(const Fonts& fonts, const std::string& text);
int32_t smallPropTextWidth(const Fonts& fonts, const std::string& text);

// One glyph into the background, cut to clip. Mode 0 lays a third of the colour over each ink
// pixel, mode 1 two thirds, mode 2 the plain colour; other modes draw nothing.
void drawGlyphMono4x6(const Canvas& cv, const Fonts& fonts, int32_t x, int32_t y, int32_t code,
                      int32_t colour, int32_t mode, const ClipRect& clip = kWholeScreen);
void drawGlyphMono7x11(const Canvas& cv, const Fonts& fonts, int32_t x, int32_t y, int32_t code,
                       int32_t colour, int32_t mode, const ClipRect& clip = kWholeScreen);
void drawGlyphProp5x7(const Canvas& cv, const Fonts& fonts, int32_t x, int32_t y, int32_t code,
                      int32_t colour, int32_t mode, const ClipRect& clip = kWholeScreen);
void drawGlyphProp8x11(const Canvas& cv, const Fonts& fonts, int32_t x, int32_t y, int32_t code,
                       int32_t colour, int32_t mode, const ClipRect& clip = kWholeScreen);

// Screen text cut to clip (which is further cut to the screen): the 7x11, the 8x11 proportional
// and the 4x6 fonts, for texts of any length in boxes of fixed size.
void drawTextClipped(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                     int32_t y, int32_t colour, const ClipRect& clip);
void drawPropTextClipped(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                         int32_t y, int32_t colour, const ClipRect& clip);
void drawSmallTextClipped(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                          int32_t y, int32_t colour, const ClipRect& clip);

}  // namespace korvel
