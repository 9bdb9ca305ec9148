/*
 * Checks that each command's menu item and toolbar button come out enabled or greyed for a given
 * editor state. Each table row builds a fresh CommandRig and applies its setup. It then reads the
 * menu flag by painting the menu that holds the code. For rows with a button, it also reads the
 * enabled flag of the shown button for that action. Flags are read only after a paint, so both
 * helpers paint before they look.
 */
#include "commands/EnablingRules.h"

#include <gtest/gtest.h>

#include <functional>

#include "commands/MenuBar.h"
#include "commands/ToolbarButtons.h"
#include "support/CommandRig.h"
#include "ui/Menus.h"

namespace korvel {
namespace {

// The menu item's flag after the menu holding it is painted.
bool menuItemOffered(Editor& ed, int32_t code) {
    // Scans every menu item for the code, and the first match decides which menu to open. A code
    // found in no menu fails the test instead of returning a flag never painted.
    for (int32_t i = 0; i < ed.menus.menuItemCount; ++i) {
        const MenuItem& item = ed.menus.menuItems[size_t(i)];
        if (item.command != code) continue;
        ed.menus.openMenu = uint8_t(item.menu);
        // The enabled flags are filled in while the open menu is painted, so reading them without
        // this call would see whatever an earlier paint left.
        drawOpenMenu(openMenuSceneOf(ed));
        // Closes the menu again so one probe does not leave a menu open for the next row.
        ed.menus.openMenu = 0;
        // The flag array is indexed from kFirstMenuItemCode, so that code maps to slot 0.
        return ed.menus.menuItemEnabled[size_t(code - kFirstMenuItemCode)] != 0;
    }
    ADD_FAILURE() << "no menu holds " << code;
    return false;
}

// The flag of the button of the action that is on screen.
bool buttonOffered(Editor& ed, UiAction action) {
    // Marks the toolbar as changed so the scene built next takes its button flags from the current
    // state.
    ed.chrome.toolbarChanged();
    const ToolbarScene scene = toolbarSceneOf(ed);
    // Only a button the scene shows counts, so a hidden button carrying the same action is passed
    // over.
    for (const ToolbarButton& b : ed.toolbar.toolbarButtons)
        if (b.action == action && toolbarButtonShown(scene, b)) return b.enabled != 0;
    ADD_FAILURE() << "no button of " << int32_t(action) << " is shown";
    return false;
}

void onLayer(Editor& ed, SelectionMode mode) {
    ed.app.currentPage = Page::PlanView;
    ed.tool.selectionMode = mode;
}

// A command's menu item and toolbar button grey by one rule, the command row's, except where
// the button's row names its own: the drag kinds, which the boolean-target layer greys on the
// toolbar alone, and the search, which the script editor greys in the menu alone.
TEST(EnablingRules, MenuItemsAndButtonsGreyByTheirCommandsRule) {
    struct Case {
        const char* what;
        std::function<void(Editor&)> set;
        int32_t menuCode;
        UiAction button;  // None: the command has no button
        bool menuOn, buttonOn;
    } const cases[] = {
        {"save, the map modified", [](Editor&) {}, 770, UiAction::SaveMap, true, true},
        {"save, the map unchanged",
         [](Editor& ed) { mapOf(ed.doc).mapModified = MapModifiedState::Unmodified; }, 770,
         UiAction::SaveMap, false, false},
        {"undo in the script editor, which has none of its own",
         [](Editor& ed) {
             // The map has a snapshot while the script editor has no undo of its own, and the row
             // expects undo greyed in both places.
             ed.app.currentPage = Page::ScriptEditor;
             mapOf(ed.doc).undoState = UndoState::Snapshot;
             ed.pages.scriptEditor.scriptUndoAvailable = 0;
         },
         791, UiAction::Undo, false, false},
        {"search in the script editor", [](Editor& ed) { ed.app.currentPage = Page::ScriptEditor; },
         803, UiAction::Find, false, true},
        {"drag kinds in the boolean-target layer",
         [](Editor& ed) { onLayer(ed, SelectionMode::BooleanTarget); }, 799, UiAction::DragFree,
         true, false},
        {"drag kinds in the sector layer", [](Editor& ed) { onLayer(ed, SelectionMode::Sectors); },
         800, UiAction::DragMove, true, true},
        {"the sprite array with a sprite",
         [](Editor& ed) {
             onLayer(ed, SelectionMode::Sprites);
             mapOf(ed.doc).selectedSpriteCount = 1;
         },
         828, UiAction::SpriteArray, true, true},
        {"the sprite array without one", [](Editor& ed) { onLayer(ed, SelectionMode::Sprites); },
         828, UiAction::SpriteArray, false, false},
        {"joining two sectors",
         [](Editor& ed) {
             onLayer(ed, SelectionMode::Sectors);
             mapOf(ed.doc).selectedSectorCount = 2;
         },
         826, UiAction::JoinSectors, true, true},
        {"joining one sector",
         [](Editor& ed) {
             onLayer(ed, SelectionMode::Sectors);
             mapOf(ed.doc).selectedSectorCount = 1;
         },
         826, UiAction::JoinSectors, false, false},
        {"mirroring a selection off the plan view",
         [](Editor& ed) {
             ed.app.currentPage = Page::SideView;
             mapOf(ed.doc).selectedSpriteCount = 1;
         },
         823, UiAction::None, false, false},
        {"one sector's connected sky", [](Editor& ed) { mapOf(ed.doc).selectedSectorCount = 1; },
         835, UiAction::None, true, false},
        {"reverting a map read from a file", [](Editor&) {}, 772, UiAction::None, true, false},
        {"reverting a new map", [](Editor& ed) { ed.doc.file.mapPath.clear(); }, 772,
         UiAction::None, false, false},
        {"an empty recent slot", [](Editor& ed) { ed.doc.file.recentFiles[3].clear(); }, 778,
         UiAction::None, false, false},
        {"a listed recent slot", [](Editor& ed) { ed.doc.file.recentFiles[3] = "C:\\a.map"; }, 778,
         UiAction::None, true, false},
        {"a script without its file",
         [](Editor& ed) { ed.pages.scriptEditor.scriptName = "no such script"; }, 864,
         UiAction::None, false, false},
    };
    // Each row gets a fresh rig so one row's setup cannot leak into the next. Rows with an empty
    // setup rely on the rig's starting state, which they expect to count as a modified map read
    // from a file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CommandRig r;
        c.set(*r.ed);
        EXPECT_EQ(menuItemOffered(*r.ed, c.menuCode), c.menuOn);
        // UiAction::None marks rows whose command has no button, so only the menu flag is checked.
        if (c.button != UiAction::None) {
            EXPECT_EQ(buttonOffered(*r.ed, c.button), c.buttonOn);
        }
    }
}

}  // namespace
}  // namespace korvel
