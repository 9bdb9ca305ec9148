/*
 * Draws the tile under the picker's cursor enlarged inside a fixed view area, and handles the zoom
 * page's keys. drawTileZoom resolves the tile through the picker's cursor and the catalog list,
 * then through its current animation frame. It centres the tile using the offsets packed in its
 * animation word, clips it to the view, and fills per-page column and row lookup tables before
 * copying pixels. Paging moves the picker's own cursor, so both pages read the same tile. The
 * display divides sizes by tilePreviewZoom, so a smaller zoom shows the tile larger.
 */
#include "pages/TileZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "base/Mainm.h"
#include "base/ValueConv.h"
#include "commands/CommandTargets.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "ui/Text.h"
#include "views/SpritePictures.h"

namespace korvel {

namespace {

// The view area the zoomed tile keeps to.
constexpr int32_t kViewLeft = 0, kViewRight = 800, kViewBottom = 128, kViewTop = 584;

// The tile under the picker's cursor, -1 when there is none.
int32_t pickerTile(const TilePickerState& p, const TileCatalog& catalog) {
    // In show-all mode the cursor is itself the tile number; otherwise it indexes the catalog's
    // list, and an index past either end gives -1.
    if (p.tilePickerShowAll) return p.tilePickerCursor;
    const std::vector<int32_t>& list = catalog.tileList;
    if (p.tilePickerCursor < 0 || size_t(p.tilePickerCursor) >= list.size()) return -1;
    return list[size_t(p.tilePickerCursor)];
}

// A size divided by the zoom, to the nearest integer, kept within what a screen can show.
int64_t scaledSize(int32_t size, double z) {
    // The 1e9 cap keeps a tiny zoom from overflowing the integer conversion; with size 64 and z
    // 0.25 the result is 256.
    return int64_t(std::nearbyint(std::min(size / z, 1e9)));
}

void drawTileZoom(const Canvas& cv, const TileStore& tiles, const TileCatalog& catalog,
                  Pages& pages, int32_t frameTime, int32_t frameNumber) {
    int32_t t = pickerTile(pages.tilePicker, catalog);
    if (t < 0 || t >= kTileCount) return;
    t = getTileAnimFrame(tiles, t, frameTime);
    if (t < 0 || t >= kTileCount) return;
    const float zoom = pages.tileZoom.tilePreviewZoom;
    if (!std::isfinite(zoom) || !(zoom > 0)) return;
    const double z = zoom;
    const int32_t W = tiles.tileWidths[size_t(t)], H = tiles.tileHeights[size_t(t)];
    if (W <= 0 || H <= 0) return;
    const int32_t anim = tiles.tileAnims[size_t(t)];
    // Bits 8 to 15 and 16 to 23 of the animation word hold the signed x and y offsets that shift
    // the tile off the centre at (400, 356).
    const int32_t ox = byteToSigned(uint8_t((anim >> 8) & 0xFF));
    const int32_t oy = byteToSigned(uint8_t((anim >> 16) & 0xFF));

    int64_t left = 400 - int64_t(safeFloor((W / 2 + ox) / z));
    int64_t bottom = 356 - int64_t(safeFloor((H / 2 - oy) / z));
    int64_t w = scaledSize(W, z), h = scaledSize(H, z);
    int64_t sx = 0, sy = 0;
    // Clipping at the left skips the first -left screen columns of the tile (sx) and shortens the
    // width to match; the bottom works the same way against kViewBottom, through sy.
    if (left < kViewLeft + 1) {
        sx = -left;
        w += left;
        left = kViewLeft;
    }
    if (bottom < kViewBottom + 1) {
        sy = kViewBottom - bottom;
        h += bottom - kViewBottom;
        bottom = kViewBottom;
    }
    if (left + w > kViewRight) w = kViewRight - left;
    if (bottom + h > kViewTop) h = kViewTop - bottom;
    if (w <= 0 || h <= 0) return;

    // Tile column and row of each screen column and row, kept inside the tile.
    std::vector<int32_t>& columns = pages.tileZoom.zoomColumns;
    std::vector<int32_t>& rows = pages.tileZoom.zoomRows;
    columns.resize(size_t(w));
    rows.resize(size_t(h));
    // Column i shows tile column floor((i + sx) * z): at z 0.5 the columns read 0, 0, 1, 1, and so
    // on, each tile column doubled; rows are flipped so the first screen row, at the bottom, reads
    // the tile's last row.
    for (int64_t i = 0; i < w; ++i)
        columns[size_t(i)] = std::clamp(safeFloor(double(i + sx) * z), 0, W - 1);
    for (int64_t j = 0; j < h; ++j)
        rows[size_t(j)] = H - 1 - std::clamp(safeFloor(double(j + sy) * z), 0, H - 1);

    // Pixels are stored column by column, H to a column, starting one past the tile's offset;
    // indices outside artPixels are skipped.
    const int64_t base = int64_t(tiles.tileOffsets[size_t(t)]) + 1;
    const int64_t end = int64_t(tiles.artPixels.size());
    const bool thumb = pages.tilePicker.tileThumbMode != 0;
    const int32_t parity = frameNumber & 1;
    const SurfaceView screen = screenView(cv.frame);
    for (int64_t i = 0; i < w; ++i) {
        const int64_t column = base + int64_t(columns[size_t(i)]) * H;
        // Each palette entry gives two colours; a column's choice depends on its parity against
        // the frame's, so the dither swaps every frame.
        const bool first = (i & 1) != parity;
        for (int64_t j = 0; j < h; ++j) {
            const int64_t index = column + rows[size_t(j)];
            if (index < 0 || index >= end) continue;
            const uint8_t p = tiles.artPixels[size_t(index)];
            if (thumb && p == 255) continue;
            const ColorPair pair = cv.colors.gamePaletteMap[p];
            screen.at(int32_t(left + i), int32_t(bottom + j)) =
                first ? uint8_t(pair & 0xFF) : uint8_t(pair >> 8);
        }
    }
}

}  // namespace

void drawTileZoomPage(Editor& ed) {
    drawTileZoom(canvasOf(ed), ed.tiles, ed.tileCatalog, ed.pages, ed.input.frameTime,
                 ed.loop.frameNumber);
}

// PgUp and PgDn show the tile before or after, within the list unless all tiles are shown.
void tileZoomPaging(Editor& ed, bool up, bool) {
    TilePickerState& p = ed.pages.tilePicker;
    int32_t& c = p.tilePickerCursor;
    if (up) {
        if (c <= 0) return;
        --c;
    } else if (p.tilePickerShowAll) {
        if (c < 0 || c >= kTileCount - 1) return;
        ++c;
    } else {
        // Only within the list's entries; the list ends at -1.
        const std::vector<int32_t>& list = ed.tileCatalog.tileList;
        const int64_t next = int64_t(c) + 1;
        if (next < 0 || next >= int64_t(list.size()) || list[size_t(next)] == -1) return;
        ++c;
    }
    cueCommand(ed.app, ed.settings);
}

namespace {

constexpr int32_t kMsgTileZoom = 136;
constexpr double kTileZoomFactor = 1.0905077;

std::string singleText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return buf;
}

}  // namespace

// Minus and plus zoom out and in, by steps that meet 1 again.
void tileZoomValueStep(Editor& ed, bool minus) {
    float& z = ed.pages.tileZoom.tilePreviewZoom;
    // Minus multiplies the zoom, so the tile shows smaller; the limits are checked before the
    // step, so the zoom can end just past 200 or just under 0.005.
    if (minus && z < 200) z = float(double(z) * kTileZoomFactor);
    if (!minus && z > 0.005f) z = float(double(z) / kTileZoomFactor);
    if (std::fabs(double(z) - 1) < 0.0001) z = 1;
    // The status shows the magnification, 1/z: a zoom of 0.5 reads 2.
    ed.doc.events().statusMessage(kMsgTileZoom, {singleText(1.0f / z)});
}

// Enter and the primary action go back to the picker.
void tileZoomConfirm(Editor& ed) {
    popPage(ed.app);
    cueCommand(ed.app, ed.settings);
}
void tileZoomPress(Editor& ed) {
    popPage(ed.app);
    playSound(ed.app, ed.settings, "command");
}

}  // namespace korvel
