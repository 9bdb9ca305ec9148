/*
 * Draws the wall lighting page's dial and falloff highlight, turns the dial on clicks, applies the
 * light to the selected walls, and declares the page's fields, check box, radio groups and buttons
 * as constant tables over WallLightingState. The dial and its click handler share one centre,
 * (128, 320), and one angle unit, hundredths of a degree, so a click and the drawn arrow agree.
 * Applying copies the page state into WallLightParams and shades the selection inside one map
 * edit.
 */
#include "pages/WallLighting.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "base/Mainm.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/Sound.h"
#include "geometry/Lighting.h"
#include "map/MapEdit.h"
#include "pages/PageMouse.h"
#include "pages/ToolPanels.h"
#include "ui/Raster.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// Rounds to nearest under the current rounding mode, ties going to even by default.
int32_t nearest(double v) {
    return int32_t(std::nearbyint(v));
}

void drawWallLighting(const Canvas& cv, const WallLightingState& l, int32_t frameTime) {
    if (l.lightDirectional == 1) {
        // lightAngle is in hundredths of a degree: 9000 gives pi/2, putting the tip at (128, 272).
        const double a = l.lightAngle / 18000.0 * std::numbers::pi;
        drawCircle(cv, 128, 320, 40, 0);
        const int32_t tipX = nearest(128 + 48 * std::cos(a)),
                      tipY = nearest(320 - 48 * std::sin(a));
        // The shaft runs through the centre from radius 48 on the opposite side to the tip; the
        // two barbs start at radius 32, 0.4 radians either side of it.
        drawThickLineUnclipped(cv, nearest(128 - 48 * std::cos(a)), nearest(320 + 48 * std::sin(a)),
                               tipX, tipY, 92);
        for (double barb : {a + 0.4, a - 0.4})
            drawThickLineUnclipped(cv, nearest(128 + 32 * std::cos(barb)),
                                   nearest(320 - 32 * std::sin(barb)), tipX, tipY, 92);
    }
    // The outline's colour pulses between 0 and 8 with frameTime.
    const uint8_t c = uint8_t(safeFloor(4 * std::sin(frameTime / 100.0) + 4 + 0.5));
    // The outline surrounds the chosen falloff sample, matching the panel's boxes at x 200, 400
    // and 600, rows 486 to 500.
    const int32_t x0 = 200 + 200 * l.lightFalloffMode;
    const SurfaceView screen = screenView(cv.frame);
    const auto put = [&](int32_t x, int32_t y) {
        if (x >= 0 && x < kScreenWidth) screen.at(x, y) = c;
    };
    for (int32_t x = x0; x <= x0 + 161; ++x) put(x, 486), put(x, 500);
    for (int32_t y = 487; y <= 499; ++y) put(x0, y), put(x0 + 161, y);
}

}  // namespace

void drawWallLightingPage(Editor& ed) {
    drawWallLighting(canvasOf(ed), ed.pages.wallLighting, ed.input.frameTime);
}

// The page's apply button: the selected walls take their shades from the light as set on the
// page, as one undoable edit, and the plan view returns.
void applyWallLighting(Document& doc, AppState& app, const Settings& settings,
                       const WallLightingState& l) {
    WallLightParams light;
    light.directional = l.lightDirectional;
    light.angle = l.lightAngle;
    light.x = l.lightX;
    light.y = l.lightY;
    light.falloffMode = l.lightFalloffMode;
    light.shadeMin = l.lightShadeMin;
    light.shadeMax = l.lightShadeMax;
    light.relative = l.lightRelative;
    light.distanceFalloff = l.lightDistanceFalloff;
    {
        // The snapshot edit makes the whole shading one undoable step; its block closes before the
        // page switches.
        MapEdit edit(doc, EditUndo::Snapshot);
        shadeSelectedWallsByLight(edit.map(), light);
        edit.commit();
    }
    app.currentPage = Page::PlanView;
    playSound(app, settings, "command");
}

