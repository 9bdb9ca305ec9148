// Seeded runs of the commands that change topology on real-shaped maps, each in its edit as the
// editor runs it: splits, joins, subtractions, intersections, rips, cuts, vertex and wall
// insertions and deletions, sector and loop deletions, pastes, mirrors, flips, warps and drawn
// polygons. The map starts clean, and after every step the map check finds no structural error.
// The same on rooms drawn as shipped maps draw them (thin walls that turn straight back, cross
// and touch, a bar crossing a room, a hole touching its outer loop), with clones in place and
// turns besides: no structural error either, and no copy or transform of a room whose findings
// are all geometry warnings is refused.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "editing/tools/DrawingTool.h"
#include "geometry/ClipboardPaste.h"
#include "geometry/LinearCutter.h"
#include "geometry/LoopCopies.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SectorRips.h"
#include "geometry/SectorSplit.h"
#include "geometry/TransformTools.h"
#include "geometry/WallPrimitives.h"
#include "geometry/WallRemoval.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapInvariants.h"
#include "support/RealShapedMaps.h"
#include "support/ThinWallRooms.h"

namespace korvel::test {
namespace {

// Whether sector s is one of the rooms of the run as built, wherever copies and transforms have
// taken it: its walls, and faults that are all geometry warnings, as many of each kind as it was
// built with. A room that other commands cut or joined may hold slivers a rounding may rightly
// refuse.
bool roomAsBuilt(const MapStore& map, int32_t s) {
    if (!isSector(map, s)) return false;
    const int32_t walls = map.sectors[s].wallnum;
    const std::string faults = sectorFaultCounts(map, s);
    return (walls == kThinWallRoomWalls && faults == thinWallRoomFaults()) ||
           (walls == kThinBarRoomWalls && faults == thinBarRoomFaults()) ||
           (walls == kTouchingHoleRoomWalls && faults.empty() &&
            map.walls[map.sectors[s].wallptr + 3].point2 == map.sectors[s].wallptr);
}

enum class Rooms { RealShaped, ThinWalled };

struct Sequence : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    DrawingToolFeed feed{drawingSceneOf(*ed)};
    std::mt19937 rng;
    const Rooms rooms;
    const int32_t extent;  // of the map's area, in x and y
    bool refused = false;  // the last step's edit was undone by the search at its commit
    int32_t operand = -1;  // the sector the last step copied or moved

    explicit Sequence(uint32_t seed, Rooms kind = Rooms::RealShaped)
        : rng(seed),
          rooms(kind),
          extent(kind == Rooms::RealShaped ? 3 * kRealShapedRoom : 3 * kThinWallRoom) {
        if (kind == Rooms::RealShaped)
            buildRealShapedMap(map, 3, 2, seed);
        else
            buildRoomsOfThinWalls();
        ed->settings.enableSounds = 0;
    }
    // Thin-wall rooms in two rows, and below them a room crossed by a thin bar and a room whose
    // hole touches its outer loop.
    void buildRoomsOfThinWalls() {
        buildThinWallGrid(map, 3, 2);
        MapBuilder b(map);
        const int32_t y = 2 * (kThinWallRoom + 1024);
        addThinBarRoom(b, 0, y);
        addRoomWithTouchingHole(b, kThinWallRoom + 1024, y);
        b.link();
    }
    int32_t any(int32_t n) { return n <= 0 ? 0 : int32_t(rng() % uint32_t(n)); }
    int32_t coord() { return any(extent + 2000) - 1000; }
    int32_t sector() { return any(map.sectorCount); }
    // What a copy or a move takes: among thin-walled rooms, one with as many walls as a room as
    // built, while there is one.
    int32_t operandSector() {
        if (rooms != Rooms::ThinWalled) return sector();
        std::vector<int32_t> built;
        for (int32_t s = 0; s < map.sectorCount; ++s) {
            const int32_t n = map.sectors[s].wallnum;
            if (n == kThinWallRoomWalls || n == kThinBarRoomWalls || n == kTouchingHoleRoomWalls)
                built.push_back(s);
        }
        return built.empty() ? sector() : built[size_t(any(int32_t(built.size())))];
    }
    int32_t wall() { return any(map.wallCount); }
    IntPoint start(int32_t w) const { return {map.walls[w].x, map.walls[w].y}; }
    // A sector and one of its neighbours, when the wall picked has one.
    std::pair<int32_t, int32_t> pair() {
        const int32_t w = wall();
        const int32_t s = sectorOfWall(map, w), t = map.walls[w].nextsector;
        return {s, t >= 0 ? t : sector()};
    }
    void selectOnly(int32_t s) {
        operand = s;
        deselectSectors(map);
        if (isSector(map, s)) {
            map.sectorSelected[s] = 1;
            map.selectedSectorCount = 1;
        }
    }
    template <typename Op>
    void inEdit(Op op) {
        MapEdit edit(map, undoOf(ed->doc), ed->doc.events(), EditUndo::Snapshot);
        const bool done = op(edit.events());
        refused = done && !edit.finish(true);
        if (!done) edit.rollback();
    }
    // The box of sector s's corners.
    std::array<IntPoint, 2> boxOf(int32_t s) const {
        IntPoint lo{INT32_MAX, INT32_MAX}, hi{INT32_MIN, INT32_MIN};
        const SectorRecord& sec = map.sectors[s];
        for (int32_t w = sec.wallptr; w < sec.wallptr + sec.wallnum; ++w) {
            lo = {std::min(lo.x, map.walls[w].x), std::min(lo.y, map.walls[w].y)};
            hi = {std::max(hi.x, map.walls[w].x), std::max(hi.y, map.walls[w].y)};
        }
        return {lo, hi};
    }

