// What a rip may change and what it must leave, checked on the map before and after it: which
// sectors it cuts, where their parts stand, and what became of the sectors it did not cut. The
// rip is run as the user runs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Mainm.h"
#include "map/MapStore.h"
#include "support/DrawingRig.h"

namespace korvel::test {

// The rip without a target as the user makes it: the rip mode of the boolean-target selection,
// the target picked outside every sector, the shape drawn corner by corner and closed with Ctrl
// held. With a target sector, the rip of that sector alone.
void ripDrawnShape(DrawingRig& r, const std::vector<IntPoint>& corners, int32_t target = -2);

// The sectors a cutter with these corners cuts, as the map stands without it.
std::vector<int32_t> sectorsCut(const MapStore& map, const std::vector<IntPoint>& cutter);
// The sectors the rip of selected room r cuts, by their numbers before it: the command moves the
// room to the end first, and the others after it down one place.
std::vector<int32_t> sectorsCutByRoom(const MapStore& map, int32_t r);

// The parts of the cut sectors in the map the rip left: each first part in its sector's place,
// the others after the sectors the map had before the cutter.
std::vector<int32_t> partsLeft(const MapStore& map, const std::vector<int32_t>& cut, int32_t kept);
// The same after the rip of room r: the sectors above it one lower.
std::vector<int32_t> partsLeftByRoom(const MapStore& map, const std::vector<int32_t>& cut,
                                     int32_t r, int32_t sectorsBefore);

// What the rip changed of the sectors it did not cut, as text (empty when nothing): each keeps
// its number (less one above `removed`, the cutter's place before the rip), its fields and flags,
// its first wall and wall order, its walls with theirs; a wall is split only where a corner of a
// part lies inside it, each piece with the wall's fields and a share by length of its repeat, and
// a piece of it then linked with a part.
// Each link stays to the same wall of the same sector, or, where the twin went, goes to a part's
// wall along the same two points or to none; a wall that had no link gets none. The sprites
// standing in them stay as they were.
std::string untouchedChanges(const MapStore& before, const MapStore& after,
                             const std::vector<int32_t>& cut, int32_t removed);

// The walls of the parts whose two ends are those of a wall of a cut sector, the same way round,
// that do not keep every field of that wall, as text (empty when each does).
std::string keptWallChanges(const MapStore& before, const MapStore& after,
                            const std::vector<int32_t>& cut, const std::vector<int32_t>& parts);

// What lay in one of the watched sectors before (those a rip cuts) and lies in no sector after,
// sampled on a grid of `step` units over their box, as text (empty when nothing).
std::string groundLost(const MapStore& before, const MapStore& after,
                       const std::vector<int32_t>& watched, int32_t step);

}  // namespace korvel::test
