// Seeded runs of the commands that change topology on real-shaped maps, each in its edit as the
// editor runs it: splits, joins, subtractions, intersections, rips, cuts, vertex and wall
// insertions and deletions, sector and loop deletions, pastes, mirrors, flips, warps and drawn
// polygons. The map starts clean, and after every step the map check finds no structural error.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "editing/DrawingTool.h"
#include "geometry/ClipboardPaste.h"
#include "geometry/LinearCutter.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SectorRips.h"
#include "geometry/SectorSplit.h"
#include "geometry/TransformTools.h"
#include "geometry/WallPrimitives.h"
#include "map/GeometryQueries.h"
#include "map/MapCheck.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapInvariants.h"
#include "support/RealShapedMaps.h"

namespace korvel::test {
namespace {

class StructuralSink : public CheckSink {
public:
    bool add(const CheckFinding& f) override {
        if ((f.kind & CheckKind::Structural) != 0 && f.code != 32)
            found += "(" + std::to_string(f.object) + "," + std::to_string(f.code) + ")";
        return true;
    }
    std::string found;
};

std::string structuralErrors(const MapStore& map) {
    const std::vector<int16_t> sizes(kTileCount, 8);
    StructuralSink sink;
    SilentMapEvents events;
    checkMap(map, {sizes, sizes}, 0, events, sink);
    return sink.found;
}

struct Sequence : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    DrawingToolFeed feed{drawingSceneOf(*ed)};
    std::mt19937 rng;

    explicit Sequence(uint32_t seed) : rng(seed) {
        buildRealShapedMap(map, 3, 2, seed);
        ed->settings.enableSounds = 0;
    }
    int32_t any(int32_t n) { return n <= 0 ? 0 : int32_t(rng() % uint32_t(n)); }
    int32_t coord() { return any(3 * kRealShapedRoom + 2000) - 1000; }
    int32_t sector() { return any(map.sectorCount); }
    int32_t wall() { return any(map.wallCount); }
    IntPoint start(int32_t w) const { return {map.walls[w].x, map.walls[w].y}; }
    // A sector and one of its neighbours, when the wall picked has one.
    std::pair<int32_t, int32_t> pair() {
        const int32_t w = wall();
        const int32_t s = sectorOfWall(map, w), t = map.walls[w].nextsector;
        return {s, t >= 0 ? t : sector()};
    }
    void selectOnly(int32_t s) {
        deselectSectors(map);
        if (isSector(map, s)) {
            map.sectorSelected[s] = 1;
            map.selectedSectorCount = 1;
        }
    }
    template <typename Op>
    void inEdit(Op op) {
        MapEdit edit(map, undoOf(ed->doc), ed->doc.events(), EditUndo::Snapshot);
        edit.finish(op(edit.events()));
    }

