/*
 * Turns left presses in the plan and side views into changes of the selection marks and the start
 * of drags. Each entry changes the marks inside changeMarks and sets or flips flags through pick,
 * so each kind's selected count stays in step with its flags. When a press should drag, the hit
 * point (or the object's own position) becomes the drag's start, and the drag records what moves.
 * kAllWallsMarked means the whole marked selection moves; a sprite index or a list of walls means
 * one object moves. Area selection builds an Area from the anchor and the hit point. wallsAtVertex
 * lists the walls that a single vertex drag carries.
 */
#include "editing/SelectionInput.h"

#include <algorithm>
#include <cmath>

#include "editing/DragCommit.h"
#include "editor/AppState.h"
#include "geometry/DragMath.h"
#include "geometry/WallMarks.h"
#include "map/Document.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "views/DispatchState.h"
#include "views/HoverState.h"
#include "views/Settings.h"
#include "views/Tool.h"
#include "views/ToolState.h"
#include "views/ViewState.h"

namespace korvel {

namespace {

// A hidden byte of 0 lets the object take part in selection; any other value leaves it out of
// every area pass.
bool shown(uint8_t hidden) {
    return hidden == 0;
}

// Sets or (with toggle) flips one flag, keeping its count.
void pick(uint8_t& flag, int32_t& count, bool toggle) {
    // Toggling moves the count the same way as the flag, e.g. flag 1 with count 3 becomes flag 0
    // with count 2.
    if (toggle) {
        flag = flag ? 0 : 1;
        count += flag ? 1 : -1;
    } else if (!flag) {
        // Only an unset flag is set and counted, so picking an object twice never counts it twice.
        flag = 1;
        ++count;
    }
}

// A press in a mode that marks one kind: Ctrl over a selection drags it (when the drag kind
// moves anything), a plain press on a selected object drags the whole selection, Shift flips the
// hovered object's mark, a plain press on an unmarked object makes it the only one marked and
// drags it, and a plain press over nothing clears the marks. onSelected says whether the press
// is on a selected object, which for a corner is not the hovered wall's flag alone.
// Returns whether the press drags.
template <typename Flags, typename Deselect>
bool pressPicks(const MouseEditing& mouse, Flags& flags, int32_t& count, int32_t i, bool hovered,
                bool onSelected, Deselect deselect) {
    const DispatchState& d = mouse.dispatch;
    // Under the Free drag kind nothing moves, so each branch that would drag reports false
    // instead.
    const bool kindMoves = mouse.tool.dragKind != DragKind::Free;
    // Ctrl with something selected leaves the marks untouched and drags the selection as it
    // stands, whatever is hovered.
    if (d.ctrlHeld && count > 0) return kindMoves;
    if (hovered && onSelected) {
        if (!d.shiftHeld) return kindMoves;
        // Shift on a selected object flips its mark and starts no drag.
        pick(flags[i], count, true);
        return false;
    }
    if (hovered) {
        // A plain press clears the old marks before picking, so the hovered object ends up the
        // only one marked; with Shift it is added to the marks and nothing drags.
        const bool drag = !d.shiftHeld;
        if (drag) deselect();
        pick(flags[i], count, false);
        return drag;
    }
    // A press over nothing clears the marks unless Shift is held.
    if (!d.shiftHeld) deselect();
    return false;
}

// The area between the anchor and the hit point: a rectangle with both corners included, or a
// circle about the anchor through the hit point.
struct Area {
    // Chooses which of the two shapes holds and touchedBy test; areaInPlanView fills both shapes.
    bool circle;
    // Ordered so that x1 <= x2 and y1 <= y2.
    int64_t x1, y1, x2, y2;  // rectangle, ordered
    double cx, cy, radius;   // circle

