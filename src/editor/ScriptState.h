// The script editor's state: the list of script files, the current script's name and text, its
// layout on the page, and the last program compiled for a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/ScriptProgram.h"
#include "map/PointBuffers.h"

namespace korvel {

// The script editor's line layout: 75 cells per visual line, room for this many lines.
constexpr int32_t kScriptLayoutColumns = 75;
constexpr int32_t kScriptLayoutLines = 16384;

// Rows the script list of the script editor page shows at once.
constexpr int32_t kScriptListRows = 32;
// The listing's count is 16-bit.
constexpr int32_t kMaxScripts = 32767;

constexpr int32_t kScriptPointBufferSize = kPointBufferSize;
using ScriptPoint = BufferPoint;

// Where the layout entered a visual line: the text position of the line's first character, the
// pen's x there, and whether a carriage return ended the line before (the grammar starts a
// statement again there). colour: the colour the text is drawn in from there, once a drawing
// has gone past the line's start; -1 until then.
struct ScriptLineStart {
    int32_t position = 0;
    int32_t x = 0;
    int32_t colour = -1;
    bool afterReturn = false;
};

struct ScriptState {
    std::string scriptName;                // file stem of the current script
    std::string scriptText;                // its text as the editor holds it
    std::vector<std::string> scriptNames;  // stems of the script files, in name order
    int32_t scriptCount = 0;
    int32_t scriptIndex = 0;  // the current script's entry in scriptNames
    int32_t scriptListTop = 0;
    int32_t scriptCursor = 0;
    int32_t scriptAnchor = 0;
    int32_t scriptLineCount = 0;
    int32_t scriptTopLine = 0;
    int32_t scriptShownLine = 0;
    int32_t scriptUndoAvailable = 0;
    int32_t scriptTextChanged = 0;
    int32_t scriptCaretTime = 0;
    uint8_t scriptOverwrite = 0;
    // Set when a double click selected a word: the text takes no drag until the button is up.
    int32_t scriptDragFlag = 0;
    // frameTime of the last click or drag step in the text: a second click on the caret's own
    // place within 250 ms selects the word.
    int32_t lastClickTime = 0;

    // The undo copy of the text with its cursor and anchor, taken by the first edit after the
    // user placed the cursor with the mouse.
    std::string scriptUndoText;
    int32_t scriptUndoCursor = 0;
    int32_t scriptUndoAnchor = 0;
    // For visual line n and column c, cell n * 75 + c: the 1-based position of the character
    // shown there, which is also the cursor position just after it; -1 empty (see ScriptLayout).
    // Its 4.9 MB are taken when the first text is laid out; until then every cell reads -1.
    std::vector<int32_t> scriptLayout;
    // How many visual lines of scriptLayout the last layout wrote: every line from there on
    // holds -1.
    int32_t scriptLayoutExtent = kScriptLayoutLines;
    // The text the cells were laid out from, and each of its visual lines' start: while the text
    // stays the same and no cell was taken for writing (scriptLayoutCurrent), the text is drawn
    // again from the start nearest to the first shown line without being laid out.
    std::string scriptLaidOutText;
    std::vector<ScriptLineStart> scriptLineStarts;
    uint8_t scriptLayoutCurrent = 0;
    // The text of the value field being edited: the expression evaluator reads it as x.
    std::string exprXText;

    // The last program compiled for a run, and the scratch point buffers scripts use.
    ScriptProgram program;
    ZeroedTable<ScriptPoint> pointBuffer1 =
        ZeroedTable<ScriptPoint>(size_t(kScriptPointBufferSize));
    ZeroedTable<ScriptPoint> pointBuffer2 =
        ZeroedTable<ScriptPoint>(size_t(kScriptPointBufferSize));
    // The user agreed that the next run may empty a modified map.
    uint8_t scriptResetConfirmed = 0;
    // The text was changed since it was last loaded, saved or started empty.
    uint8_t scriptEdited = 0;
    // The script a load waits for while the user is asked about the current one's changes.
    std::string scriptPendingName;
    // How many instructions a run may execute before it is stopped.
    int64_t scriptStepBudget = 2147483647;
};

}  // namespace korvel
