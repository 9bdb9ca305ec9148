// The toolbar as the toolkit knows it: how many button slots there are and the size of a button.
// What each button does, shows and says is a row of the toolbar table
// (commands/ToolbarButtons.cpp).
#pragma once

#include <cstdint>

namespace korvel {

constexpr int32_t kToolbarSlots = 256;
// Every button is a square of this many pixels.
constexpr int32_t kToolbarButtonSize = 22;

}  // namespace korvel
