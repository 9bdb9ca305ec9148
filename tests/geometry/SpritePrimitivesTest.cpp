#include "geometry/SpritePrimitives.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "map/KeptLayout.h"
#include "map/SettledSectors.h"
#include "support/GridMaps.h"
#include "support/MapTestFixture.h"
#include "support/RandomMaps.h"

namespace korvel::test {
namespace {

using SpritePrimitivesTest = MapTest;

TEST_F(SpritePrimitivesTest, CreateSpriteTakesTheFloorOfTheSectorAtItsPlace) {
    build.addRoom(0, 0, 100, 100);
    build.addRoom(200, 0, 300, 100);
    build.link();
    map.sectors[1].floorz = 4096;
    map.sectors[0].floorz = 512;
    map.mostUsedSpriteTile = 909;
    ASSERT_EQ(createSprite(map, m.events, 250, 50, false), std::optional<int32_t>(0));
    const SpriteRecord& sp = map.sprites[0];
    EXPECT_EQ(sp.sectnum, 1);
    EXPECT_EQ(sp.z, 4096);
    EXPECT_EQ(sp.picnum, 909);
    EXPECT_EQ(sp.ang, 1536);
    EXPECT_EQ(sp.xrepeat, 32);
    EXPECT_EQ(sp.owner, -1);
    EXPECT_EQ(sp.extra, -1);
    // Marking the map modified and offering undo are the business of the command's edit.
    EXPECT_EQ(map.mapModified, MapModifiedState::Unmodified);
    EXPECT_EQ(map.undoState, UndoState::Nothing);

    // Outside every sector: sector 0 and its floor there.
    ASSERT_EQ(createSprite(map, m.events, 150, 50, false), std::optional<int32_t>(1));
    EXPECT_EQ(map.sprites[1].sectnum, 0);
    EXPECT_EQ(map.sprites[1].z, 512);
    expectValid();
}

TEST_F(SpritePrimitivesTest, CreateSpriteOnAMapWithoutSectorsHasNoSector) {
    ASSERT_TRUE(createSprite(map, m.events, 10, 10, false));
    EXPECT_EQ(map.sprites[0].sectnum, -1);
    EXPECT_EQ(map.sprites[0].z, 0);
    expectValid();
}

TEST_F(SpritePrimitivesTest, StackCountsFollowNewSpritesWhenNumbersAreShown) {
    build.addRoom(0, 0, 100, 100);
    build.link();
    map.spriteStacksValid = 1;
    createSprite(map, m.events, 10, 10, true);
    createSprite(map, m.events, 10, 10, true);
    createSprite(map, m.events, 20, 10, true);
    EXPECT_EQ(map.spriteStackCount[0], 0);
    EXPECT_EQ(map.spriteStackCount[1], 2);
    EXPECT_EQ(map.spriteStackCount[2], 1);
    EXPECT_EQ(map.spriteStacksValid, 1);
    createSprite(map, m.events, 20, 10, false);
    EXPECT_EQ(map.spriteStacksValid, 0);
}

TEST_F(SpritePrimitivesTest, The16385thSpriteIsRefusedUnchanged) {
    buildSplitRoomGrid(map, 64, 64, 4);
    ASSERT_EQ(map.spriteCount, kMaxSprites);
    const MapStore before = map;
    EXPECT_EQ(createSprite(map, m.events, 10, 10, true), std::nullopt);
    EXPECT_EQ(snapshotDifference(before, map), "");
    EXPECT_EQ(m.events.statusNumbers(), std::vector<int32_t>{kMsgNoRoomForSprites});
}

TEST_F(SpritePrimitivesTest, OverlappingSectorsPickedByOrderAndHeight) {
    build.addRoom(0, 0, 100, 100);      // 0
    build.addRoom(-50, -50, 150, 150);  // 1, overlaps 0
    build.addRoom(500, 0, 600, 100);    // 2, where the sprite's sector says it is
    map.sectors[1].ceilingz = -100;
    map.sectors[1].floorz = 100;
    const int32_t k = build.addSprite(50, 50, 50, 2);
    struct Case {
        int32_t z;
        bool fresh;
        int32_t want;
    } cases[] = {{50, true, 1}, {50, false, 1}, {-5000, false, 0}, {-5000, true, 1}};
    for (const auto& c : cases) {
        map.sprites[k].sectnum = 2;
        map.sprites[k].z = c.z;
        if (c.fresh)
            updateNewSpriteSectnum(map, k);
        else
            updateSpriteSectnum(map, k);
        EXPECT_EQ(map.sprites[k].sectnum, c.want) << c.z << (c.fresh ? " new" : "");
    }
    // A sprite inside its own sector keeps it; a hidden sector is not searched.
    map.sprites[k].sectnum = 0;
    updateSpriteSectnum(map, k);
    EXPECT_EQ(map.sprites[k].sectnum, 0);
    map.sectorIgnored[1] = 2;
    map.sprites[k].sectnum = 2;
    updateNewSpriteSectnum(map, k);
    EXPECT_EQ(map.sprites[k].sectnum, 0);
}

TEST_F(SpritePrimitivesTest, StartPositionSearchesHiddenSectorsToo) {
    build.addRoom(0, 0, 100, 100);
    build.addRoom(200, 0, 300, 100);
    map.sectorIgnored[1] = 2;
    map.startX = 250;
    map.startY = 50;
    updateStartPosSectnum(map);
    EXPECT_EQ(map.startSector, 1);
    EXPECT_EQ(map.mapModified, MapModifiedState::Unmodified) << "the edit's business";
    map.startX = 150;
    updateStartPosSectnum(map);
    EXPECT_EQ(map.startSector, 0);
}

// Sprites placed together go where one search each would put them, through the settled sectors'
// tables and the newer sectors after them: rooms, a hole with its island, copies of some rooms'
// outer loops, settled and newer (the rip's copies of a deleted room), sloped floors, a hidden
// room, and sprites on corners, on walls and beside them, outside every sector, above the
// ceilings and on the floors, with sectors of every kind.
TEST(SpritePlacement, SpritesPlacedTogetherGoWhereOneSearchEachPutsThem) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        auto one = std::make_unique<MapStore>();
        MapStore& map = *one;
        std::mt19937 rng(seed);
        const auto draw = [&](int32_t n) { return int32_t(rng() % uint32_t(n)); };
        buildRandomMap(map, rng);
        MapBuilder b(map);
        // A copy of a room's first loop, with the room's heights.
        const auto copyRoom = [&] {
            const int32_t s = draw(map.sectorCount);
            std::vector<IntPoint> outer;
            for (int32_t w = map.sectors[s].wallptr;
                 w == map.sectors[s].wallptr || map.walls[w - 1].point2 == w; ++w)
                outer.push_back({map.walls[w].x, map.walls[w].y});
            const int32_t c = b.addSector(outer);
            const SectorRecord ranges = map.sectors[c];
            map.sectors[c] = map.sectors[s];
            map.sectors[c].wallptr = ranges.wallptr;
            map.sectors[c].wallnum = ranges.wallnum;
        };
        copyRoom();
        b.link();
        for (int32_t s = 0; s < map.sectorCount; s += 3) {
            map.sectors[s].floorstat = kSurfaceSloped;
            map.sectors[s].floorheinum = int16_t(draw(1024) - 512);
        }
        map.sectorIgnored[draw(map.sectorCount)] = uint8_t(HiddenState::Hidden);
        const KeptLayout layout(map);
        const SettledSectors settled(map);
        ASSERT_EQ(settledSectorsOf(map), &settled);
        copyRoom();
        copyRoom();
        std::vector<int32_t> placed;
        for (int32_t w = 0; w < map.wallCount; ++w) {
            const WallRecord& a = map.walls[w];
            const WallRecord& e = map.walls[a.point2];
            const IntPoint at[] = {{a.x, a.y},
                                   {(a.x + e.x) / 2, (a.y + e.y) / 2},
                                   {a.x + draw(64) - 32, a.y + draw(64) - 32}};
            for (const IntPoint p : at) {
                const int32_t s = draw(map.sectorCount + 2) - 1;
                const int32_t z =
                    draw(2) ? draw(120000) - 80000 : map.sectors[std::max(s, 0)].floorz;
                placed.push_back(b.addSprite(p.x, p.y, z, s));
            }
        }
        auto each = std::make_unique<MapStore>(map);
        updateSpriteSectnums(map, placed);
        const SectorSearch search(*each);
        for (const int32_t k : placed) updateSpriteSectnum(*each, search, k);
        for (const int32_t k : placed)
            ASSERT_EQ(map.sprites[k].sectnum, each->sprites[k].sectnum) << "sprite " << k;
    }
}

}  // namespace
}  // namespace korvel::test
