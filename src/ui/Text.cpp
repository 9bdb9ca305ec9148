/*
 * Bitmap text is drawn from font sheets of 16 x 16 glyph cells, each described by a Face.
 * drawString walks the characters and asks visible for the part of each cell inside the clip.
 * forGlyphPixels then hands every covered pixel to an ink rule (transparent, bold or opaque), and
 * the walk advances by the glyph's width plus a blank column. The public functions only choose
 * surface, clip and face. A second path draws 4x6 text on a filled box from per-row byte masks,
 * read from the sheet or from a table smallGlyphMasks fills once, with a per-pixel variant for a
 * partial cut.
 */
#include "ui/Text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "ui/Fonts.h"
#include "ui/Raster.h"

namespace korvel {

namespace {

// A sheet is sheetWidth = 16 * cellWidth bytes wide and 16 cells tall; widths, when present, is
// indexed by code - 32.
struct Face {
    const uint8_t* sheet;
    int32_t sheetWidth, cellWidth, cellHeight;
    const uint8_t* widths;  // nullptr for the monospaced fonts
};

Face face4x6(const Fonts& f) {
    return {f.font4x6.data(), 64, 4, 6, nullptr};
}
Face face7x11(const Fonts& f) {
    return {f.font7x11.data(), 112, 7, 11, nullptr};
}
Face face5x7(const Fonts& f) {
    return {f.font5x7.data(), 80, 5, 7, f.font5x7Widths.data()};
}
Face face8x11(const Fonts& f) {
    return {f.font8x11.data(), 128, 8, 11, f.font8x11Widths.data()};
}

// Codes below 32 draw glyph 128, so no code reaches widths below index 0.
int32_t glyphCode(unsigned char ch) {
    return ch < 32 ? 128 : ch;
}

// Columns the glyph of code c covers: the cell for a monospaced font, its width otherwise (never
// more than the cell, so no neighbouring glyph shows).
int32_t glyphWidth(const Face& f, int32_t c) {
    return f.widths ? std::min<int32_t>(f.widths[c - 32], f.cellWidth) : f.cellWidth;
}

const uint8_t* glyphPixels(const Face& f, int32_t c) {
    // Cell rows are counted from the sheet's end: with the 7x11 face, code 65 starts at sheet row
    // (15 - 4) * 11 = 121, column (65 % 16) * 7 = 7.
    return f.sheet + size_t((15 - c / 16) * f.cellHeight) * f.sheetWidth + (c % 16) * f.cellWidth;
}

// The part of a glyph box at (x0, y) of w x h pixels that lies inside clip, as cell offsets.
struct Span {
    int32_t kLo, kHi, rLo, rHi;
};
// Offsets are clamped to the box, so a part with nothing visible comes out as lo > hi. With
// clip.x0 = 0, x0 = -2 and w = 7, kLo = 2 and kHi = 6. A glyph wholly left of the clip gets kHi =
// -1.
Span visible(const ClipRect& clip, int64_t x0, int64_t y, int32_t w, int32_t h) {
    auto lowEdge = [](int64_t v, int32_t size) { return int32_t(std::clamp<int64_t>(v, 0, size)); };
    auto highEdge = [](int64_t v, int32_t size) {
        return int32_t(std::clamp<int64_t>(v, -1, size - 1));
    };
    return {lowEdge(clip.x0 - x0, w), highEdge(clip.x1 - x0, w), lowEdge(clip.y0 - y, h),
            highEdge(clip.y1 - y, h)};
}

enum class Ink { Transparent, Bold, Opaque };

// Writes one glyph; pixels outside clip (which lies within the surface) are left alone.
template <class Write>
void forGlyphPixels(const SurfaceView& s, const ClipRect& clip, const Face& f, int32_t c,
                    int64_t x0, int64_t y, int32_t w, Write&& write) {
    // Glyph row r lands on surface row y + r.
    const Span v = visible(clip, x0, y, w, f.cellHeight);
    const uint8_t* src = glyphPixels(f, c);
    for (int32_t r = v.rLo; r <= v.rHi; ++r) {
        const uint8_t* in = src + size_t(r) * f.sheetWidth;
        uint8_t* row = &s.at(0, int32_t(y + r));
        for (int32_t k = v.kLo; k <= v.kHi; ++k) write(row[x0 + k], in[k] != 0);
    }
}

// x and y are 64-bit so that the outline's neighbours of a text at the limits do not overflow.
void drawString(const SurfaceView& s, ClipRect clip, const Face& f, const std::string& text,
                int64_t x, int64_t y, Ink ink, uint8_t fg, uint8_t bg = 0) {
    // The clip is intersected with the surface here, so forGlyphPixels indexes rows and columns
    // without further tests.
    clip = {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, s.width - 1),
            std::min(clip.y1, s.height - 1)};
    // One vertical test serves the whole string, since every glyph of a face has the same height.
    if (y > clip.y1 || y + f.cellHeight - 1 < clip.y0) return;
    int64_t x0 = x;
    for (const unsigned char ch : text) {
        if (x0 > clip.x1) break;  // advances are positive: nothing further is visible
        const int32_t c = glyphCode(ch);
        const int32_t w = glyphWidth(f, c);
        switch (ink) {
            case Ink::Transparent:
                forGlyphPixels(s, clip, f, c, x0, y, w, [&](uint8_t& px, bool on) {
                    if (on) px = fg;
                });
                break;
            case Ink::Bold:
                // Bold is the glyph twice, the second copy one pixel to the right, which is why
                // its advance gains a pixel.
                for (int64_t shift = 0; shift <= 1; ++shift)
                    forGlyphPixels(s, clip, f, c, x0 + shift, y, w, [&](uint8_t& px, bool on) {
                        if (on) px = fg;
                    });
                break;
            case Ink::Opaque: {
                // Opaque writes every covered column as ink or bg, so the text needs no cleared
                // area beneath it.
                forGlyphPixels(s, clip, f, c, x0, y, w,
                               [&](uint8_t& px, bool on) { px = on ? fg : bg; });
                // The spacing column after the cell belongs to the character's box too.
                const int64_t gap = x0 + f.cellWidth;
                // The gap column is written only where it lies inside the clip, over the rows the
                // cell shares with it.
                if (gap >= clip.x0 && gap <= clip.x1)
                    for (int64_t row = std::max<int64_t>(y, clip.y0);
                         row <= std::min<int64_t>(y + f.cellHeight - 1, clip.y1); ++row)
                        s.at(int32_t(gap), int32_t(row)) = bg;
                break;
            }
        }
        // Proportional faces advance by the glyph's width plus one, monospaced faces by the cell
        // plus one: three 7x11 characters from x = 10 start at 10, 18 and 26.
        const int32_t advance = f.widths ? w + 1 : f.cellWidth + 1;
        x0 += advance + (ink == Ink::Bold ? 1 : 0);
    }
}

// The width sums width + extra per character, less the trailing blank column: widths 5 and 6 with
// extra 1 give 5 + 1 + 6 + 1 - 1 = 12. An empty text gives -1, and the 64-bit sum is clamped into
// int32.
int32_t textWidth(const Face& f, const std::string& text, int32_t extra) {
    int64_t sum = 0;
    for (const unsigned char ch : text) sum += glyphWidth(f, glyphCode(ch)) + extra;
    return int32_t(std::clamp<int64_t>(sum - 1, INT32_MIN, INT32_MAX));
}

// Four copies in the outline colour around the text, then the text over them.
void outlined(const SurfaceView& s, const Face& f, const std::string& text, int64_t x, int64_t y,
              uint8_t inner, uint8_t outline) {
    // The inner copy goes last so it covers the outline copies where they overlap.
    drawString(s, kWholeScreen, f, text, x - 1, y, Ink::Transparent, outline);
    drawString(s, kWholeScreen, f, text, x + 1, y, Ink::Transparent, outline);
    drawString(s, kWholeScreen, f, text, x, y - 1, Ink::Transparent, outline);
    drawString(s, kWholeScreen, f, text, x, y + 1, Ink::Transparent, outline);
    drawString(s, kWholeScreen, f, text, x, y, Ink::Transparent, inner);
}

void drawGlyph(const Canvas& cv, const Face& f, int32_t x, int32_t y, int32_t code, int32_t colour,
               int32_t mode, const ClipRect& clip) {
    // Modes outside 0..2 draw nothing. Modes 0 and 1 look up the 256 x 256 blend table with the
    // colour as the row or the column; mode 2 writes the colour itself.
    if (mode < 0 || mode > 2) return;
    // The code is taken modulo 256 before the control-code mapping.
    const int32_t c = glyphCode(uint8_t(code));
    const SurfaceView s = backgroundView(cv.frame);
    const uint8_t* blend = cv.colors.blendTable.data();
    const uint8_t col = uint8_t(colour);
    const ClipRect inside{std::max(clip.x0, 0), std::max(clip.y0, 0),
                          std::min(clip.x1, s.width - 1), std::min(clip.y1, s.height - 1)};
    // A clip wholly off the background surface leaves nothing to draw.
    if (inside.x0 > inside.x1 || inside.y0 > inside.y1) return;
    forGlyphPixels(s, inside, f, c, x, y, glyphWidth(f, c), [&](uint8_t& px, bool on) {
        if (!on) return;
        if (mode == 0)
            px = blend[col * 256 + px];
        else if (mode == 1)
            px = blend[px * 256 + col];
        else
            px = col;
    });
}

}  // namespace

