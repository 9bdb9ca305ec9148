// The transforms that turn sectors inside out and put their loops back (the mirror across a line,
// the flips, a warp whose figure is mirrored) relink every wall they moved: on maps shaped as
// users shape theirs, with part of the map selected so that links to the rooms left behind break
// and others form, each leaves exactly the map it always left (held by a hash of everything an
// edit can change), however link repair finds the walls; where rooms stand over rooms, the map
// that turning and relinking the sectors one after another leaves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/TransformTools.h"
#include "map/MapFile.h"
#include "support/MapInvariants.h"
#include "support/MapModelOps.h"
#include "support/MapTestFixture.h"
#include "support/RealShapedMaps.h"
#include "support/StackedRooms.h"
#include "support/ThinWallRooms.h"

namespace korvel::test {
namespace {

uint64_t fnv(const std::string& bytes, uint64_t h = 1469598103934665603ULL) {
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// The saved bytes, then the selection and hidden flags and the wall-to-sector table.
uint64_t mapHash(const MapStore& map) {
    uint64_t h = fnv(serializeMap(map));
    std::string flags;
    for (int32_t s = 0; s < map.sectorCount; ++s)
        flags += {char(map.sectorSelected[s]), char(map.sectorIgnored[s])};
    for (int32_t w = 0; w < map.wallCount; ++w)
        flags += {char(map.wallSelected[w]), char(map.vertexSelected[w]), char(map.wallIgnored[w]),
                  char(map.wallSector[w] & 0xff), char(map.wallSector[w] >> 8)};
    for (int32_t k = 0; k < map.spriteCount; ++k) flags += char(map.spriteSelected[k]);
    return fnv(flags, h);
}

struct Case {
    const char* name;
    std::function<void(MapStore&)> build;  // the map, its selection made
};

void selectWhere(MapStore& map, const std::function<bool(int32_t)>& pick) {
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (pick(s)) {
            map.sectorSelected[s] = 1;
            ++map.selectedSectorCount;
        }
}

// Real-shaped rooms, every other one selected in a band, sprites on their walls.
void roomsInABand(MapStore& map, uint32_t seed) {
    const RealShapedMap rooms = buildRealShapedMap(map, 5, 4, seed);
    for (int32_t s = 0; s < rooms.rooms; s += 3) addWallSprites(map, s);
    selectWhere(map, [&](int32_t s) { return s < rooms.rooms && (s % 5 == 1 || s % 5 == 2); });
}

// The town with the sectors of its middle selected and one of them hidden.
void townMiddle(MapStore& map) {
    buildRealShapedTown(map);
    selectWhere(map, [](int32_t s) { return s >= 400 && s < 520; });
    map.sectorIgnored[450] = uint8_t(HiddenState::Hidden);
}

// Thin-wall rooms side by side, all selected but the first column.
void thinWallRooms(MapStore& map) {
    MapBuilder b(map);
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 6; ++c) addThinWallRoom(b, c * kThinWallRoom, r * kThinWallRoom);
    b.link();
    selectWhere(map, [](int32_t s) { return s % 6 != 0; });
}

constexpr IntPoint kSquare[4] = {{-512, -512}, {40000, -512}, {40000, 40000}, {-512, 40000}};
constexpr IntPoint kMirrored[4] = {{40000, -512}, {-512, -512}, {-512, 40000}, {40000, 40000}};

// The transforms that turn the sectors they move inside out.
std::vector<Transform> mirroringTransforms() {
    return {
        {"mirror across a slanted line",
         [](MapStore& m, MapEvents& e) { return mirrorSelSectors(m, e, -1000, 300, 70000, 41000); }},
        {"flip in x",
         [](MapStore& m, MapEvents& e) {
             flipSelSectors(m, e, 0);
             return true;
         }},
        {"flip in y",
         [](MapStore& m, MapEvents& e) {
             flipSelSectors(m, e, 1);
             return true;
         }},
        {"a mirrored warp",
         [](MapStore& m, MapEvents& e) {
             return warpByQuads(m, e, kSquare, kMirrored) == HandleResult::Moved;
         }},
    };
}

// Each transform on each map, in that order, leaves the map whose hash is next in `expected`;
// a `sound` map's wall-to-sector table is built first, and it keeps every rule of a sound map.
void expectEachTransformHashes(const std::vector<Case>& maps, const uint64_t* expected,
                               bool sound) {
    size_t k = 0;
    for (const Case& c : maps)
        for (const Transform& t : mirroringTransforms()) {
            SCOPED_TRACE(std::string(c.name) + ", " + t.name);
            auto model = std::make_unique<MapModel>();
            c.build(model->map);
            if (sound) updateWallSectnums(model->map);
            ASSERT_TRUE(t.run(model->map, model->events));
            const uint64_t hash = mapHash(model->map);
            EXPECT_EQ(hash, expected[k++]) << std::hex << "0x" << hash;
            if (sound) EXPECT_EQ(describeViolations(checkMapInvariants(model->map)), "");
        }
}

TEST(TransformRelink, EachTransformLeavesTheMapItAlwaysLeft) {
    const std::vector<Case> maps = {
        {"rooms 1", [](MapStore& m) { roomsInABand(m, 1); }},
        {"rooms 2", [](MapStore& m) { roomsInABand(m, 2); }},
        {"the town's middle", townMiddle},
        {"thin-wall rooms", thinWallRooms},
    };
    const uint64_t expected[] = {
        0xcf20e3aa6cee32c4, 0xd27b9264d21dd72d, 0x54d8ff4d0c3e6d30, 0x259f5cb81c401667,  // rooms 1
        0xc7a501fedb32fa23, 0xa71bc56d39123ddd, 0xf4a6537f4078d8a6, 0xf4843f970ed04e04,  // rooms 2
        0xb42b8a312892eea9, 0xd385dcb871039bea, 0x4189f646f6059e5e, 0x1d69c499da46c95f,  // the town's middle
        0x4a879d0074caa152, 0x44d372086a74aa73, 0x356877255bdbc86c, 0x3423f6f02d959d8c,  // thin-wall rooms
    };
    expectEachTransformHashes(maps, expected, true);
}

// Where rooms stand over rooms, a turned wall finds walls of both storeys at its points; it takes
// the one it takes when the selected sectors are turned and relinked one after another, in the
// order of their numbers, on a sound map and on a damaged one.
TEST(TransformRelink, OverRoomsOverRoomsEachTransformLinksAsSectorAfterSector) {
    const std::vector<Case> maps = {
        {"two storeys",
         [](MapStore& m) {
             const TwoStoreys storeys = buildTwoStoreys(m, 5, 4, 3);
             selectWhere(m, [&](int32_t s) {
                 const bool lower = s < storeys.upper.first;
                 const Storey& storey = lower ? storeys.lower : storeys.upper;
                 const int32_t room = s - storey.first;
                 return room < storey.rooms && (lower ? room % 5 != 0 : room % 5 > 1);
             });
         }},
        {"a damaged two-storey map",
         [](MapStore& m) {
             buildDamagedStoreys(m);
             selectWhere(m, [](int32_t s) { return s % 6 != 3; });
         }},
    };
    const uint64_t expected[] = {
        0x13b00a8ea735678c, 0x53f04cebe0049eda, 0xcd20c89096cc8b7e, 0x98a7cdab21258b24,  // two storeys
        0x27f2a29811df56b9, 0x2a2c2849463634a9, 0x0d4a81955e43e9a9, 0xe0eb29010d5404b9,  // damaged
    };
    expectEachTransformHashes(maps, expected, false);
}

}  // namespace
}  // namespace korvel::test
