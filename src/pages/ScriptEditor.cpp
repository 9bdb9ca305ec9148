/*
 * Paints and drives the script editor page: the name field, the script list with a pulsing bar on
 * the current entry, and the caret and selection over a text window whose cells layoutCell maps to
 * text positions. drawScriptEditor redraws the text layer only after the top line moves, then
 * paints the overlays. scriptEditorHitAreas passes the pointer to the list and to scriptTextMouse.
 * The selection spans scriptAnchor to scriptCursor, and scriptDragFlag stops dragging until the
 * button is released.
 */
#include "pages/ScriptEditor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Mainm.h"
#include "editing/CursorRules.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/Sound.h"
#include "pages/PageMouse.h"
#include "pages/ToolPanels.h"
#include "script/ScriptFiles.h"
#include "script/ScriptLayout.h"
#include "ui/Text.h"
#include "ui/TypedText.h"

namespace korvel {

namespace {

constexpr int32_t kScriptNameField = 189;
constexpr int32_t kTitleX = 12, kTitleY = 538;
constexpr int32_t kTitleMaxWidth = 138;
constexpr int32_t kListX = 12, kListTop = 514, kListBottom = 138, kListMaxWidth = 128;
constexpr int32_t kBarLeft = 10, kBarRight = 142;
constexpr int32_t kCaretColour = 83;
constexpr int32_t kSelectionColour = 28;
constexpr int32_t kTextColour = 0;
constexpr int32_t kCurrentNameColour = 83;

void setPixel(const SurfaceView& sv, int32_t x, int32_t y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < sv.width && y < sv.height) sv.at(x, y) = c;
}

// The caret after (at) or before a character: a line in the caret colour, or in overwrite mode
// the 8 x 12 block beside it inverted.
void drawCaret(const SurfaceView& sv, int32_t x, int32_t y, bool overwrite) {
    for (int32_t row = y; row <= y + 11; ++row) {
        if (!overwrite) {
            setPixel(sv, x, row, kCaretColour);
            continue;
        }
        // Blank pixels take the caret colour and any ink is cleared, which inverts the block
        // against colour 0.
        for (int32_t col = x; col <= x + 7; ++col)
            if (col >= 0 && row >= 0 && col < sv.width && row < sv.height) {
                uint8_t& px = sv.at(col, row);
                px = px == 0 ? kCaretColour : 0;
            }
    }
}

// The selection behind one cell: its empty pixels take the selection colour.
void paintSelected(const SurfaceView& sv, int32_t x, int32_t y) {
    // Only blank pixels change, so glyph ink that is already drawn stays over the highlight.
    for (int32_t row = y; row <= y + 11; ++row)
        for (int32_t col = x - 1; col <= x + 6; ++col)
            if (col >= 0 && row >= 0 && col < sv.width && row < sv.height && sv.at(col, row) == 0)
                sv.at(col, row) = kSelectionColour;
}

int64_t floorMod(int64_t a, int64_t b) {
    // Unlike %, the result is never negative for a positive b: floorMod(-150, 400) is 250.
    const int64_t r = a % b;
    return r < 0 ? r + b : r;
}

// The name stands in a value box, in the ink of every value box.
void paintTitleAndList(const ScriptState& s, int32_t frameTime, int32_t focusedField,
                       uint8_t boxInk, const Fonts& fonts, const Canvas& cv,
                       const SurfaceView& sv) {
    const std::string title = cutToWidth(fonts, s.scriptName, kTitleMaxWidth);
    drawPropText(cv, fonts, title, kTitleX, kTitleY, boxInk);
    // The name caret shows for the first 200 of every 400 time units, one pixel past the text
    // unless the title is empty.
    if (focusedField == kScriptNameField && floorMod(frameTime, 400) < 200) {
        const int32_t x = kTitleX + propTextWidth(fonts, title) + (title.empty() ? 0 : 1);
        for (int32_t row = kTitleY; row <= kTitleY + 10; ++row) setPixel(sv, x, row, boxInk);
    }

    const int64_t d = int64_t(s.scriptIndex) - s.scriptListTop;
    // The bar appears only while the current script is among the 32 rows on show, with row d at y
    // = 514 - 12d.
    if (d >= 0 && d <= 31) {
        const auto y = int32_t(kListTop - 12 * d);
        // The colour pulses between about 24 and 36 as the sine runs from -1 to 1.
        const auto c = uint8_t(24 + safeFloor(std::sin(frameTime / 100.0) * 6 + 6));
        for (int32_t x = kBarLeft; x <= kBarRight; ++x) {
            setPixel(sv, x, y - 1, c);
            setPixel(sv, x, y + 11, c);
            for (int32_t row = y; row <= y + 10; ++row)
                if (x >= 0 && row >= 0 && x < sv.width && row < sv.height)
                    sv.at(x, row) = uint8_t(sv.at(x, row) % 12 + 20);
        }
        for (int32_t row = y - 1; row <= y + 11; ++row) {
            setPixel(sv, kBarLeft, row, c);
            setPixel(sv, kBarRight, row, c);
        }
    }

    // The count is also bounded by the names held, so a larger scriptCount never indexes past the
    // vector.
    const int64_t count = std::min<int64_t>(s.scriptCount, int64_t(s.scriptNames.size()));
    int32_t row = kListTop;
    // Rows run from 514 down to 142, which is 32 names. A negative list top leaves its rows blank,
    // because the row still advances when i < 0.
    for (int64_t i = s.scriptListTop; row >= kListBottom && i < count; ++i, row -= 12) {
        if (i < 0) continue;
        const std::string name = cutToWidth(fonts, s.scriptNames[size_t(i)], kListMaxWidth);
        drawPropText(cv, fonts, name, kListX, row,
                     i == s.scriptIndex ? kCurrentNameColour : kTextColour);
    }
}

// hoveredWidget holds this value while a press in the text is being dragged, so later frames keep
// moving the caret.
constexpr int32_t kTextDrag = 26020;
constexpr int32_t kDoubleClickMs = 250;

// Cell k of a visual line; a line outside the layout reads as empty.
int32_t cellOf(const ScriptState& s, int64_t line, int64_t k) {
    if (line < 0 || line >= kScriptLayoutLines || k < 0 || k >= kScriptLayoutColumns) return -1;
    return layoutCell(s, int32_t(line), int32_t(k));
}

// The characters that end a word for the double click: backspace, LF, CR and the blank.
bool endsWord(char c) {
    return c == 8 || c == 10 || c == 13 || c == 32;
}

// The caret goes to (x, y) of the text window: column c and visual row u (0 the bottom row).
void placeCaret(ScriptState& s, const Pointer& p, int64_t c, int64_t u, int32_t frameTime,
                int32_t& hoveredWidget) {
    if (u < 0 || u > 31) return;
    const int32_t length = int32_t(std::min<size_t>(s.scriptText.size(), INT32_MAX));
    const int64_t line = int64_t(std::max(s.scriptTopLine, 0)) - u + 31;
    const auto P = [&](int64_t k) { return cellOf(s, line, k); };
    if (p.x < 174) {
        // A cell's value is the position after its character. A margin press therefore puts the
        // caret before the line's first character, and a line with no position sends the caret to
        // the end of the text.
        s.scriptCursor = P(0) - 1 < 0 ? length : std::min(P(0) - 1, length);
        if (p.press() && !p.shift) s.scriptAnchor = s.scriptCursor;
        hoveredWidget = kTextDrag;
        return;
    }
    if (c < 0 || c > 74) return;
    const int32_t old = s.scriptCursor;
    // In column 0, when the next cell holds a lower value, the caret goes before the first
    // character; elsewhere it goes to the cell's own value.
    int32_t cursor = c == 0 && P(1) < P(0) ? P(0) - 1 : P(c);
    // A cell without a position falls back to the line's start, or to the end of the text when the
    // line has none.
    if (cursor < 0) cursor = P(0) > 0 ? P(0) - 1 : length;
    // The empty line after a final line break names the position after the text.
    cursor = std::min(cursor, length);
    // An empty line's cells name its CR: the caret goes before it, never between CR and LF.
    if (insideLineBreak(s.scriptText, cursor)) --cursor;
    s.scriptCursor = cursor;
    if (p.press()) {
        s.scriptTextChanged = 1;
        if (!p.shift) s.scriptAnchor = s.scriptCursor;
    }
    // A moved caret or a held drag only restamps the click time. A double click therefore needs a
    // fresh press that leaves the caret where it was.
    if (s.scriptCursor != old || p.wasHeld) {
        s.lastClickTime = frameTime;
        hoveredWidget = kTextDrag;
        return;
    }
    hoveredWidget = kTextDrag;
    if (int64_t(frameTime) - s.lastClickTime > kDoubleClickMs) {
        s.lastClickTime = frameTime;
        return;
    }
    // A second click on the caret's own place: the word around it.
    int32_t a = std::clamp(s.scriptAnchor, 0, length), b = std::clamp(s.scriptCursor, 0, length);
    while (a > 0 && !endsWord(s.scriptText[size_t(a - 1)])) --a;
    while (b < length && !endsWord(s.scriptText[size_t(b)])) ++b;
    // For example, in the text ab cd with caret and anchor at 4, a moves back to 3 and b moves on
    // to 5, selecting cd.
    s.scriptAnchor = a, s.scriptCursor = b;
    // The flag makes scriptTextMouse ignore the held button until release, so the word selection
    // survives the rest of the click.
    if (a != b) s.scriptDragFlag = 1;
}

}  // namespace

