/*
 * Fills the statistics page with three bars and counts for sectors, walls and sprites, a column of
 * texts built from a MapStatistics, the file size as a percentage, and the free effector values
 * laid out seven to a row. runMapStatistics fills the MapStatistics and draws its pie chart.
 * statisticsPanel requests that run as a deferred action while the page is current.
 * drawStatisticsPage then paints whatever results are stored. The formatting helpers return
 * strings, so the texts can be built apart from any drawing.
 */
#include "pages/Statistics.h"

#include <cmath>
#include <cstdlib>

#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "pages/ListPanels.h"
#include "pages/ProblemList.h"
#include "ui/Text.h"
#include "views/PieChart.h"

namespace korvel {

namespace {

std::string floorText(double v) {
    // Non-finite values, and values outside the 64-bit range, print as "0" instead of reaching a
    // conversion with no defined result. Other values are floored, so 12.9 gives "12" and -0.5
    // gives "-1".
    if (!std::isfinite(v)) return "0";
    const double f = std::floor(v);
    if (f >= 9.2e18 || f <= -9.2e18) return "0";
    return std::to_string(int64_t(f));
}

// One usage bar: 65 cells of 8 x 8 from column 263, lit up to `filled`.
void drawUsageBar(const Canvas& cv, const Skin& skin, int32_t row, int32_t filled) {
    const SurfaceView screen = screenView(cv.frame);
    for (int32_t c = 0; c <= 64; ++c) {
        // The shift passed for each cell changes at columns 16, 32, 48 and 64, so the bar is drawn
        // in five bands.
        const int32_t shift = c < 16 ? 12 : c < 32 ? 60 : c < 48 ? 84 : c < 64 ? 120 : 0;
        // A lit cell takes source row 452 and a dark cell row 444. With filled at -1 no cell is
        // lit; at 64 or more all 65 are lit.
        blitSkinBlock(screen, skin, 263 + 8 * c, row, 106, c <= filled ? 452 : 444, 8, 8, shift,
                      false);
    }
}

int32_t filledCells(int32_t count, int32_t shift) {
    // Zero or negative counts give -1, so the bar stays dark. Otherwise each further lit cell
    // covers 2^shift items: for sprites (shift 8), 1 to 256 light cell 0 and 257 lights cells 0
    // and 1.
    return count <= 0 ? -1 : (count - 1) >> shift;
}

}  // namespace

std::string fileSizePercent(int32_t mapFileSize) {
    // Gives thousandths of a percent, floored: 19334 bytes gives 1000, printed "1%"; 23858 gives
    // 1234, printed "1.234%".
    const int32_t thousandths = safeFloor(mapFileSize / 19.3333);
    std::string text = std::to_string(thousandths / 1000);
    int32_t frac = std::abs(thousandths % 1000);
    // Integer division loses the sign for -999 to -1, so -500 would print "0" without this step;
    // with it, it prints "-0.5%".
    if (thousandths < 0 && thousandths > -1000) text = "-" + text;
    if (frac != 0) {
        std::string digits = std::to_string(frac);
        // The fraction is padded to three digits before trailing zeros are dropped, so 5 becomes
        // ".005" and 500 becomes ".5".
        digits.insert(0, 3 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text + "%";
}

std::vector<StatisticsLine> statisticsLines(const MapStatistics& st, const Languages& langs) {
    std::vector<StatisticsLine> out;
    // Rows fall by 12 from 488 toward 308, one row per line. The wall length line also gets the
    // sum divided by 400 and rounded to nearest, so 1000 gives "3".
    auto line = [&](int32_t row, const std::string& text) { out.push_back({row, text}); };
    line(488, std::to_string(st.statLoopCount));
    line(476, std::to_string(st.statSectorGroupCount));
    line(464, std::to_string(st.statVertexCount));
    line(452, std::to_string(st.statTileCount));
    // Sums of big maps exceed 32 bits: printed whole.
    line(440, getMessage(kMsgWallLengthSum, langs, floorText(st.statWallLengthSum),
                         floorText(st.statWallLengthSum / 400 + 0.5)));
    line(428, getMessage(kMsgAreaBlocks, langs, floorText(st.statArea)));
    line(416, std::to_string(st.statLotag32767SectorCount));
    line(404, std::to_string(st.statCategory1SpriteCount));
    // Each sprite class count gets its own row, starting at 392 and going down 12 per class.
    for (size_t i = 0; i < st.statSpriteClassCounts.size(); ++i)
        line(392 - 12 * int32_t(i), std::to_string(st.statSpriteClassCounts[i]));
    line(332, std::to_string(st.statCategory4SpriteCount));
    line(320, getMessage(kMsgFileSizeBytes, langs, std::to_string(st.statMapFileSize), "", "",
                         st.statMapFileSize));
    line(308, std::to_string(st.statFirstFreeNumber));
    return out;
}

void paintStatistics(const Canvas& cv, const Skin& skin, const Fonts& fonts,
                     const Languages& langs, const MapStatistics& st, int32_t sectorCount,
                     int32_t wallCount, int32_t spriteCount) {
    // Each bar has its own shift, so one lit cell stands for 256 sprites, 512 walls or 64 sectors.
    drawUsageBar(cv, skin, 514, filledCells(spriteCount, 8));
    drawUsageBar(cv, skin, 526, filledCells(wallCount, 9));
    drawUsageBar(cv, skin, 538, filledCells(sectorCount, 6));
    // Right of the longest of the three labels (18 characters and their outline), with a blank.
    constexpr int32_t kCountX = 168;
    drawText(cv, fonts, std::to_string(sectorCount), kCountX, 536, 152);
    drawText(cv, fonts, std::to_string(wallCount), kCountX, 524, 152);
    drawText(cv, fonts, std::to_string(spriteCount), kCountX, 512, 152);

    for (const StatisticsLine& l : statisticsLines(st, langs))
        drawText(cv, fonts, l.text, 400, l.row, 4);
    drawText(cv, fonts, fileSizePercent(st.statMapFileSize), 328, 144, 28);
    for (int32_t i = 0; i < kEffectorGroups; ++i) {
        const std::string text = std::to_string(st.statFreeEffectorHitags[size_t(i)]);
        const int32_t col = i % 7;
        // Values are placed seven to a row, 36 apart, and each text is shifted left 4 per
        // character: "12" in column 2 starts at 75 + 72 - 8 = 139. Indexes 0 to 6 go on row 198
        // and the rest on row 168.
        drawText(cv, fonts, text, 75 + 36 * col - 4 * int32_t(text.size()), i < 7 ? 198 : 168, 20);
    }
}

void drawStatisticsPage(Editor& ed) {
    const MapStore& m = ed.doc.map();
    paintStatistics(canvasOf(ed), ed.skin, ed.fonts, ed.langs, ed.pages.problemList.statistics,
                    m.sectorCount, m.wallCount, m.spriteCount);
}

void runMapStatistics(MapStatistics& st, const MapStore& map, const TileCatalog& catalog,
                      const Canvas& cv, Random& random) {
    computeMapStatistics(map, catalog.tileCategories, st);
    // Expresses the size as a fraction of kFullMapFileSize in 1/65536 units, so a file half that
    // size gives 32768.
    const int32_t split = safeFloor(st.statMapFileSize / double(kFullMapFileSize) * 65536);
    drawPieChart(cv, random, 400, 216, 64, 12, split, 120, 216);
}

// The page asks for its numbers when its panel is painted: the busy cursor, and the deferred
// action that computes them.
void statisticsPanel(Editor& ed, const PanelContext& pc) {
    drawStatisticsPanel(pc);
    // When the panel is painted for any other page, nothing is requested, so the computation runs
    // only while this page is shown.
    if (ed.app.currentPage != Page::Statistics) return;
    ed.cursor.cursorShape = CursorShape::Busy;
    ed.app.deferredAction = DeferredAction::ComputeStatistics;
}

}  // namespace korvel
