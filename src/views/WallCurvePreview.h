// The previews of bending a wall into an arc, dividing walls, and the curve through selected
// vertices.
#pragma once

#include <cstdint>

namespace korvel {

struct ToolPreviewFrame;

// The arc the tool's wall is bent into, the equal parts the wall (or the first selected one) is
// divided into, and the fillet at the first selected vertex.
void curveWallPreview(const ToolPreviewFrame& f);
void divideWallPreview(const ToolPreviewFrame& f);
void curveThroughVerticesPreview(const ToolPreviewFrame& f);

// The fillet at the start vertex of wall w with the distance the preview chose: its n + 1 arc
// points and then its centre, appended to the point list alone. Nothing for a straight vertex,
// a vertex beside a zero-length wall, or when no vertex is selected.
void buildCurvedWallControl(const ToolPreviewFrame& f, int32_t w);

}  // namespace korvel
