// Rebuilding the 3D view's cached surfaces of one object after its attributes changed, so the
// live view shows the change without preparing the whole scene again.
#pragma once

#include <cstdint>

namespace korvel {

class Document;
struct TileStore;
struct View3DState;

// The floor and ceiling of a sector.
void refresh3dSectorPlanes(View3DState& view3d, Document& doc, const TileStore& tiles,
                           int32_t sector);
// A wall, and its twin.
void refresh3dWall(View3DState& view3d, Document& doc, const TileStore& tiles, int32_t wall);
void refresh3dSprite(View3DState& view3d, Document& doc, const TileStore& tiles, int32_t sprite);
// A sector with its walls and sprites, and with its neighbours when asked.
void refresh3dSector(View3DState& view3d, Document& doc, const TileStore& tiles, int32_t sector,
                     bool withNeighbours);

}  // namespace korvel
