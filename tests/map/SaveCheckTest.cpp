#include "map/SaveCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>

#include "map/MapFile.h"
#include "platform/NativeFileSystem.h"
#include "support/AnotherProgram.h"
#include "support/AsPlainUser.h"
#include "support/GridMaps.h"
#include "support/MapTestFixture.h"
#include "support/MemoryFileSystem.h"
#include "support/TempFolder.h"

namespace korvel::test {
namespace {

class SaveCheckTest : public MapTest {
protected:
    MapFileState file;

    // The map written at `path`, read back as its own file, then given `mode`; the save check's
    // question about that change of mode answered yes, as a user's first save would.
    void readWithMode(FileSystem& fs, const std::string& path, uint32_t mode) {
        ASSERT_TRUE(fs.createFile(path, serializeMap(map), 0644));
        file = MapFileState{};
        ASSERT_TRUE(readMapFile(map, file, fs, path, true).loaded);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        acceptSaveQuestion(file, map, saveQuestion(map, file, fs, path), knownFileAt(fs, path));
    }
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
    file.ownFile = knownFileAt(fs, file.mapPath);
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
    file.ownFile = knownFileAt(fs, file.mapPath);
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
    file.ownFile = knownFileAt(fs, own);
    for (const Case& c : cases) EXPECT_EQ(isOwnMapFile(fs, file, c.path), c.same) << c.path;
    file.ownFile.reset();
    EXPECT_FALSE(isOwnMapFile(fs, file, own)) << "a map that has no file";
}

// The file read is known wherever another program moves it: a save under its new name asks
// before it drops the bytes the map did not read, and a save where it was asks nothing when no
// file is there, and whether to replace it when another program put a file there. A save of
// the whole map makes the written file the map's own.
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
    EXPECT_EQ(saveQuestion(map, file, fs, read), SaveQuestion::ChangedByAnotherProgram)
        << "another file there";

