#include "base/FileReplace.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/PathNames.h"
#include "platform/NativeFileSystem.h"
#include "support/AsPlainUser.h"
#include "support/FaultyNewFile.h"
#include "support/MemoryFileSystem.h"
#include "support/TakingTurns.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

TEST(FileReplaceTest, PiecesArriveWholeOrNotAtAll) {
    TempFolder tmp;
    NativeFileSystem fs;
    const std::string path = tmp.write("f.bin", "old");
    {
        FileReplacement r(fs, path);
        EXPECT_TRUE(r.append("one ") && r.append("") && r.append("two"));
        EXPECT_EQ(tmp.read("f.bin"), "old");
        EXPECT_TRUE(r.commit().replaced);
        EXPECT_FALSE(r.good());
        EXPECT_FALSE(r.append("more"));
    }
    EXPECT_EQ(tmp.read("f.bin"), "one two");
    {
        FileReplacement r(fs, path);
        EXPECT_TRUE(r.append("abandoned"));
        EXPECT_EQ(fs.listEntries(tmp.path()).size(), 2u);
    }
    EXPECT_EQ(tmp.read("f.bin"), "one two");
    EXPECT_EQ(fs.listEntries(tmp.path()).size(), 1u) << "an abandoned write leaves nothing";
    {
        FileReplacement r(fs, tmp.file("empty.bin"));
        EXPECT_TRUE(r.commit().replaced);
    }
    EXPECT_EQ(tmp.read("empty.bin"), "");
    FileReplacement folder(fs, tmp.path());
    EXPECT_FALSE(folder.good());
    EXPECT_FALSE(folder.append("x"));
    EXPECT_EQ(folder.commit().failedAt, ReplaceStep::Write);
}

// A file whose permissions let its owner read it, write it, or neither is replaced whole, in
// one piece or several, and the new file keeps those permissions: its bytes are written and
// reach the disk through the descriptor that made it, which alone may write a file its owner
// cannot open again. The old file goes to the trash by a second name, which needs no read.
TEST(FileReplaceTest, AFileItsOwnerCannotOpenIsReplacedWhole) {
    TempFolder tmp;
    NativeFileSystem fs;
    struct Case {
        uint32_t mode;
        bool inPieces;
    } const cases[] = {{0000, false}, {0200, false}, {0400, false},
                       {0000, true},  {0200, true},  {0400, true}};
    struct Result {
        ReplaceResult replaced;
        std::optional<uint32_t> mode;
    };
    std::vector<Result> results;
    {
        const test::AsPlainUser plain(tmp.path());
        if (!plain.active()) GTEST_SKIP() << "root's power over permissions cannot be set aside";
        for (size_t i = 0; i < std::size(cases); ++i) {
            const std::string path = tmp.file("f" + std::to_string(i) + ".bin");
            ASSERT_TRUE(fs.createFile(path, "old", cases[i].mode));
            ReplaceOptions options;
            options.trashCopy = tmp.file("trash/f" + std::to_string(i) + ".bin");
            FileReplacement r(fs, path, options);
            if (cases[i].inPieces)
                for (const char* piece : {"new ", "by ", "pieces"}) r.append(piece);
            else
                r.append("new by pieces");
            results.push_back({r.commit(), fs.permissions(path)});
        }
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message()
                     << std::oct << cases[i].mode << (cases[i].inPieces ? " in pieces" : " whole"));
        const std::string name = "f" + std::to_string(i) + ".bin";
        EXPECT_TRUE(results[i].replaced.replaced) << systemErrorText(results[i].replaced.failure);
        EXPECT_EQ(results[i].mode, cases[i].mode);
        EXPECT_EQ(tmp.read(name), "new by pieces");
        EXPECT_EQ(tmp.read("trash/" + name), "old");
        EXPECT_EQ(fs.listFiles(tmp.path(), name + ".korvel-*"), std::vector<std::string>{});
    }
}

