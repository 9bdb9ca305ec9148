/*
 * Opens the side view page on a subject taken from what the map view points at. If a polygon is
 * being drawn, the segment from its last placed point to the hit point comes first. Otherwise the
 * subject is the hovered sprite, else the hovered wall, else the bare hit point. Each helper fills
 * the view's side-view fields: subject kind, endpoints and origin. enterSideView then rebuilds the
 * slices from the map, unless the drawn segment had no length and the earlier subject was kept.
 */
#include "commands/SideViewCommands.h"

#include <algorithm>

#include "commands/CommandTargets.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "editor/Sound.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

namespace korvel {

namespace {

// The segment from the last placed point of the polygon being drawn to the hit point, made the
// subject when it has length (New); Same when it has none (the subject then stays), None when no
// polygon is being drawn or no point is placed yet.
enum class Segment { None, Same, New };
Segment drawnSegment(ToolState& tool, AppState& app, const DrawVertexList& dv, const HoverState& h,
                     ViewState& v) {
    if (!currentToolEntry(tool).drawsPolygon) return Segment::None;
    // Clamped to the array capacity so that reading the last point stays inside the arrays even
    // when toolPointCount is larger.
    const int32_t count = std::min(dv.toolPointCount, kDrawVertexCapacity);
    if (count <= 0) return Segment::None;
    const int32_t x = dv.toolPointsX[count - 1], y = dv.toolPointsY[count - 1];
    if (x == h.hitPointX && y == h.hitPointY) return Segment::Same;
    v.sideViewSubjectKind = SideViewSubjectKind::Section;
    v.sideViewX1 = x;
    v.sideViewY1 = y;
    v.sideViewX2 = h.hitPointX;
    v.sideViewY2 = h.hitPointY;
    v.sideViewOriginX = v.sideViewOriginZ = 0;
    // The tool is put away only once a segment with length has become the subject.
    putToolAway(tool, app);
    return Segment::New;
}

void viewSprite(ViewState& v, const MapStore& map, int32_t k) {
    const SpriteRecord& sp = map.sprites[k];
    v.sideViewSubjectKind = SideViewSubjectKind::Sprite;
    v.sideViewSubject = k;
    v.sideViewX1 = sp.x;
    v.sideViewY1 = sp.y;
    v.sideViewOriginX = 0;
    // Sprite z is divided by 16; for example, z = 4096 gives an origin Z of 256.
    v.sideViewOriginZ = float(sp.z / 16.0);
}

void viewWall(ViewState& v, const MapStore& map, int32_t w) {
    const WallRecord& a = map.walls[w];
    const WallRecord& b = map.walls[clampWall(map, a.point2)];
    v.sideViewSubjectKind = SideViewSubjectKind::Wall;
    v.sideViewSubject = w;
    v.sideViewX1 = a.x;
    v.sideViewY1 = a.y;
    v.sideViewX2 = b.x;
    v.sideViewY2 = b.y;
    // Origin X is minus half the wall length, so a wall 1024 long gives -512.
    v.sideViewOriginX = -distSingle(float(a.x), float(a.y), float(b.x), float(b.y)) / 2;
    const int32_t s = map.wallSector[w];
    // The average of the ceiling and floor, divided by 16: ceiling -16384 with floor 0 gives -512.
    // The heights are summed as doubles so two large int32 values cannot overflow. A wall without
    // a valid sector gets 0.
    v.sideViewOriginZ =
        isSector(map, s)
            ? float((double(map.sectors[s].ceilingz) + double(map.sectors[s].floorz)) / 32)
            : 0.0f;
}

void viewPoint(ViewState& v, const HoverState& hover) {
    v.sideViewSubjectKind = SideViewSubjectKind::Point;
    v.sideViewX1 = hover.hitPointX;
    v.sideViewY1 = hover.hitPointY;
    v.sideViewOriginX = v.sideViewOriginZ = 0;
}

}  // namespace

void enterSideView(Editor& ed) {
    // During an area drag nothing changes, not even the page.
    if (areaBeingDragged(ed.app, ed.dispatch, ed.hover)) return;
    ed.app.currentPage = Page::SideView;
    const Segment segment = drawnSegment(ed.tool, ed.app, ed.drawVertices, ed.hover, ed.view);
    if (segment == Segment::None) {
        const HoverState& h = ed.hover;
        if (isSprite(ed.doc.map(), h.hoveredSprite))
            viewSprite(ed.view, ed.doc.map(), h.hoveredSprite);
        else if (isWall(ed.doc.map(), h.hoveredWall))
            viewWall(ed.view, ed.doc.map(), h.hoveredWall);
        else
            viewPoint(ed.view, ed.hover);
    }
    // On Same the subject is unchanged, so the existing slices are kept.
    if (segment != Segment::Same) buildSideViewSlices(ed.doc.map(), ed.view);
    playSound(ed.app, ed.settings, "mode1");
    ed.dispatch.areaSelectLatch = 0;
}

}  // namespace korvel
