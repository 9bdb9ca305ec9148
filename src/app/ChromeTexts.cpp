/*
 * Draws the editor's frame texts and small skin pictures straight into the frame buffer: the
 * status line or open value prompt, the clock, cursor coordinates, object counters, keyboard
 * indicator, window buttons, map title and corner notes. Positions are screen pixels and the font
 * is 8 pixels wide, so texts are right-aligned by subtracting eight pixels per character from a
 * fixed right edge. drawStatusArea is the per-frame entry for the status area. It runs
 * notePromptOpening before promptFlashPhase because the first arms ed.app.caretBlinkTime and the
 * second reads and expires it. keepTail and promptLine trim strings to a character count before
 * they are drawn.
 */
#include "app/ChromeTexts.h"

#include <algorithm>

#include "editor/EditorCanvas.h"
#include "base/Mainm.h"
#include "editing/ToolTable.h"
#include "editor/PageTable.h"
#include "ui/MessageFit.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// Right edge that the status line, the prompt value and its flash fill are aligned against.
constexpr int32_t kStatusRight = 793;
// Row shared by the status line and the clock; the flash fill covers this row and the ten above it
// in y (kStatusRow to kStatusRow + 10).
constexpr int32_t kStatusRow = 87;
// Character budget of the prompt line, split by promptLine between the value and its caption.
constexpr int32_t kStatusChars = 60;
// 8 * 60 - 1 = 479, the pixel width that fitMessage is given for the plain status text, measured
// with monoTextWidth.
constexpr int32_t kStatusRoom = 8 * kStatusChars - 1;  // pixels of the 7x11 font
// Right edge of the map title on the top bar.
constexpr int32_t kTitleRight = 752;
// Top bar row, the same y as the keyboard indicator and the minimise and quit buttons.
constexpr int32_t kTopBarRow = 586;
// Widget numbers of the window buttons, as the hit test of the window chrome sets them.
constexpr int32_t kMinimiseWidget = 512;
constexpr int32_t kQuitWidget = 513;
// Unlike the other two buttons, this one sits at row 101, not on the top bar.
constexpr int32_t kHistoryWidget = 515;

// Caps the length at 2^24 so that expressions such as 8 * len(s) stay far inside int32_t (8 * 2^24
// = 2^27) even for huge strings.
int32_t len(const std::string& s) {
    return int32_t(std::min<size_t>(s.size(), 1u << 24));
}

// Reads the square, row-major skin picture; coordinates outside it give colour 0 instead of
// reading past the buffer.
uint8_t skinAt(const Skin& skin, int32_t sx, int32_t sy) {
    if (sx < 0 || sy < 0 || sx >= kSkinSize || sy >= kSkinSize) return 0;
    return skin.skin[size_t(sy) * kSkinSize + size_t(sx)];
}

// Clips each pixel to 0..kScreenRight and 0..kScreenTop inclusive. The colour is narrowed to
// uint8_t, so a shifted value wraps: 250 + 10 is stored as 4.
void putScreen(Editor& ed, int32_t x, int32_t y, int32_t colour) {
    if (x < 0 || y < 0 || x > kScreenRight || y > kScreenTop) return;
    screenView(ed.frameBuffer).at(x, y) = uint8_t(colour);
}

// A skin picture onto the screen, every pixel plus shift.
void blitShifted(Editor& ed, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h,
                 int32_t shift) {
    // Each pixel is clipped on its own by putScreen, so a picture partly off screen still draws
    // its visible part; skin reads outside the picture come out as 0 + shift.
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i)
            putScreen(ed, x + i, y + j, skinAt(ed.skin, sx + i, sy + j) + shift);
}

void fillScreenRows(Editor& ed, int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t colour) {
    // Bounds are inclusive and are clamped to the screen first; if they cross after clamping, the
    // loops draw nothing.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kScreenRight);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, kScreenTop);
    const SurfaceView s = screenView(ed.frameBuffer);
    for (int32_t y = y1; y <= y2; ++y)
        for (int32_t x = x1; x <= x2; ++x) s.at(x, y) = uint8_t(colour);
}

std::string num(int64_t v) {
    return std::to_string(v);
}

