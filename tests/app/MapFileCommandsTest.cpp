/*
 * Exercises map loading and its status reports, saving from the key, autosaves in rotating slots,
 * restoring the newest autosave, merging a map file and resetting the map. A fixture builds an
 * Editor on a HeadlessPlatform rooted in a temporary folder. It gives the editor a message table
 * whose &n placeholders make up the expected status lines, and starts the map as one room. Two
 * file-system substitutes make either every write fail or the final rename of a saved part file
 * fail. This lets the tests check that only a completed save changes the status, caption, modified
 * state and cues as a success.
 */
#include "commands/MapFileCommands.h"
#include "commands/PromptEdit.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "base/FileReplace.h"
#include "editor/Editor.h"
#include "map/MapFile.h"
#include "map/OwnMapFile.h"
#include "platform/HeadlessPlatform.h"
#include "platform/NativeFileSystem.h"
#include "support/LanguageFixture.h"
#include "support/MapBuilder.h"
#include "support/TempFolder.h"

namespace korvel::test {
namespace {

// The last rename of a save fails, as on a disk that fails between two steps.
class FailingRename : public NativeFileSystem {
public:
    // A move fails only when it starts from a part file and does not go into TrashBin. Moving the
    // old file aside still works, but putting the written part file in place fails.
    FileStatus moveFile(const std::string& from, const std::string& to) override {
        if (from.find(kPartFileSuffix) != std::string::npos &&
            to.find("TrashBin") == std::string::npos)
            return false;
        return NativeFileSystem::moveFile(from, to);
    }
    // The same rule is applied to the move that picks a free name.
    FileStatus moveToFreeName(const std::string& from, const std::string& to) override {
        if (from.find(kPartFileSuffix) != std::string::npos &&
            to.find("TrashBin") == std::string::npos)
            return false;
        return NativeFileSystem::moveToFreeName(from, to);
    }
};

// Writes fail (a full disk or a read-only program folder); everything else is the real thing.
class CountedFailingWrites : public NativeFileSystem {
public:
    // The counter is owned by the test, which reads it after the command has run.
    int32_t* attempts;
    explicit CountedFailingWrites(int32_t* counter) : attempts(counter) {}
    // Every write fails at once with no file made, and each attempt is counted.
    MadeFile makeFile(const std::string&, std::optional<uint32_t>) override {
        ++*attempts;
        return {nullptr, false};
    }
};

class MapFileCommandsTest : public testing::Test {
protected:
    TempFolder tmp;
    // The platform is rooted in tmp, so autosave slots and the TrashBin folder appear under it.
    HeadlessPlatform platform{tmp.path()};
    std::unique_ptr<Editor> editor = std::make_unique<Editor>();
    // editor is declared first, so the reference binds to an Editor that already exists.
    Editor& ed = *editor;

    MapFileCommandsTest() {
        ed.app.platform = &platform;
        // Placeholders are filled in order. For example, "&1 not saved: &2" with the
        // reason-not-given text yields "... not saved: no reason".
        ed.langs = languageWith({{252, "saved"},
                                 {314, "&1 not loaded"},
                                 {315, "loaded v&1"},
                                 {325, "untitled"},
                                 {603, "autosaved &1"},
                                 {604, "save as:"},
                                 {1308, "Korvel - &1"},
                                 {kMsgSaveFailedBecause, "&1 not saved: &2"},
                                 {kMsgReasonNotGiven, "no reason"},
                                 {kMsgSaveKeptNewFile, "&2 (&3) kept in &1"},
                                 {kMsgMapCutShort, "&1 cut short"},
                                 {kMsgTooManySectors, "&1 too many sectors"}});
        // The editor's own map is one 100-unit room. The merge test counts from this one sector.
        MapBuilder b(mapOf(ed.doc));
        b.addRoom(0, 0, 100, 100);
        b.link();
    }

