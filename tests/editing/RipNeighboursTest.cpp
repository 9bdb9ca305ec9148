// A rip cuts only the rooms whose area the cutter overlaps, on a map shaped as users shape theirs:
// rooms with sloped floors, textures stretched unevenly along their walls, neighbours that share
// a wall with a cut room or only a corner. The rooms it only touches keep every byte but their
// links (and a wall split where a part's corner lies inside it); the rooms it cuts leave parts
// that keep their walls' looks and their planes; no ground and no sprite is lost; and what it
// cannot rip cleanly it refuses by name, the map as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/MessageNumbers.h"
#include "commands/CommandTable.h"
#include "geometry/SectorBooleans.h"
#include "map/GeometryQueries.h"
#include "map/MapFile.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/RealShapedMaps.h"
#include "support/RipChecks.h"
#include "support/RowHandler.h"

namespace korvel::test {
namespace {

constexpr int32_t S = kRealShapedRoom;
// The middle room of the 3 x 3 rooms: the room above it and the one below have sloped floors,
// the rooms at its corners share only a corner with it.
constexpr int32_t kMiddle = 4, kAbove = 1, kBelow = 7;

struct Rig : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    std::unique_ptr<MapStore> before = std::make_unique<MapStore>();
    // The rooms with their walls' textures stretched along them as users leave them, no two
    // alike, each wall its own picture and shade; the middle room sloped, floor and ceiling.
    Rig() {
        buildRealShapedMap(map, 3, 3, 2);
        for (int32_t w = 0; w < map.wallCount; ++w) {
            WallRecord& r = map.walls[w];
            r.xrepeat = uint8_t(1 + (w * 37) % 200);
            r.yrepeat = uint8_t(4 + w % 13);
            r.xpanning = uint8_t((w * 53) % 256);
            r.ypanning = uint8_t((w * 29) % 256);
            r.picnum = int16_t(10 + w % 17);
            r.shade = int8_t(w % 24);
            r.pal = uint8_t(w % 3);
        }
        SectorRecord& mid = map.sectors[kMiddle];
        mid.floorstat |= kSurfaceSloped;
        mid.floorheinum = 300;
        mid.ceilingstat |= kSurfaceSloped;
        mid.ceilingheinum = -220;
        ed->settings.autoWallSquare = 0;
        keep();
    }
    void keep() { static_cast<MapContent&>(*before) = map; }
    std::string violations() const { return describeViolations(checkMapInvariants(map)); }
};

// What the rip left of the rooms it cut and of the rest, as text: empty when all is as it must be.
std::string ripFaults(const Rig& r, const std::vector<int32_t>& cut,
                      const std::vector<int32_t>& parts, int32_t removed) {
    return untouchedChanges(*r.before, r.map, cut, removed) +
           keptWallChanges(*r.before, r.map, cut, parts) + groundLost(*r.before, r.map, cut, 64) +
           r.violations() + spritesOutsideTheirSectors(r.map);
}

// Along the top wall the middle room shares with the sloped room above: in from its corner,
// across two of the wall's collinear pieces (a corner at S + 512 between them).
const std::vector<IntPoint> kAgainstTheSlopedRoom{
    {S + 300, S}, {S + 700, S}, {S + 700, S + 600}, {S + 300, S + 600}};
// From the corner the middle room shares with the three rooms at its top left.
const std::vector<IntPoint> kFromTheCorner{{S, S}, {S + 600, S + 200}, {S + 200, S + 600}};

TEST(RipNeighbours, TheRoomsARipOnlyTouchesKeepEveryByteButTheirLinks) {
    struct Case {
        const char* name;
        std::vector<IntPoint> shape;  // none: the toolbar's rip of the middle room
        std::string status;
    };
    const Case cases[] = {
        {"the toolbar's rip of the middle room", {}, "1520:4"},
        {"a shape against the wall shared with the sloped room", kAgainstTheSlopedRoom, "1519:13"},
        // The triangle's part of the sloped middle room has no wall lying as the room's first
        // wall lay: the status line says that one part could not keep its slope.
        {"a shape from the corner shared with three rooms", kFromTheCorner, "1630:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        std::vector<int32_t> cut, parts;
        int32_t removed = INT32_MAX;
        if (c.shape.empty()) {
            removed = kMiddle;
            cut = sectorsCutByRoom(r.map, kMiddle);
            r.map.sectorSelected[kMiddle] = 1;
            r.map.selectedSectorCount = 1;
            r.keep();
            runWhereItsRowWorks(*r.ed, CommandId::UiRipFirstSelectedSector);
            parts = partsLeftByRoom(r.map, cut, kMiddle, r.before->sectorCount);
        } else {
            cut = sectorsCut(r.map, c.shape);
            ripDrawnShape(r, c.shape);
            parts = partsLeft(r.map, cut, r.before->sectorCount);
        }
        EXPECT_EQ(r.status(), c.status);
        EXPECT_EQ(cut, c.shape.empty() ? std::vector<int32_t>{} : std::vector<int32_t>{kMiddle});
        EXPECT_EQ(ripFaults(r, cut, parts, removed), "");
        // The sloped rooms turn about the walls they turned about.
        for (const int32_t s : {kAbove, kBelow}) {
            const int32_t t = s > removed ? s - 1 : s;
            for (const auto& [x, y] : {std::pair{S + 100, S - 100}, std::pair{S + 2000, 2 * S + 900}})
                EXPECT_EQ(getTrueFloorZ(r.map, x, y, t), getTrueFloorZ(*r.before, x, y, s));
        }
    }
}

// The toolbar's rip of a room that a room drawn over its corner overlaps: that room is cut, and
// the rooms beside the ripped one keep their walls whole where a part only touches them at a
// corner, the walls that faced the ripped room left one-sided.
TEST(RipNeighbours, ARoomsRipSplitsNoWallAPartOnlyTouches) {
    DrawingRig r;
    MapStore& map = mapOf(r.ed->doc);
    MapBuilder b(map);
    b.addGrid(0, 0, 3, 2, 1024);
    b.link();
    b.addRoom(700, 600, 1500, 1400);
    updateWallSectnums(map);
    auto before = std::make_unique<MapStore>();
    static_cast<MapContent&>(*before) = map;
    const std::vector<int32_t> cut = sectorsCutByRoom(map, 4);
    EXPECT_EQ(cut, std::vector<int32_t>{6});
    map.sectorSelected[4] = 1;
    map.selectedSectorCount = 1;
    runWhereItsRowWorks(*r.ed, CommandId::UiRipFirstSelectedSector);
    EXPECT_EQ(r.status(), "1519:4");
    EXPECT_EQ(untouchedChanges(*before, map, cut, 4), "");
    EXPECT_EQ(describeViolations(checkMapInvariants(map)), "");
    EXPECT_EQ(map.wallCount, 30) << "room 4 gone, the shape an L of six walls and a square of four";
}

// A shape drawn in the open along the top wall of the first room overlaps no room: the rip
// takes the shape away and leaves the map as it was before the shape was drawn.
TEST(RipNeighbours, AShapeInTheOpenAlongARoomsWallChangesNothing) {
    Rig r;
    const std::string saved = serializeMap(r.map);
    ripDrawnShape(r, {{300, -500}, {700, -500}, {700, 0}, {300, 0}});
    EXPECT_EQ(r.status(), "1520:13");
    EXPECT_EQ(serializeMap(r.map), saved);
}

// The distance from p to the segment a-b.
double gapTo(IntPoint a, IntPoint b, IntPoint p) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double t = ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// The parts of a sloped room, cut by shapes whose sides run as its first wall runs: a wall of a
// part along a wall of the room has that wall's picture, shade, palette, flags and tags, though
// the wall beyond it lies lower and is seen, and each part's floor and ceiling pass through the
// room's heights at every corner of the part.
TEST(RipNeighbours, ACutRoomsPartsKeepItsWallsAndItsPlanes) {
    const std::vector<std::vector<IntPoint>> shapes{
        kAgainstTheSlopedRoom,
        // Across the wall the middle room shares with the room on its right.
        {{2 * S - 600, S + 300}, {2 * S + 600, S + 300}, {2 * S + 600, S + 700},
         {2 * S - 600, S + 700}},
    };
    for (const auto& shape : shapes) {
        Rig r;
        const std::vector<int32_t> cut = sectorsCut(r.map, shape);
        ripDrawnShape(r, shape);
        const std::vector<int32_t> parts = partsLeft(r.map, cut, r.before->sectorCount);
        ASSERT_EQ(cut.front(), kMiddle);
        EXPECT_EQ(ripFaults(r, cut, parts, INT32_MAX), "");
        const SectorRecord& room = r.before->sectors[kMiddle];
        int32_t checked = 0, along = 0;
        for (const int32_t p : parts) {
            const SectorRecord& part = r.map.sectors[p];
            // The parts of the middle room are those with its floor picture and sky.
            if (part.floorheinum == 0 && part.ceilingheinum == 0) continue;
            for (int32_t w = part.wallptr; w < part.wallptr + part.wallnum; ++w) {
                const int32_t x = r.map.walls[w].x, y = r.map.walls[w].y;
                EXPECT_NEAR(getTrueFloorZ(r.map, x, y, p), getTrueFloorZ(*r.before, x, y, kMiddle), 1)
                    << "part " << p << " at " << x << "," << y;
                EXPECT_NEAR(getTrueCeilingZ(r.map, x, y, p),
                            getTrueCeilingZ(*r.before, x, y, kMiddle), 1)
                    << "part " << p << " at " << x << "," << y;
                ++checked;
                // A piece of one of the room's walls takes its look.
                const IntPoint a{x, y}, b{r.map.walls[r.map.walls[w].point2].x,
                                         r.map.walls[r.map.walls[w].point2].y};
                for (int32_t v = room.wallptr; v < room.wallptr + room.wallnum; ++v) {
                    const IntPoint c{r.before->walls[v].x, r.before->walls[v].y};
                    const WallRecord& next = r.before->walls[r.before->walls[v].point2];
                    const IntPoint d{next.x, next.y};
                    if (gapTo(c, d, a) > 1 || gapTo(c, d, b) > 1 ||
                        double(b.x - a.x) * (d.x - c.x) + double(b.y - a.y) * (d.y - c.y) <= 0)
                        continue;
                    const WallRecord& was = r.before->walls[v];
                    const WallRecord& now = r.map.walls[w];
                    EXPECT_EQ(now.picnum, was.picnum);
                    EXPECT_EQ(now.shade, was.shade);
                    EXPECT_EQ(now.pal, was.pal);
                    EXPECT_EQ(now.cstat, was.cstat);
                    EXPECT_EQ(now.lotag, was.lotag);
                    EXPECT_EQ(now.hitag, was.hitag);
                    ++along;
                }
            }
        }
        EXPECT_GT(checked, 8);
        EXPECT_GT(along, 4);
    }
}

struct RowRig : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    std::unique_ptr<MapStore> before = std::make_unique<MapStore>();
    // Two rows of four small rooms, a sprite in the middle of each.
    RowRig() {
        MapBuilder b(map);
        b.addGrid(0, 0, 4, 2, 256);
        for (int32_t s = 0; s < 8; ++s) b.addSprite(128 + 256 * (s % 4), 128 + 256 * (s / 4), 0, s);
        b.link();
        static_cast<MapContent&>(*before) = map;
    }
};

// A cutter whose side runs through a corner of a room and crosses the room's far wall where the
// crossing is rounded to a whole point; and one that holds a room wholly, along one of its walls.
// Every room the cutter overlaps leaves its parts, and no ground and no sprite is lost.
TEST(RipNeighbours, NoRoomIsLost) {
    const std::vector<std::vector<IntPoint>> shapes{
        {{-688, -1000}, {-255, 800}, {1712, 1000}},
        {{200, 0}, {600, 0}, {600, 300}, {200, 300}},
    };
    for (const auto& shape : shapes) {
        RowRig r;
        const std::vector<int32_t> cut = sectorsCut(r.map, shape);
        ripDrawnShape(r, shape);
        EXPECT_EQ(r.status(), "1519:8");
        EXPECT_EQ(groundLost(*r.before, r.map, cut, 8), "");
        EXPECT_EQ(describeViolations(checkMapInvariants(r.map)), "");
        EXPECT_EQ(spritesOutsideTheirSectors(r.map), "");
        for (int32_t k = 0; k < r.map.spriteCount; ++k) EXPECT_GE(r.map.sprites[k].sectnum, 0);
    }
}

// A rip that cannot be made cleanly is refused by name, the map as it was before the shape was
// drawn and the drawing given back: a room beside the cut one whose wall names a wall of it as
// its twin that does not name it back, and a shape that passes through one point twice.
TEST(RipNeighbours, WhatCannotBeRippedCleanlyIsRefusedByName) {
    {
        RowRig r;
        // Room 2's wall along room 1 names room 1's wall, which is made to name nothing.
        const int32_t w = r.map.sectors[2].wallptr + 3;
        ASSERT_EQ(r.map.walls[w].nextsector, 1);
        const int32_t twin = r.map.walls[w].nextwall;
        r.map.walls[twin].nextwall = r.map.walls[twin].nextsector = -1;
        const std::string saved = serializeMap(r.map);
        const std::vector<IntPoint> shape{{300, 50}, {400, 50}, {400, 150}, {300, 150}};
        ripDrawnShape(r, shape);
        EXPECT_EQ(r.status(), std::to_string(kMsgRipLinkDamaged) + ":2");
        EXPECT_EQ(serializeMap(r.map), saved);
        EXPECT_EQ(r.placed(), shape);
    }
    {
        RowRig r;
        const std::string saved = serializeMap(r.map);
        // Two triangles that meet at (384, 128).
        const std::vector<IntPoint> shape{{300, 50},  {468, 50}, {384, 128},
                                          {468, 206}, {300, 206}, {384, 128}};
        ripDrawnShape(r, shape);
        EXPECT_EQ(r.status(), std::to_string(kMsgRipShapeTouchesItself) + ":");
        EXPECT_EQ(serializeMap(r.map), saved);
    }
}

}  // namespace
}  // namespace korvel::test
