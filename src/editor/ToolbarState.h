// The toolbar's buttons as the editor holds them between rebuilds: where each sits, its action
// and tooltip, where it shows (the rows' context type), its colours and its enabled and pressed
// states. The toolbar's rows, which fill them, are in commands/ToolbarButtons.cpp.
#pragma once

#include <array>
#include <cstdint>

#include "editor/RowContext.h"
#include "ui/Toolbar.h"
#include "ui/UiAction.h"

namespace korvel {

struct ToolbarButton {
    int16_t x = 0, y = 0;  // lower left corner, rows counted from the bottom
    UiAction action = UiAction::None;
    // Where the button shows; an empty slot shows nowhere.
    RowContext where = RowContext::nowhere();
    int16_t colorOffset = 0;
    uint8_t enabled = 0;
    uint8_t lit = 0;
    // The message its tooltip shows; 0: none.
    int32_t tooltip = 0;

    bool empty() const { return where.pages.empty(); }
};

struct ToolbarState {
    std::array<ToolbarButton, kToolbarSlots> toolbarButtons{};
    // The slot (0..255) or menu command (768..868) under the mouse, -1 none.
    int32_t hoveredElement = -1;
};

}  // namespace korvel
