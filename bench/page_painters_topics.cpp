// Per-frame cost of the sparks toy with every ball, the profile editor with a full profile side
// by side, and the help popup's largest topics.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pages/HelpTopics.h"
#include "pages/ProfileEditor.h"
#include "pages/SparksToy.h"
#include "resources/ColorTables.h"
#include "ui/Fonts.h"
#include "ui/Languages.h"
#include "ui/Skin.h"
#include "pages/ToolPanels.h"
#include "views/Tool.h"

namespace {

using namespace korvel;

// The canvas refers to the frame buffer and the colour tables, so it must stay declared after
// them: members are built in the order they are declared.
struct Surfaces {
    std::unique_ptr<FrameBuffer> fb = std::make_unique<FrameBuffer>();
    std::unique_ptr<ColorTables> colors = std::make_unique<ColorTables>();
    Canvas cv{*fb, *colors, false};
};

void BM_StepSparks512Balls(benchmark::State& state) {
    Surfaces s;
    auto toy = std::make_unique<SparksToyState>();
    buildSparkShadeImage(toy->sparkShadeImage);
    toy->sparkCount = kSparkCapacity;
    toy->sparkInteraction = uint8_t(state.range(0));
    // The balls are spread with x from 20 to 779 and y from 140 to 569; for example, ball 1 sits
    // at (57, 193).
    for (int32_t i = 0; i < kSparkCapacity; ++i) {
        toy->sparkX[i] = 20 + (i * 37) % 760;
        toy->sparkY[i] = 140 + (i * 53) % 430;
        // Mass runs from 1 to 64, and radius from 2 (i % 64 = 0) to 17.75 (i % 64 = 63).
        toy->sparkMass[i] = 1 + i % 64;
        toy->sparkRadius[i] = 1 + (i % 64) / 4.0 + 1;
        toy->sparkColors[i] = uint8_t(i % 7);
    }
    const SparkPointer mouse{400, 350, true, false};
    for (auto _ : state) {
        stepSparkBalls(s.cv, *toy, mouse);
        benchmark::DoNotOptimize(s.fb->screen.data());
    }
}
BENCHMARK(BM_StepSparks512Balls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ProfileEditor4096Segments(benchmark::State& state) {
    Surfaces s;
    Fonts fonts;
    Languages langs;
    Skin skin;
    auto p = std::make_unique<ProfileEditorState>();
    p->profileZoom = 1;
    p->contourCount = kContourCapacity;
    p->contourSelected = 17;
    // Each line makes two assignments, joined by the comma operator.
    p->profileNearSlice = 2000, p->profileNearHandle = ProfileHandle::LeftA;
    p->profileDragSlice = 2001, p->profileDragHandle = ProfileHandle::LowerEdge;
    // Side by side: each segment a fifth of a pixel wide, so the profile spans the pane.
    for (int32_t k = 0; k < kContourCapacity; ++k)
        p->contour[size_t(k)] = {k * 2 / 11 - 372, 1600, -1600, (k + 1) * 2 / 11 - 372 + 1,
                                 800, -800};
    for (auto _ : state) {
        paintProfileEditor({s.cv, fonts, langs, skin, int32_t(state.range(0)), 0}, *p);
        benchmark::DoNotOptimize(s.fb->screen.data());
    }
}
BENCHMARK(BM_ProfileEditor4096Segments)->Arg(64)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HelpTopics(benchmark::State& state) {
    Surfaces s;
    Fonts fonts;
    // Every font sheet byte is 255 and every wide glyph is 7 wide, so each character is drawn as a
    // full cell.
    for (auto* sheet : {&fonts.font4x6, &fonts.font7x11, &fonts.font8x11})
        std::fill(sheet->begin(), sheet->end(), uint8_t(255));
    fonts.font8x11Widths.fill(7);
    Languages langs;
    LanguageRecord record;
    // Each text is 60 characters, each of the 1000 names is 200 characters, and each use count is
    // 123456, so every line runs as long as the lists allow.
    for (auto& t : record.texts) t = std::string(60, 'w');
    langs.languages.push_back(record);
    NameTable names(1000);
    for (size_t i = 0; i < names.size(); ++i) names.set(i, std::string(200, 'n'));
    std::vector<int32_t> uses(1000, 123456);
    const std::string prompt = "500";
    const HelpTopicInput in{s.cv, fonts, langs, prompt, 0, names, uses};
    for (auto _ : state) {
        drawEffectorLotagList(in);
        drawSectorLotagList(in);
        drawSoundList(in);
        // The loop draws the hint for each tool from 1 up to and including kLastTool.
        for (int32_t tool = 1; tool <= int32_t(kLastTool); ++tool) drawToolHint(in, tool);
        benchmark::DoNotOptimize(s.fb->screen.data());
    }
}
BENCHMARK(BM_HelpTopics)->Unit(benchmark::kMillisecond);

}  // namespace
