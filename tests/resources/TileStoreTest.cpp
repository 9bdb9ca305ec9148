/*
 * Tests how tile pictures from ART files, whether loose beside the program or stored in a group
 * archive, are loaded into one TileStore pixel buffer. The Loader fixture gives each case a
 * temporary folder, the native file system, a recorder of map events and a fresh store. Its load
 * runs loadArtTiles, and its helpers read back tile sizes and boot-log lines. The cases cover tile
 * file names, which source supplies a file number, where pixels sit in the buffer, files of any
 * tile count, one-time loading, messages when no tile is found, damaged files and rebuilding the
 * buffer.
 */
#include "resources/TileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/MessageNumbers.h"
#include "platform/NativeFileSystem.h"
#include "support/RecordingMapEvents.h"
#include "support/SyntheticGameFiles.h"

namespace korvel {
namespace {

using test::GroupFileEntry;
using test::makeArtFile;
using test::makeGroupFile;
using test::patternPixel;
using test::RecordingMapEvents;
using test::SyntheticTile;

// grpPath starts empty, meaning no archive was named. After a load it holds the archive path the
// load settled on, as the checks on it below show.
struct Loader {
    TempFolder folder;
    NativeFileSystem fs;
    RecordingMapEvents events;
    std::unique_ptr<TileStore> tiles = std::make_unique<TileStore>();
    std::string grpPath;