void drawText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x, int32_t y,
              int32_t colour) {
    drawString(screenView(cv.frame), kWholeScreen, face7x11(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

void drawTextBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x, int32_t y,
                int32_t colour) {
    drawString(backgroundView(cv.frame), kWholeScreen, face7x11(fonts), text, x, y,
               Ink::Transparent, uint8_t(colour));
}

void drawTextMapClipped(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                        int32_t y, int32_t colour) {
    drawString(screenView(cv.frame), kMapView, face7x11(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

void drawOutlinedText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                      int32_t y, int32_t textColour, int32_t outlineColour) {
    outlined(screenView(cv.frame), face7x11(fonts), text, x, y, uint8_t(textColour),
             uint8_t(outlineColour));
}

void drawOutlinedTextBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                        int32_t y, int32_t colour) {
    // The inner and outline colours are five above and two below colour, wrapped to 8 bits: colour
    // 1 gives 6 and 255.
    outlined(backgroundView(cv.frame), face7x11(fonts), text, x, y, uint8_t(colour + 5),
             uint8_t(colour - 2));
}

void drawSmallText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                   int32_t y, int32_t colour) {
    drawString(screenView(cv.frame), kWholeScreen, face4x6(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

void drawSmallTextBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                     int32_t y, int32_t colour) {
    drawString(backgroundView(cv.frame), kWholeScreen, face4x6(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

void drawSmallTextOpaque(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                         int32_t y, int32_t background, int32_t foreground) {
    drawString(screenView(cv.frame), kWholeScreen, face4x6(fonts), text, x, y, Ink::Opaque,
               uint8_t(foreground), uint8_t(background));
}

namespace {

// 0xFF in every byte of v that is not zero.
uint32_t nonZeroBytes(uint32_t v) {
    // Adding 0x7F to a byte's low seven bits sets its top bit when any of them is set, and never
    // carries (at most 0x7F + 0x7F = 0xFE); OR with v adds bytes whose own top bit is set. Each
    // flag is moved to bit 0 and multiplied by 0xFF, which cannot carry either: byte 0x01 becomes
    // 0xFF and 0x00 stays 0.
    const uint32_t high = (((v & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | v) & 0x80808080u;
    return (high >> 7) * 0xFFu;
}

uint32_t smallGlyphRowMask(const Face& f, unsigned char ch, int32_t r) {
    uint32_t v;
    // A 4x6 cell row is four bytes, so one load reads a whole glyph row.
    std::memcpy(&v, glyphPixels(f, glyphCode(ch)) + size_t(r) * size_t(f.sheetWidth), 4);
    return nonZeroBytes(v);
}

// A row of the box in its colour, in stores of eight bytes, the last one overlapping the one
// before: the boxes are a few dozen bytes wide, too few for a call.
void fillBoxRow(uint8_t* row, size_t width, uint8_t box) {
    if (width < 8) {
        fillRun(row, box, width);
        return;
    }
    const uint64_t boxEight = 0x0101010101010101u * box;
    // Stores go at 0, 8, … while eight more still fit, then one ends at width: width 21 writes
    // 0..7, 8..15 and 13..20.
    for (size_t k = 0; k + 8 < width; k += 8) std::memcpy(row + k, &boxEight, 8);
    std::memcpy(row + width - 8, &boxEight, 8);
}

// Whether a label's cell i is among the cells asked for; a label of more than 64 characters is
// asked for whole.
inline bool cellAsked(uint64_t cells, size_t i) {
    return i >= 64 || ((cells >> i) & 1) != 0;
}

template <class MaskOf>
void textOnBox(const Canvas& cv, std::string_view text, int32_t left, int32_t bottom, uint8_t ink,
               uint8_t box, uint64_t cells, MaskOf maskOf) {
    const SurfaceView s = screenView(cv.frame);
    // Each character takes five columns, plus one for the left edge: four characters make a box 21
    // wide, rows bottom..bottom + 7.
    const size_t width = 5 * text.size() + 1;
    fillBoxRow(&s.at(left, bottom), width, box);
    fillBoxRow(&s.at(left, bottom + 7), width, box);
    // A text row is its left edge, then each character's four ink bytes as a mask over the box's
    // colour with the box's column after them: eight bytes at a time, whose last three the next
    // character writes over, and the last character's five bytes alone. A character's six rows
    // are written together, so that its code is read once. A character left out leaves its
    // columns to the boxes drawn over them; the box rows and the three bytes the character
    // before it writes there are as good as any.
    const uint32_t boxFour = 0x01010101u * box, change = boxFour ^ (0x01010101u * ink);
    const uint64_t boxEight = 0x0101010101010101u * box;
    std::array<uint8_t*, 6> rows;
    for (int32_t r = 0; r < 6; ++r) {
        // The box's left column on each glyph row.
        rows[size_t(r)] = &s.at(left, bottom + 1 + r);
        rows[size_t(r)][0] = box;
    }
    const size_t n = text.size();
    size_t at = 1;
    // Every character but the last writes eight bytes from at. The store for i = n - 2 ends at
    // column 5n - 2, inside the box's 5n + 1 columns.
    for (size_t i = 0; i + 1 < n; ++i, at += 5) {
        if (!cellAsked(cells, i)) continue;
        const unsigned char ch = (unsigned char)text[i];
        for (int32_t r = 0; r < 6; ++r) {
            // Where the mask is 0xFF, box ^ (box ^ ink) gives ink; elsewhere the box colour stays.
            const uint32_t glyph = boxFour ^ (change & maskOf(ch, r));
            const uint64_t eight = (boxEight & ~uint64_t(0xFFFFFFFFu)) | glyph;
            std::memcpy(rows[size_t(r)] + at, &eight, 8);
        }
    }
    // The last character writes exactly five bytes, ending at column 5n, the box's last. An empty
    // text draws only the two one-pixel box rows.
    if (n > 0 && cellAsked(cells, n - 1)) {
        const unsigned char ch = (unsigned char)text[n - 1];
        for (int32_t r = 0; r < 6; ++r) {
            const uint32_t glyph = boxFour ^ (change & maskOf(ch, r));
            std::memcpy(rows[size_t(r)] + at, &glyph, 4);
            rows[size_t(r)][at + 4] = box;
        }
    }
}

}  // namespace

void smallGlyphMasks(const Fonts& fonts, SmallGlyphMasks& masks) {
    const Face f = face4x6(fonts);
    // Through glyphCode, codes below 32 get glyph 128's masks, so the table can be indexed by any
    // byte.
    for (int32_t c = 0; c < 256; ++c)
        for (int32_t r = 0; r < 6; ++r)
            masks.rows[size_t(c * 6 + r)] = smallGlyphRowMask(f, (unsigned char)c, r);
}

void drawSmallTextOnBox(const Canvas& cv, const Fonts& fonts, std::string_view text, int32_t left,
                        int32_t bottom, uint8_t ink, uint8_t box) {
    const Face f = face4x6(fonts);
    textOnBox(cv, text, left, bottom, ink, box, ~uint64_t(0),
              [&](unsigned char ch, int32_t r) { return smallGlyphRowMask(f, ch, r); });
}

void drawSmallTextOnBox(const Canvas& cv, const SmallGlyphMasks& masks, std::string_view text,
                        int32_t left, int32_t bottom, uint8_t ink, uint8_t box) {
    // A cut of the whole box with every cell asked for sends the call down the textOnBox path.
    drawSmallTextOnBox(cv, masks, text, left, bottom, ink, box,
                       {left, bottom, int32_t(left + 5 * int64_t(text.size())), bottom + 7},
                       ~uint64_t(0));
}

void drawSmallTextOnBox(const Canvas& cv, const SmallGlyphMasks& masks, std::string_view text,
                        int32_t left, int32_t bottom, uint8_t ink, uint8_t box,
                        const ClipRect& cut, uint64_t cells) {
    const uint32_t* glyphRows = masks.rows.data();
    const int64_t length = int64_t(text.size());
    // Only a cut equal to the whole box takes the row-store path; any other cut goes pixel by
    // pixel below.
    if (cut.x0 == left && cut.x1 == left + 5 * length && cut.y0 == bottom && cut.y1 == bottom + 7) {
        textOnBox(cv, text, left, bottom, ink, box, cells, [glyphRows](unsigned char ch, int32_t r) {
            return glyphRows[size_t(ch) * 6 + size_t(r)];
        });
        return;
    }
    const SurfaceView s = screenView(cv.frame);
    const uint32_t boxFour = 0x01010101u * box, change = boxFour ^ (0x01010101u * ink);
    // The characters whose five columns (four of ink and the box's after them) meet the cut, by
    // the column after the box's left edge.
    const int64_t first = std::max<int64_t>((int64_t(cut.x0) - left - 1) / 5, 0);
    const int64_t last = std::min<int64_t>((int64_t(cut.x1) - left - 1) / 5, length - 1);
    for (int32_t row = cut.y0; row <= cut.y1; ++row) {
        uint8_t* out = &s.at(0, row);
        const int32_t r = row - bottom - 1;  // the glyphs' row
        // The box's top and bottom rows carry no glyph and are box colour across the cut.
        if (r < 0 || r > 5) {
            fillRun(out + cut.x0, box, size_t(cut.x1 - cut.x0 + 1));
            continue;
        }
        // The left edge belongs to no character, so it is written only when the cut starts there.
        if (cut.x0 == left) out[left] = box;
        for (int64_t i = first; i <= last; ++i) {
            if (!cellAsked(cells, size_t(i))) continue;
            const int64_t x = left + 1 + 5 * i;
            const uint32_t four =
                boxFour ^ (change & glyphRows[size_t((unsigned char)text[size_t(i)]) * 6 + size_t(r)]);
            // A character wholly inside the cut is stored whole. One that the cut's edge crosses
            // writes only columns lo..hi, in box colour at its fifth column.
            if (x >= cut.x0 && x + 4 <= cut.x1) {
                std::memcpy(out + x, &four, 4);
                out[x + 4] = box;
                continue;
            }
            const int64_t lo = std::max<int64_t>(x, cut.x0), hi = std::min<int64_t>(x + 4, cut.x1);
            for (int64_t c = lo; c <= hi; ++c)
                out[c] = c == x + 4 ? box : uint8_t(four >> (8 * (c - x)));
        }
    }
}

void drawSmallTextMapClipped(const Canvas& cv, const Fonts& fonts, const std::string& text,
                             int32_t x, int32_t y, int32_t colour) {
    drawString(screenView(cv.frame), kMapView, face4x6(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

void drawPropText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                  int32_t y, int32_t colour) {
    drawString(screenView(cv.frame), kWholeScreen, face8x11(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

void drawPropTextBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                    int32_t y, int32_t colour) {
    drawString(backgroundView(cv.frame), kWholeScreen, face8x11(fonts), text, x, y,
               Ink::Transparent, uint8_t(colour));
}

void drawPropTextMenu(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                      int32_t y, int32_t colour) {
    const SurfaceView menu = menuView(cv.frame);
    // Menu text is clipped to the menu surface's own bounds.
    drawString(menu, menu.bounds(), face8x11(fonts), text, x, y, Ink::Transparent, uint8_t(colour));
}

void drawPropTextBold(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                      int32_t y, int32_t colour) {
    drawString(screenView(cv.frame), kWholeScreen, face8x11(fonts), text, x, y, Ink::Bold,
               uint8_t(colour));
}

void drawPropTextBoldBg(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                        int32_t y, int32_t colour) {
    drawString(backgroundView(cv.frame), kWholeScreen, face8x11(fonts), text, x, y, Ink::Bold,
               uint8_t(colour));
}

void drawPropTextBoldMenu(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                          int32_t y, int32_t colour) {
    const SurfaceView menu = menuView(cv.frame);
    drawString(menu, menu.bounds(), face8x11(fonts), text, x, y, Ink::Bold, uint8_t(colour));
}

void drawSmallPropText(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                       int32_t y, int32_t colour) {
    drawString(screenView(cv.frame), kWholeScreen, face5x7(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

// The width is fixed to the 7x11 cell: three characters give 3 * 8 - 1 = 23, and an empty text
// gives -1.
int32_t monoTextWidth(const std::string& text) {
    // Every glyph of a monospaced font advances by its cell and the column after it.
    constexpr int64_t kAdvance = 7 + 1;
    return int32_t(std::min<int64_t>(int64_t(text.size()) * kAdvance - 1, INT32_MAX));
}

int32_t propTextWidth(const Fonts& fonts, const std::string& text) {
    return textWidth(face8x11(fonts), text, 1);
}

int32_t propTextWidthBold(const Fonts& fonts, const std::string& text) {
    return textWidth(face8x11(fonts), text, 2);
}

int32_t smallPropTextWidth(const Fonts& fonts, const std::string& text) {
    return textWidth(face5x7(fonts), text, 1);
}

void drawGlyphMono4x6(const Canvas& cv, const Fonts& fonts, int32_t x, int32_t y, int32_t code,
                      int32_t colour, int32_t mode, const ClipRect& clip) {
    drawGlyph(cv, face4x6(fonts), x, y, code, colour, mode, clip);
}

void drawGlyphMono7x11(const Canvas& cv, const Fonts& fonts, int32_t x, int32_t y, int32_t code,
                       int32_t colour, int32_t mode, const ClipRect& clip) {
    drawGlyph(cv, face7x11(fonts), x, y, code, colour, mode, clip);
}

void drawGlyphProp5x7(const Canvas& cv, const Fonts& fonts, int32_t x, int32_t y, int32_t code,
                      int32_t colour, int32_t mode, const ClipRect& clip) {
    drawGlyph(cv, face5x7(fonts), x, y, code, colour, mode, clip);
}

void drawGlyphProp8x11(const Canvas& cv, const Fonts& fonts, int32_t x, int32_t y, int32_t code,
                       int32_t colour, int32_t mode, const ClipRect& clip) {
    drawGlyph(cv, face8x11(fonts), x, y, code, colour, mode, clip);
}

void drawTextClipped(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                     int32_t y, int32_t colour, const ClipRect& clip) {
    // drawString intersects the given clip with the screen before drawing.
    drawString(screenView(cv.frame), clip, face7x11(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

void drawPropTextClipped(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                         int32_t y, int32_t colour, const ClipRect& clip) {
    drawString(screenView(cv.frame), clip, face8x11(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

void drawSmallTextClipped(const Canvas& cv, const Fonts& fonts, const std::string& text, int32_t x,
                          int32_t y, int32_t colour, const ClipRect& clip) {
    drawString(screenView(cv.frame), clip, face4x6(fonts), text, x, y, Ink::Transparent,
               uint8_t(colour));
}

}  // namespace korvel
