// The report and statistics pages end to end: a damaged map opened from the command line, the
// pages entered with their keys, whole frames of the loop, the results read off the presented
// frames and the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "map/MapFile.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "ui/Languages.h"

namespace korvel {
namespace {

constexpr int kCtrl = 17, kAlt = 18;

// Two rooms sharing a wall; the first room's floor lies above its ceiling and one of its walls
// claims a twin that does not exist. The start names the first room but lies outside it.
std::string damagedMap() {
    auto map = std::make_unique<MapStore>();
    test::MapBuilder b(*map);
    b.addRoom(0, 0, 256, 256);
    b.addRoom(256, 0, 512, 256);
    b.link();
    map->sectors[0].floorz = -40000;
    map->walls[0].nextwall = 3000;
    map->walls[0].nextsector = 1;
    map->startX = map->startY = -64;
    map->startSector = 0;
    return serializeMap(*map);
}

struct PagesRig {
    PagesRig() { rig.start("\"" + rig.dir.write("DAMAGED.MAP", damagedMap()) + "\""); }
    void frame() { rig.frame(); }
    void chord(int key) {
        for (int k : {kCtrl, kAlt, key}) rig.platform->setKeyDown(k, true);
        frame();
        for (int k : {kCtrl, kAlt, key}) rig.platform->setKeyDown(k, false);
    }
    void click(int32_t x, int32_t y) { rig.click(x, y); }
    uint8_t pixel(int32_t x, int32_t y) const {
        return rig.platform->lastFrame()[size_t(y) * 800 + size_t(x)];
    }
    test::EditorRig rig;
};

TEST(ReportPages, CtrlAltPChecksTheMapAndShowsTheNumberedEntries) {
    PagesRig r;
    Editor& ed = *r.rig.ed;
    ASSERT_EQ(mapOf(ed.doc).sectorCount, 2);
    auto before = std::make_unique<MapStore>(mapOf(ed.doc));

    r.chord('P');
    EXPECT_EQ(ed.app.currentPage, Page::ProblemList);
    EXPECT_EQ(ed.app.deferredAction, DeferredAction::CheckMap);
    EXPECT_EQ(ed.cursor.cursorShape, CursorShape::Busy);

    r.frame();  // runs the check, draws the list into the background
    EXPECT_EQ(ed.app.deferredAction, DeferredAction::None);
    ASSERT_GT(ed.messages.problemCount, 2);
    // The errors come first: without tiles, sector 0's floor and ceiling have no picture; the
    // missing twin is among them. Then the warnings in the check's order: the start position
    // outside its sector, then sector 0's floor above its ceiling.
    const auto& list = ed.messages.problemList;
    EXPECT_EQ(list[0].checkCode, 14);
    EXPECT_EQ(list[1].checkCode, 15);
    int32_t firstWarning = -1;
    bool missingTwin = false;
    for (int32_t i = 0; i < ed.messages.problemCount; ++i) {
        const bool error = (list[size_t(i)].kind & 4) != 0;
        if (!error && firstWarning < 0) firstWarning = i;
        if (error) EXPECT_LT(firstWarning, 0) << "an error after a warning at " << i;
        missingTwin |= error && list[size_t(i)].checkCode == 18;
    }
    EXPECT_TRUE(missingTwin);
    ASSERT_GT(firstWarning, 0);
    EXPECT_EQ(list[size_t(firstWarning)].checkCode, 6);
    EXPECT_EQ(list[size_t(firstWarning) + 1].objectNumber, 0);
    EXPECT_EQ(list[size_t(firstWarning) + 1].checkCode, 7);
    EXPECT_EQ(ed.bootLogState.progressShown, 0);
    EXPECT_EQ(
        std::memcmp(mapOf(ed.doc).walls.data(), before->walls.data(), sizeof(WallRecord) * 16), 0);
    EXPECT_EQ(
        std::memcmp(mapOf(ed.doc).sectors.data(), before->sectors.data(), sizeof(SectorRecord) * 2),
        0);

    r.frame();  // shows it
    // The bands of entries 1 and 2 alternate their colours; entry 1's icon stands at column 8.
    EXPECT_EQ(r.pixel(700, 553), 87);
    int32_t secondBandTop = 0;
    for (int32_t y = 553; y > 400 && !secondBandTop; --y)
        if (r.pixel(700, y) == 88) secondBandTop = y;
    ASSERT_GT(secondBandTop, 0);
    int32_t iconPixels = 0;
    for (int32_t x = 8; x <= 19; ++x)
        for (int32_t y = 541; y <= 552; ++y) iconPixels += r.pixel(x, y) != 87;
    EXPECT_GT(iconPixels, 0);
}

TEST(ReportPages, CtrlAltSShowsTheStatisticsWithBarsAndPie) {
    PagesRig r;
    Editor& ed = *r.rig.ed;
    r.chord('S');
    EXPECT_EQ(ed.app.currentPage, Page::Statistics);
    EXPECT_EQ(ed.app.deferredAction, DeferredAction::ComputeStatistics);
    r.frame();
    EXPECT_EQ(ed.pages.problemList.statistics.statLoopCount, 2);
    EXPECT_EQ(ed.pages.problemList.statistics.statMapFileSize, 8 * 32 + 2 * 40 + 26);
    r.frame();
    // The first cell of the wall bar is lit (8 walls), the second not; the sector bar likewise.
    EXPECT_NE(r.pixel(263 + 3, 526 + 3), r.pixel(263 + 8 + 3, 526 + 3));
    EXPECT_NE(r.pixel(263 + 3, 538 + 3), r.pixel(263 + 8 + 3, 538 + 3));
    // The pie's rim edge stands left of its centre; its top face is shaded from one of its two
    // colours (120, 216) plus 6 to 10.
    EXPECT_EQ(r.pixel(335, 216), 0);
    const uint8_t top = r.pixel(380, 226);
    EXPECT_TRUE((top >= 126 && top <= 130) || (top >= 222 && top <= 226)) << int(top);
    // The counts in colour 152 stand a blank right of their labels, the longest of which is
    // "Sprites (of 16384)": no count runs into its label.
    const int32_t labelEnd = 8 + 8 * int32_t(getMessage(946, ed.langs).size());
    for (const int32_t row : {512, 524, 536}) {
        int32_t first = 800;
        for (int32_t x = 0; x < 260; ++x)
            for (int32_t y = row; y < row + 11; ++y)
                if (r.pixel(x, y) == 152) first = std::min(first, x);
        EXPECT_LT(first, 260) << "a count on row " << row;
        EXPECT_GE(first, labelEnd + 8) << "row " << row;
    }
}

TEST(ReportPages, AClickedEntrySelectsItsObjectAndGlidesToIt) {
    PagesRig r;
    Editor& ed = *r.rig.ed;
    r.chord('P');
    EXPECT_EQ(ed.cursor.cursorShape, CursorShape::Busy);
    r.frame();
    EXPECT_NE(ed.cursor.cursorShape, CursorShape::Busy) << "busy for one frame only";
    // The entry about wall 0's missing twin, found down the list as the page stacks its entries:
    // each takes 12 rows per line and 4 more, from row 554 down.
    int64_t top = 554, y = -1;
    const MessageLists& ml = ed.messages;
    for (int32_t i = 0; i < ml.problemCount && y < 0; ++i) {
        const auto lines = int64_t(std::max<size_t>(ml.problemList[size_t(i)].lines.size(), 1));
        const int64_t bottom = top - 12 * lines - 3;
        if (ml.problemList[size_t(i)].checkCode == 18 && ml.problemList[size_t(i)].kind % 4 == 1)
            y = (top + bottom) / 2;
        top = bottom - 1;
    }
    ASSERT_GT(y, 200);
    const int32_t wall = 0;
    r.click(300, int32_t(y));
    EXPECT_EQ(ed.app.currentPage, Page::PlanView);
    EXPECT_EQ(mapOf(ed.doc).wallSelected[wall], 1);
    EXPECT_EQ(mapOf(ed.doc).selectedWallCount, 1);
    EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
    for (int32_t f = 0; f < 40; ++f) r.frame();
    const WallRecord& w = mapOf(ed.doc).walls[wall];
    const WallRecord& next = mapOf(ed.doc).walls[size_t(w.point2)];
    EXPECT_FLOAT_EQ(ed.view.viewOriginX, -float((w.x + next.x) / 2));
    EXPECT_FLOAT_EQ(ed.view.viewOriginY, float((w.y + next.y) / 2));
}

}  // namespace
}  // namespace korvel
