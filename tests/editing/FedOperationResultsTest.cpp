// The operations that build their sectors through the polygon tool's feed (the rips, the
// boolean operations, the linear cutter), run as the user runs them on rooms laid side by side:
// the map each leaves, held by a hash of its saved bytes and of its selection and hidden
// flags, so that a change in how the feed brackets its writes cannot change a result. The rip
// of a drawn shape without a target, on a town the size of the largest maps and on small maps
// of every kind of room, dressed with hidden sectors, selections, sprites on and off their
// walls: everything an edit can change, held by a hash.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/LinearCutTool.h"
#include "geometry/SectorRips.h"
#include "map/MapFile.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/RandomMaps.h"
#include "support/RealShapedMaps.h"
#include "support/RowHandler.h"
#include "support/SideBySideRooms.h"

namespace korvel::test {
namespace {

constexpr int32_t kCols = 6, kRows = 5;
constexpr int32_t R = kSideBySideRoom;

// FNV-1a, over bytes and over the eight bytes of a number, lowest first.
struct Fnv1a {
    uint64_t h = 1469598103934665603ULL;
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ULL;
        }
    }
    void add(uint64_t v) {
        for (int k = 0; k < 8; ++k) {
            h ^= (v >> (8 * k)) & 0xff;
            h *= 1099511628211ULL;
        }
    }
    // Every table of a kind, its first `count` entries.
    template <typename Kind>
    void tables(const MapStore& map, int32_t count) {
        forEachTable<Kind>([&](auto table, TableRole, const char*) {
            const auto& entries = map.*table;
            bytes(entries.data(), size_t(count) * sizeof(entries[0]));
        });
    }
};

// FNV-1a over the saved bytes, then over the flags the file does not keep.
uint64_t mapHash(const MapStore& map) {
    Fnv1a f;
    const std::string saved = serializeMap(map);
    f.bytes(saved.data(), saved.size());
    for (int32_t s = 0; s < map.sectorCount; ++s)
        f.add(map.sectorSelected[s] | map.sectorIgnored[s] << 8);
    for (int32_t w = 0; w < map.wallCount; ++w)
        f.add(map.wallSelected[w] | map.wallIgnored[w] << 8 |
              uint64_t(uint16_t(map.wallSector[w])) << 16);
    for (int32_t k = 0; k < map.spriteCount; ++k) f.add(map.spriteSelected[k]);
    f.add(uint64_t(map.selectedSectorCount));
    f.add(uint64_t(uint32_t(map.booleanTargetSector)));
    return f.h;
}

// In place of a hash: the map exactly as it was before the command.
constexpr uint64_t kAsItWas = 0;

struct Rig : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    uint64_t before = 0;
    explicit Rig(int32_t cols = kCols, int32_t rows = kRows) {
        buildSideBySideRooms(map, cols, rows);
    }
    void select(int32_t s) {
        map.sectorSelected[s] = 1;
        ++map.selectedSectorCount;
    }
    // A rectangle across rooms 10, 11, 16 and 17: over room 17's pillar and its thin wall.
    int32_t addShape() {
        MapBuilder b(map);
        const int32_t s = b.addRoom(4 * R + 300, R + 200, 5 * R + 700, 2 * R + 800);
        updateWallSectnums(map);
        return s;
    }
    void drawShape() {
        drawClosed({{4 * R + 300, R + 200},
                    {5 * R + 700, R + 200},
                    {5 * R + 700, 2 * R + 800},
                    {4 * R + 300, 2 * R + 800}});
    }
    void booleanMode(BooleanMode mode, int32_t target) {
        ed->tool.selectionMode = SelectionMode::BooleanTarget;
        ed->tool.booleanMode = mode;
        map.booleanTargetSector = target;
    }
};

// A sector far from the rooms with `walls` corners round a circle: a rip that copies it twice
// finds no room for the copies when it reaches it.
void addFarPolygon(MapStore& map, int32_t walls) {
    std::vector<IntPoint> ring;
    for (int32_t i = 0; i < walls; ++i) {
        const double t = 2 * M_PI * i / walls;
        ring.push_back({100000 + int32_t(std::lround(90000 * std::sin(t))),
                        -100000 - int32_t(std::lround(90000 * std::cos(t)))});
    }
    MapBuilder(map).addSector(ring);
    updateWallSectnums(map);
}

