// The display options page: full screen and refresh rate, the palette and gamma, what the map
// views draw and how the pointer looks.
#pragma once

#include <span>

#include "editor/PageField.h"

namespace korvel {

struct Editor;
struct Pointer;

// Painter of the page: the check boxes and the gamma preview.
void drawDisplayOptionsPage(Editor& ed);

// The check boxes.
void displayOptionsHitAreas(Editor& ed, const Pointer& p);

// The refresh rate, the texture gamma and the zoom limits of sprites and tags.
std::span<const PageField> displayOptionsFields();
// The button highlight, and how sparks show.
std::span<const PageCheckBox> displayOptionsCheckBoxes();
std::span<const PageRadioGroup> displayOptionsRadioGroups();

// The Apply buttons follow the texts of their lines in every language.
std::span<const PagePushButton> displayOptionsPushButtons();

}  // namespace korvel
