// The report list page and the statistics page, which share one painter: the problems a map
// check found, and the counts and the chart of the map statistics. Also the runs that fill them
// (the map check into the report list, the statistics with their pie) and the requests their
// panels make on entering.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/Pages.h"
#include "map/MapStatistics.h"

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

// Painter of the problem list and of the statistics page.
void drawReportPage(Editor& ed);

// The report list's entries from problemListScroll on, drawn into the background.
void drawProblemEntries(const Canvas& cv, const Skin& skin, const Fonts& fonts,
                        const Languages& langs, const MessageLists& lists, int32_t scroll);
// The statistics page's bars, counts and free channels, drawn onto the screen.
void drawStatisticsPage(const Canvas& cv, const Skin& skin, const Fonts& fonts,
                        const Languages& langs, const MapStatistics& stats, int32_t sectorCount,
                        int32_t wallCount, int32_t spriteCount);
// The texts of the statistics column (column 400) with their rows, from the top.
struct StatisticsLine {
    int32_t row;
    std::string text;
};
std::vector<StatisticsLine> statisticsLines(const MapStatistics& stats, const Languages& langs);
// The file size as a percentage of the largest map file: up to three decimals and "%".
std::string fileSizePercent(int32_t mapFileSize);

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
// Computes the statistics and draws their pie into the background.
void runMapStatistics(MapStatistics& st, const MapStore& map, const TileCatalog& catalog,
                      const Canvas& cv, Random& random);

// The panels of the problem list and of the statistics page.
void problemListPanel(Editor& ed, const PanelContext& pc);
void statisticsPanel(Editor& ed, const PanelContext& pc);

// An entry glides the plan view to its object, selected; the list's scroll bar.
void problemListHitAreas(Editor& ed, const Pointer& p);

}  // namespace korvel
