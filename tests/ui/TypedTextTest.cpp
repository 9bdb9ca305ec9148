/*
 * Checks keyToChar, which maps a key code to the byte it types, and readTypedText, which applies
 * one frame's pressed keys to a string. The pressed helper builds an InputState with chosen keys
 * marked pressed, Shift held or not, and the layout flag set. keyToChar is checked against a table
 * in all four Shift and layout combinations. readTypedText is checked for the order keys are
 * appended in, Backspace, a recorded press order, and which presses it clears.
 */
#include "ui/TypedText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ui/InputState.h"

namespace korvel {
namespace {

// Slot of Shift in keyStates; pressed writes -128 there, which these tests use to mean Shift is
// held.
constexpr int kShift = 16;

// Marks each listed key as pressed for this frame and adds nothing to keyPressOrder, so
// readTypedText has no recorded order unless a test fills it.
InputState pressed(std::initializer_list<int> keys, bool shift = false, bool cyrillic = false) {
    InputState in;
    for (int k : keys) in.keyPressed[size_t(k)] = 1;
    if (shift) in.keyStates[kShift] = -128;
    in.cyrillicKeyboard = cyrillic ? 1 : 0;
    return in;
}

TEST(TypedText, EachKeyGivesItsCharacterInBothLayouts) {
    // One row per key code: the byte expected with Latin, Latin plus Shift, Cyrillic, and Cyrillic
    // plus Shift. A row of zeros is a key that types nothing.
    struct Case {
        int key;
        uint8_t latin, latinShift, cyrillic, cyrillicShift;
    } const cases[] = {
        {8, 8, 8, 8, 8},
        {32, ' ', ' ', ' ', ' '},
        {48, '0', ')', '0', ')'},
        {50, '2', '@', '2', '"'},
        {51, '3', '#', '3', 0xB9},  // the number sign
        {55, '7', '&', '7', '?'},
        {65, 'a', 'A', 0xF4, 0xD4},
        {81, 'q', 'Q', 0xE9, 0xC9},
        {90, 'z', 'Z', 0xFF, 0xDF},
        {96, '0', ')', '0', ')'},
        {97, '1', '!', '1', '!'},  // the pad gives the Latin symbols in both layouts
        {106, '*', '*', '*', '*'},
        {109, '-', '-', '-', '-'},
        {110, '.', '.', '.', '.'},
        {186, ';', ':', 0xE6, 0xC6},
        {188, ',', '<', 0xE1, 0xC1},
        {191, '/', '?', '.', ','},
        {192, '`', '~', 0xB8, 0xA8},
        {220, '\\', '|', '\\', '/'},
        {222, '\'', '"', 0xFD, 0xDD},
        {13, 0, 0, 0, 0},   // Enter
        {9, 0, 0, 0, 0},    // Tab
        {46, 0, 0, 0, 0},   // Delete
        {37, 0, 0, 0, 0},   // Left
        {112, 0, 0, 0, 0},  // F1
        {108, 0, 0, 0, 0},  // the pad separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // keyToChar is given the key directly, so the frame needs no pressed keys; only Shift and
        // the layout flag vary between the four checks.
        EXPECT_EQ(keyToChar(pressed({}, false, false), uint8_t(c.key)), c.latin);
        EXPECT_EQ(keyToChar(pressed({}, true, false), uint8_t(c.key)), c.latinShift);
        EXPECT_EQ(keyToChar(pressed({}, false, true), uint8_t(c.key)), c.cyrillic);
        EXPECT_EQ(keyToChar(pressed({}, true, true), uint8_t(c.key)), c.cyrillicShift);
    }
}

TEST(TypedText, TheFramesKeysAreAppendedInKeyOrderAndConsumed) {
    struct Case {
        const char* what;
        std::string before;
        std::initializer_list<int> keys;
        bool shift;
        bool cyrillic;
        std::string after;
    } const cases[] = {
        {"B and A in one frame", "", {66, 65}, false, false, "ab"},
        {"Shift with pad 1", "x", {97}, true, false, "x!"},
        {"A in the Cyrillic layout", "", {65}, false, true, "\xF4"},
        {"Backspace, then the letter of a higher key", "ab", {8, 67}, false, false, "ac"},
        {"Backspace on an empty text", "", {8}, false, false, ""},
    };
    // For Backspace then C on "ab": key 8 comes before 67 in key order, so b is removed first and
    // c appended, giving "ac".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputState in = pressed(c.keys, c.shift, c.cyrillic);
        std::string text = c.before;
        readTypedText(in, text);
        EXPECT_EQ(text, c.after);
        // Every key of the case is cleared, including a Backspace that had nothing to remove.
        for (int k : c.keys) EXPECT_EQ(in.keyPressed[size_t(k)], 0) << k;
    }
}

// Keys held together show in one frame with the order they went down in: that order is the
// text's, and the presses of unknown order follow in key order.
TEST(TypedText, KeysOfAKnownOrderAreAppendedInThatOrder) {
    struct Case {
        const char* what;
        std::string before;
        std::initializer_list<int> keys;   // pressed this frame
        std::initializer_list<int> order;  // those among them whose order is known
        std::string after;
    } const cases[] = {
        {"C, A, B", "", {65, 66, 67}, {67, 65, 66}, "cab"},
        {"B first, then the others in key order", "", {65, 66, 67}, {66}, "bac"},
        {"a letter, Backspace, a letter", "xy", {8, 65, 66}, {65, 8, 66}, "xyb"},
        {"an order naming a key without a press", "", {65}, {66, 65}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputState in = pressed(c.keys);
        // Records the known order as a frame would, counting entries in keyPressOrderCount. In the
        // case "xy" with order A, Backspace, B, the text goes xya, xy, xyb.
        for (int k : c.order) in.keyPressOrder[in.keyPressOrderCount++] = uint8_t(k);
        std::string text = c.before;
        readTypedText(in, text);
        EXPECT_EQ(text, c.after);
    }
}

TEST(TypedText, KeysWithoutACharacterStayForOthers) {
    InputState in = pressed({13, 37, 46, 112, 65});
    std::string text;
    readTypedText(in, text);
    EXPECT_EQ(text, "a");
    // Enter, Left, Delete and F1 map to 0 in the first table, so their presses stay set for other
    // readers while A is typed and cleared.
    for (int k : {13, 37, 46, 112}) EXPECT_EQ(in.keyPressed[size_t(k)], 1) << k;
}

}  // namespace
}  // namespace korvel
