// The tool table: for each plan-view tool, what a press of the primary action does while it is
// the current tool, so that no caller needs to know which tools there are.
#pragma once

#include "views/Tool.h"

namespace korvel {

struct Editor;

struct ToolEntry {
    Tool tool = Tool::Idle;
    // One press at the hit point; none: the press changes nothing.
    void (*press)(Editor&) = nullptr;
    // The press is the whole action: the step that ends every other press does not follow.
    bool endsAction = false;
    // The tool's own keys, tried in the key chain before the command rows: whether they took
    // the frame's keys (the rest of the chain then stands aside); none: the tool has no keys.
    bool (*keys)(Editor&) = nullptr;
};

// The entry of a tool; for a value that names no tool, an entry with nothing to run.
const ToolEntry& toolEntry(Tool tool);

}  // namespace korvel
