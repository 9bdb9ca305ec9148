#include "editing/ToolHelp.h"

#include "editor/AppState.h"
#include "views/ToolState.h"

namespace korvel {

void toolToolbarSlot(AppState& app, const ToolState& tool) {
    const auto slot = int32_t(tool.currentTool);
    if (slot >= 1 && slot <= 21) {
        app.helpTopic = slot + 1;
        app.helpPopupStep = 0;
    } else if (slot >= 22 && slot <= 35) {
        app.helpTopic = slot + 2;
        app.helpPopupStep = 0;
    } else {
        app.helpPopupStep = -1;
    }
}

}  // namespace korvel
