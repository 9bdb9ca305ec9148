// Values, the grid and nudges: the minus and plus keys on tool values and shades, the grid
// step, the affine grid's axes, and moving the selection by a grid step.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;

// Minus (down) and plus: the current page's value step, if it has one.
void stepValueKey(Editor& ed, bool minus);
// G (finer) and Shift+G: the map views' grid, or the profile editor's, which is the plain grid
// whatever the automatic grid says.
enum class GridOf : uint8_t { MapViews, Profile };
void gridStepKey(Editor& ed, bool finer, GridOf grid);
void nudgeSelectionLeft(Editor& ed);
void nudgeSelectionRight(Editor& ed);
void nudgeSelectionUp(Editor& ed);
void nudgeSelectionDown(Editor& ed);

// Minus (down) and plus on the map views, where the active tool does not answer them: the
// target's shade.
void stepTargetShade(Editor& ed, bool minus);

}  // namespace korvel
