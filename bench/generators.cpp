// What the larger building tools cost: a 64-strip reel, a 32 x 16 sphere and a 40 x 40 terrain
// built through the polygon tool beside a 10,000-wall map, 1000 array copies of 10 sprites, and
// the light of 1000 sectors from 16 lights and of one floor point from 4 lights.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "editor/Editor.h"
#include "editing/tools/DrawingTool.h"
#include "geometry/ArrayTool.h"
#include "geometry/Generators.h"
#include "geometry/Lighting.h"
#include "geometry/Terrain.h"
#include "geometry/TextureAlignment.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"

namespace korvel {
namespace {

// 35 x 36 rooms of 8 walls: 10,080 walls.
std::unique_ptr<Editor> tenThousandWalls() {
    auto ed = std::make_unique<Editor>();
    ed->app.currentPage = Page::PlanView;
    test::buildSplitRoomGrid(mapOf(ed->doc), 35, 36, 0);
    return ed;
}

// Each timed run starts from the same map. The map content is copied once, before any iteration,
// and written back untimed before every call of op. The feed over the drawing scene is built once
// and shared by all runs. The counters read the map after the last run, so they show the base map
// plus one build.
template <typename Op>
void timed(benchmark::State& state, Editor& ed, Op op) {
    // Each build adds its shape to the map, so without this copy every run would start on the
    // previous run's output and the times would climb.
    const auto base = std::make_unique<MapContent>(mapOf(ed.doc));
    DrawingToolFeed feed(drawingSceneOf(ed));
    for (auto _ : state) {
        state.PauseTiming();
        // The cast makes the assignment overwrite only the MapContent part of the object mapOf
        // returns; the rest of it keeps its state.
        static_cast<MapContent&>(mapOf(ed.doc)) = *base;
        // Whatever tool state the previous op left behind, each op starts from Idle.
        ed.tool.currentTool = Tool::Idle;
        state.ResumeTiming();
        // Whatever op returns is discarded; only its time counts.
        op(feed);
    }
    state.counters["walls"] = mapOf(ed.doc).wallCount;
    state.counters["sectors"] = mapOf(ed.doc).sectorCount;
}

void BM_Reel64Strips(benchmark::State& state) {
    auto ed = tenThousandWalls();
    timed(state, *ed, [&](ShapeFeed& feed) {
        return buildReel(mapOf(ed->doc), ed->doc.events(), feed, {0, 10000, 64, 2048}, {0, -20000},
                         {16000, -20000});
    });
}
BENCHMARK(BM_Reel64Strips)->Unit(benchmark::kMillisecond);

void BM_Sphere32x16(benchmark::State& state) {
    auto ed = tenThousandWalls();
    timed(state, *ed, [&](ShapeFeed& feed) {
        return buildSphere(mapOf(ed->doc), ed->doc.events(), feed, {0, -16384, 32, 4096, 4096, 16},
                           {40000, -20000}, {48000, -20000});
    });
}
BENCHMARK(BM_Sphere32x16)->Unit(benchmark::kMillisecond);

void BM_Terrain40x40(benchmark::State& state) {
    auto ed = tenThousandWalls();
    std::vector<uint8_t> pixels(64 * 64);
    // Neighbouring pixels get unlike values, e.g. i = 1 gives 37 ^ 0 = 37, and i = 64 gives
    // uint8(2368) ^ 1 = 64 ^ 1 = 65.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i * 37) ^ (i >> 6));
    TerrainPicture pic;
    pic.width = pic.height = 64;
    pic.pixels = pixels;
    // Each pixel value maps to itself, 0 to 0 through 255 to 255.
    for (int32_t i = 0; i < 256; ++i) pic.level[size_t(i)] = uint8_t(i);
    const IntPoint p0{0, 30000};
    // The triangles are computed once, untimed, with the same 41 * 512 = 20992 span that is handed
    // to the builder below.
    const auto tris = terrainTriangles(p0, 41 * 512, 40, 40);
    int32_t loops = 0;
    timed(state, *ed, [&](ShapeFeed& feed) {
        loops = buildTerrainFromTile(mapOf(ed->doc), ed->doc.events(), feed, {40, 40, 8192}, pic,
                                     p0, 41 * 512, tris)
                    .referenceLoops;
    });
    // The count comes from the last iteration's build.
    state.counters["referenceLoops"] = loops;
}
BENCHMARK(BM_Terrain40x40)->Unit(benchmark::kMillisecond);

void BM_Array1000CopiesOf10Sprites(benchmark::State& state) {
    auto ed = std::make_unique<Editor>();
    // This is a small map, so the timed part is the paste of the ten selected sprites.
    test::buildSplitRoomGrid(mapOf(ed->doc), 4, 4, 0);
    for (int32_t k = 0; k < 10; ++k) {
        SpriteRecord& s = mapOf(ed->doc).sprites[k];
        s = SpriteRecord{};
        // The ten sprites stand 10 apart at y 100, x from 100 to 190.
        s.x = 100 + 10 * k;
        s.y = 100;
        s.xrepeat = s.yrepeat = 32;
        mapOf(ed->doc).spriteSelected[k] = 1;
    }
    mapOf(ed->doc).spriteCount = 10;
    mapOf(ed->doc).selectedSpriteCount = 10;
    const auto base = std::make_unique<MapContent>(mapOf(ed->doc));
    for (auto _ : state) {
        state.PauseTiming();
        // Each paste adds sprites, so the map is restored untimed before every run.
        static_cast<MapContent&>(mapOf(ed->doc)) = *base;
        ArrayParams p;
        p.copyCount = 1001;
        p.steps[0] = 1;
        state.ResumeTiming();
        arrayPasteTool(mapOf(ed->doc), ed->doc.clipboard, ed->doc.events(), p, ed->random);
    }
    // The count is that of the base map after one paste.
    state.counters["sprites"] = mapOf(ed->doc).spriteCount;
}
BENCHMARK(BM_Array1000CopiesOf10Sprites)->Unit(benchmark::kMillisecond);

// Light sprites spread over the grid, listed as the light tool lists them.
void addLights(MapStore& map, int32_t count, int32_t cols) {
    // Positions step by 512 through i * 7 and i * 3 modulo cols. For example, i = 1 with cols 25
    // gives x = 256 + 512 * 7 = 3840, y = 256 + 512 * 3 = 1792 and sectnum 3 * 25 + 7 = 82.
    for (int32_t i = 0; i < count; ++i) {
        // The new sprite takes the next free index after the sprites already in the map.
        const int32_t k = map.spriteCount++;
        SpriteRecord& s = map.sprites[k];
        s = SpriteRecord{};
        s.x = 256 + 512 * ((i * 7) % cols);
        s.y = 256 + 512 * ((i * 3) % cols);
        s.z = -4096;
        s.sectnum = int16_t(((i * 3) % cols) * cols + (i * 7) % cols);
        s.shade = -16;
        // The light list records the sprite's index, not a copy of the sprite.
        map.lightSprites[size_t(map.lightSpriteCount++)] = k;
    }
}

void BM_SectorLight1000Sectors16Lights(benchmark::State& state) {
    auto ed = std::make_unique<Editor>();
    test::buildSplitRoomGrid(mapOf(ed->doc), 40, 25, 0);
    addLights(mapOf(ed->doc), 16, 25);
    // One iteration covers all 1000 sectors, so the reported time is per full sweep.
    for (auto _ : state)
        for (int32_t s = 0; s < 1000; ++s)
            benchmark::DoNotOptimize(getSectorLightValue(mapOf(ed->doc), s, 0));
}
BENCHMARK(BM_SectorLight1000Sectors16Lights)->Unit(benchmark::kMillisecond);

void BM_SurfacePointLight4Lights(benchmark::State& state) {
    auto ed = std::make_unique<Editor>();
    test::buildSplitRoomGrid(mapOf(ed->doc), 10, 10, 0);
    addLights(mapOf(ed->doc), 4, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(lightAtSurfacePoint(mapOf(ed->doc), 2000, 2000, 33, 0));
}
BENCHMARK(BM_SurfacePointLight4Lights)->Unit(benchmark::kMicrosecond);

// A light in the middle of 1000 rooms whose sides are split: the rays past the corners it sees
// cut the rooms through the polygon tool.
void BM_CutShadows1000Sectors(benchmark::State& state) {
    auto ed = std::make_unique<Editor>();
    ed->app.currentPage = Page::PlanView;
    test::buildSplitRoomGrid(mapOf(ed->doc), 40, 25, 0);
    addLights(mapOf(ed->doc), 1, 25);
    // The single light added above is the list's first entry.
    const int32_t light = mapOf(ed->doc).lightSprites[0];
    bool cut = false;
    timed(state, *ed, [&](ShapeFeed& feed) {
        cut = cutShadowsFromSprite(mapOf(ed->doc), ed->doc.events(), feed, light);
    });
    // The flag reflects only the last iteration's cut.
    state.counters["cut"] = cut ? 1 : 0;
}
BENCHMARK(BM_CutShadows1000Sectors)->Unit(benchmark::kMillisecond);

// Every wall of a 10,080-wall map carries one tile: the walk reaches all of them.
void BM_AlignWallTexture10000Walls(benchmark::State& state) {
    auto ed = tenThousandWalls();
    // Tile 4 is given a 64 x 64 size, and every wall is set to it.
    ed->tiles.tileWidths[4] = ed->tiles.tileHeights[4] = 64;
    for (int32_t w = 0; w < mapOf(ed->doc).wallCount; ++w) mapOf(ed->doc).walls[w].picnum = 4;
    // There is one mark per possible wall, plus one more.
    std::vector<BufferPoint> marks(size_t(kMaxWalls) + 1);
    const TextureWalk walk{ed->tiles, marks, false, {}};
    for (auto _ : state) {
        state.PauseTiming();
        // The walk records its visits in the marks, so they are cleared untimed before each run to
        // start it with no wall marked.
        clearWallVisitMarks(marks);
        state.ResumeTiming();
        alignWallTexture(mapOf(ed->doc), walk, 0);
    }
    // After the last run, a wall counts as visited when its mark's x is non-zero.
    int64_t visited = 0;
    for (int32_t w = 0; w < mapOf(ed->doc).wallCount; ++w)
        visited += marks[size_t(w)].x != 0 ? 1 : 0;
    state.counters["visited"] = double(visited);
}
BENCHMARK(BM_AlignWallTexture10000Walls)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
