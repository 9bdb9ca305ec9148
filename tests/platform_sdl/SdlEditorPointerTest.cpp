// The editor reading its mouse from the program's own platform (SDL's dummy video driver, set in
// the test environment): the pointer moved by SDL itself, its buttons pushed into SDL's queue with
// their positions as the window system delivers them, faster than the frames, and whole frames
// run. A press picks where the button went down and a release commits where it came up, whatever
// the pointer did after it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/FrameLoop.h"
#include "map/MapEdit.h"
#include "map/MapFile.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/DocumentAccess.h"
#include "support/MapInvariants.h"
#include "support/TwoRoomsRig.h"

namespace korvel {
namespace {

using Points = std::set<std::pair<int32_t, int32_t>>;

// One event: the pointer moved to (x, y) by SDL, or a button or Shift going down or up there.
struct Event {
    enum Kind { Move, Press, Release, ShiftDown, ShiftUp, NextPass } kind;
    int32_t x = 0, y = 0;
};

class SdlEditorPointer : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "korvel";
        char* argv[] = {name, nullptr};
        std::string error;
        sdl = SdlPlatform::create(1, argv, error);
        ASSERT_NE(sdl, nullptr) << error;
        for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (rig) rig->ed->app.platform = rig->platform.get();
    }

    // A fresh editor on the two rooms, at SDL's pointer, selecting rooms and moving them.
    void start() {
        TearDown();
        rig = std::make_unique<test::TwoRoomsRig>();
        Editor& ed = *rig->ed;
        ed.app.platform = sdl.get();
        ed.tool.selectionMode = SelectionMode::Sectors;
        ed.tool.dragKind = DragKind::Move;
        ed.settings.snapToGrid = 1;
        ed.settings.autoGrid = 0;
        ed.settings.gridSpacing = 64;
        // Both rooms on screen: map x 0..512 at columns 144..656.
        ed.view.viewOriginX = -256;
        runFrame(ed);
    }

    // The window pixel of map point (x, y).
    static std::pair<int32_t, int32_t> pixelOf(int32_t x, int32_t y) { return {144 + x, 299 + y}; }

    // The events of each pass pushed at once, a frame run after each pass, then frames enough
    // for the editor to see them all.
    void send(const std::vector<Event>& events) {
        for (const Event& e : events) {
            switch (e.kind) {
                case Event::NextPass:
                    runFrame(*rig->ed);
                    break;
                case Event::Move:
                    // SDL moves its own pointer state and queues the motion, as the window
                    // system's motion does.
                    SDL_WarpMouseInWindow(window, e.x, e.y);
                    break;
                case Event::Press:
                case Event::Release: {
                    SDL_Event b{};
                    b.type = e.kind == Event::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                    b.button.button = SDL_BUTTON_LEFT;
                    b.button.x = e.x;
                    b.button.y = e.y;
                    ASSERT_EQ(SDL_PushEvent(&b), 1);
                    break;
                }
                case Event::ShiftDown:
                case Event::ShiftUp: {
                    SDL_Event k{};
                    k.type = e.kind == Event::ShiftDown ? SDL_KEYDOWN : SDL_KEYUP;
                    k.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
                    ASSERT_EQ(SDL_PushEvent(&k), 1);
                    break;
                }
            }
        }
        for (int i = 0; i < 8; ++i) runFrame(*rig->ed);
    }

    MapStore& map() { return mapOf(rig->ed->doc); }
    Points room(int32_t s) const {
        const auto c = rig->corners(s);
        return {c.begin(), c.end()};
    }

    std::unique_ptr<test::TwoRoomsRig> rig;
    std::unique_ptr<SdlPlatform> sdl;
    SDL_Window* window = nullptr;
};

