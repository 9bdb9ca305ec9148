// The panel widgets of the toolkit as their page shows them: push buttons (held, engraved when
// they cannot be used, lit under the mouse), scroll bars with their thumb and pressed arrows, and
// value fields with their blinking caret. Which widgets a page has and what they show belong to
// the page.
#pragma once

#include <cstdint>
#include <string>

#include "ui/FrameBuffer.h"

namespace korvel {

struct ColorSettings;
struct Fonts;
struct Skin;

// A push button now.
struct PushButtonLook {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // corners, both inclusive
    const std::string& caption;
    bool held = false;    // pressed by the mouse: drawn sunk
    bool enabled = true;  // a button that cannot be used is engraved
    bool lit = false;     // under the mouse with the button highlight on
};
void drawPushButton(const Canvas& cv, const Skin& skin, const Fonts& fonts,
                    const ColorSettings& colors, const PushButtonLook& button);

// A vertical scroll bar now: its place, the rows it shows at once, the list's rows and the first
// shown, and which of its arrows (the lower at the bar's foot) is held.
struct ScrollBarLook {
    int32_t x = 0, y = 0;  // lower left corner
    int32_t length = 0;    // pixels along the bar
    int32_t visible = 0;
    int32_t total = 0, first = 0;
    bool lowerHeld = false, upperHeld = false;
};
void drawScrollBar(const Canvas& cv, const Skin& skin, const ColorSettings& colors,
                   const ScrollBarLook& bar);

// A value field's text inside its box at (x, y), the lower left corner, and the caret after the
// text when caretShown.
void drawValueField(const Canvas& cv, const Fonts& fonts, int32_t x, int32_t y,
                    const std::string& text, uint8_t ink, bool caretShown);

}  // namespace korvel
