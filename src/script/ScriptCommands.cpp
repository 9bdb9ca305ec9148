#include "script/ScriptCommands.h"

#include <array>

#include "editor/Editor.h"
#include "commands/CommandTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/ToolPreviews.h"
#include "editing/ToolTable.h"
#include "geometry/LoopCopies.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorOrder.h"
#include "geometry/SkyAndSpriteTools.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/TransformTools.h"
#include "map/MapClipboard.h"
#include "map/MapEdit.h"
#include "views/ToolPreview.h"

namespace korvel {

namespace {

// A tool that works from its preview must see the points the script set; no tool and the
// polygon tool press without one.
void refreshToolPreview(const PreviewScene& scene) {
    const ToolEntry& entry = currentToolEntry(scene.mouse.tool);
    if (!entry.idle && !entry.drawsPolygon) buildToolPreview(scene);
}

}  // namespace

const CommandRow* scriptCommandRow(ScriptOp op) {
    // Looked up once: the interpreter asks for every instruction that reaches the editor.
    static const auto rows = [] {
        std::array<const CommandRow*, kScriptOpcodeCount> at{};
        for (int32_t code = 0; code < kScriptOpcodeCount; ++code)
            at[size_t(code)] = findCommandByScriptWord(scriptOpWord(ScriptOp(code)));
        return at;
    }();
    return rows[size_t(op)];
}

bool runCommandBuiltin(Editor& ed, MapEdit& run, ScriptOp op) {
    const CommandRow* row = scriptCommandRow(op);
    if (row == nullptr) return false;
    if (row->scriptBody != nullptr) {
        row->scriptBody(ed, run);
        return true;
    }
    const bool primaryAction = op == ScriptOp::HitSpace;
    if (primaryAction) refreshToolPreview(previewSceneOf(ed));
    runCommand(ed, row->id);
    if (primaryAction) refreshToolPreview(previewSceneOf(ed));
    return true;
}

void selectOppositeWallsInScript(Editor&, MapEdit& run) {
    selectOppositeWalls(run.map());
}

void resetSpriteOffsetsInScript(Editor&, MapEdit& run) {
    resetSpriteOffsets(run.map());
}

void compensateSpriteOffsetsInScript(Editor& ed, MapEdit& run) {
    compensateSpriteOffsets(run.map(), ed.tiles.tileAnims);
}

void equalizeCeilingHeightsInScript(Editor&, MapEdit& run) {
    equalizeCeilingHeights(run.map());
}

void joinSelectedSectorsInScript(Editor& ed, MapEdit& run) {
    DrawingToolFeed feed(drawingSceneOf(ed), run);
    joinSelectedSectors(run.map(), run.events(), feed);
}

void mirrorSelByZInScript(Editor& ed, MapEdit& run) {
    mirrorSelByZ(run.map(), ed.tiles.tileHeights);
}

void findStartSectorInScript(Editor&, MapEdit& run) {
    updateStartPosSectnum(run.map());
}

void swapClipboardInScript(Editor& ed, MapEdit& run) {
    swapClipboard(run.map(), ed.doc.clipboard);
}

// Its renumbering is reported through an edit of its own inside the run, as the other reorders
// of a script are.
void makeSelectedWallsFirstInScript(Editor& ed, MapEdit& run) {
    MapEdit edit(ed.doc, EditUndo::None);
    makeSelectedWallsFirst(run.map(), edit.events());
    edit.commit();
}

}  // namespace korvel