    // A separate 64-unit room is serialized with the given startX, then its first byte is
    // overwritten with the version.
    std::string mapImage(int32_t startX, int32_t version = 7) {
        auto store = std::make_unique<MapStore>();
        MapBuilder b(*store);
        b.addRoom(0, 0, 64, 64);
        b.link();
        store->startX = startX;
        std::string image = serializeMap(*store);
        image[0] = char(version);
        return image;
    }
    void failWrites(int32_t* counter) {
        platform.setFileSystem(std::make_unique<CountedFailingWrites>(counter));
    }
    // Cues asked for, whether or not the test's data folder holds their files.
    std::vector<std::string> cues() const {
        // Cues whose files are missing are still counted, so expectations do not depend on the
        // data folder.
        std::vector<std::string> out = platform.playedSounds();
        out.insert(out.end(), platform.playedMissing().begin(), platform.playedMissing().end());
        return out;
    }
    bool played(const std::string& cue) const {
        const auto all = cues();
        // Cue names are given without extension and matched with ".wav" appended.
        return std::find(all.begin(), all.end(), cue + ".wav") != all.end();
    }
};

// Version 9 and a truncated file still load. Version 9 queues the unsupported-version box, and the
// truncated file reports that it was cut short.
TEST_F(MapFileCommandsTest, LoadReportsVersionCaptionAndDamage) {
    const std::string sound = mapImage(5);
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<MessageBoxKind> messageBox;
        std::string status;  // after loadMap and reportMapLoad
    } const cases[] = {
        {"sound version 7", sound, std::nullopt, "loaded v7"},
        {"version 9", mapImage(5, 9), MessageBoxKind::UnsupportedMapVersion, "loaded v9"},
        {"cut short", sound.substr(0, sound.size() - 10), std::nullopt, "a.map cut short"},
    };
    for (const Case& c : cases) {
        ed.app.pendingMessageBox.reset();
        // The page is set elsewhere first, so the load's switch to the plan view is seen.
        ed.app.currentPage = Page::TileZoom;
        ed.app.statusText = "";
        const std::string path = tmp.write("maps/a.map", c.bytes);
        loadMap(ed, path, false);
        ASSERT_EQ(ed.doc.file.mapLoadFailed, 0) << c.what;
        EXPECT_EQ(mapOf(ed.doc).startX, 5) << c.what;
        // With startX 5 the view origin becomes -5.
        EXPECT_EQ(ed.view.viewOriginX, -5.0f) << "the plan view opens on the start position";
        EXPECT_EQ(ed.app.pendingMessageBox, c.messageBox) << c.what;
        EXPECT_EQ(ed.app.currentPage, Page::PlanView) << c.what;
        EXPECT_EQ(platform.caption(), "Korvel - a.map") << c.what;
        // The file browser moves to the loaded file's folder, with a trailing slash.
        EXPECT_EQ(ed.pages.fileBrowser.browserFolder, tmp.path() + "/maps/") << c.what;
        reportMapLoad(ed.app, ed.doc, ed.langs, path);
        EXPECT_EQ(ed.app.statusText, c.status) << c.what;
    }
    // The cut file says so on its own, before any caller reports.
    ed.app.statusText = "";
    loadMap(ed, tmp.write("b.map", sound.substr(0, 30)), false);
    EXPECT_EQ(ed.app.statusText, "b.map cut short");

    // A file that did not load is named whole, so that a wrong folder shows.
    loadMap(ed, tmp.file("missing.map"), false);
    reportMapLoad(ed.app, ed.doc, ed.langs, tmp.file("missing.map"));
    EXPECT_EQ(ed.app.statusText, tmp.file("missing.map") + " not loaded");
    // A failed load keeps the path of the last file that did load.
    EXPECT_EQ(ed.doc.file.mapPath, tmp.file("b.map"));

