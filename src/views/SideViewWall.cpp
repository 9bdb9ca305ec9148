/*
 * Paints and outlines the one wall that the side elevation view shows. elevationOf finds that wall
 * and turns the floor and ceiling heights at both its ends into screen columns and rows, along
 * with the heights of the sector behind it. drawTexturedWall splits the wall into whole, lower,
 * upper and masked parts. A WallPainter fills each part column by column: it takes the rows
 * between that part's height lines, then reads each texel through a per-column and a per-row
 * offset table. drawWallOutline draws the same height lines as segments, with the hovered one
 * picked out.
 */
#include "views/SideViewWall.h"

#include <algorithm>
#include <array>

#include "base/Mainm.h"
#include "map/GeometryQueries.h"
#include "map/MapStore.h"
#include "resources/ColorTables.h"
#include "resources/TileStore.h"
#include "ui/ColorSettings.h"
#include "ui/Raster.h"
#include "views/HoverState.h"
#include "views/PlanFrame.h"
#include "views/Settings.h"
#include "views/SideFrame.h"
#include "views/SpritePictures.h"

namespace korvel {

namespace {

constexpr int32_t kViewRows = kMapViewRows;
// Keeps the texture coordinates positive before they are reduced.
constexpr double kTexelBias = 16777216;

// The screen rows of a wall's heights at its two ends: own floor and ceiling (F, C) and, for a
// two-sided wall, the floor and ceiling behind it (G, D).
struct Elevation {
    // wall stays -1 when no subject wall is found. twin and nextSector stay -1 for a one-sided
    // wall, and the g and d rows are then left at 0.
    int32_t wall = -1, twin = -1;
    int32_t sector = -1, nextSector = -1;
    // Screen columns of the wall's two ends: the start sits at cornerX and the end one wall length
    // further, both divided by the view scale.
    int32_t x1 = 0, x2 = 0;
    int32_t f1 = 0, f2 = 0, c1 = 0, c2 = 0;
    int32_t g1 = 0, g2 = 0, d1 = 0, d2 = 0;
};

// Fills e for the wall that the side view shows, and returns false when there is none. Heights are
// read at each wall end through getTrueFloorZ and getTrueCeilingZ, so a sloped surface can give
// different rows at the two ends.
bool elevationOf(const SideFrame& sf, Elevation& e) {
    const MapStore& map = sf.map;
    const SideProjection& v = sf.view;
    e.wall = sideSubjectWall(map, sf.side);
    if (e.wall < 0) return false;
    const WallRecord& w = map.walls[e.wall];
    const WallRecord& end = map.walls[w.point2];
    e.sector = map.wallSector[e.wall];
    // The length is in map units, and the division by scale below turns it into columns: a
    // 1024-unit wall at scale 16 spans about 64 columns.
    const double length = distSingle(float(w.x), float(w.y), float(end.x), float(end.y));
    e.x1 = safeFloor(v.cornerX / v.scale);
    e.x2 = safeFloor((length + v.cornerX) / v.scale);
    e.f1 = v.row(getTrueFloorZ(map, w.x, w.y, e.sector));
    e.c1 = v.row(getTrueCeilingZ(map, w.x, w.y, e.sector));
    e.f2 = v.row(getTrueFloorZ(map, end.x, end.y, e.sector));
    e.c2 = v.row(getTrueCeilingZ(map, end.x, end.y, e.sector));
    e.twin = sideWallTwin(map, e.wall);
    if (e.twin >= 0) {
        // The heights behind are taken at the twin's own ends: its end meets our start.
        const WallRecord& t = map.walls[e.twin];
        // If the twin's point2 is not a wall, this wall's own start point stands in for the twin's
        // end, since the two meet there.
        const WallRecord& tEnd = isWall(map, t.point2) ? map.walls[t.point2] : w;
        const int32_t behind = map.wallSector[e.twin];
        e.nextSector = w.nextsector;
        e.g1 = v.row(getTrueFloorZ(map, tEnd.x, tEnd.y, behind));
        e.d1 = v.row(getTrueCeilingZ(map, tEnd.x, tEnd.y, behind));
        // The twin's start lies at our end, so g2 and d2 pair with f2 and c2.
        e.g2 = v.row(getTrueFloorZ(map, t.x, t.y, behind));
        e.d2 = v.row(getTrueCeilingZ(map, t.x, t.y, behind));
    }
    return true;
}

enum class PartKind : uint8_t { Lower, Upper, Masked, Whole };

// The rows of one column: every height line of the table at that column.
struct ColumnRows {
    int32_t f, c, g, d;
};

struct Part {
    PartKind kind;
    const WallRecord* texture;  // supplies cstat bits 2 and 8, shade, pal and the pannings
    int32_t tile;
    int32_t anchorZ;
};

// Gives the inclusive range of rows, counted upward, that a part covers in one column. Lower runs
// from our floor to the floor behind, capped at our ceiling. Upper runs from the ceiling behind,
// kept at or above our floor, to our ceiling. Masked fills the opening that both sectors share.
// When bottom ends above top, the row loop in draw does not run and the column stays empty.
void columnSpanOf(PartKind kind, const ColumnRows& r, int32_t& bottom, int32_t& top) {
    switch (kind) {
        case PartKind::Lower:
            bottom = r.f;
            top = std::min(r.g, r.c);
            return;
        case PartKind::Upper:
            bottom = std::max(r.d, r.f);
            top = r.c;
            return;
        case PartKind::Masked:
            bottom = std::max(r.f, r.g);
            top = std::min(r.c, r.d);
            return;
        case PartKind::Whole:
            bottom = r.f;
            top = r.c;
            return;
    }
}

// Holds one wall's per-part tables: a tile column for each screen column and a row offset for each
// view row. Each draw call rebuilds them, so one painter draws several parts in turn. The painter
// keeps references to the frame and the elevation, so both must outlive it.
class WallPainter {
public:
    WallPainter(const SideFrame& sf, const Elevation& e, int32_t frameNumber)
        : sf_(sf), e_(e), frameNumber_(frameNumber) {}

