/*
 * Tests the script editor's key handling, one editScriptText call per step. ScriptRig puts a text,
 * cursor and anchor in place and lays it out, then either marks a set of keys as pressed with
 * chosen modifiers or records the keys in a typed order, and runs the editor once. Table cases
 * compare text, cursor and anchor; further tests cover overwrite, the clipboard through the rig's
 * platform and a byte round trip. A seeded random walk checks that CR LF pairs stay whole and that
 * positions stay in the text after every step.
 */
#include "pages/ScriptTextEditor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>

#include "script/ScriptLayout.h"
#include "support/EditorRig.h"

namespace korvel {
namespace {

// Letters are given by their uppercase codes but type lowercase: 66 then 65 yields "ab".
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kShift = 16, kPageUp = 33, kPageDown = 34,
              kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45,
              kDelete = 46, kC = 67, kV = 86, kX = 88;

struct ScriptRig : test::EditorRig {
    ScriptRig() : EditorRig("", false) {}
    ScriptState& s() { return ed->pages.scriptEditor; }

    void setText(const std::string& text, int32_t cursor, int32_t anchor) {
        s().scriptText = text;
        s().scriptCursor = cursor;
        s().scriptAnchor = anchor;
        // The layout is rebuilt from the new text so that line moves such as Up, Down and the page
        // keys read cells matching it.
        layoutScriptText(s());
    }
    // One call with these keys down this frame and these modifiers held.
    void keys(std::initializer_list<int> pressed, bool ctrl = false, bool shift = false,
              bool alt = false) {
        // The previous call's keys are cleared, and with an order count of 0 no order is known;
        // the first case shows that the keys then act by key code, since {66, 65} types "ab".
        ed->input.keyPressed.fill(0);
        ed->input.keyPressOrderCount = 0;
        for (int k : pressed) ed->input.keyPressed[size_t(k)] = 1;
        // Shift is set both in the key state, with its high bit on as -128, and in the dispatch
        // flags, so the held state agrees whichever of the two is read.
        ed->input.keyStates[kShift] = shift ? -128 : 0;
        ed->dispatch.ctrlHeld = ctrl ? 1 : 0;
        ed->dispatch.shiftHeld = shift ? 1 : 0;
        ed->dispatch.altHeld = alt ? 1 : 0;
        editScriptText(scriptTextEditingOf(*ed));
    }
    // True when the key is still marked after the call, meaning the editor left it for others;
    // Ctrl+C with no selection stays set, while Ctrl+V is taken.
    bool left(int key) const { return ed->input.keyPressed[size_t(key)] != 0; }
    // One call with these keys pressed in this order (keys held together show in one frame).
    void typed(std::initializer_list<int> order) {
        ed->input.keyPressed.fill(0);
        ed->input.keyPressOrderCount = 0;
        for (int k : order) {
            ed->input.keyPressed[size_t(k)] = 1;
            // The order array gets the same keys in list order, so {66, 65} now types "ba".
            ed->input.keyPressOrder[ed->input.keyPressOrderCount++] = uint8_t(k);
        }
        ed->input.keyStates[kShift] = 0;
        // Resetting the dispatch state clears Ctrl, Shift and Alt, so ordered keys are always
        // typed without modifiers.
        ed->dispatch = DispatchState{};
        editScriptText(scriptTextEditingOf(*ed));
    }
};

TEST(ScriptTextEditor, KeysChangeTheTextAndCursorAsAnEditorShould) {
    struct Case {
        const char* what;
        std::string text;
        int32_t cursor, anchor;
        std::initializer_list<int> keys;
        const char* held;  // c Ctrl, s Shift, a Alt
        std::string wantText;
        int32_t wantCursor, wantAnchor;
    } const cases[] = {
        {"B and A in one frame", "", 0, 0, {66, 65}, "", "ab", 2, 2},
        {"Backspace after a line break", "ab\r\ncd", 4, 4, {kBackspace}, "", "abcd", 2, 2},
        {"Delete before a CR", "ab\r\ncd", 2, 2, {kDelete}, "", "abcd", 2, 2},
        {"Backspace at 0", "ab", 0, 0, {kBackspace}, "", "ab", 0, 0},
        {"Backspace on one character", "a", 1, 1, {kBackspace}, "", "", 0, 0},
        {"Backspace deletes the selection", "abcd", 1, 3, {kBackspace}, "", "ad", 1, 1},
        {"Enter keeps the indent", "    ab  cd", 6, 6, {kEnter}, "", "    ab  \r\n    cd", 14, 14},
        {"Tab at column 1", "ab", 0, 0, {kTab}, "", "  ab", 2, 2},
        {"Tab at column 2", "ab", 1, 1, {kTab}, "", "a b", 2, 2},
        {"Shift+Tab at an odd column", "    x", 4, 4, {kTab}, "s", "  x", 2, 2},
        {"Shift+Tab at an even column", "   x", 3, 3, {kTab}, "s", "  x", 2, 2},
        {"Tab indents lines", "ab\r\ncd\r\nef", 1, 5, {kTab}, "", "  ab\r\n  cd\r\nef", 1, 9},
        {"Shift+Tab unindents lines", "  ab\r\n cd", 8, 0, {kTab}, "s", "ab\r\ncd", 5, 0},
        {"Left over a line break", "ab\r\ncd", 4, 4, {kLeft}, "", "ab\r\ncd", 2, 2},
        {"Right over a line break", "ab\r\ncd", 2, 2, {kRight}, "", "ab\r\ncd", 4, 4},
        {"Shift+Right extends the selection", "abc", 0, 0, {kRight}, "s", "abc", 1, 0},
        {"Up on the first line", "abc\r\nd", 2, 2, {kUp}, "", "abc\r\nd", 0, 0},
        {"Down on the last line", "abc\r\nd", 5, 5, {kDown}, "", "abc\r\nd", 6, 6},
        {"Down keeps the column", "abc\r\ndef", 2, 2, {kDown}, "", "abc\r\ndef", 7, 7},
        {"Down onto a shorter line", "abc\r\nd\r\nx", 3, 3, {kDown}, "", "abc\r\nd\r\nx", 6, 6},
        {"PageDown on a short text", "ab\r\ncd", 1, 1, {kPageDown}, "", "ab\r\ncd", 6, 6},
        {"PageUp on a short text", "ab\r\ncd", 5, 5, {kPageUp}, "", "ab\r\ncd", 0, 0},
        {"Home", "ab\r\ncde", 6, 6, {kHome}, "", "ab\r\ncde", 4, 4},
        {"End", "ab\r\ncde", 4, 4, {kEnd}, "", "ab\r\ncde", 7, 7},
        {"Ctrl+Left", "ab cd", 5, 5, {kLeft}, "c", "ab cd", 2, 2},
        {"Ctrl+Right", "ab cd ef", 0, 0, {kRight}, "c", "ab cd ef", 2, 2},
        {"Ctrl+Right over a break", "ab\r\ncd", 2, 2, {kRight}, "c", "ab\r\ncd", 4, 4},
        {"Ctrl: no editing keys",
         "ab",
         1,
         1,
         {65, kEnter, kTab, kDelete, kHome, kInsert},
         "c",
         "ab",
         1,
         1},
        {"Alt: nothing", "ab", 1, 1, {65, kEnter, kLeft, kBackspace}, "a", "ab", 1, 1},
        {"inside a line break", "ab\r\ncd", 3, 3, {}, "", "ab\r\ncd", 2, 2},
        {"past the end", "ab", 9, -4, {}, "", "ab", 2, 0},
    };
    // One rig serves every case; setText replaces text, cursor and anchor but no other field of
    // the state.
    ScriptRig r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.setText(c.text, c.cursor, c.anchor);
        const std::string held = c.held;
        r.keys(c.keys, held == "c", held == "s", held == "a");
        EXPECT_EQ(r.s().scriptText, c.wantText);
        EXPECT_EQ(r.s().scriptCursor, c.wantCursor);
        EXPECT_EQ(r.s().scriptAnchor, c.wantAnchor);
    }
}

// Keys typed faster than the frames, held together, come in one frame with their order: line
// breaks and cursor steps fall between the characters where they were typed.
TEST(ScriptTextEditor, KeysOfAKnownOrderActInThatOrder) {
    struct Case {
        const char* what;
        std::string text;
        int32_t cursor;
        std::initializer_list<int> order;
        std::string wantText;
        // "Left, C" on "ab" at 2: Left moves to 1, then c is inserted there, giving "acb" with the
        // cursor at 2.
        int32_t wantCursor;
    } const cases[] = {
        {"B, A", "", 0, {66, 65}, "ba", 2},
        {"Enter, A", "x", 1, {kEnter, 65}, "x\r\na", 4},
        {"Left, C", "ab", 2, {kLeft, 67}, "acb", 2},
        {"A, Backspace, B", "", 0, {65, kBackspace, 66}, "b", 1},
    };
    ScriptRig r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.setText(c.text, c.cursor, c.cursor);
        r.typed(c.order);
        EXPECT_EQ(r.s().scriptText, c.wantText);
        EXPECT_EQ(r.s().scriptCursor, c.wantCursor);
    }
}

