// One frame of each dialog painter on a started editor, at the sizes a user can reach: the tile
// picker's 336 small cells of tiles from 1 x 1 to 32767 x 200 with their counts, the array
// dialog with the whole angle disc, and each generator page at its drawing cap (512 strips,
// sides and rings).
#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "StartedEditor.h"
#include "editor/Editor.h"
#include "app/Startup.h"
#include "pages/ArchSetup.h"
#include "pages/ArrayDialog.h"
#include "pages/HelpViewer.h"
#include "pages/ReelSetup.h"
#include "pages/SphereSetup.h"
#include "pages/TilePicker.h"
#include "platform/HeadlessPlatform.h"

namespace {

using namespace korvel;

using Started = StartedEditor;

// Every benchmark in this file shares one started editor, built on the first call; nothing here
// resets the fields a benchmark sets, so they stay set for the benchmarks that run after it.
Started& started() {
    static Started s;
    return s;
}

void BM_TilePickerSmallCells(benchmark::State& state) {
    Editor& ed = *started().ed;
    // Every tile shares one picture buffer large enough for the largest size.
    constexpr int16_t kSizes[][2] = {{1, 1},    {16, 16}, {32, 200}, {64, 64},
                                     {100, 20}, {200, 100}, {1000, 50}, {32767, 200}};
    // The buffer holds 32767 x 200 bytes plus one, so the largest size fits starting at offset 0,
    // where every tile starts.
    ed.tiles.artPixels.assign(size_t(32767) * 200 + 1, 0);
    // Byte 0 stays 0 and each later byte is i * 13 cut to eight bits; for example, byte 20 is 260
    // mod 256 = 4.
    for (size_t i = 1; i < ed.tiles.artPixels.size(); ++i) ed.tiles.artPixels[i] = uint8_t(i * 13);
    auto& list = ed.tileCatalog.tileList;
    // Only the first 336 entries name a tile; every entry after them holds -1.
    std::fill(list.begin(), list.end(), -1);
    for (int32_t t = 0; t < 336; ++t) {
        // The sizes repeat every eight tiles: tile 9 is 16 x 16, and tiles 7, 15 and so on are
        // 32767 x 200.
        ed.tiles.tileWidths[size_t(t)] = kSizes[t % 8][0];
        ed.tiles.tileHeights[size_t(t)] = kSizes[t % 8][1];
        ed.tiles.tileOffsets[size_t(t)] = 0;
        list[size_t(t)] = t;
        // The counts run from 32768 for tile 0 to 33103 for tile 335, so every count is five
        // digits long.
        ed.tileCatalog.tileUseCounts[size_t(t)] = 32768 + t;
    }
    ed.settings.smallImages = 1;
    ed.pages.tilePicker = {};
    // The cursor sits on tile 100, one of the 100 x 20 tiles because 100 % 8 is 4.
    ed.pages.tilePicker.tilePickerCursor = 100;
    for (auto _ : state) {
        drawTilePicker(ed);
        ++ed.loop.frameNumber;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TilePickerSmallCells)->Unit(benchmark::kMillisecond);

void BM_ArrayDialogWholeDisc(benchmark::State& state) {
    Editor& ed = *started().ed;
    ArrayToolState& a = ed.pages.arrayTool;
    a.arrayPattern = 3;
    a.arrayOption6 = 1;
    a.arrayAngleCenter = 4500;
    a.arrayAngleRange = 18000;
    // Every step is set to the most negative 32-bit value.
    for (int32_t& v : a.arraySteps) v = INT32_MIN;
    ed.app.focusedField = 110;
    for (auto _ : state) {
        drawSpriteArrayDialog(ed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ArrayDialogWholeDisc)->Unit(benchmark::kMillisecond);

void BM_ReelAtTheCap(benchmark::State& state) {
    Editor& ed = *started().ed;
    ed.pages.reelSetup.reelB = 7000;
    // INT32_MAX is the largest value the field can hold.
    ed.pages.reelSetup.reelC = INT32_MAX;
    for (auto _ : state) {
        drawReelToolPage(ed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReelAtTheCap)->Unit(benchmark::kMillisecond);

void BM_ArchAtTheCap(benchmark::State& state) {
    Editor& ed = *started().ed;
    // The six values are assigned to the fields in the order ArchSetup declares them, so
    // reordering its fields changes what each value sets.
    ed.pages.archSetup = {8192, -24288, 2048, 0, 16384, INT32_MAX};
    for (auto _ : state) {
        drawArchToolPage(ed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ArchAtTheCap)->Unit(benchmark::kMillisecond);

void BM_SphereAtTheCap(benchmark::State& state) {
    Editor& ed = *started().ed;
    // As with the arch page, the seven values follow the order of SphereSetup's fields.
    ed.pages.sphereSetup = {16384, -16384, INT32_MAX, -16384, 16384, INT32_MAX, 1024};
    for (auto _ : state) {
        drawSphereToolPage(ed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SphereAtTheCap)->Unit(benchmark::kMillisecond);

void BM_DocumentViewer(benchmark::State& state) {
    Editor& ed = *started().ed;
    ed.help.documentHeight = 5000;
    // The view is scrolled 1200 down a document 5000 high.
    ed.help.documentScroll = 1200;
    ed.app.hoveredWidget = 14001;
    for (auto _ : state) {
        drawDocumentViewer(ed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DocumentViewer)->Unit(benchmark::kMillisecond);

}  // namespace
