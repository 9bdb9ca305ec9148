/*
 * Places the player start in two presses. Any press while the point count is not 1 stores the hit
 * point and returns. The next press writes the start's position, sector, height and angle in one
 * snapshot edit and puts the tool away.
 */
#include "editing/tools/PlaceStartTool.h"

#include <algorithm>

#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "editor/Sound.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"

namespace korvel {

namespace {

int32_t clampHeight(int64_t z) {
    return int32_t(std::clamp<int64_t>(z, -2147483647, 2147483647));
}

}  // namespace

void pressPlaceStartTool(Editor& ed) {
    DrawVertexList& pts = ed.drawVertices;
    const int32_t hx = ed.hover.hitPointX, hy = ed.hover.hitPointY;
    if (pts.toolPointCount != 1) {
        pts.toolPointCount = 1;
        pts.toolPointsX[0] = hx;
        pts.toolPointsY[0] = hy;
        return;
    }
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& m = edit.map();
    const int32_t sx = pts.toolPointsX[0], sy = pts.toolPointsY[0];
    m.startX = sx;
    m.startY = sy;
    putToolAway(ed.tool, ed.app);
    // A negative result from sectorForStart falls back to sector 0. If that is not a sector
    // either, the floor height below is taken as 0.
    const int32_t sector = std::max(sectorForStart(m, sx, sy), 0);
    m.startSector = int16_t(sector);
    const int32_t floor = isSector(m, sector) ? getTrueFloorZ(m, sx, sy, sector) : 0;
    // Widening to int64 lets the subtraction go below the int32 range before clamping. For
    // example, a floor of -2147480000 gives -2147488192, which clamps to -2147483647.
    m.startZ = clampHeight(int64_t(floor) - 8192);
    // The angle from the two points' coordinates, in 65536 units, is divided by 32, so 16384
    // becomes 512.
    m.startAngle = int16_t(angleOf65536(sy, hx, hy, sx) / 32);
    edit.commit();
    playSound(ed.app, ed.settings, "command");
}

}  // namespace korvel