struct Case {
    int32_t cols, rows;  // the rooms
    const char* name;
    std::function<void(Rig&)> run;
    uint64_t hash;
    int32_t sectors;
    std::string status;
};

TEST(FedOperationResults, EachOperationLeavesTheMapItAlwaysLeft) {
    const auto ripCommand = rowHandler(CommandId::UiRipFirstSelectedSector);
    const Case cases[] = {
        {kCols, kRows, "rip command, one room among the rooms",
         [&](Rig& r) {
             r.select(14);
             ripCommand(*r.ed);
         },
         0xd7947dff376cecd9, 29, "1522:2"},
        {15, 10, "rip command, one room among 150",
         [&](Rig& r) {
             r.select(82);
             ripCommand(*r.ed);
         },
         0x4658d26c517b512f, 149, "1522:2"},
        {kCols, kRows, "rip command, a shape across rooms, one room hidden",
         [&](Rig& r) {
             r.select(r.addShape());
             r.map.sectorIgnored[0] = uint8_t(HiddenState::Hidden);
             ripCommand(*r.ed);
         },
         0xe9482dc2e81e1799, 34, "1519:30"},
        {3, 2, "rip command refused halfway: no room for the copies",
         [&](Rig& r) {
             addFarPolygon(r.map, 11000);
             r.select(4);
             r.before = mapHash(r.map);
             ripCommand(*r.ed);
         },
         kAsItWas, 7, "1335:"},
        {kCols, kRows, "drawn shape, intersected with a room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Intersect, 17);
             r.drawShape();
         },
         0xb88fde24dab8492b, 30, "719:"},
        {kCols, kRows, "drawn shape, subtracted from a room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Subtract, 10);
             r.drawShape();
         },
         0x82656d0f912fb5f7, 30, "719:"},
        {kCols, kRows, "drawn shape, joined to a room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Join, 11);
             r.drawShape();
         },
         0x7722f4bdbb805362, 30, "723:"},
        {kCols, kRows, "drawn shape, ripped out of a room, crossings put into every room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Rip, 16);
             r.ed->tool.ripCutsAll = 1;
             r.drawShape();
         },
         0x3041fc8909d1aa27, 31, "1519:30"},
        {kCols, kRows, "drawn shape, ripped out of every room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Rip, -2);
             r.drawShape();
         },
         0x260b6819aa1a228f, 34, "1519:30"},
        {kCols, kRows, "linear cut across a row of rooms",
         [&](Rig& r) {
             startLinearCutTool(*r.ed);
             r.at(-100, 2 * R + 500);
             pressLinearCutTool(*r.ed);
             r.at(kCols * R + 100, 2 * R + 700);
             pressLinearCutTool(*r.ed);
         },
         0x707d9288b7e50059, 36, "720:12"},
        {kCols, kRows, "multi-sector rip through a feed that knows no edit",
         [&](Rig& r) {
             r.addShape();
             DrawingToolFeed feed(drawingSceneOf(*r.ed));
             multiSectorRip(r.map, r.ed->doc.events(), feed);
         },
         0xac428d70e9c71535, 28, "718:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r(c.cols, c.rows);
        c.run(r);
        EXPECT_EQ(mapHash(r.map), c.hash == kAsItWas ? r.before : c.hash)
            << std::hex << mapHash(r.map);
        EXPECT_EQ(r.map.sectorCount, c.sectors);
        EXPECT_EQ(r.status(), c.status);
    }
}

// FNV-1a over everything an edit can change, within the counts: every per-object table, and
// every single value of the store one by one (the struct holding them has gaps).
uint64_t contentHash(const MapStore& map) {
    Fnv1a c;
    c.tables<SectorTables>(map, map.sectorCount);
    c.tables<WallTables>(map, map.wallCount);
    c.tables<SpriteTables>(map, map.spriteCount);
    const RecordExtent& e = map.recordExtent;
    const int32_t counts[] = {map.sectorCount, map.wallCount, map.spriteCount,
                              e.sectors,       e.walls,       e.sprites};
    const int32_t start[] = {map.startX, map.startY, map.startZ, map.startAngle, map.startSector};
    const int32_t selected[] = {map.selectedSectorCount, map.selectedWallCount,
                                map.selectedSpriteCount, map.selectedVertexCount,
                                map.selectedLoopCount};
    const int32_t state[] = {map.movedWallCount,       map.spriteStacksValid,
                             int32_t(map.mapModified), int32_t(map.undoState),
                             map.mostUsedSpriteTile,   map.booleanTargetSector,
                             map.lightSpriteCount,     map.zeroWallRemoved};
    c.bytes(counts, sizeof counts);
    c.bytes(start, sizeof start);
    c.bytes(selected, sizeof selected);
    c.bytes(state, sizeof state);
    c.bytes(map.lightSprites.data(), size_t(map.lightSpriteCount) * sizeof(int32_t));
    return c.h;
}

