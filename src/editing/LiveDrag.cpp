/*
 * Moves the one dragged vertex or sprite to the pointer each frame while realtime update is on.
 * livePointerOf gathers the frame's hit point, left button and side-view section from the app,
 * view, hover and input state. The settings overload of followPointer checks that the drag has
 * started and passes its edit's map to the map overload. That overload moves the listed walls
 * through moveVertex and the dragged sprite through moveSprite. drag.lastDragTargetX/Y carries
 * state between frames: it is where the vertex was last put, and the next frame finds its walls by
 * that point.
 */
#include "editing/LiveDrag.h"

#include "editor/AppState.h"
#include "geometry/SpriteTools.h"
#include "map/MapEdit.h"
#include "ui/InputState.h"
#include "views/HoverState.h"
#include "views/Settings.h"
#include "views/ToolState.h"
#include "views/ViewState.h"

namespace korvel {

namespace {

void moveVertex(MapStore& map, DragPoints& drag, IntPoint hit) {
    // The count is capped at kMaxWalls, so at most that many entries of wallMoveState are read.
    const int32_t listed = map.movedWallCount < kMaxWalls ? map.movedWallCount : kMaxWalls;
    const IntPoint last{drag.lastDragTargetX, drag.lastDragTargetY};
    for (int32_t i = 0; i < listed; ++i) {
        const int32_t w = map.wallMoveState[i];
        // The list may name walls removed since the drag began, and a wall may have been
        // moved off the dragged point since.
        if (!isWall(map, w) || map.walls[w].x != last.x || map.walls[w].y != last.y) continue;
        map.walls[w].x = hit.x;
        map.walls[w].y = hit.y;
    }
    // The new position becomes the point walls must match next frame, so a wall that something
    // else moved off the old spot is no longer carried along.
    drag.lastDragTargetX = hit.x;
    drag.lastDragTargetY = hit.y;
}

void moveSprite(MapStore& map, int32_t k, const LivePointer& p) {
    SpriteRecord& sprite = map.sprites[k];
    sprite.x = p.hit.x;
    sprite.y = p.hit.y;
    // In the plan view only x and y follow; the side view also takes the height from the hit
    // point's z.
    if (!p.sideView) return;
    sprite.z = p.hitZ;
    if (p.sectionAlongWall)
        nudgeSpriteOffSectionLine(map, k, p.sectionStart.x, p.sectionStart.y, p.sectionEnd.x,
                                  p.sectionEnd.y);
}

}  // namespace

void followPointer(MapStore& map, DragPoints& drag, int32_t draggedSprite, const LivePointer& p) {
    const int32_t moved = map.movedWallCount;
    // A vertex moves only while the left button is held and a counted set of walls is marked;
    // kAllWallsMarked, the whole-selection case, is skipped here.
    if (moved > 0 && moved < kAllWallsMarked && p.leftButtonHeld) moveVertex(map, drag, p.hit);
    // kAllWallsMarked in draggedSprite is not a single sprite, so this path skips it.
    if (draggedSprite != kAllWallsMarked && isSprite(map, draggedSprite))
        moveSprite(map, draggedSprite, p);
}

LivePointer livePointerOf(const AppState& app, const ViewState& v, const HoverState& hover,
                          const InputState& input) {
    LivePointer p;
    p.hit = {hover.hitPointX, hover.hitPointY};
    p.hitZ = hover.hitPointZ;
    p.leftButtonHeld = keyHeld(input, kLeftButton);
    p.sideView = app.currentPage == Page::SideView;
    p.sectionStart = {v.sideViewX1, v.sideViewY1};
    p.sectionEnd = {v.sideViewX2, v.sideViewY2};
    p.sectionAlongWall = v.sideViewSubjectKind == SideViewSubjectKind::Wall;
    return p;
}

void followPointer(const Settings& settings, DragState& drag, const ToolState& tool,
                   const LivePointer& p) {
    // Until the drag has started, the object stays where it is.
    if (!settings.realtimeUpdate || !drag.edit || !dragStarted(drag)) return;
    followPointer(drag.edit->map(), drag, tool.draggedSprite, p);
}

}  // namespace korvel
