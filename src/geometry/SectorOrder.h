// Reordering sectors and a sector's walls while keeping the wall layout (each sector's walls one
// block, blocks in sector order, each loop contiguous) and every index that points into it.
#pragma once

#include <cstdint>

#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// moveSectorSp: move a sector to another place in the sector order.
// Moves sector `from` to index `to`, its walls with it. Refused (message 1339) when the wall
// blocks of the sectors in between do not follow one another.
bool moveSectorSp(MapStore& map, MapEvents& events, int32_t from, int32_t to);

// Reorders the walls of sector s so that w comes first: the loop that holds w starting at w,
// then the loops stored after it, then those before it; every link is found again. Refused
// (message 1339) when the sector's loops are not closed runs of its block.
bool setSectorFirstWall(MapStore& map, MapEvents& events, int32_t s, int32_t w);
// setSectorFirstWall for every selected wall, with a progress step each.
void makeSelectedWallsFirst(MapStore& map, MapEvents& events);

}  // namespace korvel