void scriptTextMouse(ScriptState& s, const Pointer& p, int32_t frameTime, int32_t& hoveredWidget) {
    if (p.wasHeld && !p.held) s.scriptDragFlag = 0;
    if (!p.held || s.scriptDragFlag != 0) return;
    if (hoveredWidget == 0) {
        if (p.y < 138 || p.x < 166) return;
        // Divisions truncate toward zero: the margin's first columns still count as column 0.
        placeCaret(s, p, (int64_t(p.x) - 174) / 8, (int64_t(p.y) - 141) / 12, frameTime,
                   hoveredWidget);
    } else if (hoveredWidget == kTextDrag) {
        // While dragging, the column is clamped to the range 0..74, so the pointer can leave the
        // window sideways and still steer the caret.
        const int64_t c = std::clamp<int64_t>((int64_t(p.x) - 174) / 8, 0, 74);
        int64_t u = (int64_t(p.y) - 141) / 12;
        // Above or below the window the text scrolls a line per frame.
        int64_t top = s.scriptTopLine;
        if (u < 0) {
            // Below the window the top line grows, but not past lineCount - 32. For text shorter
            // than 32 lines that bound is negative, and the clamp below brings it back to 0.
            top = std::min<int64_t>(top + 1, int64_t(s.scriptLineCount) - 32);
            u = 0;
        }
        if (u > 31) {
            top = std::max<int64_t>(top - 1, 0);
            u = 31;
        }
        s.scriptTopLine = int32_t(std::clamp<int64_t>(top, 0, INT32_MAX));
        // Restarting the blink clock keeps the caret visible while dragging, since it shows in the
        // first 250 of each 500 units.
        s.scriptCaretTime = frameTime;
        placeCaret(s, p, c, u, frameTime, hoveredWidget);
    }
}

