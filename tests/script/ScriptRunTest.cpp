/*
 * Tests running a script the way the editor's run button does. Each script is written on one line
 * with " / " between statements, turned into CR LF lines, placed in the script editor and run
 * through the deferred RunScript action. RunRig provides status words for the messages a run
 * reports and names the script "walls", so each run saves walls.kvs in the data folder. The tests
 * then check the map's objects, selection, undo step, status text and page.
 */
#include "script/ScriptRun.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/DeferredActions.h"
#include "commands/CommandTable.h"
#include "editor/Editor.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "map/UndoSnapshot.h"
#include "pages/MessageBox.h"
#include "platform/VirtualKeys.h"
#include "script/ScriptCommands.h"
#include "script/ScriptCompiler.h"
#include "script/ScriptFiles.h"
#include "support/EditorRig.h"
#include "support/LanguageFixture.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"

namespace korvel {
namespace {

// Turns each " / " into CR LF, so "mov r01 5 / inc r01" becomes "mov r01 5\r\ninc r01"; text
// without the separator comes back unchanged, and empty text gives an empty string.
std::string lines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    // Each match copies the text before it plus CR LF, then moves past the three characters of " /
    // ".
    for (size_t at; (at = text.find(" / ", from)) != std::string::npos; from = at + 3)
        out.append(text, from, at - from).append("\r\n");
    return out.append(text, from, std::string::npos);
}

// Editor rig whose language table gives the run's status messages short words, so tests can
// compare statusText with "finished", "too long", "esc" or "too big".
struct RunRig : test::EditorRig {
    RunRig() {
        ed->langs = test::languageWith({{1278, "script1"},
                                        {1317, "finished"},
                                        {1410, "too long"},
                                        {1411, "esc"},
                                        {1412, "too big"},
                                        {1413, "bad name &1"},
                                        {1414, "not saved &1"},
                                        {1415, "not deleted &1"}});
        // The name decides the saved file (walls.kvs) and the files that include reads, e.g.
        // "include 2" reads walls_2.kvs.
        ed->pages.scriptEditor.scriptName = "walls";
    }
    Editor& e() { return *ed; }
    MapStore& map() { return mapOf(ed->doc); }
    // Runs the text the way the run button does: save, compile, run, report.
    void run(const std::string& text) {
        ed->pages.scriptEditor.scriptText = lines(text);
        ed->app.deferredAction = DeferredAction::RunScript;
        runDeferredAction(*ed);
    }
    void writeScript(const std::string& name, const std::string& text) {
        // Writes a script into KorvelD with CR LF lines, where include finds it.
        dir.write("KorvelD/" + name + ".kvs", lines(text));
    }
    // Reads a sprite field through the script getter; a failed read fails the test and returns 0.
    int32_t spriteField(int32_t k, int32_t code) {
        int32_t v = 0;
        EXPECT_TRUE(getScriptField(mapOf(ed->doc), ScriptObjectKind::Sprite, k, code, v));
        return v;
    }
};

// One 1024 by 1024 room, with the sprites in a row at y 100 and x 100, 110, 120 and so on.
void roomWithSprites(MapStore& map, int32_t sprites) {
    test::MapBuilder b(map);
    b.addRoom(0, 0, 1024, 1024);
    for (int32_t i = 0; i < sprites; ++i) b.addSprite(100 + 10 * i, 100, 0, 0);
    b.link();
}

// 2147483647 plus one wraps to INT32_MIN, and atan2 of (1, -1) yields 8191.
TEST(ScriptRun, ArithmeticWrapsAndAnglesFloor) {
    RunRig r;
    roomWithSprites(r.map(), 1);
    r.run(
        "mov r03 2147483647 / inc r03 / setsprite 0 z r03 / rectangular r05 r06 1024 16384 / "
        "setsprite 0 xvel r05 / setsprite 0 yvel r06 / atan2 r07 1 -1 / setsprite 0 extra r07");
    EXPECT_EQ(r.map().sprites[0].z, INT32_MIN);
    EXPECT_EQ(r.map().sprites[0].xvel, 1024);
    EXPECT_EQ(r.map().sprites[0].yvel, -1);
    EXPECT_EQ(r.map().sprites[0].extra, 8191);
    EXPECT_EQ(r.e().app.statusText, "finished");
    EXPECT_EQ(r.e().app.currentPage, Page::PlanView);
    EXPECT_EQ(r.map().mapModified, MapModifiedState::Modified);
    // The run saved the script before running it, so walls.kvs holds the text with CR LF line
    // ends.
    std::ifstream file(r.dataFile("walls.kvs"), std::ios::binary);
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_EQ(saved.str().substr(0, 16), "mov r03 21474836") << "the run saved the text first";
    EXPECT_NE(saved.str().find("\r\ninc r03\r\n"), std::string::npos);
}

// Each case gets a fresh rig with four sprites, and sprites 0 and 2 are selected by an earlier
// run.
TEST(ScriptRun, LoopsFiltersAndBlocks) {
    struct Case {
        const char* name;
        std::string script;
        std::function<void(MapStore&)> check;
    };
    const std::vector<Case> cases = {
        {"for each selected and every",
         "mov r01 -1 / for each selected sprite r01 / setsprite r01 shade 5 / continue / "
         "mov r02 0 / for each sprite r02 / setsprite r02 pal 3 / continue",
         [](MapStore& m) {
             // "for each selected" from -1 visits sprites 0 and 2; "for each sprite" with r02 at 0
             // starts after sprite 0, so only sprites 1 to 3 get pal 3.
             EXPECT_EQ((std::vector<int>{m.sprites[0].shade, m.sprites[1].shade, m.sprites[2].shade,
                                         m.sprites[3].shade}),
                       (std::vector<int>{5, 0, 5, 0}));
             EXPECT_EQ((std::vector<int>{m.sprites[0].pal, m.sprites[1].pal, m.sprites[2].pal,
                                         m.sprites[3].pal}),
                       (std::vector<int>{0, 3, 3, 3}));
         }},
        {"while, break, if and else",
         "while r01 l 100 / inc r01 / if r01 e 10 / break / endif / add r02 r01 / continue / "
         "if r02 ge 45 / setsprite 0 lotag r02 / else / setsprite 0 lotag 1 / endif / "
         "setsprite 0 hitag r01",
         [](MapStore& m) {
             // r01 reaches 10 and breaks before being added, so r02 is 1+2+...+9 = 45; since 45 ge
             // 45, lotag takes r02, and hitag takes r01's 10.
             EXPECT_EQ(m.sprites[0].lotag, 45);
             EXPECT_EQ(m.sprites[0].hitag, 10);
         }},
        {"an if left open ends the program",
         "mov r01 1 / if r01 e 2 / mov r02 5 / setsprite 0 lotag r02",
         [](MapStore& m) { EXPECT_EQ(m.sprites[0].lotag, 0); }},
        {"deleting in a for-each loop",
         "mov r01 -1 / for each sprite r01 / getsprite r01 lotag r02 / if r02 e 1 / "
         "deletesprite r01 / dec r01 / endif / continue",
         [](MapStore& m) {
             // Lotags are {1, 1, 2, 1}, and a deletion moves the next sprite into the freed index.
             // The dec makes the loop look at that index again, so all three lotag-1 sprites go
             // and only the lotag-2 one remains.
             ASSERT_EQ(m.spriteCount, 1);
             EXPECT_EQ(m.sprites[0].lotag, 2);
         }},
        {"deleting without stepping back skips the next one",
         "mov r01 -1 / for each sprite r01 / getsprite r01 lotag r02 / if r02 e 1 / "
         "deletesprite r01 / endif / continue",
         [](MapStore& m) {
             // Without the dec, the sprite moved into the freed index is skipped each time, so one
             // lotag-1 sprite survives beside the lotag-2 one, giving a sum of 3.
             ASSERT_EQ(m.spriteCount, 2);
             EXPECT_EQ(m.sprites[0].lotag + m.sprites[1].lotag, 3);
         }},
        {"registers out of range do nothing",
         "mov r01 7 / ptr 150 1 / ptr 2 -1 / setsprite 0 lotag r01 / mov r01 -1 / "
         "scanline 97 1 r03 / getselectionboundingbox r98 r01 / setsprite 0 hitag 4",
         [](MapStore& m) {
             // The ptr, scanline and r98 statements use out-of-range registers and leave r01 at 7,
             // and the program still reaches the hitag statement.
             EXPECT_EQ(m.sprites[0].lotag, 7);
             EXPECT_EQ(m.sprites[0].hitag, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunRig r;
        roomWithSprites(r.map(), 4);
        // Lotags are set only for the deleting cases; the other cases keep their defaults.
        const int16_t lotags[4] = {1, 1, 2, 1};
        if (std::string(c.name).find("deleting") != std::string::npos)
            for (int i = 0; i < 4; ++i) r.map().sprites[i].lotag = lotags[i];
        r.run("selectsprite 0 1 / selectsprite 2 1");
        r.run(c.script);
        c.check(r.map());
        EXPECT_EQ(r.e().app.statusText, "finished");
        // Every case must leave a map that passes the invariant check.
        EXPECT_EQ(test::describeViolations(test::checkMapInvariants(r.map())), "");
    }
}

// Each room has four walls, so walls 0 to 3 belong to sector 0. The inner while loop steps r02
// from wallptr to wallptr + wallnum, and the outer loop does this for each sector.
TEST(ScriptRun, WallsTakeTheirSectorsFloorTile) {
    RunRig r;
    test::MapBuilder b(r.map());
    b.addRoom(0, 0, 512, 512);
    b.addRoom(512, 0, 1024, 512);
    b.link();
    r.map().sectors[0].floorpicnum = 11;
    r.map().sectors[1].floorpicnum = 22;
    r.run(
        "mov r01 -1 / for each sector r01 / getsector r01 wallptr r02 / "
        "getsector r01 wallnum r03 / add r03 r02 / getsector r01 floorpicnum r04 / "
        "while r02 l r03 / setwall r02 picnum r04 / inc r02 / continue / continue");
    for (int32_t w = 0; w < r.map().wallCount; ++w)
        EXPECT_EQ(r.map().walls[w].picnum, w < 4 ? 11 : 22) << w;
}

TEST(ScriptRun, IncludesReadTheDataFolder) {
    // The "!!!" line and the "// five" tail are ignored. With walls_2.kvs present, r01 becomes 5 +
    // 7 = 12; without it, the run goes on with 5.
    const std::string body = "!!! x / mov r01 5 // five / include 2 / setsprite 0 lotag r01";
    for (bool withInclude : {true, false}) {
        RunRig r;
        roomWithSprites(r.map(), 1);
        if (withInclude) r.writeScript("walls_2", "add r01 7");
        r.run(body);
        EXPECT_EQ(r.map().sprites[0].lotag, withInclude ? 12 : 5);
    }
    RunRig r;
    roomWithSprites(r.map(), 1);
    // walls_1 includes itself, yet the run still reaches the statement that sets lotag 9.
    r.writeScript("walls_1", "include 1");
    r.run("include 1 / setsprite 0 lotag 9");
    EXPECT_EQ(r.map().sprites[0].lotag, 9);
}

TEST(ScriptRun, CreatedSpriteIsSelectedOnce) {
    RunRig r;
    roomWithSprites(r.map(), 0);
    // getspritenumber gives the sprite count, so dec turns it into the new sprite's index 0.
    // Selecting it twice must still count one selected sprite.
    r.run(
        "createsprite 512 512 / getspritenumber r01 / dec r01 / selectsprite r01 1 / "
        "selectsprite r01 1");
    ASSERT_EQ(r.map().spriteCount, 1);
    EXPECT_EQ(r.map().sprites[0].x, 512);
    EXPECT_EQ(r.map().sprites[0].y, 512);
    EXPECT_EQ(r.map().sprites[0].ang, 1536);
    EXPECT_EQ(r.map().sprites[0].xrepeat, 32);
    EXPECT_EQ(r.map().selectedSpriteCount, 1);
}

TEST(ScriptRun, EndlessLoopStopsAtTheBudgetAndUndoRestores) {
    RunRig r;
    roomWithSprites(r.map(), 1);
    r.map().mapModified = MapModifiedState::Unmodified;
    const MapStore before = r.map();
    // The while loop never ends, so the run stops at this step budget with "too long". The lotag 3
    // already set stays until undo.
    r.e().pages.scriptEditor.scriptStepBudget = 100000;
    r.run("setsprite 0 lotag 3 / mov r01 1 / while r01 e 1 / continue");
    EXPECT_EQ(r.e().app.statusText, "too long");
    EXPECT_EQ(r.map().sprites[0].lotag, 3);
    restoreUndo(r.map(), undoOf(r.e().doc), r.e().doc.clipboard, r.e().tool.selectionMode,
                r.e().doc.events());
    // One undo returns the map's content to how it was before the run.
    EXPECT_EQ(test::contentDifference(before, r.map()), "");
}

// The operations a program calls report through the run's edit: a run rolled back renumbered
// nothing, and one kept tells of the renumbering once it is kept.
TEST(ScriptRun, ARolledBackRunReportsNoRenumbering) {
    RunRig r;
    roomWithSprites(r.map(), 0);
    // The program is compiled directly and run under a snapshot MapEdit. The renumbering count
    // stays 0 while running and rises only when finish keeps the edit.
    ASSERT_TRUE(compileScript(r.e().pages.scriptEditor.program, lines("extractloop 0"), "t", {}));
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        r.e().app.objectsRenumbered = 0;
        MapEdit run(r.map(), undoOf(r.e().doc), r.e().doc.events(), EditUndo::Snapshot);
        interpretScript(r.e(), run, 100);
        EXPECT_EQ(r.e().app.objectsRenumbered, 0);
        EXPECT_EQ(run.finish(kept), kept);
        EXPECT_EQ(r.e().app.objectsRenumbered, kept ? 1 : 0);
    }
}

// The built-ins that are editor commands act as the command does: the extraction takes its own
// undo snapshot, and hitspace is the Space key's primary action at the hit point.
TEST(ScriptRun, CommandBuiltInsActAsTheirCommands) {
    {
        RunRig r;
        test::MapBuilder b(r.map());
        b.addRoom(0, 0, 1024, 1024);
        b.addRectHole(256, 256, 512, 512);
        b.link();
        // Walls 4 to 7 form the hole's loop. selectedLoopCount is set by hand after
        // recountSelection.
        for (int32_t w = 4; w < 8; ++w) r.map().wallSelected[w] = 1;
        recountSelection(r.map());
        r.map().selectedLoopCount = 1;
        r.run("extractselloops");
        EXPECT_EQ(r.map().sectorCount, 2);
        EXPECT_EQ(r.map().sectors[1].wallnum, 4) << "the hole became a sector of its own";
        EXPECT_EQ(test::describeViolations(test::checkMapInvariants(r.map())), "");
        restoreUndo(r.map(), undoOf(r.e().doc), r.e().doc.clipboard, r.e().tool.selectionMode,
                    r.e().doc.events());
        EXPECT_EQ(r.map().sectorCount, 1) << "undo takes the extraction back";
        // After undo, the one sector again has the outer loop's four walls plus the hole's four.
        EXPECT_EQ(r.map().sectors[0].wallnum, 8);
    }
    RunRig r;
    r.run(
        "sethitpoint 0 0 / hitspace / sethitpoint 1024 0 / hitspace / sethitpoint 1024 1024 / "
        "hitspace / sethitpoint 0 1024 / hitspace / sethitpoint 0 0 / hitspace");
    EXPECT_EQ(r.map().sectorCount, 1);
    EXPECT_EQ(r.map().wallCount, 4);
    EXPECT_EQ(r.e().tool.currentTool, Tool::Idle);
}

// A command whose key takes its own undo step and plays a sound runs inside the script's edit
// instead: the word does the row's operation, the run stays one undo step and makes no sound.
TEST(ScriptRun, CommandWordsStayInsideTheRunsUndoStep) {
    // Sounds of a plain run, the baseline each command word's run must match.
    const auto quietRunSounds = [] {
        RunRig r;
        roomWithSprites(r.map(), 1);
        r.run("setsprite 0 lotag 3");
        return r.platform->playedSounds();
    }();
    int32_t rowsWithBodies = 0;
    for (const CommandRow& row : commandTable()) {
        if (row.scriptWord.empty()) continue;
        const ScriptKeyword* word = findScriptKeyword(row.scriptWord);
        ASSERT_NE(word, nullptr) << row.scriptWord;
        // Each row's script word maps to a keyword whose opcode leads back to that same row.
        EXPECT_EQ(scriptCommandRow(word->opcode), &row) << row.scriptWord;
        if (row.scriptBody == nullptr) continue;
        ++rowsWithBodies;
        SCOPED_TRACE(std::string(row.scriptWord));
        RunRig r;
        test::MapBuilder b(r.map());
        // Two sectors, a sprite and selected walls and sectors, so each command has objects to act
        // on.
        b.addGrid(0, 0, 2, 1, 1024);
        b.addSprite(300, 300, 0, 0);
        b.link();
        r.map().sprites[0].xoffset = 7;
        for (int32_t w = 0; w < 4; ++w) r.map().wallSelected[w] = 1;
        r.map().sectorSelected[0] = r.map().sectorSelected[1] = 1;
        recountSelection(r.map());
        r.map().mapModified = MapModifiedState::Unmodified;
        const MapStore before = r.map();
        r.run("setsprite 0 lotag 3 / " + std::string(row.scriptWord));
        EXPECT_EQ(r.e().app.statusText, "finished");
        EXPECT_EQ(r.platform->playedSounds(), quietRunSounds) << "no sound of the command's own";
        restoreUndo(r.map(), undoOf(r.e().doc), r.e().doc.clipboard, r.e().tool.selectionMode,
                    r.e().doc.events());
        // A single undo takes back both the lotag change and the command's work.
        EXPECT_EQ(test::snapshotDifference(before, r.map()), "") << "one undo takes the run back";
    }
    // Guards against the loop checking no rows at all.
    EXPECT_GT(rowsWithBodies, 0);
}

TEST(ScriptRun, EscAbortsOutsideDemos) {
    RunRig r;
    roomWithSprites(r.map(), 1);
    // Escape is held down, so the endless loop ends with "esc" instead of running on.
    r.platform->setKeyDown(vk::Escape, true);
    r.run("mov r01 1 / while r01 e 1 / continue");
    EXPECT_EQ(r.e().app.statusText, "esc");
}

TEST(ScriptRun, ProgramTooLargeLeavesTheMap) {
    RunRig r;
    roomWithSprites(r.map(), 1);
    std::string text = "setsprite 0 lotag 3";
    // With kScriptCodeCapacity increments after the first statement, compiling fails with "too
    // big". Even the first statement never runs, so the map is unchanged.
    for (int i = 0; i < kScriptCodeCapacity; ++i) text += " / inc r01";
    const MapStore before = r.map();
    r.run(text);
    EXPECT_EQ(r.e().app.statusText, "too big");
    EXPECT_EQ(test::contentDifference(before, r.map()), "");
}

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

TEST(ScriptRun, EmptyingAModifiedMapAsksFirst) {
    struct Case {
        int32_t answer;
        int32_t sectorsAfter;
    };
    // Answering Third keeps the map, with one sector and an empty status. Answering Second empties
    // it and reports "finished".
    for (const Case c : {Case{MessageBoxResult::Third, 1}, Case{MessageBoxResult::Second, 0}}) {
        RunRig r;
        roomWithSprites(r.map(), 1);
        r.map().mapModified = MapModifiedState::Modified;
        r.run("resetmap");
        EXPECT_EQ(r.e().app.currentPage, Page::MessageBox);
        EXPECT_EQ(r.map().sectorCount, 1) << "nothing runs before the answer";
        answerMessageBox(r.e(), c.answer);
        // The answer alone runs nothing; the reset happens on the next deferred action pass.
        runDeferredAction(r.e());
        EXPECT_EQ(r.map().sectorCount, c.sectorsAfter);
        EXPECT_EQ(r.e().app.statusText, c.sectorsAfter == 0 ? "finished" : "");
    }
    // An unmodified map is emptied without a question, and the run leaves it modified.
    RunRig r;
    roomWithSprites(r.map(), 1);
    r.map().mapModified = MapModifiedState::Unmodified;
    r.run("resetmap");
    EXPECT_EQ(r.map().sectorCount, 0);
    EXPECT_EQ(r.map().mapModified, MapModifiedState::Modified);
}

}  // namespace
}  // namespace korvel
