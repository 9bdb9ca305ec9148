// The script built-ins that are editor commands: they run the command's row, as its key or
// button does.
#pragma once

#include "script/ScriptKeywords.h"

namespace korvel {

struct CommandRow;
struct Editor;

// The row a built-in runs; null for a built-in that is not a command.
const CommandRow* scriptCommandRow(ScriptOp op);

// Runs the built-in's command where op is one; false for any other built-in.
bool runCommandBuiltin(Editor& ed, ScriptOp op);

}  // namespace korvel
