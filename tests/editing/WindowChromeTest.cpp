/*
 * Tests how presses and releases on the window chrome are routed, driven through the full dispatch
 * rig: menu titles, top-bar buttons, the title strip drag, the message history button, the
 * property box and the release actions. ChromeRig installs a language with two placed menu titles,
 * points at the centre and runs one frame, so each test starts settled. A press is one frame with
 * the left key down and a release is the next frame with it up. Tests check the cues those frames
 * return and the editor state left behind. Some cases set hoveredWidget between press and release,
 * so the release acts on that widget wherever the pointer is.
 */
#include "app/WindowChrome.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pages/MessageBox.h"
#include "support/DispatchRig.h"
#include "support/LanguageFixture.h"

namespace korvel {
namespace {

using test::DispatchRig;
using Cues = std::vector<std::string>;

// The key index passed to the rig for every press and release below.
constexpr int kLeft = 1;

// Menu titles "File" at x 10 and "Edit" at x 60 (each hit from x - 4 to x + 36), no third.
Languages chromeLanguage(int32_t pluralRule = 0) {
    // Strings 1194 and 1400 are the status texts a settings save reports on success and on
    // failure.
    Languages langs = test::languageWith(
        {{353, "File"}, {354, "Edit"}, {1194, "Settings saved"}, {1400, "Settings not written"}},
        pluralRule);
    // With hits from x - 4 to x + 36, "File" answers on x 6..46 and "Edit" on x 56..96.
    langs.languages[0].positions[353] = {10, 588};
    langs.languages[0].positions[354] = {60, 588};
    return langs;
}

struct ChromeRig : DispatchRig {
    ChromeRig(int32_t pluralRule = 0) {
        ed->langs = chromeLanguage(pluralRule);
        pointAt(400, 300);
        frame();
    }
    // A click: the press frame, then the release frame; the cues of both.
    Cues click(int32_t x, int32_t y) {
        pointAt(x, y);
        key(kLeft, true);
        Cues t = frame();
        key(kLeft, false);
        const Cues release = frame();
        t.insert(t.end(), release.begin(), release.end());
        return t;
    }
    // Only the press frame (a button still held from before is released first).
    Cues press(int32_t x, int32_t y) {
        // Releasing a held button first gives each call a fresh down edge, even when it is called
        // repeatedly in a loop.
        if (keyIsDown(platform->keyState(kLeft))) {
            key(kLeft, false);
            frame();
        }
        pointAt(x, y);
        key(kLeft, true);
        return frame();
    }
};

int count(const Cues& t, const std::string& name) {
    return int(std::count(t.begin(), t.end(), name));
}

TEST(WindowChrome, MenuTitlesOpenCloseAndSwitchMenus) {
    ChromeRig r;
    MenuState& m = r.ed->menus;
    // x 6 is the left edge of "File" (10 - 4), and 46 below is its right edge.
    Cues t = r.click(6, 590);
    EXPECT_EQ(m.openMenu, 1);
    // This is the only cue from either frame.
    EXPECT_EQ(t, Cues{"discont.wav"}) << "the menu is drawn with its cue";
    EXPECT_EQ(r.ed->app.hoveredWidget, 0) << "a title starts no window drag";
    r.click(46, 597);
    EXPECT_EQ(m.openMenu, 0) << "the same title closes it";
    r.click(20, 586);
    r.click(96, 590);
    EXPECT_EQ(m.openMenu, 2) << "another title switches";
    // Between the titles and beside the last one the strip is only the title strip.
    for (int32_t x : {5, 47, 55, 97, 400}) {
        r.ed->menus.openMenu = 0;
        t = r.press(x, 590);
        EXPECT_EQ(m.openMenu, 0) << x;
        EXPECT_EQ(count(t, "discont.wav"), 0) << x;
    }
    // Rows 586..597 only.
    for (int32_t y : {585, 598}) {
        t = r.press(20, y);
        EXPECT_EQ(m.openMenu, 0) << y;
        EXPECT_EQ(count(t, "discont.wav"), 0) << y;
    }
}

TEST(WindowChrome, APressOutsideTheOpenMenuClosesIt) {
    ChromeRig r;
    MenuState& m = r.ed->menus;
    // The box spans x 10..210 and y 300..580, so the press at 210,580 is its far corner.
    m.menuBoxX = 10;
    m.menuBoxY = 300;
    m.menuBoxWidth = 200;
    m.menuBoxHeight = 280;
    m.openMenu = 1;
    r.press(210, 580);
    EXPECT_EQ(m.openMenu, 1) << "inside the box (edges included)";
    const Cues t = r.press(400, 300);
    EXPECT_EQ(m.openMenu, 0);
    EXPECT_EQ(count(t, "discont.wav"), 0);
}

TEST(WindowChrome, TheTopBarButtonsAndTheMessageHistoryButton) {
    struct Case {
        int32_t x, y;
        int32_t pluralRule;
        int32_t widget;  // hoveredWidget after the press
        uint8_t cyrillic;
    };
    // With rule 1, presses on x 757..771 toggle cyrillicKeyboard and grab nothing; with rule 0 the
    // same spot is strip 514. On the top bar, x 774..785 is 512, 786..797 is 513, and 798 is 514
    // again. The box x 785..795, y 101..111 is 515; x 796 or y 112 hits nothing.
    const Case cases[] = {
        {757, 590, 1, 0, 1},   {771, 597, 1, 0, 1},   {757, 590, 0, 514, 0}, {774, 586, 0, 512, 0},
        {785, 590, 0, 512, 0}, {786, 590, 0, 513, 0}, {797, 590, 0, 513, 0}, {798, 590, 0, 514, 0},
        {700, 584, 0, 514, 0}, {785, 101, 0, 515, 0}, {795, 111, 0, 515, 0}, {796, 111, 0, 0, 0},
        {790, 112, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " rule " << c.pluralRule);
        ChromeRig r(c.pluralRule);
        r.press(c.x, c.y);
        EXPECT_EQ(r.ed->app.hoveredWidget, c.widget);
        EXPECT_EQ(r.ed->input.cyrillicKeyboard, c.cyrillic);
        // Only the strip records the press point, which later drags measure from.
        if (c.widget == 514) {
            EXPECT_EQ(r.ed->dispatch.panelDragMouseX, c.x);
            EXPECT_EQ(r.ed->dispatch.panelDragMouseY, c.y);
        }
    }
}

TEST(WindowChrome, TheTitleStripIsDraggedWhileHeldAndDoesNothingOnRelease) {
    ChromeRig r;
    r.pointAt(300, 590);
    r.key(kLeft, true);
    r.frame();
    r.frame();
    // The second held frame shows the grab survives frames without a new press.
    EXPECT_EQ(r.ed->app.hoveredWidget, 514) << "held, the strip stays grabbed";
    r.key(kLeft, false);
    EXPECT_TRUE(r.frame().empty());
    EXPECT_EQ(r.ed->app.hoveredWidget, 0);
    EXPECT_EQ(r.platform->windowState(), WindowState::Normal);
}

TEST(WindowChrome, TheWindowFollowsTheTitleDragExceptInFullScreen) {
    for (const bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen);
        ChromeRig r;
        r.ed->settings.fullScreen = fullScreen ? 1 : 0;
        r.press(300, 590);
        r.frame();  // held still: no move
        r.pointAt(310, 585);
        r.frame();
        r.pointAt(290, 595);
        r.frame();
        r.key(kLeft, false);
        r.frame();
        r.pointAt(200, 580);
        r.frame();  // released: the pointer alone moves nothing
        // Each move is the pointer's offset from the press point 300,590 with y negated: 310,585
        // gives 10,5 and 290,595 gives -10,-5.
        const std::vector<PointerPos> want{{10, 5}, {-10, -5}};
        EXPECT_EQ(r.platform->windowMoves(), fullScreen ? std::vector<PointerPos>{} : want);
    }
}

TEST(WindowChrome, APressOnThePropertyBoxGoesToTheBox) {
    ChromeRig r;
    r.ed->dispatch.propertyBoxKind = PropertyBoxKind::Sprite;
    r.ed->view.viewZoom = 16;
    // A press inside the box sets it shown; the press at 300,350 lies outside and clears it.
    r.press(500, 350);
    EXPECT_EQ(r.ed->dispatch.propertyBoxShown, 1);
    EXPECT_EQ(r.ed->app.hoveredWidget, 0) << "the box is no window chrome to release";
    r.press(300, 350);
    EXPECT_EQ(r.ed->dispatch.propertyBoxShown, 0);
}

TEST(WindowChrome, ReleasesActOnTheWidgetPressed) {
    struct Case {
        int32_t widget;
        Cues cues;  // the cues of the release frame, in order
    };
    const Case cases[] = {
        {100, {}},
        {512, {"beep2.wav"}},
        {513, {"message1.wav"}},  // the quit button asks
        {514, {}},
        {515, {"command.wav"}},
        {8002, {"command.wav"}},
        {8005, {"command.wav"}},
        {11010, {"beep2.wav"}},
        {26009, {}},
        {2001, {"command.wav"}},                 // the record editor applies
        {12002, {"command.wav", "command.wav"}},  // the selection's cue, then the button's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        ChromeRig r;
        // The data folder lets the settings save for 11010 write korvel.cfg.
        r.dir.makeFolder("KorvelD");
        // A nonzero start makes the reset by 8005 visible.
        r.ed->particles.screenEffectFrame = 200;
        r.key(kLeft, true);
        r.frame();
        r.ed->app.hoveredWidget = c.widget;
        r.key(kLeft, false);
        EXPECT_EQ(r.frame(), c.cues);
        EXPECT_EQ(r.ed->app.hoveredWidget, 0);
        EXPECT_EQ(r.platform->windowState(),
                  c.widget == 512 ? WindowState::Minimised : WindowState::Normal);
        EXPECT_EQ(r.ed->app.messageLogAnim, c.widget == 515 ? 0 : -1);
        EXPECT_EQ(r.ed->particles.screenEffectFrame, c.widget == 8005 ? 0 : 200);
        EXPECT_EQ(r.ed->app.quitRequested, 0) << "the quit button asks first";
        // Only 8002 and 26009 defer work, and any deferred action shows the busy cursor.
        const DeferredAction deferred = c.widget == 8002    ? DeferredAction::RebuildGammaRemap
                                        : c.widget == 26009 ? DeferredAction::RunScript
                                                            : DeferredAction::None;
        EXPECT_EQ(r.ed->app.deferredAction, deferred);
        EXPECT_EQ(r.ed->cursor.cursorShape == CursorShape::Busy, deferred != DeferredAction::None);
        EXPECT_EQ(r.dir.exists("KorvelD/korvel.cfg"), c.widget == 11010);
        EXPECT_EQ(r.ed->app.statusText, c.widget == 11010 ? "Settings saved" : "");
    }
}

TEST(WindowChrome, TheMessageHistoryButtonOpensAndClosesThePanel) {
    ChromeRig r;
    // 790,105 lies inside the 515 box, and the click starts the panel opening from 0.
    r.click(790, 105);
    EXPECT_EQ(r.ed->app.messageLogAnim, 0);
    // From the open state, the same click sets the animation to -1.
    r.ed->app.messageLogAnim = 32;  // fully open
    r.click(790, 105);
    EXPECT_EQ(r.ed->app.messageLogAnim, -1);
}

TEST(WindowChrome, SettingsThatCouldNotBeWrittenAreNotReportedSaved) {
    // With no folder the save fails, so the release beeps and shows string 1400 instead.
    ChromeRig r;  // no data folder to write into
    r.key(kLeft, true);
    r.frame();
    r.ed->app.hoveredWidget = 11010;
    r.key(kLeft, false);
    EXPECT_EQ(r.frame(), Cues{"beep2.wav"});
    EXPECT_EQ(r.ed->app.statusText, "Settings not written");
}

TEST(WindowChrome, QuittingFromTheButtonGoesThroughTheQuitCommand) {
    ChromeRig r;
    // A modified map makes the quit command ask first, so quitRequested stays 0; x 790 at y 590 is
    // button 513.
    mapOf(r.ed->doc).mapModified = MapModifiedState::Modified;
    r.click(790, 590);
    EXPECT_EQ(r.ed->app.quitRequested, 0) << "the command asks first";
    EXPECT_EQ(r.ed->app.hoveredWidget, 0);
}

}  // namespace
}  // namespace korvel
