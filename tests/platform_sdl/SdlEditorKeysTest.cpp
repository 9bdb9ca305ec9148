// The editor reading its keys from the program's own platform (SDL's dummy video driver, set in
// the test environment): key events pushed into SDL's queue as the window system delivers them,
// whole frames run, and the map and the typed text checked.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StartedSdl.h"
#include "XKeyEvents.h"
#include "app/FrameLoop.h"
#include "commands/CommandTable.h"
#include "map/MapEdit.h"
#include "platform/sdl/KeyEventQueue.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/CommandRig.h"
#include "ui/Languages.h"

namespace korvel {
namespace {

using Events = std::vector<std::pair<SDL_Scancode, bool>>;  // key, down
// Among the events: a frame runs before those after it come.
constexpr SDL_Scancode kNextFrame = SDL_SCANCODE_UNKNOWN;

class SdlEditorKeys : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        sdl = test::startSdl(error);
        ASSERT_NE(sdl, nullptr) << error;
        // The started editor of the rig, with its data and its map, now at SDL's keys, which
        // start-up tells the keys pressed together as chords, as it tells the program's.
        rig.ed->app.platform = sdl.get();
        sdl->takeKeyPairs(keyPairsOfTable());
        runFrame(*rig.ed);
    }
    void TearDown() override { rig.ed->app.platform = rig.platform.get(); }

