#include "map/MapEdit.h"

#include <gtest/gtest.h>

#include <functional>

#include "geometry/SectorDeletion.h"
#include "support/MapTestFixture.h"

namespace korvel::test {
namespace {

class OperationEditTest : public MapTest {
protected:
    void SetUp() override {
        build.addGrid(0, 0, 3, 2, 128);
        build.addSprite(10, 10, 0, 0);
        build.addSprite(300, 10, 1, 0);
        build.link();
        map.sectorSelected[1] = 1;
        map.wallIgnored[4] = 2;
        // Entries a script may leave beyond the counts: kept as they are.
        map.spriteSelected[900] = 1;
        map.wallPassMark[20000] = 3;
        map.wallSector[32767] = 5;
    }
};

// Whatever an operation did before it was refused, restoring gives back every table and value
// byte for byte, however far past the old counts it wrote.
TEST_F(OperationEditTest, RestoreUndoesEveryChangeByteForByte) {
    struct Case {
        const char* what;
        std::function<void(MapStore&)> change;
    } const cases[] = {
        {"walls appended past the count",
         [](MapStore& s) {
             noteRecordExtent(s);
             s.wallCount += 40;
             for (int32_t w = s.wallCount - 40; w < s.wallCount; ++w) s.walls[w].x = w;
             noteRecordExtent(s);
         }},
        {"records and flags edited below the count",
         [](MapStore& s) {
             s.sectors[0].floorz = 1234;
             s.walls[3].point2 = 0;
             s.sprites[1].picnum = 77;
             s.vertexSelected[2] = 1;
             s.sectorIgnored[1] = 1;
         }},
        {"a sector deleted", [this](MapStore& s) { deleteSector(s, m.events, 1); }},
        {"marks and derived entries written at the end of the tables",
         [](MapStore& s) {
             s.wallPassMark[32767] = 1;
             s.spriteStackCount[16383] = 2;
             s.spriteSelected[900] = 0;
             s.wallSector[32767] = 0;
         }},
        {"counts and single values",
         [](MapStore& s) {
             noteRecordExtent(s);
             s.spriteCount = 0;
             s.startX = -9;
             s.lightSpriteCount = 3;
             s.lightSprites[2] = 1;
             s.booleanTargetSector = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MapStore before = map;
        MapEdit inner(map, m.events);
        c.change(map);
        ASSERT_NE(contentDifference(map, before), "") << "the case changes nothing";
        inner.rollback();
        EXPECT_EQ(contentDifference(map, before), "");
    }
}

// A store whose records fill the whole capacity (its extent says so) is kept whole.
TEST_F(OperationEditTest, AStoreWithUnknownTailsIsKeptWhole) {
    markAllRecordsUsed(map);
    map.walls[30000].x = 5;
    map.sprites[16383].z = -1;
    const MapStore before = map;
    {
        // Ended without a commit: rolled back.
        MapEdit inner(map, m.events);
        map.walls[30000].x = 0;
        map.sprites[16383].z = 0;
    }
    EXPECT_EQ(contentDifference(map, before), "");
}

// Kept, an edit inside an operation leaves the change as it is and marks, snapshots and searches
// nothing (the command's edit around it does), even when the change breaks a sector.
TEST_F(OperationEditTest, ACommittedOneKeepsTheChangeAndMarksNothing) {
    map.mapModified = MapModifiedState::Unmodified;
    const UndoState undoBefore = map.undoState;
    {
        MapEdit inner(map, m.events);
        map.walls[0].x = map.walls[1].x;  // a zero-length wall
        map.walls[0].y = map.walls[1].y;
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(map.walls[0].x, map.walls[1].x);
    EXPECT_EQ(map.mapModified, MapModifiedState::Unmodified);
    EXPECT_EQ(map.undoState, undoBefore);
}

// A change of marks: rolled back, the selection and the working tables are as they were; kept, the
// map is neither marked modified nor given an undo step.
TEST_F(OperationEditTest, AChangeOfMarksRollsBackItsMarksAndKeepsNoStep) {
    UndoSnapshot undo;
    map.mapModified = MapModifiedState::Unmodified;
    const MapStore before = map;
    {
        MapEdit marks(map, undo, m.events, EditUndo::MarksOnly);
        map.sectorSelected[0] = 1;
        map.wallSelected[3] = 1;
        map.movedWallCount = 7;
        map.wallMoveState[2] = 1;
    }
    EXPECT_EQ(contentDifference(map, before), "");
    {
        MapEdit marks(map, undo, m.events, EditUndo::MarksOnly);
        map.spriteSelected[0] = 1;
        EXPECT_TRUE(marks.commit());
    }
    EXPECT_EQ(map.spriteSelected[0], 1);
    EXPECT_EQ(map.mapModified, MapModifiedState::Unmodified);
    EXPECT_EQ(map.undoState, before.undoState);
    EXPECT_FALSE(undo.editOpen);
}

}  // namespace
}  // namespace korvel::test
