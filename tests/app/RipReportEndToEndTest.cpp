// After Ctrl+Alt+U rips the selected sector, the status line says what the rip did: how many
// sectors it cut, or that it cut none and only removed the sector; and, when the start or
// sprites stood in the removed sector where no other lies, that they are now outside all
// sectors (the map, its file and the map check keeping them in sector 0) and that Ctrl+Z takes
// the rip back, which it does. A shape drawn and closed in the boolean mode of the rip says what
// it cut in the same words, or the number a target it did not overlap took, and the other
// boolean modes say what became of the target instead of "New sector made".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Startup.h"
#include "commands/MapFileCommands.h"
#include "map/GeometryQueries.h"
#include "map/MapFile.h"
#include "platform/VirtualKeys.h"
#include "support/ChromeRig.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "ui/Languages.h"

namespace korvel::test {
namespace {

// Two rooms side by side, (0, 0)-(256, 256) and (256, 0)-(512, 256), then what the case adds,
// loaded as a map file and shown at one unit per pixel with the map origin on the centre of the
// view.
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
        ed->view.viewZoom = 1;
        ed->view.viewOriginX = 0;
        ed->view.viewOriginY = 0;
        ed->settings.snapToGrid = 0;
        ed->particles.screenEffectFrame = 200;
        ed->tool.selectionMode = SelectionMode::Sectors;
        updateSelectionLayerMask(ed->tool);
        frame();
    }
    MapStore& map() { return mapOf(ed->doc); }
    // Sector s's wall starts, in order of their points.
    std::vector<std::pair<int32_t, int32_t>> corners(int32_t s) {
        std::vector<std::pair<int32_t, int32_t>> out;
        const SectorRecord& r = map().sectors[s];
        for (int32_t w = r.wallptr; w < r.wallptr + r.wallnum; ++w)
            out.push_back({map().walls[w].x, map().walls[w].y});
        std::sort(out.begin(), out.end());
        return out;
    }
    // A point inside sector s: the mean of its corners, for the rooms here.
    IntPoint inside(int32_t s) {
        const SectorRecord& r = map().sectors[s];
        int64_t x = 0, y = 0;
        for (int32_t w = r.wallptr; w < r.wallptr + r.wallnum; ++w)
            x += map().walls[w].x, y += map().walls[w].y;
        return {int32_t(x / r.wallnum), int32_t(y / r.wallnum)};
    }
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
    // The pointer on map point (x, y), a frame later.
    void pointAt(IntPoint p) {
        platform->setPointer(400 + p.x, 299 + p.y);
        frame();
    }
    // Space on each corner, then on the first again, which closes the shape.
    void draw(const std::vector<IntPoint>& corners) {
        for (const IntPoint p : corners) {
            pointAt(p);
            chord({vk::Space});
        }
        pointAt(corners.front());
        chord({vk::Space});
    }
};

void placeStart(MapStore& m, int32_t x, int32_t y, int32_t s) {
    m.startX = x;
    m.startY = y;
    m.startSector = int16_t(s);
}

// Room 2 left of the two, its floor sloped from a slanted first wall, (-390, 0) to (-90, 100); a
// cut from x = -310 to -200 crosses that wall where no crossing is a whole point, so that no part
// keeps a wall lying as the first wall lay, and each gets a slope only close to the room's.
void addSlopedRoom(MapBuilder& b, MapStore& m) {
    const int32_t s = b.addSector({{-390, 0}, {-90, 100}, {-90, 256}, {-390, 256}});
    m.sectors[s].floorstat |= kSurfaceSloped;
    m.sectors[s].floorheinum = 512;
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
         1, 1, "Rip: start, 2 sprites outside all sectors; Ctrl+Z undoes"},
        {"two sprites in the room",
         [](MapBuilder& b, MapStore&) {
             b.addSprite(300, 100, 0, 1);
             b.addSprite(400, 200, 0, 1);
         },
         1, 1, "Rip: 2 sprites outside all sectors; Ctrl+Z undoes"},
        {"the start in the room", [](MapBuilder&, MapStore& m) { placeStart(m, 450, 50, 1); }, 1, 1,
         "Rip: the start is outside all sectors; Ctrl+Z undoes"},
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
         2, 3, "Rip: 1 sprite outside all sectors; Ctrl+Z undoes"},
        // Across the slanted first wall of a sloped room: neither part keeps the room's slope,
        // and the line says so. What it left outside all sectors is said first.
        {"a cutter across a sloped room's slanted first wall",
         [](MapBuilder& b, MapStore& m) {
             addSlopedRoom(b, m);
             b.addRoom(-310, -50, -200, 150);
         },
         3, 4, "Rip: 2 parts could not keep their slope; Ctrl+Z undoes"},
        {"a cutter across a sloped room's slanted first wall, a sprite beyond the rooms",
         [](MapBuilder& b, MapStore& m) {
             addSlopedRoom(b, m);
             b.addRoom(-310, -50, 100, 150);
             b.addSprite(-150, -20, 0, 3);
         },
         3, 5, "Rip: 1 sprite outside all sectors; Ctrl+Z undoes"},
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

