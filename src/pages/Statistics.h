// The statistics page: how full the map's tables are, counts and sums over the map, the free
// effector channels, and the chart of the file's size. The numbers are computed by a deferred
// action its panel asks for; they are kept with the problem list's state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/MapStatistics.h"

namespace korvel {

struct Canvas;
struct Editor;
struct Fonts;
struct Languages;
struct MapStore;
struct PanelContext;
struct Random;
struct Skin;
struct TileCatalog;

// Painter of the page.
void drawStatisticsPage(Editor& ed);

// The page's bars, counts and free channels, drawn onto the screen.
void paintStatistics(const Canvas& cv, const Skin& skin, const Fonts& fonts,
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

// Computes the statistics and draws their pie into the background.
void runMapStatistics(MapStatistics& st, const MapStore& map, const TileCatalog& catalog,
                      const Canvas& cv, Random& random);

// The panel, which asks for the numbers on entering.
void statisticsPanel(Editor& ed, const PanelContext& pc);

}  // namespace korvel
