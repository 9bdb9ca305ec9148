#include "base/FileReplace.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/NativeFileSystem.h"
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
    EXPECT_FALSE(fs.appendFile(tmp.file("missing.bin"), "x")) << "appending makes no file";
    EXPECT_FALSE(tmp.exists("missing.bin"));
}

// One step of the system fails with the reason given.
class FailingStep : public NativeFileSystem {
public:
    ReplaceStep step = ReplaceStep::None;
    FileStatus why;
    FileStatus createFile(const std::string& path, const std::string& bytes,
                          std::optional<uint32_t> mode) override {
        return step == ReplaceStep::Write ? why : NativeFileSystem::createFile(path, bytes, mode);
    }
    FileStatus syncFile(const std::string& path) override {
        return step == ReplaceStep::Sync ? why : NativeFileSystem::syncFile(path);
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
