#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "StartedSdl.h"
#include "app/InputSampling.h"
#include "support/TempFolder.h"
#include "ui/InputState.h"
#include "ui/TypedText.h"
#include "views/Settings.h"

namespace korvel {
namespace {

// Runs on SDL's dummy video and audio drivers (set in the test environment): events are pushed
// into SDL's queue as the window system would deliver them.
class SdlPlatformTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        platform = test::startSdl(error);
        ASSERT_NE(platform, nullptr) << error;
    }

    void push(Uint32 type, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = KMOD_NUM;
        e.key.repeat = repeat;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void pushButton(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void pushWindow(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, KeysAndButtonsTakeEffectInEventProcessing) {
    push(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT);
    push(SDL_KEYDOWN, SDL_SCANCODE_KP_7);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    EXPECT_EQ(platform->keyState(161), 0);
    platform->processEvents();
    EXPECT_EQ(platform->keyState(161), int16_t(kKeyDownBit | kKeyToggleBit));
    EXPECT_TRUE(keyIsDown(platform->keyState(16)));
    EXPECT_TRUE(keyIsDown(platform->keyState(103)));  // pad 7 with NumLock on
    EXPECT_TRUE(keyIsDown(platform->keyState(2)));

    push(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, 1);  // auto-repeat
    push(SDL_KEYUP, SDL_SCANCODE_RSHIFT);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    platform->processEvents();
    EXPECT_EQ(platform->keyState(161), kKeyToggleBit);
    EXPECT_FALSE(keyIsDown(platform->keyState(16)));
    EXPECT_FALSE(keyIsDown(platform->keyState(2)));
    EXPECT_TRUE(keyIsDown(platform->keyState(103)));
}

// A key or a button tapped faster than a frame reaches the window system as a press and a release
// in one pass: the program still sees it down once, with the keys held at its press.
TEST_F(SdlPlatformTest, ATapShorterThanAFrameIsSeenOnce) {
    platform->processEvents();
    push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    push(SDL_KEYUP, SDL_SCANCODE_SPACE);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    platform->processEvents();
    EXPECT_TRUE(keyIsDown(platform->keyState(32)));
    EXPECT_TRUE(keyIsDown(platform->keyState(1)));
    platform->processEvents();
    EXPECT_FALSE(keyIsDown(platform->keyState(32)));
    EXPECT_FALSE(keyIsDown(platform->keyState(1)));

    // A chord typed as fast: the key is seen with its modifier.
    push(SDL_KEYDOWN, SDL_SCANCODE_LALT);
    push(SDL_KEYDOWN, SDL_SCANCODE_M);
    push(SDL_KEYUP, SDL_SCANCODE_M);
    push(SDL_KEYUP, SDL_SCANCODE_LALT);
    platform->processEvents();
    EXPECT_TRUE(keyIsDown(platform->keyState(18)));
    EXPECT_TRUE(keyIsDown(platform->keyState('M')));
    platform->processEvents();
    EXPECT_FALSE(keyIsDown(platform->keyState(18)));
    EXPECT_FALSE(keyIsDown(platform->keyState('M')));
}

// The key events of text typed as fast as the window system delivers them: each key goes down
// before the one before it comes up, capitals with Shift held around their key.
std::vector<std::pair<SDL_Scancode, bool>> typedEvents(const std::string& text) {
    auto scancodeOf = [](char c) {
        if (c >= 'a' && c <= 'z') return SDL_Scancode(SDL_SCANCODE_A + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return SDL_Scancode(SDL_SCANCODE_A + (c - 'A'));
        if (c >= '1' && c <= '9') return SDL_Scancode(SDL_SCANCODE_1 + (c - '1'));
        if (c == '0') return SDL_SCANCODE_0;
        if (c == '/') return SDL_SCANCODE_SLASH;
        if (c == '\b') return SDL_SCANCODE_BACKSPACE;
        return SDL_SCANCODE_SPACE;
    };
    std::vector<std::pair<SDL_Scancode, bool>> events;
    std::optional<SDL_Scancode> held;
    for (char c : text) {
        const SDL_Scancode key = scancodeOf(c);
        const bool capital = c >= 'A' && c <= 'Z';
        if (held == key) events.push_back({*held, false}), held.reset();  // one key, twice
        if (capital) events.push_back({SDL_SCANCODE_LSHIFT, true});
        events.push_back({key, true});
        if (held) events.push_back({*held, false});
        if (capital) events.push_back({SDL_SCANCODE_LSHIFT, false});
        held = key;
    }
    if (held) events.push_back({*held, false});
    return events;
}

// Everything typed reaches the program's typed text in the order typed, also when a frame takes
// so long that several characters, and a key twice, arrive within it.
TEST_F(SdlPlatformTest, TextTypedFasterThanTheFramesArrivesWholeAndInOrder) {
    const struct {
        std::string before, typed, after;
    } cases[] = {
        {"", "floorsha", "floorsha"},  // eight characters in one 100 ms frame
        {"", "//", "//"},
        {"", "r05", "r05"},
        {"", "FloorShade", "FloorShade"},
        {"", "cab", "cab"},  // keys held together show in one frame: in the order typed
        {"", "bca", "bca"},
        {"untitled", "\b\b\b\b\b\b\b\be2e", "e2e"},
    };
    Settings settings;
    settings.repeatStart = settings.repeatDelay = 1 << 30;  // no auto-repeat while the test runs
    for (const auto& c : cases) {
        InputState in;
        PointerPos anchor;
        std::string text = c.before;
        auto frame = [&] {
            platform->processEvents();
            sampleLiveInput(in, anchor, settings, *platform, 0);
            readTypedText(in, text);
        };
        frame();
        for (const auto& [key, down] : typedEvents(c.typed))
            push(down ? SDL_KEYDOWN : SDL_KEYUP, key);
        platform->sleep(100);
        for (int i = 0; i < 4 * int(c.typed.size()) + 4; ++i) frame();
        EXPECT_EQ(text, c.after) << c.typed;
    }
}

// X takes Ctrl+Alt+F1 (a console switch) for itself and sends no event of F1; its key map still
// has the key down while it is held, and the program sees it there.
TEST_F(SdlPlatformTest, AFunctionKeyTheWindowSystemTakesFromCtrlAltIsReadFromItsKeyMap) {
    std::array<bool, 12> mapDown{};
    int readings = 0;
    platform->setFunctionKeyMap([&] {
        ++readings;
        return std::optional(mapDown);
    });
    mapDown[0] = true;  // F1 held before the chord: only the chord makes the map count
    platform->processEvents();
    EXPECT_FALSE(keyIsDown(platform->keyState(112)));
    EXPECT_EQ(readings, 0) << "the map is read only while Ctrl and Alt are held";

    push(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
    push(SDL_KEYDOWN, SDL_SCANCODE_LALT);
    platform->processEvents();
    EXPECT_TRUE(keyIsDown(platform->keyState(17)) && keyIsDown(platform->keyState(18)));
    EXPECT_TRUE(keyIsDown(platform->keyState(112)));
    mapDown[0] = false;
    platform->processEvents();
    EXPECT_FALSE(keyIsDown(platform->keyState(112)));
    mapDown[11] = true;  // F12
    platform->processEvents();
    EXPECT_TRUE(keyIsDown(platform->keyState(123)));
    push(SDL_KEYUP, SDL_SCANCODE_LALT);
    platform->processEvents();
    platform->keyState(0);
    platform->processEvents();
    EXPECT_FALSE(keyIsDown(platform->keyState(123))) << "up with the chord";
    EXPECT_FALSE(keyIsDown(platform->keyState(18)));

    // Where the key's own events come, they alone press and release it.
    mapDown = {};
    push(SDL_KEYDOWN, SDL_SCANCODE_LALT);
    push(SDL_KEYDOWN, SDL_SCANCODE_F2);
    platform->processEvents();
    mapDown[1] = true;
    platform->processEvents();
    EXPECT_TRUE(keyIsDown(platform->keyState(113)));
    push(SDL_KEYUP, SDL_SCANCODE_F2);
    platform->processEvents();
    EXPECT_FALSE(keyIsDown(platform->keyState(113)));
    EXPECT_GT(readings, 0);
}

TEST_F(SdlPlatformTest, FocusChangesAreActivationsAndQuitIsAClose) {
    std::vector<int> seen;  // 1 activate, 0 deactivate, 9 close
    platform->setActivationHandler([&](bool active) { seen.push_back(active ? 1 : 0); });
    platform->setCloseHandler([&] { seen.push_back(9); });
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);  // no change, no second activation
    push(SDL_KEYDOWN, SDL_SCANCODE_Q);
    EXPECT_TRUE(seen.empty());
    platform->processEvents();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(keyIsDown(platform->keyState('Q')));

    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_QUIT);
    platform->processEvents();
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 9}));
    EXPECT_FALSE(keyIsDown(platform->keyState('Q')));  // nothing stays held after focus loss
}

