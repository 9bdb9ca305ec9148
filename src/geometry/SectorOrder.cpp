/*
 * Reorders sectors and walls while every stored index follows. reorderSectors keeps, drops and
 * permutes whole sectors; moveSectorSp moves one sector's block to another place;
 * putSectorWallFirst, turnSectorToWall and arrangeSectorWalls reorder walls inside one block. Each
 * one first moves the records, through reorderWallBlock or permuteEntries, and then rewrites
 * point2, nextwall, nextsector, the move list and sprite sector numbers through the same mapping.
 * putSectorWallFirst cuts the block's links and marks its walls with kPassRelink, so
 * relinkMarkedWalls has to run after it, as setSectorFirstWall does.
 */
#include "geometry/SectorOrder.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "base/MessageNumbers.h"
#include "base/ValueConv.h"
#include "geometry/SectorDeletion.h"
#include "geometry/WallLinks.h"
#include "map/ProgressScope.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

// Every stored wall index follows a reordering of the walls.
template <typename F>
void renumberWallIndices(MapStore& map, F newIndex) {
    // point2 is rewritten on every wall, but nextwall only where it is set, so an unlinked -1
    // stays -1.
    for (int32_t i = 0; i < map.wallCount; ++i) {
        WallRecord& r = map.walls[i];
        r.point2 = wrapToInt16(newIndex(r.point2));
        if (r.nextwall >= 0) r.nextwall = wrapToInt16(newIndex(r.nextwall));
    }
    renumberMoveList(map, newIndex);
}

// Writes every table of a kind through the stash so that entry i moves to newIndex[i] (for the
// first `count` entries; entries whose new index is negative are dropped).
template <typename Kind, int32_t kCapacity>
void permuteEntries(MapStore& map, int32_t count, const std::vector<int32_t>& newIndex) {
    // Each table is copied to the stash before any entry is written, so entries can land in any
    // order without overwriting one that has not moved yet. With newIndex {1,0}, slot 1 gets old
    // entry 0 and slot 0 gets old entry 1, both read from the stash.
    uint8_t* stash = map.work.stash.data();
    forEachTable<Kind>([&](auto table, TableRole role, const char*) {
        if (!tableFollowsObjects(map, role)) return;
        auto* entries = (map.*table).data();
        constexpr size_t size = sizeof(*entries);
        static_assert(size * kCapacity <= size_t(MapWorkspace::kStashBytes),
                      "the stash holds one table at a time");
        std::memcpy(stash, entries, size * size_t(count));
        for (int32_t i = 0; i < count; ++i)
            if (newIndex[size_t(i)] >= 0)
                std::memcpy(entries + newIndex[size_t(i)], stash + size * size_t(i), size);
    });
}

}  // namespace

