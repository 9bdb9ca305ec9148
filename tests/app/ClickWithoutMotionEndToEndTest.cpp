// A click is a press and a release with the pointer at rest, as a hand clicks: whatever it selects
// or starts to drag, the map stays byte for byte as it was, no undo step is taken and the map is
// not marked modified. A drag of a few pixels still moves the object to the snapped hit point.
// Driven end to end by the headless platform's pointer over two rooms with an off-grid corner
// and an off-grid sprite standing beside a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/DocumentAccess.h"
#include "support/MapBuilder.h"
#include "support/MapInvariants.h"
#include "support/MapStateAtClick.h"
#include "support/TwoRoomsRig.h"

namespace korvel {
namespace {

constexpr int kLeftButton = 1, kCtrl = 17, kAlt = 18;

using test::MapState;

struct Rooms : test::TwoRoomsRig {
    int32_t sprite = -1;
    int32_t corner = -1;  // the wall starting at the off-grid corner of the second room

    Rooms() {
        ed->settings.snapToGrid = 1;
        ed->settings.autoGrid = 0;
        ed->settings.realtimeUpdate = 0;
        MapStore& m = mapOf(ed->doc);
        // The first room's corner (0, 0) off the grid, and a sprite beside the wall from it to
        // (256, 0), close enough for the side view of that wall.
        for (int32_t w = 0; w < m.wallCount; ++w)
            if (m.walls[w].x == 0 && m.walls[w].y == 0) corner = w;
        m.walls[corner].x = -5;
        m.walls[corner].y = -3;
        sprite = test::MapBuilder(m).addSprite(231, -1, -512, 0);
        frame();
    }
    MapState state() const { return test::mapStateOf(mapOf(ed->doc)); }
    // The pointer on map point (x, y) at the view's zoom, the view's origin at the map's.
    void pointAt(int32_t x, int32_t y) {
        const double z = ed->view.viewZoom;
        platform->setPointer(400 + int32_t(x / z), 299 + int32_t(y / z));
    }
    // A hand's click: the button held for 0.12 s, the pointer still. The press takes hold of
    // something to drag, and while the button is held nothing is drawn moved.
    void click() {
        key(kLeftButton, true);
        EXPECT_TRUE(ed->drag.underWay);
        for (int i = 0; i < 7; ++i) {
            frame();
            EXPECT_EQ(ed->overlays.overlayPointCount + ed->overlays.overlayLineCount, 0);
        }
        key(kLeftButton, false);
    }
    // A drag of (dx, dy) pixels in three steps; the hit point at the release.
    IntPoint drag(int32_t dx, int32_t dy) {
        const PointerPos at = platform->pointerPosition();
        key(kLeftButton, true);
        for (int step = 1; step <= 3; ++step) {
            platform->setPointer(at.x + dx * step / 3, at.y + dy * step / 3);
            frame();
        }
        const IntPoint hit{ed->hover.hitPointX, ed->hover.hitPointY};
        key(kLeftButton, false);
        return hit;
    }
    // The button down where the pointer is, the pointer through the offsets (pixels from the
    // press) a frame each, and the button up at the last of them. Whether the hit point (in the
    // side view with its height) left the press's on the way.
    bool dragThrough(const std::vector<PointerPos>& offsets) {
        const PointerPos at = platform->pointerPosition();
        key(kLeftButton, true);
        const HoverState& h = ed->hover;
        const IntPoint pressHit{h.hitPointX, h.hitPointY};
        const int32_t pressZ = h.hitPointZ;
        const bool side = ed->app.currentPage == Page::SideView;
        bool left = false;
        for (const PointerPos o : offsets) {
            platform->setPointer(at.x + o.x, at.y + o.y);
            frame();
            left = left || IntPoint{h.hitPointX, h.hitPointY} != pressHit ||
                   (side && h.hitPointZ != pressZ);
        }
        key(kLeftButton, false);
        return left;
    }
    void openSideViewOfTheFirstWall() {
        pointAt(200, 6);
        frame();
        platform->setKeyDown(kAlt, true);
        key('Z', true);
        platform->setKeyDown(kAlt, false);
        key('Z', false);
        ASSERT_EQ(ed->app.currentPage, Page::SideView);
        for (int i = 0; i < 60; ++i) frame();  // the view settles where it opened
    }
    // The pointer a few pixels beside the sprite's place in the side view, at its height.
    void pointAtSpriteInSideView(int32_t pixelsBeside) {
        const ViewState& v = ed->view;
        const SpriteRecord& s = mapOf(ed->doc).sprites[sprite];
        const double along = std::hypot(double(s.x) - v.sideViewX1, double(s.y) - v.sideViewY1);
        const double column = (along + v.sideViewOriginX) / v.sideViewScale + 400;
        const double rowFromBottom = (v.sideViewOriginZ - s.z / 16.0) / v.sideViewScale + 300;
        platform->setPointer(int32_t(column) + pixelsBeside, 599 - int32_t(rowFromBottom));
        frame();
    }
};

TEST(ClickWithoutMotion, AClickMovesNothingOnThePlanAtAnyZoom) {
    struct Case {
        const char* what;
        SelectionMode mode;
        double zoom;
        int32_t grid;
        IntPoint at;  // where the pointer clicks, a few pixels off the object
        bool selectSpriteFirst;
    } const cases[] = {
        {"an off-grid sprite, close up",
         SelectionMode::SpritesAndVertices,
         1,
         64,
         {234, -4},
         false},
        {"an off-grid sprite, far out",
         SelectionMode::SpritesAndVertices,
         16,
         1024,
         {247, -17},
         false},
        {"an off-grid corner, close up", SelectionMode::SpritesAndVertices, 1, 64, {8, -12}, false},
        {"an off-grid corner, far out",
         SelectionMode::SpritesAndVertices,
         16,
         1024,
         {-181, -3},
         false},
        {"the selected sprite", SelectionMode::SpritesAndVertices, 1, 64, {234, -4}, true},
        {"a sprite in the sprite mode", SelectionMode::Sprites, 16, 1024, {247, -17}, false},
        {"a wall's loop", SelectionMode::Loops, 1, 64, {128, 4}, false},
        {"a room", SelectionMode::Sectors, 16, 1024, {128, 100}, false},
    };
    for (const Case& c : cases)
        for (const bool realtime : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(realtime ? "following the pointer" : "dropped at the release");
            Rooms r;
            r.ed->settings.realtimeUpdate = realtime ? 1 : 0;
            r.ed->tool.selectionMode = c.mode;
            r.ed->tool.dragKind = DragKind::Move;
            r.ed->view.viewZoom = c.zoom;
            r.ed->settings.gridSpacing = c.grid;
            if (c.selectSpriteFirst) {
                mapOf(r.ed->doc).spriteSelected[size_t(r.sprite)] = 1;
                mapOf(r.ed->doc).selectedSpriteCount = 1;
            }
            r.pointAt(c.at.x, c.at.y);
            r.frame();
            const MapState before = r.state();
            r.click();
            EXPECT_EQ(r.state(), before);
            EXPECT_EQ(mapOf(r.ed->doc).movedWallCount, 0);
            EXPECT_EQ(r.ed->tool.draggedSprite, -1);
        }
}

// A drag of a few pixels moves the one sprite or corner to the snapped hit point, as one undo
// step.
TEST(ClickWithoutMotion, ADragOfAFewPixelsStillMovesTheObjectToTheHitPoint) {
    for (const bool realtime : {false, true}) {
        SCOPED_TRACE(realtime ? "following the pointer" : "dropped at the release");
        Rooms r;
        r.ed->settings.realtimeUpdate = realtime ? 1 : 0;
        r.ed->tool.selectionMode = SelectionMode::SpritesAndVertices;
        r.ed->settings.gridSpacing = 8;
        r.pointAt(234, -4);
        r.frame();
        const MapState before = r.state();
        const IntPoint spriteTo = r.drag(6, 5);
        const SpriteRecord& s = mapOf(r.ed->doc).sprites[size_t(r.sprite)];
        EXPECT_EQ((IntPoint{s.x, s.y}), spriteTo);
        EXPECT_NE(spriteTo, (IntPoint{231, -1}));
        EXPECT_EQ(mapOf(r.ed->doc).undoState, UndoState::Snapshot);
        EXPECT_EQ(mapOf(r.ed->doc).mapModified, MapModifiedState::Modified);

        r.pointAt(8, -12);
        r.frame();
        const IntPoint cornerTo = r.drag(-4, 3);
        const WallRecord& w = mapOf(r.ed->doc).walls[size_t(r.corner)];
        EXPECT_EQ((IntPoint{w.x, w.y}), cornerTo);
        EXPECT_NE(cornerTo, (IntPoint{-5, -3}));
        EXPECT_EQ(test::checkMapInvariants(mapOf(r.ed->doc)), std::vector<std::string>{});
        EXPECT_NE(r.state().bytes, before.bytes);
    }
}

TEST(ClickWithoutMotion, AClickInTheSideViewMovesNothingAndADragStillDoes) {
    struct Case {
        const char* what;
        SelectionMode mode;
        bool ctrl;  // Ctrl held: the selection is dragged wherever the press is
    } const cases[] = {
        {"the one sprite", SelectionMode::SpritesAndVertices, false},
        {"the selected room's height", SelectionMode::Sectors, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rooms r;
        r.ed->tool.selectionMode = c.mode;
        r.ed->tool.dragKind = DragKind::Move;
        r.openSideViewOfTheFirstWall();
        r.ed->settings.gridSpacing = 64;
        if (c.mode == SelectionMode::Sectors) {
            mapOf(r.ed->doc).sectorSelected[0] = 1;
            mapOf(r.ed->doc).selectedSectorCount = 1;
        }
        r.pointAtSpriteInSideView(2);
        if (c.mode != SelectionMode::Sectors) ASSERT_EQ(r.ed->hover.hoveredSprite, r.sprite);
        r.platform->setKeyDown(kCtrl, c.ctrl);
        const MapState before = r.state();
        r.click();
        EXPECT_EQ(r.state(), before);

        // Far enough for the snapped height to change.
        r.drag(3, -12);
        EXPECT_NE(r.state().bytes, before.bytes);
        EXPECT_EQ(mapOf(r.ed->doc).undoState, UndoState::Snapshot);
    }
}

// A hand that clicks wobbles by a pixel or three. Where a sprite stands on the line between two
// grid points, the wobble crosses it; a press just beyond the distance at which the hit point
// snaps to a corner has the wobble cross that. The press takes hold of the object and the hit
// point leaves the press's, yet nothing moves: the pointer never went four pixels from the
// press. Dragged out and back to where it took hold, the object stays where it stood too;
// dragged 70 pixels it lands at the hit point.
struct Held {
    const char* what;
    bool sideView;
    bool vertex;  // the corner, else the sprite
    double zoom;
    int32_t grid;
    IntPoint at;     // where the object stands: half a grid step off the grid on both axes
    int32_t beside;  // pixels right of the object where a wobbling press goes down
};
constexpr Held kHeld[] = {
    {"a sprite, close up", false, false, 1, 64, {160, 32}, 0},
    {"a sprite, far out", false, false, 16, 256, {384, 128}, 0},
    {"a corner, close up", false, true, 1, 64, {-32, -32}, 9},
    {"a corner, far out", false, true, 16, 256, {-128, -128}, 9},
    {"a sprite in the side view", true, false, 0, 64, {0, 0}, 0},
};

// The rooms with the object placed and the pointer on it, on the plan or in the side view.
std::unique_ptr<Rooms> holdOn(const Held& c, bool realtime, int32_t beside) {
    auto r = std::make_unique<Rooms>();
    r->ed->settings.realtimeUpdate = realtime ? 1 : 0;
    r->ed->tool.selectionMode = SelectionMode::SpritesAndVertices;
    r->ed->tool.dragKind = DragKind::Move;
    MapStore& m = mapOf(r->ed->doc);
    if (c.sideView) {
        r->openSideViewOfTheFirstWall();
        r->ed->settings.gridSpacing = c.grid;
        r->pointAtSpriteInSideView(0);
        EXPECT_EQ(r->ed->hover.hoveredSprite, r->sprite);
        return r;
    }
    r->ed->view.viewZoom = c.zoom;
    r->ed->settings.gridSpacing = c.grid;
    if (c.vertex) {
        m.walls[size_t(r->corner)].x = c.at.x;
        m.walls[size_t(r->corner)].y = c.at.y;
        // The sprite out of the pointer's reach, so that the press takes the corner.
        m.sprites[size_t(r->sprite)].x = 480;
        m.sprites[size_t(r->sprite)].y = 240;
        m.sprites[size_t(r->sprite)].sectnum = 1;
    } else {
        r->sprite = test::MapBuilder(m).addSprite(c.at.x, c.at.y, -512, c.at.x < 256 ? 0 : 1);
    }
    r->pointAt(c.at.x, c.at.y);
    const PointerPos on = r->platform->pointerPosition();
    r->platform->setPointer(on.x + beside, on.y);
    r->frame();
    return r;
}

TEST(ClickWithoutMotion, AHandsWobbleAndADragOutAndBackMoveNothing) {
    const struct {
        const char* what;
        bool onTheObject;  // the press on the object itself, else beside it
        std::vector<PointerPos> path;
    } paths[] = {
        {"a wobble of 1 to 3 pixels",
         false,
         {{1, 0}, {2, 1}, {-1, 1}, {3, -1}, {-2, -2}, {-3, 2}, {1, 3}, {-2, 1}}},
        {"out 70 pixels and back to the press",
         true,
         {{10, 5}, {35, 15}, {70, 30}, {35, 15}, {10, 5}, {0, 0}}},
    };
    for (const Held& c : kHeld)
        for (const auto& path : paths)
            for (const bool realtime : {false, true}) {
                SCOPED_TRACE(c.what);
                SCOPED_TRACE(path.what);
                SCOPED_TRACE(realtime ? "following the pointer" : "dropped at the release");
                const auto r = holdOn(c, realtime, path.onTheObject ? 0 : c.beside);
                const MapState before = r->state();
                r->key(kLeftButton, true);
                if (c.vertex)
                    EXPECT_GT(mapOf(r->ed->doc).movedWallCount, 0);
                else
                    EXPECT_EQ(r->ed->tool.draggedSprite, r->sprite);
                r->key(kLeftButton, false);
                EXPECT_EQ(r->state(), before);
                const bool crossed = r->dragThrough(path.path);
                EXPECT_TRUE(crossed) << "the hit point leaves the press's on the way";
                EXPECT_EQ(r->state(), before);
                EXPECT_EQ(mapOf(r->ed->doc).movedWallCount, 0);
                EXPECT_EQ(r->ed->tool.draggedSprite, -1);
            }
}

TEST(ClickWithoutMotion, ADragOfSeventyPixelsMovesTheObjectToTheHitPoint) {
    for (const Held& c : kHeld)
        for (const bool realtime : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(realtime ? "following the pointer" : "dropped at the release");
            const auto r = holdOn(c, realtime, c.beside);
            const MapState before = r->state();
            r->dragThrough({{20, 2}, {45, 4}, {70, 6}});
            const MapStore& m = mapOf(r->ed->doc);
            EXPECT_NE(r->state().bytes, before.bytes);
            EXPECT_EQ(m.undoState, UndoState::Snapshot);
            EXPECT_EQ(m.mapModified, MapModifiedState::Modified);
            if (!c.sideView) {
                const IntPoint hit{r->ed->hover.hitPointX, r->ed->hover.hitPointY};
                const IntPoint now =
                    c.vertex
                        ? IntPoint{m.walls[size_t(r->corner)].x, m.walls[size_t(r->corner)].y}
                        : IntPoint{m.sprites[size_t(r->sprite)].x, m.sprites[size_t(r->sprite)].y};
                EXPECT_EQ(now, hit);
            }
            EXPECT_EQ(test::checkMapInvariants(m), std::vector<std::string>{});
        }
}

}  // namespace
}  // namespace korvel
