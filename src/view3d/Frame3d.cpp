/*
 * Fills one frame's picture, choosing by mode between the live view and the plan views. The live
 * path calls the scene steps in a fixed order: it builds face and sprite polygons, projects them,
 * clears the picture and pick buffers as needed, rasterises, and then advances the scene's frame
 * counter. The plan path scan-fills each sector's wall outline row by row. Each cell stores either
 * a height or, for the light view, a sector number that lightCells later replaces with a light
 * value, while lo and hi track the range kept. A last pass spreads that range over eight dithered
 * shading levels and maps each level to a colour with depthLevelColour.
 */
#include "view3d/Frame3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "base/Mainm.h"
#include "geometry/Lighting.h"
#include "map/GeometryQueries.h"
#include "view3d/Cache3d.h"
#include "view3d/Render3d.h"

namespace korvel {
namespace {

// Marks an edge whose start and end rows are equal. Such an edge gets no slope, and the row fill
// skips any edge whose slope equals this value.
constexpr double kFlatEdge = 2e9;

// Polygons must exist before projection, and projection must come before rasterising. The counter
// is bumped only at the end, so the projection and the every-eighth-frame clear both see this
// frame's value. For example, counters 0, 8 and 16 wipe the object codes.
void renderLive(Scene3d& sc, std::vector<uint8_t>& image, const FrameInputs3d& in) {
    const FrameCamera3d fc = frameCameraOf(in.camera);
    const SurfaceSource src{in.map, in.tiles};
    buildFaceSpritePolygons3d(sc, src, in.camera.camAngle);
    project3dTriangles(sc, fc, in.camera, in.options);
    if (in.options.clearEachFrame) {
        std::fill(image.begin(), image.end(), 0);
        std::fill(sc.pickObjectBuffer3d.begin(), sc.pickObjectBuffer3d.end(), -1);
    }
    // The object codes of cells not drawn again stay valid only as long as the picture does;
    // the indices into the projected list are stale after every frame.
    if ((sc.frame3dCounter & 7) == 0)
        std::fill(sc.pickObjectBuffer3d.begin(), sc.pickObjectBuffer3d.end(), -1);
    // The triangle-index pick buffer and the depth buffer are reset every frame, whatever
    // clearEachFrame says.
    std::fill(sc.pickBuffer3d.begin(), sc.pickBuffer3d.end(), -1);
    std::fill(sc.depthBuffer3d.begin(), sc.depthBuffer3d.end(), kDepthCleared3d);
    RasterInputs3d raster{in.tiles, in.colors, in.camera.camAngle, in.options.dither, in.random,
                          in.afterTriangle};
    rasterise3dTriangles(sc, image, raster);
    // Read by the next frame's projection and by its every-eighth-frame clear.
    ++sc.frame3dCounter;
}

// One wall edge in picture columns and rows. The slope is columns per row, or kFlatEdge when both
// rows are equal.
struct EdgeRow {
    int32_t startCol, startRow, endCol, endRow;
    double slope;
};

// Lights the shown cells, each holding its sector, a block at a time: the lines of sight from a
// light to a block's cells cross the same few walls.
void lightCells(const SurfaceLighting& lighting, const std::vector<uint8_t>& image,
                std::vector<int32_t>& value, const std::array<int32_t, kImageWidth3d>& columnX,
                const PlanProjection& pp, int64_t& lo, int64_t& hi) {
    // The picture is lit in blocks of 32 columns by 16 rows. Each block's lighting is built once
    // from the map x and y ranges its cells cover.
    constexpr int32_t kBlockColumns = 32, kBlockRows = 16;
    std::array<int32_t, kImageHeight3d> rowY;
    for (int32_t m = 0; m < kImageHeight3d; ++m)
        rowY[size_t(m)] = saturateToInt32(-pp.negatedMapY(m + 134));
    for (int32_t r0 = 0; r0 < kImageHeight3d; r0 += kBlockRows) {
        const int32_t r1 = std::min(r0 + kBlockRows, kImageHeight3d);
        // The end pointer is one past row r1 - 1, so the range is [r0, r1) and the last row of a
        // short final block is included.
        const auto [yLo, yHi] = std::minmax_element(&rowY[size_t(r0)], &rowY[size_t(r1 - 1)] + 1);
        for (int32_t c0 = 0; c0 < kImageWidth3d; c0 += kBlockColumns) {
            const int32_t c1 = std::min(c0 + kBlockColumns, kImageWidth3d);
            const auto [xLo, xHi] =
                std::minmax_element(&columnX[size_t(c0)], &columnX[size_t(c1 - 1)] + 1);
            SurfaceLighting::Block block(*xLo, *xHi, *yLo, *yHi);
            for (int32_t m = r0; m < r1; ++m) {
                const uint8_t* shown = &image[size_t(m) * kImageWidth3d];
                int32_t* held = &value[size_t(m) * kImageWidth3d];
                for (int32_t c = c0; c < c1;) {
                    if (shown[c] == 0) {
                        ++c;
                        continue;
                    }
                    // Before lighting, held[c] is a sector index. A run of adjacent shown cells
                    // with the same sector, stopping at the block edge, is lit in one call. For
                    // example, sectors 3,3,3,5 become a run of three, then a run of one.
                    // Afterwards the cells are read as light values for lo and hi.
                    const int32_t sector = held[c];
                    int32_t end = c + 1;
                    while (end < c1 && shown[end] != 0 && held[end] == sector) ++end;
                    lighting.run(block, &columnX[size_t(c)], end - c, rowY[size_t(m)], sector,
                                 &held[c]);
                    for (; c < end; ++c) {
                        lo = std::min<int64_t>(lo, held[c]);
                        hi = std::max<int64_t>(hi, held[c]);
                    }
                }
            }
        }
    }
}

// Clears the picture and the shared frame3dLong values, scan-fills every sector that is not
// ignored, optionally lights the cells, and then shades every shown cell by where its value falls
// between lo and hi.
void renderPlan(Scene3d& sc, std::vector<uint8_t>& image, const FrameInputs3d& in) {
    const MapStore& map = in.map;
    const PlanProjection& pp = in.plan;
    const bool byLight = in.mode == View3DMode::PlanByLight;
    std::fill(image.begin(), image.end(), 0);
    std::vector<int32_t>& value = sc.frame3dLong;
    std::fill(value.begin(), value.end(), 0);
    // lo and hi start reversed, so the first value kept sets both. If no cell is shown, the final
    // loop skips every pixel and never reads them.
    int64_t lo = 2147483647, hi = -2147483648LL;
    std::vector<EdgeRow> edges;
    std::vector<int32_t> crossings;
    const auto colOf = [&](double x) { return saturateToInt32(pp.screenX(x)); };
    // The subtraction is done in 64 bits and clamped, so a screen row already saturated at
    // INT32_MIN stays at INT32_MIN instead of wrapping.
    const auto rowOf = [&](double y) {
        return int32_t(std::clamp<int64_t>(int64_t(saturateToInt32(pp.screenY(y))) - 134,
                                           INT32_MIN, INT32_MAX));
    };
    // The light of every pixel: what depends on the map alone is worked out once.
    std::optional<SurfaceLighting> lighting;
    if (byLight) lighting.emplace(map, in.ceilingView);
    // The map x of every column, the same on every row.
    std::array<int32_t, kImageWidth3d> columnX;
    // Computed once, because pp.mapX depends only on the column.
    for (int32_t c = 0; c < kImageWidth3d; ++c) columnX[size_t(c)] = saturateToInt32(pp.mapX(c));
    for (int32_t s = 0; s < storedSectors(map); ++s) {
        if (map.sectorIgnored[s] != 0) continue;
        const SectorRecord& sec = map.sectors[s];
        // The wall range is clamped to the stored walls, so a negative wallptr starts at 0 and an
        // overlong wallnum stops at the last stored wall.
        const int32_t first = std::max<int32_t>(0, sec.wallptr);
        const int32_t end = std::min<int32_t>(storedWalls(map), int32_t(sec.wallptr) + sec.wallnum);
        edges.clear();
        int32_t c0 = 16777216, c1 = -16777216, r0 = 16777216, r1 = -16777216;
        for (int32_t w = first; w < end; ++w) {
            const WallRecord& a = map.walls[w];
            // Walls whose point2 does not name a wall add no edge.
            if (!isWall(map, a.point2)) continue;
            const WallRecord& b = map.walls[a.point2];
            EdgeRow e{colOf(a.x), rowOf(a.y), colOf(b.x), rowOf(b.y), kFlatEdge};
            // Example: an edge from column 10, row 0 to column 30, row 10 gets slope 2, so at row
            // 5 it crosses column 20.
            if (e.endRow != e.startRow)
                e.slope = (double(e.endCol) - e.startCol) / (double(e.endRow) - e.startRow);
            // The bounding box is taken from the start points of the kept edges, then clamped into
            // the picture. Every fill run is clamped to it.
            c0 = std::min(c0, e.startCol);
            c1 = std::max(c1, e.startCol);
            r0 = std::min(r0, e.startRow);
            r1 = std::max(r1, e.startRow);
            edges.push_back(e);
        }
        // A sector with no usable edge is skipped.
        if (edges.empty()) continue;
        c0 = std::clamp(c0, 0, kImageWidth3d - 1);
        c1 = std::clamp(c1, 0, kImageWidth3d - 1);
        r0 = std::clamp(r0, 0, kImageHeight3d - 1);
        r1 = std::clamp(r1, 0, kImageHeight3d - 1);
        const bool level = surfaceIsLevel(map, s, in.ceilingView);
        const int32_t levelZ = in.ceilingView ? sec.ceilingz : sec.floorz;
        for (int32_t m = r0; m <= r1; ++m) {
            const int32_t rowY = saturateToInt32(-pp.negatedMapY(m + 134));
            crossings.clear();
            for (const EdgeRow& e : edges) {
                if (e.slope == kFlatEdge) continue;
                // Rows are half-open, min inclusive and max exclusive. Where one edge ends and the
                // next begins on a row, only one of them counts the crossing. For example, an edge
                // spanning rows 0 to 10 crosses rows 0 through 9.
                if (m < std::min(e.startRow, e.endRow) || m >= std::max(e.startRow, e.endRow))
                    continue;
                crossings.push_back(
                    saturateToInt32(std::nearbyint(e.slope * (double(m) - e.startRow) + e.startCol)));
            }
            // A row through a corner can cross an odd number of times; it is left empty.
            if (crossings.size() % 2 != 0) continue;
            std::sort(crossings.begin(), crossings.end());
            // Crossings are paired after sorting, even-odd: cells from the first to the second are
            // filled, then the third to the fourth, and so on. Both ends are inclusive, and a pair
            // that clamps to a single column is skipped.
            for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                const int32_t from = std::clamp(crossings[k], c0, c1);
                const int32_t to = std::clamp(crossings[k + 1], c0, c1);
                if (from == to) continue;
                uint8_t* shown = &image[size_t(m) * kImageWidth3d];
                int32_t* held = &value[size_t(m) * kImageWidth3d];
                if (byLight) {
                    // A cell shows the first sector drawn on it; until the cells are lit, it
                    // holds that sector.
                    for (int32_t c = from; c <= to; ++c) {
                        // A cell already shown keeps its earlier sector.
                        if (shown[c] != 0) continue;
                        held[c] = s;
                        shown[c] = 1;
                    }
                } else if (level) {
                    // One height over the whole run: a cell keeps the lowest of the heights
                    // drawn on it, each of which has counted towards lo and hi.
                    bool kept = false;
                    for (int32_t c = from; c <= to; ++c) {
                        // With the same levelZ across the run, lo and hi change only when at least
                        // one cell took it.
                        if (shown[c] == 0 || levelZ < held[c]) {
                            held[c] = levelZ;
                            kept = true;
                        }
                        shown[c] = 1;
                    }
                    if (kept) {
                        lo = std::min<int64_t>(lo, levelZ);
                        hi = std::max<int64_t>(hi, levelZ);
                    }
                } else {
                    for (int32_t c = from; c <= to; ++c) {
                        const int32_t x = columnX[size_t(c)];
                        // A sloped surface needs a height per cell, taken at the cell's map x and
                        // this row's map y within sector s.
                        const int32_t z = in.ceilingView ? getTrueCeilingZ(map, x, rowY, s)
                                                         : getTrueFloorZ(map, x, rowY, s);
                        if (shown[c] == 0 || z < held[c]) held[c] = z;
                        shown[c] = 1;
                        // lo and hi take the value the cell kept after the comparison, not
                        // necessarily z.
                        lo = std::min<int64_t>(lo, held[c]);
                        hi = std::max<int64_t>(hi, held[c]);
                    }
                }
            }
        }
    }
    // Replaces each shown cell's sector with its light and widens lo and hi to the lit values.
    if (byLight) lightCells(*lighting, image, value, columnX, pp, lo, hi);
    for (size_t px = 0; px < image.size(); ++px) {
        if (image[px] == 0) continue;
        // When every shown value is the same, there is no range to scale, so each shown cell gets
        // a fixed colour.
        if (lo == hi) {
            image[px] = 68;
            continue;
        }
        // The value is scaled so that lo maps to 0 and hi to 8, then the random term is added
        // before flooring. For example, lo 0, hi 1000 and value 500 give 4 plus the random term.
        const double f = double(value[px] - lo) / double(hi - lo) * 8 + randomSingle(in.random);
        image[px] = depthLevelColour(safeFloor(f));
    }
}

}  // namespace

// Levels below 0 give 0, levels of 8 or more give 5, and levels 0 through 7 index the table.
uint8_t depthLevelColour(int32_t level) {
    static constexpr uint8_t kColours[8] = {83, 71, 68, 92, 128, 8, 7, 6};
    if (level < 0) return 0;
    if (level >= 8) return 5;
    return kColours[level];
}

void renderFrame(Scene3d& sc, std::vector<uint8_t>& image, const FrameInputs3d& in) {
    // An image smaller than the picture is left untouched.
    if (image.size() < size_t(kImageWidth3d) * kImageHeight3d) return;
    if (in.mode == View3DMode::Live) renderLive(sc, image, in);
    else renderPlan(sc, image, in);
}

}  // namespace korvel