// The prompt that opened since the last frame keeps the value it opened with, which Esc puts
// back, and starts the status line's half second of flashes.
void notePromptOpening(Editor& ed) {
    ValuePromptState& p = ed.prompt;
    // Acts only while a prompt is open and shownPromptKind is still zero, so the snapshot is not
    // retaken each frame the prompt stays open.
    if (p.promptKind == 0 || ed.loop.shownPromptKind != 0) return;
    // The sum is taken in uint32_t so it wraps instead of overflowing int32_t. With frameTime 1000
    // the flashes run until 1500, which promptFlashPhase then checks.
    ed.app.caretBlinkTime = int32_t(uint32_t(ed.input.frameTime) + 500u);
    p.promptOriginal = p.promptInput;
    p.promptOriginalNegative = p.promptNegative;
    ed.dispatch.areaSelectLatch = 0;
}

void drawStatusLine(Editor& ed, bool flash) {
    const Canvas cv = canvasOf(ed);
    const ValuePromptState& p = ed.prompt;
    const int32_t normal = ed.colorSettings.colorUiLine2 + 8;
    if (p.promptKind != 0) {
        // The value keeps priority over the caption within the 60-character budget; see
        // promptLine.
        const PromptLine line = promptLine(p.promptInput, p.promptNegative != 0, p.promptText);
        // Right-aligns the value at 793: a value of "-12" starts at 793 - 24 = 769, and the
        // caption is placed directly to its left at xc.
        const int32_t x0 = kStatusRight - 8 * len(line.value);
        const int32_t xc = x0 - 8 * len(line.caption);
        if (flash) {
            // Starts the highlight from the full promptText length, not the fitted caption,
            // computed in 64 bits so a long text cannot overflow. It is clamped to -1 before
            // narrowing, and fillScreenRows then clips it to 0.
            const int64_t from = int64_t(x0) - 8 * int64_t(p.promptText.size()) - 1;
            fillScreenRows(ed, int32_t(std::max<int64_t>(from, -1)), kStatusRight - 1,
                           kStatusRow, kStatusRow + 10, 83);
        }
        // While flashing, both texts are drawn in colour 0 over the colour-83 fill. Otherwise the
        // value takes colour 83 and the caption the normal line colour.
        drawText(cv, ed.fonts, line.value, x0, kStatusRow, flash ? 0 : 83);
        drawText(cv, ed.fonts, line.caption, xc, kStatusRow, flash ? 0 : normal);
        return;
    }
    // Without a prompt, the status message is fitted to 479 pixels, using statusPaths as
    // fitMessage's second input.
    const std::string text =
        fitMessage(ed.app.statusText, ed.app.statusPaths, kStatusRoom, monoTextWidth);
    const int32_t x = kStatusRight - 8 * len(text);
    // The fill starts one pixel left of the first glyph and ends one pixel short of the right
    // edge.
    if (flash) fillScreenRows(ed, x - 1, kStatusRight - 1, kStatusRow, kStatusRow + 10, 83);
    drawText(cv, ed.fonts, text, x, kStatusRow, flash ? 0 : normal);
}

void drawTimeOfDay(Editor& ed) {
    // Without a platform object, the default-constructed TimeOfDay is shown.
    const TimeOfDay t = ed.app.platform ? ed.app.platform->timeOfDay() : TimeOfDay{};
    const std::string text = zeroPad(t.hour, 2) + ":" + zeroPad(t.minute, 2) + ":" +
                             zeroPad(t.second, 2);
    // Right-aligned at x 304: "12:34:56" has 8 characters and starts at 304 - 64 = 240.
    drawText(canvasOf(ed), ed.fonts, text, 304 - 8 * len(text), kStatusRow,
             ed.colorSettings.colorUiLine1 + 8);
}

void drawCoordinates(Editor& ed) {
    // Pages whose entry has no coordinates function draw nothing here.
    const auto coordinates = currentPageEntry(ed).coordinates;
    if (!coordinates) return;
    drawText(canvasOf(ed), ed.fonts, coordinates(ed), 8, 69, ed.colorSettings.colorUiLine3 + 9);
}

