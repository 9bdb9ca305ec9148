// A rip, a boolean operation or a linear cut that lasts more than half a second shows the
// progress bar with a line naming the work and saying whether Esc stops it. Esc stops the rip,
// and the whole command around it (a drawn shape's close) leaves the map as it was; the others
// go on to their end. A short one shows nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "base/MessageNumbers.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/LinearCutTool.h"
#include "editor/BootLog.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorEvents.h"
#include "map/MapFile.h"
#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "support/SideBySideRooms.h"
#include "ui/Languages.h"

namespace korvel::test {
namespace {

constexpr int32_t R = kSideBySideRoom;

// A slow machine: while `slow`, every reading of the clock finds it `step` ms further on, and
// Esc goes down once escAfter ms have passed (0: never). Every picture shown while a work runs
// is kept.
class SlowWorkPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    bool slow = false;
    uint32_t step = 0, escAfter = 0, start = 0;
    const BootLogState* log = nullptr;
    bool escDuringWork = false;
    std::vector<uint32_t> presentTimes;
    std::vector<std::vector<uint8_t>> presented;

    uint32_t ticks() override {
        if (slow) advanceClock(step);
        return HeadlessPlatform::ticks();
    }
    void processEvents() override {
        HeadlessPlatform::processEvents();
        if (slow && escAfter > 0 && HeadlessPlatform::ticks() - start >= escAfter) {
            setKeyDown(vk::Escape, true);
            escDuringWork = escDuringWork || (log != nullptr && log->workDepth > 0);
        }
    }
    void present(const uint8_t* pixels, const Palette256& palette) override {
        HeadlessPlatform::present(pixels, palette);
        if (log == nullptr || log->workDepth == 0) return;
        presentTimes.push_back(HeadlessPlatform::ticks());
        presented.push_back(lastFrame());
    }
};

struct WorkRig : EditorRig {
    SlowWorkPlatform* slowPlatform = nullptr;
    MapStore& map() { return mapOf(ed->doc); }

