// The generator tools of the primary action: the reel, the arch and the sphere take two points
// (the axis, or the centre and a rim point) and then build their structure through the polygon
// tool, with one undo step for the whole of it.
#pragma once

namespace korvel {

struct Editor;

// One press of the reel, arch or sphere tool at the hit point: the first places P0, the second
// builds.
void pressReelTool(Editor& ed);
void pressArchTool(Editor& ed);
void pressSphereTool(Editor& ed);

}  // namespace korvel
