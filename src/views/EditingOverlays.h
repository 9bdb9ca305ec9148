// What the map views read of the editing around them when the editor paints them: the pointer,
// and for the plan view's last layer the saved views, the area selection, the handles, the
// attribute clipboard and the property box.
#pragma once

#include <cstdint>
#include <string>

#include "base/Random.h"

namespace korvel {

struct AttributeClipboard;
struct DispatchState;
struct DrawVertexList;
struct Languages;
struct PlanFrame;
struct ViewBookmarks;

// What the map views show of the pointer: where it is, the text beside it, whether the
// crosshair key is held, and (side view) the pad button under it.
struct ViewPointer {
    int32_t mouseX = 0, mouseY = 0;
    const std::string& label;
    bool crosshair = false;
    int32_t padButton = 0;
};

// What the plan view's last layer reads of the editing around it when the editor paints it: the
// saved views, the area selection, the pointer and the transform handles, the attribute
// clipboard while its key is held, and the property box.
struct PlanEditingOverlays {
    const ViewBookmarks& bookmarks;
    const DispatchState& dispatch;
    const DrawVertexList& drawVertices;
    const Languages& langs;
    const AttributeClipboard& clipboard;
    Random& random;  // the area selection's rim
    ViewPointer pointer;
    bool pasteHeinum = false;
    bool clipboardPanel = false;  // its key is held
    int32_t focusedField = -1;    // the property box's field being edited
    // The names of the current tool's handles beside them; none for a tool without handles.
    void (*handleLabels)(const PlanFrame&, const DrawVertexList&, bool ctrlHeld,
                         int32_t colour) = nullptr;
};

}  // namespace korvel
