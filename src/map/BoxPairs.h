// The pairs of boxes that meet among many: the candidates of the searches for crossing walls. A
// grid over the boxes hands out each meeting pair once, in the cell where the corner of their
// common part lies; boxes too big for the grid are paired with every box.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace korvel {

struct Box64 {
    int64_t x0, y0, x1, y1;  // corners, x0 <= x1 and y0 <= y1
    bool meets(const Box64& o) const {
        return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
};

class BoxPairs {
public:
    // Calls pair(i, j) once for every two boxes i != j that meet (touching counts). `budget`
    // counts the pairs looked at; when it runs out the search stops and the answer is false.
    template <typename Pair>
    bool forEach(std::span<const Box64> boxes, int64_t& budget, Pair&& pair) {
        const int32_t n = int32_t(boxes.size());
        if (n <= kSmall) {
            budget -= int64_t(n) * (n - 1) / 2;
            if (budget < 0) return false;
            for (int32_t i = 0; i < n; ++i)
                for (int32_t j = i + 1; j < n; ++j)
                    if (boxes[size_t(i)].meets(boxes[size_t(j)])) pair(i, j);
            return true;
        }
        layOut(boxes);
        for (int32_t c = 0; c < cells_ * cells_; ++c) {
            const int32_t a = start_[size_t(c)], b = start_[size_t(c) + 1];
            budget -= int64_t(b - a) * (b - a - 1) / 2;
            if (budget < 0) return false;
            for (int32_t p = a; p < b; ++p)
                for (int32_t q = p + 1; q < b; ++q) {
                    const int32_t i = members_[size_t(p)], j = members_[size_t(q)];
                    const Box64& u = boxes[size_t(i)];
                    const Box64& v = boxes[size_t(j)];
                    if (u.meets(v) && cellOf(std::max(u.x0, v.x0), std::max(u.y0, v.y0)) == c)
                        pair(i, j);
                }
        }
        for (const int32_t i : big_) {
            budget -= n;
            if (budget < 0) return false;
            for (int32_t j = 0; j < n; ++j)
                if (j != i && (!isBig_[size_t(j)] || j > i) &&
                    boxes[size_t(i)].meets(boxes[size_t(j)]))
                    pair(i, j);
        }
        return true;
    }

private:
    static constexpr int32_t kSmall = 64;
    static constexpr int64_t kMostCells = 16;  // a box over more cells than this is paired alone

    int32_t cellOf(int64_t x, int64_t y) const {
        return int32_t((y - y0_) / h_) * cells_ + int32_t((x - x0_) / w_);
    }

    void layOut(std::span<const Box64> boxes) {
        const int32_t n = int32_t(boxes.size());
        x0_ = y0_ = INT64_MAX;
        int64_t x1 = INT64_MIN, y1 = INT64_MIN;
        for (const Box64& b : boxes) {
            x0_ = std::min(x0_, b.x0), y0_ = std::min(y0_, b.y0);
            x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
        }
        cells_ = std::max(1, int32_t(std::sqrt(double(n))));
        w_ = (x1 - x0_) / cells_ + 1;
        h_ = (y1 - y0_) / cells_ + 1;
        start_.assign(size_t(cells_) * cells_ + 1, 0);
        isBig_.assign(size_t(n), 0);
        big_.clear();
        auto cover = [&](const Box64& b, auto&& each) {
            const int64_t cx0 = (b.x0 - x0_) / w_, cx1 = (b.x1 - x0_) / w_;
            const int64_t cy0 = (b.y0 - y0_) / h_, cy1 = (b.y1 - y0_) / h_;
            for (int64_t y = cy0; y <= cy1; ++y)
                for (int64_t x = cx0; x <= cx1; ++x) each(int32_t(y) * cells_ + int32_t(x));
        };
        auto tooBig = [&](const Box64& b) {
            return ((b.x1 - x0_) / w_ - (b.x0 - x0_) / w_ + 1) *
                       ((b.y1 - y0_) / h_ - (b.y0 - y0_) / h_ + 1) >
                   kMostCells;
        };
        for (int32_t i = 0; i < n; ++i) {
            if (tooBig(boxes[size_t(i)])) {
                isBig_[size_t(i)] = 1;
                big_.push_back(i);
                continue;
            }
            cover(boxes[size_t(i)], [&](int32_t c) { ++start_[size_t(c) + 1]; });
        }
        for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        members_.resize(size_t(start_.back()));
        fill_.assign(start_.begin(), start_.end() - 1);
        for (int32_t i = 0; i < n; ++i)
            if (!isBig_[size_t(i)])
                cover(boxes[size_t(i)],
                      [&](int32_t c) { members_[size_t(fill_[size_t(c)]++)] = i; });
    }

    int64_t x0_ = 0, y0_ = 0, w_ = 1, h_ = 1;
    int32_t cells_ = 1;
    std::vector<int32_t> start_, members_, fill_, big_;
    std::vector<uint8_t> isBig_;
};

}  // namespace korvel
