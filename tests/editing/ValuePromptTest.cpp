/*
 * Tests the value prompt, the one-line input that commands open for a map file name, a numeric
 * field or the calculator. PromptRig sends whole frames of key presses. It also opens a prompt
 * directly, the way a command would, and then runs one frame. A typed name saved with Enter writes
 * the map to that path, plays the pyro cue and starts a particle burst, while Escape writes
 * nothing. Numeric prompts write their value to the map as it is typed; Escape puts back the
 * opening value unless the target is the whole selection, and Enter keeps the value as a single
 * undo step. OpenEditRig opens prompts with their commands' own keys on the plan view or the live
 * 3D view, after a save that leaves the map unmodified.
 */
#include "commands/ValuePrompt.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commands/MapFileCommands.h"
#include "editor/Particles.h"
#include "base/MessageNumbers.h"
#include "map/MapEdit.h"
#include "pages/MessageBox.h"
#include "support/CommandRig.h"
#include "support/MapInvariants.h"
#include "support/TempFolder.h"
#include "support/View3dRig.h"
#include "ui/Languages.h"
#include "commands/ToolbarButtons.h"
#include "ui/Toolbar.h"
#include "view3d/Scene3d.h"
#include "app/FrameLoop.h"

namespace korvel::test {
namespace {

// Virtual-key codes of the keys the prompt reacts to other than typed characters; they go straight
// into press().
constexpr int kBackspaceKey = 8, kEnterKey = 13, kEscapeKey = 27, kUpKey = 38, kDownKey = 40;

// The virtual key that types c in the Latin layout without Shift.
int keyFor(char c) {
    // Letter keys are numbered by their capitals, so 'h' presses 'H' (72) without Shift. Digits
    // use their own characters.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= '0' && c <= '9') return c;
    switch (c) {
        // Punctuation comes from its own keys. '\b' maps to Backspace, so a string can mix erasing
        // and typing.
        case '.':
            return 190;
        case '-':
            return 189;
        case '/':
            return 191;
        case '\\':
            return 220;
        case '\b':
            return kBackspaceKey;
        // An unmapped character fails the test but still returns 0, so the caller's loop goes on.
        default:
            ADD_FAILURE() << "no key for " << c;
            return 0;
    }
}

// A started editor whose value prompt is driven by whole frames of key presses.
struct PromptRig : CommandRig {
    // No firework show: the particles counted are those of the save.
    PromptRig() { ed->particles.screenEffectFrame = 200; }
    // Each character is one frame. A capital holds Shift in the same frame, so "A" arrives as
    // Shift plus 'A', while 'a' is 'A' alone.
    void type(const std::string& text) {
        for (char c : text) {
            if (c >= 'A' && c <= 'Z')
                press({kShiftKey, int(c)});
            else
                press({keyFor(c)});
        }
    }
    // Erases n characters, one Backspace per frame.
    void erase(size_t n) {
        for (size_t i = 0; i < n; ++i) press({kBackspaceKey});
    }
    // Opens a prompt as a command does; the frame after shows it and keeps its first value.
    void open(ValuePromptKind kind, const std::string& input, int32_t sector, int32_t wall,
              int32_t sprite) {
        // Writes the state a command would set. promptNegative is reset because one rig is reused
        // across prompts, and a sign left from the last one would carry into the next.
        ValuePromptState& p = ed->prompt;
        p.promptKind = int32_t(kind);
        p.promptInput = input;
        p.promptNegative = 0;
        p.targetSector = sector;
        p.targetWall = wall;
        p.targetSprite = sprite;
        // Only after this frame does the prompt have its opening value, which a later Escape
        // restores.
        runFrame(*ed);
    }
    // A promptKind of 0 means no prompt is open.
    bool open() const { return ed->prompt.promptKind != 0; }
    std::string message(int32_t n) const { return getMessage(n, ed->langs); }
    std::vector<std::string> sounds() const { return platform->playedSounds(); }
};

// The input starts as the map title. Eight Backspaces empty "room.map", then "hall1" with its last
// character replaced gives "hall2".
TEST(ValuePrompt, SaveAsTakesATypedNameEditedWithBackspaceAndEnterSavesIt) {
    PromptRig r;
    r.ed->doc.file.mapTitle = "room.map";
    r.press({kCtrlKey, kShiftKey, 'S'});
    ASSERT_EQ(r.ed->prompt.promptKind, int32_t(ValuePromptKind::MapFileName));
    EXPECT_EQ(r.ed->prompt.promptInput, "room.map");

    r.erase(8);
    EXPECT_EQ(r.ed->prompt.promptInput, "");
    r.type("hall1");
    r.erase(1);
    r.type("2");
    EXPECT_EQ(r.ed->prompt.promptInput, "hall2");
    EXPECT_TRUE(r.open());
    EXPECT_FALSE(r.dir.exists("hall2.map")) << "typing alone writes nothing";

    r.platform->clearPlayedSounds();
    // The burst starts on the bottom row, which the particle step clears in the same frame:
    // count it as the chrome finds it.
    int32_t burst = 0;
    // The chrome hook is wrapped to record the largest particle count seen during the frame,
    // before the original chrome draws. The particle step clears the bottom row within the same
    // frame, so the count afterwards would be 0.
    const auto chrome = r.ed->calls.drawFrameChrome;
    r.ed->calls.drawFrameChrome = [&burst, chrome](Editor& e) {
        burst = std::max(burst, e.particles.particleCount);
        chrome(e);
    };
    r.press({kEnterKey});
    EXPECT_FALSE(r.open());
    ASSERT_TRUE(r.dir.exists("hall2.map"));
    EXPECT_EQ(r.dir.read("hall2.map"), serializeMap(mapOf(r.ed->doc)));
    // The map's own file keeps its bytes from before; the save goes only to the new name.
    EXPECT_TRUE(r.dir.read("room.map") == r.fileBytes) << "the old file is left alone";
    EXPECT_EQ(mapOf(r.ed->doc).mapModified, MapModifiedState::Unmodified);
    EXPECT_EQ(r.ed->app.statusText, r.message(kMsgMapSaved));
    EXPECT_GT(burst, 0);
    EXPECT_TRUE(r.played("pyro"));

    // The file holds the same records.
    const std::string saved = serializeMap(mapOf(r.ed->doc));
    // Reloading the written file must give back exactly the serialized records.
    loadMap(*r.ed, r.dir.file("hall2.map"), true);
    EXPECT_EQ(r.ed->doc.file.mapLoadFailed, 0);
    EXPECT_EQ(serializeMap(mapOf(r.ed->doc)), saved);
}

// Escape closes the prompt with an empty status line and the cancel cue. It leaves the map as it
// was and writes no "room.mapx.map".
TEST(ValuePrompt, EscapeClosesTheNamePromptWithoutWriting) {
    PromptRig r;
    r.press({kCtrlKey, kShiftKey, 'S'});
    r.type("x");
    r.platform->clearPlayedSounds();
    r.press({kEscapeKey});
    EXPECT_FALSE(r.open());
    EXPECT_EQ(r.ed->app.statusText, "");
    EXPECT_TRUE(r.untouched());
    EXPECT_FALSE(r.dir.exists("room.mapx.map"));
    EXPECT_TRUE(r.played("cancel"));
    // The keys go to the commands again.
    r.press({kCtrlKey, kShiftKey, 'S'});
    EXPECT_TRUE(r.open());
}

// The title "t" is erased with one Backspace before each typed name. "room" becomes room.map, the
// rig's own file, so the overwrite question opens and the file stays as it was. ".map" has no name
// before its ending. "nofolder/x" becomes nofolder/x.map in a folder that does not exist.
TEST(ValuePrompt, NamesThatCannotBeSavedOrExistAlready) {
    struct Case {
        const char* typed;  // after the title is erased
        const char* file;   // what should be there afterwards, or "" for nothing new
        bool asks;          // the overwrite question opens
        bool fails;         // beep2, and the status line names the path tried and why
        const char* tried = "";
        int32_t reason = 0;
    } const cases[] = {
        {"room", "", true, false},                            // ".map" appended: the map's own file
        {"room.map", "", true, false},                        // its own ending kept
        {".map", "", false, true, ".map", kMsgReasonNoName},  // no name before the ending
        {"nofolder/x", "", false, true, "nofolder/x.map", kMsgReasonNoFolder},
        {"map", "map.map", false, false},             // three characters: the ending is added
        {"sub\\deep", "sub/deep.map", false, false},  // either separator
        {"sub/deep2.MAP", "sub/deep2.MAP", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PromptRig r;
        // Writing sub/keep creates the folder sub, so the names under sub/ have a folder to go to.
        r.dir.write("sub/keep", "");
        r.ed->doc.file.mapTitle = "t";
        r.press({kCtrlKey, kShiftKey, 'S'});
        r.erase(1);
        r.type(c.typed);
        r.platform->clearPlayedSounds();
        // The particle count is zeroed so a failing case can show that no burst started.
        r.ed->particles.particleCount = 0;
        r.press({kEnterKey});
        EXPECT_FALSE(r.open());
        // The overwrite question can be either pending or already shown after the frame, so both
        // places are checked.
        EXPECT_EQ(r.ed->app.pendingMessageBox == MessageBoxKind::ConfirmOverwriteMap ||
                      r.ed->pages.messageBox.messageBoxKind == MessageBoxKind::ConfirmOverwriteMap,
                  c.asks);
        if (c.asks) {
            EXPECT_EQ(r.ed->prompt.promptCheckedPath, r.dir.file("room.map"));
            EXPECT_EQ(r.dir.read("room.map"), r.fileBytes);
        }
        EXPECT_EQ(r.played("beep2"), c.fails);
        EXPECT_EQ(r.played("pyro"), std::string(c.file) != "");
        if (c.fails) {
            EXPECT_EQ(r.ed->app.statusText, getMessage(kMsgSaveFailedBecause, r.ed->langs,
                                                       r.dir.file(c.tried), r.message(c.reason)));
            EXPECT_EQ(r.ed->particles.particleCount, 0);
        }
        // Only cases with a file name check its content; an empty name means no new file.
        if (*c.file) EXPECT_EQ(r.dir.read(c.file), serializeMap(mapOf(r.ed->doc)));
    }
}

// A bare name goes to the program's folder; a full path puts the map where it says, and a file
// already there is asked about first.
TEST(ValuePrompt, AFullPathSavesTheMapWhereItSays) {
    // The folder lies outside the rig's folder, and maps/keep creates maps inside it. The typed
    // text is a full path without its ending.
    TempFolder elsewhere;
    elsewhere.write("maps/keep", "");
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists);
        PromptRig r;
        // In the second run maps/hall.map already holds "old", so Enter must only ask, leaving the
        // file's content alone. continue skips the checks of a save.
        if (exists) elsewhere.write("maps/hall.map", "old");
        r.ed->doc.file.mapTitle = "t";
        r.press({kCtrlKey, kShiftKey, 'S'});
        r.erase(1);
        r.type(elsewhere.file("maps/hall"));
        r.press({kEnterKey});
        EXPECT_FALSE(r.open());
        if (exists) {
            EXPECT_EQ(r.ed->prompt.promptCheckedPath, elsewhere.file("maps/hall.map"));
            EXPECT_EQ(elsewhere.read("maps/hall.map"), "old");
            continue;
        }
        EXPECT_EQ(elsewhere.read("maps/hall.map"), serializeMap(mapOf(r.ed->doc)));
        // After the save, the map's path is the file just written, not the program's folder.
        EXPECT_EQ(r.ed->doc.file.mapPath, elsewhere.file("maps/hall.map"));
        EXPECT_TRUE(r.played("pyro"));
    }
}

// The sign is kept apart from the digits: text "1" with negative 1 is -1. Traced from the cases,
// Up lowers the value and Down raises it. A lone "0" is replaced by the next digit, erasing the
// last digit leaves "0", and an unsigned kind stays at 0 on Up and ignores Minus.
TEST(ValuePrompt, NumbersAreTypedAndAppliedAsTheyChange) {
    struct Case {
        const char* name;
        ValuePromptKind kind;
        std::vector<int> keys;
        std::string text;
        uint8_t negative;
    } const cases[] = {
        {"0 into nothing", ValuePromptKind::SectorLotag, {'0'}, "0", 0},
        {"0 then 5", ValuePromptKind::SectorLotag, {'0', '5'}, "5", 0},
        {"5 then 0", ValuePromptKind::SectorLotag, {'5', 96}, "50", 0},
        {"backspace to empty", ValuePromptKind::SectorLotag, {'7', kBackspaceKey}, "0", 0},
        {"up from 0, signed", ValuePromptKind::SectorFloorShade, {kUpKey}, "1", 1},
        {"down from -1", ValuePromptKind::SectorFloorShade, {kUpKey, kDownKey}, "0", 0},
        {"down twice from -1",
         ValuePromptKind::SectorFloorShade,
         {kUpKey, kDownKey, kDownKey},
         "1",
         0},
        {"up from 0, unsigned", ValuePromptKind::SectorLotag, {kUpKey}, "0", 0},
        {"minus on an unsigned kind", ValuePromptKind::SectorLotag, {'3', 189}, "3", 0},
    };
    // One rig serves all cases. Each case opens its own prompt with "0" and closes it with Escape.
    PromptRig r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.open(c.kind, "0", 0, -1, -1);
        for (int k : c.keys) r.press({k});
        EXPECT_EQ(r.ed->prompt.promptInput, c.text);
        EXPECT_EQ(r.ed->prompt.promptNegative, c.negative);
        r.press({kEscapeKey});
    }
    // Unsigned Down stops at the largest value.
    r.ed->settings.autoGrid = 0;
    // The grid prompt opens at 2147483647; Down must not go past it, and Enter stores exactly that
    // value.
    r.open(ValuePromptKind::GridSize, "2147483647", -1, -1, -1);
    r.press({kDownKey});
    EXPECT_EQ(r.ed->prompt.promptInput, "2147483647");
    r.press({kEnterKey});
    EXPECT_EQ(r.ed->settings.gridSpacing, 2147483647);
}

