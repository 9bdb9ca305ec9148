/*
 * Tests the file browser page: filling its folder and file lists from a real temporary folder or
 * from fake file systems, cutting over-long lists and reporting and titling the cut, showing names
 * as 8-bit text while still opening the files, and moving the cursor and window by type-ahead and
 * scrolling. The fixture gives each test a fresh temporary folder, the native file system and a
 * blank FileBrowserState. A test sets the folder and purpose in that state, calls
 * fillFileDialogLists, then reads the lists, counts, cursors and windows it left behind.
 */
#include "pages/FileBrowser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/FileSystem.h"
#include "base/MessageNumbers.h"
#include "platform/NativeFileSystem.h"
#include "support/LanguageFixture.h"
#include "support/RecordingMapEvents.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

// The lists in FileBrowserState have a fixed capacity, so the helpers below copy out only the
// counted entries and leave out anything stored past the count.
class FileBrowserTest : public testing::Test {
protected:
    TempFolder tmp;
    NativeFileSystem fs;
    FileBrowserState b;

    std::vector<std::string> folders() const {
        return {b.browserFolders.begin(), b.browserFolders.begin() + b.browserFolderCount};
    }
    std::vector<std::string> files() const {
        return {b.browserFiles.begin(), b.browserFiles.begin() + b.browserFileCount};
    }
};

// OpenMap and MergeMap both list the .map names in either letter case but not .mapx or .txt,
// PlayDemo lists only the .kvd file, and every folder list starts with "..".
TEST_F(FileBrowserTest, ListsMatchThePurposeAndOfferTheParentFolder) {
    for (const char* name : {"AUTO0000.MAP", "b.map", "c.txt", "demo.kvd", "x.mapx"})
        tmp.write(std::string("maps/") + name, "");
    tmp.makeFolder("maps/sub1");
    tmp.makeFolder("maps/sub2");
    struct Case {
        FileBrowserPurpose purpose;
        std::vector<std::string> files;
    } const cases[] = {
        {FileBrowserPurpose::OpenMap, {"AUTO0000.MAP", "b.map"}},
        {FileBrowserPurpose::MergeMap, {"AUTO0000.MAP", "b.map"}},
        {FileBrowserPurpose::PlayDemo, {"demo.kvd"}},
    };
    for (const Case& c : cases) {
        b.browserFolder = tmp.file("maps");
        b.browserPurpose = c.purpose;
        // Every cursor and window top is set to 5 before each fill, so the zero sums checked below
        // show that filling moved them.
        b.browserFolderCursor = b.browserFileCursor = b.browserFolderTop = b.browserFileTop = 5;
        // The last argument is the program folder, the fallback used when browserFolder does not
        // exist.
        fillFileDialogLists(b, fs, tmp.path() + "/");
        EXPECT_EQ(files(), c.files);
        EXPECT_EQ(folders(), (std::vector<std::string>{"..", "sub1", "sub2"}));
        EXPECT_EQ(b.browserFolderCursor + b.browserFileCursor, 0);
        EXPECT_EQ(b.browserFolderTop + b.browserFileTop, 0);
    }
}

// The root gives exactly the folders the file system lists, with no "..", and a folder that does
// not exist is replaced by the program folder and lists that folder instead.
TEST_F(FileBrowserTest, TheRootHasNoParentAndAMissingFolderFallsBackToTheProgramFolder) {
    b.browserFolder = "/";
    fillFileDialogLists(b, fs, tmp.path() + "/");
    const auto rootFolders = fs.listFolders("/");
    ASSERT_FALSE(rootFolders.empty());
    EXPECT_EQ(folders(), rootFolders);

    tmp.makeFolder("only");
    b.browserFolder = tmp.file("no/such/folder");
    fillFileDialogLists(b, fs, tmp.path() + "/");
    EXPECT_EQ(b.browserFolder, tmp.path() + "/");
    EXPECT_EQ(folders(), (std::vector<std::string>{"..", "only"}));

    struct Case {
        const char* folder;
        bool root;
    } const cases[] = {{"/", true},  {"\\", true},  {"C:\\", true}, {"c:/", true},
                       {"D:", true}, {"/a", false}, {"/a/", false}, {"C:\\x", false},
                       {"", false},  {"ab", false}, {"1:\\", false}};
    // A slash, a backslash or a drive letter, with or without one separator after it, counts as a
    // root, but a digit before the colon does not.
    for (const Case& c : cases) EXPECT_EQ(isRootFolder(c.folder), c.root) << c.folder;
}

