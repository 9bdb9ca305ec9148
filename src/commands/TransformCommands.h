// The menu commands that flip the selection in x or y and turn it upside down.
#pragma once

#include <cstdint>

namespace korvel {

class Document;
struct Editor;

// The selected sectors when any are selected, else the selected sprites, else the selected
// vertices, flipped in their bounding box across x (0) or y (1).
void flipSelection(Document& doc, uint8_t axis);
void mirrorSelectionByZ(Editor& ed);

}  // namespace korvel
