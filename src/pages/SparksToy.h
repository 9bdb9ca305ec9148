// The sparks page: a toy of shaded balls that push, pull and bounce inside the map view and are
// drawn to the mouse while its left button is held.
#pragma once

#include "pages/ToolPanels.h"

#include <array>
#include <cstdint>

#include "ui/FrameBuffer.h"
#include "ui/Sparks.h"
#include "editor/Pages.h"

namespace korvel {

struct Editor;
struct PanelContext;

// The mouse as the step reads it.
struct SparkPointer {
    int32_t x = 0, y = 0;
    bool leftHeld = false;
    bool shiftHeld = false;
};

// One physics step of every ball and its drawing onto the screen.
void stepSparkBalls(const Canvas& cv, SparksToyState& s, const SparkPointer& mouse);
// One frame of the page: moves and draws the sparks.
void stepSparks(Editor& ed);

// Minus and plus, and the primary action.
void sparksToyValueStep(Editor& ed, bool minus);
void sparksToyPress(Editor& ed);

// The panel, and the sparks started.
void sparksToyPanel(Editor& ed, const PanelContext& pc);

}  // namespace korvel
