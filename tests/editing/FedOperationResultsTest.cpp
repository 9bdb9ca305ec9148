// The operations that build their sectors through the polygon tool's feed (the rips, the
// boolean operations, the linear cutter), run as the user runs them on rooms laid side by side:
// the map each leaves, held by a hash of its saved bytes and of its selection and hidden
// flags, so that a change in how the feed brackets its writes cannot change a result. The rip
// of a drawn shape without a target, on a town the size of the largest maps and on small maps
// of every kind of room, dressed with hidden sectors, selections, sprites on and off their
// walls: everything an edit can change, held by a hash; what it made of the sectors it cut, its
// parts keeping their walls where the cut did not reach and covering their room; and every
// other sector, its walls and sprites as they were but for its links and the walls split where
// a part's corner lies inside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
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
#include "support/RipChecks.h"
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

// A sector with `walls` corners round a circle about the rooms, which it holds: a rip of a room
// cuts it too, and finds no room for its two copies.
void addPolygonRoundRooms(MapStore& map, int32_t walls) {
    std::vector<IntPoint> ring;
    for (int32_t i = 0; i < walls; ++i) {
        const double t = 2 * M_PI * i / walls;
        ring.push_back({int32_t(std::lround(90000 * std::sin(t))),
                        -int32_t(std::lround(90000 * std::cos(t)))});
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
         0x45af4d6825c4e637, 29, "1522:2"},
        {15, 10, "rip command, one room among 150",
         [&](Rig& r) {
             r.select(82);
             ripCommand(*r.ed);
         },
         0x7c6c336aedb8a4ed, 149, "1522:2"},
        {kCols, kRows, "rip command, a shape across rooms, one room hidden",
         [&](Rig& r) {
             r.select(r.addShape());
             r.map.sectorIgnored[0] = uint8_t(HiddenState::Hidden);
             ripCommand(*r.ed);
         },
         0x3f3873cbdde1f004, 34, "1519:30"},
        {3, 2, "rip command refused: no room for the copies of a sector it cuts",
         [&](Rig& r) {
             addPolygonRoundRooms(r.map, 11000);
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
         0xadcd1fc6acf809c9, 31, "1519:30"},
        {kCols, kRows, "drawn shape, ripped out of every room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Rip, -2);
             r.drawShape();
         },
         0x1d37aa267da5c9f6, 34, "1519:30"},
        {kCols, kRows, "linear cut across a row of rooms",
         [&](Rig& r) {
             startLinearCutTool(*r.ed);
             r.at(-100, 2 * R + 500);
             pressLinearCutTool(*r.ed);
             r.at(kCols * R + 100, 2 * R + 700);
             pressLinearCutTool(*r.ed);
         },
         0x707d9288b7e50059, 36, "720:12"},
        // Each part such a feed made was an edit of its own, whose check refused the part of
        // room 17 inside the shape for the thin wall it carries from the room. The rip makes its
        // parts in a map of its own: it makes what it makes through the editor's feed, the last
        // word its parts' own.
        {kCols, kRows, "multi-sector rip through a feed that knows no edit",
         [&](Rig& r) {
             r.addShape();
             DrawingToolFeed feed(drawingSceneOf(*r.ed));
             multiSectorRip(r.map, r.ed->doc.events(), feed);
         },
         0x442bce96caa0370e, 34, "718:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r(c.cols, c.rows);
        c.run(r);
        EXPECT_EQ(mapHash(r.map), c.hash == kAsItWas ? r.before : c.hash)
            << std::hex << mapHash(r.map);
        EXPECT_EQ(r.map.sectorCount, c.sectors);
        EXPECT_EQ(r.status(), c.status);
        EXPECT_EQ(describeViolations(checkMapInvariants(r.map)), "");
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
    // partsDigest of what the rip made of the sectors it cut, taken when the parts first kept
    // their room's walls' looks and planes.
    uint64_t parts;
};

// What a rip made of the sectors it cut, whatever their numbers and order: each part by its
// sector's fields and its walls' in block order, a link only as linked or not; the parts'
// hashes sorted, then hashed.
uint64_t partsDigest(const MapStore& map, const std::vector<int32_t>& parts) {
    std::vector<uint64_t> each;
    for (const int32_t s : parts) {
        Fnv1a f;
        SectorRecord sec = map.sectors[s];
        const int32_t first = sec.wallptr;
        sec.wallptr = 0;
        f.bytes(&sec, sizeof sec);
        for (int32_t w = first; w < first + sec.wallnum; ++w) {
            WallRecord r = map.walls[w];
            r.point2 = int16_t(r.point2 - first);
            r.nextwall = r.nextwall >= 0 ? 0 : -1;
            r.nextsector = r.nextsector >= 0 ? 0 : -1;
            f.bytes(&r, sizeof r);
        }
        each.push_back(f.h);
    }
    std::sort(each.begin(), each.end());
    Fnv1a all;
    for (const uint64_t h : each) all.add(h);
    return all.h;
}

TEST(FedOperationResults, TheRipWithoutTargetChangesOnlyWhatItCuts) {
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
        {"the benchmark's rip of a town", town(0, {26624, 16384}), 0xfacf3f0b340c0a5f, 1027, 0xa9cf877a590868ea},
        {"a dressed town", town(5, {18432, 6144}), 0xe9a2292c6295679e, 1027, 0xf820e4751c02f3fa},
        {"rooms 1", rooms(1), 0x255be3f467c52665, 11, 0x761da45d5fbd5efb},
        {"rooms 2", rooms(2), 0xe47049b8c60bf27b, 12, 0xc9d63b02fcdd21a9},
        {"rooms 3", rooms(3), 0xe88c11f262131824, 12, 0xefe19d33cbf8ffbf},
        {"rooms 4", rooms(4), 0x3fd46bce43b1d37f, 11, 0xfcbae2aff1267dc5},
        {"rooms 5", rooms(5), 0xad6874a802cbfcbf, 11, 0x3f386147bb702caa},
        {"rooms 6", rooms(6), 0x1b45a654c0c94534, 11, 0x2f823a56f3e81912},
        {"rooms 7", rooms(7), 0x3f55a6b259e1535b, 15, 0xae24c8bc35253cf},
        {"rooms 8", rooms(8), 0xc2474c54c0560e0d, 10, 0x4c993ea60dfb733d},
        {"random 1", random(1), 0x2a728d71e740e58e, 8, 0x14650fb0739d0383},
        {"random 2", random(2), 0x4d68a70004203b99, 2, 0x14650fb0739d0383},
        {"random 3", random(3), 0x74c61a938e4b82b8, 10, 0x47f901602cd0a69},
        {"random 4", random(4), 0x65fdecf546a88c5a, 3, 0xb82e0f4d0c8ae35f},
        {"random 5", random(5), 0x9d13853ac98d7ddb, 3, 0x14650fb0739d0383},
        {"random 6", random(6), 0x488392cf4bef942a, 4, 0x14650fb0739d0383},
        {"random 7", random(7), 0x1681a6af54f2306, 4, 0x15107553f98ac9f0},
        {"random 8", random(8), 0xd55ddcc1a6d8346e, 2, 0x14650fb0739d0383},
        {"random 9", random(9), 0x99002baa59e76662, 8, 0xf3101ea1cfbdb35a},
        {"random 10", random(10), 0x10a8a02a034c59, 7, 0x3481f690c6c7115a},
        {"random 11", random(11), 0xea96ef143558c7d4, 3, 0x55a850f0975da5d7},
        {"random 12", random(12), 0x4d83c4ae5920d546, 3, 0x14650fb0739d0383},
    };
    for (const RipCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingRig r;
        MapStore& map = mapOf(r.ed->doc);
        const std::vector<IntPoint> corners = c.build(map, r.ed->settings);
        auto before = std::make_unique<MapStore>();
        static_cast<MapContent&>(*before) = map;
        const std::vector<int32_t> cut = sectorsCut(map, corners);
        ripDrawnShape(r, corners);
        const uint64_t hash = contentHash(map) ^ uint64_t(r.ed->random.randomState) << 32 ^
                              uint64_t(r.ed->particles.particleCount);
        EXPECT_EQ(hash, c.hash) << std::hex << hash;
        EXPECT_EQ(map.sectorCount, c.sectors);
        EXPECT_EQ(describeViolations(checkMapInvariants(map)), "");
        const uint64_t parts = partsDigest(map, partsLeft(map, cut, before->sectorCount));
        EXPECT_EQ(parts, c.parts) << std::hex << parts;
        EXPECT_EQ(untouchedChanges(*before, map, cut, INT32_MAX), "");
        EXPECT_EQ(keptWallChanges(*before, map, cut, partsLeft(map, cut, before->sectorCount)), "");
        EXPECT_EQ(groundLost(*before, map, cut, 32), "");
    }
}

