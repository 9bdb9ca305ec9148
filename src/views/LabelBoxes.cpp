#include "views/LabelBoxes.h"

#include <algorithm>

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

// Whether the boxes after a box, marked covered before, leave any of its pixels open; its own
// are marked covered too.
bool anyOpen(const ClipRect& c, uint64_t* cover) {
    if (c.x0 > c.x1 || c.y0 > c.y1) return false;
    uint64_t open = 0;
    for (int32_t w = c.x0 / 64; w <= c.x1 / 64; ++w) {
        const uint64_t bits = columnBits(w, c.x0, c.x1);
        uint64_t* words = cover + size_t(c.y0 - kMapViewBottom) * kLabelCoverWords + w;
        for (int32_t row = c.y0; row <= c.y1; ++row, words += kLabelCoverWords) {
            open |= bits & ~*words;
            *words |= bits;
        }
    }
    return open != 0;
}

}  // namespace

void drawLabelBoxes(const Canvas& cv, const Fonts& fonts, const LabelBoxItem* items, int32_t count,
                    uint64_t* cover, uint8_t* shown) {
    if (count <= 0) return;
    std::fill(cover, cover + kLabelCoverSize, uint64_t(0));
    for (int32_t k = count - 1; k >= 0; --k) shown[k] = anyOpen(placeOf(items[k]).cut, cover);
    SmallGlyphMasks masks;
    smallGlyphMasks(fonts, masks);
    // A box that shows at all is drawn whole: drawing only what is left open of it would save
    // writes but cost more than they do.
    for (int32_t k = 0; k < count; ++k) {
        if (!shown[k]) continue;
        const LabelBoxItem& item = items[k];
        const BoxPlace p = placeOf(item);
        drawSmallTextOnBox(cv, masks, std::string_view(item.text, item.length), int32_t(p.left),
                           int32_t(p.bottom), 0, item.colour, p.cut);
    }
}

}  // namespace korvel
