/*
 * Draws the arch generator's preview and declares its page widgets. paintArchPreview checks the
 * page's counts, turns the two parts' A and B values into four heights with setArchHeights, and
 * draws the side elevation and then the cross-section with drawArchProfile. The field and
 * push-button tables bind the six numbers and the two buttons to ArchSetupState.
 */
#include "pages/ArchSetup.h"

#include <algorithm>
#include <cmath>

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "pages/PageButtons.h"
#include "pages/ReelSetup.h"
#include "ui/Raster.h"

namespace korvel {

bool drawArchProfile(const Canvas& cv, const ArchProfile& a) {
    const int64_t lo0 = std::min({a.p, a.q, a.s, a.r}), hi0 = std::max({a.p, a.q, a.s, a.r});
    // With all four heights equal the height range would be zero and the row mapping would divide
    // by it.
    if (lo0 == hi0) return false;
    double lo = double(lo0), hi = double(hi0);
    // The half width comes from the height range. When it would pass 96 pixels, the range is
    // stretched about its rounded middle instead. For example, lo 0, hi 16 and halfWidth 32 give g
    // = 192: m = 8, lo becomes -8, hi becomes 24 and g becomes 96.
    double g = a.halfWidth * 96 / (hi - lo);
    if (g > 96) {
        const double m = std::nearbyint((lo + hi) / 2);
        lo = std::nearbyint((lo - m) * g / 96 + m);
        hi = std::nearbyint((hi - m) * g / 96 + m);
        g = 96;
    }
    const float span = float(hi - lo);
    // Maps a height linearly from lo..hi onto 0..192 and offsets the result by 192.
    const auto row = [&](int64_t v) {
        return previewPixel(std::floor(float(double(v) - lo) / span * 192.0f + 0.5f)) + 192;
    };
    const int32_t yP = row(a.p), yQ = row(a.q), yS = row(a.s), yR = row(a.r);
    const int32_t n = a.steps;
    int32_t x0 = 0, a0 = 0, b0 = 0;
    // t runs from 0 to pi over steps + 1 points, so x sweeps from 600 + g to 600 - g. The sine
    // takes each curve from its end height (Q or R) at both ends to its middle height (P or S) at
    // t = pi/2.
    for (int32_t i = 0; i <= n; ++i) {
        const double t = i * M_PI / n;
        const int32_t x = previewPixel(600 + g * std::cos(t) + 0.5);
        const int32_t ai = previewPixel(yQ + (yP - yQ) * std::sin(t) + 0.5);
        const int32_t bi = previewPixel(yR + (yS - yR) * std::sin(t) + 0.5);
        if (i == 0) {
            x0 = x, a0 = ai, b0 = bi;
            continue;
        }
        drawLineUnclipped(cv, x0, a0, x, ai, a.upperColour);
        drawLineUnclipped(cv, x0, b0, x, bi, a.lowerColour);
        // The first segment draws the starting end's edge in edgeColour. Later points draw a
        // colour-8 line only where the upper row lies above the lower one.
        if (i == 1)
            drawLineUnclipped(cv, x0, a0, x0, b0, a.edgeColour);
        else if (a0 > b0)
            drawLineUnclipped(cv, x0, a0, x0, b0, 8);
        x0 = x, a0 = ai, b0 = bi;
    }
    // Closes the shape with the far end's edge at the last point.
    drawLineUnclipped(cv, x0, a0, x0, b0, a.edgeColour);
    return true;
}

// Negated because larger map z lies lower. The sums are taken in 64 bits so that two int32 values
// cannot overflow. For example, b1 = 10 and b2 = 5 give p = -10 and q = -15.
void setArchHeights(ArchProfile& a, int32_t a1, int32_t b1, int32_t a2, int32_t b2) {
    a.p = -int64_t(b1);
    a.q = -(int64_t(b1) + b2);
    a.s = -int64_t(a1);
    a.r = -(int64_t(a1) + a2);
}

void paintArchPreview(const Canvas& cv, const ArchSetupState& p, int32_t previewColour) {
    // Both counts must be positive; arch2C also becomes the step count below.
    if (p.arch2C <= 0 || p.arch1C <= 0) return;
    ArchProfile a;
    setArchHeights(a, p.arch1A, p.arch1B, p.arch2A, p.arch2B);
    // Returns before the side elevation as well, so a flat shape draws nothing at all.
    if (a.p == a.q && a.q == a.s && a.s == a.r) return;
    a.halfWidth = double(p.arch1C) * 16;
    // The step count is capped at kPreviewSteps.
    a.steps = std::min(p.arch2C, kPreviewSteps);
    a.upperColour = 0;
    a.lowerColour = previewColour;
    a.edgeColour = previewColour;
    drawSideElevation(cv, a.steps, previewColour);
    drawArchProfile(cv, a);
}

void drawArchToolPage(Editor& ed) {
    paintArchPreview(canvasOf(ed), ed.pages.archSetup, ed.colorSettings.colorUiPreviewLine);
}

void startArchTool(const ToolStart& ts, const ArchSetupState& p) {
    // The tool can start only when both counts are at least 1.
    startGeneratorTool(ts, p.arch2C >= 1 && p.arch1C >= 1, Tool::Arch, 305);
}

namespace {

using F = ValueField;
constexpr auto kArch = &Pages::archSetup;
using A = ArchSetupState;

constexpr PageField kArchSetupFields[] = {
    pageNumber<kArch, &A::arch1A>(F::Arch1A, 1, {208, 534, {}, 19}),
    pageNumber<kArch, &A::arch2A>(F::Arch2A, 1, {608, 534, {}, 20}),
    pageNumber<kArch, &A::arch1B>(F::Arch1B, 1, {208, 510, {}, 21}),
    pageNumber<kArch, &A::arch2B>(F::Arch2B, 1, {608, 510, {}, 22}),
    pageNumber<kArch, &A::arch1C>(F::Arch1C, 1, {208, 486, {}, 23}),
    pageNumber<kArch, &A::arch2C>(F::Arch2C, 1, {608, 486, {}, 24}),
};

}  // namespace

std::span<const PageField> archSetupFields() {
    return kArchSetupFields;
}

namespace {

constexpr PagePushButton kArchSetupPushButtons[] = {
    pushButton(PushButton::ArchStart, 4, 1, {8, 464}, 384, 434),
    pushButton(PushButton::ArchCancel, 5, 1, {404, 464}, 388, 433),
};

}  // namespace

std::span<const PagePushButton> archSetupPushButtons() {
    return kArchSetupPushButtons;
}

}  // namespace korvel