// On a map shaped as the largest user maps, with thin walls turning straight back and textures
// stretched along walls in its far rooms: the rip of a drawn shape and the rip of its largest
// hall change nothing of the sectors they do not reach, and make of those they cut what the rip
// makes (held by partsDigest of the parts); the hall overlaps no other room, and its rip only
// takes it out.
TEST(FedOperationResults, TheRipsOfTheHallTownChangeOnlyWhatTheyCut) {
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room ? "the largest hall" : "a drawn shape");
        DrawingRig r;
        MapStore& map = mapOf(r.ed->doc);
        const RealShapedHallTown town = buildRealShapedHallTown(map);
        auto before = std::make_unique<MapStore>();
        static_cast<MapContent&>(*before) = map;
        std::vector<int32_t> cut, parts;
        if (room) {
            cut = sectorsCutByRoom(map, town.largestRoom);
            map.sectorSelected[town.largestRoom] = 1;
            map.selectedSectorCount = 1;
            runWhereItsRowWorks(*r.ed, CommandId::UiRipFirstSelectedSector);
            parts = partsLeftByRoom(map, cut, town.largestRoom, before->sectorCount);
        } else {
            cut = sectorsCut(map, town.rippedShape);
            ripDrawnShape(r, town.rippedShape);
            parts = partsLeft(map, cut, before->sectorCount);
        }
        EXPECT_EQ(describeViolations(checkMapInvariants(map)), "");
        const uint64_t digest = partsDigest(map, parts);
        EXPECT_EQ(digest, room ? 0x14650fb0739d0383ULL : 0x4c4c70fc9ee38d05ULL) << std::hex << digest;
        EXPECT_EQ(untouchedChanges(*before, map, cut, room ? town.largestRoom : INT32_MAX), "");
        EXPECT_EQ(keptWallChanges(*before, map, cut, parts), "");
        EXPECT_EQ(groundLost(*before, map, cut, 64), "");
        // The hall overlaps no other room: its rip only takes it out.
        EXPECT_EQ(cut.size() > 3u, !room);
    }
}

}  // namespace
}  // namespace korvel::test
