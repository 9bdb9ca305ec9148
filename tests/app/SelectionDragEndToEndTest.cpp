// A plain press on a selected object drags the whole selection, in every layer: in the vertex
// layer a corner two rooms share counts as selected when any wall starting there is, although
// the hover steps on to one of its walls that is not. The drag is one undo step, and Esc during
// it leaves the map as it was. Driven end to end by the headless platform's pointer and keys
// over two rooms with a sprite in each.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "map/MapEdit.h"
#include "map/MapFile.h"
#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/MapStateAtClick.h"
#include "support/TwoRoomsRig.h"

namespace korvel::test {
namespace {

constexpr int kLeftButton = 1, kShift = 16, kCtrl = 17, kEscape = 27;
// The layer keys: sprites, vertices, walls, sectors, loops, sprites and vertices.
constexpr int kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117, kF7 = 118;

// How far every drag goes, in pixels and, at one unit a pixel on a grid of 64, in map units.
constexpr int32_t kStep = 64;

// Room 0 is (0, 0)-(256, 256), room 1 (256, 0)-(512, 256). Walls 1 and 4 start at (256, 0), the
// corner the rooms share; wall 0 starts at (0, 0), where no other wall starts. Sprite 0 stands
// in room 0 at (80, 128), sprite 1 in room 1 at (432, 128).
struct Rooms : TwoRoomsRig {
    Rooms() {
        ed->settings.snapToGrid = 1;
        ed->settings.autoGrid = 0;
        ed->settings.gridSpacing = 64;
        // Both rooms in sight, one unit a pixel: (0, 0) at column 144, row 171 from the top.
        ed->view.viewOriginX = -256;
        ed->view.viewOriginY = 128;
        ed->tool.dragKind = DragKind::Move;
        MapStore& m = mapOf(ed->doc);
        MapBuilder(m).addSprite(80, 128, 0, 0);
        MapBuilder(m).addSprite(432, 128, 0, 1);
        noteRecordExtent(m);
        frame();
        EXPECT_EQ(wallsAt({256, 0}), (std::set<int32_t>{1, 4}));
    }
    const MapStore& map() const { return mapOf(ed->doc); }
    void pointAt(IntPoint p) {
        platform->setPointer(144 + p.x, 171 + p.y);
        frame();
    }
    void tap(int vk) {
        key(vk, true);
        key(vk, false);
    }
    // A hand's click with a modifier held (0 none): the button down for a few frames, the
    // pointer still.
    void click(IntPoint p, int modifier = 0) {
        pointAt(p);
        if (modifier != 0) platform->setKeyDown(modifier, true);
        key(kLeftButton, true);
        for (int i = 0; i < 5; ++i) frame();
        key(kLeftButton, false);
        if (modifier != 0) key(modifier, false);
    }
    // The button down on p and the pointer kStep pixels right and down in four steps; then Esc
    // (if asked) before the release.
    void drag(IntPoint p, bool escape = false) {
        pointAt(p);
        key(kLeftButton, true);
        for (int step = 1; step <= 4; ++step) {
            platform->setPointer(144 + p.x + kStep * step / 4, 171 + p.y + kStep * step / 4);
            frame();
        }
        if (escape) tap(kEscape);
        key(kLeftButton, false);
    }
    void undo() {
        platform->setKeyDown(kCtrl, true);
        tap('Z');
        key(kCtrl, false);
    }
    std::set<int32_t> wallsAt(IntPoint p) const {
        std::set<int32_t> out;
        for (int32_t w = 0; w < map().wallCount; ++w)
            if (map().walls[w].x == p.x && map().walls[w].y == p.y) out.insert(w);
        return out;
    }
};

// What a drag did, against the map before it: the walls whose start went kStep along both axes
// and the sprites that did; any other change is named.
struct Moved {
    std::set<int32_t> walls, sprites;
    std::string otherwise;
    bool operator==(const Moved&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Moved& m) {
    os << "walls";
    for (const int32_t w : m.walls) os << ' ' << w;
    os << ", sprites";
    for (const int32_t k : m.sprites) os << ' ' << k;
    return os << (m.otherwise.empty() ? "" : ", ") << m.otherwise;
}

Moved movedSince(const MapContent& before, const MapContent& after) {
    Moved out;
    if (before.wallCount != after.wallCount || before.spriteCount != after.spriteCount)
        return {{}, {}, "the counts changed"};
    auto sort = [&](const char* kind, int32_t i, IntPoint from, IntPoint to,
                    std::set<int32_t>& moved) {
        if (to == from) return;
        if (to == IntPoint{from.x + kStep, from.y + kStep})
            moved.insert(i);
        else
            out.otherwise += std::string(kind) + " " + std::to_string(i) + " went elsewhere; ";
    };
    for (int32_t w = 0; w < after.wallCount; ++w)
        sort("wall", w, {before.walls[w].x, before.walls[w].y},
             {after.walls[w].x, after.walls[w].y}, out.walls);
    for (int32_t k = 0; k < after.spriteCount; ++k)
        sort("sprite", k, {before.sprites[k].x, before.sprites[k].y},
             {after.sprites[k].x, after.sprites[k].y}, out.sprites);
    return out;
}

// Whether undo brought back the map as it was before the drag, with its selection and modified
// mark.
std::string undoneDifference(const MapContent& before, const MapStore& now) {
    const auto restored = std::make_unique<MapStore>();
    static_cast<MapContent&>(*restored) = before;
    return snapshotDifference(*restored, now);
}

// The selected objects of every kind, by kind, and whether each count agrees with its flags.
std::string selection(const MapContent& m) {
    std::string out;
    auto kind = [&](const char* name, const auto& flags, int32_t n, int32_t count) {
        int32_t set = 0;
        out += name;
        for (int32_t i = 0; i < n; ++i) {
            if (!flags[size_t(i)]) continue;
            out += " " + std::to_string(i);
            ++set;
        }
        if (set != count) out += " (counted " + std::to_string(count) + ")";
        out += "; ";
    };
    kind("vertices", m.vertexSelected, m.wallCount, m.selectedVertexCount);
    kind("walls", m.wallSelected, m.wallCount, m.selectedWallCount);
    kind("sectors", m.sectorSelected, m.sectorCount, m.selectedSectorCount);
    kind("sprites", m.spriteSelected, m.spriteCount, m.selectedSpriteCount);
    return out + "loops " + std::to_string(m.selectedLoopCount);
}

constexpr IntPoint kShared{256, 0}, kLone{0, 0};

// The tester's steps in the vertex layer: the corner the rooms share clicked, then another
// corner added with Shift or Ctrl. A plain drag of either corner moves both, every wall at
// them, in one undo step; Esc during the drag leaves the map, its modified mark and its undo
// as they were, and the selection too.
TEST(SelectionDrag, APlainDragOfEitherSelectedCornerMovesBoth) {
    struct Added {
        const char* what;
        int modifier;
    };
    struct Pressed {
        const char* what;
        IntPoint at;
    };
    for (const Added added : {Added{"added with Shift", kShift}, Added{"added with Ctrl", kCtrl}}) {
        for (const Pressed pressed :
             {Pressed{"the shared corner dragged", kShared}, Pressed{"the other", kLone}}) {
            for (const bool escape : {false, true}) {
                SCOPED_TRACE(std::string(added.what) + ", " + pressed.what +
                             (escape ? ", Esc" : ""));
                Rooms r;
                r.tap(kF3);
                ASSERT_EQ(r.ed->tool.selectionMode, SelectionMode::Vertices);
                r.click(kShared);
                r.click(kLone, added.modifier);
                const MapStore& m = r.map();
                ASSERT_EQ(m.selectedVertexCount, 2);
                ASSERT_NE(r.ed->hover.hoveredVertex, 1) << "the hover left the selected wall";
                const std::string selected = selection(m);
                const auto before = std::make_unique<MapContent>(m);
                const MapState state = mapStateOf(m);

                r.drag(pressed.at, escape);
                EXPECT_EQ(selection(m), selected) << "the selection stays as it was";
                if (escape) {
                    EXPECT_EQ(mapStateOf(m), state) << "nothing moved, no undo step, unmodified";
                    continue;
                }
                EXPECT_EQ(movedSince(*before, m), (Moved{{0, 1, 4}, {}, ""}));
                EXPECT_EQ(m.mapModified, MapModifiedState::Modified);
                EXPECT_EQ(checkMapInvariants(m), std::vector<std::string>{});
                r.undo();
                EXPECT_EQ(undoneDifference(*before, m), "") << "one undo step takes it back";
            }
        }
    }
}

// In every layer, two objects selected (the first clicked, the second added with Shift), a
// plain drag of either moves the whole selection and keeps it, in one undo step. A plain click
// on a selected object moves nothing and keeps the selection, except in the wall layer, where
// it selects that wall alone as it always has.
TEST(SelectionDrag, APressOnASelectedObjectDragsTheWholeSelectionInEveryLayer) {
    struct Case {
        const char* what;
        int selectIn, dragIn;  // the layer keys (0: no clicks, the flags set)
        IntPoint a, b;         // where the two objects are pressed
        Moved moved;
        bool clickSelectsAlone;
    } const cases[] = {
        {"vertices", kF3, kF3, kShared, kLone, {{0, 1, 4}, {}, ""}, false},
        // Walls 0 and 6: (0, 0) to (256, 0) and (512, 256) to (256, 256); the walls that start
        // at their ends follow.
        {"walls", kF4, kF4, {128, 8}, {384, 248}, {{0, 1, 2, 4, 6, 7}, {}, ""}, true},
        // The sprites standing in the rooms ride along.
        {"sectors", kF5, kF5, {96, 96}, {352, 96}, {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}, ""}, false},
        {"sprites", kF2, kF2, {80, 128}, {432, 128}, {{}, {0, 1}, ""}, false},
        {"loops", kF6, kF6, {128, 16}, {384, 16}, {{0, 1, 2, 3, 4, 5, 6, 7}, {}, ""}, false},
        // A click selects nothing in this layer, and a change of layer converts the selection:
        // the rig sets the flags the two clicks of the vertex layer leave.
        {"sprites and vertices", 0, kF7, kShared, kLone, {{0, 1, 4}, {}, ""}, false},
    };
    for (const Case& c : cases) {
        for (const bool onB : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (onB ? ", the second pressed" : ", the first"));
            Rooms r;
            if (c.selectIn != 0) {
                r.tap(c.selectIn);
                r.click(c.a);
                r.click(c.b, kShift);
                r.tap(c.dragIn);
            } else {
                r.tap(c.dragIn);
                changeMarks(r.ed->doc, [](MapStore& w) {
                    w.vertexSelected[0] = w.vertexSelected[1] = 1;
                    w.selectedVertexCount = 2;
                });
            }
            const MapStore& m = r.map();
            const std::string selected = selection(m);
            const auto before = std::make_unique<MapContent>(m);
            const IntPoint pressed = onB ? c.b : c.a;

            r.drag(pressed);
            EXPECT_EQ(movedSince(*before, m), c.moved);
            EXPECT_EQ(selection(m), selected) << "the selection stays as it was";
            EXPECT_EQ(checkMapInvariants(m), std::vector<std::string>{});
            r.undo();
            EXPECT_EQ(undoneDifference(*before, m), "") << "one undo step takes it back";

            const MapState beforeClick = mapStateOf(m);
            r.click(pressed);
            EXPECT_EQ(mapStateOf(m), beforeClick) << "a click moves nothing";
            if (!c.clickSelectsAlone) {
                EXPECT_EQ(selection(m), selected) << "a click keeps the selection";
                continue;
            }
            EXPECT_EQ(m.selectedWallCount, 1);
            EXPECT_EQ(m.wallSelected[size_t(r.ed->hover.hoveredWall)], 1)
                << "a click selects the wall alone";
        }
    }
}

}  // namespace
}  // namespace korvel::test