TEST(RipReportEndToEnd, AShapeClosedInABooleanModeSaysWhatItDid) {
    // Over both rooms, over room 1 alone, beyond them, and from room 1 out beyond it.
    const std::vector<IntPoint> across = {{200, 20}, {350, 20}, {350, 130}, {200, 130}},
                                inRoom1 = {{300, 20}, {450, 20}, {450, 130}, {300, 130}},
                                beyond = {{100, -120}, {200, -120}, {200, -20}, {100, -20}},
                                outOf1 = {{450, 20}, {600, 20}, {600, 130}, {450, 130}},
                                againstRoom0 = {{256, 20}, {400, 20}, {400, 130}, {256, 130}},
                                acrossSlope = {{-310, -50}, {-200, -50}, {-200, 150}, {-310, 150}};
    const auto nothing = [](MapBuilder&, MapStore&) {};
    struct Case {
        const char* what;
        std::function<void(MapBuilder&, MapStore&)> more;
        int modeKey;     // Ctrl with F2 intersect, F3 join, F4 subtract, F5 rip
        int32_t target;  // the room Ctrl+F8's layer picks with a click first, -1 none
        const std::vector<IntPoint>& shape;
        int32_t sectorsAfter;
        const char* status;
    } const cases[] = {
        {"rip across both rooms", nothing, vk::F5, -1, across, 4,
         "Ripped sector 2 out of 2 sectors"},
        {"rip inside room 1", nothing, vk::F5, -1, inRoom1, 3, "Ripped sector 2 out of 1 sector"},
        // Room 0 only touches the shape: the rip leaves it as it was, and counts what it cut.
        {"rip inside room 1 against room 0", nothing, vk::F5, -1, againstRoom0, 3,
         "Ripped sector 2 out of 1 sector"},
        {"rip beyond the rooms", nothing, vk::F5, -1, beyond, 2,
         "Sector 2 cut no sector: the rip only removed it"},
        // The shape was drawn where one sprite already stood in no sector: the rip leaves
        // everything that stood in a room in a part of it, and the sprite where it was.
        {"rip out of room 1 over a sprite in no sector",
         [](MapBuilder& b, MapStore& m) {
             b.addSprite(480, 100, 0, 1);
             b.addSprite(550, 100, 0, 1);
             placeStart(m, 470, 60, 1);
         },
         vk::F5, -1, outOf1, 3, "Ripped sector 2 out of 1 sector"},
        {"rip of the target room 1 by a shape across both", nothing, vk::F5, 1, across, 3,
         "Ripped sector 2 out of 1 sector"},
        {"rip across a sloped room's slanted first wall", addSlopedRoom, vk::F5, -1, acrossSlope, 4,
         "Rip: 2 parts could not keep their slope; Ctrl+Z undoes"},
        {"rip of the target sloped room by a shape across its slanted first wall", addSlopedRoom,
         vk::F5, 2, acrossSlope, 4, "Rip: 2 parts could not keep their slope; Ctrl+Z undoes"},
        // The target takes the newest number even where the shape cuts nothing of it: room 0
        // becomes sector 1 and room 1 sector 0, and the status line says so. The last room
        // keeps its number.
        {"rip of the target room 0 by a shape beside it", nothing, vk::F5, 0, inRoom1, 2,
         "Sector 2 cut nothing: sector 0 is now sector 1"},
        {"rip of the target room 1 by a shape beyond the rooms", nothing, vk::F5, 1, beyond, 2,
         "Sector 2 cut no sector: the rip only removed it"},
        {"join with room 1", nothing, vk::F3, 1, across, 2, "Sectors joined"},
        {"intersection with room 1", nothing, vk::F2, 1, across, 2, "Sector reshaped"},
        {"subtraction from room 1", nothing, vk::F4, 1, across, 2, "Sector reshaped"},
        {"intersection with room 0 of a shape beside it", nothing, vk::F2, 0, inRoom1, 1,
         "The result is empty: no sector was made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RipRig r(c.more);
        r.chord({vk::Ctrl, vk::F8});
        r.chord({vk::Ctrl, c.modeKey});
        if (c.target >= 0) {
            r.pointAt(r.inside(c.target));
            r.key(1, true);
            r.key(1, false);
            ASSERT_EQ(r.map().booleanTargetSector, c.target);
        }
        const std::string before = serializeMap(r.map());
        r.draw(c.shape);
        EXPECT_EQ(r.map().sectorCount, c.sectorsAfter);
        EXPECT_EQ(r.ed->app.statusText, c.status);
        // A drawn shape's rip leaves what stood in a room in a part of it, so its report names
        // nothing left in no sector; what stood beyond the rooms stands in none, as before.
        const MapStore& m = r.map();
        if (c.modeKey == vk::F5) {
            for (int32_t k = 0; k < m.spriteCount; ++k) {
                const SpriteRecord& sp = m.sprites[k];
                EXPECT_EQ(pointInSectorOrOnEdge(m, sp.x, sp.y, sp.sectnum) != 0, sp.x < 512)
                    << "sprite " << k;
            }
            EXPECT_NE(pointInSectorOrOnEdge(m, m.startX, m.startY, m.startSector), 0) << "start";
        }
        r.chord({vk::Ctrl, 'Z'});
        EXPECT_EQ(serializeMap(r.map()), before) << "Ctrl+Z takes the close back";
    }
}

// A shape beside target room 0 cuts nothing of it, yet the rip gives the target, whole, the
// newest number as it gives any result: room 0 is now sector 1, room 1 sector 0, and the status
// line, wholly shown, names the target's new number.
TEST(RipReportEndToEnd, ATargetTheShapeMissesTakesTheLastNumberAndTheLineSaysSo) {
    RipRig r([](MapBuilder&, MapStore&) {});
    r.chord({vk::Ctrl, vk::F8});
    r.chord({vk::Ctrl, vk::F5});
    r.pointAt({128, 60});
    r.key(1, true);
    r.key(1, false);
    ASSERT_EQ(r.map().booleanTargetSector, 0);
    const std::vector<std::pair<int32_t, int32_t>> room0 = r.corners(0), room1 = r.corners(1);
    r.draw({{300, 20}, {450, 20}, {450, 130}, {300, 130}});
    ASSERT_EQ(r.map().sectorCount, 2);
    EXPECT_EQ(r.corners(0), room1);
    EXPECT_EQ(r.corners(1), room0);
    const std::string said = "Sector 2 cut nothing: sector 0 is now sector 1";
    EXPECT_EQ(r.ed->app.statusText, said);
    EXPECT_TRUE(statusLineShows(*r.ed, said));
}

// The start and two sprites stood in room 1 alone. After its rip they lie outside all sectors,
// and the map holds sector 0 for each, in memory and in the file Ctrl+S writes; the status line
// and the map check (Ctrl+Alt+P) say so in the same words.
TEST(RipReportEndToEnd, WhatARipLeavesOutsideAllSectorsIsKeptInSectorZero) {
    RipRig r([](MapBuilder& b, MapStore& m) {
        b.addSprite(300, 100, 0, 1);
        b.addSprite(400, 200, 0, 1);
        b.addSprite(100, 100, 0, 0);
        placeStart(m, 450, 50, 1);
    });
    r.rip(1);
    const MapStore& m = r.map();
    ASSERT_EQ(m.sectorCount, 1);
    EXPECT_EQ(r.ed->app.statusText, "Rip: start, 2 sprites outside all sectors; Ctrl+Z undoes");
    for (const int32_t k : {0, 1}) {
        EXPECT_EQ(m.sprites[k].sectnum, 0) << k;
        EXPECT_EQ(pointInSectorOrOnEdge(m, m.sprites[k].x, m.sprites[k].y, 0), 0) << k;
    }
    EXPECT_EQ(m.startSector, 0);

    r.chord({vk::Ctrl, 'S'});
    const std::string bytes = r.dir.read("rooms.map");
    const std::optional<MapFileLayout> file = parseMapFile(bytes);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->spriteCount, 3);
    EXPECT_EQ(file->startSector, 0);
    for (const int32_t k : {0, 1}) {
        SpriteRecord saved;
        std::memcpy(&saved, bytes.data() + file->spriteOffset + k * sizeof saved, sizeof saved);
        EXPECT_EQ(saved.sectnum, 0) << k;
    }

    r.chord({vk::Ctrl, vk::Alt, 'P'});
    r.frame();
    std::vector<std::string> found;
    const MessageLists& lists = r.ed->messages;
    for (int32_t i = 0; i < lists.problemCount; ++i) {
        std::string text;
        for (const std::string& line : lists.problemList[size_t(i)].lines) text += line;
        if (text.find("outside") != std::string::npos) found.push_back(text);
    }
    EXPECT_EQ(found,
              (std::vector<std::string>{
                  "The start position lies outside all sectors; the map keeps it in sector 0. ",
                  "The sprite lies outside all sectors; the map keeps it in sector 0. ",
                  "The sprite lies outside all sectors; the map keeps it in sector 0. "}));
}

