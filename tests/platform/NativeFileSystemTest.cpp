/*
 * Exercises NativeFileSystem against a real temporary folder: existence, length and time, listing
 * by pattern, whole and partial reads, atomic writes, and the single steps that make up a
 * replacement. It also covers error statuses, moves across devices, 8-bit names and case-blind
 * lookup. Fixture tests get a new TempFolder and NativeFileSystem each, and check results through
 * tmp.read, fs and direct system calls such as stat, lstat and utime. Free tests check the
 * FileStatus mapping of system error numbers and the path and wildcard helpers without the
 * fixture.
 */
#include "base/FileSystem.h"
#include "platform/NativeFileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace korvel {
namespace {

// TEST_F builds a new fixture for every test, so each test has its own temporary folder and file
// system object.
class NativeFileSystemTest : public testing::Test {
protected:
    TempFolder tmp;
    NativeFileSystem fs;
};

TEST_F(NativeFileSystemTest, ExistenceOfFilesAndFolders) {
    // Writing "sub/a.txt" also leaves "sub" in place, which the cases below expect to exist as a
    // folder.
    tmp.write("sub/a.txt", "x");
    struct Case {
        std::string path;
        bool file, folder;
    } cases[] = {
        {tmp.file("sub/a.txt"), true, false},
        {tmp.path() + "\\sub\\a.txt", true, false},  // paths typed with backslashes
        {tmp.file("sub"), false, true},
        {tmp.file("sub/"), false, true},
        {tmp.file("missing"), false, false},
        {tmp.file("sub/a.txt/below"), false, false},
        {"", false, false},
    };
    // Each path is checked both ways. A file is never a folder, a path below a file is neither,
    // and the empty path is neither.
    for (const auto& c : cases) {
        EXPECT_EQ(fs.fileExists(c.path), c.file) << c.path;
        EXPECT_EQ(fs.folderExists(c.path), c.folder) << c.path;
    }
}

TEST_F(NativeFileSystemTest, LengthAndModifiedTime) {
    tmp.write("a.bin", std::string(1234, 'q'));
    EXPECT_EQ(fs.fileLength(tmp.file("a.bin")), 1234);
    EXPECT_EQ(fs.fileLength(tmp.file("missing")), std::nullopt);
    // A folder has no file length, so the temporary folder itself gives nullopt.
    EXPECT_EQ(fs.fileLength(tmp.path()), std::nullopt);

    // utimbuf holds the access time first and the modification time second, so only 1234567890
    // should come back from modifiedTime.
    const utimbuf times{1000000000, 1234567890};
    ASSERT_EQ(::utime(tmp.file("a.bin").c_str(), &times), 0);
    EXPECT_EQ(fs.modifiedTime(tmp.file("a.bin")), 1234567890);
    EXPECT_EQ(fs.modifiedTime(tmp.file("missing")), std::nullopt);
}

TEST_F(NativeFileSystemTest, ListingSkipsHiddenEntriesAndMatchesPatternsWithoutCase) {
    // The hidden file, "x.mapx" and the folder "folder.map" must all be left out of "*.map". This
    // shows that listFiles drops hidden names, needs the whole name to match, and lists no
    // folders.
    for (const char* name : {"AUTO0000.MAP", "b.map", "c.txt", ".hidden.map", "x.mapx"})
        tmp.write(name, "");
    tmp.makeFolder("sub");
    tmp.makeFolder(".git");
    tmp.makeFolder("folder.map");

    // Matching ignores case, and names come back in byte order, which puts the upper-case name
    // first.
    EXPECT_EQ(fs.listFiles(tmp.path(), "*.map"),
              (std::vector<std::string>{"AUTO0000.MAP", "b.map"}));
    EXPECT_EQ(fs.listFiles(tmp.path(), "auto????.map"), (std::vector<std::string>{"AUTO0000.MAP"}));
    // ".git" is hidden and left out. "folder.map" is listed as a folder whatever its extension.
    EXPECT_EQ(fs.listFolders(tmp.path()), (std::vector<std::string>{"folder.map", "sub"}));

    // A trailing slash on the folder is accepted. listEntries gives files and folders in one
    // sorted list, without hidden names, and marks each entry with isFolder.
    const auto entries = fs.listEntries(tmp.path() + "/");
    std::vector<std::string> names;
    for (const auto& e : entries) {
        names.push_back(e.name);
        EXPECT_EQ(e.isFolder, e.name == "sub" || e.name == "folder.map") << e.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"AUTO0000.MAP", "b.map", "c.txt", "folder.map",
                                               "sub", "x.mapx"}));
    // A missing path and a plain file both give an empty list, not an error.
    EXPECT_TRUE(fs.listEntries(tmp.file("missing")).empty());
    EXPECT_TRUE(fs.listEntries(tmp.file("c.txt")).empty());
}

