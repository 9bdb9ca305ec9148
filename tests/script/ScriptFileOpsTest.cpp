/*
 * Tests the script file operations (save, list, load, delete, new, run) against a temporary folder
 * "KorvelD" that holds one ".kvs" file per script. Each test builds a FilesRig: an editor with a
 * small language table, so status lines can be compared as plain strings, plus helpers that write,
 * read and test files by script name. A test refreshes the list from the folder before it selects
 * or deletes, because selection works through the index into that list. Questions in message boxes
 * are answered with answerMessageBox rather than with pointer clicks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DeferredActions.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "pages/MessageBox.h"
#include "script/ScriptFiles.h"
#include "script/ScriptRun.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/LanguageFixture.h"
#include "support/MapBuilder.h"

namespace korvel {
namespace {

struct FilesRig : test::EditorRig {
    // The folder is made before any operation runs, so the tests of refused names can check that
    // it is still empty afterwards.
    FilesRig() : test::EditorRig("", false) {
        dir.makeFolder("KorvelD");
        // The keys are message numbers, and "&1" is replaced with the script name: the expected
        // "bad name a/b" and "not saved walls" show this. The deletion and new-script tests expect
        // the default names to be built from "script1".
        ed->langs = test::languageWith({{1278, "script1"},
                                        {1317, "finished"},
                                        {1413, "bad name &1"},
                                        {1414, "not saved &1"},
                                        {1415, "not deleted &1"},
                                        {1418, "save &1 first?"}});
    }
    ScriptState& s() { return ed->pages.scriptEditor; }
    void put(const std::string& name, const std::string& text) {
        dir.write("KorvelD/" + name + ".kvs", text);
    }
    std::string file(const std::string& name) { return dir.read("KorvelD/" + name + ".kvs"); }
    bool exists(const std::string& name) {
        return std::filesystem::exists(dir.file("KorvelD/" + name + ".kvs"));
    }
    // Rereads the folder into scriptNames and scriptCount; the selection and deletion helpers
    // below depend on this list.
    void refresh() {
        refreshScriptList(ed->pages.scriptEditor, ed->app, ed->langs, ed->demo, false);
    }
    // Sets scriptIndex to the entry that matches the name exactly; the last match wins, and no
    // match leaves the index as it was. showLoadedScript runs only when loadScript returns true,
    // and the question test below expects the text to be unchanged while a box waits for its
    // answer.
    void select(const std::string& name) {
        for (size_t i = 0; i < s().scriptNames.size(); ++i)
            if (s().scriptNames[i] == name) s().scriptIndex = int32_t(i);
        if (loadScript(scriptFilesOf(*ed)))
            showLoadedScript(ed->pages.scriptEditor, ed->app, ed->chrome, canvasOf(*ed), ed->fonts);
    }
};

// Saving under "WALLS" writes into the existing "walls" file, so no second file appears. The list
// stays sorted and scriptIndex 1 points at that entry.
TEST(ScriptFileOps, SaveListsInNameOrderAndFindsTheEntryIgnoringCase) {
    FilesRig r;
    r.put("walls", "w");
    r.put("Arch", "a");
    r.put("zig", "z");
    r.refresh();
    r.s().scriptName = "WALLS";
    r.s().scriptText = "new\r\n";
    ASSERT_TRUE(saveScript(scriptFilesOf(*r.ed), false));
    EXPECT_EQ(r.s().scriptNames, (std::vector<std::string>{"Arch", "walls", "zig"}));
    EXPECT_EQ(r.s().scriptIndex, 1);
    EXPECT_EQ(r.file("walls"), "new\r\n") << "the existing file, whatever its case";
}

// Each case gives the names in the folder, the one deleted and the one current afterwards. The
// first or a middle entry gives way to the next one, the last to the one before it, and a sole
// entry to the default "script1" with empty text.
TEST(ScriptFileOps, DeletingMovesToANeighbourWithoutWritingIt) {
    struct Case {
        std::vector<std::string> names;
        std::string deleted, now;
    };
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, "a", "b"},
        {{"a", "b", "c"}, "b", "c"},
        {{"a", "b", "c"}, "c", "b"},
        {{"a"}, "a", "script1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        FilesRig r;
        for (const std::string& n : c.names) r.put(n, "text of " + n + "\r\n");
        r.refresh();
        r.select(c.deleted);
        // Unsaved text in memory must not reach the deleted file or any neighbour; the loop over
        // the other names below checks this.
        r.s().scriptText = "edited";
        const ScriptDeletion done =
            deleteScript(scriptFilesOf(*r.ed), canvasOf(*r.ed), r.ed->fonts);
        ASSERT_NE(done, ScriptDeletion::Failed);
        // Only a Loaded result has read a neighbour that must be shown; the other result that is
        // not a failure leaves the default script, which has nothing to show.
        if (done == ScriptDeletion::Loaded)
            showLoadedScript(r.ed->pages.scriptEditor, r.ed->app, r.ed->chrome, canvasOf(*r.ed),
                             r.ed->fonts);
        EXPECT_FALSE(r.exists(c.deleted));
        EXPECT_EQ(r.s().scriptName, c.now);
        for (const std::string& n : c.names)
            if (n != c.deleted) EXPECT_EQ(r.file(n), "text of " + n + "\r\n");
        EXPECT_EQ(r.s().scriptText, c.now == "script1" ? "" : "text of " + c.now + "\r\n");
        // The count drops by exactly one, including when the folder becomes empty.
        EXPECT_EQ(r.s().scriptCount, int32_t(c.names.size()) - 1);
    }
}

TEST(ScriptFileOps, TextsSurviveASaveAndLineEndsLoadAsCrLf) {
    FilesRig r;
    std::string bytes;
    // The loop starts at 1, so every byte value from 1 to 255 except CR and LF is written, and
    // only the final CRLF is a line break.
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n') bytes += char(c);
    bytes += "\r\nlast";
    r.s().scriptName = "bytes";
    r.s().scriptText = bytes;
    ASSERT_TRUE(saveScript(scriptFilesOf(*r.ed), false));
    EXPECT_EQ(r.file("bytes"), bytes);
    // A lone LF, a lone CR and a CRLF all load as CRLF, while the saved bytes load back unchanged.
    r.put("lf", "a\nb\rc\r\nd");
    r.refresh();
    r.select("lf");
    EXPECT_EQ(r.s().scriptText, "a\r\nb\r\nc\r\nd");
    r.select("bytes");
    EXPECT_EQ(r.s().scriptText, bytes);
}

// With script1 and script3 present, script2 is the lowest free name. After the refresh script1 is
// current, as the file that receives the edited text shows.
TEST(ScriptFileOps, NewTakesTheLowestFreeDefaultName) {
    FilesRig r;
    r.put("script1", "one");
    r.put("script3", "three");
    r.refresh();
    r.s().scriptText = "one, edited";
    ASSERT_TRUE(newScript(scriptFilesOf(*r.ed), canvasOf(*r.ed), r.ed->fonts));
    EXPECT_EQ(r.s().scriptName, "script2");
    EXPECT_EQ(r.s().scriptText, "");
    EXPECT_EQ(r.file("script1"), "one, edited") << "the current script was saved first";
    EXPECT_FALSE(r.exists("script2")) << "nothing written until saved";
}

TEST(ScriptFileOps, RefusedNamesAndFailedWritesAreReported) {
    // The names are empty, dot, dot-dot, names with either path separator or a tab, and the demo's
    // temporary name in two cases. For each one, save and delete fail, the folder stays empty and
    // a deferred run stops before it finishes.
    for (const std::string name : {"", ".", "..", "a/b", "a\\b", "a\tb", "~demotmp", "~DemoTmp"}) {
        FilesRig r;
        r.s().scriptName = name;
        r.s().scriptText = "mov r01 1";
        EXPECT_FALSE(saveScript(scriptFilesOf(*r.ed), false)) << name;
        EXPECT_EQ(r.ed->app.statusText, "bad name " + name);
        EXPECT_EQ(deleteScript(scriptFilesOf(*r.ed), canvasOf(*r.ed), r.ed->fonts),
                  ScriptDeletion::Failed);
        EXPECT_TRUE(std::filesystem::is_empty(r.dir.file("KorvelD"))) << name;
        // A deferred run saves first, so a status line that is not "finished" shows the run did
        // not go on past the refused save.
        r.ed->app.deferredAction = DeferredAction::RunScript;
        runDeferredAction(*r.ed);
        EXPECT_NE(r.ed->app.statusText, "finished") << "no run after a failed save";
    }
    FilesRig r;
    // A non-empty folder named like the script file makes the write fail, and the text in memory
    // must survive this.
    r.dir.makeFolder("KorvelD/walls.kvs/inside");
    r.s().scriptName = "walls";
    r.s().scriptText = "kept";
    EXPECT_FALSE(saveScript(scriptFilesOf(*r.ed), false));
    EXPECT_EQ(r.ed->app.statusText, "not saved walls");
    EXPECT_EQ(r.s().scriptText, "kept");
}

TEST(ScriptFileOps, DemosUseTheTemporaryScript) {
    FilesRig r;
    test::MapBuilder b(mapOf(r.ed->doc));
    b.addRoom(0, 0, 1024, 1024);
    b.addSprite(10, 10, 0, 0);
    b.link();
    r.put("walls_1", "setsprite 0 hitag 6");
    // A demo frame index of 0 sets the demo state the test name refers to. The run then goes
    // through "~demotmp" and never writes the current script's own file.
    r.ed->demo.demoFrameIndex = 0;
    r.s().scriptName = "walls";
    // "walls_1" holds a line that would set hitag 6, so a hitag of 0 shows that the include
    // contributed nothing.
    r.s().scriptText = "setsprite 0 lotag 4\r\ninclude 1";
    r.ed->app.deferredAction = DeferredAction::RunScript;
    runDeferredAction(*r.ed);
    EXPECT_EQ(r.ed->app.statusText, "finished");
    EXPECT_EQ(mapOf(r.ed->doc).sprites[0].lotag, 4);
    EXPECT_EQ(mapOf(r.ed->doc).sprites[0].hitag, 0) << "an include in a demo compiles nothing";
    EXPECT_FALSE(r.exists("~demotmp")) << "the run deletes it";
    EXPECT_FALSE(r.exists("walls"));
}

// A script edited but never saved has no file to be saved into before another script or a new
// one replaces it: the user is asked, and each answer does what it says.
TEST(ScriptFileOps, AnEditedScriptNeverSavedIsAskedAboutBeforeItIsReplaced) {
    enum class Then { Load, New };
    struct Case {
        const char* what;
        Then then;
        std::string name;  // of the script in memory
        bool edited;
        // The answer is one of the three MessageBoxResult buttons: First saves and then goes on,
        // Second drops the text and goes on, Third cancels and keeps the name and the text.
        int32_t answer;  // 0: no question expected
        std::string nowName, nowText;
        bool writtenUnderName;
    };
    using namespace MessageBoxResult;
    const Case cases[] = {
        {"load, save it first", Then::Load, "draft", true, First, "other", "o\r\n", true},
        {"load, drop it", Then::Load, "draft", true, Second, "other", "o\r\n", false},
        {"load, cancel", Then::Load, "draft", true, Third, "draft", "typed", false},
        {"load, unedited", Then::Load, "draft", false, 0, "other", "o\r\n", false},
        {"new, save it first", Then::New, "draft", true, First, "script1", "", true},
        {"new, drop it", Then::New, "draft", true, Second, "script1", "", false},
        {"new, cancel", Then::New, "draft", true, Third, "draft", "typed", false},
        {"a refused name is not saved", Then::New, "a/b", true, First, "a/b", "typed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilesRig r;
        r.put("other", "o\r\n");
        r.refresh();
        r.s().scriptName = c.name;
        r.s().scriptText = "typed";
        r.s().scriptEdited = c.edited;
        if (c.then == Then::Load)
            r.select("other");
        else
            newScript(scriptFilesOf(*r.ed), canvasOf(*r.ed), r.ed->fonts);
        if (c.answer != 0) {
            ASSERT_EQ(r.ed->app.currentPage, Page::MessageBox);
            EXPECT_EQ(r.ed->pages.messageBox.messageBoxKind,
                      c.then == Then::Load ? MessageBoxKind::SaveScriptBeforeLoad
                                           : MessageBoxKind::SaveScriptBeforeNew);
            EXPECT_EQ(r.s().scriptText, "typed") << "nothing replaced before the answer";
            answerMessageBox(*r.ed, c.answer);
        } else {
            EXPECT_NE(r.ed->app.currentPage, Page::MessageBox);
        }
        EXPECT_EQ(r.s().scriptName, c.nowName);
        EXPECT_EQ(r.s().scriptText, c.nowText);
        // Only "draft" is checked as a file, since "a/b" cannot name one in the folder.
        if (c.name == "draft") EXPECT_EQ(r.exists("draft"), c.writtenUnderName);
        if (c.writtenUnderName) EXPECT_EQ(r.file("draft"), "typed");
        EXPECT_EQ(r.file("other"), "o\r\n");
    }
}

}  // namespace
}  // namespace korvel
