// The tile zoom page: one tile enlarged.
#pragma once
#include "editor/Pages.h"

#include <cstdint>
#include <vector>

namespace korvel {

struct Editor;

// Painter of the page: the tile under the picker's cursor, enlarged, with its numbers.
void drawTileZoomPage(Editor& ed);

// PgUp and PgDn, with or without Shift.
void tileZoomPaging(Editor& ed, bool up, bool withShift);

// Minus and plus, Enter and the primary action.
void tileZoomValueStep(Editor& ed, bool minus);
void tileZoomConfirm(Editor& ed);
void tileZoomPress(Editor& ed);

}  // namespace korvel
