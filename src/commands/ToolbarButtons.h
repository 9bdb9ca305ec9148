// Which toolbar buttons the editor shows: every button rebuilt for the current page, tool and
// settings, the contexts that show them, and the hit test that finds the button or menu item
// under the mouse.
#pragma once

#include <cstdint>

#include "ui/Toolbar.h"

namespace korvel {

struct AppState;
struct Editor;
struct Pages;
struct ToolState;
struct ViewState;

// Rebuilds every button for the current page, tool and settings.
void rebuildToolbar(Editor& ed);

// Whether buttons of the context exist on screen now: 0..7 the plan view's tool groups of each
// selection layer, 8..15 pages and page states, 65535 always, any other value never.
bool toolbarContextHolds(const AppState& app, const ToolState& tool, const ViewState& view,
                         const Pages& pages, int32_t context);

// Every frame before the clicks are handled: hoveredElement and the tooltip, then the menu's
// item under the mouse.
void hitTestToolbarAndMenu(Editor& ed);

// Makes the last enabled toolbar element with this action code whose context holds (or any
// enabled one, when forced) the click the dispatcher performs next; nothing when none is.
void pressToolbarButton(Editor& ed, int32_t code, bool force);

}  // namespace korvel
