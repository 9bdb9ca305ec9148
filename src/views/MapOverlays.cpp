/*
 * Draws the plan view's overlays over a finished frame: saved-view rectangles, the hovered wall's
 * mark, the snap mark, tool overlay lists, light-source rays, the region selection, the crosshair,
 * pointer text, the clipboard panel and the property box. drawMapOverlays runs them in that order,
 * so later ones paint over earlier ones. Everything after the overlay lists needs pf.editing, and
 * the function returns before it when that is empty. The small pixel helpers write straight into
 * the frame's screen buffer and clip to columns 0..kScreenRight and rows
 * kMapViewBottom..kMapViewTop.
 */
#include "views/MapOverlays.h"

#include <algorithm>
#include <cmath>

#include "base/ValueConv.h"
#include "map/AttributeClipboard.h"
#include "ui/ColorSettings.h"
#include "ui/Fonts.h"
#include "ui/Raster.h"
#include "ui/Text.h"
#include "views/DispatchState.h"
#include "views/DrawVertexList.h"
#include "views/HelpPanel.h"
#include "views/HoverState.h"
#include "views/OverlayLists.h"
#include "views/PlanFrame.h"
#include "views/PlanViewState.h"
#include "views/PropertyBox.h"
#include "views/Settings.h"
#include "views/ToolState.h"
#include "views/ViewBookmarks.h"
#include "views/ViewMarks.h"