void wallLightingPanel(Editor& ed, const PanelContext& pc) {
    drawWallLightingPanel(pc, ed.pages.wallLighting.lightDirectional);
}

void wallLightingHitAreas(Editor& ed, const Pointer& p) {
    WallLightingState& wl = ed.pages.wallLighting;
    // Only a held button on a directional light turns the dial, and only within the circle's
    // radius of 40 around its centre.
    if (!p.held || wl.lightDirectional != 1) return;
    if (distLong(p.x, p.y, 128, 320) > 40) return;
    const float a = angleOfSingle(float(p.y), float(p.x), 320.0f, 128.0f);
    // This is the inverse of the drawing's conversion, turning radians back into hundredths of a
    // degree.
    wl.lightAngle = safeFloor(double(a) / M_PI * 18000.0);
}

bool wallLightingWidgetsShown(const Pages& pages, int32_t condition) {
    // Condition 1 is always shown; 2 matches a point light (lightDirectional 0) and 3 a
    // directional one.
    return condition == 1 || condition == pages.wallLighting.lightDirectional + 2;
}

namespace {

using F = ValueField;
constexpr auto kLight = &Pages::wallLighting;
using L = WallLightingState;

// A point light's position or a directional light's angle, and the shade range.
constexpr PageField kWallLightingFields[] = {
    pageNumber<kLight, &L::lightX>(F::LightX, 2, {16, 510, {970}, 10}),
    pageNumber<kLight, &L::lightY>(F::LightY, 2, {124, 510, {970, 971}, 11}),
    pageNumber<kLight, &L::lightAngle>(F::LightAngle, 3, {16, 510, {968}, 12}),
    pageNumber<kLight, &L::lightShadeMin>(F::LightShadeMin, 1, {16, 462, {974}, 13}),
    pageNumber<kLight, &L::lightShadeMax>(F::LightShadeMax, 1, {296, 462, {975}, 14}),
};

}  // namespace

std::span<const PageField> wallLightingFields() {
    return kWallLightingFields;
}

namespace {

constexpr PageCheckBox kWallLightingCheckBoxes[] = {
    pageCheckBox<kLight, &L::lightDistanceFalloff>(CheckBox::LightDistanceFalloff, 2, {512, 510}),
};

constexpr WidgetPlace kTypeChoices[] = {{200, 534}, {400, 534}};
// Each falloff choice sits just left of its sample box.
constexpr WidgetPlace kFalloffChoices[] = {{176, 486}, {376, 486}, {576, 486}};
constexpr WidgetPlace kReferenceChoices[] = {{200, 438}, {400, 438}};
// The light's type decides which fields the panel shows, so a new type repaints it.
constexpr PageRadioGroup kWallLightingRadioGroups[] = {
    pageRadioGroup<kLight, &L::lightDirectional>(
        6, 1, kTypeChoices,
        [](AppState&, CursorState&, ChromeEvents& chrome) { chrome.panelChanged(); }),
    pageRadioGroup<kLight, &L::lightFalloffMode>(8, 1, kFalloffChoices),
    pageRadioGroup<kLight, &L::lightRelative>(11, 1, kReferenceChoices),
};

}  // namespace

std::span<const PageCheckBox> wallLightingCheckBoxes() {
    return kWallLightingCheckBoxes;
}

std::span<const PageRadioGroup> wallLightingRadioGroups() {
    return kWallLightingRadioGroups;
}

namespace {

constexpr PagePushButton kWallLightingPushButtons[] = {
    pushButton(PushButton::WallLightingApply, 0, 1, {8, 392}, 384, 432),
    pushButton(PushButton::WallLightingCancel, 1, 1, {404, 392}, 388, 433),
};

}  // namespace

std::span<const PagePushButton> wallLightingPushButtons() {
    return kWallLightingPushButtons;
}

}  // namespace korvel
