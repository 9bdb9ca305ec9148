/*
 * Drives onPageChanged through a ChromeRig editor: each test sets the page left and the page
 * entered, then checks what the change did to the mode stack, the view backdrop, the options, the
 * script file and the tool state. The PageChange fixture links two editor calls to a Trace, so a
 * test can ask whether a change reached them. Each case builds a new fixture, so no state carries
 * from one case to the next.
 */
#include "pages/PageChanges.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/PageTable.h"
#include "pages/ModePanel.h"
#include "support/ChromeRig.h"
#include "views/ViewBackdrop.h"

namespace korvel {
namespace {

using test::ChromeRig;
using test::Trace;

// Each fixture owns a fresh Trace; layoutWidgets is recorded and still runs, while
// refreshScriptList is only recorded.
struct PageChange : ChromeRig {
    Trace trace;
    PageChange() {
        EditorCalls& c = ed->calls;
        test::recordAndCall(c.layoutWidgets, trace, "layoutWidgets");
        test::recordOnly(c.refreshScriptList, trace, "refreshScriptList");
    }
    // Clears the trace first, so called() sees only the calls made by this one change.
    void change(Page from, Page to) {
        trace.clear();
        ed->app.previousPage = from;
        ed->app.currentPage = to;
        onPageChanged(*ed);
    }
    bool called(const std::string& name) const {
        return std::find(trace.begin(), trace.end(), name) != trace.end();
    }
};

TEST(PageChanges, PushRule) {
    struct Case {
        Page from, to;
        uint8_t flagBefore;
        bool pushed;
        int32_t depthAfter;
    };
    // Every case starts at depth 3. The expected depth is depthAfter plus one for a push. For
    // example, SideView to RecordEditor with the flag at 0 empties the stack and then pushes,
    // giving depth 1 with SideView in slot 0. WallLighting to DrivePicker with the flag at 0 gives
    // depth 4 with WallLighting in slot 3.
    const Case cases[] = {
        {Page::PlanView, Page::WallLighting, 0, false, 0},  // leaving 0..4 empties the stack
        {Page::SideView, Page::RecordEditor, 0, true, 0},   // ... but returns to the side view
        {Page::SideView, Page::TilePicker, 1, true, 0},
        {Page::SideView, Page::WallLighting, 0, false, 0},
        {Page::ProblemList, Page::RecordEditor, 0, false, 0},
        {Page::WallLighting, Page::DrivePicker, 0, true, 3},
        {Page::WallLighting, Page::DrivePicker, 1, false, 3},       // a return through Back
        {Page::DisplayOptions, Page::DisplayOptions, 0, false, 3},  // a redraw
    };
    for (const Case& c : cases) {
        PageChange p;
        p.ed->app.modeStackDepth = 3;
        p.ed->app.redrawAfterModeChange = c.flagBefore;
        p.change(c.from, c.to);
        // A push puts the page left on top of the stack.
        const AppState& a = p.ed->app;
        EXPECT_EQ(a.modeStackDepth, c.depthAfter + (c.pushed ? 1 : 0))
            << int(c.from) << " -> " << int(c.to);
        // The page left lands at index depthAfter, just above the entries that survived.
        if (c.pushed) EXPECT_EQ(a.modeStack[size_t(c.depthAfter)], c.from) << int(c.from);
        // Whatever the flag was before, the change resets it and drops the field focus.
        EXPECT_EQ(a.redrawAfterModeChange, 0);
        EXPECT_EQ(a.focusedField, -1);
        // The panel of the page entered is painted, where it has one.
        if (currentPageEntry(*p.ed).panel) EXPECT_GT(p.panelPixels(), 0) << int(c.to);
    }
}

TEST(PageChanges, BackdropServiceByPageLeftAndEntered) {
    struct Case {
        Page from, to;
        char service;  // c cleared, s smoothed, t tinted, k kept
    };
    // Each letter names the backdrop service expected for that pair of pages; k means the backdrop
    // keeps its value of 33.
    const Case cases[] = {
        {Page::WallLighting, Page::PlanView, 'c'}, {Page::View3D, Page::SideView, 'c'},
        {Page::View3D, Page::MessageBox, 's'},     {Page::PlanView, Page::Search, 't'},
        {Page::SideView, Page::Search, 't'},       {Page::MessageBox, Page::Search, 't'},
        {Page::Search, Page::WallLighting, 'k'},   {Page::View3D, Page::Search, 'k'},
    };
    for (const Case& c : cases) {
        PageChange p;
        FrameBuffer& fb = p.ed->frameBuffer;
        p.clearScreen(0);
        // A varied screen pattern (i*7 mod 251), so a service that reads the screen gives a result
        // that differs from the plain fill.
        for (size_t i = 0; i < fb.screen.size(); ++i) fb.screen[i] = uint8_t(i * 7 % 251);
        std::fill(fb.viewBackdrop.begin(), fb.viewBackdrop.end(), uint8_t(33));
        // The expected backdrop comes from running the same service on a copy. For k no service
        // runs, so the copy stays as it was.
        FrameBuffer want;
        want.screen = fb.screen;
        want.viewBackdrop = fb.viewBackdrop;
        const ColorTables& ct = p.ed->colorTables;
        if (c.service == 'c') clearViewBuffer(want);
        if (c.service == 's') smoothViewBuffer(want, ct);
        if (c.service == 't') copyViewThroughTable(want, ct);
        p.change(c.from, c.to);
        EXPECT_TRUE(fb.viewBackdrop == want.viewBackdrop) << int(c.from) << " -> " << int(c.to);
        // The backdrop shows in the background's view area: all of it, or everywhere the page's
        // panel, painted over the bare backdrop, leaves it showing.
        if (currentPageEntry(*p.ed).panel) {
            // The background as the page change left it, kept so the redraw below can be compared
            // with it.
            const std::vector<uint8_t> shown = fb.background;
            const SurfaceView bg = backgroundView(fb);
            // Writes the backdrop into the background's view rows, so the panel is painted over
            // the bare backdrop.
            for (int32_t r = 0; r < kMapViewRows; ++r)
                for (int32_t x = 0; x < kScreenWidth; ++x)
                    bg.at(x, kMapViewBottom + r) = fb.viewBackdrop[size_t(r) * kScreenWidth + x];
            drawModePanel(*p.ed);
            int32_t bare = 0, covered = 0;
            for (int32_t r = 0; r < kMapViewRows; ++r)
                for (int32_t x = 0; x < kScreenWidth; ++x) {
                    // Turns the view's pixel into an index in the background buffer, so it can be
                    // compared with the saved copy.
                    const size_t at = size_t(&bg.at(x, kMapViewBottom + r) - fb.background.data());
                    if (fb.background[at] != fb.viewBackdrop[size_t(r) * kScreenWidth + x])
                        continue;
                    ++bare;
                    // A pixel counts as covered when the backdrop shows through the panel here but
                    // did not show after the page change itself.
                    covered += shown[at] != fb.background[at];
                }
            EXPECT_GT(bare, 0) << int(c.to);
            EXPECT_EQ(covered, 0) << int(c.to) << ": the backdrop is hidden outside the panel";
        } else {
            EXPECT_EQ(p.panelPixels(), 0) << int(c.to);
        }
    }
}

// Leaving GeneralOptions copies the key-repeat values at once. The language change, the layout and
// the redraw wait until the plan view is entered.
TEST(PageChanges, OptionsTakeEffectWhenTheirPageIsLeft) {
    PageChange p;
    Editor& ed = *p.ed;
    ed.langs.languages.push_back(ed.langs.languages[0]);
    ed.langs.languages[0].pluralRule = 1;  // a second keyboard layout
    ed.langs.languages[1].pluralRule = 0;
    ed.langs.currentLanguage = 0;
    ed.input.cyrillicKeyboard = 1;
    ed.langs.languageIndex = 1;
    ed.settings.repeatStartEdit = 250;
    ed.settings.repeatDelayEdit = 20;

    p.change(Page::GeneralOptions, Page::Search);
    EXPECT_EQ(ed.settings.repeatStart, 250);
    EXPECT_EQ(ed.settings.repeatDelay, 20);
    EXPECT_EQ(ed.langs.currentLanguage, 0) << "the language waits for the plan view";
    EXPECT_FALSE(p.called("layoutWidgets"));

    ed.app.redrawRequest = 0;
    p.change(Page::GeneralOptions, Page::PlanView);
    EXPECT_EQ(ed.langs.currentLanguage, 1);
    EXPECT_EQ(ed.help.modePanelDirty, 1);
    EXPECT_TRUE(p.called("layoutWidgets"));
    EXPECT_EQ(ed.app.redrawRequest, 2);
    // The language now in use has pluralRule 0, so the second layout is switched off.
    EXPECT_EQ(ed.input.cyrillicKeyboard, 0) << "no second layout to switch back with";

    // An index that names no language changes nothing.
    ed.langs.languageIndex = 9;
    p.change(Page::GeneralOptions, Page::PlanView);
    EXPECT_EQ(ed.langs.currentLanguage, 1);
}

// On leaving the script editor, the text is written only when a file for the script already
// exists; no new file is created.
TEST(PageChanges, ScriptEditorSavesOnlyAScriptWithAFile) {
    PageChange p;
    Editor& ed = *p.ed;
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ed.pages.scriptEditor.scriptText = "y";
    ed.pages.scriptEditor.scriptName = "never_saved";
    p.change(Page::ScriptEditor, Page::PlanView);
    EXPECT_FALSE(std::ifstream(p.dataFile("never_saved.kvs")).good());
    std::ofstream(p.dataFile("Mine.kvs")) << "x";
    ed.pages.scriptEditor.scriptName = "mine";
    // The script name differs from the file name only in case, and the text still ends up in
    // Mine.kvs.
    p.change(Page::ScriptEditor, Page::PlanView);
    EXPECT_EQ(read(p.dataFile("Mine.kvs")), "y") << "the script is saved over its file";
    p.change(Page::PlanView, Page::ScriptEditor);
    EXPECT_TRUE(p.called("refreshScriptList"));
}

TEST(PageChanges, EnteringTheSideViewEndsToolsAndDrags) {
    PageChange p;
    Editor& ed = *p.ed;
    ed.tool.currentTool = Tool::ViewBookmarks;
    ed.tool.draggedSprite = 4;
    mapOf(ed.doc).movedWallCount = 3;
    ed.app.helpPopupStep = 2;
    ed.app.redrawRequest = 0;
    p.change(Page::PlanView, Page::SideView);
    EXPECT_EQ(ed.tool.currentTool, Tool::Idle);
    EXPECT_EQ(ed.tool.draggedSprite, -1);
    // Entering the side view resets the tool, the dragged sprite, the moved walls and the help
    // popup to their idle values, and sets redrawRequest to 1.
    EXPECT_EQ(mapOf(ed.doc).movedWallCount, -1);
    EXPECT_EQ(ed.app.helpPopupStep, -1);
    EXPECT_EQ(ed.app.redrawRequest, 1);
}

}  // namespace
}  // namespace korvel
