#include "platform/sdl/KeyEventQueue.h"

#include <cstdlib>
#include <utility>

#include "platform/Platform.h"

namespace korvel {

namespace {

bool isModifier(int vk) {
    return (vk >= 16 && vk <= 18) || (vk >= 160 && vk <= 165);
}

bool isMouseButton(int vk) {
    return vk == 1 || vk == 2 || (vk >= 4 && vk <= 6);
}

// How far apart two presses went down, by the window system's clock where both have its time.
uint32_t apart(const PressTime& a, const PressTime& b) {
    const bool serverTimes = a.wentDown && b.wentDown;
    const auto d = int32_t(serverTimes ? *a.wentDown - *b.wentDown : a.received - b.received);
    return uint32_t(std::abs(int64_t(d)));
}

}  // namespace

void KeyEventQueue::takeKeyPairs(std::span<const KeyPair> pairs) {
    pairs_.assign(pairs.begin(), pairs.end());
    paired_.fill(false);
    for (const KeyPair& p : pairs_) paired_[p.first] = paired_[p.second] = true;
}

void KeyEventQueue::pressed(int source, int vk, PressTime at, std::optional<PointerPos> pointer) {
    if (source < 0 || source >= KeyStates::kSourceCount || vk <= 0 || vk > 255) return;
    waiting_.push_back({int16_t(source), uint8_t(vk), at, pointer, false});
}

void KeyEventQueue::released(int source) {
    if (source < 0 || source >= KeyStates::kSourceCount) return;
    waiting_.push_back({int16_t(source), 0, {}, std::nullopt, false});
}

void KeyEventQueue::buttonPressed(int source, int vk, PressTime at, PointerPos pointer) {
    if (source < 0 || source >= KeyStates::kSourceCount || !isMouseButton(vk)) return;
    waiting_.push_back({int16_t(source), uint8_t(vk), at, pointer, true});
}

void KeyEventQueue::buttonReleased(int source, PointerPos pointer) {
    if (source < 0 || source >= KeyStates::kSourceCount) return;
    waiting_.push_back({int16_t(source), 0, {}, pointer, true});
}

void KeyEventQueue::clear() {
    waiting_.clear();
    passPointer_.reset();
    nextPassPointer_.reset();
}

bool KeyEventQueue::pairWaits(const KeyStates& keys, uint32_t now) const {
    const Event& e = waiting_.front();
    if (!paired_[e.vk]) return false;
    const auto otherOf = [&](const KeyPair& p) {
        return p.first == e.vk ? p.second : p.second == e.vk ? p.first : uint8_t(0);
    };
    bool otherMayCome = false;
    for (const KeyPair& p : pairs_) {
        const uint8_t other = otherOf(p);
        if (other == 0) continue;
        // Shown going down in this frame: together only within the window.
        if (pressedInPass_[other]) {
            if (apart(e.at, shownAt_[other]) > kPairWindowMs) return true;
            continue;
        }
        // Down since an earlier frame: this press is a key of its own.
        if (keyIsDown(keys.state(other))) continue;
        otherMayCome = true;
    }
    if (!otherMayCome) return false;
    // A press after it decides: the other key goes down with it within the window (or in the
    // next frame, later than that), any other key lets it go alone. So does its own release.
    for (size_t i = 1; i < waiting_.size(); ++i) {
        const Event& next = waiting_[i];
        if (next.vk != 0 || next.source == e.source) return false;
    }
    // A stamp from the future counts as old: nothing may hold a key back for longer.
    const auto age = int32_t(now - e.at.received);
    return age >= 0 && age < int32_t(kPairWindowMs);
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

void KeyEventQueue::shown(const Event& press) {
    const int vk = press.vk;
    pressedInPass_[size_t(vk)] = true;
    shownAt_[size_t(vk)] = press.at;
    if (const int generic = KeyStates::genericModifier(vk)) pressedInPass_[size_t(generic)] = true;
    if (!isModifier(vk)) nonModifierInPass_ = true;
    pressOrder_.push_back(uint8_t(vk));
}

bool KeyEventQueue::atPassPointer(const Event& e, bool releaseWaits) {
    if (!e.pointer) return true;
    if (!e.button) {
        // Where a key goes down matters to what it acts on, unless it only modifies others.
        return isModifier(e.vk) || !passPointer_ || *passPointer_ == *e.pointer;
    }
    // A release that takes effect with the next pass is seen there, with that pass's pointer.
    std::optional<PointerPos>& place = releaseWaits ? nextPassPointer_ : passPointer_;
    if (place && *place != *e.pointer) return false;
    place = e.pointer;
    return true;
}

void KeyEventQueue::deliver(KeyStates& keys, bool statesRead, uint32_t now) {
    if (statesRead) {
        for (int vk = 0; vk < 256; ++vk) seenDown_[size_t(vk)] = keyIsDown(keys.state(vk));
        pressedInPass_.fill(false);
        nonModifierInPass_ = releaseWaitsInPass_ = false;
        pressOrder_.clear();
        passPointer_ = std::exchange(nextPassPointer_, std::nullopt);
        keys.beginPass();
    }
    while (!waiting_.empty()) {
        const Event e = waiting_.front();
        if (e.vk == 0) {
            // A release of a button that is not down changes nothing, wherever it happened.
            if (keys.holds(e.source) && !atPassPointer(e, keys.releasesWait())) return;
            if (keys.releasesWait()) releaseWaitsInPass_ = true;
            keys.sourceUpOnceSeen(e.source);
        } else {
            if (pairWaits(keys, now) || !canShow(keys, e.vk) || !atPassPointer(e, false)) return;
            // A second source of a key held already shows nothing new.
            const bool isNew = !keyIsDown(keys.state(e.vk));
            keys.sourceDown(e.source, e.vk);
            if (isNew) shown(e);
        }
        waiting_.pop_front();
    }
}

}  // namespace korvel
