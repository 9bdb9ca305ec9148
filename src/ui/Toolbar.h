// The toolbar: its 256 buttons with their positions, icons, contexts and enabled and lit states,
// and the tooltips of the button codes.
#pragma once

#include <array>
#include <cstdint>

namespace korvel {

constexpr int32_t kToolbarSlots = 256;
// Every button is a square of this many pixels.
constexpr int32_t kToolbarButtonSize = 22;
// Rows 0..148 are written; the others stay empty.
constexpr int32_t kToolbarRows = 149;
// The slot of the undo button.
constexpr int32_t kUndoButtonSlot = 18;
// Context codes: an empty slot, and a button that always exists.
constexpr int32_t kContextEmpty = 255;
constexpr int32_t kContextAlways = 65535;

struct ToolbarButton {
    int16_t x = 0, y = 0;  // lower left corner, rows counted from the bottom
    int16_t code = 0;      // UiAction
    int32_t context = kContextEmpty;
    int16_t colorOffset = 0;
    uint8_t enabled = 0;
    uint8_t lit = 0;
};

struct ToolbarState {
    std::array<ToolbarButton, kToolbarSlots> toolbarButtons{};
    // The slot (0..255) or menu command (768..868) under the mouse, -1 none.
    int32_t hoveredElement = -1;
};

// The tooltip message of a button code, -1 for a code without one.
int32_t toolbarTooltip(int32_t code);

}  // namespace korvel
