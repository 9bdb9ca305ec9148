/*
 * Sorts walls into vertical x slabs. build finds the walls' x range, then picks a slab count whose
 * entries stay near eight per wall. It lays each wall's place into every slab it covers with a
 * count, a prefix sum and a fill. near then maps an x to one slab's run of places.
 */
#include "map/EdgeSlabs.h"

#include <algorithm>
#include <cmath>

namespace korvel {

void EdgeSlabs::build(const WallRecord* walls, int32_t wallCount, int32_t first, int32_t last) {
    std::vector<int32_t> list;
    // A range outside the walls gives an empty list, so the slabs are cleared rather than read
    // past the walls.
    if (wallCount > 0 && first >= 0 && last < wallCount)
        for (int32_t w = first; w <= last; ++w) list.push_back(w);
    build(walls, wallCount, list);
}

void EdgeSlabs::build(const WallRecord* walls, int32_t wallCount, std::span<const int32_t> list) {
    list_.assign(list.begin(), list.end());
    slabs_ = 0;
    start_.clear();
    entries_.clear();
    if (wallCount <= 0 || list.empty()) return;
    const auto n = int32_t(list.size());
    auto endOf = [&](int32_t w) {
        const int32_t p = walls[w].point2;
        // A point2 outside the walls is clamped to the nearest wall, so a broken link still gives
        // an end that can be read.
        return walls[p < 0 ? 0 : (p >= wallCount ? wallCount - 1 : p)].x;
    };
    int64_t lo = INT64_MAX, hi = INT64_MIN;
    for (const int32_t w : list) {
        lo = std::min<int64_t>(lo, std::min(walls[w].x, endOf(w)));
        hi = std::max<int64_t>(hi, std::max(walls[w].x, endOf(w)));
    }
    minX_ = lo;
    // One more than the span, so that hi maps to the last slab and never past it: lo 0, hi 99 and
    // 4 slabs give width 100 and (99*4)/100 = 3.
    width_ = hi - lo + 1;
    from_.resize(size_t(n));
    to_.resize(size_t(n));
    // A wall as long as the stretch is wide lands in every slab; past a few entries per wall the
    // slabs are made wider, down to one slab that holds every wall once.
    int32_t slabs = std::clamp(n / 2, 1, 32768);
    for (;;) {
        int64_t total = 0;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t w = list[size_t(i)];
            const int64_t a = std::min(walls[w].x, endOf(w)), b = std::max(walls[w].x, endOf(w));
            from_[size_t(i)] = int32_t((a - lo) * slabs / width_);
            to_[size_t(i)] = int32_t((b - lo) * slabs / width_);
            total += to_[size_t(i)] - from_[size_t(i)] + 1;
        }
        if (slabs == 1 || total <= 8 * int64_t(n) + 64) {
            slabs_ = slabs;
            entries_.resize(size_t(total));
            break;
        }
        slabs = std::max(1, slabs / 4);
    }
    start_.assign(size_t(slabs_) + 1, 0);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t k = from_[size_t(i)]; k <= to_[size_t(i)]; ++k) ++start_[size_t(k) + 1];
    for (int32_t k = 0; k < slabs_; ++k) start_[size_t(k) + 1] += start_[size_t(k)];
    std::vector<int32_t> fill(start_.begin(), start_.end() - 1);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t k = from_[size_t(i)]; k <= to_[size_t(i)]; ++k)
            entries_[size_t(fill[size_t(k)]++)] = i;
}

std::span<const int32_t> EdgeSlabs::near(double x) const {
    // Written as negated tests, so that a NaN x, which fails every comparison, is turned away too.
    if (slabs_ == 0 || !(x >= double(minX_)) || !(x < double(minX_ + width_))) return {};
    const int64_t at = int64_t(std::floor(x)) - minX_;
    const auto k = size_t(at * slabs_ / width_);
    return {entries_.data() + start_[k], entries_.data() + start_[k + 1]};
}

}  // namespace korvel