// "\b5-" erases the 3, types 5 and turns it negative. Shade is stored as a byte, so -5 reads as
// 256 - 5 = 251.
TEST(ValuePrompt, AShadeOfMinusFiveIsStoredAsItsByteAndEnterKeepsIt) {
    PromptRig r;
    mapOf(r.ed->doc).walls[0].shade = 3;
    r.open(ValuePromptKind::WallShade, "3", -1, 0, -1);
    r.type("\b5-");
    EXPECT_EQ(uint8_t(mapOf(r.ed->doc).walls[0].shade), 251);
    EXPECT_TRUE(r.open());
    r.press({kEnterKey});
    EXPECT_FALSE(r.open());
    EXPECT_EQ(uint8_t(mapOf(r.ed->doc).walls[0].shade), 251);
    // After Enter the prompt no longer targets a wall, since targetWall is back to -1.
    EXPECT_EQ(r.ed->prompt.targetWall, -1);
    EXPECT_TRUE(r.played("command"));
}

// Each case starts at 12, erases it with two Backspaces and types 9. After Escape, a single target
// is back at 12, while the whole selection keeps 9.
TEST(ValuePrompt, EscapePutsBackTheOpeningValueUnlessTheTargetIsTheSelection) {
    struct Case {
        ValuePromptKind kind;
        bool whole;
        int32_t (*read)(const Editor&);
        int32_t before, typed;
    } const cases[] = {
        {ValuePromptKind::SectorLotag, false,
         [](const Editor& e) { return int32_t(mapOf(e.doc).sectors[0].lotag); }, 12, 9},
        {ValuePromptKind::SectorLotag, true,
         [](const Editor& e) { return int32_t(mapOf(e.doc).sectors[0].lotag); }, 12, 9},
        {ValuePromptKind::SpriteStatnum, false,
         [](const Editor& e) { return int32_t(mapOf(e.doc).sprites[0].statnum); }, 12, 9},
        {ValuePromptKind::SectorVisibility, false,
         [](const Editor& e) { return int32_t(mapOf(e.doc).sectors[0].visibility); }, 12, 9},
        {ValuePromptKind::GridSize, false, [](const Editor& e) { return e.settings.gridSpacing; },
         12, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.kind) << (c.whole ? " selection" : ""));
        PromptRig r;
        Editor& ed = *r.ed;
        MapBuilder(mapOf(ed.doc)).addSprite(64, 64, 0, 0);
        mapOf(ed.doc).sectors[0].lotag = 12;
        mapOf(ed.doc).sprites[0].statnum = 12;
        mapOf(ed.doc).sectors[0].visibility = 12;
        ed.settings.gridSpacing = 12;
        ed.settings.autoGrid = 0;
        mapOf(ed.doc).sectorSelected[0] = 1;
        mapOf(ed.doc).selectedSectorCount = 1;
        // kWholeSelection goes to both the sector and the sprite target, so one case form covers
        // both sector and sprite kinds.
        const int32_t target = c.whole ? kWholeSelection : 0;
        r.open(c.kind, "12", target, -1, target);
        r.type("\b\b9");
        EXPECT_EQ(c.read(ed), c.typed);
        r.press({kEscapeKey});
        EXPECT_FALSE(r.open());
        EXPECT_EQ(c.read(ed), c.whole ? c.typed : c.before);
        EXPECT_TRUE(r.played("cancel"));
    }
}

