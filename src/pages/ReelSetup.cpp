/*
 * Draws the reel page's preview, which is a side elevation and a plan ellipse with chords, from
 * the counts in ReelSetupState. It also starts a generator tool from a page's start button and
 * lists the page's four number fields and two buttons for the page machinery.
 */
#include "pages/ReelSetup.h"

#include <algorithm>
#include <cmath>

#include "base/MessageNumbers.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "pages/PageButtons.h"
#include "ui/Raster.h"

namespace korvel {

int32_t previewPixel(double v) {
    // NaN gives 0; otherwise 3.7 gives 3, -0.5 gives -1 and 5e12 gives 1000000000.
    if (std::isnan(v)) return 0;
    return int32_t(std::floor(std::clamp(v, -1e9, 1e9)));
}

void drawSideElevation(const Canvas& cv, int32_t n, int32_t colour) {
    drawLineMapView(cv, 104, 192, 296, 192, colour);
    drawLineMapView(cv, 104, 384, 296, 384, colour);
    for (int32_t i = 0; i <= n; ++i) {
        // Vertical i stands at round(200 + 96 cos(i*pi/n)), running from 296 at i = 0 to 104 at i
        // = n, and n must be positive. For n = 2 the verticals stand at 296, 200 and 104.
        const int32_t x = int32_t(std::floor(200 + 96 * std::cos(i * M_PI / n) + 0.5));
        drawLineUnclipped(cv, x, 192, x, 384, colour);
    }
}

void paintReelPreview(const Canvas& cv, const ReelSetupState& p, int32_t previewColour) {
    if (p.reelC <= 0 || p.reelB <= 0) return;
    const int32_t n = std::min(p.reelC, kPreviewSteps);
    drawSideElevation(cv, n, previewColour);
    // reelB is read as a ratio over 10000, and the larger radius stays 96: reelB 5000 gives rx 96
    // and ry 48, while reelB 20000 gives rx 48 and ry 96.
    const double q = p.reelB / 10000.0;
    const double rx = q > 1 ? 96 / q : 96, ry = q > 1 ? 96 : 96 * q;
    // The walk starts at angle 0, the point (600 + rx, 288), and its 2n steps of pi/n bring it
    // back there, which closes the outline.
    int32_t px = q > 1 ? int32_t(std::floor(96 / q + 0.5)) + 600 : 696, py = 288;
    for (int32_t i = 1; i <= 2 * n; ++i) {
        const double a = i * M_PI / n;
        const int32_t x = int32_t(std::floor(600 + rx * std::cos(a) + 0.5));
        const int32_t y = int32_t(std::floor(288 + ry * std::sin(a) + 0.5));
        // Each point gets a chord in colour 8 to its mirror across y = 288. The chord is drawn
        // before the outline edge, so the edge stays on top.
        drawLineUnclipped(cv, x, y, x, 576 - y, 8);
        drawLineUnclipped(cv, px, py, x, y, previewColour);
        px = x;
        py = y;
    }
}

void drawReelToolPage(Editor& ed) {
    paintReelPreview(canvasOf(ed), ed.pages.reelSetup, ed.colorSettings.colorUiPreviewLine);
}

void startGeneratorTool(const ToolStart& ts, bool enoughPieces, Tool tool, int32_t startMessage) {
    if (!enoughPieces) {
        ts.doc.events().statusMessage(kMsgTooFewPieces, {}, 0);
    } else {
        armTool(ts.tool, ts.app, tool);
        // The freshly armed tool starts with no points placed.
        ts.drawVertices.toolPointCount = 0;
        ts.doc.events().statusMessage(startMessage, {}, 0);
    }
    popPage(ts.app);
    playSound(ts.app, ts.settings, "command");
}

void startReelTool(const ToolStart& ts, const ReelSetupState& p) {
    // The start check needs reelC and reelD, while the preview needs reelC and reelB.
    startGeneratorTool(ts, p.reelC >= 1 && p.reelD >= 1, Tool::Reel, 304);
}

namespace {

using F = ValueField;
constexpr auto kReel = &Pages::reelSetup;
using R = ReelSetupState;

constexpr PageField kReelSetupFields[] = {
    pageNumber<kReel, &R::reelA>(F::ReelA, 1, {208, 534, {}, 15}),
    pageNumber<kReel, &R::reelB>(F::ReelB, 1, {608, 534, {}, 16}),
    pageNumber<kReel, &R::reelD>(F::ReelD, 1, {208, 510, {}, 17}),
    pageNumber<kReel, &R::reelC>(F::ReelC, 1, {608, 510, {}, 18}),
};

}  // namespace

std::span<const PageField> reelSetupFields() {
    return kReelSetupFields;
}

namespace {

constexpr PagePushButton kReelSetupPushButtons[] = {
    pushButton(PushButton::ReelStart, 2, 1, {8, 488}, 384, 434),
    pushButton(PushButton::ReelCancel, 3, 1, {404, 488}, 388, 433),
};

}  // namespace

std::span<const PagePushButton> reelSetupPushButtons() {
    return kReelSetupPushButtons;
}

}  // namespace korvel
