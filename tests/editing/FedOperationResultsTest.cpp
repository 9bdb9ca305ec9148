// The operations that build their sectors through the polygon tool's feed (the rips, the
// boolean operations, the linear cutter), run as the user runs them on rooms laid side by side:
// the map each leaves, held by a hash of its saved bytes and of its selection and hidden
// flags, so that a change in how the feed brackets its writes cannot change a result. The rip
// of a drawn shape without a target, on a town the size of the largest maps and on small maps
// of every kind of room, dressed with hidden sectors, selections, sprites on and off their
// walls: everything an edit can change, held by a hash; what it made of the sectors it cut, held
// as the rip always made it; and every other sector, its walls and sprites as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/LinearCutTool.h"
#include "geometry/SectorRips.h"
#include "map/MapFile.h"
#include "map/SectorOverlap.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/RandomMaps.h"
#include "support/RealShapedMaps.h"
#include "support/RowHandler.h"
#include "geometry/SectorOrder.h"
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
         0x5b15ac31f2aeb9d9, 29, "1522:2"},
        {15, 10, "rip command, one room among 150",
         [&](Rig& r) {
             r.select(82);
             ripCommand(*r.ed);
         },
         0x633029e4f5c4e35d, 149, "1522:2"},
        {kCols, kRows, "rip command, a shape across rooms, one room hidden",
         [&](Rig& r) {
             r.select(r.addShape());
             r.map.sectorIgnored[0] = uint8_t(HiddenState::Hidden);
             ripCommand(*r.ed);
         },
         0x1e690d0c312d586a, 34, "1519:30"},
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
         0x3041fc8909d1aa27, 31, "1519:30"},
        {kCols, kRows, "drawn shape, ripped out of every room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Rip, -2);
             r.drawShape();
         },
         0xd4018cca27988ab8, 34, "1519:30"},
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
         0x6ac40ce5c4d584ff, 33, "718:"},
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
    // partsDigest of what the rip made of the sectors it cut: what the rip always made of them,
    // but that a part along a wall a sector it did not cut has one-sided on purpose, or along a
    // hidden sector, keeps the link the cut sector had (the towns, random 3).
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

// The shown sectors a cutter with these corners meets, as the map stands without it.
std::vector<int32_t> sectorsCut(const MapStore& map, const std::vector<IntPoint>& cutter) {
    auto with = std::make_unique<MapStore>();
    static_cast<MapContent&>(*with) = map;
    const int32_t k = MapBuilder(*with).addSector(cutter);
    updateWallSectnums(*with);
    std::vector<int32_t> cut;
    const std::vector<int32_t> meeting = sectorsMeeting(*with, k).value();
    for (const int32_t s : meeting)
        if (with->sectorIgnored[s] == uint8_t(HiddenState::Shown)) cut.push_back(s);
    return cut;
}

// The parts of the cut sectors in the map the rip left: each first part in its sector's place,
// the others after the sectors the map had before the cutter.
std::vector<int32_t> partsLeft(const MapStore& map, const std::vector<int32_t>& cut, int32_t kept) {
    std::vector<int32_t> parts = cut;
    for (int32_t s = kept; s < map.sectorCount; ++s) parts.push_back(s);
    return parts;
}

