// The frame chrome drawn over every page: top bar, toolbar faces, status line, coordinates,
// counters, bottom panel information, widgets, open menu, background rebuilds, message history,
// corner texts, particles and the firework show, then, after the cursor, the tooltip.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;

// Everything of the chrome that comes before the software cursor.
void drawFrameChrome(Editor& ed);
// The bottom panel's information block of the page shown, as its page entry names it.
void drawPageInformation(Editor& ed);
// The tooltip beside the cursor, the last item of a frame.
void drawTooltip(Editor& ed);
// The tooltip box: its corners for a text of width w beside the mouse, kept on the screen.
struct TooltipBox {
    int32_t left, bottom, right, top;
};
TooltipBox tooltipBox(int32_t mouseX, int32_t mouseY, int32_t w);

}  // namespace korvel
