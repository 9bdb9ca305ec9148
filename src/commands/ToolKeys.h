// The keys of the tools that reach the commands: closing the polygon, giving the tool up,
// stroking a sector's outline, the start position's second press and the side view's next wall.
// The tool table names them in their tools' rows; the keys of the other tools are in their own
// files under editing/tools/.
#pragma once

namespace korvel {

struct Editor;

// The polygon tool: C closes it, minus and plus step the arc's points, Backspace takes the last
// point back (and gives the tool up at the first), R turns the tangent arc on or off, U locks the
// arc's step count.
bool polygonToolKeys(Editor& ed);
// The wall curve: C gives it up, minus and plus step the arc, period bends the other way (and
// the side view moves on to the next wall).
bool curveWallKeys(Editor& ed);
// The wall division: K gives it up, minus and plus step the parts.
bool divideWallKeys(Editor& ed);
// The stroke: Ctrl with minus or plus sets the width, C strokes every wall of the boolean target
// sector, minus and plus step the ends' detail.
bool strokeKeys(Editor& ed);
// The start position tool: Scroll Lock presses as the primary action does.
bool placeStartKeys(Editor& ed);

}  // namespace korvel
