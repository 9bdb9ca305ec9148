// The profile tools of the primary action: the sweep and the revolve take two points and then
// build one sloped sector per quadrilateral of their preview, with the heights and slopes of the
// profile editor's segments.
#pragma once

namespace korvel {

struct Editor;

// One press of the current profile tool: the first places P0, the second builds.
void pressProfileTool(Editor& ed);

}  // namespace korvel
