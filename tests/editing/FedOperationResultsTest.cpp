// The operations that build their sectors through the polygon tool's feed (the rips, the
// boolean operations, the linear cutter), run as the user runs them on rooms laid side by side:
// the map each leaves, held by a hash of its saved bytes and of its selection and hidden
// flags, so that a change in how the feed brackets its writes cannot change a result.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/LinearCutTool.h"
#include "geometry/SectorRips.h"
#include "map/MapFile.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/RowHandler.h"
#include "support/SideBySideRooms.h"

namespace korvel::test {
namespace {

constexpr int32_t kCols = 6, kRows = 5;
constexpr int32_t R = kSideBySideRoom;

// FNV-1a over the saved bytes, then over the flags the file does not keep.
uint64_t mapHash(const MapStore& map) {
    uint64_t h = 1469598103934665603ULL;
    const auto add = [&](uint64_t v) {
        for (int k = 0; k < 8; ++k) {
            h ^= (v >> (8 * k)) & 0xff;
            h *= 1099511628211ULL;
        }
    };
    for (const char c : serializeMap(map)) {
        h ^= uint8_t(c);
        h *= 1099511628211ULL;
    }
    for (int32_t s = 0; s < map.sectorCount; ++s)
        add(map.sectorSelected[s] | map.sectorIgnored[s] << 8);
    for (int32_t w = 0; w < map.wallCount; ++w)
        add(map.wallSelected[w] | map.wallIgnored[w] << 8 |
            uint64_t(uint16_t(map.wallSector[w])) << 16);
    for (int32_t k = 0; k < map.spriteCount; ++k) add(map.spriteSelected[k]);
    add(uint64_t(map.selectedSectorCount));
    add(uint64_t(uint32_t(map.booleanTargetSector)));
    return h;
}

// In place of a hash: the map exactly as it was before the command.
constexpr uint64_t kAsItWas = 0;

struct Rig : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    uint64_t before = 0;
    explicit Rig(int32_t cols = kCols, int32_t rows = kRows) {
        buildSideBySideRooms(map, cols, rows);
    }
    void select(int32_t s) {
        map.sectorSelected[s] = 1;
        ++map.selectedSectorCount;
    }
    // A rectangle across rooms 10, 11, 16 and 17: over room 17's pillar and its thin wall.
    int32_t addShape() {
        MapBuilder b(map);
        const int32_t s = b.addRoom(4 * R + 300, R + 200, 5 * R + 700, 2 * R + 800);
        updateWallSectnums(map);
        return s;
    }
    void drawShape() {
        drawClosed({{4 * R + 300, R + 200},
                    {5 * R + 700, R + 200},
                    {5 * R + 700, 2 * R + 800},
                    {4 * R + 300, 2 * R + 800}});
    }
    void booleanMode(BooleanMode mode, int32_t target) {
        ed->tool.selectionMode = SelectionMode::BooleanTarget;
        ed->tool.booleanMode = mode;
        map.booleanTargetSector = target;
    }
};

// A sector far from the rooms with `walls` corners round a circle: a rip that copies it twice
// finds no room for the copies when it reaches it.
void addFarPolygon(MapStore& map, int32_t walls) {
    std::vector<IntPoint> ring;
    for (int32_t i = 0; i < walls; ++i) {
        const double t = 2 * M_PI * i / walls;
        ring.push_back({100000 + int32_t(std::lround(90000 * std::sin(t))),
                        -100000 - int32_t(std::lround(90000 * std::cos(t)))});
    }
    MapBuilder(map).addSector(ring);
    updateWallSectnums(map);
}

struct Case {
    int32_t cols, rows;  // the rooms
    const char* name;
    std::function<void(Rig&)> run;
    uint64_t hash;
    int32_t sectors;
    std::string status;
};

TEST(FedOperationResults, EachOperationLeavesTheMapItAlwaysLeft) {
    const auto ripCommand = rowHandler(CommandId::UiRipFirstSelectedSector);
    const Case cases[] = {
        {kCols, kRows, "rip command, one room among the rooms",
         [&](Rig& r) {
             r.select(14);
             ripCommand(*r.ed);
         },
         0xd7947dff376cecd9, 29, "1522:2"},
        {15, 10, "rip command, one room among 150",
         [&](Rig& r) {
             r.select(82);
             ripCommand(*r.ed);
         },
         0x4658d26c517b512f, 149, "1522:2"},
        {kCols, kRows, "rip command, a shape across rooms, one room hidden",
         [&](Rig& r) {
             r.select(r.addShape());
             r.map.sectorIgnored[0] = uint8_t(HiddenState::Hidden);
             ripCommand(*r.ed);
         },
         0xe9482dc2e81e1799, 34, "1519:30"},
        {3, 2, "rip command refused halfway: no room for the copies",
         [&](Rig& r) {
             addFarPolygon(r.map, 11000);
             r.select(4);
             r.before = mapHash(r.map);
             ripCommand(*r.ed);
         },
         kAsItWas, 7, "1335:"},
        {kCols, kRows, "drawn shape, intersected with a room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Intersect, 17);
             r.drawShape();
         },
         0xb88fde24dab8492b, 30, "719:"},
        {kCols, kRows, "drawn shape, subtracted from a room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Subtract, 10);
             r.drawShape();
         },
         0x82656d0f912fb5f7, 30, "719:"},
        {kCols, kRows, "drawn shape, joined to a room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Join, 11);
             r.drawShape();
         },
         0x7722f4bdbb805362, 30, "723:"},
        {kCols, kRows, "drawn shape, ripped out of a room, crossings put into every room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Rip, 16);
             r.ed->tool.ripCutsAll = 1;
             r.drawShape();
         },
         0x3041fc8909d1aa27, 31, "1519:30"},
        {kCols, kRows, "drawn shape, ripped out of every room",
         [&](Rig& r) {
             r.booleanMode(BooleanMode::Rip, -2);
             r.drawShape();
         },
         0x260b6819aa1a228f, 34, "1519:30"},
        {kCols, kRows, "linear cut across a row of rooms",
         [&](Rig& r) {
             startLinearCutTool(*r.ed);
             r.at(-100, 2 * R + 500);
             pressLinearCutTool(*r.ed);
             r.at(kCols * R + 100, 2 * R + 700);
             pressLinearCutTool(*r.ed);
         },
         0x707d9288b7e50059, 36, "720:12"},
        {kCols, kRows, "multi-sector rip through a feed that knows no edit",
         [&](Rig& r) {
             r.addShape();
             DrawingToolFeed feed(drawingSceneOf(*r.ed));
             multiSectorRip(r.map, r.ed->doc.events(), feed);
         },
         0xac428d70e9c71535, 28, "718:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r(c.cols, c.rows);
        c.run(r);
        EXPECT_EQ(mapHash(r.map), c.hash == kAsItWas ? r.before : c.hash)
            << std::hex << mapHash(r.map);
        EXPECT_EQ(r.map.sectorCount, c.sectors);
        EXPECT_EQ(r.status(), c.status);
    }
}

}  // namespace
}  // namespace korvel::test
