// The attribute clipboard and the Enter and Tab keys: confirming pages, copying and pasting
// surface attributes.
#pragma once

#include "map/Selection.h"

namespace korvel {

struct Editor;
struct TargetScene;

void confirmOrPasteAttributes(Editor& ed);
void pasteTextureOnly(Editor& ed);
void nextFieldOrCopyAttributes(Editor& ed);
void copyTextureOnly(Editor& ed);
void togglePasteSlope(Editor& ed);

// Enter and Tab on the map views: the clipboard's attributes onto the selection or the object
// under the pointer (whether any took them), and the object's attributes into the clipboard.
bool pasteOnMapPage(const TargetScene& scene, SelectionMode mode);
void copyOnMapPage(Editor& ed);
// Enter on the tile picker: the tile under the cursor into the picker's target, back to the
// page it was opened from.
void confirmTile(Editor& ed);

}  // namespace korvel
