#include "platform/sdl/QuickRetaps.h"

namespace korvel {

void QuickRetaps::rawRelease(unsigned keycode) {
    releasedKey_ = keycode;
    pressAgain_ = false;
}

void QuickRetaps::rawPress(unsigned keycode) {
    // SDL drops a release only when the next event is a press of the same key.
    pressAgain_ = releasedKey_ != 0 && releasedKey_ == keycode;
    releasedKey_ = 0;
}

bool QuickRetaps::keyDownIsPressAgain(bool repeat) {
    const bool again = repeat && pressAgain_;
    releasedKey_ = 0;
    pressAgain_ = false;
    return again;
}

void QuickRetaps::keyUp() {
    releasedKey_ = 0;
    pressAgain_ = false;
}

}  // namespace korvel