    // Runs one random command; returns its name. Deletions wait while few sectors are left, so
    // that the run keeps something to work on.
    std::string step() {
        refused = false;
        operand = -1;
        int32_t pick = any(rooms == Rooms::RealShaped ? 16 : 18);
        // Among thin-walled rooms every other step copies or moves one (picks 11 to 16).
        if (rooms == Rooms::ThinWalled && any(2) == 0) pick = 11 + any(6);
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
                operand = operandSector();
                if (!copySectorToClipboard(ed->doc.clipboard, map, quiet, operand, true))
                    return "paste";
                const int32_t dx = any(2001) - 1000, dy = any(2001) - 1000;
                MapEdit edit(map, undoOf(ed->doc), ed->doc.events(), EditUndo::Snapshot);
                edit.carryFaultsOf(ed->doc.clipboard);
                const bool done = pasteClipboardAt(map, ed->doc.clipboard, edit.events(), dx, dy);
                refused = done && !edit.finish(true);
                if (!done) edit.rollback();
                return "paste";
            }
            case 12: {
                selectOnly(operandSector());
                const int32_t x1 = coord(), y1 = coord(), x2 = coord(), y2 = coord();
                inEdit([&](MapEvents& ev) { return mirrorSelSectors(map, ev, x1, y1, x2, y2); });
                return "mirror";
            }
            case 13: {
                selectOnly(operandSector());
                const uint8_t axis = uint8_t(any(2));
                inEdit([&](MapEvents& ev) {
                    flipSelSectors(map, ev, axis);
                    return true;
                });
                return "flip";
            }
            case 14: {
                selectOnly(operandSector());
                const int32_t x = coord(), y = coord(), d = 500 + any(2000);
                IntPoint s[4] = {{x, y}, {x + d, y}, {x + d, y + d}, {x, y + d}};
                int32_t reach = 400;
                if (rooms == Rooms::ThinWalled && map.selectedSectorCount > 0) {
                    // Round the room, onto a figure near enough to it not to fold it.
                    const auto box = boxOf(getFirstSelectedSector(map));
                    s[0] = {box[0].x - 100, box[0].y - 100};
                    s[1] = {box[1].x + 100, box[0].y - 100};
                    s[2] = {box[1].x + 100, box[1].y + 100};
                    s[3] = {box[0].x - 100, box[1].y + 100};
                    reach = (std::min(box[1].x - box[0].x, box[1].y - box[0].y) + 200) / 8;
                }
                IntPoint t[4];
                for (int32_t i = 0; i < 4; ++i)
                    t[i] = {s[i].x + any(2 * reach + 1) - reach,
                            s[i].y + any(2 * reach + 1) - reach};
                if (any(3) == 0) std::swap(t[1], t[3]);  // mirrored
                inEdit([&](MapEvents& ev) {
                    return warpByQuads(map, ev, s, t) == HandleResult::Moved;
                });
                return "warp";
            }
            case 15:
                if (rooms == Rooms::RealShaped) return draw();
                {
                    // Clone in place, as the command declares what it copies.
                    selectOnly(operandSector());
                    MapEdit edit(map, undoOf(ed->doc), ed->doc.events(), EditUndo::Snapshot);
                    edit.carryFaultsOfSectors(selectedSectorList(map));
                    const bool done = cloneSelectedSectors(map, edit.events());
                    refused = done && !edit.finish(true);
                    if (!done) edit.rollback();
                    return "clone";
                }
            case 16: {
                // Turned and scaled by two segments.
                selectOnly(operandSector());
                const IntPoint a0{coord(), coord()}, b0{coord(), coord()};
                const IntPoint a1{a0.x + 1000, a0.y};
                const double turn = (any(3600) / 10.0) * 3.141592653589793 / 180;
                const double scale = 0.5 + any(150) / 100.0;
                const IntPoint b1{b0.x + int32_t(std::lround(1000 * scale * std::cos(turn))),
                                  b0.y + int32_t(std::lround(1000 * scale * std::sin(turn)))};
                inEdit([&](MapEvents& ev) {
                    return transformBySegments(map, ev, a0, a1, b0, b1) == HandleResult::Moved;
                });
                return "turn";
            }
            default:
                return draw();
        }
    }

    // A polygon drawn with Space presses: free, inside a room, or across walls.
    std::string draw() {
        ed->tool.currentTool = Tool::Idle;
        ed->drawVertices.toolPointCount = 0;
        const int32_t cx = coord(), cy = coord(), r = 100 + any(1500);
        const int32_t n = 3 + any(4);
        std::vector<IntPoint> corners;
        for (int32_t i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * i / n;
            corners.push_back({cx + int32_t(r * std::cos(a)), cy + int32_t(r * std::sin(a))});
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
};

// One seed a case, so that the seeds run side by side.
class SoundGeometry : public testing::TestWithParam<uint32_t> {};

TEST_P(SoundGeometry, NoCommandAddsAStructuralError) {
    const uint32_t seed = GetParam();
    Sequence q(seed);
    ASSERT_EQ(structuralCheckErrors(q.map), "") << "seed " << seed << ": the map starts clean";
    int32_t changed = 0;
    for (int32_t i = 0; i < 300; ++i) {
        const auto before = std::make_unique<MapStore>(q.map);
        const std::string op = q.step();
        ASSERT_EQ(structuralCheckErrors(q.map), "")
            << "seed " << seed << ", step " << i << ": " << op;
        ASSERT_EQ(describeViolations(checkMapInvariants(q.map)), "")
            << "seed " << seed << ", step " << i << ": " << op;
        if (contentDifference(*before, q.map) != "") ++changed;
    }
    // Most steps change the map: the run is no string of refusals.
    EXPECT_GT(changed, 100) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoundGeometry, testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace korvel::test

namespace korvel::test {
namespace {

// Copies and transforms: the steps whose refusal on a room of warnings only would be the
// command's fault, since everything in the result is its source's.
bool copiesOrTransforms(const std::string& op) {
    return op == "paste" || op == "clone" || op == "mirror" || op == "flip" || op == "warp" ||
           op == "turn";
}

class SoundGeometryOfThinWalls : public testing::TestWithParam<uint32_t> {};

TEST_P(SoundGeometryOfThinWalls, RoomsWithThinWallsAreCopiedAndTransformedWithoutRefusal) {
    const uint32_t seed = GetParam();
    Sequence q(seed, Rooms::ThinWalled);
    ASSERT_EQ(structuralCheckErrors(q.map), "") << "seed " << seed << ": the map starts sound";
    int32_t changed = 0, refusals = 0, tried = 0, onWarningsOnly = 0;
    std::string refusedSteps;
    for (int32_t i = 0; i < 300; ++i) {
        const auto before = std::make_unique<MapStore>(q.map);
        const std::string op = q.step();
        const bool ofWarnings = copiesOrTransforms(op) && roomAsBuilt(*before, q.operand);
        tried += ofWarnings;
        ASSERT_EQ(structuralCheckErrors(q.map), "")
            << "seed " << seed << ", step " << i << ": " << op;
        ASSERT_EQ(describeViolations(checkMapInvariants(q.map)), "")
            << "seed " << seed << ", step " << i << ": " << op;
        if (contentDifference(*before, q.map) != "") ++changed;
        if (!q.refused) continue;
        ++refusals;
        if (ofWarnings) {
            ++onWarningsOnly;
            refusedSteps += " " + std::to_string(i) + ":" + op;
        }
    }
    EXPECT_EQ(onWarningsOnly, 0) << "seed " << seed << ", refused:" << refusedSteps;
    // The run copies and moves rooms of warnings often enough to tell.
    EXPECT_GT(tried, 30) << "seed " << seed;
    EXPECT_GT(changed, 100) << "seed " << seed;
    RecordProperty("seed" + std::to_string(seed) + "_copies_and_transforms_of_rooms", tried);
    RecordProperty("seed" + std::to_string(seed) + "_refusals_of_any_step", refusals);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoundGeometryOfThinWalls, testing::Values(11u, 12u, 13u));

}  // namespace
}  // namespace korvel::test
