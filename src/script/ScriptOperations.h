// The script built-ins that run the editor's map operations and queries: each operation runs
// inside the script's edit, in an edit of its own where a refusal must take back only its own
// changes.
#pragma once

#include "commands/PromptEdit.h"
#include "commands/TextureCommands.h"
#include "editing/DragCommit.h"
#include "editing/tools/DrawingTool.h"
#include "script/ScriptBuiltins.h"

namespace korvel {

struct Editor;
class MapEdit;
struct ViewState;

// What the map operations of a script work with: the polygon tool that the operations making
// sectors feed their outlines to, the mouse edit that selects by area, the map with the prompt
// that a reset settles, the wall alignment's working set and the view a reset centres.
struct MapOperationScene {
    DrawingScene drawing;
    MouseEditing mouse;
    PromptContext prompt;
    WallAlignScene wallAlign;
    ViewState& view;
};
MapOperationScene mapOperationSceneOf(Editor& ed);

// Runs op where it is a map operation or query; false for any other built-in.
bool runMapOperation(const MapOperationScene& scene, MapEdit& run, ScriptOp op,
                     const ScriptOperands& o, ScriptRegisters& r);

}  // namespace korvel
