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

constexpr int32_t kMsgPictureSize = 1132;
constexpr int32_t kMsgExportAreaInvalid = 1310;
constexpr int32_t kExportNameField = 177;
constexpr int64_t kMaxExportSpan = 1048576;
constexpr int64_t kMaxPictureSide = 32768;

int32_t nearest(double v) {
    return int32_t(std::nearbyint(v));
}

void drawWallLighting(const Canvas& cv, const WallLightingState& l, int32_t frameTime) {
    if (l.lightDirectional == 1) {
        const double a = l.lightAngle / 18000.0 * std::numbers::pi;
        drawCircle(cv, 128, 320, 40, 0);
        const int32_t tipX = nearest(128 + 48 * std::cos(a)),
                      tipY = nearest(320 - 48 * std::sin(a));
        drawThickLineUnclipped(cv, nearest(128 - 48 * std::cos(a)), nearest(320 + 48 * std::sin(a)),
                               tipX, tipY, 92);
        for (double barb : {a + 0.4, a - 0.4})
            drawThickLineUnclipped(cv, nearest(128 + 32 * std::cos(barb)),
                                   nearest(320 - 32 * std::sin(barb)), tipX, tipY, 92);
    }
    const uint8_t c = uint8_t(safeFloor(4 * std::sin(frameTime / 100.0) + 4 + 0.5));
    const int32_t x0 = 200 + 200 * l.lightFalloffMode;
    const SurfaceView screen = screenView(cv.frame);
    const auto put = [&](int32_t x, int32_t y) {
        if (x >= 0 && x < kScreenWidth) screen.at(x, y) = c;
    };
    for (int32_t x = x0; x <= x0 + 161; ++x) put(x, 486), put(x, 500);
    for (int32_t y = 487; y <= 499; ++y) put(x0, y), put(x0 + 161, y);
}

void drawImageExport(const Canvas& cv, const Fonts& fonts, const ViewState& view,
                     const Languages& langs, const std::string& name, int32_t time,
                     int32_t focusedField) {
    int32_t colour = 0;
    const std::string line = exportSizeLine(view, langs, colour);
    drawText(cv, fonts, line, 8, 416, colour);
    drawText(cv, fonts, name, 132, 344, 0);
    if (((time % 400) + 400) % 400 < 200 && focusedField == kExportNameField) {
        const int64_t x = 132 + 8 * int64_t(name.size());
        if (x < kScreenWidth)
            for (int32_t y = 344; y <= 354; ++y) screenView(cv.frame).at(int32_t(x), y) = 0;
    }
}

}  // namespace

std::string exportSizeLine(const ViewState& v, const Languages& langs, int32_t& colour) {
    // Spans in 64 bits: the 32-bit difference of far-apart coordinates wraps.
    const int64_t spanX = int64_t(v.exportRight) - v.exportLeft;
    const int64_t spanY = int64_t(v.exportTop) - v.exportBottom;
    if (v.exportScale >= 1 && spanX > 0 && spanY > 0 && spanX <= kMaxExportSpan &&
        spanY <= kMaxExportSpan) {
        const int64_t width = spanX * 1000 / v.exportScale + 9;
        const int64_t height = spanY * 1000 / v.exportScale + 9;
        if (width < kMaxPictureSide && height < kMaxPictureSide) {
            colour = 28;
            return getMessage(kMsgPictureSize, langs, std::to_string(width),
                              std::to_string(height));
        }
    }
    colour = 4;
    return getMessage(kMsgExportAreaInvalid, langs);
}

void drawLightingOrExportPage(Editor& ed) {
    if (ed.app.currentPage == Page::WallLighting)
        drawWallLighting(canvasOf(ed), ed.pages.wallLighting, ed.input.frameTime);
    else if (ed.app.currentPage == Page::ImageExport)
        drawImageExport(canvasOf(ed), ed.fonts, ed.view, ed.langs,
                        ed.pages.imageExport.exportFileName, ed.input.frameTime,
                        ed.app.focusedField);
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
    if (!p.held || wl.lightDirectional != 1) return;
    if (distLong(p.x, p.y, 128, 320) > 40) return;
    const float a = angleOfSingle(float(p.y), float(p.x), 320.0f, 128.0f);
    wl.lightAngle = safeFloor(double(a) / M_PI * 18000.0);
}

}  // namespace korvel
