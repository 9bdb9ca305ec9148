// Reordering sectors and a sector's walls while keeping the wall layout (each sector's walls one
// block, blocks in sector order, each loop contiguous) and every index that points into it.
#pragma once

#include <cstdint>
#include <vector>

#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// moveSectorSp: move a sector to another place in the sector order.
// Moves sector `from` to index `to`, its walls with it. Refused (message 1339) when the wall
// blocks of the sectors in between do not follow one another.
bool moveSectorSp(MapStore& map, MapEvents& events, int32_t from, int32_t to);

// Puts the sectors in the order `order` lists them, by their indices now; a sector not listed
// goes with its walls. Each wall block follows its sector (walls of no sector's range stay, after
// the blocks), and every stored index follows: a link into a wall that went is cut, a point2 into
// one is left on its own wall, the selection counts drop what went. Sprites of a sector that
// went move to its heir (heirOf[s], an index now, or -1 for none) and are returned, with the
// start position's sector likewise, for the caller to place by position; the boolean target
// follows or becomes -2. Refused, the map untouched, when sector ranges share walls or `order`
// names a sector twice or none that exists.
struct SectorsReordered {
    bool done = false;
    std::vector<int32_t> spritesMoved;  // sprites whose sector went
    std::vector<int32_t> wallsUnlinked;  // walls that stay whose twin went, by their new numbers
    bool startMoved = false;
};
SectorsReordered reorderSectors(MapStore& map, MapEvents& events, const std::vector<int32_t>& order,
                                const std::vector<int32_t>& heirOf);

// Reorders the walls of sector s so that w comes first: the loop that holds w starting at w,
// then the loops stored after it, then those before it; every link is found again. Refused
// (message 1339) when the sector's loops are not closed runs of its block.
bool setSectorFirstWall(MapStore& map, MapEvents& events, int32_t s, int32_t w);
// What putting a wall first renumbers besides the sector's own walls and the dragged-wall list:
// every wall of the map, or none, where blocksNamedOnlyByTwins holds for the sectors reordered.
enum class Renumbering : uint8_t { EveryWall, BlockOnly };
// The same but for the links: the walls whose links it cut are marked kPassRelink, for a link
// repair of the caller's that takes in the walls of many sectors at once.
bool putSectorWallFirst(MapStore& map, MapEvents& events, int32_t s, int32_t w,
                        Renumbering renumbering = Renumbering::EveryWall);
// The same keeping every link: each twin is told its wall's new number, nothing is searched for
// again, so a wall left one-sided stays so. Only the block and the twins of its walls are
// written: for a sector whose walls no other wall names but their twins (blocksNamedOnlyByTwins).
bool turnSectorToWall(MapStore& map, MapEvents& events, int32_t s, int32_t w);
// Puts the walls of sector s in another order, keeping every link as turnSectorToWall does: wall
// wallptr + i goes to wallptr + newPlace[i]. The caller keeps each loop a closed run of the
// block. False, nothing changed, when newPlace is not an order of the block's walls.
bool arrangeSectorWalls(MapStore& map, int32_t s, const std::vector<int32_t>& newPlace);
// Whether no wall names a wall in the block of one of these sectors, by point2 or nextwall, but
// the walls of that block and the twins they name back, whose links putting a wall first cuts:
// then it renumbers nothing outside the block.
bool blocksNamedOnlyByTwins(const MapStore& map, const std::vector<int32_t>& sectors);
// setSectorFirstWall for every selected wall, with a progress step each.
void makeSelectedWallsFirst(MapStore& map, MapEvents& events);

}  // namespace korvel
