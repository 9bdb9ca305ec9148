/*
 * Edits the affine grid held in Settings: an origin (affineGridX1, affineGridY1) and two axis
 * vectors, (Xx, Yx) and (Xy, Yy), taken relative to it. Dragging moves whichever of the origin or
 * the two axis ends lies nearest on screen. Squaring turns one axis a quarter turn to match the
 * other, and normalising rescales both axes to the grid spacing. Origin-plus-axis sums are formed
 * in 64 bits and clamped back to 32.
 */
#include "editing/tools/AffineGridTool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Mainm.h"
#include "editing/MapPress.h"
#include "editing/ToolTable.h"
#include "editing/tools/ToolKeys.h"
#include "editor/Editor.h"

namespace korvel {

namespace {

constexpr int32_t kMsgAffineOrigin = 1179;

// The range is symmetric and leaves out INT32_MIN, so the negation of a clamped value also fits.
int32_t clampToRange(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, -2147483647, 2147483647));
}

}  // namespace

void dragAffineGrid(const ToolDrag& d) {
    const HandlePointer& at = d.at;
    Settings& g = d.settings;
    std::string& cursorLabel = d.cursorLabel;
    const Languages& langs = d.langs;
    const auto distance = [&d](int32_t x, int32_t y) { return d.screenDistance(x, y); };
    const int32_t hx = at.hit.x, hy = at.hit.y;
    auto originLabel = [&] {
        cursorLabel =
            getMessage(272, langs, std::to_string(g.affineGridX1), std::to_string(g.affineGridY1));
    };
    // Ctrl restarts the grid with its origin at the hit point and axes (gridSpacing, 0) and (0,
    // gridSpacing).
    if (at.ctrlKeyDown) {
        g.affineGridX1 = hx;
        g.affineGridY1 = hy;
        g.affineGridXx = g.gridSpacing, g.affineGridYx = 0;
        g.affineGridXy = 0, g.affineGridYy = g.gridSpacing;
        originLabel();
        return;
    }
    const int32_t ox = g.affineGridX1, oy = g.affineGridY1;
    const int32_t ax = clampToRange(int64_t(ox) + g.affineGridXx);
    const int32_t ay = clampToRange(int64_t(oy) + g.affineGridYx);
    const int32_t bx = clampToRange(int64_t(ox) + g.affineGridXy);
    const int32_t by = clampToRange(int64_t(oy) + g.affineGridYy);
    // Distances are measured on screen through the drag's screenDistance. On ties the first axis
    // end wins, then the second, then the origin.
    const double da = distance(ax, ay), db = distance(bx, by), dO = distance(ox, oy);
    auto axisLabel = [&](int64_t x, int64_t y) {
        const auto length =
            int64_t(std::floor(std::sqrt(double(x) * double(x) + double(y) * double(y))));
        cursorLabel = getMessage(271, langs, std::to_string(clampToRange(length)));
    };
    if (da <= db && da <= dO) {
        // The origin stays put, so the axis becomes the hit point minus the origin. For example,
        // origin (100,50) and hit (164,50) give axis (64,0), labelled 64.
        g.affineGridXx = clampToRange(int64_t(hx) - ox);
        g.affineGridYx = clampToRange(int64_t(hy) - oy);
        axisLabel(g.affineGridXx, g.affineGridYx);
    } else if (db <= da && db <= dO) {
        g.affineGridXy = clampToRange(int64_t(hx) - ox);
        g.affineGridYy = clampToRange(int64_t(hy) - oy);
        axisLabel(g.affineGridXy, g.affineGridYy);
    } else {
        g.affineGridX1 = hx;
        g.affineGridY1 = hy;
        originLabel();
    }
}

bool snapsToAffineGrid(const Settings& settings, const ToolState& tool) {
    return settings.affineGridMode == 1 && !currentToolEntry(tool).movesAffineGrid;
}

void pressAffineGridTool(Editor& ed) {
    putToolAway(ed.tool, ed.app);
    playSound(ed.app, ed.settings, "command");
}

void cancelAffineGrid(Editor& ed) {
    ed.settings.affineGridMode = 0;
}

void squareAffineGrid(Settings& s, const ViewState& v, const InputState& input, MapEvents& events) {
    // A zero zoom counts as 1. World points map to screen about (400, 300), with y flipped.
    const double zoom = v.viewZoom != 0 ? double(v.viewZoom) : 1;
    const auto distToMouse = [&](double x, double y) {
        const double col = (x + v.viewOriginX) / zoom + 400;
        const double row = (v.viewOriginY - y) / zoom + 300;
        return std::hypot(col - input.mouseX, row - input.mouseY);
    };
    const double ox = s.affineGridX1, oy = s.affineGridY1;
    const double dOrigin = distToMouse(ox, oy);
    const double dU = distToMouse(ox + s.affineGridXx, oy + s.affineGridYx);
    const double dV = distToMouse(ox + s.affineGridXy, oy + s.affineGridYy);
    if (dOrigin <= dU && dOrigin <= dV) {
        events.statusMessage(kMsgAffineOrigin, {}, 0);
        return;
    }
    // Keeping U=(ux,uy), the other axis becomes (uy,-ux). For example, U=(64,0) gives (0,-64).
    if (dU <= dV) {
        s.affineGridXy = s.affineGridYx;
        s.affineGridYy = clampToRange(-int64_t(s.affineGridXx));
    } else {
        s.affineGridXx = s.affineGridYy;
        s.affineGridYx = clampToRange(-int64_t(s.affineGridXy));
    }
}

void normaliseAffineGridAxes(Settings& s) {
    const double g = s.gridSpacing;
    const auto rescale = [g](int32_t& x, int32_t& y) {
        const double len = std::sqrt(double(x) * x + double(y) * y);
        // A zero or NaN length leaves the axis unchanged.
        if (!(len > 0)) return;
        // For example, axis (3,4) with spacing 64 becomes (38,51) after flooring.
        const int32_t nx = safeFloor(double(x) * g / len), ny = safeFloor(double(y) * g / len);
        x = nx;
        y = ny;
    };
    rescale(s.affineGridXx, s.affineGridYx);
    rescale(s.affineGridXy, s.affineGridYy);
}

}  // namespace korvel
