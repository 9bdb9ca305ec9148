// What the parts of a ripped room keep of it: a wall that runs along one of the room's walls keeps
// that wall's look, a wall along the cutter alone takes the cutter's, and a sloped floor or
// ceiling keeps its plane.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Mainm.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// A sector as it stood before the rip took it: its record and its walls with their end points,
// in block order (the first is its first wall).
struct SectorOutline {
    struct Wall {
        WallRecord record;
        IntPoint from, to;
    };
    SectorRecord sector{};
    std::vector<Wall> walls;
};
SectorOutline outlineOf(const MapStore& map, int32_t s);

// Gives each part of `room` its walls' looks and its planes. A part's wall whose two ends are
// those of a wall of the room keeps every field of that wall. One that runs along a wall of the
// room takes that wall's look, and one that runs along the cutter alone the cutter's wall's;
// their horizontal repeat is squared when `square` is set, else shared by length. A part of a
// sloped room turns to the wall that lies as the room's first wall lay (its heights then follow
// the room's plane), its links kept.
void dressRipParts(MapStore& map, MapEvents& events, const std::vector<int32_t>& parts,
                   const SectorOutline& room, const SectorOutline& cutter, bool square);

// How far apart two points lie.
double lengthOf(IntPoint p, IntPoint q);

// The horizontal repeat of a piece `part` units long of a wall `whole` units long whose repeat
// was `repeat`: its share by length, never 0 where the wall's was not.
uint8_t repeatShare(uint8_t repeat, double part, double whole);

}  // namespace korvel
