// The mouse editing a map of two rooms end to end: whole frames of the loop driven by the
// headless platform's pointer and keys, the map read off the editor afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "app/FrameLoop.h"
#include "editing/DragCommit.h"
#include "support/DocumentAccess.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/TwoRoomsRig.h"

namespace korvel {
namespace {

constexpr int kLeftButton = 1, kCtrl = 17, kAlt = 18, kEscape = 27, kF5 = 116;

struct TwoRooms : test::TwoRoomsRig {
    TwoRooms() {
        ed->settings.snapToGrid = 1;
        frame();
    }
    // The pointer on a frame pixel, rows counted from the bottom as the editor counts them.
    void pointAtFrame(int32_t x, int32_t y) { platform->setPointer(x, 599 - y); }
    void click() {
        key(kLeftButton, true);
        key(kLeftButton, false);
    }
    void tap(int vk) {
        key(vk, true);
        key(vk, false);
    }
    void undo() {
        platform->setKeyDown(kCtrl, true);
        tap('Z');
        key(kCtrl, false);
    }
    // Sector s's corners, whatever wall starts the loop.
    std::set<std::pair<int32_t, int32_t>> room(int32_t s) const {
        const auto c = corners(s);
        return {c.begin(), c.end()};
    }
};

using Points = std::set<std::pair<int32_t, int32_t>>;

TEST(MouseEditing, AClickSelectsARoomADragMovesItAndTheReleaseCommitsIt) {
    TwoRooms r;
    r.key(kF5, true);
    r.key(kF5, false);
    ASSERT_EQ(r.ed->tool.selectionMode, SelectionMode::Sectors);
    r.ed->tool.dragKind = DragKind::Move;
    r.pointAtMap(96, 96);
    r.frame();
    r.key(kLeftButton, true);
    EXPECT_EQ(mapOf(r.ed->doc).selectedSectorCount, 1);
    EXPECT_EQ(mapOf(r.ed->doc).sectorSelected[0], 1);
    r.pointAtMap(160, 96);
    r.frame();
    EXPECT_EQ(r.room(0), (Points{{0, 0}, {256, 0}, {256, 256}, {0, 256}})) << "not before release";
    r.key(kLeftButton, false);
    EXPECT_EQ(r.room(0), (Points{{64, 0}, {320, 0}, {320, 256}, {64, 256}}));
    EXPECT_EQ(r.room(1), (Points{{256, 0}, {512, 0}, {512, 256}, {256, 256}}));
    EXPECT_EQ(mapOf(r.ed->doc).movedWallCount, 0);
    EXPECT_EQ(r.ed->tool.draggedSprite, -1);
    EXPECT_EQ(test::checkMapInvariants(mapOf(r.ed->doc)), std::vector<std::string>{});
    ASSERT_EQ(mapOf(r.ed->doc).undoState, UndoState::Snapshot);
    restoreUndo(mapOf(r.ed->doc), undoOf(r.ed->doc), r.ed->doc.clipboard, r.ed->tool.selectionMode,
                r.ed->doc.events());
    EXPECT_EQ(r.room(0), (Points{{0, 0}, {256, 0}, {256, 256}, {0, 256}}));
    EXPECT_EQ(test::checkMapInvariants(mapOf(r.ed->doc)), std::vector<std::string>{});
}

TEST(MouseEditing, AVerticalDragTurnsTheRoomWithTheRotateKind) {
    TwoRooms r;
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    r.ed->tool.dragKind = DragKind::Rotate;
    r.pointAtMap(96, 96);
    r.frame();
    r.key(kLeftButton, true);
    r.pointAtMap(96, 96 - 90);  // 90 pixels up: a quarter turn about (96, 96)
    r.frame();
    r.key(kLeftButton, false);
    EXPECT_EQ(r.room(0), (Points{{192, 0}, {192, 256}, {-64, 256}, {-64, 0}}));
    EXPECT_EQ(test::checkMapInvariants(mapOf(r.ed->doc)), std::vector<std::string>{});
}

TEST(MouseEditing, AToolbarClickSetsRotateAndAVerticalDragTurnsTheRoom) {
    TwoRooms r;
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    r.ed->tool.dragKind = DragKind::Move;
    const ToolbarButton& rotate = r.ed->toolbar.toolbarButtons[26];
    ASSERT_EQ(rotate.action, UiAction::DragRotate) << "the drag kinds lie in slots 24 to 27";
    r.pointAtFrame(rotate.x + 2, rotate.y + 2);
    r.frame();
    r.click();
    ASSERT_EQ(r.ed->tool.dragKind, DragKind::Rotate);
    r.pointAtMap(96, 96);
    r.frame();
    r.key(kLeftButton, true);
    r.pointAtMap(96, 96 + 90);  // 90 pixels down: a quarter turn the other way
    r.frame();
    r.key(kLeftButton, false);
    EXPECT_EQ(r.room(0), (Points{{0, 192}, {0, -64}, {256, -64}, {256, 192}}));
    EXPECT_EQ(test::checkMapInvariants(mapOf(r.ed->doc)), std::vector<std::string>{});
}

TEST(MouseEditing, AMenuItemTogglesAViewOptionAndTheMenuStaysOpen) {
    TwoRooms r;
    const Languages& langs = r.ed->langs;
    const TextPosition title = langs.languages[size_t(langs.currentLanguage)].positions[355];
    r.pointAtFrame(title.x + 2, 590);
    r.frame();
    r.click();
    ASSERT_EQ(r.ed->menus.openMenu, 3);
    const MenuState& m = r.ed->menus;
    const auto item = std::find_if(m.menuItems.begin(), m.menuItems.begin() + m.menuItemCount,
                                   [](const MenuItem& i) { return i.command == 808; });
    ASSERT_NE(item, m.menuItems.begin() + m.menuItemCount);
    ASSERT_EQ(item->menu, 3);
    const uint8_t shown = r.ed->settings.showSprites;
    r.pointAtFrame(m.menuBoxX + 20, m.menuBoxY + item->y + 4);
    r.frame();
    r.click();
    EXPECT_EQ(r.ed->settings.showSprites, shown ? 0 : 1);
    EXPECT_EQ(r.ed->menus.openMenu, 3);
    r.click();
    EXPECT_EQ(r.ed->settings.showSprites, shown) << "and back";
}

TEST(MouseEditing, AltHeldWhileThePointerMovesSelectsByArea) {
    TwoRooms r;
    r.ed->tool.selectionMode = SelectionMode::Sectors;
    r.pointAtMap(16, 16);
    r.frame();
    r.key(kAlt, true);
    r.pointAtMap(128, 128);
    r.frame();
    EXPECT_EQ(mapOf(r.ed->doc).selectedSectorCount, 0);
    r.key(kAlt, false);
    EXPECT_EQ(mapOf(r.ed->doc).selectedSectorCount, 1);
    EXPECT_EQ(mapOf(r.ed->doc).sectorSelected[0], 1);
}

// Drags that move the map while the button is held (realtime update, on by default): the
// shared corner, a sprite, and the selected vertices with a sprite, in the sprites-and-vertices
// mode. The press is at `from`, the pointer then goes to `to`.
struct LiveDrag {
    const char* name;
    IntPoint from, to;
    bool selection;  // the press is on a selected vertex: the whole selection moves
};
const LiveDrag kLiveDrags[] = {
    {"a corner", {256, 0}, {320, 64}, false},
    {"a sprite", {128, 128}, {192, 64}, false},
    {"the selection", {0, 0}, {64, 64}, true},
};

struct LiveDragRig : TwoRooms {
    explicit LiveDragRig(const LiveDrag& d) : drag(d) {
        MapStore& m = mapOf(ed->doc);
        test::MapBuilder(m).addSprite(128, 128, 0, 0);
        noteRecordExtent(m);
        if (d.selection) {
            for (int32_t w = 0; w < m.wallCount; ++w) {
                if (m.walls[w].x != 0 || m.walls[w].y != 0) continue;
                m.vertexSelected[w] = 1;
                ++m.selectedVertexCount;
            }
            m.spriteSelected[0] = 1;
            m.selectedSpriteCount = 1;
        }
        ed->tool.selectionMode = SelectionMode::SpritesAndVertices;
        ed->tool.dragKind = DragKind::Move;
        EXPECT_EQ(ed->settings.realtimeUpdate, 1);
        pointAtMap(d.from.x, d.from.y);
        frame();
        before = std::make_unique<MapContent>(m);
    }
    // Presses, and moves the pointer to `to` over two frames.
    void pressAndMove() {
        key(kLeftButton, true);
        pointAtMap((drag.from.x + drag.to.x) / 2, (drag.from.y + drag.to.y) / 2);
        frame();
        pointAtMap(drag.to.x, drag.to.y);
        frame();
    }
    // Whether the dragged object stands at `to`.
    bool movedToTarget() const {
        const MapStore& m = mapOf(ed->doc);
        if (drag.from == IntPoint{128, 128}) return m.sprites[0].x == drag.to.x;
        for (int32_t w = 0; w < m.wallCount; ++w)
            if (m.walls[w].x == drag.to.x && m.walls[w].y == drag.to.y) return true;
        return false;
    }

