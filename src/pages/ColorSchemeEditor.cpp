/*
 * Paints the colour-scheme editor each frame and handles its mouse. The selected setting's row is
 * drawn as a band recoloured into its colour's ramp and pulsing with time. The other visible names
 * are drawn in colour 0. Markers outline the selected colour in the palette grid and guiColor on
 * the colour-offset strip. colorSchemeHitAreas writes guiColor, the selection and the selected
 * setting's colour, and the scroll bar keeps colorEditorTop.
 */
#include "pages/ColorSchemeEditor.h"

#include <cmath>

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "base/Mainm.h"
#include "ui/ColorSettings.h"
#include "ui/Languages.h"
#include "ui/Text.h"
#include "pages/PageMouse.h"

namespace korvel {

namespace {

constexpr int32_t kListRows = 29;
// Setting i's name is message 1217 + i.
constexpr int32_t kFirstNameMessage = 1217;

// Both line helpers skip pixels outside the surface.
void hline(const SurfaceView& s, int32_t y, int32_t xa, int32_t xb, uint8_t c) {
    for (int32_t x = xa; x <= xb; ++x)
        if (x >= 0 && x < s.width && y >= 0 && y < s.height) s.at(x, y) = c;
}

void vline(const SurfaceView& s, int32_t x, int32_t ya, int32_t yb, uint8_t c) {
    for (int32_t y = ya; y <= yb; ++y)
        if (x >= 0 && x < s.width && y >= 0 && y < s.height) s.at(x, y) = c;
}

}  // namespace

void drawColorSchemeEditor(const Canvas& cv, const Fonts& fonts, const Languages& langs,
                           const ColorSettings& colors, const ColorSchemeEditorState& editor,
                           int32_t frameTime) {
    const SurfaceView s = screenView(cv.frame);
    const int32_t sel = editor.colorEditorSelected, top = editor.colorEditorTop;
    const int32_t b = getColorSetting(colors, sel);
    // The first colour of the 12-colour ramp that holds b. For example, 30 gives 24.
    const int32_t ramp = 12 * (b / 12);
    // Pulses between 0 and 12 on a slow sine.
    const int32_t slowPulse = safeFloor(6 * std::sin(frameTime / 100.0) + 6);

    // Taken in 64 bits so that top + 28 cannot overflow. The band is drawn only while the
    // selection is in the visible rows.
    if (int64_t(sel) >= top && int64_t(sel) <= int64_t(top) + kListRows - 1) {
        const int32_t r = 511 - 12 * (sel - top);
        // Colours at the end of the palette have no ramp of their own to pulse in.
        const uint8_t e = uint8_t(b >= 252 ? 72 + slowPulse : ramp + slowPulse);
        hline(s, r - 1, 11, 568, e);
        hline(s, r + 11, 11, 568, e);
        vline(s, 10, r - 1, r + 11, e);
        vline(s, 569, r - 1, r + 11, e);
        // The band takes the ramp of the selected colour and keeps each pixel's shade.
        for (int32_t y = r; y <= r + 10; ++y)
            for (int32_t x = 11; x <= 568; ++x) {
                uint8_t& p = s.at(x, y);
                // Recolouring the band also recolours any text under it.
                p = uint8_t(ramp - 4 + p % 12);
            }
        // So the selected name is drawn again in colour 83 on top of the band.
        if (sel < kColorSettingCount)
            drawText(cv, fonts, getMessage(kFirstNameMessage + sel, langs), 14, r, 83);
    }
    for (int32_t j = 0; j < kListRows; ++j) {
        const int64_t c = int64_t(top) + j;
        if (c >= kColorSettingCount) break;
        // The selected row was already drawn.
        if (c < 0 || c == sel) continue;
        drawText(cv, fonts, getMessage(kFirstNameMessage + int32_t(c), langs), 14, 511 - 12 * j, 0);
    }

    // A faster pulse, for the palette marker.
    const uint8_t q = uint8_t(safeFloor(6 * std::sin(frameTime / 25.0) + 78));
    // The grid is 12 cells wide with 16-pixel cells, and rows go downwards from 506. For example,
    // b = 30 gives X = 693 and Y = 474.
    const int32_t X = 597 + 16 * (b % 12), Y = 506 - 16 * (b / 12);
    hline(s, Y, X, X + 15, q);
    vline(s, X + 16, Y, Y + 15, q);
    hline(s, Y + 16, X + 1, X + 16, q);
    vline(s, X, Y + 1, Y + 16, q);

    const uint8_t u = uint8_t(safeFloor(6 * std::sin(frameTime / 100.0) + 78));
    const int32_t g = colors.guiColor;
    hline(s, 533, 412 + g, 423 + g, u);
    hline(s, 545, 413 + g, 424 + g, u);
    vline(s, 412 + g, 534, 545, u);
    vline(s, 424 + g, 533, 544, u);
}

void colorSchemeHitAreas(Editor& ed, const Pointer& p) {
    // Acts only while the button is held and no widget is under the pointer.
    if (!p.held || ed.app.hoveredWidget != 0) return;
    ColorSchemeEditorState& ce = ed.pages.colorSchemeEditor;
    if (pointerIn(p, 412, 663, 533, 545))
        ed.colorSettings.guiColor = uint8_t((p.x - 412) / 12 * 12);
    if (pointerIn(p, 10, 570, 174, 521))
        ce.colorEditorSelected =
            int32_t(std::clamp<int64_t>((521 - p.y) / 12 + int64_t(ce.colorEditorTop), 0, 39));
    if (pointerIn(p, 597, 788, 170, 521)) {
        // Column (x - 597) / 16 plus 12 times the row counted from the top. For example, x = 597
        // and y = 521 give row 21 - 21 = 0, so c = 0; y = 170 gives row 21, so c = 252.
        const int32_t c = (p.x - 597) / 16 + 12 * (21 - (p.y - 170) / 16);
        const int32_t setting = std::clamp(ce.colorEditorSelected, 0, 39);
        if (c >= 0 && c < 256) setColorSetting(ed.colorSettings, setting, uint8_t(c));
    }
}

void drawColorSchemeEditorPage(Editor& ed) {
    drawColorSchemeEditor(canvasOf(ed), ed.fonts, ed.langs, ed.colorSettings,
                          ed.pages.colorSchemeEditor, ed.input.frameTime);
}

namespace {

constexpr PagePushButton kColorSchemePushButtons[] = {
    pushButton(PushButton::ColorSchemeOk, 47, 1, {32, 144}, 735, 432),
};

}  // namespace

std::span<const PagePushButton> colorSchemePushButtons() {
    return kColorSchemePushButtons;
}

namespace {

// The list of the 40 colour settings, 29 shown at once.
constexpr PageScrollBar kColorSchemeScrollBars[] = {
    {.source = ScrollSource::ColorSettings,
     .id = 23004,
     .shownWhen = 1,
     .place = {570, 170},
     .length = 352,
     .visible = 29,
     .range =
         [](const Pages& p, const DemoState&) {
             // 40 entries, with the first shown at colorEditorTop.
             return ScrollRange{40, p.colorSchemeEditor.colorEditorTop};
         },
     .scroll = [](Pages& p, int32_t first) { p.colorSchemeEditor.colorEditorTop = first; }},
};

}  // namespace

std::span<const PageScrollBar> colorSchemeScrollBars() {
    return kColorSchemeScrollBars;
}

}  // namespace korvel
