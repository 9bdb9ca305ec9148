// What the keys do themselves rather than through a command of their own: the selection-mode,
// drag-kind and boolean-mode keys, and the forms of commands the keys call with fixed
// arguments. Each is a handler of the command table.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;
enum class SelectionMode : uint8_t;

// F2 to F7: the selection modes Sprites to SpritesAndVertices; Ctrl+F8 the boolean target; Alt+F8
// the area settings. Each plays "mode2" and rebuilds the toolbar.
// Ctrl+F1 to Ctrl+F4: the drag kind, or in the boolean-target mode the boolean mode; Ctrl+F5 the
// fifth boolean mode, in that mode only. "mode3" and a rebuilt toolbar.
void selectionModeKey(Editor& ed, SelectionMode mode);
void dragOrBooleanModeKey(Editor& ed, int32_t mode);
void booleanMode4Key(Editor& ed);

}  // namespace korvel