    void draw(const Part& part) {
        const TileStore& tiles = sf_.tiles;
        const int32_t t = getTileAnimFrame(tiles, part.tile, sf_.frameTime);
        if (t < 0 || t >= kTileCount) return;
        const int32_t width = tiles.tileWidths[size_t(t)], height = tiles.tileHeights[size_t(t)];
        if (width <= 0 || height <= 0) return;
        // Row offsets wrap at n rather than at the height. For example, with a height of 48 and n
        // of 64, offset v reads byte 64 - v of the column: v = 20 gives byte 44, while v = 10
        // gives byte 54, which is byte 6 of the next column.
        const int32_t n = nextPowerOfTwo(height);
        // Rows past the tile's height read on into its next column (what the texture shows
        // there); the store keeps spare bytes after the last tile for that. Tile tables that do
        // not fit the store give nothing.
        const int64_t offset = tiles.tileOffsets[size_t(t)];
        // This is the highest byte read: the last column starts at (width - 1) * height, and a
        // read reaches n bytes into it. The lowest byte read is offset + 1, so an offset of -1
        // still starts at byte 0.
        const int64_t lastRead = offset + int64_t(width - 1) * height + n;
        if (offset < -1 || lastRead >= int64_t(tiles.artPixels.size())) return;

        const WallRecord& w = sf_.map.walls[e_.wall];
        const WallRecord& tex = *part.texture;
        remap(tex);
        // Columns are clipped to the screen, but the tables and steps still count from the wall's
        // own ends x1 and x2, so clipping does not shift the texture.
        const int32_t from = std::max(e_.x1, 0), to = std::min(e_.x2, kScreenRight);
        const double span = double(int64_t(e_.x2) - e_.x1);
        // The horizontal repeat and flip come from the wall itself. The vertical repeat also comes
        // from the wall, while the vertical flip, shade, palette and pannings come from the
        // texture record, which for a lower part may be the twin.
        columnTable(w, tex, width, from, to, span);
        rowTable(w, tex, part.anchorZ, height, n);

        const uint8_t* pixels = tiles.artPixels.data() + offset;
        const SurfaceView s = screenView(sf_.cv.frame);
        const uint8_t* blend = sf_.cv.colors.blendTable.data();
        const bool dither = sf_.settings.twoColorBlend != 0;
        const bool masked = part.kind == PartKind::Masked;
        const bool oneWay = (tex.cstat & kWallOneWayMasked) != 0;
        // Only a masked part that is not one-way blends with the screen, and only in that same
        // case is texel 255 a hole.
        const bool translucent = masked && !oneWay && (tex.cstat & kWallTranslucent);
        const bool reversed = (tex.cstat & kWallTranslucentReversed) != 0;
        // acc is the 16.16 position along the wall passed to lerpFixed: 0 at x1 and 65536 at x2.
        // For a 200-column span, x1 + 50 gives 16384, a quarter of the way from the start heights
        // to the end heights.
        const double fStep = 65536.0 / span;
        double acc = double(int64_t(from) - e_.x1) * fStep;
        for (int32_t x = from; x <= to; ++x, acc += fStep) {
            const int32_t f = safeFloor(acc);
            const ColumnRows r{lerpFixed(e_.f1, e_.f2, f), lerpFixed(e_.c1, e_.c2, f),
                               lerpFixed(e_.g1, e_.g2, f), lerpFixed(e_.d1, e_.d2, f)};
            int32_t bottom = 0, top = 0;
            columnSpanOf(part.kind, r, bottom, top);
            if ((bottom < kMapViewBottom && top < kMapViewBottom) ||
                (bottom > kMapViewTop && top > kMapViewTop))
                continue;
            bottom = std::clamp(bottom, kMapViewBottom, kMapViewTop);
            top = std::clamp(top, kMapViewBottom, kMapViewTop);
            // The lower part takes the other member of each colour pair than the rest, so
            // that two parts meeting in a column do not dither alike.
            const bool inPhase = dither && (x & 1) == (frameNumber_ & 1);
            const bool firstMember = part.kind == PartKind::Lower ? inPhase : !inPhase;
            // Points n bytes into this column, so that row offset v reads byte n - v.
            const uint8_t* column = pixels + int64_t(columnOffset_[size_t(x)]) * height + n;
            for (int32_t y = bottom; y <= top; ++y) {
                const uint8_t texel = column[-rowOffset_[size_t(y - kMapViewBottom)]];
                if (masked && !oneWay && texel == 255) continue;
                const ColorPair pair = sf_.cv.colors.gamePaletteMap[remap_[texel]];
                // Without dithering, inPhase is always false, so the lower part takes the high
                // byte of the pair and the other parts take the low byte.
                const uint8_t c = firstMember ? uint8_t(pair & 255) : uint8_t(pair >> 8);
                uint8_t& p = s.at(x, y);
                if (translucent)
                    p = reversed ? blend[p + 256 * c] : blend[c + 256 * p];
                else
                    p = c;
            }
        }
    }

private:
    // Builds the texel-to-screen table for this part. Shade is read as a byte: 128 to 255
    // (negative shades) count as 0, and anything above 31 counts as 31, so -5 gives 0 and 40 gives
    // 31. Every palette above 25 uses remap 26.
    void remap(const WallRecord& tex) {
        int32_t shade = uint8_t(tex.shade);
        if (shade >= 128) shade = 0;
        if (shade > 31) shade = 31;
        int32_t pal = tex.pal;
        if (pal > 25) pal = 26;
        const ColorTables& ct = sf_.cv.colors;
        for (int32_t i = 0; i < 256; ++i)
            remap_[size_t(i)] =
                ct.gameShades[size_t(shade * 256 + ct.palRemaps[size_t(pal * 256 + i)])];
    }

