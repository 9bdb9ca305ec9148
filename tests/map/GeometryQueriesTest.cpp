/*
 * Checks the point-in-sector tests, loop orientation, sloped floor and ceiling heights, selection
 * extents and single-wall queries against known answers. Most tests use the fixture's one square
 * room. Tests that need a triangle, a hole or huge coordinates build their own MapStore with a
 * local MapBuilder. The last test breaks rings, ranges and indices and only requires that every
 * query returns.
 */
#include "map/GeometryQueries.h"

#include "map/LoopOrientation.h"

#include <gtest/gtest.h>

#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

// Each test starts from a fresh map holding the linked 100-unit square, so edits such as moving
// wall 1 in one test never reach another.
class GeometryQueriesTest : public MapTest {
protected:
    void SetUp() override {
        build.addRoom(0, 0, 100, 100);  // sector 0, walls 0..3
        build.link();
    }
};

TEST_F(GeometryQueriesTest, PointInSectorVariantsOnTheSquare) {
    struct Case {
        double x, y;
        // Expected results of four queries per point; -1 in orEdge or plain skips that query for
        // the point. isPointInSector gives 2 strictly inside, 1 on an edge or corner and 0
        // outside, while the void-zone test is 0 only strictly inside.
        int32_t isIn, orEdge, plain, voidZone;
    } cases[] = {
        {50, 50, 2, 1, 1, 0}, {150, 50, 0, 0, 0, 1},  {50, 0, 1, 1, -1, 1},
        {0, 0, 1, 1, -1, 1},  {100, 50, 1, 1, -1, 1}, {50, 100, 1, 1, -1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPointInSector(map, c.x, c.y, 0), c.isIn) << c.x << "," << c.y;
        if (c.orEdge >= 0) {
            EXPECT_EQ(pointInSectorOrOnEdge(map, int32_t(c.x), int32_t(c.y), 0), c.orEdge);
        }
        if (c.plain >= 0) {
            EXPECT_EQ(pointInSector(map, int32_t(c.x), int32_t(c.y), 0), c.plain);
        }
        EXPECT_EQ(isPointInVoidZone(map, c.x, c.y), c.voidZone) << c.x << "," << c.y;
    }
    // The fine test works in 1/64 units: half a unit inside the left edge is inside.
    EXPECT_EQ(pointInSectorFine(map, 32, 50 * 64, 0), 1);
    // Half a unit left of the left edge, 32 of 64 fine units, is outside.
    EXPECT_EQ(pointInSectorFine(map, -32, 50 * 64, 0), 0);
    // Without the start-point test a vertex is decided by the crossing rule: one corner falls
    // outside, the opposite one inside.
    EXPECT_EQ(isPointInLoop(map, 0, 0, 0), 0);
    EXPECT_EQ(isPointInLoop(map, 100, 100, 0), 2);
    // Starting from another wall of the same loop still gives 1 for a point on wall 0 and 2 for
    // the centre.
    EXPECT_EQ(isPointInLoop(map, 50, 0, 2), 1);
    EXPECT_EQ(isPointInLoop(map, 50, 50, 1), 2);
}

// A triangle whose slanted wall, from (0, 0) to (3998, 2000), passes a whole point only at its
// middle and passes two others 1/2235 of a unit away, one to either side: the edge tests' 0.001
// takes both, the exact test only the one inside.
TEST_F(GeometryQueriesTest, TheExactTestHoldsPointsInsideOrOnAWallWithNoTolerance) {
    MapStore triangle;
    MapBuilder b(triangle);
    b.addSector({{0, 0}, {3998, 2000}, {0, 2000}});
    b.link();
    struct Case {
        const char* name;
        IntPoint p;
        // exactly has no tolerance, while orEdge accepts points within 0.001 of a wall.
        int32_t exactly, orEdge;
    } cases[] = {
        {"inside", {100, 1500}, 1, 1},
        {"on the slanted wall's middle", {1999, 1000}, 1, 1},
        {"on an upright wall", {0, 500}, 1, 1},
        {"on a level wall", {2000, 2000}, 1, 1},
        {"a corner", {0, 0}, 1, 1},
        {"the corner at the slanted wall's end", {3998, 2000}, 1, 1},
        {"inside the slanted wall by 1/2235", {1997, 999}, 1, 1},
        {"outside the slanted wall by 1/2235", {2001, 1001}, 0, 1},
        {"on the slanted wall's line past its end", {5997, 3000}, 0, 0},
        {"above the corner at the slanted wall's end", {3998, 1999}, 0, 0},
        {"left of the upright wall", {-1, 500}, 0, 0},
        {"far outside", {5000, 100}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pointInSectorExactly(triangle, c.p.x, c.p.y, 0), c.exactly);
        EXPECT_EQ(pointInSectorOrOnEdge(triangle, c.p.x, c.p.y, 0), c.orEdge);
    }
    // Corners far apart, and points a hair inside and outside its two slanted walls near their
    // shared corner: the products need more than 64 bits.
    MapStore wide;
    MapBuilder w(wide);
    // Coordinate differences reach 4,000,000,000, and 4e9 × 4e9 = 1.6e19 is past the int64 limit
    // of about 9.2e18.
    w.addSector({{-2000000000, -2000000000}, {2000000000, -1999999999}, {-2000000000, 2000000000}});
    w.link();
    EXPECT_EQ(pointInSectorExactly(wide, 0, 0, 0), 1);
    EXPECT_EQ(pointInSectorExactly(wide, 1999999999, -1999999999, 0), 1);
    // One unit above the previous point crosses the slanted wall.
    EXPECT_EQ(pointInSectorExactly(wide, 1999999999, -1999999998, 0), 0);
    // A point on the upright left wall counts as inside.
    EXPECT_EQ(pointInSectorExactly(wide, -2000000000, 0, 0), 1);
}

