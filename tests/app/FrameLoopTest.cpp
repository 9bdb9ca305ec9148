/*
 * Drives runFrame on an editor whose outward calls are replaced by recorders, so each test reads
 * from a trace, in order, the names of the calls one frame made. Tests check the call order and
 * what a change since the last frame adds to it, and the page table's painters. They also check
 * when the toolbar rebuilds and the autosave runs, and what an inactive window still does. The
 * rest cover the sleep rule, grid spacing, frame rate, screen effects, demo start and the map
 * cursor's inputs. LoopRig clears the trace before each frame and returns it afterwards.
 */
#include "app/FrameLoop.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "editor/DisplayMode.h"
#include "editor/PageTable.h"
#include "pages/MapViewPages.h"
#include "support/EditorRig.h"

namespace korvel {
namespace {

using test::EditorRig;
using test::recordOnly;
using test::Trace;

// The trace line of the painter of a page's row in the page table, painting a frame.
std::string painted(Page page, int32_t frameNumber) {
    // For example "painter of page 3, frame 1".
    return "painter of page " + std::to_string(int32_t(page)) + ", frame " +
           std::to_string(frameNumber);
}

// An editor ready for the loop, every call it makes into other parts recorded.
struct LoopRig : EditorRig {
    // Shared by every recorder, so the trace interleaves all calls in the order they happened.
    Trace trace;

