// The structural faults of single sectors: none on the shapes mappers build (holes touching the
// outer loop, islands, holes opened into the outer loop along a path), and exactly the planted
// one on each damaged shape, small or large enough to be searched through slabs.
#include "map/SectorFaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/MapBuilder.h"

namespace korvel::test {
namespace {

// Turns a fault list into the compact text the cases expect, e.g. a crossing of walls 0 and 2
// becomes "crossing@0/2 ", each entry followed by one space, so expected strings end in a space
// unless empty.
std::string describe(const std::vector<SectorFaultAt>& faults) {
    // f.fault indexes this table directly, so the names must stay in the same order as the fault
    // values they stand for.
    static const char* const kNames[] = {"open",    "short",   "flat",    "spike",    "doubled",
                                         "noOuter", "holeOut", "outerIn", "crossing", "link"};
    std::string out;
    for (const SectorFaultAt& f : faults) {
        out += std::string(kNames[size_t(f.fault)]) + "@" + std::to_string(f.wall);
        // A negative other marks a fault tied to one wall only, so no "/other" part is written.
        if (f.other >= 0) out += "/" + std::to_string(f.other);
        out += " ";
    }
    return out;
}

// Checks one sector over its walls wallptr to wallptr + wallnum - 1 inclusive, failing the test if
// find itself reports failure.
std::string faultsOf(const MapStore& map, int32_t s) {
    SectorFaultFinder finder;
    std::vector<SectorFaultAt> out;
    // Large enough that even the 640-corner case below is not cut short by the budget.
    int64_t budget = 1'000'000'000;
    const SectorRecord& sec = map.sectors[s];
    EXPECT_TRUE(finder.find(recordsOf(map), s, sec.wallptr, sec.wallptr + sec.wallnum - 1, {},
                            budget, out));
    return describe(out);
}

// A regular polygon of n corners round (cx, cy), in the builder's outer order.
std::vector<IntPoint> polygon(int32_t cx, int32_t cy, int32_t r, int32_t n) {
    std::vector<IntPoint> pts;
    for (int32_t i = 0; i < n; ++i) {
        // Corner i sits at angle 2πi/n, rounded to whole units; with n = 200 each step is 1.8
        // degrees.
        const double a = 2 * 3.141592653589793 * i / n;
        pts.push_back({cx + int32_t(std::lround(r * std::cos(a))),
                       cy + int32_t(std::lround(r * std::sin(a)))});
    }
    return pts;
}

struct Case {
    const char* name;
    std::function<void(MapStore&)> build;
    // The expected describe() text; empty means no faults.
    std::string faults;  // of sector 0
};

TEST(SectorFaults, EachShapeGivesExactlyItsFaults) {
    // Each case builds sector 0 first, so its walls start at 0 and the wall numbers in the
    // expected text count from the first corner added.
    const std::vector<Case> cases = {
        {"room", [](MapStore& m) { MapBuilder(m).addRoom(0, 0, 512, 512); }, ""},
        {"room with a hole and an island in another sector",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 1024, 1024);
             b.addRectHole(200, 200, 400, 400);
             b.addRoom(200, 200, 400, 400);
             b.link();
         },
         ""},
        {"hole touching the outer loop at a corner",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 1024, 1024);
             b.addHole({{0, 0}, {600, 100}, {600, 600}, {100, 600}});
         },
         ""},
        {"hole opened into the outer loop along a path",
         [](MapStore& m) {
             MapBuilder(m).addSector({{0, 0},
                                      {512, 0},
                                      {512, 512},
                                      {0, 512},
                                      {0, 0},
                                      {128, 128},
                                      {128, 384},
                                      {384, 384},
                                      {384, 128},
                                      {128, 128}});
         },
         ""},
        {"island standing in a hole of the same sector",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 1024, 1024);
             b.addRectHole(100, 100, 900, 900);
             b.addHole({{300, 300}, {300, 700}, {700, 700}, {700, 300}});  // stored as outer
         },
         ""},
        {"two outer loops apart",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 100, 100);
             b.addHole({{200, 0}, {200, 100}, {300, 100}, {300, 0}});
         },
         ""},
        {"bow tie",
         [](MapStore& m) {
             // Wall 0 runs (0,0) to (1024,1024) and wall 2 runs (1024,0) to (0,1024); they cross
             // at (512,512), giving crossing@0/2.
             MapBuilder(m).addSector({{0, 0}, {1024, 1024}, {1024, 0}, {0, 1024}});
         },
         "crossing@0/2 "},
        {"corners in line",
         [](MapStore& m) {
             // Wall 2 runs from (300,0) back to (0,0), doubling back over walls 0 and 1.
             MapBuilder(m).addSector({{0, 0}, {100, 0}, {300, 0}});
         },
         "flat@2 spike@0 spike@2 "},
        {"spike",
         [](MapStore& m) {
             MapBuilder(m).addSector(
                 {{0, 0}, {512, 0}, {512, 512}, {256, 512}, {256, 700}, {256, 512}, {0, 512}});
         },
         "spike@4 "},
        {"a hole lying on the outer loop's wall",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 512, 512);
             // The hole's wall from (0,0) to (512,0) lies on the room's wall 0, so the fault pairs
             // wall 5 with wall 0.
             b.addHole({{0, 0}, {512, 0}, {256, 256}});
         },
         "doubled@5/0 "},
        {"inside out",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 512, 512);
             // Swapping corners 1 and 3 turns the loop 0,1,2,3 into 0,3,2,1, reversing its winding
             // while keeping the same square.
             std::swap(m.walls[1].x, m.walls[3].x);
             std::swap(m.walls[1].y, m.walls[3].y);
         },
         "noOuter@0 "},
        {"hole reaching out of the room",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 512, 512);
             // The hole's two long walls pass x = 512, crossing the room's right wall 1.
             b.addHole({{100, 100}, {700, 100}, {700, 200}, {100, 200}});
         },
         "holeOut@7 crossing@1/4 crossing@1/6 "},
        {"hole with one corner outside, its walls touching the room's corners only",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 512, 512);
             // The hole meets the room only at corners (512,0) and (512,512), so no crossing is
             // expected, only the corner outside.
             b.addHole({{512, 0}, {600, 256}, {512, 512}, {256, 256}});
         },
         "holeOut@7 "},
        {"outer loop inside the room",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 512, 512);
             b.addHole({{100, 100}, {100, 200}, {200, 200}, {200, 100}});
         },
         "outerIn@7 "},
        {"short loop and loops that do not close",
         [](MapStore& m) {
             MapBuilder(m).addRoom(0, 0, 512, 512);
             // Wall 3 now leads to wall 2, so the walk from wall 0 never returns to it.
             m.walls[3].point2 = 2;
         },
         "open@0 "},
        {"two-wall loop",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 512, 512);
             b.addHole({{100, 100}, {200, 200}});
         },
         "short@5 "},
        {"link that does not lead back",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addRoom(0, 0, 512, 512);
             b.addRoom(512, 0, 1024, 512);
             b.link();
             // Wall 7 no longer points back to the wall it was linked with, and the broken link is
             // reported on sector 0's wall 1.
             m.walls[7].nextwall = 4;
         },
         "link@1 "},
        {"large round room with a hole poking out",
         [](MapStore& m) {
             MapBuilder b(m);
             b.addSector(polygon(0, 0, 10000, 200));
             // Twenty holes of radius 200 spaced 800 apart along x, from -8000 to 7200, so none
             // touch; with the 200 outer walls they fill walls 200 to 439.
             for (int32_t i = 0; i < 20; ++i) b.addHole(polygon(-8000 + 800 * i, 0, 200, 12));
             // This hole takes walls 440 to 443 and spans y 3000 to 3400 at x ≥ 9000, crossing the
             // circle of radius 10000 near walls 9 and 11.
             b.addHole({{9000, 3000}, {12000, 3000}, {12000, 3400}, {9000, 3400}});
         },
         "holeOut@443 crossing@9/442 crossing@11/440 "},
    };
    for (const Case& c : cases) {
        // A fresh map per case, so no walls from an earlier case shift the wall numbers.
        auto map = std::make_unique<MapStore>();
        c.build(*map);
        EXPECT_EQ(faultsOf(*map, 0), c.faults) << c.name;
    }
}

}  // namespace
}  // namespace korvel::test
