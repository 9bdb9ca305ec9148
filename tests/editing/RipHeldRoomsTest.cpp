// What a rip makes of the rooms it cuts, on a map shaped as users shape theirs: a room the cutter
// holds wholly comes out as it was, but for its links; a part that has a piece of its room's
// first wall starts at it, so a floor aligned to the first wall keeps its look; a wedge whose
// floor and ceiling meet along its first wall leaves no part whose floor lies above its ceiling;
// and the check that the parts cover their room measures what may be lost against the room.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/RipParts.h"
#include "map/GeometryQueries.h"
#include "map/MapFile.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/RealShapedMaps.h"
#include "support/RipChecks.h"

namespace korvel::test {
namespace {

constexpr int32_t S = kRealShapedRoom;
constexpr int32_t kMiddle = 4;

// 3 x 3 rooms shaped as users shape them, with the editor's default of squaring walls as they
// are made; every room's floor aligned to its first wall, the middle one sloped, floor and
// ceiling; the walls' textures stretched unevenly, no two alike; and, beside the middle room's
// top wall inside it, a room of no area whose walls run out and fold back along one line.
struct Rig : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    std::unique_ptr<MapStore> before = std::make_unique<MapStore>();
    int32_t flat = -1;  // the room of no area
    Rig() {
        buildRealShapedMap(map, 3, 3, 2);
        for (int32_t w = 0; w < map.wallCount; ++w) {
            WallRecord& r = map.walls[w];
            r.xrepeat = uint8_t(1 + (w * 37) % 200);
            r.xpanning = uint8_t((w * 53) % 256);
            r.picnum = int16_t(10 + w % 17);
        }
        for (int32_t s = 0; s < map.sectorCount; ++s)
            map.sectors[s].floorstat |= kSurfaceRelativeAlign;
        SectorRecord& mid = map.sectors[kMiddle];
        mid.floorstat |= kSurfaceSloped;
        mid.floorheinum = 300;
        mid.ceilingstat |= kSurfaceSloped;
        mid.ceilingheinum = -220;
        MapBuilder b(map);
        flat = b.addSector({{S + 1500, S + 1200}, {S + 1900, S + 1200}, {S + 1700, S + 1200}});
        updateWallSectnums(map);
        ed->settings.autoWallSquare = 1;
        static_cast<MapContent&>(*before) = map;
    }
};

// How room s of `before` and sector t of `after` differ but for the numbers their links name, as
// text: empty when t is s as it was, first wall, wall order and every field.
std::string heldRoomChanges(const MapStore& before, int32_t s, const MapStore& after, int32_t t) {
    std::ostringstream out;
    SectorRecord was = before.sectors[s], now = after.sectors[t];
    const int32_t w0 = was.wallptr, v0 = now.wallptr;
    was.wallptr = now.wallptr = 0;
    if (std::memcmp(&was, &now, sizeof was) != 0) out << "sector " << s << " fields; ";
    if (was.wallnum != now.wallnum) return out.str() + "wall count of " + std::to_string(s);
    for (int32_t k = 0; k < was.wallnum; ++k) {
        WallRecord a = before.walls[w0 + k], b = after.walls[v0 + k];
        a.point2 = int16_t(a.point2 - w0), b.point2 = int16_t(b.point2 - v0);
        if ((a.nextwall < 0) != (b.nextwall < 0)) out << "wall " << k << " of " << s << " link; ";
        a.nextwall = b.nextwall = a.nextsector = b.nextsector = 0;
        if (std::memcmp(&a, &b, sizeof a) != 0) out << "wall " << k << " of " << s << "; ";
    }
    return out.str();
}

// A box drawn round the whole map holds every room: the rip gives back the map it found, byte for
// byte, the room of no area too; none of their walls is squared again.
TEST(RipHeldRooms, ABoxRoundTheMapGivesBackTheMapItFound) {
    Rig r;
    const std::string saved = serializeMap(r.map);
    ripDrawnShape(
        r, {{-999, -999}, {3 * S + 999, -999}, {3 * S + 999, 3 * S + 999}, {-999, 3 * S + 999}});
    EXPECT_EQ(r.status(), "1519:" + std::to_string(r.before->sectorCount));
    for (int32_t s = 0; s < r.before->sectorCount; ++s)
        EXPECT_EQ(heldRoomChanges(*r.before, s, r.map, s), "");
    EXPECT_EQ(serializeMap(r.map) == saved, true);
}

// A box over the middle room and across its neighbours, clear of the middle room's walls: the
// middle room, sloped, and the room of no area inside it come out as they were but for the
// numbers their links name; the neighbours it cuts leave parts.
TEST(RipHeldRooms, ARoomTheCutterHoldsWhollyKeepsItsFirstWallAndItsWalls) {
    Rig r;
    const std::vector<IntPoint> box{{S - 900, S - 700},
                                    {2 * S + 800, S - 700},
                                    {2 * S + 800, 2 * S + 900},
                                    {S - 900, 2 * S + 900}};
    const std::vector<int32_t> cut = sectorsCut(r.map, box);
    ASSERT_GT(cut.size(), 3u);
    ripDrawnShape(r, box);
    EXPECT_EQ(heldRoomChanges(*r.before, kMiddle, r.map, kMiddle), "");
    EXPECT_EQ(heldRoomChanges(*r.before, r.flat, r.map, r.flat), "");
    EXPECT_EQ(untouchedChanges(*r.before, r.map, cut, INT32_MAX), "");
    EXPECT_EQ(keptWallChanges(*r.before, r.map, cut, partsLeft(r.map, cut, r.before->sectorCount)),
              "");
    EXPECT_EQ(groundLost(*r.before, r.map, cut, 64), "");
    EXPECT_EQ(describeViolations(checkMapInvariants(r.map)), "");
}

// A room of a shipped level whose outline runs back along itself: the wall from (34816, 22528)
// runs on to (34944, 22528) and the next runs back over its last 64 units to a pillar's notch, a
// seam. A box drawn on the room's outline, or round it, holds it wholly, alone or as the target:
// the room comes out with every wall, the seam too, its first wall, order, points and fields as
// they were, and the map check finds no structural error in it.
TEST(RipHeldRooms, AHeldRoomWhoseOutlineRunsBackAlongItselfKeepsEveryWall) {
    const std::vector<IntPoint> seamRoom{{36032, 22528}, {36032, 23552}, {34816, 23552},
                                         {34816, 22528}, {34944, 22528}, {34880, 22528},
                                         {34880, 23552}, {34944, 23552}, {34944, 22528}};
    struct Case {
        const char* what;
        size_t firstWall;  // which of the room's walls is its first
        int32_t margin;    // how far the box lies outside the room's outline
        bool target;       // the room is the rip's target
    } const cases[] = {
        {"a box on its outline", 0, 0, false},
        {"a box 64 units round it", 0, 64, false},
        {"a box on the outline of the room whose first wall runs back", 4, 0, false},
        {"a box on its outline, the room the target", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        std::vector<IntPoint> corners(seamRoom.begin() + long(c.firstWall), seamRoom.end());
        corners.insert(corners.end(), seamRoom.begin(), seamRoom.begin() + long(c.firstWall));
        const int32_t room = MapBuilder(r.map).addSector(corners);
        SectorRecord& sec = r.map.sectors[room];
        for (int32_t w = sec.wallptr; w < sec.wallptr + sec.wallnum; ++w) {
            r.map.walls[w].xrepeat = uint8_t(5 + w % 11);
            r.map.walls[w].picnum = int16_t(40 + w % 7);
        }
        sec.floorstat |= kSurfaceRelativeAlign;
        updateWallSectnums(r.map);
        static_cast<MapContent&>(*r.before) = r.map;
        ASSERT_EQ(structuralCheckErrors(r.map), "");
        const int32_t m = c.margin;
        ripDrawnShape(r,
                      {{34816 - m, 22528 - m},
                       {36032 + m, 22528 - m},
                       {36032 + m, 23552 + m},
                       {34816 - m, 23552 + m}},
                      c.target ? room : -2);
        EXPECT_EQ(r.status(), "1519:" + std::to_string(room + 1));
        ASSERT_EQ(r.map.sectorCount, room + 1);
        EXPECT_EQ(heldRoomChanges(*r.before, room, r.map, room), "");
        EXPECT_EQ(structuralCheckErrors(r.map), "");
        EXPECT_EQ(describeViolations(checkMapInvariants(r.map)), "");
    }
}

// Whether the wall p->q runs along a->b the same way, both ends within a unit of its line.
bool runsAlong(IntPoint a, IntPoint b, IntPoint p, IntPoint q) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = std::hypot(dx, dy);
    const auto off = [&](IntPoint c) {
        return std::fabs(dx * (c.y - a.y) - dy * (c.x - a.x)) / len;
    };
    const auto at = [&](IntPoint c) { return (dx * (c.x - a.x) + dy * (c.y - a.y)) / len; };
    return off(p) <= 1 && off(q) <= 1 && at(p) >= -1 && at(q) <= len + 1 && at(q) > at(p);
}

// Shapes across the first walls of the rooms they cut, flat and sloped: each part that has a
// piece of its room's first wall starts at one, at the piece that starts where the first wall
// starts when it has that one; a sloped part's floor and ceiling still pass through its room's
// heights at its corners.
TEST(RipHeldRooms, APartWithAPieceOfItsRoomsFirstWallStartsAtIt) {
    const std::vector<std::vector<IntPoint>> shapes{
        // Across the middle of the map, through the sloped middle room and its neighbours.
        {{600, S + 900}, {3 * S - 600, S + 900}, {3 * S - 600, 2 * S - 900}, {600, 2 * S - 900}},
        // A triangle through the corner of four rooms.
        {{S - 1500, S - 1300}, {S + 1700, S - 200}, {S - 400, S + 1600}},
        // Across the first walls of the middle room and the room on its right, each the first
        // 256 units of the room's top side: the one inside the box from its middle, the other
        // from its start.
        {{S + 100, S - 300}, {2 * S + 180, S - 300}, {2 * S + 180, S + 300}, {S + 100, S + 300}},
    };
    for (const auto& shape : shapes) {
        Rig r;
        const std::vector<int32_t> cut = sectorsCut(r.map, shape);
        ripDrawnShape(r, shape);
        const std::vector<int32_t> parts = partsLeft(r.map, cut, r.before->sectorCount);
        int32_t starting = 0;
        const auto wallOf = [](const MapStore& m, int32_t w) {
            const WallRecord& v = m.walls[w];
            return std::pair{IntPoint{v.x, v.y},
                             IntPoint{m.walls[v.point2].x, m.walls[v.point2].y}};
        };
        for (const int32_t p : parts) {
            const SectorRecord& part = r.map.sectors[p];
            // The room the part came from: the cut room with the most walls it runs along.
            int32_t room = -1, most = 0;
            for (const int32_t s : cut) {
                const SectorRecord& was = r.before->sectors[s];
                int32_t along = 0;
                for (int32_t v = was.wallptr; v < was.wallptr + was.wallnum; ++v)
                    for (int32_t w = part.wallptr; w < part.wallptr + part.wallnum; ++w) {
                        const auto [c, d] = wallOf(*r.before, v);
                        const auto [p0, p1] = wallOf(r.map, w);
                        along += runsAlong(c, d, p0, p1);
                    }
                if (along > most) room = s, most = along;
            }
            if (room < 0) continue;
            const auto [a, b] = wallOf(*r.before, r.before->sectors[room].wallptr);
            bool hasPiece = false, hasStart = false;
            for (int32_t w = part.wallptr; w < part.wallptr + part.wallnum; ++w) {
                const auto [p0, p1] = wallOf(r.map, w);
                hasPiece |= runsAlong(a, b, p0, p1);
                hasStart |= runsAlong(a, b, p0, p1) && p0 == a;
            }
            if (!hasPiece) continue;
            ++starting;
            const auto [p0, p1] = wallOf(r.map, part.wallptr);
            EXPECT_TRUE(runsAlong(a, b, p0, p1)) << "part " << p << " of room " << room;
            if (hasStart) EXPECT_EQ(p0, a) << "part " << p << " of room " << room;
            if (room != kMiddle) continue;
            for (int32_t w = part.wallptr; w < part.wallptr + part.wallnum; ++w) {
                const int32_t x = r.map.walls[w].x, y = r.map.walls[w].y;
                EXPECT_NEAR(getTrueFloorZ(r.map, x, y, p), getTrueFloorZ(*r.before, x, y, room), 1);
                EXPECT_NEAR(getTrueCeilingZ(r.map, x, y, p), getTrueCeilingZ(*r.before, x, y, room),
                            1);
            }
        }
        EXPECT_GE(starting, 4);
        EXPECT_EQ(keptWallChanges(*r.before, r.map, cut, parts), "");
        EXPECT_EQ(describeViolations(checkMapInvariants(r.map)), "");
    }
}

// A wedge whose floor and ceiling meet along its slanted first wall, and boxes whose sides cross
// that wall where the crossing rounds to a whole point a third of a unit outside the room: no
// part's floor lies above its ceiling; the part whose first wall lies parallel to the room's
// keeps the room's heights at its corners inside the room, but for the shift that keeps its
// first corner's floor below its ceiling. The other part has no wall lying as the first wall
// lay, and the status line says that one part could not keep its slope.
TEST(RipHeldRooms, AWedgeCutNearItsFirstWallLeavesNoFloorAboveItsCeiling) {
    for (const int32_t from : {1000, 1300}) {
        SCOPED_TRACE(from);
        DrawingRig r;
        MapStore& map = mapOf(r.ed->doc);
        MapBuilder b(map);
        const int32_t wedge = b.addSector({{0, 0}, {3000, 1000}, {3000, 3000}, {0, 3000}});
        SectorRecord& sec = map.sectors[wedge];
        sec.floorz = sec.ceilingz = 0;
        sec.floorstat |= kSurfaceSloped;
        sec.ceilingstat |= kSurfaceSloped;
        sec.floorheinum = 2048;
        sec.ceilingheinum = -2048;
        updateWallSectnums(map);
        auto before = std::make_unique<MapStore>();
        static_cast<MapContent&>(*before) = map;
        ASSERT_GT(getTrueFloorZ(map, 1500, 2000, wedge), getTrueCeilingZ(map, 1500, 2000, wedge));
        // Each side crosses the first wall where x / 3 has a third left over: (x, x / 3) rounds
        // down to a point outside.
        ripDrawnShape(r, {{from, -500}, {from + 1002, -500}, {from + 1002, 1500}, {from, 1500}});
        ASSERT_EQ(r.status(), "1630:1");
        ASSERT_EQ(map.sectorCount, 2);
        int32_t parallel = 0;
        for (int32_t p = 0; p < map.sectorCount; ++p) {
            EXPECT_GE(map.sectors[p].floorz, map.sectors[p].ceilingz) << "part " << p;
            const WallRecord& first = map.walls[map.sectors[p].wallptr];
            const WallRecord& second = map.walls[first.point2];
            if (int64_t(second.x - first.x) != 3 * int64_t(second.y - first.y)) continue;
            ++parallel;
            for (int32_t w = map.sectors[p].wallptr;
                 w < map.sectors[p].wallptr + map.sectors[p].wallnum; ++w) {
                const int32_t x = map.walls[w].x, y = map.walls[w].y;
                if (3 * y < x) continue;  // a corner rounding left outside the room
                EXPECT_NEAR(getTrueFloorZ(map, x, y, p), getTrueFloorZ(*before, x, y, wedge), 4);
                EXPECT_NEAR(getTrueCeilingZ(map, x, y, p), getTrueCeilingZ(*before, x, y, wedge),
                            4);
            }
        }
        EXPECT_EQ(parallel, 1);
        EXPECT_EQ(describeViolations(checkMapInvariants(map)), "");
    }
}

// Wedges cut by boxes at many places, their corners on grids of 1, 8 and 64 units: one whose
// floor and ceiling meet along its slanted first wall, and a ramp that rises from its slanted
// first wall to meet a level ceiling along the wall opposite. The boxes cross the first wall, the
// far wall or both, where crossings round to whole points a fraction outside the room, and leave
// parts with no wall lying as the first wall lay, whose planes are only fitted to the room's. The
// room has its floor nowhere above its ceiling, and no part has at any of its corners.
TEST(RipHeldRooms, NoPartOfAWedgeHasItsFloorAboveItsCeilingAtAnyCorner) {
    struct Room {
        const char* what;
        std::vector<IntPoint> corners;
        int32_t floorz, ceilingz;
        int16_t floorheinum, ceilingheinum;  // 0: level
    } const rooms[] = {
        {"wedge", {{0, 0}, {3000, 1000}, {3000, 3000}, {0, 3000}}, 0, 0, 2048, -2048},
        // The far wall lies 1897.37 units from the first line; the floor rises 2 z units a unit
        // and reaches the ceiling's -3795 there, rounded down as the game rounds it.
        {"ramp", {{0, 0}, {3000, 1000}, {3000, 3000}, {0, 2000}}, 0, -3795, -512, 0},
    };
    // Boxes' left sides and widths before the grid, and bands across the first wall, the far
    // wall and both.
    const int32_t lefts[] = {310, 1000, 1730, 2240};
    const int32_t widths[] = {700, 1001, 455, 520};
    const std::pair<int32_t, int32_t> bands[] = {{-500, 1300}, {1500, 3500}, {-500, 3500}};
    std::string found;
    int32_t cuts = 0;
    for (const Room& room : rooms) {
        DrawingRig r;
        MapStore& map = mapOf(r.ed->doc);
        const int32_t s = MapBuilder(map).addSector(room.corners);
        SectorRecord& sec = map.sectors[s];
        sec.floorz = room.floorz, sec.ceilingz = room.ceilingz;
        sec.floorheinum = room.floorheinum, sec.ceilingheinum = room.ceilingheinum;
        if (room.floorheinum != 0) sec.floorstat |= kSurfaceSloped;
        if (room.ceilingheinum != 0) sec.ceilingstat |= kSurfaceSloped;
        updateWallSectnums(map);
        for (const IntPoint p : room.corners)
            ASSERT_GE(getTrueFloorZ(map, p.x, p.y, s), getTrueCeilingZ(map, p.x, p.y, s))
                << room.what;
        auto fresh = std::make_unique<MapStore>();
        static_cast<MapContent&>(*fresh) = map;
        for (const int32_t grid : {1, 8, 64})
            for (size_t k = 0; k < std::size(lefts); ++k)
                for (const auto& [top, bottom] : bands) {
                    const auto snap = [&](int32_t v) { return v / grid * grid; };
                    const int32_t x0 = snap(lefts[k]), x1 = snap(lefts[k] + widths[k]);
                    const int32_t y0 = snap(top), y1 = snap(bottom);
                    std::ostringstream at;
                    at << room.what << ", grid " << grid << ", box (" << x0 << ", " << y0 << ")-("
                       << x1 << ", " << y1 << ")";
                    static_cast<MapContent&>(map) = *fresh;
                    ripDrawnShape(r, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
                    // Ripped, saying so, or how many parts could not keep the slope.
                    EXPECT_TRUE(r.status() == "1519:1" || r.status().rfind("1630:", 0) == 0)
                        << at.str() << ": " << r.status();
                    cuts += map.sectorCount >= 2;
                    for (int32_t p = 0; p < map.sectorCount; ++p)
                        for (int32_t w = map.sectors[p].wallptr;
                             w < map.sectors[p].wallptr + map.sectors[p].wallnum; ++w) {
                            const int32_t x = map.walls[w].x, y = map.walls[w].y;
                            const int32_t f = getTrueFloorZ(map, x, y, p),
                                          c = getTrueCeilingZ(map, x, y, p);
                            if (f < c)
                                found += at.str() + ": part " + std::to_string(p) + " at (" +
                                         std::to_string(x) + ", " + std::to_string(y) + ") floor " +
                                         std::to_string(f) + " ceiling " + std::to_string(c) + "\n";
                        }
                    EXPECT_EQ(describeViolations(checkMapInvariants(map)), "") << at.str();
                }
    }
    EXPECT_EQ(found, "");
    EXPECT_EQ(cuts, int32_t(std::size(rooms) * 3 * std::size(lefts) * std::size(bands)));
}

// The parts of a room 100 units square measured against the room: a strip of its ground lost
// along one wall is noticed once it is wider than what rounding the crossings to whole points
// can explain, however long the outline of the cutter that cut it.
TEST(RipHeldRooms, WhetherThePartsCoverTheirRoomIsMeasuredAgainstTheRoom) {
    struct Case {
        int32_t lost;  // how wide a strip along one wall the parts do not cover
        bool covered;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{5, false}, Case{30, false}}) {
        SCOPED_TRACE(c.lost);
        auto map = std::make_unique<MapStore>();
        auto parts = std::make_unique<MapStore>();
        MapBuilder(*map).addSector({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        MapBuilder pb(*parts);
        // A cutter a hundred thousand units round, and the two parts it left of the room.
        pb.addSector({{-20000, -20000}, {20000, -20000}, {20000, 20000}, {-20000, 20000}});
        pb.addSector({{0, 0}, {50, 0}, {50, 100}, {0, 100}});
        pb.addSector({{50, 0}, {100 - c.lost, 0}, {100 - c.lost, 100}, {50, 100}});
        updateWallSectnums(*map);
        updateWallSectnums(*parts);
        EXPECT_EQ(ripPartsCover(*parts, 1, *map, 0), c.covered);
    }
}

}  // namespace
}  // namespace korvel::test
