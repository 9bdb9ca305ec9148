/*
 * Turns the four keypad arrows into steps of texture fields: the x or y repeat of sprites and
 * walls, and the x or y panning of a sector's floor or ceiling. The field is chosen by findTarget
 * from the selection, then the hover, then the side view's wall. Each step runs inside one MapEdit
 * snapshot that is committed before the status line reports the new values, so each key press is
 * one undo step. Holding keypad 5 changes the step from one unit to a jump between multiples of
 * eight. Ctrl with an arrow pans the side view's wall instead, and wallAlignOf gathers what
 * alignTexturesFromWall needs to realign wall textures, redrawing each wall on the live 3D view.
 */
#include "commands/TextureCommands.h"

#include <cstdio>

#include "base/ValueConv.h"
#include "commands/CommandTargets.h"
#include "commands/Refresh3d.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "geometry/TextureAlignment.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "platform/VirtualKeys.h"

namespace korvel {

namespace {

using Pad = KeypadArrow;

// Each table is indexed by int(pad), so its four messages follow KeypadArrow's order Six, Four,
// Eight, Two; the first table is used while keypad 5 is held.
constexpr int32_t kMsgSelectedSpritesStep8[4] = {38, 46, 48, 50};
constexpr int32_t kMsgSelectedSprites[4] = {39, 47, 49, 51};
constexpr int32_t kMsgHoveredSpriteRepeat = 42;
constexpr int32_t kMsgSelectedFloorPanning = 40;
constexpr int32_t kMsgSelectedCeilingPanning = 41;
constexpr int32_t kMsgHoveredFloorPanning = 43;
constexpr int32_t kMsgHoveredCeilingPanning = 44;
constexpr int32_t kMsgWallRepeat = 45;
constexpr int32_t kMsgWallPanning = 52;

// Keypad 5 held turns every keypad step in this file from one unit into a jump between multiples
// of eight.
bool step8Mode(const InputState& input) {
    return keyHeld(input, vk::Pad5);
}

// Step-8 mode first rounds to the nearest multiple of 8 by adding 4 and masking, then moves one
// multiple: 20 up gives 24 then 32, 20 down gives 16, and 4 down gives 0. Up goes straight to 255
// from 244 on, and down goes to 0 from 3 down. Single steps clamp at 0 and 255 rather than
// wrapping.
uint8_t spriteRepeat(uint8_t v, bool up, bool step8) {
    if (step8) {
        if (up) return v < 244 ? uint8_t(((v + 4) & 248) + 8) : 255;
        return v > 3 ? uint8_t(((v + 4) & 248) - 8) : 0;
    }
    if (up) return v == 255 ? v : uint8_t(v + 1);
    return v == 0 ? v : uint8_t(v - 1);
}

// The step-8 case leaves the rounding to nextMultipleOf8 and prevMultipleOf8, which change v
// through its reference; single steps clamp at 0 and 255 as the sprite repeat does.
uint8_t wallRepeat(uint8_t v, bool up, bool step8) {
    if (step8) {
        if (up)
            nextMultipleOf8(v);
        else
            prevMultipleOf8(v);
        return v;
    }
    if (up) return v == 255 ? v : uint8_t(v + 1);
    return v == 0 ? v : uint8_t(v - 1);
}

// The sum is taken as an int and can leave the byte's range, as with 250 up in step-8 mode giving
// 248 + 8 = 256, or 0 down giving -1; wrapToByte turns it back into a byte instead of clamping.
uint8_t sectorPanning(uint8_t v, bool up, bool step8) {
    if (step8) return wrapToByte(((v + 4) & 248) + (up ? 8 : -8));
    return wrapToByte(int32_t(v) + (up ? 1 : -1));
}

// A single-precision number as short decimal text.
std::string singleText(float v) {
    // %.7g prints up to seven significant digits and drops trailing zeros, so 1.0f prints as 1 and
    // 0.125f as 0.125.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return buf;
}

// The plan view also offers selected and hovered sectors, with SideRule::View choosing floor or
// ceiling into t.ceiling. The side view offers only sprites and its subject wall. On any other
// view t keeps its default value, and found() decides whether anything happens.
void keypadStep(const TargetScene& scene, const InputState& input, Pad pad) {
    using K = TargetKind;
    CommandTarget t;
    if (onPlanView(scene.app))
        t = findTarget(scene,
                       {K::SelectedSprites, K::SelectedSectors, K::HoveredSprite, K::HoveredSector},
                       SideRule::View, SideRule::View);
    else if (onSideView(scene.app))
        t = findTarget(scene, {K::SelectedSprites, K::HoveredSprite, K::SubjectWall});
    if (!t.found()) return;

    const bool step8 = step8Mode(input);
    // Six and Four step the x field, Eight and Two the y field; Six and Eight count as up.
    const bool xField = pad == Pad::Six || pad == Pad::Four;
    const bool up = pad == Pad::Six || pad == Pad::Eight;
    // Every case edits through edit.map() and commits before posting its message, so one key press
    // makes one snapshot undo step.
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    switch (t.kind) {
        case K::SelectedSprites:
            forEachSelected(map.spriteSelected, map.spriteCount, [&](int32_t k) {
                SpriteRecord& sp = map.sprites[size_t(k)];
                uint8_t& v = xField ? sp.xrepeat : sp.yrepeat;
                v = spriteRepeat(v, up, step8);
            });
            edit.commit();
            scene.doc.events().statusMessage(
                (step8 ? kMsgSelectedSpritesStep8 : kMsgSelectedSprites)[int(pad)]);
            return;
        case K::HoveredSprite: {
            SpriteRecord& sp = map.sprites[size_t(t.index)];
            uint8_t& v = xField ? sp.xrepeat : sp.yrepeat;
            const uint8_t before = v;
            v = spriteRepeat(v, up, step8);
            // The hovered sprite's values are read back from the document after the commit. In
            // single-step mode, a press that hits a clamp leaves v unchanged and posts no message.
            const bool changed = v != before;
            edit.commit();
            const SpriteRecord& after = scene.doc.map().sprites[size_t(t.index)];
            if (step8 || changed)
                scene.doc.events().statusMessage(
                    kMsgHoveredSpriteRepeat,
                    {num(t.index), num(after.xrepeat), num(after.yrepeat)});
            return;
        }
        case K::SelectedSectors: {
            forEachSelected(map.sectorSelected, map.sectorCount, [&](int32_t s) {
                SectorRecord& r = map.sectors[size_t(s)];
                uint8_t& v = t.ceiling ? (xField ? r.ceilingxpanning : r.ceilingypanning)
                                       : (xField ? r.floorxpanning : r.floorypanning);
                v = sectorPanning(v, up, step8);
            });
            edit.commit();
            // With several sectors selected, the message shows only the first selected sector's
            // two panning values, written as signed bytes.
            const SectorRecord& f = map.sectors[size_t(getFirstSelectedSector(map))];
            scene.doc.events().statusMessage(
                t.ceiling ? kMsgSelectedCeilingPanning : kMsgSelectedFloorPanning,
                {signedByteToString(t.ceiling ? f.ceilingxpanning : f.floorxpanning),
                 signedByteToString(t.ceiling ? f.ceilingypanning : f.floorypanning)});
            return;
        }
        case K::HoveredSector: {
            SectorRecord& r = map.sectors[size_t(t.index)];
            uint8_t& v = t.ceiling ? (xField ? r.ceilingxpanning : r.ceilingypanning)
                                   : (xField ? r.floorxpanning : r.floorypanning);
            v = sectorPanning(v, up, step8);
            edit.commit();
            scene.doc.events().statusMessage(
                t.ceiling ? kMsgHoveredCeilingPanning : kMsgHoveredFloorPanning,
                {num(t.index), signedByteToString(t.ceiling ? r.ceilingxpanning : r.floorxpanning),
                 signedByteToString(t.ceiling ? r.ceilingypanning : r.floorypanning)});
            return;
        }
        default: {
            // A wall's texture grows smaller as its yrepeat rises: keypad 8 lowers it.
            WallRecord& w = map.walls[size_t(t.index)];
            if (xField)
                w.xrepeat = wallRepeat(w.xrepeat, up, step8);
            else
                w.yrepeat = wallRepeat(w.yrepeat, !up, step8);
            edit.commit();
            // Besides both repeats, the message carries the wall's texel scale from
            // wallTexelScale, written by singleText.
            scene.doc.events().statusMessage(kMsgWallRepeat,
                                             {num(t.index), num(w.xrepeat), num(w.yrepeat),
                                              singleText(wallTexelScale(map, t.index))});
            return;
        }
    }
}

// Ctrl+keypad: the panning of the side view's wall, or of its twin while the mouse is over the
// lower part that the twin's texture fills.
void wallPanStep(const TargetScene& scene, const InputState& input, bool xField, bool up) {
    const int32_t subject = wallSubject(scene.doc, scene.app, scene.view);
    if (subject < 0) return;
    const MapStore& map = scene.doc.map();
    int32_t w = subject;
    const int32_t twin = wallTwin(map, subject);
    // The twin takes the panning only when the subject has kWallSwapBottom, the pointer is on the
    // lower part, and a twin exists; otherwise the subject wall itself is panned.
    if ((map.walls[size_t(subject)].cstat & kWallSwapBottom) &&
        scene.hover.sideViewWallPart == SideWallPart::Lower && twin >= 0)
        w = twin;
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    WallRecord& r = edit.map().walls[size_t(w)];
    uint8_t& v = xField ? r.xpanning : r.ypanning;
    // Step-8 panning uses the wrapping multiple-of-8 helpers and single steps wrap through
    // wrapToByte, so panning never sticks at 0 or 255 as the repeats do.
    if (step8Mode(input)) {
        if (up)
            nextMultipleOf8Wrap(v);
        else
            prevMultipleOf8Wrap(v);
    } else {
        v = wrapToByte(int32_t(v) + (up ? 1 : -1));
    }
    edit.commit();
    // The values are read from scene.doc.map() after the commit, so they show what the document
    // now holds for wall w.
    scene.doc.events().statusMessage(kMsgWallPanning, {num(w), num(map.walls[size_t(w)].xpanning),
                                                       num(map.walls[size_t(w)].ypanning)});
}

}  // namespace

void keypadArrowStep(Editor& ed, KeypadArrow arrow) {
    keypadStep(targetSceneOf(ed), ed.input, arrow);
}
void wallPanKey(Editor& ed, bool xField, bool up) {
    wallPanStep(targetSceneOf(ed), ed.input, xField, up);
}

WallAlignScene wallAlignOf(Editor& ed) {
    // The visit marks are the script editor's first point buffer. Every other field is a reference
    // to a member of ed, so the scene must not outlive the editor.
    return {ed.tiles, ed.pages.scriptEditor.pointBuffer1, ed.settings, ed.app, ed.pages.view3d,
            ed.doc};
}

void alignTexturesFromWall(const WallAlignScene& scene, MapEdit& edit, int32_t wall) {
    // The walk gets no redraw callback unless the 3D scene is the shown map view; there, each
    // aligned wall's index is passed to refresh3dWall as the walk reaches it.
    TextureWalk walk{scene.tiles, scene.marks, scene.settings.autoWallSquare != 0, nullptr};
    if (shownMapView(scene.app) == MapView::Scene3d)
        walk.wallAligned = [&scene](int32_t aligned) {
            refresh3dWall(scene.view3d, scene.doc, scene.tiles, aligned);
        };
    alignWallTexture(edit.map(), walk, wall);
}

}  // namespace korvel
