/*
 * Draws the sphere tool's preview and holds the page's field and button tables. The preview draws
 * a plan of spokes from a centre at (200, 288) out to a radius of 96. Neighbouring spokes are
 * joined with one segment per ring. The set-up heights then go to the arch profile drawer for the
 * cross-section, with twice the ring count as its steps. The tables bind each field to a member of
 * Pages::sphereSetup through pointer-to-member templates.
 */
#include "pages/SphereSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "pages/ArchSetup.h"
#include "pages/PageButtons.h"
#include "pages/ReelSetup.h"
#include "ui/Raster.h"

namespace korvel {

void paintSpherePreview(const Canvas& cv, const SphereSetupState& p, int32_t previewColour) {
    if (p.sphere1C <= 0 || p.sphere2C <= 0) return;
    // Both counts are capped at kPreviewSteps for drawing only; the state keeps its values.
    const int32_t sides = std::min(p.sphere1C, kPreviewSteps);
    const int32_t rings = std::min(p.sphere2C, kPreviewSteps);
    // The ring factors and each side's direction, computed once: at the cap the plan is a
    // quarter of a million segments.
    std::vector<double> ring(size_t(rings) + 1);
    // Ring j sits at 96·sin(j·π/(2·rings)): with 2 rings the radii are 0, about 67.9 and 96, so
    // the rings crowd toward the rim.
    for (int32_t j = 0; j <= rings; ++j) ring[size_t(j)] = 96 * std::sin(j * M_PI / (2 * rings));
    // floor of a value within a few hundred of the centre, without a library call per point.
    const auto fl = [](double v) {
        const int32_t t = int32_t(v);
        // Truncation rounds negatives up, so one is taken off: -0.5 truncates to 0 and becomes -1.
        return t > v ? t - 1 : t;
    };
    // The 0.5 added rounds each point to the nearest pixel.
    const auto px = [&](double r, double sine) { return fl(200.5 + r * sine); };
    const auto py = [&](double r, double cosine) { return fl(288.5 + r * cosine); };
    const SurfaceView screen = screenView(cv.frame);
    const uint8_t colour = uint8_t(previewColour);
    const auto plot = [&](int32_t x, int32_t y) {
        // Points off the screen are dropped.
        if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) screen.at(x, y) = colour;
    };
    // Side 0 is joined to the direction one side back, which closes the ring with the last side;
    // each later side takes side i - 1's direction.
    double sinV = std::sin(-2 * M_PI / sides), cosV = std::cos(-2 * M_PI / sides);
    for (int32_t i = 0; i < sides; ++i) {
        const double u = 2 * M_PI * i / sides;
        const double sinU = std::sin(u), cosU = std::cos(u);
        if (i > 0) {
            const double v = 2 * M_PI * (i - 1) / sides;
            sinV = std::sin(v), cosV = std::cos(v);
        }
        // The spoke from the centre to the rim.
        drawLineUnclipped(cv, 200, 288, px(96, sinU), py(96, cosU), previewColour);
        for (const double f : ring) {
            const int32_t x1 = px(f, sinV), y1 = py(f, cosV), x2 = px(f, sinU), y2 = py(f, cosU);
            // The segments of a fine dome are a pixel or two long: plotted as the line routine
            // plots them (a level run leaves out its right end), without its walk.
            if (std::abs(x2 - x1) <= 1 && std::abs(y2 - y1) <= 1) {
                if (y1 == y2) {
                    plot(std::min(x1, x2), y1);
                } else {
                    plot(x1, y1);
                    plot(x2, y2);
                }
            } else {
                drawLineUnclipped(cv, x1, y1, x2, y2, previewColour);
            }
        }
    }
    ArchProfile a;
    setArchHeights(a, p.sphere1A, p.sphere1B, p.sphere2A, p.sphere2B);
    // A domePreviewHeight of 4 gives a half-width of 128.
    a.halfWidth = double(p.domePreviewHeight) * 32;
    // Twice the capped ring count: 10 rings give 20 steps.
    a.steps = 2 * rings;
    a.upperColour = previewColour;
    a.lowerColour = previewColour;
    a.edgeColour = previewColour;
    drawArchProfile(cv, a);
}

void drawSphereToolPage(Editor& ed) {
    paintSpherePreview(canvasOf(ed), ed.pages.sphereSetup, ed.colorSettings.colorUiPreviewLine);
}

void startSphereTool(const ToolStart& ts, const SphereSetupState& p) {
    // Starting is allowed only with at least three sides and one ring.
    startGeneratorTool(ts, p.sphere1C >= 3 && p.sphere2C >= 1, Tool::Sphere, 306);
}

namespace {

using F = ValueField;
// Each field reaches its member through Pages::sphereSetup.
constexpr auto kSphere = &Pages::sphereSetup;
using S = SphereSetupState;

constexpr PageField kSphereSetupFields[] = {
    pageNumber<kSphere, &S::sphere1A>(F::Sphere1A, 1, {208, 534, {}, 25}),
    pageNumber<kSphere, &S::sphere2A>(F::Sphere2A, 1, {608, 534, {}, 26}),
    pageNumber<kSphere, &S::sphere1B>(F::Sphere1B, 1, {208, 510, {}, 27}),
    pageNumber<kSphere, &S::sphere2B>(F::Sphere2B, 1, {608, 510, {}, 28}),
    pageNumber<kSphere, &S::sphere1C>(F::Sphere1C, 1, {208, 486, {}, 29}),
    pageNumber<kSphere, &S::sphere2C>(F::Sphere2C, 1, {608, 486, {}, 30}),
    pageNumber<kSphere, &S::domePreviewHeight>(F::DomePreviewHeight, 1, {264, 438, {}, 31}),
};

}  // namespace

std::span<const PageField> sphereSetupFields() {
    return kSphereSetupFields;
}

namespace {

constexpr PagePushButton kSphereSetupPushButtons[] = {
    pushButton(PushButton::SphereStart, 6, 1, {8, 464}, 384, 434),
    pushButton(PushButton::SphereCancel, 7, 1, {404, 464}, 388, 433),
};

}  // namespace

std::span<const PagePushButton> sphereSetupPushButtons() {
    return kSphereSetupPushButtons;
}

}  // namespace korvel