    // Each call reads the files again into the same store, with this fixture's archive path,
    // folder and recorder.
    void load() { loadArtTiles(*tiles, grpPath, folder.path(), fs, events); }
    // Width and height of tile t as stored; a tile no file supplied reads (0, 0).
    std::pair<int, int> size(int32_t t) const {
        return {tiles->tileWidths[size_t(t)], tiles->tileHeights[size_t(t)]};
    }
    // Message numbers of all boot-log lines in logged order, so whole sequences can be compared.
    std::vector<int32_t> logNumbers() const {
        std::vector<int32_t> out;
        for (const auto& l : events.bootLog) out.push_back(l.message.number);
        return out;
    }
    // True when some boot-log line has this number and its first argument equals arg, such as a
    // damaged file's name; lines without arguments never match.
    bool logged(int32_t number, const std::string& arg) const {
        for (const auto& l : events.bootLog)
            if (l.message.number == number && !l.message.args.empty() && l.message.args[0] == arg)
                return true;
        return false;
    }
};

// Every tile with a picture lies inside the buffer, and no tile without one claims pixels.
void expectTilesInsideBuffer(const TileStore& tiles) {
    for (int32_t t = 0; t < kTileCount; ++t) {
        // 64-bit, so w * h and offset + 1 + w * h cannot overflow for sides up to 32767.
        const int64_t w = tiles.tileWidths[size_t(t)], h = tiles.tileHeights[size_t(t)];
        ASSERT_GE(w, 0) << t;
        ASSERT_GE(h, 0) << t;
        // A tile with a zero side has no picture, so its offset is not checked.
        if (w == 0 || h == 0) continue;
        // The first pixel sits at offset + 1, so -1 is the lowest offset that stays in the buffer;
        // a 2 x 3 tile at offset 10 takes bytes 11 to 16 and needs a buffer of at least 17.
        ASSERT_GE(tiles.tileOffsets[size_t(t)], -1) << t;
        ASSERT_LE(tiles.tileOffsets[size_t(t)] + 1 + w * h, int64_t(tiles.artPixels.size())) << t;
        ASSERT_EQ(tilePixels(tiles, t).size(), size_t(w * h)) << t;
    }
}

// A name counts when it is "tiles", three digits from 000 to 255 and a final ".art", in any case;
// text between the digits and ".art" is allowed, as "tiles005.bak.art" shows.
TEST(TileStore, TileFileNames) {
    const struct {
        const char* name;
        int32_t number;  // -1: not a tile file
    } cases[] = {
        {"tiles012.art", 12},    {"TILES012.ART", 12},
        {"Tiles000.Art", 0},     {"tiles255.art", 255},
        {"tiles005.bak.art", 5}, {"tilesabc.art", -1},
        {"tiles-01.art", -1},    {"tiles999.art", -1},
        {"tiles256.art", -1},    {"tiles 12.art", -1},
        {"tiles012.dat", -1},    {"tile012.art", -1},
        {"tiles01art", -1},      {"", -1},
    };
    for (const auto& c : cases) {
        // An empty optional is compared as -1.
        const auto number = artFileNumber(c.name);
        EXPECT_EQ(number.value_or(-1), c.number) << c.name;
    }
}

// Every source holds file 5 with one tile, 1280 = 5 * 256, at a different size (loose 3 x 4, first
// archive entry 7 x 2, second 9 x 9), so tile 1280's size shows which source was read.
TEST(TileStore, WhichFileSuppliesANumber) {
    const std::string loose5 = makeArtFile(5, {{3, 4}});
    const std::string archive5 = makeArtFile(5, {{7, 2}});
    const std::string second5 = makeArtFile(5, {{9, 9}});
    // clang-format off
    const struct {
        const char* what;
        bool looseFile;
        bool grpNamed;  // the archive was named on the command line
        const char* archiveName;
        std::vector<GroupFileEntry> archive;
        std::pair<int, int> tile1280;
        uint8_t colour;
    } cases[] = {
        {"loose file over the archive", true, false, "DUKE3D.GRP",
         {{"TILES005.ART", archive5}}, {3, 4}, 214},
        {"named archive: loose files not looked for", true, true, "DUKE3D.GRP",
         {{"TILES005.ART", archive5}}, {7, 2}, 224},
        {"first of two archive entries", false, false, "DUKE3D.GRP",
         {{"TILES005.ART", archive5}, {"tiles005.art", second5}}, {7, 2}, 224},
        {"archive name in any case", false, false, "duke3d.grp",
         {{"TILES005.ART", archive5}}, {7, 2}, 224},
    };
    // clang-format on
    for (const auto& c : cases) {
        Loader l;
        if (c.looseFile) l.folder.write("tiles005.art", loose5);
        l.folder.write(c.archiveName, makeGroupFile(c.archive));
        // Setting the path before the load is what names the archive; left empty, the load looks
        // for loose files and the archive beside them.
        if (c.grpNamed) l.grpPath = l.folder.file(c.archiveName);
        l.load();
        EXPECT_EQ(l.size(1280), c.tile1280) << c.what;
        // Exactly two boot-log lines. The first one's colour tells a loose file (214) from an
        // archive entry (224).
        ASSERT_EQ(l.logNumbers(), (std::vector<int32_t>{1213, 1214})) << c.what;
        EXPECT_EQ(l.events.bootLog[0].colour, c.colour) << c.what;
        EXPECT_EQ(l.events.bootLog[1].colour, 128) << c.what;
        // Even when nothing was named, the load leaves grpPath naming the archive in the folder.
        EXPECT_EQ(l.grpPath, l.folder.file(c.archiveName)) << c.what;
        EXPECT_EQ(l.tiles->artLoaded, 1) << c.what;
    }
}

TEST(TileStore, PixelOffsetsOfTwoFiles) {
    Loader l;
    // Tile 1 of file 0 is 0 x 0 between pictures; file 1's header names other tile numbers.
    const std::vector<SyntheticTile> file0 = {{4, 3}, {0, 0}, {2, 5, 0x01020304}, {1, 1}};
    const std::vector<SyntheticTile> file1 = {{6, 1}, {3, 3}};
    l.folder.write("tiles000.art", makeArtFile(0, file0));
    std::string art1 = makeArtFile(1, file1);
    // The longs at bytes 8 and 12 are the header's first and last tile numbers; 9000 and 9255
    // point far from file 1, so the tiles must still land at 256 to 511 by the file's number.
    test::putLong(art1, 8, 9000);
    test::putLong(art1, 12, 9255);
    l.folder.write("TILES001.ART", art1);
    l.load();

    const auto& t = *l.tiles;
    EXPECT_EQ(t.artFileOffsets[0], 0);
    // Files sit whole and back to back in the buffer. File 0 takes 2064 header and table bytes,
    // then 12 + 0 + 10 + 1 pixel bytes, so file 1 starts at 2087.
    EXPECT_EQ(t.artFileOffsets[1], 2064 + 12 + 10 + 1);
    // No file 2 was written.
    EXPECT_EQ(t.artFileOffsets[2], -1);
    EXPECT_EQ(t.tileAnims[2], 0x01020304);
    const struct {
        int32_t file;
        const std::vector<SyntheticTile>* tiles;
    } files[] = {{0, &file0}, {1, &file1}};
    for (const auto& f : files) {
        int32_t sum = 0;
        for (size_t i = 0; i < f.tiles->size(); ++i) {
            // File f's i-th tile is tile 256 * f + i.
            const int32_t tile = 256 * f.file + int32_t(i);
            const auto& s = (*f.tiles)[i];
            // Start of the file + 2063 + the pixels of earlier tiles puts the first pixel, at
            // offset + 1, just past the 2064 bytes of header and tables; the 0 x 0 tile adds
            // nothing to the sum.
            EXPECT_EQ(t.tileOffsets[size_t(tile)], t.artFileOffsets[size_t(f.file)] + 2063 + sum);
            EXPECT_EQ(l.size(tile), std::make_pair(int(s.width), int(s.height)));
            // Pixels run column by column: pixel (x, y) is at x * height + y.
            for (int32_t x = 0; x < s.width; ++x)
                for (int32_t y = 0; y < s.height; ++y)
                    ASSERT_EQ(
                        t.artPixels[size_t(t.tileOffsets[size_t(tile)] + 1 + x * s.height + y)],
                        patternPixel(tile, x, y))
                        << tile << " " << x << " " << y;
            sum += s.width * s.height;
        }
    }
    // After the loaded files, the buffer holds 65536 zero bytes.
    const size_t end = size_t(t.artFileOffsets[1]) + art1.size();
    // The buffer ends with 65536 bytes past the last file's bytes, and all of them are zero.
    ASSERT_EQ(t.artPixels.size(), end + 65536);
    EXPECT_EQ(std::count(t.artPixels.begin() + long(end), t.artPixels.end(), 0), 65536);
    expectTilesInsideBuffer(t);
}

// A file holds as many tiles as its header's first and last tile numbers say, and its tables
// are that long; its number places it, whatever numbers the header names.
TEST(TileStore, FilesOfAnyTileCountReadExactly) {
    const struct {
        const char* what;
        int32_t file, count;
        std::optional<int32_t> firstTile;
    } cases[] = {
        {"one tile", 0, 1, {}},
        {"64 tiles", 2, 64, {}},
        {"256 tiles", 5, 256, {}},
        {"64 tiles from tile 64, in file 0", 0, 64, 64},
        {"tiles 1280 to 1407, in file 7", 7, 128, 1280},
    };
    for (const auto& c : cases) {
        std::vector<SyntheticTile> tiles;
        for (int32_t i = 0; i < c.count; ++i)
            tiles.push_back(
                {int16_t(i % 7 == 3 ? 0 : 1 + i % 5), int16_t(1 + i % 3), 0x100 * i + 7});
        Loader l;
        // File numbers here are single digits, giving names like tiles007.art.
        const std::string name = "tiles00" + std::to_string(c.file) + ".art";
        l.folder.write(name, makeArtFile(c.file, tiles, c.count, c.firstTile));
        l.load();
        // 1350 is the message that names a damaged file; a well-formed file of any count must not
        // get it.
        EXPECT_FALSE(l.logged(1350, name)) << c.what;
        const auto& t = *l.tiles;
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t tile = 256 * c.file + i;
            // Tiles of this file's number past its count stay empty.
            if (i >= c.count) {
                ASSERT_EQ(l.size(tile), std::make_pair(0, 0)) << c.what << " tile " << tile;
                continue;
            }
            const SyntheticTile& s = tiles[size_t(i)];
            ASSERT_EQ(l.size(tile), std::make_pair(int(s.width), int(s.height)))
                << c.what << " tile " << tile;
            ASSERT_EQ(t.tileAnims[size_t(tile)], s.anim) << c.what << " tile " << tile;
            const auto pixels = tilePixels(t, tile);
            ASSERT_EQ(pixels.size(), size_t(s.width * s.height)) << c.what;
            for (int32_t x = 0; x < s.width; ++x)
                for (int32_t y = 0; y < s.height; ++y)
                    ASSERT_EQ(pixels[size_t(x * s.height + y)], patternPixel(tile, x, y))
                        << c.what << " tile " << tile;
        }
        expectTilesInsideBuffer(t);
    }
}

// The first call loads and posts status 333 once. After the recorder is cleared, a second call
// posts and logs nothing, so it does not read again.
TEST(TileStore, EnsureArtLoadedLoadsOnce) {
    Loader l;
    l.folder.write("tiles000.art", makeArtFile(0, {{2, 2}}));
    ensureArtLoaded(*l.tiles, l.grpPath, l.folder.path(), l.fs, l.events);
    EXPECT_EQ(l.events.statusNumbers(), std::vector<int32_t>{333});
    EXPECT_EQ(l.size(0), std::make_pair(2, 2));
    l.events.clear();
    ensureArtLoaded(*l.tiles, l.grpPath, l.folder.path(), l.fs, l.events);
    EXPECT_TRUE(l.events.status.empty());
    EXPECT_TRUE(l.events.bootLog.empty());
}

// With no file anywhere the load still counts as done, but no buffer is built, not even the
// trailing zero bytes, and holdsTiles is false.
TEST(TileStore, NothingToLoad) {
    Loader l;
    l.load();
    EXPECT_EQ(l.tiles->artLoaded, 1);
    EXPECT_TRUE(l.tiles->artPixels.empty());
    EXPECT_EQ(tilePixels(*l.tiles, 0).size(), 0u);
    EXPECT_FALSE(holdsTiles(*l.tiles));
}

// Without a tile the views that show tiles stay black: the log and, when asked, the status line
// say where tiles are looked for instead of claiming they were loaded.
TEST(TileStore, NoTilesSayWhereTilesAreLookedFor) {
    const std::string goodArt = makeArtFile(0, {{2, 2}});
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // beside the program
        std::string named;                                       // archive on the command line
        std::vector<int32_t> logged;  // the messages past the files' own lines
        int32_t status;               // reportMissingTiles's message, 0 for none
        std::string argument;         // of the archive message: the path, relative to folder
    } const cases[] = {
        {"nothing anywhere", {}, "", {1445, 1446}, 1445, ""},
        {"loose file", {{"tiles000.art", goodArt}}, "", {1214}, 0, ""},
        {"archive beside", {{"DUKE3D.GRP", makeGroupFile({{"TILES000.ART", goodArt}})}}, "",
         {1214}, 0, ""},
        {"empty archive beside", {{"DUKE3D.GRP", makeGroupFile({})}}, "", {1447}, 1447,
         "DUKE3D.GRP"},
        {"named archive missing", {{"tiles000.art", goodArt}}, "games/GAME.GRP", {1447}, 1447,
         "games/GAME.GRP"},
        {"named archive", {{"games/GAME.GRP", makeGroupFile({{"TILES000.ART", goodArt}})}},
         "games/GAME.GRP", {1214}, 0, ""},
        {"spoilt file only", {{"tiles000.art", goodArt.substr(0, 20)}}, "",
         {1350, 1214, 1445, 1446}, 1445, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loader l;
        for (const auto& [name, bytes] : c.files) l.folder.write(name, bytes);
        if (!c.named.empty()) l.grpPath = l.folder.file(c.named);
        l.load();
        std::vector<int32_t> logged;
        // Each file read adds a kMsgLoadingTileFile line, so those are dropped before the sequence
        // is compared.
        for (int32_t n : l.logNumbers())
            if (n != kMsgLoadingTileFile) logged.push_back(n);
        EXPECT_EQ(logged, c.logged);
        // Message 1447 carries the archive's full path, whether the archive was named or found
        // beside the program.
        if (c.status == 1447) EXPECT_TRUE(l.logged(1447, l.folder.file(c.argument)));
        EXPECT_EQ(holdsTiles(*l.tiles), c.status == 0);

        // reportMissingTiles returns true exactly when it posts a status line.
        EXPECT_EQ(reportMissingTiles(*l.tiles, l.events), c.status != 0);
        EXPECT_EQ(l.events.statusNumbers(), c.status ? std::vector<int32_t>{c.status}
                                                     : std::vector<int32_t>{});
        if (c.status == 1447) EXPECT_EQ(l.events.status[0].args.at(0), l.folder.file(c.argument));

        // The first need of the tiles says the same rather than that they were loaded.
        Loader fresh;
        for (const auto& [name, bytes] : c.files) fresh.folder.write(name, bytes);
        if (!c.named.empty()) fresh.grpPath = fresh.folder.file(c.named);
        ensureArtLoaded(*fresh.tiles, fresh.grpPath, fresh.folder.path(), fresh.fs, fresh.events);
        EXPECT_EQ(fresh.events.statusNumbers(),
                  std::vector<int32_t>{c.status ? c.status : kMsgTilesLoadedTextured});
    }
    // Before any load nothing is said.
    RecordingMapEvents events;
    // A store no load has touched is not reported missing.
    EXPECT_FALSE(reportMissingTiles(TileStore{}, events));
    EXPECT_TRUE(events.status.empty());
}

// The long at byte 12 of a group file is its entry count.
std::string withCount(std::string archive, int32_t count) {
    test::putLong(archive, 12, count);
    return archive;
}

TEST(TileStore, HostileFilesSpoilOnlyTheirOwnTiles) {
    // Every case keeps a sound tiles000.art beside the program, which must load as usual.
    const std::string good = makeArtFile(0, {{2, 3}});
    // Tiles 768 and 769 are 4 x 4 and 5 x 5.
    const std::string art3 = makeArtFile(3, {{4, 4}, {5, 5}});
    // The second entry's length (entry i's length is at 28 + 16 i).
    std::string lengthPastEnd = makeGroupFile({{"TILES003.ART", art3}, {"TILES004.ART", art3}});
    // Only the second entry is spoilt, so TILES003 still loads and tile 1024 stays empty.
    test::putLong(lengthPastEnd, 28 + 16, 1 << 30);
    std::string negativeLength = lengthPastEnd;
    test::putLong(negativeLength, 28 + 16, -5);
    std::string otherVersion = art3;
    // The long at byte 0 is the ART version; any other value yields no tiles.
    test::putLong(otherVersion, 0, 2);
    const std::string negativeWidth = makeArtFile(3, {{-4, 4}, {5, 5}});
    const std::string negativeBoth = makeArtFile(3, {{-32768, -32768, 0, "x"}, {5, 5}});
    // Each tile holds 1,073,676,289 pixels. The three together, 3,221,028,867, exceed a signed
    // 32-bit int, so all three must be dropped.
    std::string hugeTiles =
        makeArtFile(3, {{32767, 32767, 0, "x"}, {32767, 32767, 0, "y"}, {32767, 32767, 0, "z"}});
    // One byte short, the 5 x 5 tile loses its last pixel and is dropped, while the 4 x 4 tile
    // before it stays.
    std::string cutShort = art3.substr(0, art3.size() - 1);
    std::string rangeBackwards = art3;
    // The last tile, 700, falls before the first, 768.
    test::putLong(rangeBackwards, 12, 700);
    std::string negativeFirst = art3;
    // First tile -1 and last tile 254 make a 256-tile range that starts below zero.
    test::putLong(negativeFirst, 8, -1);
    test::putLong(negativeFirst, 12, 254);
    std::string tablesPastTheEnd = art3;
    // The header claims 100001 tiles, so the tables would run far past the file.
    test::putLong(tablesPastTheEnd, 12, 768 + 100000);
    std::string notAnArchive = makeGroupFile({{"TILES003.ART", art3}});
    // With the 12-byte signature overwritten, the archive is reported with message 1334 instead of
    // 1350.
    notAnArchive.replace(0, 12, "NotAnArchive");

    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // beside the program
        std::vector<std::pair<int, int>> tiles768;               // sizes of tiles 768, 769, ...
        std::vector<std::pair<int, int>> tiles1024;
        const char* damaged;  // the name the log reports, or nullptr
        // 1350 unless a case names another.
        int32_t message = 1350;
    } cases[] = {
        {"archive count -1",
         {{"DUKE3D.GRP", withCount(makeGroupFile({{"TILES003.ART", art3}}), -1)}},
         {{0, 0}},
         {},
         "DUKE3D.GRP"},
        {"archive count 1,000,000,000",
         {{"DUKE3D.GRP", withCount(makeGroupFile({{"TILES003.ART", art3}}), 1000000000)}},
         {{0, 0}},
         {},
         "DUKE3D.GRP"},
        {"entry length past the end",
         {{"DUKE3D.GRP", lengthPastEnd}},
         {{4, 4}, {5, 5}},
         {{0, 0}},
         "DUKE3D.GRP"},
        {"negative entry length",
         {{"DUKE3D.GRP", negativeLength}},
         {{4, 4}, {5, 5}},
         {{0, 0}},
         "DUKE3D.GRP"},
        {"archive shorter than its header", {{"DUKE3D.GRP", "GRP"}}, {{0, 0}}, {}, "DUKE3D.GRP"},
        {"negative width", {{"tiles003.art", negativeWidth}}, {{0, 0}, {5, 5}}, {}, "tiles003.art"},
        {"negative width and height",
         {{"tiles003.art", negativeBoth}},
         {{0, 0}, {5, 5}},
         {},
         "tiles003.art"},
        {"width x height past the file and past 32 bits",
         {{"tiles003.art", hugeTiles}},
         {{0, 0}, {0, 0}, {0, 0}},
         {},
         "tiles003.art"},
        {"pixels cut short", {{"tiles003.art", cutShort}}, {{4, 4}, {0, 0}}, {}, "tiles003.art"},
        {"ART file of 100 bytes",
         {{"tiles003.art", art3.substr(0, 100)}},
         {{0, 0}},
         {},
         "tiles003.art"},
        {"empty ART file", {{"tiles003.art", ""}}, {{0, 0}}, {}, "tiles003.art"},
        {"other version: read, no tiles",
         {{"tiles003.art", otherVersion}},
         {{0, 0}},
         {},
         "tiles003.art"},
        {"last tile before the first",
         {{"tiles003.art", rangeBackwards}},
         {{0, 0}},
         {},
         "tiles003.art"},
        {"negative first tile", {{"tiles003.art", negativeFirst}}, {{0, 0}}, {}, "tiles003.art"},
        {"tables past the end of the file",
         {{"tiles003.art", tablesPastTheEnd}},
         {{0, 0}},
         {},
         "tiles003.art"},
        {"300 tiles: the 256 of its number are read",
         {{"tiles003.art", makeArtFile(3, {{4, 4}, {5, 5}}, 300)}},
         {{4, 4}, {5, 5}},
         {{0, 0}},
         "tiles003.art"},
        {"archive without its signature",
         {{"DUKE3D.GRP", notAnArchive}},
         {{0, 0}},
         {},
         "DUKE3D.GRP",
         1334},
        {"tiles999.art is no tile file", {{"tiles999.art", art3}}, {{0, 0}}, {}, nullptr},
        {"tiles-01.art is no tile file", {{"tiles-01.art", art3}}, {{0, 0}}, {}, nullptr},
    };
    for (const auto& c : cases) {
        Loader l;
        // Every case also keeps a sound tiles000.art, so a spoilt file must not stop the others.
        l.folder.write("tiles000.art", good);
        for (const auto& [name, bytes] : c.files) l.folder.write(name, bytes);
        l.load();
        // Tile 0 keeps its 2 x 3 size whatever else is spoilt.
        EXPECT_EQ(l.size(0), std::make_pair(2, 3)) << c.what;
        for (size_t i = 0; i < c.tiles768.size(); ++i)
            EXPECT_EQ(l.size(768 + int32_t(i)), c.tiles768[i]) << c.what << " tile " << 768 + i;
        for (size_t i = 0; i < c.tiles1024.size(); ++i)
            EXPECT_EQ(l.size(1024 + int32_t(i)), c.tiles1024[i]) << c.what;
        if (c.damaged)
            EXPECT_TRUE(l.logged(c.message, c.damaged)) << c.what;
        else
            EXPECT_FALSE(l.logged(1350, c.files[0].first)) << c.what;
        // Even the spoilt cases must leave every tile's pixels inside the buffer.
        expectTilesInsideBuffer(*l.tiles);
    }
}

