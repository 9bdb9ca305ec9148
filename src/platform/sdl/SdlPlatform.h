// The platform of the program: an SDL window showing the 8-bit frame scaled with its aspect
// kept, key and mouse states by virtual key, clock, full screen, WAV cues and the clipboard.
// This header stays free of SDL so that the program's entry point does not depend on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "platform/NativeFileSystem.h"
#include "platform/Platform.h"
#include "platform/sdl/CtrlAltFunctionKeys.h"
#include "platform/sdl/KeyEventQueue.h"
#include "platform/sdl/KeyStates.h"
#include "platform/sdl/QuickRetaps.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace korvel {

struct FrameViewport;
class SoundPlayer;

// Whether SDL's video driver shows nothing anyone can see: SDL falls back to its offscreen
// driver when there is no display, and the program would run on unseen and never end. Such a
// driver is taken only when SDL_VIDEODRIVER (requested) names it, as tests and scripted runs do.
bool refusesVideoDriver(const char* driver, const char* requested);

class SdlPlatform : public Platform {
public:
    // Starts SDL, creates the hidden 800x600 window titled "Korvel" and, when there is one, opens
    // the audio device. Nothing when no window can be made or no display is there to show it;
    // error then says why.
    static std::unique_ptr<SdlPlatform> create(int argc, char** argv, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::string programFolder() const override { return programFolder_; }
    std::string commandLine() const override { return commandLine_; }
    FileSystem& fileSystem() override { return fileSystem_; }

    void setCaption(const std::string& caption) override;
    void showWindow() override;
    void setWindowState(WindowState state) override;
    void moveWindowBy(int32_t dx, int32_t dy) override;
    void present(const uint8_t* pixels, const Palette256& palette) override;
    void showSplash(const std::string& text) override;
    void closeSplash() override;
    void showError(const std::string& text) override;

    void processEvents() override;
    void setActivationHandler(std::function<void(bool)> handler) override {
        onActivate_ = std::move(handler);
    }
    void setCloseHandler(std::function<void()> handler) override { onClose_ = std::move(handler); }

    int16_t keyState(int vk) override {
        keysRead_ = true;
        return keys_.state(vk);
    }
    std::span<const uint8_t> keyPressOrder() override { return keyEvents_.pressOrder(); }
    void takeKeyPairs(std::span<const KeyPair> pairs) override { keyEvents_.takeKeyPairs(pairs); }
    PointerPos pointerPosition() override;
    std::optional<PointerPos> pointerAtButtons() override;
    void warpPointer(int32_t x, int32_t y) override;
    DesktopRows desktopRows() override;

    uint32_t ticks() override;
    void sleep(uint32_t ms) override;
    TimeOfDay timeOfDay() override;
    double secondsClock() override;

    DisplayMode desktopMode() override;
    bool setDisplayMode(const DisplayMode& mode) override;

    void playSound(const std::string& path, int32_t flags) override;

    std::string clipboardText() override;
    bool setClipboardText(const std::string& text) override;
    bool clipboardHasText() override;
    void clearClipboard() override;

    // Which way frames reach the window: "renderer <name>", or "window surface" when no
    // renderer could be made.
    std::string presentationPath() const;

    // Where F1 to F12 are read while Ctrl and Alt are held: the X server's key map when the
    // window is on X (set at creation), or a test's.
    void setFunctionKeyMap(CtrlAltFunctionKeys::KeyMap map) { functionKeyMap_ = std::move(map); }

private:
    SdlPlatform() = default;
    bool open(int argc, char** argv, std::string& error);
    bool makeRenderer();
    bool makeSurfacePath();
    void handleEvent(const SDL_Event& event);
    void setActive(bool active);
    // Draws the last presented frame into the window again.
    void redraw();
    void drawSplash();
    FrameViewport windowViewport() const;
    // Where the events taken so far put the pointer, in frame pixels; nothing before the first.
    std::optional<PointerPos> trackedPointer() const;

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Window* splash_ = nullptr;
    uint32_t splashWindowId_ = 0;     // its events are no business of the editor's window
    SDL_Surface* splashImage_ = nullptr;  // the splash picture, copied again when uncovered
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool texturePresented_ = false;  // the texture holds a frame (else the window shows black)
    SDL_Surface* frameSurface_ = nullptr;  // the frame when drawing without a renderer
    // The frame as 32-bit pixels, top row first: the whole frame when drawing without a
    // renderer, else one band of rows at a time on its way to the texture.
    std::vector<uint32_t> pixels_;
    std::vector<uint8_t> lastPresented_;  // the frame and palette presented last
    Palette256 lastPalette_{};
    std::unique_ptr<SoundPlayer> sound_;
    NativeFileSystem fileSystem_;
    std::string programFolder_;
    std::string commandLine_;
    KeyStates keys_;
    KeyEventQueue keyEvents_;
    CtrlAltFunctionKeys ctrlAltFunctionKeys_;
    CtrlAltFunctionKeys::KeyMap functionKeyMap_;
    QuickRetaps retaps_;
    // The X server's time of the last key press it handed on, for the key event SDL makes of it.
    std::optional<uint32_t> rawPressTime_;
    bool keysRead_ = true;  // since the last event pass
    bool active_ = false;
    std::optional<PointerPos> warpedTo_;  // until the next event pass
    std::optional<PointerPos> pointerSeen_;  // by the last motion or button event, window pixels
    std::function<void(bool)> onActivate_;
    std::function<void()> onClose_;
};

}  // namespace korvel
