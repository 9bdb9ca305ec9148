// Values, the grid and nudges: the minus and plus keys on tool values and shades, the grid
// step, the affine grid's axes, and moving the selection by a grid step.
#pragma once

namespace korvel {

struct Editor;

void minusKeyCommand(Editor& ed);
void plusKeyCommand(Editor& ed);
void gridFiner(Editor& ed);
void gridCoarser(Editor& ed);
// G and Shift+G on the profile editor.
void profileGridFiner(Editor& ed);
void profileGridCoarser(Editor& ed);
void nudgeSelectionLeft(Editor& ed);
void nudgeSelectionRight(Editor& ed);
void nudgeSelectionUp(Editor& ed);
void nudgeSelectionDown(Editor& ed);

// Minus (down) and plus on the map views, where the active tool does not answer them: the
// target's shade.
void stepTargetShade(Editor& ed, bool minus);

}  // namespace korvel
