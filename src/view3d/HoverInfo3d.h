// What the pointer aims at in the live 3D picture, drawn over it: the locked object tinted, the
// selected and hovered objects outlined, two status lines naming the aimed object, the
// inspection of the triangle under the pointer while the middle button is held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/NameTable.h"
#include "ui/FrameBuffer.h"
#include "view3d/HitQueries3d.h"

namespace korvel {

struct Fonts;
struct Languages;
struct MapStore;
struct Scene3d;

struct HoverOverlay3d {
    const Scene3d& scene;
    const Pick3d& pick;
    const MapStore& map;
    const NameTable& tileNames;
    const Languages& langs;
    const Fonts& fonts;
    int32_t textColour = 0;
    int32_t frameTime = 0;
    int32_t mouseX = 0, mouseY = 0;
    bool inspecting = false;  // the middle button is held
};

// The marks, the status lines and the inspection.
void drawHoverOverlay3d(const Canvas& cv, const HoverOverlay3d& o);

}  // namespace korvel