int32_t draw(std::mt19937& rng, int32_t n) {
    return int32_t(rng() % uint32_t(n));
}

// What users leave in a map besides its rooms: sprites standing on walls between rooms and
// sprites their sectors do not hold, a hidden room, walls of another `extra`, selected sectors,
// walls, vertices and sprites, and the start in a room. Each draw is its own statement, so that
// every compiler builds the same map.
void dressMap(MapStore& map, std::mt19937& rng) {
    MapBuilder b(map);
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t w = draw(rng, map.wallCount), s = sectorOfWall(map, w);
        const WallRecord& a = map.walls[w];
        const WallRecord& e = map.walls[a.point2];
        const int32_t z = draw(rng, 3) == 0 ? map.sectors[s].ceilingz - 512 : map.sectors[s].floorz;
        // On the wall when it has an integer middle; else in its sector's first corner.
        if ((a.x + e.x) % 2 == 0 && (a.y + e.y) % 2 == 0)
            b.addSprite((a.x + e.x) / 2, (a.y + e.y) / 2, z, s, int16_t(1 + i % 3));
        else
            b.addSprite(a.x + 4, a.y + 4, z, draw(rng, map.sectorCount), int16_t(1 + i % 3));
    }
    for (int32_t i = 0; i < 8; ++i) map.walls[draw(rng, map.wallCount)].extra = int16_t(i % 3);
    const int32_t hidden = draw(rng, map.sectorCount);
    if (draw(rng, 2) == 0) map.sectorIgnored[hidden] = uint8_t(HiddenState::Hidden);
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t s = draw(rng, map.sectorCount), w = draw(rng, map.wallCount);
        const int32_t v = draw(rng, map.wallCount), k = draw(rng, map.spriteCount);
        map.selectedSectorCount += map.sectorSelected[s] == 0;
        map.sectorSelected[s] = 1;
        map.selectedWallCount += map.wallSelected[w] == 0;
        map.wallSelected[w] = 1;
        map.selectedVertexCount += map.vertexSelected[v] == 0;
        map.vertexSelected[v] = 1;
        map.selectedSpriteCount += map.spriteSelected[k] == 0;
        map.spriteSelected[k] = 1;
    }
    const int32_t start = draw(rng, map.sectorCount);
    const WallRecord& corner = map.walls[map.sectors[start].wallptr];
    map.startX = corner.x + 8;
    map.startY = corner.y + 8;
    map.startSector = int16_t(start);
}

// A shape of four to seven corners round `centre`, on the grid, each corner in its own slice of
// the turn so that the outline never crosses itself.
std::vector<IntPoint> drawnShape(std::mt19937& rng, IntPoint centre, int32_t reach, int32_t grid) {
    const int32_t n = 4 + draw(rng, 4);
    std::vector<IntPoint> corners;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t turn = draw(rng, 600), along = draw(rng, 600);
        const double a = 2 * M_PI * (i + 0.2 + turn / 1000.0) / n;
        const double r = reach * (0.4 + along / 1000.0);
        const IntPoint p{centre.x + int32_t(std::lround(r * std::cos(a) / grid)) * grid,
                         centre.y + int32_t(std::lround(r * std::sin(a) / grid)) * grid};
        if (corners.empty() || !(corners.back() == p)) corners.push_back(p);
    }
    return corners;
}

struct RipCase {
    const char* name;
    // Builds the map and gives the corners of the shape.
    std::function<std::vector<IntPoint>(MapStore&, Settings&)> build;
    uint64_t hash;
    int32_t sectors;
};

// The rip as the user makes it: the rip mode of the boolean-target selection, the target picked
// outside every sector, the shape drawn corner by corner and closed with Ctrl held.
void ripDrawnShape(DrawingRig& r, const std::vector<IntPoint>& corners) {
    r.ed->tool.selectionMode = SelectionMode::BooleanTarget;
    r.ed->tool.booleanMode = BooleanMode::Rip;
    mapOf(r.ed->doc).booleanTargetSector = -2;
    for (const IntPoint p : corners) r.press(p.x, p.y);
    r.ed->dispatch.ctrlHeld = 1;
    r.press(corners[0].x, corners[0].y);
    r.ed->dispatch.ctrlHeld = 0;
}

