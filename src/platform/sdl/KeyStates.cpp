/*
 * Counts, for each virtual key, how many sources hold it down, and each source holds at most one
 * key, plus its generic modifier when it has one. A release in a pass that already showed a press
 * waits for the next beginPass, so the frame reading state() still sees the tapped key down.
 */
#include "platform/sdl/KeyStates.h"

#include "platform/Platform.h"

namespace korvel {

void KeyStates::press(int vk) {
    // The toggle flips only when the first holder goes down, so a second source pressing a held
    // key leaves it as it was.
    if (holders_[vk]++ == 0) toggled_[vk] = !toggled_[vk];
}

void KeyStates::release(int vk) {
    if (holders_[vk] > 0) --holders_[vk];
}

void KeyStates::sourceDown(int source, int vk) {
    if (source < 0 || source >= kSourceCount || vk <= 0 || vk > 255) return;
    if (sourceVk_[source] != 0) {
        // Down again before its tap's release took effect: it is simply held.
        upAfterPass_[source] = false;
        return;
    }
    sourceVk_[source] = uint8_t(vk);
    pressInPass_ = true;
    press(vk);
    if (const int generic = genericModifier(vk)) press(generic);
}

void KeyStates::sourceUp(int source) {
    if (source < 0 || source >= kSourceCount || sourceVk_[source] == 0) return;
    const int vk = sourceVk_[source];
    sourceVk_[source] = 0;
    release(vk);
    if (const int generic = genericModifier(vk)) release(generic);
}

void KeyStates::beginPass() {
    pressInPass_ = false;
    for (int source = 0; source < kSourceCount; ++source) {
        if (!upAfterPass_[source]) continue;
        upAfterPass_[source] = false;
        sourceUp(source);
    }
}

void KeyStates::sourceUpOnceSeen(int source) {
    if (source < 0 || source >= kSourceCount || sourceVk_[source] == 0) return;
    // Releasing now would undo a press of this pass before any frame read it.
    if (pressInPass_)
        upAfterPass_[source] = true;
    else
        sourceUp(source);
}

void KeyStates::releaseAll() {
    // Toggle states are left as they are.
    sourceVk_.fill(0);
    holders_.fill(0);
    upAfterPass_.fill(false);
}

void KeyStates::setToggle(int vk, bool on) {
    if (vk >= 0 && vk <= 255) toggled_[vk] = on;
}

int16_t KeyStates::state(int vk) const {
    if (vk < 0 || vk > 255) return 0;
    return int16_t((holders_[vk] > 0 ? kKeyDownBit : 0) | (toggled_[vk] ? kKeyToggleBit : 0));
}

}  // namespace korvel
