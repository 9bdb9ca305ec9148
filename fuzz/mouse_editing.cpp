// Any bytes become a small map whose records hold anything, with its selection and hidden flags,
// the hovers, the selection mode, the tool with its points, the drag kind, the drag state and
// list entries, the property box and the profile; then a sequence of presses, held frames and
// releases in the plan and side views, area selections and page buttons. Every step must finish
// without a sanitizer finding or a hang, and every release must end the drag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzMap.h"
#include "app/WindowChrome.h"
#include "editing/DragCommit.h"
#include "editing/MapPress.h"
#include "editing/SelectionInput.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "support/DocumentAccess.h"

using namespace korvel;

// The editor is created once and kept for every input, so any field this function does not set
// carries over from earlier runs. The reader is consumed in a fixed order: counts and state first,
// then the records, then up to eight steps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto owner = std::make_unique<Editor>();
    Editor& ed = *owner;
    MapStore& map = mapOf(ed.doc);
    FuzzReader in{data, size};

    // The counts are reduced modulo 17, 97 and 17, giving at most 16 sectors, 96 walls and 16
    // sprites. The five selection counts below take any signed byte, from -128 to 127, unreduced.
    map.sectorCount = in.get<uint8_t>() % 17;
    map.wallCount = in.get<uint8_t>() % 97;
    map.spriteCount = in.get<uint8_t>() % 17;
    map.recordExtent = RecordExtent{};
    map.selectedSectorCount = in.get<int8_t>();
    map.selectedWallCount = in.get<int8_t>();
    map.selectedSpriteCount = in.get<int8_t>();
    map.selectedVertexCount = in.get<int8_t>();
    map.selectedLoopCount = in.get<int8_t>();
    // Any value is accepted here; after the commitDrag of step case 2, movedWallCount must be zero
    // or the run aborts.
    map.movedWallCount = in.get<int32_t>();
    for (int32_t i = 0; i < 128; ++i) map.wallMoveState[i] = in.get<int16_t>();
    // Each enumeration is cast from a byte reduced modulo 8, 40 and 4, so every value in 0..7,
    // 0..39 and 0..3 reaches the editing code.
    ed.tool.selectionMode = SelectionMode(in.get<uint8_t>() % 8);
    ed.tool.currentTool = Tool(in.get<uint8_t>() % 40);
    ed.tool.dragKind = DragKind(in.get<uint8_t>() % 4);
    // Any int32 is accepted; after commitDrag it must be -1.
    ed.tool.draggedSprite = in.get<int32_t>();
    ed.tool.toolTargetSector = in.get<int32_t>();
    ed.tool.selAreaMode = in.get<uint8_t>() & 1;
    ed.settings.regionSelectMode = in.get<uint8_t>() & 1;
    ed.settings.realtimeUpdate = in.get<uint8_t>() & 1;
    ed.settings.spriteNumbers = in.get<uint8_t>() & 1;
    ed.settings.autoTextureMove = in.get<uint8_t>() & 1;
    ed.settings.gridSpacing = in.get<int32_t>();
    ed.settings.zRangeOffset = in.get<int32_t>();
    ed.settings.zRangeLow = in.get<int32_t>();
    ed.settings.zRangeHigh = in.get<int32_t>();
    // Only 0..11 points count, but all 12 slots are filled, so slots past the count hold arbitrary
    // values as well.
    ed.drawVertices.toolPointCount = in.get<uint8_t>() % 12;
    for (int32_t i = 0; i < 12; ++i) {
        ed.drawVertices.toolPointsX[i] = in.get<int32_t>();
        ed.drawVertices.toolPointsY[i] = in.get<int32_t>();
    }
    // Raw bytes overwrite only the DragPoints base part of ed.drag, exactly sizeof(DragPoints) of
    // them.
    in.bytes(static_cast<DragPoints*>(&ed.drag), sizeof(DragPoints));
    // Floats read from raw bytes can be NaN, infinities or denormals.
    ed.view.viewZoom = in.get<float>();
    ed.view.viewOriginX = in.get<float>();
    ed.view.viewOriginY = in.get<float>();
    ed.view.sideViewSubjectKind = SideViewSubjectKind(in.get<uint8_t>() % 4);
    ed.view.sideViewX1 = in.get<int32_t>();
    ed.view.sideViewY1 = in.get<int32_t>();
    ed.view.sideViewX2 = in.get<int32_t>();
    ed.view.sideViewY2 = in.get<int32_t>();
    ed.dispatch.propertyBoxKind = PropertyBoxKind(in.get<uint8_t>() % 4);
    ed.dispatch.propertyBoxX = in.get<int32_t>();
    ed.dispatch.propertyBoxY = in.get<int32_t>();
    ed.dispatch.areaAnchorX = in.get<int32_t>();
    ed.dispatch.areaAnchorY = in.get<int32_t>();
    ed.dispatch.areaAnchorHitX = in.get<int32_t>();
    ed.dispatch.areaAnchorHitY = in.get<int32_t>();
    ed.pages.profileEditor.contourCount = in.get<int32_t>();
    ed.pages.profileEditor.contourSelected = in.get<int32_t>();
    ed.cursor.cursorShape = CursorShape::MapCross;
    ed.app.platform = nullptr;

    // The callback stores bit 7 of each byte it is handed as sideViewSprites[k], so the flag is 0
    // or 1.
    readFuzzedRecords(in, map, true,
                      [&](int32_t k, uint8_t f) { ed.view.sideViewSprites[k] = uint8_t(f >> 7); });
    updateWallSectnums(map);

    HoverState& h = ed.hover;
    // Each step rereads every hover field and the mouse position before it acts.
    for (int32_t step = 0; step < 8 && !in.done(); ++step) {
        const uint8_t op = in.get<uint8_t>();
        h.hoveredVertex = in.get<int16_t>();
        h.hoveredSprite = in.get<int16_t>();
        h.hoveredSector = in.get<int16_t>();
        h.hoveredWall = in.get<int16_t>();
        h.hoverSpriteDistance = in.get<int32_t>();
        h.hoverVertexDistance = in.get<int32_t>();
        h.hitPointX = in.get<int32_t>();
        h.hitPointY = in.get<int32_t>();
        h.hitPointZ = in.get<int32_t>();
        h.sideHitPos = in.get<int32_t>();
        ed.input.mouseX = in.get<int16_t>();
        ed.input.mouseY = in.get<int16_t>();
        // Bit 0 gives shift, bit 1 gives ctrl, bit 2 chooses the view, and (op >> 3) % 6 chooses
        // the action. For example, op 45 (0b101101) gives shift on, ctrl off, the side view, and 5
        // % 6 = 5, the tool's press. Because op >> 3 ranges over 0..31, cases 0 and 1 get six
        // values each and cases 2 to 5 get five each.
        ed.dispatch.shiftHeld = op & 1;
        ed.dispatch.ctrlHeld = (op >> 1) & 1;
        ed.app.currentPage = (op >> 2) & 1 ? Page::SideView : Page::PlanView;
        switch ((op >> 3) % 6) {
            case 0:
                pressInMap(mouseEditingOf(ed), ed.cursor, ed.view);
                break;
            case 1:
                // One held frame runs both the handle drag and the height slider.
                dragToolHandles(handlePointerOf(ed), ed.tool.currentTool, ed.drawVertices,
                                ed.settings, ed.app.cursorLabel, ed.langs);
                dragHeightSlider(ed.settings, ed.input, ed.dispatch.ctrlHeld != 0,
                                 ed.app.tooltipText);
                break;
            case 2:
                commitDrag(mouseEditingOf(ed), ed.settings, ed.tiles, ed.view);
                // Every release must end the drag: no moved walls, and no dragged sprite.
                if (map.movedWallCount != 0 || ed.tool.draggedSprite != -1) std::abort();
                break;
            case 3:
                selectByArea(mouseEditingOf(ed), ed.settings, ed.view);
                break;
            case 4:
                // op >> 6 is 0..3, so the hovered widget is one of 22003..22006.
                ed.app.hoveredWidget = 22003 + int32_t(op >> 6);
                releasePageButton(ed);
                pressPropertyBox(ed.dispatch, ed.view, ed.input, ed.app.focusedField);
                break;
            default:
                // currentTool can change during earlier steps, so its entry is looked up anew on
                // each step, and an empty press entry is skipped.
                if (const auto press = toolEntry(ed.tool.currentTool).press) press(ed);
                break;
        }
    }
    // A final release ends any drag left by the last step before the next input reuses the editor.
    commitDrag(mouseEditingOf(ed), ed.settings, ed.tiles, ed.view);
    return 0;
}
