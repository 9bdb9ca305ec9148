// The picture of a drag in progress: where the dragged vertices, sectors or sprites would land,
// appended to the overlay lists after the tool's preview, with its read-out beside the pointer.
#pragma once

#include <cstdint>
#include <string>

#include "base/Mainm.h"
#include "geometry/DragMath.h"
#include "map/MapStore.h"
#include "ui/Languages.h"
#include "views/HoverState.h"
#include "views/OverlayLists.h"
#include "views/ToolState.h"
#include "views/ViewState.h"

namespace korvel {


// What a drag preview reads. With realtime update on, the single dragged vertex or sprite is
// moved after the preview was built (editing/LiveDrag), so the picture shows the map as the
// frame found it.
struct DragPreviewFrame {
    const MapStore& map;
    const DragPoints& drag;
    const HoverState& hover;
    const ToolState& tool;  // the drag kind, the dragged sprite and the selection mode
    const Languages& langs;
    OverlayLists& lists;
    std::string& cursorLabel;
    int32_t mouseY = 0;
    int32_t dragStartMouseY = 0;
    bool shiftHeld = false;
    bool sideView = false;
    bool leftButtonHeld = false;
    const SectionSlice* slices = nullptr;
    int32_t sliceCount = 0;
    IntPoint sectionStart{}, sectionEnd{};
};

// Appends the drag's picture and sets its read-out; called after every tool preview build.
void buildDragPreview(DragPreviewFrame& f);

}  // namespace korvel