    // A count past capacity refuses the file, and the report names the list, not just failure.
    std::string tooMany = sound;
    // 5000 is stored low byte first in the two bytes that this case raises past capacity.
    tooMany[20] = char(5000 & 0xFF), tooMany[21] = char(5000 >> 8);
    loadMap(ed, tmp.write("c.map", tooMany), false);
    reportMapLoad(ed.app, ed.doc, ed.langs, tmp.file("c.map"));
    EXPECT_EQ(ed.app.statusText, "c.map too many sectors");
    // A refused file sets mapLoadFailed and again leaves mapPath on b.map.
    EXPECT_EQ(ed.doc.file.mapLoadFailed, 1);
    EXPECT_EQ(ed.doc.file.mapPath, tmp.file("b.map"));
}

// One case succeeds, one fails when writing the file, and one fails on its final rename.
TEST_F(MapFileCommandsTest, SaveFromKeyCelebratesOnlyASaveThatHappened) {
    struct Case {
        const char* what;
        bool writesFail, renameFails;
    } const cases[] = {
        {"saved", false, false}, {"write failed", true, false}, {"rename failed", false, true}};
    for (const Case& c : cases) {
        int32_t attempts = 0;
        // The file system is replaced on every pass, so no case inherits a failing one.
        if (c.writesFail)
            failWrites(&attempts);
        else if (c.renameFails)
            platform.setFileSystem(std::make_unique<FailingRename>());
        else
            platform.setFileSystem(std::make_unique<NativeFileSystem>());
        // The old file is rewritten each pass, so "old bytes" must survive any failure.
        tmp.write("mine.map", "old bytes");
        ed.doc.file.mapPath = tmp.file("mine.map");
        ed.doc.file.mapTitle = "mine.map";
        // The map's file as it is now, not as the last case saved it: no other program's file.
        ed.doc.file.ownFile = knownFileAt(platform.fileSystem(), ed.doc.file.mapPath);
        mapOf(ed.doc).mapModified = MapModifiedState::Modified;
        // Particles start at 0, so the 256 launched by a successful save are seen.
        ed.particles.particleCount = 0;
        platform.setCaption("before");
        platform.clearPlayedSounds();

        saveMapFromKey(ed);
        if (c.writesFail || c.renameFails) {
            if (c.writesFail) {
                // A failed write is tried once, not retried.
                EXPECT_EQ(attempts, 1);
                EXPECT_EQ(ed.app.statusText, tmp.file("mine.map") + " not saved: no reason");
            } else {
                // The new version is complete beside the old file, and the user is told where.
                const std::string kept = tmp.file("mine.map") + kNewFileSuffix;
                EXPECT_EQ(ed.app.statusText, tmp.file("mine.map") + " (no reason) kept in " + kept);
                EXPECT_EQ(tmp.read(std::string("mine.map") + kNewFileSuffix),
                          serializeMap(mapOf(ed.doc)));
            }
            // Any failure leaves the map Modified, the file and caption untouched, and plays beep2
            // instead of pyro.
            EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
            EXPECT_EQ(ed.doc.file.mapPath, tmp.file("mine.map"));
            EXPECT_EQ(tmp.read("mine.map"), "old bytes");
            EXPECT_EQ(platform.caption(), "before");
            EXPECT_EQ(ed.particles.particleCount, 0);
            EXPECT_FALSE(played("pyro"));
            EXPECT_TRUE(played("beep2"));
        } else {
            EXPECT_EQ(ed.app.statusText, "saved");
            EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
            EXPECT_EQ(tmp.read("mine.map"), serializeMap(mapOf(ed.doc)));
            // On success the old bytes are moved into TrashBin under the same name.
            EXPECT_EQ(tmp.read("TrashBin/mine.map"), "old bytes");
            EXPECT_EQ(platform.caption(), "Korvel - mine.map");
            // The 256 particles start at y 4 with x below 800.
            EXPECT_EQ(ed.particles.particleCount, 256);
            for (int32_t i = 0; i < 256; ++i) {
                EXPECT_EQ(ed.particles.particles[size_t(i)].y, 4.0f);
                EXPECT_LT(ed.particles.particles[size_t(i)].x, 800.0f);
            }
            EXPECT_TRUE(played("pyro"));
            // pyro is the only cue of a successful save.
            EXPECT_EQ(cues().size(), 1u);
        }
    }
}

TEST_F(MapFileCommandsTest, SaveFromKeyWithoutAFileAsksForAName) {
    ed.doc.file.mapTitle = "untitled";
    mapOf(ed.doc).mapModified = MapModifiedState::Unmodified;
    saveMapFromKey(ed);
    // An unmodified map with no file opens no prompt and plays nothing.
    EXPECT_EQ(ed.prompt.promptKind, 0) << "an unmodified map is not saved";
    EXPECT_TRUE(cues().empty());

    mapOf(ed.doc).mapModified = MapModifiedState::Modified;
    ed.prompt.promptNegative = 1;
    // A modified map with no file opens the file-name prompt. The prompt clears promptNegative and
    // is prefilled with the map's title.
    saveMapFromKey(ed);
    EXPECT_EQ(ed.prompt.promptKind, int32_t(ValuePromptKind::MapFileName));
    EXPECT_EQ(ed.prompt.promptNegative, 0);
    EXPECT_EQ(ed.prompt.promptInput, "untitled");
    EXPECT_EQ(ed.prompt.promptText, "save as:");
    EXPECT_EQ(ed.particles.particleCount, 0);
    EXPECT_EQ(cues(), std::vector<std::string>{"command.wav"});
}

// The frame loop's part: an autosave when one is due, each frame.
void runFrames(Editor& ed, int32_t from, int32_t to, int32_t step, int32_t delay,
               bool changeEveryFrame) {
    // Frames run from from to to inclusive, step ms apart. Each frame sets frameTime and asks
    // autoSaveDue whether to save, given the last autosave time, the delay, the modified state and
    // the slot count.
    for (int32_t t = from; t <= to; t += step) {
        ed.input.frameTime = t;
        if (changeEveryFrame) mapOf(ed.doc).mapModified = MapModifiedState::Modified;
        if (autoSaveDue(t, ed.doc.file.lastAutoSaveTime, delay, mapOf(ed.doc).mapModified,
                        ed.settings.maxAutosaves))
            autoSave(promptOf(ed), ed.input, ed.langs);
    }
}

// Each 61000 ms window holds one autosave. With three slots the names cycle 0, 1, 2 and back to 0,
// and the map stays Modified because runFrames marks it every frame.
TEST_F(MapFileCommandsTest, AutosaveWritesTheSlotsInTurnAndNamesEach) {
    ed.settings.maxAutosaves = 3;
    ed.doc.file.mapPath = "/my/map.map";
    ed.doc.file.mapTitle = "map.map";
    std::vector<std::string> statuses;
    for (int32_t minute = 0; minute < 4; ++minute) {
        runFrames(ed, minute * 61000 + 100, (minute + 1) * 61000, 100, 60, true);
        statuses.push_back(ed.app.statusText);
        EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
    }
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"autosaved AUTO0000.MAP", "autosaved AUTO0001.MAP",
                                        "autosaved AUTO0002.MAP", "autosaved AUTO0000.MAP"}));
    for (const char* name : {"AUTO0000.MAP", "AUTO0001.MAP", "AUTO0002.MAP"})
        EXPECT_TRUE(tmp.exists(name)) << name;
    EXPECT_FALSE(tmp.exists("AUTO0003.MAP"));
    // Writing slot 0 a second time moved the first copy into TrashBin.
    EXPECT_TRUE(tmp.exists("TrashBin/AUTO0000.MAP")) << "the first copy, overwritten";
    // An autosave changes neither the map's path nor the recent-file list.
    EXPECT_EQ(ed.doc.file.mapPath, "/my/map.map");
    EXPECT_EQ(ed.doc.file.recentFiles[0], "");

    // Nothing more until the map changes again.
    mapOf(ed.doc).mapModified = MapModifiedState::AutoSaved;
    ed.app.statusText = "";
    runFrames(ed, 250000, 500000, 100, 60, false);
    EXPECT_EQ(ed.app.statusText, "");
    EXPECT_EQ(ed.doc.file.nextAutoSaveNumber, 1);

    // While the value prompt is open the status line is left to it.
    ed.prompt.promptKind = int32_t(ValuePromptKind::MapFileName);
    mapOf(ed.doc).mapModified = MapModifiedState::Modified;
    runFrames(ed, 600000, 600000, 100, 60, false);
    EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::AutoSaved);
    EXPECT_EQ(ed.app.statusText, "");
}

