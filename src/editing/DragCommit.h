// A mouse drag of map objects from the press to its end: the edit it holds open, the commit at
// the left release (dragged vertices, a moved, rotated or scaled selection, side-view height
// moves and dragged sprites), and giving the drag up.
#pragma once

namespace korvel {

class Document;
struct DragState;
struct Editor;
class MapEdit;
struct ToolState;

// For a press whose drag moves the map while the button is held: opens the drag's edit, which
// takes the undo snapshot; the press marks what moves through its map.
MapEdit& openDragEdit(DragState& drag, Document& doc);
// Whether a drag of map objects is under way: pressed, and neither released nor given up.
bool dragUnderWay(const DragState& drag);
// On the left release: commits the drag under way and ends it.
void commitDrag(Editor& ed);
// Gives up the drag under way: its edit rolls back, so the map is byte for byte as it was when
// the drag took hold of it, and the drag ends.
void cancelDrag(DragState& drag, ToolState& tool, Document& doc);

}  // namespace korvel