    // Runs one random command; returns its name. Deletions wait while few sectors are left, so
    // that the run keeps something to work on.
    std::string step() {
        int32_t pick = any(16);
        if (pick >= 7 && pick <= 10 && map.sectorCount < 4) pick = 15;
        switch (pick) {
            case 0: {
                // A path between two corners of one sector, straight or through a point.
                const int32_t a = wall(), s = sectorOfWall(map, a);
                if (s < 0) return "split";
                const SectorRecord& sec = map.sectors[s];
                const int32_t b = sec.wallptr + any(sec.wallnum);
                std::vector<int32_t> xs{start(b).x}, ys{start(b).y};
                if (any(2)) {
                    xs.push_back((start(a).x + start(b).x) / 2 + any(401) - 200);
                    ys.push_back((start(a).y + start(b).y) / 2 + any(401) - 200);
                }
                xs.push_back(start(a).x);
                ys.push_back(start(a).y);
                const SplitPath path{xs.data(), ys.data(), int32_t(xs.size()) - 1};
                if (allowSectorSplit(map, path, a, b, false, false) == SplitState::Refused)
                    return "split";
                inEdit([&](MapEvents& ev) { return splitSector(map, ev, feed, path, a, b); });
                return "split";
            }
            case 1: {
                const std::pair<int32_t, int32_t> st = pair();
                const int32_t s = st.first, t = st.second;
                inEdit([&](MapEvents& ev) { return joinSectors(map, ev, feed, s, t); });
                return "join";
            }
            case 2: {
                const std::pair<int32_t, int32_t> st = pair();
                const int32_t s = st.first, t = st.second;
                inEdit([&](MapEvents& ev) {
                    return subtractSectorsAB(map, ev, feed, std::min(s, t), std::max(s, t));
                });
                return "subtract";
            }
            case 3: {
                const std::pair<int32_t, int32_t> st = pair();
                const int32_t s = st.first, t = st.second;
                inEdit([&](MapEvents& ev) { return intersectSectors(map, ev, feed, s, t); });
                return "intersect";
            }
            case 4: {
                const std::pair<int32_t, int32_t> st = pair();
                const int32_t s = st.first, t = st.second;
                inEdit([&](MapEvents& ev) { return ripSectors(map, ev, feed, s, t); });
                return "rip";
            }
            case 5: {
                const CutSegment cut{coord(), coord(), coord(), coord()};
                const bool bounded = any(2), verticesOnly = any(4) == 0;
                inEdit([&](MapEvents& ev) {
                    return linearCutter(map, ev, feed, cut, bounded, verticesOnly);
                });
                return "linear cut";
            }
            case 6: {
                const int32_t w = wall();
                const IntPoint a = start(w), b = start(map.walls[w].point2);
                inEdit([&](MapEvents& ev) {
                    return insertVertex(map, ev, w, (a.x + b.x) / 2, (a.y + b.y) / 2, false);
                });
                return "insert vertex";
            }
            case 7: {
                const int32_t w = wall();
                inEdit([&](MapEvents& ev) { return deleteVertex(map, ev, w); });
                return "delete vertex";
            }
            case 8: {
                const int32_t w = wall();
                inEdit([&](MapEvents& ev) { return deleteWall(map, ev, w, false); });
                return "delete wall";
            }
            case 9: {
                const int32_t s = sector();
                inEdit([&](MapEvents& ev) { return deleteSector(map, ev, s); });
                return "delete sector";
            }
            case 10: {
                const int32_t w = wall();
                inEdit(
                    [&](MapEvents& ev) { return deleteLoop(map, ev, w) != LoopDeletion::Refused; });
                return "delete loop";
            }
            case 11: {
                clearClipboard(ed->doc.clipboard);
                SilentMapEvents quiet;
                if (!copySectorToClipboard(ed->doc.clipboard, map, quiet, sector(), true))
                    return "paste";
                const int32_t dx = any(2001) - 1000, dy = any(2001) - 1000;
                MapEdit edit(map, undoOf(ed->doc), ed->doc.events(), EditUndo::Snapshot);
                edit.carryFaultsOf(ed->doc.clipboard);
                edit.finish(pasteClipboardAt(map, ed->doc.clipboard, edit.events(), dx, dy));
                return "paste";
            }
            case 12: {
                selectOnly(sector());
                const int32_t x1 = coord(), y1 = coord(), x2 = coord(), y2 = coord();
                inEdit([&](MapEvents& ev) { return mirrorSelSectors(map, ev, x1, y1, x2, y2); });
                return "mirror";
            }
            case 13: {
                selectOnly(sector());
                const uint8_t axis = uint8_t(any(2));
                inEdit([&](MapEvents& ev) {
                    flipSelSectors(map, ev, axis);
                    return true;
                });
                return "flip";
            }
            case 14: {
                selectOnly(sector());
                const int32_t x = coord(), y = coord(), d = 500 + any(2000);
                const IntPoint s[4] = {{x, y}, {x + d, y}, {x + d, y + d}, {x, y + d}};
                IntPoint t[4];
                for (int32_t i = 0; i < 4; ++i)
                    t[i] = {s[i].x + any(801) - 400, s[i].y + any(801) - 400};
                if (any(3) == 0) std::swap(t[1], t[3]);  // mirrored
                inEdit([&](MapEvents& ev) {
                    return warpByQuads(map, ev, s, t) == HandleResult::Moved;
                });
                return "warp";
            }
            default: {
                // A polygon drawn with Space presses: free, inside a room, or across walls.
                ed->tool.currentTool = Tool::Idle;
                ed->drawVertices.toolPointCount = 0;
                const int32_t cx = coord(), cy = coord(), r = 100 + any(1500);
                const int32_t n = 3 + any(4);
                std::vector<IntPoint> corners;
                for (int32_t i = 0; i < n; ++i) {
                    const double a = 6.283185307179586 * i / n;
                    corners.push_back(
                        {cx + int32_t(r * std::cos(a)), cy + int32_t(r * std::sin(a))});
                }
                ed->tool.currentTool = Tool::DrawPolygon;
                int32_t inside = -1;
                for (int32_t k = 0; k < map.sectorCount && inside < 0; ++k)
                    if (pointInSector(map, cx, cy, k) == 1) inside = k;
                drawClosed(corners, inside);
                ed->tool.currentTool = Tool::Idle;
                ed->drawVertices.toolPointCount = 0;
                return "draw";
            }
        }
    }
};

TEST(SoundGeometry, NoCommandAddsAStructuralError) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        Sequence q(seed);
        ASSERT_EQ(structuralErrors(q.map), "") << "seed " << seed << ": the map starts clean";
        int32_t changed = 0;
        for (int32_t i = 0; i < 300; ++i) {
            const auto before = std::make_unique<MapStore>(q.map);
            const std::string op = q.step();
            ASSERT_EQ(structuralErrors(q.map), "")
                << "seed " << seed << ", step " << i << ": " << op;
            ASSERT_EQ(describeViolations(checkMapInvariants(q.map)), "")
                << "seed " << seed << ", step " << i << ": " << op;
            if (contentDifference(*before, q.map) != "") ++changed;
        }
        // Most steps change the map: the run is no string of refusals.
        EXPECT_GT(changed, 100) << "seed " << seed;
    }
}

}  // namespace
}  // namespace korvel::test