// A folder holding more entries than a 16-bit count can hold.
class CrowdedFolder : public NativeFileSystem {
public:
    // 65536 + 5 entries, which is more than a 16-bit count can hold.
    static constexpr int32_t kEntries = 65536 + 5;
    bool folderExists(const std::string&) override { return true; }
    std::vector<std::string> listFolders(const std::string&) override { return names("dir"); }
    std::vector<std::string> listFiles(const std::string&, const std::string&) override {
        return names("file");
    }
    static std::vector<std::string> names(const std::string& stem) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < kEntries; ++i) out.push_back(stem + std::to_string(i) + ".map");
        return out;
    }
};

// Slot 0 of the folder list holds "..", so slot 1023 holds dir1022 while the file list reaches
// file1023; the found counts keep the full totals, 65541 + 1 folders and 65541 files.
TEST_F(FileBrowserTest, ListsKeepTheirFirst1024EntriesHoweverManyThereAre) {
    CrowdedFolder crowded;
    b.browserFolder = "/crowded";
    fillFileDialogLists(b, crowded, "/");
    EXPECT_EQ(b.browserFolderCount, 1024);
    EXPECT_EQ(b.browserFileCount, 1024);
    EXPECT_EQ(b.browserFolders[0], "..");
    EXPECT_EQ(b.browserFolders[1023], "dir1022.map");
    EXPECT_EQ(b.browserFiles[1023], "file1023.map");
    EXPECT_EQ(b.browserFoldersFound, CrowdedFolder::kEntries + 1);
    EXPECT_EQ(b.browserFilesFound, CrowdedFolder::kEntries);
}

// A folder of a given number of subfolders and matching files.
class FolderOf : public NativeFileSystem {
public:
    // Every folder is named "dir" and every file "file.map"; the test below only counts entries,
    // so the repeated names do not matter.
    FolderOf(int32_t folders, int32_t files) : folders_(folders), files_(files) {}
    bool folderExists(const std::string&) override { return true; }
    std::vector<std::string> listFolders(const std::string&) override {
        return std::vector<std::string>(size_t(folders_), "dir");
    }
    std::vector<std::string> listFiles(const std::string&, const std::string&) override {
        return std::vector<std::string>(size_t(files_), "file.map");
    }

private:
    int32_t folders_, files_;
};

// A list that was cut says so, in the status line and in its heading, with what it shows.
TEST_F(FileBrowserTest, ACutListIsSaidWithHowManyEntriesItShows) {
    // Messages 341 and 342 give the headings of lists that were not cut, and in every message &1
    // and &2 are replaced in order.
    const Languages langs = test::languageWith({{341, "Folders (&1)"},
                                                {342, "Files (&1)"},
                                                {kMsgBrowserFoldersHeadingCut, "Folders (&1 of &2)"},
                                                {kMsgBrowserFilesHeadingCut, "Files (&1 of &2)"}});
    struct Case {
        const char* folder;
        int32_t folders, files;
        std::vector<MessageRef> said;
        const char* folderHeading;
        const char* fileHeading;
    } const cases[] = {
        {"/few", 3, 1024, {}, "Folders (4)", "Files (1024)"},
        {"/files", 3, 2000, {{kMsgBrowserFilesCut, {"/files", "2000", "1024"}}}, "Folders (4)",
         "Files (1024 of 2000)"},
        {"/folders", 1030, 5, {{kMsgBrowserFoldersCut, {"/folders", "1030", "1023"}}},
         "Folders (1024 of 1031)", "Files (5)"},
        {"/", 1030, 5, {{kMsgBrowserFoldersCut, {"/", "1030", "1024"}}},  // a root has no ".."
         "Folders (1024 of 1030)", "Files (5)"},
        {"/both", 1030, 1100, {{kMsgBrowserFilesCut, {"/both", "1100", "1024"}}},
         "Folders (1024 of 1031)", "Files (1024 of 1100)"},
    };
    for (const Case& c : cases) {
        FolderOf folder(c.folders, c.files);
        b.browserFolder = c.folder;
        fillFileDialogLists(b, folder, "/");
        test::RecordingMapEvents events;
        // reportCutLists works only from the counts the fill left in b.
        reportCutLists(b, events);
        ASSERT_EQ(events.status.size(), c.said.size()) << c.folder;
        for (size_t i = 0; i < c.said.size(); ++i) {
            EXPECT_EQ(events.status[i].number, c.said[i].number) << c.folder;
            EXPECT_EQ(events.status[i].args, c.said[i].args) << c.folder;
        }
        // false picks the folder heading and true the file heading; the cut form is used when the
        // shown count is below the found count.
        EXPECT_EQ(browserListHeading(langs, false, b.browserFolderCount, b.browserFoldersFound),
                  c.folderHeading);
        EXPECT_EQ(browserListHeading(langs, true, b.browserFileCount, b.browserFilesFound),
                  c.fileHeading);
    }
}