TEST(ScriptTextEditor, OverwriteReplacesCharactersButNeverALineBreak) {
    ScriptRig r;
    r.setText("ab\r\nc", 1, 1);
    // Insert toggles overwrite on.
    r.keys({kInsert});
    EXPECT_EQ(r.s().scriptOverwrite, 1);
    r.keys({88});  // x
    // x replaced "b" and left the cursor at 2, before the CR; y is then inserted rather than
    // replacing the CR, so the text grows by one.
    r.keys({89});  // y: the cursor now stands before the CR
    EXPECT_EQ(r.s().scriptText, "axy\r\nc");
    EXPECT_EQ(r.s().scriptCursor, 3);
}

TEST(ScriptTextEditor, TheClipboardKeys) {
    ScriptRig r;
    // Ctrl+C without a selection leaves the key for others; Ctrl+V with an empty clipboard does
    // nothing but takes the key.
    r.setText("abc", 1, 1);
    // Both keys are pressed in the same frame.
    r.keys({kC, kV}, true);
    EXPECT_TRUE(r.left(kC));
    EXPECT_FALSE(r.left(kV));
    EXPECT_EQ(r.s().scriptText, "abc");

    // A cut the clipboard refuses keeps the selection and its text.
    r.setText("abcd", 1, 3);
    r.platform->refuseClipboard(true);
    r.keys({kX}, true);
    EXPECT_EQ(r.s().scriptText, "abcd");
    EXPECT_EQ(r.s().scriptCursor, 1);
    EXPECT_EQ(r.s().scriptAnchor, 3);
    r.platform->refuseClipboard(false);

    // A pasted text gets CR LF line ends whatever it came with, and replaces the selection.
    r.platform->setClipboardText("1\n2\r3\r\n4");
    r.setText("abcd", 3, 1);
    r.keys({kV}, true);
    EXPECT_EQ(r.s().scriptText, "a1\r\n2\r\n3\r\n4d");
    EXPECT_EQ(r.s().scriptCursor, 11);
    EXPECT_EQ(r.s().scriptAnchor, 11);
    // Backspace then takes only the pasted 4 and, next, one whole line break.
    r.keys({kBackspace});
    r.keys({kBackspace});
    // The third Backspace removes the "3" that stood before that break.
    r.keys({kBackspace});
    EXPECT_EQ(r.s().scriptText, "a1\r\n2\r\nd");
}