// Wall 3 existed when the prompt opened. Lowering the count to 3 puts it past the walls, so the
// typed 44 and the Enter must leave the serialized map, that wall's lotag and the modified state
// as they were.
TEST(ValuePrompt, ATargetDeletedWhileThePromptIsOpenIsNotWritten) {
    PromptRig r;
    Editor& ed = *r.ed;
    r.open(ValuePromptKind::WallLotag, "0", -1, 3, -1);
    mapOf(ed.doc).wallCount = 3;  // the wall went while the prompt was open
    const std::string before = serializeMap(mapOf(ed.doc));
    const MapModifiedState modified = mapOf(ed.doc).mapModified;
    r.type("44");
    r.press({kEnterKey});
    EXPECT_EQ(serializeMap(mapOf(ed.doc)), before);
    EXPECT_EQ(mapOf(ed.doc).walls[3].lotag, 0);
    EXPECT_EQ(mapOf(ed.doc).mapModified, modified);
}

// Returns -2.5 for "1-3.5" and 2.7 for any other text, always with no failure.
ExprResult standInEvaluator(const std::string& text) {
    return {text == "1-3.5" ? -2.5 : 2.7, ExprFailure::None, {}};
}

// valuePromptKeys is called once, outside any frame, with the evaluator above. The expected values
// are the floors of the results: -2.5 gives -3 and 2.7 gives 2. They go both to the value
// clipboard and to the platform clipboard as text.
TEST(ValuePrompt, TheCalculatorCopiesItsWholeResultAndKeepsTheTargets) {
    for (const auto& [text, want] : {std::pair{"1-3.5", -3}, std::pair{"2.7", 2}}) {
        EditorRig r("", false);
        Editor& ed = *r.ed;
        ed.prompt.promptKind = int32_t(ValuePromptKind::Calculator);
        ed.prompt.promptInput = text;
        ed.prompt.targetSector = 5;
        ed.prompt.targetWall = 6;
        ed.input.keyPressed[kEnterKey] = 1;
        valuePromptKeys(ed, {.evaluate = standInEvaluator});
        EXPECT_EQ(ed.prompt.promptKind, 0);
        EXPECT_EQ(ed.typing.valueClipboard, want);
        EXPECT_EQ(r.platform->clipboardText(), std::to_string(want));
        // The calculator leaves the sector and wall targets as they were.
        EXPECT_EQ(ed.prompt.targetSector, 5);
        EXPECT_EQ(ed.prompt.targetWall, 6);
    }
}

