/*
 * Applies one frame's key presses to the script text, its cursor and its selection. editScriptText
 * wraps the ScriptState, its text and the input in a TextEdit and first pulls the cursor and the
 * anchor into range. It then runs the Ctrl commands (clipboard and word steps), then scrolling,
 * and then, only when neither Ctrl nor Alt is held, the plain keys. Each key a handler uses has
 * its pressed flag cleared, so a press acts once. Edits call checkpoint before changing the text
 * and keepVisible after, and the vertical moves, Home and End read the cell grid of the last
 * layout.
 */
#include "pages/ScriptTextEditor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "script/ScriptLayout.h"
#include "ui/InputState.h"
#include "ui/Toolbar.h"
#include "ui/TypedText.h"

namespace korvel {

namespace {

constexpr char kCr = '\r', kLf = '\n';
constexpr uint8_t kBackspace = 8;
constexpr int kTab = 9, kEnter = 13, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36;
constexpr int kLeftKey = 37, kUpKey = 38, kRightKey = 39, kDownKey = 40;
constexpr int kInsert = 45, kDelete = 46;
constexpr int kKeyC = 67, kKeyV = 86, kKeyX = 88;
// The number of text lines the window shows; it is both the scroll limit and the PageUp/PageDown
// step.
constexpr int32_t kShownLines = 32;

// Consumes a press: the flag is cleared on reading, so no later handler in the same frame sees the
// key again.
bool take(InputState& in, int key) {
    uint8_t& pressed = in.keyPressed[size_t(key)];
    if (!pressed) return false;
    pressed = 0;
    return true;
}

struct TextEdit {
    const ScriptTextEditing& w;
    ScriptState& s;
    std::string& text;
    InputState& in;
    bool shift;

    // Clamped so that a text longer than INT32_MAX still yields a valid int32 bound for the
    // position arithmetic.
    int32_t length() const { return int32_t(std::min<size_t>(text.size(), INT32_MAX)); }
    // Reads a layout cell without taking it for writing.
    int32_t cell(int32_t line, int32_t column) const {
        // std::as_const selects the read-only overload of layoutCell, so a lookup never takes the
        // layout for writing.
        return layoutCell(std::as_const(s), line, column);
    }
    bool hasSelection() const { return s.scriptCursor != s.scriptAnchor; }
    int32_t lo() const { return std::min(s.scriptCursor, s.scriptAnchor); }
    int32_t hi() const { return std::max(s.scriptCursor, s.scriptAnchor); }
    char at(int32_t p) const { return text[size_t(p)]; }
    bool isBreakAt(int32_t p) const {  // a CR LF pair starts at p
        return p >= 0 && p + 1 < length() && at(p) == kCr && at(p + 1) == kLf;
    }

    // Into 0..length and off the middle of a line break.
    int32_t normalised(int32_t p) const {
        p = std::clamp(p, 0, length());
        // Steps back one when insideLineBreak reports p inside a break, leaving the position
        // before the CR.
        if (insideLineBreak(text, p)) --p;
        return p;
    }
    void normalise() {
        s.scriptCursor = normalised(s.scriptCursor);
        s.scriptAnchor = normalised(s.scriptAnchor);
    }

    void checkpoint() {
        // The undo copy is taken only while scriptTextChanged is set, and the flag is cleared
        // here. Several edits made before the flag is set again therefore share one undo copy,
        // which holds the state from before the first of them.
        if (!s.scriptTextChanged) return;
        s.scriptTextChanged = 0;
        s.scriptUndoText = text;
        s.scriptUndoCursor = s.scriptCursor;
        s.scriptUndoAnchor = s.scriptAnchor;
        s.scriptUndoAvailable = 1;
        // The toolbar is told of the change so that its undo button can reflect
        // scriptUndoAvailable.
        w.chrome.toolbarChanged();
        w.app.redrawRequest = 1;
    }
    void keepVisible() { scriptEditorKeepCursorVisible(s, w.cv, w.fonts, in); }
    void follow() {
        // Without Shift, a move drops the selection by putting the anchor on the cursor; with
        // Shift, the anchor stays and the selection grows.
        if (!shift) s.scriptAnchor = s.scriptCursor;
    }
    void deleteSelection() {
        checkpoint();
        const int32_t a = lo(), b = hi();
        text.erase(size_t(a), size_t(b - a));
        s.scriptEdited = 1;
        s.scriptCursor = s.scriptAnchor = a;
        keepVisible();
    }
    void insertAtCursor(const std::string& piece) {
        // This neither takes a checkpoint nor scrolls; the caller does both around it.
        text.insert(size_t(s.scriptCursor), piece);
        s.scriptEdited = 1;
        s.scriptCursor += int32_t(piece.size());
        s.scriptAnchor = s.scriptCursor;
    }

