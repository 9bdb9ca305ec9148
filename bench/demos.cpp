// What demos, screenshots and the screen effects cost: a 2000-frame demo replayed headless
// without sleeping, one screen rotation, one screen shift, and one screenshot written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchFolder.h"
#include "commands/Demo.h"
#include "editor/DemoFile.h"
#include "editor/Editor.h"
#include "app/FrameLoop.h"
#include "commands/Screenshot.h"
#include "app/Startup.h"
#include "platform/HeadlessPlatform.h"
#include "ui/ScreenEffects.h"

namespace {

using namespace korvel;

// Shared fixture for every benchmark in this file: a started editor in its own folder holding a
// copy of the data folder, set up so that replays and frames run at full speed.
struct Started {
    BenchFolder folder;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Editor> ed;
    Started() {
        std::error_code ec;
        std::filesystem::copy(KORVEL_DATA_DIR, folder.file("KorvelD"),
                              std::filesystem::copy_options::recursive, ec);
        platform = std::make_unique<HeadlessPlatform>(folder.path, "");
        // With sleeping kept off the clock, a replay is not held back by any waits the frame loop
        // asks for.
        platform->setSleepAdvancesClock(false);
        ed = std::make_unique<Editor>();
        ed->app.platform = platform.get();
        startup(*ed);
        // Zero CPU limit and zero autosave delay are set after startup, so that startup's settings
        // cannot bring them back.
        ed->settings.limitCpu = 0;
        ed->settings.autosaveDelay = 0;
    }
};

// One instance, built on the first call and kept for the process, so the frame buffer that the
// rotation, scroll and screenshot benchmarks work on is the one the replay last drew.
Started& started() {
    static Started s;
    return s;
}

// The pointer wanders over the map and a key goes down and up now and then.
std::string wanderingDemo(const Settings& s, int32_t frames) {
    DemoFileData d;
    storeDemoSettings(d.header, 1, s);
    for (int32_t i = 0; i < frames; ++i) {
        DemoFrame f;
        // The pointer steps 7 and 11 pixels each frame and wraps inside x 100..699, y 150..549;
        // for example, frame 90 gives x = 100 + 630 % 600 = 130.
        f.x = int16_t(100 + (i * 7) % 600);
        f.y = int16_t(150 + (i * 11) % 400);
        f.time = i * 16;
        // Each frame records the previous frame's key count, which is how the replay tells a press
        // from a held key.
        f.prevKeyCount = d.frames.empty() ? 0 : d.frames.back().keyCount;
        // The count is 1 on frames 10 and 12 of every 50, so the key goes down, up and down again;
        // each of those frames adds one 'M' to the key list.
        f.keyCount = i % 50 == 10 || i % 50 == 12 ? 1 : 0;
        if (f.keyCount) d.keys.push_back('M');
        d.frames.push_back(f);
    }
    return serializeDemoFile(d);
}

void BM_ReplayDemo2000Frames(benchmark::State& state) {
    Started& s = started();
    const std::string path = s.folder.file("bench.kvd");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string bytes = wanderingDemo(s.ed->settings, 2000);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    int64_t frames = 0;
    for (auto _ : state) {
        playDemo(*s.ed, path);
        // The limit is cleared again after playDemo, so each replay starts with it at zero
        // whatever the demo's settings held.
        s.ed->settings.limitCpu = 0;
        // Frames run until the replay marks itself done by setting the frame index to -1; the
        // do-loop always runs at least one frame.
        do {
            runFrame(*s.ed);
            ++frames;
        } while (s.ed->demo.demoFrameIndex != -1);
    }
    // kIsRate divides the frame total by the elapsed time, giving frames per second over both
    // replays.
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayDemo2000Frames)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RotateScreenImage(benchmark::State& state) {
    Started& s = started();
    for (auto _ : state) rotateScreenImage(s.ed->frameBuffer, 1.3f);
}
BENCHMARK(BM_RotateScreenImage)->Unit(benchmark::kMicrosecond);

void BM_ScrollScreenImage(benchmark::State& state) {
    Started& s = started();
    for (auto _ : state) scrollScreenImage(s.ed->frameBuffer, *s.platform, 7, -5);
}
BENCHMARK(BM_ScrollScreenImage)->Unit(benchmark::kMicrosecond);

void BM_Screenshot(benchmark::State& state) {
    Started& s = started();
    for (auto _ : state) {
        // The counter is reset so that every iteration starts from the same counter value.
        s.ed->app.screenshotCounter = 0;
        benchmark::DoNotOptimize(saveScreenshot(s.ed->app, s.ed->frameBuffer, s.ed->colorTables));
    }
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMicrosecond);

}  // namespace
