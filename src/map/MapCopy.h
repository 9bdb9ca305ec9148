// The copy an edit inside an operation keeps of everything the operation can change, so that a
// refusal halfway leaves the map exactly as it was without touching the user's undo snapshot.
// Only MapEdit uses it.
//
// It holds only the part of each table that can differ from zero: records below the record
// extent (records above it are zero) and the other tables up to their last non-zero entry, so
// its cost follows the size of the map, not the capacity of the store. Its storage is handed on
// to the next copy, so that operations run again and again (a script's loop) copy the map
// into memory that is already there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "map/MapStore.h"

namespace korvel {

class MapCopy {
public:
    // Without records, the copy keeps every table but the records themselves (for a change of
    // marks, which leaves the records alone). AboveCounts keeps only the records from each kind's
    // count up, for an operation that first only appends: the records below the counts are left
    // to keepRecordsBelowCounts, which must come before anything may write them.
    enum class Records : uint8_t { Kept, Left, AboveCounts };
    explicit MapCopy(const MapStore& map, Records records = Records::Kept);
    ~MapCopy();
    MapCopy(MapCopy&&) = default;
    MapCopy& operator=(MapCopy&&) = delete;
    // Takes in the records below the counts the copy was taken at, from the map as it is now.
    void keepRecordsBelowCounts(const MapStore& map);
    // Puts the map back as it was when the copy was taken.
    void restore(MapStore& map) const;

private:
    // Per table in forEachObjectTable order: how many entries were kept, and where their bytes
    // begin in bytes_.
    struct Kept {
        int32_t count = 0;  // -1: not kept, nor put back
        size_t at = 0;
        size_t size = 0;
        int32_t first = 0;                  // the entries kept are first .. first + count - 1
        size_t belowAt = 0, belowSize = 0;  // entries 0 .. first - 1, once taken in
    };
    std::vector<Kept> tables_;
    std::vector<uint8_t> bytes_;
    std::unique_ptr<MapScalars> scalars_;
};

}  // namespace korvel