TEST_F(FileBrowserTest, NamesAreShownIn8BitTextAndOpenTheFileAgain) {
    const std::string utf8Name = "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.map";  // Karta.map
    tmp.write(utf8Name, "map bytes");
    b.browserFolder = tmp.path();
    fillFileDialogLists(b, fs, tmp.path() + "/");
    ASSERT_EQ(b.browserFileCount, 1);
    const std::string shown = b.browserFiles[0];
    // Each two-byte letter of the UTF-8 name becomes a single byte in the shown name.
    EXPECT_EQ(shown, "\xCA\xE0\xF0\xF2\xE0.map");
    // Reading the shown name joined to the folder gives back the written bytes.
    EXPECT_EQ(fs.readAll(joinPath(b.browserFolder, shown)), "map bytes");
}

// Names Windows-1251 cannot hold are shown with '?', yet the kept names open each file, even two
// whose shown names are the same, and enter such a folder.
TEST_F(FileBrowserTest, NamesOutsideTheCodePageAreShownWithQuestionMarksAndStillOpen) {
    // Different names that the code page cannot hold show as the same "?", so only the names kept
    // behind the lists can tell the two files apart.
    const std::string cjk = "\xE4\xB8\xAD";         // one CJK character
    const std::string emoji = "\xF0\x9F\x98\x80";  // one emoji
    tmp.write(cjk + ".map", "first");
    tmp.write(emoji + ".map", "second");
    tmp.write(cjk + "/" + emoji + "x.map", "inside");
    b.browserFolder = tmp.path() + "/";
    fillFileDialogLists(b, fs, tmp.path() + "/");
    EXPECT_EQ(files(), (std::vector<std::string>{"?.map", "?.map"}));
    EXPECT_EQ(folders(), (std::vector<std::string>{"..", "?"}));
    std::vector<std::string> opened;
    // Both cursor positions are read through browserFilePath, which goes through the kept names,
    // so both files open.
    for (b.browserFileCursor = 0; b.browserFileCursor < 2; ++b.browserFileCursor)
        opened.push_back(fs.readAll(browserFilePath(b)).value_or("missing"));
    // Sorted because the test does not fix the order in which the two same-looking names are
    // listed.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"first", "second"}));

    b.browserFolderCursor = 1;
    b.browserFolder = browserFolderTarget(b);
    // Target is the folder behind "?" at index 1 after "..", and the folder check below shows the
    // fallback "/" was not used.
    fillFileDialogLists(b, fs, "/");
    EXPECT_TRUE(fs.folderExists(b.browserFolder));
    EXPECT_EQ(files(), std::vector<std::string>{"?x.map"});
    EXPECT_EQ(fs.readAll(browserFilePath(b)), "inside");
    // ".." leads back; a cursor outside the lists names nothing.
    b.browserFolderCursor = 0;
    EXPECT_EQ(browserFolderTarget(b), tmp.path() + "/");
    b.browserFileCursor = 5;
    // With one file listed, cursor 5 lies outside the list, so browserFilePath returns an empty
    // path.
    EXPECT_EQ(browserFilePath(b), "");
}

// A list of n names; the ones at `hits` start with the letter, the others with '-'.
std::vector<std::string> namesWith(int32_t n, std::initializer_list<int32_t> hits,
                                   const std::string& first = "k") {
    // Sized to full capacity because the result is assigned to a fixed-size list; entries past n
    // stay empty.
    std::vector<std::string> out(kBrowserListCapacity);
    for (int32_t i = 0; i < n; ++i) out[size_t(i)] = "-" + std::to_string(i);
    for (int32_t i : hits) out[size_t(i)] = first + std::to_string(i);
    return out;
}