// What the rip changed of the sectors it did not cut, as text (empty when nothing): each keeps
// its number (less one above `removed`, the cutter's place before the rip), its fields and
// flags, its walls with theirs, every link to the same wall of the same sector, or to a part
// along the same two points; and the sprites standing in them stay as they were.
std::string untouchedChanges(const MapStore& before, const MapStore& after,
                             const std::vector<int32_t>& cut, int32_t removed) {
    std::ostringstream out;
    std::vector<uint8_t> isCut(size_t(before.sectorCount), 0);
    for (const int32_t s : cut) isCut[size_t(s)] = 1;
    const auto to = [&](int32_t s) { return s > removed ? s - 1 : s; };
    const auto sameBytes = [](const auto& a, const auto& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    for (int32_t s = 0; s < before.sectorCount; ++s) {
        if (isCut[size_t(s)] || s == removed) continue;
        const int32_t t = to(s);
        SectorRecord a = before.sectors[s], b = after.sectors[t];
        const int32_t pa = a.wallptr, pb = b.wallptr;
        a.wallptr = b.wallptr = 0;
        if (!sameBytes(a, b) || before.sectorSelected[s] != after.sectorSelected[t] ||
            before.sectorIgnored[s] != after.sectorIgnored[t]) {
            out << "sector " << s << " changed; ";
            continue;
        }
        for (int32_t k = 0; k < a.wallnum; ++k) {
            WallRecord wa = before.walls[pa + k], wb = after.walls[pb + k];
            const bool same = wa.point2 - pa == wb.point2 - pb &&
                              before.wallSelected[pa + k] == after.wallSelected[pb + k] &&
                              before.vertexSelected[pa + k] == after.vertexSelected[pb + k] &&
                              before.wallIgnored[pa + k] == after.wallIgnored[pb + k];
            const int32_t ta = wa.nextwall, tb = wb.nextwall, na = wa.nextsector;
            bool linked = true;
            if (ta < 0 || na < 0) {
                linked = tb < 0;
            } else if (!isCut[size_t(na)] && na != removed) {
                linked = wb.nextsector == to(na) &&
                         tb - after.sectors[to(na)].wallptr == ta - before.sectors[na].wallptr;
            } else if (tb >= 0) {
                // A part's wall along the same two points, the other way.
                const WallRecord& twin = after.walls[tb];
                linked = twin.x == after.walls[wb.point2].x && twin.y == after.walls[wb.point2].y &&
                         after.walls[twin.point2].x == wb.x && after.walls[twin.point2].y == wb.y;
            }
            wa.point2 = wb.point2 = wa.nextwall = wb.nextwall = wa.nextsector = wb.nextsector = 0;
            if (!same || !linked || !sameBytes(wa, wb))
                out << "wall " << k << " of sector " << s << (linked ? "" : " (link)") << "; ";
        }
    }
    for (int32_t k = 0; k < before.spriteCount; ++k) {
        SpriteRecord a = before.sprites[k], b = after.sprites[k];
        if (a.sectnum < 0 || a.sectnum >= before.sectorCount || isCut[size_t(a.sectnum)] ||
            a.sectnum == removed)
            continue;
        if (b.sectnum != to(a.sectnum)) out << "sprite " << k << " moved to another sector; ";
        a.sectnum = b.sectnum = 0;
        if (!sameBytes(a, b)) out << "sprite " << k << " changed; ";
    }
    return out.str();
}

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
        {"the benchmark's rip of a town", town(0, {26624, 16384}), 0xb9aa0fc9ab4a81ba, 1027, 0x783401b2b9958db5},
        {"a dressed town", town(5, {18432, 6144}), 0x8865c6252cdb5e67, 1027, 0x7343864bcc41e067},
        {"rooms 1", rooms(1), 0x78f40abb8b18dd89, 11, 0x3af98905496809b3},
        {"rooms 2", rooms(2), 0x61625850aec9e9e6, 12, 0xbd23b35c6d9e512},
        {"rooms 3", rooms(3), 0x83285b54cac5878d, 12, 0x42b0eca915582ccb},
        {"rooms 4", rooms(4), 0xfebee2e70f7e1d5e, 11, 0x202d989a1a37defb},
        {"rooms 5", rooms(5), 0x81934de7c4b7667e, 11, 0x9e207081ad59b2f5},
        {"rooms 6", rooms(6), 0x5262365c3fabe773, 11, 0x788e431aef99343e},
        {"rooms 7", rooms(7), 0x203f5ac5f5b7b037, 15, 0x44a9c27e11e09cb},
        {"rooms 8", rooms(8), 0x70871ca8534af9bc, 10, 0x924060f8352f6527},
        {"random 1", random(1), 0x2a728d71e740e58e, 8, 0x14650fb0739d0383},
        {"random 2", random(2), 0x4d68a70004203b99, 2, 0x14650fb0739d0383},
        {"random 3", random(3), 0xa92f21f0e389ffe2, 10, 0xccdd1680b8e3ecfc},
        {"random 4", random(4), 0x90864a403b1ad01c, 3, 0x2e75eb59c8737c05},
        {"random 5", random(5), 0x9d13853ac98d7ddb, 3, 0x14650fb0739d0383},
        {"random 6", random(6), 0x488392cf4bef942a, 4, 0x14650fb0739d0383},
        {"random 7", random(7), 0x6ad2c9931fbdf1d0, 4, 0x19efd083b24121f1},
        {"random 8", random(8), 0xd55ddcc1a6d8346e, 2, 0x14650fb0739d0383},
        {"random 9", random(9), 0xaff46387f09d7740, 8, 0x4bd49e2e43261f48},
        {"random 10", random(10), 0xb57a2cd248fc65bc, 7, 0x55b85928f563e04f},
        {"random 11", random(11), 0xfb18a22a9952ad7c, 3, 0x27faf75712a98ab1},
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
    }
}

// The sectors the rip of selected room r cuts, by their numbers before it: the command moves the
// room to the end first, and the others after it down one place.
std::vector<int32_t> sectorsCutByRoom(const MapStore& map, int32_t r) {
    auto moved = std::make_unique<MapStore>();
    static_cast<MapContent&>(*moved) = map;
    SilentMapEvents quiet;
    const int32_t last = moved->sectorCount - 1;
    EXPECT_TRUE(moveSectorSp(*moved, quiet, r, last));
    std::vector<int32_t> cut;
    const std::vector<int32_t> meeting = sectorsMeeting(*moved, last).value();
    for (const int32_t s : meeting)
        if (moved->sectorIgnored[s] == uint8_t(HiddenState::Shown)) cut.push_back(s >= r ? s + 1 : s);
    return cut;
}

// The first part of each cut sector takes its place (its number one lower above the ripped room,
// which goes), the others follow the sectors that stay.
std::vector<int32_t> partsLeftByRoom(const MapStore& map, const std::vector<int32_t>& cut,
                                     int32_t r, int32_t sectorsBefore) {
    std::vector<int32_t> parts;
    for (const int32_t s : cut) parts.push_back(s > r ? s - 1 : s);
    for (int32_t s = sectorsBefore - 1; s < map.sectorCount; ++s) parts.push_back(s);
    return parts;
}

// On a map shaped as the largest user maps, with thin walls turning straight back and textures
// stretched along walls in its far rooms: the rip of a drawn shape and the rip of its largest
// hall change nothing of the sectors they do not reach, and make of those they cut what the rip
// always made (held by partsDigest of the parts, taken before the rip left the rest alone).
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
        EXPECT_EQ(digest, room ? 0xf2ab55f0147e40c9ULL : 0x34b33e8d45e05075ULL) << std::hex << digest;
        EXPECT_EQ(untouchedChanges(*before, map, cut, room ? town.largestRoom : INT32_MAX), "");
        EXPECT_GT(cut.size(), 3u);
    }
}

}  // namespace
}  // namespace korvel::test
