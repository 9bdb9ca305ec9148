/*
 * Paints and handles the general options page. The CPU-limit radio buttons, six setting check
 * boxes and a scrollable language list are drawn and hit-tested here. The numeric fields, one more
 * check box, the layout-key radio group and the OK and Save buttons are declared as tables for the
 * shared page widgets. Hits write straight into Settings and Languages, and Save writes the
 * configuration and reports the outcome in the status line.
 */
#include "pages/GeneralOptions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "commands/EditorInit.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PanelWidgets.h"
#include "editor/Sound.h"
#include "pages/ListScrollBar.h"
#include "pages/OptionPanels.h"
#include "pages/PageButtons.h"
#include "pages/PageMouse.h"
#include "ui/Languages.h"
#include "ui/Skin.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// A check box at (x, y) bound to a uint8_t flag of Settings through a member pointer, so one loop
// can draw or toggle any of them.
struct SettingBox {
    int32_t x, y;
    uint8_t Settings::*setting;
};

// The page draws its boxes from this table, but the hit test keeps its own copy with the sounds
// box handled separately, so a moved box must change in both places.
constexpr SettingBox kGeneralBoxes[] = {
    {8, 494, &Settings::autoGrid},        {408, 494, &Settings::realtimeUpdate},
    {8, 470, &Settings::loadTilesOnInit}, {408, 470, &Settings::showTips},
    {8, 446, &Settings::enableSounds},    {408, 446, &Settings::alternateFps},
};

constexpr int32_t kLanguageRows = 16;

std::string cutName(const std::string& name, size_t cutFrom, size_t keep) {
    return name.size() >= cutFrom ? name.substr(0, keep) + "..." : name;
}

void drawLanguageList(const Canvas& cv, const Fonts& fonts, const Skin& skin, Languages& langs,
                      int32_t frameTime, int32_t hoveredWidget) {
    const int32_t count = langs.languageCount();
    // Clamped and written back on every paint, so a top that is too far for the current count is
    // corrected before rows are drawn. With 20 languages, the top stays within 0 to 4.
    langs.languageListTop =
        std::clamp(langs.languageListTop, 0, std::max(0, count - kLanguageRows));
    const SurfaceView screen = screenView(cv.frame);
    for (int32_t m = 0; m < kLanguageRows && langs.languageListTop + m < count; ++m) {
        const int32_t n = langs.languageListTop + m;
        const int32_t r = 359 - 12 * m;
        const bool chosen = n == langs.languageIndex;
        if (chosen) {
            // The chosen row's frame pulses between ramp and ramp + 12 over time, and the pixels
            // inside are remapped to their value mod 12 plus ramp - 4. ramp depends on the index:
            // index 3 gives 36.
            const int32_t ramp = 12 * (n % 21);
            const uint8_t c =
                uint8_t((safeFloor(6 * std::sin(frameTime / 100.0) + 6) + ramp) & 0xFF);
            for (int32_t x = 503; x <= 765; ++x) screen.at(x, r - 1) = screen.at(x, r + 11) = c;
            for (int32_t y = r - 1; y <= r + 11; ++y) screen.at(502, y) = screen.at(766, y) = c;
            for (int32_t y = r; y <= r + 10; ++y)
                for (int32_t x = 503; x <= 765; ++x) {
                    uint8_t& p = screen.at(x, y);
                    p = uint8_t(p % 12 + ramp - 4);
                }
        }
        // Names of 33 characters or more are cut to 29 plus "...".
        drawText(cv, fonts, cutName(langs.languages[size_t(n)].name, 33, 29), 506, r,
                 chosen ? 83 : 0);
    }
    drawListScrollBar(cv, skin, kLanguageListBar, count, langs.languageListTop, hoveredWidget);
}

}  // namespace

void drawGeneralOptionsPage(Editor& ed) {
    const Canvas cv = canvasOf(ed);
    // Three radio buttons 200 apart at y 518; the one whose index equals limitCpu is drawn set.
    for (int32_t mode = 0; mode < 3; ++mode)
        drawRadioButton(cv, ed.skin, 8 + 200 * mode, 518, ed.settings.limitCpu == mode);
    for (const SettingBox& b : kGeneralBoxes)
        drawCheckBox(cv, ed.skin, b.x, b.y, ed.settings.*b.setting);
    drawLanguageList(cv, ed.fonts, ed.skin, ed.langs, ed.input.frameTime, ed.app.hoveredWidget);
}

void generalOptionsPanel(Editor&, const PanelContext& pc) {
    drawGeneralOptionsPanel(pc);
}

