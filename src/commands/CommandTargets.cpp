/*
 * Implements the helpers the single-key edits share. The page gates read the shown map view. The
 * index checks turn a stale hover or side-view subject into -1. findTarget walks a caller's
 * candidate order and returns the first kind that exists now, with its index and the sector side
 * it changes; its side rules resolve either to the settings' ceiling view or, in the side view, to
 * the hovered part. The rest give held-key step sizes, 32-bit saturation and whether an Alt area
 * selection is being dragged.
 */
#include "commands/CommandTargets.h"

#include <limits>

#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "platform/VirtualKeys.h"

namespace korvel {

bool onPlanView(const AppState& app) {
    return shownMapView(app) == MapView::Plan;
}

bool onSideView(const AppState& app) {
    return shownMapView(app) == MapView::Side;
}

bool onMapPage(const AppState& app) {
    return onPlanView(app) || onSideView(app);
}

int32_t wallSubject(const Document& doc, const AppState& app, const ViewState& view) {
    // The subject counts only while the side view is shown and its subject kind is a wall. An
    // index that no longer names a wall also gives -1.
    if (!onSideView(app) || view.sideViewSubjectKind != SideViewSubjectKind::Wall) return -1;
    return isWall(doc.map(), view.sideViewSubject) ? view.sideViewSubject : -1;
}

int32_t hoveredSprite(const Document& doc, const HoverState& hover) {
    return isSprite(doc.map(), hover.hoveredSprite) ? hover.hoveredSprite : -1;
}

int32_t hoveredSector(const Document& doc, const HoverState& hover) {
    return isSector(doc.map(), hover.hoveredSector) ? hover.hoveredSector : -1;
}

int32_t hoveredWall(const Document& doc, const HoverState& hover) {
    return isWall(doc.map(), hover.hoveredWall) ? hover.hoveredWall : -1;
}

bool viewSide(const Settings& settings) {
    return settings.ceilingView != 0;
}

bool pointedSide(const AppState& app, const HoverState& hover, const Settings& settings) {
    // Only part 1 counts as the floor here; every other part value, 0 included, gives the ceiling
    // side.
    if (onSideView(app)) return hover.sideHoverPart != 1;
    return viewSide(settings);
}

SectorSide wallSubjectSector(const Document& doc, const AppState& app, const ViewState& view,
                             const HoverState& hover) {
    const int32_t w = wallSubject(doc, app, view);
    const uint8_t part = hover.sideHoverPart;
    // Parts outside 1..4, part 0 included, name no line, as does a missing wall subject.
    if (w < 0 || part < 1 || part > 4) return {};
    const MapStore& map = doc.map();
    // Parts 1 and 2 take the wall's own sector, 3 and 4 its nextsector. A nextsector that names no
    // sector fails the check below.
    const int32_t s = part <= 2 ? map.wallSector[size_t(w)] : map.walls[size_t(w)].nextsector;
    if (!isSector(map, s)) return {};
    // Even parts are ceilings: part 4 gives the sector behind the wall with ceiling true, part 3
    // the same sector's floor.
    return {s, part % 2 == 0};
}

int32_t wallTwin(const MapStore& map, int32_t w) {
    if (!isWall(map, w)) return -1;
    const int32_t t = map.walls[size_t(w)].nextwall;
    // A nextwall that names no wall, or points back at the wall itself, counts as no twin.
    return isWall(map, t) && t != w ? t : -1;
}

TargetScene targetSceneOf(Editor& ed) {
    return {ed.doc, ed.app, ed.view, ed.hover, ed.settings};
}

CommandTarget findTarget(const TargetScene& scene, std::initializer_list<TargetKind> order,
                         SideRule selectedSide, SideRule hoveredSide) {
    const MapStore& map = scene.doc.map();
    // View reads only the settings' ceiling view; Pointed also follows the hovered part while the
    // side view is shown.
    const auto side = [&](SideRule r) {
        return r == SideRule::View ? viewSide(scene.settings)
                                   : pointedSide(scene.app, scene.hover, scene.settings);
    };
    // The first candidate that exists wins, so the order sets precedence. With {SelectedSectors,
    // HoveredSector}, one selected sector is enough to act on the selection, and the hovered
    // sector is used only when none is selected. Group targets carry index -1; sprite and wall
    // targets always carry ceiling false.
    for (const TargetKind k : order) {
        switch (k) {
            case TargetKind::SelectedSprites:
                if (map.selectedSpriteCount > 0) return {k, -1, false};
                break;
            case TargetKind::SelectedSectors:
                if (map.selectedSectorCount > 0) return {k, -1, side(selectedSide)};
                break;
            case TargetKind::HoveredSprite:
                if (hoveredSprite(scene.doc, scene.hover) >= 0)
                    return {k, hoveredSprite(scene.doc, scene.hover), false};
                break;
            case TargetKind::HoveredSector:
                if (hoveredSector(scene.doc, scene.hover) >= 0)
                    return {k, hoveredSector(scene.doc, scene.hover), side(hoveredSide)};
                break;
            case TargetKind::SubjectSector:
                if (const SectorSide s =
                        wallSubjectSector(scene.doc, scene.app, scene.view, scene.hover);
                    s.found())
                    return {k, s.sector, s.ceiling};
                break;
            case TargetKind::SelectedWalls:
                if (map.selectedWallCount > 0) return {k, -1, false};
                break;
            case TargetKind::HoveredWall:
                if (hoveredWall(scene.doc, scene.hover) >= 0)
                    return {k, hoveredWall(scene.doc, scene.hover), false};
                break;
            case TargetKind::SubjectWall:
                if (wallSubject(scene.doc, scene.app, scene.view) >= 0)
                    return {k, wallSubject(scene.doc, scene.app, scene.view), false};
                break;
            case TargetKind::None:
                break;
        }
    }
    // An empty order, an order of None alone, or one in which no candidate exists gives kind None,
    // so found() is false.
    return {};
}

void cueCommand(const AppState& app, const Settings& settings) {
    playSound(app, settings, "command");
}

std::string num(int64_t v) {
    return std::to_string(v);
}

int32_t repeatStep(const InputState& input, int32_t key) {
    // The count is looked up by the key's low 8 bits. A negative count gives step 1, and otherwise
    // the count plus one: a count of 4 gives 5. The sum is widened first so that the largest count
    // saturates rather than overflowing.
    const int32_t n = input.keyRepeatCount[size_t(key & 255)];
    return n < 0 ? 1 : saturate32(int64_t(n) + 1);
}

int32_t heightStep(const InputState& input) {
    // Home is tested first, so holding Home and End together gives 128.
    if (keyHeld(input, vk::Home)) return 128;
    if (keyHeld(input, vk::End)) return 16;
    return 1024;
}

int32_t saturate32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

bool areaBeingDragged(const AppState& app, const DispatchState& dispatch, const HoverState& hover) {
    const DispatchState& d = dispatch;
    // Without the latch no area selection is anchored. The anchor is compared with the side
    // position and Z in the side view, and with the hit point's X and Y elsewhere; any difference
    // means the pointer moved.
    if (!d.areaSelectLatch) return false;
    const HoverState& h = hover;
    if (onSideView(app))
        return d.areaAnchorX != h.sideHitPos || d.areaAnchorY != h.hitPointZ;
    return d.areaAnchorX != h.hitPointX || d.areaAnchorY != h.hitPointY;
}

}  // namespace korvel