// A click on the first room and a Shift+click on the second, the pointer moving on between them
// at once: the first room is selected, the second added, and nothing moves, whether the clicks
// and the motion come in one pass or spread over two.
TEST_F(SdlEditorPointer, AQuickClickAndAShiftClickElsewhereSelectBothRoomsAndMoveNothing) {
    const auto [ax, ay] = pixelOf(96, 96);
    const auto [bx, by] = pixelOf(416, 96);
    const Event next{Event::NextPass};
    const struct {
        const char* what;
        std::vector<Event> events;
    } cases[] = {
        {"all in one pass",
         {{Event::Move, ax, ay},
          {Event::Press, ax, ay},
          {Event::Release, ax, ay},
          {Event::Move, bx, by},
          {Event::ShiftDown},
          {Event::Press, bx, by},
          {Event::Release, bx, by},
          {Event::ShiftUp}}},
        {"the release and the motion in the pass after the press",
         {{Event::Move, ax, ay},
          {Event::Press, ax, ay},
          next,
          {Event::Release, ax, ay},
          {Event::Move, bx, by},
          {Event::ShiftDown},
          {Event::Press, bx, by},
          {Event::Release, bx, by},
          {Event::ShiftUp}}},
        {"the press seen by a frame before the release and the motion come",
         {{Event::Move, ax, ay},
          {Event::Press, ax, ay},
          next,
          next,
          {Event::Release, ax, ay},
          {Event::Move, bx, by},
          {Event::ShiftDown},
          {Event::Press, bx, by},
          {Event::Release, bx, by},
          {Event::ShiftUp}}},
        {"the second click in a pass of its own",
         {{Event::Move, ax, ay},
          {Event::Press, ax, ay},
          {Event::Release, ax, ay},
          {Event::Move, bx, by},
          next,
          {Event::ShiftDown},
          {Event::Press, bx, by},
          {Event::Release, bx, by},
          {Event::ShiftUp}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        const std::string bytes = serializeMap(map());
        const MapModifiedState modified = map().mapModified;
        const UndoState undo = map().undoState;
        send(c.events);
        EXPECT_EQ(map().selectedSectorCount, 2);
        EXPECT_EQ(map().sectorSelected[0], 1);
        EXPECT_EQ(map().sectorSelected[1], 1);
        EXPECT_EQ(serializeMap(map()), bytes);
        EXPECT_EQ(map().mapModified, modified);
        EXPECT_EQ(map().undoState, undo);
        // The motion after the last release moved the pointer.
        EXPECT_EQ(rig->ed->input.mouseX, bx);
    }
}

// A real drag, the press at A, the motion to B and the release at B, moves the room by A to B,
// as one undo step, however the events fall into passes; the pointer going on after the release
// takes nothing further.
TEST_F(SdlEditorPointer, ADragMovesTheRoomFromWhereTheButtonWentDownToWhereItCameUp) {
    const auto [ax, ay] = pixelOf(96, 96);
    const auto [bx, by] = pixelOf(160, 96);
    const auto [cx, cy] = pixelOf(224, 160);
    const Event next{Event::NextPass};
    const struct {
        const char* what;
        std::vector<Event> events;
    } cases[] = {
        {"all in one pass",
         {{Event::Move, ax, ay},
          {Event::Press, ax, ay},
          {Event::Move, bx, by},
          {Event::Release, bx, by},
          {Event::Move, cx, cy}}},
        {"the motion and the release in a pass after the press",
         {{Event::Move, ax, ay},
          {Event::Press, ax, ay},
          next,
          {Event::Move, bx, by},
          {Event::Release, bx, by},
          {Event::Move, cx, cy}}},
        {"each in a pass of its own",
         {{Event::Move, ax, ay},
          {Event::Press, ax, ay},
          next,
          {Event::Move, bx, by},
          next,
          {Event::Release, bx, by},
          next,
          {Event::Move, cx, cy}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        map().undoState = UndoState::Nothing;
        send(c.events);
        EXPECT_EQ(room(0), (Points{{64, 0}, {320, 0}, {320, 256}, {64, 256}}));
        EXPECT_EQ(map().undoState, UndoState::Snapshot);
        EXPECT_EQ(test::checkMapInvariants(map()), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace korvel
