/*
 * Exercises the clipboard, undo, lose-changes questions, script, screenshot and demo-recording
 * commands on an editor holding three linked rooms. Each test builds a ClipRig, sets the selection
 * or state by hand and calls a command. The call goes either through its command row's handler or
 * to the function directly. The test then checks the map, clipboard, page and status text. Status
 * text comes from numbered messages as "<number>:<argument>", so expectations name message numbers
 * rather than wording. Byte-for-byte comparisons of the serialized map show that undo restores
 * exactly what a command changed.
 */
#include "commands/FileCommands.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "support/RowHandler.h"

#include "editor/DataFolder.h"
#include "editor/Editor.h"
#include "pages/FileBrowser.h"
#include "map/MapFile.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/NumberedMessages.h"

namespace korvel::test {
namespace {

// Three linked rooms in a row with a sprite in each, messages "<number>:<argument>".
struct ClipRig : EditorRig {
    ClipRig() : EditorRig("", false) {
        // Numbered messages make every status text predictable, so the tests compare it with plain
        // strings.
        ed->langs = numberedMessages();
        MapBuilder b(mapOf(ed->doc));
        // Three 256-unit rooms in a row along x, so room s spans x from 256 * s to 256 * s + 256.
        b.addGrid(0, 0, 3, 1, 256);
        // Linking joins the shared walls so neighbouring rooms become one connected map.
        b.link();
        // Sprite s sits in room s at x = 128 + 256 * s, giving 128, 384 and 640.
        for (int32_t s = 0; s < 3; ++s) b.addSprite(128 + 256 * s, 128, 0, s, int16_t(10 + s));
        tagObjects(mapOf(ed->doc), 100);
        ed->app.currentPage = Page::PlanView;
    }
    MapStore& map() { return mapOf(ed->doc); }
    std::string bytes() const { return serializeMap(mapOf(ed->doc)); }
};

TEST(FileCommands, CutThenUndoGivesTheMapBackByteForByte) {
    // Runs once cutting sectors 0 and 2 and once cutting sprite 1 alone.
    for (const bool sectors : {true, false}) {
        ClipRig r;
        MapStore& m = r.map();
        const std::string before = r.bytes();
        if (sectors) {
            // Rooms 0 and 2 each hold one sprite. Cutting them leaves one room and one sprite and
            // puts two of each on the clipboard.
            m.sectorSelected[0] = m.sectorSelected[2] = 1;
            m.selectedSectorCount = 2;
        } else {
            m.spriteSelected[1] = 1;
            m.selectedSpriteCount = 1;
        }
        test::rowHandler(CommandId::CutCommand)(*r.ed);
        SCOPED_TRACE(sectors ? "sectors" : "sprites");
        EXPECT_EQ(m.sectorCount, sectors ? 1 : 3);
        EXPECT_EQ(m.spriteCount, sectors ? 1 : 2) << "a cut sector takes its sprites";
        EXPECT_EQ(r.ed->doc.clipboard.clipSpriteCount, sectors ? 2 : 1);
        EXPECT_EQ(r.ed->doc.clipboard.clipSectorCount, sectors ? 2 : 0);
        EXPECT_EQ(r.ed->app.statusText, sectors ? "236:" : "237:");
        // The invariant check runs a second time only to print the violations when the first finds
        // any.
        EXPECT_TRUE(checkMapInvariants(m).empty()) << describeViolations(checkMapInvariants(m));
        undoCommand(*r.ed);
        EXPECT_EQ(r.bytes(), before);
        EXPECT_EQ(r.ed->app.statusText, "217:");
    }
}

TEST(FileCommands, CopyAndPasteAtTheCursorOrInPlace) {
    ClipRig r;
    MapStore& m = r.map();
    test::rowHandler(CommandId::CopyCommand)(*r.ed);
    // With nothing selected, the copy leaves no sectors on the clipboard.
    EXPECT_EQ(r.ed->doc.clipboard.clipSectorCount, 0) << "nothing selected";
    m.sectorSelected[1] = 1;
    m.selectedSectorCount = 1;
    const std::string before = r.bytes();
    test::rowHandler(CommandId::CopyCommand)(*r.ed);
    EXPECT_EQ(r.bytes(), before) << "copying leaves the map";
    // Copying takes no undo snapshot, so a later undo cannot stop on it.
    EXPECT_EQ(m.undoState, UndoState::Nothing);
    EXPECT_EQ(r.ed->app.statusText, "234:");

    // In place: over the copied sector's own walls.
    r.ed->cursor.cursorShape = CursorShape::Arrow;
    // The copied sector 1 spans x 256 to 512, so an in-place paste gives the new sector 3 a first
    // wall at x = 256.
    pasteCommand(*r.ed);
    ASSERT_EQ(m.sectorCount, 4);
    EXPECT_EQ(m.walls[m.sectors[3].wallptr].x, 256);
    EXPECT_EQ(r.ed->app.statusText, "238:");
    // At the cursor: the clipboard's origin goes to the hit point.
    r.ed->cursor.cursorShape = CursorShape::MapCross;
    r.ed->hover.hitPointX = 2048;
    r.ed->hover.hitPointY = 4096;
    // With the map cross cursor, the pasted walls' smallest x and y land on the hit point, checked
    // below as 2048 and 4096.
    pasteCommand(*r.ed);
    ASSERT_EQ(m.sectorCount, 5);
    // The minima start at 2^30, above any coordinate here, so the first wall sets them.
    int32_t minX = 1 << 30, minY = 1 << 30;
    for (int32_t w = m.sectors[4].wallptr; w < m.sectors[4].wallptr + m.sectors[4].wallnum; ++w) {
        minX = std::min(minX, m.walls[w].x);
        minY = std::min(minY, m.walls[w].y);
    }
    EXPECT_EQ(minX, 2048);
    EXPECT_EQ(minY, 4096);
    EXPECT_TRUE(checkMapInvariants(m).empty()) << describeViolations(checkMapInvariants(m));
    // Undo takes back only the last paste.
    undoCommand(*r.ed);
    EXPECT_EQ(m.sectorCount, 4);

    // In the tile picker Ctrl+C copies the tile number, not the map.
    r.ed->app.currentPage = Page::TilePicker;
    r.ed->tileCatalog.tileList[3] = 77;
    r.ed->pages.tilePicker.tilePickerCursor = 3;
    const int32_t clipSectors = r.ed->doc.clipboard.clipSectorCount;
    // Goes through runCommand rather than the row handler so the current page decides what the
    // copy does.
    runCommand(*r.ed, CommandId::CopyCommand);
    EXPECT_EQ(r.ed->typing.valueClipboard, 77);
    // The map clipboard keeps its sector count, showing the tile copy went only to valueClipboard.
    EXPECT_EQ(r.ed->doc.clipboard.clipSectorCount, clipSectors);
}

TEST(FileCommands, SwapThenUndoSwapsBack) {
    ClipRig r;
    MapStore& m = r.map();
    m.spriteSelected[0] = 1;
    m.selectedSpriteCount = 1;
    test::rowHandler(CommandId::CopyCommand)(*r.ed);
    m.spriteSelected[0] = 0;
    m.selectedSpriteCount = 0;
    const std::string before = r.bytes();
    // The clipboard holds sprite 0 alone, so swapping leaves a map of no sectors and one sprite.
    swapClipboardCommand(*r.ed);
    EXPECT_EQ(m.sectorCount, 0);
    EXPECT_EQ(m.spriteCount, 1);
    undoCommand(*r.ed);
    EXPECT_EQ(r.bytes(), before);
}

TEST(FileCommands, UndoOnTheScriptPage) {
    for (const bool scriptCopy : {true, false}) {
        ClipRig r;
        Editor& ed = *r.ed;
        ScriptState& s = ed.pages.scriptEditor;
        s.scriptText = "new";
        s.scriptUndoText = "old";
        // With the script's own undo available, undo on the script page restores "old" and leaves
        // the lotag at 6. Without it, the map snapshot brings the lotag back to 5.
        s.scriptUndoAvailable = scriptCopy ? 1 : 0;
        mapOf(ed.doc).sectors[0].lotag = 5;
        saveUndo(mapOf(ed.doc), undoOf(ed.doc));
        mapOf(ed.doc).sectors[0].lotag = 6;
        ed.app.currentPage = Page::ScriptEditor;
        undoCommand(ed);
        EXPECT_EQ(s.scriptText, scriptCopy ? "old" : "new");
        EXPECT_EQ(mapOf(ed.doc).sectors[0].lotag, scriptCopy ? 6 : 5);
    }
}

TEST(FileCommands, QuestionsBeforeLosingChanges) {
    // Each row gives the command, the map's modified state, whether it has a path, the hovered
    // widget, the expected message box if any, and the page expected afterwards.
    const struct {
        void (*key)(Editor&);
        MapModifiedState modified;
        bool hasPath;
        int32_t hovered;
        std::optional<MessageBoxKind> box;
        Page page;
    } cases[] = {
        {newMapCommand, MapModifiedState::Modified, true, 0, MessageBoxKind::SaveBeforeNewMap,
         Page::MessageBox},
        {newMapCommand, MapModifiedState::Unmodified, true, 0, std::nullopt, Page::PlanView},
        {openMapBrowser, MapModifiedState::Modified, true, 0, MessageBoxKind::SaveBeforeOpenMap,
         Page::MessageBox},
        {openMapBrowser, MapModifiedState::Modified, true, MessageBoxResult::Second, std::nullopt,
         Page::FileBrowser},
        {reloadMapCommand, MapModifiedState::Unmodified, true, 0, MessageBoxKind::ConfirmRevert,
         Page::MessageBox},
        {reloadMapCommand, MapModifiedState::Modified, false, 0, std::nullopt, Page::PlanView},
        {restoreAutosave, MapModifiedState::AutoSaved, true, 0,
         MessageBoxKind::SaveBeforeRestoreAutosave, Page::MessageBox},
        {restoreAutosave, MapModifiedState::Modified, true, MessageBoxResult::Second, std::nullopt,
         Page::PlanView},
        {quitCommand, MapModifiedState::Modified, true, 0, MessageBoxKind::SaveBeforeQuit,
         Page::MessageBox},
        {quitCommand, MapModifiedState::Unmodified, true, 0, MessageBoxKind::ConfirmQuit,
         Page::MessageBox},
    };
    int i = 0;
    for (const auto& c : cases) {
        ClipRig r;
        Editor& ed = *r.ed;
        mapOf(ed.doc).mapModified = c.modified;
        // A path in the rig's folder makes the map count as read from a file. An empty path is a
        // new map, for which reload goes ahead without asking.
        ed.doc.file.mapPath = c.hasPath ? r.dir.file("room.map") : "";
        // A hovered MessageBoxResult::Second lets the command carry on without a box, as the
        // browser and autosave rows show.
        ed.app.hoveredWidget = c.hovered;
        c.key(ed);
        // The row index labels failures, since rows carry no name.
        SCOPED_TRACE(i++);
        EXPECT_EQ(ed.app.currentPage, c.page);
        if (c.box) EXPECT_EQ(ed.pages.messageBox.messageBoxKind, *c.box);
        // A new map made without a question must be left with no sectors.
        if (c.key == newMapCommand && !c.box) EXPECT_EQ(mapOf(ed.doc).sectorCount, 0);
    }
}

TEST(FileCommands, ScriptRunsOnlyWhenItsFileExists) {
    ClipRig r;
    Editor& ed = *r.ed;
    ed.pages.scriptEditor.scriptName = "walls";
    // The script file does not exist yet, so nothing is deferred.
    runCurrentScript(ed);
    EXPECT_EQ(ed.app.deferredAction, DeferredAction::None);
    // Writes the file under the rig's folder where the script named "walls" is looked up. The next
    // run then defers the script and shows the busy cursor.
    r.dir.write("KorvelD/walls.kvs", "x=1\r\n");
    runCurrentScript(ed);
    EXPECT_EQ(ed.app.deferredAction, DeferredAction::RunScript);
    EXPECT_EQ(ed.cursor.cursorShape, CursorShape::Busy);
}

TEST(FileCommands, ScreenshotAndStopRecordingReportWhatHappened) {
    ClipRig r;
    Editor& ed = *r.ed;
    takeScreenshot(ed);
    EXPECT_EQ(ed.app.statusText, "83:") << "the picture was written";

    stopRecordingCommand(ed);
    // With no recording running, stopping opens no prompt.
    EXPECT_EQ(ed.prompt.promptKind, 0) << "no recording";
    ed.demo.demoRecording = 1;
    ed.demo.demoFrameIndex = 120;
    ed.demo.demoKeyPos = 40;
    ed.demo.demoFrameKeyBytes = 3;
    // The header takes the frame index as its frame count. The 40 stored key positions plus the
    // current frame's 3 key bytes give 43 key events.
    stopRecordingCommand(ed);
    EXPECT_EQ(ed.demo.demoHeaderFrames, 120);
    EXPECT_EQ(ed.demo.demoHeaderKeyEvents, 43);
    EXPECT_EQ(ed.demo.demoRecording, 0);
    // Stopping resets the frame index to -1 and opens the demo file name prompt.
    EXPECT_EQ(ed.demo.demoFrameIndex, -1);
    EXPECT_EQ(ed.prompt.promptKind, int32_t(ValuePromptKind::DemoFileName));
    EXPECT_EQ(ed.prompt.promptText, "1299:");
    EXPECT_EQ(ed.prompt.promptInput, "325:");
}

}  // namespace
}  // namespace korvel::test
