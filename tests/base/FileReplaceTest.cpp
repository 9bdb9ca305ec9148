#include "base/FileReplace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/NativeFileSystem.h"
#include "support/AsPlainUser.h"
#include "support/FaultyNewFile.h"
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
        SCOPED_TRACE(testing::Message() << std::oct << cases[i].mode
                                        << (cases[i].inPieces ? " in pieces" : " whole"));
        const std::string name = "f" + std::to_string(i) + ".bin";
        EXPECT_TRUE(results[i].replaced.replaced) << systemErrorText(results[i].replaced.failure);
        EXPECT_EQ(results[i].mode, cases[i].mode);
        EXPECT_EQ(tmp.read(name), "new by pieces");
        EXPECT_EQ(tmp.read("trash/" + name), "old");
        EXPECT_FALSE(tmp.exists(name + kPartFileSuffix));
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

}  // namespace
}  // namespace korvel