TEST(TileStore, FolderNamedLikeATileFile) {
    Loader l;
    l.folder.write("tiles000.art", makeArtFile(0, {{2, 3}}));
    // A folder with a tile file's name takes number 2, so the archive's TILES002.ART (8 x 8) is
    // not used; it then reads as a damaged file.
    l.folder.makeFolder("tiles002.art");
    l.folder.write("DUKE3D.GRP", makeGroupFile({{"TILES002.ART", makeArtFile(2, {{8, 8}})}}));
    l.load();
    // The folder takes number 2 as a loose file would, and reads as nothing.
    EXPECT_EQ(l.size(512), std::make_pair(0, 0));
    EXPECT_EQ(l.tiles->artFileOffsets[2], -1);
    EXPECT_TRUE(l.logged(1350, "tiles002.art"));
    EXPECT_EQ(l.size(0), std::make_pair(2, 3));
    expectTilesInsideBuffer(*l.tiles);
}

TEST(TileStore, RebuiltBufferKeepsNoOldTiles) {
    Loader l;
    l.folder.write("tiles000.art", makeArtFile(0, {{40, 40}}));
    l.folder.write("tiles001.art", makeArtFile(1, {{50, 50}, {30, 30}}));
    l.load();
    ASSERT_EQ(l.size(257), std::make_pair(30, 30));
    // The load left grpPath naming DUKE3D.GRP in the folder before that file exists.
    ASSERT_EQ(l.grpPath, l.folder.file("DUKE3D.GRP"));

    // The second load reads the archive only: a smaller buffer, and file 1 is gone.
    l.folder.write("DUKE3D.GRP", makeGroupFile({{"TILES000.ART", makeArtFile(0, {{2, 2}})}}));
    l.load();
    EXPECT_EQ(l.size(0), std::make_pair(2, 2));
    EXPECT_EQ(l.size(256), std::make_pair(0, 0));
    EXPECT_EQ(l.size(257), std::make_pair(0, 0));
    EXPECT_EQ(l.tiles->artFileOffsets[1], -1);
    expectTilesInsideBuffer(*l.tiles);

    // A third load finds nothing at all: what was loaded stays.
    std::filesystem::remove(l.folder.file("DUKE3D.GRP"));
    // Copies for checking that a load which finds nothing leaves the store exactly as it was.
    const std::vector<uint8_t> pixels = l.tiles->artPixels;
    const std::vector<int32_t> offsets = l.tiles->tileOffsets;
    l.events.clear();
    l.load();
    EXPECT_TRUE(l.events.bootLog.empty());
    EXPECT_EQ(l.size(0), std::make_pair(2, 2));
    EXPECT_EQ(l.tiles->artPixels, pixels);
    EXPECT_EQ(l.tiles->tileOffsets, offsets);
}

}  // namespace
}  // namespace korvel
