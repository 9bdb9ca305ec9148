#include "pages/TileFilter.h"

#include "editing/CursorRules.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "pages/PageMouse.h"
#include "resources/TileLists.h"

namespace korvel {

TileFilterApply tileFilterApplyOf(Editor& ed) {
    return {ed.app,   ed.pages.tilePicker, ed.pages.tileFilter, ed.tileCatalog, ed.tiles,
            ed.langs, ed.doc.events()};
}

void applyTileFilter(const TileFilterApply& w) {
    popPage(w.app);
    TilePickerState& picker = w.picker;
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
    if (!p.press()) return;
    if (p.y >= 318 && p.y <= 332 && p.x >= 68 && p.x <= 138) ed.app.focusedField = 0;
    if (p.y >= 318 && p.y <= 332 && p.x >= 204 && p.x <= 274) ed.app.focusedField = 1;
    if (p.y >= 298 && p.y <= 312 && p.x >= 68 && p.x <= 790) ed.app.focusedField = 2;
}

CursorShape tileFilterCursor(const CursorScene& scene) {
    const int32_t x = scene.mouseX, y = scene.mouseY;
    const bool beam =
        (pointerWithin(y, 318, 332) && (pointerWithin(x, 68, 138) || pointerWithin(x, 204, 274))) ||
        (pointerWithin(y, 298, 312) && pointerWithin(x, 68, 790));
    return beam ? CursorShape::TextBeam : CursorShape::Arrow;
}

}  // namespace korvel
