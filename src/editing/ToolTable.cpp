/*
 * Runs a tool row's press and switches tools in step with the help popup. Arming records the tool,
 * its row's help topic when the row names one (otherwise the old topic stays), and the popup step.
 * Putting away and cancelling both return to Idle with popup step -1.
 */
#include "editing/ToolTable.h"

#include "editor/Editor.h"

namespace korvel {

AfterPress ToolPress::operator()(Editor& ed) const {
    if (telling_ != nullptr) return telling_(ed);
    if (plain_ != nullptr) plain_(ed);
    return AfterPress::EndingStep;
}

const ToolEntry& currentToolEntry(const ToolState& tool) {
    return toolEntry(tool.currentTool);
}

void armTool(ToolState& tool, AppState& app, Tool armed, int32_t popupStep) {
    tool.currentTool = armed;
    if (const auto topic = toolEntry(armed).helpTopic) app.helpTopic = int32_t(*topic);
    app.helpPopupStep = popupStep;
}

void putToolAway(ToolState& tool, AppState& app) {
    tool.currentTool = Tool::Idle;
    app.helpPopupStep = -1;
}

bool cancelCurrentTool(Editor& ed) {
    const ToolEntry& entry = currentToolEntry(ed.tool);
    // An idle row has nothing to give up: tool and popup stay as they are and the call reports
    // false.
    if (entry.idle) return false;
    if (entry.cancel) entry.cancel(ed);
    putToolAway(ed.tool, ed.app);
    return true;
}

bool toolChanged(const ToolState& tool) {
    return tool.currentTool != tool.previousTool;
}

}  // namespace korvel
