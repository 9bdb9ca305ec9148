// The toolbar as rows: one per button, saying its action, its tooltip, where it sits, where it
// shows (the context type of the command rows and the tools' keys), when it is enabled where its
// command's rule does not say, and when it shows pressed. The rebuild fills the editor's buttons
// from the rows; the hit test finds the button or menu item under the mouse.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "commands/EnablingRules.h"
#include "editor/ChordContext.h"
#include "editor/ToolbarState.h"
#include "ui/UiAction.h"

namespace korvel {

struct AppState;
struct ColorSettings;
struct DispatchState;
struct Editor;
struct InputState;
struct Languages;
struct MenuState;
struct Pages;
struct ToolState;
struct ViewState;

// What decides which buttons are on screen: the page, the plan view's selection layer, the side
// view's subject and the states of the pages that carry buttons.
struct ToolbarScene {
    const AppState& app;
    const ToolState& tool;
    const ViewState& view;
    const Pages& pages;
};
ToolbarScene toolbarSceneOf(const Editor& ed);
// The scene as a context reads it.
ChordContext chordContextOf(const ToolbarScene& scene);

// Buttons on the panel take the colour the user gave it; those placed on a page keep their own.
enum class ButtonColours : uint8_t { Panel, Page };

struct ToolbarRow {
    UiAction action = UiAction::None;
    // The message the button's tooltip shows while the mouse rests on it.
    int32_t tooltip = 0;
    // The lower left corner, rows counted from the bottom.
    int16_t x = 0, y = 0;
    RowContext where{};
    // Whether it can be clicked now, where its rule differs from its command's (the command
    // row's `enabledWhen`, which its menu item reads); null: the command row's.
    ChromeTest enabledWhen = nullptr;
    // Whether it shows pressed; null: only while its action is the current tool's button (the
    // tool row's `toolbarIcon`), which any button shows.
    ChromeTest pressedWhen = nullptr;
    ButtonColours colours = ButtonColours::Panel;
};

// Every button, in the order of its slot: the slots are drawn and hit in this order.
std::span<const ToolbarRow> toolbarTable();
// The slot of the first button of the action; -1 none.
int32_t toolbarSlotOf(UiAction action);

// Rebuilds every button for the current page, tool and settings; which ones are enabled or lit
// follows the map's selection, undo and clipboard and the help page shown, and the panel's
// buttons take its colour.
void rebuildToolbar(ToolbarState& toolbar, const ChromeFacts& facts, const ColorSettings& colors);

// Whether the button is on screen now.
bool toolbarButtonShown(const ToolbarScene& scene, const ToolbarButton& button);

// Every frame before the clicks are handled: hoveredElement and the tooltip, then the menu's
// item under the mouse.
void hitTestToolbarAndMenu(ToolbarState& toolbar, MenuState& menus, const InputState& in,
                           const ToolbarScene& scene, const Languages& langs,
                           std::string& tooltipText);

// Makes the last enabled toolbar button with this action that is on screen (or any enabled one,
// when forced) the click the dispatcher performs next; nothing when none is.
void pressToolbarButton(const ToolbarState& toolbar, const ToolbarScene& scene,
                        DispatchState& dispatch, UiAction action, bool force);

}  // namespace korvel
