// The save check through the headless platform's keys and pointer: a map that the game would
// misread, or whose file a save would change beyond the map, is loaded, edited and saved with
// Ctrl+S, and the question is answered by its buttons.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/FileReplace.h"
#include "base/PathNames.h"
#include "editor/ValuePromptState.h"
#include "map/MapFile.h"
#include "pages/MessageBox.h"
#include "platform/NativeFileSystem.h"
#include "support/AnotherProgram.h"
#include "support/AsPlainUser.h"
#include "support/ChromeRig.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/GridMaps.h"
#include "support/MapBuilder.h"
#include "ui/Text.h"

namespace korvel {
namespace {

constexpr int kCtrl = 17, kShift = 16, kS = 83, kPageUp = 33, kEnter = 13, kBackspace = 8;
constexpr int kPeriod = 190, kSlash = 191;
constexpr int32_t kYesX = 328, kNoX = 472, kOkX = 400, kButtonY = 344;

// Two rooms side by side with a sprite, the start in the first room, damaged as given.
std::string twoRoomsWith(void (*damage)(MapStore&)) {
    auto map = std::make_unique<MapStore>();
    test::MapBuilder b(*map);
    b.addRoom(0, 0, 512, 512);
    b.addRoom(512, 0, 1024, 512);
    b.addSprite(700, 200, 0, 1);
    b.link();
    map->startX = map->startY = 256;
    damage(*map);
    return serializeMap(*map);
}

std::string twoRooms() {
    return twoRoomsWith([](MapStore&) {});
}

// The rooms as another program wrote them, at the same size.
std::string anotherProgramsTwoRooms() {
    return twoRoomsWith([](MapStore& m) { m.startX = 300; });
}

// More walls than the game's loaders take, all sound.
std::string pastTheGameLimits() {
    auto map = std::make_unique<MapStore>();
    test::buildSplitRoomGrid(*map, 64, 33, 0);
    map->startX = map->startY = 256;
    return serializeMap(*map);
}

struct SaveRig {
    // The program started on the map file `name` holding `bytes`.
    explicit SaveRig(const std::string& bytes, const std::string& name = "maps/ROOM.MAP")
        : name(name) {
        rig.start("\"" + rig.dir.write(name, bytes) + "\"");
    }
    void press(std::initializer_list<int> keys) {
        for (int k : keys) rig.platform->setKeyDown(k, true);
        rig.frame();
        for (int k : keys) rig.platform->setKeyDown(k, false);
        rig.frame();
    }
    // The floor of the room under the pointer raised with PgUp: the map is modified.
    void edit() {
        rig.platform->setPointer(400, 299);
        rig.frame();
        press({kPageUp});
    }
    // Letters, digits, '.', '/' and Backspace as the keyboard types them.
    void type(const std::string& text) {
        for (const char c : text) {
            const int key = c == '.'               ? kPeriod
                            : c == '/'             ? kSlash
                            : c >= 'a' && c <= 'z' ? c - 32
                                                   : c;
            press({key});
        }
    }
    // Ctrl+Shift+S, the proposed name cleared, the name typed and Enter.
    void saveAs(const std::string& typed) {
        press({kCtrl, kShift, kS});
        ASSERT_EQ(ed().prompt.promptKind, int32_t(ValuePromptKind::MapFileName));
        const size_t proposed = ed().prompt.promptInput.size();
        for (size_t i = 0; i < proposed; ++i) press({kBackspace});
        type(typed);
        ASSERT_EQ(ed().prompt.promptInput, typed);
        press({kEnter});
    }
    // The box open on the question of that kind, saying the text, which fits on the screen.
    void expectAsked(MessageBoxKind kind, const std::string& text) {
        ASSERT_EQ(ed().app.currentPage, Page::MessageBox);
        ASSERT_EQ(ed().pages.messageBox.messageBoxKind, kind);
        EXPECT_EQ(messageBoxText(ed()), text);
        EXPECT_LT(propTextWidth(ed().fonts, messageBoxText(ed())), 800 - 32);
    }
    Editor& ed() { return *rig.ed; }
    std::string file() const { return rig.dir.read(name); }

