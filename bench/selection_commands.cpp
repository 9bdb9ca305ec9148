// What the selection keys and the search page cost on a map filled to capacity: select all,
// invert, converting between sectors and walls, selecting walls by a template, growing over
// every sector, and deleting every sprite or a thousand vertices.
#include <benchmark/benchmark.h>

#include <memory>

#include "commands/SelectionCommands.h"
#include "editor/Editor.h"
#include "map/Selection.h"
#include "pages/TemplateSelection.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"

namespace korvel {
namespace {

// Times the selection commands on one prepared map: fullEditor builds a 64 x 64 grid of rooms on
// the plan view, and each benchmark either runs a command repeatedly on the same editor or puts
// the selection back into a known state with the clock paused. Where flags are set by hand,
// recountSelection follows so the counts agree with the flags before the command runs. The two
// deletions change the map, so they build a new editor inside every iteration, keep that setup and
// the teardown out of the timing, and run only three iterations.
std::unique_ptr<Editor> fullEditor() {
    auto ed = std::make_unique<Editor>();
    test::buildSplitRoomGrid(mapOf(ed->doc), 64, 64, 4);
    // Done here, once, so no benchmark pays for it inside its timed loop.
    updateWallSectnums(mapOf(ed->doc));
    ed->app.currentPage = Page::PlanView;
    return ed;
}

void BM_SelectAllWalls(benchmark::State& state) {
    auto ed = fullEditor();
    ed->tool.selectionMode = SelectionMode::Walls;
    for (auto _ : state) {
        // Nothing is reset between iterations, so every iteration after the first starts with
        // every wall already selected.
        selectAll(*ed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SelectAllWalls)->Unit(benchmark::kMillisecond);

void BM_InvertSprites(benchmark::State& state) {
    auto ed = fullEditor();
    ed->tool.selectionMode = SelectionMode::Sprites;
    for (auto _ : state) {
        // Nothing is reset, so each iteration inverts what the previous one left.
        invertSelectionCommand(*ed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InvertSprites)->Unit(benchmark::kMillisecond);

// Every sector selected, converted to walls, and back.
void BM_ConvertSectorsAndWalls(benchmark::State& state) {
    auto ed = fullEditor();
    for (auto _ : state) {
        state.PauseTiming();
        deselectWalls(mapOf(ed->doc));
        for (int32_t s = 0; s < mapOf(ed->doc).sectorCount; ++s)
            mapOf(ed->doc).sectorSelected[size_t(s)] = 1;
        // The flags were written directly, so the counts are rebuilt from them before the timed
        // part.
        recountSelection(mapOf(ed->doc));
        state.ResumeTiming();
        ed->tool.selectionMode = SelectionMode::Walls;
        // Both conversions fall inside one timed span: sectors to walls here, then walls back to
        // sectors below.
        convertSelection(*ed);
        ed->tool.selectionMode = SelectionMode::Sectors;
        convertSelection(*ed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertSectorsAndWalls)->Unit(benchmark::kMillisecond);

void BM_SelectWallsByTemplate(benchmark::State& state) {
    auto ed = fullEditor();
    SearchState& s = ed->pages.search;
    s.searchObjectKind = uint8_t(SearchObjectKind::Walls);
    s.propertyState.fill(1);
    s.propertyState[5] = 0;  // cstat 0
    s.propertyValues[5] = 0;
    for (auto _ : state) {
        selectByTemplate(templateSearchOf(*ed));
        benchmark::ClobberMemory();
    }
    // How many walls the template matched in the last iteration.
    state.counters["walls"] = mapOf(ed->doc).selectedWallCount;
}
BENCHMARK(BM_SelectWallsByTemplate)->Unit(benchmark::kMillisecond);

void BM_GrowOverEverySector(benchmark::State& state) {
    auto ed = fullEditor();
    SearchState& s = ed->pages.search;
    s.searchObjectKind = uint8_t(SearchObjectKind::Sectors);
    s.propertyState.fill(1);
    for (auto _ : state) {
        state.PauseTiming();
        deselectSectors(mapOf(ed->doc));
        mapOf(ed->doc).sectorSelected[0] = 1;
        // Only one flag is set after the deselect, so the count is written as 1 directly instead
        // of being recounted.
        mapOf(ed->doc).selectedSectorCount = 1;
        state.ResumeTiming();
        growSelectionByTemplate(templateSearchOf(*ed));
        benchmark::ClobberMemory();
    }
    // How far the growth spread from sector 0 in the last iteration.
    state.counters["sectors"] = mapOf(ed->doc).selectedSectorCount;
}
BENCHMARK(BM_GrowOverEverySector)->Unit(benchmark::kMillisecond);

void BM_DeleteEverySprite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto ed = fullEditor();
        ed->tool.selectionMode = SelectionMode::Sprites;
        for (int32_t k = 0; k < mapOf(ed->doc).spriteCount; ++k)
            mapOf(ed->doc).spriteSelected[size_t(k)] = 1;
        recountSelection(mapOf(ed->doc));
        state.ResumeTiming();
        deleteSelected(*ed);
        benchmark::ClobberMemory();
        state.PauseTiming();
        // The editor is destroyed with the clock paused, so freeing the full map is not timed.
        ed.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteEverySprite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteThousandVertices(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto ed = fullEditor();
        ed->tool.selectionMode = SelectionMode::Vertices;
        // The middle points of the rooms' sides: each can go without breaking a room.
        int32_t n = 0;
        // Selects walls 1, 17, 33 and so on; the 1000th pick is wall 1 + 999 * 16 = 15985, unless
        // wallCount runs out first.
        for (int32_t w = 1; w < mapOf(ed->doc).wallCount && n < 1000; w += 16, ++n)
            mapOf(ed->doc).vertexSelected[size_t(w)] = 1;
        recountSelection(mapOf(ed->doc));
        state.ResumeTiming();
        deleteSelected(*ed);
        benchmark::ClobberMemory();
        state.PauseTiming();
        ed.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteThousandVertices)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace korvel
