// The primitives through which the wall array's numbering changes: inserting a wall or a vertex,
// removing a vertex (removing a wall is geometry/WallRemoval.h). They move every per-wall table with
// the records, renumber every stored wall index, keep the rings closed and both sides of a
// two-sided wall in step, and remove sectors and loops that become degenerate.
//
// None of them takes the undo snapshot: the command that calls them does, first.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Mainm.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// Inserts a wall w+1 starting at (x, y) after w in w's loop; both pieces become one-sided (the
// former twin too). The new wall copies w's record and hidden state but is not selected.
// Refused with a status message when the map or w's sector is full.
bool insertWallAfter(MapStore& map, MapEvents& events, int32_t w, int32_t x, int32_t y);

// A wall to insert after `wall` (numbered as before any insertion), starting at `at`.
struct WallInsertion {
    int32_t wall;
    IntPoint at;
};
// insertWallAfter for each insertion in turn, all in one pass over the walls (a cut puts many
// vertices into a large map): the map ends as those calls leave it. Only for a map where that is
// plain to see; otherwise (walls repeated or out of range, no room, sector ranges out of order or
// overlapping, a wall's sector not the range that holds it, a list of moved walls) nothing is
// changed and the answer is false, for the caller to insert one by one.
bool insertWallsAfter(MapStore& map, const std::vector<WallInsertion>& order);

// Splits w at (x, y), and its twin with it, relinking the halves. Refused with a status message
// without room for the new walls; refused silently when (x, y) is an end point of the wall.
bool insertVertex(MapStore& map, MapEvents& events, int32_t w, int32_t x, int32_t y,
                  bool autoWallSquare);

// Removes the vertex at the start of v: every wall that starts there goes and the walls that
// ended there are relinked. Ends with no move marks.
bool deleteVertex(MapStore& map, MapEvents& events, int32_t v);

}  // namespace korvel
