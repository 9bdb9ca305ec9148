// The per-frame input and user-interface dispatcher: keys to the value prompt or the keyboard
// commands, the mouse on the map, toolbar, menus, page buttons and message-box answers.
#pragma once

#include <cstdint>

#include "ui/InputState.h"
#include "editor/Page.h"
#include "ui/Cursor.h"
#include "view3d/View3DMode.h"

namespace korvel {

struct Editor;

// The view whose hover picking runs this frame, as the page's entry names it; none unless the
// pointer is the map cross.
HoverView hoverViewOf(Page page, View3DMode view3dState, CursorShape cursor);

// The mouse on the panel every frame, unless a menu has it: the panel's widgets, then the page's
// own hit areas.
void processPanelMouse(Editor& ed);

// All input handling of one frame, after sampling and the deferred action, before painting.
void processFrameInput(Editor& ed);

}  // namespace korvel