void generalOptionsHitAreas(Editor& ed, const Pointer& p) {
    Languages& langs = ed.langs;
    const int32_t count = langs.languageCount();
    // The scroll bar is handled before the list, and its movement is applied after all the other
    // hits.
    listBarHits(ed.app, ed.dispatch, p, kLanguageListBar, 11004, count, langs.languageListTop);
    // count > 0 is needed because std::clamp with an upper bound of -1, below its lower bound of
    // 0, is undefined.
    if (p.held && ed.app.hoveredWidget == 0 && pointerIn(p, 502, 766, 179, 370) && count > 0) {
        // Rows run down from y 359 in steps of 12, so y 359 to 370 gives languageListTop and y 179
        // to 190 gives languageListTop + 15. Any held position picks, so dragging follows the
        // pointer, and rows past the last language pick the last one.
        const int64_t i = int64_t(langs.languageListTop) - (p.y - 179) / 12 + 15;
        langs.languageIndex = int32_t(std::clamp<int64_t>(i, 0, count - 1));
    }
    // Radio buttons and check boxes react only to a fresh press, so holding the button toggles a
    // box once.
    if (p.press()) {
        constexpr int32_t kCpuX[] = {8, 208, 408};
        for (int32_t k = 0; k < 3; ++k)
            if (pointerIn(p, kCpuX[k], kCpuX[k] + 13, 518, 531)) ed.settings.limitCpu = uint8_t(k);
        static constexpr SettingBox kBoxes[] = {
            {8, 494, &Settings::autoGrid},        {408, 494, &Settings::realtimeUpdate},
            {8, 470, &Settings::loadTilesOnInit}, {408, 470, &Settings::showTips},
            {408, 446, &Settings::alternateFps}};
        for (const SettingBox& b : kBoxes)
            if (pointerIn(p, b.x, b.x + 13, b.y, b.y + 13)) toggleFlag(ed.settings.*b.setting);
        // The sounds box is toggled separately so that a cue follows the change.
        if (pointerIn(p, 8, 21, 446, 459)) {
            toggleFlag(ed.settings.enableSounds);
            pageCue(ed, "beep1");
        }
    }
    langs.languageListTop =
        listBarMoves(ed.app, ed.dispatch, p, kLanguageListBar, 11004, count, langs.languageListTop);
}

void generalOptionsButton(Editor& ed, PushButton id) {
    // Buttons other than OK and Save are ignored.
    switch (id) {
        case PushButton::GeneralOptionsOk:
            closePage(ed.app, ed.settings);
            break;
        case PushButton::GeneralOptionsSave: {
            const bool saved =
                saveConfig(configTargetOf(ed), ed.doc.file.recentFiles, ed.app, ed.demo);
            // The beep plays whether or not the write succeeded.
            ed.app.statusText = saved ? getMessage(kMsgSettingsSaved, ed.langs)
                                      : getMessage(kMsgSettingsNotSaved, ed.langs);
            playSound(ed.app, ed.settings, "beep2");
            break;
        }
        default:
            break;
    }
}

namespace {

using F = ValueField;
using S = Settings;

// Each entry binds a field to a Settings member. The autosave delay and count use
// Digits::Unsigned; the others take the template's default.
constexpr PageField kGeneralOptionsFields[] = {
    settingNumber<&S::autosaveDelay, Digits::Unsigned>(F::AutosaveDelay, 1, {16, 422, {1016}, 45}),
    settingNumber<&S::maxAutosaves, Digits::Unsigned>(F::MaxAutosaves, 1, {16, 398, {1018}, 46}),
    settingNumber<&S::repeatStartEdit>(F::RepeatStartEdit, 1, {16, 374, {1110}, 47}),
    settingNumber<&S::repeatDelayEdit>(F::RepeatDelayEdit, 1, {16, 350, {1112}, 48}),
    settingNumber<&S::vertexSnapDistance>(F::VertexSnapDistance, 1, {16, 286, {1159}, 64}),
    settingNumber<&S::frameDelay>(F::FrameDelay, 1, {16, 238, {1315}, 70}),
};

}  // namespace

std::span<const PageField> generalOptionsFields() {
    return kGeneralOptionsFields;
}

namespace {

constexpr PageCheckBox kGeneralOptionsCheckBoxes[] = {
    settingCheckBox<&Settings::recentNamesOnly>(CheckBox::RecentNamesOnly, 0, {8, 262}),
};

// Three choices 150 apart at y 310 for the layout switch keys.
constexpr WidgetPlace kLayoutKeyChoices[] = {{8, 310}, {158, 310}, {308, 310}};
constexpr PageRadioGroup kGeneralOptionsRadioGroups[] = {
    settingRadioGroup<&Settings::layoutSwitchKeys>(13, 1, kLayoutKeyChoices),
};

}  // namespace

std::span<const PageCheckBox> generalOptionsCheckBoxes() {
    return kGeneralOptionsCheckBoxes;
}

std::span<const PageRadioGroup> generalOptionsRadioGroups() {
    return kGeneralOptionsRadioGroups;
}

namespace {

constexpr PagePushButton kGeneralOptionsPushButtons[] = {
    pushButton(PushButton::GeneralOptionsOk, 11, 1, {32, 144}, 364, 432),
    pushButton(PushButton::GeneralOptionsSave, 44, 1, {404, 144}, 363, 1193),
};

}  // namespace

std::span<const PagePushButton> generalOptionsPushButtons() {
    return kGeneralOptionsPushButtons;
}

}  // namespace korvel
