/*
 * Chooses the pointer's shape each frame. The current page's own rule gives the default, or an
 * arrow when the page has none. A shown value field under the pointer turns it to a text beam, and
 * an open menu or the property box under it turns it back to an arrow and sets that one's flag.
 * cursorSceneOf gathers the inputs from the editor, chooseCursorShape writes the choice into the
 * menu, dispatch and cursor state, and cursorColorFor picks a colour index from the shape.
 */
#include "editing/CursorRules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "editor/Editor.h"
#include "editor/PageTable.h"

namespace korvel {

bool pointerWithin(int64_t v, int64_t lo, int64_t hi) {
    return v >= lo && v <= hi;
}

// Rows of value cells stacked downward 16 pixels apart, row 0 spanning top - 14 .. top.
bool overValueRows(int32_t y, int32_t top, int32_t rows) {
    // Row i spans top - 14 - 16i .. top - 16i; with top 200, row 1 covers 170..184.
    for (int32_t i = 0; i < rows; ++i)
        if (pointerWithin(y, top - 14 - 16 * i, top - 16 * i)) return true;
    return false;
}

bool overValueColumns(int32_t x, std::initializer_list<int32_t> lefts) {
    // Each column covers left .. left + 94 inclusive, so 95 pixels.
    for (int32_t left : lefts)
        if (pointerWithin(x, left, left + 94)) return true;
    return false;
}

namespace {

CursorShape byPage(const CursorScene& scene) {
    const auto cursor = pageEntry(scene.page).cursor;
    return cursor ? cursor(scene) : CursorShape::Arrow;
}

// A screen coordinate taken to the nearest integer (halves to even), or none when the value is
// too far from the screen to matter.
std::optional<int64_t> nearestPixel(double v) {
    // The negated test also turns NaN away, so the int64 conversion only ever sees values within
    // 1e9.
    if (!(std::fabs(v) <= 1e9)) return std::nullopt;
    return int64_t(std::nearbyint(v));
}

bool overPropertyBox(const CursorScene& scene) {
    const DispatchState& d = scene.dispatch;
    const PlanProjection& view = scene.view;
    if (!(view.zoom > 0)) return false;
    const auto x0 = nearestPixel(view.screenX(d.propertyBoxX));
    const auto y0 = nearestPixel(view.screenY(d.propertyBoxY));
    if (!x0 || !y0) return false;
    const int64_t height = d.propertyBoxKind == PropertyBoxKind::Wall ? 90 : 114;
    const int64_t x = scene.mouseX, y = scene.mouseY;
    const bool inBox = x >= *x0 && x <= *x0 + 255 && y >= *y0 && y <= *y0 + height;
    // The 13-by-13 corner at the box's origin is excluded, so a pointer there does not count as on
    // the box.
    const bool inCorner = x <= *x0 + 12 && y <= *y0 + 12;
    return inBox && !inCorner;
}

}  // namespace

CursorChoice chooseCursor(const CursorScene& scene) {
    CursorChoice choice;
    choice.shape = byPage(scene);
    const int32_t x = scene.mouseX, y = scene.mouseY;

    const WidgetState& w = scene.widgets;
    const int32_t fields = std::min(w.valueFieldCount, kValueFieldCapacity);
    for (int32_t i = 0; i < fields; ++i) {
        const WidgetValueField& f = w.valueFields[i];
        if (pointerWithin(x, f.x, f.x + 94) && pointerWithin(y, f.y, f.y + 14) &&
            scene.fieldShown(i))
            choice.shape = CursorShape::TextBeam;
    }

    // The checks run in order and later ones win: a menu or the property box lying over a value
    // field leaves the arrow.
    const MenuState& m = scene.menus;
    if (m.openMenu != 0 && insideMenuBox(m, x, y)) {
        choice.shape = CursorShape::Arrow;
        choice.menuHasMouse = true;
    }

    if (scene.dispatch.propertyBoxKind != PropertyBoxKind::None && overPropertyBox(scene)) {
        choice.shape = CursorShape::Arrow;
        choice.propertyBoxShown = true;
    }
    return choice;
}

CursorScene cursorSceneOf(const Editor& ed, const std::function<bool(int32_t index)>& fieldShown) {
    return {ed.app.currentPage,
            ed.input.mouseX,
            ed.input.mouseY,
            ed.app.hoveredWidget,
            ed.app.sideViewPadButton,
            ed.pages.recordEditor.recordEditorSubject,
            ed.pages.search.searchObjectKind,
            ed.demo.demoFrameIndex != -1,
            ed.widgets,
            fieldShown,
            ed.menus,
            ed.dispatch,
            PlanProjection(ed.view)};
}

void chooseCursorShape(const CursorScene& scene, MenuState& menus, DispatchState& dispatch,
                       CursorState& cursor) {
    const CursorChoice choice = chooseCursor(scene);
    menus.menuHasMouse = choice.menuHasMouse;
    dispatch.propertyBoxShown = choice.propertyBoxShown;
    cursor.cursorShape = choice.shape;
}

uint8_t cursorColorFor(CursorShape shape, bool snapToGrid) {
    if (shape != CursorShape::MapCross) return 72;
    return snapToGrid ? 84 : 240;
}

}  // namespace korvel
