/*
 * Holds the mouse pieces the pages share: a box test for the pointer, check box toggling, sound
 * cues, the record rows' focus and spin drags, the flag-bit boxes and the list scroll bars. State
 * is kept in AppState: hoveredWidget holds the held widget's id, focusedField the focused value
 * box and dragStartMouseY the spin anchor. DispatchState.panelDragMouseX carries the list thumb's
 * grab offset. The hit functions claim hoveredWidget only while it is 0, so the first claim in a
 * frame holds. The spin drag and listBarMoves then act on that claim while the button stays held.
 */
#include "pages/PageMouse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Mainm.h"
#include "commands/AttributeCommands.h"
#include "commands/PageCommands.h"
#include "commands/SideViewCommands.h"
#include "commands/SlopeAngleCommands.h"
#include "editor/Editor.h"
#include "editor/Sound.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "pages/ListScrollBar.h"
#include "ui/ColorSettings.h"
#include "ui/Languages.h"

namespace korvel {

bool pointerIn(const Pointer& p, int64_t x1, int64_t x2, int64_t y1, int64_t y2) {
    return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
}

void toggleFlag(uint8_t& b) {
    b = uint8_t(b == 0 ? 1 : 0);
}

void pageCue(Editor& ed, const char* name) {
    // The sound is played only if the editor has a playSound call set.
    if (ed.calls.playSound) ed.calls.playSound(ed, name, kCueFlags);
}

namespace {

// Keeps the low 32 bits: 2^31 becomes -2^31, so a far drag wraps around instead of overflowing a
// signed int.
int32_t wrap32(int64_t v) {
    return int32_t(uint32_t(uint64_t(v)));
}


// The row under the pointer, or -1.
int32_t rowAt(const RowColumns& c, int32_t y) {
    // Rows are 16 pixels apart, going down from the top; with top = 512, row 0 covers y = 509..524
    // (d = 0..15) and row 1 covers y = 493..508. A pointer above row 0 or below the last row gives
    // -1.
    const int64_t d = int64_t(c.top) + 12 - y;
    if (d < 0) return -1;
    const int64_t r = d / 16;
    return r < c.rows ? int32_t(r) : -1;
}

// The stat row and the first mark of the flag-bit boxes of a record-editor kind.
struct StatRow {
    int32_t row, firstMark;
};
StatRow statRowOf(const RecordEditorState& re, int32_t kind) {
    // For sectors, row 11 with marks from 16 is used when the stat panel shows the floor, else row
    // 3; walls use row 5; any other kind uses row 3.
    if (kind == 0) return re.statPanelShowsFloor != 0 ? StatRow{11, 16} : StatRow{3, 0};
    return kind == 1 ? StatRow{5, 0} : StatRow{3, 0};
}

void recomputeDiffering(PropertyColumns& pc, const StatRow& s) {
    // A row's differing state is only ever cleared here, once none of its 16 marks remains set;
    // any state other than 1 is left as it is.
    if (pc.propertyState[size_t(s.row)] != 1) return;
    bool any = false;
    for (int32_t k = 0; k < 16; ++k) any = any || pc.propertyStatBits[size_t(s.firstMark + k)] != 0;
    pc.propertyState[size_t(s.row)] = any ? 1 : 0;
}

void spinDrag(AppState& app, const RowColumns& c, const Pointer& p) {
    const int32_t id = app.hoveredWidget;
    // Ids spinBase..spinBase + 29 are column 1's spins and the next 30 are column 2's; column 2 is
    // ignored when the page has no second column.
    int32_t row = id - c.spinBase;
    const bool second = row >= 30;
    if (second) row -= 30;
    if (row < 0 || row >= c.rows || (second && c.value2 < 0)) return;
    PropertyColumns* cols = c.columns;
    int32_t* value = nullptr;
    if (cols == nullptr) value = &c.steps[size_t(row)];
    else value = second ? &cols->propertyDeltas[size_t(row)] : &cols->propertyValues[size_t(row)];
    // On the first frame of the hold, the anchor is set so the value does not jump: with a value
    // of 10 and a press at y = 300, the anchor is 290, and y = 305 later gives 15.
    if (!p.wasHeld) {
        app.dragStartMouseY = wrap32(int64_t(p.y) - *value);
        return;
    }
    *value = wrap32(int64_t(p.y) - app.dragStartMouseY);
    if (cols == nullptr) return;
    // Spinning a value clears the row's differing state, and on a stat row also its 16 bit marks
    // (for sectors, row 11's marks start at 16).
    if (!second) {
        cols->propertyState[size_t(row)] = 0;
        if (c.statBits) {
            const bool statRow = (c.kind == 0 && (row == 3 || row == 11)) ||
                                 (c.kind == 1 && row == 5) || (c.kind == 2 && row == 3);
            if (statRow) {
                const size_t first = c.kind == 0 && row == 11 ? 16 : 0;
                std::fill_n(cols->propertyStatBits.begin() + ptrdiff_t(first), 16, uint8_t(0));
            }
        }
    } else if (c.keepFlags) {
        cols->propertyKeep[size_t(row)] = 0;
    }
}

}  // namespace

void flagBitBox(RecordEditorState& re, const RowColumns& c, const Pointer& p) {
    // Boxes are 14 pixels wide at x = c.bits; box k spans y = 512 - 20k to 525 - 20k, so k = 0 is
    // at 512..525 and k = 15 at 212..225, with no two boxes overlapping.
    if (c.bits < 0 || p.x < c.bits || p.x > c.bits + 13) return;
    for (int32_t k = 0; k < 16; ++k) {
        if (p.y < 512 - 20 * k || p.y > 525 - 20 * k) continue;
        PropertyColumns& pc = re;
        const StatRow s = statRowOf(re, c.kind);
        uint8_t& mark = pc.propertyStatBits[size_t(s.firstMark + k)];
        if (p.shift) {
            toggleFlag(mark);
            if (mark != 0) pc.propertyState[size_t(s.row)] = 1;
            else recomputeDiffering(pc, s);
        } else {
            int32_t& v = pc.propertyValues[size_t(s.row)];
            // The bit is flipped in unsigned arithmetic, and the bit's mark is then cleared
            // because the value now holds a definite bit.
            v = int32_t(uint32_t(v) ^ (uint32_t(1) << k));
            mark = 0;
            recomputeDiffering(pc, s);
        }
    }
}

bool recordRowsMouse(AppState& app, const Pointer& p, const RowColumns& c) {
    if (c.rows == 0) return false;
    const int32_t row = rowAt(c, p.y);
    // A spin arrow is the 15-pixel strip just right of its 95-pixel value box; where the two
    // columns' strips overlap, the second column wins.
    if (p.held && app.hoveredWidget == 0 && row >= 0) {
        if (p.x >= c.value1 + 95 && p.x <= c.value1 + 109) app.hoveredWidget = c.spinBase + row;
        if (c.value2 >= 0 && p.x >= c.value2 + 95 && p.x <= c.value2 + 109)
            app.hoveredWidget = c.spinBase + 30 + row;
    }
    if (p.press()) {
        // Only the record editor drops the focus on any press, so a press outside the boxes leaves
        // no focus there.
        if (c.statBits) app.focusedField = -1;
        if (row >= 0 && p.x >= c.value1 && p.x <= c.value1 + 94) app.focusedField = c.focus1 + row;
        if (row >= 0 && c.value2 >= 0 && p.x >= c.value2 && p.x <= c.value2 + 94)
            app.focusedField = c.focus2 + row;
    }
    // The held spin keeps the drag going after the pointer leaves the arrow, for as long as
    // hoveredWidget stays in the 60 spin ids.
    if (p.held && app.hoveredWidget >= c.spinBase && app.hoveredWidget < c.spinBase + 60)
        spinDrag(app, c, p);
    return true;
}

void listBarHits(AppState& app, DispatchState& dispatch, const Pointer& p, const ListScrollBar& b,
                 int32_t thumbId, int32_t total, int32_t top) {
    // A list that fits its visible rows takes no hits.
    if (!p.held || app.hoveredWidget != 0 || total <= b.visible) return;
    if (p.x < b.x || p.x > b.x + 14) return;
    if (p.y >= b.lowerArrowY && p.y <= b.lowerArrowY + 14) app.hoveredWidget = b.lowerId;
    if (p.y >= b.upperArrowY && p.y <= b.upperArrowY + 14) app.hoveredWidget = b.upperId;
    // The thumb is grabbed only on a press that hit neither arrow; the grab offset from the
    // thumb's start is kept in panelDragMouseX.
    if (!p.press() || app.hoveredWidget != 0) return;
    const ThumbSpan th = listThumb(b, total, top);
    const int64_t from = int64_t(b.base) + th.position;
    if (p.y >= from && p.y <= from + th.length) {
        app.hoveredWidget = thumbId;
        dispatch.panelDragMouseX = clamp32(int64_t(p.y) - from);
    }
}

int32_t listBarMoves(const AppState& app, const DispatchState& dispatch, const Pointer& p,
                     const ListScrollBar& b, int32_t thumbId, int32_t total, int32_t top) {
    const int64_t maxTop = std::max<int64_t>(int64_t(total) - b.visible, 0);
    int64_t t = top;
    // Repeats step one row at a time, held within 0..maxTop.
    if (p.repeat && app.hoveredWidget == b.lowerId) t = std::min<int64_t>(t + 1, maxTop);
    if (p.repeat && app.hoveredWidget == b.upperId) t = std::max<int64_t>(t - 1, 0);
    if (app.hoveredWidget == thumbId && total > b.visible) {
        // The drawn position is L - K - top L / total: inverted to the nearest top.
        const double L = b.trackLength;
        const ThumbSpan th = listThumb(b, total, 0);
        const double pos = double(int64_t(p.y) - dispatch.panelDragMouseX - b.base);
        // Adding 0.5 before the floor rounds to the nearest row. With L = 200, a thumb of 20,
        // total = 100 and pos = 90, (200 - 20 - 90) * 100 / 200 + 0.5 = 45.5 gives top 45, which
        // is drawn back at 200 - 20 - 45 * 200 / 100 = 90.
        t = floorWithin((L - th.length - pos) * double(total) / L + 0.5, 0, maxTop);
    }
    return int32_t(t);
}

}  // namespace korvel
