// Rooms laid side by side as the game's own maps lay them: one outer loop per room, each side
// shared with the neighbour's and split where the neighbour's is, so that the shared walls link;
// now and then a thin wall running into the room and straight back, a square pillar standing in
// a hole, and a few sprites. The benchmarks compile it in, so it needs only the map model and
// the map builder.
#pragma once

#include <cstdint>

#include "base/Mainm.h"
#include "map/MapStore.h"

namespace korvel::test {

constexpr int32_t kSideBySideRoom = 1024;

// cols x rows rooms of kSideBySideRoom units from (0, 0), row after row: sector r * cols + c is
// the room in column c of row r. Every shared wall is linked.
void buildSideBySideRooms(MapStore& map, int32_t cols, int32_t rows);

}  // namespace korvel::test