// One step of the system fails with the reason given.
class FailingStep : public NativeFileSystem {
public:
    ReplaceStep step = ReplaceStep::None;
    FileStatus why;
    MadeFile makeFile(const std::string& path, std::optional<uint32_t> mode) override {
        if (step == ReplaceStep::Write) return {nullptr, why};
        using F = test::FaultyNewFile::Fault;
        return test::FaultyNewFile::wrap(NativeFileSystem::makeFile(path, mode),
                                         step == ReplaceStep::Sync ? F::Sync : F::None, why);
    }
    FileStatus moveFile(const std::string& from, const std::string& to) override {
        return step == ReplaceStep::Rename ? why : NativeFileSystem::moveFile(from, to);
    }
    FileStatus moveToFreeName(const std::string& from, const std::string& to) override {
        return step == ReplaceStep::Rename ? why : NativeFileSystem::moveToFreeName(from, to);
    }
    FileStatus syncFolder(const std::string& folder) override {
        return step == ReplaceStep::FolderSync ? why : NativeFileSystem::syncFolder(folder);
    }
};

// Whichever step fails, the result names it and carries the reason the file system gave.
TEST(FileReplaceTest, AFailureCarriesTheFileSystemsReason) {
    const struct {
        ReplaceStep step;
        FileStatus why;
    } cases[] = {
        {ReplaceStep::Write, FileStatus::fromSystemError(ENOSPC)},
        {ReplaceStep::Write, FileStatus::fromSystemError(EACCES)},
        {ReplaceStep::Sync, FileStatus::fromSystemError(EIO)},
        {ReplaceStep::Rename, FileStatus::fromSystemError(EROFS)},
        {ReplaceStep::FolderSync, FileStatus::fromSystemError(ENOSPC)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        TempFolder tmp;
        FailingStep fs;
        fs.step = c.step;
        fs.why = c.why;
        const std::string path = tmp.write("f.map", "old");
        const ReplaceResult r = replaceFile(fs, path, "new");
        EXPECT_FALSE(r.replaced);
        EXPECT_EQ(r.failedAt, c.step);
        EXPECT_EQ(r.failure.fault, c.why.fault);
        EXPECT_EQ(r.failure.systemCode, c.why.systemCode);
        // Without a trash copy to go back to, a folder that may not have kept the rename
        // leaves the new file in place.
        if (c.step != ReplaceStep::FolderSync) EXPECT_EQ(tmp.read("f.map"), "old");
    }
    TempFolder tmp;
    NativeFileSystem fs;
    tmp.makeFolder("f.map");
    EXPECT_EQ(replaceFile(fs, tmp.file("f.map"), "new").failure.fault, FileFault::FolderInTheWay);
}

// Two replacements of one file at once, in pieces, as two copies of the program would run them:
// the second starts at every step of the first and stops at every step of its own while the
// first goes on. Neither removes or renames a file the other made; the file holds one of the two
// whole, never a half-written one, when either says how it went and at the end; each that says
// it replaced the file has its own bytes there or was followed by the other's whole file; and
// the file that came off the path last is the trash copy. Where names cannot swap in one step, all
// of it holds but the trash copy, which may miss a file renamed over the path between the copy and
// the rename.
TEST(FileReplaceTest, TwoReplacementsAtOnceNeverTouchEachOthersFiles) {
    const std::array<std::string, 2> pieces[] = {{"first ", "save"},
                                                 {"the second ", "save, longer"}};
    const std::string own[] = {pieces[0][0] + pieces[0][1], pieces[1][0] + pieces[1][1]};
    NativeFileSystem plain;
    test::TakingTurns turns;
    for (const bool exchanges : {true, false}) {
        SCOPED_TRACE(exchanges ? "names swap" : "names cannot swap");
        turns.everyMeeting([&](int firstSteps, int secondSteps) {
            SCOPED_TRACE(testing::Message()
                         << firstSteps << " steps of the first, then " << secondSteps);
            TempFolder tmp;
            const std::string path = tmp.write("f.map", "old");
            test::SteppedFileSystem fs[] = {{turns, 0}, {turns, 1}};
            ReplaceResult results[2];
            std::string atItsEnd[2];  // the file when each said how it went
            const auto save = [&](int p) {
                fs[p].exchanges = exchanges;
                ReplaceOptions options;
                options.trashCopy = tmp.file("trash/f.map");
                options.keepNewOnFailure = true;
                FileReplacement r(fs[p], path, options);
                r.append(pieces[p][0]);
                r.append(pieces[p][1]);
                results[p] = r.commit();
                atItsEnd[p] = tmp.read("f.map");
            };
            turns.run([&] { save(0); }, [&] { save(1); }, firstSteps, secondSteps);

            const std::string at = tmp.read("f.map");
            EXPECT_TRUE(at == own[0] || at == own[1]) << at;
            std::set<std::string> kept;
            for (int p : {0, 1}) {
                SCOPED_TRACE(p == 0 ? "the first" : "the second");
                const int other = 1 - p;
                EXPECT_EQ(fs[p].touchedOthers, std::vector<std::string>{});
                if (results[p].replaced) {
                    EXPECT_TRUE(atItsEnd[p] == own[p] || atItsEnd[p] == own[other]) << atItsEnd[p];
                    EXPECT_TRUE(at == own[p] || (results[other].replaced && at == own[other]));
                } else {
                    EXPECT_EQ(plain.readAll(results[p].keptFile), own[p])
                        << "kept as " << results[p].keptFile;
                    kept.insert(getPathFileName(results[p].keptFile));
                }
            }
            if (exchanges) {
                const std::string trash = tmp.read("trash/f.map");
                EXPECT_TRUE(trash == "old" || trash == own[0] || trash == own[1]) << trash;
                EXPECT_NE(trash, at);
            }
            std::set<std::string> left;
            for (const FolderEntry& e : plain.listEntries(tmp.path()))
                if (e.name != "f.map" && e.name != "trash" && kept.count(e.name) == 0)
                    left.insert(e.name);
            for (const FolderEntry& e : plain.listEntries(tmp.file("trash")))
                if (e.name != "f.map") left.insert("trash/" + e.name);
            EXPECT_EQ(left, std::set<std::string>{}) << "nothing on its way is left";
        });
    }
}

// What replacements of a file that were cut off left beside it, their new bytes under the name
// they wrote them to, which nothing holds any more, the next replacement of that file clears.
// What a replacement under way in another program holds stays, and so do a file still empty (its
// maker may not have taken hold of it yet), entries that are no files, a file on its way between
// two names (a whole map), and names that only begin like those of the file's replacements.
TEST(FileReplaceTest, OnlyWhatNoReplacementHoldsIsCleared) {
    namespace stdfs = std::filesystem;
    TempFolder tmp;
    NativeFileSystem fs, anotherProgram;
    const std::string path = tmp.write("f.map", "old");
    FileReplacement underWay(anotherProgram, path);
    ASSERT_TRUE(underWay.append("under "));
    const auto writeBytes = [&](const std::string& name, const char* bytes) {
        tmp.write(name, bytes);
    };
    struct Case {
        const char* name;
        const char* what;
        bool cleared;
    } const cases[] = {
        {"f.map.korvel-part-99999-1", "cut off", true},
        {"f.map.korvel-part", "cut off, named as earlier versions did", true},
        {"f.map.korvel-part-99999-2", "", false},
        {"f.map.korvel-part-99999-3", "folder", false},
        {"f.map.korvel-part-99999-4", "pipe", false},
        {"f.map.korvel-part-99999-5", "link", false},
        {"f.map.korvel-old-99999-6", "a whole map on its way", false},
        {"f.map.korvel-part-99999-7.map", "a map of its own", false},
        {"g.map.korvel-part-99999-8", "another map's", false},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        if (what == "folder")
            tmp.makeFolder(c.name);
        else if (what == "pipe")
            ASSERT_EQ(::mkfifo(tmp.file(c.name).c_str(), 0644), 0);
        else if (what == "link")
            stdfs::create_symlink(tmp.file("gone"), tmp.file(c.name));
        else
            writeBytes(c.name, c.what);
    }
    ASSERT_TRUE(replaceFile(fs, path, "new").replaced);
    for (const Case& c : cases)
        EXPECT_EQ(stdfs::exists(stdfs::symlink_status(tmp.file(c.name))), !c.cleared) << c.name;
    EXPECT_TRUE(underWay.append("way") && underWay.commit().replaced) << "its file was left to it";
    EXPECT_EQ(tmp.read("f.map"), "under way");
}

// A file that another program put at the path after the caller looked comes out of it whole when
// the new file swaps names with it, and is kept under a name of its own, in the trash or, without
// one, beside the path under such a name, which no later save clears; the trash copy of the last
// file replaced stays as it was. The file the
// caller saw, or what comes out for a caller that did not look, is the trash copy.
TEST(FileReplaceTest, AFileThatCameAfterTheCallerLookedIsKept) {
    struct Case {
        const char* what;
        bool looked, sawAFile, anotherCame, trash;
        const char* kept;  // "" none; else where the file that came out is kept
    } const cases[] = {
        {"another program's file", true, true, true, true, "/trash/f.map.korvel-other"},
        {"where there was none", true, false, true, true, "/trash/f.map.korvel-other"},
        {"no trash", true, true, true, false, "/f.map.korvel-other"},
        {"the file seen", true, true, false, true, ""},
        {"a caller that did not look", false, false, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct AnotherProgram : test::MemoryFileSystem {
            std::string path;
            FileStatus exchangeFiles(const std::string& a, const std::string& b) override {
                if (b == path && !path.empty()) {
                    const std::string at = std::exchange(path, std::string());
                    createFile(at + ".theirs", "theirs", std::nullopt);
                    moveFile(at + ".theirs", at);
                }
                return MemoryFileSystem::exchangeFiles(a, b);
            }
        } fs;
        fs.files["/trash/f.map"] = "an older trash copy";
        if (c.sawAFile) fs.files["/f.map"] = "seen";
        if (c.anotherCame) fs.path = "/f.map";
        ReplaceOptions options;
        if (c.trash) options.trashCopy = "/trash/f.map";
        options.keepNewOnFailure = true;
        options.sawOld = c.looked;
        if (c.sawAFile) options.oldSeen = fs.fileIdentity("/f.map");
        const ReplaceResult r = replaceFile(fs, "/f.map", "new", options);
        EXPECT_TRUE(r.replaced);
        EXPECT_EQ(fs.files["/f.map"], "new");
        const std::string out = c.anotherCame ? "theirs" : "seen";
        EXPECT_EQ(r.displacedFile.rfind(c.kept, 0), 0u) << r.displacedFile;
        if (*c.kept) {
            EXPECT_EQ(fs.files[r.displacedFile], "theirs");
            EXPECT_EQ(fs.files["/trash/f.map"], "an older trash copy");
        } else {
            EXPECT_EQ(r.displacedFile, "");
            EXPECT_EQ(fs.files["/trash/f.map"], out);
        }
        EXPECT_EQ(fs.files.size(), *c.kept ? 3u : 2u) << "nothing else is left";
    }
}

// Another program puts a file of its own at a path where the caller saw none, at one moment of
// the replacement: as the new file is first swapped with what the path holds, or as it is first
// put under the path's name without a swap (by a rename, or one that refuses to replace).
class ArrivingFile : public NativeFileSystem {
public:
    enum class At { Swap, Placement };
    std::string path;  // done once
    At at = At::Swap;
    bool exchanges = true;

    FileStatus exchangeFiles(const std::string& a, const std::string& b) override {
        if (at == At::Swap) arrive(b);
        if (!exchanges) return FileFault::Unsupported;
        return NativeFileSystem::exchangeFiles(a, b);
    }
    FileStatus moveFile(const std::string& from, const std::string& to) override {
        if (at == At::Placement) arrive(to);
        return NativeFileSystem::moveFile(from, to);
    }
    FileStatus moveToFreeName(const std::string& from, const std::string& to) override {
        if (at == At::Placement) arrive(to);
        return NativeFileSystem::moveToFreeName(from, to);
    }

private:
    void arrive(const std::string& to) {
        if (to != path) return;
        path.clear();
        ASSERT_TRUE(createFile(to + ".theirs", "theirs", std::nullopt));
        ASSERT_TRUE(NativeFileSystem::moveFile(to + ".theirs", to));
    }
};

// A save to a path that held no file, where another program puts one while it runs, replaces
// nothing: that file is kept whole in the trash under a name of its own and named, and no trash
// copy is made, for there was no old file. Whenever the file comes, with names that swap or not.
TEST(FileReplaceTest, AFileThatArrivesWhereNoneWasIsKept) {
    using At = ArrivingFile::At;
    for (const bool exchanges : {true, false})
        for (const At at : {At::Swap, At::Placement}) {
            SCOPED_TRACE(testing::Message()
                         << (exchanges ? "names swap" : "names cannot swap")
                         << (at == At::Swap ? ", at the swap" : ", at the rename"));
            TempFolder tmp;
            ArrivingFile fs;
            fs.path = tmp.file("f.map");
            fs.at = at;
            fs.exchanges = exchanges;
            ReplaceOptions options;
            options.trashCopy = tmp.file("trash/f.map");
            options.keepNewOnFailure = true;
            options.sawOld = true;  // and saw nothing
            const ReplaceResult r = replaceFile(fs, tmp.file("f.map"), "new", options);
            EXPECT_TRUE(fs.path.empty()) << "the other program came";
            EXPECT_TRUE(r.replaced);
            EXPECT_EQ(tmp.read("f.map"), "new");
            EXPECT_EQ(r.displacedFile, tmp.file("trash/f.map") + kOtherFileSuffix);
            EXPECT_TRUE(r.displacedInTrash);
            EXPECT_EQ(tmp.read("trash/f.map" + std::string(kOtherFileSuffix)), "theirs");
            EXPECT_FALSE(fs.fileExists(tmp.file("trash/f.map"))) << "no old file to copy";
            EXPECT_EQ(fs.listEntries(tmp.path()).size(), 2u) << "the file and the trash";
        }
}

// The real file system of a program run again under the number an earlier run had, as every run
// in a container with process numbers of its own may be.
class ReusedNumber : public NativeFileSystem {
public:
    uint64_t programNumber() override { return 4242; }
};

// The count the next name a replacement gives takes, as a replacement of a file of its own shows.
uint64_t nextCount(const TempFolder& tmp) {
    struct Noting : ReusedNumber {
        uint64_t last = 0;
        void note(const std::string& name) {
            if (name.find("-4242-") != std::string::npos)
                last = std::max<uint64_t>(last, std::stoull(name.substr(name.rfind('-') + 1)));
        }
        MadeFile makeFile(const std::string& path, std::optional<uint32_t> mode) override {
            note(path);
            return ReusedNumber::makeFile(path, mode);
        }
        FileStatus moveToFreeName(const std::string& from, const std::string& to) override {
            note(to);
            return ReusedNumber::moveToFreeName(from, to);
        }
    } noting;
    EXPECT_TRUE(replaceFile(noting, tmp.file("probe"), "probe").replaced);
    std::filesystem::remove(tmp.file("probe"));
    return noting.last + 1;
}

// A save that was cut off between its swap and its trash copy left the map it replaced under a
// name of its own beside the map, numbered with its program's number, which a later run may have
// too. A later save never puts its file under such a name: it takes the next. The file left
// there, which nothing holds, goes into the trash under a name of its own, so that the map's
// folder holds the map alone; one that another run under way holds stays where it is.
TEST(FileReplaceTest, WhatACutOffSaveLeftUnderItsNumberIsKept) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by another run" : "left by a run that was cut off");
        TempFolder tmp;
        ReusedNumber fs;
        NativeFileSystem anotherRun;
        const uint64_t next = nextCount(tmp);
        const std::string path = tmp.write("f.map", "what the cut-off save put in place");
        std::multiset<std::string> left;
        std::vector<std::unique_ptr<FileHold>> holds;
        for (uint64_t k = next; k < next + 4; ++k) {
            const std::string name =
                "f.map" + std::string(kOldFileSuffix) + "-4242-" + std::to_string(k);
            const std::string bytes = "the map before cut-off save " + std::to_string(k);
            tmp.write(name, bytes);
            left.insert(bytes);
            if (held) holds.push_back(anotherRun.holdUnheld(tmp.file(name)));
        }
        ReplaceOptions options;
        options.trashCopy = tmp.file("trash/f.map");
        options.keepNewOnFailure = true;
        options.sawOld = true;
        options.oldSeen = fs.fileIdentity(path);
        EXPECT_TRUE(replaceFile(fs, path, "new", options).replaced);
        EXPECT_EQ(tmp.read("f.map"), "new");
        EXPECT_EQ(tmp.read("trash/f.map"), "what the cut-off save put in place");
        std::multiset<std::string> beside, cutOff;
        for (const FolderEntry& e : fs.listEntries(tmp.path()))
            if (e.name != "f.map" && e.name != "trash") beside.insert(tmp.read(e.name));
        for (const FolderEntry& e : fs.listEntries(tmp.file("trash")))
            if (e.name.rfind("f.map" + std::string(kCutOffFileSuffix), 0) == 0)
                cutOff.insert(tmp.read("trash/" + e.name));
        EXPECT_EQ(beside, held ? left : std::multiset<std::string>{});
        EXPECT_EQ(cutOff, held ? std::multiset<std::string>{} : left);
    }
}

