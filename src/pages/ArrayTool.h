// The array tool page: repeated pastes of the selected sprites along a pattern.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ui/FrameBuffer.h"

#include "pages/RecordEditor.h"

#include "ui/Cursor.h"
#include "editor/PageField.h"
#include "editor/Pages.h"

namespace korvel {

struct CursorScene;
struct Editor;
struct Pointer;

struct Fonts;
struct Random;
struct Skin;

// What the dialog's painter reads besides the page's own state.
struct ArrayDialogFrame {
    const Canvas& cv;
    const Skin& skin;
    const Fonts& fonts;
    Random& random;  // the disc's noise, one draw per painted pixel
    int32_t textColour = 0;
    int32_t focusedField = -1;
    int32_t hoveredWidget = 0;
    int32_t frameTime = 0;
};

// A 1/100-degree angle as a 65536-per-turn angle in 0..65535, floored from the exact value.
int32_t hundredthsTo65536(int32_t angle);

// The angle-range disc around (700, 360): the pixels within the range around the centre
// direction, the two bounding radii and the outline.
void drawArrayAngleDisc(const Canvas& cv, Random& random, int32_t angleCenter, int32_t angleRange);

// The pattern buttons, the check box, the 23 increments with their handles and the caret, and
// for scattering in a limited range the disc. Returns the focused increment's text, if one of
// them has the focus.
std::optional<std::string> paintArrayDialog(const ArrayDialogFrame& f, const ArrayToolState& a);
void drawSpriteArrayDialog(Editor& ed);

struct PanelContext;
// The static panel: the sprite rows, the pattern labels and the chosen pattern's description.
void drawArrayToolPanel(const PanelContext& pc, uint8_t arrayPattern);

// The chrome's coordinates line on the page.
std::string arrayToolCoordinates(const Editor& ed);

void arrayToolPagePanel(Editor& ed, const PanelContext& pc);

void arrayToolHitAreas(Editor& ed, const Pointer& p);

CursorShape arrayToolCursor(const CursorScene& scene);

// The array tool's widgets under a condition: those under -1 always, and those of the pattern
// chosen.
bool arrayToolWidgetsShown(const Pages& pages, int32_t condition);

// The increments, the pattern's parameters and the number of copies.
std::span<const PageField> arrayToolFields();
// The patterns' options, and the two choices of the circle and line patterns.
std::span<const PageCheckBox> arrayToolCheckBoxes();
std::span<const PageRadioGroup> arrayToolRadioGroups();

// Cancel and Make copies, under every pattern.
std::span<const PagePushButton> arrayToolPushButtons();

}  // namespace korvel