TEST_F(GeometryQueriesTest, LoopsCountPlusForOuterAndMinusForHoles) {
    MapStore holed;
    MapBuilder b(holed);
    b.addRoom(0, 0, 300, 300);
    b.addRectHole(100, 100, 200, 200);
    b.link();
    // The outer loop runs one way and the hole at wall 4 the other, which decides the sign each
    // loop's crossings carry.
    EXPECT_FALSE(isWallLoopClockwise(holed, 0));
    EXPECT_TRUE(isWallLoopClockwise(holed, 4));
    EXPECT_EQ(isPointInSectorByLoop(holed, 50, 50, 0), 1);
    EXPECT_EQ(isPointInSectorByLoop(holed, 150, 150, 0), 0);  // in the hole
    EXPECT_EQ(isPointInSectorByLoop(holed, 400, 150, 0), 0);
    EXPECT_EQ(isPointInSector(holed, 150, 150, 0), 0);
}

TEST_F(GeometryQueriesTest, SlopedPlanesRiseFromTheFirstWall) {
    SectorRecord& sec = map.sectors[0];
    sec.floorz = 0;
    sec.floorheinum = 256;
    sec.floorstat = kSurfaceSloped;
    sec.ceilingz = -1000;
    sec.ceilingheinum = -512;
    struct Case {
        int32_t x, y, floor, ceiling;
    } cases[] = {{50, 30, 30, -1000}, {50, -30, -30, -1000}};
    for (const auto& c : cases) {
        EXPECT_EQ(getTrueFloorZ(map, c.x, c.y, 0), c.floor);
        EXPECT_EQ(getTrueCeilingZ(map, c.x, c.y, 0), c.ceiling);
    }
    sec.ceilingstat = kSurfaceSloped;
    // The ceiling slope is -512, so 30 units from wall 0 it drops 60: -1000 - 60 = -1060.
    EXPECT_EQ(getTrueCeilingZ(map, 50, 30, 0), -1060);
    // The given line (0,0)-(100,0) matches wall 0, so the result matches the sector's own slope.
    EXPECT_EQ(ceilingZAtWithLine(map, 50, 30, 0, 0, 0, 100, 0), -1060);
    EXPECT_EQ(floorZAtWithLine(map, 50, 30, 0, 0, 0, 0, 0), 0);  // no line, no slope
    sec.floorstat = 0;
    EXPECT_EQ(getTrueFloorZ(map, 50, 30, 0), 0);
    sec.floorstat = kSurfaceSloped;
    // Wall 0 now runs (0,0)->(0,0), so there is no direction to slope along and floorz is
    // returned.
    map.walls[1].x = 0;  // the first wall loses its length
    EXPECT_EQ(getTrueFloorZ(map, 50, 30, 0), 0);
}