// The window shows 32 rows. A found entry becomes the top of the window unless it lies among the
// last 32, in which case the top is count - 32 (40 - 32 = 8). With no match the same rule applies
// at the cursor (100 - 32 = 68), and a cursor past the end gets top 50 - 31 = 19. The keys are
// upper case and still match names that start with a lower-case letter.
TEST(FileDialogTypeAhead, JumpsToTheNextEntryWithTheLetter) {
    struct Case {
        const char* what;
        int32_t count;
        std::vector<std::string> names;
        int32_t cursor, top;
        uint8_t key;
        int32_t newCursor, newTop;
    } const cases[] = {
        {"the next one after the cursor", 100, namesWith(100, {3, 9}), 5, 0, 'K', 9, 9},
        {"wrapping round", 100, namesWith(100, {3, 9}), 9, 9, 'K', 3, 3},
        {"among the last 32 the window shows the end", 40, namesWith(40, {3, 9}), 5, 0, 'K', 9, 8},
        {"a single entry never moves", 1, namesWith(1, {0}), 0, 0, 'K', 0, 0},
        {"the cursor's own entry is not tested", 10, namesWith(10, {4}), 4, 2, 'K', 4, 0},
        {"no match: the window starts at the cursor", 100, namesWith(100, {}), 5, 0, 'K', 5, 5},
        {"no match near the end", 100, namesWith(100, {}), 90, 0, 'K', 90, 68},
        {"Cyrillic letters in upper case", 20, namesWith(20, {12}, "\xEA"), 0, 0, 0xCA, 12, 0},
        {"an empty list does nothing", 0, namesWith(0, {}), 0, 7, 'K', 0, 7},
        {"a cursor past the end still ends", 10, namesWith(10, {}), 50, 0, 'K', 50, 19},
    };
    for (const Case& c : cases)
        for (uint8_t focus : {0, 1}) {
            FileBrowserState b;
            b.browserFocus = focus;
            (focus ? b.browserFiles : b.browserFolders) = c.names;
            (focus ? b.browserFileCount : b.browserFolderCount) = c.count;
            (focus ? b.browserFileCursor : b.browserFolderCursor) = c.cursor;
            (focus ? b.browserFileTop : b.browserFolderTop) = c.top;
            fileDlgTypeAhead(b, c.key);
            EXPECT_EQ(focus ? b.browserFileCursor : b.browserFolderCursor, c.newCursor) << c.what;
            EXPECT_EQ(focus ? b.browserFileTop : b.browserFolderTop, c.newTop) << c.what;
            // The other list is not touched.
            EXPECT_EQ(focus ? b.browserFolderCursor : b.browserFileCursor, 0) << c.what;
        }
}

// The top moves only when the cursor leaves the 32-row window: cursor 40 gives top 40 - 31 = 9,
// cursor 3 above top 10 gives top 3, cursor 31 stays in view, and cursor 32 gives top 1.
TEST(FileDialogScroll, WindowFollowsTheCursor) {
    struct Case {
        int32_t cursor, top, newTop;
    } const cases[] = {{40, 0, 9}, {3, 10, 3}, {20, 0, 0}, {31, 0, 0}, {32, 0, 1}};
    for (const Case& c : cases) {
        FileBrowserState b;
        b.browserFolderCursor = b.browserFileCursor = c.cursor;
        b.browserFolderTop = b.browserFileTop = c.top;
        fileDlgScrollFolders(b);
        fileDlgScrollFiles(b);
        EXPECT_EQ(b.browserFolderTop, c.newTop) << c.cursor;
        EXPECT_EQ(b.browserFileTop, c.newTop) << c.cursor;
    }
}

// What the page's keys do with the text typed in a frame.
TEST(FileDialogTypeAhead, TheFirstTypedLetterCountsInUpperCase) {
    FileBrowserState b;
    b.browserFocus = 1;
    b.browserFileCount = 3;
    b.browserFiles[0] = "ALPHA.MAP";
    b.browserFiles[1] = "BETA.MAP";
    b.browserFiles[2] = "GAMMA.MAP";
    // Only the first typed letter counts, upper-cased: "g" lands on GAMMA at 2, and "b" would have
    // picked BETA at 1.
    typeAheadText(b, "gb");
    EXPECT_EQ(b.browserFileCursor, 2);
    typeAheadText(b, "");
    EXPECT_EQ(b.browserFileCursor, 2) << "nothing typed, nothing moves";
}

}  // namespace
}  // namespace korvel
