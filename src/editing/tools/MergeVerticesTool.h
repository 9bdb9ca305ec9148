// The vertex merger: a press merges the selected vertices, else the hovered one, with every
// vertex within 2 units.
#pragma once

namespace korvel {

struct Editor;

void pressMergeVerticesTool(Editor& ed);

}  // namespace korvel
