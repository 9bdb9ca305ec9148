// What the user waits for with the light tools: the shadows a light of the benchmark scene
// casts, from the press of the shadow tool in a started editor, its progress frames drawn and
// presented as it goes.
#include <benchmark/benchmark.h>

#include <memory>

// The builder is compiled in, as the benchmark programs link no test library.
#include "StartedEditor.h"
#include "editing/LightTools.h"
#include "support/MapBuilder.cpp"
#include "support/PillarRooms.h"

namespace korvel {
namespace {

void BM_CastShadowsOfALight(benchmark::State& state) {
    StartedEditor started;
    Editor& ed = *started.ed;
    test::buildPillarRooms(ed.map, 32, 32, 3);
    // A point light in the room at the middle of the map.
    const int32_t light = (16 * 32 + 16) * 3;
    ed.map.lightSprites[0] = light;
    ed.map.lightSpriteCount = 1;
    const auto before = std::make_unique<MapContent>(ed.map);
    const int32_t presents = started.platform->presentCount();
    for (auto _ : state) {
        state.PauseTiming();
        static_cast<MapContent&>(ed.map) = *before;
        ed.tool.currentTool = Tool::CastShadows;
        ed.hover.hoveredSprite = light;
        state.ResumeTiming();
        pressLightTool(ed);
    }
    state.counters["sectors"] = ed.map.sectorCount;
    state.counters["walls"] = ed.map.wallCount;
    state.counters["presents"] =
        double(started.platform->presentCount() - presents) / double(state.iterations());
}
BENCHMARK(BM_CastShadowsOfALight)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
