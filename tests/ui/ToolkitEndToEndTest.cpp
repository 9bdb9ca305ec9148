// The controls driven as the user drives them: whole frames on the headless platform, the mouse
// and the keys only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/FrameLoop.h"
#include "base/MessageNumbers.h"
#include "base/TextFile.h"
#include "commands/MenuBar.h"
#include "commands/ToolbarButtons.h"
#include "editor/EditorCanvas.h"
#include "editor/PanelWidgets.h"
#include "pages/HelpViewer.h"
#include "platform/NativeFileSystem.h"
#include "support/CommandRig.h"
#include "support/PngFile.h"
#include "ui/HelpText.h"
#include "ui/Menus.h"
#include "ui/Toolbar.h"

namespace korvel {
namespace {

using test::CommandRig;
using test::FileOutcome;

// Drives whole frames through the headless platform, moving the pointer and the left button the
// way a user would.
struct Rig : CommandRig {
    // Rows counted from the bottom, as the editor counts them.
    void pointAt(int32_t x, int32_t y) {
        // The platform counts rows from the top of a 600-row screen, so y 590 becomes platform row
        // 9.
        platform->setPointer(x, 599 - y);
        runFrame(*ed);
    }
    void click() {
        // Down and up each get a frame of their own, so the editor sees a press and then a
        // release.
        for (const bool down : {true, false}) {
            platform->setKeyDown(kLeftButton, down);
            runFrame(*ed);
        }
    }
    // The middle of the item of the open menu with the code.
    std::pair<int32_t, int32_t> itemAt(int32_t code) const {
        // Searches the open menu for the item with this command code and points 30 pixels in from
        // the box's left edge and 5 rows into the item.
        const MenuState& m = ed->menus;
        for (int32_t i = 0; i < m.menuItemCount; ++i)
            if (m.menuItems[size_t(i)].menu == m.openMenu && m.menuItems[size_t(i)].command == code)
                return {m.menuBoxX + 30, m.menuBoxY + m.menuItems[size_t(i)].y + 5};
        // The failure does not stop the test; (0, 0) lets the caller go on and report any later
        // mismatch too.
        ADD_FAILURE() << "no item " << code;
        return {0, 0};
    }
    void openMenuByTitle(int32_t n) {
        // Menu titles are at message numbers 352+n. The pointer goes 4 pixels into the title, at
        // row 590 near the top of the screen.
        pointAt(messagePosition(ed->langs, 352 + n).x + 4, 590);
        click();
    }
};

TEST(ToolkitEndToEnd, StartUpLoadsTheMenusAndTheHelpWithoutAComplaint) {
    test::EditorRig rig;
    test::Trace log;
    // Collects every logged line of startup so it can be searched for complaints.
    test::recordLog(rig.ed->calls, log, false);
    ASSERT_TRUE(startup(*rig.ed));
    const std::string noHelp = getMessage(kMsgHelpFileNotFound, rig.ed->langs, "");
    for (const std::string& line : log) {
        // A line containing the opening nine characters of the help-not-found message fails, as
        // does any line that mentions the menus.
        EXPECT_EQ(line.find(noHelp.substr(0, 9)), std::string::npos) << line;
        EXPECT_EQ(line.find("menus"), std::string::npos) << line;
    }
    EXPECT_GT(rig.ed->menus.menuItemCount, 50);
    EXPECT_FALSE(rig.ed->help.documentText.empty());
}

TEST(ToolkitEndToEnd, AMenuOpensByItsTitleAndItsItemsRunByTheMouse) {
    Rig r;
    // Filling with 0xEE means the pixels the menu draws can be counted as the ones that changed.
    std::fill(r.ed->frameBuffer.menuBuffer.begin(), r.ed->frameBuffer.menuBuffer.end(), 0xEE);
    r.openMenuByTitle(2);
    EXPECT_EQ(r.ed->menus.openMenu, 2);
    // More than 1000 changed pixels shows that menu 2 was actually drawn.
    EXPECT_GT(
        std::count_if(r.ed->frameBuffer.menuBuffer.begin(), r.ed->frameBuffer.menuBuffer.end(),
                      [](uint8_t p) { return p != 0xEE; }),
        1000);

    // File menu: the mouse on save hovers it, a click saves; an empty recent slot never hovers.
    r.openMenuByTitle(1);
    ASSERT_EQ(r.ed->menus.openMenu, 1);
    // Command 776 is the empty recent-file slot: the pointer on it hovers nothing and shows no
    // highlight.
    const auto [rx, ry] = r.itemAt(776);
    r.pointAt(rx, ry);
    EXPECT_EQ(r.ed->toolbar.hoveredElement, -1);
    EXPECT_EQ(r.ed->menus.menuHighlightShown, 0);
    const auto [sx, sy] = r.itemAt(770);
    r.pointAt(sx, sy);
    // A hovered menu item is reported in hoveredElement by its command code, here 770 for save.
    EXPECT_EQ(r.ed->toolbar.hoveredElement, 770);
    EXPECT_EQ(r.ed->menus.menuHighlightShown, 1);
    r.click();
    r.expectOutcome(FileOutcome::Saved);
}

TEST(ToolkitEndToEnd, AToolbarButtonTellsItsTooltipAndRunsByAClick) {
    Rig r;
    rebuildToolbar(r.ed->toolbar, chromeFactsOf(*r.ed), r.ed->colorSettings);
    // Held by value, so the frames below cannot change the position being aimed at.
    const ToolbarButton b = r.ed->toolbar.toolbarButtons[15];  // save
    ASSERT_EQ(b.action, UiAction::SaveMap);
    r.pointAt(b.x + 5, b.y + 5);
    EXPECT_EQ(r.ed->toolbar.hoveredElement, 15);
    EXPECT_EQ(r.ed->app.tooltipText, getMessage(485, r.ed->langs));  // the save button's
    r.click();
    r.expectOutcome(FileOutcome::Saved);
}

TEST(ToolkitEndToEnd, TypedLettersReachTheFileBrowserInBothLayouts) {
    test::EditorRig setup;
    // A second language whose plural rule offers the Cyrillic layout.
    std::string lang =
        fsoReadFile(*std::make_unique<NativeFileSystem>(), setup.dataFile("lang000.dat"));
    const std::string head = "head \"English\" 0";
    ASSERT_EQ(lang.compare(0, head.size(), head), 0);
    lang.replace(0, head.size(), "head \"Second\" 1");
    setup.dir.write("KorvelD/lang001.dat", lang);
    ASSERT_TRUE(startup(*setup.ed));
    Editor& ed = *setup.ed;
    for (size_t i = 0; i < ed.langs.languages.size(); ++i)
        if (ed.langs.languages[i].number == 1) ed.langs.currentLanguage = uint8_t(i);
    ASSERT_EQ(ed.langs.languages[ed.langs.currentLanguage].pluralRule, 1);
    ed.settings.layoutSwitchKeys = 0;  // Shift with Alt

    ed.app.currentPage = ed.app.previousPage = Page::FileBrowser;
    FileBrowserState& b = ed.pages.fileBrowser;
    // The third name begins with a byte above 127, which the test expects key 65 to reach only in
    // the Cyrillic layout.
    b.browserFiles[0] = "a.map", b.browserFiles[1] = "b.map", b.browserFiles[2] = "\xF4.map";
    b.browserFileCount = 3;
    b.browserFocus = 1;
    // Starting at the first file, typed letters move browserFileCursor to a name that begins with
    // them.
    b.browserFileCursor = 0;
    // Holds all the keys down for one frame and releases them in the next, just as a user's press
    // spans frames.
    const auto press = [&](std::initializer_list<int> keys) {
        for (int k : keys) setup.platform->setKeyDown(k, true);
        runFrame(ed);
        for (int k : keys) setup.platform->setKeyDown(k, false);
        runFrame(ed);
    };
    // B moves to b.map, at index 1.
    press({66});  // B
    EXPECT_EQ(b.browserFileCursor, 1);
    press({test::kShiftKey, test::kAltKey});
    EXPECT_EQ(ed.input.cyrillicKeyboard, 1);
    press({65});  // A in the Cyrillic layout
    EXPECT_EQ(b.browserFileCursor, 2);
}

TEST(ToolkitEndToEnd, StatusChangesFillTheHistoryNewestFirst) {
    Rig r;
    // The repeated "second" adds only one entry, so three statuses fill history slots 0 to 2, the
    // newest first.
    for (const char* status : {"first", "second", "second", "third"}) {
        r.ed->app.statusText = status;
        runFrame(*r.ed);
    }
    EXPECT_EQ(r.ed->messages.messageHistory[0], "third");
    EXPECT_EQ(r.ed->messages.messageHistory[1], "second");
    EXPECT_EQ(r.ed->messages.messageHistory[2], "first");
}

// With KORVEL_PICTURE_DIR set, the six menus, a help topic and three widget pages are written
// there as pictures for looking at; every picture must be written.
TEST(ToolkitEndToEnd, PicturesOfTheControls) {
    const char* dir = std::getenv("KORVEL_PICTURE_DIR");
    // Writing pictures is optional, so the test is skipped rather than failed when the directory
    // is unset.
    if (dir == nullptr) GTEST_SKIP() << "set KORVEL_PICTURE_DIR to write the pictures";
    Rig r;
    Editor& ed = *r.ed;
    // A long recent-file name shows how the File menu lays out a wide entry.
    ed.doc.file.recentFiles[0] = "C:\\maps\\episode one\\a long level name.map";
    for (uint8_t n = 1; n <= 6; ++n) {
        // Each menu is opened by setting openMenu directly and drawing it, without a frame.
        ed.menus.openMenu = n;
        drawOpenMenu(openMenuSceneOf(ed));
        const SurfaceView menu = menuView(ed.frameBuffer);
        const SurfaceView screen = screenView(ed.frameBuffer);
        // The screen is cleared so the picture holds only the menu box copied to its top-left
        // corner.
        std::fill(ed.frameBuffer.screen.begin(), ed.frameBuffer.screen.end(), 0);
        // The bounds are inclusive, so width+1 by height+1 pixels are copied, the same size the
        // picture is written at.
        for (int32_t y = 0; y <= ed.menus.menuBoxHeight; ++y)
            for (int32_t x = 0; x <= ed.menus.menuBoxWidth; ++x) screen.at(x, y) = menu.at(x, y);
        EXPECT_TRUE(test::writeScreenPngPart(
            std::string(dir) + "/menu_" + std::to_string(n) + ".png", ed.frameBuffer,
            ed.colorTables, 0, 0, ed.menus.menuBoxWidth + 1, ed.menus.menuBoxHeight + 1, 2));
    }
    ed.menus.openMenu = 0;
    ed.help.documentPage = 1;
    ed.help.documentScroll = 0;
    renderHelpTopic(ed.help, helpCanvasOf(ed), ed.langs);
    // The help topic is drawn into the background, which is copied to the screen before being
    // written out.
    ed.frameBuffer.screen = ed.frameBuffer.background;
    EXPECT_TRUE(
        test::writeScreenPng(std::string(dir) + "/help_1.png", ed.frameBuffer, ed.colorTables));
    for (const Page page : {Page::DisplayOptions, Page::ScriptEditor, Page::ColorSchemeEditor}) {
        ed.app.currentPage = ed.app.previousPage = page;
        // The widgets are laid out for the page, then a whole frame runs so the screen shows it.
        layoutWidgets(ed.widgets, ed.langs);
        runFrame(ed);
        EXPECT_TRUE(
            test::writeScreenPng(std::string(dir) + "/page_" + std::to_string(int(page)) + ".png",
                                 ed.frameBuffer, ed.colorTables));
    }
}

}  // namespace
}  // namespace korvel
