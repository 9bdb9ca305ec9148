#include "map/SaveCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "map/MapFile.h"
#include "platform/NativeFileSystem.h"
#include "support/GridMaps.h"
#include "support/MapTestFixture.h"
#include "support/TempFolder.h"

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
        // A loader following these goes round on the same wall for ever.
        {"point2 at its own wall", [](MapStore& m) { m.walls[2].point2 = 2; }, 1},
        {"nextwall at its own wall",
         [](MapStore& m) {
             const int32_t twin = m.walls[1].nextwall;
             m.walls[twin].nextwall = int16_t(twin);
         },
         1},
    };
    for (const Case& c : cases) {
        auto damaged = std::make_unique<MapStore>();
        twoRooms(*damaged);
        c.damage(*damaged);
        EXPECT_EQ(countBrokenReferences(*damaged), c.broken) << c.what;
    }
}

// The questions in their order; each yes holds for the map until another replaces it, except
// that references broken since the yes ask again. The file's question is asked only over the
// map's own file.
TEST_F(SaveCheckTest, QuestionsComeInOrderAndAYesHolds) {
    buildSplitRoomGrid(map, 64, 33, 0);  // 16896 walls, more than the game loads
    SectorRecord& last = map.sectors[map.sectorCount - 1];
    last.wallnum = 9;
    const TempFolder dir;
    NativeFileSystem fs;
    file.mapPath = dir.write("maps/big.map", "version 9");
    file.fileIdentity = fs.fileIdentity(file.mapPath);
    dir.write("maps/copy.map", "version 9");
    file.fileVersion = 9;
    const std::string own = dir.file("maps/./big.map"), other = dir.file("maps/copy.map");
    const auto saveQuestion = [&fs](const MapStore& m, const MapFileState& f,
                                    const std::string& path) {
        return korvel::saveQuestion(m, f, fs, path);
    };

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

    // Another map read from the same file.
    forgetMapFileFindings(file);
    file.fileIdentity = fs.fileIdentity(file.mapPath);
    last.wallnum = 9;
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::BrokenReferences);
    file.fileExtraBytes = 12;
    acceptSaveQuestion(file, map, SaveQuestion::BrokenReferences);
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::FileChange) << "bytes after its records";
    EXPECT_EQ(saveQuestion(map, file, ""), SaveQuestion::PastGameLimits);

    // A map loaded cut short asks once, wherever it is saved, after its broken references.
    acceptSaveQuestion(file, map, SaveQuestion::FileChange);
    acceptSaveQuestion(file, map, SaveQuestion::PastGameLimits);
    file.fileCutShort = true;
    EXPECT_EQ(saveQuestion(map, file, other), SaveQuestion::CutShortLoad);
    last.wallnum = 10;
    EXPECT_EQ(saveQuestion(map, file, other), SaveQuestion::BrokenReferences);
    acceptSaveQuestion(file, map, SaveQuestion::BrokenReferences);
    EXPECT_EQ(saveQuestion(map, file, other), SaveQuestion::CutShortLoad);
    acceptSaveQuestion(file, map, SaveQuestion::CutShortLoad);
    EXPECT_EQ(saveQuestion(map, file, own), SaveQuestion::None);
}

// A yes covers the references broken when it was given, not their number: another reference
// broken in place of a mended one, or the same field naming another place, asks again.
TEST_F(SaveCheckTest, AYesCoversTheReferencesItWasGivenFor) {
    twoRooms(map);
    NativeFileSystem fs;
    map.walls[2].point2 = 40;
    map.sprites[0].sectnum = 7;
    ASSERT_EQ(saveQuestion(map, file, fs, ""), SaveQuestion::BrokenReferences);
    acceptSaveQuestion(file, map, SaveQuestion::BrokenReferences);
    EXPECT_EQ(saveQuestion(map, file, fs, ""), SaveQuestion::None);

    struct Case {
        const char* what;
        std::function<void(MapStore&)> change;
        SaveQuestion asked;
    } const cases[] = {
        {"one mended", [](MapStore& m) { m.sprites[0].sectnum = 0; }, SaveQuestion::None},
        {"another broken in its place",
         [](MapStore& m) {
             m.sprites[0].sectnum = 0;
             m.sprites[1].sectnum = 7;
         },
         SaveQuestion::BrokenReferences},
        {"the same field naming another place", [](MapStore& m) { m.walls[2].point2 = 41; },
         SaveQuestion::BrokenReferences},
        {"a wall range past the wall list", [](MapStore& m) { m.sectors[1].wallnum = 5; },
         SaveQuestion::BrokenReferences},
        {"a link back onto its own wall", [](MapStore& m) { m.walls[0].nextwall = 0; },
         SaveQuestion::BrokenReferences},
    };
    for (const Case& c : cases) {
        auto changed = std::make_unique<MapStore>();
        *changed = map;
        c.change(*changed);
        EXPECT_EQ(saveQuestion(*changed, file, fs, ""), c.asked) << c.what;
    }
}

