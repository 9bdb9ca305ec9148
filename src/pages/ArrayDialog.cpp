/*
 * Paints the array tool dialog every frame. This covers the five pattern radio buttons, the check
 * box, and the 23 increments with their drag handles and a blinking caret. For pattern 3 with
 * option 6 set, it also draws a disc that shows the scatter angle range. drawSpriteArrayDialog
 * builds an ArrayDialogFrame from the editor and paints with it. When an increment has the focus,
 * its text goes back into the editor.
 */
#include "pages/ArrayDialog.h"

#include <cmath>
#include <cstdlib>

#include "base/Mainm.h"
#include "base/Random.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "ui/Raster.h"
#include "ui/Skin.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// Increment row j uses field id 103 + j and handle id 13010 + j.
constexpr int32_t kFirstIncrementField = 103, kFirstIncrementHandle = 13010;
constexpr int32_t kDiscX = 700, kDiscY = 360, kDiscRadius = 40;

// Rounds the quotient towards negative infinity. For example, -7 / 2 gives q = -3; the remainder
// is nonzero and the signs differ, so the result is -4.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A pixel's direction from the disc's centre, 65536 per turn, from +x turning clockwise on the
// screen (rows count upwards, so clockwise is towards smaller rows).
int32_t discDirection(int32_t dx, int32_t dy) {
    double a = std::atan2(-double(dy), double(dx));
    if (a < 0) a += 2 * M_PI;
    // The mask keeps the result in 0..65535 even if rounding reaches a full turn.
    return int32_t(std::floor(a / (2 * M_PI) * 65536)) & 65535;
}

}  // namespace

int32_t hundredthsTo65536(int32_t angle) {
    // 36000 hundredths make one turn, and the product is taken in 64 bits to avoid overflow. For
    // example, 9000 gives 16384, and -9000 gives -16384, which the mask turns into 49152.
    return int32_t(floorDiv(int64_t(angle) * 65536, 36000) & 65535);
}

void drawArrayAngleDisc(const Canvas& cv, Random& random, int32_t angleCenter, int32_t angleRange) {
    const int32_t c = hundredthsTo65536(angleCenter), w = hundredthsTo65536(angleRange);
    const SurfaceView screen = screenView(cv.frame);
    for (int32_t y = kDiscY - kDiscRadius; y <= kDiscY + kDiscRadius; ++y)
        for (int32_t x = kDiscX - kDiscRadius; x <= kDiscX + kDiscRadius; ++x) {
            const int32_t d = distLong(x, y, kDiscX, kDiscY);
            if (d >= kDiscRadius) continue;
            // Folds the difference into -32768..32767, so a pixel is painted when it lies within w
            // of the centre on either side. For example, with c = 16384 a pixel at direction 0
            // gives diff = -16384 and is painted only if w >= 16384.
            int32_t diff = (discDirection(x - kDiscX, y - kDiscY) - c) & 65535;
            if (diff >= 32768) diff -= 65536;
            if (std::abs(diff) > w) continue;
            // The shade grows with the distance d from the centre and is dithered by one random
            // draw per pixel.
            screen.at(x, y) =
                uint8_t(209 + int32_t(std::floor(float(d) / 20 + randomSingle(random))));
        }
    // Taken in 64 bits so the sum and difference cannot overflow. The radii are 39 pixels long,
    // which keeps them inside the outline, and y is subtracted because rows count upwards.
    for (const int64_t a : {int64_t(angleCenter) - angleRange, int64_t(angleCenter) + angleRange}) {
        const double t = double(a) * M_PI / 18000;
        drawLineUnclipped(cv, kDiscX, kDiscY, int32_t(std::nearbyint(kDiscX + 39 * std::cos(t))),
                          int32_t(std::nearbyint(kDiscY - 39 * std::sin(t))), 212);
    }
    drawCircle(cv, float(kDiscX), float(kDiscY), float(kDiscRadius), 0);
}

std::optional<std::string> paintArrayDialog(const ArrayDialogFrame& f, const ArrayToolState& a) {
    for (int32_t i = 0; i < 5; ++i)
        drawRadioButton(f.cv, f.skin, 330, 510 - 20 * i, a.arrayPattern == i);
    drawCheckBox(f.cv, f.skin, 330, 190, a.arrayCheck);
    std::optional<std::string> focused;
    // The caret is shown for 200 of every 400 time units.
    const bool caretDue = f.frameTime % 400 < 200;
    for (int32_t j = 0; j < kPropertyColumns; ++j) {
        const int32_t y = 512 - 16 * j;
        const std::string text = std::to_string(a.arraySteps[size_t(j)]);
        drawText(f.cv, f.fonts, text, 204, y, f.textColour);
        if (f.focusedField == kFirstIncrementField + j) {
            focused = text;
            if (caretDue) {
                // The caret goes right after the text, at 8 pixels per character.
                const int32_t x = 204 + 8 * int32_t(text.size());
                drawLineUnclipped(f.cv, x, y, x, y + 10, f.textColour);
            }
        }
        const bool hot = f.hoveredWidget == kFirstIncrementHandle + j;
        // A hovered handle is copied from a different skin row.
        blitSkinOpaque(f.cv, f.skin, 295, y - 2, 80, hot ? 460 : 475, 15, 15);
    }
    if (a.arrayPattern == 3 && a.arrayOption6 != 0)
        drawArrayAngleDisc(f.cv, f.random, a.arrayAngleCenter, a.arrayAngleRange);
    return focused;
}

void drawSpriteArrayDialog(Editor& ed) {
    const Canvas cv = canvasOf(ed);
    const ArrayDialogFrame f{cv,
                             ed.skin,
                             ed.fonts,
                             ed.random,
                             ed.colorSettings.colorUiTextBoxText,
                             ed.app.focusedField,
                             ed.app.hoveredWidget,
                             ed.input.frameTime};
    // When an increment has the focus, its text is stored in scriptEditor.exprXText and
    // panelHasMouse is set.
    if (auto text = paintArrayDialog(f, ed.pages.arrayTool)) {
        ed.app.panelHasMouse = 1;
        ed.pages.scriptEditor.exprXText = std::move(*text);
    }
}

}  // namespace korvel
