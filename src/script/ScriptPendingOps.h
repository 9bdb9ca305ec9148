// The editing operations the script built-ins call. Those that change the map run inside the
// run's edit and write and report through it, so that a run rolled back reports nothing.
#pragma once

#include <cstdint>

namespace korvel {

class Document;
class MapEdit;
class ShapeFeed;
struct TileStore;

void flipSelSectors(MapEdit& run, int32_t axis);
void flipSelSprites(MapEdit& run, int32_t axis);
void flipSelVertices(MapEdit& run, int32_t axis);
void cloneSelectedSectors(MapEdit& run);
void cloneSelectedSprites(MapEdit& run);
void cloneSelectedLoops(MapEdit& run);
void skySelect(MapEdit& run, int32_t sector);
void reverseSector(MapEdit& run, int32_t sector);
void reverseLoop(MapEdit& run, int32_t wall);
void cloneLoop(MapEdit& run, int32_t wall);
void extractLoop(MapEdit& run, int32_t wall);
// Cuts along the segment; the shapes it completes go to feed.
void linearCutter(MapEdit& run, ShapeFeed& feed, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t variant);
void cloneSector(MapEdit& run, int32_t sector);
void cloneSprite(MapEdit& run, int32_t sprite);
void shiftSectorTile(const TileStore& tiles, MapEdit& run, int32_t sector, int32_t isCeiling,
                     int32_t dx, int32_t dy);
void alignSprite(MapEdit& run, int32_t sprite);
void splitIsolatedLoops(MapEdit& run, int32_t sector);
void mirrorSelSectors(MapEdit& run, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void moveVertex(MapEdit& run, int32_t wall, int32_t x, int32_t y);
void bindVertex(MapEdit& run, int32_t wall, double squaredDistance);
// Line of sight from (x, y, z) in a sector to another point: 1 reached, 0 blocked.
int32_t scanLine(const Document& doc, const int32_t* from, const int32_t* to);
int32_t isSelfIntersecting(const Document& doc, int32_t wallA, int32_t wallB, int32_t sector);

}  // namespace korvel
