// The editor reading its mouse from the program's own platform (SDL's dummy video driver, set in
// the test environment): the pointer moved by SDL itself, its buttons pushed into SDL's queue with
// their positions as the window system delivers them, faster than the frames, and whole frames
// run. A press picks where the button went down and a release commits where it came up, whatever
// the pointer did after it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "StartedSdl.h"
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

class SdlEditorPointer : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        sdl = test::startSdl(error);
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

    // The events of each pass pushed at once, a frame run after each pass ("|"), then frames
    // enough for the editor to see them all. "@P" moves the pointer to the named point by SDL
    // itself, which moves its own pointer state and queues the motion as the window system's
    // motion does; "down@P" and "up@P" are the left button's events there; "shift+" and
    // "shift-" Shift's.
    void send(const std::string& script) {
        std::istringstream events(script);
        for (std::string e; events >> e;) {
            const size_t at = e.find('@');
            const auto [x, y] =
                at == std::string::npos ? std::pair{0, 0} : points.at(e.substr(at + 1));
            const std::string what = e.substr(0, at);
            SDL_Event ev{};
            if (e == "|") {
                runFrame(*rig->ed);
                continue;
            }
            if (what.empty()) {
                SDL_WarpMouseInWindow(window, x, y);
                continue;
            }
            if (what == "down" || what == "up") {
                ev.type = what == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.x = x;
                ev.button.y = y;
            } else {
                ASSERT_TRUE(what == "shift+" || what == "shift-") << what;
                ev.type = what == "shift+" ? SDL_KEYDOWN : SDL_KEYUP;
                ev.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
            }
            ASSERT_EQ(SDL_PushEvent(&ev), 1);
        }
        for (int i = 0; i < 8; ++i) runFrame(*rig->ed);
    }

    MapStore& map() { return mapOf(rig->ed->doc); }
    Points room(int32_t s) const {
        const auto c = rig->corners(s);
        return {c.begin(), c.end()};
    }

    std::unique_ptr<test::TwoRoomsRig> rig;
    // Window pixels by name: A and B in the first and the second room, C beyond.
    const std::map<std::string, std::pair<int32_t, int32_t>> points = {
        {"A", pixelOf(96, 96)}, {"B", pixelOf(416, 96)}, {"C", pixelOf(160, 96)}};
    std::unique_ptr<SdlPlatform> sdl;
    SDL_Window* window = nullptr;
};

// A click on the first room and a Shift+click on the second, the pointer moving on between them
// at once: the first room is selected, the second added, and nothing moves, whether the clicks
// and the motion come in one pass or spread over two.
TEST_F(SdlEditorPointer, AQuickClickAndAShiftClickElsewhereSelectBothRoomsAndMoveNothing) {
    const struct {
        const char* what;
        const char* events;
    } cases[] = {
        {"all in one pass", "@A down@A up@A @B shift+ down@B up@B shift-"},
        {"the release and the motion in the pass after the press",
         "@A down@A | up@A @B shift+ down@B up@B shift-"},
        {"the press seen by a frame before the release and the motion come",
         "@A down@A | | up@A @B shift+ down@B up@B shift-"},
        {"the second click in a pass of its own", "@A down@A up@A @B | shift+ down@B up@B shift-"},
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
        EXPECT_EQ(rig->ed->input.mouseX, points.at("B").first);
    }
}

// A real drag, the press at A, the motion to C and the release at C, moves the room by A to C,
// as one undo step, however the events fall into passes; the pointer going on after the release
// takes nothing further.
TEST_F(SdlEditorPointer, ADragMovesTheRoomFromWhereTheButtonWentDownToWhereItCameUp) {
    const struct {
        const char* what;
        const char* events;
    } cases[] = {
        {"all in one pass", "@A down@A @C up@C @B"},
        {"the motion and the release in a pass after the press", "@A down@A | @C up@C @B"},
        {"each in a pass of its own", "@A down@A | @C | up@C | @B"},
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
