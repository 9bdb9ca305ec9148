/*
 * Paints and drives the tile picker: a grid of thumbnails showing either every tile index or the
 * catalogue's filtered list, with a cursor that holds a grid position. paintTilePicker first
 * scrolls tilePickerTopRow so the cursor's row is visible. It then maps each cell to a position
 * and a tile and draws the tile scaled by tileScale. The key and mouse handlers only move the
 * cursor or switch modes and rely on the next paint to scroll. Grid sizes appear both in tileGrid
 * and as literals in the paging, arrow and hit-area code, so they must change together.
 */
#include "pages/TilePicker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "resources/TileCatalog.h"
#include "resources/TileStore.h"
#include "ui/Text.h"
#include "editor/Sound.h"
#include "editor/Page.h"
#include "base/MessageNumbers.h"
#include "pages/PageMouse.h"

namespace korvel {

namespace {

constexpr int32_t kGridLeft = 16, kGridBottom = 132;

int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    // Rounds toward negative infinity where C++ division truncates: floorDiv(-1, 12) is -1, not 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The tile a grid position shows; -1 for an empty cell.
int32_t tileAt(const TileCatalog& cat, bool showAll, int64_t p) {
    // Positions outside 0 to kTileCount-1, list positions past the list's end, and negative or
    // out-of-range entries all give an empty cell.
    if (p < 0 || p >= kTileCount) return -1;
    const int64_t t = showAll ? p : (size_t(p) < cat.tileList.size() ? cat.tileList[size_t(p)] : -1);
    return t < 0 || t >= kTileCount ? -1 : int32_t(t);
}

void drawThumbnail(const TilePickerFrame& f, const TilePickerState& st, int32_t t, int32_t x0,
                   int32_t top, int32_t s) {
    const int32_t w = f.tiles.tileWidths[size_t(t)], h = f.tiles.tileHeights[size_t(t)];
    if (w <= 0 || h <= 0) return;
    const std::span<const uint8_t> px = tilePixels(f.tiles, t);
    // A pixel buffer shorter than w × h is not drawn, so the column-major reads below stay inside
    // it.
    if (px.size() < size_t(w) * size_t(h)) return;
    const TileScale sc = tileScale(w, h, s);
    const SurfaceView screen = screenView(f.cv.frame);
    const auto& map = f.cv.colors.gamePaletteMap;
    const bool clearTransparent = st.tileThumbMode != 0;
    // Screen rows grow upward here, so the tile's last pixel row is drawn at y0 and its first at
    // top.
    const int32_t y0 = top - (sc.height - 1);
    for (int32_t r = 0; r < sc.height; ++r) {
        // Shrinking samples every k-th pixel, and enlarging repeats each pixel k times: a
        // 16-pixel-high tile at k 4 reads row 15 for r 0 to 3.
        const int32_t row = sc.shrunk ? h - 1 - r * sc.k : h - 1 - r / sc.k;
        uint8_t* out = &screen.at(x0, y0 + r);
        for (int32_t c = 0; c < sc.width; ++c) {
            const int32_t col = sc.shrunk ? c * sc.k : c / sc.k;
            const uint8_t g = px[size_t(col) * size_t(h) + size_t(row)];
            // In thumbnail mode, index 255 is left unpainted so the background shows through.
            if (clearTransparent && g == 255) continue;
            const ColorPair pair = map[g];
            // A column checkerboard of the two colours that swaps every frame.
            out[c] = ((int64_t(f.frameNumber) + c) & 1) == 0 ? uint8_t(pair >> 8) : uint8_t(pair);
        }
    }
}

}  // namespace

// Small images use 32-pixel cells in 24 columns and 14 rows; otherwise cells are 64 pixels in 12
// columns and 7 rows. Both fill 768 × 448.
TileGrid tileGrid(bool smallImages) { return smallImages ? TileGrid{32, 24, 14} : TileGrid{64, 12, 7}; }

int32_t followTileCursor(int32_t cursor, int32_t topRow, const TileGrid& g) {
    const int64_t c = std::max(cursor, 0);
    int64_t top = topRow;
    // The window scrolls up when the cursor is above it, and scrolls down just enough to make the
    // cursor's row the last visible one. With 12 columns and 7 rows, cursor 100 (row 8) from top 0
    // gives top 2; cursor 5 with top 4 gives top 0.
    if (c < top * g.columns) top = floorDiv(c, g.columns);
    top = std::max(top, floorDiv(c, g.columns) - g.rows + 1);
    return int32_t(top);
}

TileScale tileScale(int32_t w, int32_t h, int32_t s) {
    TileScale sc;
    if (w > s || h > s) {
        sc.shrunk = true;
        // The shrink factor is the smallest whole k that fits: 200 × 100 in 64 gives k = max(4, 2)
        // = 4, a 50 × 25 thumbnail.
        sc.k = std::max({w / (s + 1) + 1, h / (s + 1) + 1, 1});
        sc.width = w / sc.k;
        sc.height = h / sc.k;
        return sc;
    }
    sc.k = 1;
    // Small tiles are enlarged by the largest factor up to 8 that still fits: 16 × 8 in 64 gives k
    // 4 and a 64 × 32 thumbnail.
    for (int32_t k = 8; k > 1; --k)
        if (int64_t(w) * k <= s && int64_t(h) * k <= s) {
            sc.k = k;
            break;
        }
    sc.width = w * sc.k;
    sc.height = h * sc.k;
    return sc;
}

void paintTilePicker(const TilePickerFrame& f, TilePickerState& st) {
    const TileGrid g = tileGrid(f.smallImages);
    // Painting changes the state: the window follows the cursor here, which is how cursor moves
    // made elsewhere become visible.
    st.tilePickerTopRow = followTileCursor(st.tilePickerCursor, st.tilePickerTopRow, g);
    const bool showAll = st.tilePickerShowAll != 0;
    const int32_t n = f.frameNumber;
    // The cursor's colour index swings between 14 and 22 with the frame number, and phase shifts
    // the hatching every other frame.
    const int32_t pulse = int32_t(std::nearbyint(std::sin(n / 4.0) * 4 + 18));
    const int32_t phase = int32_t(int64_t(n) & 1);
    const SurfaceView screen = screenView(f.cv.frame);
    for (int32_t i = 0; i < g.rows; ++i)
        for (int32_t j = 0; j < g.columns; ++j) {
            // Grid row i counts from the bottom, so the window's first row is drawn at the top: i
            // = rows - 1 shows tilePickerTopRow.
            const int64_t p = (int64_t(st.tilePickerTopRow) + g.rows - 1 - i) * g.columns + j;
            const int32_t t = tileAt(f.catalog, showAll, p);
            if (t < 0) continue;
            const int32_t x0 = kGridLeft + g.cell * j;
            const int32_t bottom = kGridBottom + g.cell * i;
            drawThumbnail(f, st, t, x0, bottom + g.cell - 1, g.cell);
            if (!showAll) {
                const int32_t y = f.smallImages ? 158 + 32 * i : 190 + 64 * i;
                // In list mode each cell shows the use count stored at its list position.
                drawSmallTextOpaque(f.cv, f.fonts, std::to_string(f.catalog.tileUseCounts[size_t(p)]),
                                    x0, y, 0, 83);
            }
            // The cursor marks a position, not a tile, and is drawn on every second screen row of
            // its cell.
            if (p == st.tilePickerCursor)
                for (int32_t y = bottom + phase; y < bottom + g.cell; y += 2)
                    std::fill_n(&screen.at(x0, y), g.cell, uint8_t(pulse));
        }
}

void drawTilePicker(Editor& ed) {
    const Canvas cv = canvasOf(ed);
    const TilePickerFrame f{cv, ed.fonts, ed.tiles, ed.tileCatalog, ed.settings.smallImages != 0,
                            ed.loop.frameNumber};
    paintTilePicker(f, ed.pages.tilePicker);
}

// PgUp and PgDn move the cursor by a screen of cells.
void tilePickerPaging(Editor& ed, bool up, bool) {
    int32_t& c = ed.pages.tilePicker.tilePickerCursor;
    // Pages by one screen of cells, 24 × 14 or 12 × 7. Paging does not check the list, so in list
    // mode it can land on an empty cell.
    const int32_t screen = ed.settings.smallImages ? 336 : 84;
    c = up ? std::max(c - screen, 0) : std::min(c + screen, kTileCount - 1);
    c = std::clamp(c, 0, kTileCount - 1);
}

namespace {

// The tile picker's cells per row.
int32_t tileRow(const Settings& settings) {
    return settings.smallImages ? 24 : 12;
}

int32_t listEntry(const TileCatalog& catalog, int32_t i) {
    const std::vector<int32_t>& list = catalog.tileList;
    return i >= 0 && i < int32_t(list.size()) ? list[size_t(i)] : -1;
}

// Steps the cursor of the tile picker by delta cells when the cell there holds a tile.
void stepTileCursor(TilePickerState& t, const TileCatalog& catalog, int32_t delta) {
    const int32_t next = t.tilePickerCursor + delta;
    if (next < 0) return;
    if (t.tilePickerShowAll) {
        if (next > kTileCount - 1) return;
    } else if (listEntry(catalog, next) == -1) {
        return;
    }
    t.tilePickerCursor = next;
}

// Between every tile and the list, keeping the tile under the cursor.
void toggleShowAll(TilePickerState& t, const TileCatalog& catalog, AppState& app,
                   const Settings& settings) {
    const std::vector<int32_t>& list = catalog.tileList;
    t.tilePickerTopRow = 0;
    if (!t.tilePickerShowAll) {
        t.tilePickerShowAll = 1;
        const int32_t tile = listEntry(catalog, t.tilePickerCursor);
        // Going to show-all, the cursor moves to the tile held at its list position. An empty
        // position gives -1, which is clamped to tile 0.
        t.tilePickerCursor = std::clamp(tile, 0, kTileCount - 1);
    } else {
        t.tilePickerShowAll = 0;
        const int32_t tile = t.tilePickerCursor;
        t.tilePickerCursor = 0;
        // Going back to the list, the search stops at the first -1. A tile that is not found
        // before it leaves the cursor at position 0.
        for (size_t i = 0; i < list.size() && list[i] != -1; ++i)
            if (list[i] == tile) {
                t.tilePickerCursor = int32_t(i);
                break;
            }
    }
    playSound(app, settings, "command");
}

}  // namespace

void tilePickerArrows(Editor& ed, Arrow a) {
    if (a == Arrow::Down) stepTileCursor(ed.pages.tilePicker, ed.tileCatalog, tileRow(ed.settings));
    if (a == Arrow::Up) stepTileCursor(ed.pages.tilePicker, ed.tileCatalog, -tileRow(ed.settings));
    if (a == Arrow::Right) stepTileCursor(ed.pages.tilePicker, ed.tileCatalog, 1);
    if (a == Arrow::Left) stepTileCursor(ed.pages.tilePicker, ed.tileCatalog, -1);
}

void tilePickerTileKey(Editor& ed) {
    // The key toggles the mode only when neither Alt nor Shift is held.
    if (!ed.dispatch.altHeld && !ed.dispatch.shiftHeld)
        toggleShowAll(ed.pages.tilePicker, ed.tileCatalog, ed.app, ed.settings);
}

namespace {
constexpr int32_t kMsgThumbsOff = 180, kMsgThumbsOn = 181;
}  // namespace

void tileThumbsKey(Editor& ed) {
    uint8_t& mode = ed.pages.tilePicker.tileThumbMode;
    // The mode flips between 0 and 1, and the status line reports the new state.
    mode = mode ? 0 : 1;
    ed.doc.events().statusMessage(mode ? kMsgThumbsOn : kMsgThumbsOff, {}, 0);
}

void tilePickerPress(Editor& ed) {
    ed.app.currentPage = Page::TileZoom;
    playSound(ed.app, ed.settings, "command");
}

void tilePickerHitAreas(Editor& ed, const Pointer& p) {
    if (!p.held || !pointerIn(p, 16, 783, 128, 583)) return;
    TilePickerState& tp = ed.pages.tilePicker;
    // The cells as the page draws them: grid row i (0 the lowest) spans screen rows 132 + s i
    // to 131 + s (i + 1) and shows grid row tilePickerTopRow + R - 1 - i; rows outside the grid
    // take nothing.
    const bool small = ed.settings.smallImages != 0;
    const int32_t s = small ? 32 : 64, perRow = small ? 24 : 12, rows = small ? 14 : 7;
    // Pointer positions below the grid's lowest row or above its top row are ignored.
    if (p.y < 132 || p.y > 131 + s * rows) return;
    const int64_t i = (p.y - 132) / s;
    // Example: large images, top row 0, pointer at y 132 and x 100. Then i is 0, which shows grid
    // row 6, so the cell is 1 + 72 = 73. The cell is not checked against the list.
    const int64_t cell = (p.x - 16) / s + (int64_t(tp.tilePickerTopRow) + rows - 1 - i) * perRow;
    // The cursor is clamped to 0 to 15359, whatever the mode.
    tp.tilePickerCursor = int32_t(std::clamp<int64_t>(cell, 0, 15359));
}

}  // namespace korvel