TEST_F(NativeFileSystemTest, ReadsWholeFilesAndRanges) {
    tmp.write("d.bin", "0123456789");
    tmp.makeFolder("folder");
    const std::string f = tmp.file("d.bin");
    EXPECT_EQ(fs.readAll(f), "0123456789");
    // The second argument caps how many bytes are read from the start.
    EXPECT_EQ(fs.readAll(f, 4), "0123");
    EXPECT_EQ(fs.readRange(f, 3, 4), "3456");
    EXPECT_EQ(fs.readRange(f, 8, 10), "89");  // past the end: the bytes that exist
    // Reading at or past the end gives an empty string, and so does a zero length. Only a negative
    // offset or length gives nullopt.
    EXPECT_EQ(fs.readRange(f, 10, 5), "");
    EXPECT_EQ(fs.readRange(f, 1000, 5), "");
    EXPECT_EQ(fs.readRange(f, 0, 0), "");
    EXPECT_EQ(fs.readRange(f, -1, 4), std::nullopt);
    EXPECT_EQ(fs.readRange(f, 0, -1), std::nullopt);
    EXPECT_EQ(fs.readAll(tmp.file("missing")), std::nullopt);
    // A folder cannot be read, neither whole nor in part.
    EXPECT_EQ(fs.readAll(tmp.file("folder")), std::nullopt);
    EXPECT_EQ(fs.readRange(tmp.file("folder"), 0, 10), std::nullopt);
}

TEST_F(NativeFileSystemTest, WriteReplacesThroughATemporaryFileAndKeepsPermissions) {
    // All 256 byte values, zero included, so the write must keep every byte exactly.
    std::string every;
    for (int b = 0; b < 256; ++b) every += char(b);
    const std::string f = tmp.file("out.cfg");
    tmp.write("out.cfg", "old content that is longer");
    // The old file gets 0640 first, so the check below shows that the replacement keeps the old
    // bits instead of taking new default ones.
    ASSERT_EQ(::chmod(f.c_str(), 0640), 0);

    EXPECT_TRUE(fs.writeAtomic(f, every));
    EXPECT_EQ(tmp.read("out.cfg"), every);
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    // Only the permission bits are compared; st_mode also carries the file type.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Only the target remains: the temporary file was renamed into place.
    ASSERT_EQ(fs.listEntries(tmp.path()).size(), 1u);

    // Empty content still succeeds and leaves a file of zero bytes.
    EXPECT_TRUE(fs.writeAtomic(f, ""));
    EXPECT_EQ(fs.fileLength(f), 0);
}

TEST_F(NativeFileSystemTest, WriteThatCannotHappenReturnsFalseAndLeavesNothing) {
    tmp.makeFolder("folder");
    tmp.write("folder/keep.txt", "kept");
    // A write never creates a missing parent folder.
    EXPECT_FALSE(fs.writeAtomic(tmp.file("missing/out.map"), "data"));
    EXPECT_FALSE(fs.folderExists(tmp.file("missing")));
    EXPECT_FALSE(fs.writeAtomic(tmp.file("folder"), "data"));  // a folder is not replaced
    EXPECT_EQ(tmp.read("folder/keep.txt"), "kept");
    EXPECT_FALSE(fs.writeAtomic("", "data"));
    // Only "folder" is left at the top, so none of the failed writes left a temporary file behind.
    EXPECT_EQ(fs.listEntries(tmp.path()).size(), 1u);
}