    LoopRig() : EditorRig("", false) {
        EditorCalls& c = ed->calls;
        // Each listed step is replaced by one that only pushes its name.
        for (const auto& [call, name] :
             std::initializer_list<std::pair<EditorCalls::Step*, const char*>>{
                 {&c.recordDemoFrame, "recordDemoFrame"},
                 {&c.replayDemoFrame, "replayDemoFrame"},
                 {&c.runDeferredAction, "runDeferredAction"},
                 {&c.processFrameInput, "processFrameInput"},
                 {&c.onPageChanged, "onPageChanged"},
                 {&c.convertSelection, "convertSelection"},
                 {&c.rebuildToolbar, "rebuildToolbar"},
                 {&c.drawFrameChrome, "drawFrameChrome"},
                 {&c.drawCursor, "drawCursor"},
                 {&c.drawTooltip, "drawTooltip"},
                 {&c.refreshBookmarkHiddenFlags, "refreshBookmarkHiddenFlags"},
                 {&c.autoSave, "autoSave"},
             })
            recordOnly(*call, trace, name);
        // Which page's painter ran, as the page table names it, with the frame number it is
        // given.
        c.paintPage = [this](Editor& e) {
            // Pushes a line only when the current page's row has a painter, so pages without one
            // leave no trace.
            const PageEntry& entry = pageEntry(e.app.currentPage);
            if (entry.paint) trace.push_back(painted(entry.page, e.loop.frameNumber));
        };
        c.pushHistoryEntry = [this](Editor&, const std::string& t) {
            trace.push_back("history " + t);
        };
        // The loop's start tick is set to 0 for the tests.
        ed->loop.loopStartTick = 0;
    }
    Trace frame() {
        trace.clear();
        runFrame(*ed);
        return trace;
    }
};

TEST(FrameLoop, OneFrameCallsItsPartsInOrder) {
    LoopRig r;
    // A first frame records the current state, so the next frame sees only the changes made below.
    r.frame();
    // Everything that changed since the last frame shows up once; then nothing does.
    r.ed->app.currentPage = Page::SideView;
    r.ed->tool.selectionMode = SelectionMode::Walls;
    mapOf(r.ed->doc).selectedSectorCount = 3;
    r.ed->app.objectsRenumbered = 1;
    r.ed->app.statusText = "Done";
    r.ed->app.pendingMessageBox = MessageBoxKind::FullScreenFailed;
    // The page, mode, selection, renumbering and status changes add onPageChanged,
    // convertSelection, rebuildToolbar, refreshBookmarkHiddenFlags and the "history Done" entry,
    // in that order.
    EXPECT_EQ(r.frame(),
              (Trace{"runDeferredAction", "processFrameInput", "onPageChanged", "convertSelection",
                     "rebuildToolbar", painted(Page::SideView, 1), "drawFrameChrome", "drawCursor",
                     "drawTooltip", "refreshBookmarkHiddenFlags", "history Done"}));
    // The box opens after the frame was painted for the page before it.
    EXPECT_EQ(r.ed->app.currentPage, Page::MessageBox);
    EXPECT_FALSE(r.ed->app.pendingMessageBox);
    EXPECT_EQ(r.platform->playedCues(), std::vector<std::string>{"message1.wav"});
    // Only the page changed again since the last frame, so none of the other change calls appear.
    EXPECT_EQ(r.frame(), (Trace{"runDeferredAction", "processFrameInput", "onPageChanged",
                                painted(Page::MessageBox, 2), "drawFrameChrome", "drawCursor",
                                "drawTooltip"}));
    // One present per frame, and the frame number counts all three frames.
    EXPECT_EQ(r.platform->presentCount(), 3);
    EXPECT_EQ(r.ed->loop.frameNumber, 3);
}

// Between the input and the chrome a frame runs the painter of the page's row and nothing else:
// nothing for a row without a painter or a value that names no page. No two pages share one.
TEST(FrameLoop, EachPageHasItsPainter) {
    // Setting both the current and the previous page means no page change is seen. The slice from
    // index 2 skips the deferred action and the input step and stops at the chrome, leaving only
    // the painter's line, at frame 0.
    const auto paintedBetweenInputAndChrome = [](Page page) {
        LoopRig r;
        r.ed->app.currentPage = r.ed->app.previousPage = page;
        const Trace t = r.frame();
        const auto chrome = std::find(t.begin(), t.end(), "drawFrameChrome");
        EXPECT_NE(chrome, t.end());
        return Trace(t.begin() + 2, chrome);
    };
    std::set<void (*)(Editor&)> painters;
    int32_t rowsWithPainters = 0;
    for (const PageEntry& e : pageEntries()) {
        SCOPED_TRACE(int32_t(e.page));
        if (e.paint) {
            ++rowsWithPainters;
            painters.insert(e.paint);
        }
        EXPECT_EQ(paintedBetweenInputAndChrome(e.page),
                  e.paint ? Trace{painted(e.page, 0)} : Trace{});
    }
    // As many distinct painters as rows with one, so no two rows share a painter.
    EXPECT_EQ(int32_t(painters.size()), rowsWithPainters);
    EXPECT_GT(rowsWithPainters, 0);
    for (const Page page : {Page(27), Page(254), Page(-1)}) {
        SCOPED_TRACE(int32_t(page));
        EXPECT_EQ(paintedBetweenInputAndChrome(page), Trace{});
    }
}

TEST(FrameLoop, ThePlanViewIsPaintedFromTheStoredViewLeftAsItIs) {
    LoopRig r;
    r.ed->view.viewOriginX = 100;
    r.ed->view.viewOriginY = -50;
    r.ed->view.viewZoom = 2;
    float seenX = 0, seenY = 0;
    // The painter must see the stored origin and zoom, which stay unchanged after the frame.
    r.ed->calls.paintPage = [&](Editor& ed) {
        ASSERT_EQ(pageEntry(ed.app.currentPage).paint, &drawPlanViewPage);
        seenX = ed.view.viewOriginX;
        seenY = ed.view.viewOriginY;
    };
    r.frame();
    EXPECT_EQ(seenX, 100);
    EXPECT_EQ(seenY, -50);
    EXPECT_EQ(r.ed->view.viewOriginX, 100);
    EXPECT_EQ(r.ed->view.viewOriginY, -50);
}

// Whatever turned the textured fill on, the tiles are looked for before the plan is painted in
// the frame that first shows it, and only while the fill is on.
TEST(FrameLoop, ThePlansTexturedFillHasItsTilesLoadedBeforeItIsPainted) {
    for (const bool filled : {false, true}) {
        LoopRig r;
        r.ed->settings.sectorsFull = filled ? 1 : 0;
        r.ed->tiles.artLoaded = 0;
        // 9 marks a painter that never ran.
        uint8_t seen = 9;
        r.ed->calls.paintPage = [&](Editor& ed) { seen = ed.tiles.artLoaded; };
        r.frame();
        // The art is loaded by the time the painter runs only when the fill is on.
        EXPECT_EQ(seen, filled ? 1 : 0);
    }
}

TEST(FrameLoop, ToolbarRebuildsOnlyWhenItsInputsChange) {
    struct Case {
        const char* name;
        std::function<void(Editor&)> before, change;
        bool rebuild;
    };
    // A rebuild follows a change from unmodified to modified, a sprite count going from 0 to 1, a
    // wall count change or a tool change. A change from modified to autosaved or from 3 to 4
    // sprites does not rebuild.
    const Case cases[] = {
        {"modified 1 to 2",
         [](Editor& e) { mapOf(e.doc).mapModified = MapModifiedState::Modified; },
         [](Editor& e) { mapOf(e.doc).mapModified = MapModifiedState::AutoSaved; }, false},
        {"modified 0 to 1", [](Editor&) {},
         [](Editor& e) { mapOf(e.doc).mapModified = MapModifiedState::Modified; }, true},
        {"sprites 3 to 4", [](Editor& e) { mapOf(e.doc).selectedSpriteCount = 3; },
         [](Editor& e) { mapOf(e.doc).selectedSpriteCount = 4; }, false},
        {"sprites 0 to 1", [](Editor&) {}, [](Editor& e) { mapOf(e.doc).selectedSpriteCount = 1; },
         true},
        {"walls 3 to 4", [](Editor& e) { mapOf(e.doc).selectedWallCount = 3; },
         [](Editor& e) { mapOf(e.doc).selectedWallCount = 4; }, true},
        {"tool", [](Editor&) {}, [](Editor& e) { e.tool.currentTool = Tool::IntersectSectors; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopRig r;
        c.before(*r.ed);
        r.frame();
        c.change(*r.ed);
        // Cleared so that a 1 after the frame can come only from the rebuild.
        r.ed->app.redrawRequest = 0;
        const Trace t = r.frame();
        EXPECT_EQ(std::count(t.begin(), t.end(), "rebuildToolbar"), c.rebuild ? 1 : 0);
        EXPECT_EQ(r.ed->app.redrawRequest, c.rebuild ? 1 : 0);
    }
}

TEST(FrameLoop, LeavingTheBooleanTargetModeResetsTheTool) {
    LoopRig r;
    // Both current and previous values are set so the first frame sees no mode change. The switch
    // to Sectors then leaves the boolean target mode.
    r.ed->tool.selectionMode = r.ed->tool.previousSelectionMode = SelectionMode::BooleanTarget;
    r.ed->tool.currentTool = r.ed->tool.previousTool = Tool::Rectangle;
    r.ed->app.helpPopupStep = 3;
    r.frame();
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    r.frame();
    EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
    EXPECT_EQ(r.ed->app.helpPopupStep, -1);
}

TEST(FrameLoop, AutosavesWhenDueAndOnlyAModifiedMap) {
    struct Case {
        const char* name;
        int32_t delay, maxAutosaves, lastTime, now;
        MapModifiedState modified;
        bool saves;
    };
    // The delay is in seconds and the clock in milliseconds: 300 s is 300000 ms. A save needs
    // strictly more than that, so 300001 saves and 300000 does not. 3000000 s times 1000 is above
    // the int32 range, and that case expects no save.
    const Case cases[] = {
        {"due", 300, 5, 0, 300001, MapModifiedState::Modified, true},
        {"exactly at the interval", 300, 5, 0, 300000, MapModifiedState::Modified, false},
        {"autosaved already", 300, 5, 0, 400000, MapModifiedState::AutoSaved, false},
        {"saved", 300, 5, 0, 400000, MapModifiedState::Unmodified, false},
        {"autosave off", 0, 5, 0, 400000, MapModifiedState::Modified, false},
        {"no slots", 300, 0, 0, 400000, MapModifiedState::Modified, false},
        {"an interval past 32 bits", 3000000, 5, 0, 2000000000, MapModifiedState::Modified, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopRig r;
        r.ed->settings.autosaveDelay = c.delay;
        r.ed->settings.maxAutosaves = c.maxAutosaves;
        r.ed->doc.file.lastAutoSaveTime = c.lastTime;
        mapOf(r.ed->doc).mapModified = c.modified;
        r.platform->setClock(uint32_t(c.now));
        const Trace t = r.frame();
        EXPECT_EQ(std::count(t.begin(), t.end(), "autoSave"), c.saves ? 1 : 0);
    }
}

TEST(FrameLoop, InactiveWindowOnlyProcessesEventsAndSleeps) {
    LoopRig r;
    r.ed->settings.frameDelay = 25;
    // Connects the window's activation events to the editor.
    hookWindow(r.ed->app, r.ed->pages.messageBox, r.ed->settings);
    r.platform->queueActivation(false);
    r.frame();  // the deactivation arrives in this frame's event pass
    ASSERT_EQ(r.ed->app.appInactive, 1);
    const int presents = r.platform->presentCount(), passes = r.platform->eventPasses();
    const uint32_t slept = r.platform->totalSlept();
    r.platform->setKeyDown('A', true);
    // An inactive frame calls nothing, presents nothing, runs one event pass and sleeps the 25 ms
    // delay.
    EXPECT_TRUE(r.frame().empty());
    EXPECT_EQ(r.platform->presentCount(), presents);
    EXPECT_EQ(r.platform->eventPasses(), passes + 1);
    EXPECT_EQ(r.platform->totalSlept(), slept + 25);
    EXPECT_EQ(r.ed->input.keyPressed['A'], 0) << "no input is sampled";

    r.ed->settings.frameDelay = 0;
    r.frame();
    // Even with a zero delay the inactive frame sleeps something.
    EXPECT_GT(r.platform->totalSlept(), slept + 25) << "an idle window never spins";
    r.platform->queueActivation(true);
    r.frame();
    EXPECT_EQ(r.ed->app.appInactive, 0);
    // The frame at reactivation only sees the event; the next one runs in full and samples the key
    // held meanwhile.
    EXPECT_EQ(r.frame().front(), "runDeferredAction");
    EXPECT_EQ(r.ed->input.keyPressed['A'], 1)
        << "what changed meanwhile is seen by the first active frame";
}

TEST(FrameLoop, SleepFollowsTheCpuLimit) {
    struct Case {
        uint8_t limit;
        int32_t delay, interval;
        uint32_t sleep;
    };
    // Limit 0 never sleeps, and limit 1 sleeps the delay whatever the interval. Limit 2 sleeps the
    // delay only up to an interval of 16. Limit 9 and a negative delay give 0, and a huge delay is
    // capped at 1000.
    const Case cases[] = {
        {0, 10, 5, 0},  {1, 10, 5, 10}, {1, 10, 50, 10}, {2, 10, 16, 10},
        {2, 10, 17, 0}, {9, 10, 5, 0},  {1, -5, 5, 0},   {1, 2000000000, 5, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.limit) << " " << c.delay << " " << c.interval);
        EXPECT_EQ(frameSleep(c.limit, c.delay, c.interval), c.sleep);
    }
    // An idle loop with the default settings sleeps every frame.
    LoopRig r;
    for (int i = 0; i < 10; ++i) r.frame();
    // The default settings sleep 10 per frame.
    EXPECT_EQ(r.platform->totalSlept(), 10u * 10);
}

TEST(FrameLoop, AutomaticGridStep) {
    // Scale 1 gives 16 and scale 16 gives 256. Tiny, zero, negative and NaN scales give 1, and
    // huge ones are capped at 1 << 30.
    EXPECT_EQ(autoGridSpacing(16), 256);
    EXPECT_EQ(autoGridSpacing(0.005), 1);
    EXPECT_EQ(autoGridSpacing(1), 16);
    EXPECT_EQ(autoGridSpacing(0), 1);
    EXPECT_EQ(autoGridSpacing(-3), 1);
    EXPECT_EQ(autoGridSpacing(1e30), 1 << 30);
    EXPECT_EQ(autoGridSpacing(std::nan("")), 1);

    LoopRig r;
    r.ed->settings.autoGrid = 1;
    r.ed->view.sideViewScale = 1;
    r.ed->app.currentPage = r.ed->app.previousPage = Page::SideView;
    r.frame();
    // The side view with auto grid derives 16 from scale 1; the record editor page leaves a set
    // spacing alone.
    EXPECT_EQ(r.ed->settings.gridSpacing, 16);
    r.ed->app.currentPage = r.ed->app.previousPage = Page::RecordEditor;
    r.ed->settings.gridSpacing = 77;
    r.frame();
    EXPECT_EQ(r.ed->settings.gridSpacing, 77);
}

TEST(FrameLoop, FrameRate) {
    LoopRig r;
    r.ed->settings.alternateFps = 1;
    r.ed->settings.limitCpu = 0;
    r.frame();  // frames within the same millisecond count as 1000 per second
    EXPECT_FLOAT_EQ(r.ed->loop.framesPerSecond, 100);
    r.ed->settings.alternateFps = 0;
    r.ed->loop.framesPerSecond = 0;
    r.ed->loop.framesThisSecond = 0;
    // The next count is due one second ahead. Five frames run, the clock passes that second, and
    // the frame after reports the five before it.
    r.ed->loop.fpsNextTime = r.platform->secondsClock() + 1;
    for (int i = 0; i < 5; ++i) r.frame();
    r.platform->advanceClock(1000);
    r.frame();
    EXPECT_FLOAT_EQ(r.ed->loop.framesPerSecond, 5);
}

TEST(FrameLoop, ScreenEffectsDrawFromTheRandomGenerator) {
    LoopRig r;
    // A picture in which no two neighbouring pixels are alike, so that a shift shows.
    const auto ramp = [](int32_t x, int32_t y) { return uint8_t((x * 7 + y * 13) % 251 + 1); };
    const SurfaceView bg = backgroundView(r.ed->frameBuffer);
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) bg.at(x, y) = ramp(x, y);
    r.platform->setPointer(100, 100);
    r.ed->app.screenShakeEffect = 1;
    r.ed->random.randomState = 42;
    // A generator with the same seed reproduces the two draws the frame makes.
    Random expected{42};
    r.frame();
    // The frame is shifted once, by the two values drawn; the pointer follows half as far.
    const int32_t dx = int32_t(std::floor(randomSingle(expected) * 33)) - 16;
    // floor(draw * 33) - 16 gives offsets from -16 to 16.
    const int32_t dy = int32_t(std::floor(randomSingle(expected) * 33)) - 16;
    const SurfaceView screen = screenView(r.ed->frameBuffer);
    int32_t wrong = 0;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            const int32_t sx = x + dx, sy = y + dy;
            const bool inside = sx >= 0 && sx < kScreenWidth && sy >= 0 && sy < kScreenHeight;
            // Pixels shifted in from outside the screen are 0.
            wrong += screen.at(x, y) != (inside ? ramp(sx, sy) : 0);
        }
    EXPECT_EQ(wrong, 0) << dx << "," << dy;
    // Integer division truncates toward zero, so dx = -5 moves the pointer by +2.
    EXPECT_EQ(r.platform->pointerPosition().x, 100 - dx / 2);
    EXPECT_EQ(r.platform->pointerPosition().y, 100 - dy / 2);

    r.ed->app.screenShakeEffect = 0;
    r.ed->app.screenSmearEffect = 1;
    // The chrome marks column 0 with 9. After the smear, column 0 reads 0 and column 1 holds the
    // 9, a shift of one pixel to the right.
    r.ed->calls.drawFrameChrome = [](Editor& ed) {
        for (int y = 0; y < 600; ++y) screenView(ed.frameBuffer).at(0, y) = 9;
    };
    r.frame();
    EXPECT_EQ(r.platform->framePixel(0, 300), 0);
    EXPECT_EQ(r.platform->framePixel(1, 300), 9);
}

TEST(FrameLoop, DemoStartTakesTheDemoSeed) {
    LoopRig r;
    r.ed->demo.demoStartPending = 1;
    r.ed->demo.demoSeed = 1234;
    const Trace t = r.frame();
    EXPECT_EQ(r.ed->demo.demoFrameIndex, 0);
    EXPECT_EQ(r.ed->demo.demoStartPending, 0);
    // The panels are redrawn after the seed is set, before the demo's first input.
    ASSERT_GE(t.size(), 2u);
    // The panels redraw first, then the demo replays its first frame.
    EXPECT_EQ(t[0], "onPageChanged");
    EXPECT_EQ(t[1], "replayDemoFrame");
    r.ed->demo.demoRecording = 1;
    // With recording on, recording is the frame's first call.
    EXPECT_EQ(r.frame().front(), "recordDemoFrame");
}

// The map cross follows the dispatcher's modifier bytes and area latch and the hovered objects;
// a hovered index that names no object counts as not selected.
TEST(FrameLoop, TheMapCursorSeesTheHoveredObjectsAndTheirSelection) {
    LoopRig r;
    Editor& e = *r.ed;
    mapOf(e.doc).spriteCount = 2;
    mapOf(e.doc).sectorCount = 1;
    mapOf(e.doc).wallCount = 4;
    mapOf(e.doc).spriteSelected[1] = 1;
    mapOf(e.doc).vertexSelected[3] = 1;
    mapOf(e.doc).sectorSelected[0] = 0;
    mapOf(e.doc).wallSelected[2] = 1;
    e.hover.hoveredSprite = 1;
    e.hover.hoveredVertex = 3;
    e.hover.hoveredSector = 0;
    e.hover.hoveredWall = 2;
    e.dispatch.shiftHeld = 1;
    e.dispatch.areaSelectLatch = 1;
    // The cross reads the shift byte and the area latch from the dispatcher, and reads selection
    // through each hovered index.
    MapCursorInputs in = mapCursorInputs(e);
    EXPECT_TRUE(in.shiftHeld);
    EXPECT_FALSE(in.ctrlHeld);
    EXPECT_TRUE(in.areaSelectLatch);
    EXPECT_EQ(in.hoveredSprite, 1);
    EXPECT_TRUE(in.hoveredSpriteSelected);
    EXPECT_TRUE(in.hoveredVertexSelected);
    EXPECT_FALSE(in.hoveredSectorSelected);
    EXPECT_TRUE(in.hoveredWallSelected);

    // Index 5 is beyond the two sprites. Vertex 40000, sector -7 and wall 4, equal to the wall
    // count, all name no object, so every flag must read as not selected.
    mapOf(e.doc).spriteSelected[5] = 1;  // beyond the sprite count
    e.hover.hoveredSprite = 5;
    e.hover.hoveredVertex = 40000;
    e.hover.hoveredSector = -7;
    e.hover.hoveredWall = 4;
    in = mapCursorInputs(e);
    EXPECT_FALSE(in.hoveredSpriteSelected);
    EXPECT_FALSE(in.hoveredVertexSelected);
    EXPECT_FALSE(in.hoveredSectorSelected);
    EXPECT_FALSE(in.hoveredWallSelected);
}

}  // namespace
}  // namespace korvel