    std::string name;
    test::EditorRig rig;
};

// Each question, answered no and then yes: no leaves the file byte for byte and the map as it
// was; yes saves, keeps the old file in the trash and leaves nothing else beside the map; the
// next save of the same map asks no more. Where a save asks more than one question, a yes to
// one is kept and the next save asks the rest.
TEST(SaveCheckByKeys, EachQuestionAsksAndItsAnswerIsObeyed) {
    const std::string sound = twoRooms();
    std::string version9 = sound;
    version9[0] = 9;
    using K = MessageBoxKind;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<MessageBoxKind> asked;
        std::string atLoad;  // a part of the status text the load leaves, "" for any
        // What the question says is lost and what is kept; "" for any.
        std::string question = "";
    } const cases[] = {
        {"cut short inside the second room's walls",
         sound.substr(0, 22 + 80 + 2 + 6 * 32),
         {K::SaveWithBrokenReferences, K::SaveAfterCutShortLoad},
         "cut short"},
        // The cut breaks no reference: the sprite it cut into is simply not in the map.
        {"cut seven bytes into the sprite",
         sound.substr(0, sound.size() - 44 + 7),
         {K::SaveAfterCutShortLoad},
         "cut short"},
        {"a wall range past the wall list",
         twoRoomsWith([](MapStore& m) { m.sectors[1].wallnum = 5; }),
         {K::SaveWithBrokenReferences},
         ""},
        {"a point2 at its own wall",
         twoRoomsWith([](MapStore& m) { m.walls[5].point2 = 5; }),
         {K::SaveWithBrokenReferences},
         ""},
        {"a nextwall at its own wall",
         twoRoomsWith([](MapStore& m) { m.walls[5].nextwall = 5; }),
         {K::SaveWithBrokenReferences},
         ""},
        {"version 9",
         version9,
         {K::SaveDroppingUnreadParts},
         "",
         "Saving over ROOM.MAP writes version 7: its sectors, walls and sprites stay, its "
         "version-9 information is lost. Save anyway?"},
        {"bytes after the records",
         sound + "leftover",
         {K::SaveDroppingUnreadParts},
         "ROOM.MAP holds 8 bytes after its records that were not read",
         "Saving over ROOM.MAP drops the 8 unread bytes after its records; its sectors, walls "
         "and sprites stay. Save anyway?"},
        {"past the game's limits", pastTheGameLimits(), {K::SavePastGameLimits}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRig r(c.bytes);
        Editor& ed = r.ed();
        if (!c.atLoad.empty()) EXPECT_NE(ed.app.statusText.find(c.atLoad), std::string::npos);
        if (ed.app.currentPage == Page::MessageBox) {
            EXPECT_EQ(ed.pages.messageBox.messageBoxKind, MessageBoxKind::UnsupportedMapVersion);
            r.rig.click(kOkX, kButtonY);
        }
        ASSERT_EQ(ed.app.currentPage, Page::PlanView);
        r.edit();
        ASSERT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
        const int32_t floorRaised = mapOf(ed.doc).sectors[0].floorz;

        // Save after save, each saying yes to one question more than the one before.
        size_t accepted = 0;
        for (size_t round = 0; round <= c.asked.size(); ++round) {
            r.press({kCtrl, kS});
            for (size_t q = accepted; q < c.asked.size(); ++q) {
                ASSERT_EQ(ed.app.currentPage, Page::MessageBox) << q;
                EXPECT_EQ(ed.pages.messageBox.messageBoxKind, c.asked[q]);
                if (q == 0 && !c.question.empty()) EXPECT_EQ(messageBoxText(ed), c.question);
                EXPECT_LT(propTextWidth(ed.fonts, messageBoxText(ed)), 800 - 32)
                    << "the question fits on the screen";
                EXPECT_EQ(r.file(), c.bytes) << "nothing is written before the answer";
                const bool yes = q < round;
                r.rig.click(yes ? kYesX : kNoX, kButtonY);
                if (!yes) break;
                accepted = q + 1;
            }
            EXPECT_EQ(ed.app.currentPage, Page::PlanView);
            EXPECT_EQ(mapOf(ed.doc).sectors[0].floorz, floorRaised);
            if (round < c.asked.size()) {
                EXPECT_EQ(r.file(), c.bytes);
                EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
                EXPECT_FALSE(r.rig.dir.exists("TrashBin/ROOM.MAP"));
            }
        }
        EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
        EXPECT_EQ(r.file(), serializeMap(mapOf(ed.doc)));
        EXPECT_EQ(ed.app.statusText, "Map saved");
        EXPECT_EQ(r.rig.dir.read("TrashBin/ROOM.MAP"), c.bytes);
        for (const auto& e : std::filesystem::directory_iterator(r.rig.dir.file("maps")))
            EXPECT_EQ(e.path().filename().string(), "ROOM.MAP")
                << "nothing else is left beside the map";

        r.edit();
        r.press({kCtrl, kS});
        EXPECT_EQ(ed.app.currentPage, Page::PlanView) << "asked once for this map";
        EXPECT_EQ(r.file(), serializeMap(mapOf(ed.doc)));
    }
}

// Save As under another spelling of the map's own file, or through a link to it, is a save
// over that file: after the yes to replacing it, the save asks before it drops the bytes after
// the records, and no leaves every name of the file byte for byte.
TEST(SaveCheckByKeys, TheOwnFileUnderAnotherNameAsksBeforeItLosesItsBytes) {
    const std::string bytes = twoRooms() + "leftover";
    struct Case {
        const char* typed;
        void (*link)(const TempFolder&);
    } const cases[] = {
        {"maps/./room.map", nullptr},
        {"maps//room.map", nullptr},
        {"link.map",
         [](const TempFolder& d) {
             std::filesystem::create_symlink(d.file("maps/room.map"), d.file("link.map"));
         }},
        {"hard.map",
         [](const TempFolder& d) {
             std::filesystem::create_hard_link(d.file("maps/room.map"), d.file("hard.map"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SaveRig r(bytes, "maps/room.map");
        Editor& ed = r.ed();
        if (c.link != nullptr) c.link(r.rig.dir);
        r.edit();
        for (const bool yes : {false, true}) {
            ASSERT_NO_FATAL_FAILURE(r.saveAs(c.typed));
            ASSERT_EQ(ed.app.currentPage, Page::MessageBox);
            ASSERT_EQ(ed.pages.messageBox.messageBoxKind, MessageBoxKind::ConfirmOverwriteMap);
            r.rig.click(kYesX, kButtonY);
            ASSERT_EQ(ed.app.currentPage, Page::MessageBox);
            EXPECT_EQ(ed.pages.messageBox.messageBoxKind, MessageBoxKind::SaveDroppingUnreadParts);
            EXPECT_EQ(r.file(), bytes) << "nothing is written before the answer";
            r.rig.click(yes ? kYesX : kNoX, kButtonY);
            EXPECT_EQ(ed.app.currentPage, Page::PlanView);
            if (!yes) {
                EXPECT_EQ(r.file(), bytes);
                EXPECT_EQ(r.rig.dir.read(c.typed), bytes);
                EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
            }
        }
        EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
        EXPECT_EQ(r.rig.dir.read(c.typed), serializeMap(mapOf(ed.doc)));
    }
}

// Another program renames the map's file after the load. Save As under the new name is a save
// over the file the map was read from: it asks before it drops the bytes after the records,
// naming the file saved over, and no leaves that file byte for byte. Ctrl+S, to where the file
// was and no file is now, asks nothing and leaves the renamed file whole.
TEST(SaveCheckByKeys, TheOwnFileRenamedByAnotherProgramAsksUnderItsNewName) {
    const std::string bytes = twoRooms() + "leftover";
    SaveRig r(bytes, "maps/room.map");
    Editor& ed = r.ed();
    const TempFolder& dir = r.rig.dir;
    std::filesystem::rename(dir.file("maps/room.map"), dir.file("maps/moved.map"));
    r.edit();
    for (const bool yes : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(r.saveAs("maps/moved.map"));
        ASSERT_EQ(ed.app.currentPage, Page::MessageBox);
        ASSERT_EQ(ed.pages.messageBox.messageBoxKind, MessageBoxKind::ConfirmOverwriteMap);
        r.rig.click(kYesX, kButtonY);
        ASSERT_EQ(ed.app.currentPage, Page::MessageBox);
        EXPECT_EQ(ed.pages.messageBox.messageBoxKind, MessageBoxKind::SaveDroppingUnreadParts);
        EXPECT_EQ(messageBoxText(ed),
                  "Saving over moved.map drops the 8 unread bytes after its records; its sectors, "
                  "walls and sprites stay. Save anyway?");
        r.rig.click(yes ? kYesX : kNoX, kButtonY);
        EXPECT_EQ(ed.app.currentPage, Page::PlanView);
        EXPECT_EQ(dir.read("maps/moved.map"), yes ? serializeMap(mapOf(ed.doc)) : bytes);
        EXPECT_EQ(mapOf(ed.doc).mapModified,
                  yes ? MapModifiedState::Unmodified : MapModifiedState::Modified);
    }
    EXPECT_FALSE(dir.exists("maps/room.map"));

    SaveRig away(bytes, "maps/room.map");
    std::filesystem::rename(away.rig.dir.file("maps/room.map"),
                            away.rig.dir.file("maps/moved.map"));
    away.edit();
    away.press({kCtrl, kS});
    EXPECT_EQ(away.ed().app.currentPage, Page::PlanView) << "no question";
    EXPECT_EQ(away.file(), serializeMap(mapOf(away.ed().doc)));
    EXPECT_EQ(away.rig.dir.read("maps/moved.map"), bytes);
}

// Another program replaces the map's file after the load (a new file renamed over it). Every
// save over that path asks before it replaces the other program's file: Cancel leaves that file
// byte for byte and the map as it was, still modified; Save anyway saves, keeps the other
// program's file as the trash copy, and the next save asks nothing, since the file is then the
// one the map wrote.
TEST(SaveCheckByKeys, AFileReplacedBehindTheEditorAsksBeforeItIsSavedOver) {
    constexpr int32_t kSaveFirstX = 256;  // the first of three buttons
    struct Route {
        const char* what;
        void (*save)(SaveRig&);
        bool quits;
    } const routes[] = {
        {"Ctrl+S",
         [](SaveRig& r) {
             r.press({kCtrl, kS});
         },
         false},
        {"Save As under its own name",
         [](SaveRig& r) {
             ASSERT_NO_FATAL_FAILURE(r.saveAs("maps/room.map"));
             ASSERT_EQ(r.ed().pages.messageBox.messageBoxKind, MessageBoxKind::ConfirmOverwriteMap);
             r.rig.click(kYesX, kButtonY);
         },
         false},
        {"closing the window, saving first",
         [](SaveRig& r) {
             r.rig.platform->queueClose();
             r.rig.frame();
             ASSERT_EQ(r.ed().pages.messageBox.messageBoxKind, MessageBoxKind::SaveBeforeQuit);
             r.rig.click(kSaveFirstX, kButtonY);
         },
         true},
    };
    const std::string mine = twoRooms() + "leftover";
    const std::string theirs = twoRoomsWith([](MapStore& m) { m.startX = 300; }) + "theirs";
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        SaveRig r(mine, "maps/room.map");
        Editor& ed = r.ed();
        const TempFolder& dir = r.rig.dir;
        r.edit();
        const int32_t floorRaised = mapOf(ed.doc).sectors[0].floorz;
        dir.write("maps/room.map.new", theirs);
        std::filesystem::rename(dir.file("maps/room.map.new"), dir.file("maps/room.map"));

        for (const bool saveAnyway : {false, true}) {
            ASSERT_NO_FATAL_FAILURE(route.save(r));
            ASSERT_NO_FATAL_FAILURE(
                r.expectAsked(MessageBoxKind::SaveOverChangedFile,
                              "room.map was changed by another program since the map was loaded "
                              "or saved; saving replaces it."));
            EXPECT_EQ(r.file(), theirs) << "nothing is written before the answer";
            r.rig.click(saveAnyway ? kYesX : kNoX, kButtonY);
            EXPECT_EQ(ed.app.currentPage, Page::PlanView);
            EXPECT_EQ(ed.app.quitRequested, saveAnyway && route.quits ? 1 : 0);
            EXPECT_EQ(mapOf(ed.doc).sectors[0].floorz, floorRaised);
            if (saveAnyway) break;
            EXPECT_EQ(r.file(), theirs);
            EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
            EXPECT_FALSE(dir.exists("TrashBin/room.map"));
        }
        EXPECT_EQ(r.file(), serializeMap(mapOf(ed.doc)));
        EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
        EXPECT_EQ(ed.app.statusText, "Map saved");
        EXPECT_EQ(dir.read("TrashBin/room.map"), theirs);
        if (route.quits) continue;

        r.edit();
        r.press({kCtrl, kS});
        EXPECT_EQ(ed.app.currentPage, Page::PlanView) << "the file is the one the map wrote";
        EXPECT_EQ(r.file(), serializeMap(mapOf(ed.doc)));
    }
}

// A map restored from an autosave has that file as its own. Another program writes it at the
// same size and sets its time back; the autosave that comes round to its number leaves that file
// byte for byte and writes under the next number whose file the save check would not ask about,
// or, with no other number to take, writes nothing and says so. Ctrl+S then asks before it
// replaces the other program's file.
TEST(SaveCheckByKeys, AnAutosaveLeavesAFileAnotherProgramWroteWhereItIs) {
    constexpr int kR = 82;
    const std::string restored = twoRoomsWith([](MapStore& m) { m.startX = 200; });
    const std::string theirs = twoRoomsWith([](MapStore& m) { m.startX = 300; });
    ASSERT_EQ(restored.size(), theirs.size());
    struct Case {
        int32_t maxAutosaves;
        const char* writtenTo;  // nullptr: no autosave written
        std::string status;
        std::string shown;  // in the status line, which keeps the beginning of a longer text
    } const cases[] = {
        {3, "AUTO0001.MAP", "Autosaved as AUTO0001.MAP", "Autosaved as AUTO0001.MAP"},
        {1, nullptr,
         "Not autosaved: another program changed AUTO0000.MAP, and no other autosave number is "
         "left",
         "Not autosaved: another program changed AUTO0000.MAP, and ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxAutosaves);
        SaveRig r(twoRooms());
        Editor& ed = r.ed();
        const TempFolder& dir = r.rig.dir;
        ed.settings.autosaveDelay = 1;
        ed.settings.maxAutosaves = c.maxAutosaves;
        const std::string autosave = dir.write("AUTO0000.MAP", restored);
        r.press({kCtrl, kR});
        ASSERT_EQ(ed.doc.file.mapPath, autosave);
        ASSERT_EQ(mapOf(ed.doc).startX, 200);

        namespace stdfs = std::filesystem;
        const auto time = stdfs::last_write_time(autosave);
        dir.write("AUTO0000.MAP", theirs);
        stdfs::last_write_time(autosave, time);
        r.edit();
        ASSERT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
        r.rig.platform->advanceClock(2000);
        r.rig.frame();

        EXPECT_EQ(dir.read("AUTO0000.MAP"), theirs);
        EXPECT_EQ(ed.app.statusText, c.status);
        r.rig.frame();  // the autosave ran after the frame was drawn
        EXPECT_TRUE(test::statusLineShows(ed, c.shown));
        if (c.writtenTo != nullptr) {
            EXPECT_EQ(dir.read(c.writtenTo), serializeMap(mapOf(ed.doc)));
            EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::AutoSaved);
        } else {
            EXPECT_FALSE(dir.exists("AUTO0001.MAP"));
            EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
        }
        r.edit();
        r.press({kCtrl, kS});
        ASSERT_EQ(ed.app.currentPage, Page::MessageBox);
        EXPECT_EQ(ed.pages.messageBox.messageBoxKind, MessageBoxKind::SaveOverChangedFile);
        r.rig.click(kNoX, kButtonY);
        EXPECT_EQ(dir.read("AUTO0000.MAP"), theirs);
    }
}

// A map file its owner cannot read. The user takes the read away from the file the editor saved:
// Ctrl+S asks whether to replace a file it cannot check, and Save anyway saves; the save after it
// asks nothing. Another program of the same user then renames a new file over it at the same
// size and leaves it unreadable: Ctrl+S asks whether to replace another program's file. One that
// writes it in place, or only touches it, which its times cannot tell apart, leaves Ctrl+S asking
// whether to replace a file it cannot check. Cancel leaves that file as it was, and Save anyway
// keeps it in the trash. Made readable again, the file holds the bytes the editor wrote, and
// Ctrl+S saves without a question.
TEST(SaveCheckByKeys, AFileItsOwnerCannotReadIsStillGuarded) {
    const std::string cannotCheck =
        "ROOM.MAP cannot be read to check whether another program changed it; saving replaces it.";
    struct Case {
        const char* what;
        uint32_t mode;
        void (*change)(const std::string& path, const std::string& theirs);
        bool theirsWritten;  // the other program's bytes are in the file, not the editor's
        std::optional<MessageBoxKind> asked;
    } const cases[] = {
        {"written in place", 0200, test::writeInPlaceKeepingMode, true,
         MessageBoxKind::SaveOverUnreadableFile},
        {"written in place", 0000, test::writeInPlaceKeepingMode, true,
         MessageBoxKind::SaveOverUnreadableFile},
        {"renamed over", 0200, test::renameOverKeepingMode, true,
         MessageBoxKind::SaveOverChangedFile},
        {"renamed over", 0000, test::renameOverKeepingMode, true,
         MessageBoxKind::SaveOverChangedFile},
        {"touched", 0000,
         [](const std::string& path, const std::string&) { test::dateLater(path); }, false,
         MessageBoxKind::SaveOverUnreadableFile},
        {"made readable", 0200,
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
         },
         false, std::nullopt},
    };
    const std::string theirs = anotherProgramsTwoRooms();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode << " " << c.what);
        SaveRig r(twoRooms(), "ROOM.MAP");
        Editor& ed = r.ed();
        const TempFolder& dir = r.rig.dir;
        const std::string own = dir.file("ROOM.MAP");
        std::string there;  // the file as the other program left it
        {
            const test::AsPlainUser plain(dir.path());
            if (!plain.active())
                GTEST_SKIP() << "root's power over permissions cannot be set aside";
            // Saved by the user, whose file it is from then on.
            r.edit();
            r.press({kCtrl, kS});
            ASSERT_EQ(ed.app.statusText, "Map saved");
            ASSERT_EQ(::chmod(own.c_str(), c.mode), 0);

            r.edit();
            r.press({kCtrl, kS});
            ASSERT_NO_FATAL_FAILURE(
                r.expectAsked(MessageBoxKind::SaveOverUnreadableFile, cannotCheck));
            r.rig.click(kYesX, kButtonY);
            EXPECT_EQ(ed.app.statusText, "Map saved");
            r.edit();
            r.press({kCtrl, kS});
            EXPECT_EQ(ed.app.currentPage, Page::PlanView) << "the file the editor wrote";
            EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);

            ASSERT_EQ(theirs.size(), serializeMap(mapOf(ed.doc)).size());
            there = c.theirsWritten ? theirs : serializeMap(mapOf(ed.doc));
            c.change(own, theirs);
            if (testing::Test::HasFatalFailure()) return;
            const uint32_t mode = test::modeOf(own);
            r.edit();
            if (!c.asked) {
                r.press({kCtrl, kS});
                EXPECT_EQ(ed.app.currentPage, Page::PlanView);
                EXPECT_EQ(ed.app.statusText, "Map saved");
            }
            for (const bool saveAnyway : {false, true}) {
                if (!c.asked) break;
                r.press({kCtrl, kS});
                if (*c.asked == MessageBoxKind::SaveOverUnreadableFile)
                    ASSERT_NO_FATAL_FAILURE(r.expectAsked(*c.asked, cannotCheck));
                ASSERT_EQ(ed.app.currentPage, Page::MessageBox);
                EXPECT_EQ(ed.pages.messageBox.messageBoxKind, *c.asked);
                r.rig.click(saveAnyway ? kYesX : kNoX, kButtonY);
                EXPECT_EQ(mapOf(ed.doc).mapModified,
                          saveAnyway ? MapModifiedState::Unmodified : MapModifiedState::Modified);
            }
            EXPECT_EQ(test::modeOf(own), mode);
        }
        EXPECT_EQ(dir.read("ROOM.MAP"), serializeMap(mapOf(ed.doc)));
        EXPECT_EQ(dir.read("TrashBin/ROOM.MAP"), there);
    }
}

// The real file system, counting the reads of each file, known by its identity whatever path
// leads to it.
class CountedReads : public NativeFileSystem {
public:
    std::map<std::pair<uint64_t, uint64_t>, int32_t> reads;

