/*
 * Paints the side view layer by layer into the map-view rows of the frame: the fill for the
 * subject kind (sector bands, slice fills or the textured wall), grid, horizon, section ends or
 * start marker, outlines, sprites, height-range tint, marks and the navigation pad. Later layers
 * cover earlier ones, so the call order in paintSideView decides what shows on top. Every helper
 * reads the SideFrame, whose projection sf.view paintSideView sets before any drawing, and turns
 * map heights and positions into rows and columns through it. Each write is cut to the map-view
 * rows and screen columns, and positions too far out for integer pixels are refused or clamped
 * first.
 */
#include "views/SideView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "map/GeometryQueries.h"
#include "ui/ColorSettings.h"
#include "ui/Fonts.h"
#include "ui/Raster.h"
#include "ui/Skin.h"
#include "views/HoverState.h"
#include "views/PlanFrame.h"
#include "views/PlanGrid.h"
#include "views/PlanViewState.h"
#include "views/Settings.h"
#include "views/SideFrame.h"
#include "views/SideViewMarks.h"
#include "views/SideViewSlices.h"
#include "views/SideViewSprites.h"
#include "views/SideViewWall.h"
#include "views/ToolState.h"

namespace korvel {

namespace {

// Beyond this a pixel position is no position at all (safeFloor gives 0 there).
constexpr double kPixelLimit = 2.1e9;
constexpr int32_t kHiddenDash = 2;  // hidden sectors: dotted outlines, every second pixel

// Map-view rows run from kMapViewBottom up to kMapViewTop inclusive; rows outside are never
// written.
bool rowInView(int64_t r) {
    return r >= kMapViewBottom && r <= kMapViewTop;
}
bool columnInView(int64_t c) {
    return c >= 0 && c <= kScreenRight;
}

// Sets all kScreenWidth bytes from column 0 in one memset, so a row's pixels are taken as
// contiguous; a row outside the map view is skipped, not clamped.
void fillRow(const SurfaceView& s, int64_t row, uint8_t colour) {
    if (rowInView(row)) std::memset(&s.at(0, int32_t(row)), colour, kScreenWidth);
}

// Rows lo..hi of column x, cut to the map view.
void columnSpan(const SurfaceView& s, int64_t x, int64_t lo, int64_t hi, uint8_t colour) {
    // The row range is clamped to the map view once, not tested per pixel; lo above hi draws
    // nothing.
    if (!columnInView(x)) return;
    for (int64_t r = std::max<int64_t>(lo, kMapViewBottom),
                 top = std::min<int64_t>(hi, kMapViewTop);
         r <= top; ++r)
        s.at(int32_t(x), int32_t(r)) = colour;
}

// The remainder of a by b (b > 0) in [0, b]; fmod keeps it exact however far a lies.
double floorRemainder(double a, double b) {
    // fmod keeps the sign of a, so a negative remainder is moved up by b, e.g. fmod(-3, 8) = -3
    // becomes 5; a tiny negative remainder plus b can round to b itself, which is why the range is
    // closed at b.
    const double r = std::fmod(a, b);
    return r < 0 ? r + b : r;
}

// Refuses not-a-number, infinities and anything past kPixelLimit, which lies below the int32
// limit, so later integer conversions stay in range.
bool usablePixel(double v) {
    return std::isfinite(v) && std::fabs(v) <= kPixelLimit;
}

int32_t sectorsOf(const MapStore& map) {
    return storedSectors(map);
}

int32_t slicesOf(const ViewState& view) {
    // A count below 0 or above kMaxSectionSlices is clamped so the loops never index past
    // sectionSlices.
    return std::clamp(view.sectionSliceCount, 0, kMaxSectionSlices);
}

// A selected sector counts as lit while the blink is on; an unselected one while hovered.
bool sectorLit(const SideFrame& sf, int32_t sector, bool hoverLights) {
    // Selection wins over hover: a selected sector follows the blink even while the pointer is on
    // it.
    if (sf.map.sectorSelected[sector]) return sf.blinkOn;
    return hoverLights && sector == sf.hover.hoveredSector;
}

void drawSectorBands(const SideFrame& sf) {
    // Bands show only with the sector-highlight setting; hovered and selected sectors alike need
    // it here.
    if (!sf.settings.sectorHighlight) return;
    const MapStore& map = sf.map;
    const SurfaceView s = screenView(sf.cv.frame);
    const int32_t x = sf.side.sideViewX1, y = sf.side.sideViewY1;
    for (int32_t k = 0; k < sectorsOf(map); ++k) {
        // Sectors at or beyond the Hidden level are skipped, as are sectors that are not lit, with
        // hover allowed to light them.
        if (map.sectorIgnored[k] >= uint8_t(HiddenState::Hidden) || !sectorLit(sf, k, true))
            continue;
        // Both heights are taken at the subject's first point, the one column this view shows, and
        // rounded to the nearest row; unusable values become row 0.
        int64_t f = nearestPixel(sf.view.rowExact(getTrueFloorZ(map, x, y, k)));
        int64_t c = nearestPixel(sf.view.rowExact(getTrueCeilingZ(map, x, y, k)));
        // Skipped when both rows lie below the view, both above it, or the ceiling row is not
        // above the floor row; otherwise both are clamped to the view, e.g. a floor row below
        // kMapViewBottom starts the band at kMapViewBottom.
        if (!(f >= kMapViewBottom || c >= kMapViewBottom) ||
            !(f <= kMapViewTop || c <= kMapViewTop) || c <= f)
            continue;
        f = std::max<int64_t>(f, kMapViewBottom);
        c = std::min<int64_t>(c, kMapViewTop);
        // The ceiling row itself is left out: rows f up to c - 1 are filled.
        for (int64_t r = f; r < c; ++r) fillRow(s, r, sf.colours.colorSectorHighlight);
    }
}

void drawSliceFills(const SideFrame& sf) {
    const SurfaceView s = screenView(sf.cv.frame);
    const uint8_t colour = sf.colours.colorSectorHighlight;
    // The sector-highlight setting decides whether hover lights a slice; selected slices blink
    // regardless of it.
    for (int32_t i = 0; i < slicesOf(sf.side); ++i) {
        const SectionSlice& sl = sf.side.sectionSlices[i];
        if (!isSector(sf.map, sl.sector) || !sectorLit(sf, sl.sector, sf.settings.sectorHighlight))
            continue;
        // Skipped when both ends are left of the screen, both right of it, or on one column; the
        // last test also keeps span from being zero below.
        int64_t x1 = sf.view.column(sl.startPos), x2 = sf.view.column(sl.endPos);
        if ((x1 < 0 && x2 < 0) || (x1 > kScreenRight && x2 > kScreenRight) || x1 == x2) continue;
        const int64_t cs = sf.view.row(sl.ceilingZStart), ce = sf.view.row(sl.ceilingZEnd);
        const int64_t fs = sf.view.row(sl.floorZStart), fe = sf.view.row(sl.floorZEnd);
        // Floor and ceiling rows are interpolated linearly across the slice, e.g. fs = 100, fe =
        // 140, x1 = 10, x2 = 30 gives floorStep 2 and row 110 at column 15.
        const double span = double(x2 - x1);
        const double floorStep = double(fe - fs) / span, ceilingStep = double(ce - cs) / span;
        double floorAt = double(fs), ceilingAt = double(cs);
        if (x1 < 0) {
            // Straight to the view's first column: the slice may start billions of columns off.
            floorAt += floorStep * double(-x1);
            ceilingAt += ceilingStep * double(-x1);
            x1 = 0;
        }
        // Only the right end needs clamping here; the left end was moved to column 0 above.
        x2 = std::min<int64_t>(x2, kScreenRight);
        for (int64_t x = x1; x <= x2; ++x) {
            // Each column is floored separately; a column whose two rows are both below or both
            // above the view is skipped, and columnSpan draws nothing when the ceiling row lies
            // below the floor row.
            const int64_t f = safeFloor(floorAt), c = safeFloor(ceilingAt);
            if (!(f < kMapViewBottom && c < kMapViewBottom) &&
                !(f > kMapViewTop && c > kMapViewTop))
                columnSpan(s, x, f, c, colour);
            floorAt += floorStep;
            ceilingAt += ceilingStep;
        }
    }
}

void drawGrid(const SideFrame& sf) {
    const Settings& set = sf.settings;
    const SideProjection& v = sf.view;
    // The grid step in pixels is the map spacing divided by the zoom, e.g. spacing 512 at scale 16
    // gives a line every 32 pixels.
    double step = double(set.gridSpacing) / v.scale;
    if (step < 1.0) step = 1.0;  // also a negative step; not a number stays and is refused next
    // A step or a start beyond the pixel range would never reach the end of the view.
    if (!usablePixel(step)) return;
    // A spacing of exactly 1 uses its own colour.
    const uint8_t colour = set.gridSpacing == 1 ? sf.colours.colorGridUnit : sf.colours.colorGrid;
    const SurfaceView s = screenView(sf.cv.frame);
    // Vertical lines are left out for point subjects and when the step is one pixel, which would
    // fill every column.
    if (step > 1.0 && !isPointSubject(sf.side)) {
        // The first line's column is the view corner reduced modulo the step, so lines stay fixed
        // to the map while scrolling, e.g. cornerX / scale = 100 and step 32 put lines at 4, 36,
        // 68 and so on.
        const double start = floorRemainder(v.cornerX / v.scale, step);
        if (usablePixel(start))
            for (double x = start; x < kScreenWidth; x += step)
                columnSpan(s, safeFloor(x), kMapViewBottom, kMapViewTop, colour);
    }
    // Horizontal lines are aligned the same way, measured from kMapViewBottom, and run up to
    // kMapViewTop inclusive.
    const double start =
        kMapViewBottom + floorRemainder(v.cornerZ / v.scale - kMapViewBottom, step);
    if (usablePixel(start))
        for (double y = start; y < kMapViewTop + 1; y += step) fillRow(s, safeFloor(y), colour);
}

void drawHorizon(const SideFrame& sf) {
    // The horizon is the row of cornerZ / scale; fillRow drops it when it falls outside the view.
    fillRow(screenView(sf.cv.frame), safeFloor(sf.view.cornerZ / sf.view.scale),
            sf.colours.colorServiceLines);
}

void drawSectionEnds(const SideFrame& sf) {
    const ViewState& v = sf.side;
    // The section's two ends are drawn at positions 0 and this length along the line.
    const double length = distSingle(float(v.sideViewX1), float(v.sideViewY1), float(v.sideViewX2),
                                     float(v.sideViewY2));
    const SurfaceView s = screenView(sf.cv.frame);
    for (const double p : {0.0, length}) {
        const int64_t x = sf.view.column(p);
        if (!columnInView(x)) continue;
        // Dashed: every second row from kMapViewBottom, stopping below kMapViewTop.
        for (int32_t r = kMapViewBottom; r < kMapViewTop; r += 2)
            s.at(int32_t(x), r) = sf.colours.colorServiceLines;
    }
}

void drawStartMarker(const SideFrame& sf) {
    const MapStore& map = sf.map;
    // Only drawn when the point subject sits exactly on the map's start x and y.
    if (sf.side.sideViewX1 != map.startX || sf.side.sideViewY1 != map.startY) return;
    const int64_t r = sf.view.row(map.startZ);
    // The half-width shrinks as the zoom value grows and is capped at 400 pixels; the line covers
    // kViewCentreX - h through kViewCentreX + h - 1.
    const int64_t h = std::min(nearestPixel(192 / sf.view.scale), 400);
    const uint8_t colour = sf.colours.colorStartPosition;
    if (rowInView(r)) {
        const int64_t from = std::max<int64_t>(kViewCentreX - h, 0);
        const int64_t to = std::min<int64_t>(kViewCentreX + h - 1, kScreenRight);
        const SurfaceView s = screenView(sf.cv.frame);
        for (int64_t x = from; x <= to; ++x) s.at(int32_t(x), int32_t(r)) = colour;
    }
    // The square is drawn up to two rows past either end of the view so its visible part still
    // shows.
    if (r >= kMapViewBottom - 2 && r <= kMapViewTop + 2)
        drawSquareMarker(sf.cv, kViewCentreX, int32_t(r), colour);
}

void drawSectorLines(const SideFrame& sf) {
    const MapStore& map = sf.map;
    const SurfaceView s = screenView(sf.cv.frame);
    const uint8_t colour = highlighted(sf.colours.colorWallOneSided);
    const int32_t x = sf.side.sideViewX1, y = sf.side.sideViewY1;
    for (int32_t k = 0; k < sectorsOf(map); ++k) {
        // Only sectors picked for the point column and not hidden get lines.
        if (map.sectorIgnored[k] >= uint8_t(HiddenState::Hidden) || !sf.side.pickedSectors[k])
            continue;
        // Floor and ceiling are each a full-width row in the highlighted one-sided wall colour.
        fillRow(s, sf.view.row(getTrueFloorZ(map, x, y, k)), colour);
        fillRow(s, sf.view.row(getTrueCeilingZ(map, x, y, k)), colour);
    }
}

// One end of a slice: the line's own end, a one-sided wall, or the opening of a two-sided one,
// whose rows toggle so that the part a neighbouring slice shares shows open.
void drawSliceEdge(const SideFrame& sf, int32_t wall, int32_t x, int32_t ceilingRow,
                   int32_t floorRow) {
    const ColorSettings& cs = sf.colours;
    const uint8_t oneSided = highlighted(cs.colorWallOneSided);
    if (wall == -1) {
        drawLineMapView(sf.cv, x, ceilingRow, x, floorRow, highlighted(cs.colorGrid));
        return;
    }
    // An end at an invalid wall, or at a wall with no valid next wall, is a solid line in the
    // one-sided colour.
    if (!isWall(sf.map, wall) || !isWall(sf.map, sf.map.walls[wall].nextwall)) {
        drawLineMapView(sf.cv, x, ceilingRow, x, floorRow, oneSided);
        return;
    }
    if (!columnInView(x)) return;
    // Each pixel of the opening toggles, e.g. openings on rows 40 to 80 and 60 to 100 in one
    // column leave rows 60 to 80 open and the rest one-sided.
    const int32_t low = std::min(ceilingRow, floorRow), high = std::max(ceilingRow, floorRow);
    if (high < kMapViewBottom || low > kMapViewTop) return;
    const SurfaceView s = screenView(sf.cv.frame);
    const uint8_t open = highlighted(cs.colorWallOpen);
    for (int32_t r = std::max(low, kMapViewBottom), top = std::min(high, kMapViewTop); r <= top;
         ++r) {
        uint8_t& p = s.at(x, r);
        p = p == oneSided ? open : oneSided;
    }
}

void drawSliceOutlines(const SideFrame& sf) {
    const ColorSettings& cs = sf.colours;
    const uint8_t oneSided = highlighted(cs.colorWallOneSided);
    for (int32_t i = 0; i < slicesOf(sf.side); ++i) {
        const SectionSlice& sl = sf.side.sectionSlices[i];
        if (!isSector(sf.map, sl.sector)) continue;
        const int32_t x1 = sf.view.column(sl.startPos), x2 = sf.view.column(sl.endPos);
        const int32_t cs1 = sf.view.row(sl.ceilingZStart), ce = sf.view.row(sl.ceilingZEnd);
        const int32_t fs = sf.view.row(sl.floorZStart), fe = sf.view.row(sl.floorZEnd);
        // Hidden sectors get only a dotted outline in the hidden colour, with no hover colours and
        // no edge toggling.
        if (sf.map.sectorIgnored[sl.sector] >= uint8_t(HiddenState::Hidden)) {
            drawDottedLineMapView(sf.cv, x1, cs1, x2, ce, cs.colorHidden, kHiddenDash);
            drawDottedLineMapView(sf.cv, x1, fs, x2, fe, cs.colorHidden, kHiddenDash);
            drawDottedLineMapView(sf.cv, x1, cs1, x1, fs, cs.colorHidden, kHiddenDash);
            drawDottedLineMapView(sf.cv, x2, ce, x2, fe, cs.colorHidden, kHiddenDash);
            continue;
        }
        // sideHoverPart 2 colours the hovered sector's ceiling line and 1 its floor line.
        const bool hovered = sl.sector == sf.hover.hoveredSector;
        drawLineMapView(sf.cv, x1, cs1, x2, ce,
                        hovered && sf.hover.sideHoverPart == 2 ? cs.colorToolOverlay : oneSided);
        drawLineMapView(sf.cv, x1, fs, x2, fe,
                        hovered && sf.hover.sideHoverPart == 1 ? cs.colorToolOverlay : oneSided);
        // The start edge joins the two lines' start rows, the end edge their end rows.
        drawSliceEdge(sf, sl.startWall, x1, cs1, fs);
        drawSliceEdge(sf, sl.endWall, x2, ce, fe);
    }
}

// Each pixel is replaced by blend[pixel * 256 + tint]; rows are clamped to the view, and from
// above to draws nothing.
void tintRows(const SurfaceView& s, const uint8_t* blend, int64_t from, int64_t to, uint8_t tint) {
    for (int64_t r = std::max<int64_t>(from, kMapViewBottom),
                 top = std::min<int64_t>(to, kMapViewTop);
         r <= top; ++r) {
        uint8_t* row = &s.at(0, int32_t(r));
        for (int32_t x = 0; x < kScreenWidth; ++x) row[x] = blend[row[x] * 256 + tint];
    }
}

void drawHeightRangeTint(const SideFrame& sf) {
    const SurfaceView s = screenView(sf.cv.frame);
    const uint8_t* blend = sf.cv.colors.blendTable.data();
    // The tint is the palette index one below colorFiltered, wrapping to 255 when that is 0.
    const uint8_t line = sf.colours.colorFiltered, tint = uint8_t(line - 1);
    // Each boundary is rounded to the nearest row and drawn before the tint on its own side, so
    // rows past the low line toward kMapViewTop and rows past the high line toward kMapViewBottom
    // are tinted; a row in both ranges is tinted twice.
    const int64_t low = safeFloor(sf.view.rowExact(sf.settings.zRangeLow) + 0.5);
    fillRow(s, low, line);
    tintRows(s, blend, low + 1, kMapViewTop, tint);
    const int64_t high = safeFloor(sf.view.rowExact(sf.settings.zRangeHigh) + 0.5);
    fillRow(s, high, line);
    tintRows(s, blend, kMapViewBottom, high - 1, tint);
}

// number is matched against pointer.padButton; x and y place the button on screen, skinX and skinY
// pick its picture from the skin, and shift is passed to the blit.
struct PadButton {
    int32_t number, x, y, skinX, skinY, shift;
};
constexpr int32_t kPadButtonSize = 24;
// Added to a button's shift while the pointer is on that button.
constexpr int32_t kPadLitShift = 3;
constexpr PadButton kLinePad[] = {{1, 696, 184, 114, 436, 168},
                                  {4, 720, 208, 114, 388, 168},
                                  {3, 720, 160, 114, 364, 168},
                                  {2, 744, 184, 114, 412, 168}};
constexpr PadButton kWallPad[] = {{5, 8, 288, 114, 436, 228}, {6, 768, 288, 114, 412, 228}};
constexpr PadButton kOtherSideButton{7, 388, 136, 114, 388, 120};

void drawPadButton(const SideFrame& sf, const PadButton& b) {
    const int32_t shift = b.shift + (sf.pointer.padButton == b.number ? kPadLitShift : 0);
    blitSkinTransparentShifted(sf.cv, sf.skin, b.x, b.y, b.skinX, b.skinY, kPadButtonSize,
                               kPadButtonSize, shift);
}

void drawNavigationPad(const SideFrame& sf) {
    // Subjects other than walls get the four-button line pad; a wall gets its two buttons, plus
    // the other-side button when the wall has a twin.
    if (sf.side.sideViewSubjectKind != SideViewSubjectKind::Wall) {
        for (const PadButton& b : kLinePad) drawPadButton(sf, b);
        return;
    }
    for (const PadButton& b : kWallPad) drawPadButton(sf, b);
    if (sideWallTwin(sf.map, sideSubjectWall(sf.map, sf.side)) >= 0)
        drawPadButton(sf, kOtherSideButton);
}

}  // namespace

// Rounds in the current rounding mode, ties to even by default, so 2.5 gives 2; unusable values
// give 0.
int32_t nearestPixel(double v) {
    if (!usablePixel(v)) return 0;
    return int32_t(std::nearbyint(v));
}

// Returns nextwall only when w, its nextwall and nextsector are all valid and nextwall's own
// sector is valid; otherwise -1.
int32_t sideWallTwin(const MapStore& map, int32_t w) {
    if (!isWall(map, w)) return -1;
    const WallRecord& wall = map.walls[w];
    if (!isWall(map, wall.nextwall) || !isSector(map, wall.nextsector)) return -1;
    if (!isSector(map, map.wallSector[wall.nextwall])) return -1;
    return wall.nextwall;
}

// The subject counts as a wall only when it, its point2 and its sector are all valid; otherwise
// -1.
int32_t sideSubjectWall(const MapStore& map, const ViewState& view) {
    const int32_t w = view.sideViewSubject;
    if (!isWall(map, w) || !isWall(map, map.walls[w].point2) || !isSector(map, map.wallSector[w]))
        return -1;
    return w;
}

void paintSideView(SideFrame& sf, int32_t frameNumber) {
    ViewState& v = sf.side;
    if (isPointSubject(v)) v.sideViewOriginX = 0;
    // Every helper below reads sf.view, so the projection is rebuilt from the view state before
    // anything is drawn.
    sf.view = SideProjection(v);
    const SideViewSubjectKind kind = v.sideViewSubjectKind;
    if (kind == SideViewSubjectKind::Section) refreshSliceHeights(sf.map, v);

    const Settings& set = sf.settings;
    // The checkerboard comes first so that every other layer covers it.
    if (set.transparentGrid) drawCheckerboard(sf.cv);
    if (kind == SideViewSubjectKind::Wall)
        drawTexturedWall(sf, frameNumber);
    else if (kind == SideViewSubjectKind::Section)
        drawSliceFills(sf);
    else
        drawSectorBands(sf);
    if (set.showGrid) drawGrid(sf);
    drawHorizon(sf);
    if (kind == SideViewSubjectKind::Section)
        drawSectionEnds(sf);
    else if (isPointSubject(v))
        drawStartMarker(sf);
    if (kind == SideViewSubjectKind::Wall)
        drawWallOutline(sf);
    else if (kind == SideViewSubjectKind::Section)
        drawSliceOutlines(sf);
    else
        drawSectorLines(sf);
    // Sprites are drawn only while the zoom value stays below spriteZoomLimit.
    if (set.showSprites && sf.view.scale < double(set.spriteZoomLimit))
        drawSideViewSprites(sf, frameNumber);
    // The tint comes after the sprites so they are tinted too; the marks and the pad drawn after
    // it stay untinted.
    if (set.zRangeMode != uint8_t(ZRangeMode::Off)) drawHeightRangeTint(sf);
    drawSideViewMarks(sf);
    drawNavigationPad(sf);
}

}  // namespace korvel
