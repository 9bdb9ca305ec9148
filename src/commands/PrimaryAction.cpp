#include "commands/PrimaryAction.h"

#include <algorithm>

#include "commands/PromptEdit.h"
#include "commands/ValuePrompt.h"
#include "editing/tools/DrawingTool.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "commands/CommandTargets.h"
#include "editor/PageTable.h"
#include "editor/PanelWidgets.h"

namespace korvel {

namespace {

// A shown widget field, or a row the page draws itself (the record editor's and the search
// page's columns), has the focus.
bool valueFieldFocused(const Editor& ed) {
    const WidgetState& w = ed.widgets;
    const int32_t focus = ed.app.focusedField;
    if (focus < 0) return false;
    for (int32_t i = 0; i < std::min(w.valueFieldCount, kValueFieldCapacity); ++i)
        if (w.valueFields[i].id == focus && valueFieldVisible(w, ed.app, ed.pages, i)) return true;
    const auto fields = currentPageEntry(ed).fields;
    if (!fields) return false;
    for (const PageField& f : fields()) {
        const int64_t row = int64_t(focus) - int64_t(f.id);
        if (row >= 0 && row < f.rows && f.drawn) return f.drawn(ed.pages, int32_t(row));
    }
    return false;
}

// Space on a page other than the plan view.
void pressOnOtherPage(Editor& ed) {
    if (const auto press = currentPageEntry(ed).press) press(ed);
}

// After every press: the calculator opens while a value field has the focus.
void endPrimaryAction(Editor& ed) {
    if (valueFieldFocused(ed)) openCalculatorPrompt(promptOf(ed));
}

}  // namespace

void hitSpace(Editor& ed) {
    if (!onPlanView(ed.app)) {
        pressOnOtherPage(ed);
        endPrimaryAction(ed);
        return;
    }
    if (ed.overlays.toolPreviewDegenerate != 0) return;
    const ToolEntry& entry = currentToolEntry(ed.tool);
    if (entry.press(ed) == AfterPress::Nothing || entry.endsAction) return;
    endPrimaryAction(ed);
}

void closeDrawnPolygon(Editor& ed) {
    closeDrawnPolygonWith(drawingSceneOf(ed), [&ed] { hitSpace(ed); });
}

}  // namespace korvel
