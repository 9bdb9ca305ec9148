#include "geometry/MapMerge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/NativeFileSystem.h"
#include "support/GridMaps.h"
#include "support/MapTestFixture.h"
#include "support/TempFolder.h"

namespace korvel::test {
namespace {

class MapMergeTest : public MapTest {
protected:
    TempFolder tmp;
    NativeFileSystem fs;
    MapFileState file;

    MapLoadResult merge(const std::string& image) {
        const std::string path = tmp.write("merged.map", image);
        return insertMapFile(map, m.clip, m.undo, file, fs, m.events, path);
    }
};

// A file at every capacity whose sprites all lost their sectors. Each sprite is tried only
// against the sound sectors whose boxes hold it, so even ranges that each claim every wall
// cost no more than a sound map: a sprite finds its room, or gets sector 0 where no sound
// sector holds it. (How long this takes is measured by the merge benchmarks.)
TEST_F(MapMergeTest, SpritesOfAFullFileFindTheirSectorsHoweverItsRangesAreDamaged) {
    struct Case {
        const char* what;
        void (*damage)(MapStore&);
        bool roomsSound;
    } const cases[] = {
        {"sound rooms", [](MapStore&) {}, true},
        {"every sector claims every wall",
         [](MapStore& s) {
             for (int32_t i = 0; i < s.sectorCount; ++i) {
                 s.sectors[i].wallptr = 0;
                 s.sectors[i].wallnum = 32767;
             }
         },
         false},
    };
    for (const Case& c : cases) {
        auto source = std::make_unique<MapStore>();
        buildSplitRoomGrid(*source, 64, 64, 4);
        ASSERT_EQ(source->spriteCount, kMaxSprites);
        std::vector<int16_t> rooms;
        for (int32_t k = 0; k < source->spriteCount; ++k) {
            rooms.push_back(source->sprites[k].sectnum);
            source->sprites[k].sectnum = -1;
        }
        c.damage(*source);
        map.sectorCount = map.wallCount = map.spriteCount = 0;

        const MapLoadResult r = merge(serializeMap(*source));
        ASSERT_TRUE(r.loaded) << c.what;
        ASSERT_EQ(map.spriteCount, kMaxSprites) << c.what;
        ASSERT_EQ(map.sectorCount, kMaxSectors) << c.what;
        int32_t wrong = 0;
        for (int32_t k = 0; k < map.spriteCount; ++k)
            wrong += map.sprites[k].sectnum != (c.roomsSound ? rooms[size_t(k)] : 0) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << c.what;
        if (c.roomsSound) expectValid();
    }
}

// The merged file brings its own sectors; a sprite that no sector holds takes sector 0, as any
// sprite placed in the open does. Damaged sectors hold no sprite.
TEST_F(MapMergeTest, AMergedSpriteInNoSoundSectorTakesSectorZero) {
    auto source = std::make_unique<MapStore>();
    MapBuilder b(*source);
    b.addRoom(1000, 0, 1100, 100);   // sound
    b.addRoom(2000, 0, 2100, 100);   // its ring is broken below
    b.addSprite(1050, 50, 0, -1);    // in the sound room
    b.addSprite(5000, 5000, 0, -1);  // in no room
    b.addSprite(2050, 50, 0, -1);    // in the broken one
    b.link();
    source->walls[6].point2 = 4;  // the second room's loop closes after three of its four walls

    build.addRoom(0, 0, 100, 100);
    build.link();
    ASSERT_TRUE(merge(serializeMap(*source)).loaded);
    ASSERT_EQ(map.spriteCount, 3);
    EXPECT_EQ(map.sprites[0].sectnum, 1);
    EXPECT_EQ(map.sprites[1].sectnum, 0);
    EXPECT_EQ(map.sprites[2].sectnum, 0);
}

// Relinking a merged file removes its walls of no length, and with them sectors left with two
// walls. A damaged range of the file (an empty sector listed after others) must not slide onto
// the map's own walls when the sectors before it lose theirs: the map merged into keeps every
// wall whatever the file held.
TEST_F(MapMergeTest, RemovalsInADamagedFileLeaveTheMapsOwnWalls) {
    auto source = std::make_unique<MapStore>();
    MapBuilder b(*source);
    b.addRoom(1000, 0, 1100, 100);                            // walls 0..3
    b.addSector({{2000, 0}, {2100, 0}, {2100, 0}});           // walls 4..6, one of no length
    b.addRoom(3000, 0, 3100, 100);                            // walls 7..10
    source->sectors[source->sectorCount++] = SectorRecord{};  // no walls, listed after them
    b.addSector({{4000, 0}, {4100, 0}, {4100, 0}});           // walls 11..13, one of no length
    b.link();

    build.addRoom(0, 0, 100, 100);
    build.addSprite(50, 50, 0, 0);
    build.link();
    const auto before = std::make_unique<MapStore>(map);
    ASSERT_TRUE(merge(serializeMap(*source)).loaded);
    ASSERT_GE(map.wallCount, before->wallCount);
    for (int32_t w = 0; w < before->wallCount; ++w) {
        EXPECT_EQ(map.walls[w].x, before->walls[w].x) << w;
        EXPECT_EQ(map.walls[w].y, before->walls[w].y) << w;
        EXPECT_EQ(map.walls[w].point2, before->walls[w].point2) << w;
    }
    EXPECT_EQ(std::memcmp(&map.sectors[0], &before->sectors[0], sizeof(SectorRecord)), 0);
    EXPECT_EQ(std::memcmp(&map.sprites[0], &before->sprites[0], sizeof(SpriteRecord)), 0);
    for (int32_t s = 1; s < map.sectorCount; ++s)
        EXPECT_GE(map.sectors[s].wallptr, before->wallCount) << s;
}

// A file whose sectors have no wall of any length adds nothing: those sectors and their sprites
// are left out, the status line says how many, and none of the map's own walls goes with them,
// not even its walls of no length at the same places. Sectors of the file that have length are
// merged, their links to what was left out cut.
TEST_F(MapMergeTest, SectorsWithoutLengthAreLeftOutAndTheMapKeepsItsWalls) {
    for (const bool atOnePoint : {false, true}) {
        SCOPED_TRACE(atOnePoint ? "every wall at one point" : "every wall leading to itself");
        auto degenerate = std::make_unique<MapStore>();
        buildSplitRoomGrid(*degenerate, 4, 3, 2);
        for (int32_t w = 0; w < degenerate->wallCount; ++w) {
            if (atOnePoint)
                degenerate->walls[w].x = degenerate->walls[w].y = 0;
            else
                degenerate->walls[w].point2 = int16_t(w);
        }
        map = *degenerate;  // merged into itself
        m.events.clear();
        ASSERT_TRUE(merge(serializeMap(*degenerate)).loaded);
        EXPECT_EQ(map.sectorCount, degenerate->sectorCount);
        EXPECT_EQ(map.wallCount, degenerate->wallCount);
        EXPECT_EQ(map.spriteCount, degenerate->spriteCount);
        EXPECT_EQ(std::memcmp(map.walls.data(), degenerate->walls.data(),
                              sizeof(WallRecord) * size_t(map.wallCount)),
                  0);
        EXPECT_EQ(m.events.statusNumbers(), std::vector<int32_t>{kMsgMergeLeftOutSectors});
        ASSERT_FALSE(m.events.status.empty());
        EXPECT_EQ(m.events.status[0].args, std::vector<std::string>{"12"});
    }

    // A sound room between two without length, linked to both: it alone is merged, unlinked.
    auto mixed = std::make_unique<MapStore>();
    buildSplitRoomGrid(*mixed, 3, 1, 1);
    for (int32_t w : {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23})
        mixed->walls[w].x = mixed->walls[w].y = 0;
    map = MapStore{};
    m.events.clear();
    ASSERT_TRUE(merge(serializeMap(*mixed)).loaded);
    ASSERT_EQ(map.sectorCount, 1);
    ASSERT_EQ(map.wallCount, 8);
    ASSERT_EQ(map.spriteCount, 1);
    EXPECT_EQ(map.sprites[0].sectnum, 0);
    EXPECT_EQ(map.sprites[0].x, mixed->sprites[1].x);
    for (int32_t w = 0; w < 8; ++w) {
        EXPECT_EQ(map.walls[w].x, mixed->walls[8 + w].x) << w;
        EXPECT_EQ(map.walls[w].point2, (w + 1) % 8) << w;
        EXPECT_EQ(map.walls[w].nextwall, -1) << w;
    }
    expectValid();
}

}  // namespace
}  // namespace korvel::test
