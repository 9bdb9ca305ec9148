/*
 * Edits and applies the tile picker's filter. The page state holds a width and a height as numbers
 * (negative meaning empty), a name, a substring flag, a colour and a transparency choice. The
 * field, check box and radio tables edit that state, and drawTileFilter paints the three text
 * fields and a blinking caret. applyTileFilter copies the state into a TileFilter, resets the
 * picker to list mode and rebuilds the list through filterTileList. Hit areas and the cursor shape
 * test the same rectangles, so they must change together.
 */
#include "pages/TileFilter.h"

#include <string>

#include "editing/CursorRules.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "pages/PageMouse.h"
#include "resources/TileLists.h"
#include "ui/Text.h"

namespace korvel {

namespace {

void drawTileFilter(const Canvas& cv, const Fonts& fonts, const ColorSettings& colors,
                    const TileFilterState& f, int32_t time, int32_t focusedField) {
    // A negative width or height shows as an empty field, and its caret then sits at the field's
    // start.
    const std::string width = f.tileWidthFilter >= 0 ? std::to_string(f.tileWidthFilter) : "";
    const std::string height = f.tileHeightFilter >= 0 ? std::to_string(f.tileHeightFilter) : "";
    if (!width.empty()) drawText(cv, fonts, width, 72, 320, 0);
    if (!height.empty()) drawText(cv, fonts, height, 208, 320, 0);
    drawText(cv, fonts, f.tileNameFilter, 72, 300, colors.colorUiTextBoxText);

    // The caret blinks with a period of 400 and is shown only in the first 200 of each period. The
    // double modulo keeps the phase in 0 to 399 for negative times: -50 gives 350, so the caret is
    // hidden.
    if (((time % 400) + 400) % 400 >= 200) return;
    int64_t x = 0;
    int32_t y = 0;
    switch (ValueField(focusedField)) {
        case ValueField::TileWidthFilter:
            // The caret sits eight pixels per character past the field's start, so a width of "64"
            // puts it at 88.
            x = 72 + 8 * int64_t(width.size()), y = 320;
            break;
        case ValueField::TileHeightFilter:
            x = 208 + 8 * int64_t(height.size()), y = 320;
            break;
        case ValueField::TileNameFilter:
            x = 72 + 8 * int64_t(f.tileNameFilter.size()), y = 300;
            break;
        default: return;
    }
    // A long name can push the caret past the right edge; it is then skipped instead of written
    // outside the screen.
    if (x >= kScreenWidth) return;
    const SurfaceView screen = screenView(cv.frame);
    // The caret is 11 rows tall and drawn in palette index 0.
    for (int32_t r = y; r <= y + 10; ++r) screen.at(int32_t(x), r) = 0;
}

}  // namespace

void drawTileFilterPage(Editor& ed) {
    drawTileFilter(canvasOf(ed), ed.fonts, ed.colorSettings, ed.pages.tileFilter, ed.input.frameTime,
                   ed.app.focusedField);
}

TileFilterApply tileFilterApplyOf(Editor& ed) {
    return {ed.app,   ed.pages.tilePicker, ed.pages.tileFilter, ed.tileCatalog, ed.tiles,
            ed.langs, ed.doc.events()};
}

void applyTileFilter(const TileFilterApply& w) {
    // The page is popped before the picker is reset, so the picker is the page that comes back.
    popPage(w.app);
    TilePickerState& picker = w.picker;
    // Applying always switches the picker to list mode, with its window and cursor at position 0.
    picker.tilePickerShowAll = 0;
    picker.tilePickerTopRow = 0;
    picker.tilePickerCursor = 0;
    const TileFilterState& f = w.filter;
    TileFilter filter;
    filter.tileWidthFilter = f.tileWidthFilter;
    filter.tileHeightFilter = f.tileHeightFilter;
    filter.tileNameFilter = f.tileNameFilter;
    filter.tileNameSubstring = f.tileNameSubstring != 0;
    filter.tileFilterColor = f.tileFilterColor;
    filter.tileFilterTransparency = f.tileFilterTransparency;
    const Languages& langs = w.langs;
    // A current language index outside the table gives plural rule 0.
    const int32_t rule = langs.currentLanguage < langs.languages.size()
                             ? langs.languages[langs.currentLanguage].pluralRule
                             : 0;
    filterTileList(w.catalog, w.tiles, filter, rule, w.events);
}

void confirmTileFilter(Editor& ed) {
    applyTileFilter(tileFilterApplyOf(ed));
    playSound(ed.app, ed.settings, "command");
}

void tileFilterHitAreas(Editor& ed, const Pointer& p) {
    // Only a press moves the focus; holding or releasing the button does nothing.
    if (!p.press()) return;
    if (p.y >= 318 && p.y <= 332 && p.x >= 68 && p.x <= 138) ed.app.focusedField = 0;
    if (p.y >= 318 && p.y <= 332 && p.x >= 204 && p.x <= 274) ed.app.focusedField = 1;
    // The name field's area runs from x 68 to 790 on rows 298 to 312, much wider than the two
    // 70-pixel number boxes.
    if (p.y >= 298 && p.y <= 312 && p.x >= 68 && p.x <= 790) ed.app.focusedField = 2;
}

CursorShape tileFilterCursor(const CursorScene& scene) {
    const int32_t x = scene.mouseX, y = scene.mouseY;
    // These rectangles must stay equal to those in tileFilterHitAreas, so the text beam shows
    // exactly where a press focuses a field.
    const bool beam =
        (pointerWithin(y, 318, 332) && (pointerWithin(x, 68, 138) || pointerWithin(x, 204, 274))) ||
        (pointerWithin(y, 298, 312) && pointerWithin(x, 68, 790));
    return beam ? CursorShape::TextBeam : CursorShape::Arrow;
}

namespace {

using F = ValueField;

// The page draws its three fields itself; an empty size is -1.
constexpr PageField kTileFilterFields[] = {
    {.id = F::TileWidthFilter,
     .type =
         [](const FieldInput& in, const PageField& f, int32_t) {
             // The width's range stops at 1024 and the height's below at 512.
             typeNumber(in, in.pages.tileFilter.tileWidthFilter, Digits::Optional, f.range);
         },
     .range = {.high = 1024}},
    {.id = F::TileHeightFilter,
     .type =
         [](const FieldInput& in, const PageField& f, int32_t) {
             typeNumber(in, in.pages.tileFilter.tileHeightFilter, Digits::Optional, f.range);
         },
     .range = {.high = 512}},
    {.id = F::TileNameFilter,
     .type = [](const FieldInput& in, const PageField& f,
                int32_t) { typeName(in, in.pages.tileFilter.tileNameFilter, f.range); },
     .range = {.low = 0, .high = 89}},
};

}  // namespace

std::span<const PageField> tileFilterFields() {
    return kTileFilterFields;
}

namespace {

constexpr auto kFilter = &Pages::tileFilter;
using T = TileFilterState;

// The substring check box sets tileNameSubstring, which applyTileFilter turns into a bool.
constexpr PageCheckBox kTileFilterCheckBoxes[] = {
    pageCheckBox<kFilter, &T::tileNameSubstring>(CheckBox::TileNameSubstring, 0, {500, 318}),
};

// Any colour, then the nine colour classes, in one row.
constexpr WidgetPlace kColorChoices[] = {{8, 243},   {88, 243},  {168, 243}, {248, 243},
                                         {328, 243}, {408, 243}, {488, 243}, {568, 243},
                                         {648, 243}, {728, 243}};
// The three transparency choices sit at x 8, 208 and 408 and are stored in tileFilterTransparency.
constexpr WidgetPlace kTransparencyChoices[] = {{8, 203}, {208, 203}, {408, 203}};
constexpr PageRadioGroup kTileFilterRadioGroups[] = {
    pageRadioGroup<kFilter, &T::tileFilterColor>(19, 1, kColorChoices),
    pageRadioGroup<kFilter, &T::tileFilterTransparency>(29, 1, kTransparencyChoices),
};

}  // namespace

std::span<const PageCheckBox> tileFilterCheckBoxes() {
    return kTileFilterCheckBoxes;
}

std::span<const PageRadioGroup> tileFilterRadioGroups() {
    return kTileFilterRadioGroups;
}

namespace {

// Apply and Cancel sit on row 318, the same row as the size fields, to the right of the height
// box.
constexpr PagePushButton kTileFilterPushButtons[] = {
    pushButton(PushButton::TileFilterApply, 12, 1, {282, 318}, 101, 436),
    pushButton(PushButton::TileFilterCancel, 13, 1, {391, 318}, 101, 433),
};

}  // namespace

std::span<const PagePushButton> tileFilterPushButtons() {
    return kTileFilterPushButtons;
}

}  // namespace korvel