    // The start of the text line holding p (after its LF, or 0).
    int32_t lineStart(int32_t p) const {
        while (p > 0 && at(p - 1) != kLf) --p;
        return p;
    }

    bool copySelection() {
        Platform& platform = *w.app.platform;
        // The clipboard is cleared first, and the result of setting it is returned so that a cut
        // can depend on it.
        platform.clearClipboard();
        return platform.setClipboardText(text.substr(size_t(lo()), size_t(hi() - lo())));
    }

    void controlKeys() {
        if (hasSelection() && take(in, kKeyX))
            if (copySelection()) deleteSelection();
        if (hasSelection() && take(in, kKeyC)) copySelection();
        if (take(in, kKeyV)) {
            // Pasted text is converted to CR LF line ends, which keeps the text's one line-end
            // form; an empty clipboard changes nothing.
            const std::string pasted = withCrLfLineEnds(w.app.platform->clipboardText());
            if (!pasted.empty()) {
                checkpoint();
                if (hasSelection()) deleteSelection();
                insertAtCursor(pasted);
                keepVisible();
            }
        }
        // Ctrl+Left steps back to the previous space or CR, or onto the CR of a line break.
        // Example: in "ab cd" with the cursor at 5, the scan passes 4 and 3 and stops on the space
        // at 2.
        if (take(in, kLeftKey)) {
            int32_t& c = s.scriptCursor;
            while (c > 0) {
                --c;
                if (at(c) == kLf) {
                    if (c > 0 && at(c - 1) == kCr) --c;
                    break;
                }
                if (at(c) == ' ' || at(c) == kCr) break;
            }
            keepVisible();
            follow();
        }
        if (take(in, kRightKey)) {
            int32_t& c = s.scriptCursor;
            const int32_t n = length();
            // With one character or fewer left, the cursor simply goes to the end.
            if (c + 1 < n) {
                for (;;) {
                    // On reaching the last character, the cursor moves past it to the end.
                    // Example: in "ab cd" from 2, it passes 3 and 4 and lands on 5.
                    if (c == n - 1) {
                        c = n;
                        break;
                    }
                    ++c;
                    // Stepping over a LF puts the cursor at the next line's start rather than on
                    // the LF.
                    if (at(c) == kLf) {
                        ++c;
                        break;
                    }
                    if (at(c) == ' ' || at(c) == kCr || c >= n) break;
                }
                keepVisible();
            } else {
                c = n;
            }
            follow();
        }
    }

    void scroll() {
        const bool middle = keyHeld(in, kMiddleButton);
        const bool ctrl = w.keys.ctrlHeld != 0;
        // Up comes from Ctrl+Up, or from holding the middle button with mouseY over 350; down
        // comes from Ctrl+Down, or from mouseY under 250.
        const bool up = (ctrl && take(in, kUpKey)) || (middle && in.mouseY > 350);
        if (up && s.scriptTopLine > 0) --s.scriptTopLine;
        const bool down = (ctrl && take(in, kDownKey)) || (middle && in.mouseY < 250);
        // The top line is kept between 0 and lineCount - 32, so the last page stays full.
        if (down && s.scriptTopLine < s.scriptLineCount - kShownLines) ++s.scriptTopLine;
    }

    void backspace() {
        if (hasSelection()) {
            deleteSelection();
            return;
        }
        const int32_t n = length();
        int32_t& c = s.scriptCursor;
        if (n >= 2) {
            checkpoint();
            if (c > 0) {
                // A CR LF pair before the cursor is removed as one unit, so backspace never leaves
                // a lone CR.
                const int32_t width = at(c - 1) == kLf && c >= 2 && at(c - 2) == kCr ? 2 : 1;
                text.erase(size_t(c - width), size_t(width));
                s.scriptEdited = 1;
                c -= width;
                s.scriptAnchor = c;
                keepVisible();
            }
        } else if (n == 1 && c > 0) {
            checkpoint();
            text.clear();
            s.scriptEdited = 1;
            c = s.scriptAnchor = 0;
            keepVisible();
        }
    }

    void typeChar(uint8_t ch) {
        checkpoint();
        if (hasSelection()) deleteSelection();
        int32_t& c = s.scriptCursor;
        // Overwrite replaces the character under the cursor except at a CR, so a line break is
        // never typed over and a character is inserted there instead.
        if (s.scriptOverwrite && c < length() && at(c) != kCr)
            text[size_t(c)] = char(ch);
        else
            text.insert(size_t(c), 1, char(ch));
        s.scriptEdited = 1;
        ++c;
        s.scriptAnchor = c;
        keepVisible();
    }

