// The report list page: the problems a map check found, the run of the check that fills it, and
// the request its panel makes on entering.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/PageField.h"
#include "editor/Pages.h"
#include "map/MapStatistics.h"
#include "ui/FrameBuffer.h"

namespace korvel {

struct Editor;
struct Pointer;
struct PanelContext;
struct Canvas;
struct Fonts;
struct Languages;
struct MapStore;
struct MessageLists;
struct Random;
struct Skin;
struct TileCatalog;
struct TileStore;
class MapEvents;

// Painter of the page: the list's scroll bar, and the entries when they changed.
void drawProblemListPage(Editor& ed);

// The report list's entries from problemListScroll on, drawn into the background.
void drawProblemEntries(const Canvas& cv, const Skin& skin, const Fonts& fonts,
                        const Languages& langs, const MessageLists& lists, int32_t scroll);
// A w x h block of the skin from (sx, sy), each byte plus shift (wrapping), at (x, y) of the
// target; with `transparent` the skin's transparent bytes are skipped. The entries' icons and
// the statistics page's bars are such blocks.
void blitSkinBlock(const SurfaceView& target, const Skin& skin, int32_t x, int32_t y, int32_t sx,
                   int32_t sy, int32_t w, int32_t h, int32_t shift, bool transparent);

// What the map check reads and fills.
struct MapCheckRun {
    ProblemListState& page;
    MessageLists& lists;
    const Fonts& fonts;
    const Languages& langs;
    const MapStore& map;
    const TileStore& tiles;
    MapEvents& events;
};
MapCheckRun mapCheckRunOf(Editor& ed);
// Checks the map into the report list (emptied first) and asks for the list to be drawn.
void runMapCheck(const MapCheckRun& w);
// The panel, which asks for the check on entering.
void problemListPanel(Editor& ed, const PanelContext& pc);

// An entry glides the plan view to its object, selected; the list's scroll bar.
void problemListHitAreas(Editor& ed, const Pointer& p);

// Which problems the list shows.
std::span<const PageRadioGroup> problemListRadioGroups();

}  // namespace korvel
