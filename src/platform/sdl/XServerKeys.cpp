// Kept apart from the rest of the backend: the X headers define names (None, Bool, Status) that
// clash with it.
#include "platform/sdl/XServerKeys.h"

#include <array>

#if KORVEL_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace korvel {

// Looks up the keycodes of F1 and the keys after it once, then returns a function that reads the
// live key map on each call, so callers ask for the state again whenever they need it.
CtrlAltFunctionKeys::KeyMap xServerFunctionKeys(SDL_Window* window) {
#if KORVEL_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return {};
    Display* display = info.info.x11.display;
    std::array<unsigned, CtrlAltFunctionKeys::kKeyCount> keycodes{};
    for (int n = 0; n < CtrlAltFunctionKeys::kKeyCount; ++n)
        keycodes[size_t(n)] = XKeysymToKeycode(display, KeySym(XK_F1 + n));
    return [display,
            keycodes]() -> std::optional<std::array<bool, CtrlAltFunctionKeys::kKeyCount>> {
        // XQueryKeymap fills 32 bytes, one bit per keycode 0..255: keycode k is bit k % 8 of byte
        // k / 8; keycode 75, for example, is bit 3 of byte 9.
        char bits[32] = {};
        XQueryKeymap(display, bits);
        std::array<bool, CtrlAltFunctionKeys::kKeyCount> down{};
        for (size_t n = 0; n < down.size(); ++n) {
            const unsigned k = keycodes[n];
            const unsigned byte = static_cast<unsigned char>(bits[k / 8 % 32]);
            down[n] = k != 0 && k < 256 && ((byte >> (k % 8)) & 1) != 0;
        }
        return down;
    };
#else
    (void)window;
    return {};
#endif
}

std::optional<RawKeyEvent> rawXKeyEvent(const SDL_Event& event) {
#if KORVEL_X11
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != KeyPress && x.type != KeyRelease) return std::nullopt;
    // The X event's time is cut to 32 bits; milliseconds in that width wrap after about 49 days.
    return RawKeyEvent{x.xkey.keycode, x.type == KeyPress, uint32_t(x.xkey.time)};
#else
    (void)event;
    return std::nullopt;
#endif
}

bool xServerRepeatsWithoutReleases(SDL_Window* window) {
#if KORVEL_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return false;
    Bool supported = False;
    // The call's own result says whether the query worked and supported says whether the feature
    // is on; only both together count as true.
    return XkbGetDetectableAutoRepeat(info.info.x11.display, &supported) && supported;
#else
    (void)window;
    return false;
#endif
}

}  // namespace korvel
