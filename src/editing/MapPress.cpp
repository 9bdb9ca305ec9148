/*
 * Handles a mouse press on the map, the dragging of tool handles, and the height slider.
 * pressInMap records the press with notePress. On the side view it selects through
 * clickSelectSideView. On the plan view it clears the moved walls and, unless the current tool
 * drags its own handles, dispatches by selection mode. Wall, loop and boolean-target presses run
 * inside changeMarks. noteDragUnderWay then tells the drag whether the release has anything to
 * commit. dragHeightSlider turns a slider column into a height through sliderValue, and
 * gaugeColumn turns a height back into a column.
 */
#include "editing/MapPress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Mainm.h"
#include "editing/DragCommit.h"
#include "editing/SelectionInput.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "geometry/WallMarks.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "ui/InputState.h"
#include "views/Tool.h"

namespace korvel {

namespace {

void flipWall(MapStore& m, int32_t w) {
    // Flips one wall's mark and keeps selectedWallCount in step; it does no bounds check, so each
    // caller passes a valid wall.
    m.wallSelected[w] = m.wallSelected[w] ? 0 : 1;
    m.selectedWallCount += m.wallSelected[w] ? 1 : -1;
}

// Ctrl-click outside every sector: the one-sided walls of the outer boundary the hovered wall
// lies on flip, the walk crossing two-sided joints through their twins.
void flipOuterBoundary(MapStore& m, int32_t from) {
    int32_t w = from;
    // The step bound stops the walk after wallCount+1 walls, even if the ring never returns to
    // from.
    for (int32_t step = 0; step <= m.wallCount; ++step) {
        const WallRecord& r = m.walls[w];
        int32_t next = r.point2;
        // At a two-sided joint the walk jumps to the wall after the twin and leaves the joint
        // unflipped, so only one-sided walls flip.
        if (isWall(m, r.nextwall) && r.nextsector >= 0)
            next = m.walls[r.nextwall].point2;
        else
            flipWall(m, w);
        if (!isWall(m, next) || next == from) return;
        w = next;
    }
}

// The presses of the selection modes change only the selection and the drag's marks
// (changeMarks): no undo step, and the map is not marked modified.

// A plain press on a selected wall drags the whole selection, both ends of every selected wall
// with the walls that meet them; the release selects that wall alone if the press stayed a
// click.
bool startWallDrag(const MouseEditing& mouse, MapStore& m) {
    const DispatchState& d = mouse.dispatch;
    const int32_t w = mouse.hover.hoveredWall;
    // With a free drag kind, a wall press never drags; it falls through to selecting.
    if (d.shiftHeld || d.ctrlHeld || !isWall(m, w) || !m.wallSelected[w] ||
        mouse.tool.dragKind == DragKind::Free)
        return false;
    mouse.drag.dragStartX = mouse.hover.hitPointX;
    mouse.drag.dragStartY = mouse.hover.hitPointY;
    findMovingWallsBySelectedWalls(m);
    // Drag kinds that measure by screen rows (dragGoesByRows) keep the press's mouse row as their
    // origin.
    if (dragGoesByRows(mouse.tool.dragKind)) mouse.app.dragStartMouseY = mouse.mouseY;
    mouse.drag.clickToggle = {SelectionMode::Walls, w, 1, 1};
    return true;
}

void pressWalls(const MouseEditing& mouse, MapStore& m) {
    const DispatchState& d = mouse.dispatch;
    if (startWallDrag(mouse, m)) return;
    // Without Shift the press starts a fresh selection; with Shift the new marks flip within the
    // existing one.
    if (!d.shiftHeld) deselectWalls(m);
    const int32_t w = mouse.hover.hoveredWall;
    if (!isWall(m, w)) return;
    if (!d.ctrlHeld) {
        flipWall(m, w);
    } else if (!isSector(m, mouse.hover.hoveredSector)) {
        flipOuterBoundary(m, w);
    } else {
        const int32_t s = sectorOfWall(m, w);
        if (!isSector(m, s)) return;
        // The end is worked out in 64 bits and capped at wallCount, and a negative wallptr starts
        // at 0. Example: wallptr 10 and wallnum 5 with wallCount 12 flips walls 10 and 11.
        const int32_t end =
            std::min<int64_t>(int64_t(m.sectors[s].wallptr) + m.sectors[s].wallnum, m.wallCount);
        for (int32_t i = std::max<int32_t>(m.sectors[s].wallptr, 0); i < end; ++i) flipWall(m, i);
    }
}

void startLoopDrag(const MouseEditing& mouse, MapStore& m) {
    mouse.drag.dragStartX = mouse.drag.lastDragTargetX = mouse.hover.hitPointX;
    mouse.drag.dragStartY = mouse.drag.lastDragTargetY = mouse.hover.hitPointY;
    // kAllWallsMarked means the whole marked set moves: the cursor reads it as allMoving, and
    // followPointer's single-vertex path skips it.
    m.movedWallCount = kAllWallsMarked;
    // Clearing first leaves every unselected wall at 0, so only selected walls move.
    std::fill(m.wallMoveState.begin(), m.wallMoveState.end(), int16_t(0));
    for (int32_t w = 0; w < m.wallCount; ++w)
        if (m.wallSelected[w]) m.wallMoveState[w] = int16_t(WallMoveState::BothPoints);
    if (dragGoesByRows(mouse.tool.dragKind)) mouse.app.dragStartMouseY = mouse.mouseY;
}

void pressLoops(const MouseEditing& mouse, MapStore& m) {
    const DispatchState& d = mouse.dispatch;
    const int32_t w = isWall(m, mouse.hover.hoveredWall) ? mouse.hover.hoveredWall : -1;
    const bool onSelected = w >= 0 && m.wallSelected[w];
    // Example: a plain press on a selected wall drags. Ctrl drags whenever loops are selected, or
    // when a wall is hovered without Shift. Shift alone never drags here.
    if (((w >= 0 && !d.shiftHeld) || (d.ctrlHeld && m.selectedLoopCount > 0)) &&
        (onSelected || d.ctrlHeld)) {
        startLoopDrag(mouse, m);
        return;
    }
    // A Ctrl press that started no drag changes nothing.
    if (d.ctrlHeld) return;
    if (!d.shiftHeld) deselectWalls(m);
    if (w >= 0) {
        // The hovered wall's mark sets the direction for the whole loop; walls already in that
        // state are passed over, so selectedWallCount changes only for walls that flip.
        const bool select = !m.wallSelected[w];
        m.selectedLoopCount += select ? 1 : -1;
        int32_t cur = w;
        // The walk follows point2 around the loop until it comes back to w, bounded by wallCount+1
        // steps.
        for (int32_t step = 0; step <= m.wallCount && isWall(m, cur); ++step) {
            if (bool(m.wallSelected[cur]) != select) {
                m.wallSelected[cur] = select ? 1 : 0;
                m.selectedWallCount += select ? 1 : -1;
            }
            cur = m.walls[cur].point2;
            if (cur == w) break;
        }
    }
    // A press without Shift that leaves walls selected starts dragging them at once.
    if (!d.shiftHeld && m.selectedWallCount > 0) startLoopDrag(mouse, m);
}

void pressBooleanTarget(const MouseEditing& mouse, MapStore& m) {
    deselectSectors(m);
    // The target is reset to -2 first, so a press off every sector leaves no sector selected and
    // the target at -2.
    m.booleanTargetSector = -2;
    const int32_t s = mouse.hover.hoveredSector;
    if (!isSector(m, s)) return;
    m.sectorSelected[s] = 1;
    m.selectedSectorCount = 1;
    m.booleanTargetSector = s;
}

int32_t clampToRange(int64_t v) {
    // The range is symmetric, -2147483647 to 2147483647, so INT32_MIN never results.
    return int32_t(std::clamp<int64_t>(v, -2147483647, 2147483647));
}

// What the press set up is what the release commits: until then the keys' commands wait, and
// Esc gives the drag up.
void noteDragUnderWay(const MouseEditing& mouse) {
    const int32_t moved = mouse.doc.map().movedWallCount, sprite = mouse.tool.draggedSprite;
    // The drag is under way when the press opened an edit, marked moving walls, or set a dragged
    // sprite.
    mouse.drag.underWay = mouse.drag.edit.has_value() || moved > 0 || sprite != -1;
    // A drag of one object goes by the hit point whatever the kind.
    noteDragMeasure(mouse.drag, (moved == kAllWallsMarked || sprite == kAllWallsMarked) &&
                                    dragGoesByRows(mouse.tool.dragKind));
}

void pressByMode(const MouseEditing& mouse) {
    switch (mouse.tool.selectionMode) {
        case SelectionMode::Sprites:
            clickSelectSprite(mouse);
            break;
        case SelectionMode::Vertices:
            clickSelectPoint(mouse);
            break;
        case SelectionMode::Sectors:
            clickSelectSector(mouse);
            break;
        case SelectionMode::SpritesAndVertices:
            beginDragHovered(mouse);
            break;
        case SelectionMode::Walls:
            changeMarks(mouse.doc, [&](MapStore& m) { pressWalls(mouse, m); });
            break;
        case SelectionMode::Loops:
            changeMarks(mouse.doc, [&](MapStore& m) { pressLoops(mouse, m); });
            break;
        case SelectionMode::BooleanTarget:
            changeMarks(mouse.doc, [&](MapStore& m) { pressBooleanTarget(mouse, m); });
            break;
        case SelectionMode::AreaSettings:
            // A press in the area-settings mode does nothing.
            break;
    }
}

}  // namespace

void pressInMap(const MouseEditing& mouse, const CursorState& cursor, const ViewState& view) {
    // Only a press made while the map cross shows acts.
    if (cursor.cursorShape != CursorShape::MapCross) return;
    notePress(mouse.drag, mouse.mouseX, mouse.mouseY,
              {mouse.hover.hitPointX, mouse.hover.hitPointY}, mouse.hover.hitPointZ);
    if (mouse.app.currentPage == Page::SideView) {
        // The dragged sprite is cleared before the selection runs, so a sprite from an earlier
        // drag never carries over.
        mouse.tool.draggedSprite = -1;
        mouse.drag.clickToggle = clickToggleOf(mouse);
        clickSelectSideView(mouse, view);
        noteDragUnderWay(mouse);
        return;
    }
    if (mouse.app.currentPage != Page::PlanView) return;
    // Clearing movedWallCount goes through changeMarks like the selection changes, so it adds no
    // undo step either.
    changeMarks(mouse.doc, [](MapStore& m) { m.movedWallCount = 0; });
    mouse.tool.draggedSprite = -1;
    // A tool with handles drags them with the button, not the selection.
    if (currentToolEntry(mouse.tool).drag) return;
    mouse.drag.clickToggle = clickToggleOf(mouse);
    pressByMode(mouse);
    noteDragUnderWay(mouse);
}

HandlePointer handlePointerOf(const Editor& ed) {
    return {ed.cursor.cursorShape == CursorShape::MapCross,
            {ed.hover.hitPointX, ed.hover.hitPointY},
            ed.input.mouseX,
            ed.input.mouseY,
            ed.view.viewOriginX,
            ed.view.viewOriginY,
            ed.view.viewZoom,
            ed.dispatch.ctrlHeld != 0,
            keyHeld(ed.input, 17)};
}

double ToolDrag::screenDistance(int32_t x, int32_t y) const {
    const double zoom = at.viewZoom;
    // Turns map coordinates into screen pixels from the view's origin and zoom plus 400 and 300,
    // then measures the straight-line distance to the mouse. Example: zoom 2, origin 0,0 and point
    // 100,-100 give 450,350.
    const double sx = (double(x) + at.viewOriginX) / zoom + 400;
    const double sy = (double(at.viewOriginY) - y) / zoom + 300;
    return std::hypot(sx - at.mouseX, sy - at.mouseY);
}

void dragToolHandles(const HandlePointer& at, Tool tool, DrawVertexList& pts, Settings& settings,
                     std::string& cursorLabel, const Languages& langs) {
    if (!at.mapCross) return;
    // A zero, negative or NaN zoom skips the drag, which keeps screenDistance from dividing by it.
    if (!(at.viewZoom > 0)) return;
    // A tool with no drag entry does nothing.
    if (const auto drag = toolEntry(tool).drag) drag({at, pts, settings, cursorLabel, langs});
}

void dragHeightSlider(Settings& s, const InputState& in, bool ctrlHeld, std::string& tooltipText) {
    // Only rows 6 to 23 belong to the slider. Columns 592 and 792 open the high and low limits
    // fully, and columns 593 to 791 set a value.
    if (in.mouseY < 6 || in.mouseY > 23) return;
    const int32_t x = in.mouseX;
    if (x == 592) {
        s.zRangeHigh = 2147483647;
        tooltipText = "2147483647";
        return;
    }
    if (x == 792) {
        s.zRangeLow = -2147483647;
        tooltipText = "-2147483647";
        return;
    }
    if (x < 593 || x > 791) return;
    const int32_t value = sliderValue(x);
    // Ctrl moves the offset instead of a limit, storing the column's value negated.
    if (ctrlHeld) {
        s.zRangeOffset = clampToRange(-int64_t(value));
        tooltipText = std::to_string(s.zRangeOffset);
        return;
    }
    const int64_t toLow = std::llabs(int64_t(gaugeColumn(s.zRangeOffset, s.zRangeLow)) - x);
    const int64_t toHigh = std::llabs(int64_t(gaugeColumn(s.zRangeOffset, s.zRangeHigh)) - x);
    // The limit whose gauge column lies nearer the click moves; on a tie the high limit moves.
    int32_t& limit = toLow < toHigh ? s.zRangeLow : s.zRangeHigh;
    // The column's value is taken relative to the offset, and the sum is clamped to the symmetric
    // range.
    limit = clampToRange(int64_t(value) + s.zRangeOffset);
    tooltipText = std::to_string(limit);
}

int32_t gaugeColumn(int32_t zRangeOffset, int32_t z) {
    const double d = double(int64_t(zRangeOffset) - int64_t(z));
    // The arctangent squeezes any difference between offset and height into columns 592 to 792
    // around 692, with a scale of 65536. Example: a difference of 0 gives 692, and 65536 gives
    // 742.
    return safeFloor(std::atan(d / 65536.0) * 200.0 / 3.14159265358979 + 692.5);
}

int32_t sliderValue(int32_t column) {
    constexpr double kPi = 3.14159265358979;
    // This inverts gaugeColumn. Example: column 742 gives -65536, and a limit of offset minus
    // 65536 maps back to column 742. Column 692 gives about 0.
    const double v = std::floor(-65536.0 * std::tan((0.005 * column + 0.04) * kPi + kPi / 2));
    // A non-finite result becomes 0, and clamping to ±4e18 keeps the double within int64 range
    // before the conversion.
    return clampToRange(std::isfinite(v) ? int64_t(std::clamp(v, -4e18, 4e18)) : 0);
}

}  // namespace korvel
