// The tile picker page: the tiles of a category in a grid to choose from.
#pragma once

#include <cstdint>

#include "ui/FrameBuffer.h"
#include "editor/Page.h"
#include "editor/Pages.h"

namespace korvel {

struct Editor;
struct Pointer;
struct Fonts;
struct TileCatalog;
struct TileStore;

// The grid: cells of s x s pixels, C to a row, R rows on the page.
struct TileGrid {
    int32_t cell = 64, columns = 12, rows = 7;
};
TileGrid tileGrid(bool smallImages);

// The top row that brings the cursor into view, moving the old top by as few whole rows as
// possible; a negative cursor counts as 0.
int32_t followTileCursor(int32_t cursor, int32_t topRow, const TileGrid& g);

// How a w x h tile fits a cell of s pixels: shrunk by k (w div k, h div k) or enlarged k times.
struct TileScale {
    int32_t k = 1;
    bool shrunk = false;
    int32_t width = 0, height = 0;  // of the thumbnail
};
TileScale tileScale(int32_t w, int32_t h, int32_t s);

// Everything the grid is drawn from.
struct TilePickerFrame {
    const Canvas& cv;
    const Fonts& fonts;
    const TileStore& tiles;
    const TileCatalog& catalog;
    bool smallImages = false;
    int32_t frameNumber = 0;
};

// Brings the cursor into view (the only state it changes), then draws every visible cell:
// thumbnail, use count in list mode and the pulsing cursor rows.
void paintTilePicker(const TilePickerFrame& f, TilePickerState& st);
void drawTilePicker(Editor& ed);

// PgUp and PgDn, with or without Shift.
void tilePickerPaging(Editor& ed, bool up, bool withShift);

// The arrows move the cursor by a cell or a row; V without Alt and Shift switches between every
// tile and the list.
void tilePickerArrows(Editor& ed, Arrow a);
void tilePickerTileKey(Editor& ed);

// T on the tile picker and the tile zoom: the thumbnails' mode switched.
void tileThumbsKey(Editor& ed);
// The primary action: the tile under the cursor enlarged.
void tilePickerPress(Editor& ed);

// The cell under the held button becomes the cursor.
void tilePickerHitAreas(Editor& ed, const Pointer& p);

}  // namespace korvel
