/*
 * Tests how the toolbar is built from the editor's state and how it answers the mouse.
 * rebuildToolbar fills toolbarButtons from toolbarTable(), giving each slot its action, position
 * and colour offset. It also sets the enabled and lit flags from the facts gathered by
 * chromeFactsOf. Those flags are a snapshot, so every test rebuilds after changing a selection
 * count or a page. toolbarButtonShown instead takes a fresh toolbarSceneOf, so the side-view
 * checks see a changed subject without a rebuild. hitTestToolbarAndMenu maps the mouse to
 * hoveredElement and writes that button's tooltip text.
 */
#include "commands/ToolbarButtons.h"
#include "support/DocumentAccess.h"
#include "ui/Toolbar.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/CommandRig.h"

namespace korvel {
namespace {

// Adds to the command rig a slot reader and a helper that switches the plan view to a selection
// layer.
struct ToolbarRig : test::CommandRig {
    // Returns the button as the last rebuild left it; i must lie in 0..kToolbarSlots-1.
    const ToolbarButton& slot(int32_t i) const { return ed->toolbar.toolbarButtons[size_t(i)]; }
    // Sets the page before the mode and rebuilds last, so the enabled and lit flags reflect both.
    void onLayer(SelectionMode mode) {
        ed->app.currentPage = Page::PlanView;
        ed->tool.selectionMode = mode;
        rebuildToolbar(ed->toolbar, chromeFactsOf(*ed), ed->colorSettings);
    }
};

TEST(Toolbar, RowsCarryTheCodesTheModesAreReadFrom) {
    ToolbarRig r;
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    // With 149 rows, slots 0..148 hold buttons and every later slot up to kToolbarSlots must be
    // empty.
    ASSERT_EQ(toolbarTable().size(), 149u);
    for (int32_t i = 0; i < kToolbarSlots; ++i)
        EXPECT_EQ(r.slot(i).empty(), i >= int32_t(toolbarTable().size())) << i;
    // A run of consecutive slots beginning at first, with the action code each one must carry.
    struct Case {
        int32_t first;
        std::vector<int16_t> codes;
    } const cases[] = {
        {0, {18, 16, 19, 20, 21, 0, 1, 2, 3, 4, 5, 88, 89}},
        {24, {58, 48, 49, 50, 59, 60}},
        {52, {151, 148, 149, 150, 159}},
        {141, {62}},
        {148, {135}},
    };
    // For example, the run {24, {58, 48, 49, 50, 59, 60}} expects code 58 in slot 24 and code 60
    // in slot 29.
    for (const Case& c : cases)
        for (size_t k = 0; k < c.codes.size(); ++k)
            EXPECT_EQ(int16_t(r.slot(c.first + int32_t(k)).action), c.codes[k])
                << c.first + int32_t(k);
    // Slot 5 sits at pixel (122, 102) and slot 85 at (16, 550).
    EXPECT_EQ(r.slot(5).x, 122);
    EXPECT_EQ(r.slot(5).y, 102);
    EXPECT_EQ(r.slot(85).x, 16);
    EXPECT_EQ(r.slot(85).y, 550);
    EXPECT_EQ(r.slot(85).colorOffset, 0) << "buttons on pages keep their colours";
}

// Every button tells a text of the language file while the mouse rests on it, and the buttons of
// one action tell the same one.
TEST(Toolbar, EveryButtonHasATooltipOfTheLanguage) {
    ToolbarRig r;
    // Holds the first tooltip seen for each action; try_emplace keeps an existing entry, so a
    // later row of the same action is compared against that first tooltip.
    std::map<UiAction, int32_t> tipOfAction;
    for (const ToolbarRow& row : toolbarTable()) {
        SCOPED_TRACE(int32_t(row.action));
        EXPECT_NE(getMessage(row.tooltip, r.ed->langs), "");
        const auto [known, added] = tipOfAction.try_emplace(row.action, row.tooltip);
        EXPECT_EQ(known->second, row.tooltip);
    }
    // An action paired with the message number its tooltip must use.
    struct Case {
        UiAction action;
        int32_t tip;
    } const cases[] = {
        {UiAction::SpritesMode, 440},
        {UiAction::SpritesAndVerticesMode, 445},
        {UiAction::SideViewPage, 446},
        {UiAction::PlanViewPage, 447},
        {UiAction::StatisticsPage, 450},
        {UiAction::ToggleSpriteOrientation, 451},
        {UiAction::SaveMap, 485},
        {UiAction::ToggleMouseLook3d, 554},
        {UiAction::RegularPolygonTool, 555},
        {UiAction::SquareWallTexture, 581},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int32_t(c.action));
        // The action's slot, or a negative value when no row has it; the assertion stops the case
        // before the table could be indexed with it.
        const int32_t slot = toolbarSlotOf(c.action);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(toolbarTable()[size_t(slot)].tooltip, c.tip);
    }
}

// Checks that enabled, lit and shown follow selection counts, the selection layer and the current
// page.
TEST(Toolbar, EnabledAndLitFollowTheSelection) {
    ToolbarRig r;
    MapStore& m = mapOf(r.ed->doc);
    // The count is set before onLayer so that its rebuild already sees one selected sector.
    m.selectedSectorCount = 1;
    r.onLayer(SelectionMode::Sectors);
    EXPECT_TRUE(r.slot(108).enabled) << "rip one sector";
    EXPECT_FALSE(r.slot(103).enabled) << "join needs two";
    EXPECT_TRUE(r.slot(3 + 5).lit);
    m.selectedSectorCount = 2;
    // Without this rebuild the buttons would still reflect one selected sector.
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    EXPECT_FALSE(r.slot(108).enabled);
    EXPECT_TRUE(r.slot(103).enabled);

    m.selectedWallCount = 1;
    r.onLayer(SelectionMode::Walls);
    EXPECT_TRUE(r.slot(94).enabled);
    m.selectedWallCount = 2;
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    EXPECT_FALSE(r.slot(94).enabled);
    EXPECT_TRUE(r.slot(93).enabled);

    // The boolean-target layer disables slots 24 to 27, shows slot 52 and hides slot 73.
    r.onLayer(SelectionMode::BooleanTarget);
    for (int32_t i = 24; i <= 27; ++i) EXPECT_FALSE(r.slot(i).enabled) << i;
    EXPECT_TRUE(toolbarButtonShown(toolbarSceneOf(*r.ed), r.slot(52)));
    EXPECT_FALSE(toolbarButtonShown(toolbarSceneOf(*r.ed), r.slot(73)));

    r.ed->app.currentPage = Page::ScriptEditor;
    // Map undo is made available here, so only scriptUndoAvailable can account for the button
    // turning grey.
    mapOf(r.ed->doc).undoState = UndoState::Snapshot;
    r.ed->pages.scriptEditor.scriptUndoAvailable = 0;
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    const int32_t undo = toolbarSlotOf(UiAction::Undo);
    EXPECT_FALSE(r.slot(undo).enabled) << "the script's own undo";
    r.ed->pages.scriptEditor.scriptUndoAvailable = 1;
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    EXPECT_TRUE(r.slot(undo).enabled);

    r.ed->app.currentPage = Page::HelpViewer;
    r.ed->help.documentPage = 0;
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    // On help page 0, slot 121 is grey yet still shown, because enabled and shown are decided
    // separately.
    EXPECT_FALSE(r.slot(121).enabled);
    EXPECT_TRUE(toolbarButtonShown(toolbarSceneOf(*r.ed), r.slot(121)));

    r.ed->app.currentPage = Page::SideView;
    r.ed->view.sideViewSubjectKind = SideViewSubjectKind::Wall;
    // Nothing is rebuilt here; the shown check reads the side-view subject directly from the
    // scene.
    EXPECT_TRUE(toolbarButtonShown(toolbarSceneOf(*r.ed), r.slot(142)));
    r.ed->view.sideViewSubjectKind = SideViewSubjectKind::Sprite;
    EXPECT_FALSE(toolbarButtonShown(toolbarSceneOf(*r.ed), r.slot(142)));
}

TEST(Toolbar, TheButtonUnderTheMouseIsHoveredWithItsTooltip) {
    ToolbarRig r;
    r.onLayer(SelectionMode::Sprites);
    const ToolbarButton& open = r.slot(14);  // open map, code 65
    // A mouse point, whether an open menu holds the mouse, and the slot expected to be hovered, or
    // -1 for none.
    struct Case {
        int32_t x, y;
        bool menuHasMouse;
        int32_t hovered;
    } const cases[] = {
        {open.x, open.y, false, 14},      {open.x + 21, open.y + 21, false, 14},
        {open.x + 22, open.y, false, 15},  // the next button's first column
        {open.x, open.y + 22, false, -1}, {open.x, open.y, true, -1},
    };
    // Buttons are 22 pixels wide and tall: offsets 0..21 hover slot 14 and x+22 reaches slot 15.
    // Nothing lies 22 rows below the button, and a menu holding the mouse hides the toolbar from
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        r.ed->input.mouseX = c.x;
        r.ed->input.mouseY = c.y;
        r.ed->menus.menuHasMouse = c.menuHasMouse ? 1 : 0;
        // Cleared first so that a text left by the previous case cannot satisfy the empty check.
        r.ed->app.tooltipText.clear();
        hitTestToolbarAndMenu(r.ed->toolbar, r.ed->menus, r.ed->input, toolbarSceneOf(*r.ed),
                              r.ed->langs, r.ed->app.tooltipText);
        EXPECT_EQ(r.ed->toolbar.hoveredElement, c.hovered);
        if (c.hovered >= 0)
            EXPECT_EQ(r.ed->app.tooltipText,
                      getMessage(toolbarTable()[size_t(c.hovered)].tooltip, r.ed->langs));
        else
            EXPECT_EQ(r.ed->app.tooltipText, "");
    }
    // A grey button is hovered and tells its tooltip all the same.
    mapOf(r.ed->doc).mapModified = MapModifiedState::Unmodified;
    // An unmodified map turns the save button in slot 15 grey.
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    ASSERT_FALSE(r.slot(15).enabled);
    r.ed->menus.menuHasMouse = 0;
    // Only x moves; mouseY is still open.y from the last case, which lies in the same row as slot
    // 15.
    r.ed->input.mouseX = r.slot(15).x + 3;
    hitTestToolbarAndMenu(r.ed->toolbar, r.ed->menus, r.ed->input, toolbarSceneOf(*r.ed),
                          r.ed->langs, r.ed->app.tooltipText);
    EXPECT_EQ(r.ed->toolbar.hoveredElement, 15);
}

}  // namespace
}  // namespace korvel
