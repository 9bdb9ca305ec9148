// The swing and the shake of the whole screen on the editor's own surfaces and platform.
#pragma once

#include <cstdint>

#include "ui/ScreenEffects.h"

namespace korvel {

struct Editor;

void rotateScreenImage(Editor& ed, float angle);
// Without a platform nothing moves.
void scrollScreenImage(Editor& ed, int32_t dx, int32_t dy);

}  // namespace korvel