    ASSERT_TRUE(saveMap(map, file, fs, read, false, dir.file("trash")));
    EXPECT_EQ(file.ownFile, knownFileAt(fs, read));
    EXPECT_EQ(saveQuestion(map, file, fs, moved), SaveQuestion::None)
        << "the renamed file is no longer the map's";
    EXPECT_EQ(dir.read("maps/moved.map"), serializeMap(map) + "leftover");
}

// What another program does to a file, on the disk and in memory. The disk's clock may keep
// one time over several writes that follow each other closely, so each write there is dated a
// second after the file read, as a later write would be, unless it keeps the time the file had
// (a tool that restores times, or a write within the same second where times are whole
// seconds). A file made in memory after a delete takes the number the deleted one had; the disk
// cannot be made to give a deleted file's number to the next one, so there a file made again on
// its number is written in place, which the system shows alike.
struct Disk {
    const char* name;
    FileSystem& fs;
    std::string folder;
    std::function<void(const std::string&)> dateLater;
    std::function<void(const std::string&, const std::string&)> writeInPlace;
    std::function<void(const std::string&, const std::string&)> writeKeepingTime;
    std::function<void(const std::string&, const std::string&)> makeAgainOnItsNumber;
};

// Writes the bytes into the file where it is and sets its time back to what it was.
void writeOnDiskKeepingTime(const std::string& path, const std::string& bytes) {
    namespace stdfs = std::filesystem;
    const auto time = stdfs::last_write_time(path);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    stdfs::last_write_time(path, time);
}

// The map's file renamed to moved.map in its folder, as another program may; its new path.
std::string renamedAside(const Disk& d, const std::string& own) {
    const std::string moved = own.substr(0, own.size() - 8) + "moved.map";
    EXPECT_TRUE(d.fs.moveFile(own, moved));
    return moved;
}

// A file another program wrote at the map's path, or into the map's file wherever it went, is
// not the file read: the save asks whether to replace it, and never asks about the unread
// bytes of the file read as if they were its own. The yes covers that file as it was asked
// about; the save makes the written file the map's own, and the next save asks nothing. With
// no file at the path, the save makes it again and asks nothing; a file elsewhere is the
// overwrite question's business.
TEST_F(SaveCheckTest, AFileWrittenBehindTheMapIsNotTheFileRead) {
    const TempFolder dir;
    NativeFileSystem native;
    MemoryFileSystem memory;
    // Memory keeps no times: a write there is dated neither later nor as before.
    const auto rewriteInMemory = [&memory](const std::string& path, const std::string& bytes) {
        memory.rewrite(path, bytes);
    };
    const Disk disks[] = {
        {"disk", native, dir.path(),
         [](const std::string& path) {
             namespace stdfs = std::filesystem;
             stdfs::last_write_time(path, stdfs::last_write_time(path) + std::chrono::seconds(1));
         },
         [](const std::string& path, const std::string& bytes) {
             {
                 std::ofstream out(path, std::ios::binary | std::ios::trunc);
                 out << bytes;
             }
             namespace stdfs = std::filesystem;
             stdfs::last_write_time(path, stdfs::last_write_time(path) + std::chrono::seconds(1));
         },
         writeOnDiskKeepingTime, writeOnDiskKeepingTime},
        {"memory", memory, "/memory", [](const std::string&) {}, rewriteInMemory, rewriteInMemory,
         [&memory](const std::string& path, const std::string& bytes) {
             ASSERT_TRUE(memory.deleteFile(path));
             ASSERT_TRUE(memory.createFile(path, bytes, std::nullopt));
         }},
    };
    twoRooms(map);
    // 8 bytes after the records, which a save over the file read asks about; the other
    // program's file has as many bytes, so that its length does not tell it apart.
    const std::string read = serializeMap(map) + "leftover";
    const std::string written = serializeMap(map) + "another!";
    const std::string rewritten = serializeMap(map) + "changed!";
    ASSERT_EQ(read.size(), written.size());
    ASSERT_EQ(read.size(), rewritten.size());
    const std::string other = written + "and again";

    using Q = SaveQuestion;
    struct Case {
        const char* what;
        void (*change)(const Disk&, const std::string& own, const std::string& name);
        const char* savedAt;  // the file name the save is to, in the map's folder
        SaveQuestion asked;
    } const cases[] = {
        {"untouched", [](const Disk&, const std::string&, const std::string&) {}, "room.map",
         Q::FileChange},
        {"replaced by rename",
         [](const Disk& d, const std::string& own, const std::string& bytes) {
             ASSERT_TRUE(d.fs.createFile(own + ".new", bytes, std::nullopt));
             d.dateLater(own + ".new");
             ASSERT_TRUE(d.fs.moveFile(own + ".new", own));
         },
         "room.map", Q::ChangedByAnotherProgram},
        {"rewritten in place",
         [](const Disk& d, const std::string& own, const std::string& bytes) {
             d.writeInPlace(own, bytes);
         },
         "room.map", Q::ChangedByAnotherProgram},
        {"deleted and made again",
         [](const Disk& d, const std::string& own, const std::string& bytes) {
             ASSERT_TRUE(d.fs.deleteFile(own));
             ASSERT_TRUE(d.fs.createFile(own, bytes, std::nullopt));
             d.dateLater(own);
         },
         "room.map", Q::ChangedByAnotherProgram},
        {"rewritten at the same size with the time set back",
         [](const Disk& d, const std::string& own, const std::string& bytes) {
             d.writeKeepingTime(own, bytes);
         },
         "room.map", Q::ChangedByAnotherProgram},
        {"deleted and made again on its number at the same size and time",
         [](const Disk& d, const std::string& own, const std::string& bytes) {
             d.makeAgainOnItsNumber(own, bytes);
         },
         "room.map", Q::ChangedByAnotherProgram},
        {"deleted",
         [](const Disk& d, const std::string& own, const std::string&) {
             ASSERT_TRUE(d.fs.deleteFile(own));
         },
         "room.map", Q::None},
        {"renamed, then written under its new name",
         [](const Disk& d, const std::string& own, const std::string& bytes) {
             d.writeInPlace(renamedAside(d, own), bytes);
         },
         "moved.map", Q::ChangedByAnotherProgram},
        {"renamed, then written under its new name at the same size and time",
         [](const Disk& d, const std::string& own, const std::string& bytes) {
             d.writeKeepingTime(renamedAside(d, own), bytes);
         },
         "moved.map", Q::ChangedByAnotherProgram},
        {"another file elsewhere",
         [](const Disk& d, const std::string& own, const std::string& bytes) {
             const std::string elsewhere = own.substr(0, own.size() - 8) + "other.map";
             ASSERT_TRUE(d.fs.createFile(elsewhere, bytes, std::nullopt));
         },
         "other.map", Q::None},
    };
    int round = 0;
    for (const Disk& d : disks) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ": " + c.what);
            // A folder of its own for each case, so that no case meets another's files.
            const std::string folder = d.folder + "/case" + std::to_string(++round) + "/";
            const std::string own = folder + "room.map", at = folder + c.savedAt;
            if (&d.fs == &native) std::filesystem::create_directories(folder);
            ASSERT_TRUE(d.fs.createFile(own, read, std::nullopt));
            file = MapFileState{};
            ASSERT_TRUE(readMapFile(map, file, d.fs, own, true).loaded);
            ASSERT_EQ(file.fileExtraBytes, 8);
            c.change(d, own, written);
            if (testing::Test::HasFatalFailure()) return;