TEST_F(MapFileCommandsTest, AFailedAutosaveSaysSoKeepsTheChangeAndWaits) {
    int32_t attempts = 0;
    failWrites(&attempts);
    ed.settings.maxAutosaves = 3;
    ed.doc.file.nextAutoSaveNumber = 1;
    runFrames(ed, 100, 130000, 100, 60, true);  // 1300 frames over two minutes
    // With frames every 100 ms from 100 to 130000 there are two attempts, the last at 120200, and
    // never one per frame.
    EXPECT_EQ(attempts, 2) << "once per interval, not every frame";
    EXPECT_EQ(ed.app.statusText, tmp.file("AUTO0001.MAP") + " not saved: no reason");
    EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
    // A failed autosave leaves the map Modified and does not advance the slot number.
    EXPECT_EQ(ed.doc.file.nextAutoSaveNumber, 1) << "the next try uses the same file";
    EXPECT_EQ(ed.doc.file.lastAutoSaveTime, 120200);
}

TEST_F(MapFileCommandsTest, RestoreLoadsTheNewestAutosave) {
    // Each pair is a slot number and the modification time set on that slot's file. The case
    // expects slot 1 to load, although slot 4's time is later.
    const std::pair<int32_t, time_t> files[] = {{0, 1000}, {1, 3000}, {2, 2000}, {4, 9000}};
    for (const auto& [n, time] : files) {
        // Each slot's startX is 100 plus its number, so the loaded startX tells which slot was
        // read.
        const std::string path = tmp.write(autoSaveFileName(n), mapImage(100 + n));
        const utimbuf times{time, time};
        ASSERT_EQ(::utime(path.c_str(), &times), 0);
    }
    mapOf(ed.doc).mapModified = MapModifiedState::Modified;
    loadLatestAutoSave(ed);
    EXPECT_EQ(mapOf(ed.doc).startX, 101);
    EXPECT_EQ(ed.doc.file.mapPath, tmp.path() + "/AUTO0001.MAP");
    // A restored autosave becomes the current path, heads the recent-file list and counts as
    // Unmodified.
    EXPECT_EQ(ed.doc.file.recentFiles[0], ed.doc.file.mapPath);
    EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
    EXPECT_EQ(ed.app.statusText, "loaded v7");

    // With no autosave in the folder, nothing is loaded and the status and map stay as they were.
    TempFolder empty;
    HeadlessPlatform bare(empty.path());
    ed.app.platform = &bare;
    ed.app.statusText = "unchanged";
    loadLatestAutoSave(ed);
    EXPECT_EQ(ed.app.statusText, "unchanged");
    EXPECT_EQ(mapOf(ed.doc).startX, 101);
}

