// Maps shaped like the large maps users build, made by the tests themselves. The first is a grid
// of rooms whose shared sides run in collinear pieces with notches, teeth, thin spikes and corners
// a unit or two off the line; rooms with several pillars (square, slanted, concave, in aligned
// rows), islands standing in holes, a hole inside an island; every neighbour linked, heights,
// slopes and sky varying from room to room. The second is a town of about 1000 sectors, the third
// a town of about as many with halls of up to about a hundred walls. The benchmarks compile them
// in, so they need only the map model.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Mainm.h"
#include "map/MapStore.h"

namespace korvel::test {

constexpr int32_t kRealShapedRoom = 4096;

struct RealShapedMap {
    int32_t cols = 0, rows = 0;
    int32_t rooms = 0;  // sectors 0 .. rooms - 1 are the rooms, row after row
};

// cols x rows rooms of kRealShapedRoom units from (0, 0); seed varies the sides and the pillars.
RealShapedMap buildRealShapedMap(MapStore& map, int32_t cols, int32_t rows, uint32_t seed);

// Open floor of room (c, r) where a camera may stand, k = 0..7 round the room between the
// teeth of its sides and its pillars.
IntPoint realShapedOpenPoint(int32_t c, int32_t r, int32_t k);

// A map of about 1000 sectors shaped as users shape theirs rather than as a grid of equal rooms:
// halls, rooms and corridors of many sizes on a bent grid, walls broken into several pieces,
// doorways in otherwise solid walls, staircases of thin steps, pillars and raised platforms in
// the larger rooms, open-air parts under the sky, masked grates, and sprites of every kind.
// Generated from a fixed seed (the raw generator's output only, which the standard fixes); the
// map is expected empty.
struct RealShapedTown {
    std::vector<std::array<double, 2>> inside;  // per sector: a point within it
};
RealShapedTown buildRealShapedTown(MapStore& map);

// A town like the one above, shaped as the largest user maps are: about 1000 sectors, 7000 walls
// and 1300 sprites, most rooms of a few walls but some halls of 40 to 80 walls and one of about
// 110, with pillars and raised platforms; every wall between two sectors is linked both ways.
// Rooms far from the halls and from rippedShape hold thin walls that run out from a corner and
// turn straight back along themselves; about a third of the walls have a texture repeat along
// them that does not follow their length. Generated from a fixed seed (the raw generator's output
// only); the map is expected empty.
struct RealShapedHallTown {
    std::vector<std::array<double, 2>> inside;  // per sector: a point within it
    int32_t largestRoom = -1;                   // the hall with the most walls
    // Five corners of a small shape over the few rooms round one corner of the grid, well away
    // from the largest hall: where a user draws a shape to rip out.
    std::vector<IntPoint> rippedShape;
};
RealShapedHallTown buildRealShapedHallTown(MapStore& map);

}  // namespace korvel::test
