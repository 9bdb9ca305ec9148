// What the backend reads of the X server itself, through the display SDL opened for the window:
// its key map, which shows the function keys the X server keeps to itself under Ctrl+Alt, and
// its own key events, which tell a key pressed again at once from the key's auto-repeat. An
// empty answer on a window that is not on X (or a build without X).
//
// Two behaviours of SDL 2's X backend make the key events worth reading:
// - SDL takes a release of a key followed within 2 ms by a press of the same key for the key's
//   auto-repeat: it drops the release and marks the press a repeat, so SDL's own events merge
//   a quick second press into one press held through.
// - Once asked to (SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE)), SDL hands on each X event as an
//   SDL_SYSWMEVENT before its own translation of it, so the X server's release and press reach
//   the queue ahead of the key events SDL makes of them (QuickRetaps counts on that order).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/sdl/CtrlAltFunctionKeys.h"

struct SDL_Window;
union SDL_Event;

namespace korvel {

// The X server's key map of the window's display; an empty function when the window is not on X.
CtrlAltFunctionKeys::KeyMap xServerFunctionKeys(SDL_Window* window);

// The X key event an SDL window-system event carries.
struct RawKeyEvent {
    unsigned keycode = 0;
    bool press = false;
    uint32_t time = 0;  // when it happened, in the X server's milliseconds
};
std::optional<RawKeyEvent> rawXKeyEvent(const SDL_Event& event);

// Whether the window is on an X server that sends a held key's repeats without releases between
// (detectable auto-repeat, which SDL asks for); only then can a release tell a key pressed again
// from its repeat.
bool xServerRepeatsWithoutReleases(SDL_Window* window);

}  // namespace korvel