// A rip by its keys, then Ctrl+S: the rooms the cutter does not reach are in the saved file
// exactly as they were, with their numbers: the neighbour of a cut room whose shared wall was
// left one-sided keeps it so, and far rooms keep a thin wall turning straight back and textures
// stretched along their walls, though walls are squared as they are linked.
TEST(RipReportEndToEnd, ARipSavesTheRoomsItDoesNotReachAsTheyWere) {
    RipRig r([](MapBuilder& b, MapStore& m) {
        const int32_t solid = b.addRoom(512, 0, 768, 256);
        b.addSector(
            {{2000, 0}, {2250, 0}, {2250, 200}, {2250, 0}, {2500, 0}, {2500, 500}, {2000, 500}});
        b.addRoom(2500, 0, 3000, 500);
        b.addRoom(200, 50, 300, 200);  // the cutter, across rooms 0 and 1
        b.link();
        // The wall between room 1 and the next is one-sided on both sides.
        for (int32_t w = m.sectors[solid].wallptr; w < m.sectors[solid].wallptr + 4; ++w)
            if (m.walls[w].nextwall >= 0) {
                m.walls[m.walls[w].nextwall].nextwall = m.walls[m.walls[w].nextwall].nextsector =
                    -1;
                m.walls[w].nextwall = m.walls[w].nextsector = -1;
            }
        for (int32_t w = m.sectors[solid].wallptr; w < m.wallCount; ++w)
            m.walls[w].xrepeat = uint8_t(3 + w % 5);
    });
    r.ed->settings.autoWallSquare = 1;
    const auto before = std::make_unique<MapStore>();
    static_cast<MapContent&>(*before) = r.map();
    r.rip(5);
    EXPECT_EQ(r.ed->app.statusText, "Ripped sector 5 out of 2 sectors");
    r.chord({vk::Ctrl, 'S'});
    const MapStore& m = r.map();
    EXPECT_EQ(r.dir.read("rooms.map"), serializeMap(m));
    // Rooms 2, 3 and 4 keep their numbers; their walls and links are byte for byte as they were
    // but for the numbers of walls, which moved with the parts before them.
    for (int32_t s = 2; s <= 4; ++s) {
        SCOPED_TRACE(s);
        const SectorRecord& a = before->sectors[s];
        const SectorRecord& b = m.sectors[s];
        ASSERT_EQ(a.wallnum, b.wallnum);
        EXPECT_EQ(a.floorz, b.floorz);
        const int32_t shift = b.wallptr - a.wallptr;
        for (int32_t k = 0; k < a.wallnum; ++k) {
            WallRecord wa = before->walls[a.wallptr + k], wb = m.walls[b.wallptr + k];
            EXPECT_EQ(wb.point2 - shift, wa.point2) << k;
            EXPECT_EQ(wb.nextwall < 0 ? -1 : wb.nextwall - shift, wa.nextwall) << k;
            wa.point2 = wb.point2 = wa.nextwall = wb.nextwall = 0;
            EXPECT_EQ(std::memcmp(&wa, &wb, sizeof wa), 0) << "wall " << k;
        }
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
        {kMsgRipTargetRenumbered, {sector, sector, sector}},
        {kMsgRipLeftStartAndSprites, {sprites}, 16384},
        {kMsgRipLeftSprites, {sprites}, 16384},
        {kMsgRipLeftStart, {}},
        {kMsgRipPartsOffSlope, {"4096"}, 4096},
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
