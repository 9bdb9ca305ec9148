/*
 * Fakes an X key press or release as SDL's window-system event and queues it for tests; without
 * SDL's X11 driver nothing is built and the call fails.
 */
#include "XKeyEvents.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/XServerKeys.h"

namespace korvel::test {

bool pushXKeyEvent(bool press, unsigned keycode, unsigned long time) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMmsg msg{};
    msg.subsystem = SDL_SYSWM_X11;
    msg.msg.x11.event.xkey.type = press ? KeyPress : KeyRelease;
    msg.msg.x11.event.xkey.keycode = keycode;
    msg.msg.x11.event.xkey.time = time;
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &msg;  // SDL copies what it points at
    // The event is queued only after rawXKeyEvent reads it back as a key event; SDL_PushEvent
    // returns 1 when it queued the event.
    return rawXKeyEvent(e).has_value() && SDL_PushEvent(&e) == 1;
#else
    (void)press;
    (void)keycode;
    (void)time;
    return false;
#endif
}

}  // namespace korvel::test
