// A batch of label boxes must leave the screen as drawing them one after another literally does,
// however they are stacked, cut at the edges of the map view or left out under later ones.
#include "views/LabelBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/PlanViewRig.h"
#include "ui/Text.h"
#include "views/PlanFrame.h"

namespace korvel::test {
namespace {

// A label box done literally: its box filled pixel by pixel, cut to the map view, then the text
// drawn over it in colour 0 by the clipped text drawer.
void literalLabel(PlanViewRig& rig, const LabelBoxItem& item) {
    if (item.length == 0) return;
    const int64_t length = item.length, half = int64_t(2.5 * double(length));
    const int64_t left = item.ax - half;
    for (int64_t y = std::max<int64_t>(item.ay - 4, kMapViewBottom);
         y <= std::min<int64_t>(item.ay + 3, kMapViewTop); ++y)
        for (int64_t x = std::max<int64_t>(left, 0);
             x <= std::min<int64_t>(left + 5 * length, kScreenRight); ++x)
            rig.px(int32_t(x), int32_t(y)) = item.colour;
    drawSmallTextMapClipped(rig.frame().cv, rig.fonts, std::string(item.text, item.length),
                            int32_t(left + 1), int32_t(item.ay - 3), 0);
}

// Rounds of random batches with texts of up to maxLength characters, each drawn as a batch and
// box by box.
void checkBatches(uint32_t seed, int32_t rounds, int32_t maxLength) {
    std::mt19937 rng(seed);
    const auto pick = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    };
    for (int32_t round = 0; round < rounds; ++round) {
        // Crowds around a few spots, as the labels of stacked sprites are, and loose ones that
        // reach past every edge of the map view.
        std::vector<std::string> texts;
        std::vector<LabelBoxItem> items;
        const int32_t count = pick(1, 300);
        texts.reserve(size_t(count));
        for (int32_t k = 0; k < count; ++k) {
            std::string text;
            for (int32_t n = pick(0, maxLength); n > 0; --n) text += char(pick(0, 255));
            texts.push_back(text);
            const bool crowd = pick(0, 3) != 0;
            int32_t ax = pick(-150, 950), ay = pick(100, 610);
            if (crowd) {
                ax = 300 + pick(0, 3) * 40;
                ax += pick(-6, 6);
                ay = 350 + pick(-5, 5);
            }
            items.push_back({ax, ay, texts.back().data(), uint32_t(texts.back().size()),
                             uint8_t(pick(1, 255))});
        }
        PlanViewRig batch, inTurn;
        batch.paint();
        inTurn.paint();
        std::vector<uint64_t> cover(kLabelCoverSize);
        std::vector<uint64_t> shown(items.size());
        drawLabelBoxes(batch.frame().cv, batch.fonts, items.data(), count, cover.data(),
                       shown.data());
        for (const LabelBoxItem& item : items) literalLabel(inTurn, item);
        ASSERT_EQ(batch.frameBuffer.screen, inTurn.frameBuffer.screen) << "round " << round;
        EXPECT_TRUE(batch.guardsIntact());
    }
}

TEST(LabelBoxes, ABatchDrawsWhatTheBoxesInTurnDraw) {
    checkBatches(48, 40, 40);
}

// Labels longer than the characters a batch tells apart one by one are drawn whole.
TEST(LabelBoxes, LongLabelsInABatchDrawWhatTheyDrawInTurn) {
    checkBatches(49, 12, 90);
}

}  // namespace
}  // namespace korvel::test
