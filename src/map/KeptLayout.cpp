/*
 * Sets up and ends a promise about a MapStore's wall layout, and answers which low walls can refer
 * to higher ones. The constructor checks that the sectors' wall blocks follow one another and keep
 * point2 inside, refreshes wallSector, marks every wall whose link is not two-way with
 * kPassLoneLink and stores the flag and count in map.work. The object that set the flag clears the
 * marks and counts when destroyed. wallsNamingFrom reads those work fields, so its shorter list is
 * given only while such an object lives.
 */
#include "map/KeptLayout.h"

#include <algorithm>

#include "map/WallTables.h"

namespace korvel {

namespace {

// Each sector's block right after the previous one, every point2 inside its own block.
bool blocksFollowSoundly(const MapStore& map) {
    // With no sectors this holds only for an empty wall array.
    int32_t end = 0;
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        const SectorRecord& sec = map.sectors[s];
        if (sec.wallptr != end || sec.wallnum < 1 || end + sec.wallnum > map.wallCount)
            return false;
        end += sec.wallnum;
        for (int32_t w = sec.wallptr; w < end; ++w)
            if (map.walls[w].point2 < sec.wallptr || map.walls[w].point2 >= end) return false;
    }
    return end == map.wallCount;
}

// Linked both ways with a wall of the sector nextsector names, or not linked at all.
bool linkIsTwoWay(const MapStore& map, int32_t w) {
    const WallRecord& r = map.walls[w];
    if (r.nextwall == -1) return r.nextsector == -1;
    return isWall(map, r.nextwall) && r.nextwall != w && map.walls[r.nextwall].nextwall == w &&
           r.nextsector == map.wallSector[r.nextwall];
}

}  // namespace

KeptLayout::KeptLayout(MapStore& map) : map_(map) {
    // When an outer KeptLayout already holds, this one does not own the promise, so only the
    // outermost clears the marks and flags.
    if (map.work.layoutKept || !blocksFollowSoundly(map)) return;
    updateWallSectnums(map);
    int32_t lone = 0;
    for (int32_t w = 0; w < map.wallCount; ++w)
        if (!linkIsTwoWay(map, w)) {
            map.wallPassMark[w] |= kPassLoneLink;
            ++lone;
        }
    map.work.layoutKept = true;
    map.work.loneLinks = lone;
    owns_ = true;
}

KeptLayout::~KeptLayout() {
    if (!owns_) return;
    // The marks are cleared only when some were set.
    if (map_.work.loneLinks > 0) clearPassMarks(map_, kPassLoneLink);
    map_.work.layoutKept = false;
    map_.work.loneLinks = 0;
}

std::vector<int32_t> wallsNamingFrom(const MapStore& map, int32_t first) {
    std::vector<int32_t> walls;
    if (!map.work.layoutKept) {
        for (int32_t w = 0; w < first && w < map.wallCount; ++w) walls.push_back(w);
        return walls;
    }
    // A first of 0 or less has no walls below it.
    if (first <= 0) return walls;
    for (int32_t w = first; w < map.wallCount; ++w) {
        const int32_t twin = map.walls[w].nextwall;
        if (twin >= 0 && twin < first) walls.push_back(twin);
    }
    if (map.work.loneLinks > 0)
        for (int32_t w = nextMarkedWall(map, 0, kPassLoneLink); w < first;
             w = nextMarkedWall(map, w + 1, kPassLoneLink))
            walls.push_back(w);
    // A wall can be the twin of several walls and also be marked, so the list is sorted and
    // duplicates are dropped.
    std::sort(walls.begin(), walls.end());
    walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
    return walls;
}

}  // namespace korvel
