// A promise for a long run of edits on a large map (the multi-sector rip): the walls follow the
// sectors in sound blocks, so that an edit that moves the walls above some index renumbers only
// the walls that can name them, and rewrites the wall-to-sector table only from there.
#pragma once

#include <cstdint>
#include <vector>

#include "map/MapStore.h"

namespace korvel {

// While it holds: every sector's walls are one block right after the previous sector's, the
// first at wall 0 and the last ending at wallCount, and each wall's point2 lies in its own block;
// every wall not marked kPassLoneLink is linked both ways with a wall of the sector its
// nextsector names, or not linked at all (nextwall and nextsector -1); wallSector is up to date.
// The edits that keep these (sector deletion, loop insertion, the rip's copies and shape
// completion) then write only what changes. It holds from its making, when the map holds it,
// until it is destroyed; the operation that makes it runs only edits that keep it.
class KeptLayout {
public:
    explicit KeptLayout(MapStore& map);
    ~KeptLayout();
    KeptLayout(const KeptLayout&) = delete;
    KeptLayout& operator=(const KeptLayout&) = delete;
    bool holds() const { return owns_; }

private:
    MapStore& map_;
    bool owns_ = false;  // made the promise, which an outer one may hold already
};

// The walls below `first` whose point2, nextwall or nextsector may name a wall from `first` on
// (or the sector of one), in index order: while a KeptLayout holds, the twins of the walls from
// `first` on and the walls marked kPassLoneLink; else every wall below `first`.
std::vector<int32_t> wallsNamingFrom(const MapStore& map, int32_t first);

}  // namespace korvel
