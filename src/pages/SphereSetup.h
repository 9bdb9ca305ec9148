// The sphere set-up page: the parameters of the sphere generator, a dome or bowl of sides and
// rings around a centre point.
#pragma once

#include <span>
#include <cstdint>

#include "ui/FrameBuffer.h"
#include "editor/Pages.h"
#include "editor/PageField.h"

namespace korvel {

struct Editor;

// The plan of the dome (spokes and rings) and its cross-section; nothing unless the side and
// ring counts are positive.
void paintSpherePreview(const Canvas& cv, const SphereSetupState& p, int32_t previewColour);
void drawSphereToolPage(Editor& ed);

// The two ends' three numbers each and the height of the dome's preview.
std::span<const PageField> sphereSetupFields();

// Start the tool, or leave it.
std::span<const PagePushButton> sphereSetupPushButtons();

}  // namespace korvel