    // Spreads xrepeat * 8 texels over the wall's whole span. For example, xrepeat 8 over 128
    // columns gives 0.5 texels per column, so each tile column shows twice. A flipped wall counts
    // from x2 instead of x1.
    void columnTable(const WallRecord& w, const WallRecord& tex, int32_t width, int32_t from,
                     int32_t to, double span) {
        const double stepU = w.xrepeat * 8.0 / span;
        const bool flipped = (w.cstat & kWallFlipX) != 0;
        for (int32_t x = from; x <= to; ++x) {
            const double d = flipped ? double(int64_t(e_.x2) - x) : double(int64_t(x) - e_.x1);
            const int64_t u = safeFloor(d * stepU + tex.xpanning + double(width) * 1024);
            // The width * 1024 term lifts moderate negative sums above zero, and the double modulo
            // still maps any remaining negative value into 0 to width - 1.
            columnOffset_[size_t(x)] = int32_t(((u % width) + width) % width);
        }
    }

    // Each view row's offset is measured from the row of the anchor height and scaled by yrepeat.
    // ypanning moves it in steps of n / 256 texels. A flipped texture counts the other way from
    // the anchor and adds 2 * height.
    void rowTable(const WallRecord& w, const WallRecord& tex, int32_t anchorZ, int32_t height,
                  int32_t n) {
        const double a = sf_.view.row(anchorZ);
        const double stepV = w.yrepeat * sf_.view.scale / 128;
        const double unit = n / 256.0;
        const bool flipped = (tex.cstat & kWallFlipY) != 0;
        for (int32_t i = 0; i < kViewRows; ++i) {
            const double y = kMapViewBottom + i;
            const double v = flipped ? (a - y) * stepV + tex.ypanning * unit + 2.0 * height
                                     : (y - a) * stepV - tex.ypanning * unit;
            // kTexelBias is 2^24, a multiple of any power-of-two n up to that size, so adding it
            // makes the value positive without changing its bits below the mask.
            rowOffset_[size_t(i)] = safeFloor(v + kTexelBias) & (n - 1);
        }
    }