// order lists the surviving sectors in their new order, and sectors missing from it are dropped
// with their walls. heirOf names the sector whose new place a dropped sector's sprites and start
// take. When order names a non-sector or names one twice, or when two ranges share a wall, done
// stays false and nothing changes.
SectorsReordered reorderSectors(MapStore& map, MapEvents& events, const std::vector<int32_t>& order,
                                const std::vector<int32_t>& heirOf) {
    SectorsReordered result;
    const int32_t sectors = map.sectorCount, walls = map.wallCount;
    std::vector<int32_t> newSector(size_t(sectors), -1);
    for (size_t k = 0; k < order.size(); ++k) {
        const int32_t s = order[k];
        if (!isSector(map, s) || newSector[size_t(s)] >= 0) return result;
        newSector[size_t(s)] = int32_t(k);
    }
    // Which sector's range holds each wall; a wall two ranges claim would belong to both.
    std::vector<int32_t> owner(size_t(walls), -1);
    // Ranges are clamped to the wall array. With 10 walls, a wallptr of 8 and a wallnum of 5 give
    // walls 8 to 9.
    const auto rangeOf = [&](int32_t s) {
        const int32_t first = std::clamp<int32_t>(map.sectors[s].wallptr, 0, walls);
        return std::pair{first, std::clamp<int32_t>(first + map.sectors[s].wallnum, first, walls)};
    };
    for (int32_t s = 0; s < sectors; ++s) {
        const auto [first, end] = rangeOf(s);
        for (int32_t w = first; w < end; ++w) {
            if (owner[size_t(w)] >= 0) return result;
            owner[size_t(w)] = s;
        }
    }
    // A range that starts outside the walls owns none and keeps its start.
    std::vector<int32_t> newWall(size_t(walls), -1), newFirst(order.size(), -1);
    // Walls are numbered by the new sector order, and walls of dropped sectors stay -1. Walls no
    // range owns are kept after all of them. Sector 0 on walls 0-2 and sector 1 on walls 3-4, with
    // order {1,0}, give walls 3,4 → 0,1 and 0,1,2 → 2,3,4, and newFirst {0,2}.
    int32_t kept = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const auto [first, end] = rangeOf(order[k]);
        const int32_t start = map.sectors[order[k]].wallptr;
        // A start outside 0..walls leaves newFirst at -1, so that sector keeps its stored wallptr
        // later.
        if (start >= 0 && start <= walls) newFirst[k] = kept;
        for (int32_t w = first; w < end; ++w) newWall[size_t(w)] = kept++;
    }
    for (int32_t w = 0; w < walls; ++w)
        if (owner[size_t(w)] < 0) newWall[size_t(w)] = kept++;
    // Every refusal comes before this line; from here on the map changes.
    result.done = true;

    // Dropped sectors lose their selection before their entries are discarded, so the selection
    // counts stay right.
    for (int32_t s = 0; s < sectors; ++s) {
        if (newSector[size_t(s)] >= 0) continue;
        if (map.sectorSelected[s]) {
            map.sectorSelected[s] = 0;
            --map.selectedSectorCount;
        }
        const auto [first, end] = rangeOf(s);
        deselectWallRange(map, first, end - first);
    }
    for (int32_t w = 0; w < walls; ++w) {
        if (newWall[size_t(w)] < 0) continue;
        WallRecord& r = map.walls[w];
        // A point2 that names a dropped wall is pointed at the wall itself.
        if (r.point2 >= 0 && r.point2 < walls)
            r.point2 = wrapToInt16(newWall[size_t(r.point2)] >= 0 ? newWall[size_t(r.point2)]
                                                                   : newWall[size_t(w)]);
        // A link is cut when its twin wall or its next sector is dropped, and the wall's new index
        // is reported in wallsUnlinked.
        const bool twinGone = r.nextwall >= 0 && r.nextwall < walls && newWall[size_t(r.nextwall)] < 0;
        const bool sectorGone =
            r.nextsector >= 0 && r.nextsector < sectors && newSector[size_t(r.nextsector)] < 0;
        if (twinGone || sectorGone) {
            r.nextwall = -1;
            r.nextsector = -1;
            result.wallsUnlinked.push_back(newWall[size_t(w)]);
            continue;
        }
        if (r.nextwall >= 0 && r.nextwall < walls) r.nextwall = wrapToInt16(newWall[size_t(r.nextwall)]);
        if (r.nextsector >= 0 && r.nextsector < sectors)
            r.nextsector = int16_t(newSector[size_t(r.nextsector)]);
    }
    renumberMoveList(map, [&](int32_t v) { return v >= 0 && v < walls ? newWall[size_t(v)] : -1; });
    // The records are moved only after their indices were rewritten. The tail is then cleared
    // because old slots past kept still hold entries.
    permuteEntries<WallTables, kMaxWalls>(map, walls, newWall);
    map.wallCount = kept;
    clearWallEntries(map, kept, walls - kept);

    // Where a sector's sprites, the start and the target go: its new place, or its heir's.
    const auto follow = [&](int32_t s, bool& moved) {
        if (s < 0 || s >= sectors) return s;
        if (newSector[size_t(s)] >= 0) return newSector[size_t(s)];
        moved = true;
        const int32_t heir = size_t(s) < heirOf.size() ? heirOf[size_t(s)] : -1;
        return heir >= 0 && heir < sectors ? newSector[size_t(heir)] : -1;
    };
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        bool moved = false;
        map.sprites[k].sectnum = int16_t(follow(map.sprites[k].sectnum, moved));
        if (moved) result.spritesMoved.push_back(k);
    }
    map.startSector = int16_t(follow(map.startSector, result.startMoved));
    // A dropped boolean target becomes -2 and does not follow any heir.
    if (map.booleanTargetSector >= 0 && map.booleanTargetSector < sectors) {
        const int32_t t = newSector[size_t(map.booleanTargetSector)];
        map.booleanTargetSector = t >= 0 ? t : -2;
    }
    permuteEntries<SectorTables, kMaxSectors>(map, sectors, newSector);
    map.sectorCount = int32_t(order.size());
    // wallptr is set after the sector entries are permuted, so newFirst[k] goes to the sector now
    // at k.
    for (size_t k = 0; k < order.size(); ++k)
        if (newFirst[k] >= 0) map.sectors[k].wallptr = wrapToInt16(newFirst[k]);
    clearSectorEntries(map, map.sectorCount, sectors - map.sectorCount);
    updateWallSectnums(map);
    events.objectsRenumbered();
    map.spriteStacksValid = 0;
    return result;
}