std::string cutToWidth(const Fonts& fonts, const std::string& text, int32_t maxWidth) {
    if (propTextWidth(fonts, text) <= maxWidth) return text;
    std::string cut = text;
    while (!cut.empty() && propTextWidth(fonts, cut + "...") > maxWidth) cut.pop_back();
    return cut + "...";
}

void paintScriptEditor(const ScriptState& s, int32_t frameTime, int32_t focusedField,
                       int32_t demoFrameIndex, uint8_t boxInk, const Fonts& fonts,
                       const Canvas& cv) {
    const SurfaceView sv = screenView(cv.frame);
    if (demoFrameIndex == -1) paintTitleAndList(s, frameTime, focusedField, boxInk, fonts, cv, sv);

    const int32_t lo = std::min(s.scriptCursor, s.scriptAnchor);
    const int32_t hi = std::max(s.scriptCursor, s.scriptAnchor);
    // Cell value v stands for the character at v - 1, so lo < v <= hi marks the characters from lo
    // up to hi - 1.
    const auto selected = [&](int64_t v) { return lo != hi && lo < v && v <= hi; };
    // The caret blinks only while no field is focused, showing for the first 250 of every 500
    // units since scriptCaretTime.
    bool caretDue =
        focusedField == -1 && (int64_t(frameTime) - int64_t(s.scriptCaretTime)) % 500 < 250;
    const auto textLength = int64_t(s.scriptText.size());
    const int32_t lines = std::min(s.scriptLineCount, kScriptLayoutLines);
    for (int32_t i = 0; i < kScriptShownLines; ++i) {
        const int64_t line = int64_t(s.scriptTopLine) + i;
        if (line >= lines) break;
        if (line < 0) continue;
        const auto n = int32_t(line);
        const int32_t y = kScriptTextTop - 12 * i;
        for (int32_t k = 0; k < kScriptLayoutColumns; ++k) {
            const int32_t x = kScriptTextLeft + 8 * k;
            const int32_t v = layoutCell(s, n, k);
            if (caretDue) {
                if (v == s.scriptCursor) {
                    drawCaret(sv, x + 7, y, s.scriptOverwrite != 0);
                    // The flag is cleared after one draw, so cells that repeat the caret's value
                    // cannot draw a second caret.
                    caretDue = false;
                } else if (k == 0 && int64_t(v) == int64_t(s.scriptCursor) + 1) {
                    // A caret at the very start of a line sits one pixel left of column 0.
                    drawCaret(sv, x - 1, y, s.scriptOverwrite != 0);
                    caretDue = false;
                }
            }
            if (lo == hi) continue;
            const int32_t left = k > 0 ? layoutCell(s, n, k - 1) : 0;
            // A cell that repeats its left neighbour's value is not a new character.
            if (selected(v) && (k == 0 || v != left)) paintSelected(sv, x, y);
            // The first repeat after a line's last character stands for the line break and lights
            // up when the position after it is selected.
            if (k >= 2 && v == left && left != layoutCell(s, n, k - 2) && selected(int64_t(v) + 1))
                paintSelected(sv, x, y);
            // Column 1 has no column k - 2 to compare against, so column 0 is tested instead,
            // unless the character at w is a line feed.
            if (k == 1) {
                const int32_t w = layoutCell(s, n, 0);
                if (w >= 0 && w < textLength && s.scriptText[size_t(w)] != '\n' && v == w &&
                    selected(int64_t(w) + 1))
                    paintSelected(sv, x, y);
            }
        }
    }
}

