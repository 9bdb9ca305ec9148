/*
 * Runs the hovered menu item's command row when it applies, then closes the menu if the row asks.
 */
#include "app/MenuCommands.h"

#include "editor/Editor.h"
#include "commands/CommandTable.h"

namespace korvel {

void runMenuCommand(Editor& ed) {
    const CommandRow* row = findMenuCommand(ed.toolbar.hoveredElement);
    // A missing row or one without a handler leaves the menu as it is.
    if (row == nullptr || !row->hasHandler()) return;
    if (commandApplies(*row, ed)) row->run(ed);
    if (row->menuAfter == MenuAfter::Close) ed.menus.openMenu = 0;
}

}  // namespace korvel