    // The events pushed at once, as the window system delivers keys pressed faster than the
    // frames, then frames enough for the editor to see them all.
    void send(const Events& events) {
        for (const auto& [key, down] : events) {
            if (key == kNextFrame) {
                runFrame(*rig.ed);
                runFrame(*rig.ed);
                continue;
            }
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = key;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
        for (size_t i = 0; i < events.size() + 2; ++i) runFrame(*rig.ed);
    }

    // Each event pushed the given milliseconds after the one before, by the clock, while the
    // program runs its frames, as a hand presses keys; then frames until all of them were taken.
    // A hand presses when it presses, however slow the frames: a frame that would still run when
    // the next event is due is not begun (a sanitized build on a busy machine takes tens of
    // milliseconds a frame).
    struct Timed {
        SDL_Scancode key;
        bool down;
        uint32_t afterMs;
    };
    void sendTimed(const std::vector<Timed>& events) {
        // The longest frame so far, known before the first wait: one timed frame first.
        uint32_t longest = SDL_GetTicks();
        runFrame(*rig.ed);
        longest = SDL_GetTicks() - longest;
        const auto runFor = [&](uint32_t ms) {
            const uint32_t from = SDL_GetTicks();
            for (uint32_t elapsed = 0; elapsed < ms; elapsed = SDL_GetTicks() - from) {
                if (elapsed + longest >= ms) {
                    SDL_Delay(ms - elapsed);
                    break;
                }
                const uint32_t start = SDL_GetTicks();
                runFrame(*rig.ed);
                longest = std::max(longest, SDL_GetTicks() - start);
                SDL_Delay(1);
            }
        };
        for (const Timed& t : events) {
            runFor(t.afterMs);
            SDL_Event e{};
            e.type = t.down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = t.key;
            ASSERT_EQ(SDL_PushEvent(&e), 1);  // stamped with the clock now
        }
        runFor(3 * KeyEventQueue::kPairWindowMs);
    }

    MapStore& map() { return mapOf(rig.ed->doc); }
    std::string message(int32_t n, std::vector<std::string> args = {}) const {
        return messageText(rig.ed->langs, {n, std::move(args), 0});
    }

    test::CommandRig rig;
    std::unique_ptr<SdlPlatform> sdl;
};

// Comma and period together (as `xdotool key comma+period` sends them, each down before either
// comes up, a few milliseconds apart) reset the selected sprite's angle, whether a frame begins
// between the two or not; tapped one after the other, each turns it on its own.
TEST_F(SdlEditorKeys, CommaAndPeriodTogetherResetTheSelectedSpritesAngle) {
    const int32_t k = test::MapBuilder(map()).addSprite(128, 128, 0, 0);
    map().spriteSelected[size_t(k)] = 1;
    map().selectedSpriteCount = 1;
    const SDL_Scancode comma = SDL_SCANCODE_COMMA, period = SDL_SCANCODE_PERIOD;
    const struct {
        const char* what;
        Events events;
        int16_t angle;
        std::string status;
    } cases[] = {
        {"comma, period down together",
         {{comma, 1}, {period, 1}, {comma, 0}, {period, 0}},
         0,
         message(81)},
        {"period first", {{period, 1}, {comma, 1}, {period, 0}, {comma, 0}}, 0, message(81)},
        {"period a frame after comma, comma still held",
         {{comma, 1}, {kNextFrame, 1}, {period, 1}, {comma, 0}, {period, 0}},
         0,
         message(81)},
        {"one tapped after the other",
         {{comma, 1}, {comma, 0}, {period, 1}, {period, 0}},
         512,
         message(80, {"128"})},
    };
    for (const auto& c : cases) {
        map().sprites[size_t(k)].ang = 512;
        rig.ed->app.statusText.clear();
        send(c.events);
        EXPECT_EQ(map().sprites[size_t(k)].ang, c.angle) << c.what;
        EXPECT_EQ(rig.ed->app.statusText, c.status) << c.what;
    }
}

// Comma and period pressed as people press them, the second 30 ms after the first, whatever
// frames fall between: on the plan the selected sprite's angle becomes 0 and one Ctrl+Z gives
// back the angle from before either key; in the side view nothing changes, no undo step is taken
// and the map is not marked modified. Pressed 80 ms apart they are two keys, each turning the
// sprite on its own; alone, one turns it by 128 with one undo step.
TEST_F(SdlEditorKeys, CommaAndPeriodPressedAPersonsMomentApartAreOneChord) {
    const int32_t k = test::MapBuilder(map()).addSprite(128, 128, 0, 0);
    const SDL_Scancode comma = SDL_SCANCODE_COMMA, period = SDL_SCANCODE_PERIOD;
    const SDL_Scancode ctrl = SDL_SCANCODE_LCTRL, z = SDL_SCANCODE_Z;
    const struct {
        const char* what;
        bool sideView;
        std::vector<Timed> keys;
        int16_t angle;
        bool changes;      // the map is marked modified, with an undo step
        int16_t undoneTo;  // the angle one Ctrl+Z gives back
    } cases[] = {
        {"plan: comma, period 30 ms later",
         false,
         {{comma, 1, 0}, {period, 1, 30}, {comma, 0, 90}, {period, 0, 10}},
         0,
         true,
         512},
        {"plan: period, comma 30 ms later",
         false,
         {{period, 1, 0}, {comma, 1, 30}, {comma, 0, 90}, {period, 0, 10}},
         0,
         true,
         512},
        {"plan: comma alone", false, {{comma, 1, 0}, {comma, 0, 90}}, 384, true, 512},
        {"plan: comma, period 80 ms later",
         false,
         {{comma, 1, 0}, {period, 1, 80}, {comma, 0, 90}, {period, 0, 10}},
         512,
         true,
         384},
        {"side view: comma, period 30 ms later",
         true,
         {{comma, 1, 0}, {period, 1, 30}, {comma, 0, 90}, {period, 0, 10}},
         512,
         false,
         512},
        {"side view: period, comma 30 ms later",
         true,
         {{period, 1, 0}, {comma, 1, 30}, {period, 0, 90}, {comma, 0, 10}},
         512,
         false,
         512},
        {"side view: period alone", true, {{period, 1, 0}, {period, 0, 90}}, 640, true, 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rig.ed->app.currentPage = Page::PlanView;
        runFrame(*rig.ed);
        if (c.sideView) {
            rig.ed->app.currentPage = Page::SideView;
            rig.ed->view.sideViewSubjectKind = SideViewSubjectKind::Wall;
            rig.ed->view.sideViewSubject = 0;
        }
        {
            MapEdit marks(rig.ed->doc, EditUndo::MarksOnly);
            marks.map().spriteSelected[size_t(k)] = 1;
            marks.map().selectedSpriteCount = 1;
            marks.commit();
        }
        map().sprites[size_t(k)].ang = 512;
        map().mapModified = MapModifiedState::Unmodified;
        map().undoState = UndoState::Nothing;
        runFrame(*rig.ed);
        sendTimed(c.keys);
        EXPECT_EQ(map().sprites[size_t(k)].ang, c.angle);
        EXPECT_EQ(map().mapModified != MapModifiedState::Unmodified, c.changes);
        EXPECT_EQ(map().undoState == UndoState::Snapshot, c.changes);
        if (!c.changes) continue;
        sendTimed({{ctrl, 1, 0}, {z, 1, 10}, {z, 0, 60}, {ctrl, 0, 10}});
        EXPECT_EQ(map().sprites[size_t(k)].ang, c.undoneTo) << "after one Ctrl+Z";
    }
}

// Ctrl let go before the letter (as many type Ctrl+Z, and as `xdotool key ctrl+z` sends it),
// the events coming over several frames: the letter was Ctrl's, so the undo runs once and the
// plan's zoom stays; Z alone still zooms.
TEST_F(SdlEditorKeys, ALetterPressedWithCtrlAndHeldAfterItZoomsNothing) {
    const SDL_Scancode ctrl = SDL_SCANCODE_LCTRL, z = SDL_SCANCODE_Z;
    const struct {
        const char* what;
        Events events;
        bool undoes, zooms;
    } cases[] = {
        {"Ctrl, Z, Ctrl up, Z up, a frame apart each",
         {{ctrl, 1},
          {kNextFrame, 1},
          {z, 1},
          {kNextFrame, 1},
          {ctrl, 0},
          {kNextFrame, 1},
          {kNextFrame, 1},
          {kNextFrame, 1},
          {z, 0}},
         true,
         false},
        {"all within a frame", {{ctrl, 1}, {z, 1}, {ctrl, 0}, {z, 0}}, true, false},
        {"Z alone",
         {{z, 1}, {kNextFrame, 1}, {kNextFrame, 1}, {kNextFrame, 1}, {z, 0}},
         false,
         true},
    };
    for (const auto& c : cases) {
        {
            MapEdit edit(rig.ed->doc, EditUndo::Snapshot);
            edit.map().sectors[0].lotag = 77;
            edit.commit();
        }
        rig.ed->view.viewZoom = 2;
        rig.platform->clearPlayedSounds();
        rig.ed->app.statusText.clear();
        send(c.events);
        for (int i = 0; i < 40; ++i) runFrame(*rig.ed);  // the zoom comes to rest
        EXPECT_EQ(map().sectors[0].lotag, c.undoes ? 0 : 77) << c.what;
        const int32_t undone = 217;
        EXPECT_EQ(rig.ed->app.statusText, c.undoes ? message(undone) : "") << c.what;
        EXPECT_EQ(rig.ed->view.viewZoom != 2, c.zooms) << c.what << ": " << rig.ed->view.viewZoom;
    }
}

// The X server's time of a press belongs to the key-down SDL makes of it, which comes right after
// it. A press SDL makes nothing of (a key it has no code for) lends its time to no other key:
// comma and period, pressed together, stay a pair though the X server's time of the earlier
// press lies seconds before period's.
TEST_F(SdlEditorKeys, TheXServersTimeOfAPressIsNoOtherKeys) {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    constexpr unsigned kKeycodeSdlIgnores = 255, kKeycodeOfPeriod = 60;
    if (!test::pushXKeyEvent(true, kKeycodeSdlIgnores, 1000)) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
        GTEST_SKIP() << "no X in SDL or the backend";
    }
    const int32_t k = test::MapBuilder(map()).addSprite(128, 128, 0, 0);
    map().spriteSelected[size_t(k)] = 1;
    map().selectedSpriteCount = 1;
    map().sprites[size_t(k)].ang = 512;
    const auto sdlKey = [](SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    test::pushXKeyEvent(false, kKeycodeSdlIgnores, 1010);
    sdlKey(SDL_SCANCODE_COMMA, true);
    test::pushXKeyEvent(true, kKeycodeOfPeriod, 9000);
    sdlKey(SDL_SCANCODE_PERIOD, true);
    sdlKey(SDL_SCANCODE_COMMA, false);
    sdlKey(SDL_SCANCODE_PERIOD, false);
    for (int i = 0; i < 8; ++i) runFrame(*rig.ed);
    SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
    EXPECT_EQ(map().sprites[size_t(k)].ang, 0);
}

// A letter typed twice by a tool, the second press within 2 ms of the first's release: SDL on X
// reports that press as the key's auto-repeat and drops the release between. The X server's own
// key events come along (where it sends a held key's repeats without releases, as SDL asks it
// to, the backend asks for them) and give the release back, so the letter is typed twice.
TEST_F(SdlEditorKeys, ALetterPressedAgainWithin2MsOfItsReleaseIsTypedTwice) {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    constexpr unsigned kKeycodeOfA = 38;
    const auto xKey = [&](bool press) { return test::pushXKeyEvent(press, kKeycodeOfA); };
    if (!xKey(true)) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
        GTEST_SKIP() << "no X in SDL or the backend";
    }
    const auto sdlKey = [](bool down, bool repeat) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = SDL_SCANCODE_A;
        e.key.repeat = repeat ? 1 : 0;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    ValuePromptState& p = rig.ed->prompt;
    p.promptKind = int32_t(ValuePromptKind::MapFileName);
    p.promptInput.clear();
    // A, A as SDL reports them then: the release between the two presses is X's alone.
    sdlKey(true, false);
    xKey(false);
    xKey(true);
    sdlKey(true, true);
    xKey(false);
    sdlKey(false, false);
    // The key held: X repeats it with presses alone, which stay repeats.
    xKey(true);
    sdlKey(true, false);
    xKey(true);
    sdlKey(true, true);
    xKey(false);
    sdlKey(false, false);
    for (int i = 0; i < 8; ++i) runFrame(*rig.ed);
    SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
    EXPECT_EQ(p.promptInput, "aaa");
    test::clearPrompt(*rig.ed);
}

// Letters held together come in one frame; they reach the prompt in the order typed, not in the
// keys' order.
TEST_F(SdlEditorKeys, KeysHeldTogetherReachThePromptInTheOrderTyped) {
    const SDL_Scancode a = SDL_SCANCODE_A, b = SDL_SCANCODE_B, c = SDL_SCANCODE_C;
    const struct {
        Events events;
        std::string text;
    } cases[] = {
        {{{a, 1}, {b, 1}, {c, 1}, {a, 0}, {b, 0}, {c, 0}}, "abc"},
        {{{c, 1}, {a, 1}, {b, 1}, {c, 0}, {a, 0}, {b, 0}}, "cab"},
        {{{c, 1}, {c, 0}, {b, 1}, {a, 1}, {b, 0}, {a, 0}}, "cba"},
    };
    for (const auto& t : cases) {
        ValuePromptState& p = rig.ed->prompt;
        p.promptKind = int32_t(ValuePromptKind::MapFileName);
        p.promptInput.clear();
        runFrame(*rig.ed);
        send(t.events);
        EXPECT_EQ(p.promptInput, t.text);
        test::clearPrompt(*rig.ed);
    }
}

// Digits held together reach a number prompt in the order typed too.
TEST_F(SdlEditorKeys, DigitsHeldTogetherReachANumberPromptInTheOrderTyped) {
    const SDL_Scancode one = SDL_SCANCODE_1, two = SDL_SCANCODE_2, nine = SDL_SCANCODE_9;
    const struct {
        Events events;
        std::string text;
    } cases[] = {
        {{{two, 1}, {one, 1}, {two, 0}, {one, 0}}, "21"},
        {{{one, 1}, {nine, 1}, {two, 1}, {one, 0}, {nine, 0}, {two, 0}}, "192"},
    };
    rig.ed->settings.autoGrid = 0;
    for (const auto& t : cases) {
        ValuePromptState& p = rig.ed->prompt;
        p.promptKind = int32_t(ValuePromptKind::GridSize);
        p.promptInput = "0";
        runFrame(*rig.ed);
        send(t.events);
        EXPECT_EQ(p.promptInput, t.text);
        test::clearPrompt(*rig.ed);
    }
}

}  // namespace
}  // namespace korvel
