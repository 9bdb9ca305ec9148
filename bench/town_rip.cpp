// What the rips cost on maps the size of the largest maps users build, as the user waits for
// them: the press that closes a shape drawn for a rip without a target, on a town of rooms and
// on a town with halls of a hundred walls, and the toolbar's rip of the selected sector with the
// largest hall selected.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/PrimaryAction.h"
#include "editing/ToolPreviews.h"
#include "editor/Editor.h"
#include "geometry/SectorBooleans.h"
#include "support/DocumentAccess.h"
#include "support/MapBuilder.cpp"
#include "support/RealShapedMaps.cpp"
#include "support/RowHandler.h"

namespace korvel {
namespace {

void reportCounts(benchmark::State& state, const MapStore& map) {
    state.counters["sectors_after"] = map.sectorCount;
    state.counters["walls_after"] = map.wallCount;
    state.counters["sprites"] = map.spriteCount;
}

// A shape drawn corner by corner and closed with Ctrl held in the rip mode of the boolean-target
// selection, the target picked outside every sector: the closing press makes the shape, cuts it
// out of every sector it reaches and checks the edit at its commit, with the undo snapshot taken
// first. Only that press is timed. `build` makes the map and gives the shape's corners.
void timeDrawnShapeRip(benchmark::State& state,
                       const std::function<std::vector<IntPoint>(MapStore&)>& build) {
    auto ed = std::make_unique<Editor>();
    ed->app.currentPage = Page::PlanView;
    MapStore& map = mapOf(ed->doc);
    const std::vector<IntPoint> corners = build(map);
    ed->tool.selectionMode = SelectionMode::BooleanTarget;
    ed->tool.booleanMode = BooleanMode::Rip;
    map.booleanTargetSector = -2;
    const auto aim = [&](IntPoint p) {
        ed->hover.hitPointX = p.x;
        ed->hover.hitPointY = p.y;
        ed->hover.hoveredSector = -1;
        buildToolPreview(previewSceneOf(*ed));
    };
    const auto base = std::make_unique<MapContent>(map);
    for (auto _ : state) {
        state.PauseTiming();
        static_cast<MapContent&>(map) = *base;
        ed->tool.currentTool = Tool::Idle;
        ed->dispatch.ctrlHeld = 0;
        for (const IntPoint p : corners) {
            aim(p);
            hitSpace(*ed);
        }
        ed->dispatch.ctrlHeld = 1;
        aim(corners[0]);
        state.ResumeTiming();
        hitSpace(*ed);
        benchmark::DoNotOptimize(map.sectorCount);
    }
    // A rip of rooms wholly inside the shape gives them back as they were: the modified mark
    // tells that it was made.
    if (map.mapModified != MapModifiedState::Modified) state.SkipWithError("the rip was not kept");
    reportCounts(state, map);
}

// Five corners over four rooms of a town of 1023 sectors, 8248 walls and 1541 sprites.
void BM_RipOfDrawnShapeWithoutTarget(benchmark::State& state) {
    timeDrawnShapeRip(state, [](MapStore& map) {
        test::buildRealShapedTown(map);
        const int32_t x = 26624, y = 16384;
        return std::vector<IntPoint>{
            {x, y}, {x, y + 128}, {x - 128, y + 256}, {x - 640, y}, {x - 384, y - 384}};
    });
}
BENCHMARK(BM_RipOfDrawnShapeWithoutTarget)->Unit(benchmark::kMillisecond);

// Five corners over the few rooms round one corner of the grid of the hall town: 1000 sectors,
// 7205 walls, 1341 sprites, halls of up to 112 walls.
void BM_RipOfDrawnShapeOnHallTown(benchmark::State& state) {
    timeDrawnShapeRip(state,
                      [](MapStore& map) { return test::buildRealShapedHallTown(map).rippedShape; });
}
BENCHMARK(BM_RipOfDrawnShapeOnHallTown)->Unit(benchmark::kMillisecond);

// The smallest box that holds every wall's start: its low corner, then its high corner.
std::array<int32_t, 4> wallBounds(const MapStore& map) {
    int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (int32_t w = 0; w < map.wallCount; ++w) {
        x0 = std::min(x0, map.walls[w].x), x1 = std::max(x1, map.walls[w].x);
        y0 = std::min(y0, map.walls[w].y), y1 = std::max(y1, map.walls[w].y);
    }
    return {x0, y0, x1, y1};
}

// A box drawn over the hall town and ripped without a target: its left and bottom sides lie
// outside the map and its other two cut through the rooms at the given share of the map's width
// and height (100: over the whole map, every room wholly inside it). What a rip of many rooms
// costs, and how it grows with the rooms it cuts.
void BM_RipOfBoxOverHallTown(benchmark::State& state) {
    const int64_t share = state.range(0);
    timeDrawnShapeRip(state, [share](MapStore& map) {
        test::buildRealShapedHallTown(map);
        const auto [x0, y0, x1, y1] = wallBounds(map);
        const int32_t right = share >= 100 ? x1 + 64 : x0 + int32_t((x1 - x0) * share / 100) + 37;
        const int32_t bottom = share >= 100 ? y1 + 64 : y0 + int32_t((y1 - y0) * share / 100) + 53;
        return std::vector<IntPoint>{
            {x0 - 64, y0 - 64}, {right, y0 - 64}, {right, bottom}, {x0 - 64, bottom}};
    });
}
BENCHMARK(BM_RipOfBoxOverHallTown)
    ->ArgName("share")
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

// A slanted square round the middle of the hall town, its half diagonal the given share of the
// map's half width: its sides cross the rooms' walls aslant, where the crossings are rounded to
// whole points and the parts' corners are welded.
void BM_RipOfSlantedSquareOverHallTown(benchmark::State& state) {
    const int64_t share = state.range(0);
    timeDrawnShapeRip(state, [share](MapStore& map) {
        test::buildRealShapedHallTown(map);
        const auto [x0, y0, x1, y1] = wallBounds(map);
        const int32_t cx = x0 + (x1 - x0) / 2 + 13, cy = y0 + (y1 - y0) / 2 + 29;
        const int32_t r = int32_t(int64_t(x1 - x0) / 2 * share / 100);
        return std::vector<IntPoint>{
            {cx + 7, cy - r}, {cx + r, cy + 11}, {cx - 5, cy + r}, {cx - r, cy - 3}};
    });
}
BENCHMARK(BM_RipOfSlantedSquareOverHallTown)
    ->ArgName("share")
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

// The toolbar's rip of the selected sector (Ctrl+Alt+U) with the hall of 112 walls selected:
// the command's edit with its undo snapshot, the search for the sectors the hall overlaps (none:
// the rip takes the hall out and its neighbours' links to it go) and the check at the commit.
void BM_RipOfLargestRoom(benchmark::State& state) {
    auto ed = std::make_unique<Editor>();
    ed->app.currentPage = Page::PlanView;
    MapStore& map = mapOf(ed->doc);
    const int32_t hall = test::buildRealShapedHallTown(map).largestRoom;
    map.sectorSelected[hall] = 1;
    map.selectedSectorCount = 1;
    const auto base = std::make_unique<MapContent>(map);
    for (auto _ : state) {
        state.PauseTiming();
        static_cast<MapContent&>(map) = *base;
        state.ResumeTiming();
        test::runWhereItsRowWorks(*ed, CommandId::UiRipFirstSelectedSector);
        benchmark::DoNotOptimize(map.sectorCount);
    }
    if (map.sectorCount >= base->sectorCount) state.SkipWithError("the rip was not kept");
    reportCounts(state, map);
}
BENCHMARK(BM_RipOfLargestRoom)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