void drawCounters(Editor& ed) {
    const Canvas cv = canvasOf(ed);
    const int32_t counts[3] = {ed.doc.map().sectorCount, ed.doc.map().wallCount,
                               ed.doc.map().spriteCount};
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t j = 0; j < 2; ++j) {
            // Message numbers run 362..367 in pairs: sectors use 362 and 363, walls 364 and 365,
            // sprites 366 and 367. Both messages of a pair get the same count; the first is drawn
            // in colorUiLine3 + 9 and the second in 83.
            const int32_t n = 362 + 2 * k + j;
            const TextPosition pos = messagePosition(ed.langs, n);
            drawText(cv, ed.fonts, getMessage(n, ed.langs, num(counts[k])), pos.x, pos.y,
                     j == 0 ? ed.colorSettings.colorUiLine3 + 9 : 83);
        }
}

}  // namespace

// Keeps the end of the text behind "...", so the last room - 3 characters survive: "abcdefghij"
// with room 6 becomes "...hij". A room of 3 or less still returns "...".
std::string keepTail(const std::string& text, int32_t room) {
    if (len(text) <= room) return text;
    const int32_t keep = std::max(room - 3, 0);
    return "..." + text.substr(text.size() - size_t(keep));
}

std::string fitTitle(const std::string& title, int32_t room) {
    return keepTail(title, room);
}

// The value ("-" prefixed when negative) is trimmed to 60 first, and the caption gets what is
// left. Above 3 characters it is tail-fitted, from 1 to 3 only dots remain, and at 0 it stays
// empty. A 10-character value with a 70-character caption leaves 50: "..." plus the caption's last
// 47.
PromptLine promptLine(const std::string& input, bool negative, const std::string& caption) {
    PromptLine line;
    line.value = keepTail((negative ? "-" : "") + input, kStatusChars);
    const int32_t room = kStatusChars - len(line.value);
    if (room > 3)
        line.caption = keepTail(caption, room);
    else if (room >= 1)
        line.caption = std::string(size_t(room), '.');
    return line;
}

// Flashes in 125 ms periods, on while the remaining time modulo 125 is below 63. With 400 ms left,
// 400 % 125 = 25 gives on; with 490 left, 115 gives off. Once frameTime passes the mark, the
// stored value becomes -1 and later calls return false.
bool promptFlashPhase(int32_t& caretBlinkTime, int32_t frameTime) {
    const int64_t diff = int64_t(caretBlinkTime) - frameTime;
    const bool on = caretBlinkTime >= 0 && diff % 125 < 63;
    if (caretBlinkTime < frameTime) caretBlinkTime = -1;
    return on;
}

// Drawn only when currentLanguage indexes a loaded language whose pluralRule is at least 1.
void drawKeyboardIndicator(Editor& ed) {
    const Languages& l = ed.langs;
    if (l.currentLanguage >= l.languageCount() || l.languages[l.currentLanguage].pluralRule < 1)
        return;
    // Skin row 472 for the usual picture, 12 rows higher (460) when the Cyrillic keyboard flag is
    // set.
    const int32_t sy = 472 - 12 * (ed.input.cyrillicKeyboard != 0 ? 1 : 0);
    const int32_t shift = ed.colorSettings.guiColor;
    for (int32_t j = 0; j < 12; ++j)
        for (int32_t i = 0; i < 15; ++i) {
            // The outer two pixels of the 15 x 12 picture (rows 0-1 and 10-11, columns 0-1 and
            // 13-14) take the GUI colour shift, and the inner part keeps its skin colours.
            const bool rim = j < 2 || j > 9 || i < 2 || i > 12;
            putScreen(ed, 757 + i, 586 + j, skinAt(ed.skin, 123 + i, sy + j) + (rim ? shift : 0));
        }
}

void drawWindowButtons(Editor& ed) {
    struct Button {
        int32_t widget, x, y, size, sx, sy, hoveredSx, hoveredSy;
    };
    // Each entry gives the widget number, the screen corner, the square size and two skin corners.
    // The hovered picture is chosen when ed.app.hoveredWidget matches the widget, and both
    // pictures get the guiColor shift.
    static constexpr Button kButtons[] = {{kMinimiseWidget, 774, 586, 12, 99, 472, 99, 460},
                                          {kQuitWidget, 786, 586, 12, 111, 472, 111, 460},
                                          {kHistoryWidget, 785, 101, 11, 80, 449, 91, 449}};
    for (const Button& b : kButtons) {
        const bool hovered = ed.app.hoveredWidget == b.widget;
        blitShifted(ed, b.x, b.y, hovered ? b.hoveredSx : b.sx, hovered ? b.hoveredSy : b.sy,
                    b.size, b.size, ed.colorSettings.guiColor);
    }
}

