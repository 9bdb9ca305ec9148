// Read-only questions about the map: point in sector or loop (variants that differ in number
// type and in how they answer on edges), sloped floor and ceiling heights, selection extents
// and wall queries. Every walk is clamped to the wall array and bounded, so a damaged ring gives
// some answer instead of a bad read or an endless loop.
#pragma once

#include <cstdint>

#include "base/Mainm.h"
#include "map/MapStore.h"
#include "map/Selection.h"

namespace korvel {

// The walls the point queries walk for a sector: both ends of its range clamped to the wall
// array (a damaged range repeats the last wall rather than reading past it); empty when last <
// first.
struct ClampedWallSpan {
    int32_t first = 0, last = -1;
};
ClampedWallSpan clampedWalls(const MapStore& map, int32_t sector);

// 1 inside, 0 outside by the even-odd rule; points on an edge fall either way.
int32_t pointInSector(const MapStore& map, int32_t px, int32_t py, int32_t sector);
// The same at 1/64 map unit: the query point is in 1/64 units.
int32_t pointInSectorFine(const MapStore& map, int32_t qx, int32_t qy, int32_t sector);
// 1 inside, within 0.001 of an edge or on a wall's start point, else 0.
int32_t pointInSectorOrOnEdge(const MapStore& map, int32_t px, int32_t py, int32_t sector);
// 1 inside or exactly on a wall (its ends included), 0 outside, with no rounding at all: a point
// beside a slanted wall by less than the edge tests' 0.001 is outside here. Where a sprite may be
// put so that the game finds it in the sector; the crossings are isPointInSector's.
int32_t pointInSectorExactly(const MapStore& map, int32_t px, int32_t py, int32_t sector);
// 2 inside, 1 on an edge or on a wall's start point, 0 outside.
int32_t isPointInSector(const MapStore& map, double px, double py, int32_t sector);
// Where isPointInSector can answer 2 at all: within the columns of the walls it walks and below
// their top (a margin above the top keeps the rounding of a wall's height at the point on the
// safe side). Finding it costs a walk of those walls without a distance per wall.
struct SectorReach {
    double minX = 1e300, maxX = -1e300, maxY = -1e300;
    bool mayHoldInside(double px, double py) const {
        return !(px < minX || px > maxX || py > maxY + 1);
    }
};
SectorReach sectorReach(const MapStore& map, int32_t sector);
// 2 inside, 1 on an edge, 0 outside, for the loop that holds the wall.
int32_t isPointInLoop(const MapStore& map, double px, double py, int32_t wall);
// Over the sector's loops: +1 per outer loop and -1 per hole that holds the point; 0 when the
// point is on the edge of more than one loop. 1 means in the sector's area.
int32_t isPointInSectorByLoop(const MapStore& map, double px, double py, int32_t sector);
// 1 when no sector holds the point strictly inside, else 0.
int32_t isPointInVoidZone(const MapStore& map, double px, double py);
// Whether a shown wall starts at p.
bool shownWallStartsAt(const MapStore& map, IntPoint p);
// The sector a start position placed at (x, y) belongs to: of the sectors holding the point
// (pointInSector), the last shown one, else the first hidden one; -1 when none holds it.
int32_t sectorForStart(const MapStore& map, int32_t x, int32_t y);

// Heights of a sloped plane: it passes through the first wall's line at floorz (ceilingz) and
// changes by heinum / 256 per unit of distance from that line.
int32_t getTrueFloorZ(const MapStore& map, int32_t x, int32_t y, int32_t sector);
int32_t getTrueCeilingZ(const MapStore& map, int32_t x, int32_t y, int32_t sector);
// Whether those heights are the same everywhere (the floor's, or the ceiling's): the plane is
// not sloped or has no first line to slope from.
bool surfaceIsLevel(const MapStore& map, int32_t sector, bool ceiling);
// Those heights for many points of one plane: the first wall's line and length are taken once.
// at() gives getTrueFloorZ's (getTrueCeilingZ's) value to the last bit.
struct PlaneHeights {
    bool level = true;
    int32_t base = 0;
    double heinum = 0;
    double a = 0, b = 0, k = 0, length = 1;  // the line's a x + b y + k, and its length
    int32_t at(int32_t x, int32_t y) const {
        if (level) return base;
        const double d = (a * x + b * y + k) / length;
        return wrap32(int64_t(base) + safeFloor(d * heinum / 256));
    }
};
PlaneHeights planeHeights(const MapStore& map, int32_t sector, bool ceiling);
int32_t floorZAtWithLine(const MapStore& map, int32_t x, int32_t y, int32_t sector, int32_t x1,
                         int32_t y1, int32_t x2, int32_t y2);
int32_t ceilingZAtWithLine(const MapStore& map, int32_t x, int32_t y, int32_t sector, int32_t x1,
                           int32_t y1, int32_t x2, int32_t y2);

// With nothing selected the minima stay at 16777216 and the maxima at -16777216 (empty).
struct BoundingBox {
    int32_t minX = 16777216, minY = 16777216, minZ = 16777216;
    int32_t maxX = -16777216, maxY = -16777216, maxZ = -16777216;
};
struct BoundingRect {
    int32_t minX = 16777216, minY = 16777216;
    int32_t maxX = -16777216, maxY = -16777216;
};
BoundingBox getSelectionBoundingBox(const MapStore& map, SelectionMode mode);
BoundingRect getSelectionBoundingRect(const MapStore& map, SelectionMode mode);
IntPoint selectedSpritesCenter2D(const MapStore& map);
struct IntPoint3 {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const IntPoint3&) const = default;
};
IntPoint3 selectedSpritesCenter3D(const MapStore& map);

// The wall whose point2 is w; w itself when the ring does not lead back to w.
int32_t getPrevWall(const MapStore& map, int32_t w);
// Direction from the wall's start to its end, 65536 per turn.
int32_t wallAngle(const MapStore& map, int32_t w);
// 1 when the texture is square: yrepeat / xrepeat x length / 1024; 0 when xrepeat is 0.
float wallTexelScale(const MapStore& map, int32_t w);
// 1 when (x, y) lies on the wall's front side within d and projects onto the wall.
int32_t pointNearWallSegment(const MapStore& map, int32_t w, int32_t x, int32_t y, int32_t d);

}  // namespace korvel
