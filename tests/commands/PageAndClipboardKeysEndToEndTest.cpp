#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "app/FrameLoop.h"
#include "base/MessageNumbers.h"
#include "commands/ToolbarButtons.h"
#include "map/MapFile.h"
#include "support/CommandRig.h"
#include "support/DocumentAccess.h"

namespace korvel::test {
namespace {

constexpr int kKeyA = 'A', kKeyC = 'C', kKeyV = 'V', kKeyZ = 'Z';
constexpr int kF1 = 112, kF10 = 121, kEscape = 27;
constexpr int kKeyE = 'E', kKeyQ = 'Q', kEnter = 13, kLeft = 37, kRight = 39, kUp = 38;

TEST(PageAndClipboardKeysEndToEnd, CopyMovePasteUndoGivesTheMapBack) {
    CommandRig r;
    Editor& ed = *r.ed;
    ed.tool.selectionMode = SelectionMode::Sectors;
    r.platform->setPointer(400, 300);
    runFrame(ed);
    const std::string before = serializeMap(mapOf(ed.doc));
    r.press({kCtrlKey, kKeyA});
    EXPECT_EQ(mapOf(ed.doc).selectedSectorCount, 1);
    r.press({kCtrlKey, kKeyC});
    EXPECT_EQ(ed.doc.clipboard.clipSectorCount, 1);
    r.platform->setPointer(500, 250);
    runFrame(ed);
    r.press({kCtrlKey, kKeyV});
    EXPECT_EQ(mapOf(ed.doc).sectorCount, 2);
    r.press({kCtrlKey, kKeyZ});
    EXPECT_EQ(serializeMap(mapOf(ed.doc)), before);
}

TEST(PageAndClipboardKeysEndToEnd, DialogsReturnThroughEscape) {
    CommandRig r;
    Editor& ed = *r.ed;
    r.press({kF10});
    EXPECT_EQ(ed.app.currentPage, Page::DisplayOptions);
    r.press({kF1});
    EXPECT_EQ(ed.app.currentPage, Page::HelpViewer);
    r.press({kEscape});
    EXPECT_EQ(ed.app.currentPage, Page::DisplayOptions);
    r.press({kEscape});
    EXPECT_EQ(ed.app.currentPage, Page::PlanView);
    EXPECT_EQ(ed.app.modeStackDepth, 0);
}

TEST(PageAndClipboardKeysEndToEnd, RecordEditorOverASectorReturnsWithTheRecordsUnchanged) {
    CommandRig r;
    Editor& ed = *r.ed;
    r.platform->setPointer(408, 308);  // inside the room, near (128, 128)
    runFrame(ed);
    ASSERT_EQ(ed.hover.hoveredSector, 0);
    const std::string before = serializeMap(mapOf(ed.doc));
    r.press({kKeyE});
    EXPECT_EQ(ed.app.currentPage, Page::RecordEditor);
    EXPECT_EQ(ed.prompt.targetSector, 0);
    r.press({kEnter});
    EXPECT_EQ(ed.app.currentPage, Page::PlanView);
    EXPECT_EQ(serializeMap(mapOf(ed.doc)), before);
}

// Ctrl with the arrows presses the record editor's toolbar steps, which act only on its page.
TEST(PageAndClipboardKeysEndToEnd, CtrlArrowsStepTheRecordEditorThroughItsToolbar) {
    CommandRig r;
    Editor& ed = *r.ed;
    MapBuilder(mapOf(ed.doc)).addRoom(512, 0, 768, 256);
    mapOf(ed.doc).sectors[1].floorshade = 9;
    r.platform->setPointer(408, 308);  // inside the room, near (128, 128)
    runFrame(ed);
    r.press({kCtrlKey, kRight});  // on the plan view: no record step
    EXPECT_EQ(ed.app.currentPage, Page::PlanView);
    r.press({kKeyE});
    ASSERT_EQ(ed.prompt.targetSector, 0);
    r.press({kCtrlKey, kRight});
    EXPECT_EQ(ed.prompt.targetSector, 1);
    r.press({kCtrlKey, kRight});  // the last sector stays
    EXPECT_EQ(ed.prompt.targetSector, 1);
    r.press({kCtrlKey, kLeft});
    EXPECT_EQ(ed.prompt.targetSector, 0);
    r.press({kCtrlKey, kUp});
    EXPECT_EQ(ed.prompt.targetSector, -1);
    EXPECT_EQ(ed.app.currentPage, Page::RecordEditor);
    EXPECT_EQ(mapOf(ed.doc).sectors[1].floorshade, 9);
}

// The swap, by its keys or by its toolbar button, leaves a map that is not the one in its
// file: quitting then asks to save it.
TEST(PageAndClipboardKeysEndToEnd, ASwapByKeyOrButtonMarksTheMapModified) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton);
        CommandRig r;
        Editor& ed = *r.ed;
        // The clipboard holds one loose sprite: the second map.
        ed.doc.clipboard.clipSprites[0] = SpriteRecord{};
        ed.doc.clipboard.clipSprites[0].sectnum = -1;
        ed.doc.clipboard.clipSpriteCount = 1;
        mapOf(ed.doc).mapModified = MapModifiedState::Unmodified;
        if (byButton) {
            ed.tool.selectionMode = SelectionMode::AreaSettings;
            rebuildToolbar(ed.toolbar, chromeFactsOf(ed), ed.colorSettings);
            int32_t slot = -1;
            for (int32_t i = 0; i < kToolbarSlots; ++i)
                if (ed.toolbar.toolbarButtons[size_t(i)].action == UiAction::SwapClipboard)
                    slot = i;
            ASSERT_GE(slot, 0);
            r.clickOn(slot);
        } else {
            r.press({kCtrlKey, kAltKey, kKeyZ});
        }
        EXPECT_EQ(mapOf(ed.doc).sectorCount, 0);
        EXPECT_EQ(mapOf(ed.doc).spriteCount, 1);
        EXPECT_EQ(ed.doc.clipboard.clipSectorCount, 1);
        EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Modified);
        EXPECT_EQ(mapOf(ed.doc).undoState, UndoState::SwapBack);
        EXPECT_EQ(ed.app.statusText, getMessage(309, ed.langs));
        EXPECT_TRUE(r.played("command"));
        r.press({kAltKey, kKeyQ});
        ASSERT_EQ(ed.app.currentPage, Page::MessageBox);
        EXPECT_EQ(ed.pages.messageBox.messageBoxKind, MessageBoxKind::SaveBeforeQuit);
    }
}

