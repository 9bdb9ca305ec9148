/*
 * Points the help popup at the current tool's topic and restarts it, or closes it when the tool
 * has no topic.
 */
#include "editing/ToolHelp.h"

#include "editing/ToolTable.h"
#include "editor/AppState.h"
#include "views/ToolState.h"

namespace korvel {

void toolToolbarSlot(AppState& app, const ToolState& tool) {
    if (const auto topic = currentToolEntry(tool).helpTopic) {
        app.helpTopic = int32_t(*topic);
        app.helpPopupStep = 0;
    } else {
        app.helpPopupStep = -1;
    }
}

}  // namespace korvel
