// Whether sectors lie over one another: the map check compares the walls of one sector at a
// time, so a room drawn over another, or across it, is found here.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "map/MapStore.h"
#include "map/WallRanges.h"

namespace korvel {

// The sectors whose area shares ground with sector s's: one crosses, lies inside, contains or
// covers part of the other. Touching along a wall or at a point is not sharing. In index order;
// none when s is not a sector with closed loops, and a sector whose loops do not close is never
// listed. A sector's area is what its loops enclose by the even-odd rule, as the game takes it;
// a wall two sectors share counts by the side of it each sector lies on.
std::vector<int32_t> sectorsOverlapping(const MapStore& map, int32_t s);

// The sectors whose outline meets sector s's: they share ground, or a wall or corner of one
// touches a wall or corner of the other. Every other sector is tried by those of its walls
// whose ends can be read, so a damaged one is listed too when what can be read of it meets s
// (its area taken by the even-odd rule of those walls). In index order; nothing at all when s is
// not a sector whose range holds closed rings of its own walls.
std::optional<std::vector<int32_t>> sectorsMeeting(const MapStore& map, int32_t s);

// Which sectors are sound, with their boxes, found in one pass over the walls: for a caller that
// asks both questions above of one map, which then pass over it once.
struct SectorShapes {
    std::vector<uint8_t> sound;
    std::vector<WallBox> boxes;
};
SectorShapes sectorShapesOf(const MapStore& map);
std::vector<int32_t> sectorsOverlapping(const MapStore& map, int32_t s, const SectorShapes& shapes);
std::optional<std::vector<int32_t>> sectorsMeeting(const MapStore& map, int32_t s,
                                                   const SectorShapes& shapes);

}  // namespace korvel
