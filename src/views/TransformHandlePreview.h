// The handles of the transform tools: the reference segments, the warp quads and the affine grid.
#pragma once

namespace korvel {

struct ToolPreviewFrame;

// The handles of the transform by segments and of the two warps, whose dragging group (the
// source's with Ctrl held, else the target's) shows its points; and the affine grid's cell.
void segmentHandlesPreview(const ToolPreviewFrame& f);
void parallelogramHandlesPreview(const ToolPreviewFrame& f);
void quadrilateralHandlesPreview(const ToolPreviewFrame& f);
void gridCellHandlesPreview(const ToolPreviewFrame& f);

}  // namespace korvel