    const SideFrame& sf_;
    const Elevation& e_;
    int32_t frameNumber_;
    std::array<uint8_t, 256> remap_{};
    // columnOffset_ is indexed by screen column and rowOffset_ by view row from kMapViewBottom. A
    // given draw writes only the columns inside its clipped span.
    std::array<int32_t, kScreenWidth> columnOffset_{};
    std::array<int32_t, kViewRows> rowOffset_{};
};

}  // namespace

// A one-sided wall is drawn as one whole part. A two-sided wall gets a lower part, left out when
// both floors are parallaxed, and an upper part, left out when both ceilings are. After those
// comes a masked part when the wall has either masked bit.
void drawTexturedWall(const SideFrame& sf, int32_t frameNumber) {
    Elevation e;
    if (!elevationOf(sf, e)) return;
    // Walls wholly left or right of the screen are skipped, as are walls whose x1 equals x2, since
    // the painter's steps divide by that zero span.
    if ((e.x1 < 0 && e.x2 < 0) || (e.x1 > kScreenRight && e.x2 > kScreenRight) || e.x1 == e.x2)
        return;
    const MapStore& map = sf.map;
    const WallRecord& w = map.walls[e.wall];
    const SectorRecord& own = map.sectors[e.sector];
    WallPainter painter(sf, e, frameNumber);
    if (e.twin < 0) {
        const int32_t anchor = w.cstat & kWallAlignBottom ? own.floorz : own.ceilingz;
        painter.draw({PartKind::Whole, &w, w.picnum, anchor});
        return;
    }
    const SectorRecord& next = map.sectors[e.nextSector];
    if (!((own.floorstat & kSurfaceParallax) && (next.floorstat & kSurfaceParallax))) {
        // With the swap bit, the lower part takes its texture record and picnum from the twin, but
        // its repeats and horizontal flip still come from this wall.
        const WallRecord& tex = w.cstat & kWallSwapBottom ? map.walls[e.twin] : w;
        const int32_t anchor = tex.cstat & kWallAlignBottom ? own.ceilingz : next.floorz;
        painter.draw({PartKind::Lower, &tex, tex.picnum, anchor});
    }
    if (!((own.ceilingstat & kSurfaceParallax) && (next.ceilingstat & kSurfaceParallax))) {
        const int32_t anchor = w.cstat & kWallAlignBottom ? own.ceilingz : next.ceilingz;
        painter.draw({PartKind::Upper, &w, w.picnum, anchor});
    }
    if (w.cstat & (kWallMasked | kWallOneWayMasked)) {
        int32_t anchor;
        if (!(w.cstat & kWallAlignBottom))
            anchor = std::max(own.ceilingz, next.ceilingz);
        else if (w.cstat & kWallOneWayMasked)
            anchor = own.ceilingz;
        else
            anchor = std::min(own.floorz, next.floorz);
        painter.draw({PartKind::Masked, &w, w.overpicnum, anchor});
    }
}

// A one-sided wall gets its four edges. A two-sided wall gets a grid-coloured frame, then
// edge-coloured end pieces between each of its heights and the matching height behind, then the
// four height lines. The floor and ceiling lines redraw the frame's lines in their hover colours.
void drawWallOutline(const SideFrame& sf) {
    Elevation e;
    if (!elevationOf(sf, e)) return;
    const ColorSettings& cs = sf.colours;
    const uint8_t edge = highlighted(cs.colorWallOneSided);
    const uint8_t part = sf.hover.sideHoverPart;
    // Hover parts 1 to 4 are the floor, ceiling, floor-behind and ceiling-behind lines. The
    // hovered line takes the tool overlay colour.
    auto partColour = [&](uint8_t number) { return part == number ? cs.colorToolOverlay : edge; };
    const Canvas& cv = sf.cv;
    if (e.twin < 0) {
        drawLineMapView(cv, e.x1, e.f1, e.x1, e.c1, edge);
        drawLineMapView(cv, e.x2, e.f2, e.x2, e.c2, edge);
        drawLineMapView(cv, e.x1, e.f1, e.x2, e.f2, partColour(1));
        drawLineMapView(cv, e.x1, e.c1, e.x2, e.c2, partColour(2));
        return;
    }
    const uint8_t frame = highlighted(cs.colorGrid);
    drawLineMapView(cv, e.x1, e.f1, e.x1, e.c1, frame);
    drawLineMapView(cv, e.x2, e.f2, e.x2, e.c2, frame);
    drawLineMapView(cv, e.x1, e.f1, e.x2, e.f2, frame);
    drawLineMapView(cv, e.x1, e.c1, e.x2, e.c2, frame);
    drawLineMapView(cv, e.x1, e.f1, e.x1, e.g1, edge);
    drawLineMapView(cv, e.x2, e.f2, e.x2, e.g2, edge);
    drawLineMapView(cv, e.x1, e.c1, e.x1, e.d1, edge);
    drawLineMapView(cv, e.x2, e.d2, e.x2, e.c2, edge);
    drawLineMapView(cv, e.x1, e.f1, e.x2, e.f2, partColour(1));
    drawLineMapView(cv, e.x1, e.c1, e.x2, e.c2, partColour(2));
    drawLineMapView(cv, e.x1, e.g1, e.x2, e.g2, partColour(3));
    drawLineMapView(cv, e.x1, e.d1, e.x2, e.d2, partColour(4));
}

}  // namespace korvel
