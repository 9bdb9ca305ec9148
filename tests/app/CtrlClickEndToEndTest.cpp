// Ctrl held, a click takes the object under the pointer in or out of the selection, in every
// layer where a click selects one object, on the plan and in the side view (a corner that walls
// share goes out whole); a Ctrl press that becomes a drag moves the whole selection as it
// stands, and one that has none to move changes nothing. Driven end to end by the headless
// platform's pointer and keys over two rooms with a sprite in each.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/MapStateAtClick.h"
#include "support/TwoRoomsRig.h"
#include "views/DrawVertexList.h"
#include "views/Projection.h"

namespace korvel {
namespace {

constexpr int kLeftButton = 1, kCtrl = 17, kAlt = 18;

// Where the pointer goes for an object: a map point on the plan; in the side view a position
// along the section and a height.
struct Spot {
    int32_t along, z;  // on the plan: x and y
};

struct Case {
    const char* what;
    bool sideView;
    SelectionMode layer;
    DragKind kind;
    int32_t a, b;  // the two objects of the layer
    Spot atA, atB;
};

// Room 0 is (0, 0)-(256, 256), room 1 (256, 0)-(512, 256), floors at 0 and ceilings at -2048;
// sprite 0 stands in room 0 at (80, 128), sprite 1 in room 1 at (432, 128). Walls 0 and 6 start
// at (0, 0) and (512, 256), where no other wall starts. The side view shows the section from
// (64, 128) to (448, 128), along which room 0 ends at 192.
using L = SelectionMode;
using K = DragKind;
const Case kCases[] = {
    {"rooms", false, L::Sectors, K::Move, 0, 1, {96, 96}, {352, 96}},
    {"rooms, the drag kind free", false, L::Sectors, K::Free, 0, 1, {96, 96}, {352, 96}},
    {"sprites", false, L::Sprites, K::Move, 0, 1, {80, 128}, {432, 128}},
    {"vertices", false, L::Vertices, K::Move, 0, 6, {0, 0}, {512, 256}},
    {"sprites in the side view", true, L::Sprites, K::Move, 0, 1, {16, 0}, {368, 0}},
    {"rooms in the side view", true, L::Sectors, K::Move, 0, 1, {96, -1024}, {288, -1024}},
};

using test::MapState;

struct Rooms : test::TwoRoomsRig {
    const Case& c;

