// The tile filter page: which tiles the tile browser lists. Its painter is the tile zoom page's.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Cursor.h"
#include "editor/Pages.h"

namespace korvel {

struct CursorScene;
struct Editor;
struct Pointer;

// The Apply button: back to the tile picker, its cursor and window at the start, and its list
// made again from the filter.
void applyTileFilter(Editor& ed);
// Enter on the page: the same, with the command cue.
void confirmTileFilter(Editor& ed);

// The three fields take the focus.
void tileFilterHitAreas(Editor& ed, const Pointer& p);

CursorShape tileFilterCursor(const CursorScene& scene);

}  // namespace korvel
