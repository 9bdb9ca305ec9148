// The script built-ins that run the editor's map operations and queries: each operation runs
// inside the script's edit, in an edit of its own where a refusal must take back only its own
// changes.
#pragma once

#include "script/ScriptBuiltins.h"

namespace korvel {

struct Editor;
class MapEdit;

// Runs op where it is a map operation or query; false for any other built-in.
bool runMapOperation(Editor& ed, MapEdit& run, ScriptOp op, const ScriptOperands& o,
                     ScriptRegisters& r);

}  // namespace korvel