// The steps a replacement is made of: new files never replace one and take exactly the bits
// asked for, second names share the bytes, and links are followed to the file they lead to.
TEST_F(NativeFileSystemTest, TheStepsOfAReplacement) {
    // createFile refuses a name that is already taken and leaves that file's content as it was.
    const std::string a = tmp.write("a.map", "first");
    EXPECT_FALSE(fs.createFile(a, "second", std::nullopt));
    EXPECT_EQ(tmp.read("a.map"), "first");
    // Under umask 077 the group and other bits would normally be cleared. Getting 0644 back shows
    // that createFile sets the asked bits exactly. The old mask is put back at once so later code
    // runs with it.
    const mode_t mask = ::umask(077);
    EXPECT_TRUE(fs.createFile(tmp.file("b.map"), "bee", 0644));
    ::umask(mask);
    EXPECT_EQ(fs.permissions(tmp.file("b.map")), 0644u);
    EXPECT_EQ(tmp.read("b.map"), "bee");
    EXPECT_EQ(fs.permissions(tmp.file("missing.map")), std::nullopt);

    // linkFile gives the same bytes a second name. Like createFile, it fails when the new name is
    // already taken.
    EXPECT_TRUE(fs.linkFile(a, tmp.file("a2.map")));
    EXPECT_EQ(tmp.read("a2.map"), "first");
    EXPECT_FALSE(fs.linkFile(a, tmp.file("b.map")));
    EXPECT_EQ(tmp.read("b.map"), "bee");
    // Written, synced and closed by the descriptor that made it, whatever bits it took.
    MadeFile made = fs.makeFile(tmp.file("c.map"), 0);
    // MadeFile.file is empty when the file could not be made, as the check on the existing a.map
    // below shows.
    ASSERT_TRUE(made.file);
    EXPECT_TRUE(made.file->append("see") && made.file->append("n"));
    EXPECT_TRUE(made.file->sync());
    EXPECT_TRUE(made.file->close());
    EXPECT_FALSE(made.file->sync()) << "closed";
    // Mode 0 is kept as asked, yet the descriptor that made the file could still write to it, sync
    // it and close it.
    EXPECT_EQ(fs.permissions(tmp.file("c.map")), 0u);
    EXPECT_EQ(fs.fileLength(tmp.file("c.map")), 4);
    EXPECT_FALSE(fs.makeFile(a, std::nullopt).file) << "never over a file";
    EXPECT_TRUE(fs.syncFolder(tmp.path()));
    EXPECT_FALSE(fs.syncFolder(tmp.file("missing")));

    tmp.makeFolder("links");
    // Makes a symbolic link at name whose target text is to; a relative target counts from the
    // link's own folder.
    auto link = [&](const char* to, const char* name) {
        ASSERT_EQ(::symlink(to, tmp.file(name).c_str()), 0) << name;
    };
    link("../a.map", "links/one");
    link("one", "links/two");
    link("loop2", "links/loop1");
    link("loop1", "links/loop2");
    link("../later.map", "links/dangling");
    // A path that is not a link comes back unchanged.
    EXPECT_EQ(fs.resolveLinks(a), a);
    // Two hops: "two" leads to "one", and "one" leads to "../a.map". Each relative target is
    // joined to the folder of the link that held it.
    EXPECT_EQ(fs.resolveLinks(tmp.file("links/two")), tmp.file("links/../a.map"));
    // Links that lead to each other never end, so resolveLinks gives nullopt.
    EXPECT_EQ(fs.resolveLinks(tmp.file("links/loop1")), std::nullopt);
    // A dangling link still resolves to where it points, which lets the write below create that
    // file.
    EXPECT_EQ(fs.resolveLinks(tmp.file("links/dangling")), tmp.file("links/../later.map"));

    // Written through: the link stays, the file it leads to is made or replaced.
    EXPECT_TRUE(fs.writeAtomic(tmp.file("links/dangling"), "made"));
    EXPECT_EQ(tmp.read("later.map"), "made");
    EXPECT_TRUE(fs.writeAtomic(tmp.file("links/two"), "replaced"));
    // The write goes to the file at the end of the chain, not to either link.
    EXPECT_EQ(tmp.read("a.map"), "replaced");
    EXPECT_EQ(tmp.read("a2.map"), "first") << "a second name keeps the bytes it had";
    // A loop has no file at its end, so the write fails.
    EXPECT_FALSE(fs.writeAtomic(tmp.file("links/loop1"), "nowhere"));
    struct stat st {};
    // lstat looks at the link itself, so each name must still be a link after the writes through
    // it.
    for (const char* name : {"links/one", "links/two", "links/dangling"}) {
        ASSERT_EQ(::lstat(tmp.file(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
    }
    // The six entries are a.map, b.map, a2.map, c.map, later.map and the links folder.
    EXPECT_EQ(fs.listEntries(tmp.path()).size(), 6u) << "no temporary file is left";
}

// A step that fails says why, in the system's terms: the folder is missing, the name is too
// long, the file is not there.
TEST_F(NativeFileSystemTest, AFailedStepSaysWhy) {
    tmp.write("plain.txt", "x");
    // A single name of more than 300 characters is over the usual name limit, so creating it fails
    // with ENAMETOOLONG.
    const std::string longName = tmp.file(std::string(300, 'a') + ".map");
    struct Case {
        const char* what;
        FileStatus status;
        FileFault fault;
        int code;
    } const cases[] = {
        {"create in a missing folder", fs.createFile(tmp.file("missing/a.map"), "x", std::nullopt),
         FileFault::NoFolder, ENOENT},
        {"create below a file", fs.createFile(tmp.file("plain.txt/a.map"), "x", std::nullopt),
         FileFault::NoFolder, ENOTDIR},
        {"create with a name too long", fs.createFile(longName, "x", std::nullopt),
         FileFault::Other, ENAMETOOLONG},
        {"move a missing file", fs.moveFile(tmp.file("none.map"), tmp.file("b.map")),
         FileFault::Other, ENOENT},
        {"sync a missing folder", fs.syncFolder(tmp.file("missing")), FileFault::NoFolder, ENOENT},
        {"create beside a file", fs.createFile(tmp.file("new.map"), "x", std::nullopt),
         FileFault::None, 0},
    };
    // Each status was made while the table was built, in table order. Each must convert to false
    // exactly when it carries a fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.status.fault, c.fault);
        EXPECT_EQ(c.status.systemCode, c.code);
        EXPECT_EQ(bool(c.status), c.fault == FileFault::None);
    }
    // cases[2] is the over-long name, whose ENAMETOOLONG becomes this text.
    EXPECT_EQ(systemErrorText(cases[2].status), "file name too long");
    EXPECT_EQ(systemErrorText(FileStatus(false)), "") << "no reason given";
}

TEST(FileStatus, TheSystemsErrorNumbersAsFaults) {
    // ENOENT and ENOTDIR both come out as a missing folder. Codes with no fault of their own, such
    // as EROFS and EIO, fall to Other, while systemCode still keeps the number.
    const std::pair<int, FileFault> cases[] = {
        {0, FileFault::None},
        {ENOENT, FileFault::NoFolder},
        {ENOTDIR, FileFault::NoFolder},
        {EACCES, FileFault::NoPermission},
        {EPERM, FileFault::NoPermission},
        {ENOSPC, FileFault::DiskFull},
        {EDQUOT, FileFault::DiskFull},
        {EISDIR, FileFault::FolderInTheWay},
        {EEXIST, FileFault::NameTaken},
        {EROFS, FileFault::Other},
        {EIO, FileFault::Other},
    };
    for (const auto& [code, fault] : cases) {
        SCOPED_TRACE(code);
        const FileStatus s = FileStatus::fromSystemError(code);
        EXPECT_EQ(s.fault, fault);
        EXPECT_EQ(s.systemCode, code);
    }
    EXPECT_EQ(systemErrorText(FileStatus::fromSystemError(EROFS)), "read-only file system");
}

// moveFile replaces a target that already exists, and the source name is gone afterwards.
TEST_F(NativeFileSystemTest, MoveReplacesTheTargetAndDeleteRemoves) {
    tmp.write("a.map", "new");
    tmp.write("TrashBin/a.map", "old");
    EXPECT_TRUE(fs.moveFile(tmp.file("a.map"), tmp.file("TrashBin/a.map")));
    EXPECT_FALSE(fs.fileExists(tmp.file("a.map")));
    EXPECT_EQ(tmp.read("TrashBin/a.map"), "new");

    EXPECT_FALSE(fs.moveFile(tmp.file("missing"), tmp.file("b.map")));
    // A missing target folder fails the move, and the source keeps its bytes.
    EXPECT_FALSE(fs.moveFile(tmp.file("TrashBin/a.map"), tmp.file("nofolder/a.map")));
    EXPECT_EQ(tmp.read("TrashBin/a.map"), "new");

    EXPECT_TRUE(fs.deleteFile(tmp.file("TrashBin/a.map")));
    EXPECT_FALSE(fs.deleteFile(tmp.file("TrashBin/a.map")));
    EXPECT_FALSE(fs.deleteFile(tmp.file("TrashBin")));  // folders are not deleted as files
    EXPECT_TRUE(fs.folderExists(tmp.file("TrashBin")));

    // makeFolder creates every missing level, and it succeeds again when the folder is already
    // there.
    EXPECT_TRUE(fs.makeFolder(tmp.file("x/y/z")));
    EXPECT_TRUE(fs.folderExists(tmp.file("x/y/z")));
    EXPECT_TRUE(fs.makeFolder(tmp.file("x/y/z")));  // already there
    tmp.write("plain.txt", "");
    EXPECT_FALSE(fs.makeFolder(tmp.file("plain.txt/in")));  // below a file
}

TEST_F(NativeFileSystemTest, MoveToAnotherFileSystemCopiesAndRemoves) {
    struct stat a {
    }, b{};
    // This test needs a second device. /dev/shm is used only when its st_dev differs from the
    // temporary folder's; otherwise the test is skipped.
    if (::stat("/dev/shm", &b) != 0 || ::stat(tmp.path().c_str(), &a) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    // mkdtemp rewrites the XXXXXX in the array itself, so the pattern must be a writable array,
    // not a literal.
    char pattern[] = "/dev/shm/korvel-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string other = pattern;
    tmp.write("a.map", "map bytes");
    // The results are stored first and the folder in /dev/shm is removed before they are checked.
    const bool moved = fs.moveFile(tmp.file("a.map"), other + "/a.map").ok();
    const auto copied = fs.readAll(other + "/a.map");
    std::filesystem::remove_all(other);
    EXPECT_TRUE(moved);
    EXPECT_EQ(copied, "map bytes");
    EXPECT_FALSE(fs.fileExists(tmp.file("a.map")));
}

TEST_F(NativeFileSystemTest, NamesReachTheSystemAsUtf8) {
    const std::string name = "\xCA\xE0\xF0\xF2\xE0.map";  // a Cyrillic name in 8-bit text
    // The path is joined in the same 8-bit text, and fs converts it on its way to the system.
    EXPECT_TRUE(fs.writeAtomic(joinPath(tmp.path(), name), "m"));
    // std::filesystem is given the UTF-8 form directly, without going through fs.
    EXPECT_TRUE(std::filesystem::exists(tmp.file("\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.map")));
    // The listing gives the name back in 8-bit text and matches "*.MAP" without regard to case.
    EXPECT_EQ(fs.listFiles(tmp.path(), "*.MAP"), std::vector<std::string>{name});
}

TEST_F(NativeFileSystemTest, FindNoCaseFindsTheEntryWhateverItsCase) {
    tmp.write("Tiles000.ART", "");
    tmp.makeFolder("KorvelD");
    // The case differs in both the name and the extension, and the entry comes back with its
    // stored spelling.
    EXPECT_EQ(findNoCase(fs, tmp.path(), "TILES000.art"), tmp.file("Tiles000.ART"));
    EXPECT_EQ(findNoCase(fs, tmp.path(), "korveld"), tmp.file("KorvelD"));
    EXPECT_EQ(findNoCase(fs, tmp.path(), "Tiles000.ART"), tmp.file("Tiles000.ART"));
    // With no match, the asked name is joined to the folder as it was given.
    EXPECT_EQ(findNoCase(fs, tmp.path(), "tiles001.art"), tmp.file("tiles001.art"));
    // A missing folder gives the same joined name.
    EXPECT_EQ(findNoCase(fs, tmp.file("missing"), "a"), tmp.file("missing/a"));
}

TEST(PathHelpers, NativePathJoinPathAndAbsolute) {
    // nativePath turns each backslash into a slash and leaves a drive letter as it is.
    EXPECT_EQ(nativePath("C:\\maps\\e1l1.map"), "C:/maps/e1l1.map");
    EXPECT_EQ(nativePath("a/b\\c"), "a/b/c");
    EXPECT_EQ(joinPath("/x", "y"), "/x/y");
    EXPECT_EQ(joinPath("/x/", "y"), "/x/y");
    // joinPath adds no separator when the folder already ends in either kind. An empty folder
    // gives the name alone.
    EXPECT_EQ(joinPath("\\x\\", "y"), "\\x\\y");
    EXPECT_EQ(joinPath("", "y"), "y");
    // A leading slash or backslash makes a path absolute; the empty path is not absolute.
    EXPECT_TRUE(isAbsolutePath("/a"));
    EXPECT_TRUE(isAbsolutePath("\\a"));
    EXPECT_FALSE(isAbsolutePath("a/b"));
    EXPECT_FALSE(isAbsolutePath(""));
}

TEST(PathHelpers, WildcardMatch) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.map", "AUTO0000.MAP", true},
        {"*.MAP", "e1l1.map", true},
        {"*.map", "e1l1.mapx", false},
        {"*.map", ".map", true},
        {"*.map", "map", false},
        {"auto????.map", "AUTO0001.MAP", true},
        {"auto????.map", "AUTO001.MAP", false},
        {"?", "", false},
        {"*", "", true},
        {"", "", true},
        {"", "a", false},
        {"a", "", false},
        {"**a**", "a", true},
        {"*a*b", "xaybzb", true},
        {"*a*b", "xaybzc", false},
        {"a*b*c", "abbbbbbc", true},
        {"a*b*c", "acb", false},
        {"*?", "x", true},
        {"*??", "x", false},
        {"\xC0*.kvd",
         "\xC0"
         "demo.KVD",
         true},  // bytes above 127 compare as they are
        {"\xC0*.kvd",
         "\xE0"
         "demo.kvd",
         false},
    };
    // The whole name must match. * matches any run of bytes, none included, and ? matches exactly
    // one byte. Letter case is ignored, but bytes above 127 must be equal.
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(PathHelpers, PathologicalPatternsFinish) {
    // Two hundred "*a" groups against 5000 letters can take exponential time in simple
    // backtracking. These checks show the calls still finish with the right answer.
    std::string stars;
    for (int i = 0; i < 200; ++i) stars += "*a";
    const std::string manyA(5000, 'a');
    EXPECT_FALSE(wildcardMatch(stars + "b", manyA));
    EXPECT_TRUE(wildcardMatch(stars, manyA));
    // 300 question marks need exactly 300 bytes, and this name is one short.
    EXPECT_FALSE(wildcardMatch(std::string(300, '?'), std::string(299, 'x')));
    // Ten thousand stars in a row must behave like a single star.
    EXPECT_TRUE(wildcardMatch(std::string(10000, '*'), manyA));
}

}  // namespace
}  // namespace korvel
