// Presses in the map area: selecting and starting drags by selection mode, the handles of the
// transform and grid tools while the button is held, and the height slider of the bottom bar.
#pragma once

#include <cstdint>
#include <string>

#include "base/Mainm.h"

namespace korvel {

struct CursorState;
struct DrawVertexList;
struct Editor;
struct InputState;
struct Languages;
struct MouseEditing;
struct Settings;
struct ViewState;
enum class Tool : int32_t;

// A left press in the plan view or the side view, while the pointer is the map cross.
void pressInMap(const MouseEditing& mouse, const CursorState& cursor, const ViewState& view);
// What the handles of the transform and grid tools read of the frame: the hit point, the pointer
// on the screen with the plan view that puts map points there, and Ctrl twice: as the frame's
// modifier (which group of handles) and as the key held now (the grid's origin).
struct HandlePointer {
    bool mapCross = false;  // the pointer is the map cross: only then are handles taken
    IntPoint hit{};
    int32_t mouseX = 0, mouseY = 0;
    float viewOriginX = 0, viewOriginY = 0, viewZoom = 0;
    bool ctrlHeld = false;
    bool ctrlKeyDown = false;
};
HandlePointer handlePointerOf(const Editor& ed);

// What a tool's handles read and write while the button is held (the drag column of the tool
// table): the pointer, the tool's points, the settings that hold the affine grid, and the label
// beside the pointer.
struct ToolDrag {
    const HandlePointer& at;
    DrawVertexList& points;
    Settings& settings;
    std::string& cursorLabel;
    const Languages& langs;
    // How far from the pointer map point (x, y) shows on the screen, in pixels.
    double screenDistance(int32_t x, int32_t y) const;
};

// While the left button is held over the map (the pointer the map cross): the tool's handles
// follow the hit point, as its row's drag says.
void dragToolHandles(const HandlePointer& at, Tool tool, DrawVertexList& points, Settings& settings,
                     std::string& cursorLabel, const Languages& langs);
// While the left button is held on the height slider: the filter limits or, with Ctrl, their
// offset; the tooltip shows the value set.
void dragHeightSlider(Settings& settings, const InputState& input, bool ctrlHeld,
                      std::string& tooltipText);
// The height under a column of the slider: 0 at 692, growing as a tangent towards both ends.
int32_t sliderValue(int32_t column);

// The gauge column of height z: the offset at 692, higher (smaller z) to the right, squeezed
// into 592..792 towards both ends. The difference is taken in 64 bits, so no height wraps.
int32_t gaugeColumn(int32_t zRangeOffset, int32_t z);

}  // namespace korvel
