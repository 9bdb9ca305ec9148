/*
 * Builds profile shapes. Each press appends the hit point, and the second press runs buildProfile.
 * buildProfile walks the preview overlay four points at a time, draws each quadrilateral through
 * the drawing tool, closes it, and gives the new sector the matching segment's heights and slopes.
 * Everything happens in one muted edit, which takes a snapshot only when no batch is running.
 */
#include "editing/tools/ProfileTools.h"

#include <algorithm>
#include <cmath>

#include "base/MessageNumbers.h"
#include "editing/tools/DrawingTool.h"
#include "editor/Editor.h"
#include "geometry/SectorSlope.h"
#include "geometry/ShapeCompletion.h"
#include "map/MapEdit.h"

namespace korvel {

namespace {

constexpr double kPi = 3.14159265358979;

int16_t slopeBetween(int32_t zLeft, int32_t zRight, int32_t leftX, int32_t rightX,
                     double revolveCos) {
    // The slope is the height change times 256 over leftX minus rightX. For example, z from 0 to
    // 1024 over x from 0 to 512 gives 1024*256/-512 = -512. The caller skips segments where leftX
    // is not below rightX, so the divisor is never zero.
    const int64_t h = (int64_t(zRight) - zLeft) * 256 / (int64_t(leftX) - rightX);
    double v = double(h);
    // A revolve divides by the cosine and rounds to nearest. For example, -512 / cos(pi/4) =
    // -724.08, which becomes -724.
    if (revolveCos != 0) v = std::floor(v / revolveCos + 0.5);
    if (std::isnan(v)) return 0;
    // The clamp keeps the value inside the int16 range.
    return int16_t(std::clamp(v, -32768.0, 32767.0));
}

// The second press of a profile tool builds one sector per profile segment and preview
// quadrilateral (four points each, after P0 and the hit point), with the segment's heights and
// slopes.
void buildProfile(const DrawingScene& scene, const ProfileEditorState& profile, Tool tool) {
    ToolState& t = scene.tool;
    const OverlayLists& o = scene.overlays;
    const bool snapshot = scene.sound.batchDepth == 0;
    {
        MuteBracket mute(scene.sound, scene.settings);
        MapEdit edit(scene.doc, snapshot ? EditUndo::Snapshot : EditUndo::None);
        MapStore& map = edit.map();
        t.currentTool = Tool::Idle;
        scene.app.helpPopupStep = -1;
        // Only the sweep drops a pending boolean before building.
        if (tool == Tool::ProfileSweep) t.booleanPending = 0;
        const int32_t segments = profile.contourCount;
        const double revolveCos =
            tool == Tool::ProfileRevolve ? std::cos(kPi / double(t.toolDetail)) : 0.0;
        const int32_t p = o.overlayPointCount;
        // A segment count outside 1 to capacity builds nothing, but the edit is still committed.
        if (segments >= 1 && segments <= kContourCapacity) {
            int32_t b = 0;
            // Corners start at index 2, after P0 and the hit point. A group is taken only while
            // all four of its points exist, and b cycles through the segments. For example, with
            // 10 points the groups are 2 to 5 and 6 to 9.
            for (int32_t a = 2; a + 3 <= p - 1; a += 4, b = (b + 1) % segments) {
                const ContourSegment& seg = profile.contour[b];
                // A skipped segment still advances b, because continue runs the loop's increment.
                if (seg.leftX >= seg.rightX) continue;
                {
                    PlainModifiers plain(scene.dispatch);
                    for (int32_t k = 0; k < 4; ++k) {
                        // Each corner is fed as a fake hit point, so pressDrawingTool places it
                        // like a user press.
                        scene.hover.hitPointX = o.overlayPoints[a + k].x;
                        scene.hover.hitPointY = o.overlayPoints[a + k].y;
                        pressDrawingTool(scene, {}, &edit);
                        t.toolDrawMode = DrawMode::FreeSpace;
                        t.booleanPending = 0;
                    }
                }
                const int32_t sectorsBefore = map.sectorCount;
                const DrawingPress closed = closePolygonByTool(scene, &edit);
                if (t.currentTool == Tool::DrawPolygon) t.currentTool = Tool::Idle;
                // Heights are set only when the close made exactly one new sector, which must then
                // be the last one.
                if (!closed.made || map.sectorCount != sectorsBefore + 1) continue;
                SectorRecord& s = map.sectors[map.sectorCount - 1];
                // Heights come from the segment's right end, and each slope runs from left to
                // right.
                s.floorz = seg.rightZA;
                s.floorheinum =
                    slopeBetween(seg.leftZA, seg.rightZA, seg.leftX, seg.rightX, revolveCos);
                s.ceilingz = seg.rightZB;
                s.ceilingheinum =
                    slopeBetween(seg.leftZB, seg.rightZB, seg.leftX, seg.rightX, revolveCos);
                updateSectorSlope(map, map.sectorCount - 1);
            }
        }
        edit.commit();
    }
    scene.doc.events().playCue("command");
}

}  // namespace

void pressProfileTool(Editor& ed) {
    DrawVertexList& list = ed.drawVertices;
    // A negative count is reset so the append starts at slot 0.
    if (list.toolPointCount < 0) list.toolPointCount = 0;
    if (!appendToolPoint(list, ed.hover.hitPointX, ed.hover.hitPointY))
        ed.doc.events().statusMessage(kMsgDrawingFull);
    if (list.toolPointCount == 2)
        buildProfile(drawingSceneOf(ed), ed.pages.profileEditor, ed.tool.currentTool);
}

}  // namespace korvel
