/*
 * Tests the value prompts that commands open for sectors, walls and sprites on a small two-room
 * map. Each case sets a selection, a hovered index or a side-view subject, triggers a command
 * through runCommand or its row handler, then checks the prompt's kind, prefilled text, sign flag,
 * target indices and caption. Because numberedMessages renders every message as
 * "<number>:<argument>", captions and status lines are compared by their number prefix.
 * resetPrompt runs before each case so that no open prompt or help list carries over. The file
 * also covers the help lists opened for some sprites, and what the sector-lotag command does on
 * the side view and on the tile pages.
 */
#include "commands/PromptCommands.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "editor/Editor.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "support/NumberedMessages.h"
#include "support/RowHandler.h"

namespace korvel::test {
namespace {

// Two rooms, a sprite in each; messages read "<number>:<argument>".
struct PromptRig : EditorRig {
    // Rooms span x 0..256 and 512..768. The fourth argument of addSprite is the room, so sprite 0
    // is in sector 0 and sprite 1 is in sector 1.
    PromptRig() : EditorRig("", false) {
        ed->langs = numberedMessages();
        MapBuilder b(mapOf(ed->doc));
        b.addRoom(0, 0, 256, 256);
        b.addRoom(512, 0, 768, 256);
        b.addSprite(64, 64, 0, 0);
        b.addSprite(600, 64, 0, 1);
        // Several prompt commands act differently by page, so every test starts from the plan view
        // unless a case changes it.
        ed->app.currentPage = Page::PlanView;
    }
    const ValuePromptState& prompt() const { return ed->prompt; }
    // Setting helpPopupStep to -1 lets the tests tell "no help list opened" (-1) apart from a list
    // opened at step 0.
    void resetPrompt() {
        clearPrompt(*ed);
        ed->app.helpPopupStep = -1;
    }
};

// With two sectors selected, the prompt takes its text from the first selected sector. The text is
// "5" from sector 0, not "7" from sector 1, and the target is the whole selection.
TEST(PromptCommands, SectorPromptsShowTheFirstSelectedOrTheHovered) {
    PromptRig r;
    Editor& ed = *r.ed;
    MapStore& map = mapOf(ed.doc);
    map.sectors[0].lotag = 5;
    map.sectors[1].lotag = 7;
    map.sectorSelected[0] = map.sectorSelected[1] = 1;
    map.selectedSectorCount = 2;
    runCommand(ed, CommandId::PromptSectorLotag);
    EXPECT_EQ(r.prompt().promptKind, int32_t(ValuePromptKind::SectorLotag));
    EXPECT_EQ(r.prompt().promptInput, "5");
    EXPECT_EQ(r.prompt().targetSector, kWholeSelection);
    EXPECT_EQ(r.prompt().promptText, "175:");
    EXPECT_EQ(ed.app.helpPopupStep, 0);
    EXPECT_EQ(ed.app.helpTopic, 1);
    // The snapshot is taken when the prompt opens, so the value typed later can be rolled back.
    EXPECT_EQ(map.undoState, UndoState::Snapshot);

    r.resetPrompt();  // before the map is changed by hand, which the prompt's rollback would undo
    map.sectorSelected[0] = map.sectorSelected[1] = 0;
    map.selectedSectorCount = 0;
    // int16_t(40000) is stored as -25536, yet the prompt shows "40000", so hitag is shown as an
    // unsigned 16-bit value.
    map.sectors[1].hitag = int16_t(40000);
    // A shade of -12 is shown as the digits "12" with promptNegative set, so the sign is kept
    // apart from the text.
    map.sectors[1].floorshade = -12;
    // ceilingpal 200 is read only when ceilingView is 1. The floor palette case shows "0".
    map.sectors[1].ceilingpal = 200;
    map.sectors[1].visibility = 250;
    ed.hover.hoveredSector = 1;
    const struct {
        void (*key)(Editor&);
        uint8_t ceiling;
        ValuePromptKind kind;
        const char* text;
        uint8_t negative;
        int32_t caption;
    } cases[] = {
        {test::rowHandler(CommandId::PromptSectorHitag), 0, ValuePromptKind::SectorHitag, "40000",
         0, 174},
        {test::rowHandler(CommandId::PromptSectorShade), 0, ValuePromptKind::SectorFloorShade, "12",
         1, 75},
        {test::rowHandler(CommandId::PromptSectorShade), 1, ValuePromptKind::SectorCeilingShade,
         "0", 0, 76},
        {test::rowHandler(CommandId::PromptSectorPalette), 1, ValuePromptKind::SectorCeilingPal,
         "200", 0, 171},
        {test::rowHandler(CommandId::PromptSectorPalette), 0, ValuePromptKind::SectorFloorPal, "0",
         0, 172},
        {test::rowHandler(CommandId::PromptVisibility), 0, ValuePromptKind::SectorVisibility, "250",
         0, 72},
    };
    // Nothing is selected here, so every case targets the hovered sector 1.
    for (const auto& c : cases) {
        r.resetPrompt();
        // ceilingView chooses between the floor and ceiling field for the shade and palette
        // commands, as the paired cases show.
        ed.settings.ceilingView = c.ceiling;
        c.key(ed);
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(r.prompt().promptKind, int32_t(c.kind));
        EXPECT_EQ(r.prompt().promptInput, c.text);
        EXPECT_EQ(r.prompt().promptNegative, c.negative);
        EXPECT_EQ(r.prompt().targetSector, 1);
        EXPECT_EQ(r.prompt().targetWall, -1) << "other targets stay";
        // Only the caption number and colon are compared, because an argument may follow the
        // colon.
        EXPECT_EQ(r.prompt().promptText.substr(0, std::to_string(c.caption).size() + 1),
                  std::to_string(c.caption) + ":");
        // Unlike the lotag prompt at the top, these kinds leave the help list unopened.
        EXPECT_EQ(ed.app.helpPopupStep, -1);
    }

    // Nothing hovered, nothing selected: no prompt. Shift+S and Shift+V only on the plan view.
    r.resetPrompt();
    ed.hover.hoveredSector = -1;
    test::rowHandler(CommandId::PromptSectorHitag)(ed);
    EXPECT_EQ(r.prompt().promptKind, 0);
    // Sector 99 is past the two sectors, so it is refused as if nothing were hovered.
    ed.hover.hoveredSector = 99;
    test::rowHandler(CommandId::PromptSectorHitag)(ed);
    EXPECT_EQ(r.prompt().promptKind, 0) << "a hovered index past the sectors";
    ed.hover.hoveredSector = 1;
    ed.app.currentPage = Page::SideView;
    // These two go through runWhereItsRowWorks on the side view and leave no prompt. The palette
    // handler, called directly, still opens one there.
    test::runWhereItsRowWorks(ed, CommandId::PromptSectorShade);
    test::runWhereItsRowWorks(ed, CommandId::PromptVisibility);
    EXPECT_EQ(r.prompt().promptKind, 0);
    test::rowHandler(CommandId::PromptSectorPalette)(ed);
    EXPECT_NE(r.prompt().promptKind, 0);
}

// The same prompt command picks its target and caption from where the subject comes from: a
// selected sprite or wall, a hovered sprite or wall, or the side view's wall.
TEST(PromptCommands, ObjectPromptsBySource) {
    PromptRig r;
    Editor& ed = *r.ed;
    MapStore& map = mapOf(ed.doc);
    // Sprite 1 has shade -12, so its prompt reads "12" with the negative flag set.
    map.sprites[1].shade = -12;
    map.sprites[1].lotag = 3;
    map.walls[5].pal = 9;
    map.walls[5].hitag = 11;
    enum Source { SelSprite, SelWall, HovSprite, HovWall, SideWall };
    const struct {
        Source source;
        void (*key)(Editor&);
        ValuePromptKind kind;
        int32_t caption;
        const char* text;
        uint8_t negative;
    } cases[] = {
        {SelSprite, test::rowHandler(CommandId::PromptShade), ValuePromptKind::SpriteShade, 209,
         "12", 1},
        {SelSprite, test::rowHandler(CommandId::PromptLotag), ValuePromptKind::SpriteLotag, 198,
         "3", 0},
        {SelWall, test::rowHandler(CommandId::PromptPalette), ValuePromptKind::WallPal, 191, "9",
         0},
        {SelWall, test::rowHandler(CommandId::PromptHitag), ValuePromptKind::WallHitag, 195, "11",
         0},
        {HovSprite, test::rowHandler(CommandId::PromptHitag), ValuePromptKind::SpriteHitag, 196,
         "0", 0},
        {HovSprite, test::rowHandler(CommandId::PromptPalette), ValuePromptKind::SpritePal, 192,
         "0", 0},
        {HovWall, test::rowHandler(CommandId::PromptLotag), ValuePromptKind::WallLotag, 201, "0",
         0},
        {HovWall, test::rowHandler(CommandId::PromptShade), ValuePromptKind::WallShade, 212, "0",
         0},
        {SideWall, test::rowHandler(CommandId::PromptPalette), ValuePromptKind::WallPal, 193, "9",
         0},
        {SideWall, test::rowHandler(CommandId::PromptHitag), ValuePromptKind::WallHitag, 197, "11",
         0},
    };
    // Each pass clears all selection flags, counts and hovers, so only the case's own source can
    // supply the target.
    for (const auto& c : cases) {
        r.resetPrompt();
        std::fill(map.spriteSelected.begin(), map.spriteSelected.end(), 0);
        std::fill(map.wallSelected.begin(), map.wallSelected.end(), 0);
        map.selectedSpriteCount = map.selectedWallCount = 0;
        ed.hover.hoveredSprite = ed.hover.hoveredWall = -1;
        ed.app.currentPage = Page::PlanView;
        // Selection sources expect kWholeSelection. The other sources overwrite target with the
        // index they set.
        int32_t target = kWholeSelection;
        switch (c.source) {
            case SelSprite:
                map.spriteSelected[1] = 1;
                map.selectedSpriteCount = 1;
                break;
            case SelWall:
                map.wallSelected[5] = 1;
                map.selectedWallCount = 1;
                break;
            case HovSprite:
                // Wall 2 is also hovered here, yet the sprite wins: the sprite prompt opens and
                // targetWall stays -1.
                ed.hover.hoveredSprite = target = 0;
                ed.hover.hoveredWall = 2;
                break;
            case HovWall:
                ed.hover.hoveredWall = target = 2;
                break;
            // The side view's wall gives the same kinds as a selected wall, but captions 193 and
            // 197 instead of 191 and 195.
            case SideWall:
                ed.app.currentPage = Page::SideView;
                ed.view.sideViewSubjectKind = SideViewSubjectKind::Wall;
                ed.view.sideViewSubject = target = 5;
                break;
        }
        c.key(ed);
        SCOPED_TRACE(testing::Message() << c.source << " kind " << int(c.kind));
        EXPECT_EQ(r.prompt().promptKind, int32_t(c.kind));
        EXPECT_EQ(r.prompt().promptInput, c.text);
        EXPECT_EQ(r.prompt().promptNegative, c.negative);
        const bool sprite = c.source == SelSprite || c.source == HovSprite;
        EXPECT_EQ(sprite ? r.prompt().targetSprite : r.prompt().targetWall, target);
        // Whichever kind of target is chosen, the other kind's target stays -1.
        EXPECT_EQ(sprite ? r.prompt().targetWall : r.prompt().targetSprite, -1);
        const std::string caption = std::to_string(c.caption) + ":";
        EXPECT_EQ(r.prompt().promptText.substr(0, caption.size()), caption);
    }
    // The side view's wall is used only when it exists.
    r.resetPrompt();
    // The page is still the side view from the last case. Subject 100000 is not a wall, so no
    // prompt opens.
    ed.view.sideViewSubject = 100000;
    test::rowHandler(CommandId::PromptLotag)(ed);
    EXPECT_EQ(r.prompt().promptKind, 0);
}

// Lotag and hitag prompts on some sprites also open a help list whose topic depends on the
// sprite's picnum. The palette prompt and sprites over walls open none.
TEST(PromptCommands, TagListsOfEffectorsAndSounds) {
    PromptRig r;
    Editor& ed = *r.ed;
    MapStore& map = mapOf(ed.doc);
    // Sprite 0 has picnum 1 and opens topic 0 for lotag only. Sprite 1 has picnum 5 and opens
    // topic 23 for both tags.
    map.sprites[0].picnum = 1;
    map.sprites[1].picnum = 5;
    map.sprites[1].lotag = 4;
    const struct {
        int32_t sprite;
        void (*key)(Editor&);
        int32_t step, topic;
    } cases[] = {{0, test::rowHandler(CommandId::PromptLotag), 0, 0},
                 {0, test::rowHandler(CommandId::PromptHitag), -1, -7},
                 {1, test::rowHandler(CommandId::PromptLotag), 0, 23},
                 {1, test::rowHandler(CommandId::PromptHitag), 0, 23},
                 {1, test::rowHandler(CommandId::PromptPalette), -1, -7}};
    for (const auto& c : cases) {
        r.resetPrompt();
        // helpTopic is preset to -7, so a case that opens no list can be seen leaving it
        // untouched.
        ed.app.helpTopic = -7;
        // Sprite 1's lotag is 4, so topic 23 is expected to mark entry 4 of soundUsage. The entry
        // is reset to 0 to make that mark visible.
        ed.tileCatalog.soundUsage[4] = 0;
        ed.hover.hoveredSprite = c.sprite;
        c.key(ed);
        EXPECT_EQ(ed.app.helpPopupStep, c.step) << c.sprite;
        EXPECT_EQ(ed.app.helpTopic, c.topic) << c.sprite;
        if (c.topic == 23) EXPECT_EQ(ed.tileCatalog.soundUsage[4], 1);
    }
    // Over a wall no list opens.
    r.resetPrompt();
    // Only a wall is hovered, so the lotag prompt opens no list.
    ed.hover.hoveredSprite = -1;
    ed.hover.hoveredWall = 1;
    test::rowHandler(CommandId::PromptLotag)(ed);
    EXPECT_EQ(ed.app.helpPopupStep, -1);
}

// On the side view with a wall subject, the sector-lotag command opens no prompt. Instead it
// cycles wall 3's cstat through three states, keeping bit 0 and reporting a message for each.
TEST(PromptCommands, TOutsideThePlanView) {
    PromptRig r;
    Editor& ed = *r.ed;
    ed.app.currentPage = Page::SideView;
    ed.view.sideViewSubjectKind = SideViewSubjectKind::Wall;
    ed.view.sideViewSubject = 3;
    mapOf(ed.doc).walls[3].cstat = 1;
    const struct {
        uint16_t bits;
        const char* message;
    } steps[] = {{1 | 128, "177:"}, {1 | 640, "178:"}, {1, "179:"}, {1 | 128, "177:"}};
    for (const auto& s : steps) {
        runCommand(ed, CommandId::PromptSectorLotag);
        EXPECT_EQ(mapOf(ed.doc).walls[3].cstat, s.bits);
        EXPECT_EQ(ed.app.statusText.substr(0, 4), s.message);
        EXPECT_EQ(ed.prompt.promptKind, 0);
    }
    EXPECT_NE(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
    // Only bit 9 set counts as neither.
    mapOf(ed.doc).walls[3].cstat = 512;
    runCommand(ed, CommandId::PromptSectorLotag);
    EXPECT_EQ(mapOf(ed.doc).walls[3].cstat, 128);

    // On the tile picker and tile zoom the same command sets tileThumbMode from 0 to 1 with
    // message 181. A second press reports 180.
    for (const Page p : {Page::TilePicker, Page::TileZoom}) {
        ed.app.currentPage = p;
        ed.pages.tilePicker.tileThumbMode = 0;
        runCommand(ed, CommandId::PromptSectorLotag);
        EXPECT_EQ(ed.pages.tilePicker.tileThumbMode, 1);
        EXPECT_EQ(ed.app.statusText, "181:");
        runCommand(ed, CommandId::PromptSectorLotag);
        EXPECT_EQ(ed.app.statusText, "180:");
    }
}

}  // namespace
}  // namespace korvel::test
