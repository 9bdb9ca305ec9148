/*
 * Paints one frame of the 2D plan view: paintPlanView projects the wall points, then draws in a
 * fixed order the checkerboard, sector layer, grid, origin cross, map boundary, start marker,
 * walls, vertices, sprites, label boxes, stack counts and overlays. Walls and vertices are first
 * gathered into lists in the frame's PlanViewState, each item with its final colour, and then
 * drawn in three passes (dim, normal, lit), so highlighted items lie on top. addTagLabels later
 * reuses the same wall-line list, so it must run after buildWallLines within a frame.
 */
#include "views/PlanView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/ValueConv.h"
#include "map/GeometryQueries.h"
#include "ui/ColorSettings.h"
#include "ui/Fonts.h"
#include "ui/Raster.h"
#include "ui/Text.h"
#include "views/HoverState.h"
#include "views/MapOverlays.h"
#include "views/OverlayLists.h"
#include "views/PlanFrame.h"
#include "views/PlanGrid.h"
#include "views/PlanSprites.h"
#include "views/PlanViewState.h"
#include "views/SectorLayer.h"
#include "views/Settings.h"
#include "views/ToolState.h"

namespace korvel {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// 65536 angle units per turn divided by 2π, so dividing a 65536-unit angle by this gives radians.
constexpr double kUnitsPerRadian65536 = 10430.378350470464;

// Which drawing pass a colour belongs to; a colour shared by two settings belongs to both.
namespace Pass {
constexpr uint8_t Dim = 1;     // filtered or hidden
constexpr uint8_t Normal = 2;  // one of the four wall colours
constexpr uint8_t Lit = 4;     // one of them highlighted
}  // namespace Pass

// Maps each palette index to the passes it belongs to as Pass bits; indexes that match no setting
// stay 0.
std::array<uint8_t, 256> wallPassTable(const ColorSettings& cs) {
    std::array<uint8_t, 256> t{};
    t[cs.colorFiltered] |= Pass::Dim;
    t[cs.colorHidden] |= Pass::Dim;
    for (const uint8_t c :
         {cs.colorWallOneSided, cs.colorWallOpen, cs.colorWallBlocking, cs.colorWallHalfBlocking}) {
        t[c] |= Pass::Normal;
        t[highlighted(c)] |= Pass::Lit;
    }
    return t;
}

bool isDim(const ColorSettings& cs, uint8_t colour) {
    return colour == cs.colorFiltered || colour == cs.colorHidden;
}

// writeDecimalPair returns the number of characters it wrote, which becomes the view's length.
void appendTags(FixedText<15>& text, int16_t hitag, int16_t lotag) {
    char tags[24];
    text = std::string_view(tags, writeDecimalPair(tags, hitag, lotag));
}

// With a twin and no wall vectors, a linked pair is drawn as one line, so the twin's tags are
// written into the same label after the wall's own.
void wallLabel(const MapStore& map, int32_t i, bool hasTwin, bool wallVectors,
               FixedText<15>& label) {
    label.clear();
    const WallRecord& w = map.walls[i];
    if (w.lotag != 0 || w.hitag != 0) appendTags(label, w.hitag, w.lotag);
    if (hasTwin && !wallVectors) {
        const WallRecord& t = map.walls[w.nextwall];
        if (t.lotag != 0 || t.hitag != 0) appendTags(label, t.hitag, t.lotag);
    }
}

// Whether wall labels can show at the frame's zoom; when not, every line's label is empty.
bool wallLabelsShown(const PlanFrame& pf) {
    // zoom is map units per pixel, so labels show only when zoomed in closer than tagDrawLimit.
    return pf.settings.wallTags && pf.view.zoom < double(pf.settings.tagDrawLimit);
}

// Fills planWallLines with the visible walls and three index lists (dim, normal, lit), one
// kMaxWalls-long block each in wallLinePasses; the lists only index planWallLines.
void buildWallLines(PlanFrame& pf) {
    const MapStore& map = pf.map;
    const Settings& set = pf.settings;
    const ColorSettings& cs = pf.colours;
    PlanViewState& st = pf.lists;
    const int32_t* xs = st.wallScreenX.data();
    const int32_t* ys = st.wallScreenY.data();
    const uint16_t* ends = st.wallEnds.data();
    const bool vectors = set.wallVectors != 0;
    const bool tags = wallLabelsShown(pf);
    const int32_t hovered = pf.hover.hoveredWall;
    const std::array<uint8_t, 256> passOf = wallPassTable(cs);
    int32_t* dim = st.wallLinePasses.data();
    int32_t* normal = dim + kMaxWalls;
    int32_t* highlit = normal + kMaxWalls;
    int32_t dimCount = 0, normalCount = 0, litCount = 0;
    st.planWallLineCount = 0;
    for (int32_t k = 0; k < st.nearWallCount; ++k) {
        const int32_t i = st.nearWalls[k];
        const WallRecord& w = map.walls[i];
        const int32_t end = ends[i];
        const int32_t x1 = xs[i], y1 = ys[i], x2 = xs[end], y2 = ys[end];
        // A wall is dropped when both ends lie past the same edge of the map view; lines crossing
        // the view diagonally are kept.
        if ((x1 < 0 && x2 < 0) || (x1 > kScreenRight && x2 > kScreenRight) ||
            (y1 < kMapViewBottom && y2 < kMapViewBottom) || (y1 > kMapViewTop && y2 > kMapViewTop))
            continue;

        // A twin only counts when it exists; a pair is only drawn once when it links both ways.
        const int32_t twin = w.nextwall;
        const bool hasTwin = isWall(map, twin);
        const bool selected =
            map.wallSelected[i] || (hasTwin && !vectors && map.wallSelected[twin]);
        const bool lit = selected ? pf.blinkOn : i == hovered;
        // An unlit pair that links both ways is listed only at its higher index. A lit wall is
        // always listed, so a pair can appear twice.
        if (!lit && hasTwin && twin > i && !vectors && map.walls[twin].nextwall == i) continue;

        uint8_t colour;
        bool thick;
        if (w.nextsector == -1 && w.nextwall == -1) {
            colour = cs.colorWallOneSided;
            thick = (w.cstat & kWallHitscan) != 0;
        } else {
            // A wall that names no twin of its own is taken as matching itself.
            const uint16_t twinCstat = hasTwin ? map.walls[twin].cstat : w.cstat;
            const bool b1 = w.cstat & kWallBlocking, b2 = twinCstat & kWallBlocking;
            colour = b1 != b2 ? cs.colorWallHalfBlocking
                     : b1     ? cs.colorWallBlocking
                              : cs.colorWallOpen;
            thick = ((w.cstat | twinCstat) & kWallHitscan) != 0;
        }
        if (lit) colour = highlighted(colour);
        uint8_t flags = thick ? PlanLineFlags::Thick : 0;
        const int32_t sector = map.wallSector[i];
        if (isSector(map, sector) && map.sectors[sector].wallptr == i)
            flags |= PlanLineFlags::FirstWall;
        // Filter states are applied after the highlight, so a filtered or hidden wall loses its
        // lit colour and draws in a dim pass.
        if (map.wallIgnored[i] == uint8_t(HiddenState::Filtered))
            colour = cs.colorFiltered;
        else if (map.wallIgnored[i] >= uint8_t(HiddenState::Hidden))
            colour = cs.colorHidden;

        const int32_t index = st.planWallLineCount++;
        const uint8_t passes = passOf[colour];
        // All three lists get the index at their current slot, but only the lists whose pass bit
        // is set advance. The next line overwrites the slots of the others, so no branch is
        // needed.
        dim[dimCount] = normal[normalCount] = highlit[litCount] = index;
        dimCount += passes & Pass::Dim;
        normalCount += (passes & Pass::Normal) >> 1;
        litCount += (passes & Pass::Lit) >> 2;
        PlanWallLine& line = st.planWallLines[index];
        line.x1 = x1;
        line.y1 = y1;
        line.x2 = x2;
        line.y2 = y2;
        line.colour = colour;
        line.flags = flags;
        line.wall = i;
        // Dim lines always get an empty label, so the label pass can skip them.
        if (tags && !isDim(cs, colour))
            wallLabel(map, i, hasTwin, vectors, line.label);
        else
            line.label.clear();
    }
    st.wallPassCounts = {dimCount, normalCount, litCount};
}

// The slope arrow and angle beside the first wall of a sloped sector.
void drawSlopeMark(const PlanFrame& pf, const PlanWallLine& line) {
    const MapStore& map = pf.map;
    const SectorRecord& sec = map.sectors[map.wallSector[line.wall]];
    const bool ceiling = pf.settings.ceilingView != 0;
    const uint16_t stat = ceiling ? sec.ceilingstat : sec.floorstat;
    // A zero-length line has no angle to aim the arrow by.
    if (!(stat & kSurfaceSloped) || (line.x1 == line.x2 && line.y1 == line.y2)) return;
    // The midpoint is summed in 64 bits so projected points near the int32 limits cannot overflow.
    const double mx = double((int64_t(line.x1) + line.x2) / 2);
    const double my = double((int64_t(line.y1) + line.y2) / 2);
    const double t = angleOf65536(line.x1, line.y1, line.x2, line.y2) / kUnitsPerRadian65536;
    const double nx = std::cos(t), ny = std::sin(t);
    const int32_t px = nearestInt(mx - 18 * nx), py = nearestInt(my - 18 * ny);
    // 2560 of 65536 units of a turn, about 14 degrees, between each barb and the shaft.
    const double spread = 2560 * kTwoPi / 65536;
    drawLineMapView(pf.cv, nearestInt(mx), nearestInt(my), px, py, line.colour);
    // Each barb runs from the tip, 18 px out, back to a point 10 px out, so the head points away
    // from the midpoint.
    for (const double side : {spread, -spread})
        drawLineMapView(pf.cv, px, py, nearestInt(mx - 10 * std::cos(t + side)),
                        nearestInt(my - 10 * std::sin(t + side)), line.colour);

    const int16_t heinum = ceiling ? sec.ceilingheinum : sec.floorheinum;
    // heinum 4096 gives atan(1), shown as 45.
    const double degrees = std::atan(heinum / 4096.0) * 360 / kTwoPi;
    std::string text = std::to_string(nearestInt(degrees));
    text += '\xB0';
    const int64_t lx = nearestInt(mx - 32 * nx), ly = nearestInt(my - 32 * ny);
    // The text is centred on a point 32 px out, allowing about 5 px per character; for 3
    // characters that shifts it 7 px left.
    drawSmallTextMapClipped(pf.cv, pf.fonts, text, clampToInt32(lx - 5 * int64_t(text.size()) / 2),
                            clampToInt32(ly - 3), line.colour);
}

// The lines of each pass in turn, as buildWallLines listed them.
void drawWallLines(PlanFrame& pf) {
    const PlanViewState& st = pf.lists;
    const int32_t* dim = st.wallLinePasses.data();
    // The dim, normal and lit lists are drawn in that order, so highlighted lines end on top. A
    // line whose colour is in two passes is drawn twice.
    for (int32_t k = 0; k < st.wallPassCounts[0]; ++k) draw2DLine(pf, st.planWallLines[dim[k]]);
    const int32_t* normal = dim + kMaxWalls;
    for (int32_t k = 0; k < st.wallPassCounts[1]; ++k) draw2DLine(pf, st.planWallLines[normal[k]]);
    const int32_t* lit = normal + kMaxWalls;
    for (int32_t k = 0; k < st.wallPassCounts[2]; ++k) {
        const PlanWallLine& line = st.planWallLines[lit[k]];
        draw2DLine(pf, line);
        // Slope marks appear only on the first wall of a sector, and only while that line is lit.
        if (line.flags & PlanLineFlags::FirstWall) drawSlopeMark(pf, line);
    }
}

void buildVertexMarks(PlanFrame& pf) {
    const MapStore& map = pf.map;
    const ColorSettings& cs = pf.colours;
    PlanViewState& st = pf.lists;
    st.planVertexCount = 0;
    for (int32_t k = 0; k < st.nearWallCount; ++k) {
        const int32_t i = st.nearWalls[k];
        // Only walls not flagged Beyond give their start point a mark.
        if (st.wallSides[i] & WallSide::Beyond) continue;
        const int32_t x = st.wallScreenX[i], y = st.wallScreenY[i];
        // kMarkerReach keeps marks whose centre is just outside the view, since their square can
        // still overlap it.
        if (x > kScreenRight + kMarkerReach || x < -kMarkerReach ||
            y < kMapViewBottom - kMarkerReach || y > kMapViewTop + kMarkerReach)
            continue;
        uint8_t colour;
        const uint8_t ignored = map.wallIgnored[i];
        // Only the exact Hidden state dims a vertex, unlike walls, where every state from Hidden
        // up does.
        if (ignored == uint8_t(HiddenState::Filtered))
            colour = cs.colorFiltered;
        else if (ignored == uint8_t(HiddenState::Hidden))
            colour = cs.colorHidden;
        else if (map.vertexSelected[i])
            colour = pf.blinkOn ? highlighted(cs.colorVertex) : cs.colorVertex;
        else
            colour = i == pf.hover.hoveredVertex ? highlighted(cs.colorVertex) : cs.colorVertex;
        st.planVertices[st.planVertexCount++] = {x, y, colour, i};
    }
}

// An arc of radius 16 from the vertex's own wall clockwise to the wall before it.
void drawCornerArc(const PlanFrame& pf, const PlanVertexMark& mark, uint8_t colour) {
    const MapStore& map = pf.map;
    if (!isWall(map, mark.wall)) return;
    const WallRecord& w = map.walls[mark.wall];
    const WallRecord& next = map.walls[clampWall(map, w.point2)];
    const WallRecord& prev = map.walls[getPrevWall(map, mark.wall)];
    // zoom squared times 256 is the square of 16 px in map units. Both adjacent walls must be
    // longer than the arc's radius, and a NaN length fails the test too.
    const float limit = float(256 * pf.view.zoom * pf.view.zoom);
    auto squared = [](const WallRecord& a, const WallRecord& b) {
        const float dx = float(int64_t(b.x) - a.x), dy = float(int64_t(b.y) - a.y);
        return dx * dx + dy * dy;
    };
    if (!(squared(w, next) > limit) || !(squared(prev, w) > limit)) return;
    const float a1 = angleOfSingle(float(w.x), float(w.y), float(next.x), float(next.y));
    const float a2 = angleOfSingle(float(w.x), float(w.y), float(prev.x), float(prev.y));
    double d = angleDeltaDouble(a1, a2);
    // The sweep is wrapped into 0 to 2π, so a reflex corner draws its long arc.
    if (d < 0) d += kTwoPi;
    const SurfaceView s = screenView(pf.cv.frame);
    // Steps of 1/16 radian at radius 16 put points about one pixel apart. A quarter turn gives n =
    // 25, i.e. 26 points.
    for (int32_t k = 0, n = safeFloor(16 * d); k <= n; ++k) {
        const double a = a1 + k / 16.0;
        const int64_t x = int64_t(mark.x) + safeFloor(16 * std::sin(a) + 0.5);
        const int64_t y = int64_t(mark.y) + safeFloor(16 * std::cos(a) + 0.5);
        // Points are clipped one by one to the map view before writing to the surface.
        if (x >= 0 && x <= kScreenRight && y >= kMapViewBottom && y <= kMapViewTop)
            s.at(int32_t(x), int32_t(y)) = colour;
    }
}

void drawVertexMarks(PlanFrame& pf) {
    const ColorSettings& cs = pf.colours;
    const PlanViewState& st = pf.lists;
    const uint8_t lit = highlighted(cs.colorVertex);
    for (int32_t i = 0; i < st.planVertexCount; ++i) {
        const PlanVertexMark& m = st.planVertices[i];
        // A selected vertex in its blink-off phase has colorVertex and draws in the second pass.
        if (isDim(cs, m.colour)) drawSquareMarker(pf.cv, m.x, m.y, m.colour);
    }
    for (int32_t i = 0; i < st.planVertexCount; ++i) {
        const PlanVertexMark& m = st.planVertices[i];
        if (m.colour == cs.colorVertex) drawSquareMarker(pf.cv, m.x, m.y, m.colour);
    }
    // Corner arcs appear only in vertex selection mode and only on lit marks.
    const bool arcs = pf.tool.selectionMode == SelectionMode::Vertices;
    for (int32_t i = 0; i < st.planVertexCount; ++i) {
        const PlanVertexMark& m = st.planVertices[i];
        if (m.colour != lit) continue;
        drawSquareMarker(pf.cv, m.x, m.y, m.colour);
        if (arcs) drawCornerArc(pf, m, lit);
    }
}

void addTagLabels(PlanFrame& pf) {
    const PlanViewState& st = pf.lists;
    const ColorSettings& cs = pf.colours;
    // The hovered sector's label is the one in the one-sided wall colour: it goes on top.
    for (int32_t i = 0; i < st.labelCount; ++i)
        if (st.labels[i].colour != cs.colorWallOneSided) addSectorTagLabel(pf, st.labels[i]);
    for (int32_t i = 0; i < st.labelCount; ++i)
        if (st.labels[i].colour == cs.colorWallOneSided) addSectorTagLabel(pf, st.labels[i]);
    // Wall lines exist only when showWalls made buildWallLines run. Lit labels are added after the
    // normal ones, so they lie above them.
    if (!pf.settings.showWalls || !wallLabelsShown(pf)) return;
    const std::array<uint8_t, 256> passOf = wallPassTable(cs);
    for (int32_t i = 0; i < st.planWallLineCount; ++i)
        if (passOf[st.planWallLines[i].colour] & Pass::Normal)
            addWallLabel(pf, st.planWallLines[i], 6);
    for (int32_t i = 0; i < st.planWallLineCount; ++i)
        if (passOf[st.planWallLines[i].colour] & Pass::Lit)
            addWallLabel(pf, st.planWallLines[i], 8);
}

}  // namespace

