// The names of the handle tools' handles (0, 1, X, Y), painted beside them over the plan view:
// beside the target's handles, or with Ctrl held the source's, as the handles that drag.
#pragma once

#include <cstdint>

namespace korvel {

struct DrawVertexList;
struct PlanFrame;

// The segment's two ends (transform by segments), the parallelogram's corner and its two axes,
// the quadrilateral's two diagonals.
void segmentHandleLabels(const PlanFrame& pf, const DrawVertexList& points, bool ctrlHeld,
                         int32_t colour);
void parallelogramHandleLabels(const PlanFrame& pf, const DrawVertexList& points, bool ctrlHeld,
                               int32_t colour);
void quadrilateralHandleLabels(const PlanFrame& pf, const DrawVertexList& points, bool ctrlHeld,
                               int32_t colour);

}  // namespace korvel