TEST(ScriptTextEditor, ACyrillicSelectionCutAndPastedBackIsUnchanged) {
    ScriptRig r;
    const std::string text = "x \xF4\xE8\xF1\r\n\xC0\xFF\xA8\xB8 y";
    // The selection from 2 to 10 takes 8 bytes, the CR LF among them; the byte at 10 stays.
    // Pasting them back at the same place must give every byte of the original text back.
    r.setText(text, 2, 10);
    r.keys({kX}, true);
    EXPECT_EQ(r.s().scriptText, "x \xB8 y");
    EXPECT_EQ(r.platform->clipboardText(), text.substr(2, 8));
    r.keys({kV}, true);
    EXPECT_EQ(r.s().scriptText, text);
}

// Seeded random keys: after every step the line breaks are whole CR LF pairs and cursor and
// anchor lie in the text, never inside a line break; the undo copy holds the text as it was at
// the last mouse placement once an edit took it.
TEST(ScriptTextEditor, RandomKeysKeepLineBreaksWholeAndPositionsInTheText) {
    // Letters, digits, space, the codes 186 and 192, and every editing and moving key.
    const int plainKeys[] = {65,     66,         90,      48,      57,        32,      186,
                             192,    kBackspace, kDelete, kEnter,  kTab,      kInsert, kLeft,
                             kRight, kUp,        kDown,   kPageUp, kPageDown, kHome,   kEnd};
    const int ctrlKeys[] = {kX, kC, kV, kLeft, kRight, kUp, kDown};
    const char* const pastes[] = {"p\rq",     "p\nq", "p\r\nq", "\r",   "\n",
                                  "\r\n\r\n", "zz",   "",       "\n\r", "\xF4\xE8\r"};
    // Each step, drawn from 10: one chance in 10 of a mouse placement, 1 of a paste, 2 of a Ctrl
    // key with Shift half the time, and 6 of plain keys. A quarter of the plain steps press two
    // keys in one frame.
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
        ScriptRig r;
        r.setText("first line\r\n  second\r\n", 0, 0);
        std::string placedText;
        bool placed = false;
        for (int step = 0; step < 800; ++step) {
            SCOPED_TRACE(step);
            ScriptState& s = r.s();
            const int what = pick(10);
            if (what == 0) {
                // A mouse placement: somewhere in the text, never inside a line break.
                int32_t p = pick(int(s.scriptText.size()) + 1);
                // A position between CR and LF is stepped back onto the CR.
                if (insideLineBreak(s.scriptText, p)) --p;
                s.scriptCursor = s.scriptAnchor = p;
                // The anchor alone may land inside a line break. The step ends with no checks, so
                // the next key call must bring it back to a CR boundary before the asserts run.
                if (pick(2) == 0) s.scriptAnchor = int32_t(pick(int(s.scriptText.size()) + 1));
                // A set flag marks the placement; once an edit clears it, the undo copy must equal
                // placedText as checked below.
                s.scriptTextChanged = 1;
                placed = true;
                placedText = s.scriptText;
                continue;
            }
            if (what == 1) {
                r.platform->setClipboardText(pastes[pick(int(std::size(pastes)))]);
                r.keys({kV}, true);
            } else if (what <= 3) {
                r.keys({ctrlKeys[pick(int(std::size(ctrlKeys)))]}, true, pick(2) == 0);
            } else {
                const int key = plainKeys[pick(int(std::size(plainKeys)))];
                if (pick(4) == 0)
                    r.keys({key, plainKeys[pick(int(std::size(plainKeys)))]}, false, pick(2) == 0);
                else
                    r.keys({key}, false, pick(3) == 0);
            }
            const std::string& t = s.scriptText;
            for (size_t i = 0; i < t.size(); ++i) {
                // Each CR must be followed by an LF, and each LF preceded by a CR.
                if (t[i] == '\r') ASSERT_TRUE(i + 1 < t.size() && t[i + 1] == '\n') << i;
                if (t[i] == '\n') ASSERT_TRUE(i > 0 && t[i - 1] == '\r') << i;
            }
            const auto n = int32_t(t.size());
            for (int32_t p : {s.scriptCursor, s.scriptAnchor}) {
                ASSERT_GE(p, 0);
                ASSERT_LE(p, n);
                ASSERT_FALSE(insideLineBreak(t, p)) << p;
            }
            if (placed && s.scriptTextChanged == 0) ASSERT_EQ(s.scriptUndoText, placedText);
            // The text is restarted once it passes 4000 bytes, which keeps it bounded over 800
            // steps.
            if (t.size() > 4000) r.setText("again\r\n", 0, 0);
        }
    }
}

}  // namespace
}  // namespace korvel