// Dim colours draw dotted and thick lines get a highlighted centre line. With wall vectors on, an
// arrowhead marks the end point, and the first wall of a sector also gets a dotted parallel line.
void draw2DLine(const PlanFrame& pf, const PlanWallLine& line) {
    const ColorSettings& cs = pf.colours;
    const int32_t x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
    if (isDim(cs, line.colour)) {
        drawDottedLineMapView(pf.cv, x1, y1, x2, y2, line.colour, 3);
        return;
    }
    if (line.flags & PlanLineFlags::Thick) {
        drawThickLineMapView(pf.cv, x1, y1, x2, y2, line.colour);
        drawLineMapView(pf.cv, x1, y1, x2, y2, highlighted(line.colour));
    } else {
        drawLineMapView(pf.cv, x1, y1, x2, y2, line.colour);
    }
    if (!pf.settings.wallVectors) return;
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    const int64_t length = int64_t(std::floor(std::hypot(double(dx), double(dy))));
    // Lines shorter than 16 px get no arrowhead, which also rules out a division by zero below.
    if (length < 16) return;
    // The unit direction scaled by 4096.
    const int64_t g = dx * 4096 / length, f = dy * 4096 / length;
    // The barb point is 16.5 px back from the end and 4.5 px to the side. For a line pointing
    // along +x, g = 4096 and f = 0, so hx = x2 − 16 and hy = y2 − 4 after integer truncation.
    const int32_t hx = clampToInt32(x2 + (9 * f - 33 * g) / 8192);
    const int32_t hy = clampToInt32(y2 - (9 * g + 33 * f) / 8192);
    // The base of the head is 16 px back along the line, since g / 256 is the unit direction times
    // 16.
    drawLineMapView(pf.cv, clampToInt32(x2 - g / 256), clampToInt32(y2 - f / 256), hx, hy,
                    line.colour);
    drawLineMapView(pf.cv, x2, y2, hx, hy, line.colour);
    // The offset is 2.5 px perpendicular to the wall, truncated toward zero, so on the line's
    // left-hand side.
    if (line.flags & PlanLineFlags::FirstWall)
        drawDottedLineMapView(pf.cv, clampToInt32(x1 + 5 * f / 8192),
                              clampToInt32(y1 - 5 * g / 8192), clampToInt32(x2 + 5 * f / 8192),
                              clampToInt32(y2 - 5 * g / 8192), line.colour, 7);
}

