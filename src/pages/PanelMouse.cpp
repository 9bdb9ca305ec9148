/*
 * Turns the pointer into widget actions on the panel pages. pointerOf samples the mouse and key
 * state into a Pointer. panelWidgetsMouse first runs the press pass over radio buttons, check
 * boxes, value fields and push buttons. It then drives each visible scroll bar through
 * genericScrollBar and hands the new position to the source's scroll hook. Between frames,
 * AppState's hoveredWidget keeps the pressed arrow or thumb (id, id + 1, id + 2) or the push
 * button awaiting release. The dispatch's panelDragMouseX keeps the grab offset inside the thumb.
 */
#include "pages/PanelMouse.h"

#include <algorithm>
#include <cmath>

#include "base/Mainm.h"
#include "commands/PageCommands.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "editor/PanelWidgets.h"
#include "editor/Sound.h"
#include "pages/MessageBox.h"
#include "pages/PageMouse.h"
#include "pages/RecordRows.h"
#include "ui/ColorSettings.h"

namespace korvel {

namespace {

// Both bounds are inclusive, so a 14-pixel box at x spans x..x + 13.
bool inside(const Pointer& p, int64_t x1, int64_t x2, int64_t y1, int64_t y2) {
    return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
}

// A choice writes its group's setting when it changes it; what else a change does is the group's.
void applyRadio(Pages& pages, Settings& settings, CursorState& cursor, AppState& app,
                ChromeEvents& chrome, int32_t code) {
    // A code outside every group is ignored. The value is the code's offset from the group's first
    // code, so with first 34, code 35 gives choice 1.
    const PageRadioGroup* g = pageRadioGroupOf(code);
    if (g == nullptr) return;
    const int32_t value = code - g->first;
    // Pressing the choice already set writes nothing and skips the group's changed hook.
    if (g->value(pages, settings) == value) return;
    g->write(pages, settings, value);
    if (g->changed) g->changed(app, cursor, chrome);
}

// The widget tables' pass on a press: radio buttons, check boxes, value-field focus (the last
// match wins, a press elsewhere clears it) and the push buttons, whose release acts.
void widgetPress(const PanelWidgetMouse& m, const Pointer& p) {
    const WidgetState& w = m.widgets;
    // Each table's count is clamped to its capacity before the loop. Every matching radio button
    // is applied, not just the first.
    for (int32_t i = 0; i < std::min(w.radioButtonCount, kRadioButtonCapacity); ++i) {
        const WidgetRadioButton& r = w.radioButtons[i];
        if (radioButtonVisible(m.widgets, m.app, m.pages, i) &&
            inside(p, r.x, int64_t(r.x) + 13, r.y, int64_t(r.y) + 13))
            applyRadio(m.pages, m.settings, m.cursor, m.app, m.chrome, r.choice);
    }
    for (int32_t i = 0; i < std::min(w.checkBoxCount, kCheckBoxCapacity); ++i) {
        const WidgetCheckBox& c = w.checkBoxes[i];
        if (!checkBoxVisible(m.widgets, m.app, m.pages, i) ||
            !inside(p, c.x, int64_t(c.x) + 13, c.y, int64_t(c.y) + 13))
            continue;
        // A setting with no byte is skipped. Otherwise the press flips the byte between 0 and 1.
        if (uint8_t* b = checkBoxByte(m.pages, m.settings, m.view, c.setting))
            *b = uint8_t(1 - *b);
    }
    // Focus is cleared before the scan. A press outside every field therefore leaves -1, and of
    // overlapping fields the last in the table keeps it.
    m.app.focusedField = -1;
    for (int32_t i = 0; i < std::min(w.valueFieldCount, kValueFieldCapacity); ++i) {
        const WidgetValueField& f = w.valueFields[i];
        if (valueFieldVisible(m.widgets, m.app, m.pages, i) &&
            inside(p, f.x, int64_t(f.x) + 94, f.y, int64_t(f.y) + 14))
            m.app.focusedField = f.id;
    }
    // A push button only records its id here and acts on release. A button disabled by the demo
    // state cannot take the id.
    for (int32_t i = 0; i < std::min(w.pushButtonCount, kPushButtonCapacity); ++i) {
        const WidgetPushButton& b = w.pushButtons[size_t(i)];
        if (pushButtonVisible(m.widgets, m.app, m.pages, i) &&
            pushButtonEnabled(m.widgets, m.demo, i) && inside(p, b.x1, b.x2, b.y1, b.y2))
            m.app.hoveredWidget = b.id;
    }
}

}  // namespace

// held and wasHeld are read from the sign of two key-state entries, where negative means down.
// repeat comes from the pressed flags.
Pointer pointerOf(const InputState& input, const DispatchState& dispatch) {
    Pointer p;
    p.x = input.mouseX;
    p.y = input.mouseY;
    p.held = input.keyStates[1] < 0;
    p.wasHeld = input.keyStates[257] < 0;
    p.repeat = input.keyPressed[1] != 0;
    p.shift = dispatch.shiftHeld != 0;
    return p;
}

// A NaN fails the first test and yields lo. Values at or above hi return hi before flooring, so
// the cast never sees an out-of-range double. For example, 3.7 within 0..10 gives 3.
int64_t floorWithin(double v, int64_t lo, int64_t hi) {
    if (!(v >= double(lo))) return lo;
    if (v >= double(hi)) return hi;
    return std::clamp<int64_t>(int64_t(std::floor(v)), lo, hi);
}

// The thumb's run is the bar's length less 30, the two 15-pixel arrow ends. The thumb's length is
// that run times visible/total, rounded. For length 200, total 100 and visible 25: the run is 170
// and the thumb is 43, leaving a free run of 127.
ThumbGeometry thumbGeometry(int64_t length, int64_t total, int64_t visible) {
    ThumbGeometry g;
    if (total <= 0 || visible <= 0) return g;
    const double run = double(length) - 30.0;
    g.length = safeFloor(run / (double(total) / double(visible)) + 0.5);
    g.freeRun = int64_t(length) - 30 - g.length;
    return g;
}

int32_t genericScrollBar(const ScrollBarGeometry& bar, int32_t total, int32_t position,
                         const Pointer& p, int32_t& hovered, int32_t& grab, bool& dirty) {
    // M is the largest first row the bar can reach. A list no longer than its view gives M <= 0,
    // and then no arrow or thumb can be picked up.
    const int64_t L = bar.length, M = int64_t(total) - bar.visible;
    const int64_t x = bar.x, y = bar.y, id = bar.id;
    int64_t s = position;
    const ThumbGeometry g = thumbGeometry(L, total, bar.visible);
    const int64_t K = g.length, F = g.freeRun;
    if (p.held && hovered == 0 && M > 0) {
        // The arrow at the end the thumb moves toward as the position grows gets id, and the other
        // gets id + 1. Vertically that end is y, because the thumb's offset counts down from the
        // far end of the run.
        if (bar.vertical && p.x >= x && p.x <= x + 14) {
            if (p.y >= y && p.y <= y + 14) hovered = int32_t(id);
            if (p.y >= y + L - 14 && p.y <= y + L) hovered = int32_t(id + 1);
        } else if (!bar.vertical && p.y >= y && p.y <= y + 14) {
            if (p.x >= x && p.x <= x + 14) hovered = int32_t(id + 1);
            if (p.x >= x + L - 14 && p.x <= x + L) hovered = int32_t(id);
        }
        // The thumb is only grabbed on a fresh press that missed both arrows. With F 127, M 75 and
        // position 0, the vertical offset is 127, so the thumb spans y + 142..y + 185.
        if (p.press() && hovered == 0) {
            const double sm = double(std::clamp<int64_t>(s, 0, M));
            if (bar.vertical && p.x >= x && p.x <= x + 14) {
                const int64_t O = safeFloor(double(F) - sm * double(F) / double(M) + 0.5);
                if (p.y >= y + 15 + O && p.y <= y + 15 + O + K) {
                    hovered = int32_t(id + 2);
                    // The grab is how far into the thumb the press landed. Dragging keeps that
                    // offset, so the thumb does not jump to the pointer.
                    grab = int32_t(std::clamp<int64_t>(p.y - O - y - 15, INT32_MIN, INT32_MAX));
                }
            } else if (!bar.vertical && p.y >= y && p.y <= y + 14) {
                const int64_t O = safeFloor(double(F) * sm / double(M) + 0.5);
                if (p.x >= x + 15 + O && p.x <= x + 15 + O + K) {
                    hovered = int32_t(id + 2);
                    grab = int32_t(std::clamp<int64_t>(p.x - O - x - 15, INT32_MIN, INT32_MAX));
                }
            }
        }
    }
    // An arrow moves one row per repeat event, clamped to 0..M.
    if (p.repeat) {
        if (hovered == id) s = std::min<int64_t>(s + 1, M), dirty = true;
        if (hovered == id + 1) s = std::max<int64_t>(s - 1, 0), dirty = true;
    }
    if (hovered == id + 2) {
        // A thumb that fills its whole run has no position to give.
        if (F > 0 && M > 0) {
            if (bar.vertical) {
                // This inverts the offset formula. With F 127, M 75 and grab 10, a pointer at y +
                // 88 gives O 63 and position floor(64·75/127 + 0.5) = 38.
                const int64_t O = int64_t(p.y) - y - grab - 15;
                s = floorWithin(double(F - O) * double(M) / double(F) + 0.5, 0, M);
            } else {
                const int64_t O = int64_t(p.x) - grab - x - 15;
                s = floorWithin(double(M) * double(O) / double(F) + 0.5, 0, M);
            }
            s = std::clamp<int64_t>(s, 0, M);
        }
        // A grabbed thumb marks the bar dirty on every frame, even when it cannot move.
        dirty = true;
    }
    return int32_t(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

PanelWidgetMouse panelWidgetMouseOf(Editor& ed) {
    return {ed.widgets, ed.app,  ed.pages,    ed.settings, ed.cursor,
            ed.view,    ed.demo, ed.dispatch, ed.chrome};
}

void panelWidgetsMouse(const PanelWidgetMouse& m, const Pointer& p) {
    if (int32_t(m.app.currentPage) < 2) return;  // the map views have no panel widgets
    if (p.press()) widgetPress(m, p);
    const WidgetState& w = m.widgets;
    for (int32_t i = 0; i < std::min(w.scrollBarCount, kScrollBarCapacity); ++i) {
        if (!scrollBarVisible(m.widgets, m.app, m.pages, i)) continue;
        const WidgetScrollBar& sb = w.scrollBars[i];
        // Bit 0 of the flags chooses a vertical bar.
        const ScrollBarGeometry bar{sb.x, sb.y, sb.length, sb.visible, (sb.flags & 1) != 0, sb.id};
        const ScrollRange range = scrollRangeOf(m.pages, m.demo, sb.source);
        bool dirty = false;
        const int32_t after =
            genericScrollBar(bar, range.total, range.first, p, m.app.hoveredWidget,
                             m.dispatch.panelDragMouseX, dirty);
        // Movement of any bar sets the report list's dirty flag.
        if (dirty) m.pages.problemList.problemListDirty = 1;
        const PageScrollBar* list = pageScrollBarOf(sb.source);
        // The new position reaches the page only through the source's scroll hook. A source
        // without one keeps its position.
        if (list != nullptr && list->scroll != nullptr) list->scroll(m.pages, after);
    }
}

}  // namespace korvel
