/*
 * Tests finishDrawnShape, which turns drawn corners into a new sector, a hole, or a further loop
 * of an existing sector. It also tests runPendingBoolean, which settles the target of a pending
 * join or rip. CompletionRig pairs a heap-allocated map with an event recorder and a builder bound
 * to that map. Its finish packs the corners into a DrawnShape whose coordinate pointers stay valid
 * only during the call. Tests compare the map with a copy taken beforehand, read the status
 * message numbers from the recorder and run the invariant check. The last test hashes serialized
 * maps against fixed fingerprints.
 */
#include "geometry/PendingBoolean.h"
#include "geometry/ShapeCompletion.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "map/MapFile.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/RecordingMapEvents.h"

namespace korvel::test {
namespace {

// Splits the points into separate x and y vectors, because DrawnShape takes the coordinates as two
// raw pointers into them.
struct Polygon {
    std::vector<int32_t> xs, ys;
    explicit Polygon(const std::vector<IntPoint>& points) {
        for (IntPoint p : points) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
    }
};

// build is declared after map, so member order guarantees the store exists before the builder
// binds to it. Swapping the declarations would dereference an empty pointer.
struct CompletionRig {
    std::unique_ptr<MapStore> map = std::make_unique<MapStore>();
    RecordingMapEvents events;
    MapBuilder build{*map};

