#include "platform/sdl/CtrlAltFunctionKeys.h"

#include "platform/Platform.h"
#include "platform/VirtualKeys.h"

namespace korvel {

void CtrlAltFunctionKeys::update(const KeyStates& keys, const KeyMap& map, KeyEventQueue& queue) {
    std::optional<std::array<bool, kKeyCount>> down;
    // The map is asked only while the chord is held: each reading is a round trip to the server.
    if (map && keyIsDown(keys.state(vk::Ctrl)) && keyIsDown(keys.state(vk::Alt))) down = map();
    for (int n = 0; n < kKeyCount; ++n) {
        const bool wanted = down && (*down)[size_t(n)];
        if (wanted == pressed_[size_t(n)]) continue;
        // A key whose own event came is the window system's to report, press and release.
        if (wanted && keyIsDown(keys.state(vk::F1 + n))) continue;
        pressed_[size_t(n)] = wanted;
        if (wanted)
            queue.pressed(kSourceBase + n, vk::F1 + n);
        else
            queue.released(kSourceBase + n);
    }
}

}  // namespace korvel
