// The grids of the generator tools (reel, arch, sphere, terrain) and of the profile tools, whose
// quadrilaterals the primary action builds into sectors.
#pragma once

namespace korvel {

struct ToolPreviewFrame;

// The grids of the reel, the arch, the sphere, the swept and the revolved profile and the
// terrain, from the first point to the hit point; nothing before the first point.
void reelPreview(const ToolPreviewFrame& f);
void archPreview(const ToolPreviewFrame& f);
void spherePreview(const ToolPreviewFrame& f);
void sweepPreview(const ToolPreviewFrame& f);
void revolvePreview(const ToolPreviewFrame& f);
void terrainPreview(const ToolPreviewFrame& f);

}  // namespace korvel
