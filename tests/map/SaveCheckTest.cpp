#include "map/SaveCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "map/MapFile.h"
#include "support/GridMaps.h"
#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

class SaveCheckTest : public MapTest {
protected:
    MapFileState file;
};

// Two linked rooms side by side and a sprite in each.
void twoRooms(MapStore& map) {
    MapBuilder b(map);
    b.addRoom(0, 0, 512, 512);
    b.addRoom(512, 0, 1024, 512);
    b.addSprite(100, 100, 0, 0);
    b.addSprite(600, 100, 0, 1);
    b.link();
}

// Each kind of reference past the end of its list counts once; "no link" and "no sector" (-1)
// and an empty range at the end of the wall list are no damage.
TEST_F(SaveCheckTest, BrokenReferencesAreCountedOneByOne) {
    struct Case {
        const char* what;
        std::function<void(MapStore&)> damage;
        int32_t broken;
    } const cases[] = {
        {"sound", [](MapStore&) {}, 0},
        {"a wall range past the wall list", [](MapStore& m) { m.sectors[1].wallnum = 5; }, 1},
        {"a wall range before it", [](MapStore& m) { m.sectors[0].wallptr = -1; }, 1},
        {"a negative wall count", [](MapStore& m) { m.sectors[0].wallnum = -2; }, 1},
        {"an empty range at the end",
         [](MapStore& m) {
             m.sectors[1].wallptr = int16_t(m.wallCount);
             m.sectors[1].wallnum = 0;
         },
         0},
        {"point2", [](MapStore& m) { m.walls[2].point2 = int16_t(m.wallCount); }, 1},
        {"nextwall and nextsector",
         [](MapStore& m) {
             m.walls[0].nextwall = int16_t(m.wallCount + 3);
             m.walls[0].nextsector = 2;
         },
         2},
        {"unlinked", [](MapStore& m) { m.walls[1].nextwall = m.walls[1].nextsector = -1; }, 0},
        {"sprite sectors",
         [](MapStore& m) {
             m.sprites[0].sectnum = 2;
             m.sprites[1].sectnum = -1;
         },
         1},
        // A file cut inside the second room's walls: its sector and the first room's link into
        // it point past the walls that were read.
        {"cut short", [](MapStore& m) { m.wallCount = 6; }, 3},
    };
    for (const Case& c : cases) {
        auto damaged = std::make_unique<MapStore>();
        twoRooms(*damaged);
        c.damage(*damaged);
        EXPECT_EQ(countBrokenReferences(*damaged), c.broken) << c.what;
    }
}

// The questions in their order; each yes holds for the map until another replaces it, except
// that more broken references than the user agreed to ask again. The file's question is asked
// only over the map's own file.
TEST_F(SaveCheckTest, QuestionsComeInOrderAndAYesHolds) {
    buildSplitRoomGrid(map, 64, 33, 0);  // 16896 walls, more than the game loads
    SectorRecord& last = map.sectors[map.sectorCount - 1];
    last.wallnum = 9;
    file.mapPath = "/maps/big.map";
    file.fileVersion = 9;
    const std::string own = "\\maps\\big.map", other = "/maps/copy.map";

    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::BrokenReferences);
    acceptSaveQuestion(file, map, SaveQuestion::BrokenReferences);
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::FileChange);
    EXPECT_EQ(saveQuestion(map, file, other), SaveQuestion::PastGameLimits);
    acceptSaveQuestion(file, map, SaveQuestion::FileChange);
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::PastGameLimits);
    acceptSaveQuestion(file, map, SaveQuestion::PastGameLimits);
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::None);

    map.sectors[1].wallptr = -4;
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::BrokenReferences);
    map.sectors[1].wallptr = 8;
    last.wallnum = 8;
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::None) << "mended";

    forgetMapFileFindings(file);
    last.wallnum = 9;
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::BrokenReferences);
    file.fileExtraBytes = 12;
    acceptSaveQuestion(file, map, SaveQuestion::BrokenReferences);
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::FileChange) << "bytes after its records";
    EXPECT_EQ(saveQuestion(map, file, ""), SaveQuestion::PastGameLimits);
}

}  // namespace
}  // namespace korvel::test
