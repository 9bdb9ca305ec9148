/*
 * Runs the search page, which changes the map's selection by a template of property values and can
 * set values on what it selects. The painter draws three kind radios and, for each record row of
 * the searched kind, a template value and a value to set. The hit-area and cursor code use the
 * same coordinates and widget ids as the painter. The field, check box and push button tables
 * describe the page's widgets to the shared page code. searchPageButton carries out the buttons.
 * Most buttons leave the page; Reset restores the template and values to blank and the index range
 * and fraction to their starting values.
 */
#include "pages/Search.h"

#include <string>

#include "commands/CommandTargets.h"
#include "editing/CursorRules.h"
#include "editor/EditorCanvas.h"
#include "editor/PageStack.h"
#include "editor/PanelWidgets.h"
#include "map/MapEdit.h"
#include "pages/PageMouse.h"
#include "pages/PanelKit.h"
#include "pages/PropertyTyping.h"
#include "pages/RecordRows.h"
#include "ui/Raster.h"
#include "ui/Skin.h"
#include "ui/Text.h"

namespace korvel {

namespace {

constexpr int32_t kFullChance = 65536;

void resetSearchPage(SearchState& s) {
    // A state of 1 is a blank row, which the painter leaves undrawn, so every template value and
    // every value to set is cleared.
    s.propertyState.fill(1);
    s.propertyKeep.fill(1);
    s.searchIndexMin = 0;
    s.searchIndexMax = 0;
    s.searchIndexRange = 0;
    // The fraction goes back to kFullChance, its full value of 65536.
    s.searchFraction = kFullChance;
}

}  // namespace

void searchPageButton(const TemplateSearch& ts, PushButton id) {
    const auto selectAndApply = [&ts](auto select) {
        // Selecting and applying properties happen inside one snapshot MapEdit, so committing it
        // records them as one edit.
        MapEdit edit(ts.doc, EditUndo::Snapshot);
        select();
        applyPropertiesToSelection(ts.search, edit);
        edit.commit();
    };
    switch (id) {
        // Cancel, the selection buttons and the set buttons pop the page and cue the command;
        // Reset stays on the page, and Grow does neither.
        case PushButton::SearchCancel:
            popPage(ts.app);
            cueCommand(ts.app, ts.settings);
            break;
        case PushButton::SearchSelect:
            selectByTemplate(ts);
            popPage(ts.app);
            cueCommand(ts.app, ts.settings);
            break;
        case PushButton::SearchAdd:
        case PushButton::SearchKeep:
        case PushButton::SearchRemove: {
            const TemplateSelectOp op = id == PushButton::SearchAdd    ? TemplateSelectOp::Add
                                        : id == PushButton::SearchKeep ? TemplateSelectOp::Keep
                                                                       : TemplateSelectOp::Remove;
            combineSelectionByTemplate(ts, op);
            popPage(ts.app);
            cueCommand(ts.app, ts.settings);
            break;
        }
        case PushButton::SearchSelectAndSet:
            selectAndApply([&ts] { selectByTemplate(ts); });
            popPage(ts.app);
            cueCommand(ts.app, ts.settings);
            break;
        case PushButton::SearchKeepAndSet:
            selectAndApply([&ts] { combineSelectionByTemplate(ts, TemplateSelectOp::Keep); });
            popPage(ts.app);
            cueCommand(ts.app, ts.settings);
            break;
        case PushButton::SearchReset:
            resetSearchPage(ts.search);
            cueCommand(ts.app, ts.settings);
            break;
        case PushButton::SearchGrow:
            growSelectionByTemplate(ts);
            break;
        default:
            break;
    }
}

void drawSearchPage(Editor& ed) {
    const SearchState& s = ed.pages.search;
    const Canvas cv = canvasOf(ed);
    drawRadioButton(cv, ed.skin, 72, 534, s.searchObjectKind == 0);
    drawRadioButton(cv, ed.skin, 200, 534, s.searchObjectKind == 1);
    drawRadioButton(cv, ed.skin, 328, 534, s.searchObjectKind == 2);
    const int32_t ink = ed.colorSettings.colorUiTextBoxText;
    // The caret is shown for the first 200 ms of every 400 ms.
    const bool caretDue = ed.input.frameTime % 400 < 200;
    const int32_t focus = ed.app.focusedField;
    const int32_t rows = recordRowCount(searchedKind(s));
    const auto column = [&](int32_t r, int32_t y, int32_t id, int32_t value, uint8_t blank,
                            int32_t x) {
        const std::string text = std::to_string(value);
        if (focus == id) {
            // A focused row gives exprXText its value, or an empty string when the row is blank.
            ed.app.panelHasMouse = 1;
            // A blank row (left out of the template or the values set) gives the calculator
            // no x.
            ed.pages.scriptEditor.exprXText = blank == 0 ? text : std::string();
        }
        (void)r;
        if (blank == 0) drawText(cv, ed.fonts, text, x, y, ink);
        if (caretDue && focus == id) {
            // The caret sits after the digits at 8 px each: value 125 puts it 24 px right of x.
            // For a blank row it sits at x.
            const int32_t cx = x + (blank == 0 ? 8 * int32_t(text.size()) : 0);
            drawLineScreen(cv, cx, y, cx, y + 10, ink);
        }
    };
    for (int32_t r = 0; r < rows; ++r) {
        // Rows go down the screen 16 px apart from y 488: row 2 is at 456.
        const int32_t y = 488 - 16 * r;
        column(r, y, 57 + r, s.propertyValues[size_t(r)], s.propertyState[size_t(r)], 204);
        column(r, y, 80 + r, s.propertyDeltas[size_t(r)], s.propertyKeep[size_t(r)], 324);
        const int32_t hw = ed.app.hoveredWidget;
        // The two small skin images per row use skin row 460 while hovered (widget 12010 + r or
        // 12040 + r) and 475 otherwise.
        blitSkinOpaque(cv, ed.skin, 295, y - 2, 80, hw == 12010 + r ? 460 : 475, 15, 15);
        blitSkinOpaque(cv, ed.skin, 415, y - 2, 80, hw == 12040 + r ? 460 : 475, 15, 15);
    }
}

void drawSearchPanel(const PanelContext& pc, uint8_t searchObjectKind) {
    pc.title(1019, 148);
    // Kind 1 gets 17 stripes and the other kinds 23, the same counts the hit areas and the cursor
    // use.
    pc.rowStripes(485, 200, searchObjectKind == 1 ? 17 : 23);
    constexpr int32_t kLabels[][4] = {
        {1020, 8, 536, 15},   {1021, 96, 536, 28},  {1022, 224, 536, 28}, {1023, 352, 536, 28},
        {1024, 8, 512, 28},   {1025, 200, 512, 28}, {1026, 320, 512, 28}, {1027, 470, 512, 15},
        {1028, 446, 488, -1}, {1029, 606, 488, -1}, {1030, 446, 464, 15}, {1031, 546, 440, -1}};
    // Each entry is a text id, x, y and colour; a colour of -1 means the panel's label colour.
    for (const auto& l : kLabels) pc.label(l[0], l[1], l[2], l[3] < 0 ? pc.labelColour() : l[3]);
    drawRecordRows(pc, RecordKind(searchObjectKind), 488, 172, 200, 320);
}

void searchPagePanel(Editor& ed, const PanelContext& pc) {
    drawSearchPanel(pc, ed.pages.search.searchObjectKind);
}

namespace {

void searchKindRadios(SearchState& search, ChromeEvents& chrome, const Pointer& p) {
    // Only a press inside the radio band, y 534 to 547, can change the kind.
    if (!p.press() || p.y < 534 || p.y > 547) return;
    constexpr int32_t kLeft[] = {72, 200, 328};
    for (int32_t k = 0; k < 3; ++k)
        if (p.x >= kLeft[k] && p.x <= kLeft[k] + 13) {
            search.searchObjectKind = uint8_t(k);
            chrome.panelChanged();
        }
}

}  // namespace

void searchHitAreas(Editor& ed, const Pointer& p) {
    const uint8_t kind = ed.pages.search.searchObjectKind;
    // Uses the painter's numbers: rows from y 488, 17 or 23 of them, value columns at 200 and 320,
    // field ids from 57 and 80, and widgets from 12010.
    RowColumns c{488, kind == 1 ? 17 : 23, 200, 320, -1, 57, 80, 12010, kind};
    c.columns = &ed.pages.search;
    c.keepFlags = true;
    recordRowsMouse(ed.app, p, c);
    searchKindRadios(ed.pages.search, ed.chrome, p);
}

CursorShape searchCursor(const CursorScene& scene) {
    CursorShape shape = CursorShape::Arrow;
    // Over a value cell, the cursor becomes the text beam.
    if (overValueColumns(scene.mouseX, {200, 320}) &&
        overValueRows(scene.mouseY, 500, scene.searchObjectKind == 1 ? 17 : 23))
        shape = CursorShape::TextBeam;
    // Checked after the beam so that it wins: 12010 to 12069 covers both per-row widget ranges,
    // 12010 + r and 12040 + r.
    if (pointerWithin(scene.hoveredWidget, 12010, 12069)) shape = CursorShape::ValueDrag;
    return shape;
}

namespace {

using F = ValueField;

// The painter draws a row of both columns for each field of the kind searched.
bool searchRowDrawn(const Pages& pages, int32_t row) {
    // Rows beyond the searched kind's record row count are neither drawn nor typed into.
    return row < recordRowCount(searchedKind(pages.search));
}

// The template and the values to set are the page's own table; the index range and the
// fraction are widgets.
constexpr PageField kSearchFields[] = {
    {.id = F::SearchTemplateFirst,
     .rows = kPropertyColumns,
     .type = [](const FieldInput& in, const PageField&,
                int32_t row) { typeDigitIntoSearchTemplate(in.digits, in.pages.search, row); },
     .drawn = searchRowDrawn},
    {.id = F::SearchApplyFirst,
     .rows = kPropertyColumns,
     .type = [](const FieldInput& in, const PageField&,
                int32_t row) { typeDigitIntoSearchApplyValue(in.digits, in.pages.search, row); },
     .drawn = searchRowDrawn},
    pageNumber<&Pages::search, &SearchState::searchIndexMin>(F::SearchIndexMin, 1,
                                                             {494, 486, {}, 49}),
    pageNumber<&Pages::search, &SearchState::searchIndexMax>(F::SearchIndexMax, 1,
                                                             {654, 486, {}, 50}),
    pageNumber<&Pages::search, &SearchState::searchFraction>(F::SearchFraction, 1,
                                                             {446, 438, {}, 51}),
};

}  // namespace

std::span<const PageField> searchFields() {
    return kSearchFields;
}

namespace {

constexpr PageCheckBox kSearchCheckBoxes[] = {
    pageCheckBox<&Pages::search, &SearchState::searchIndexRange>(CheckBox::SearchIndexRange, 0,
                                                                 {446, 510}),
};

}  // namespace

std::span<const PageCheckBox> searchCheckBoxes() {
    return kSearchCheckBoxes;
}

namespace {

// The rows are 24 px apart from y 144; Grow sits at 312, between KeepAndSet and Reset, even though
// it is listed last.
constexpr PagePushButton kSearchPushButtons[] = {
    pushButton(PushButton::SearchCancel, 26, 1, {446, 144}, 322, 433),
    pushButton(PushButton::SearchSelect, 27, 1, {446, 168}, 322, 1168),
    pushButton(PushButton::SearchAdd, 28, 1, {446, 192}, 322, 1181),
    pushButton(PushButton::SearchKeep, 30, 1, {446, 216}, 322, 1182),
    pushButton(PushButton::SearchRemove, 31, 1, {446, 240}, 322, 1183),
    pushButton(PushButton::SearchSelectAndSet, 32, 1, {446, 264}, 322, 1169),
    pushButton(PushButton::SearchKeepAndSet, 33, 1, {446, 288}, 322, 1184),
    pushButton(PushButton::SearchReset, 34, 1, {446, 336}, 322, 1185),
    pushButton(PushButton::SearchGrow, 45, 1, {446, 312}, 322, 1203),
};

}  // namespace

std::span<const PagePushButton> searchPushButtons() {
    return kSearchPushButtons;
}

}  // namespace korvel
