// What the mouse's selection and drags cost on big maps: an area selection, rectangle and
// circle, over a map filled to capacity (4096 sectors, 32768 walls, 16384 sprites), and the
// release of a move of 1000 selected sectors (about 8000 walls) in a map of about 30000 walls,
// whose repair pass relinks every marked wall, and a frame of a vertex drag that moves the map
// with the pointer ("realtime update") in a map of 32768 walls.
#include <benchmark/benchmark.h>

#include <memory>

#include "StartedEditor.h"
#include "app/InputDispatcher.h"
#include "commands/EditorInit.h"
#include "editing/DragCommit.h"
#include "editing/MapPress.h"
#include "editing/SelectionInput.h"
#include "editor/ConfigFile.h"
#include "editor/Editor.h"
#include "map/Selection.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"

namespace korvel {
namespace {

std::unique_ptr<Editor> gridMap(int32_t cols, int32_t rows) {
    auto ed = std::make_unique<Editor>();
    applyBuiltInDefaults(configTargetOf(*ed));
    test::buildSplitRoomGrid(mapOf(ed->doc), cols, rows, 4);
    return ed;
}

// Modes sectors (the costliest tests) and sprites-and-vertices, over half the map.
void BM_SelectByArea(benchmark::State& state) {
    auto ed = gridMap(64, 64);
    ed->tool.selAreaMode = uint8_t(state.range(0));
    ed->tool.selectionMode =
        state.range(1) ? SelectionMode::Sectors : SelectionMode::SpritesAndVertices;
    ed->dispatch.areaAnchorX = 8000;
    ed->dispatch.areaAnchorY = 8000;
    ed->hover.hitPointX = 24000;
    ed->hover.hitPointY = 24000;
    for (auto _ : state) {
        selectByArea(mouseEditingOf(*ed), ed->settings, ed->view);
        benchmark::DoNotOptimize(mapOf(ed->doc).selectedSectorCount);
    }
    state.counters["sectors"] = mapOf(ed->doc).selectedSectorCount;
    state.counters["vertices"] = mapOf(ed->doc).selectedVertexCount;
}
BENCHMARK(BM_SelectByArea)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->ArgNames({"circle", "sectors"})
    ->Unit(benchmark::kMillisecond);

// 1000 of 3782 rooms selected (62 x 61 rooms, about 30000 walls), pressed and moved by 64.
void BM_CommitSectorMove(benchmark::State& state) {
    auto ed = gridMap(62, 61);
    ed->app.currentPage = Page::PlanView;
    ed->cursor.cursorShape = CursorShape::MapCross;
    ed->tool.selectionMode = SelectionMode::Sectors;
    ed->tool.dragKind = DragKind::Move;
    ed->dispatch.ctrlHeld = 1;
    const auto original = std::make_unique<MapStore>(mapOf(ed->doc));
    for (auto _ : state) {
        state.PauseTiming();
        static_cast<MapContent&>(mapOf(ed->doc)) = *original;
        for (int32_t s = 0; s < 1000; ++s) mapOf(ed->doc).sectorSelected[s] = 1;
        mapOf(ed->doc).selectedSectorCount = 1000;
        ed->hover.hitPointX = ed->hover.hitPointY = 100;
        pressInMap(mouseEditingOf(*ed), ed->cursor, ed->view);
        ed->hover.hitPointX = 164;
        state.ResumeTiming();
        commitDrag(mouseEditingOf(*ed), ed->settings, ed->tiles, ed->view);
    }
    state.counters["walls"] = mapOf(ed->doc).wallCount;
    int32_t moved = 0;
    for (int32_t w = 0; w < mapOf(ed->doc).wallCount; ++w)
        moved += mapOf(ed->doc).walls[w].x != original->walls[w].x;
    state.counters["moved walls"] = moved;
}
BENCHMARK(BM_CommitSectorMove)->Unit(benchmark::kMillisecond);

// One input frame of the drag of the corner four rooms share, the pointer going back and forth
// between two points so that the walls move every frame: hovering, the preview and the move.
void BM_RealtimeVertexDragFrame(benchmark::State& state) {
    StartedEditor started;
    Editor& ed = *started.ed;
    ed.particles.screenEffectFrame = 200;
    ed.app.currentPage = ed.app.previousPage = Page::PlanView;
    static_cast<MapContent&>(mapOf(ed.doc)) = MapContent{};
    // No sprites: one standing near the corner would be picked before it.
    test::buildSplitRoomGrid(mapOf(ed.doc), 64, 64, 0);
    ed.settings.realtimeUpdate = 1;
    ed.settings.snapToGrid = 0;
    ed.tool.selectionMode = SelectionMode::SpritesAndVertices;
    ed.view.viewZoom = 1;
    ed.view.viewOriginX = -512;
    ed.view.viewOriginY = 512;
    InputState& in = ed.input;
    const auto frameAt = [&](int32_t x, bool wasDown) {
        in.keyStates[kLeftButton] = int16_t(-32768);
        in.keyStates[256 + kLeftButton] = wasDown ? int16_t(-32768) : int16_t(0);
        in.mouseX = x;
        in.mouseY = 300;
        in.frameTime += 16;
        processFrameInput(ed);
    };
    frameAt(400, false);
    int32_t x = 400;
    for (auto _ : state) {
        x = x == 440 ? 420 : 440;
        frameAt(x, true);
    }
    state.counters["walls"] = mapOf(ed.doc).wallCount;
    state.counters["dragged walls"] = mapOf(ed.doc).movedWallCount;
}
BENCHMARK(BM_RealtimeVertexDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvel
