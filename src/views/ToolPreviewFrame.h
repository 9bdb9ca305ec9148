// What a tool preview reads and writes: the tool's points and state, the hit point, the map, the
// overlay lists it rebuilds and its read-out, with the parameters of the tools that take them.
#pragma once

#include <cstdint>
#include <string>

#include "map/MapStore.h"
#include "ui/Languages.h"
#include "views/ContourSegment.h"
#include "views/DrawVertexList.h"
#include "views/HoverState.h"
#include "views/OverlayLists.h"
#include "views/ToolState.h"

namespace korvel {

// The parameters of the generator, profile and affine-grid tools, as their pages and settings
// hold them; scripts may have written any value.
struct ToolPreviewParams {
    int32_t reelC = 0, reelD = 0;
    int32_t arch1C = 0, arch2C = 0;
    int32_t sphere1C = 0, sphere2C = 0;
    int32_t terrainParamA = 0, terrainParamB = 0;
    const ContourSegment* contour = nullptr;  // contourCount entries, clamped to the capacity
    int32_t contourCount = 0;
    int32_t affineGridX1 = 0, affineGridY1 = 0;
    int32_t affineGridXx = 0, affineGridYx = 0, affineGridXy = 0, affineGridYy = 0;
};

// What a preview reads and writes. Several previews raise toolDetail to their minimum in the
// tool state itself, and the polygon arc may choose toolSecDetail, so the tool is not const.
struct ToolPreviewFrame {
    ToolState& tool;
    const DrawVertexList& points;
    const HoverState& hover;
    bool shiftHeld = false;
    bool ctrlHeld = false;
    const MapStore& map;
    uint8_t ceilingView = 0;
    const Languages& langs;
    OverlayLists& lists;
    std::string& cursorLabel;
    ToolPreviewParams params{};
};

// Stored y of a plan-view line: the map y negated (the one value without a negative is kept
// at the far end).
constexpr int32_t negatedY(int32_t y) {
    return y == INT32_MIN ? INT32_MAX : -y;
}

}  // namespace korvel