    void enter() {
        checkpoint();
        if (hasSelection()) deleteSelection();
        int32_t& c = s.scriptCursor;
        while (c < length() && at(c) == ' ') ++c;
        int32_t indent = 0;
        for (int32_t p = c; p > 0 && at(p - 1) != kLf; --p)
            indent = at(p - 1) == ' ' ? indent + 1 : 0;
        text.insert(size_t(c), "\r\n" + std::string(size_t(indent), ' '));
        s.scriptEdited = 1;
        c += 2 + indent;
        s.scriptAnchor = c;
        keepVisible();
    }

    void tab() {
        checkpoint();
        int32_t& c = s.scriptCursor;
        if (!hasSelection()) {
            // k is the 1-based column. Tab pads to the next even 0-based column: from column 0 (k
            // 1) it inserts 2, from column 1 (k 2) it inserts 1.
            const int32_t k = c - lineStart(c) + 1;
            if (!shift) {
                const int32_t blanks = k % 2 != 0 ? 2 : 1;
                text.insert(size_t(c), size_t(blanks), ' ');
                s.scriptEdited = 1;
                c += blanks;
            } else if (c > 0 && at(c - 1) == ' ') {
                // Shift+Tab removes two spaces when the cursor is on an even 0-based column with
                // two spaces before it, and otherwise one. Example: column 4 goes to 2, column 3
                // goes to 2.
                const int32_t width = c >= 2 && at(c - 2) == ' ' && k % 2 != 0 ? 2 : 1;
                text.erase(size_t(c - width), size_t(width));
                s.scriptEdited = 1;
                c -= width;
            }
            s.scriptAnchor = c;
        } else {
            // Each line from the larger end's back to the smaller end's, the last first so that
            // the earlier lines' positions hold.
            const bool cursorIsLarger = s.scriptCursor > s.scriptAnchor;
            const int32_t first = lineStart(lo());
            int32_t moved = 0;
            for (int32_t start = lineStart(hi());;) {
                if (!shift) {
                    text.insert(size_t(start), 2, ' ');
                    s.scriptEdited = 1;
                    moved += 2;
                } else {
                    int32_t blanks = 0;
                    // At most two leading spaces are removed from each line; a line with fewer
                    // loses only what it has.
                    while (blanks < 2 && start + blanks < length() && at(start + blanks) == ' ')
                        ++blanks;
                    text.erase(size_t(start), size_t(blanks));
                    s.scriptEdited = 1;
                    moved -= blanks;
                }
                if (start <= first) break;
                start = lineStart(start - 1);
            }
            (cursorIsLarger ? s.scriptCursor : s.scriptAnchor) += moved;
            normalise();
        }
        keepVisible();
    }

    void deleteKey() {
        checkpoint();
        if (hasSelection()) {
            deleteSelection();
            return;
        }
        const int32_t c = s.scriptCursor;
        if (c < length()) {
            // A CR LF pair at the cursor is deleted whole.
            text.erase(size_t(c), isBreakAt(c) ? 2 : 1);
            s.scriptEdited = 1;
            keepVisible();
        }
    }

    // The first visual line whose start is the cursor, or else which holds it in a cell (its
    // column then); -1 when none does.
    struct LinePlace {
        int32_t line = -1;
        int32_t column = -1;  // -1: at the line's start
    };
    LinePlace findCursorLine() const {
        const int32_t lines = std::min(s.scriptLineCount, kScriptLayoutLines);
        const int32_t cursor = s.scriptCursor;
        for (int32_t j = 0; j < lines; ++j) {
            const int32_t first = cell(j, 0);
            // A line's first cell minus one is the position just before its first character, which
            // counts as being at that line's start. The subtraction is done in 64 bits so that it
            // cannot overflow int32.
            if (first != -1 && int64_t(first) - 1 == cursor) return {j, -1};
            for (int32_t c = 0; c < kScriptLayoutColumns; ++c)
                if (cell(j, c) == cursor) return {j, c};
        }
        return {};
    }

    void verticalMove(int32_t step) {
        const LinePlace place = findCursorLine();
        const int32_t target = place.line < 0 ? -1 : place.line + step;
        int32_t& c = s.scriptCursor;
        if (place.line >= 0 && target >= 0 && target < s.scriptLineCount &&
            target < kScriptLayoutLines) {
            // At a line start, the cursor moves to the target line's start; otherwise it moves to
            // the cell in the same column. The result passes through normalised, which clamps it.
            const int32_t v = place.column < 0 ? cell(target, 0) - 1 : cell(target, place.column);
            c = v;
        } else {
            c = step < 0 ? 0 : length();
        }
        c = normalised(c);
        keepVisible();
        follow();
    }