// The rooms of the live view's tests with a sprite in each, saved after one change so that undo
// holds the map as loaded and the map is unmodified: the prompts are opened by their commands'
// own keys, on the plan view or on the live 3D view.
struct OpenEditRig : View3dRig {
    // The second sprite sits at -4096. The edit moves startX by 64 as an undo snapshot, and Ctrl+S
    // then saves, so each case starts unmodified with undo holding the map as loaded.
    OpenEditRig()
        : View3dRig([](MapBuilder& b) {
              b.addSprite(-256, 128, 0, 0, 0);
              b.addSprite(512, -256, -4096, 1, 0);
          }) {
        {
            // The edit's scope closes before the save, so no edit is open when Ctrl+S runs.
            MapEdit edit(ed->doc, EditUndo::Snapshot);
            edit.map().startX += 64;
            edit.commit();
        }
        press({kCtrlKey, 'S'});
    }
    // Only digits and '\b' are expected here, since each digit is sent as its own key code.
    void type(const std::string& digits) {
        for (char c : digits) press({c == '\b' ? kBackspaceKey : int(c)});
    }
    // Into the live view, then the pointer on a cell that shows a surface of this kind; the
    // index of the surface's object.
    int32_t aimInLiveView(SurfaceKind kind) {
        enterLiveView();
        EXPECT_EQ(ed->app.currentPage, Page::View3D);
        const auto& cells = scene().pickObjectBuffer3d;
        // Only cells at least 40 from every edge of the picture are searched, row by row, and the
        // first match wins.
        for (int32_t row = 40; row < kCellRows3d - 40; ++row)
            for (int32_t col = 40; col < kCellColumns3d - 40; ++col) {
                const int32_t code = cells[size_t(row) * kCellColumns3d + size_t(col)];
                // The upper bits of a cell code hold the surface kind and the low 16 bits hold the
                // object index. A negative code marks a cell with no surface.
                if (code < 0 || code >> 16 != int32_t(kind)) continue;
                pointAtCell(col, row);
                return code & 0xFFFF;
            }
        ADD_FAILURE() << "no surface of kind " << int32_t(kind) << " in the picture";
        return 0;
    }
};