namespace korvel {

namespace {

constexpr uint8_t kLightColour = 176;
constexpr int32_t kRegionTint = 53;
// Above this radius the rim of a circle region is not drawn: it would have billions of points.
constexpr int32_t kLargestRimRadius = 65536;

// Unchecked index into the screen by row length; setPixel and tint call it only after inView
// passes.
uint8_t& pixel(const Canvas& cv, int64_t x, int64_t y) {
    return cv.frame.screen[size_t(y) * size_t(cv.frame.screenRowLength) + size_t(x)];
}
bool inView(int64_t x, int64_t y) {
    return x >= 0 && x <= kScreenRight && y >= kMapViewBottom && y <= kMapViewTop;
}
void setPixel(const Canvas& cv, int64_t x, int64_t y, uint8_t colour) {
    if (inView(x, y)) pixel(cv, x, y) = colour;
}
void tint(const Canvas& cv, int64_t x, int64_t y, int32_t row) {
    if (!inView(x, y)) return;
    uint8_t& p = pixel(cv, x, y);
    // The blend table holds 256 entries per row: the new colour is entry p of the given row, so
    // kRegionTint reads index 53 * 256 + p.
    p = cv.colors.blendTable[size_t(row) * 256 + p];
}
// Columns x1..x2 of row y tinted, clipped to the view.
void tintRow(const Canvas& cv, int64_t y, int64_t x1, int64_t x2, int32_t row) {
    if (y < kMapViewBottom || y > kMapViewTop) return;
    // The loop bounds are clamped to the screen, so a row whose ends lie billions of pixels out is
    // walked only over visible columns.
    for (int64_t x = std::max<int64_t>(x1, 0); x <= std::min<int64_t>(x2, kScreenRight); ++x)
        tint(cv, x, y, row);
}
void drawSavedViews(const PlanFrame& pf, const ViewBookmarks& b) {
    const uint8_t colour = pf.colours.colorSavedView;
    const double zoom = pf.view.zoom;
    for (int32_t i = 0; i < kBookmarkCount; ++i) {
        const double z = b.bookmarkZoom[size_t(i)];
        // A zero zoom marks an unused bookmark; the negated test also skips a NaN zoom.
        if (!(z > 0)) continue;
        // u and v are map offsets; dividing by the current zoom turns them into pixels. The box
        // spans 400 bookmark-zoom units each side, 172 below and 284 above, so a bookmark at zoom
        // 2 seen at zoom 1 gives a box 1600 pixels wide.
        const double u = pf.view.cornerX - b.bookmarkX[size_t(i)];
        const double v = pf.view.cornerY - b.bookmarkY[size_t(i)];
        drawTextMapClipped(pf.cv, pf.fonts, std::to_string(i), safeFloor(u / zoom) - 4,
                           safeFloor(v / zoom) - 6, colour);
        // Far edges are saturated: only their clipped ranges are walked.
        const int64_t left = saturateToInt32((u - 400 * z) / zoom);
        const int64_t right = saturateToInt32((u + 400 * z) / zoom);
        const int64_t bottom = saturateToInt32((v - 172 * z) / zoom);
        const int64_t top = saturateToInt32((v + 284 * z) / zoom);
        const int64_t y1 = std::max<int64_t>(bottom, kMapViewBottom);
        const int64_t y2 = std::min<int64_t>(top, kMapViewTop);
        const int64_t x1 = std::max<int64_t>(left, 0), x2 = std::min<int64_t>(right, kScreenRight);
        // An edge is drawn only when its own column is on screen, over the clipped rows; when y1 >
        // y2 the inner loop does nothing.
        for (int64_t x : {left, right})
            if (x >= 0 && x <= kScreenRight)
                for (int64_t y = y1; y <= y2; ++y) setPixel(pf.cv, x, y, colour);
        for (int64_t y : {bottom, top})
            if (y >= kMapViewBottom && y <= kMapViewTop)
                for (int64_t x = x1; x <= x2; ++x) setPixel(pf.cv, x, y, colour);
    }
}

// A plus of five pixels, only where all of it lies strictly inside the view's border.
void plusMark(const PlanFrame& pf, double mapX, double mapY, uint8_t colour) {
    const int32_t x = pf.view.column(mapX), y = pf.view.row(mapY);
    // The bounds are strict because the arms reach one pixel out; at x = 0 the left arm would
    // leave the view.
    if (!(x > 0 && x < kScreenRight && y > kMapViewBottom && y < kMapViewTop)) return;
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        setPixel(pf.cv, x + dx, y + dy, colour);
}

// The list names only sprites of the map here: preparePlanMap purged it.
void drawLightSources(const PlanFrame& pf, const MapStore& map, int32_t frameTime) {
    // The pulse r is 2 sin + 2 floored, so it runs 0..4, for example 4 when the sine is 1.
    const int32_t r = safeFloor(2 * std::sin(frameTime / 100.0) + 2);
    // The clamp keeps a negative or oversized count from reading past lightSprites.
    const int32_t n = std::clamp(map.lightSpriteCount, 0, kMaxLightSprites);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t k = map.lightSprites[size_t(i)];
        if (!isSprite(map, k)) continue;
        const SpriteRecord& s = map.sprites[k];
        const double x = pf.view.column(s.x), y = pf.view.row(s.y);
        // Six rays 60 degrees apart run from r + 4 to r + 7 pixels out, so they move outward as r
        // grows; adding 0.5 before the floor rounds to the nearest pixel.
        for (int32_t j = 0; j < 6; ++j) {
            const double a = j * 3.14159265358979 / 3;
            drawLineMapView(pf.cv, safeFloor(x + (r + 4) * std::sin(a) + 0.5),
                            safeFloor(y + (r + 4) * std::cos(a) + 0.5),
                            safeFloor(x + (r + 7) * std::sin(a) + 0.5),
                            safeFloor(y + (r + 7) * std::cos(a) + 0.5), kLightColour);
        }
    }
}

}  // namespace

void drawRegionSelection(const Canvas& cv, Random& random, int32_t px, int32_t py, int32_t ax,
                         int32_t ay, bool circle, CircleRimCache* rimCache) {
    // When the pointer is on the anchor there is no area to show.
    if (px == ax && py == ay) return;
    if (circle) {
        const double dx = double(px) - ax, dy = double(py) - ay;
        // The offsets are squared in double so int32 differences cannot overflow; offsets of 3 and
        // 4 give radius 5.
        const int64_t radius = int64_t(std::floor(std::sqrt(dx * dx + dy * dy)));
        if (radius == 0) return;
        // t runs from -1 by 1 / R per row from A.y - R; only the rows in view are visited, each
        // with its t computed from its distance to the first row.
        const int64_t first = int64_t(ay) - radius;
        const int64_t y1 = std::max<int64_t>(first, kMapViewBottom);
        const int64_t y2 = std::min<int64_t>(int64_t(ay) + radius, kMapViewTop);
        for (int64_t y = y1; y <= y2; ++y) {
            // With radius 5 and ay 100, first is 95: row 95 has t = -1 and row 100 has t = 0. The
            // small excess over 1 keeps a half-width that should be whole, such as 5 at t = 0,
            // from flooring to 4.
            const double t = -1 + double(y - first) / double(radius);
            const double w = std::sqrt(std::max(0.0, 1.0000001 - t * t)) * double(radius);
            const int64_t h = int64_t(std::floor(w));
            tintRow(cv, y, int64_t(ax) - h, int64_t(ax) + h, kRegionTint);
        }
        if (radius <= kLargestRimRadius)
            drawCircleShaded(cv, random, float(ax), float(ay), float(radius), rimCache);
        return;
    }
    // The box takes the anchor first and the pointer second.
    drawAreaSelectBox(cv, random, ax, ay, px, py);
}

