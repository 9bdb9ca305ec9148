/*
 * Implements the information page: the panel draws the start-up screen picture, the button handler
 * answers the two copy buttons and OK, and a constant table places the three push buttons.
 */
#include "pages/About.h"

#include "commands/CommandTargets.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/PanelWidgets.h"
#include "editor/Sound.h"
#include "pages/ListPanels.h"
#include "pages/PageButtons.h"

namespace korvel {

void aboutPanel(Editor& ed, const PanelContext& pc) {
    drawAboutPanel(pc, ed.frameBuffer.startupScreen);
}

void aboutButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::AboutCopyTitle:
        case PushButton::AboutCopyVersion:
            // Without a platform the clipboard step is skipped, but the command is still cued.
            if (ed.app.platform) {
                const bool title = id == PushButton::AboutCopyTitle;
                // The title button copies message 312 and the version button 313, in the current
                // language.
                ed.app.platform->setClipboardText(getMessage(title ? 312 : 313, ed.langs));
            }
            cueCommand(ed.app, ed.settings);
            break;
        case PushButton::AboutOk:
            closePage(ed.app, ed.settings);
            break;
        default:
            break;
    }
}

namespace {

// Both copy buttons sit in the same column at x = 384, one above the other; OK is at the left.
constexpr PagePushButton kAboutPushButtons[] = {
    pushButton(PushButton::AboutCopyTitle, 23, 1, {384, 446}, 96, 1167),
    pushButton(PushButton::AboutCopyVersion, 24, 1, {384, 430}, 96, 1167),
    pushButton(PushButton::AboutOk, 25, 1, {8, 398}, 200, 432),
};

}  // namespace

std::span<const PagePushButton> aboutPushButtons() {
    return kAboutPushButtons;
}

}  // namespace korvel
