// The arch set-up page: the parameters of the arch generator, a vaulted passage along a segment.
#pragma once

#include <span>
#include <cstdint>

#include "ui/FrameBuffer.h"
#include "editor/Pages.h"
#include "editor/PageField.h"

namespace korvel {

struct Editor;

// The cross-section of an arch or a dome around x = 600: an upper curve from height Q at its
// ends to P in the middle and a lower one from R to S, scaled into rows 192..384. Heights are
// map z (larger lies lower). The half width g is halfWidth x 96 / (hi - lo), at most 96 pixels:
// a wider shape stretches the height range about its middle instead.
struct ArchProfile {
    int64_t p = 0, q = 0, s = 0, r = 0;
    double halfWidth = 0;
    int32_t steps = 1;  // points 0 .. steps along a half turn
    int32_t upperColour = 0, lowerColour = 0, edgeColour = 0;
};
// False, and nothing drawn, when all four heights are equal.
bool drawArchProfile(const Canvas& cv, const ArchProfile& a);
// The four heights from a set-up page's A and B values of its first and second parts.
void setArchHeights(ArchProfile& a, int32_t a1, int32_t b1, int32_t a2, int32_t b2);

// The side elevation and the profile; nothing unless the counts are positive.
void paintArchPreview(const Canvas& cv, const ArchSetupState& p, int32_t previewColour);
void drawArchToolPage(Editor& ed);

// The two ends' three numbers each.
std::span<const PageField> archSetupFields();

// Start the tool, or leave it.
std::span<const PagePushButton> archSetupPushButtons();

}  // namespace korvel