    ShapeCompletion finish(const std::vector<IntPoint>& points, int32_t mode, int32_t target = -1,
                           bool link = true, HeightFilter heights = {}) {
        // p must outlive finishDrawnShape, since shape holds pointers into its vectors.
        const Polygon p(points);
        DrawnShape shape;
        shape.xs = p.xs.data();
        shape.ys = p.ys.data();
        shape.count = int32_t(points.size());
        shape.drawMode = mode;
        shape.targetSector = target;
        shape.linkWalls = link;
        shape.heights = heights;
        return finishDrawnShape(*map, events, shape);
    }
    // The shoelace sum of the loop that starts at wall w.
    double loopSum(int32_t w) const {
        std::vector<int32_t> xs, ys;
        int32_t v = w;
        do {
            xs.push_back(map->walls[v].x);
            ys.push_back(map->walls[v].y);
            v = map->walls[v].point2;
        } while (v != w && xs.size() <= size_t(map->wallCount));
        return shoelaceSum(xs.data(), ys.data(), int32_t(xs.size()));
    }
    void expectSound() const { EXPECT_EQ(describeViolations(checkMapInvariants(*map)), ""); }
};

// Every interactive mode, in either drawing direction, must store a sector with a non-positive
// shoelace sum.
TEST(ShapeCompletion, ANewSectorIsStoredWithItsOuterLoopTurningOneWayWhicheverWayItWasDrawn) {
    const std::vector<IntPoint> clockwise = rect(0, 0, 256, 256);
    const std::vector<IntPoint> other(clockwise.rbegin(), clockwise.rend());
    for (int32_t mode : {DrawMode::Undecided, DrawMode::FreeSpace, DrawMode::FromVertex}) {
        for (const auto* drawn : {&clockwise, &other}) {
            SCOPED_TRACE(mode);
            CompletionRig r;
            const ShapeCompletion done = r.finish(*drawn, mode);
            EXPECT_TRUE(done.made && done.newSector);
            ASSERT_EQ(r.map->sectorCount, 1);
            EXPECT_LE(r.loopSum(0), 0);
            // Either way, the first wall takes rect's first x. For the reversed list that is its
            // last entry, so turning the loop round keeps the start corner.
            EXPECT_EQ(r.map->walls[0].x, (*drawn)[drawn == &clockwise ? 0 : 3].x);
            EXPECT_EQ(r.events.statusNumbers(), std::vector<int32_t>{718});
            r.expectSound();
            const WallRecord& w = r.map->walls[1];
            EXPECT_EQ(w.yrepeat, 8);
            EXPECT_EQ(w.xrepeat, 2);  // squared: 256 long
            EXPECT_EQ(w.extra, -1);
            EXPECT_EQ(r.map->sectors[0].extra, -1);
        }
    }
    // The fed order is kept even when it turns the other way.
    CompletionRig r;
    EXPECT_TRUE(r.finish(other, DrawMode::FedSector).made);
    // The fed order is stored as given, so the sum has the opposite sign from the interactive
    // cases.
    EXPECT_GT(r.loopSum(0), 0);
    EXPECT_EQ(r.map->walls[0].x, other[0].x);
}

// The square at 64..128 lies inside the 256 room. In either direction it is stored after the four
// outer walls as a loop with a positive sum, opposite to the outer loop, and message 717 carries
// sector 0 as its argument.
TEST(ShapeCompletion, ASquareStartedInsideASectorBecomesAHoleOfIt) {
    const std::vector<IntPoint> square = rect(64, 64, 128, 128);
    const std::vector<IntPoint> other(square.rbegin(), square.rend());
    for (const auto* drawn : {&square, &other}) {
        CompletionRig r;
        r.build.addRoom(0, 0, 256, 256);
        r.build.link();
        const ShapeCompletion done = r.finish(*drawn, DrawMode::InsideSector, 0);
        EXPECT_TRUE(done.made);
        EXPECT_FALSE(done.newSector);
        EXPECT_EQ(r.map->sectorCount, 1);
        EXPECT_EQ(r.map->sectors[0].wallnum, 8);
        // The hole starts at wall 4, right after the room's own four walls.
        EXPECT_GT(r.loopSum(4), 0);
        ASSERT_EQ(r.events.status.size(), 1u);
        EXPECT_EQ(r.events.status[0].number, 717);
        EXPECT_EQ(r.events.status[0].args, std::vector<std::string>{"0"});
        // The hole's walls are copies of the sector's first wall.
        EXPECT_EQ(r.map->walls[5].picnum, 4);
        r.expectSound();
    }
}

// A loop drawn from inside a sector becomes its hole only when it lies wholly in the sector's
// area: every corner inside, no edge meeting a wall, no hole of the sector inside it. Otherwise
// nothing is added and message 1425 names the sector.
TEST(ShapeCompletion, AnInnerLoopThatCrossesTouchesOrLeavesItsSectorIsRefused) {
    // The room spans 0..512, with a square hole at 300..400. The first row leaves the room. The
    // next two keep every corner inside, but one edge crosses the hole or one corner sits on the
    // wall at x = 512. The last two surround the hole or lie within it.
    const struct Case {
        const char* name;
        std::vector<IntPoint> points;
    } cases[] = {
        {"across a wall", {{64, 64}, {640, 64}, {640, 128}, {64, 128}}},
        {"corners inside, an edge across the hole", {{64, 350}, {450, 350}, {450, 450}}},
        {"a corner on a wall", {{64, 64}, {512, 128}, {64, 192}}},
        {"an edge along a wall", {{64, 0}, {192, 0}, {128, 64}}},
        {"an edge through a corner of the hole", {{200, 400}, {400, 200}, {250, 250}}},
        {"round the hole", {{250, 250}, {450, 250}, {450, 450}, {250, 450}}},
        {"inside the hole", {{320, 320}, {380, 320}, {380, 380}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompletionRig r;
        r.build.addRoom(0, 0, 512, 512);
        r.build.addRectHole(300, 300, 400, 400);
        r.build.link();
        auto before = std::make_unique<MapStore>(*r.map);
        EXPECT_FALSE(r.finish(c.points, DrawMode::InsideSector, 0).made);
        // Checks the map's content against the copy, so a refusal may leave no partial change.
        EXPECT_EQ(contentDifference(*before, *r.map), "");
        ASSERT_EQ(r.events.status.size(), 1u);
        EXPECT_EQ(r.events.status[0].number, 1425);
        EXPECT_EQ(r.events.status[0].args, std::vector<std::string>{"0"});
    }
}

// In mode 1 rows such as 20000 and 30000, the floor takes the smaller bound, 20000, and the
// ceiling sits 16384 lower: 3616. In mode 2, the ceiling takes the smaller bound and the floor
// sits 16384 higher, as in -40000 and -23616. Mode 0 keeps floor 8192 and ceiling -8192, and so do
// two other rows. Near the 32-bit limits the offset stops at INT32_MAX or INT32_MIN.
TEST(ShapeCompletion, HeightsFollowTheFilterAndStayWithin32Bits) {
    struct Case {
        uint8_t mode;
        int32_t low, high;
        int32_t floor, ceiling;
    } const cases[] = {
        {0, 20000, 30000, 8192, -8192},
        {1, 20000, 30000, 20000, 3616},
        {1, 20000, 10000, 10000, -6384},
        {1, 0, 30000, 8192, -8192},
        {2, 20000, 30000, 36384, 20000},
        {2, -30000, -40000, -23616, -40000},
        {1, 2147483647, 2147483647, 2147483647, 2147467263},
        {1, -2147483647, -2147483647, -2147483647, INT32_MIN},
        {2, 2147483647, 2147483647, INT32_MAX, 2147483647},
        {2, -2147483647, 2147483647, 8192, -8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << " " << c.low << " " << c.high);
        CompletionRig r;
        r.finish(rect(0, 0, 64, 64), DrawMode::FreeSpace, -1, true, {c.mode, c.low, c.high});
        EXPECT_EQ(r.map->sectors[0].floorz, c.floor);
        EXPECT_EQ(r.map->sectors[0].ceilingz, c.ceiling);
    }
}

// The old room gets distinctive sector and wall values. With linking on, the new room copies the
// sector fields and the wall picture and shade, but resets xpanning to 0. With linking off, no
// wall is linked and none of these values are copied.
TEST(ShapeCompletion, ARoomDrawnAgainstANeighbourIsLinkedAndTakesItsAttributes) {
    for (bool link : {true, false}) {
        SCOPED_TRACE(link);
        CompletionRig r;
        r.build.addRoom(0, 0, 256, 256);
        r.build.link();
        SectorRecord& old = r.map->sectors[0];
        old.floorz = 4096;
        old.ceilingz = -12288;
        old.lotag = 7;
        old.floorpicnum = 77;
        for (int32_t w = 0; w < 4; ++w) {
            r.map->walls[w].picnum = 55;
            r.map->walls[w].shade = 9;
            r.map->walls[w].xpanning = 3;
        }
        // The room to the right, sharing the wall at x = 256.
        r.finish(rect(256, 0, 512, 256), DrawMode::FreeSpace, -1, link);
        r.expectSound();
        ASSERT_EQ(r.map->sectorCount, 2);
        const int32_t shared = 1;  // (256, 0) to (256, 256) in the old room
        if (!link) {
            for (int32_t w = 0; w < r.map->wallCount; ++w) EXPECT_EQ(r.map->walls[w].nextwall, -1);
            EXPECT_EQ(r.map->sectors[1].lotag, 0);
            EXPECT_EQ(r.map->walls[5].picnum, 0);
            continue;
        }
        // The twin is found through the shared wall's nextwall, and it must be one of the new
        // walls 4..7 pointing back at wall 1.
        const int32_t twin = r.map->walls[shared].nextwall;
        ASSERT_GE(twin, 4);
        EXPECT_EQ(r.map->walls[twin].nextwall, shared);
        EXPECT_EQ(r.map->walls[twin].nextsector, 0);
        EXPECT_EQ(r.map->walls[shared].nextsector, 1);
        const SectorRecord& made = r.map->sectors[1];
        EXPECT_EQ(made.floorz, 4096);
        EXPECT_EQ(made.ceilingz, -12288);
        EXPECT_EQ(made.lotag, 7);
        EXPECT_EQ(made.floorpicnum, 77);
        EXPECT_EQ(made.wallptr, 4);
        EXPECT_EQ(made.wallnum, 4);
        for (int32_t w = 4; w < 8; ++w) {
            EXPECT_EQ(r.map->walls[w].picnum, 55);
            EXPECT_EQ(r.map->walls[w].shade, 9);
            EXPECT_EQ(r.map->walls[w].xpanning, 0);
        }
    }
}

TEST(ShapeCompletion, ALoopAddedToAMiddleSectorMovesEverythingAfterIt) {
    CompletionRig r;
    r.build.addRoom(0, 0, 256, 256);
    r.build.addRoom(256, 0, 512, 256);
    r.build.addRoom(512, 0, 768, 256);
    r.build.link();
    // Flags on walls of the later sectors must move with them.
    r.map->wallSelected[9] = 1;
    r.map->vertexSelected[10] = 1;
    r.map->selectedWallCount = 1;
    r.map->selectedVertexCount = 1;
    r.map->wallIgnored[11] = 2;
    tagObjects(*r.map, 1000);
    auto before = std::make_unique<MapStore>(*r.map);

    // The four new walls go in at 8..11, right after sector 1's own walls, so everything from wall
    // 8 on moves up by four. Sector 2 starts at 12, its point2 links are rewritten (13 now leads
    // to 14), and the flags on 9, 10 and 11 reappear on 13, 14 and 15.
    const ShapeCompletion done = r.finish(rect(300, 50, 400, 150), DrawMode::FedFurtherLoop, 1);
    EXPECT_TRUE(done.made);
    r.expectSound();
    EXPECT_EQ(r.events.renumberings, 1);
    EXPECT_EQ(r.map->wallCount, 16);
    EXPECT_EQ(r.map->sectors[1].wallnum, 8);
    EXPECT_EQ(r.map->sectors[2].wallptr, 12);
    EXPECT_EQ(r.map->walls[13].point2, 14);
    // The shared wall between rooms 1 and 2 is still linked both ways.
    for (int32_t w = 0; w < r.map->wallCount; ++w) {
        const int32_t t = r.map->walls[w].nextwall;
        if (t >= 0) EXPECT_EQ(r.map->walls[t].nextwall, w);
    }
    EXPECT_EQ(r.map->wallSelected[13], 1);
    EXPECT_EQ(r.map->vertexSelected[14], 1);
    EXPECT_EQ(r.map->wallIgnored[15], 2);
    for (int32_t w = 8; w < 12; ++w) {
        EXPECT_EQ(r.map->wallSelected[w], 0);
        EXPECT_EQ(r.map->wallIgnored[w], 0);
        EXPECT_EQ(r.map->walls[w].picnum, 4);  // a copy of the first wall
    }
    EXPECT_EQ(describeViolations(checkTablesFollowObjects(*before, *r.map, 1000, false)), "");
}

// Each row breaks one precondition and expects exactly one status message. The rows are: fewer
// than three corners, a full sector array, three free walls for a four-wall sector, a further loop
// for a missing sector or for sector -1, and a target whose wallnum of 900 runs past the wall
// array.
TEST(ShapeCompletion, RefusalsLeaveTheMapByteForByte) {
    struct Case {
        const char* name;
        void (*prepare)(MapStore&);
        std::vector<IntPoint> points;
        int32_t mode, target, message;
    } const cases[] = {
        {"two corners", [](MapStore&) {}, {{0, 0}, {64, 0}}, DrawMode::FreeSpace, -1, 1349},
        {"the sectors are full", [](MapStore& m) { m.sectorCount = kMaxSectors; },
         rect(0, 0, 64, 64), DrawMode::FreeSpace, -1, 1337},
        {"no room for the walls", [](MapStore& m) { m.wallCount = kMaxWalls - 3; },
         rect(0, 0, 64, 64), DrawMode::FedSector, -1, 1335},
        {"a loop for a missing sector", [](MapStore&) {}, rect(0, 0, 64, 64),
         DrawMode::FedFurtherLoop, 5, 1339},
        {"a loop for sector -1", [](MapStore&) {}, rect(0, 0, 64, 64), DrawMode::InsideSector, -1,
         1339},
        {"a target whose walls run past the map", [](MapStore& m) { m.sectors[0].wallnum = 900; },
         rect(10, 10, 20, 20), DrawMode::FedFurtherLoop, 0, 1339},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompletionRig r;
        r.build.addRoom(0, 0, 256, 256);
        r.build.link();
        c.prepare(*r.map);
        auto before = std::make_unique<MapStore>(*r.map);
        EXPECT_FALSE(r.finish(c.points, c.mode, c.target).made);
        EXPECT_EQ(contentDifference(*before, *r.map), "");
        EXPECT_EQ(r.events.statusNumbers(), std::vector<int32_t>{c.message});
    }
}

TEST(ShapeCompletion, FedCornersThatRepeatLeaveNoWallOfZeroLength) {
    CompletionRig r;
    r.build.addRoom(0, 0, 256, 256);
    r.build.link();
    // The corner (512, 0) is fed twice. The repeat is dropped, so five corners give four walls.
    const std::vector<IntPoint> fed = {{256, 0}, {512, 0}, {512, 0}, {512, 256}, {256, 256}};
    EXPECT_TRUE(r.finish(fed, DrawMode::FedSector).made);
    r.expectSound();
    EXPECT_EQ(r.map->sectors[1].wallnum, 4);
    // Three repeats of one corner leave two walls: the sector goes again.
    CompletionRig q;
    auto before = std::make_unique<MapStore>(*q.map);
    // The rig here has no room, so once the repeats collapse nothing is made and the map stays
    // empty and valid.
    EXPECT_FALSE(q.finish({{0, 0}, {0, 0}, {0, 0}, {64, 64}}, DrawMode::FedSector).made);
    q.expectSound();
    EXPECT_EQ(q.map->sectorCount, 0);
}

TEST(ShapeCompletion, WithoutATargetTheShapeBecomesTheSelectedTargetOrRipsEverything) {
    // Every override is inert: points are accepted, but no loop ever closes and no drawing is
    // pressed, so the boolean path can be tested without making geometry.
    struct Discard : ShapeFeed {
        void startLoop(FeedMode, int32_t, bool) override {}
        bool pressPoint(int32_t, int32_t) override { return true; }
        bool closeLoop() override { return false; }
        void batchBegin() override {}
        void batchEnd() override {}
        void holdLinks() override {}
        bool autoWallSquare() const override { return false; }
        bool pressDrawing(int32_t, int32_t) override { return false; }
        void dropDrawing() override {}
    } feed;
    // Each target is unusable with two sectors: negative, or 7, past the end. A Join records
    // target 1 and moves the only selection flag from sector 0 to sector 1. A Rip with the flag
    // set clears the target to -2 and reports that everything was ripped.
    for (int32_t target : {-2, -1, 7}) {
        CompletionRig r;
        r.build.addRoom(0, 0, 256, 256);
        r.build.addRoom(512, 0, 768, 256);
        r.map->sectorSelected[0] = 1;
        r.map->selectedSectorCount = 1;
        r.map->booleanTargetSector = target;
        EXPECT_EQ(runPendingBoolean(*r.map, r.events, feed, BooleanMode::Join, false),
                  BooleanOutcome::TargetSet);
        EXPECT_EQ(r.map->booleanTargetSector, 1);
        EXPECT_EQ(r.map->sectorSelected[0], 0);
        EXPECT_EQ(r.map->sectorSelected[1], 1);
        EXPECT_EQ(r.map->selectedSectorCount, 1);

        r.map->booleanTargetSector = target;
        EXPECT_EQ(runPendingBoolean(*r.map, r.events, feed, BooleanMode::Rip, true),
                  BooleanOutcome::RippedEverything);
        EXPECT_EQ(r.map->booleanTargetSector, -2);
    }
    // With a target the operation runs: a rip that cuts every sector first shows one progress
    // step per other sector. The stand-in feed makes no part, so the rip is refused, and the
    // target is left for the press's edit to put back with the shape.
    CompletionRig r;
    r.build.addRoom(0, 0, 256, 256);
    r.build.addRoom(300, 0, 400, 100);
    r.build.addRoom(512, 0, 768, 256);
    r.map->booleanTargetSector = 0;
    EXPECT_EQ(runPendingBoolean(*r.map, r.events, feed, BooleanMode::Rip, true),
              BooleanOutcome::RipRefused);
    EXPECT_EQ(r.events.progressSteps, 1);
    EXPECT_EQ(r.map->booleanTargetSector, 0);
    EXPECT_EQ(r.map->sectorCount, 3);
}

// Long shapes drawn along a grid of rooms, some of them doubled, with other `extra` values and
// corners given twice: every new wall looks for its neighbour, and the map each seed leaves
// must stay what it was when these fingerprints were taken.
TEST(ShapeCompletion, LongShapesAlongRoomsLinkAsTheyDid) {
    // Each group runs twelve seeded maps through one 64-bit FNV-1a hash of their serialized bytes.
    // Any change in linking, wall order or copied attributes alters the fingerprint.
    const uint64_t want[] = {14148953214869070951ull, 17852619349737383851ull,
                             4782284725464493670ull};
    for (uint32_t group = 0; group < 3; ++group) {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t k = 0; k < 12; ++k) {
            // Every pick draws from this one generator in order, so adding, removing or reordering
            // a pick changes every later value and the fingerprints.
            std::mt19937 rng(group * 100 + k);
            const auto pick = [&](int32_t lo, int32_t hi) {
                return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
            };
            CompletionRig r;
            // Up to four extra rooms exactly cover a random bottom-row cell, doubling that room.
            const int32_t cols = pick(8, 30), rows = pick(1, 3);
            r.build.addGrid(0, 0, cols, rows, 64);
            for (int32_t d = pick(0, 4); d > 0; --d) {
                const int32_t c = pick(0, cols - 1);
                r.build.addRoom(c * 64, 0, c * 64 + 64, 64);
            }
            r.build.link();
            // About one wall in four, through pick(0, 3) == 0, gets an extra of 0..2, and the rest
            // get -1.
            for (int32_t w = 0; w < r.map->wallCount; ++w)
                r.map->walls[w].extra = int16_t(pick(0, 3) == 0 ? pick(0, 2) : -1);
            // Below the grid, then above it: corners along the shared edge, now and then one
            // given twice or left out, and back round the far side.
            for (const int32_t side : {0, 1}) {
                const int32_t y = side == 0 ? 0 : rows * 64, away = side == 0 ? -96 : 96;
                std::vector<IntPoint> points;
                for (int32_t c = 0; c <= cols; ++c) {
                    // The end corners are always kept. An inner corner is skipped one time in
                    // eight, and any corner is repeated one time in ten. The shape then turns 96
                    // units away from the grid and closes back to x = 0.
                    if (c > 0 && c < cols && pick(0, 7) == 0) continue;
                    points.push_back({c * 64, y});
                    if (pick(0, 9) == 0) points.push_back({c * 64, y});
                }
                points.push_back({cols * 64, y + away});
                points.push_back({0, y + away});
                r.finish(points, side == 0 ? DrawMode::FreeSpace : DrawMode::FedSector);
            }
            const std::string bytes = serializeMap(*r.map);
            // The hash runs on across all twelve maps of the group, so the order of the seeds
            // matters too.
            for (const char b : bytes) h = (h ^ uint8_t(b)) * 1099511628211ull;
        }
        EXPECT_EQ(h, want[group]) << group;
    }
}

}  // namespace
}  // namespace korvel::test