bool undoScriptText(Editor& ed) {
    ScriptState& s = ed.pages.scriptEditor;
    if (!s.scriptUndoAvailable) return false;
    // Undo and redo are one swap: a second call restores the text and caret that were swapped out.
    std::swap(s.scriptText, s.scriptUndoText);
    s.scriptEdited = 1;
    std::swap(s.scriptCursor, s.scriptUndoCursor);
    std::swap(s.scriptAnchor, s.scriptUndoAnchor);
    scriptEditorKeepCursorVisible(ed.pages.scriptEditor, canvasOf(ed), ed.fonts, ed.input);
    ed.chrome.toolbarChanged();
    ed.app.redrawRequest = std::max(ed.app.redrawRequest, 1);
    return true;
}

void drawScriptEditor(Editor& ed) {
    ScriptState& s = ed.pages.scriptEditor;
    // The text layer is redrawn only when the top line differs from the one last drawn, for
    // example after a scroll bar moves scriptTopLine. The caret and selection are painted on every
    // call.
    if (s.scriptTopLine != s.scriptShownLine) {
        s.scriptShownLine = s.scriptTopLine;
        drawScriptText(ed.pages.scriptEditor, canvasOf(ed), ed.fonts);
    }
    paintScriptEditor(s, ed.input.frameTime, ed.app.focusedField, ed.demo.demoFrameIndex,
                      ed.colorSettings.colorUiTextBoxText, ed.fonts, canvasOf(ed));
}

void scriptEditorPanel(Editor& ed, const PanelContext& pc) {
    drawScriptEditorPanel(pc);
    drawScriptText(ed.pages.scriptEditor, canvasOf(ed), ed.fonts);
}

namespace {

void scriptList(const ScriptFiles& files, ChromeEvents& chrome, const Canvas& cv,
                const Fonts& fonts, const Pointer& p) {
    ScriptState& s = files.scripts;
    if (p.press() && pointerIn(p, 8, 155, 536, 550)) files.app.focusedField = 189;
    if (!p.held || files.app.hoveredWidget != 0 || s.scriptDragFlag != 0 ||
        !pointerIn(p, 10, 142, 142, 525))
        return;
    const int32_t count = std::min<int32_t>(
        s.scriptCount, int32_t(std::min<size_t>(s.scriptNames.size(), INT32_MAX)));
    // Each 12 pixels down from y 525 is one row further into the list, and a pick past the last
    // script holds on the last one.
    const int64_t index = std::min<int64_t>(int64_t(s.scriptListTop) + (525 - p.y) / 12, count - 1);
    // No scripts, or a list scrolled above its first entry: nothing to pick.
    if (index < 0) return;
    s.scriptIndex = int32_t(index);
    // The index moves even when loading fails. An unchanged name never reloads, so holding the
    // button over one row loads that script once.
    if (s.scriptNames[size_t(index)] != s.scriptName && loadScript(files))
        showLoadedScript(s, files.app, chrome, cv, fonts);
}

}  // namespace

