// Filling the 3D cache from the whole map, and rewriting one object's entries after an edit.
// Only reads the map: floors and ceilings are cut in a working map of their own, so the map, its
// flags and its undo state stay exactly as they were.
#pragma once

#include <cstdint>
#include <functional>

#include "view3d/Scene3d.h"
#include "view3d/Surfaces3d.h"

namespace korvel {

// The counts the preparation shows while it cuts floors, one sector a pass from the last.
struct PrepareCounts3d {
    int32_t sectorsLeft = 0;  // sectors not yet taken, the current one among them
    int32_t completed = 0;    // sectors whose floor and ceiling were cut to the end
    int32_t givenUp = 0;      // sectors left without floor and ceiling
    int32_t wallsLeft = 0;    // walls of the sectors not yet taken
};

// Fills the cache, the slot tables, the per-sector counts and the selection carried into the
// view, and resets the adaptive update. pass is called with the counts at the start of every
// pass over the floors, and once more when no sector is left.
PrepareCounts3d prepareScene3d(Scene3d& scene, const SurfaceSource& src, double camAngle,
                               const std::function<void(const PrepareCounts3d&)>& pass = {});

// Rebuilds the face sprites behind the static entries for the camera's heading.
void buildFaceSpritePolygons3d(Scene3d& scene, const SurfaceSource& src, double camAngle);

// The refreshes of edited objects; each returns false when the cache had no room for what the
// object now needs (its entries are then blank).
bool refreshSectorPlanes3d(Scene3d& scene, const SurfaceSource& src, int32_t sector);
bool refreshWall3d(Scene3d& scene, const SurfaceSource& src, int32_t wall);
bool refreshSprite3d(Scene3d& scene, const SurfaceSource& src, int32_t sprite, double camAngle);
bool refreshSector3d(Scene3d& scene, const SurfaceSource& src, int32_t sector,
                     bool withNeighbours, double camAngle);

}  // namespace korvel
