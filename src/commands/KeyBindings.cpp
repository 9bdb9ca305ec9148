/*
 * Turns the mode keys into tool-state changes. Each handler sets the selection mode, the drag kind
 * or the boolean mode, plays a cue and has the chrome rebuild the toolbar; the public functions
 * only unpack the Editor for the two helpers.
 */
#include "commands/KeyBindings.h"

#include "commands/PageCommands.h"
#include "editor/Editor.h"

namespace korvel {

namespace {

// The pull-down menu that shows the drag kinds with their marks.
constexpr uint8_t kEditMenu = 2;

void selectMode(const AppState& app, const Settings& settings, ToolState& tool,
                ChromeEvents& chrome, SelectionMode mode) {
    tool.selectionMode = mode;
    playSound(app, settings, "mode2");
    chrome.toolbarChanged();
}

void dragOrBooleanMode(const AppState& app, const Settings& settings, ToolState& tool,
                       const MenuState& menus, ChromeEvents& chrome, int32_t mode) {
    // In the boolean-target mode the same key picks a boolean mode, and the drag kind keeps its
    // value.
    if (tool.selectionMode == SelectionMode::BooleanTarget) {
        tool.booleanMode = BooleanMode(mode);
    } else {
        tool.dragKind = DragKind(mode);
        // Only the edit menu shows the drag-kind marks, so only that open menu is redrawn.
        if (menus.openMenu == kEditMenu) chrome.openMenuChanged();
    }
    playSound(app, settings, "mode3");
    chrome.toolbarChanged();
}

}  // namespace

void selectionModeKey(Editor& ed, SelectionMode mode) {
    selectMode(ed.app, ed.settings, ed.tool, ed.chrome, mode);
}
void dragOrBooleanModeKey(Editor& ed, int32_t mode) {
    dragOrBooleanMode(ed.app, ed.settings, ed.tool, ed.menus, ed.chrome, mode);
}

void booleanMode4Key(Editor& ed) {
    // Outside the boolean-target mode the key does nothing and plays no cue.
    if (ed.tool.selectionMode != SelectionMode::BooleanTarget) return;
    ed.tool.booleanMode = BooleanMode::Rip;
    playSound(ed.app, ed.settings, "mode3");
    ed.chrome.toolbarChanged();
}

}  // namespace korvel