// An entry that no save made may have a name a save would give one of its files on their way: a
// save passes over it to the next name and leaves it as it is. Where every name it tries has
// one, the save is not made and names the last entry.
TEST(FileReplaceTest, AFolderAtANameOfTheSavesOwnIsPassedOverOrNamed) {
    namespace stdfs = std::filesystem;
    struct Folders {
        const char* suffix;
        uint64_t from, to;  // counts after the next one, the last not included
    };
    struct Case {
        const char* what;
        std::vector<Folders> folders;
        bool saved;
    } const cases[] = {
        // The part file takes the next count, then the one after it; the name the new file
        // moves to takes the third.
        {"one in the way of each step", {{kPartFileSuffix, 0, 1}, {kOldFileSuffix, 2, 3}}, true},
        {"every name the new file could move to", {{kOldFileSuffix, 0, 200}}, false},
        {"every name the part file could take", {{kPartFileSuffix, 0, 200}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        ReusedNumber fs;
        const uint64_t next = nextCount(tmp);
        const std::string path = tmp.write("f.map", "old");
        std::vector<std::string> made;
        for (const Folders& range : c.folders)
            for (uint64_t k = next + range.from; k < next + range.to; ++k) {
                made.push_back(
                    tmp.file("f.map" + std::string(range.suffix) + "-4242-" + std::to_string(k)));
                stdfs::create_directory(made.back());
            }
        ReplaceOptions options;
        options.trashCopy = tmp.file("trash/f.map");
        const ReplaceResult r = replaceFile(fs, path, "new", options);
        EXPECT_EQ(r.replaced, c.saved);
        EXPECT_EQ(tmp.read("f.map"), c.saved ? "new" : "old");
        if (!c.saved) {
            EXPECT_EQ(r.failure.fault, FileFault::NameTaken);
            EXPECT_TRUE(std::find(made.begin(), made.end(), r.entryInTheWay) != made.end())
                << r.entryInTheWay;
        }
        for (const std::string& folder : made) EXPECT_TRUE(stdfs::is_empty(folder)) << folder;
        EXPECT_EQ(fs.listEntries(tmp.path()).size(), made.size() + (c.saved ? 2 : 1))
            << "the folders, the file and the trash it needed";
    }
}

}  // namespace
}  // namespace korvel
