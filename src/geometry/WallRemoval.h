// Removing a wall: alone, closing its loop over the gap, or with its twin, and the cutting of a
// link on both sides that every removal starts with. Like the other primitives they move every
// per-wall table with the records, renumber every stored wall index, and remove the sectors and
// loops that become degenerate; none takes the undo snapshot.
#pragma once

#include <cstdint>

#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// Cuts w's link, and its twin's when the twin points back, so no one-way link is left.
void unlinkBothSides(MapStore& map, int32_t w);

// deleteWallSng: delete a single wall, not its twin (deleteWall takes both).
// Removes wall w alone, closing its loop over the gap. A sector left with two walls or fewer,
// and a loop left with fewer than three, go too; so does a sector that loses its outer loop
// that way and has no area left.
bool deleteWallSng(MapStore& map, MapEvents& events, int32_t w);

// Moves both end points of w (and the walls meeting there) to its midpoint unless skipMerge is
// set, then removes w and its twin.
bool deleteWall(MapStore& map, MapEvents& events, int32_t w, bool skipMerge);

}  // namespace korvel