void paintPlanView(PlanFrame& pf, int32_t frameNumber) {
    const Settings& set = pf.settings;
    PlanViewState& st = pf.lists;
    st.planWallLineCount = st.planVertexCount = st.spriteDrawCount = 0;
    // On wrap, the counter restarts at 1 and texelColoursFrame is zeroed. Zero stays a value
    // paintCount never takes, and no entry keeps a count from before the wrap.
    if (++st.paintCount == 0) {
        st.paintCount = 1;
        std::fill(st.texelColoursFrame.begin(), st.texelColoursFrame.end(), 0u);
    }
    // The build steps below read the wall screen coordinates this projection fills, so it must
    // come first.
    projectWallPoints(pf);

    if (set.transparentGrid && set.sectorsFull) drawCheckerboard(pf);
    drawSectorLayer(pf, frameNumber);
    if (set.showGrid) {
        if (set.affineGridMode != 0)
            drawAffineGrid(pf);
        else
            drawSquareGrid(pf);
    }
    drawOriginCross(pf);
    drawMapBoundary(pf);
    drawStartMarker(pf);
    if (set.showWalls) {
        buildWallLines(pf);
        drawWallLines(pf);
    }
    // Vertex marks share the sprites' zoom limit and show only when zoomed in closer than it.
    if (set.showVertices && pf.view.zoom < double(set.spriteZoomLimit)) {
        buildVertexMarks(pf);
        drawVertexMarks(pf);
    }
    drawPlanSprites(pf, frameNumber);
    // The labels of sectors, walls and sprites lie on one another in this order; nothing else
    // is drawn among them.
    st.labelBoxCount = 0;
    if (set.wallTags) addTagLabels(pf);
    addSpriteLabels(pf);
    drawFrameLabelBoxes(pf);
    // Stack counts follow the label boxes so they draw over every label. Overlays come last, over
    // everything.
    drawSpriteCounts(pf);
    drawMapOverlays(pf, frameNumber);
}

}  // namespace korvel
