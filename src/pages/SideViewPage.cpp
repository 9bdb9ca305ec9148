/*
 * Turns input on the side view page into edits of the view state. The primary action toggles a
 * height measurement on a section. The area anchor and the coordinate text come from the hover
 * state's side hit. A pad of screen squares either slides the section's ends by the grid spacing
 * or, for a wall subject, turns the wall or jumps to its other side. sideViewHitAreas records the
 * pad square under the pointer, and sideViewCursor reads that record back, so the hit test must
 * run first.
 */
#include "pages/SideViewPage.h"

#include <cmath>

#include "base/Mainm.h"
#include "commands/CommandTargets.h"
#include "commands/PageCommands.h"
#include "commands/PromptCommands.h"
#include "commands/SlopeAngleCommands.h"
#include "editing/CursorRules.h"
#include "editor/Editor.h"
#include "pages/PageMouse.h"
#include "ui/Languages.h"
#include "views/SideViewSlices.h"

namespace korvel {

// The 3D mode is not read: every mode hovers the side view.
HoverView sideViewHover(View3DMode) {
    return HoverView::Side;
}

void sideViewTileKey(Editor& ed) {
    pickOnSideView(targetSceneOf(ed), tilePickerOpeningOf(ed), ed.tool, ed.chrome,
                   ed.dispatch.altHeld);
}

// T steps a wall subject's translucency.
void sideViewLotagKey(Editor& ed) {
    if (ed.view.sideViewSubjectKind == SideViewSubjectKind::Wall)
        stepWallTranslucency(ed.doc, ed.view, ed.app, ed.settings);
}

// The primary action on a section starts a measurement at the pointer, or ends the one shown.
void sideViewPress(Editor& ed) {
    ViewState& v = ed.view;
    if (v.sideViewSubjectKind != SideViewSubjectKind::Section) return;
    // A second press ends the measurement being shown and leaves its start as it was.
    if (v.measureActive) {
        v.measureActive = 0;
    } else {
        v.measureActive = 1;
        // The start is the hover hit's position along the section and its height.
        v.measureStartPos = ed.hover.sideHitPos;
        v.measureStartZ = ed.hover.hitPointZ;
    }
}

void sideViewAreaAnchor(Editor& ed) {
    DispatchState& d = ed.dispatch;
    const HoverState& h = ed.hover;
    d.areaAnchorX = h.sideHitPos;
    d.areaAnchorY = h.hitPointZ;
    d.areaSelectLatch = 1;
    d.areaAnchorHitX = h.hitPointX;
    d.areaAnchorHitY = h.hitPointY;
}

std::string sideViewCoordinates(const Editor& ed) {
    const HoverState& h = ed.hover;
    // The height goes into the message first, then the position along the section.
    return getMessage(360, ed.langs, std::to_string(h.hitPointZ), std::to_string(h.sideHitPos));
}

void sideViewHitAreas(Editor& ed, const Pointer& p) {
    // Cleared on every call, so the cursor falls back to the map cross once the pointer leaves the
    // pad.
    ed.app.sideViewPadButton = 0;
    ViewState& v = ed.view;
    const auto pad = [&](int32_t button, int32_t x, int32_t y) {
        // Each pad square spans 24 pixels each way, both edges included.
        if (!pointerIn(p, x, x + 23, y, y + 23)) return false;
        ed.app.sideViewPadButton = button;
        return true;
    };
    if (v.sideViewSubjectKind == SideViewSubjectKind::Wall) {
        const int32_t walls = storedWalls(ed.doc.map());
        const int32_t w = v.sideViewSubject;
        // A subject index outside the stored walls gets no pad at all.
        if (w < 0 || w >= walls) return;
        if (pad(5, 8, 288)) {
            ed.app.tooltipText = getMessage(1260, ed.langs);
            if (p.press()) rotateSpriteBy128(ed, false);
        } else if (pad(6, 768, 288)) {
            ed.app.tooltipText = getMessage(1261, ed.langs);
            if (p.press()) rotateSpriteBy128(ed, true);
        } else if (ed.doc.map().walls[size_t(w)].nextwall >= 0 &&
                   ed.doc.map().walls[size_t(w)].nextwall < walls && pad(7, 388, 136)) {
            // Offered only while nextwall names a stored wall.
            ed.app.tooltipText = getMessage(1262, ed.langs);
            if (p.press()) gotoOtherWallSide(ed);
        }
        return;
    }
    if (uint8_t(v.sideViewSubjectKind) > 3) return;
    int32_t button = 0;
    if (pad(1, 696, 184)) button = 1;
    else if (pad(2, 744, 184)) button = 2;
    else if (pad(3, 720, 160)) button = 3;
    else if (pad(4, 720, 208)) button = 4;
    // Hovering only records the square; the section moves one grid step on each repeat.
    if (button == 0 || !p.repeat) return;
    ed.input.keyPressed[1] = 0;
    const int64_t d = ed.settings.gridSpacing;
    int64_t dx = 0, dy = 0;
    if (v.sideViewSubjectKind == SideViewSubjectKind::Section) {
        // Buttons 3 and 4 turn the step by a quarter turn. With a spacing of 64 and a = 0, dx = 0
        // and dy = 64, so button 2 lowers both Y ends by 64 and button 1 raises them.
        double a = angleOfDouble(v.sideViewX1, v.sideViewY1, v.sideViewX2, v.sideViewY2);
        if (button == 3) a += M_PI / 2;
        if (button == 4) a -= M_PI / 2;
        dx = safeFloor(std::sin(a) * double(d) + 0.5);
        dy = safeFloor(double(d) * std::cos(a) + 0.5);
        if (button == 1) dx = -dx, dy = -dy;
        v.sideViewX1 = clamp32(v.sideViewX1 + dx), v.sideViewX2 = clamp32(v.sideViewX2 + dx);
        v.sideViewY1 = clamp32(v.sideViewY1 - dy), v.sideViewY2 = clamp32(v.sideViewY2 - dy);
    } else {
        if (button == 1) dx = -d;
        if (button == 2) dx = d;
        if (button == 3) dy = d;
        if (button == 4) dy = -d;
        v.sideViewX1 = clamp32(v.sideViewX1 + dx), v.sideViewX2 = clamp32(v.sideViewX2 + dx);
        v.sideViewY1 = clamp32(v.sideViewY1 + dy), v.sideViewY2 = clamp32(v.sideViewY2 + dy);
    }
    // The slices are rebuilt from the moved ends.
    buildSideViewSlices(ed.doc.map(), ed.view);
}

// The map cross over the section, the arrow over the pad's buttons.
CursorShape sideViewCursor(const CursorScene& scene) {
    // Outside the map view's rows the cursor is always the arrow.
    if (!pointerWithin(scene.mouseY, kMapViewBottom, kMapViewTop)) return CursorShape::Arrow;
    return scene.sideViewPadButton >= 1 ? CursorShape::Arrow : CursorShape::MapCross;
}

}  // namespace korvel
