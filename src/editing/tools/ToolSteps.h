// Steps the tools share: the undo snapshot a press takes unless a batch (a script or an operation
// feeding the tool) runs it, the placed points, the first press of the tools that take two
// points, and the start of the tools armed with nothing placed.
#pragma once

#include <cstdint>

#include "base/Mainm.h"
#include "editing/ToolStart.h"
#include "editor/Sound.h"
#include "map/MapEdit.h"
#include "views/DrawVertexList.h"
#include "views/HoverState.h"
#include "views/ToolState.h"

namespace korvel {

inline EditUndo snapshotUnlessBatch(const SoundState& sound) {
    return sound.batchDepth == 0 ? EditUndo::Snapshot : EditUndo::None;
}

inline IntPoint toolPoint(const DrawVertexList& list, int32_t i) {
    return {list.toolPointsX[i], list.toolPointsY[i]};
}

// The first press of a two-point tool: point 0 at the hit point. True when this press was it.
inline bool placedFirstPoint(DrawVertexList& list, const HoverState& hover) {
    if (list.toolPointCount >= 1) return false;
    list.toolPointCount = 0;
    appendToolPoint(list, hover.hitPointX, hover.hitPointY);
    return true;
}

// Armed from the toolbar with no point placed, whatever else the last use left.
inline void startWithPointsCleared(const ToolStart& s) {
    s.drawVertices.toolPointCount = 0;
}

// Armed from the toolbar with no point placed and the arc option off: the start of the tools
// that need nothing else.
inline void startWithNoPoints(const ToolStart& s) {
    s.drawVertices.toolPointCount = 0;
    s.tool.toolAltMode = 0;
}

}  // namespace korvel