            EXPECT_EQ(saveQuestion(map, file, d.fs, at), c.asked);
            if (c.asked != Q::ChangedByAnotherProgram) continue;
            EXPECT_FALSE(isOwnMapFile(d.fs, file, at));
            const auto asked = knownFileAt(d.fs, at);
            acceptSaveQuestion(file, map, c.asked, asked);
            EXPECT_EQ(saveQuestion(map, file, d.fs, at), Q::None)
                << "not the question about the unread bytes of the file read";
            d.writeKeepingTime(at, rewritten);
            EXPECT_EQ(saveQuestion(map, file, d.fs, at), Q::ChangedByAnotherProgram)
                << "written again since the yes, at the same size and time";
            d.writeInPlace(at, other);
            EXPECT_EQ(saveQuestion(map, file, d.fs, at), Q::ChangedByAnotherProgram)
                << "written again since the yes";
            acceptSaveQuestion(file, map, c.asked, knownFileAt(d.fs, at));
            ASSERT_TRUE(saveMap(map, file, d.fs, at, false, folder + "trash"));
            EXPECT_EQ(saveQuestion(map, file, d.fs, at), Q::None) << "the file the map wrote";
            EXPECT_EQ(d.fs.readAll(folder + "trash/" + c.savedAt), other);
        }
    }
}

// A file that cannot be read is not known to hold what the map read: a save over it asks whether
// to replace a file it cannot check, and the yes covers it while it stays that file, unreadable,
// at that length. The file the save writes there takes the old one's permissions and cannot be
// read either: it is the map's own all the same, and the next save asks nothing.
TEST_F(SaveCheckTest, AnOwnFileThatCannotBeReadIsAskedAbout) {
    // Every read of the file fails, whichever file is at its path.
    struct UnreadableFile : MemoryFileSystem {
        std::string unreadable;
        std::optional<std::string> readAll(const std::string& path, int64_t maxBytes) override {
            if (path == unreadable) return std::nullopt;
            return MemoryFileSystem::readAll(path, maxBytes);
        }
        std::optional<std::string> readRange(const std::string& path, int64_t offset,
                                             int64_t length) override {
            if (path == unreadable) return std::nullopt;
            return MemoryFileSystem::readRange(path, offset, length);
        }
    } fs;
    twoRooms(map);
    const std::string own = "/maps/room.map";
    fs.files[own] = serializeMap(map);
    ASSERT_TRUE(readMapFile(map, file, fs, own, true).loaded);
    ASSERT_EQ(saveQuestion(map, file, fs, own), SaveQuestion::None);

    fs.unreadable = own;
    EXPECT_EQ(saveQuestion(map, file, fs, own), SaveQuestion::UnreadableFile);
    EXPECT_FALSE(isOwnMapFile(fs, file, own));
    acceptSaveQuestion(file, map, SaveQuestion::UnreadableFile, knownFileAt(fs, own));
    EXPECT_EQ(saveQuestion(map, file, fs, own), SaveQuestion::None) << "asked once";
    map.sectors[0].floorz += 1024;
    ASSERT_TRUE(saveMap(map, file, fs, own, false, "/trash"));
    EXPECT_EQ(saveQuestion(map, file, fs, own), SaveQuestion::None) << "the file the map wrote";
    fs.rewrite(own, serializeMap(map) + "longer");
    EXPECT_EQ(saveQuestion(map, file, fs, own), SaveQuestion::ChangedByAnotherProgram);
}

