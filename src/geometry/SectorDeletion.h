// Removing sectors and loops while keeping the wall layout (each sector's walls one block, blocks
// in sector order, each loop contiguous) and every index that points into it: point2, nextwall,
// nextsector, wallptr, sprite sectnum and every per-object table with the selection counts.
#pragma once

#include <cstdint>

#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// Whether the wall range of stored sector s lies inside the wall array.
bool blockInArray(const MapStore& map, int32_t s);

// Removes sector s and its walls, sprites untouched (their sector numbers are the caller's
// business). The block is taken from the neighbours' ranges, so a damaged wallptr or wallnum
// of s does not spread. Returns the number of walls removed.
int32_t deleteSectorCore(MapStore& map, MapEvents& events, int32_t s);
// deleteSectorWos: delete the sector "without sprites", that is, keeping them.
// Deletes sector s and keeps its sprites, which are given a sector by position.
bool deleteSectorWos(MapStore& map, MapEvents& events, int32_t s);
// What deleteSectorWos does to the sprites after deleteSectorCore(s): sector numbers above s move
// down, and the sprites left with s (its own, and the next sector's) are placed anew.
void placeSpritesAfterDeletion(MapStore& map, int32_t s);
// Deletes sector s with its sprites.
bool deleteSector(MapStore& map, MapEvents& events, int32_t s);

enum class LoopDeletion : uint8_t { Refused, Loop, Sector };
// Deletes the loop that holds w from its sector; when it is the sector's only loop, the sector
// goes (its sprites kept). Refused (message 1339) when the loop is not a closed, contiguous run
// of its sector's walls.
LoopDeletion deleteLoop(MapStore& map, MapEvents& events, int32_t w);

}  // namespace korvel