TEST_F(SdlPlatformTest, PointerWarpsAndReadsInFramePixels) {
    platform->showWindow();
    for (auto [x, y] : {std::pair{0, 0}, {799, 599}, {400, 17}}) {
        platform->warpPointer(x, y);
        platform->processEvents();
        const PointerPos p = platform->pointerPosition();
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
    }
}

TEST_F(SdlPlatformTest, PresentsFramesAndKeepsClipboardTextIn8Bit) {
    std::vector<uint8_t> frame(size_t(kFrameWidth) * kFrameHeight, 3);
    Palette256 palette{};
    platform->showWindow();
    platform->present(frame.data(), palette);
    EXPECT_FALSE(platform->presentationPath().empty());

    const std::string text = "\xCA\xE0\xF0\xF2\xE0 map\r\n";  // Cyrillic in 8-bit text
    platform->setClipboardText(text);
    EXPECT_EQ(platform->clipboardText(), text);
    EXPECT_TRUE(platform->clipboardHasText());
    platform->clearClipboard();
    EXPECT_FALSE(platform->clipboardHasText());
}

// What the window shows, read back from its renderer or its surface, as 0xRRGGBB per pixel, top
// row first; empty when it cannot be read.
std::vector<uint32_t> windowPixels() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        int width = 0, height = 0;
        if (w) SDL_GetWindowSize(w, &width, &height);
        if (w && width == kFrameWidth && height == kFrameHeight) window = w;
    }
    if (!window) return {};
    std::vector<uint32_t> out(size_t(kFrameWidth) * kFrameHeight);
    if (SDL_Renderer* r = SDL_GetRenderer(window)) {
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                                 kFrameWidth * 4) != 0)
            return {};
    } else {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s ||
            SDL_ConvertPixels(kFrameWidth, kFrameHeight, s->format->format, s->pixels, s->pitch,
                              SDL_PIXELFORMAT_ARGB8888, out.data(), kFrameWidth * 4) != 0)
            return {};
    }
    for (uint32_t& p : out) p &= 0xFFFFFFu;
    return out;
}

