/*
 * Switches the display between a fixed 800x600, 32-bit full-screen mode and the desktop mode
 * recorded by getDisplayMode, and ties that switch to window activation. getDisplayMode must run
 * before restoreDisplayMode, which only replays app.desktopMode. After hookWindow, losing the
 * focus sets appInactive and, with the fullScreen setting on, restores the desktop mode. Regaining
 * it clears appInactive and goes back to full screen, opening the failure box if the switch is
 * refused.
 */
#include "editor/DisplayMode.h"

#include "editor/AppState.h"
#include "editor/MessageBoxState.h"
#include "platform/Platform.h"
#include "views/Settings.h"

namespace korvel {

int32_t setDisplayMode(Platform& platform, int32_t width, int32_t height, int32_t bitsPerPixel,
                       int32_t frequency) {
    // The platform's bool becomes 1 or 0.
    return platform.setDisplayMode({width, height, bitsPerPixel, frequency}) ? 1 : 0;
}

void getDisplayMode(AppState& app) {
    app.desktopMode = app.platform->desktopMode();
}

namespace {
bool switchToFullScreen(const AppState& app, const Settings& settings) {
    Platform& p = *app.platform;
    // Only the refresh rate comes from the settings. The window is maximised only after the mode
    // was accepted.
    if (!setDisplayMode(p, 800, 600, 32, settings.refreshRate)) return false;
    p.setWindowState(WindowState::Maximised);
    return true;
}
}  // namespace

bool tryFullScreen(const AppState& app, const Settings& settings) {
    return switchToFullScreen(app, settings);
}

bool enterFullScreen(AppState& app, MessageBoxState& box, const Settings& settings) {
    // Unlike tryFullScreen, a refusal here opens the FullScreenFailed box.
    if (switchToFullScreen(app, settings)) return true;
    openMessageBox(app, box, settings, MessageBoxKind::FullScreenFailed);
    return false;
}

void restoreDisplayMode(const AppState& app) {
    const DisplayMode& d = app.desktopMode;
    setDisplayMode(*app.platform, d.width, d.height, d.bitsPerPixel, d.refreshRate);
}

void OnAppActivate(AppState& app, MessageBoxState& box, const Settings& settings) {
    app.appInactive = 0;
    if (settings.fullScreen) enterFullScreen(app, box, settings);
}

void OnAppDeActivate(AppState& app, const Settings& settings) {
    app.appInactive = 1;
    if (settings.fullScreen) restoreDisplayMode(app);
}

void hookWindow(AppState& app, MessageBoxState& box, const Settings& settings) {
    // The handler keeps references to app, box and settings, so all three must outlive the hook
    // until unhookWindow clears it.
    app.platform->setActivationHandler([&app, &box, &settings](bool active) {
        if (active)
            OnAppActivate(app, box, settings);
        else
            OnAppDeActivate(app, settings);
    });
}

void unhookWindow(const AppState& app) {
    app.platform->setActivationHandler(nullptr);
}

}  // namespace korvel
