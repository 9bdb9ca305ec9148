// Typed text: the characters of the keys pressed this frame, in the current keyboard layout.
// There are no character messages from the window system: each virtual key that went down (or
// repeated) gives one Windows-1251 character by a fixed table, in the Latin (US) layout or the
// Cyrillic (Russian) one.
#pragma once

#include <cstdint>
#include <string>

namespace korvel {

struct InputState;

// The character of a virtual key in the layout the input names, with this frame's Shift; 0 for
// a key without one (Enter, Tab, Delete, arrows, function keys, ...). Backspace gives 8.
uint8_t keyToChar(const InputState& input, uint8_t key);

// This frame's typed characters in the order typed (pressesInOrder), Backspace as 8, with their
// key presses consumed; keys without a character are left for others.
std::string takeTypedChars(InputState& input);

// Appends typed characters to text; a Backspace (8) among them removes the last one.
void appendTypedChars(std::string& text, const std::string& typed);

// Appends this frame's typed characters to text (takeTypedChars, then appendTypedChars).
void readTypedText(InputState& input, std::string& text);

}  // namespace korvel
