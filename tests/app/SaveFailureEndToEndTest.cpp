// A save that fails, by Ctrl+S or by a name typed into Save As, says in the status line which
// path it tried and the reason the system gave, and leaves the map modified and its file as it
// was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/FileReplace.h"
#include "base/MessageNumbers.h"
#include "base/PathNames.h"
#include "platform/NativeFileSystem.h"
#include "support/ChromeRig.h"
#include "support/CommandRig.h"
#include "ui/Languages.h"

namespace korvel::test {
namespace {

constexpr int kEnter = 13;

// The real file system, but every new file is refused with the reason given.
class RefusingFiles : public NativeFileSystem {
public:
    explicit RefusingFiles(FileStatus why) : why_(why) {}
    MadeFile makeFile(const std::string&, std::optional<uint32_t>) override {
        return {nullptr, why_};
    }

private:
    FileStatus why_;
};

struct SaveRig : CommandRig {
    // The modified map now belongs to maps/room.map.
    SaveRig() {
        loadMap(*ed, dir.write("maps/room.map", fileBytes), false);
        mapOf(ed->doc).startX = 64;
        mapOf(ed->doc).mapModified = MapModifiedState::Modified;
    }
    std::string failure(const std::string& path, int32_t reason) const {
        return getMessage(kMsgSaveFailedBecause, ed->langs, path, getMessage(reason, ed->langs));
    }
    void expectNothingSaved() const {
        EXPECT_EQ(mapOf(ed->doc).mapModified, MapModifiedState::Modified);
        EXPECT_EQ(ed->doc.file.mapPath, dir.file("maps/room.map"));
    }
};

TEST(SaveFailureEndToEnd, CtrlSNamesThePathAndTheSystemsReason) {
    const std::string mapFile = "maps/room.map";
    struct Case {
        const char* what;
        std::unique_ptr<FileSystem> (*files)();
        void (*before)(SaveRig&);
        int32_t reason;  // 0: the system's own words
    } const cases[] = {
        {"the map's folder was removed", nullptr,
         [](SaveRig& r) { std::filesystem::remove_all(r.dir.file("maps")); }, kMsgReasonNoFolder},
        {"a folder took the map's name", nullptr,
         [](SaveRig& r) {
             std::filesystem::remove(r.dir.file("maps/room.map"));
             r.dir.makeFolder("maps/room.map");
         },
         kMsgReasonFolderInTheWay},
        {"the disk is full",
         [] {
             return std::unique_ptr<FileSystem>(new RefusingFiles(FileStatus(FileFault::DiskFull)));
         },
         nullptr, kMsgReasonDiskFull},
        {"access is refused",
         [] {
             return std::unique_ptr<FileSystem>(
                 new RefusingFiles(FileStatus::fromSystemError(EACCES)));
         },
         nullptr, kMsgReasonNoPermission},
        {"the system says nothing",
         [] { return std::unique_ptr<FileSystem>(new RefusingFiles(FileStatus(false))); }, nullptr,
         kMsgReasonNotGiven},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRig r;
        if (c.files) r.platform->setFileSystem(c.files());
        if (c.before) c.before(r);
        r.platform->clearPlayedSounds();
        r.press({kCtrlKey, 'S'});
        EXPECT_EQ(r.ed->app.statusText, r.failure(r.dir.file(mapFile), c.reason));
        r.expectNothingSaved();
        EXPECT_FALSE(r.played("pyro"));
    }
    SaveRig r;
    std::filesystem::remove_all(r.dir.file("maps"));
    r.press({kCtrlKey, 'S'});
    EXPECT_EQ(r.ed->app.statusText,
              "Could not save the map as " + r.dir.file(mapFile) + ": no such folder");
}

// The real file system, where an entry that is no file (made by `make`) takes each name with the
// suffix that a save asks to make its new file under, or to move it to beside the map, just
// before it does.
class EntriesInTheWay : public NativeFileSystem {
public:
    EntriesInTheWay(void (*make)(const std::string& path), const char* suffix)
        : make_(make), suffix_(suffix) {}
    MadeFile makeFile(const std::string& path, std::optional<uint32_t> mode) override {
        inTheWay(path);
        return NativeFileSystem::makeFile(path, mode);
    }
    FileStatus moveFile(const std::string& from, const std::string& to) override {
        inTheWay(to);
        return NativeFileSystem::moveFile(from, to);
    }
    FileStatus moveToFreeName(const std::string& from, const std::string& to) override {
        inTheWay(to);
        return NativeFileSystem::moveToFreeName(from, to);
    }
    std::vector<std::string> entries;

private:
    void inTheWay(const std::string& path) {
        if (path.find(suffix_) == std::string::npos || path.find("TrashBin") != std::string::npos)
            return;
        make_(path);
        entries.push_back(path);
    }
    void (*make_)(const std::string& path);
    const char* suffix_;
};

// Every name the save tries for its new file, beside the map, is taken by what no save left there
// and none may clear: a link that leads nowhere, a pipe, a folder; as the file is made, or as it
// moves to the name it swaps from. Ctrl+S names the last entry and leaves them all, the map's
// file and the map as they were, and no file of its own. The line says first that nothing
// was saved, then the entry's name, so that a status line too narrow for its folder still shows
// what is in the way. Such an entry
// under a name the save does not try, the one earlier versions of the program wrote their new
// file under, stops nothing and stays.
TEST(SaveFailureEndToEnd, AnEntryInTheWayOfTheNewFileIsNamed) {
    namespace stdfs = std::filesystem;
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        stdfs::file_type type;
    } const cases[] = {
        {"a link that leads nowhere",
         [](const std::string& path) { stdfs::create_symlink(path + ".gone", path); },
         stdfs::file_type::symlink},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         stdfs::file_type::fifo},
        {"a folder", [](const std::string& path) { stdfs::create_directory(path); },
         stdfs::file_type::directory},
    };
    for (const char* suffix : {kPartFileSuffix, kOldFileSuffix})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at each " << suffix << " name");
            SaveRig r;
            auto fs = std::make_unique<EntriesInTheWay>(c.make, suffix);
            const EntriesInTheWay& entries = *fs;
            r.platform->setFileSystem(std::move(fs));
            r.press({kCtrlKey, 'S'});
            if (testing::Test::HasFatalFailure()) return;
            ASSERT_FALSE(entries.entries.empty());
            const std::string last = getPathFileName(entries.entries.back());
            EXPECT_EQ(r.ed->app.statusText,
                      "Not saved: " + last + " in " + r.dir.file("maps") + " is in the way");
            // The line's 60 characters, the end cut with dots, begin with what happened.
            const std::string shown = "Not saved: " + last + " in .../maps is in the way";
            EXPECT_TRUE(
                statusLineShows(*r.ed, shown.size() <= 60 ? shown : shown.substr(0, 57) + "..."))
                << shown;
            r.expectNothingSaved();
            EXPECT_EQ(r.dir.read("maps/room.map"), r.fileBytes);
            for (const std::string& entry : entries.entries)
                EXPECT_EQ(stdfs::symlink_status(entry).type(), c.type) << entry;
            EXPECT_EQ(size_t(std::distance(stdfs::directory_iterator(r.dir.file("maps")),
                                           stdfs::directory_iterator())),
                      entries.entries.size() + 1)
                << "the map's file and the entries";

