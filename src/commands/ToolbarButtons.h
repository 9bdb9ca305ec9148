// Which toolbar buttons the editor shows: every button rebuilt for the current page, tool and
// settings, the contexts that show them, and the hit test that finds the button or menu item
// under the mouse.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Toolbar.h"

namespace korvel {

class Document;
struct AppState;
struct ColorSettings;
struct DispatchState;
struct Editor;
struct HelpState;
struct InputState;
struct Languages;
struct MenuState;
struct Pages;
struct Settings;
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

// Rebuilds every button for the current page, tool and settings; which ones are enabled or lit
// follows the map's selection, undo and clipboard and the help page shown, and the panel's
// buttons take its colour.
void rebuildToolbar(ToolbarState& toolbar, const ToolbarScene& scene, const Document& doc,
                    const Settings& settings, const ColorSettings& colors, const HelpState& help);

// Whether buttons of the context exist on screen now: 0..7 the plan view's tool groups of each
// selection layer, 8..15 pages and page states, 65535 always, any other value never.
bool toolbarContextHolds(const ToolbarScene& scene, int32_t context);

// Every frame before the clicks are handled: hoveredElement and the tooltip, then the menu's
// item under the mouse.
void hitTestToolbarAndMenu(ToolbarState& toolbar, MenuState& menus, const InputState& in,
                           const ToolbarScene& scene, const Languages& langs,
                           std::string& tooltipText);

// Makes the last enabled toolbar element with this action code whose context holds (or any
// enabled one, when forced) the click the dispatcher performs next; nothing when none is.
void pressToolbarButton(const ToolbarState& toolbar, const ToolbarScene& scene,
                        DispatchState& dispatch, int32_t code, bool force);

}  // namespace korvel
