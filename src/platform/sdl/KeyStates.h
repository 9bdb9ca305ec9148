// Key states by virtual key, kept from press and release events of physical sources (keys and
// mouse buttons) in the format the program polls: sign bit while down, bit 0 the toggle state.
#pragma once

#include <array>
#include <cstdint>

namespace korvel {

class KeyStates {
public:
    // Sources are numbered by the caller (scancodes, then mouse buttons); each one presses the
    // virtual key it had when it went down until it comes up, whatever a lock key did meanwhile.
    static constexpr int kSourceCount = 1024;

    // A source went down as virtual key vk (1..255). Repeated downs of a held source are ignored.
    void sourceDown(int source, int vk);
    void sourceUp(int source);

    // The program polls the states once after each pass over the window system's events. A tap
    // shorter than that (a quick key press, a touchpad's click, a chord typed fast) goes down and
    // up within one pass and would never be seen: once a source has gone down in a pass, every
    // release after it in that pass waits for the next pass to begin, so that the polls see the
    // press with the keys that were held at it.
    void beginPass();
    void sourceUpOnceSeen(int source);
    // Whether the source is down.
    bool holds(int source) const {
        return source >= 0 && source < kSourceCount && sourceVk_[std::size_t(source)] != 0;
    }
    // Whether a release now would wait for the next pass.
    bool releasesWait() const { return pressInPass_; }
    // Everything comes up (focus lost), taps not yet seen included; toggle states stay.
    void releaseAll();
    // The toggle of a lock key follows the keyboard's real lock state.
    void setToggle(int vk, bool on);

    // A virtual key is down while any source holds it; Shift, Ctrl and Alt (16, 17, 18) are down
    // while either side (160..165) is. The toggle flips on every press, as the keyboard does.
    int16_t state(int vk) const;

    // The generic key (16, 17, 18) that a left or right Shift, Ctrl or Alt (160..165) presses
    // too; 0 for any other key.
    static int genericModifier(int vk) {
        return (vk >= 160 && vk <= 165) ? 16 + (vk - 160) / 2 : 0;
    }

private:
    void press(int vk);
    void release(int vk);

    std::array<uint8_t, kSourceCount> sourceVk_{};  // 0: source up
    std::array<bool, kSourceCount> upAfterPass_{};
    bool pressInPass_ = false;
    std::array<uint8_t, 256> holders_{};
    std::array<bool, 256> toggled_{};
};

}  // namespace korvel
