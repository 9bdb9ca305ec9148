#include "commands/PrimaryAction.h"

#include "commands/OtherToolActions.h"
#include "editing/DrawingTool.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"

namespace korvel {

void hitSpace(Editor& ed) {
    if (ed.app.currentPage != Page::PlanView) {
        pressOnOtherPage(ed);
        endPrimaryAction(ed);
        return;
    }
    if (ed.overlays.toolPreviewDegenerate != 0) return;
    const Tool tool = ed.tool.currentTool;
    if (tool == Tool::Idle || tool == Tool::DrawPolygon) {
        if (pressDrawingTool(ed).returnsAtOnce) return;
    } else {
        const ToolEntry& entry = toolEntry(tool);
        if (entry.press) entry.press(ed);
        if (entry.endsAction) return;
    }
    endPrimaryAction(ed);
}

void runToolAction(Editor& ed) {
    if (ed.app.currentPage == Page::PlanView) hitSpace(ed);
}

void closeDrawnPolygon(Editor& ed) {
    closeDrawnPolygonWith(ed, hitSpace);
}

}  // namespace korvel