void drawMapOverlays(const PlanFrame& pf, int32_t frameNumber) {
    const PlanEditingOverlays* ed = pf.editing ? &*pf.editing : nullptr;
    if (ed && ed->bookmarks.bookmarkTool) drawSavedViews(pf, ed->bookmarks);
    // -1 means nothing is hovered; isWall keeps the index in range before walls is read.
    if (pf.hover.hoveredWall != -1 && isWall(pf.map, pf.hover.hoveredWall)) {
        // nextwall -1 marks a one-sided wall, which takes the first label colour.
        const bool oneSided = pf.map.walls[pf.hover.hoveredWall].nextwall == -1;
        const uint8_t c = oneSided ? pf.colours.colorWallLabel1 : pf.colours.colorWallLabel2;
        plusMark(pf, pf.hover.hoverWallPointX, pf.hover.hoverWallPointY, c);
    }
    if (pf.settings.snapToGrid)
        drawSnapMark(pf.cv, pf.view.column(pf.hover.hitPointX), pf.view.row(pf.hover.hitPointY),
                     pf.colours.colorGuideLabel);
    drawOverlayListsPlanView(pf.cv, pf.overlays, pf.view, pf.colours.colorToolOverlay);
    if (!ed) return;
    drawLightSources(pf, pf.map, pf.frameTime);
    if (ed->dispatch.areaSelectLatch) {
        drawRegionSelection(pf.cv, ed->random, pf.view.column(pf.hover.hitPointX),
                            pf.view.row(pf.hover.hitPointY),
                            pf.view.column(ed->dispatch.areaAnchorX),
                            pf.view.row(ed->dispatch.areaAnchorY), pf.tool.selAreaMode != 0,
                            &pf.lists.regionRim);
    }
    if (ed->pointer.crosshair)
        drawCrosshair(pf.cv, pf.view.column(pf.hover.mouseMapX), pf.view.row(pf.hover.mouseMapY));
    const std::string& label = ed->pointer.label;
    // Text is 5 pixels a character, so only labels under 800 pixels (159 characters or fewer) are
    // drawn, and the handle labels go with them.
    if (5 * label.size() < 800) {
        drawPointerText(pf.cv, pf.fonts, label, ed->pointer.mouseX, ed->pointer.mouseY,
                        pf.colours.colorToolOverlay);
        if (ed->handleLabels)
            ed->handleLabels(pf, ed->drawVertices, ed->dispatch.ctrlHeld != 0,
                             pf.colours.colorToolOverlay);
    }
    if (ed->clipboardPanel)
        drawAttributeClipboardPanel(pf.cv, pf.fonts, ed->langs, pf.tiles, ed->clipboard,
                                    ed->pasteHeinum, frameNumber);
    const DispatchState& d = ed->dispatch;
    // The box's anchor, object and kind come from the dispatch state; the kind is narrowed to
    // uint8_t for PropertyBoxInput.
    if (d.propertyBoxKind != PropertyBoxKind::None) {
        PropertyBoxInput box;
        box.kind = uint8_t(d.propertyBoxKind);
        box.object = d.propertyBoxObject;
        box.anchorX = d.propertyBoxX;
        box.anchorY = d.propertyBoxY;
        box.focusedField = ed->focusedField;
        box.frameTime = pf.frameTime;
        drawPropertyBox(pf.cv, pf.fonts, ed->langs, pf.map, pf.view, box);
    }
}

}  // namespace korvel
