// The pieces of the page mouse: the pointer of this frame, the generic scroll bar and the pages'
// own hit areas.
#pragma once

#include <cstdint>

namespace korvel {

struct AppState;
struct DispatchState;
struct Editor;
struct InputState;
struct RecordEditorState;
struct ListScrollBar;
struct PropertyColumns;

// The left button and the pointer this frame. A press: down now and up in the frame before; a
// repeat: the first press or an auto-repeat of the held button.
struct Pointer {
    int32_t x = 0, y = 0;
    bool held = false, wasHeld = false, repeat = false, shift = false;
    bool press() const { return held && !wasHeld; }
};
Pointer pointerOf(const InputState& input, const DispatchState& dispatch);

// A scroll bar's thumb: its length and the run left for it to move in.
struct ThumbGeometry {
    int64_t length = 0, freeRun = 0;
};
ThumbGeometry thumbGeometry(int64_t length, int64_t total, int64_t visible);

struct ScrollBarGeometry {
    int32_t x = 0, y = 0, length = 0, visible = 0;
    bool vertical = true;
    int32_t id = 0;  // the down (or right) arrow; id + 1 the other arrow, id + 2 the thumb
};
// One frame of a table scroll bar over a list of `total` rows shown from `position`: the arrows
// and the thumb grabbed into `hovered` (with the grab offset), the steps on repeats and the
// thumb drag. Returns the new position; `dirty` is set when the list must be drawn again.
int32_t genericScrollBar(const ScrollBarGeometry& bar, int32_t total, int32_t position,
                         const Pointer& p, int32_t& hovered, int32_t& grab, bool& dirty);

// floor(v) kept within lo..hi, whatever v is (a drag far past the end of its bar).
int64_t floorWithin(double v, int64_t lo, int64_t hi);

// What the pages' hit areas share: a pointer inside a box (x1..x2, y1..y2, edges included), a
// check box's flag switched, a cue through the editor's calls.
bool pointerIn(const Pointer& p, int64_t x1, int64_t x2, int64_t y1, int64_t y2);
void toggleFlag(uint8_t& b);
void pageCue(Editor& ed, const char* name);

// The record rows of the record editor, the search page and the array tool: where the value
// columns, the spin arrows and the flag-bit boxes lie, and what a drag on a spin arrow writes.
struct RowColumns {
    int32_t top = 512, rows = 0;
    int32_t value1 = 0, value2 = -1;  // left edges of the value columns; -1 none
    int32_t bits = -1;                // left edge of the flag-bit boxes; -1 none
    int32_t focus1 = 0, focus2 = 0;   // value-field ids of row 0
    int32_t spinBase = 0;             // spin id of row 0 in column 1; column 2 adds 30
    int32_t kind = -1;                // record kind: 0 sectors, 1 walls, 2 sprites
    // The values and deltas the spins write; none: the plain `steps` (the array tool's).
    PropertyColumns* columns = nullptr;
    int32_t* steps = nullptr;
    // The record editor: a press drops the focus first, and a spun stat row clears its marks.
    bool statBits = false;
    // The search page: a spun delta clears its keep mark.
    bool keepFlags = false;
};
// The focus and the spins of the rows; false when the page shows no rows.
bool recordRowsMouse(AppState& app, const Pointer& p, const RowColumns& c);
// A press on the record editor's flag-bit boxes: Shift marks the bit as differing, else the bit
// is switched.
void flagBitBox(RecordEditorState& re, const RowColumns& c, const Pointer& p);

// The list bars take their hits and drags from the thumb as it is drawn; the moves are the
// repeats on the arrows and the thumb drag, and return the new top.
void listBarHits(AppState& app, DispatchState& dispatch, const Pointer& p, const ListScrollBar& b,
                 int32_t thumbId, int32_t total, int32_t top);
int32_t listBarMoves(const AppState& app, const DispatchState& dispatch, const Pointer& p,
                     const ListScrollBar& b, int32_t thumbId, int32_t total, int32_t top);

}  // namespace korvel
