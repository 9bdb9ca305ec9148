// What the parts of a ripped room keep of it: a wall that runs along one of the room's walls keeps
// that wall's look, a wall along the cutter alone takes the cutter's, a part that is the whole
// room keeps its walls as they were, a part starts where the room's first wall lies, and a sloped
// floor or ceiling keeps its plane.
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

// Gives each part of `room` its walls' looks and its planes. The parts' walls are named by no
// wall but their twins, as the rip leaves them.
// - A part's wall whose two ends are those of a wall of the room keeps every field of that wall.
//   One that runs along a wall of the room takes that wall's look, and one that runs along the
//   cutter alone the cutter's wall's; their horizontal repeat is squared when `square` is set,
//   else shared by length. A wall along neither outline (a piece the rounding of the cut left
//   off both) keeps the look of the room's first wall, which the boolean operations give a
//   wall of neither operand, squared when `square` is set.
// - A part whose walls are the room's, each from and to the same points, takes the room's order
//   of walls back: its first wall, its loops in their order.
// - Any other part that has a wall along the room's first wall, the same way, in its outer loop
//   starts at it: at the piece that starts where the first wall starts, else the one nearest to
//   it. So floors and ceilings aligned to the first wall keep their look.
// - A part of a sloped room otherwise turns to the wall that lies as the room's first wall lay;
//   its heights then follow the room's planes, exactly where its first wall lies parallel to the
//   room's, else as closely as the game's slopes can. Where that would put its floor above its
//   ceiling at a corner where the room's nearest ground had none (a corner rounding left outside
//   a wedge, or one where a fitted slope crosses), the floor goes down and the ceiling up to the
//   heights of that ground, as far as the worst such corner needs.
// Returns how many parts of a sloped room could not keep its slope: those with no wall lying as
// the room's first wall lay, whose planes are only the closest the game's slopes allow.
int32_t dressRipParts(MapStore& map, MapEvents& events, const std::vector<int32_t>& parts,
                      const SectorOutline& room, const SectorOutline& cutter, bool square);

// Whether the parts made of sector `room` of `map`, sectors `from` on of `parts`, cover it: their
// areas add up to its own, but for what rounding the crossings to whole points may move. A
// crossing lies within a unit of the wall of the room it splits and the parts share the cut
// between them, so the areas may differ by a strip a unit wide along the room's walls: what may
// be lost is measured against the room alone, however long the cutter's outline. No part at all
// never covers it.
bool ripPartsCover(const MapStore& parts, int32_t from, const MapStore& map, int32_t room);

// The horizontal repeat of a piece `part` units long of a wall `whole` units long whose repeat
// was `repeat`: its share by length, never 0 where the wall's was not.
uint8_t repeatShare(uint8_t repeat, double part, double whole);

}  // namespace korvel