// A map file that its owner may write but not read (a user took the read away) is saved over on
// the disk: the first save asks, since it cannot check the file, and each save after the yes
// writes the file whole, keeps its permissions and asks nothing.
TEST_F(SaveCheckTest, AMapFileItsOwnerCannotReadIsSavedOver) {
    const TempFolder dir;
    NativeFileSystem fs;
    twoRooms(map);
    const std::string bytes = serializeMap(map);
    const test::AsPlainUser plain(dir.path());
    if (!plain.active()) GTEST_SKIP() << "root's power over permissions cannot be set aside";
    for (const uint32_t mode : {0200u, 0000u}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        const std::string own = dir.file("room" + std::to_string(mode) + ".map");
        ASSERT_TRUE(fs.createFile(own, bytes, 0644));
        file = MapFileState{};
        ASSERT_TRUE(readMapFile(map, file, fs, own, true).loaded);
        ASSERT_EQ(::chmod(own.c_str(), mode), 0);

        EXPECT_EQ(saveQuestion(map, file, fs, own), SaveQuestion::UnreadableFile);
        acceptSaveQuestion(file, map, SaveQuestion::UnreadableFile, knownFileAt(fs, own));
        for (int save = 0; save < 2; ++save) {
            map.sectors[0].floorz += 1024;
            EXPECT_TRUE(saveMap(map, file, fs, own, false, dir.file("trash")))
                << systemErrorText(file.saveFailure);
            EXPECT_EQ(saveQuestion(map, file, fs, own), SaveQuestion::None) << save;
        }
        EXPECT_EQ(fs.permissions(own), mode);
        ASSERT_EQ(::chmod(own.c_str(), 0600), 0);
        EXPECT_EQ(fs.readAll(own), serializeMap(map));
    }
}

// What another program does to a map file the map saves, whose mode is `mode` from before the
// save on, and what the next save asks about it.
struct OtherProgramsChange {
    const char* what;
    uint32_t mode;
    void (*change)(const std::string& path, const std::string& theirs);
    SaveQuestion asked;
};

// A map file that its owner can no longer read, saved by the map, is told by what the system
// says of it, since its bytes cannot be compared: another program of that user that renames a
// new file over it, at the same size, and leaves it unreadable, is asked about as another
// program's file; one that writes it in place, or only touches it, which its times cannot tell
// apart, asks whether to replace a file the check cannot read; a file left alone asks nothing.
// Made readable, it is told by the bytes the map wrote: the same bytes ask nothing. A file the
// map saved that can be read is told by its bytes alone, whatever its times; one whose read was
// taken away since asks whether to replace a file the check cannot read.
TEST_F(SaveCheckTest, AFileThatCannotBeReadIsToldByWhatTheSystemSaysOfIt) {
    const TempFolder dir;
    NativeFileSystem fs;
    twoRooms(map);
    using Q = SaveQuestion;
    const OtherProgramsChange cases[] = {
        {"left alone", 0200, [](const std::string&, const std::string&) {}, Q::None},
        {"left alone", 0000, [](const std::string&, const std::string&) {}, Q::None},
        {"written in place", 0200, writeInPlaceKeepingMode, Q::UnreadableFile},
        {"written in place", 0000, writeInPlaceKeepingMode, Q::UnreadableFile},
        {"touched", 0200, [](const std::string& path, const std::string&) { dateLater(path); },
         Q::UnreadableFile},
        {"touched", 0000, [](const std::string& path, const std::string&) { dateLater(path); },
         Q::UnreadableFile},
        {"renamed over", 0200, renameOverKeepingMode, Q::ChangedByAnotherProgram},
        {"renamed over", 0000, renameOverKeepingMode, Q::ChangedByAnotherProgram},
        {"made readable", 0200,
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
         },
         Q::None},
        {"touched, made readable", 0000,
         [](const std::string& path, const std::string&) {
             dateLater(path);
             ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
         },
         Q::None},
        {"written in place, made readable", 0200,
         [](const std::string& path, const std::string& theirs) {
             writeInPlaceKeepingMode(path, theirs);
             ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
         },
         Q::ChangedByAnotherProgram},
        {"readable, dated later", 0644,
         [](const std::string& path, const std::string&) {
             dateLater(path);
             ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
         },
         Q::None},
        {"readable, its read taken away", 0644,
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
         },
         Q::UnreadableFile},
    };
    const test::AsPlainUser plain(dir.path());
    if (!plain.active()) GTEST_SKIP() << "root's power over permissions cannot be set aside";
    int round = 0;
    for (const OtherProgramsChange& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << std::oct << c.mode);
        const std::string own = dir.file("room" + std::to_string(++round) + ".map");
        readWithMode(fs, own, c.mode);
        if (testing::Test::HasFatalFailure()) return;
        map.sectors[0].floorz += 1024;
        ASSERT_TRUE(saveMap(map, file, fs, own, false, dir.file("trash")));
        ASSERT_EQ(saveQuestion(map, file, fs, own), Q::None);

        map.startX += 16;  // the other program's map, as long as the one saved
        c.change(own, serializeMap(map));
        map.startX -= 16;
        if (testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(saveQuestion(map, file, fs, own), c.asked);
    }
}