            SaveRig plain;
            const std::string earlier = plain.dir.file("maps/room.map") + kPartFileSuffix;
            c.make(earlier);
            plain.press({kCtrlKey, 'S'});
            EXPECT_EQ(mapOf(plain.ed->doc).mapModified, MapModifiedState::Unmodified);
            EXPECT_EQ(stdfs::symlink_status(earlier).type(), c.type);
        }
}

// A failure too long for the status line shows what happened and the name of the file: the path
// gives up its leading folders first. The status text itself, which the history keeps, is whole.
TEST(SaveFailureEndToEnd, APathTooLongForTheStatusLineKeepsItsFileName) {
    SaveRig r;
    const std::string deep = "a-folder-whose-name-fills-most-of-the-status-line/maps/room.map";
    loadMap(*r.ed, r.dir.write(deep, r.fileBytes), false);
    mapOf(r.ed->doc).mapModified = MapModifiedState::Modified;
    std::filesystem::remove_all(
        r.dir.file("a-folder-whose-name-fills-most-of-the-status-line/maps"));
    r.press({kCtrlKey, 'S'});
    EXPECT_EQ(r.ed->app.statusText, r.failure(r.dir.file(deep), kMsgReasonNoFolder));
    EXPECT_TRUE(
        statusLineShows(*r.ed, "Could not save the map as .../maps/room.map: no such folder"));
}

// The proposed name with a full path typed after it names a folder under the program's folder
// that does not exist: the message shows the path that was tried, so the user sees why. A name
// the system finds too long is refused in its own words.
TEST(SaveFailureEndToEnd, ANameTypedIntoSaveAsNamesThePathTried) {
    SaveRig r;
    r.ed->doc.file.mapTitle = "untitled";
    r.press({kCtrlKey, kShiftKey, 'S'});
    ASSERT_EQ(r.ed->prompt.promptKind, int32_t(ValuePromptKind::MapFileName));
    r.ed->prompt.promptInput += "/home/me/hall";
    r.platform->clearPlayedSounds();
    r.press({kEnter});
    EXPECT_EQ(r.ed->app.statusText,
              r.failure(r.dir.file("untitled/home/me/hall.map"), kMsgReasonNoFolder));
    EXPECT_TRUE(r.played("beep2"));
    r.expectNothingSaved();

    r.press({kCtrlKey, kShiftKey, 'S'});
    r.ed->prompt.promptInput = std::string(300, 'a');
    r.press({kEnter});
    EXPECT_EQ(r.ed->app.statusText, "Could not save the map as " +
                                        r.dir.file(std::string(300, 'a') + ".map") +
                                        ": file name too long");
    r.expectNothingSaved();
}

}  // namespace
}  // namespace korvel::test
