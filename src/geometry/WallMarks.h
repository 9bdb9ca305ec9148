// The wall move marks that tell a drag which end points move: the walls around one vertex, or
// around every selected vertex or every end of a selected wall.
#pragma once

#include <cstdint>
#include <vector>

#include "map/MapStore.h"

namespace korvel {

// findMovWalls: find the walls that move when the vertex at the start of `wall` moves.
// Clears the marks of all walls, switches to one mark per wall and marks the walls at the vertex
// at the start of `wall`, found by turning about the point through the loops and the twin links:
// StartPoint on a wall that starts there, EndPoint on one that ends there, BothPoints on one
// that does both.
void findMovWalls(MapStore& map, int32_t wall);
// The same for every selected vertex.
void findMovingWallsByVertices(MapStore& map);
// The same for both ends of every selected wall, so that a dragged wall takes the walls that
// meet it along.
void findMovingWallsBySelectedWalls(MapStore& map);
// The walls whose start point the marks move (StartPoint or BothPoints), in index order.
std::vector<int32_t> wallsWithMovingStart(const MapStore& map);
// What wallsWithMovingStart gives after findMovWalls(map, wall), found by the turn about the
// vertex alone: the marks are neither read nor written.
std::vector<int32_t> wallsWithMovingStartAt(const MapStore& map, int32_t wall);

}  // namespace korvel
