/*
 * Handles the keys that step floor or ceiling slopes, turn or reset sprite angles, and move the
 * wall side view along its loop. Each edit finds a target with findTarget, where the selection is
 * listed before the hovered item. It then changes records inside a MapEdit opened with
 * EditUndo::Snapshot, commits, and posts a status message read from the committed map. The angle
 * keys act on sprites whenever any sprite is selected or hovered. Only when there is none do they
 * step the side view to the neighbouring wall.
 */
#include "commands/SlopeAngleCommands.h"

#include "base/ValueConv.h"
#include "commands/CommandTargets.h"
#include "editor/Editor.h"
#include "geometry/SectorSlope.h"
#include "map/MapEdit.h"
#include "platform/VirtualKeys.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

namespace korvel {

namespace {

constexpr int32_t kSlopeStep = 512;
constexpr int32_t kAngleStep = 128;

constexpr int32_t kMsgSelectedFloorsDown = 149, kMsgSelectedCeilingsDown = 150;
constexpr int32_t kMsgSelectedFloorsUp = 147, kMsgSelectedCeilingsUp = 148;
constexpr int32_t kMsgSectorFloorSlope = 129, kMsgSectorCeilingSlope = 130;
constexpr int32_t kMsgSpritesTurnedLeft = 78, kMsgSpritesTurnedRight = 80;
constexpr int32_t kMsgSpriteAngle = 79;
constexpr int32_t kMsgSpritesAngleReset = 81, kMsgSpriteAngleReset = 82;

int16_t slopeStepped(int16_t h, bool up, SlopeForm form, int32_t step) {
    // Repeat adds the step and passes the sum through wrapToInt16. The other forms move by
    // kSlopeStep and saturate instead: 32255 + 512 is exactly 32767, so h = 32300 stops at 32767
    // rather than overflowing.
    if (form == SlopeForm::Repeat) return wrapToInt16(int32_t(h) + (up ? step : -step));
    if (up) return h > 32255 ? int16_t(32767) : int16_t(h + kSlopeStep);
    return h < -32256 ? int16_t(-32768) : int16_t(h - kSlopeStep);
}

void slopeKey(const TargetScene& scene, const InputState& input, bool up, SlopeForm form) {
    using K = TargetKind;
    // Only the side rule differs between Fixed and the other forms.
    const CommandTarget t =
        findTarget(scene, {K::SelectedSectors, K::HoveredSector, K::SubjectSector},
                   form == SlopeForm::Fixed ? SideRule::Pointed : SideRule::View);
    if (!t.found()) return;
    // Fixed always moves 512. Otherwise the size comes from repeatStep on the bracket key, where
    // the right bracket raises and the left bracket lowers.
    const int32_t step = form == SlopeForm::Fixed
                             ? kSlopeStep
                             : repeatStep(input, up ? vk::RightBracket : vk::LeftBracket);
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    const auto change = [&](int32_t s) {
        SectorRecord& r = map.sectors[size_t(s)];
        int16_t& h = t.ceiling ? r.ceilingheinum : r.floorheinum;
        h = slopeStepped(h, up, form, step);
        // The sector's slope state is updated after every heinum change, for each selected sector
        // too.
        updateSectorSlope(map, s);
    };
    if (t.kind == K::SelectedSectors) {
        forEachSelected(map.sectorSelected, map.sectorCount, change);
        edit.commit();
        const int32_t msg = up ? (t.ceiling ? kMsgSelectedCeilingsUp : kMsgSelectedFloorsUp)
                               : (t.ceiling ? kMsgSelectedCeilingsDown : kMsgSelectedFloorsDown);
        scene.doc.events().statusMessage(msg, {num(step)}, step);
        return;
    }
    change(t.index);
    edit.commit();
    // Read back from the document after commit, so the message shows the value actually stored.
    const SectorRecord& r = scene.doc.map().sectors[size_t(t.index)];
    scene.doc.events().statusMessage(
        t.ceiling ? kMsgSectorCeilingSlope : kMsgSectorFloorSlope,
        {num(t.index), num(t.ceiling ? r.ceilingheinum : r.floorheinum)});
}

bool spriteTargetExists(const Document& doc, const HoverState& hover) {
    return doc.map().selectedSpriteCount > 0 || hoveredSprite(doc, hover) >= 0;
}

// The wall before w in its loop: the one whose point2 is w, found by walking on from w; -1 when
// the ring is broken.
int32_t previousWallOf(const MapStore& map, int32_t w) {
    // At most wallCount + 1 steps are taken, so a loop that never returns to w gives -1 instead of
    // spinning. For example, with the loop 4→5→6→4 and w = 4, the walk visits 5 and then 6, whose
    // point2 is 4, and returns 6.
    int32_t v = w;
    for (int32_t steps = 0; steps <= map.wallCount; ++steps) {
        const int32_t next = map.walls[size_t(v)].point2;
        if (!isWall(map, next)) return -1;
        if (next == w) return v;
        v = next;
    }
    return -1;
}

// Comma and period in the side view of a wall: the view moves to the neighbouring wall.
void stepSideViewWall(const Document& doc, const AppState& app, ViewState& view,
                      const Settings& settings, bool forward) {
    const int32_t subject = wallSubject(doc, app, view);
    if (subject < 0) return;
    const MapStore& map = doc.map();
    // Forward follows point2 directly; backward has to walk the whole loop.
    const int32_t w = forward ? map.walls[size_t(subject)].point2 : previousWallOf(map, subject);
    if (!isWall(map, w)) return;
    const int32_t end = map.walls[size_t(w)].point2;
    // The wall after w supplies the second endpoint, so it must be valid too.
    if (!isWall(map, end)) return;
    ViewState& v = view;
    v.sideViewSubject = w;
    v.sideViewX1 = map.walls[size_t(w)].x;
    v.sideViewY1 = map.walls[size_t(w)].y;
    v.sideViewX2 = map.walls[size_t(end)].x;
    v.sideViewY2 = map.walls[size_t(end)].y;
    buildSideViewSlices(doc.map(), view);
    cueCommand(app, settings);
}

void turnSprites(const TargetScene& scene, bool right, int32_t step) {
    using K = TargetKind;
    const CommandTarget t = findTarget(scene, {K::SelectedSprites, K::HoveredSprite});
    if (!t.found()) return;
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    const auto turn = [&](int32_t k) {
        int16_t& a = map.sprites[size_t(k)].ang;
        // Masking with 2047 wraps the angle into 0..2047: 2000 + 128 gives 80, and 50 - 128 gives
        // 1970.
        a = int16_t((int32_t(a) + (right ? step : -step)) & 2047);
    };
    if (t.kind == K::SelectedSprites) {
        forEachSelected(map.spriteSelected, map.spriteCount, turn);
        edit.commit();
        scene.doc.events().statusMessage(right ? kMsgSpritesTurnedRight : kMsgSpritesTurnedLeft,
                                         {num(step)});
        return;
    }
    turn(t.index);
    edit.commit();
    scene.doc.events().statusMessage(
        kMsgSpriteAngle, {num(t.index), num(scene.doc.map().sprites[size_t(t.index)].ang)});
}

void angleKey(const TargetScene& scene, ViewState& view, const InputState& input, bool right,
              bool fixed) {
    // A sprite target takes precedence, so the comma and period keys step walls only when no
    // sprite is selected or hovered.
    if (spriteTargetExists(scene.doc, scene.hover)) {
        turnSprites(scene, right,
                    fixed ? kAngleStep : repeatStep(input, right ? vk::Period : vk::Comma));
        return;
    }
    // Right maps to forward (point2) and left to the previous wall.
    stepSideViewWall(scene.doc, scene.app, view, scene.settings, right);
}

}  // namespace

void slopeStepKey(Editor& ed, bool up, SlopeForm form) {
    slopeKey(targetSceneOf(ed), ed.input, up, form);
}
// The fixed step of 128; turnSpriteKey takes the step from key repeat instead.
void rotateSpriteBy128(Editor& ed, bool right) {
    angleKey(targetSceneOf(ed), ed.view, ed.input, right, true);
}
void turnSpriteKey(Editor& ed, bool right) {
    angleKey(targetSceneOf(ed), ed.view, ed.input, right, false);
}

void stepSideViewToNextWall(Editor& ed) {
    // This key only moves forward through walls and does nothing while a sprite is selected or
    // hovered.
    if (!spriteTargetExists(ed.doc, ed.hover))
        stepSideViewWall(ed.doc, ed.app, ed.view, ed.settings, true);
}

void resetSpriteAngle(Editor& ed) {
    using K = TargetKind;
    const CommandTarget t = findTarget(targetSceneOf(ed), {K::SelectedSprites, K::HoveredSprite});
    if (!t.found()) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // Sets every selected sprite to angle 0 when sprites are selected; otherwise only the hovered
    // one.
    if (t.kind == K::SelectedSprites) {
        forEachSelected(map.spriteSelected, map.spriteCount,
                        [&](int32_t k) { map.sprites[size_t(k)].ang = 0; });
        edit.commit();
        ed.doc.events().statusMessage(kMsgSpritesAngleReset);
        return;
    }
    map.sprites[size_t(t.index)].ang = 0;
    edit.commit();
    ed.doc.events().statusMessage(kMsgSpriteAngleReset, {num(t.index)});
}

}  // namespace korvel
