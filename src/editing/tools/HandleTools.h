// The handle tools: the transform by segments and the two warps (by parallelograms and by
// quadrilaterals). Each starts with a source and a target shape on the box of the selection,
// whose handles the button drags (the target's, with Ctrl the source's); a press moves the
// selection by the transform from source to target.
#pragma once

#include <cstdint>

namespace korvel {

class Document;
struct DrawVertexList;
struct Editor;
struct ToolDrag;
struct ToolStart;
struct ToolState;

// The source shape and the same points again as the target, from the box of the current
// selection layer: a segment (4 points), a triangle of a parallelogram (6) or a quadrilateral (8).
void startTransformToolPoints(DrawVertexList& points, const Document& doc, const ToolState& tool,
                              int32_t count);

void startSegmentHandles(const ToolStart& s);
void startParallelogramHandles(const ToolStart& s);
void startQuadrilateralHandles(const ToolStart& s);

void pressSegmentHandles(Editor& ed);
void pressParallelogramHandles(Editor& ed);
void pressQuadrilateralHandles(Editor& ed);

// The handle nearest the pointer (of the target, or with Ctrl of the source) goes to the hit
// point.
void dragSegmentHandles(const ToolDrag& d);
void dragParallelogramHandles(const ToolDrag& d);
void dragQuadrilateralHandles(const ToolDrag& d);

}  // namespace korvel
