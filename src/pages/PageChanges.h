// Page changes: leaving one page and entering another (page stack, art, backdrop, panels).
#pragma once

#include "editor/Page.h"

namespace korvel {

struct ColorTables;
struct Editor;
struct FrameBuffer;

// Runs when currentPage differs from the previous frame's page, and to redraw a page's panel.
void onPageChanged(Editor& ed);

// The backdrop a page change leaves: cleared on entering a map view, blurred on entering the
// message box, tinted on entering any other page from a map view or the message box, and kept
// between two other pages.
void prepareViewBackdrop(FrameBuffer& fb, const ColorTables& ct, Page left, Page entered);

}  // namespace korvel
