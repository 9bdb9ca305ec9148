// The label boxes of a plan-view frame (sector tags, wall tags, sprite labels) drawn as one
// batch. A box covers the whole of its rectangle, so a box that the boxes after it cover
// altogether would be drawn only to be drawn over: the batch finds those from its last box to its
// first and leaves them out, and of the others the characters that the boxes after them cover
// whole, which leaves the frame as drawing every box in order does.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/FrameBuffer.h"

namespace korvel {

struct Fonts;

// One drawLabelBox: the text centred on the anchor over a box of the colour.
struct LabelBoxItem {
    int64_t ax = 0, ay = 0;
    const char* text = nullptr;
    uint32_t length = 0;
    uint8_t colour = 0;
};

// A word of bits per 64 columns of each row of the map view, the rows of each 64 columns
// together: a box's rows are next to one another.
constexpr int32_t kLabelCoverWords = (kScreenWidth + 63) / 64;
constexpr int32_t kLabelCoverSize = kLabelCoverWords * kMapViewRows;

// Draws the items as drawLabelBox would one after the other. cover: kLabelCoverSize words of
// scratch; cells: count words of scratch.
void drawLabelBoxes(const Canvas& cv, const Fonts& fonts, const LabelBoxItem* items, int32_t count,
                    uint64_t* cover, uint64_t* cells);

}  // namespace korvel
