// The primary action, hitSpace: Space on every page, the one constructor of new sectors on the
// plan view. By the current tool it starts or continues a polygon, builds a shape tool's
// previewed outline, or carries out one step of another tool.
#pragma once

namespace korvel {

struct Editor;

// One press at the hit point. On the plan view nothing happens while the tool's preview is
// degenerate.
void hitSpace(Editor& ed);
// The close command of the drawing tool (the C key): the primary action once more with the hit
// point on point 0 (see closeDrawnPolygonWith).
void closeDrawnPolygon(Editor& ed);

}  // namespace korvel
