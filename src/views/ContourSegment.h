// The profile that the sweep and revolve tools follow, segment by segment: the profile editor
// page edits it and the tool previews build from it.
#pragma once

#include <cstdint>

namespace korvel {

constexpr int32_t kContourCapacity = 4096;

// One segment of the profile: the distances of its two edges from the sweep line or the revolve
// axis (map units) with the floor (zA) and ceiling (zB) heights at each (BUILD z units).
struct ContourSegment {
    int32_t leftX = 0, leftZA = 0, leftZB = 0;
    int32_t rightX = 0, rightZA = 0, rightZB = 0;
};
// A segment's values in the order of the page's fields.
inline constexpr int32_t ContourSegment::*kContourFields[6] = {
    &ContourSegment::leftX,  &ContourSegment::leftZA,  &ContourSegment::leftZB,
    &ContourSegment::rightX, &ContourSegment::rightZA, &ContourSegment::rightZB};

}  // namespace korvel
