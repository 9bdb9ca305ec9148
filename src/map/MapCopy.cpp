#include "map/MapCopy.h"

#include <algorithm>
#include <cstring>

namespace korvel {

namespace {

// One past the last entry below `to` with a non-zero byte, or `from` when there is none from
// there up.
template <typename T, int32_t N>
int32_t usedLength(const FixedArray<T, N>& a, int32_t from = 0, int32_t to = N) {
    static constexpr size_t kChunk = 4096;
    static const uint8_t zeros[kChunk] = {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(a.data());
    const size_t floor = sizeof(T) * size_t(from);
    size_t end = sizeof(T) * size_t(to);
    while (end > floor) {
        const size_t begin = end - floor > kChunk ? end - kChunk : floor;
        if (std::memcmp(bytes + begin, zeros, end - begin) != 0) {
            while (bytes[end - 1] == 0) --end;
            return int32_t((end + sizeof(T) - 1) / sizeof(T));
        }
        end = begin;
    }
    return from;
}

template <typename T, int32_t N>
int32_t extentOf(const MapScalars& s, const FixedArray<T, N>&) {
    if constexpr (N == kMaxSectors)
        return std::max(s.recordExtent.sectors, s.sectorCount);
    else if constexpr (N == kMaxWalls)
        return std::max(s.recordExtent.walls, s.wallCount);
    else
        return std::max(s.recordExtent.sprites, s.spriteCount);
}

template <typename T, int32_t N>
int32_t countOf(const MapScalars& s, const FixedArray<T, N>&) {
    if constexpr (N == kMaxSectors)
        return s.sectorCount;
    else if constexpr (N == kMaxWalls)
        return s.wallCount;
    else
        return s.spriteCount;
}

// Storage of copies that ended, kept for the next ones; two are in use at a time when an
// operation backs up inside another.
constexpr size_t kSpareStorage = 4;

std::vector<std::vector<uint8_t>>& spareStorage() {
    thread_local std::vector<std::vector<uint8_t>> spare;
    return spare;
}

}  // namespace

MapCopy::MapCopy(const MapStore& map, Records records)
    : scalars_(std::make_unique<MapScalars>(map)) {
    auto& spare = spareStorage();
    if (!spare.empty()) {
        bytes_ = std::move(spare.back());
        spare.pop_back();
        bytes_.clear();
    }
    forEachObjectTable([&](auto table, TableRole role, const char*) {
        const auto& a = map.*table;
        using Entry = std::remove_cvref_t<decltype(a[0])>;
        constexpr int32_t n = std::remove_cvref_t<decltype(a)>::size();
        if (role == TableRole::Records && records == Records::Left) {
            tables_.push_back({-1, bytes_.size(), 0});
            return;
        }
        // Records above the extent are zero by the store's own rule; other tables are looked at.
        int32_t end =
            role == TableRole::Records ? std::clamp(extentOf(map, a), 0, n) : usedLength(a);
        int32_t first = 0;
        if (role == TableRole::Records && records == Records::AboveCounts) {
            // A store made afresh counts everything as in use: what lies above the counts is
            // looked at, since reading zeros costs less than copying them.
            first = std::clamp(countOf(map, a), 0, end);
            end = usedLength(a, first, end);
        }
        const auto* from = reinterpret_cast<const uint8_t*>(a.data() + first);
        const size_t size = size_t(end - first) * sizeof(Entry);
        tables_.push_back({end - first, bytes_.size(), size, first});
        bytes_.insert(bytes_.end(), from, from + size);
    });
}

void MapCopy::keepRecordsBelowCounts(const MapStore& map) {
    size_t i = 0;
    forEachObjectTable([&](auto table, TableRole, const char*) {
        Kept& kept = tables_[i++];
        if (kept.first == 0 || kept.belowSize != 0) return;
        const auto& a = map.*table;
        const auto* from = reinterpret_cast<const uint8_t*>(a.data());
        kept.belowAt = bytes_.size();
        kept.belowSize = size_t(kept.first) * sizeof(a[0]);
        bytes_.insert(bytes_.end(), from, from + kept.belowSize);
    });
}

MapCopy::~MapCopy() {
    auto& spare = spareStorage();
    if (bytes_.capacity() != 0 && spare.size() < kSpareStorage) spare.push_back(std::move(bytes_));
}

void MapCopy::restore(MapStore& map) const {
    size_t i = 0;
    // Whatever the operation wrote lies below the extent it left (records) or anywhere in the
    // smaller tables: zero that part of each table past what was kept, then copy the kept part.
    const MapScalars after = static_cast<const MapScalars&>(map);
    forEachObjectTable([&](auto table, TableRole role, const char*) {
        auto& a = map.*table;
        using Entry = std::remove_cvref_t<decltype(a[0])>;
        constexpr int32_t n = std::remove_cvref_t<decltype(a)>::size();
        const Kept& kept = tables_[i++];
        if (kept.count < 0) return;
        const int32_t written =
            role == TableRole::Records ? std::clamp(extentOf(after, a), 0, n) : n;
        const int32_t end = kept.first + kept.count;
        if (written > end)
            std::memset(static_cast<void*>(a.data() + end), 0,
                        size_t(written - end) * sizeof(Entry));
        if (kept.size != 0)
            std::memcpy(static_cast<void*>(a.data() + kept.first), bytes_.data() + kept.at,
                        kept.size);
        if (kept.belowSize != 0)
            std::memcpy(static_cast<void*>(a.data()), bytes_.data() + kept.belowAt, kept.belowSize);
    });
    static_cast<MapScalars&>(map) = *scalars_;
}

}  // namespace korvel