    WorkRig() {
        auto p = std::make_unique<SlowWorkPlatform>(dir.path());
        slowPlatform = p.get();
        platform = std::move(p);
        ed->app.platform = platform.get();
        slowPlatform->log = &ed->bootLogState;
        EXPECT_TRUE(startup(*ed));
        buildSideBySideRooms(map(), 6, 5);
        ed->app.currentPage = Page::PlanView;
        ed->tool.selectionMode = SelectionMode::Sectors;
        updateSelectionLayerMask(ed->tool);
        frame();
    }
    // `work` runs on a machine as slow as `step` says.
    void runSlowly(uint32_t step, uint32_t escAfter, const std::function<void()>& work) {
        slowPlatform->step = step;
        slowPlatform->escAfter = escAfter;
        slowPlatform->start = platform->ticks();
        slowPlatform->slow = true;
        work();
        slowPlatform->slow = false;
        platform->setKeyDown(vk::Escape, false);
    }
    // A room drawn over rooms 10, 11, 16 and 17: sector 30.
    void addRoomOverRooms() {
        MapBuilder(map()).addRoom(4 * R + 300, R + 200, 5 * R + 700, 2 * R + 800);
        updateWallSectnums(map());
    }
    // Ctrl+Alt+U with sector 30 selected, which the rip cuts out of the rooms under it.
    void ripRoom() {
        map().sectorSelected[30] = 1;
        map().selectedSectorCount = 1;
        ed->chrome.toolbarChanged();  // the rip's button shows for one selected sector
        platform->setKeyDown(vk::Ctrl, true);
        platform->setKeyDown(vk::Alt, true);
        platform->setKeyDown('U', true);
        runFrame(*ed);
        platform->setKeyDown('U', false);
        platform->setKeyDown(vk::Alt, false);
        platform->setKeyDown(vk::Ctrl, false);
        runFrame(*ed);  // the button's release runs it
    }
    // A rectangle across rooms 10, 11, 16 and 17 drawn in a boolean mode on `target` (-2: a
    // rip out of every room).
    void drawShape(BooleanMode mode, int32_t target) {
        ed->tool.selectionMode = SelectionMode::BooleanTarget;
        ed->tool.booleanMode = mode;
        map().booleanTargetSector = target;
        const IntPoint corners[] = {{4 * R + 300, R + 200},
                                    {5 * R + 700, R + 200},
                                    {5 * R + 700, 2 * R + 800},
                                    {4 * R + 300, 2 * R + 800},
                                    {4 * R + 300, R + 200}};
        for (const IntPoint p : corners) {
            ed->hover.hitPointX = p.x;
            ed->hover.hitPointY = p.y;
            ed->hover.hoveredSector = -1;
            pressDrawingTool(drawingSceneOf(*ed));
        }
    }
    // The linear cutter across the middle row of rooms.
    void cutRow() {
        startLinearCutTool(*ed);
        ed->hover.hitPointX = -100;
        ed->hover.hitPointY = 2 * R + 500;
        pressLinearCutTool(*ed);
        ed->hover.hitPointX = 6 * R + 100;
        ed->hover.hitPointY = 2 * R + 700;
        pressLinearCutTool(*ed);
    }
    // The note rows under the bar in the last picture shown, and as the note itself draws them.
    std::vector<uint8_t> noteRowsShown() const {
        std::vector<uint8_t> rows;
        if (slowPlatform->presented.empty()) return rows;
        const std::vector<uint8_t>& shown = slowPlatform->presented.back();
        for (int32_t y = 311; y <= 317; ++y)
            for (int32_t x = 141; x <= 658; ++x) rows.push_back(shown[size_t(y) * 800 + size_t(x)]);
        return rows;
    }
    std::vector<uint8_t> noteRowsOf(const std::string& note) const {
        BootLogState log;
        log.progressShown = 1;
        drawProgressNote(log, canvasOf(*ed), ed->fonts, note);
        const SurfaceView screen = screenView(ed->frameBuffer);
        std::vector<uint8_t> rows;
        for (int32_t y = 311; y <= 317; ++y)
            for (int32_t x = 141; x <= 658; ++x) rows.push_back(screen.at(x, y));
        return rows;
    }
};

struct Case {
    const char* what;
    std::function<void(WorkRig&)> run;
    uint32_t step;     // how slow the machine is
    MessageRef name;   // what the bar says
    const char* text;  // in English
    bool escStops;
    bool drawn = false;  // the work ran on closing a drawing
    void (*prepare)(WorkRig&) = nullptr;  // what the map holds before the work
};

TEST(LongWorkProgressEndToEnd, ALongWorkNamesItselfAndSaysWhetherEscStopsIt) {
    const Case cases[] = {
        {"rip",
         [](WorkRig& r) { r.ripRoom(); },
         40,
         {kMsgRippingSector, {"30"}},
         "Ripping sector 30...; Esc stops it",
         true,
         false,
         [](WorkRig& r) { r.addRoomOverRooms(); }},
        {"drawn rip out of one room",
         [](WorkRig& r) { r.drawShape(BooleanMode::Rip, 17); },
         300,
         {kMsgRippingSector, {"30"}},
         "Ripping sector 30...; Esc stops it",
         true,
         true},
        {"drawn rip out of every room",
         [](WorkRig& r) { r.drawShape(BooleanMode::Rip, -2); },
         40,
         {kMsgRippingSector, {"30"}},
         "Ripping sector 30...; Esc stops it",
         true,
         true},
        {"intersection",
         [](WorkRig& r) { r.drawShape(BooleanMode::Intersect, 17); },
         300,
         {kMsgCombiningSectors, {"17", "30"}},
         "Combining sectors 17 and 30...; Esc cannot stop it",
         false},
        {"linear cut",
         [](WorkRig& r) { r.cutRow(); },
         100,
         {kMsgCuttingSectors, {"1"}, 1},
         "Cutting sectors along 1 line...; Esc cannot stop it",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undisturbed, the work ends as it would on a fast machine, and said what it did once
        // it had lasted: the bar and, under it, its name.
        WorkRig fast, slow, esc;
        for (WorkRig* r : {&fast, &slow, &esc})
            if (c.prepare) c.prepare(*r);
        c.run(fast);
        const std::string done = serializeMap(fast.map());
        slow.runSlowly(c.step, 0, [&] { c.run(slow); });
        EXPECT_EQ(serializeMap(slow.map()), done);
        ASSERT_FALSE(slow.slowPlatform->presented.empty());
        EXPECT_GE(slow.slowPlatform->presentTimes.front() - slow.slowPlatform->start,
                  kWorkNoticeDelayMs);
        const std::vector<uint8_t>& shown = slow.slowPlatform->presented.back();
        EXPECT_EQ(shown[300 * 800 + 142], 20) << "the bar's frame";
        const std::string note = messageText(slow.ed->langs, c.name);
        EXPECT_EQ(note, c.text);
        EXPECT_EQ(slow.noteRowsShown(), slow.noteRowsOf(note));

        // Esc half way.
        const std::string before = serializeMap(esc.map());
        esc.platform->clearPlayedSounds();
        esc.runSlowly(c.step, 1000, [&] { c.run(esc); });
        EXPECT_TRUE(esc.slowPlatform->escDuringWork);
        const std::vector<std::string>& cues = esc.platform->playedCues();
        const bool cancelled = std::find(cues.begin(), cues.end(), "cancel.wav") != cues.end();
        if (c.escStops) {
            EXPECT_EQ(serializeMap(esc.map()), before) << "stopped: the map as it was";
            EXPECT_EQ(esc.map().undoState, UndoState::Nothing);
            EXPECT_EQ(esc.ed->app.statusText, getMessage(kMsgWorkStopped, esc.ed->langs));
            EXPECT_TRUE(cancelled);
            if (c.drawn) {
                // The drawing is given back as before its close, the operation still pending.
                EXPECT_EQ(esc.ed->tool.currentTool, Tool::DrawPolygon);
                EXPECT_EQ(esc.ed->drawVertices.toolPointCount, 4);
                EXPECT_EQ(esc.ed->tool.booleanPending, 1);
            }
        } else {
            EXPECT_EQ(serializeMap(esc.map()), done) << "Esc does not stop it";
            EXPECT_FALSE(cancelled);
        }
        EXPECT_EQ(esc.ed->bootLogState.progressShown, 0);
    }
}

TEST(LongWorkProgressEndToEnd, AShortRipShowsNothing) {
    WorkRig r;
    r.addRoomOverRooms();
    r.runSlowly(0, 0, [&] { r.ripRoom(); });
    EXPECT_EQ(r.map().sectorCount, 34) << "the four rooms under the ripped one cut";
    EXPECT_TRUE(r.slowPlatform->presented.empty());
    EXPECT_EQ(r.ed->bootLogState.progressShown, 0);
}

}  // namespace
}  // namespace korvel::test