// A sprite copied from outside every sector and pasted in the open takes sector 0.
TEST(PageAndClipboardKeysEndToEnd, ASpritePastedInNoSectorTakesSectorZero) {
    CommandRig r;
    Editor& ed = *r.ed;
    const int32_t k = MapBuilder(mapOf(ed.doc)).addSprite(4096, 4096, 0, -1);
    ed.tool.selectionMode = SelectionMode::Sprites;
    mapOf(ed.doc).spriteSelected[size_t(k)] = 1;
    mapOf(ed.doc).selectedSpriteCount = 1;
    r.press({kCtrlKey, kKeyC});
    ASSERT_EQ(ed.doc.clipboard.clipSpriteCount, 1);
    r.platform->setPointer(700, 100);  // far from the room
    runFrame(ed);
    r.press({kCtrlKey, kKeyV});
    ASSERT_EQ(mapOf(ed.doc).spriteCount, 2);
    EXPECT_NE(mapOf(ed.doc).sprites[1].x, 4096);
    EXPECT_EQ(mapOf(ed.doc).sprites[1].sectnum, 0);
}

// Every sector selected with Ctrl+A in the sector layer and copied with Ctrl+C.
void copyEverySector(CommandRig& r) {
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    r.platform->setPointer(400, 300);
    runFrame(*r.ed);
    r.press({kCtrlKey, kKeyA});
    r.press({kCtrlKey, kKeyC});
}