// Every sector from lo to hi must have its block inside the array and directly follow the one
// before it. Otherwise the status line reports a damaged map and nothing changes.
bool moveSectorSp(MapStore& map, MapEvents& events, int32_t from, int32_t to) {
    if (!isSector(map, from) || !isSector(map, to)) return false;
    if (from == to) return true;
    const int32_t lo = std::min(from, to), hi = std::max(from, to);
    for (int32_t k = lo; k <= hi; ++k) {
        const bool follows = k == hi || map.sectors[k + 1].wallptr ==
                                            map.sectors[k].wallptr + map.sectors[k].wallnum;
        if (!blockInArray(map, k) || !follows) {
            events.statusMessage(kMsgDamagedMap);
            return false;
        }
    }
    const int32_t f = map.sectors[from].wallptr, fn = map.sectors[from].wallnum;
    const int32_t t = map.sectors[to].wallptr, tn = map.sectors[to].wallnum;
    const int32_t first = map.sectors[lo].wallptr;
    const int32_t end = map.sectors[hi].wallptr + map.sectors[hi].wallnum;
    const bool up = from < to;
    auto newWall = [=](int32_t i) -> int32_t {
        if (i < first || i >= end) return i;
        // With from=1 on walls 3-4 (fn=2) and to=2 on walls 5-7 (tn=3), moving up: walls 3,4 → 6,7
        // and walls 5,6,7 → 3,4,5.
        if (i >= f && i < f + fn) return up ? i + (t + tn - f - fn) : t + (i - f);
        return up ? i - fn : i + fn;
    };
    // The moved sector takes index to, and the sectors between the two shift one step toward
    // from's old place.
    auto newSector = [=](int32_t k) -> int32_t {
        if (k == from) return to;
        if (up && k > from && k <= to) return k - 1;
        if (!up && k >= to && k < from) return k + 1;
        return k;
    };

    // The wall indices and the sector indices are renumbered separately, each through its own
    // mapping.
    reorderWallBlock(map, first, end - first, newWall);
    renumberWallIndices(map, newWall);
    for (int32_t i = 0; i < map.wallCount; ++i)
        if (map.walls[i].nextsector >= 0)
            map.walls[i].nextsector = int16_t(newSector(map.walls[i].nextsector));
    for (int32_t k = 0; k < map.spriteCount; ++k)
        if (map.sprites[k].sectnum >= 0)
            map.sprites[k].sectnum = int16_t(newSector(map.sprites[k].sectnum));
    if (map.startSector >= 0) map.startSector = int16_t(newSector(map.startSector));
    if (map.booleanTargetSector >= 0) map.booleanTargetSector = newSector(map.booleanTargetSector);

    // The sectors that shifted move their wallptr by fn. The moved sector then starts at t+tn-fn
    // going up, which is 5+3-2=6 in the example above, or at t going down.
    moveSectorEntry(map, from, to);
    if (up) {
        for (int32_t k = from; k < to; ++k)
            map.sectors[k].wallptr = wrapToInt16(map.sectors[k].wallptr - fn);
    } else {
        for (int32_t k = to + 1; k <= from; ++k)
            map.sectors[k].wallptr = wrapToInt16(map.sectors[k].wallptr + fn);
    }
    map.sectors[to].wallptr = wrapToInt16(up ? t + tn - fn : t);

    updateWallSectnums(map);
    events.objectsRenumbered();
    map.spriteStacksValid = 0;
    return true;
}

