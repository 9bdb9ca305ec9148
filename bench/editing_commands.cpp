// What a user waits for in the single-key edits: Ctrl+Right moving every sector of a map filled
// to capacity, and moving a thousand selected sectors, which auto-repeat asks for every frame;
// and a lotag typed for every sector of that map, kept, then undone.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/Editor.h"
#include "commands/PromptCommands.h"
#include "commands/ValueGridCommands.h"
#include "commands/ValuePrompt.h"
#include "map/Selection.h"
#include "map/UndoSnapshot.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"

namespace korvel {
namespace {

std::unique_ptr<Editor> fullEditor(int32_t selectedSectors) {
    auto ed = std::make_unique<Editor>();
    test::buildSplitRoomGrid(mapOf(ed->doc), 64, 64, 4);
    for (int32_t s = 0; s < selectedSectors; ++s) mapOf(ed->doc).sectorSelected[size_t(s)] = 1;
    recountSelection(mapOf(ed->doc));
    ed->app.currentPage = Page::PlanView;
    ed->settings.gridSpacing = 64;
    return ed;
}

// One nudge right; the next iteration nudges back so the map keeps its shape.
void nudgeBackAndForth(benchmark::State& state, int32_t selected) {
    auto ed = fullEditor(selected);
    bool right = true;
    for (auto _ : state) {
        (right ? nudgeSelectionRight : nudgeSelectionLeft)(*ed);
        right = !right;
        benchmark::ClobberMemory();
    }
    state.counters["sectors"] = mapOf(ed->doc).selectedSectorCount;
}

void BM_NudgeWholeFullMap(benchmark::State& state) {
    nudgeBackAndForth(state, kMaxSectors);
}
BENCHMARK(BM_NudgeWholeFullMap)->Unit(benchmark::kMillisecond);

void BM_NudgeThousandSectors(benchmark::State& state) {
    nudgeBackAndForth(state, 1000);
}
BENCHMARK(BM_NudgeThousandSectors)->Unit(benchmark::kMillisecond);

// T on the whole selection, 5 typed, Enter, then undo.
void BM_PromptValueKeptThenUndone(benchmark::State& state) {
    auto ed = fullEditor(kMaxSectors);
    InputState& in = ed->input;
    for (auto _ : state) {
        promptPlanSectorLotag(*ed);
        for (const int key : {int('5'), 13}) {
            in.keyPressed[size_t(key)] = 1;
            valuePromptKeys(*ed);
        }
        restoreUndo(mapOf(ed->doc), undoOf(ed->doc), ed->doc.clipboard, SelectionMode::Sectors,
                    ed->doc.events());
        benchmark::ClobberMemory();
    }
    state.counters["sectors"] = mapOf(ed->doc).selectedSectorCount;
}
BENCHMARK(BM_PromptValueKeptThenUndone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
