// The tile filter page: which tiles the tile browser lists.
#pragma once

#include <span>
#include <cstdint>
#include <string>

#include "editor/Pages.h"
#include "ui/Cursor.h"
#include "editor/PageField.h"

namespace korvel {

struct AppState;
struct CursorScene;
struct Editor;
struct Languages;
struct Pointer;
struct TileCatalog;
struct TileStore;
class MapEvents;

// What applying the filter reads and changes.
struct TileFilterApply {
    AppState& app;
    TilePickerState& picker;
    const TileFilterState& filter;
    TileCatalog& catalog;
    const TileStore& tiles;
    const Languages& langs;
    MapEvents& events;
};
TileFilterApply tileFilterApplyOf(Editor& ed);

// Painter of the page: the three fields' texts and the focused one's caret.
void drawTileFilterPage(Editor& ed);

// The Apply button: back to the tile picker, its cursor and window at the start, and its list
// made again from the filter.
void applyTileFilter(const TileFilterApply& w);
// Enter on the page: the same, with the command cue.
void confirmTileFilter(Editor& ed);

// The three fields take the focus.
void tileFilterHitAreas(Editor& ed, const Pointer& p);

CursorShape tileFilterCursor(const CursorScene& scene);

// The width, the height and the name the listed tiles must have.
std::span<const PageField> tileFilterFields();
// Whether the name is a part of the tile's, and the colour and transparency a tile must have.
std::span<const PageCheckBox> tileFilterCheckBoxes();
std::span<const PageRadioGroup> tileFilterRadioGroups();

// Apply the filter, or leave it as it was.
std::span<const PagePushButton> tileFilterPushButtons();

}  // namespace korvel
