// What the tools' keys do where it reaches the commands: the stroke along a sector's outline, the
// polygon's last point taken back, the wall curve bent the other way. The tool table names them
// in its tools' keys; the other tools' keys run functions of their own files under
// editing/tools/.
#pragma once

namespace korvel {

struct Editor;

// C in the stroke tool: a stroke along every wall of the boolean target sector.
void strokeSectorOutline(Editor& ed);
// Backspace in the polygon tool: the last point taken back, or the tool given up at the first.
void dropLastPointOrGiveUp(Editor& ed);
// Period in the wall curve: the arc bends the other way, and the side view moves on to the next
// wall.
void bendWallTheOtherWay(Editor& ed);

}  // namespace korvel
