/*
 * Turns this frame's virtual-key presses into Windows-1251 characters and applies them to a
 * string. keyToChar picks a character from fixed tables by key, Shift and the input's layout flag.
 * takeTypedChars walks the presses in typed order, consumes only those that yield a character, and
 * collects them. appendTypedChars then replays them onto the text, with 8 deleting the last
 * character, and readTypedText chains the two.
 */
#include "ui/TypedText.h"

#include <array>

#include "platform/VirtualKeys.h"
#include "ui/InputState.h"

namespace korvel {

namespace {

constexpr int kShiftKey = 16;
constexpr uint8_t kBackspace = 8;

// The digit row's shifted symbols: Latin ")!@#$%^&*(" and Cyrillic ")!"№;%:?*(".
constexpr std::array<uint8_t, 10> kLatinShiftedDigits = {')', '!', '@', '#', '$',
                                                         '%', '^', '&', '*', '('};
constexpr std::array<uint8_t, 10> kCyrillicShiftedDigits = {')', '!', '"', 0xB9, ';',
                                                            '%', ':', '?', '*',  '('};
// The small Cyrillic letters on the keys A to Z (Windows-1251); capitals are 32 lower.
constexpr std::array<uint8_t, 26> kCyrillicLetters = {
    0xF4, 0xE8, 0xF1, 0xE2, 0xF3, 0xE0, 0xEF, 0xF0, 0xF8, 0xEE, 0xEB, 0xE4, 0xFC,
    0xF2, 0xF9, 0xE7, 0xE9, 0xEA, 0xFB, 0xE5, 0xE3, 0xEC, 0xF6, 0xF7, 0xED, 0xFF};

// Punctuation keys by layout and Shift: {Latin, Latin shifted, Cyrillic, Cyrillic shifted}.
struct PunctuationKey {
    uint8_t key;
    std::array<uint8_t, 4> chars;
};
// Searched in order by keyToChar, so only the first row for a key counts.
constexpr std::array<PunctuationKey, 11> kPunctuation = {{
    {186, {';', ':', 0xE6, 0xC6}},
    {187, {'=', '+', '=', '+'}},
    {188, {',', '<', 0xE1, 0xC1}},
    {189, {'-', '_', '-', '_'}},
    {190, {'.', '>', 0xFE, 0xDE}},
    {191, {'/', '?', '.', ','}},
    {192, {'`', '~', 0xB8, 0xA8}},
    {219, {'[', '{', 0xF5, 0xD5}},
    {220, {'\\', '|', '\\', '/'}},
    {221, {']', '}', 0xFA, 0xDA}},
    {222, {'\'', '"', 0xFD, 0xDD}},
}};

}  // namespace

uint8_t keyToChar(const InputState& in, uint8_t key) {
    // Shift counts as held only when its key state is negative.
    const bool shift = in.keyStates[kShiftKey] < 0;
    const bool cyrillic = in.cyrillicKeyboard != 0;
    // Backspace ignores Shift and the layout and passes through as 8, so appendTypedChars can act
    // on it.
    if (key == kBackspace) return kBackspace;
    if (key == 32) return ' ';
    if (key >= 48 && key <= 57) {
        if (!shift) return key;
        return cyrillic ? kCyrillicShiftedDigits[key - 48] : kLatinShiftedDigits[key - 48];
    }
    // Latin A (65) gives 97 'a' unshifted and stays 65 shifted; Cyrillic takes the table's small
    // letter, 32 lower with Shift.
    if (key >= 65 && key <= 90) {
        if (cyrillic) {
            const uint8_t small = kCyrillicLetters[key - 65];
            return shift ? uint8_t(small - 32) : small;
        }
        return shift ? key : uint8_t(key + 32);
    }
    // The numeric pad gives the digit row's Latin symbols with Shift, in both layouts.
    if (key >= 96 && key <= 105)
        return shift ? kLatinShiftedDigits[key - 96] : uint8_t('0' + key - 96);
    switch (key) {
        case vk::PadMultiply:
            return '*';
        case vk::PadPlus:
            return '+';
        case vk::PadMinus:
            return '-';
        case vk::PadPoint:
            return '.';
        case vk::PadDivide:
            return '/';
        default:
            break;
    }
    // The layout picks column 0 or 2 and Shift adds 1: Cyrillic with Shift on key 188 reads
    // chars[3].
    for (const PunctuationKey& p : kPunctuation)
        if (p.key == key) return p.chars[(cyrillic ? 2 : 0) + (shift ? 1 : 0)];
    // Zero means no character, which takeTypedChars skips without consuming the press.
    return 0;
}

std::string takeTypedChars(InputState& in) {
    std::string typed;
    // Keeping the typed order lets a Backspace remove exactly the character typed just before it
    // in the same frame.
    for (const uint8_t key : pressesInOrder(in)) {
        const uint8_t c = keyToChar(in, key);
        if (c == 0) continue;
        in.keyPressed[size_t(key)] = 0;
        typed += char(c);
    }
    return typed;
}

void appendTypedChars(std::string& text, const std::string& typed) {
    for (const char c : typed) {
        // A Backspace on empty text is dropped, so the character 8 never enters the text.
        if (uint8_t(c) == kBackspace) {
            if (!text.empty()) text.pop_back();
        } else {
            text += c;
        }
    }
}

void readTypedText(InputState& in, std::string& text) {
    appendTypedChars(text, takeTypedChars(in));
}

}  // namespace korvel
