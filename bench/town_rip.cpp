// What the rip of a drawn shape without a target costs on a map the size of the largest maps
// users build: the press that closes the shape, as the user waits for it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "commands/PrimaryAction.h"
#include "editing/ToolPreviews.h"
#include "editor/Editor.h"
#include "geometry/SectorBooleans.h"
#include "support/DocumentAccess.h"
#include "support/MapBuilder.cpp"
#include "support/RealShapedMaps.cpp"

namespace korvel {
namespace {

// A five-corner shape drawn over four rooms of a town of 1023 sectors, 8248 walls and 1541
// sprites, closed with Ctrl held in the rip mode of the boolean-target selection, the target
// picked outside every sector: the closing press makes the shape, cuts it out of every sector
// and checks the edit at its commit, with the undo snapshot taken first.
void BM_RipOfDrawnShapeWithoutTarget(benchmark::State& state) {
    auto ed = std::make_unique<Editor>();
    ed->app.currentPage = Page::PlanView;
    MapStore& map = mapOf(ed->doc);
    test::buildRealShapedTown(map);
    ed->tool.selectionMode = SelectionMode::BooleanTarget;
    ed->tool.booleanMode = BooleanMode::Rip;
    map.booleanTargetSector = -2;
    const int32_t x = 26624, y = 16384;
    const std::vector<IntPoint> corners{
        {x, y}, {x, y + 128}, {x - 128, y + 256}, {x - 640, y}, {x - 384, y - 384}};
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
    state.counters["sectors_after"] = map.sectorCount;
    state.counters["walls_after"] = map.wallCount;
    state.counters["sprites"] = map.spriteCount;
}
BENCHMARK(BM_RipOfDrawnShapeWithoutTarget)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
