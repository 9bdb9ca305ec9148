/*
 * Chooses the map cross variant and the area-selection badges from a snapshot of editing state
 * taken each frame. mapCursorVariant first sets a level v: 1 when the whole selection moves, 2
 * when a sprite or some walls are dragged. It then raises v to 1 for a hovered selected object or
 * for Ctrl with any selection, and turns v into a variant using the drag kind and the page.
 * mapCursorMarks adds the badges, and drawCursor hands both to drawCursorImage.
 */
#include "editing/MapCursor.h"

namespace korvel {

MapCursorVariant mapCursorVariant(const MapCursorInputs& in) {
    // The tool's own cursor overrides everything below, the page check included.
    if (in.toolCursor) return *in.toolCursor;
    int32_t v = 0;
    // The wall check runs after this one, so if a sprite is dragged while all walls are marked, v
    // ends at 1.
    if (in.draggedSprite >= 0) v = 2;
    if (in.movedWallCount == kAllWallsMarked)
        v = 1;
    else if (in.movedWallCount > 0)
        v = 2;

    const bool allMoving = in.movedWallCount == kAllWallsMarked;
    switch (in.selectionMode) {
        case SelectionMode::Sprites:
            if (in.hoveredSprite >= 0 && in.hoveredSpriteSelected) v = 1;
            break;
        case SelectionMode::Vertices:
            if (in.hoveredVertex >= 0 && in.hoveredVertexSelected) v = 1;
            break;
        case SelectionMode::Sectors:
            // In sector and loop modes, a hovered object counts even when it is unselected, as
            // long as the whole selection is moving.
            if (in.hoveredSector >= 0 && (in.hoveredSectorSelected || allMoving)) v = 1;
            break;
        case SelectionMode::Loops:
            if (in.hoveredWall >= 0 && (in.hoveredWallSelected || allMoving)) v = 1;
            break;
        case SelectionMode::SpritesAndVertices:
            // A hovered vertex takes precedence: if it is unselected, a selected hovered sprite is
            // not looked at.
            if (in.hoveredVertex >= 0) {
                if (in.hoveredVertexSelected) v = 1;
            } else if (in.hoveredSprite >= 0 && in.hoveredSpriteSelected) {
                v = 1;
            }
            break;
        default:
            break;
    }

    // Ctrl with any selection in the current mode sets level 1, whatever is hovered.
    if (in.ctrlHeld) {
        bool anySelected = false;
        switch (in.selectionMode) {
            case SelectionMode::Sprites:
                anySelected = in.selectedSpriteCount > 0;
                break;
            case SelectionMode::Vertices:
                anySelected = in.selectedVertexCount > 0;
                break;
            case SelectionMode::Sectors:
                anySelected = in.selectedSectorCount > 0;
                break;
            case SelectionMode::Loops:
                anySelected = in.selectedLoopCount > 0;
                break;
            case SelectionMode::SpritesAndVertices:
                anySelected = in.selectedVertexCount > 0 || in.selectedSpriteCount > 0;
                break;
            default:
                break;
        }
        if (anySelected) v = 1;
    }
    // Pages after the side view in Page's order always get the plain cross.
    if (in.currentPage > Page::SideView) v = 0;
    if (v == 0) return MapCursorVariant::Plain;

    const bool both = in.selectionMode == SelectionMode::SpritesAndVertices;
    // In the combined mode, a single-object drag shows the move cross whatever the drag kind.
    if (v == 2 && both && in.draggedSprite != kAllWallsMarked && !allMoving)
        return MapCursorVariant::Move;
    // Shift without Ctrl shows the plain cross when nothing is dragged, outside the combined mode.
    if (in.shiftHeld && !in.ctrlHeld && !both && in.draggedSprite == -1 && in.movedWallCount == 0)
        return MapCursorVariant::Plain;
    switch (in.dragKind) {
        case DragKind::Move:
            return MapCursorVariant::Move;
        case DragKind::Rotate:
            // The rotate and scale crosses appear only on the plan view; the side view gets the
            // plain one.
            return in.currentPage == Page::PlanView ? MapCursorVariant::Rotate
                                                    : MapCursorVariant::Plain;
        case DragKind::Scale:
            return in.currentPage == Page::PlanView ? MapCursorVariant::Scale
                                                    : MapCursorVariant::Plain;
        case DragKind::Free:
            break;
    }
    return MapCursorVariant::Plain;
}

MapCursorMarks mapCursorMarks(const MapCursorInputs& in) {
    MapCursorMarks marks;
    marks.variant = mapCursorVariant(in);
    // The area badges belong to the single-kind selection modes of the plan and side views.
    if (in.selectionMode >= SelectionMode::SpritesAndVertices ||
        (in.currentPage != Page::PlanView && in.currentPage != Page::SideView))
        return marks;
    // Example: Shift with the latch set gives only the add badge, and Shift without the latch
    // gives only the toggle badge. Ctrl with the latch gives the toggle badge, and Shift plus Ctrl
    // with the latch gives both.
    marks.areaAddBadge = in.shiftHeld && in.areaSelectLatch;
    marks.areaToggleBadge =
        (in.ctrlHeld && in.areaSelectLatch) || (in.shiftHeld && !in.areaSelectLatch);
    return marks;
}

void drawCursor(const Canvas& cv, const Skin& skin, const CursorState& cursor,
                const CursorOptions& options, const MapCursorInputs& map, InputState& input,
                int32_t& dragStartMouseY, Platform& platform) {
    drawCursorImage(cv, skin, cursor, options, mapCursorMarks(map), input, dragStartMouseY,
                    platform);
}

}  // namespace korvel