    void home() {
        const LinePlace place = findCursorLine();
        // Home acts only when the cursor is inside a line's cells; at a line start it stays where
        // it is.
        if (place.line >= 0 && place.column >= 0) {
            const int32_t first = cell(place.line, 0);
            if (first != -1) {
                s.scriptCursor = first - 1;
                keepVisible();
            }
        }
        s.scriptCursor = normalised(s.scriptCursor);
        follow();
    }

    void end() {
        const LinePlace place = findCursorLine();
        if (place.line >= 0) {
            // End takes the line's last layout column.
            s.scriptCursor = cell(place.line, kScriptLayoutColumns - 1);
            keepVisible();
        }
        s.scriptCursor = normalised(s.scriptCursor);
        follow();
    }

    // The one step key of the editor: a character (Backspace among them) or an editing key;
    // false for a key it does not use.
    bool plainKey(uint8_t key) {
        // A key that keyToChar maps to a character is typed, except code 8, which deletes
        // backward.
        if (const uint8_t ch = keyToChar(in, key)) {
            if (ch == kBackspace)
                backspace();
            else
                typeChar(ch);
            return true;
        }
        switch (key) {
            case kEnter:
                enter();
                return true;
            case kTab:
                tab();
                return true;
            case kDelete:
                deleteKey();
                return true;
            case kInsert:
                // Insert toggles between inserting and overwriting.
                s.scriptOverwrite = s.scriptOverwrite ? 0 : 1;
                return true;
            case kLeftKey:
                stepLeft();
                return true;
            case kRightKey:
                stepRight();
                return true;
            case kUpKey:
                verticalMove(-1);
                return true;
            case kPageUp:
                verticalMove(-kShownLines);
                return true;
            case kDownKey:
                verticalMove(1);
                return true;
            case kPageDown:
                verticalMove(kShownLines);
                return true;
            case kHome:
                home();
                return true;
            case kEnd:
                end();
                return true;
            default:
                return false;
        }
    }

    void stepLeft() {
        int32_t& c = s.scriptCursor;
        if (c > 0) {
            --c;
            if (insideLineBreak(text, c)) --c;
            keepVisible();
        }
        follow();
    }

    void stepRight() {
        int32_t& c = s.scriptCursor;
        if (c < length()) {
            c += isBreakAt(c) ? 2 : 1;
            keepVisible();
        }
        follow();
    }

    // The keys typed in a known order first, in that order, so that a line typed faster than
    // the frames comes out as typed, line breaks and cursor steps included; then the others: the
    // characters in key order, then the editing keys.
    void plainKeys() {
        const PressList presses = pressesInOrder(in);
        // A key is applied only if it is still pressed, and its flag is cleared only when plainKey
        // used it. A key that the ordered list already handled is therefore skipped in the later
        // passes.
        const auto type = [&](int key) {
            if (in.keyPressed[size_t(key)] && plainKey(uint8_t(key)))
                in.keyPressed[size_t(key)] = 0;
        };
        for (int i = 0; i < presses.ordered; ++i) type(presses.keys[size_t(i)]);
        for (int key = 0; key < 256; ++key)
            if (keyToChar(in, uint8_t(key)) != 0) type(key);
        for (const int key : {kEnter, kTab, kDelete, kInsert, kLeftKey, kRightKey, kUpKey, kPageUp,
                              kDownKey, kPageDown, kHome, kEnd})
            type(key);
    }
};

}  // namespace

ScriptTextEditing scriptTextEditingOf(Editor& ed) {
    return {ed.pages.scriptEditor, ed.input, ed.dispatch, ed.app, ed.chrome,
            canvasOf(ed),          ed.fonts};
}

void editScriptText(const ScriptTextEditing& w) {
    ScriptState& s = w.script;
    TextEdit edit{w, s, s.scriptText, w.input, w.keys.shiftHeld != 0};
    // The cursor and the anchor may have been set by other code since the last frame, so they are
    // brought into range before any text indexing.
    edit.normalise();
    const bool ctrl = w.keys.ctrlHeld != 0;
    const bool alt = w.keys.altHeld != 0;
    if (ctrl) edit.controlKeys();
    edit.scroll();
    // Ctrl and Alt combinations never reach the typing path.
    if (!ctrl && !alt) edit.plainKeys();
}

}  // namespace korvel