    explicit Rooms(const Case& kase) : c(kase) {
        ed->settings.snapToGrid = 1;
        ed->settings.autoGrid = 0;
        ed->settings.gridSpacing = 64;
        // Both rooms in sight: (256, 128) on the view's centre.
        ed->view.viewOriginX = -256;
        ed->view.viewOriginY = 128;
        MapStore& m = mapOf(ed->doc);
        test::MapBuilder(m).addSprite(80, 128, 0, 0);
        test::MapBuilder(m).addSprite(432, 128, 0, 1);
        noteRecordExtent(m);
        EXPECT_EQ((IntPoint{m.walls[0].x, m.walls[0].y}), (IntPoint{0, 0}));
        EXPECT_EQ((IntPoint{m.walls[6].x, m.walls[6].y}), (IntPoint{512, 256}));
        ed->tool.selectionMode = c.layer;
        ed->tool.dragKind = c.kind;
        frame();
        if (c.sideView) openSection();
    }
    // A polygon's first point at (64, 128) and the pointer at (448, 128): Alt+Z shows the
    // section between them.
    void openSection() {
        ed->tool.currentTool = Tool::DrawPolygon;
        appendToolPoint(ed->drawVertices, 64, 128);
        pointAt({448, 128});
        platform->setKeyDown(kAlt, true);
        key('Z', true);
        platform->setKeyDown(kAlt, false);
        key('Z', false);
        ASSERT_EQ(ed->app.currentPage, Page::SideView);
        ASSERT_EQ(ed->view.sideViewSubjectKind, SideViewSubjectKind::Section);
        for (int i = 0; i < 60; ++i) frame();  // the view settles where it opened
    }
    void pointAt(Spot s) {
        if (ed->app.currentPage == Page::PlanView) {
            // At one unit a pixel, the view's origin puts (0, 0) at column 144, row 171.
            platform->setPointer(144 + s.along, 171 + s.z);
        } else {
            const SideProjection v(ed->view);
            platform->setPointer(v.column(s.along), 599 - v.row(s.z));
        }
        frame();
    }
    // A hand's click: the button held for a few frames, the pointer still.
    void click(Spot s, bool ctrl) {
        pointAt(s);
        platform->setKeyDown(kCtrl, ctrl);
        key(kLeftButton, true);
        for (int i = 0; i < 5; ++i) frame();
        key(kLeftButton, false);
        key(kCtrl, false);
    }
    // With Ctrl held, the button down on s and the pointer 64 pixels up in three steps.
    void ctrlDrag(Spot s) {
        pointAt(s);
        platform->setKeyDown(kCtrl, true);
        const PointerPos at = platform->pointerPosition();
        key(kLeftButton, true);
        for (int step = 1; step <= 3; ++step) {
            platform->setPointer(at.x, at.y - 64 * step / 3);
            frame();
        }
        key(kLeftButton, false);
        key(kCtrl, false);
    }
    // A chord of Ctrl and a key, as a hand plays it: Ctrl first and up last.
    void ctrlKey(int vk) {
        platform->setKeyDown(kCtrl, true);
        key(vk, true);
        key(vk, false);
        key(kCtrl, false);
    }
    MapState state() const { return test::mapStateOf(mapOf(ed->doc)); }
    // The layer's selected objects, and whether its count agrees with them.
    std::set<int32_t> selected() const {
        const MapStore& m = mapOf(ed->doc);
        std::set<int32_t> out;
        int32_t count = 0;
        auto gather = [&](const auto& flags, int32_t n, int32_t selectedCount) {
            for (int32_t i = 0; i < n; ++i)
                if (flags[size_t(i)]) out.insert(i);
            count = selectedCount;
        };
        if (c.layer == SelectionMode::Sprites)
            gather(m.spriteSelected, m.spriteCount, m.selectedSpriteCount);
        if (c.layer == SelectionMode::Vertices)
            gather(m.vertexSelected, m.wallCount, m.selectedVertexCount);
        if (c.layer == SelectionMode::Sectors)
            gather(m.sectorSelected, m.sectorCount, m.selectedSectorCount);
        EXPECT_EQ(count, int32_t(out.size())) << "the count follows the flags";
        return out;
    }
    // Where an object of the layer stands: a sprite's place, a vertex's point, a room's first
    // corner with its floor.
    std::vector<int32_t> where(int32_t i) const {
        const MapStore& m = mapOf(ed->doc);
        if (c.layer == SelectionMode::Sprites) {
            const SpriteRecord& s = m.sprites[size_t(i)];
            return {s.x, s.y, s.z};
        }
        if (c.layer == SelectionMode::Vertices) return {m.walls[size_t(i)].x, m.walls[size_t(i)].y};
        const SectorRecord& s = m.sectors[size_t(i)];
        return {m.walls[size_t(s.wallptr)].x, m.walls[size_t(s.wallptr)].y, s.floorz};
    }
};

using Picked = std::set<int32_t>;

TEST(CtrlClick, TakesTheObjectInOrOutOfTheSelectionAndMovesNothing) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Rooms r(c);
        const MapState before = r.state();
        r.click(c.atA, false);
        ASSERT_EQ(r.selected(), (Picked{c.a}));
        r.click(c.atB, true);
        EXPECT_EQ(r.selected(), (Picked{c.a, c.b})) << "added";
        r.click(c.atA, true);
        EXPECT_EQ(r.selected(), (Picked{c.b})) << "taken out";
        r.click(c.atA, true);
        EXPECT_EQ(r.selected(), (Picked{c.a, c.b})) << "and in again";
        EXPECT_EQ(r.state(), before) << "no undo step, not modified, nothing moved";
        const MapStore& m = mapOf(r.ed->doc);
        if (c.layer == SelectionMode::Sectors) {
            // The sprites that stood ready to ride along a drag of the rooms are not selected.
            EXPECT_EQ(m.selectedSpriteCount, 0);
            EXPECT_EQ(m.spriteSelected[0] + m.spriteSelected[1], 0);
        }
        EXPECT_EQ(m.movedWallCount, 0);
        EXPECT_EQ(r.ed->tool.draggedSprite, -1);
    }
}