    bool holds(int32_t x, int32_t y) const {
        // The test is inclusive: with the anchor at (0,0) and radius 5, the point (3,4) is inside.
        if (circle) return distDouble(cx, cy, x, y) <= radius;
        // Both edges count: for the corners (0,0) and (10,5), the point (10,5) is inside.
        return x >= x1 && x <= x2 && y >= y1 && y <= y2;
    }
    // Whether the segment crosses the rectangle's border or passes within the circle.
    bool touchedBy(int32_t ax, int32_t ay, int32_t bx, int32_t by) const {
        // A segment lying wholly inside crosses no side, so callers test its ends with holds
        // first.
        if (circle) return distToSegment(ax, ay, bx, by, cx, cy) <= radius;
        // The corners were built from 32-bit points, so these casts give back the same values.
        const auto X1 = int32_t(x1), Y1 = int32_t(y1), X2 = int32_t(x2), Y2 = int32_t(y2);
        return segmentsCross(ax, ay, bx, by, X1, Y1, X2, Y1) ||
               segmentsCross(ax, ay, bx, by, X2, Y1, X2, Y2) ||
               segmentsCross(ax, ay, bx, by, X2, Y2, X1, Y2) ||
               segmentsCross(ax, ay, bx, by, X1, Y2, X1, Y1);
    }
};

// Wall w runs from its own point to the point of point2. When point2 is not a wall, the segment
// shrinks to w's point. wholly needs both ends inside; otherwise an end inside or a segment
// touching the area is enough.
bool wallCounts(const MapStore& m, const Area& area, int32_t w, bool wholly) {
    const WallRecord& a = m.walls[w];
    const int32_t e = isWall(m, a.point2) ? a.point2 : w;
    const WallRecord& b = m.walls[e];
    const bool in1 = area.holds(a.x, a.y), in2 = area.holds(b.x, b.y);
    if (wholly) return in1 && in2;
    return in1 || in2 || area.touchedBy(a.x, a.y, b.x, b.y);
}

// A sector counts wholly only when every wall start lies in the area. Otherwise a wall start
// inside, or a wall touching the area, is enough. Failing that, the sector still counts when (px,
// py) lies in it, which catches an area drawn inside the sector without reaching any wall.
bool sectorCounts(const MapStore& m, const Area& area, int32_t s, bool wholly, int32_t px,
                  int32_t py) {
    const SectorRecord& r = m.sectors[s];
    const int32_t first = std::max<int32_t>(r.wallptr, 0);
    // The sum is taken in 64 bits before it is clamped to wallCount, so a large wallnum cannot
    // wrap. An empty or negative range never counts.
    const int32_t end = std::min<int64_t>(int64_t(r.wallptr) + r.wallnum, m.wallCount);
    if (first >= end) return false;
    for (int32_t w = first; w < end; ++w) {
        const bool in = area.holds(m.walls[w].x, m.walls[w].y);
        if (wholly && !in) return false;
        if (!wholly && (in || wallCounts(m, area, w, false))) return true;
    }
    // In whole mode, reaching here means the loop met no wall start outside the area.
    return wholly || pointInSector(m, px, py, s) != 0;
}

// Area selection on the plan. Only the kinds the selection mode covers are cleared and tested, and
// each object found is picked once.
void areaInPlanView(const MouseEditing& mouse, const Settings& settings) {
    changeMarks(mouse.doc, [&](MapStore& m) {
        const DispatchState& d = mouse.dispatch;
        // Shift or Ctrl keeps the existing marks; Ctrl also flips each object found instead of
        // setting it.
        const bool keep = d.shiftHeld || d.ctrlHeld, toggle = d.ctrlHeld != 0;
        // A nonzero regionSelectMode makes walls and sectors count only when they lie wholly
        // inside the area.
        const bool wholly = settings.regionSelectMode != 0;
        const SelectionMode mode = mouse.tool.selectionMode;
        const bool sprites =
            mode == SelectionMode::Sprites || mode == SelectionMode::SpritesAndVertices;
        const bool vertices =
            mode == SelectionMode::Vertices || mode == SelectionMode::SpritesAndVertices;
        const bool walls = mode == SelectionMode::Walls, loops = mode == SelectionMode::Loops;
        const bool sectors = mode == SelectionMode::Sectors;
        if (!keep) {
            if (sprites) deselectSprites(m);
            if (vertices) deselectVertices(m);
            if (walls || loops) deselectWalls(m);
            if (sectors) deselectSectors(m);
        }
        Area area{};
        // selAreaMode 1 chooses the circle; any other value chooses the rectangle.
        area.circle = mouse.tool.selAreaMode == 1;
        const int32_t ax = d.areaAnchorX, ay = d.areaAnchorY;
        const int32_t hx = mouse.hover.hitPointX, hy = mouse.hover.hitPointY;
        area.x1 = std::min(ax, hx), area.x2 = std::max(ax, hx);
        area.y1 = std::min(ay, hy), area.y2 = std::max(ay, hy);
        // The radius runs from the anchor to the hit point: anchor (0,0) and hit (3,4) give 5.
        area.cx = ax, area.cy = ay, area.radius = distDouble(ax, ay, hx, hy);
        // The point a sector must hold when no wall of it touches the area.
        const auto px = int32_t(area.circle ? ax : (int64_t(ax) + hx) / 2);
        const auto py = int32_t(area.circle ? ay : (int64_t(ay) + hy) / 2);

        if (sprites)
            for (int32_t k = 0; k < m.spriteCount; ++k)
                if (shown(m.spriteIgnored[k]) && area.holds(m.sprites[k].x, m.sprites[k].y))
                    pick(m.spriteSelected[k], m.selectedSpriteCount, toggle);
        if (vertices)
            for (int32_t w = 0; w < m.wallCount; ++w)
                if (shown(m.wallIgnored[w]) && area.holds(m.walls[w].x, m.walls[w].y))
                    pick(m.vertexSelected[w], m.selectedVertexCount, toggle);
        if (walls)
            for (int32_t w = 0; w < m.wallCount; ++w)
                if (shown(m.wallIgnored[w]) && wallCounts(m, area, w, wholly))
                    pick(m.wallSelected[w], m.selectedWallCount, toggle);
        // In loop mode a counted wall marks its whole ring. A wall that is already selected starts
        // no walk, so a loop reached through several of its walls is counted only once. Loops are
        // only ever added, never toggled.
        if (loops) {
            for (int32_t w = 0; w < m.wallCount; ++w) {
                if (!shown(m.wallIgnored[w]) || m.wallSelected[w] ||
                    !wallCounts(m, area, w, wholly))
                    continue;
                ++m.selectedLoopCount;
                int32_t cur = w;
                // The walk follows point2 until it returns to w. It stops early at an index that
                // is not a wall or after wallCount+1 steps, so a broken ring cannot loop forever.
                for (int32_t step = 0; step <= m.wallCount && isWall(m, cur); ++step) {
                    pick(m.wallSelected[cur], m.selectedWallCount, false);
                    cur = m.walls[cur].point2;
                    if (cur == w) break;
                }
            }
        }
        if (sectors)
            for (int32_t s = 0; s < m.sectorCount; ++s)
                if (shown(m.sectorIgnored[s]) && sectorCounts(m, area, s, wholly, px, py))
                    pick(m.sectorSelected[s], m.selectedSectorCount, toggle);
    });
}

// Area selection in the side view: only sprites the view's section shows, inside a box in plan
// position and height.
void areaInSideView(const MouseEditing& mouse, const ViewState& view) {
    changeMarks(mouse.doc, [&](MapStore& m) {
        const DispatchState& d = mouse.dispatch;
        const bool toggle = d.ctrlHeld != 0;
        if (!d.shiftHeld && !d.ctrlHeld) {
            deselectSprites(m);
            deselectVertices(m);
        }
        const HoverState& h = mouse.hover;
        // The plan box is widened by 1 on each side, in 64 bits so the step cannot wrap: hit x
        // values 100 and 90 give 89..101.
        const int64_t x1 = std::min(d.areaAnchorHitX, h.hitPointX) - 1LL;
        const int64_t x2 = std::max(d.areaAnchorHitX, h.hitPointX) + 1LL;
        const int64_t y1 = std::min(d.areaAnchorHitY, h.hitPointY) - 1LL;
        const int64_t y2 = std::max(d.areaAnchorHitY, h.hitPointY) + 1LL;
        // Here areaAnchorY holds the anchor's height, so z runs from it to the hit point's z.
        const int32_t z1 = std::min(d.areaAnchorY, h.hitPointZ),
                      z2 = std::max(d.areaAnchorY, h.hitPointZ);
        for (int32_t k = 0; k < m.spriteCount; ++k) {
            const SpriteRecord& r = m.sprites[k];
            if (!view.sideViewSprites[k] || !shown(m.spriteIgnored[k])) continue;
            if (r.x < x1 || r.x > x2 || r.y < y1 || r.y > y2 || r.z < z1 || r.z > z2) continue;
            pick(m.spriteSelected[k], m.selectedSpriteCount, toggle);
        }
    });
}

void startMouseRow(const MouseEditing& mouse) {
    // For drag kinds that go by screen rows, remembers the pointer's row so the vertical motion
    // can be measured; buildDragPreview passes it on as dragStartMouseY.
    if (dragGoesByRows(mouse.tool.dragKind)) mouse.app.dragStartMouseY = mouse.mouseY;
}

// A drag of the selected vertices (or, for sectors, of the selected sectors' walls), marked in
// `m`: the drag's edit's when it holds one.
void startPointDrag(const MouseEditing& mouse, MapStore& m) {
    // The drag starts at the hit point. kAllWallsMarked tells the drag to move the walls marked in
    // wallMoveState rather than a list of walls.
    mouse.drag.dragStartX = mouse.hover.hitPointX;
    mouse.drag.dragStartY = mouse.hover.hitPointY;
    m.movedWallCount = kAllWallsMarked;
    startMouseRow(mouse);
}

void startSpriteSelectionDrag(const MouseEditing& mouse) {
    mouse.drag.spriteDragStartX = mouse.hover.hitPointX;
    mouse.drag.spriteDragStartY = mouse.hover.hitPointY;
    // kAllWallsMarked here means every selected sprite moves, not the one sprite a single index
    // would name.
    mouse.tool.draggedSprite = kAllWallsMarked;
    startMouseRow(mouse);
}

// Marks every wall of the selected sectors to move with both ends and flags the sprites standing
// in them so they ride along; the end of the drag clears those flags.
void markSelectedSectors(const MouseEditing& mouse) {
    changeMarks(mouse.doc, [&](MapStore& m) {
        // Every wall's state is cleared first, so walls outside the selected sectors stay put.
        std::fill(m.wallMoveState.begin(), m.wallMoveState.end(), int16_t(0));
        m.movedWallCount = kAllWallsMarked;
        // The sprite selection is replaced: only sprites standing in a selected sector end up
        // flagged.
        deselectSprites(m);
        for (int32_t s = 0; s < m.sectorCount; ++s) {
            if (!m.sectorSelected[s]) continue;
            const int32_t first = std::max<int32_t>(m.sectors[s].wallptr, 0);
            const int32_t end = std::min<int64_t>(
                int64_t(m.sectors[s].wallptr) + m.sectors[s].wallnum, m.wallCount);
            for (int32_t w = first; w < end; ++w)
                m.wallMoveState[w] = int16_t(WallMoveState::BothPoints);
        }
        for (int32_t k = 0; k < m.spriteCount; ++k) {
            const int32_t s = m.sprites[k].sectnum;
            // The isSector check keeps a sprite with an out-of-range sectnum from indexing
            // sectorSelected.
            if (isSector(m, s) && m.sectorSelected[s]) m.spriteSelected[k] = 1;
        }
        // Records that these sprite flags were added by the drag, so the drag's end knows to clear
        // them.
        mouse.drag.sectorSpritesFlagged = 1;
    });
}

int32_t twinOf(const MapStore& m, int32_t w) {
    const WallRecord& r = m.walls[w];
    // A negative nextsector, an invalid nextwall or a wall linked to itself has no twin.
    if (r.nextsector < 0 || !isWall(m, r.nextwall) || r.nextwall == w) return -1;
    // The link must run both ways; a one-way link gives -1.
    return m.walls[r.nextwall].nextwall == w ? r.nextwall : -1;
}

// The wall of w's loop that ends where w starts, or -1 on a broken ring.
int32_t previousWall(const MapStore& m, int32_t w) {
    // Walks point2 round the ring until the next wall is w again. The walk is capped at
    // wallCount+1 steps and stops at an index that is not a wall, returning -1 for a ring that
    // never closes.
    int32_t cur = w;
    for (int32_t step = 0; step <= m.wallCount; ++step) {
        const int32_t next = m.walls[cur].point2;
        if (!isWall(m, next)) return -1;
        if (next == w) return cur;
        cur = next;
    }
    return -1;
}

}  // namespace

std::vector<int32_t> wallsAtVertex(const MapStore& m, int32_t v) {
    std::vector<int32_t> list;
    if (!isWall(m, v)) return list;
    // One seen byte per wall: add returns false on a repeat or on an invalid index, and that ends
    // the walk it came from.
    std::vector<uint8_t> seen(size_t(m.wallCount), 0);
    auto add = [&](int32_t w) {
        if (!isWall(m, w) || seen[size_t(w)]) return false;
        seen[size_t(w)] = 1;
        list.push_back(w);
        return true;
    };
    add(v);
    // Forward: the twin ends here; the wall after it starts here; and so on round the point.
    bool closed = false;
    // The twin runs the other way along v's wall, so it ends at v's start point.
    int32_t twin = twinOf(m, v);
    add(twin);
    // Example: where three sectors meet, v gives twin t1, t1's point2 gives n1, n1's twin gives
    // t2, and t2's point2 is v again. The turn closes with every wall listed.
    for (int32_t step = 0; twin >= 0 && step <= m.wallCount; ++step) {
        const int32_t next = m.walls[twin].point2;
        if (!isWall(m, next)) break;
        if (next == v) {
            closed = true;
            break;
        }
        if (!add(next)) break;
        twin = twinOf(m, next);
        if (twin < 0 || !add(twin)) break;
    }
    // The backward walk runs only when the forward turn hit a wall with no twin, such as the outer
    // edge of the map.
    if (closed) return list;
    // Backward: the wall before v ends here; its twin starts here; and so on.
    int32_t cur = v;
    for (int32_t step = 0; step <= m.wallCount; ++step) {
        const int32_t prev = previousWall(m, cur);
        if (prev < 0 || !add(prev)) break;
        cur = twinOf(m, prev);
        if (cur < 0 || !add(cur)) break;
    }
    return list;
}

void selectByArea(const MouseEditing& mouse, const Settings& settings, const ViewState& view) {
    const auto mode = int32_t(mouse.tool.selectionMode);
    // Selection modes from 6 up select nothing by area.
    if (mode >= 6) return;
    if (mouse.app.currentPage == Page::SideView)
        areaInSideView(mouse, view);
    else
        areaInPlanView(mouse, settings);
}

ClickToggle clickToggleOf(const MouseEditing& mouse) {
    // Without Ctrl the default toggle is returned, and the release toggles nothing.
    if (!mouse.dispatch.ctrlHeld) return {};
    const HoverState& h = mouse.hover;
    const SelectionMode layer = mouse.tool.selectionMode;
    const bool side = mouse.app.currentPage == Page::SideView;
    int32_t i = -1;
    switch (layer) {
        case SelectionMode::Sprites:
            i = h.hoveredSprite;
            break;
        case SelectionMode::Vertices:
            // Vertices are toggled only on the plan; in the side view the index stays -1.
            if (!side) i = h.hoveredVertex;
            break;
        case SelectionMode::Sectors:
            i = h.hoveredSector;
            break;
        default:
            break;
    }
    const MapStore& m = mouse.doc.map();
    // The selected state is read now, at the press, so the release can flip it from what it was
    // before the drag began.
    return {layer, i, uint8_t(objectSelected(m, layer, i) ? 1 : 0)};
}

void clickSelectPoint(const MouseEditing& mouse) {
    changeMarks(mouse.doc, [&](MapStore& m) {
        const DispatchState& d = mouse.dispatch;
        const int32_t v = mouse.hover.hoveredVertex;
        // Shift takes a selected corner out whole, as Ctrl does. The hover steps on to a wall of
        // a partly selected corner that is not selected yet: adding that wall alone would keep
        // the corner in.
        if (d.shiftHeld && isWall(m, v) && !(d.ctrlHeld && m.selectedVertexCount > 0)) {
            setObjectSelected(m, SelectionMode::Vertices, v,
                              !objectSelected(m, SelectionMode::Vertices, v));
            return;
        }
        // The hover steps on to an unselected wall of a partly selected corner, yet the press
        // is on a selected corner: it drags the selection rather than taking the corner alone.
        const bool drag =
            pressPicks(mouse, m.vertexSelected, m.selectedVertexCount, v, isWall(m, v),
                       objectSelected(m, SelectionMode::Vertices, v), [&] { deselectVertices(m); });
        if (!drag) return;
        // startPointDrag sets the start point and movedWallCount first; findMovingWallsByVertices
        // then works on the same store.
        startPointDrag(mouse, m);
        findMovingWallsByVertices(m);
    });
}

void clickSelectSector(const MouseEditing& mouse) {
    changeMarks(mouse.doc, [&](MapStore& m) {
        const int32_t s = mouse.hover.hoveredSector;
        const bool drag = pressPicks(mouse, m.sectorSelected, m.selectedSectorCount, s,
                                     isSector(m, s), isSector(m, s) && m.sectorSelected[s], [&] {
                                         deselectSectors(m);
                                         deselectSprites(m);
                                     });
        if (!drag) return;
        startPointDrag(mouse, m);
        // The sprites in the sectors move together with the walls, from the same hit point.
        mouse.tool.draggedSprite = kAllWallsMarked;
        mouse.drag.spriteDragStartX = mouse.hover.hitPointX;
        mouse.drag.spriteDragStartY = mouse.hover.hitPointY;
        // markSelectedSectors replaces the wall states and the sprite flags for this drag.
        markSelectedSectors(mouse);
    });
}

void clickSelectSprite(const MouseEditing& mouse) {
    changeMarks(mouse.doc, [&](MapStore& m) {
        const DispatchState& d = mouse.dispatch;
        const int32_t k = mouse.hover.hoveredSprite;
        // Unlike pressPicks, Ctrl with a sprite selection starts a drag under any drag kind.
        if (d.ctrlHeld && m.selectedSpriteCount > 0) {
            startSpriteSelectionDrag(mouse);
        } else if (isSprite(m, k) && m.spriteSelected[k]) {
            if (d.shiftHeld)
                pick(m.spriteSelected[k], m.selectedSpriteCount, true);
            else
                startSpriteSelectionDrag(mouse);
        } else if (isSprite(m, k)) {
            if (!d.shiftHeld) {
                deselectSprites(m);
                // A plain press on an unselected sprite clears the rest and drags it. With Shift
                // it is only added, at the line below.
                startSpriteSelectionDrag(mouse);
            }
            pick(m.spriteSelected[k], m.selectedSpriteCount, false);
        } else if (!d.shiftHeld) {
            deselectSprites(m);
        }
    });
}

void beginDragHovered(const MouseEditing& mouse) {
    changeMarks(mouse.doc, [&](MapStore& m) {
        const DispatchState& d = mouse.dispatch;
        const HoverState& h = mouse.hover;
        // An invalid hover becomes -1, so the tests below use just v and k.
        const int32_t v = isWall(m, h.hoveredVertex) ? h.hoveredVertex : -1;
        const int32_t k = isSprite(m, h.hoveredSprite) ? h.hoveredSprite : -1;
        if (m.selectedSpriteCount > 0 || m.selectedVertexCount > 0) {
            // A plain press away from both a vertex and a sprite clears the selection; the press
            // below then finds nothing selected under it and returns.
            if (v < 0 && k < 0 && !d.shiftHeld && !d.ctrlHeld) {
                deselectSprites(m);
                deselectVertices(m);
            }
            const bool onSelected =
                objectSelected(m, SelectionMode::Vertices, v) || (k >= 0 && m.spriteSelected[k]);
            // The selection drags only when the press is on a selected object or Ctrl is held.
            if (!onSelected && !d.ctrlHeld) return;
            if (mouse.tool.dragKind == DragKind::Free) return;
            startSpriteSelectionDrag(mouse);
            // The drag's edit holds the marks this drag writes, so the start and the moving walls
            // go into the edit rather than into m.
            MapStore& marked = openDragEdit(mouse.drag, mouse.doc).map();
            startPointDrag(mouse, marked);
            findMovingWallsByVertices(marked);
            return;
        }
        // With nothing selected, the sprite wins ties: a sprite distance of 4 against a vertex
        // distance of 4 drags the sprite.
        if (k >= 0 && h.hoverSpriteDistance <= h.hoverVertexDistance) {
            // A single sprite drags from its own position, not from the hit point.
            mouse.drag.spriteDragStartX = m.sprites[k].x;
            mouse.drag.spriteDragStartY = m.sprites[k].y;
            mouse.tool.draggedSprite = k;
            openDragEdit(mouse.drag, mouse.doc);
            return;
        }
        if (v < 0) return;
        const std::vector<int32_t> walls = wallsAtVertex(m, v);
        // A vertex drag starts at the vertex itself, and the last target starts there too.
        mouse.drag.dragStartX = mouse.drag.lastDragTargetX = m.walls[v].x;
        mouse.drag.dragStartY = mouse.drag.lastDragTargetY = m.walls[v].y;
        // The list is written inside the edit, so that giving the drag up takes it back too.
        MapStore& marked = openDragEdit(mouse.drag, mouse.doc).map();
        // Here the first walls.size() entries of wallMoveState are wall indices, and
        // movedWallCount holds how many there are.
        for (size_t i = 0; i < walls.size(); ++i) marked.wallMoveState[i] = int16_t(walls[i]);
        marked.movedWallCount = int32_t(walls.size());
    });
}

// A press in the side view. Sprites are measured along the section and in height, sectors in
// height. The Move drag kind moves things up and down; other kinds record plan positions.
void clickSelectSideView(const MouseEditing& mouse, const ViewState& view) {
    changeMarks(mouse.doc, [&](MapStore& m) {
        const DispatchState& d = mouse.dispatch;
        const HoverState& h = mouse.hover;
        const SelectionMode mode = mouse.tool.selectionMode;
        const DragKind kind = mouse.tool.dragKind;
        const int32_t k = isSprite(m, h.hoveredSprite) ? h.hoveredSprite : -1;
        const int32_t s = isSector(m, h.hoveredSector) ? h.hoveredSector : -1;
        auto spriteDrag = [&] {
            // Only the Move kind drags sprites here. Its start is the position along the section
            // and the height; the last X and Y keep the hit point on the plan.
            if (kind != DragKind::Move) return;
            mouse.drag.spriteDragStartX = h.sideHitPos;
            mouse.drag.spriteDragStartY = h.hitPointZ;
            mouse.drag.spriteDragLastX = h.hitPointX;
            mouse.drag.spriteDragLastY = h.hitPointY;
            mouse.tool.draggedSprite = kAllWallsMarked;
        };
        auto sectorDrag = [&] {
            if (kind == DragKind::Move) {
                mouse.drag.dragStartY = h.hitPointZ;
                m.movedWallCount = kAllWallsMarked;
            }
            // Under Free, the sectors are neither marked nor moved.
            if (kind == DragKind::Free) return;
            if (kind == DragKind::Move) {
                mouse.drag.spriteDragStartY = h.hitPointZ;
            } else {
                mouse.drag.spriteDragStartX = h.hitPointX;
                mouse.drag.spriteDragStartY = h.hitPointY;
            }
            // markSelectedSectors sets movedWallCount to kAllWallsMarked. The value held before is
            // put back afterwards: that is already kAllWallsMarked under Move, and the earlier
            // count under the other kinds.
            const int32_t count = m.movedWallCount;
            markSelectedSectors(mouse);
            m.movedWallCount = count;
        };
        // A plain press clears only the kinds that are not hovered, so a hovered selected object
        // still drags with its selection.
        if (!d.shiftHeld && !d.ctrlHeld) {
            if (k < 0) deselectSprites(m);
            if (s < 0) deselectSectors(m);
        }
        // A hovered sprite takes the press in every mode but sector mode.
        if (k >= 0 && mode != SelectionMode::Sectors) {
            if (m.spriteSelected[k]) {
                if (d.shiftHeld)
                    pick(m.spriteSelected[k], m.selectedSpriteCount, true);
                else
                    spriteDrag();
            } else if (mode == SelectionMode::Sprites) {
                if (!d.shiftHeld && !d.ctrlHeld) {
                    deselectSprites(m);
                    spriteDrag();
                }
                pick(m.spriteSelected[k], m.selectedSpriteCount, false);
            } else {
                // An unselected sprite in a mode other than Sprites drags alone. along is its
                // distance from the section's start measured along the section: (d1 + L - d2) / 2.
                // With start (0,0), end (10,0) and the sprite at (4,3), this is (5 + 10 - 6.708) /
                // 2 = 4.146, which rounds to 4.
                const ViewState& v = view;
                const SpriteRecord& r = m.sprites[k];
                const double along =
                    (distSingle(v.sideViewX1, v.sideViewY1, r.x, r.y) +
                     distSingle(v.sideViewX1, v.sideViewY1, v.sideViewX2, v.sideViewY2) -
                     distSingle(v.sideViewX2, v.sideViewY2, r.x, r.y)) /
                    2;
                mouse.drag.spriteDragStartX = clampedFloor(std::nearbyint(along));
                mouse.drag.spriteDragStartY = r.z;
                mouse.tool.draggedSprite = k;
                openDragEdit(mouse.drag, mouse.doc);
            }
        } else if (s >= 0) {
            if (m.sectorSelected[s]) {
                sectorDrag();
            } else if (mode == SelectionMode::Sectors) {
                if (!d.shiftHeld && !d.ctrlHeld) deselectSectors(m);
                pick(m.sectorSelected[s], m.selectedSectorCount, false);
                // Shift adds the sector to the marks without dragging.
                if (!d.shiftHeld) sectorDrag();
            }
        }
        // Ctrl drags whatever is selected, with sprites before sectors. This runs after the
        // branches above.
        if (d.ctrlHeld) {
            if (m.selectedSpriteCount > 0)
                spriteDrag();
            else if (m.selectedSectorCount > 0)
                sectorDrag();
        }
    });
}

}  // namespace korvel