// The value typed into a prompt shows in the map at once; Esc leaves the map, its modified
// state and undo as they were before the prompt, and Enter keeps the value as one step that one
// undo takes back.
TEST(ValuePrompt, APromptIsOneEditThatEscRollsBackAndEnterKeepsAsOneUndoStep) {
    using Read = int32_t (*)(const MapStore&, int32_t);
    struct Case {
        const char* name;
        std::vector<int> keys;
        ValuePromptKind kind;
        Read read;
        char selected;      // on the plan view: the sector 1, wall 2 or sprite 1 selected
        SurfaceKind aimed;  // else the surface aimed at in the live 3D view
    } const cases[] = {
        {"sector lotag",
         {'T'},
         ValuePromptKind::SectorLotag,
         [](const MapStore& m, int32_t i) { return int32_t(m.sectors[i].lotag); },
         's',
         {}},
        {"sector visibility",
         {kShiftKey, 'V'},
         ValuePromptKind::SectorVisibility,
         [](const MapStore& m, int32_t i) { return int32_t(m.sectors[i].visibility); },
         's',
         {}},
        {"wall shade",
         {kAltKey, 'S'},
         ValuePromptKind::WallShade,
         [](const MapStore& m, int32_t i) { return int32_t(m.walls[i].shade); },
         'w',
         {}},
        {"sprite palette",
         {kAltKey, 'P'},
         ValuePromptKind::SpritePal,
         [](const MapStore& m, int32_t i) { return int32_t(m.sprites[i].pal); },
         'k',
         {}},
        {"sprite status",
         {kCtrlKey, 'E'},
         ValuePromptKind::SpriteStatnum,
         [](const MapStore& m, int32_t i) { return int32_t(m.sprites[i].statnum); },
         'k',
         {}},
        {"3D wall lotag",
         {'T'},
         ValuePromptKind::WallLotag,
         [](const MapStore& m, int32_t i) { return int32_t(m.walls[i].lotag); },
         0,
         SurfaceKind::Wall},
        {"3D floor shade",
         {kAltKey, 'S'},
         ValuePromptKind::SectorFloorShade,
         [](const MapStore& m, int32_t i) { return int32_t(m.sectors[i].floorshade); },
         0,
         SurfaceKind::Floor},
        {"3D sprite hitag",
         {'H'},
         ValuePromptKind::SpriteHitag,
         [](const MapStore& m, int32_t i) { return int32_t(m.sprites[i].hitag); },
         0,
         SurfaceKind::Sprite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEditRig r;
        Editor& ed = *r.ed;
        ASSERT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
        ASSERT_EQ(mapOf(ed.doc).undoState, UndoState::Snapshot);
        // The sector and sprite cases target index 1, the wall case wall 2. In the live view the
        // target is the object under the pointer.
        int32_t target = 1;
        if (c.selected == 's')
            mapOf(ed.doc).sectorSelected[1] = 1, mapOf(ed.doc).selectedSectorCount = 1;
        if (c.selected == 'w')
            mapOf(ed.doc).wallSelected[2] = 1, mapOf(ed.doc).selectedWallCount = 1, target = 2;
        if (c.selected == 'k')
            mapOf(ed.doc).spriteSelected[1] = 1, mapOf(ed.doc).selectedSpriteCount = 1;
        if (c.selected == 0) target = r.aimInLiveView(c.aimed);
        // The bytes, the whole content, the undo snapshot and the held count are taken before the
        // prompt, so the Escape run can be checked against all four.
        const std::string bytes = serializeMap(mapOf(ed.doc));
        const auto before = std::make_unique<MapContent>(mapOf(ed.doc));
        const auto snapshot = std::make_unique<MapContent>(undoOf(ed.doc).snapshot());
        const int32_t held = undoOf(ed.doc).held;

        // Escape runs first, on the same rig. It must leave everything as found, so the Enter run
        // starts from the same state.
        for (const bool enter : {false, true}) {
            SCOPED_TRACE(enter ? "Enter" : "Esc");
            r.press(c.keys);
            ASSERT_EQ(ed.prompt.promptKind, int32_t(c.kind));
            EXPECT_EQ(mapOf(ed.doc).undoState, UndoState::Snapshot) << "undo is offered at once";
            // Five Backspaces clear any opening value before 42 is typed.
            r.type("\b\b\b\b\b42");
            EXPECT_EQ(c.read(mapOf(ed.doc), target), 42) << "the value shows as it is typed";
            EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
            r.press({enter ? kEnterKey : kEscapeKey});
            EXPECT_EQ(ed.prompt.promptKind, 0);
            if (!enter) {
                EXPECT_EQ(serializeMap(mapOf(ed.doc)), bytes);
                EXPECT_EQ(contentDifference(*before, mapOf(ed.doc)), "");
                EXPECT_EQ(undoOf(ed.doc).held, held);
                EXPECT_EQ(contentDifference(*snapshot, undoOf(ed.doc).snapshot()), "");
                continue;
            }
            EXPECT_EQ(c.read(mapOf(ed.doc), target), 42);
            EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
            // One Ctrl+Z after Enter brings back the saved bytes and leaves nothing to undo, so
            // the prompt's change was a single step.
            r.press({kCtrlKey, 'Z'});
            EXPECT_EQ(serializeMap(mapOf(ed.doc)), bytes);
            EXPECT_EQ(mapOf(ed.doc).undoState, UndoState::Nothing);
        }
    }
}

// The mouse reaches every command while a prompt is open: a click ends the prompt's edit before
// anything runs, keeping what was typed as its own step, which the toolbar's undo then takes
// back; the prompt stays open.
TEST(ValuePrompt, AClickWhileAPromptIsOpenKeepsWhatWasTypedAsAStepOfItsOwn) {
    // Lotag 42 is typed into sector 1's prompt, then the toolbar's undo button is clicked at its
    // screen place.
    OpenEditRig r;
    Editor& ed = *r.ed;
    mapOf(ed.doc).sectorSelected[1] = 1, mapOf(ed.doc).selectedSectorCount = 1;
    const std::string bytes = serializeMap(mapOf(ed.doc));
    r.press({'T'});
    r.type("42");
    ASSERT_EQ(mapOf(ed.doc).sectors[1].lotag, 42);
    const ToolbarButton& undo = ed.toolbar.toolbarButtons[size_t(toolbarSlotOf(UiAction::Undo))];
    r.click(undo.x, undo.y);
    // The click closes the prompt's edit and the undo's open edit, but the prompt itself stays
    // open with its kind.
    EXPECT_FALSE(ed.prompt.edit);
    EXPECT_FALSE(undoOf(ed.doc).editOpen);
    EXPECT_EQ(ed.prompt.promptKind, int32_t(ValuePromptKind::SectorLotag));
    // The undo takes back exactly the typed step: the map is as saved and no further undo is left.
    EXPECT_EQ(serializeMap(mapOf(ed.doc)), bytes);
    EXPECT_EQ(mapOf(ed.doc).undoState, UndoState::Nothing);
}

}  // namespace
}  // namespace korvel::test
