/*
 * Rebuilds the cached 3D surfaces of one sector's planes, one wall, one sprite or one sector after
 * its attributes change. Each public function passes a rebuild lambda to refresh. refresh marks
 * the view invalid so it is redrawn, rebuilds only when a prepared scene exists, and reports
 * through the status line when the scene has no room. The sprite and sector rebuilds use the
 * camera angle read at the time of the call.
 */
#include "commands/Refresh3d.h"

#include <string>

#include "base/MessageNumbers.h"
#include "commands/View3dScene.h"
#include "editor/Editor.h"
#include "view3d/Cache3d.h"

namespace korvel {
namespace {

template <typename F>
void refresh(View3DState& v, Document& doc, const TileStore& tiles, F&& rebuild) {
    // This is set before any check, so the view redraws even when no prepared scene can be
    // rebuilt.
    v.view3dValid = 0;
    if (!v.scene || !v.scene->prepared) return;
    // A false result means the rebuilt surfaces did not fit in the scene.
    if (!rebuild(*v.scene, SurfaceSource{doc.map(), tiles}))
        static_cast<MapEvents&>(doc.events()).statusMessage(kMsgScene3dNoRoom);
}

}  // namespace

void refresh3dSectorPlanes(View3DState& view3d, Document& doc, const TileStore& tiles,
                           int32_t sector) {
    refresh(view3d, doc, tiles, [&](Scene3d& sc, const SurfaceSource& src) {
        return refreshSectorPlanes3d(sc, src, sector);
    });
}

void refresh3dWall(View3DState& view3d, Document& doc, const TileStore& tiles, int32_t wall) {
    refresh(view3d, doc, tiles,
            [&](Scene3d& sc, const SurfaceSource& src) { return refreshWall3d(sc, src, wall); });
}

void refresh3dSprite(View3DState& view3d, Document& doc, const TileStore& tiles, int32_t sprite) {
    const double angle = view3d.camAngle;
    refresh(view3d, doc, tiles, [&](Scene3d& sc, const SurfaceSource& src) {
        return refreshSprite3d(sc, src, sprite, angle);
    });
}

void refresh3dSector(View3DState& view3d, Document& doc, const TileStore& tiles, int32_t sector,
                     bool withNeighbours) {
    const double angle = view3d.camAngle;
    refresh(view3d, doc, tiles, [&](Scene3d& sc, const SurfaceSource& src) {
        return refreshSector3d(sc, src, sector, withNeighbours, angle);
    });
}

}  // namespace korvel
