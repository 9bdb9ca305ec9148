/*
 * Checks the PgUp/PgDn command family, which raises and lowers floors, ceilings and sprites, and
 * pages the tile picker, tile zoom, file browser and help lists. A height step is 1024 by default,
 * 128 with Home held, 16 with End held, the repeat count plus one with Shift, and 8192 with Ctrl.
 * A raise makes z smaller. A floor cannot pass its ceiling nor a ceiling its floor, moving away is
 * unlimited, and the sum saturates at INT_MAX. The Ctrl forms on sprites instead put them against
 * the ceiling or the floor, and on list pages the same rows page through lists without leaving
 * them.
 */
#include "commands/HeightCommands.h"

#include <gtest/gtest.h>

#include <climits>

#include "map/Selection.h"
#include "platform/VirtualKeys.h"
#include "support/EditCommandRig.h"
#include "support/MapInvariants.h"
#include "support/RowHandler.h"

namespace korvel {
namespace {

using test::EditCommandRig;

struct Room : EditCommandRig {
    Room() {
        test::MapBuilder b(map);
        b.addRoom(0, 0, 256, 256);
        // The ceiling at -4096 over a floor at 0 gives a room 4096 high.
        map.sectors[0].ceilingz = -4096;
        map.sectors[0].floorz = 0;
        ed->hover.hoveredSector = 0;
    }
};

TEST(HeightCommands, StepsLimitsAndMessagesOnAHoveredSector) {
    struct Case {
        const char* name;
        void (*run)(Editor&);
        int heldKey;
        int32_t repeats;
        uint8_t ceilingView;
        int32_t floorz, ceilingz;  // before
        int32_t wantFloor, wantCeiling;
        int32_t message;
    };
    // Traces: PgUp takes the floor 0 - 1024 = -1024. A floor at -4000 would reach -5024, so it
    // stops at the ceiling, -4096. A ceiling lowered from -512 would reach 512, so it stops at the
    // floor, 0. Shift+PgDn with 4 repeats steps 5, taking -4096 to -4091. INT_MAX - 10 plus 1024
    // saturates at INT_MAX.
    const Case cases[] = {
        {"PgUp", test::rowHandler(CommandId::PreviousListPageOrRaise), 0, 0, 0, 0, -4096, -1024,
         -4096, 13},
        {"PgUp, Home held", test::rowHandler(CommandId::PreviousListPageOrRaise), vk::Home, 0, 0, 0,
         -4096, -128, -4096, 13},
        {"PgUp, End held", test::rowHandler(CommandId::PreviousListPageOrRaise), vk::End, 0, 0, 0,
         -4096, -16, -4096, 13},
        {"a floor stops at its ceiling", test::rowHandler(CommandId::PreviousListPageOrRaise), 0, 0,
         0, -4000, -4096, -4096, -4096, 13},
        {"a lowered ceiling stops at its floor", test::rowHandler(CommandId::NextListPageOrLower),
         0, 0, 1, 0, -512, 0, 0, 14},
        {"a raised ceiling is not limited", test::rowHandler(CommandId::PreviousListPageOrRaise), 0,
         0, 1, 0, -4096, 0, -5120, 14},
        {"a lowered floor is not limited", test::rowHandler(CommandId::NextListPageOrLower), 0, 0,
         0, 0, -4096, 1024, -4096, 13},
        {"Shift+PgUp first press steps 1", test::rowHandler(CommandId::RaiseByKeyRepeat),
         vk::PageUp, 0, 0, 0, -4096, -1, -4096, 13},
        {"Shift+PgUp third repeat steps 3", test::rowHandler(CommandId::RaiseByKeyRepeat),
         vk::PageUp, 2, 0, 0, -4096, -3, -4096, 13},
        {"Shift+PgDn on a ceiling", test::rowHandler(CommandId::LowerByKeyRepeat), vk::PageDown, 4,
         1, 0, -4096, 0, -4091, 14},
        {"Ctrl+PgUp moves a sector side by 8192", test::rowHandler(CommandId::RaiseBy8192), 0, 0, 1,
         0, -4096, 0, -12288, 14},
        {"floor sum saturates", test::rowHandler(CommandId::NextListPageOrLower), 0, 0, 0,
         INT_MAX - 10, -4096, INT_MAX, -4096, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room r;
        r.map.sectors[0].floorz = c.floorz;
        r.map.sectors[0].ceilingz = c.ceilingz;
        r.ed->settings.ceilingView = c.ceilingView;
        // Holds the key with the given repeat count, which the Shift forms read as their step
        // minus one.
        if (c.heldKey) r.holdKey(c.heldKey, c.repeats);
        if (c.heldKey == vk::End) r.holdKey(vk::End);
        c.run(*r.ed);
        EXPECT_EQ(r.map.sectors[0].floorz, c.wantFloor);
        EXPECT_EQ(r.map.sectors[0].ceilingz, c.wantCeiling);
        // The message carries the sector index and the edited side's new height.
        EXPECT_EQ(
            r.ed->app.statusText,
            r.msg(c.message, {"0", std::to_string(c.ceilingView ? c.wantCeiling : c.wantFloor)}));
        // Height steps on a hovered sector give no cue.
        EXPECT_TRUE(r.cues().empty());
    }
}

TEST(HeightCommands, HomeWinsOverEnd) {
    Room r;
    r.holdKey(vk::Home);
    r.holdKey(vk::End);
    test::rowHandler(CommandId::PreviousListPageOrRaise)(*r.ed);
    // With both Home and End held, the step is Home's 128.
    EXPECT_EQ(r.map.sectors[0].floorz, -128);
}

TEST(HeightCommands, ShiftStepsFollowTheRepeatCountAndRestartAfterRelease) {
    Room r;
    int32_t z = 0;
    for (const int32_t repeats : {0, 1, 2}) {
        r.holdKey(vk::PageUp, repeats);
        test::rowHandler(CommandId::RaiseByKeyRepeat)(*r.ed);
        // Repeat counts 0, 1 and 2 step 1, 2 and 3, so z goes -1, -3, -6. After the release the
        // count restarts, and the next step of 1 gives -7.
        z -= repeats + 1;
        EXPECT_EQ(r.map.sectors[0].floorz, z);
    }
    r.releaseKey(vk::PageUp);
    r.holdKey(vk::PageUp, 0);
    test::rowHandler(CommandId::RaiseByKeyRepeat)(*r.ed);
    EXPECT_EQ(r.map.sectors[0].floorz, z - 1);
}

TEST(HeightCommands, SelectedSpritesAndSectorsReportTheStep) {
    Room r;
    test::MapBuilder(r.map).addSprite(10, 10, -100, 0);
    r.selectSprite(0);
    test::rowHandler(CommandId::PreviousListPageOrRaise)(*r.ed);
    // The selected sprite moves -100 - 1024 = -1124, and the message carries the step.
    EXPECT_EQ(r.map.sprites[0].z, -1124);
    EXPECT_EQ(r.ed->app.statusText, r.msg(9, {"1024"}));
    deselectSprites(r.map);
    r.selectSector(0);
    r.ed->settings.ceilingView = 1;
    test::rowHandler(CommandId::LowerBy8192)(*r.ed);
    // The ceiling would reach -4096 + 8192 = 4096, past the floor, so it stops at 0 while the
    // message still reports 8192.
    EXPECT_EQ(r.map.sectors[0].ceilingz, 0);  // stopped at the floor
    EXPECT_EQ(r.ed->app.statusText, r.msg(17, {"8192"}));
}

struct SpriteRoom : EditCommandRig {
    SpriteRoom() {
        test::MapBuilder b(map);
        b.addRoom(0, 0, 1024, 1024);
        map.sectors[0].ceilingz = -65536;
        map.sectors[0].floorz = 0;
        // The gaps to the ceiling at -65536 are 55536, 5536 and 35536.
        for (int32_t z : {-10000, -60000, -30000}) b.addSprite(100, 100, z, 0);
        ed->tiles.tileHeights[1] = 64;
    }
};

TEST(HeightCommands, CtrlFormsPutSpritesAgainstTheirSurfaces) {
    SpriteRoom r;
    for (int32_t k = 0; k < 3; ++k) r.selectSprite(k);
    test::rowHandler(CommandId::RaiseBy8192)(*r.ed);
    // The sprite with the least room above it touches the ceiling; the group keeps its shape.
    EXPECT_EQ(r.map.sprites[0].z, -15536);
    EXPECT_EQ(r.map.sprites[1].z, -65536);
    EXPECT_EQ(r.map.sprites[2].z, -35536);
    EXPECT_EQ(r.ed->app.statusText, r.msg(213));
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
    // Sprite 0 is now nearest the floor, 15536 away, so it reaches 0 and the others move by the
    // same amount.
    test::rowHandler(CommandId::LowerBy8192)(*r.ed);
    EXPECT_EQ(r.map.sprites[0].z, 0);
    EXPECT_EQ(r.ed->app.statusText, r.msg(215));

    SpriteRoom h;
    h.ed->hover.hoveredSprite = 1;
    h.map.sprites[1].yrepeat = 128;
    test::rowHandler(CommandId::RaiseBy8192)(*h.ed);
    EXPECT_EQ(h.map.sprites[1].z, -65536 + 32768);  // the top of the upright sprite at the ceiling
    EXPECT_EQ(h.ed->app.statusText, h.msg(214, {"1"}));
    h.map.sprites[1].cstat = kSpriteCentred;
    test::rowHandler(CommandId::RaiseBy8192)(*h.ed);
    // With kSpriteCentred set, z goes to the ceiling itself.
    EXPECT_EQ(h.map.sprites[1].z, -65536);
    h.map.sprites[1].picnum = 30000;  // outside the tile table: no height
    h.map.sprites[1].cstat = 0;
    test::rowHandler(CommandId::RaiseBy8192)(*h.ed);
    // Without a tile height, z also goes to the ceiling itself.
    EXPECT_EQ(h.map.sprites[1].z, -65536);
    test::rowHandler(CommandId::LowerBy8192)(*h.ed);
    EXPECT_EQ(h.map.sprites[1].z, 0);
    EXPECT_EQ(h.ed->app.statusText, h.msg(216, {"1"}));
}

TEST(HeightCommands, CtrlFormsSkipSpritesOutsideEverySector) {
    SpriteRoom r;
    for (int32_t k = 0; k < 3; ++k) r.selectSprite(k);
    r.map.sprites[1].sectnum = -1;
    test::rowHandler(CommandId::RaiseBy8192)(*r.ed);
    // Gaps are measured only for sprites 0 (55536) and 2 (35536), so the shift is -35536. It also
    // moves the unmeasured sprite 1 to -60000 - 35536.
    EXPECT_EQ(r.map.sprites[2].z, -65536);  // nearest of the measured ones
    EXPECT_EQ(r.map.sprites[1].z, -60000 - 35536);

    // No sprite gives a gap: nothing changes and no snapshot is taken.
    SpriteRoom n;
    for (int32_t k = 0; k < 3; ++k) {
        n.selectSprite(k);
        // Sector -1 and sector 5000 both lie outside the map's sectors, so no sprite gives a gap.
        n.map.sprites[size_t(k)].sectnum = int16_t(k == 0 ? -1 : 5000);
    }
    const auto before = std::make_unique<MapStore>(n.map);
    test::rowHandler(CommandId::RaiseBy8192)(*n.ed);
    test::rowHandler(CommandId::LowerBy8192)(*n.ed);
    n.ed->hover.hoveredSprite = 0;
    test::rowHandler(CommandId::RaiseBy8192)(*n.ed);
    // Neither the selection nor the hover form changes the map content.
    EXPECT_EQ(test::contentDifference(*before, n.map), "");
    EXPECT_TRUE(n.cues().empty());
}

TEST(HeightCommands, ListPagesPageThroughTheirLists) {
    EditCommandRig r;
    TilePickerState& p = r.ed->pages.tilePicker;
    r.ed->app.currentPage = Page::TilePicker;
    p.tilePickerCursor = 50;
    test::rowHandler(CommandId::PreviousListPageOrRaise)(*r.ed);
    // PgUp from 50 clamps at 0, and PgDn from 15300 clamps at 15359, the last slot here.
    EXPECT_EQ(p.tilePickerCursor, 0);
    p.tilePickerCursor = 15300;
    test::rowHandler(CommandId::NextListPageOrLower)(*r.ed);
    EXPECT_EQ(p.tilePickerCursor, 15359);
    r.ed->settings.smallImages = 1;
    p.tilePickerCursor = 1000;
    test::rowHandler(CommandId::RaiseByKeyRepeat)(*r.ed);
    // With small images, the Shift form moves the cursor back from 1000 to 664.
    EXPECT_EQ(p.tilePickerCursor, 664);

    r.ed->app.currentPage = Page::TileZoom;
    std::vector<int32_t>& list = r.ed->tileCatalog.tileList;
    // -1 marks empty slots, so the zoom list ends after its two entries.
    std::fill(list.begin(), list.end(), -1);
    list[0] = 7;
    list[1] = 9;
    p.tilePickerCursor = 0;
    test::rowHandler(CommandId::NextListPageOrLower)(*r.ed);
    EXPECT_EQ(p.tilePickerCursor, 1);
    EXPECT_EQ(r.cues(), std::vector<std::string>{"command"});
    test::rowHandler(CommandId::NextListPageOrLower)(*r.ed);  // the list ends
    EXPECT_EQ(p.tilePickerCursor, 1);
    EXPECT_TRUE(r.cues().empty());
    p.tilePickerCursor = 15360;  // past the list: read nothing beyond it
    test::rowHandler(CommandId::NextListPageOrLower)(*r.ed);
    EXPECT_EQ(p.tilePickerCursor, 15360);
    p.tilePickerShowAll = 1;
    p.tilePickerCursor = 15359;
    test::rowHandler(CommandId::NextListPageOrLower)(*r.ed);
    // With show-all, the cursor stays at 15359 going down and steps back one to 15358 going up.
    EXPECT_EQ(p.tilePickerCursor, 15359);
    test::rowHandler(CommandId::PreviousListPageOrRaise)(*r.ed);
    EXPECT_EQ(p.tilePickerCursor, 15358);

    r.ed->app.currentPage = Page::FileBrowser;
    FileBrowserState& b = r.ed->pages.fileBrowser;
    b.browserFocus = 1;
    b.browserFileCount = 100;
    b.browserFileCursor = 10;
    b.browserFileTop = 5;
    test::rowHandler(CommandId::NextListPageOrLower)(*r.ed);
    // A page moves the cursor 32 rows, from 10 to 42, and the top follows to 42 - 31 = 11 so the
    // cursor stays on the last shown row.
    EXPECT_EQ(b.browserFileCursor, 42);
    EXPECT_EQ(b.browserFileTop, 11);
    test::rowHandler(CommandId::NextListPageOrLower)(*r.ed);
    test::rowHandler(CommandId::NextListPageOrLower)(*r.ed);
    // Two more pages would reach 106, so the cursor stops at the last file, 99, with the top at
    // 68.
    EXPECT_EQ(b.browserFileCursor, 99);
    EXPECT_EQ(b.browserFileTop, 68);
    b.browserFileCursor = 70;
    test::rowHandler(CommandId::PreviousListPageOrRaise)(*r.ed);
    // PgUp from 70 moves the cursor 32 rows up to 38, and the top moves to the cursor.
    EXPECT_EQ(b.browserFileCursor, 38);
    EXPECT_EQ(b.browserFileTop, 38);
    test::rowHandler(CommandId::RaiseByKeyRepeat)(*r.ed);  // no Shift form on the browser
    EXPECT_EQ(b.browserFileCursor, 38);

    int pageChanges = 0;
    r.ed->calls.onPageChanged = [&](Editor&) { ++pageChanges; };
    r.ed->app.currentPage = Page::HelpViewer;
    r.ed->help.documentPage = 0;
    test::rowHandler(CommandId::PreviousListPageOrRaise)(*r.ed);
    // On help page 0, PgUp has nowhere to go, so onPageChanged is not called.
    EXPECT_EQ(pageChanges, 0);
    test::rowHandler(CommandId::NextListPageOrLower)(*r.ed);
    EXPECT_EQ(r.ed->help.documentPage, 1);
    EXPECT_EQ(pageChanges, 1);
}

}  // namespace
}  // namespace korvel
