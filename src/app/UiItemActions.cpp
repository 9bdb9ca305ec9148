/*
 * Runs a toolbar slot's action from the command table. commandOfSlot maps the slot to its button's
 * action and that action's command row. pressUiItem acts on rows triggered by a press, and
 * releaseUiItem on rows triggered by a release.
 */
#include "app/UiItemActions.h"

#include "editor/Editor.h"
#include "commands/CommandTable.h"

namespace korvel {

namespace {

const CommandRow* commandOfSlot(const Editor& ed, int32_t slot) {
    // Out-of-range slots and actions with no command row give null.
    if (slot < 0 || slot >= kToolbarSlots) return nullptr;
    return findUiAction(ed.toolbar.toolbarButtons[size_t(slot)].action);
}

}  // namespace

bool pressUiItem(Editor& ed, int32_t slot) {
    const CommandRow* row = commandOfSlot(ed, slot);
    if (row == nullptr || row->uiTrigger != UiTrigger::Press || !row->hasHandler()) return false;
    // When commandApplies refuses, the press still counts as taken and returns true.
    if (commandApplies(*row, ed)) row->run(ed);
    return true;
}

void releaseUiItem(Editor& ed) {
    // Slot 0 did its work at the press.
    const int32_t slot = ed.app.hoveredWidget;
    if (slot < 1) return;
    if (slot > 255) return;
    // Only the actions of the release table act here.
    if (ed.toolbar.toolbarButtons[size_t(slot)].action < kFirstReleaseAction) return;
    const CommandRow* row = commandOfSlot(ed, slot);
    if (row == nullptr || row->uiTrigger != UiTrigger::Release) return;
    if (commandApplies(*row, ed)) row->run(ed);
}

}  // namespace korvel
