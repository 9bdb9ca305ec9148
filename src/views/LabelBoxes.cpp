#include "views/LabelBoxes.h"

#include <algorithm>
#include <bit>

#include "base/Mainm.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// The bits of columns c0..c1 (inclusive) that fall in word w of a row.
uint64_t columnBits(int32_t w, int32_t c0, int32_t c1) {
    const int32_t lo = std::max(c0 - 64 * w, 0), hi = std::min(c1 - 64 * w, 63);
    if (lo > hi) return 0;
    const uint64_t upTo = hi == 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1;
    return upTo & ~((uint64_t(1) << lo) - 1);
}

// The pixels of a box are those of drawLabelBox: its rectangle of 5 x length + 1 columns from
// `left` and 8 rows from `bottom` around the anchor, cut to the map view, in the box's colour
// with the text's ink in colour 0.
struct BoxPlace {
    int64_t left, bottom;
    ClipRect cut;  // the rectangle's part in the map view, empty when none
};

inline BoxPlace placeOf(const LabelBoxItem& item) {
    // floor(2.5 x length), as drawLabelBox takes it.
    const int64_t length = item.length;
    const int64_t half = 5 * length / 2;
    const int64_t left = item.ax - half, right = left + 5 * length;
    const int64_t bottom = item.ay - 4;
    BoxPlace p{left, bottom, {1, 1, 0, 0}};
    if (length == 0 || left > kScreenRight) return p;
    p.cut = {int32_t(std::max<int64_t>(left, 0)),
             int32_t(std::max<int64_t>(bottom, kMapViewBottom)),
             int32_t(std::min<int64_t>(right, kScreenRight)),
             int32_t(std::min<int64_t>(bottom + 7, kMapViewTop))};
    return p;
}

// The bits of columns 0..n of a word.
uint64_t bitsUpTo(int32_t n) {
    return n >= 63 ? ~uint64_t(0) : (uint64_t(2) << n) - 1;
}

// Which cells of a box (as drawSmallTextOnBox names them) have a column in `open`, the box's
// open columns from its left edge on (bit j for column left + j): a box of at most 12 characters
// fits in the word.
uint64_t cellsOfColumns(uint64_t open, uint32_t length) {
    // Bit 5 i + 1 of `any` tells whether cell i's columns 5 i + 1 .. 5 i + 5 have an open one.
    const uint64_t any = open | open >> 1 | open >> 2 | open >> 3 | open >> 4;
    // Four cells at a time: their bits, five apart, brought together by one product, whose
    // partial products land on distinct bits and so carry nothing into the four.
    uint64_t cells = 0;
    for (int32_t g = 0; g < 3; ++g) {
        const uint64_t spaced = (any >> (20 * g + 1)) & 0x8421;
        cells |= ((spaced * 0x1111) >> 12 & 0xF) << (4 * g);
    }
    cells = (cells & ~uint64_t(1)) | ((open & 0x3F) != 0 ? 1 : 0);
    return cells & ((uint64_t(1) << length) - 1);
}

// Which cells of a box the boxes after it, marked covered before, leave any pixel open in; its
// own pixels are marked covered too. All bits for a box of more than 64 characters with any
// pixel open.
uint64_t openCells(const BoxPlace& p, uint32_t length, uint64_t* cover) {
    const ClipRect& c = p.cut;
    if (c.x0 > c.x1 || c.y0 > c.y1) return 0;
    uint64_t fromLeft = 0;  // open columns of a box of at most 12 characters
    uint64_t cells = 0;
    const bool narrow = length <= 12;
    for (int32_t w = c.x0 / 64; w <= c.x1 / 64; ++w) {
        const uint64_t bits = columnBits(w, c.x0, c.x1);
        uint64_t* words = cover + size_t(w) * kMapViewRows + size_t(c.y0 - kMapViewBottom);
        uint64_t open = 0;
        const int32_t rows = c.y1 - c.y0 + 1;
        auto mark = [&](int32_t n) {
            for (int32_t k = 0; k < n; ++k) {
                open |= bits & ~words[k];
                words[k] |= bits;
            }
        };
        // Most boxes lie whole in the map view: their eight rows go without a count.
        if (rows == 8)
            mark(8);
        else
            mark(rows);
        if (narrow) {
            // The word's column 0 is the box's column `shift` (the box's columns lie within
            // 0..60, so a shift of 64 or more in either direction leaves nothing).
            const int64_t shift = 64 * int64_t(w) - p.left;
            if (shift >= 0 && shift < 64) fromLeft |= open << shift;
            if (shift < 0 && shift > -64) fromLeft |= open >> -shift;
            continue;
        }
        // One step per open cell: its bit, then past its last column.
        while (open != 0) {
            const int64_t x = 64 * int64_t(w) + std::countr_zero(open);
            const int64_t cell = x <= p.left ? 0 : (x - p.left - 1) / 5;
            if (cell >= 64) return ~uint64_t(0);
            cells |= uint64_t(1) << cell;
            const int64_t end = p.left + 5 * cell + 5 - 64 * int64_t(w);
            open &= ~bitsUpTo(int32_t(std::min<int64_t>(end, 63)));
        }
    }
    if (narrow) return cellsOfColumns(fromLeft, length);
    return length > 64 && cells != 0 ? ~uint64_t(0) : cells;
}

}  // namespace

void drawLabelBoxes(const Canvas& cv, const Fonts& fonts, const LabelBoxItem* items, int32_t count,
                    uint64_t* cover, uint64_t* cells) {
    if (count <= 0) return;
    std::fill(cover, cover + kLabelCoverSize, uint64_t(0));
    for (int32_t k = count - 1; k >= 0; --k)
        cells[k] = openCells(placeOf(items[k]), items[k].length, cover);
    SmallGlyphMasks masks;
    smallGlyphMasks(fonts, masks);
    // Of a box that shows at all, the characters are drawn that show at least in part; the
    // rest of it is drawn over after.
    for (int32_t k = 0; k < count; ++k) {
        if (cells[k] == 0) continue;
        const LabelBoxItem& item = items[k];
        const BoxPlace p = placeOf(item);
        drawSmallTextOnBox(cv, masks, std::string_view(item.text, item.length), int32_t(p.left),
                           int32_t(p.bottom), 0, item.colour, p.cut, cells[k]);
    }
}

}  // namespace korvel
