#include "platform/sdl/KeyEventQueue.h"

#include "platform/Platform.h"

namespace korvel {

namespace {

bool isModifier(int vk) {
    return (vk >= 16 && vk <= 18) || (vk >= 160 && vk <= 165);
}

bool isMouseButton(int vk) {
    return vk == 1 || vk == 2 || (vk >= 4 && vk <= 6);
}

}  // namespace

void KeyEventQueue::pressed(int source, int vk) {
    if (source < 0 || source >= KeyStates::kSourceCount || vk <= 0 || vk > 255) return;
    waiting_.push_back({int16_t(source), uint8_t(vk)});
}

void KeyEventQueue::released(int source) {
    if (source < 0 || source >= KeyStates::kSourceCount) return;
    waiting_.push_back({int16_t(source), 0});
}

bool KeyEventQueue::canShow(const KeyStates& keys, int vk) const {
    for (const int key : {vk, KeyStates::genericModifier(vk)}) {
        if (key == 0) continue;
        if (pressedInPass_[size_t(key)]) return false;
        // Still held by another source, it shows no new press whatever happens.
        if (seenDown_[size_t(key)] && !keyIsDown(keys.state(key))) return false;
    }
    if (isMouseButton(vk)) return true;
    if (releaseWaitsInPass_) return false;
    return !isModifier(vk) || !nonModifierInPass_;
}

void KeyEventQueue::shown(int vk) {
    pressedInPass_[size_t(vk)] = true;
    if (const int generic = KeyStates::genericModifier(vk)) pressedInPass_[size_t(generic)] = true;
    if (!isModifier(vk)) nonModifierInPass_ = true;
    pressOrder_.push_back(uint8_t(vk));
}

void KeyEventQueue::deliver(KeyStates& keys, bool statesRead) {
    if (statesRead) {
        for (int vk = 0; vk < 256; ++vk) seenDown_[size_t(vk)] = keyIsDown(keys.state(vk));
        pressedInPass_.fill(false);
        nonModifierInPass_ = releaseWaitsInPass_ = false;
        pressOrder_.clear();
        keys.beginPass();
    }
    while (!waiting_.empty()) {
        const Event e = waiting_.front();
        if (e.vk == 0) {
            if (keys.releasesWait()) releaseWaitsInPass_ = true;
            keys.sourceUpOnceSeen(e.source);
        } else {
            if (!canShow(keys, e.vk)) return;
            // A second source of a key held already shows nothing new.
            const bool isNew = !keyIsDown(keys.state(e.vk));
            keys.sourceDown(e.source, e.vk);
            if (isNew) shown(e.vk);
        }
        waiting_.pop_front();
    }
}

}  // namespace korvel
