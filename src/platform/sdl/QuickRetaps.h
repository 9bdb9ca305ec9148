// A key let go and pressed again within 2 ms (a tool typing a doubled letter) reaches SDL on X as
// one press held through: SDL takes a release followed that closely by a press of the same key
// for the key's auto-repeat, drops the release and marks the press as a repeat, which the
// backend ignores. Where the X server sends a held key's repeats as presses alone (detectable
// auto-repeat, which SDL asks for), the X events themselves tell the two apart: a repeat whose
// press came right after a release of its key is a new press. The X events come through
// XServerKeys.h, which says what of SDL this counts on.
#pragma once

namespace korvel {

class QuickRetaps {
public:
    // The window system's own key events (X keycodes), each as it comes, before SDL's event of
    // it.
    void rawRelease(unsigned keycode);
    void rawPress(unsigned keycode);
    // SDL's key events. A key-down tells whether it is the key pressed again after a release
    // SDL dropped (only a repeat can be).
    bool keyDownIsPressAgain(bool repeat);
    void keyUp();

private:
    unsigned releasedKey_ = 0;  // a release SDL has not reported yet
    bool pressAgain_ = false;   // the next key-down follows a release SDL dropped
};

}  // namespace korvel