TEST_F(GeometryQueriesTest, SelectionExtents) {
    const BoundingRect none = getSelectionBoundingRect(map, SelectionMode::Sectors);
    // With nothing selected the rect keeps its start values, min at 16777216 and max at -16777216.
    EXPECT_EQ(none.minX, 16777216);
    EXPECT_EQ(none.minY, 16777216);
    EXPECT_EQ(none.maxX, -16777216);
    EXPECT_EQ(none.maxY, -16777216);
    EXPECT_EQ(selectedSpritesCenter2D(map), (IntPoint{0, 0}));
    EXPECT_EQ(selectedSpritesCenter3D(map), (IntPoint3{0, 0, 0}));

    build.addSprite(10, 20, -300, 0);
    build.addSprite(31, 60, -100, 0);
    map.spriteSelected[0] = map.spriteSelected[1] = 1;
    map.selectedSpriteCount = 2;
    // Sum 41 over 2 sprites gives 20, not 21.
    EXPECT_EQ(selectedSpritesCenter2D(map), (IntPoint{20, 40}));
    EXPECT_EQ(selectedSpritesCenter3D(map), (IntPoint3{20, 40, -200}));
    map.vertexSelected[2] = 1;
    map.selectedVertexCount = 1;
    const BoundingBox both = getSelectionBoundingBox(map, SelectionMode::SpritesAndVertices);
    EXPECT_EQ(both.minX, 10);
    // maxX comes from vertex 2 at (100,100) and minX from the sprite at x = 10.
    EXPECT_EQ(both.maxX, 100);
    EXPECT_EQ(both.maxY, 100);
    EXPECT_EQ(both.minZ, -16384);  // the ceiling at the vertex
    EXPECT_EQ(both.maxZ, 0);
    const BoundingRect sprites = getSelectionBoundingRect(map, SelectionMode::Sprites);
    EXPECT_EQ(sprites.maxX, 31);
    map.sectorSelected[0] = 1;
    map.selectedSectorCount = 1;
    const BoundingRect sector = getSelectionBoundingRect(map, SelectionMode::Sectors);
    EXPECT_EQ(sector.minX, 0);
    EXPECT_EQ(sector.maxY, 100);
    // Walls mode ignores the selected sectors, vertices and sprites, so it keeps the empty start
    // value.
    EXPECT_EQ(getSelectionBoundingRect(map, SelectionMode::Walls).maxX, -16777216);
}

TEST_F(GeometryQueriesTest, WallQueries) {
    // Wall 0's predecessor wraps round to the loop's last wall.
    EXPECT_EQ(getPrevWall(map, 0), 3);
    EXPECT_EQ(getPrevWall(map, 2), 1);
    EXPECT_EQ(wallAngle(map, 0), 16384);  // towards +x
    // A quarter turn from +x to +y adds 16384 to the angle.
    EXPECT_EQ(wallAngle(map, 1), 32768);  // towards +y

    MapStore one;
    MapBuilder b(one);
    b.addSector({{0, 0}, {1024, 0}, {1024, 1024}});
    one.walls[0].xrepeat = one.walls[0].yrepeat = 8;
    EXPECT_FLOAT_EQ(wallTexelScale(one, 0), 1.0f);
    one.walls[0].xrepeat = 0;
    EXPECT_EQ(wallTexelScale(one, 0), 0.0f);

    // On the wall's front side (inside the room), projecting onto it.
    struct Case {
        // x and y give the point, d the allowed distance and want the result. Points behind the
        // wall (y < 0) or beyond its ends fail at any distance, and endpoints within d pass.
        int32_t x, y, d, want;
    } cases[] = {{50, 10, 20, 1}, {50, 30, 20, 0}, {50, -10, 20, 0},    {150, 10, 20, 0},
                 {0, 0, 5, 1},    {100, 5, 5, 1},  {300000000, 5, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(pointNearWallSegment(map, 0, c.x, c.y, c.d), c.want) << c.x << "," << c.y;
}

TEST_F(GeometryQueriesTest, DamagedRingsAndRangesStillGiveAnAnswer) {
    // A ring that never comes back, a range off the array, a point2 off the array.
    map.walls[3].point2 = 1;
    // Wall 3 now leads back to 1, so the walk from wall 0 never returns to it, and 0 comes back
    // instead of a hang.
    EXPECT_EQ(getPrevWall(map, 0), 0);
    (void)isPointInLoop(map, 50, 50, 0);
    map.walls[2].point2 = 20000;
    map.sectors[0].wallnum = 30000;
    map.sectors[0].wallptr = -7;
    // Sector 0 has a damaged range, and 1, -1 and 99 are not sectors at all. Only returning is
    // checked.
    for (int32_t s : {0, 1, -1, 99}) {
        (void)pointInSector(map, 50, 50, s);
        (void)pointInSectorFine(map, 50, 50, s);
        (void)pointInSectorOrOnEdge(map, 50, 50, s);
        (void)pointInSectorExactly(map, 50, 50, s);
        (void)isPointInSector(map, 50, 50, s);
        (void)isPointInSectorByLoop(map, 50, 50, s);
        (void)getTrueFloorZ(map, 50, 50, s);
    }
    // Wall 2 now names a sector past the array.
    map.wallSector[2] = 300;
    (void)isPointInLoop(map, 50, 50, 2);
    (void)isWallLoopClockwise(map, 2);
    (void)wallAngle(map, 2);
    (void)getPrevWall(map, 40000);
}

}  // namespace
}  // namespace korvel::test