    LiveDrag drag;
    std::unique_ptr<MapContent> before;
};

TEST(MouseEditing, EscGivesUpALiveDragAndLeavesTheMapAsItWas) {
    for (const LiveDrag& d : kLiveDrags) {
        SCOPED_TRACE(d.name);
        LiveDragRig r(d);
        r.pressAndMove();
        ASSERT_TRUE(dragUnderWay(r.ed->drag));
        EXPECT_EQ(r.movedToTarget(), !d.selection) << "single objects follow the pointer";
        // As from the press on before: the map shows as changed, with undo offered.
        EXPECT_EQ(mapOf(r.ed->doc).mapModified, MapModifiedState::Modified);
        EXPECT_EQ(mapOf(r.ed->doc).undoState, UndoState::Snapshot);
        r.tap(kEscape);
        EXPECT_FALSE(dragUnderWay(r.ed->drag));
        EXPECT_EQ(test::contentDifference(*r.before, mapOf(r.ed->doc)), "");
        r.key(kLeftButton, false);
        EXPECT_EQ(test::contentDifference(*r.before, mapOf(r.ed->doc)), "")
            << "the release commits nothing";
        EXPECT_EQ(r.ed->app.currentPage, Page::PlanView);
    }
}

TEST(MouseEditing, AReleasedLiveDragIsOneStepOfUndo) {
    for (const LiveDrag& d : kLiveDrags) {
        SCOPED_TRACE(d.name);
        LiveDragRig r(d);
        r.pressAndMove();
        r.key(kLeftButton, false);
        EXPECT_TRUE(r.movedToTarget());
        EXPECT_EQ(mapOf(r.ed->doc).mapModified, MapModifiedState::Modified);
        EXPECT_EQ(test::checkMapInvariants(mapOf(r.ed->doc)), std::vector<std::string>{});
        r.undo();
        MapStore restored;
        static_cast<MapContent&>(restored) = *r.before;
        EXPECT_EQ(test::snapshotDifference(restored, mapOf(r.ed->doc)), "");
    }
}

// While the drag holds its edit, the keys' commands wait for it to end (undo here), and a
// command that comes another way (closing the window) gives the drag up first: the map is no
// longer changed, so the program quits without asking.
TEST(MouseEditing, CommandsNeverRunInsideALiveDrag) {
    LiveDragRig r(kLiveDrags[0]);
    r.pressAndMove();
    r.undo();
    EXPECT_TRUE(r.movedToTarget());
    EXPECT_TRUE(dragUnderWay(r.ed->drag));
    r.platform->queueClose();
    r.frame();
    r.frame();
    EXPECT_FALSE(dragUnderWay(r.ed->drag));
    EXPECT_EQ(test::contentDifference(*r.before, mapOf(r.ed->doc)), "");
    EXPECT_EQ(r.ed->app.quitRequested, 1);
}

}  // namespace
}  // namespace korvel
