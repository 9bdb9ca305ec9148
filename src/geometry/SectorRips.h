// Rip operations: cutting a drawn shape out of one sector, or out of every sector it covers.
#pragma once

#include <cstdint>

#include "geometry/ShapeFeed.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// Cuts sector `shape` out of sector `target`: both go, and the newest sectors are the part of
// target inside the shape and the part outside it (in that order, where both exist). Refused,
// the map as it was, for a sector given twice or outside the map, a damaged one (message 1570
// names it), no room for the parts, or Esc.
bool ripSectors(MapStore& map, MapEvents& events, ShapeFeed& feed, int32_t target, int32_t shape);
// Cuts the newest sector out of every shown sector whose outline it overlaps or touches; every
// other sector, hidden ones among them, keeps its number, walls, links and fields. Each cut
// sector is replaced by its inside and outside parts, the first in its place and the other after
// the map's sectors; the cutter goes; vertices of neighbouring parts left one unit apart by
// rounding are welded, and only the parts' walls are linked and squared. The progress bar and
// the messages name the cutter by cutterName, its number as the user knows it (its index when
// -1). Refused, the map as it was, when a sector it would cut (or the cutter) is damaged (message
// 1570 names it), without room for the parts, or when Esc stops it between two sectors.
bool multiSectorRip(MapStore& map, MapEvents& events, ShapeFeed& feed, int32_t cutterName = -1);

}  // namespace korvel
