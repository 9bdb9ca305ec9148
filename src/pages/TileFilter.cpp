#include "pages/TileFilter.h"

#include "editor/Editor.h"
#include "editor/Sound.h"
#include "editor/PageStack.h"
#include "resources/TileLists.h"
#include "pages/PageMouse.h"
#include "editing/CursorRules.h"

namespace korvel {

void applyTileFilter(Editor& ed) {
    popPage(ed.app);
    TilePickerState& picker = ed.pages.tilePicker;
    picker.tilePickerShowAll = 0;
    picker.tilePickerTopRow = 0;
    picker.tilePickerCursor = 0;
    const TileFilterState& f = ed.pages.tileFilter;
    TileFilter filter;
    filter.tileWidthFilter = f.tileWidthFilter;
    filter.tileHeightFilter = f.tileHeightFilter;
    filter.tileNameFilter = f.tileNameFilter;
    filter.tileNameSubstring = f.tileNameSubstring != 0;
    filter.tileFilterColor = f.tileFilterColor;
    filter.tileFilterTransparency = f.tileFilterTransparency;
    const Languages& langs = ed.langs;
    const int32_t rule = langs.currentLanguage < langs.languages.size()
                             ? langs.languages[langs.currentLanguage].pluralRule
                             : 0;
    filterTileList(ed.tileCatalog, ed.tiles, filter, rule, ed.doc.events());
}

void confirmTileFilter(Editor& ed) {
    applyTileFilter(ed);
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
