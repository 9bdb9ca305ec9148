/*
 * Paints the display options page and handles its clicks. A shared table of check box positions
 * and Settings member pointers drives the drawing of eleven flags. The click handler uses its own
 * copy without fullScreen, which goes through toggleFullscreen. A gamma preview shows the first
 * 2048 bytes of the tile art through the game palette map, alternating each pair's colours by
 * frame. The tables declare the numeric settings, the button highlight box, the spark mode choices
 * and the push buttons.
 */
#include "pages/DisplayOptions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/EditorCanvas.h"
#include "base/Mainm.h"
#include "ui/Skin.h"
#include "ui/Text.h"
#include "commands/PageCommands.h"
#include "pages/PageMouse.h"

namespace korvel {

namespace {

struct SettingBox {
    int32_t x, y;
    // Member pointer to the Settings flag this box draws and toggles.
    uint8_t Settings::*setting;
};

constexpr SettingBox kDisplayBoxes[] = {
    {8, 524, &Settings::fullScreen},        {8, 416, &Settings::alternatePalette},
    {8, 344, &Settings::showFps},           {408, 344, &Settings::showTime},
    {8, 320, &Settings::showSparks},        {408, 320, &Settings::pointerShadow},
    {8, 296, &Settings::exitEffect},        {408, 296, &Settings::pointerInterpolation},
    {8, 272, &Settings::transparentGrid},   {408, 272, &Settings::constantSpriteSize},
    {8, 248, &Settings::smoothLines},
};

constexpr int32_t kGammaColumns = 64, kGammaRows = 32;

// The first bytes of the tile pictures from tile 0 on, one column pair per dither pair.
void drawGammaPreview(const Canvas& cv, const TileStore& tiles, int32_t frameNumber) {
    // Needs tile 0 to exist and to have a nonzero size.
    if (tiles.tileWidths.empty() || tiles.tileHeights.empty() || tiles.tileOffsets.empty()) return;
    if (tiles.tileWidths[0] == 0 || tiles.tileHeights[0] == 0) return;
    const int64_t start = int64_t(tiles.tileOffsets[0]) + 1;
    const int64_t size = int64_t(tiles.artPixels.size());
    if (start < 0) return;
    const SurfaceView screen = screenView(cv.frame);
    const bool evenFrame = frameNumber % 2 == 0;
    // 64 columns of 32 rows, filled column by column. The preview stops early at the end of
    // artPixels.
    for (int32_t k = 0; k < kGammaColumns * kGammaRows; ++k) {
        if (start + k >= size) break;
        const int32_t column = k / kGammaRows, row = k % kGammaRows;
        const ColorPair pair = cv.colors.gamePaletteMap[tiles.artPixels[size_t(start + k)]];
        // The colour pair is split by the parity of the column and the frame. On even frames even
        // columns take the low byte; on odd frames they take the high byte, so neighbours swap
        // every frame.
        const bool first = (column % 2 == 0) == evenFrame;
        // Rows go downwards from 468.
        screen.at(98 + column, 468 - row) = first ? uint8_t(pair & 0xFF) : uint8_t(pair >> 8);
    }
}

}  // namespace

void drawDisplayOptionsPage(Editor& ed) {
    const Canvas cv = canvasOf(ed);
    for (const SettingBox& b : kDisplayBoxes)
        drawCheckBox(cv, ed.skin, b.x, b.y, ed.settings.*b.setting);
    drawGammaPreview(cv, ed.tiles, ed.loop.frameNumber);
}

void displayOptionsHitAreas(Editor& ed, const Pointer& p) {
    if (!p.press()) return;
    // Full screen goes through toggleFullscreen rather than a plain flag toggle, so it is left out
    // of kBoxes.
    if (pointerIn(p, 8, 21, 524, 537)) toggleFullscreen(ed);
    static constexpr SettingBox kBoxes[] = {
        {8, 416, &Settings::alternatePalette},  {8, 344, &Settings::showFps},
        {408, 344, &Settings::showTime},        {8, 320, &Settings::showSparks},
        {408, 320, &Settings::pointerShadow},   {8, 296, &Settings::exitEffect},
        {408, 296, &Settings::pointerInterpolation}, {8, 272, &Settings::transparentGrid},
        {408, 272, &Settings::constantSpriteSize},   {8, 248, &Settings::smoothLines}};
    // Each box is 14 pixels square from its corner.
    for (const SettingBox& b : kBoxes)
        if (pointerIn(p, b.x, b.x + 13, b.y, b.y + 13)) toggleFlag(ed.settings.*b.setting);
}

namespace {

using F = ValueField;
using S = Settings;

// Refresh rate, texture gamma, sprite zoom limit and tag draw limit; all but the refresh rate take
// unsigned digits.
constexpr PageField kDisplayOptionsFields[] = {
    settingNumber<&S::refreshRate>(F::RefreshRate, 1, {12, 500, {984}, 41}),
    settingNumber<&S::textureGamma, Digits::Unsigned>(F::TextureGamma, 1, {12, 476, {986}, 42}),
    settingNumber<&S::spriteZoomLimit, Digits::Unsigned>(F::SpriteZoomLimit, 1,
                                                         {12, 392, {990}, 43}),
    settingNumber<&S::tagDrawLimit, Digits::Unsigned>(F::TagDrawLimit, 1, {12, 368, {991}, 44}),
};

}  // namespace

std::span<const PageField> displayOptionsFields() {
    return kDisplayOptionsFields;
}

namespace {

constexpr PageCheckBox kDisplayOptionsCheckBoxes[] = {
    settingCheckBox<&Settings::buttonHighlight>(CheckBox::ButtonHighlight, 0, {408, 248}),
};

// Three spark mode choices, 120 pixels apart.
constexpr WidgetPlace kSparkChoices[] = {{8, 174}, {128, 174}, {248, 174}};
constexpr PageRadioGroup kDisplayOptionsRadioGroups[] = {
    settingRadioGroup<&Settings::sparkMode>(16, 1, kSparkChoices),
};

}  // namespace

std::span<const PageCheckBox> displayOptionsCheckBoxes() {
    return kDisplayOptionsCheckBoxes;
}

std::span<const PageRadioGroup> displayOptionsRadioGroups() {
    return kDisplayOptionsRadioGroups;
}

namespace {

// The gamma rebuild button is written out in full so it can set besidePosition.
constexpr PagePushButton kDisplayOptionsPushButtons[] = {
    pushButton(PushButton::DisplayModeApply, 8, 1, {120, 500, {984, 985}}, 128, 435),
    {.id = PushButton::DisplayRebuildGamma,
     .slot = 9,
     .shownWhen = 1,
     .place = {18, 445},
     .besidePosition = 1002,
     .width = 128,
     .caption = 435},
    pushButton(PushButton::DisplayOk, 10, 1, {32, 144}, 364, 432),
    pushButton(PushButton::DisplayReplayIntro, 29, 1, {368, 174}, 80, 1170),
    pushButton(PushButton::DisplayColorScheme, 46, 1, {404, 144}, 363, 1216),
};

}  // namespace

std::span<const PagePushButton> displayOptionsPushButtons() {
    return kDisplayOptionsPushButtons;
}

}  // namespace korvel
