// Rooms drawn as shipped maps draw them: thin one-sided walls that run out from the room's outer
// loop and turn straight back along themselves (back to their foot, or, as in a corner of a
// notch, to a point between the foot and the tip), thin walls that cross each other and a thin
// wall whose tip touches another's middle. The map check warns of them; nothing in them is a
// structural error.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "base/Mainm.h"
#include "map/MapStore.h"
#include "support/MapBuilder.h"

namespace korvel::test {

// The whole point at `degrees` on a circle, rounded as the transforms' handles are placed.
inline IntPoint onCircle(IntPoint centre, double radius, double degrees) {
    const double a = degrees * 3.141592653589793 / 180;
    return {centre.x + int32_t(std::lround(radius * std::cos(a))),
            centre.y + int32_t(std::lround(radius * std::sin(a)))};
}

// A transform of the map, named for a test's trace; true when it was done.
struct Transform {
    std::string name;
    std::function<bool(MapStore&, MapEvents&)> run;
};

constexpr int32_t kThinWallRoom = 2048;
constexpr int32_t kThinWallRoomWalls = 18;
// What each thin-wall room holds: corners that turn straight back, and crossings (each pair of
// crossing walls found from both of its walls).
constexpr int32_t kThinWallTipsPerRoom = 4;
constexpr int32_t kThinWallCrossingsPerRoom = 8;

// A room of kThinWallRoom units from (x, y) with its thin walls; its left and right sides are one
// wall each, so that rooms side by side share them. Returns the sector.
int32_t addThinWallRoom(MapBuilder& b, int32_t x, int32_t y);

// A point of the room's open floor, clear of its thin walls.
IntPoint thinWallRoomFloor(int32_t x, int32_t y);

// The faults of sector s by kind, as "kind:count " for each kind it has ("spike:4 crossing:4 "
// for a thin-wall room).
std::string sectorFaultCounts(const MapStore& map, int32_t s);
// Those of a thin-wall room as built.
std::string thinWallRoomFaults();

// A room of 2048 units from (0, 0) whose two thin walls come back to their feet on the bottom
// side from one tip at (1000, 1000): the tip is not one wall's alone.
void addThinWallsMeetingAtOneTip(MapBuilder& b);

// Rooms whose corners lie on walls of their own sector, kThinWallRoom units from (x, y); each
// returns its sector. A room crossed from its top side to its bottom side by a thin bar: its one
// loop runs down the bar and straight back up it, through the bar's foot and tip twice, and the
// corners of the way down and of the way back lie on each other's walls.
constexpr int32_t kThinBarRoomWalls = 11;
int32_t addThinBarRoom(MapBuilder& b, int32_t x, int32_t y);
// A room with a square hole turned on its corner, whose lowest corner lies on the middle of the
// room's bottom side. Nothing in it is even a warning.
constexpr int32_t kTouchingHoleRoomWalls = 8;
int32_t addRoomWithTouchingHole(MapBuilder& b, int32_t x, int32_t y);
// A room of 1216 by 1024 units from (x, y) whose one loop goes round a bar of the void 64 units
// wide standing from its top side to its bottom side: the loop runs along the top side past the
// bar and straight back over it, down the bar, along the bottom side under it (on the bottom
// side's wall) and up the bar to the corner it turned back at.
int32_t addRoomAroundBarGap(MapBuilder& b, int32_t x, int32_t y);
// The faults of each as built.
std::string thinBarRoomFaults();
std::string barGapRoomFaults();

// Wall sprites as shipped maps stand them: one on sector s's first corner and one on each of its
// walls with floor beside it and whole points between its ends, a third of the way along (the
// nearest such point there). Each names s; returns how many there are.
int32_t addWallSprites(MapStore& map, int32_t s);

// `cols` thin-wall rooms in a row from (0, 0), neighbours linked.
void buildThinWallRow(MapStore& map, int32_t cols);

// Rows of thin-wall rooms, neighbours linked (left and right), the rows apart.
void buildThinWallGrid(MapStore& map, int32_t cols, int32_t rows);

// A map built as shipped maps are: a row of three thin-wall rooms whose shared walls are masked
// with no masked tile (-1), a one-way wall with none either, sprites in the rooms and two stray
// sprites far outside the map (y = -536870912 and 536870912); the start inside room 0.
void buildShippedLikeMap(MapStore& map);

}  // namespace korvel::test