// Unlike a load, a merge asks the user to check the map for every version but 7.
TEST_F(MapFileCommandsTest, MergeWarnsAboutEveryVersionButSeven) {
    for (int32_t version : {7, 8, 9}) {
        ed.app.pendingMessageBox.reset();
        // The flag is set first so that each merge is seen to clear it.
        ed.doc.file.mapLoadFailed = 1;
        insertMapFile(promptOf(ed), ed.langs, tmp.write("m.map", mapImage(0, version)));
        EXPECT_EQ(ed.doc.file.mapLoadFailed, 0) << version;
        EXPECT_EQ(
            ed.app.pendingMessageBox,
            version != 7 ? std::optional(MessageBoxKind::UnsupportedMapVersion) : std::nullopt)
            << version;
    }
    // Three merges of one-room images add three sectors to the fixture's one. The undo snapshot's
    // 3 is the count before the last merge.
    EXPECT_EQ(mapOf(ed.doc).sectorCount, 4);
    EXPECT_EQ(undoOf(ed.doc).snapshot().sectorCount, 3);
}

}  // namespace
TEST_F(MapFileCommandsTest, ANewMapIsSeenFromItsCentreAtTheFirstZoom) {
    mapOf(ed.doc).sectorCount = 1;
    ed.view.viewOriginX = 300;
    ed.view.viewOriginY = -20;
    ed.view.viewZoom = 3;
    // resetMap empties the map, puts the view origin at 0, 0 and sets the zoom to 16, whatever
    // they were before.
    resetMap(promptOf(ed), ed.drag, ed.tool, ed.view);
    EXPECT_EQ(mapOf(ed.doc).sectorCount, 0);
    EXPECT_EQ(ed.view.viewOriginX, 0);
    EXPECT_EQ(ed.view.viewOriginY, 0);
    EXPECT_EQ(ed.view.viewZoom, 16);
}

}  // namespace korvel::test
