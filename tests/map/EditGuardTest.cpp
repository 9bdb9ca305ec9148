// What the edit bracket's search counts as the command's own: a copy carries what its source
// holds and nothing more, and a transform's thin walls that could not stay thin carry their
// geometry warnings, never a structural error.
#include "map/EditGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "geometry/LoopCopies.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "support/MapTestFixture.h"
#include "support/ThinWallRooms.h"

namespace korvel::test {
namespace {

// Room 0 of a row of two thin-wall rooms selected.
std::unique_ptr<MapModel> thinWallRooms() {
    auto m = std::make_unique<MapModel>();
    buildThinWallRow(m->map, 2);
    m->map.sectorSelected[0] = 1;
    m->map.selectedSectorCount = 1;
    return m;
}

TEST(EditGuard, ACloneCarriesWhatItsSourceHoldsAndNothingMore) {
    struct Case {
        const char* name;
        bool carry;
        std::function<void(MapStore&)> after;  // what else the command does
        bool kept;
    };
    const std::vector<Case> cases = {
        {"a clone that says what it copies", true, [](MapStore&) {}, true},
        {"a clone that does not", false, [](MapStore&) {}, false},
        // The copy's slanted thin wall turned to cross the room's notch wall as well.
        {"a copy with a crossing of its own", true,
         [](MapStore& m) {
             const int32_t copy = m.sectorCount - 1;
             m.walls[m.sectors[copy].wallptr + 12].y = 100;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = thinWallRooms();
        const auto before = std::make_unique<MapStore>(m->map);
        bool kept = false;
        {
            MapEdit edit(m->map, m->undo, m->events, EditUndo::Snapshot);
            if (c.carry) edit.carryFaultsOfSectors(selectedSectorList(m->map));
            ASSERT_TRUE(cloneSelectedSectors(m->map, edit.events()));
            c.after(m->map);
            kept = edit.commit();
        }
        EXPECT_EQ(kept, c.kept);
        if (kept) {
            EXPECT_EQ(m->map.sectorCount, 3);
        } else {
            EXPECT_EQ(contentDifference(*before, m->map), "");
            EXPECT_EQ(m->events.statusNumbers(), std::vector<int32_t>{kMsgEditUndoneBroken});
        }
    }
}

void twoTipsAtOnePoint(MapStore& map) {
    MapBuilder b(map);
    addThinWallsMeetingAtOneTip(b);
}

TEST(EditGuard, ThinWallsCarriedAtTheirTipsExcuseWarningsOnly) {
    auto before = std::make_unique<MapStore>();
    twoTipsAtOnePoint(*before);
    // One tip three units aside: the two thin walls cross.
    auto crossed = std::make_unique<MapStore>(*before);
    crossed->walls[4].x = 997;
    // And a wall there names a twin that does not lead back.
    auto linked = std::make_unique<MapStore>(*crossed);
    linked->walls[4].nextwall = 7;
    linked->walls[4].nextsector = 0;

    const std::vector<IntPoint> tips = {{997, 1000}, {1000, 1000}};
    const std::vector<IntPoint> elsewhere = {{0, 0}};
    struct Case {
        const char* name;
        const MapStore* after;
        const std::vector<IntPoint>* carried;
        bool sound;
        SectorFault fault;
    };
    const Case cases[] = {
        {"crossing, nothing carried", crossed.get(), nullptr, false, SectorFault::Crossing},
        {"crossing carried at the tips", crossed.get(), &tips, true, {}},
        {"crossing, a tip carried elsewhere", crossed.get(), &elsewhere, false,
         SectorFault::Crossing},
        {"a broken link at a carried tip", linked.get(), &tips, false, SectorFault::TwinLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarriedFaults carried;
        if (c.carried != nullptr) carried.thinWallTips = *c.carried;
        const EditVerdict v = judgeEdit(*before, *c.after, carried);
        EXPECT_EQ(v.sound, c.sound);
        if (!c.sound) EXPECT_EQ(v.fault, c.fault);
    }
}

// What an operation tells through the edit's events reaches the commit's search.
TEST(EditGuard, AnEditKeepsTheThinWallsAnOperationCarries) {
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "told" : "not told");
        auto m = std::make_unique<MapModel>();
        twoTipsAtOnePoint(m->map);
        MapEdit edit(m->map, m->undo, m->events, EditUndo::Snapshot);
        m->map.walls[4].x = 997;
        const IntPoint tips[] = {{997, 1000}, {1000, 1000}};
        if (told) edit.events().thinWallsCarried(tips);
        EXPECT_EQ(edit.commit(), told);
    }
}

}  // namespace
}  // namespace korvel::test
