// The map cross's marks picked from the editing state: which variant of the cross (move, rotate,
// scale) the tool, the drag kind and the hovered selection call for, and the area-selection
// badges of the plan and side views.
#pragma once

#include <cstdint>
#include <optional>

#include "views/Tool.h"
#include "map/MapStore.h"
#include "map/Selection.h"
#include "editor/Page.h"
#include "ui/Cursor.h"

namespace korvel {

// The editing state the map cross depends on, filled each frame from the map and tool state.
struct MapCursorInputs {
    Page currentPage = Page::PlanView;
    // The cross the current tool keeps whatever else would show (its row's cursor); none: the
    // selection and the drag decide.
    std::optional<MapCursorVariant> toolCursor{};
    SelectionMode selectionMode = SelectionMode::Sprites;
    int32_t draggedSprite = -1;
    int32_t movedWallCount = 0;  // kAllWallsMarked while the whole selection moves
    DragKind dragKind = DragKind::Free;
    bool shiftHeld = false;
    bool ctrlHeld = false;
    bool areaSelectLatch = false;
    // Hovered objects (-1 none) and whether each is selected.
    int32_t hoveredSprite = -1, hoveredVertex = -1, hoveredSector = -1, hoveredWall = -1;
    bool hoveredSpriteSelected = false, hoveredVertexSelected = false;
    bool hoveredSectorSelected = false, hoveredWallSelected = false;
    // Selection counts of the modes.
    int32_t selectedSpriteCount = 0, selectedVertexCount = 0;
    int32_t selectedSectorCount = 0, selectedLoopCount = 0;
};

MapCursorVariant mapCursorVariant(const MapCursorInputs& in);

// The variant and the badges together.
MapCursorMarks mapCursorMarks(const MapCursorInputs& in);

// Draws the cursor (drawCursorImage) with the map cross the editing state calls for.
void drawCursor(const Canvas& cv, const Skin& skin, const CursorState& cursor,
                const CursorOptions& options, const MapCursorInputs& map, InputState& input,
                int32_t& dragStartMouseY, Platform& platform);

}  // namespace korvel