// Everything copied, strays far out included, and pasted at the pointer: the rooms land where
// the pointer is, whatever the strays' places, and the strays go with them.
TEST(PageAndClipboardKeysEndToEnd, APasteOfRoomsWithStraySpritesLandsAtThePointer) {
    CommandRig r;
    Editor& ed = *r.ed;
    MapBuilder b(mapOf(ed.doc));
    b.addSprite(128, 128, 0, 0);
    b.addSprite(128, -536870912, 0, 0);
    b.addSprite(128, 536870912, 0, 0);
    copyEverySector(r);
    ASSERT_EQ(ed.doc.clipboard.clipSpriteCount, 3);
    r.platform->setPointer(560, 200);
    runFrame(ed);
    ASSERT_EQ(ed.cursor.cursorShape, CursorShape::MapCross);
    const int32_t hx = ed.hover.hitPointX, hy = ed.hover.hitPointY;
    r.press({kCtrlKey, kKeyV});
    EXPECT_EQ(ed.app.statusText, getMessage(238, ed.langs));
    const MapStore& m = mapOf(ed.doc);
    ASSERT_EQ(m.sectorCount, 2);
    int32_t minX = INT32_MAX, minY = INT32_MAX;
    for (int32_t w = m.sectors[1].wallptr; w < m.sectors[1].wallptr + m.sectors[1].wallnum; ++w) {
        minX = std::min(minX, m.walls[w].x);
        minY = std::min(minY, m.walls[w].y);
    }
    EXPECT_EQ(minX, hx);
    EXPECT_EQ(minY, hy);
    ASSERT_EQ(m.spriteCount, 6);
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(m.sprites[3 + k].x, m.sprites[k].x + hx) << k;
        EXPECT_EQ(m.sprites[3 + k].y, m.sprites[k].y + hy) << k;
    }
}

// With the pointer beyond the map's reach (524288 in x or y), the paste is refused with its
// message; the map, its state and its undo stay byte for byte.
TEST(PageAndClipboardKeysEndToEnd, APasteBeyondTheMapsReachIsRefusedByteForByte) {
    CommandRig r;
    Editor& ed = *r.ed;
    copyEverySector(r);
    ASSERT_EQ(ed.doc.clipboard.clipSectorCount, 1);
    // The view looks at the far east of the map, the pointer on its middle.
    ed.view.viewOriginX = -600000;
    runFrame(ed);
    ASSERT_GT(ed.hover.hitPointX, 524288);
    const std::string before = serializeMap(mapOf(ed.doc));
    const UndoState undo = mapOf(ed.doc).undoState;
    const MapModifiedState modified = mapOf(ed.doc).mapModified;
    r.press({kCtrlKey, kKeyV});
    EXPECT_EQ(serializeMap(mapOf(ed.doc)), before);
    EXPECT_EQ(mapOf(ed.doc).undoState, undo);
    EXPECT_EQ(mapOf(ed.doc).mapModified, modified);
    EXPECT_EQ(mapOf(ed.doc).selectedSectorCount, 1) << "the selection as it was";
    EXPECT_EQ(ed.app.statusText, getMessage(kMsgPasteOutOfReach, ed.langs));
}

TEST(PageAndClipboardKeysEndToEnd, AltQThenEnterOnASavedMapQuits) {
    CommandRig r;
    Editor& ed = *r.ed;
    mapOf(ed.doc).mapModified = MapModifiedState::Unmodified;
    r.press({kAltKey, kKeyQ});
    EXPECT_EQ(ed.app.currentPage, Page::MessageBox);
    EXPECT_EQ(ed.app.quitRequested, 0);
    r.press({kEnter});
    EXPECT_EQ(ed.app.quitRequested, 1);
}

}  // namespace
}  // namespace korvel::test