TEST(CtrlClick, ACtrlDragMovesTheWholeSelectionAndKeepsIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Rooms r(c);
        r.click(c.atA, false);
        r.click(c.atB, true);
        ASSERT_EQ(r.selected(), (Picked{c.a, c.b}));
        const std::vector<int32_t> a = r.where(c.a), b = r.where(c.b);
        r.ctrlDrag(c.atA);
        const bool moves = c.kind != DragKind::Free;
        EXPECT_EQ(r.where(c.a) != a, moves);
        EXPECT_EQ(r.where(c.b) != b, moves);
        EXPECT_EQ(r.selected(), (Picked{c.a, c.b})) << "the pressed object stays selected";
        EXPECT_EQ(mapOf(r.ed->doc).undoState, moves ? UndoState::Snapshot : UndoState::Nothing);
        EXPECT_EQ(test::checkMapInvariants(mapOf(r.ed->doc)), std::vector<std::string>{});
    }
}

// Walls 1 and 4 start at (256, 0), the corner the rooms share; walls 0 and 6 have corners of
// their own. Whichever wall of a corner is selected, and however many, a Ctrl+click there takes
// the whole corner out, and the nudge then leaves it where it was.
TEST(CtrlClick, OnASelectedCornerItTakesOutEveryWallThatStartsThere) {
    const Case c{"vertices", false, L::Vertices, K::Move, 0, 6, {0, 0}, {512, 256}};
    const Spot shared{256, 0};
    struct Way {
        const char* what;
        bool all;  // everything selected by Ctrl+A, else the three corners clicked
    };
    for (const Way way :
         {Way{"one wall of the corner clicked", false}, Way{"every wall selected", true}}) {
        SCOPED_TRACE(way.what);
        Rooms r(c);
        if (way.all) {
            r.ctrlKey('A');
            ASSERT_EQ(r.selected().size(), 8u);
        } else {
            r.click(shared, false);
            r.click(c.atA, true);
            r.click(c.atB, true);
            ASSERT_EQ(r.selected().size(), 3u);
        }
        r.click(shared, true);
        const Picked left = r.selected();
        EXPECT_EQ(left.count(1) + left.count(4), 0u) << "the whole corner is out";
        EXPECT_EQ(left.size(), way.all ? 6u : 2u);
        r.click(shared, true);
        EXPECT_EQ(r.selected().size(), left.size() + 1) << "an unselected corner comes in";
        r.click(shared, true);
        EXPECT_EQ(r.selected(), left) << "and goes out again";
        const MapStore& m = mapOf(r.ed->doc);
        const std::vector<int32_t> corner = r.where(1), a = r.where(c.a), b = r.where(c.b);
        r.ctrlKey(vk::Right);
        EXPECT_EQ(r.where(1), corner) << "the corner taken out stays";
        EXPECT_EQ(r.where(4), corner);
        EXPECT_EQ(r.where(c.a), (std::vector<int32_t>{a[0] + 64, a[1]}));
        EXPECT_EQ(r.where(c.b), (std::vector<int32_t>{b[0] + 64, b[1]}));
        EXPECT_EQ(test::checkMapInvariants(m), std::vector<std::string>{});
    }
}

// In the loop layer a Ctrl press over a wall drags the selected loops: with none selected the
// drag moves nothing, and leaves the map unmodified with the undo it had.
TEST(CtrlClick, ACtrlDragOverNoSelectedLoopChangesNothing) {
    const Case c{"loops", false, L::Loops, K::Move, 0, 1, {128, 16}, {384, 16}};
    Rooms r(c);
    const MapState before = r.state();
    r.pointAt(c.atA);
    ASSERT_GE(r.ed->hover.hoveredWall, 0) << "the press is over a wall";
    r.ctrlDrag(c.atA);
    EXPECT_EQ(r.state(), before);
    const MapStore& m = mapOf(r.ed->doc);
    EXPECT_EQ(m.selectedWallCount, 0);
    EXPECT_EQ(m.selectedLoopCount, 0);
    EXPECT_EQ(m.movedWallCount, 0);
    // With the room's loop selected, the same drag moves it, in one undo step.
    r.click(c.atA, false);
    ASSERT_EQ(m.selectedLoopCount, 1);
    const std::vector<std::pair<int32_t, int32_t>> room = r.corners(0);
    r.ctrlDrag(c.atA);
    EXPECT_NE(r.corners(0), room);
    EXPECT_EQ(m.undoState, UndoState::Snapshot);
    EXPECT_EQ(m.mapModified, MapModifiedState::Modified);
}

}  // namespace
}  // namespace korvel
