// The tile zoom page, which shares its painter with the tile filter page: one tile enlarged.
#pragma once
#include "editor/Pages.h"

#include <cstdint>
#include <vector>

namespace korvel {

struct Editor;

// Painter of the tile zoom and of the tile filter page.
void drawTileViewPage(Editor& ed);

// PgUp and PgDn, with or without Shift.
void tileZoomPaging(Editor& ed, bool up, bool withShift);

// Minus and plus, Enter and the primary action.
void tileZoomValueStep(Editor& ed, bool minus);
void tileZoomConfirm(Editor& ed);
void tileZoomPress(Editor& ed);

}  // namespace korvel
