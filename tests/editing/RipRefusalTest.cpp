// A rip refuses only a sector it would cut that is damaged, names that sector, and then leaves
// the map as it was before the shape was drawn (the drawing given back); a damaged sector the
// cutter does not reach is no reason to refuse, and stays as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/MessageNumbers.h"
#include "commands/CommandTable.h"
#include "geometry/SectorBooleans.h"
#include "map/MapFile.h"
#include "support/DocumentAccess.h"
#include "support/DrawingRig.h"
#include "support/MapBuilder.h"
#include "support/RowHandler.h"
#include "support/SideBySideRooms.h"

namespace korvel::test {
namespace {

constexpr int32_t R = kSideBySideRoom;

// A sector of two walls running out and back, as a damaged file may hold one: no closed loop
// of three walls, so no boolean operation can trace it.
int32_t addTwoWallSector(MapStore& map, IntPoint a, IntPoint b) {
    const int32_t w = map.wallCount, s = map.sectorCount;
    for (int32_t k = 0; k < 2; ++k) {
        WallRecord& r = map.walls[w + k];
        r = WallRecord{};
        r.x = k == 0 ? a.x : b.x;
        r.y = k == 0 ? a.y : b.y;
        r.point2 = int16_t(w + 1 - k);
        r.nextwall = r.nextsector = -1;
    }
    map.wallCount += 2;
    map.sectors[s] = SectorRecord{};
    map.sectors[s].wallptr = int16_t(w);
    map.sectors[s].wallnum = 2;
    map.sectors[s].ceilingz = -8192;
    map.sectors[s].floorz = 8192;
    map.sectorCount += 1;
    updateWallSectnums(map);
    return s;
}

struct Rig : DrawingRig {
    MapStore& map = mapOf(ed->doc);
    Rig() { buildSideBySideRooms(map, 4, 3); }
    std::string saved() const { return serializeMap(map); }
    void ripMode() {
        ed->tool.selectionMode = SelectionMode::BooleanTarget;
        ed->tool.booleanMode = BooleanMode::Rip;
        map.booleanTargetSector = -2;
    }
    // The shape drawn corner by corner and closed with Ctrl held: the rip without a target.
    void ripShape(const std::vector<IntPoint>& corners) {
        ripMode();
        for (const IntPoint p : corners) press(p.x, p.y);
        ed->dispatch.ctrlHeld = 1;
        press(corners[0].x, corners[0].y);
        ed->dispatch.ctrlHeld = 0;
    }
};

// A square across the corner rooms 0, 1, 4 and 5 meet at.
const std::vector<IntPoint> kAcrossFirstRooms{
    {R - 300, R - 300}, {R + 300, R - 300}, {R + 300, R + 300}, {R - 300, R + 300}};

TEST(RipRefusal, ADamagedSectorTheCutterDoesNotReachStopsNothing) {
    Rig r;
    const int32_t damaged = addTwoWallSector(r.map, {40 * R, 40 * R}, {41 * R, 40 * R});
    r.ripShape(kAcrossFirstRooms);
    EXPECT_EQ(r.status(), "1519:13");
    // Its four rooms are each cut in two; the damaged sector keeps its place and walls.
    EXPECT_EQ(r.map.sectorCount, 13 + 4);
    ASSERT_EQ(r.map.sectors[damaged].wallnum, 2);
    const int32_t first = r.map.sectors[damaged].wallptr;
    for (int32_t k = 0; k < 2; ++k) {
        const WallRecord& w = r.map.walls[first + k];
        EXPECT_EQ(w.x, (40 + k) * R);
        EXPECT_EQ(w.y, 40 * R);
        EXPECT_EQ(w.point2, first + 1 - k);
    }
    EXPECT_EQ(r.ed->tool.currentTool, Tool::Idle);
}

// The shape touches a damaged sector lying in room 5, which is cut, or is ripped out of that
// sector picked as the target: the rip is refused naming it, and the map is as it was before the
// shape was drawn, the drawing given back to go on with.
TEST(RipRefusal, ADamagedSectorItWouldCutRefusesTheRipAndTheShapeGoes) {
    for (const bool target : {false, true}) {
        SCOPED_TRACE(target ? "the damaged sector picked as the target" : "no target");
        Rig r;
        const int32_t damaged = addTwoWallSector(r.map, {R + 100, R + 100}, {R + 500, R + 100});
        const std::string before = r.saved();
        r.ripMode();
        if (target) r.map.booleanTargetSector = damaged;
        for (const IntPoint p : kAcrossFirstRooms) r.press(p.x, p.y);
        r.ed->dispatch.ctrlHeld = 1;
        r.press(kAcrossFirstRooms[0].x, kAcrossFirstRooms[0].y);
        r.ed->dispatch.ctrlHeld = 0;
        EXPECT_EQ(r.status(),
                  std::to_string(kMsgRipSectorDamaged) + ":" + std::to_string(damaged));
        EXPECT_EQ(r.saved(), before);
        EXPECT_EQ(r.ed->tool.currentTool, Tool::DrawPolygon);
        EXPECT_EQ(r.placed(), kAcrossFirstRooms);
    }
}

// The toolbar's rip of a selected room names a damaged neighbour by the number the user knows,
// though the room was moved to the end for the rip; a damaged sector selected as the cutter is
// named itself.
TEST(RipRefusal, TheRipOfARoomNamesTheDamagedSectorByItsOwnNumber) {
    for (const bool cutter : {false, true}) {
        SCOPED_TRACE(cutter ? "the damaged sector ripped" : "room 1 ripped");
        Rig r;
        // Across the side rooms 1 and 2 share.
        const int32_t damaged = addTwoWallSector(r.map, {2 * R - 200, 200}, {2 * R + 200, 200});
        const int32_t ripped = cutter ? damaged : 1;
        r.map.sectorSelected[ripped] = 1;
        r.map.selectedSectorCount = 1;
        const std::string before = r.saved();
        runWhereItsRowWorks(*r.ed, CommandId::UiRipFirstSelectedSector);
        EXPECT_EQ(r.status(),
                  std::to_string(kMsgRipSectorDamaged) + ":" + std::to_string(damaged));
        EXPECT_EQ(r.saved(), before);
    }
}

}  // namespace
}  // namespace korvel::test
