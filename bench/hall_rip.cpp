// What the rips cost on a map shaped as the largest maps users build, halls of a hundred walls
// among them: the press that closes a shape drawn for a rip without a target, and the toolbar's
// rip of the selected sector with the largest hall selected, each as the user waits for it.
#include <benchmark/benchmark.h>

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

// The shape of the hall town drawn over the few rooms round one corner of its grid, closed with
// Ctrl held in the rip mode of the boolean-target selection, the target picked outside every
// sector: the closing press makes the shape, cuts it out of every sector and checks the edit at
// its commit, with the undo snapshot taken first.
void BM_RipOfDrawnShapeOnHallTown(benchmark::State& state) {
    auto ed = std::make_unique<Editor>();
    ed->app.currentPage = Page::PlanView;
    MapStore& map = mapOf(ed->doc);
    const std::vector<IntPoint> corners = test::buildRealShapedHallTown(map).rippedShape;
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
    if (map.sectorCount <= base->sectorCount) state.SkipWithError("the rip was not kept");
    reportCounts(state, map);
}
BENCHMARK(BM_RipOfDrawnShapeOnHallTown)->Unit(benchmark::kMillisecond);

// The toolbar's rip of the selected sector (Ctrl+Alt+U) with the hall of 112 walls selected:
// the command's edit with its undo snapshot, the rip of the hall through every other sector and
// the check at the commit.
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
