// Maps shaped like the large maps users build, made by the tests themselves. The first is a grid
// of rooms whose shared sides run in collinear pieces with notches, teeth, thin spikes and corners
// a unit or two off the line; rooms with several pillars (square, slanted, concave, in aligned
// rows), islands standing in holes, a hole inside an island; every neighbour linked, heights,
// slopes and sky varying from room to room. The second is a town of about 1000 sectors. The
// benchmarks compile them in, so they need only the map model.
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

}  // namespace korvel::test