// The real file system, where another program writes at the map's path the moment a save has
// put its new file in place there, by a swap of names or a rename, before the save looks at
// what it put there.
class WriteAfterTheRename : public NativeFileSystem {
public:
    std::string path;
    std::function<void()> write;  // done once

    FileStatus moveFile(const std::string& from, const std::string& to) override {
        return arrived(to, NativeFileSystem::moveFile(from, to));
    }
    FileStatus moveToFreeName(const std::string& from, const std::string& to) override {
        return arrived(to, NativeFileSystem::moveToFreeName(from, to));
    }
    FileStatus exchangeFiles(const std::string& a, const std::string& b) override {
        return arrived(b, NativeFileSystem::exchangeFiles(a, b));
    }

private:
    FileStatus arrived(const std::string& to, const FileStatus& done) {
        if (done && to == path && write) std::exchange(write, nullptr)();
        return done;
    }
};

// Another program that writes a map file its owner cannot read, at the same size, right after
// a save's rename put the map's file there, is not taken for the map: the next save asks, as it
// would about the same write a moment later. A file that can be read is told by its bytes.
TEST_F(SaveCheckTest, AWriteRightAfterTheSavesRenameIsNotTheMaps) {
    const TempFolder dir;
    WriteAfterTheRename fs;
    twoRooms(map);
    using Q = SaveQuestion;
    const OtherProgramsChange cases[] = {
        {"written in place", 0200, writeInPlaceKeepingMode, Q::UnreadableFile},
        {"written in place", 0000, writeInPlaceKeepingMode, Q::UnreadableFile},
        {"renamed over", 0200, renameOverKeepingMode, Q::ChangedByAnotherProgram},
        {"renamed over", 0000, renameOverKeepingMode, Q::ChangedByAnotherProgram},
        {"readable, written in place", 0644, writeInPlaceKeepingMode, Q::ChangedByAnotherProgram},
    };
    const test::AsPlainUser plain(dir.path());
    if (!plain.active()) GTEST_SKIP() << "root's power over permissions cannot be set aside";
    int round = 0;
    for (const OtherProgramsChange& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << std::oct << c.mode);
        const std::string own = dir.file("room" + std::to_string(++round) + ".map");
        readWithMode(fs, own, c.mode);
        if (testing::Test::HasFatalFailure()) return;
        map.sectors[0].floorz += 1024;
        map.startX += 16;  // the other program's map, as long as the one saved
        const std::string theirs = serializeMap(map);
        map.startX -= 16;
        fs.path = own;
        fs.write = [&] { c.change(own, theirs); };
        ASSERT_TRUE(saveMap(map, file, fs, own, false, dir.file("trash")));
        if (testing::Test::HasFatalFailure()) return;
        ASSERT_FALSE(fs.write) << "the other program came";
        EXPECT_EQ(saveQuestion(map, file, fs, own), c.asked);
    }
}

// An autosave over the map's own file (a map restored from an autosave) leaves there what the
// map wrote: the save after it is no save over another program's file, and the bytes the map
// did not read are gone from the file, so nothing asks about them.
TEST_F(SaveCheckTest, AnAutosaveOverTheMapsOwnFileKeepsItTheMapsOwn) {
    const TempFolder dir;
    NativeFileSystem fs;
    twoRooms(map);
    const std::string own = dir.write("AUTO0001.MAP", serializeMap(map) + "leftover");
    ASSERT_TRUE(readMapFile(map, file, fs, own, true).loaded);
    map.sectors[0].floorz += 1024;
    ASSERT_TRUE(saveMap(map, file, fs, own, true, dir.file("trash")));
    EXPECT_EQ(saveQuestion(map, file, fs, own), SaveQuestion::None);
    EXPECT_TRUE(isOwnMapFile(fs, file, own));
}

}  // namespace
}  // namespace korvel::test