// The map's own file is known by what the file system says it is, however the path to it is
// written; a copy of it, or a name that holds no file, is another file.
TEST_F(SaveCheckTest, TheOwnFileIsKnownByItsIdentityNotItsSpelling) {
    const TempFolder dir;
    NativeFileSystem fs;
    const std::string own = dir.write("maps/x.map", "bytes");
    dir.write("maps/copy.map", "bytes");
    std::filesystem::create_symlink(own, dir.file("symbolic.map"));
    std::filesystem::create_symlink("maps", dir.file("folder"));
    std::filesystem::create_hard_link(own, dir.file("hard.map"));
    const std::string relative = std::filesystem::relative(own).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_NE(relative[0], '/');
    struct Case {
        std::string path;
        bool same;
    } const cases[] = {
        {own, true},
        {dir.path() + "/maps/./x.map", true},
        {dir.path() + "//maps//x.map", true},
        {dir.path() + "/maps/../maps/x.map", true},
        {dir.path() + "\\maps\\x.map", true},
        {dir.file("symbolic.map"), true},
        {dir.file("folder/x.map"), true},
        {dir.file("hard.map"), true},
        {relative, true},
        {dir.file("maps/copy.map"), false},
        {dir.file("maps/missing.map"), false},
        {dir.file("maps"), false},
        {"", false},
    };
    file.mapPath = own;
    file.fileIdentity = fs.fileIdentity(own);
    for (const Case& c : cases) EXPECT_EQ(isOwnMapFile(fs, file, c.path), c.same) << c.path;
    file.fileIdentity.reset();
    EXPECT_FALSE(isOwnMapFile(fs, file, own)) << "a map that has no file";
}

// The file read is known wherever another program moves it: a save under its new name asks
// before it drops the bytes the map did not read, and a save where it was, now empty or holding
// another file, does not. A save of the whole map makes the written file the map's own.
TEST_F(SaveCheckTest, TheFileReadIsKnownUnderTheNameItWasRenamedTo) {
    const TempFolder dir;
    NativeFileSystem fs;
    twoRooms(map);
    const std::string read = dir.write("maps/room.map", serializeMap(map) + "leftover");
    const std::string moved = dir.file("maps/moved.map");
    ASSERT_TRUE(readMapFile(map, file, fs, read, true).loaded);
    ASSERT_EQ(file.fileExtraBytes, 8);
    ASSERT_EQ(saveQuestion(map, file, fs, read), SaveQuestion::FileChange);
    std::filesystem::rename(read, moved);

    EXPECT_EQ(saveQuestion(map, file, fs, moved), SaveQuestion::FileChange);
    EXPECT_EQ(saveQuestion(map, file, fs, read), SaveQuestion::None) << "no file there";
    dir.write("maps/room.map", "another file");
    EXPECT_EQ(saveQuestion(map, file, fs, read), SaveQuestion::None) << "another file there";

    ASSERT_TRUE(saveMap(map, file, fs, read, false, dir.file("trash")));
    EXPECT_EQ(file.fileIdentity, fs.fileIdentity(read));
    EXPECT_EQ(saveQuestion(map, file, fs, moved), SaveQuestion::None)
        << "the renamed file is no longer the map's";
    EXPECT_EQ(dir.read("maps/moved.map"), serializeMap(map) + "leftover");
}

}  // namespace
}  // namespace korvel::test
