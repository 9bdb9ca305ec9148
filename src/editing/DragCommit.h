// A mouse drag of map objects from the press to its end: the edit it holds open, the commit at
// the left release (dragged vertices, a moved, rotated or scaled selection, side-view height
// moves and dragged sprites), and giving the drag up.
#pragma once

#include <cstdint>

namespace korvel {

struct AppState;
struct DispatchState;
class Document;
struct DragState;
struct Editor;
struct HoverState;
class MapEdit;
struct Settings;
struct TileStore;
struct ToolState;
struct ViewState;

// What a mouse edit of the map reads and writes from the press to the release: the map and its
// marks, the page and the pointer row a vertical drag measures from, the drag kind and the dragged
// sprite, the drag's start points and edit, and the frame's hover and modifiers.
struct MouseEditing {
    Document& doc;
    AppState& app;
    ToolState& tool;
    DragState& drag;
    const HoverState& hover;
    const DispatchState& dispatch;
    int32_t mouseX = 0, mouseY = 0;  // the pointer this frame, rows from the bottom
};
MouseEditing mouseEditingOf(Editor& ed);

// For a press whose drag moves the map while the button is held: opens the drag's edit, which
// takes the undo snapshot; the press marks what moves through its map.
MapEdit& openDragEdit(DragState& drag, Document& doc);
// Whether a drag of map objects is under way: pressed, and neither released nor given up.
bool dragUnderWay(const DragState& drag);
// On the left release: commits the drag under way and ends it. A moved selection is squared
// (settings), shifts its floor textures (tiles), and a sprite dropped in the side view steps off
// the section's wall (view).
void commitDrag(const MouseEditing& mouse, const Settings& settings, const TileStore& tiles,
                const ViewState& view);
// Gives up the drag under way: its edit rolls back, so the map is byte for byte as it was when
// the drag took hold of it, and the drag ends.
void cancelDrag(DragState& drag, ToolState& tool, Document& doc);

}  // namespace korvel
