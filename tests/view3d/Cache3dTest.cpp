/*
 * Checks the 3D scene cache. prepareScene3d cuts each sector's floor and ceiling into triangles
 * and adds wall parts and sprites; the refresh functions update those entries after map edits.
 * SceneRig holds a map, a builder and a scene. Each entry's objectCode carries the kind in its
 * high 16 bits and the object index in its low 16. Tests compare triangle counts and summed plan
 * areas with polygon areas, and check entry order, selection, reported pass counts, and that
 * damaged maps are read without change. They also check that edits followed by refreshes give the
 * same entries as a fresh preparation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <tuple>

#include "map/GeometryQueries.h"
#include "support/RealShapedMaps.h"
#include "view3d/SceneFixture.h"

namespace korvel::test {
namespace {

// Sums the plan-view area of every floor triangle whose low 16 bits of objectCode name the sector;
// fabs keeps a triangle's winding from changing the sign.
double floorAreaOf(const SceneRig& rig, int32_t sector) {
    double sum = 0;
    for (const SurfaceTriangle& t : rig.entriesOfKind(SurfaceKind::Floor))
        if ((t.objectCode & 0xFFFF) == sector) sum += std::fabs(planArea(t));
    return sum;
}

// Places n corners at equal angles on a circle, rounded to integers: n = 4 with radius 1000 gives
// (1000, 0), (0, 1000), (-1000, 0), (0, -1000).
std::vector<IntPoint> regularPolygon(int32_t n, int32_t radius) {
    std::vector<IntPoint> pts;
    // Plan-view clockwise: the angle grows with y pointing down.
    for (int32_t i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        pts.push_back({int32_t(std::lround(radius * std::cos(a))),
                       int32_t(std::lround(radius * std::sin(a)))});
    }
    return pts;
}

TEST(Prepare3d, ConvexSectorsGiveNMinusTwoEarsOfTheirOwnIndex) {
    for (int32_t n : {3, 4, 5, 8, 13}) {
        SceneRig rig;
        // The far-off room is a second sector, which is why completed is 2.
        rig.build.addRoom(-5000, -5000, -4000, -4000);
        const int32_t s = rig.build.addSector(regularPolygon(n, 1000));
        const auto counts = rig.prepare();
        EXPECT_EQ(counts.completed, 2) << n;
        EXPECT_EQ(counts.givenUp, 0) << n;
        int32_t floors = 0, ceilings = 0;
        for (const auto& t : rig.entriesOfKind(SurfaceKind::Floor)) floors += (t.objectCode & 0xFFFF) == s;
        for (const auto& t : rig.entriesOfKind(SurfaceKind::Ceiling))
            ceilings += (t.objectCode & 0xFFFF) == s;
        // A convex n-gon cuts into n - 2 triangles on each plane, three each for the pentagon, and
        // their areas sum to the polygon's.
        EXPECT_EQ(floors, n - 2) << n;
        EXPECT_EQ(ceilings, n - 2) << n;
        EXPECT_NEAR(floorAreaOf(rig, s), polygonArea(regularPolygon(n, 1000)), 1e-6) << n;
    }
}

TEST(Prepare3d, HolesAreJoinedAndTheFloorCoversTheRest) {
    struct Case {
        std::vector<std::tuple<int, int, int, int>> holes;
    };
    const Case cases[] = {{{{400, 400, 600, 600}}},
                          {{{100, 100, 300, 300}, {500, 100, 700, 300}, {300, 600, 700, 900}}}};
    for (const Case& c : cases) {
        SceneRig rig;
        const int32_t s = rig.build.addRoom(0, 0, 1000, 1000);
        // The room's 1000 x 1000 area less each hole: the second case removes 40000 + 40000 +
        // 120000, leaving 800000.
        double area = 1e6;
        for (auto [x1, y1, x2, y2] : c.holes) {
            rig.build.addRectHole(x1, y1, x2, y2);
            area -= double(x2 - x1) * (y2 - y1);
        }
        const auto counts = rig.prepare();
        EXPECT_EQ(counts.completed, 1);
        EXPECT_NEAR(floorAreaOf(rig, s), area, 1e-6);
        // Ceiling entries carry kind 2 in the high 16 bits and the sector in the low ones.
        for (const auto& t : rig.entriesOfKind(SurfaceKind::Ceiling)) EXPECT_EQ(t.objectCode, s + 2 * 65536);
    }
}

TEST(Prepare3d, SeededPolygonsWithHolesSumToTheirArea) {
    std::mt19937 rng(1234);
    SceneRig rig;
    // One rig is reused, and clearMapRecords empties the map before each round. The fixed seed
    // makes every run draw the same 300 polygons.
    for (int round = 0; round < 300; ++round) {
        clearMapRecords(rig.map);
        // Each polygon has 3 to 22 corners, each at a radius from 2000 to 3999.
        const int32_t n = 3 + int32_t(rng() % 20);
        std::vector<IntPoint> outer;
        for (int32_t i = 0; i < n; ++i) {
            const double a = 2 * 3.14159265358979 * i / n;
            const double r = 2000 + double(rng() % 2000);
            outer.push_back({int32_t(r * std::cos(a)), int32_t(r * std::sin(a))});
        }
        const int32_t s = rig.build.addSector(outer);
        double area = polygonArea(outer);
        // Up to three small squares, apart from each other, well inside the polygon.
        const int32_t holes = int32_t(rng() % 4);
        for (int32_t h = 0; h < holes; ++h) {
            // Hole h starts at an x from -1200 + 900h to 199 past that, and spans at most 499, so
            // it ends before the next hole can start. Each hole's y starts between -300 and -1.
            const int32_t x = -1200 + h * 900 + int32_t(rng() % 200), y = -300 + int32_t(rng() % 300);
            const int32_t size = 100 + int32_t(rng() % 400);
            rig.build.addRectHole(x, y, x + size, y + size);
            area -= double(size) * size;
        }
        const auto counts = rig.prepare();
        ASSERT_EQ(counts.givenUp, 0) << round;
        ASSERT_NEAR(floorAreaOf(rig, s), area, 1e-3) << round;
        for (const auto& t : rig.entriesOfKind(SurfaceKind::Floor)) ASSERT_EQ(t.objectCode, s);
        // With one sector and no sprites, every entry in the scene is counted for that sector.
        EXPECT_EQ(rig.scene.sectorObjectCount3d[s], rig.scene.surfaceTriangleCount);
    }
}

TEST(Prepare3d, CollinearCornersAndZeroWallsGiveNoTriangles) {
    SceneRig rig;
    // A square with an extra corner in the middle of one side and a doubled corner.
    const int32_t s = rig.build.addSector(
        {{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {1000, 1000}, {0, 1000}});
    const auto counts = rig.prepare();
    EXPECT_EQ(counts.completed, 1);
    // The middle corner at (500, 0) and the repeated (1000, 1000) add nothing, so only the
    // square's two triangles remain, covering 1e6.
    EXPECT_EQ(rig.entriesOfKind(SurfaceKind::Floor).size(), 2u);
    EXPECT_NEAR(floorAreaOf(rig, s), 1e6, 1e-6);
}

// The area a sector's floor must cover: its outer loop less its holes, which run the other way.
double sectorArea(const MapStore& map, int32_t s) {
    const SectorRecord& sec = map.sectors[s];
    double twice = 0;
    // Shoelace formula over every wall of the sector. point2 gives each wall's next corner in its
    // own loop, so outer and hole loops sum together and their opposite winding subtracts the
    // holes. A 1000 square gives 2e6 before halving.
    for (int32_t w = sec.wallptr; w < sec.wallptr + sec.wallnum; ++w) {
        const WallRecord& a = map.walls[w];
        const WallRecord& b = map.walls[a.point2];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

// Rooms whose sides run in collinear pieces with notches, teeth and two-unit spikes, with
// pillars square, slanted and concave, in rows a unit off, and islands in holes: every sector's
// floor and ceiling are cut to the end and cover exactly the sector, and the map is untouched.
TEST(Prepare3d, RealShapedMapsGiveEverySectorItsWholeFloor) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SceneRig rig;
        buildRealShapedMap(rig.map, 5, 4, seed);
        // A copy of the whole map is taken before preparing, to show the map is only read.
        const auto before = std::make_unique<MapStore>(rig.map);
        const auto counts = rig.prepare();
        EXPECT_EQ(counts.givenUp, 0) << seed;
        EXPECT_EQ(counts.completed, rig.map.sectorCount) << seed;
        // Each sector's floor and ceiling triangles are summed separately, indexed by the low 16
        // bits of objectCode.
        std::vector<double> floors(size_t(rig.map.sectorCount)), ceilings(floors);
        for (const auto& t : rig.entriesOfKind(SurfaceKind::Floor))
            floors[size_t(t.objectCode & 0xFFFF)] += std::fabs(planArea(t));
        for (const auto& t : rig.entriesOfKind(SurfaceKind::Ceiling))
            ceilings[size_t(t.objectCode & 0xFFFF)] += std::fabs(planArea(t));
        for (int32_t s = 0; s < rig.map.sectorCount; ++s) {
            EXPECT_NEAR(floors[size_t(s)], sectorArea(rig.map, s), 1e-3) << seed << " " << s;
            EXPECT_NEAR(ceilings[size_t(s)], sectorArea(rig.map, s), 1e-3) << seed << " " << s;
        }
        // Only the used records are compared: wallCount walls and sectorCount sectors.
        EXPECT_EQ(std::memcmp(before->walls.data(), rig.map.walls.data(),
                              sizeof(WallRecord) * size_t(rig.map.wallCount)),
                  0);
        EXPECT_EQ(std::memcmp(before->sectors.data(), rig.map.sectors.data(),
                              sizeof(SectorRecord) * size_t(rig.map.sectorCount)),
                  0);
    }
}

// Each pass reports the counts as it starts, and once more when no sector is left: a sector of
// two squares side by side, which no allowed cut joins, is counted as given up, and a hidden
// sector is dropped within the pass that takes the sector below it.
TEST(Prepare3d, EveryPassReportsItsCounts) {
    SceneRig rig;
    rig.build.addRoom(0, 0, 1000, 1000);
    rig.build.addRoom(2000, 0, 2010, 10);
    // The second room gets a 10 x 10 loop beside it rather than inside it: the two squares of the
    // comment. At 4 walls per loop, the map has 4 + 8 + 4 = 16 walls.
    rig.build.addHole(rect(2020, 0, 2030, 10));
    rig.build.addRoom(3000, 0, 4000, 1000);
    // Sector 2 is the hidden sector of the comment above.
    rig.map.sectorIgnored[2] = 2;
    // Each report is copied into passes so the whole sequence can be checked.
    std::vector<PrepareCounts3d> passes;
    const auto counts = prepareScene3d(rig.scene, rig.src(), 0,
                                       [&](const PrepareCounts3d& c) { passes.push_back(c); });
    const auto row = [](const PrepareCounts3d& c) {
        return std::vector<int32_t>{c.sectorsLeft, c.completed, c.givenUp, c.wallsLeft};
    };
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(row(passes[0]), (std::vector<int32_t>{3, 0, 0, 16}));
    // By the second report one sector has been given up, and the hidden one is gone without being
    // counted as completed or given up. That leaves one sector with 4 walls, which the last report
    // shows completed.
    EXPECT_EQ(row(passes[1]), (std::vector<int32_t>{1, 0, 1, 4}));
    EXPECT_EQ(row(passes[2]), (std::vector<int32_t>{0, 1, 1, 0}));
    // The returned counts equal the last report.
    EXPECT_EQ(row(counts), row(passes[2]));
}

TEST(Prepare3d, CacheOrderSelectionAndCounts) {
    SceneRig rig;
    rig.build.addRoom(0, 0, 1000, 1000);
    rig.build.addRoom(1000, 0, 2000, 1000);
    rig.build.link();
    rig.texturedWalls();
    rig.map.sectors[1].floorz = -2048;  // a step up: the shared wall shows a lower part
    const int32_t wallSprite = rig.build.addSprite(500, 500, 0, 0, kTile8x8);
    // Made wall-aligned, so its pair lands in the static part, while the second sprite stays a
    // face sprite after it.
    rig.map.sprites[wallSprite].cstat = kSpriteWallAligned;
    const int32_t face = rig.build.addSprite(600, 600, 0, 0, kTile8x8);
    rig.map.sectorSelected[1] = 1;
    rig.map.spriteSelected[wallSprite] = 1;
    rig.prepare();
    const Scene3d& sc = rig.scene;
    // Walls first, each wall's entries contiguous from its first entry; then planes; then the
    // wall sprite; then the face sprite of the first frame.
    int32_t i = 0;
    // Each wall's slots start where the previous wall's end, so the running index i must meet
    // wallFirstObject3d at every wall; a wall with no visible part takes zero slots.
    for (int32_t w = 0; w < rig.map.wallCount; ++w) {
        EXPECT_EQ(sc.wallFirstObject3d[w], i) << w;
        for (int32_t k = 0; k < sc.wallObjectSlots3d[w]; ++k, ++i)
            EXPECT_EQ(sc.surfaceTriangles[i].objectCode & 0xFFFF, w) << w;
    }
    EXPECT_EQ(sc.surfaceTriangles[i].objectCode >> 16, int32_t(SurfaceKind::Floor));
    EXPECT_EQ(sc.surfaceTriangles[i].objectCode & 0xFFFF, 1);  // the last sector first
    // The wall sprite's two entries are the last of the static part, just before
    // surfaceTriangleCountBeforeSprites.
    EXPECT_EQ(sc.surfaceTriangles[sc.surfaceTriangleCountBeforeSprites - 2].objectCode,
              objectCode3d(SurfaceKind::Sprite, wallSprite));
    EXPECT_EQ(sc.surfaceTriangles[sc.surfaceTriangleCountBeforeSprites - 1].objectCode,
              objectCode3d(SurfaceKind::Sprite, wallSprite));
    // The face sprite adds exactly one pair after the static part.
    EXPECT_EQ(sc.surfaceTriangleCount, sc.surfaceTriangleCountBeforeSprites + 2);
    EXPECT_EQ(sc.surfaceTriangles[sc.surfaceTriangleCount - 1].objectCode,
              objectCode3d(SurfaceKind::Sprite, face));
    // Selection carried over by object code.
    EXPECT_EQ(sc.selected3d[objectCode3d(SurfaceKind::Floor, 1)], 1);
    EXPECT_EQ(sc.selected3d[objectCode3d(SurfaceKind::Ceiling, 1)], 1);
    EXPECT_EQ(sc.selected3d[objectCode3d(SurfaceKind::Floor, 0)], 0);
    EXPECT_EQ(sc.selected3d[objectCode3d(SurfaceKind::Sprite, wallSprite)], 1);
    EXPECT_EQ(sc.any3dSelected, 1);
    int32_t total = 0;
    // The two sectors together account for every entry, sprites included.
    for (int32_t s = 0; s < 2; ++s) total += sc.sectorObjectCount3d[s];
    EXPECT_EQ(total, sc.surfaceTriangleCount);
}

TEST(Prepare3d, MapWithoutSectorsHoldsOnlySprites) {
    SceneRig rig;
    const auto counts = rig.prepare();
    // Without sectors nothing is completed or given up, and no sprites were added, so the scene is
    // empty.
    EXPECT_EQ(counts.completed + counts.givenUp, 0);
    EXPECT_EQ(rig.scene.surfaceTriangleCount, 0);
}

// Sprites are written to two adjacent entries each: consecutive sprites never overlap.
TEST(Prepare3d, SpritesTakeTwoAdjacentEntriesEach) {
    SceneRig rig;
    rig.build.addRoom(0, 0, 1000, 1000);
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t id = rig.build.addSprite(200 + 100 * k, 500, 0, 0, kTile8x8);
        rig.map.sprites[id].cstat = kSpriteFloorAligned;
    }
    rig.prepare();
    const Scene3d& sc = rig.scene;
    // The three floor-aligned sprites fill the last six static entries; k / 2 maps entries 0–5 to
    // sprites 0, 0, 1, 1, 2, 2.
    const int32_t first = sc.surfaceTriangleCountBeforeSprites - 6;
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(sc.surfaceTriangles[first + k].objectCode,
                  objectCode3d(SurfaceKind::Sprite, k / 2))
            << k;
}

// --- Hostile maps ---

using Mutation = void (*)(MapStore&);

TEST(Prepare3d, DamagedMapsEndWithoutTouchingAnything) {
    // Each mutation damages one part of the map: wall links out of range or looping, wall ranges
    // out of bounds, negative or overlapping, twin and tile indices out of range, sprite sectors
    // out of range, coordinates near the int32 limits, or counts past capacity.
    const Mutation mutations[] = {
        [](MapStore& m) { m.walls[1].point2 = 30000; },
        [](MapStore& m) { m.walls[2].point2 = 2; },
        [](MapStore& m) { m.walls[3].point2 = 1; },
        [](MapStore& m) { m.sectors[0].wallptr = 32000; },
        [](MapStore& m) { m.sectors[0].wallnum = 32767; },
        [](MapStore& m) { m.sectors[0].wallnum = -5; },
        [](MapStore& m) { m.sectors[1].wallptr = 0; },  // overlapping ranges
        [](MapStore& m) { m.sectors[1].wallnum = 2; },
        [](MapStore& m) { m.sectors[1].wallnum = 0; },
        [](MapStore& m) { m.walls[0].nextwall = 20000; },
        [](MapStore& m) { m.walls[0].nextsector = 4000; },
        [](MapStore& m) { m.walls[0].nextwall = -7; m.walls[0].nextsector = 1; },
        [](MapStore& m) { m.walls[0].picnum = -3; m.walls[1].overpicnum = 32000; m.walls[1].cstat = 48; },
        [](MapStore& m) { m.sectors[0].floorpicnum = 20000; m.sectors[0].ceilingpicnum = -1; },
        [](MapStore& m) { m.sprites[0].sectnum = 5000; },
        [](MapStore& m) { m.sprites[0].sectnum = -1; m.sprites[0].cstat = 16; },
        [](MapStore& m) { m.sprites[0].picnum = 16000; m.sprites[0].cstat = 32; },
        [](MapStore& m) { for (int w = 0; w < 4; ++w) m.walls[w].x = w % 2 ? 2147483000 : -2147483000; },
        [](MapStore& m) { m.walls[1].x = 1000; m.walls[1].y = 1000; m.walls[2].x = 1000; m.walls[2].y = 0; },
        [](MapStore& m) { m.sectors[0].floorheinum = -32768; m.sectors[0].floorstat = 2; m.sectors[0].floorz = 2147483647; },
        [](MapStore& m) { m.sprites[0].xrepeat = 255; m.sprites[0].z = -2147483647; m.sprites[0].xoffset = -128; },
        // Counts past the capacity: every walk stops at the last record.
        [](MapStore& m) { m.spriteCount = 2147483392; },
        [](MapStore& m) { m.sectorCount = kMaxSectors + 5; },
        [](MapStore& m) { m.wallCount = kMaxWalls + 5; },
    };
    int32_t index = 0;
    // Every mutation starts from the same two linked rooms with one sprite, so a failure is
    // identified by its position in the list, index.
    for (Mutation mutate : mutations) {
        SceneRig rig;
        rig.build.addRoom(0, 0, 1000, 1000);
        rig.build.addRoom(1000, 0, 2000, 1000);
        rig.build.link();
        rig.texturedWalls();
        rig.build.addSprite(500, 500, 0, 0, kTile8x8);
        mutate(rig.map);
        const auto before = std::make_unique<MapStore>(rig.map);
        rig.prepare();
        // Refreshes run over whatever the mutated counts say. A wallCount past kMaxWalls asks for
        // walls beyond the arrays, and sector index 2 names a sector the two rooms do not have.
        for (int32_t w = 0; w < rig.map.wallCount; ++w) refreshWall3d(rig.scene, rig.src(), w);
        for (int32_t s = 0; s < 3; ++s) refreshSector3d(rig.scene, rig.src(), s, true, 0);
        refreshSprite3d(rig.scene, rig.src(), 0, 0);
        // The full arrays, kMaxWalls and kMaxSectors records, must match the copy, used or not.
        EXPECT_EQ(std::memcmp(before->walls.data(), rig.map.walls.data(),
                              sizeof(WallRecord) * kMaxWalls),
                  0)
            << index;
        EXPECT_EQ(std::memcmp(before->sectors.data(), rig.map.sectors.data(),
                              sizeof(SectorRecord) * kMaxSectors),
                  0)
            << index;
        ++index;
    }
}

// --- Refresh ---

std::vector<double> fieldsOf(const SurfaceTriangle& t) {
    // Flattens what an entry draws into one vector: tile, shade, palette, visibility, flags and
    // sector, then x, y, z, u, v of each vertex. The object code is kept outside it as the key.
    std::vector<double> f{double(t.tileRef), double(t.tileWidth), double(t.tileHeight),
                          double(t.shade), double(t.pal), double(t.visibility),
                          double(t.drawFlags), double(t.sector)};
    for (const Vertex3d& v : t.p) f.insert(f.end(), {v.x, v.y, v.z, double(v.u), double(v.v)});
    return f;
}

// Non-blank entries from first to end as a multiset of their fields.
std::multimap<int32_t, std::vector<double>> entriesIn(const Scene3d& sc, int32_t first,
                                                      int32_t end) {
    std::multimap<int32_t, std::vector<double>> out;
    for (int32_t i = first; i < end; ++i) {
        const SurfaceTriangle& t = sc.surfaceTriangles[i];
        // Blank entries are skipped, so slots emptied by a refresh match a preparation that never
        // made them.
        if (!isBlank3d(t)) out.emplace(t.objectCode, fieldsOf(t));
    }
    return out;
}

std::multimap<int32_t, std::vector<double>> staticEntries(const Scene3d& sc) {
    // The static part holds walls, planes and non-face sprites, up to
    // surfaceTriangleCountBeforeSprites.
    return entriesIn(sc, 0, sc.surfaceTriangleCountBeforeSprites);
}

std::multimap<int32_t, std::vector<double>> faceEntries(const Scene3d& sc) {
    // The face sprite pairs come after the static part.
    return entriesIn(sc, sc.surfaceTriangleCountBeforeSprites, sc.surfaceTriangleCount);
}

TEST(Refresh3d, EditsThenRefreshEqualAFreshPreparation) {
    std::mt19937 rng(77);
    const int16_t tiles[] = {kTile8x8, kTile16x4, kTile6x5, kTileEmpty, -1};
    SceneRig rig, fresh;
    for (int round = 0; round < 300; ++round) {
        clearMapRecords(rig.map);
        // A linked 3 by 2 grid of 1024-unit sectors, given random floor heights in steps of 1024.
        rig.build.addGrid(0, 0, 3, 2, 1024);
        rig.build.link();
        rig.texturedWalls();
        for (int32_t s = 0; s < rig.map.sectorCount; ++s) rig.map.sectors[s].floorz = int32_t(rng() % 4) * -1024;
        for (int32_t k = 0; k < 4; ++k) {
            // x is 200 + (1024 * k) % 3000, giving 200, 1224, 2248 and 272. Sprite k stands in
            // sector k % 6, and cstat (k % 3) * 16 gives 0, 16 and 32.
            const int32_t id = rig.build.addSprite(200 + 1024 * k % 3000, 500, 0, k % 6, kTile8x8);
            rig.map.sprites[id].cstat = uint16_t((k % 3) * 16);
        }
        rig.prepare();
        for (int step = 0; step < 8; ++step) {
            // Each of the eight edits is one of: a wall and its twin, a sector's planes and flags,
            // a sprite, or a sector's visibility with the palettes of walls facing into it. Each
            // is followed by its refresh.
            const int kind = int(rng() % 4);
            if (kind == 0) {
                const int32_t w = int32_t(rng() % uint32_t(rig.map.wallCount));
                WallRecord& wall = rig.map.walls[w];
                wall.picnum = tiles[rng() % 5];
                wall.overpicnum = tiles[rng() % 5];
                wall.cstat = uint16_t(rng() % 1024);
                wall.xpanning = uint8_t(rng());
                refreshWall3d(rig.scene, rig.src(), w);
                const int32_t next = wall.nextwall;
                if (next >= 0) {
                    rig.map.walls[next].shade = int8_t(rng());
                    refreshWall3d(rig.scene, rig.src(), next);
                }
            } else if (kind == 1) {
                const int32_t s = int32_t(rng() % uint32_t(rig.map.sectorCount));
                SectorRecord& sec = rig.map.sectors[s];
                sec.floorpicnum = tiles[rng() % 5];
                sec.ceilingpicnum = tiles[rng() % 5];
                // floorstat takes any flags below 512 except kSurfaceSloped.
                sec.floorstat = uint16_t(rng() % 512 & ~kSurfaceSloped);
                sec.ceilingxpanning = uint8_t(rng());
                // Parallax and the sky tile show on the walls around the sector too.
                refreshSector3d(rig.scene, rig.src(), s, true, 0);
            } else if (kind == 2) {
                const int32_t k = int32_t(rng() % uint32_t(rig.map.spriteCount));
                SpriteRecord& sp = rig.map.sprites[k];
                sp.picnum = tiles[rng() % 5];
                sp.cstat = uint16_t(rng() % 128);
                refreshSprite3d(rig.scene, rig.src(), k, 0);
            } else {
                const int32_t s = int32_t(rng() % uint32_t(rig.map.sectorCount));
                rig.map.sectors[s].visibility = uint8_t(rng());
                for (int32_t w = 0; w < rig.map.wallCount; ++w)
                    if (rig.map.walls[w].nextsector == s) rig.map.walls[w].pal = uint8_t(rng() % 4);
                refreshSector3d(rig.scene, rig.src(), s, true, 0);
            }
        }
        const auto edited = staticEntries(rig.scene);
        // Each wall's entries stay contiguous and name the wall (or its twin for a swapped part).
        for (int32_t w = 0; w < rig.map.wallCount; ++w) {
            const int32_t first = rig.scene.wallFirstObject3d[w];
            for (int32_t k = 0; k < rig.scene.wallObjectSlots3d[w]; ++k) {
                const SurfaceTriangle& t = rig.scene.surfaceTriangles[first + k];
                if (isBlank3d(t)) continue;
                const int32_t index = t.objectCode & 0xFFFF;
                ASSERT_TRUE(index == w || index == rig.map.walls[w].nextwall) << round;
            }
        }
        *fresh.mapPtr = rig.map;
        // fresh prepares a copy of the edited map, the reference the refreshed scene must equal.
        fresh.prepare();
        const auto want = staticEntries(fresh.scene);
        // On a mismatch, every entry found on only one side is reported by object code, tile
        // (field 0) and flags (field 6) before the round fails.
        if (edited != want) {
            for (const auto& e : edited)
                if (std::find(want.begin(), want.end(), e) == want.end())
                    ADD_FAILURE() << "extra " << e.first << " tile " << e.second[0] << " flags " << e.second[6];
            for (const auto& e : want)
                if (std::find(edited.begin(), edited.end(), e) == edited.end())
                    ADD_FAILURE() << "missing " << e.first << " tile " << e.second[0] << " flags " << e.second[6];
            FAIL() << round;
        }
    }
}

// Sprites that move between sectors, turn between face, wall and floor kinds or vanish, walls
// whose entries outgrow their slots over the face sprites, sector refreshes that must reach the
// sprites standing in the sector now, and face sprites rebuilt between edits as frames do.
TEST(Refresh3d, SpritesMovingAndChangingKindStayEqualToAFreshPreparation) {
    std::mt19937 rng(4242);
    const int16_t tiles[] = {kTile8x8, kTile16x4, kTileEmpty, -1};
    const uint16_t kinds[] = {0, kSpriteWallAligned, kSpriteFloorAligned, kSpriteInvisible};
    SceneRig rig, fresh;
    for (int round = 0; round < 300; ++round) {
        clearMapRecords(rig.map);
        rig.build.addGrid(0, 0, 3, 2, 1024);
        rig.build.link();
        rig.texturedWalls();
        const int32_t sectors = rig.map.sectorCount;
        // Picks a point near the average of the sector's corners, jittered by -100 to 99 on each
        // axis.
        const auto centre = [&](int32_t s, int32_t& x, int32_t& y) {
            const SectorRecord& sec = rig.map.sectors[s];
            int64_t sx = 0, sy = 0;
            for (int32_t w = sec.wallptr; w < sec.wallptr + sec.wallnum; ++w) {
                sx += rig.map.walls[w].x;
                sy += rig.map.walls[w].y;
            }
            x = int32_t(sx / sec.wallnum) + int32_t(rng() % 200) - 100;
            y = int32_t(sy / sec.wallnum) + int32_t(rng() % 200) - 100;
        };
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t s = int32_t(rng() % uint32_t(sectors));
            int32_t x, y;
            centre(s, x, y);
            const int32_t id = rig.build.addSprite(x, y, -256, s, kTile8x8);
            // The initial sprites are face, wall or floor kinds; kinds[3] appears only in later
            // edits.
            rig.map.sprites[id].cstat = kinds[rng() % 3];
        }
        rig.prepare();
        for (int step = 0; step < 10; ++step) {
            const int32_t k = int32_t(rng() % uint32_t(rig.map.spriteCount));
            SpriteRecord& sp = rig.map.sprites[k];
            switch (rng() % 5) {
                case 0: {  // to another sector
                    const int32_t s = int32_t(rng() % uint32_t(sectors));
                    int32_t x, y;
                    centre(s, x, y);
                    sp.x = x;
                    sp.y = y;
                    sp.sectnum = int16_t(s);
                    refreshSprite3d(rig.scene, rig.src(), k, 0);
                    break;
                }
                case 1:
                    sp.cstat = kinds[rng() % 4];
                    sp.picnum = tiles[rng() % 4];
                    refreshSprite3d(rig.scene, rig.src(), k, 0);
                    break;
                case 2: {  // what every sprite of the sector shows
                    const int32_t s = int32_t(rng() % uint32_t(sectors));
                    rig.map.sectors[s].visibility = uint8_t(rng());
                    // The fourth argument is drawn at random, so both values are exercised.
                    refreshSector3d(rig.scene, rig.src(), s, rng() % 2 != 0, 0);
                    break;
                }
                case 3: {  // a shared wall gains a masked part: its entries move behind
                    const int32_t w = int32_t(rng() % uint32_t(rig.map.wallCount));
                    rig.map.walls[w].cstat = kWallMasked;
                    rig.map.walls[w].overpicnum = kTile8x8;
                    refreshWall3d(rig.scene, rig.src(), w);
                    break;
                }
                // Rebuilds every face pair from the current map.
                default: buildFaceSpritePolygons3d(rig.scene, rig.src(), 0); break;
            }
        }
        *fresh.mapPtr = rig.map;
        fresh.prepare();
        ASSERT_EQ(staticEntries(rig.scene), staticEntries(fresh.scene)) << round;
        // Face pairs left from the last build are either blank or up to date.
        const auto want = faceEntries(fresh.scene);
        for (const auto& entry : faceEntries(rig.scene)) {
            // Each leftover face entry must equal some fresh entry with the same object code;
            // after the rebuild below, the two sets must be identical.
            const auto range = want.equal_range(entry.first);
            ASSERT_TRUE(std::any_of(range.first, range.second,
                                    [&](const auto& e) { return e.second == entry.second; }))
                << round << " sprite " << (entry.first & 0xFFFF);
        }
        buildFaceSpritePolygons3d(rig.scene, rig.src(), 0);
        ASSERT_EQ(faceEntries(rig.scene), want) << round;
    }
}

TEST(Refresh3d, AWallNeedingMoreEntriesMovesBehindTheStaticPart) {
    SceneRig rig;
    rig.build.addRoom(0, 0, 1000, 1000);
    rig.build.addRoom(1000, 0, 2000, 1000);
    rig.build.link();
    rig.texturedWalls();
    rig.prepare();
    const int32_t w = 1;  // the shared wall: no part shows between equal rooms
    ASSERT_GE(rig.map.walls[w].nextwall, 0);
    // Two equal linked rooms show no part on their shared wall, so it has no slots.
    EXPECT_EQ(rig.scene.wallObjectSlots3d[w], 0);
    const int32_t before = rig.scene.surfaceTriangleCountBeforeSprites;
    rig.map.walls[w].cstat = kWallMasked;
    rig.map.walls[w].overpicnum = kTile8x8;
    refreshWall3d(rig.scene, rig.src(), w);
    // Two entries do not fit in zero slots, so the wall's entries start at the old end of the
    // static part.
    EXPECT_EQ(rig.scene.wallFirstObject3d[w], before);
    EXPECT_EQ(rig.scene.wallObjectSlots3d[w], 2);
    EXPECT_EQ(rig.scene.surfaceTriangles[before].objectCode, objectCode3d(SurfaceKind::WallPart, w));
    EXPECT_EQ(rig.scene.surfaceTriangles[before].drawFlags, 11);
    // Fewer again: the entries go blank and stay where they are.
    rig.map.walls[w].cstat = 0;
    refreshWall3d(rig.scene, rig.src(), w);
    // The wall keeps its slots and start; only the entries are blanked.
    EXPECT_TRUE(isBlank3d(rig.scene.surfaceTriangles[before]));
    EXPECT_EQ(rig.scene.wallFirstObject3d[w], before);
}

TEST(Refresh3d, SpriteTurningBetweenKinds) {
    SceneRig rig;
    rig.build.addRoom(0, 0, 1000, 1000);
    const int32_t k = rig.build.addSprite(500, 500, 0, 0, kTile8x8);
    rig.prepare();
    // A plain sprite is a face sprite: one pair after the static part.
    EXPECT_EQ(rig.scene.surfaceTriangleCountBeforeSprites + 2, rig.scene.surfaceTriangleCount);
    rig.map.sprites[k].cstat = kSpriteWallAligned;
    refreshSprite3d(rig.scene, rig.src(), k, 0);
    EXPECT_EQ(rig.entriesOfKind(SurfaceKind::Sprite).size(), 2u);
    // Once wall-aligned, the sprite has a slot pair of its own, and the scene holds two sprite
    // entries.
    EXPECT_EQ(rig.scene.spriteSlots3d[k].count, 2);
    rig.map.sprites[k].cstat = 0;
    refreshSprite3d(rig.scene, rig.src(), k, 0);
    // Turned back into a face sprite, its static slot goes blank; its face pair returns only with
    // buildFaceSpritePolygons3d.
    EXPECT_TRUE(isBlank3d(rig.scene.surfaceTriangles[rig.scene.spriteSlots3d[k].first]));
    buildFaceSpritePolygons3d(rig.scene, rig.src(), 0);
    EXPECT_EQ(rig.entriesOfKind(SurfaceKind::Sprite).size(), 2u);
}

}  // namespace
}  // namespace korvel::test

namespace korvel::test {
namespace {

// Two thousand squares side by side in one sector: no cut joins them, and trying every pair
// would take cubic time. The sector is given up and the preparation ends.
TEST(Prepare3d, ASectorOfManyLoopsNoCutJoinsIsGivenUp) {
    SceneRig rig;
    const int32_t s = rig.build.addRoom(0, 0, 10, 10);
    // Adds 1999 squares of 10 beside the room, 20 units apart, each a four-wall loop: 4 + 1999 * 4
    // = 8000 walls.
    for (int32_t k = 1; k < 2000; ++k) rig.build.addHole(rect(k * 20, 0, k * 20 + 10, 10));
    ASSERT_EQ(rig.map.sectors[s].wallnum, 8000);
    const auto counts = rig.prepare();
    EXPECT_EQ(counts.givenUp, 1);
}

}  // namespace
}  // namespace korvel::test