void scriptEditorHitAreas(Editor& ed, const Pointer& p) {
    if (p.wasHeld && !p.held) ed.pages.scriptEditor.scriptDragFlag = 0;
    if (ed.demo.demoFrameIndex == -1)
        scriptList(scriptFilesOf(ed), ed.chrome, canvasOf(ed), ed.fonts,
                   p);  // a demo keeps the name and the list
    scriptTextMouse(ed.pages.scriptEditor, p, ed.input.frameTime, ed.app.hoveredWidget);
}

// A demo keeps the name, so the name field shows no beam while one runs.
CursorShape scriptEditorCursor(const CursorScene& scene) {
    const int32_t x = scene.mouseX, y = scene.mouseY;
    // The beam shows over the name field outside a demo, and over the text window from x 166 to
    // 774 and y 138 to 525.
    const bool beam =
        (pointerWithin(y, 536, 550) && pointerWithin(x, 8, 155) && !scene.demoRunning) ||
        (pointerWithin(y, 138, 525) && pointerWithin(x, 166, 774));
    return beam ? CursorShape::TextBeam : CursorShape::Arrow;
}

namespace {

// Names wider than the field in the proportional font lose their last letter.
constexpr int32_t kScriptNameWidth = 139;

constexpr PageField kScriptEditorFields[] = {
    {.id = ValueField::ScriptName,
     .type =
         [](const FieldInput& in, const PageField&, int32_t) {
             std::string& name = in.pages.scriptEditor.scriptName;
             readTypedText(in.digits.input, name);
             // At most one character is taken back after each read of the typed input.
             if (!name.empty() && propTextWidth(in.fonts, name) >= kScriptNameWidth)
                 name.pop_back();
         }},
};

}  // namespace

std::span<const PageField> scriptEditorFields() {
    return kScriptEditorFields;
}

namespace {

// Save and Delete are off while a demo runs; New, Run and Close stay available.
constexpr PagePushButton kScriptEditorPushButtons[] = {
    {.id = PushButton::ScriptSave,
     .slot = 51,
     .shownWhen = 1,
     .place = {164, 536},
     .width = 118,
     .caption = 1275,
     .offDuringDemo = true},
    {.id = PushButton::ScriptDelete,
     .slot = 52,
     .shownWhen = 1,
     .place = {291, 536},
     .width = 118,
     .caption = 1290,
     .offDuringDemo = true},
    pushButton(PushButton::ScriptNew, 53, 1, {418, 536}, 118, 1276),
    pushButton(PushButton::ScriptRun, 54, 1, {545, 536}, 118, 1277),
    pushButton(PushButton::ScriptClose, 55, 1, {673, 536}, 118, 1165),
};

}  // namespace

std::span<const PagePushButton> scriptEditorPushButtons() {
    return kScriptEditorPushButtons;
}

namespace {

// The list of scripts shows none while a demo plays.
constexpr PageScrollBar kScriptEditorScrollBars[] = {
    {.source = ScrollSource::ScriptList,
     .id = 26001,
     .shownWhen = 1,
     .place = {143, 138},
     .length = 387,
     .visible = 32,
     .range =
         [](const Pages& p, const DemoState& demo) {
             const ScriptState& s = p.scriptEditor;
             return demo.demoFrameIndex != -1 ? ScrollRange{}
                                              : ScrollRange{s.scriptCount, s.scriptListTop};
         },
     .scroll = [](Pages& p, int32_t first) { p.scriptEditor.scriptListTop = first; }},
    {.source = ScrollSource::ScriptText,
     .id = 26004,
     .shownWhen = 1,
     .place = {775, 138},
     .length = 387,
     .visible = 32,
     .range =
         [](const Pages& p, const DemoState&) {
             // Scrolling sets scriptTopLine, and drawScriptEditor then sees a changed top line and
             // redraws the text.
             return ScrollRange{p.scriptEditor.scriptLineCount, p.scriptEditor.scriptTopLine};
         },
     .scroll = [](Pages& p, int32_t first) { p.scriptEditor.scriptTopLine = first; }},
};

}  // namespace

std::span<const PageScrollBar> scriptEditorScrollBars() {
    return kScriptEditorScrollBars;
}

}  // namespace korvel
