// Corners that touch walls of their own sector through the transforms that round: a room crossed
// by a thin bar (its loop runs down the bar and back up it, through the bar's tip twice, the walls
// of the way down and of the way back lying on one another), a room whose hole touches its outer
// loop at one corner and a room whose loop goes round a gap from its top side to its bottom side
// (two corners on the bottom side's wall, joined by a wall lying on it), mirrored across slanted
// lines, turned, scaled and warped by the tools and turned and scaled by a drag of the selection.
// Sprites stand on the rooms' walls and corners, as wall sprites do, and a room has a slanted
// wall with few whole points on it, sprites on each of them and just inside it. Each transform is
// done and kept by the edit around it; the room has no structural error, no warning its source
// did not have, its touching corners still touch, and its sectors still hold its sprites exactly.
#include "geometry/TouchingVertices.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "geometry/DragMath.h"
#include "geometry/HeldSprites.h"
#include "geometry/MovedWallRepair.h"
#include "geometry/TransformTools.h"
#include "map/SectorFaults.h"
#include "support/MapTestFixture.h"
#include "support/ThinWallRooms.h"

namespace korvel::test {
namespace {

// About a room at (0, 0), kThinWallRoom units wide: slanted mirrors, the segment transform (turns
// by angles that are no multiple of 90 degrees, scales) and the triangle and quadrilateral warps.
std::vector<Transform> transforms() {
    std::vector<Transform> out;
    for (const double deg : {17.0, 30.0, 31.0, 61.0, 67.0, 103.0, 151.0})
        out.push_back({"mirror across a line at " + std::to_string(int(deg)) + " degrees",
                       [deg](MapStore& m, MapEvents& e) {
                           const IntPoint a{3000, 2900}, b = onCircle(a, 10000, deg);
                           return mirrorSelSectors(m, e, a.x, a.y, b.x, b.y);
                       }});
    // By 52 degrees at 0.77 and 15 degrees at 1.31, the whole points nearest to where a sprite
    // on the slanted wall is carried along it lie outside it, within 0.001 of it.
    const struct {
        double deg, scale;
    } turns[] = {{23, 1},   {45, 1},    {50, 1},    {131, 1},   {200, 1},   {311, 1},  {0, 0.77},
                 {0, 1.31}, {22, 0.77}, {57, 0.77}, {71, 1.31}, {52, 0.77}, {15, 1.31}};
    for (const auto& t : turns)
        out.push_back(
            {"turn by " + std::to_string(int(t.deg)) + " degrees, scale " + std::to_string(t.scale),
             [t](MapStore& m, MapEvents& e) {
                 const IntPoint b0{5000, 300};
                 return transformBySegments(m, e, {0, 0}, {1000, 0}, b0,
                                            onCircle(b0, 1000 * t.scale, t.deg)) ==
                        HandleResult::Moved;
             }});
    const IntPoint para[3] = {{-100, -100}, {2200, -100}, {-100, 2200}};
    const std::array<std::array<IntPoint, 3>, 2> paraTargets = {
        {{{{150, -100}, {2200, 61}, {-177, 2430}}}, {{{-60, 13}, {2301, -250}, {190, 2111}}}}};
    for (size_t k = 0; k < paraTargets.size(); ++k)
        out.push_back({"triangle warp " + std::to_string(k),
                       [para, t = paraTargets[k]](MapStore& m, MapEvents& e) {
                           return warpByParallelograms(m, e, para, t.data()) == HandleResult::Moved;
                       }});
    const IntPoint quad[4] = {{-100, -100}, {2200, -100}, {2200, 2200}, {-100, 2200}};
    const std::array<std::array<IntPoint, 4>, 3> quadTargets = {{
        {{{211, -100}, {2200, 7}, {2377, 2313}, {-150, 2411}}},
        {{{-3, -250}, {2100, 50}, {2250, 2150}, {70, 2333}}},
        {{{-100, 2200}, {2300, 2400}, {2200, -133}, {-100, -100}}},  // a mirror image
    }};
    for (size_t k = 0; k < quadTargets.size(); ++k)
        out.push_back({"quadrilateral warp " + std::to_string(k),
                       [quad, t = quadTargets[k]](MapStore& m, MapEvents& e) {
                           return warpByQuads(m, e, quad, t.data()) == HandleResult::Moved;
                       }});
    // Where each corner of the gap's room was rounded to the outer side of the bottom wall.
    out.push_back({"mirror across a line of slope 489/874", [](MapStore& m, MapEvents& e) {
                       return mirrorSelSectors(m, e, -16, -28, 858, 461);
                   }});
    out.push_back({"quadrilateral warp of three corners", [](MapStore& m, MapEvents& e) {
                       const IntPoint s[4] = {{-64, -64}, {1280, -64}, {1280, 1088}, {-64, 1088}};
                       const IntPoint t[4] = {{-64, 64}, {1408, -192}, {1152, 1344}, {-64, 1088}};
                       return warpByQuads(m, e, s, t) == HandleResult::Moved;
                   }});
    // A drag of the selected sector, as its commit moves the walls and repairs them, then moves
    // the sprites riding along, each rounded on its own, and keeps them in their sectors.
    using MoveSprite = std::function<IntPoint(IntPoint)>;
    const auto drag = [](MapStore& m, MapEvents& e, const std::function<void()>& move,
                         const MoveSprite& moveSprite) {
        std::fill(m.wallMoveState.begin(), m.wallMoveState.end(), int16_t(0));
        std::vector<int32_t> moved;
        for (int32_t w = m.sectors[0].wallptr; w < m.sectors[0].wallptr + m.sectors[0].wallnum;
             ++w) {
            m.wallMoveState[w] = int16_t(WallMoveState::BothPoints);
            moved.push_back(w);
        }
        m.movedWallCount = kAllWallsMarked;
        std::vector<int32_t> riding;
        for (int32_t k = 0; k < m.spriteCount; ++k)
            if (m.sprites[k].sectnum == 0) riding.push_back(k);
        HeldSprites held(m, riding, moved);
        move();
        relinkMovedWalls(m, e, [](int32_t) {});
        m.movedWallCount = 0;
        for (const int32_t k : riding) {
            const IntPoint q = moveSprite({m.sprites[k].x, m.sprites[k].y});
            m.sprites[k].x = q.x;
            m.sprites[k].y = q.y;
            held.keepInSector(m, k);
        }
        return true;
    };
    const IntPoint dragStart{700, 1300};
    for (const int32_t deg : {10, 30, 45, 63, 90})
        out.push_back({"drag turning by " + std::to_string(deg) + " degrees",
                       [drag, dragStart, deg](MapStore& m, MapEvents& e) {
                           const int32_t theta = dragTurnAngle(deg, false);
                           return drag(
                               m, e, [&] { turnMarkedWalls(m, e, dragStart, theta); },
                               [&](IntPoint p) { return turnPointCommit(dragStart, p, theta); });
                       }});
    // Pointer motions of -20, 7, 25 and 50 pixels: factors 0.8, 1.07, 1.25 and 1.5. The commit
    // scales sprites rounding down, walls to the nearest unit.
    for (const int32_t dy : {-20, 7, 25, 50})
        out.push_back(
            {"drag scaling by " + std::to_string(dragScaleFactor(dy, false)),
             [drag, dragStart, dy](MapStore& m, MapEvents& e) {
                 const double f = dragScaleFactor(dy, false);
                 return drag(
                     m, e, [&] { scaleMarkedWalls(m, e, dragStart, f); },
                     [&](IntPoint p) {
                         return IntPoint{
                             clampedFloor(dragStart.x + std::floor((p.x - dragStart.x) * f)),
                             clampedFloor(dragStart.y + std::floor((p.y - dragStart.y) * f))};
                     });
             }});
    return out;
}

SectorFaultCounts faultsOf(const MapStore& map, int32_t s) {
    const SectorRecord& sec = map.sectors[s];
    SectorFaultFinder finder;
    std::vector<SectorFaultAt> found;
    int64_t budget = 1'000'000'000;
    EXPECT_TRUE(finder.find(recordsOf(map), s, sec.wallptr, sec.wallptr + sec.wallnum - 1, {},
                            budget, found));
    SectorFaultCounts counts;
    for (const SectorFaultAt& f : found) counts.add(f.fault);
    return counts;
}

// The corners of sector s that lie within `reach` of a wall of s other than their own two.
int32_t cornersTouching(const MapStore& map, int32_t s, double reach) {
    const SectorRecord& sec = map.sectors[s];
    int32_t n = 0;
    for (int32_t v = sec.wallptr; v < sec.wallptr + sec.wallnum; ++v) {
        const WallRecord& c = map.walls[v];
        for (int32_t j = sec.wallptr; j < sec.wallptr + sec.wallnum; ++j) {
            const WallRecord& a = map.walls[j];
            const WallRecord& b = map.walls[a.point2];
            if (j == v || a.point2 == v) continue;
            const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
            const double t = std::clamp(
                ((double(c.x) - a.x) * dx + (double(c.y) - a.y) * dy) / (dx * dx + dy * dy), 0.0,
                1.0);
            if (std::hypot(c.x - (a.x + t * dx), c.y - (a.y + t * dy)) <= reach) {
                ++n;
                break;
            }
        }
    }
    return n;
}

struct Room {
    const char* name;
    int32_t (*build)(MapBuilder&, int32_t, int32_t);
    std::string faults;
    int32_t touching;  // corners on another wall, corners in one place counted
};

// A room whose right side slants with a whole point only every 31 by 256 units. Sprites stand on
// each of them, and beside each on the nearest whole point inside, 1/258 of a unit from the wall
// (beyond the edge tests' 0.001, so on no wall of theirs).
int32_t addRoomWithSlantedWall(MapBuilder& b, int32_t x, int32_t y) {
    const int32_t s = b.addSector({{x, y}, {x + 1800, y}, {x + 2048, y + 2048}, {x, y + 2048}});
    for (int32_t k = 1; k < 8; ++k) {
        b.addSprite(x + 1800 + 31 * k, y + 256 * k, 0, s);
        b.addSprite(x + 1800 + 31 * k - 4, y + 256 * k - 33, 0, s);
    }
    return s;
}

std::vector<Room> rooms() {
    return {{"room crossed by a thin bar", addThinBarRoom, thinBarRoomFaults(), 7},
            {"room whose hole touches its outer loop", addRoomWithTouchingHole, "", 1},
            {"room with thin walls", addThinWallRoom, thinWallRoomFaults(), 8},
            {"room round a gap", addRoomAroundBarGap, barGapRoomFaults(), 5},
            {"room with a slanted wall", addRoomWithSlantedWall, "", 0}};
}

std::unique_ptr<MapModel> builtRoom(const Room& room) {
    auto m = std::make_unique<MapModel>();
    MapBuilder b(m->map);
    room.build(b, 0, 0);
    b.link();
    addWallSprites(m->map, 0);
    EXPECT_EQ(spritesOutsideTheirSectors(m->map), "");
    m->map.sectorSelected[0] = 1;
    m->map.selectedSectorCount = 1;
    EXPECT_EQ(sectorFaultCounts(m->map, 0), room.faults);
    EXPECT_EQ(cornersTouching(m->map, 0, 0), room.touching);
    return m;
}

// Runs the transform in the edit a command gives it: it must be done and kept, and leave the
// room with no fault of a kind or number its source (as built) did not have and its touching
// corners within `reach` of the walls they touched. False when it was not kept.
bool keptWithTheSourcesFaults(MapModel& m, const Transform& t, const Room& room,
                              const SectorFaultCounts& source, double reach) {
    bool kept = false;
    {
        MapEdit edit(m.map, m.undo, m.events, EditUndo::Snapshot);
        kept = edit.finish(t.run(m.map, edit.events()));
    }
    EXPECT_TRUE(kept) << "refused with message "
                      << (m.events.status.empty() ? 0 : m.events.status.back().number);
    if (!kept) return false;
    EXPECT_EQ(structuralCheckErrors(m.map), "");
    const SectorFaultCounts after = faultsOf(m.map, 0);
    for (size_t k = 0; k < kSectorFaultKinds; ++k)
        EXPECT_LE(after.n[k], source.n[k]) << "faults now: " << sectorFaultCounts(m.map, 0);
    EXPECT_EQ(cornersTouching(m.map, 0, reach), room.touching);
    EXPECT_EQ(spritesOutsideTheirSectors(m.map), "");
    EXPECT_EQ(describeViolations(checkMapInvariants(m.map)), "");
    return true;
}

TEST(TouchingVertices, TransformsKeepCornersOnTheWallsTheyTouched) {
    for (const Room& room : rooms())
        for (const Transform& t : transforms()) {
            SCOPED_TRACE(std::string(room.name) + ", " + t.name);
            const auto m = builtRoom(room);
            const SectorFaultCounts source = faultsOf(m->map, 0);
            keptWithTheSourcesFaults(*m, t, room, source, 0.999);
        }
}

// The corners of sector 0: the least and the greatest x and y.
std::array<IntPoint, 2> boxOf(const MapStore& map) {
    IntPoint lo{INT32_MAX, INT32_MAX}, hi{INT32_MIN, INT32_MIN};
    for (int32_t w = map.sectors[0].wallptr; w < map.sectors[0].wallptr + map.sectors[0].wallnum;
         ++w) {
        lo = {std::min(lo.x, map.walls[w].x), std::min(lo.y, map.walls[w].y)};
        hi = {std::max(hi.x, map.walls[w].x), std::max(hi.y, map.walls[w].y)};
    }
    return {lo, hi};
}

// One transform after another on the same room, each about where the room is: what the first
// left beside a wall (rounding cannot put every corner on a slanted wall) the next keeps beside
// it, on its side, within the two units by which rounding parts a corner from a wall.
TEST(TouchingVertices, CornersStayOnTheirWallsThroughTransformAfterTransform) {
    const auto turn = [](double deg, double scale) {
        return Transform{
            "turn by " + std::to_string(int(deg)) + " degrees, scale " + std::to_string(scale),
            [deg, scale](MapStore& m, MapEvents& e) {
                const auto box = boxOf(m);
                const IntPoint c{(box[0].x + box[1].x) / 2, (box[0].y + box[1].y) / 2};
                return transformBySegments(m, e, c, {c.x + 1000, c.y}, c,
                                           onCircle(c, 1000 * scale, deg)) == HandleResult::Moved;
            }};
    };
    const auto mirror = [](double deg) {
        return Transform{"mirror at " + std::to_string(int(deg)) + " degrees",
                         [deg](MapStore& m, MapEvents& e) {
                             const auto box = boxOf(m);
                             const IntPoint c{(box[0].x + box[1].x) / 2, (box[0].y + box[1].y) / 2};
                             const IntPoint d = onCircle(c, 10000, deg);
                             return mirrorSelSectors(m, e, c.x, c.y, d.x, d.y);
                         }};
    };
    const Transform quadWarp{
        "quadrilateral warp", [](MapStore& m, MapEvents& e) {
            const auto box = boxOf(m);
            const IntPoint lo{box[0].x - 100, box[0].y - 100}, hi{box[1].x + 100, box[1].y + 100};
            const IntPoint s[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
            const IntPoint t[4] = {{lo.x + 37, lo.y - 23},
                                   {hi.x + 71, lo.y + 50},
                                   {hi.x - 40, hi.y + 66},
                                   {lo.x - 90, hi.y - 12}};
            return warpByQuads(m, e, s, t) == HandleResult::Moved;
        }};
    const Transform triangleWarp{
        "triangle warp", [](MapStore& m, MapEvents& e) {
            const auto box = boxOf(m);
            const IntPoint lo{box[0].x - 100, box[0].y - 100}, hi{box[1].x + 100, box[1].y + 100};
            const IntPoint s[3] = {lo, {hi.x, lo.y}, {lo.x, hi.y}};
            const IntPoint t[3] = {
                {lo.x - 51, lo.y + 20}, {hi.x + 13, lo.y - 88}, {lo.x + 60, hi.y + 31}};
            return warpByParallelograms(m, e, s, t) == HandleResult::Moved;
        }};
    const std::vector<Transform> steps = {turn(17, 1),    turn(17, 1), turn(17, 1),    mirror(31),
                                          turn(50, 0.77), quadWarp,    turn(23, 1.31), triangleWarp,
                                          mirror(103),    turn(131, 1)};
    for (const Room& room : rooms()) {
        const auto m = builtRoom(room);
        const SectorFaultCounts source = faultsOf(m->map, 0);
        for (const Transform& t : steps) {
            SCOPED_TRACE(std::string(room.name) + ", " + t.name);
            if (!keptWithTheSourcesFaults(*m, t, room, source, 1.999)) break;
        }
    }
}

}  // namespace
}  // namespace korvel::test
