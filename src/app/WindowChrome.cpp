#include "app/WindowChrome.h"

#include <cmath>
#include <cstdint>

#include "app/UiItemActions.h"
#include "commands/FileCommands.h"
#include "commands/MenuBar.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "editor/PanelWidgets.h"
#include "editor/Sound.h"
#include "ui/Languages.h"

namespace korvel {

namespace {

// Widgets of the chrome, acted on at the release.
constexpr int32_t kMinimiseButton = 512;
constexpr int32_t kQuitButton = 513;
constexpr int32_t kTitleStrip = 514;
constexpr int32_t kMessageHistoryButton = 515;

// Rows of the top bar's titles and buttons; a press from row 584 up is on the title strip.
constexpr int32_t kTopBarBottom = 586, kTopBarTop = 597;
constexpr int32_t kTitleStripBottom = 584;

bool within(int64_t v, int64_t lo, int64_t hi) {
    return v >= lo && v <= hi;
}

// Toggles the menu whose title is under the mouse; whether one was.
bool pressMenuTitle(Editor& ed, uint8_t openBefore) {
    const int32_t x = ed.input.mouseX;
    for (uint8_t k = 1; k <= 6; ++k) {
        const int32_t n = 352 + k;
        const std::string title = getMessage(n, ed.langs);
        if (title.empty()) continue;  // a title with no text is not drawn
        const int64_t left = messagePosition(ed.langs, n).x;
        if (!within(x, left - 4, left + 8 * int64_t(title.size()) + 4)) continue;
        ed.menus.openMenu = openBefore == k ? 0 : k;
        drawOpenMenu(openMenuSceneOf(ed));
        playSound(ed.app, ed.settings, "discont");
        return true;
    }
    return false;
}

// The keyboard-layout indicator and the window buttons; whether one was pressed.
bool pressTopBarButton(Editor& ed) {
    const int32_t x = ed.input.mouseX;
    if (within(x, 757, 771) && languageHasSecondLayout(ed.langs)) {
        uint8_t& cyrillic = ed.input.cyrillicKeyboard;
        cyrillic = cyrillic ? 0 : 1;
        return true;
    }
    if (within(x, 774, 785)) {
        ed.app.hoveredWidget = kMinimiseButton;
        return true;
    }
    if (within(x, 786, 797)) {
        ed.app.hoveredWidget = kQuitButton;
        return true;
    }
    return false;
}

}  // namespace

void pressWindowChrome(Editor& ed) {
    const int32_t x = ed.input.mouseX, y = ed.input.mouseY;
    MenuState& m = ed.menus;
    const uint8_t openBefore = m.openMenu;
    if (!insideMenuBox(m, x, y)) m.openMenu = 0;

    const bool onTopBar = within(y, kTopBarBottom, kTopBarTop);
    bool taken = onTopBar && pressMenuTitle(ed, openBefore);
    if (ed.dispatch.propertyBoxShown)
        pressPropertyBox(ed.dispatch, ed.view, ed.input, ed.app.focusedField);
    if (onTopBar && !taken) taken = pressTopBarButton(ed);
    if (y >= kTitleStripBottom && !taken) {
        ed.app.hoveredWidget = kTitleStrip;
        ed.dispatch.panelDragMouseX = x;
        ed.dispatch.panelDragMouseY = y;
    }
    if (within(y, 101, 111) && within(x, 785, 795)) ed.app.hoveredWidget = kMessageHistoryButton;
}

void releaseWidget(Editor& ed) {
    AppState& a = ed.app;
    const int32_t id = a.hoveredWidget;
    if (id >= 1 && id <= 255) {
        releaseUiItem(ed);
        return;
    }
    switch (id) {
        case kMinimiseButton:
            if (a.platform) a.platform->setWindowState(WindowState::Minimised);
            playSound(ed.app, ed.settings, "beep2");
            break;
        case kQuitButton:
            quitCommand(ed);
            break;
        case kTitleStrip:
            break;  // the drag acted while the button was held
        case kMessageHistoryButton:
            a.messageLogAnim = a.messageLogAnim == -1 ? 0 : -1;
            playSound(ed.app, ed.settings, "command");
            break;
        default:
            releasePageButton(ed);
            break;
    }
}

void pressPropertyBox(DispatchState& d, const ViewState& view, const InputState& in,
                      int32_t& focusedField) {
    focusedField = -1;
    if (d.propertyBoxKind == PropertyBoxKind::None) return;
    const int32_t rows = d.propertyBoxKind == PropertyBoxKind::Wall ? 17 : 23;
    const int32_t left = (rows + 1) / 2, right = rows / 2;
    if (!(view.viewZoom > 0)) return;
    const double x0 =
        std::nearbyint((double(d.propertyBoxX) + view.viewOriginX) / view.viewZoom + 400);
    const double y0 = std::nearbyint((double(view.viewOriginY) - d.propertyBoxY) / view.viewZoom +
                                     300 + left * 8 + 7);
    const double mx = in.mouseX, my = in.mouseY;
    auto rowAt = [&](int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            if (my >= y0 - 8.0 * i) return i;
        return -1;
    };
    if (my < y0 + 8) {
        if (mx >= x0 + 84 && mx < x0 + 128) {
            if (const int32_t i = rowAt(left); i >= 0)
                focusedField = int32_t(ValueField::PropertyBoxFirst) + i;
        } else if (mx >= x0 + 212 && mx < x0 + 256) {
            if (const int32_t i = rowAt(right); i >= 0)
                focusedField = int32_t(ValueField::PropertyBoxFirst) + left + i;
        }
    }
    if (focusedField < 0) d.propertyBoxKind = PropertyBoxKind::None;
}

// A page's push buttons are numbered from its value times 1000; the page they belong to acts on
// the release.
void releasePageButton(Editor& ed) {
    const int32_t id = ed.app.hoveredWidget;
    if (id < 1000) return;
    if (const auto button = pageEntry(Page(id / 1000)).button) button(ed, PushButton(id));
}

// The window follows the pointer while the title strip is held, so the grab point stays under
// it; a full-screen window stays put.
void dragWindowByTitle(int32_t hoveredWidget, const DispatchState& d, const InputState& in,
                       bool fullScreen, Platform& platform) {
    if (hoveredWidget != kTitleStrip || fullScreen) return;
    const int32_t dx = in.mouseX - d.panelDragMouseX, dy = in.mouseY - d.panelDragMouseY;
    if (dx == 0 && dy == 0) return;
    // The frame counts rows from the bottom; the window system from the top.
    platform.moveWindowBy(dx, -dy);
}

}  // namespace korvel
