// The input of the current frame as sampled at its start: key states with press edges and
// auto-repeat, the frame time and the last three mouse positions, and the typing layout keys are
// read in. Everything later in the frame reads only these values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvel {

struct InputState {
    int32_t frameTime = 0;  // milliseconds since the frame loop started (or the recorded time)
    // 0..255: state of virtual key k this frame (negative while down, bit 0 the toggle);
    // 256..511: the state of key k - 256 in the previous frame.
    std::array<int16_t, 512> keyStates{};
    // 1 when key k went down or auto-repeated this frame; a handler that acts on it clears it.
    std::array<uint8_t, 256> keyPressed{};
    std::array<int32_t, 256> keyDownTime{};     // frameTime while down, 0 while up
    std::array<int32_t, 256> keyRepeatTime{};   // base time of the next auto-repeat
    std::array<int32_t, 256> keyRepeatCount{};  // auto-repeats since the key went down
    uint8_t keyPressedThisFrame = 0;            // a key other than the modifiers went down
    // The keys that went down this frame in the order they went down, as far as it is known
    // (keyPressOrderCount of them): several keys pressed together show in one frame, and what
    // they type must come in the order typed. See pressesInOrder.
    std::array<uint8_t, 256> keyPressOrder{};
    uint16_t keyPressOrderCount = 0;
    // Pointer in screen pixels, y counted from the bottom row; then one and two frames earlier.
    int32_t mouseX = 0, mouseY = 0;
    int32_t prevMouseX = 0, prevMouseY = 0;
    int32_t prevMouseX2 = 0, prevMouseY2 = 0;
    // Typed keys give the characters of the second (Cyrillic) layout.
    uint8_t cyrillicKeyboard = 0;
    // Set by the window's close handler; also ends a step-by-step wait of the start-up log.
    bool closeRequested = false;
};

// Mouse buttons as virtual keys.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

// Down this frame and up the frame before; up this frame and down the frame before.
inline bool keyWentDown(const InputState& in, int k) {
    return in.keyStates[std::size_t(k)] < 0 && in.keyStates[std::size_t(k) + 256] >= 0;
}
inline bool keyWentUp(const InputState& in, int k) {
    return in.keyStates[std::size_t(k)] >= 0 && in.keyStates[std::size_t(k) + 256] < 0;
}
inline bool keyHeld(const InputState& in, int k) {
    return in.keyStates[std::size_t(k)] < 0;
}

// The keys whose keyPressed is set, in the order what they type is taken: the first `ordered`
// are the presses of keyPressOrder in their order, then come the others (an auto-repeat, a
// press of unknown order) in key order. A caller acting on them in turn checks keyPressed again
// before each, as acting on one may take another.
struct PressList {
    std::array<uint8_t, 256> keys{};
    int count = 0;
    int ordered = 0;
    const uint8_t* begin() const { return keys.data(); }
    const uint8_t* end() const { return keys.data() + count; }
};
PressList pressesInOrder(const InputState& in);

}  // namespace korvel