// The links cut by putSectorWallFirst come back only through the relink pass over the marked
// walls.
bool setSectorFirstWall(MapStore& map, MapEvents& events, int32_t s, int32_t w) {
    if (!putSectorWallFirst(map, events, s, w)) return false;
    relinkMarkedWalls(map, events);
    return true;
}

namespace {

// putSectorWallFirst, handing the block's new order to `renumber`.
template <typename Renumber>
bool putWallFirst(MapStore& map, MapEvents& events, int32_t s, int32_t w, Renumber renumber,
                  bool keepLinks = false) {
    // The loop holding w is rotated so that w sits at p. The loops stored after it follow, and the
    // loops before it go last. With p=10, num=6, loops 10-12 and 13-15, and w=14: 14,15,13 →
    // 10,11,12 and 10,11,12 → 13,14,15.
    if (!isSector(map, s)) return false;
    if (!blockInArray(map, s)) {
        events.statusMessage(kMsgDamagedMap);
        return false;
    }
    const int32_t p = map.sectors[s].wallptr, num = map.sectors[s].wallnum;
    if (w < p || w >= p + num) return false;

    // The stored loop that holds w: a loop begins where the previous wall does not lead on.
    int32_t loopStart = w;
    while (loopStart > p && map.walls[loopStart - 1].point2 == loopStart) --loopStart;
    int32_t loopEnd = w;
    while (loopEnd + 1 < p + num && map.walls[loopEnd].point2 == loopEnd + 1) ++loopEnd;
    const int32_t len = loopEnd - loopStart + 1;
    const int32_t after = p + num - 1 - loopEnd;  // walls of the loops stored after it

    // Unless keepLinks is set, every link of the block is cut. A twin is cleared only where it
    // names its wall back.
    for (int32_t i = p; i < p + num && !keepLinks; ++i)
        if (map.walls[i].nextwall >= 0) {
            const int32_t t = map.walls[i].nextwall;
            if (isWall(map, t) && t != i && map.walls[t].nextwall == i) {
                map.walls[t].nextwall = -1;
                map.walls[t].nextsector = -1;
            }
            map.walls[i].nextwall = -1;
            map.walls[i].nextsector = -1;
        }

    auto newWall = [=](int32_t i) -> int32_t {
        if (i < p || i >= p + num) return i;
        if (i >= loopStart && i <= loopEnd) return p + (i - w + len) % len;
        if (i > loopEnd) return p + len + (i - loopEnd - 1);
        return p + len + after + (i - p);
    };
    reorderWallBlock(map, p, num, newWall);
    renumber(p, num, newWall);
    // With keepLinks the links stay as renumber left them, and no wall is marked.
    if (keepLinks) return true;

    // The block's walls and the wall just after the block are marked for relinking.
    for (int32_t i = p; i < p + num; ++i) map.wallPassMark[i] |= kPassRelink;
    if (p + num < map.wallCount) map.wallPassMark[p + num] |= kPassRelink;
    return true;
}

}  // namespace

bool putSectorWallFirst(MapStore& map, MapEvents& events, int32_t s, int32_t w,
                        Renumbering renumbering) {
    // EveryWall rewrites indices on every wall. The narrower pass rewrites only the block's own
    // point2 and nextwall and the move list, so walls outside the block keep the indices they
    // stored.
    return putWallFirst(map, events, s, w, [&](int32_t p, int32_t num, auto newWall) {
        if (renumbering == Renumbering::EveryWall) {
            renumberWallIndices(map, newWall);
            return;
        }
        for (int32_t i = p; i < p + num; ++i) {
            WallRecord& r = map.walls[i];
            r.point2 = wrapToInt16(newWall(r.point2));
            if (r.nextwall >= 0) r.nextwall = wrapToInt16(newWall(r.nextwall));
        }
        renumberMoveList(map, newWall);
    });
}