TEST(FedOperationResults, TheRipWithoutTargetLeavesTheMapItAlwaysLeft) {
    const auto town = [](uint32_t seed, IntPoint at) {
        return [seed, at](MapStore& map, Settings& settings) {
            buildRealShapedTown(map);
            if (seed != 0) {
                std::mt19937 rng(seed);
                dressMap(map, rng);
                settings.autoWallSquare = 0;
            }
            // The five corners of the benchmark's shape.
            return std::vector<IntPoint>{{at.x, at.y},
                                         {at.x, at.y + 128},
                                         {at.x - 128, at.y + 256},
                                         {at.x - 640, at.y},
                                         {at.x - 384, at.y - 384}};
        };
    };
    const auto rooms = [](uint32_t seed) {
        return [seed](MapStore& map, Settings& settings) {
            std::mt19937 rng(seed);
            buildRealShapedMap(map, 3, 2, seed);
            dressMap(map, rng);
            settings.autoWallSquare = uint8_t(seed % 2);
            const int32_t x = 1024 + draw(rng, 3 * kRealShapedRoom - 2048);
            const int32_t y = 1024 + draw(rng, 2 * kRealShapedRoom - 2048);
            return drawnShape(rng, {x, y}, 1024 + draw(rng, 4096), 128);
        };
    };
    const auto random = [](uint32_t seed) {
        return [seed](MapStore& map, Settings&) {
            std::mt19937 rng(seed);
            buildRandomMap(map, rng);
            dressMap(map, rng);
            const int32_t x = draw(rng, 1024), y = draw(rng, 768) - 256;
            return drawnShape(rng, {x, y}, 128 + draw(rng, 512), 32);
        };
    };
    const RipCase cases[] = {
        {"the benchmark's rip of a town", town(0, {26624, 16384}), 0x87973cf1d37ad68e, 1027},
        {"a dressed town", town(5, {18432, 6144}), 0x53497ee9f9d4665d, 1027},
        {"rooms 1", rooms(1), 0x75bbfba393ed6570, 11},
        {"rooms 2", rooms(2), 0x278a497f76891ee0, 12},
        {"rooms 3", rooms(3), 0x32d3b50d0bcb03d0, 12},
        {"rooms 4", rooms(4), 0xb25b5ee2e82cb625, 11},
        {"rooms 5", rooms(5), 0x4453d1867a859fd, 11},
        {"rooms 6", rooms(6), 0x35cbe949de982296, 11},
        {"rooms 7", rooms(7), 0x49fd4aca11f8035e, 15},
        {"rooms 8", rooms(8), 0x428384b95a22a150, 10},
        {"random 1", random(1), 0x53cd98ef475d94a8, 8},
        {"random 2", random(2), 0xf139813766e55b43, 2},
        {"random 3", random(3), 0x2bca3f636d4756e1, 10},
        {"random 4", random(4), 0x89a770a486172e42, 3},
        {"random 5", random(5), 0x1f689ddf551ef0e9, 3},
        {"random 6", random(6), 0xee9803bb3b706ec6, 4},
        {"random 7", random(7), 0x15c89b59733e6616, 4},
        {"random 8", random(8), 0x5285a191221db660, 2},
        {"random 9", random(9), 0x4b38bf50819ad2eb, 8},
        {"random 10", random(10), 0x3beab309a710a7f0, 7},
        {"random 11", random(11), 0xd0743362e6339e05, 3},
        {"random 12", random(12), 0xf60f7447570f0889, 3},
    };
    for (const RipCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingRig r;
        MapStore& map = mapOf(r.ed->doc);
        const std::vector<IntPoint> corners = c.build(map, r.ed->settings);
        ripDrawnShape(r, corners);
        const uint64_t hash = contentHash(map) ^ uint64_t(r.ed->random.randomState) << 32 ^
                              uint64_t(r.ed->particles.particleCount);
        EXPECT_EQ(hash, c.hash) << std::hex << hash;
        EXPECT_EQ(map.sectorCount, c.sectors);
        EXPECT_EQ(describeViolations(checkMapInvariants(map)), "");
    }
}

}  // namespace
}  // namespace korvel::test