void drawMapTitle(Editor& ed) {
    const bool modified = ed.doc.map().mapModified != MapModifiedState::Unmodified;
    const std::string menuTitles = getMessage(438, ed.langs);
    // Message 351 for a modified map and 352 for an unmodified one, with the map title filled in.
    // The room is 90 characters less the length of message 438, and fitTitle keeps the end of the
    // title.
    const std::string title = fitTitle(
        getMessage(modified ? 351 : 352, ed.langs, ed.doc.file.mapTitle), 90 - len(menuTitles));
    drawText(canvasOf(ed), ed.fonts, title, kTitleRight - 8 * len(title), kTopBarRow,
             modified ? ed.colorSettings.colorUiMt2 : ed.colorSettings.colorUiMt1);
}

void drawStatusArea(Editor& ed) {
    // notePromptOpening must run first, since it sets caretBlinkTime, which promptFlashPhase reads
    // in this same frame.
    notePromptOpening(ed);
    const bool flash = promptFlashPhase(ed.app.caretBlinkTime, ed.input.frameTime);
    drawStatusLine(ed, flash);
    drawTimeOfDay(ed);
    drawCoordinates(ed);
    drawCounters(ed);
}

void drawCornerTexts(Editor& ed) {
    const Canvas cv = canvasOf(ed);
    const DemoState& d = ed.demo;
    // A negative demoFrameIndex means no demo is running. Recording shows the frame index (1301),
    // and playback shows the index and frame count (1302).
    if (d.demoFrameIndex >= 0) {
        const std::string text =
            d.demoRecording ? getMessage(1301, ed.langs, num(d.demoFrameIndex))
                            : getMessage(1302, ed.langs, num(d.demoFrameIndex),
                                         num(d.demoFrameCount));
        // Each corner text is drawn twice, first in colour 0 offset one pixel in each axis, so
        // that the coloured copy drawn next sits on a shadow.
        drawSmallText(cv, ed.fonts, text, 5, 573, 0);
        drawSmallText(cv, ed.fonts, text, 4, 574, d.demoRecording ? 8 : 83);
    }
    // The saved-view hint appears only on the plan view with the bookmark tool on, and only when
    // the current tool's entry does not already show saved views.
    if (ed.bookmarks.bookmarkTool && ed.app.currentPage == Page::PlanView &&
        !currentToolEntry(ed.tool).showsSavedViews) {
        const std::string text = getMessage(1312, ed.langs);
        drawSmallText(cv, ed.fonts, text, 5, 131, 0);
        drawSmallText(cv, ed.fonts, text, 4, 132, ed.colorSettings.colorSavedView);
    }
    if (ed.settings.showFps) {
        const std::string text =
            getMessage(439, ed.langs, num(safeFloor(double(ed.loop.framesPerSecond) + 0.5)));
        const int32_t n = len(text);
        // Right-aligned at x 800, with its shadow one pixel off.
        drawText(cv, ed.fonts, text, 800 - 8 * n, 572, 0);
        drawText(cv, ed.fonts, text, 799 - 8 * n, 573, 83);
    }
    if (ed.settings.showTime) {
        const int32_t t = ed.input.frameTime;
        // Splits the milliseconds of frameTime into h:mm:ss:mmm. For 3723456: hours 1, minutes 62
        // % 60 = 2, seconds 3723 % 60 = 3, milliseconds 456, giving "01:02:03:456".
        const std::string text = zeroPad(t / 3600000, 2) + ":" + zeroPad((t / 60000) % 60, 2) +
                                 ":" + zeroPad((t / 1000) % 60, 2) + ":" + zeroPad(t % 1000, 3);
        const int32_t n = len(text);
        // Centred on x 600: the text is 8n pixels wide and starts 4n to the left, so 12 characters
        // start at 552.
        drawText(cv, ed.fonts, text, 600 - 4 * n, 572, 0);
        drawText(cv, ed.fonts, text, 599 - 4 * n, 573, 83);
    }
}

}  // namespace korvel
