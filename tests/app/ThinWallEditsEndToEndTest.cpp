// Copies and transforms of a room drawn as shipped maps draw it (thin walls that turn straight
// back, cross each other, touch another's middle, sprites standing on its walls), through the
// keys, the tools' points and the menu on the headless platform: each goes through, and every
// room of the result holds exactly the warnings its source held, no structural error, and the
// sprites that name it, each on a whole point inside it or on its wall's line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "map/MapFile.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapInvariants.h"
#include "support/ThinWallRooms.h"

namespace korvel {
namespace {

constexpr int kLeftButton = 1, kShift = 16, kCtrl = 17, kAlt = 18, kSpace = 32, kInsert = 45;
constexpr float kZoom = 8;  // map units per pixel: both rooms in sight

// Two thin-walled rooms side by side, each with sprites on its walls.
std::unique_ptr<MapStore> thinWallRow() {
    auto map = std::make_unique<MapStore>();
    test::buildThinWallRow(*map, 2);
    for (int32_t room = 0; room < 2; ++room) test::addWallSprites(*map, room);
    return map;
}

struct ThinWallRig {
    ThinWallRig() : ThinWallRig(*thinWallRow(), test::thinWallRoomFloor(0, 0)) {}
    // The map opened, and the room under `floor` selected by a click on it.
    ThinWallRig(const MapStore& map, IntPoint floor) {
        roomFaults = test::sectorFaultCounts(map, 0);
        rig.start("\"" + rig.dir.write("maps/THIN.MAP", serializeMap(map)) + "\"");
        Editor& ed = *rig.ed;
        ed.view.viewZoom = kZoom;
        ed.view.viewOriginX = -2048;
        ed.view.viewOriginY = 1024;
        ed.settings.snapToGrid = 0;
        ed.particles.screenEffectFrame = 200;
        ed.tool.selectionMode = SelectionMode::Sectors;
        pointAt(floor.x, floor.y);
        rig.frame();
        press({kLeftButton});
    }
    // The pointer on map point (x, y).
    void pointAt(int32_t x, int32_t y) {
        const int32_t column = int32_t(std::lround((x + rig.ed->view.viewOriginX) / kZoom)) + 400;
        const int32_t fromBottom =
            int32_t(std::lround((rig.ed->view.viewOriginY - y) / kZoom)) + 300;
        rig.platform->setPointer(column, 599 - fromBottom);
    }
    void press(std::initializer_list<int> keys) {
        for (int k : keys) rig.platform->setKeyDown(k, true);
        rig.frame();
        for (int k : keys) rig.platform->setKeyDown(k, false);
        rig.frame();
    }
    void spaceAt(int32_t x, int32_t y) {
        pointAt(x, y);
        rig.frame();
        press({kSpace});
    }
    // The tool's target points moved as the user moves their handles.
    void target(std::initializer_list<IntPoint> points, int32_t from) {
        DrawVertexList& p = rig.ed->drawVertices;
        int32_t i = from;
        for (const IntPoint q : points) {
            p.toolPointsX[size_t(i)] = q.x;
            p.toolPointsY[size_t(i)] = q.y;
            ++i;
        }
    }
    // A menu item chosen: the dispatcher performs the click.
    void menuItem(int32_t id) {
        rig.ed->dispatch.pendingClick = 1;
        rig.ed->dispatch.pendingClickId = id;
        rig.frame();
    }
    test::EditorRig rig;
    std::string roomFaults;
};

TEST(ThinWallEdits, CopiesAndTransformsOfAThinWalledRoomGoThroughWithItsWarningsOnly) {
    struct Case {
        const char* name;
        std::function<void(ThinWallRig&)> run;
        int32_t sectors;  // after
    };
    const std::vector<Case> cases = {
        {"clone in place (Ctrl+Insert)",
         [](ThinWallRig& r) {
             r.press({kCtrl, kInsert});
         },
         3},
        {"copy, then paste at the pointer (Ctrl+C, Ctrl+V)",
         [](ThinWallRig& r) {
             r.press({kCtrl, 'C'});
             r.pointAt(-600, -504);
             r.rig.frame();
             r.press({kCtrl, 'V'});
         },
         3},
        {"mirror across a slanted line (Ctrl+Alt+M, Space, Space)",
         [](ThinWallRig& r) {
             r.press({kCtrl, kAlt, 'M'});
             ASSERT_EQ(r.rig.ed->tool.currentTool, Tool::MirrorAcrossLine);
             r.spaceAt(-800, 600);
             r.spaceAt(3000, 1896);
         },
         2},
        {"turn by segments (Ctrl+Alt+L, Space)",
         [](ThinWallRig& r) {
             r.press({kCtrl, kAlt, 'L'});
             ASSERT_EQ(r.rig.ed->tool.currentTool, Tool::TransformBySegments);
             const DrawVertexList& p = r.rig.ed->drawVertices;
             const IntPoint a0{p.toolPointsX[0], p.toolPointsY[0]};
             // The source segment turned by about 37 degrees about its start.
             const double dx = p.toolPointsX[1] - a0.x, dy = p.toolPointsY[1] - a0.y;
             r.target({a0,
                       {a0.x + int32_t(std::lround(dx * 0.8 - dy * 0.6)),
                        a0.y + int32_t(std::lround(dx * 0.6 + dy * 0.8))}},
                      2);
             r.spaceAt(1024, 1024);
         },
         2},
        {"scale by segments (Ctrl+Alt+L, Space)",
         [](ThinWallRig& r) {
             r.press({kCtrl, kAlt, 'L'});
             ASSERT_EQ(r.rig.ed->tool.currentTool, Tool::TransformBySegments);
             const DrawVertexList& p = r.rig.ed->drawVertices;
             const IntPoint a0{p.toolPointsX[0], p.toolPointsY[0]};
             const IntPoint a1{p.toolPointsX[1], p.toolPointsY[1]};
             r.target({a0, {a0.x + (a1.x - a0.x) * 7 / 5 + 3, a0.y + (a1.y - a0.y) * 7 / 5 + 17}},
                      2);
             r.spaceAt(1024, 1024);
         },
         2},
        {"parallelogram warp (Ctrl+Alt+K, Space)",
         [](ThinWallRig& r) {
             r.press({kCtrl, kAlt, 'K'});
             ASSERT_EQ(r.rig.ed->tool.currentTool, Tool::QuadWarp1);
             const DrawVertexList& p = r.rig.ed->drawVertices;
             r.target({{p.toolPointsX[0] + 150, p.toolPointsY[0]},
                       {p.toolPointsX[1], p.toolPointsY[1] + 161},
                       {p.toolPointsX[2] - 77, p.toolPointsY[2] + 130}},
                      3);
             r.spaceAt(1024, 1024);
         },
         2},
        {"quadrilateral warp (Ctrl+Alt+Q, Space)",
         [](ThinWallRig& r) {
             r.press({kCtrl, kAlt, 'Q'});
             ASSERT_EQ(r.rig.ed->tool.currentTool, Tool::QuadWarp2);
             const DrawVertexList& p = r.rig.ed->drawVertices;
             r.target({{p.toolPointsX[0] + 211, p.toolPointsY[0]},
                       {p.toolPointsX[1], p.toolPointsY[1] + 107},
                       {p.toolPointsX[2] + 177, p.toolPointsY[2] + 113},
                       {p.toolPointsX[3] - 50, p.toolPointsY[3] + 211}},
                      4);
             r.spaceAt(1024, 1024);
         },
         2},
        {"quadrilateral warp of both rooms on grid 64 (Ctrl+A, Ctrl+Alt+Q, Space)",
         [](ThinWallRig& r) {
             r.press({kCtrl, 'A'});
             ASSERT_EQ(mapOf(r.rig.ed->doc).selectedSectorCount, 2);
             r.press({kCtrl, kAlt, 'Q'});
             ASSERT_EQ(r.rig.ed->tool.currentTool, Tool::QuadWarp2);
             const DrawVertexList& p = r.rig.ed->drawVertices;
             r.target({{p.toolPointsX[0] + 640, p.toolPointsY[0]},
                       {p.toolPointsX[1] + 128, p.toolPointsY[1] - 896},
                       {p.toolPointsX[2] + 128, p.toolPointsY[2] + 640},
                       {p.toolPointsX[3] + 512, p.toolPointsY[3] + 768}},
                      4);
             r.spaceAt(1024, 1024);
         },
         2},
        {"flip in x (menu)", [](ThinWallRig& r) { r.menuItem(823); }, 2},
        {"flip in y (menu)", [](ThinWallRig& r) { r.menuItem(824); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThinWallRig r;
        Editor& ed = *r.rig.ed;
        ASSERT_EQ(r.roomFaults, test::thinWallRoomFaults());
        ASSERT_EQ(mapOf(ed.doc).selectedSectorCount, 1);
        ASSERT_EQ(mapOf(ed.doc).sectorSelected[0], 1);
        const std::string before = serializeMap(mapOf(ed.doc));
        c.run(r);
        const MapStore& map = mapOf(ed.doc);
        EXPECT_EQ(ed.app.statusText.find("was undone"), std::string::npos) << ed.app.statusText;
        EXPECT_TRUE(serializeMap(map) != before) << ed.app.statusText;
        EXPECT_EQ(map.sectorCount, c.sectors);
        if (map.sectorCount != c.sectors) continue;
        for (int32_t s = 0; s < map.sectorCount; ++s)
            EXPECT_EQ(test::sectorFaultCounts(map, s), r.roomFaults) << "sector " << s;
        EXPECT_EQ(test::structuralCheckErrors(map), "");
        EXPECT_EQ(test::spritesOutsideTheirSectors(map), "");
        EXPECT_EQ(test::describeViolations(test::checkMapInvariants(map)), "");
        EXPECT_EQ(map.undoState, UndoState::Snapshot);
    }
}

// Three rooms in a row, 1024 units each; the last has its far corner cut by a wall of 192 units
// at 45 degrees, with sprites standing beside it on the whole points nearest to it, 0.71 of a
// unit inside. The quadrilateral tool on the three rooms, its handles moved on grid 128, bends
// the plane while the cut stays straight between its corners: where the sprites are carried to
// lies 2.07 and 2.30 units beyond it, out of the two units within which a sprite once was looked
// for. Every sprite stays in its room.
TEST(ThinWallEdits, AQuadrilateralWarpOfThreeRoomsKeepsSpritesBesideACutCornerInTheirRoom) {
    auto map = std::make_unique<MapStore>();
    test::MapBuilder b(*map);
    b.addRoom(0, 0, 1024, 1024);
    b.addRoom(1024, 0, 2048, 1024);
    b.addSector({{2048, 0}, {3072, 0}, {3072, 832}, {2880, 1024}, {2048, 1024}});
    b.link();
    for (int32_t room = 0; room < 3; ++room) test::addWallSprites(*map, room);
    const int32_t first = map->spriteCount;
    b.addSprite(3009, 894, 0, 2);
    b.addSprite(3008, 895, 0, 2);
    ASSERT_EQ(test::spritesOutsideTheirSectors(*map), "");
    ThinWallRig r(*map, {512, 512});
    Editor& ed = *r.rig.ed;
    ed.settings.snapToGrid = 1;
    ed.settings.gridSpacing = 128;
    // The other two rooms added by clicks with Shift held.
    for (const IntPoint floor : {IntPoint{1536, 512}, IntPoint{2500, 300}}) {
        r.pointAt(floor.x, floor.y);
        r.rig.frame();
        r.press({kShift, kLeftButton});
    }
    ASSERT_EQ(mapOf(ed.doc).selectedSectorCount, 3);
    r.press({kCtrl, kAlt, 'Q'});
    ASSERT_EQ(ed.tool.currentTool, Tool::QuadWarp2);
    const DrawVertexList& p = ed.drawVertices;
    const IntPoint corner{p.toolPointsX[2], p.toolPointsY[2]};
    ASSERT_EQ(corner, (IntPoint{3072, 1024}));
    r.target({{p.toolPointsX[0] + 256, p.toolPointsY[0] + 256},
              {p.toolPointsX[1] - 384, p.toolPointsY[1] - 384},
              {p.toolPointsX[2] + 128, p.toolPointsY[2] + 256},
              {p.toolPointsX[3] - 128, p.toolPointsY[3]}},
             4);
    const std::string before = serializeMap(mapOf(ed.doc));
    r.spaceAt(1024, 1024);
    const MapStore& after = mapOf(ed.doc);
    EXPECT_EQ(ed.app.statusText.find("was undone"), std::string::npos) << ed.app.statusText;
    EXPECT_TRUE(serializeMap(after) != before) << ed.app.statusText;
    for (const int32_t k : {first, first + 1}) EXPECT_EQ(after.sprites[k].sectnum, 2);
    EXPECT_EQ(test::spritesOutsideTheirSectors(after), "");
    EXPECT_EQ(test::structuralCheckErrors(after), "");
    EXPECT_EQ(test::describeViolations(test::checkMapInvariants(after)), "");
}

}  // namespace
}  // namespace korvel
