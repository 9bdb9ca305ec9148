// Rip operations: cutting a drawn shape out of one sector, or out of every sector it covers.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/ShapeFeed.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"
#include "map/SectorOverlap.h"

namespace korvel {

// Cuts sector `shape` out of sector `target`: both go, and the newest sectors are the part of
// target inside the shape and the part outside it (in that order, where both exist), keeping
// target's walls' looks and its planes. Refused, the map as it was, for a sector given twice or
// outside the map, a damaged one (message 1570 names it), a sector beside the two whose link into
// them is not given back (message 1590), parts that would not cover target (message 1591), no
// room for the parts, or Esc. A target the shape holds wholly is its own part, as it was. Where
// given, partsOffSlope is told how many parts could not keep target's slope (dressRipParts).
bool ripSectors(MapStore& map, MapEvents& events, ShapeFeed& feed, int32_t target, int32_t shape,
                int32_t* partsOffSlope = nullptr);
// Cuts the newest sector out of every shown sector whose area it overlaps (sectorsRipCuts).
// Each cut sector is replaced by its inside and outside parts, the first in its place and the
// other after the map's sectors, the parts keeping its walls' looks and its planes (a sector the
// cutter holds wholly is its one part, as it was, every wall kept); the cutter
// goes; vertices of neighbouring parts left one unit apart by rounding are welded. Every other
// sector, hidden ones and those that only touch the cutter among them, keeps its number, first
// wall, wall order, points and fields: only its links to what went change, to the parts that
// face it now or to none, and a wall of it is split where a part's free wall runs back along
// it, at that wall's ends, so that the piece between links with the part. The progress bar and
// the messages name the cutter by cutterName, its number as the user knows it (its index when
// -1). Refused, the map as it was, when the cutter or a shown sector whose outline meets it is
// damaged (message 1570 names it), when a sector beside those it takes has a link into them
// that is not given back (message 1590), when the parts of a sector would not cover it (message
// 1591), without room for the parts, or when Esc stops it between two sectors. Where given,
// partsOffSlope is told how many parts could not keep their sector's slope (dressRipParts).
bool multiSectorRip(MapStore& map, MapEvents& events, ShapeFeed& feed, int32_t cutterName = -1,
                    int32_t* partsOffSlope = nullptr);

// The sectors the rip of `cutter` without a target cuts: the shown sectors whose area it
// overlaps, in index order.
std::vector<int32_t> sectorsRipCuts(const MapStore& map, int32_t cutter);
std::vector<int32_t> sectorsRipCuts(const MapStore& map, int32_t cutter,
                                    const SectorShapes& shapes);

}  // namespace korvel
