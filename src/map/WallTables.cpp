/*
 * Moves, clears and reorders the per-object tables of one kind (walls, sectors or sprites) all
 * together through forEachTable, so entries keep sharing an index across tables. Clearing also
 * widens that kind's recordExtent bound, which marks how far entries may be non-zero. Deselection
 * keeps the selected-wall and selected-vertex counts in step with their flags. The pass-mark
 * helpers find or clear one bit of each wall's mark.
 */
#include "map/WallTables.h"

#include <algorithm>
#include <cstring>

namespace korvel {

namespace {

// Moves n entries of every table of a kind from src to dst.
template <typename Kind>
void moveEntries(MapStore& map, int32_t dst, int32_t src, int32_t n) {
    if (n <= 0 || dst == src) return;
    forEachTable<Kind>([&](auto table, TableRole role, const char*) {
        if (!tableFollowsObjects(map, role)) return;
        auto* entries = (map.*table).data();
        // memmove, since source and destination may overlap within the same table when entries
        // shift up or down.
        std::memmove(entries + dst, entries + src, size_t(n) * sizeof(*entries));
    });
}

// Zeroes n entries from `from` of the tables of a kind that start from zero; the records are
// left as they are, and the bound of what may be non-zero takes them in.
template <typename Kind>
void clearEntries(MapStore& map, int32_t from, int32_t n, int32_t& bound, int32_t capacity) {
    if (n <= 0) return;
    // The bound only grows and is capped at the capacity: a bound of 100 with from 90 and n 20
    // becomes 110.
    bound = std::max(bound, std::min(from + n, capacity));
    forEachTable<Kind>([&](auto table, TableRole role, const char*) {
        if (role == TableRole::Records || role == TableRole::Derived) return;
        if (!tableFollowsObjects(map, role)) return;
        auto* entries = (map.*table).data();
        std::memset(static_cast<void*>(entries + from), 0, size_t(n) * sizeof(*entries));
    });
}

}  // namespace

bool wallEnd(const MapStore& map, int32_t w, IntPoint& end) {
    const int32_t p = map.walls[w].point2;
    // When point2 names no wall, this returns false and leaves end untouched.
    if (!isWall(map, p)) return false;
    end = wallStart(map, p);
    return true;
}

void moveWallEntries(MapStore& map, int32_t dst, int32_t src, int32_t n) {
    moveEntries<WallTables>(map, dst, src, n);
}

void clearWallEntries(MapStore& map, int32_t from, int32_t n) {
    clearEntries<WallTables>(map, from, n, map.recordExtent.walls, kMaxWalls);
}

void deselectWallRange(MapStore& map, int32_t from, int32_t n) {
    for (int32_t i = from; i < from + n; ++i) {
        // The counts drop only for flags that were set, so already-deselected walls in the range
        // are harmless.
        if (map.wallSelected[i]) {
            map.wallSelected[i] = 0;
            --map.selectedWallCount;
        }
        if (map.vertexSelected[i]) {
            map.vertexSelected[i] = 0;
            --map.selectedVertexCount;
        }
    }
}

void moveSectorEntries(MapStore& map, int32_t dst, int32_t src, int32_t n) {
    moveEntries<SectorTables>(map, dst, src, n);
}

void clearSectorEntries(MapStore& map, int32_t from, int32_t n) {
    clearEntries<SectorTables>(map, from, n, map.recordExtent.sectors, kMaxSectors);
}

void moveSectorEntry(MapStore& map, int32_t from, int32_t to) {
    if (from == to) return;
    forEachTable<SectorTables>([&](auto table, TableRole, const char*) {
        auto* entries = (map.*table).data();
        // For from 2 and to 5, entries 3 to 5 move down one place and entry 2 lands at 5. The
        // other branch shifts up instead.
        if (from < to)
            std::rotate(entries + from, entries + from + 1, entries + to + 1);
        else
            std::rotate(entries + to, entries + from, entries + from + 1);
    });
}

void moveSpriteEntries(MapStore& map, int32_t dst, int32_t src, int32_t n) {
    moveEntries<SpriteTables>(map, dst, src, n);
}

void clearSpriteEntries(MapStore& map, int32_t from, int32_t n) {
    clearEntries<SpriteTables>(map, from, n, map.recordExtent.sprites, kMaxSprites);
}

int32_t nextMarkedWall(const MapStore& map, int32_t from, uint8_t bit) {
    // Eight marks a step: the passes look past long runs of unmarked walls.
    const uint8_t* marks = map.wallPassMark.data();
    // The bit is copied into all eight bytes, so one AND tests eight walls. The loop stops at the
    // first block with a mark, and the byte loop below finds it; with no mark the result is
    // wallCount.
    const uint64_t bits = 0x0101010101010101u * bit;
    int32_t i = from < 0 ? 0 : from;
    for (; i + 8 <= map.wallCount; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, marks + i, 8);
        if (eight & bits) break;
    }
    for (; i < map.wallCount; ++i)
        if (marks[i] & bit) return i;
    return map.wallCount;
}

void clearPassMarks(MapStore& map, uint8_t bit) {
    for (auto& m : map.wallPassMark) m = uint8_t(m & ~bit);
}

}  // namespace korvel