namespace {

// After the walls of block p..p+num-1 changed places by newWall, the indices stored in the block
// and in the twins of its walls follow; a twin is told only where it names its wall back.
template <typename F>
void renumberBlockAndTwins(MapStore& map, int32_t p, int32_t num, F newWall) {
    const auto inBlock = [&](int32_t i) { return i >= p && i < p + num; };
    // Read before any twin is written: two walls naming one twin must not read each other's.
    std::vector<std::pair<int32_t, int32_t>> told;
    for (int32_t i = p; i < p + num; ++i) {
        WallRecord& r = map.walls[i];
        r.point2 = wrapToInt16(newWall(r.point2));
        if (inBlock(r.nextwall)) {
            r.nextwall = wrapToInt16(newWall(r.nextwall));
        } else if (isWall(map, r.nextwall)) {
            const int32_t back = map.walls[r.nextwall].nextwall;
            // back is the twin's stored index for this wall. newWall(back)==i confirms that the
            // twin named the wall that now sits at i.
            if (inBlock(back) && newWall(back) == i) told.push_back({r.nextwall, i});
        }
    }
    for (const auto& [twin, wall] : told) map.walls[twin].nextwall = wrapToInt16(wall);
    renumberMoveList(map, newWall);
}

}  // namespace

// The links are kept: block-internal nextwall values follow the new order, and outside twins that
// name a moved wall are told its new index.
bool turnSectorToWall(MapStore& map, MapEvents& events, int32_t s, int32_t w) {
    return putWallFirst(
        map, events, s, w,
        [&](int32_t p, int32_t num, auto newWall) { renumberBlockAndTwins(map, p, num, newWall); },
        true);
}

// newPlace[k] is the new offset of the block's k-th wall and must use each of 0..num-1 once, or
// false is returned with nothing changed. {2,0,1} moves p to p+2, p+1 to p and p+2 to p+1.
bool arrangeSectorWalls(MapStore& map, int32_t s, const std::vector<int32_t>& newPlace) {
    if (!isSector(map, s) || !blockInArray(map, s)) return false;
    const int32_t p = map.sectors[s].wallptr, num = map.sectors[s].wallnum;
    if (int32_t(newPlace.size()) != num) return false;
    std::vector<uint8_t> taken(size_t(num), 0);
    for (const int32_t k : newPlace) {
        if (k < 0 || k >= num || taken[size_t(k)]) return false;
        taken[size_t(k)] = 1;
    }
    const auto newWall = [&](int32_t i) {
        return i >= p && i < p + num ? p + newPlace[size_t(i - p)] : i;
    };
    reorderWallBlock(map, p, num, newWall);
    renumberBlockAndTwins(map, p, num, newWall);
    return true;
}

// The listed blocks must lie in the array and share no wall. No wall may have a point2 into a
// listed block other than its own, and a nextwall into one must be answered back. Walls outside
// every listed block count as well.
bool blocksNamedOnlyByTwins(const MapStore& map, const std::vector<int32_t>& sectors) {
    std::vector<int32_t> blockOf(size_t(map.wallCount), -1);
    for (const int32_t s : sectors) {
        if (!isSector(map, s) || !blockInArray(map, s)) return false;
        const int32_t p = map.sectors[s].wallptr, n = map.sectors[s].wallnum;
        for (int32_t i = p; i < p + n; ++i) {
            if (blockOf[size_t(i)] >= 0) return false;
            blockOf[size_t(i)] = s;
        }
    }
    const auto elsewhere = [&](int32_t w, int32_t t) {
        return isWall(map, t) && blockOf[size_t(t)] >= 0 && blockOf[size_t(t)] != blockOf[size_t(w)];
    };
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const WallRecord& r = map.walls[w];
        if (elsewhere(w, r.point2)) return false;
        // elsewhere checks isWall first, so the twin is read only through a valid index.
        if (elsewhere(w, r.nextwall) && map.walls[r.nextwall].nextwall != w) return false;
    }
    return true;
}

// The count comes first so the progress scope knows its total. Only a mark of exactly 1 counts,
// and a step is taken even when the wall has no sector. The scan runs over indices while each call
// reorders that sector's block.
void makeSelectedWallsFirst(MapStore& map, MapEvents& events) {
    int32_t total = 0;
    for (int32_t i = 0; i < map.wallCount; ++i)
        if (map.wallSelected[i] == 1) ++total;
    ProgressScope progress(events, total);
    for (int32_t i = 0; i < map.wallCount; ++i) {
        if (map.wallSelected[i] != 1) continue;
        const int32_t s = sectorOfWall(map, i);
        if (s >= 0) setSectorFirstWall(map, events, s, i);
        progress.step();
    }
}

}  // namespace korvel
