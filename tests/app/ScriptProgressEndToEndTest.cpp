// A script started with Alt+E that runs for more than half a second says so in the progress
// frame, with its running time and that Esc stops it, and keeps saying so while it runs; Esc
// stops it. A short run shows nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "base/MessageNumbers.h"
#include "editor/BootLog.h"
#include "editor/EditorCanvas.h"
#include "platform/VirtualKeys.h"
#include "script/ScriptRun.h"
#include "support/EditorRig.h"
#include "ui/Languages.h"

namespace korvel::test {
namespace {

// The window system's clock moves on by 300 ms at each look the running script takes at the
// window, and Esc goes down once the run has lasted escAfter; every picture shown is kept.
class SlowRunPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    bool running = false, escSent = false;
    uint32_t runStart = 0, escAfter = 0;
    std::vector<uint32_t> presentTimes;
    std::vector<std::vector<uint8_t>> presented;

    void processEvents() override {
        HeadlessPlatform::processEvents();
        if (!running) return;
        if (runStart == 0) {
            runStart = ticks();  // the frame's own look; the run starts right after it
            return;
        }
        advanceClock(300);
        if (escAfter > 0 && ticks() - runStart >= escAfter) {
            setKeyDown(vk::Escape, true);
            escSent = true;
        }
    }
    // The pictures the run shows; the frame's own picture after an Esc is not one of them.
    void present(const uint8_t* pixels, const Palette256& palette) override {
        HeadlessPlatform::present(pixels, palette);
        if (!running || escSent) return;
        presentTimes.push_back(ticks());
        presented.push_back(lastFrame());
    }
};

struct ProgressRig : EditorRig {
    SlowRunPlatform* slow = nullptr;
    ProgressRig() {
        auto p = std::make_unique<SlowRunPlatform>(dir.path());
        slow = p.get();
        platform = std::move(p);
        ed->app.platform = platform.get();
        EXPECT_TRUE(startup(*ed));
        platform->advanceClock(1000);
        frame();
    }
    // The script saved under its name and run with Alt+E.
    void run(const std::string& text) {
        ed->pages.scriptEditor.scriptName = "long";
        ed->pages.scriptEditor.scriptText = text;
        dir.write("KorvelD/long.kvs", text);
        platform->setKeyDown(vk::Alt, true);
        platform->setKeyDown('E', true);
        frame();
        ASSERT_EQ(ed->app.deferredAction, DeferredAction::RunScript);
        slow->running = true;
        platform->setKeyDown(vk::Alt, false);
        platform->setKeyDown('E', false);
        frame();
        slow->running = false;
        platform->setKeyDown(vk::Escape, false);
    }
};

TEST(ScriptProgressEndToEnd, ALongRunSaysItRunsAndThatEscStopsIt) {
    ProgressRig r;
    r.slow->escAfter = 2000;
    r.run("mov r01 1\r\nwhile r01 e 1\r\ncontinue");
    EXPECT_EQ(r.ed->app.statusText, getMessage(kMsgScriptAborted, r.ed->langs));

    const std::vector<uint32_t>& times = r.slow->presentTimes;
    ASSERT_GE(times.size(), 3u) << "shown, and brought up to date while it runs";
    EXPECT_GE(times.front() - r.slow->runStart, kScriptNoticeDelayMs);
    // The last picture shown: the empty bar's frame, and under it the note with the time.
    const std::vector<uint8_t>& shown = r.slow->presented.back();
    const auto at = [&shown](int32_t x, int32_t y) {  // rows counted from the bottom
        return shown[size_t(y) * 800 + size_t(x)];
    };
    EXPECT_EQ(at(142, 300), 20);
    EXPECT_EQ(at(400, 300), 0);
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.1f", (times.back() - r.slow->runStart) / 1000.0);
    const std::string note = getMessage(kMsgScriptRunning, r.ed->langs, "long", seconds);
    EXPECT_EQ(note, std::string("The script long is running (") + seconds + " s); Esc stops it");
    BootLogState log;
    log.progressShown = 1;
    drawProgressNote(log, canvasOf(*r.ed), r.ed->fonts, note);
    const SurfaceView screen = screenView(r.ed->frameBuffer);
    int32_t ink = 0;
    for (int32_t y = 311; y <= 317; ++y)
        for (int32_t x = 141; x <= 658; ++x) {
            ASSERT_EQ(at(x, y), screen.at(x, y)) << x << "," << y;
            ink += at(x, y) == 20;
        }
    EXPECT_GT(ink, 100);
}

TEST(ScriptProgressEndToEnd, AShortRunShowsNothing) {
    ProgressRig r;
    r.run("mov r01 0\r\nwhile r01 l 10000\r\ninc r01\r\ncontinue");
    EXPECT_EQ(r.ed->app.statusText, getMessage(kMsgScriptFinished, r.ed->langs));
    EXPECT_TRUE(r.slow->presentTimes.size() <= 1u) << "only the frame's own picture";
}

}  // namespace
}  // namespace korvel::test