// Each present uploads only the bands of rows that changed, or everything when the palette did:
// whatever changed, the window must show the frame presented last, rows counted from the bottom.
TEST_F(SdlPlatformTest, TheWindowShowsTheFramePresentedLast) {
    platform->showWindow();
    Palette256 palette{};
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
    std::vector<uint8_t> frame(size_t(kFrameWidth) * kFrameHeight);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i * 7 % 251);
    auto expect = [&](const char* step) {
        const std::vector<uint32_t> shown = windowPixels();
        if (shown.empty()) GTEST_SKIP() << "the window cannot be read back here";
        int wrong = 0;
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                const auto& c =
                    palette[frame[size_t(kFrameHeight - 1 - y) * kFrameWidth + size_t(x)]];
                const uint32_t want = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
                wrong += shown[size_t(y) * kFrameWidth + size_t(x)] != want;
            }
        EXPECT_EQ(wrong, 0) << step;
    };
    platform->present(frame.data(), palette);
    expect("first frame");
    frame[size_t(300) * kFrameWidth + 17] ^= 0x55;  // one pixel in one band
    platform->present(frame.data(), palette);
    expect("one pixel changed");
    platform->present(frame.data(), palette);
    expect("the same frame again");
    frame[0] ^= 1;                 // the bottom band
    frame[frame.size() - 1] ^= 1;  // and the top one
    platform->present(frame.data(), palette);
    expect("first and last rows changed");
    palette[3] = {1, 2, 3};
    platform->present(frame.data(), palette);
    expect("the palette changed");
}

TEST_F(SdlPlatformTest, SplashComesAndGoesWithoutTouchingTheEditorsActivation) {
    std::vector<int> seen;
    platform->setActivationHandler([&](bool active) { seen.push_back(active ? 1 : 0); });
    platform->showSplash("Initializing Korvel...");
    platform->processEvents();
    platform->closeSplash();
    platform->processEvents();
    platform->closeSplash();  // a second close is harmless
    EXPECT_TRUE(seen.empty());
}

TEST_F(SdlPlatformTest, ProgramFolderEndsInASeparatorAndMissingSoundsAreSilent) {
    const std::string folder = platform->programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(platform->fileSystem().folderExists(folder));
    TempFolder tmp;
    platform->playSound(tmp.file("missing.wav"), kSoundAsync | kSoundNoDefault);
    platform->playSound(tmp.path(), 3);
    const uint32_t before = platform->ticks();
    platform->sleep(5);
    EXPECT_GE(platform->ticks() - before, 5u);
}

// Without a display SDL would run the program on its offscreen driver, showing nothing and never
// ending; the drivers that show nothing are taken only when SDL_VIDEODRIVER asks for them.
TEST(SdlPlatformDrivers, DriversThatShowNothingOnlyWhenAskedFor) {
    const struct {
        const char* driver;
        const char* requested;
        bool refused;
    } cases[] = {
        {"x11", nullptr, false},         {"wayland", "x11", false},
        {"offscreen", nullptr, true},    {"dummy", nullptr, true},
        {"offscreen", "x11", true},      {"offscreen", "offscreen", false},
        {"dummy", "DUMMY", false},       {"dummy", "offscreen", true},
        {nullptr, nullptr, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusesVideoDriver(c.driver, c.requested), c.refused)
            << (c.driver ? c.driver : "none") << " / " << (c.requested ? c.requested : "none");
}

// Restores an environment variable when the scope ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
        ::unsetenv(name);
    }
    ~SavedVariable() {
        if (value_) ::setenv(name_, value_->c_str(), 1);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(SdlPlatformDrivers, WithoutADisplayNoPlatformIsMade) {
    const SavedVariable driver("SDL_VIDEODRIVER"), x("DISPLAY"), wayland("WAYLAND_DISPLAY");
    char name[] = "korvel";
    char* argv[] = {name, nullptr};
    std::string error;
    EXPECT_EQ(SdlPlatform::create(1, argv, error), nullptr);
    // SDL either has no driver at all for this case, or falls back to one that shows nothing.
    const bool fallbackBuiltIn = [] {
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            if (std::string(SDL_GetVideoDriver(i)) == "offscreen") return true;
        return false;
    }();
    if (fallbackBuiltIn) EXPECT_EQ(error, "no display is available");
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace korvel
