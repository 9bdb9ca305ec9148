// The window's key and button events held back until the program can see them: the program reads
// key states once a frame, so a key pressed twice between two reads would show as one press, and
// a key pressed and let go before another went down would show as held with it. Presses wait
// here for the frame that can show them; the order they went down in is kept for typed text, and
// where the pointer was when a mouse button went down or came up for the frame that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/KeyStates.h"

namespace korvel {

// When a press happened: when the backend was handed it, by the program's clock, and, where the
// window system tells, when the key went down by the window system's own clock. SDL stamps its
// events when it takes them from the window system, once a frame, so presses a few milliseconds
// apart may carry stamps a frame apart; the window system's own times space them as they went
// down.
struct PressTime {
    uint32_t received = 0;
    std::optional<uint32_t> wentDown;
};

class KeyEventQueue {
public:
    // Two keys of a pair (KeyPair) show going down in one frame when the second goes down within
    // this many milliseconds of the first, and never when it goes down later.
    static constexpr uint32_t kPairWindowMs = 50;

    // The pairs of keys pressed together as one chord.
    void takeKeyPairs(std::span<const KeyPair> pairs);

    // A key (a source as KeyStates numbers them) went down as virtual key vk, or came up. A
    // press carries where the pointer was when it went down, where that is known.
    void pressed(int source, int vk, PressTime at = {}, std::optional<PointerPos> pointer = {});
    void released(int source);
    // A mouse button went down as virtual key vk, or came up, with the pointer at `pointer`.
    void buttonPressed(int source, int vk, PressTime at, PointerPos pointer);
    void buttonReleased(int source, PointerPos pointer);
    // The focus went away: what waits is never shown, as the keys themselves come up.
    void clear();
    bool empty() const { return waiting_.empty(); }

    // One pass of the window's events, after the key states were read: the releases held from
    // the last pass take effect, then the events hand their presses and releases to the key
    // states in the order they came, up to the first press this frame cannot show:
    //  - a key the last frame saw down, or that went down in this pass already: a frame must see
    //    it up between two presses;
    //  - a keyboard key after a release that has to wait for the next pass (a release after a
    //    press of this pass, KeyStates): the frame would see the released key still down with
    //    it;
    //  - Shift, Ctrl or Alt going down after another key or button did: what went down before
    //    would be seen with it.
    //  - a key of a pair while the other key may still come: up to kPairWindowMs after it was
    //    received, unless the other key's press, another press or its own release follows it;
    //  - a key of a pair whose other key this pass showed going down more than kPairWindowMs
    //    before it;
    //  - a mouse button going down or coming up, or a key other than Shift, Ctrl and Alt going
    //    down, with the pointer elsewhere than where the buttons this frame shows went down or
    //    came up: the frame takes its pointer from there (pointerAtButtons).
    // So the keyboard keys a frame shows going down were all down together at one moment, with
    // the modifiers it shows: keys pressed together (a chord) show in one frame, keys tapped one
    // after another in frames of their own, and the two keys of a pair show together exactly
    // when they went down within kPairWindowMs of each other. Everything after the first press
    // that waits waits with it for the next pass. When the states were not read since the last
    // pass, this pass goes on with that one. now is the program's clock, as PressTime::received.
    void deliver(KeyStates& keys, bool statesRead, uint32_t now);

    // Where the pointer was when the mouse buttons the states show changing since they were last
    // read went down or came up (all at one place, see deliver); nothing when no button changed.
    std::optional<PointerPos> pointerAtButtons() const { return passPointer_; }

    // The virtual keys that the passes since the states were last read showed going down, in
    // the order they went down (a key that another source holds already is not among them).
    const std::vector<uint8_t>& pressOrder() const { return pressOrder_; }

private:
    struct Event {
        int16_t source;
        uint8_t vk;  // 0: a release
        PressTime at;
        std::optional<PointerPos> pointer;
        bool button;  // a mouse button's, at its own pointer position
    };
    bool canShow(const KeyStates& keys, int vk) const;
    // Whether the event happens where this pass's buttons did (see deliver); a button event
    // fixes the place of the pass that shows it.
    bool atPassPointer(const Event& e, bool releaseWaits);
    // Whether the press at the front of the queue waits for its pair (see deliver).
    bool pairWaits(const KeyStates& keys, uint32_t now) const;
    void shown(const Event& press);

    std::vector<KeyPair> pairs_;
    std::array<bool, 256> paired_{};
    std::array<PressTime, 256> shownAt_{};  // of the presses shown in this pass

    std::deque<Event> waiting_;
    std::array<bool, 256> seenDown_{};  // by the frame that read the states last
    std::array<bool, 256> pressedInPass_{};
    bool nonModifierInPass_ = false;
    bool releaseWaitsInPass_ = false;
    std::vector<uint8_t> pressOrder_;
    // Where this pass's buttons went down or came up, and where those of the releases that take
    // effect with the next pass came up.
    std::optional<PointerPos> passPointer_, nextPassPointer_;
};

}  // namespace korvel
