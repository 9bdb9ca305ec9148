// The help popup of the current tool.
#pragma once

namespace korvel {

struct AppState;
struct ToolState;

// Opens the current tool's help popup afresh on its row's topic; with no tool, or a tool
// without a topic, the popup closes.
void toolToolbarSlot(AppState& app, const ToolState& tool);

}  // namespace korvel
