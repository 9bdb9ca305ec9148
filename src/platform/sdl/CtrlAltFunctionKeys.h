// Ctrl+Alt with a function key switches to a text console on X: the X server takes the key for
// itself and sends the window no event of it, though its key map shows the key down while it is
// held. While Ctrl and Alt are held, the function keys are read from that key map, so that the
// program's Ctrl+Alt+F1 (the demo's stop key) reaches it. A tap shorter than a frame is missed.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/sdl/KeyEventQueue.h"
#include "platform/sdl/KeyStates.h"

namespace korvel {

class CtrlAltFunctionKeys {
public:
    static constexpr int kKeyCount = 12;  // F1 to F12
    // The first of the key-state sources the keys read this way press, one a key.
    static constexpr int kSourceBase = KeyStates::kSourceCount - kKeyCount;
    // Which of F1 to F12 the window system's key map has down now; nothing when it has none.
    using KeyMap = std::function<std::optional<std::array<bool, kKeyCount>>()>;

    // After a pass's events went to the key states: while Ctrl and Alt are down, a function key
    // down in the map and not by an event of its own is pressed through the queue; it comes up
    // when the map has it up or Ctrl or Alt came up.
    void update(const KeyStates& keys, const KeyMap& map, KeyEventQueue& queue);

private:
    std::array<bool, kKeyCount> pressed_{};
};

}  // namespace korvel
