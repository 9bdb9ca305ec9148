// What the user waits for with the light tools: the shadows a light of the benchmark scene
// casts, from the press of the shadow tool in a started editor, its progress frames drawn and
// presented as it goes; and the plan frame after the sprites of a full light-source list are
// deleted, whose upkeep empties the list, with that purge alone for lists of several sizes.
#include <benchmark/benchmark.h>

#include <memory>

// The builder is compiled in, as the benchmark programs link no test library.
#include "StartedEditor.h"
#include "editing/tools/LightTools.h"
#include "geometry/LightSourceList.h"
#include "pages/MapViewPages.h"
#include "support/DocumentAccess.h"
#include "support/MapBuilder.cpp"
#include "support/PillarRooms.h"

namespace korvel {
namespace {

void BM_CastShadowsOfALight(benchmark::State& state) {
    StartedEditor started;
    Editor& ed = *started.ed;
    test::buildPillarRooms(mapOf(ed.doc), 32, 32, 3);
    // A point light in the room at the middle of the map.
    const int32_t light = (16 * 32 + 16) * 3;
    mapOf(ed.doc).lightSprites[0] = light;
    mapOf(ed.doc).lightSpriteCount = 1;
    const auto before = std::make_unique<MapContent>(mapOf(ed.doc));
    const int32_t presents = started.platform->presentCount();
    for (auto _ : state) {
        state.PauseTiming();
        static_cast<MapContent&>(mapOf(ed.doc)) = *before;
        ed.tool.currentTool = Tool::CastShadows;
        ed.hover.hoveredSprite = light;
        state.ResumeTiming();
        pressCastShadowsTool(ed);
    }
    state.counters["sectors"] = mapOf(ed.doc).sectorCount;
    state.counters["walls"] = mapOf(ed.doc).wallCount;
    state.counters["presents"] =
        double(started.platform->presentCount() - presents) / double(state.iterations());
}
BENCHMARK(BM_CastShadowsOfALight)->Unit(benchmark::kMillisecond);

// A list of n light sources whose sprites are all gone.
void fillStaleLightList(MapStore& map, int32_t n) {
    map.spriteCount = 0;
    for (int32_t i = 0; i < n; ++i) map.lightSprites[size_t(i)] = i;
    map.lightSpriteCount = n;
}

void BM_PlanFrameAfterEveryLightIsDeleted(benchmark::State& state) {
    StartedEditor started;
    Editor& ed = *started.ed;
    int32_t frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillStaleLightList(mapOf(ed.doc), kMaxLightSprites);
        state.ResumeTiming();
        draw2DView(ed, frame++);
    }
    state.counters["left"] = mapOf(ed.doc).lightSpriteCount;
}
BENCHMARK(BM_PlanFrameAfterEveryLightIsDeleted)->Unit(benchmark::kMillisecond);

void BM_PurgeStaleLightList(benchmark::State& state) {
    auto map = std::make_unique<MapStore>();
    for (auto _ : state) {
        state.PauseTiming();
        fillStaleLightList(*map, int32_t(state.range(0)));
        state.ResumeTiming();
        purgeLightSprites(*map);
        benchmark::DoNotOptimize(map->lightSpriteCount);
    }
}
BENCHMARK(BM_PurgeStaleLightList)->Arg(1024)->Arg(kMaxLightSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel
