// The window's key and button events held back until the program can see them: the program reads
// key states once a frame, so a key pressed twice, or two keys pressed, between two reads would
// show as one press, in key-number order. Presses wait here for the frame that can show them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/sdl/KeyStates.h"

namespace korvel {

class KeyEventQueue {
public:
    // A source (as KeyStates numbers them) went down as virtual key vk, or came up.
    void pressed(int source, int vk);
    void released(int source);
    // The focus went away: what waits is never shown, as the keys themselves come up.
    void clear() { waiting_.clear(); }
    bool empty() const { return waiting_.empty(); }

    // One pass of the window's events, after the key states were read: the releases held from
    // the last pass take effect, then the events hand their presses and releases to the key
    // states in the order they came, up to the first press this frame cannot show:
    //  - a key the last frame saw down, or that went down in this pass already: a frame must see
    //    it up between two presses;
    //  - a keyboard key other than Shift, Ctrl and Alt when another went down in this pass: the
    //    frame handles its presses by key number, not in the order typed;
    //  - Shift, Ctrl or Alt going down after another key or button did: what went down before
    //    would be seen with it.
    // Everything after that press waits with it for the next pass. When the states were not read
    // since the last pass, this pass goes on with that one.
    void deliver(KeyStates& keys, bool statesRead);

private:
    struct Event {
        int16_t source;
        uint8_t vk;  // 0: a release
    };
    bool canShow(const KeyStates& keys, int vk) const;
    void shown(int vk);

    std::deque<Event> waiting_;
    std::array<bool, 256> seenDown_{};  // by the frame that read the states last
    std::array<bool, 256> pressedInPass_{};
    bool keyboardKeyInPass_ = false;
    bool nonModifierInPass_ = false;
};

}  // namespace korvel