    int32_t readsOf(const FileIdentity& file) { return reads[{file.device, file.inode}]; }

    std::optional<std::string> readAll(const std::string& path, int64_t maxBytes) override {
        const Read read(*this, path);
        return NativeFileSystem::readAll(path, maxBytes);
    }
    std::optional<std::string> readRange(const std::string& path, int64_t offset,
                                         int64_t length) override {
        const Read read(*this, path);
        return NativeFileSystem::readRange(path, offset, length);
    }

private:
    // One read, however many of the calls above it passes through.
    struct Read {
        Read(CountedReads& fs, const std::string& path) : fs_(fs) {
            if (fs_.depth_++ != 0) return;
            if (const auto file = fs_.fileIdentity(path)) ++fs_.reads[{file->device, file->inode}];
        }
        ~Read() { --fs_.depth_; }
        CountedReads& fs_;
    };
    int32_t depth_ = 0;
};

// Whatever the save check asks and whichever save follows, the file a save replaces is read at
// most once by the check and once by the save: Ctrl+S, Ctrl+S that asks whether to replace a
// file another program rewrote at the same size and the yes to it, and an autosave over the
// map's own file (a map restored from that autosave).
TEST(SaveCheckByKeys, TheFileASaveReplacesIsReadOnce) {
    constexpr int kR = 82;
    ASSERT_EQ(twoRooms().size(), anotherProgramsTwoRooms().size());
    struct Step {
        const char* what;
        void (*act)(SaveRig&);
        Page after;
    };
    struct Case {
        const char* what;
        const char* file;  // the file the save replaces
        void (*before)(SaveRig&);
        std::vector<Step> steps;
    } const cases[] = {
        {"Ctrl+S",
         "maps/ROOM.MAP",
         [](SaveRig&) {},
         {{"Ctrl+S",
           [](SaveRig& r) {
               r.press({kCtrl, kS});
           },
           Page::PlanView}}},
        {"Ctrl+S over another program's file",
         "maps/ROOM.MAP",
         [](SaveRig& r) { r.rig.dir.write("maps/ROOM.MAP", anotherProgramsTwoRooms()); },
         {{"Ctrl+S",
           [](SaveRig& r) {
               r.press({kCtrl, kS});
           },
           Page::MessageBox},
          {"the yes", [](SaveRig& r) { r.rig.click(kYesX, kButtonY); }, Page::PlanView}}},
        {"an autosave over the map's own file",
         "AUTO0000.MAP",
         [](SaveRig& r) {
             r.rig.dir.write("AUTO0000.MAP", twoRooms());
             r.ed().settings.autosaveDelay = 1;
             r.ed().settings.maxAutosaves = 1;
             r.press({kCtrl, kR});
             ASSERT_EQ(r.ed().doc.file.mapPath, r.rig.dir.file("AUTO0000.MAP"));
         },
         {{"the autosave",
           [](SaveRig& r) {
               r.rig.platform->advanceClock(2000);
               r.rig.frame();
           },
           Page::PlanView}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRig r(twoRooms());
        auto counted = std::make_unique<CountedReads>();
        CountedReads& fs = *counted;
        r.rig.platform->setFileSystem(std::move(counted));
        ASSERT_NO_FATAL_FAILURE(c.before(r));
        r.edit();
        ASSERT_EQ(mapOf(r.ed().doc).mapModified, MapModifiedState::Modified);
        for (const Step& step : c.steps) {
            const auto replaced = fs.fileIdentity(r.rig.dir.file(c.file));
            ASSERT_TRUE(replaced);
            fs.reads.clear();
            step.act(r);
            EXPECT_LE(fs.readsOf(*replaced), 1) << step.what;
            ASSERT_EQ(r.ed().app.currentPage, step.after) << step.what;
        }
        EXPECT_EQ(r.rig.dir.read(c.file), serializeMap(mapOf(r.ed().doc)));
    }
}

// A trash folder that cannot be made (a file holds its name) does not stop the save; the status
// line says that the old file was not kept.
TEST(SaveCheckByKeys, ASaveWithoutATrashFolderSaysNoCopyWasKept) {
    SaveRig r(twoRooms());
    r.rig.dir.write("TrashBin", "a file where the trash folder would be");
    r.edit();
    r.press({kCtrl, kS});
    EXPECT_EQ(r.file(), serializeMap(r.ed().doc.map()));
    EXPECT_EQ(r.ed().doc.map().mapModified, MapModifiedState::Unmodified);
    EXPECT_EQ(r.ed().app.statusText, "Map saved, but no copy of the old file could be kept in " +
                                         r.rig.dir.file("TrashBin"));
}

// A file another program puts at the map's path in the last moment of a save, after the save
// check looked, comes off the path whole when the map's file takes it, and the trash copy stays
// as it was: over the map's own file by Ctrl+S, or where there was no file, by Save As to a new
// name, the file coming as the save puts its own there. The status line says first where that
// file is kept, in its first characters, which are all it shows of a long message, then why.
TEST(SaveCheckByKeys, AFileRenamedOverTheMapAsItSavesIsNamed) {
    struct Case {
        const char* what;
        bool saveAs;
        const char* name;  // the map's file after the save
    } const cases[] = {
        {"Ctrl+S over the map's file", false, "maps/ROOM.MAP"},
        {"Save As to a new name", true, "maps/hall.map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRig r(twoRooms());
        r.rig.dir.write("TrashBin/" + getPathFileName(c.name), "an older trash copy");
        auto fs = std::make_unique<test::RenamesOverAtTheLastMoment>();
        fs->path = r.rig.dir.file(c.name);
        fs->theirs = anotherProgramsTwoRooms();
        fs->afterTheSwap = c.saveAs;
        r.rig.platform->setFileSystem(std::move(fs));
        r.edit();
        if (c.saveAs)
            r.saveAs(c.name);
        else
            r.press({kCtrl, kS});
        EXPECT_EQ(r.rig.dir.read(c.name), serializeMap(r.ed().doc.map()));
        EXPECT_EQ(r.ed().doc.map().mapModified, MapModifiedState::Unmodified);
        const std::string kept = getPathFileName(c.name) + kOtherFileSuffix;
        const std::string said = "Kept in the trash as " + kept +
                                 ": another program had just put it at the map's path, and the "
                                 "map is saved over it; the trash is " +
                                 r.rig.dir.file("TrashBin");
        EXPECT_EQ(r.ed().app.statusText, said);
        EXPECT_TRUE(test::statusLineShows(r.ed(), said.substr(0, 57) + "..."));
        EXPECT_EQ(r.rig.dir.read("TrashBin/" + kept), anotherProgramsTwoRooms());
        EXPECT_EQ(r.rig.dir.read("TrashBin/" + getPathFileName(c.name)), "an older trash copy");
    }
}

}  // namespace
}  // namespace korvel
