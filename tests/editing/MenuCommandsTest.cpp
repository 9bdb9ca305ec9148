/*
 * Tests that menu items, clicked by code through a CommandRig, run their commands: saving,
 * quitting and opening a recent file, view and editing toggles, tools, pages and value prompts,
 * the transform tools' point lists, and clipboard items sent to the script editor. Each case gets
 * a fresh rig and checks the effect on the Editor. Where it matters, it also checks the sound cue
 * played and whether the menu stays open or closes. Toggle items leave their menu open, while
 * items that start a tool, page or prompt close it.
 */
#include "app/MenuCommands.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "map/MapFile.h"

#include "pages/MessageBox.h"
#include "support/CommandRig.h"

namespace korvel {
namespace {

using test::CommandRig;
using Want = test::FileOutcome;

TEST(MenuCommands, AChosenItemRunsItsCommandAndClosesTheMenu) {
    // The item code, the file outcome the rig should report, and whether the click closes the
    // menu.
    struct Case {
        int32_t code;
        Want want;
        bool menuCloses;
    } const cases[] = {
        {770, Want::Saved, true},       // Save map
        {771, Want::NamePrompt, true},  // Save map as
        {790, Want::Nothing, true},     // Quit: asks, once its question arrives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh rig for each case, so no outcome or dialog carries into the next one.
        CommandRig r;
        r.ed->menus.openMenu = 1;
        r.click(c.code);
        r.expectOutcome(c.want);
        // An openMenu of 0 means no menu is open.
        EXPECT_EQ(r.ed->menus.openMenu, c.menuCloses ? 0 : 1);
    }
}

TEST(MenuCommands, EveryKindOfItemByItsEffectCueAndMenu) {
    using Check = std::function<bool(const Editor&)>;
    struct Case {
        int32_t id;
        // A predicate over the editor after the click, true when the item took effect.
        Check took;
        const char* cue;  // null: none checked
        bool staysOpen;
    } const cases[] = {
        {808, [](const Editor& e) { return e.settings.showSprites == 0; }, "command", true},
        {817, [](const Editor& e) { return e.settings.wallTags == 0; }, "command", true},
        {819, [](const Editor& e) { return e.settings.sectorsFull == 1; }, "command", true},
        {821, [](const Editor& e) { return e.settings.twoColorBlend == 1; }, "command", true},
        {822, [](const Editor& e) { return e.settings.ceilingView == 1; }, "mode1", true},
        {801, [](const Editor& e) { return e.tool.dragKind == DragKind::Rotate; }, "mode3", true},
        {848, [](const Editor& e) { return e.settings.regionSelectMode == 1; }, "mode3", true},
        {850, [](const Editor& e) { return e.tool.selAreaMode == 1; }, "command", true},
        {851, [](const Editor& e) { return e.settings.autoWallSquare == 0; }, "command", true},
        {852, [](const Editor& e) { return e.settings.autoTextureMove == 1; }, "command", true},
        {840,
         [](const Editor& e) {
             // The repair is deferred and the cursor turns busy, so the click itself does no work
             // on the map.
             return e.app.deferredAction == DeferredAction::RepairWallLinks &&
                    e.cursor.cursorShape == CursorShape::Busy;
         },
         "command", true},
        {804,
         [](const Editor& e) {
             return e.app.currentPage == Page::RecordEditor && e.prompt.targetSector == -1;
         },
         "command", false},
        {805,
         [](const Editor& e) {
             // The grid size prompt opens with its input already filled, not blank.
             return e.prompt.promptKind == int32_t(ValuePromptKind::GridSize) &&
                    !e.prompt.promptInput.empty();
         },
         "command", false},
        {827, [](const Editor& e) { return e.tool.currentTool == Tool::LinearCut; }, "command",
         false},
        {830,
         [](const Editor& e) {
             return e.tool.currentTool == Tool::IntersectSectors && e.tool.toolTargetSector == -1;
         },
         "command", false},
        {846, [](const Editor& e) { return e.app.currentPage == Page::About; }, "command", false},
        {856, [](const Editor& e) { return e.app.currentPage == Page::ImageExport; }, nullptr,
         false},
        {859, [](const Editor& e) { return e.demo.demoFrameIndex == -1; }, "command", false},
        {862,
         [](const Editor& e) {
             // The calculator prompt opens with "x" as its input and no prompt text.
             return e.prompt.promptKind == int32_t(ValuePromptKind::Calculator) &&
                    e.prompt.promptInput == "x" && e.prompt.promptText.empty();
         },
         "command", false},
        {863,
         [](const Editor& e) {
             // The live 3D view starts at the map's start point, with entry still pending rather
             // than done at once.
             return e.app.currentPage == Page::View3D &&
                    e.pages.view3d.view3dState == View3DMode::Live &&
                    e.pages.view3d.camX == mapOf(e.doc).startX &&
                    e.pages.view3d.enter3dPending == 1;
         },
         "command", false},
        {843,
         [](const Editor& e) {
             // A snapshot is taken, and the start sector is 0 afterwards.
             return mapOf(e.doc).undoState == UndoState::Snapshot && mapOf(e.doc).startSector == 0;
         },
         "command", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CommandRig r;
        // These two settings are preset opposite to what items 851 and 852 expect. A flip from 1
        // to 0 and from 0 to 1 then shows that each click toggled its setting.
        r.ed->settings.autoWallSquare = 1;
        r.ed->settings.autoTextureMove = 0;
        r.ed->tiles.artLoaded = 1;
        r.ed->menus.openMenu = 3;
        if (c.id == 859) r.ed->demo.demoRecording = 1;  // cancelling needs a recording
        r.click(c.id);
        EXPECT_TRUE(c.took(*r.ed));
        if (c.cue) EXPECT_TRUE(r.played(c.cue));
        // Menu 3 is the one opened above; a closed menu reads 0.
        EXPECT_EQ(r.ed->menus.openMenu, c.staysOpen ? 3 : 0);
    }
}

TEST(MenuCommands, TransformToolsStartWithTheTargetOnTheSource) {
    for (const int32_t id : {832, 833, 834}) {
        SCOPED_TRACE(id);
        CommandRig r;
        mapOf(r.ed->doc).sectorSelected[0] = 1;
        mapOf(r.ed->doc).selectedSectorCount = 1;
        // A selected sector gives the transform tools a selection to work on.
        r.ed->tool.selectionMode = SelectionMode::Sectors;
        r.click(id);
        const DrawVertexList& p = r.ed->drawVertices;
        // Items 832, 833 and 834 give 4, 6 and 8 points. The first half holds the source points
        // and the second half the targets.
        const int32_t n = (id - 832) * 2 + 4;
        ASSERT_EQ(p.toolPointCount, n);
        // Each target starts on its source point, so the transform begins as identity.
        for (int32_t i = 0; i < n / 2; ++i) {
            EXPECT_EQ(p.toolPointsX[i + n / 2], p.toolPointsX[i]);
            EXPECT_EQ(p.toolPointsY[i + n / 2], p.toolPointsY[i]);
        }
        EXPECT_EQ(p.toolPointsX[0], 0);
        EXPECT_EQ(p.toolPointsY[0], 0);
        EXPECT_EQ(p.toolPointsX[1], 256);
        // The menu click's button is still down, so the map must ignore it or it would also count
        // as a map press.
        EXPECT_EQ(r.ed->dispatch.ignoreMousePress, 1) << "the held button stays out of the map";
    }
}

TEST(MenuCommands, ClipboardItemsGoToTheScriptTextWithoutAFocusedField) {
    struct Case {
        int32_t id;
        bool focused;
        const char* text;
    } const cases[] = {
        {795, false, "abdef"},   // delete: the character after the caret
        {792, false, "adef"},    // cut: the selection
        {795, true, "abcdef"},   // with a field focused the script is not touched
        {792, true, "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.focused ? " focused" : ""));
        CommandRig r;
        r.ed->app.currentPage = r.ed->app.previousPage = Page::ScriptEditor;
        // Any field id means a field has focus; -1 means none.
        r.ed->app.focusedField = c.focused ? 26001 : -1;
        ScriptState& s = r.ed->pages.scriptEditor;
        s.scriptText = "abcdef";
        s.scriptCursor = 2;
        // For delete, cursor and anchor are both 2, an empty selection, so the character after the
        // caret goes: "abcdef" becomes "abdef".
        s.scriptAnchor = c.id == 792 ? 0 : 2;
        // For cut, cursor 3 and anchor 1 select "bc", which leaves "adef".
        if (c.id == 792) s.scriptCursor = 3, s.scriptAnchor = 1;
        r.click(c.id);
        EXPECT_EQ(s.scriptText, c.text);
        // The rig's map keeps its one sector, so the clipboard items never touched the map.
        EXPECT_EQ(mapOf(r.ed->doc).sectorCount, 1) << "the map is not the script editor's";
    }
}

TEST(MenuCommands, ARecentFileWhileModifiedAsksThenOpensTheRememberedSlot) {
    CommandRig r;
    auto other = std::make_unique<MapStore>();
    // Two rooms, so opening this file is told apart from the rig's one-room map by its sector
    // count.
    test::MapBuilder(*other).addRoom(0, 0, 64, 64);
    test::MapBuilder(*other).addRoom(64, 0, 128, 64);
    r.ed->doc.file.recentFiles[2] = r.dir.write("other.map", serializeMap(*other));
    r.ed->doc.file.recentFiles[3] = r.dir.write("third.map", serializeMap(*other));
    r.click(777);
    // The map is marked modified, so the click first asks whether to save.
    ASSERT_EQ(r.ed->app.currentPage, Page::MessageBox);
    EXPECT_EQ(r.ed->pages.messageBox.messageBoxKind, MessageBoxKind::SaveBeforeOpenRecent);
    EXPECT_EQ(mapOf(r.ed->doc).sectorCount, 1) << "nothing opened before the answer";
    answerMessageBox(*r.ed, MessageBoxResult::Second);  // do not save
    // Two sectors and the path of other.map show that the slot remembered at the click opened, not
    // slot 3.
    EXPECT_EQ(mapOf(r.ed->doc).sectorCount, 2);
    EXPECT_EQ(r.ed->doc.file.mapPath, r.dir.file("other.map"));
}

}  // namespace
}  // namespace korvel
