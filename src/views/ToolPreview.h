// The tool previews: every frame the overlay lists are rebuilt by the current tool's preview
// (the one its row in the tool table names) from its points and the hit point. For the shape
// tools the preview is also the construction: the next press builds the points it lists, so
// each tool's point layout is fixed here.
#pragma once

#include <cstdint>

#include "views/ToolPreviewFrame.h"

namespace korvel {

// The previews of single tools, each into emptied lists: the polygon being drawn with the rubber
// band or the tangent arc, the start position's arrow, the sector a boolean tool picked first,
// the regular polygon, the ellipse, the circle or star, the rectangle, the stroke, the line to
// a picked point, the hit point alone, the segment of a two-point tool, and the light read-out
// of the shading tool.
void polygonPreview(const ToolPreviewFrame& f);
void startPositionPreview(const ToolPreviewFrame& f);
void pickedSectorPreview(const ToolPreviewFrame& f);
void regularPolygonPreview(const ToolPreviewFrame& f);
void ellipsePreview(const ToolPreviewFrame& f);
void circlePreview(const ToolPreviewFrame& f);
void rectanglePreview(const ToolPreviewFrame& f);
void strokeToolPreview(const ToolPreviewFrame& f);
void pickLinePreview(const ToolPreviewFrame& f);
void hitPointPreview(const ToolPreviewFrame& f);
void twoPointPreview(const ToolPreviewFrame& f);
void shadeFromLightPreview(const ToolPreviewFrame& f);

// The circle of one radius (one point placed) or the star of two radii (two points placed), with
// the read-out message of each; toolDetail below 2 is raised to 2.
void buildCircleOrStarPreview(const ToolPreviewFrame& f, int32_t oneRadiusMessage,
                              int32_t twoRadiiMessage);

// The stroke outline between (x1, y1) and (x2, y2), of width lineWidth with toolDetail steps
// round each end, into emptied lists. A toolDetail below 1 is raised to 1.
void buildStrokePreview(const ToolPreviewFrame& f, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace korvel
