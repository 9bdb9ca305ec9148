// After Ctrl+Alt+U rips the selected sector, the status line says what the rip did: how many
// sectors it cut, or that it cut none and only removed the sector; and, when the start or
// sprites stood in the removed sector where no other lies, that they are now in no sector and
// that Ctrl+Z takes the rip back, which it does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Startup.h"
#include "commands/MapFileCommands.h"
#include "map/MapFile.h"
#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "ui/Languages.h"

namespace korvel::test {
namespace {

// Two rooms side by side, (0, 0)-(256, 256) and (256, 0)-(512, 256), then what the case adds,
// loaded as a map file.
struct RipRig : EditorRig {
    explicit RipRig(const std::function<void(MapBuilder&, MapStore&)>& more) {
        EXPECT_TRUE(startup(*ed));
        auto built = std::make_unique<MapStore>();
        MapBuilder b(*built);
        b.addRoom(0, 0, 256, 256);
        b.addRoom(256, 0, 512, 256);
        b.link();
        built->startX = 100;
        built->startY = 50;
        built->startSector = 0;
        more(b, *built);
        loadMap(*ed, dir.write("rooms.map", serializeMap(*built)), false);
        EXPECT_EQ(ed->doc.file.mapLoadFailed, 0);
        ed->particles.screenEffectFrame = 200;
        ed->tool.selectionMode = SelectionMode::Sectors;
        updateSelectionLayerMask(ed->tool);
        frame();
    }
    MapStore& map() { return mapOf(ed->doc); }
    void chord(std::initializer_list<int> keys) {
        for (const int k : keys) key(k, true);
        for (const int k : keys) key(k, false);
    }
    // Ctrl+Alt+U with sector s selected: the rip's button shows for one selected sector.
    void rip(int32_t s) {
        map().sectorSelected[s] = 1;
        map().selectedSectorCount = 1;
        ed->chrome.toolbarChanged();
        frame();
        chord({vk::Ctrl, vk::Alt, 'U'});
    }
};

void placeStart(MapStore& m, int32_t x, int32_t y, int32_t s) {
    m.startX = x;
    m.startY = y;
    m.startSector = int16_t(s);
}

TEST(RipReportEndToEnd, TheStatusLineSaysWhatTheRipDidAndWhatItLeftInNoSector) {
    struct Case {
        const char* what;
        std::function<void(MapBuilder&, MapStore&)> more;
        int32_t cutter;
        int32_t sectorsAfter;
        const char* status;
    } const cases[] = {
        {"the start and two sprites in the room",
         [](MapBuilder& b, MapStore& m) {
             b.addSprite(300, 100, 0, 1);
             b.addSprite(400, 200, 0, 1);
             b.addSprite(100, 100, 0, 0);
             placeStart(m, 450, 50, 1);
         },
         1, 1, "Rip: the start and 2 sprites in no sector; Ctrl+Z undoes"},
        {"two sprites in the room",
         [](MapBuilder& b, MapStore&) {
             b.addSprite(300, 100, 0, 1);
             b.addSprite(400, 200, 0, 1);
         },
         1, 1, "Rip: 2 sprites in no sector; Ctrl+Z undoes"},
        {"the start in the room", [](MapBuilder&, MapStore& m) { placeStart(m, 450, 50, 1); }, 1, 1,
         "Rip: the start is in no sector; Ctrl+Z undoes"},
        {"nothing in the room", [](MapBuilder&, MapStore&) {}, 1, 1,
         "Sector 1 cut no sector: the rip only removed it"},
        // A cutter over both rooms: a sprite and the start in its part over a room stay in
        // that part.
        {"a cutter across both rooms",
         [](MapBuilder& b, MapStore& m) {
             b.addRoom(200, 50, 300, 200);
             b.addSprite(220, 100, 0, 2);
             placeStart(m, 280, 150, 2);
         },
         2, 4, "Ripped sector 2 out of 2 sectors"},
        // A cutter over a corner of room 1 and out beyond it: only what stands beyond is lost.
        {"a cutter partly beyond the rooms",
         [](MapBuilder& b, MapStore&) {
             b.addRoom(450, 200, 600, 300);
             b.addSprite(480, 230, 0, 2);
             b.addSprite(550, 280, 0, 2);
         },
         2, 3, "Rip: 1 sprite in no sector; Ctrl+Z undoes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RipRig r(c.more);
        const std::string before = serializeMap(r.map());
        r.rip(c.cutter);
        EXPECT_EQ(r.map().sectorCount, c.sectorsAfter);
        EXPECT_EQ(r.ed->app.statusText, c.status);
        r.chord({vk::Ctrl, 'Z'});
        EXPECT_EQ(serializeMap(r.map()), before) << "Ctrl+Z takes the rip back";
    }
}

// The longest a report can be, the sector and the counts at their largest, fits the status
// line's 60 characters.
TEST(RipReportEndToEnd, TheReportsFitTheStatusLine) {
    RipRig r([](MapBuilder&, MapStore&) {});
    const std::string sector = "4095", sprites = "16384";
    const MessageRef longest[] = {
        {kMsgRippedOutOf, {sector, sector}, 4095},
        {kMsgRippedNothing, {sector}},
        {kMsgRipLeftStartAndSprites, {sprites}, 16384},
        {kMsgRipLeftSprites, {sprites}, 16384},
        {kMsgRipLeftStart, {}},
        {kMsgNewSectorOverlaps, {sector, sector}},
    };
    for (const MessageRef& m : longest) {
        const std::string text = messageText(r.ed->langs, m);
        EXPECT_FALSE(text.empty()) << m.number;
        EXPECT_LE(text.size(), 60u) << text;
    }
}

}  // namespace
}  // namespace korvel::test
