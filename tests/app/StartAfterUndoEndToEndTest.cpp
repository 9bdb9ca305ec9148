// The start position's sector through an edit that renumbers sectors and its undo, by the keys
// of a started editor: the map saved before and after the undo names the room the start lies
// in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/FrameLoop.h"
#include "commands/CommandTable.h"
#include "commands/MapFileCommands.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "map/MapFile.h"
#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/MapBuilder.h"
#include "support/TwoRoomsRig.h"

namespace korvel {
namespace {

// Two overlapping rooms, 0 and 1, to delete, join and intersect, and room 2 with the start.
std::string roomsWithTheStartInTheLast() {
    auto map = std::make_unique<MapStore>();
    test::MapBuilder b(*map);
    b.addRoom(-384, -128, -128, 128);
    b.addRoom(-256, -64, 0, 192);
    b.addRoom(128, -128, 384, 128);
    map->startX = 256;
    map->startY = 0;
    map->startSector = 2;
    return serializeMap(*map);
}

// Map points only room 0 holds, and only room 1.
constexpr int32_t kIn0X = -300, kIn0Y = -100, kIn1X = -50, kIn1Y = 150;

struct Rig : test::TwoRoomsRig {
    Rig() {
        loadMap(*ed, dir.write("start.map", roomsWithTheStartInTheLast()), false);
        EXPECT_EQ(ed->doc.file.mapLoadFailed, 0);
        ed->view.viewZoom = 1;
        ed->view.viewOriginX = ed->view.viewOriginY = 0;
        frame();
    }
    MapStore& map() { return mapOf(ed->doc); }
    // The keys down together for a frame, then up for one.
    void press(std::initializer_list<int> keys) {
        for (int k : keys) platform->setKeyDown(k, true);
        frame();
        for (int k : keys) platform->setKeyDown(k, false);
        frame();
    }
    void hover(int32_t x, int32_t y) {
        pointAtMap(x, y);
        frame();
    }
    void select(int32_t s) {
        map().sectorSelected[size_t(s)] = 1;
        ++map().selectedSectorCount;
    }
    int16_t savedStartSector() const {
        const std::string bytes = dir.read("start.map");
        int16_t s = -1;
        if (bytes.size() >= 20) std::memcpy(&s, bytes.data() + 18, 2);
        return s;
    }
};

TEST(StartAfterUndo, TheStartSectorNamesTheRoomThatHoldsTheStart) {
    using vk::Ctrl;
    struct Case {
        const char* what;
        std::function<void(Rig&)> edit;
        int32_t edited;  // startSector after the edit
        int32_t undone;  // and after its undo
    } const cases[] = {
        {"a room below the start's deleted",
         [](Rig& r) {
             r.hover(kIn0X, kIn0Y);
             r.press({Ctrl, vk::Delete});
         },
         1, 2},
        {"two rooms below it joined",
         [](Rig& r) {
             r.select(0);
             r.select(1);
             r.hover(kIn0X, kIn0Y);
             r.press({'J'});
         },
         0, 2},
        {"two rooms below it intersected",
         [](Rig& r) {
             r.hover(kIn0X, kIn0Y);
             r.press({'I'});
             r.hover(kIn1X, kIn1Y);
             r.press({'I'});
         },
         0, 2},
        // Its key clicks a toolbar button that only some toolbar pages show.
        {"the start's room moved to the front",
         [](Rig& r) {
             r.select(2);
             runCommand(*r.ed, CommandId::UiSectorsToFront);
         },
         0, 2},
        // The record editor's start fields move the start without an undo snapshot: the undone
        // map's own number for the start's sector names a room the start has left.
        {"a room deleted, then the start typed into room 0",
         [](Rig& r) {
             r.hover(kIn0X, kIn0Y);
             r.press({Ctrl, vk::Delete});
             MapEdit typed(r.ed->doc, EditUndo::None);
             typed.keepUserGeometry();
             typed.map().startX = kIn0X;
             typed.map().startY = kIn0Y;
             typed.commit();
         },
         1, 0},
        // The start tool takes a snapshot, but the start it placed is not undone.
        {"the start placed in room 0 by the tool",
         [](Rig& r) {
             r.hover(kIn0X, kIn0Y);
             r.press({vk::ScrollLock});
             r.hover(kIn0X + 64, kIn0Y);
             r.press({vk::ScrollLock});
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        ASSERT_EQ(r.map().startSector, 2);
        c.edit(r);
        ASSERT_EQ(r.map().undoState, UndoState::Snapshot);
        EXPECT_EQ(r.map().startSector, c.edited);
        r.press({Ctrl, 'S'});
        EXPECT_EQ(r.savedStartSector(), c.edited);

        r.press({Ctrl, 'Z'});
        ASSERT_EQ(r.map().undoState, UndoState::Nothing);
        ASSERT_EQ(r.map().sectorCount, 3);
        const MapStore& m = r.map();
        EXPECT_EQ(m.startSector, c.undone);
        EXPECT_EQ(pointInSectorOrOnEdge(m, m.startX, m.startY, m.startSector), 1);
        r.press({Ctrl, 'S'});
        EXPECT_EQ(r.savedStartSector(), c.undone);
        EXPECT_EQ(r.dir.read("start.map"), serializeMap(m));
    }
}

// A start outside every room keeps the number the undone map gives it, whether it was typed
// there before the edit (the undo gives back the map as it was) or after it (no room holds it to
// take its place).
TEST(StartAfterUndo, AStartOutsideEveryRoomKeepsTheUndoneMapsNumber) {
    const auto typeStartX = [](Rig& r, int32_t x) {
        MapEdit typed(r.ed->doc, EditUndo::None);
        typed.keepUserGeometry();
        typed.map().startX = x;
        typed.commit();
    };
    for (const bool typedFirst : {true, false}) {
        SCOPED_TRACE(typedFirst ? "typed before the edit" : "typed after it");
        Rig r;
        if (typedFirst) typeStartX(r, 4000);
        r.hover(kIn0X, kIn0Y);
        r.press({vk::Ctrl, vk::Delete});
        EXPECT_EQ(r.map().startSector, 1);
        if (!typedFirst) typeStartX(r, 4000);
        r.press({vk::Ctrl, 'Z'});
        EXPECT_EQ(r.map().startSector, 2);
    }
}

}  // namespace
}  // namespace korvel
