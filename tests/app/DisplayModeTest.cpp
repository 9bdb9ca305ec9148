/*
 * Checks how the editor's display mode follows the full-screen setting through start-up, changes
 * of focus and shutdown, using the headless platform's record of mode requests. FullScreenRig
 * writes a configuration asking for full screen at 75 Hz before startup and can make the platform
 * refuse every mode switch. A switch refused at start-up only leaves a pending message box, which
 * the first frame then shows. A switch refused later, on activation, shows the box at once. A
 * windowed session never asks for a mode, and the low-level setDisplayMode reports whether the
 * platform granted the mode.
 */
#include "editor/DisplayMode.h"

#include <gtest/gtest.h>

#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "pages/MessageBox.h"
#include "support/EditorRig.h"

namespace korvel {
namespace {

using test::EditorRig;

// Width, height, bit depth and refresh rate of the desktop mode that startup records; restored
// modes are compared with it.
const DisplayMode kDesktop{1920, 1080, 32, 60};

// A started editor configured for full screen at 75 Hz.
struct FullScreenRig : EditorRig {
    explicit FullScreenRig(bool refuse) {
        // fullscrn1 turns full screen on and refreshr75 gives the rate later seen in the mode
        // request; each entry ends in CR LF.
        dir.write("KorvelD/korvel.cfg", "fullscrn1\r\nrefreshr75\r\nefonexit0\r\n");
        // Set before startup so that the very first switch is already granted or refused.
        platform->refuseDisplayModes(refuse);
        EXPECT_TRUE(startup(*ed));
    }
    std::vector<DisplayMode> requests() const { return platform->modeRequests(); }
};

TEST(DisplayMode, FullScreenAtStartAndTheDesktopBackWhileInactive) {
    FullScreenRig r(false);
    // Startup makes exactly one request: 800x600 at 32 bits with the configured 75 Hz.
    EXPECT_EQ(r.requests(), (std::vector<DisplayMode>{{800, 600, 32, 75}}));
    EXPECT_EQ(r.platform->windowState(), WindowState::Maximised);
    EXPECT_EQ(r.ed->app.desktopMode, kDesktop);

    // Losing focus hands the desktop back and regaining it asks for full screen again, so the
    // request log grows from 1 to 3.
    r.platform->queueActivation(false);
    runFrame(*r.ed);
    EXPECT_EQ(r.ed->app.appInactive, 1);
    EXPECT_EQ(r.requests().back(), kDesktop);
    r.platform->queueActivation(true);
    runFrame(*r.ed);
    EXPECT_EQ(r.ed->app.appInactive, 0);
    EXPECT_EQ(r.requests().back(), (DisplayMode{800, 600, 32, 75}));
    EXPECT_EQ(r.requests().size(), 3u);

    r.ed->app.quitRequested = 1;
    shutdown(*r.ed);
    // After shutdown, restoreDesktop makes the desktop mode the last request.
    restoreDesktop(*r.ed);
    EXPECT_EQ(r.requests().back(), kDesktop);
}

TEST(DisplayMode, RefusedSwitchAsksAfterTheFirstFrame) {
    FullScreenRig r(true);
    EXPECT_EQ(r.ed->app.pendingMessageBox, MessageBoxKind::FullScreenFailed);
    // Startup only records the box as pending; the page is still the plan view.
    EXPECT_EQ(r.ed->app.currentPage, Page::PlanView) << "start-up itself shows no box";
    const int presents = r.platform->presentCount();
    r.platform->clearPlayedSounds();
    runFrame(*r.ed);
    // The first frame presents once, opens the box, plays its one sound and leaves the window no
    // longer maximised.
    EXPECT_EQ(r.platform->presentCount(), presents + 1);
    EXPECT_EQ(r.ed->app.currentPage, Page::MessageBox);
    EXPECT_EQ(r.ed->pages.messageBox.messageBoxKind, MessageBoxKind::FullScreenFailed);
    EXPECT_EQ(r.platform->playedSounds(), std::vector<std::string>{"message1.wav"});
    EXPECT_EQ(r.platform->windowState(), WindowState::Normal);

    // Later, a refused switch on activation asks at once.
    r.ed->app.currentPage = Page::PlanView;
    // Called directly rather than through a frame, so the page check shows the box opens inside
    // this call.
    OnAppActivate(r.ed->app, r.ed->pages.messageBox, r.ed->settings);
    EXPECT_EQ(r.ed->app.currentPage, Page::MessageBox);
}

TEST(DisplayMode, WindowedDeactivationLeavesTheDisplayAlone) {
    EditorRig r;
    r.dir.write("KorvelD/korvel.cfg", "fullscrn0\r\nefonexit0\r\n");
    ASSERT_TRUE(startup(*r.ed));
    r.platform->queueActivation(false);
    runFrame(*r.ed);
    EXPECT_EQ(r.ed->app.appInactive, 1);
    r.platform->queueActivation(true);
    runFrame(*r.ed);
    // With fullscrn0, neither change of focus issues a mode request, and neither does the restore
    // after shutdown.
    EXPECT_TRUE(r.platform->modeRequests().empty());
    r.ed->app.quitRequested = 1;
    shutdown(*r.ed);
    restoreDesktop(*r.ed);
    EXPECT_TRUE(r.platform->modeRequests().empty());
}

TEST(DisplayMode, ToggledOffRestoresTheDesktop) {
    EditorRig r("", false);
    getDisplayMode(r.ed->app);
    enterFullScreen(r.ed->app, r.ed->pages.messageBox, r.ed->settings);
    restoreDisplayMode(r.ed->app);
    // With no configured rate, enterFullScreen asks for 60 Hz; restoreDisplayMode then asks for
    // the desktop captured by getDisplayMode.
    EXPECT_EQ(r.platform->modeRequests(), (std::vector<DisplayMode>{{800, 600, 32, 60}, kDesktop}));
    // setDisplayMode returns 1 while the platform grants modes and 0 once it refuses them.
    EXPECT_EQ(setDisplayMode(*r.platform, 640, 480, 8, 0), 1);
    r.platform->refuseDisplayModes(true);
    EXPECT_EQ(setDisplayMode(*r.platform, 640, 480, 8, 0), 0);
}

}  // namespace
}  // namespace korvel
