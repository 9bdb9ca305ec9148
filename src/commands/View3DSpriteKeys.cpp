// The 3D keys that shade surfaces, turn sprites, flip two sprite flags and move sprites up and
// down, down to the floor or up to the ceiling.
#include <algorithm>

#include "base/MessageNumbers.h"
#include "commands/Keys3dShared.h"
#include "commands/View3DKeys.h"
#include "map/GeometryQueries.h"
#include "platform/VirtualKeys.h"

namespace korvel {

using namespace keys3d;

namespace {

// cstat bits tested when a sprite is pushed to the ceiling: a sprite with either one set gets no
// tile-height offset.
constexpr uint16_t kSpriteFloorBit = 32, kSpriteBit128 = 128;
// Starting value of the smallest-gap search; the group move runs only once some sprite has given a
// real gap, so this value itself is never applied.
constexpr int64_t kNoGap = 2000000000;
constexpr int32_t kMsgNoSpriteInSector = kMsgNoSpriteInSector3d;
constexpr int32_t kMsgSpriteInNoSector = kMsgSpriteInNoSector3d;

// The shade the target's object i has, writable in a writable map.
template <typename Map>
auto& shadeOf(Map& map, const Target& t, int32_t i) {
    // Walls and sprites have one shade each, while a sector has two and a nonzero side picks the
    // ceiling. A reference is returned so one helper both writes the edit's copy and reads the
    // shown map.
    if (t.walls()) return map.walls[size_t(i)].shade;
    if (t.sectors()) {
        auto& r = map.sectors[size_t(i)];
        return t.side != 0 ? r.ceilingshade : r.floorshade;
    }
    return map.sprites[size_t(i)].shade;
}

// Adds delta to the shade of every object forEachObject yields for the resolved target, in one
// undo snapshot. Selections report only the direction (and, for sectors, the side), while single
// objects report their index and new shade.
void shadeStep(const Keys3dScene& keys, int32_t delta) {
    const Target t = resolveTarget(keys.view3d, keys.doc);
    if (t.aim == Aim::None) return;
    MapEdit edit(keys.doc, EditUndo::Snapshot);
    forEachObject(keys.view3d, keys.doc, keys.tiles, t, [&](int32_t i) {
        int8_t& v = shadeOf(edit.map(), t, i);
        // The sum goes through uint8_t so the signed byte wraps: 127 plus 1 becomes -128, and -128
        // minus 1 becomes 127.
        v = int8_t(uint8_t(uint8_t(v) + delta));
    });
    edit.commit();
    const bool darker = delta > 0, ceiling = t.side != 0;
    // The shade shown is read from the document's map after the commit, not from the edit.
    const std::string shade = signedByte(shadeOf(keys.doc.map(), t, t.index));
    switch (t.aim) {
        case Aim::SelectedWalls:
        case Aim::Wall:
            keys.doc.events().statusMessage(140, {num(t.index), shade});
            break;
        case Aim::SelectedSectors:
            keys.doc.events().statusMessage(darker ? (ceiling ? 142 : 143) : (ceiling ? 145 : 146));
            break;
        case Aim::SelectedSprites:
            keys.doc.events().statusMessage(darker ? 141 : 144);
            break;
        case Aim::Sector:
            keys.doc.events().statusMessage(ceiling ? 139 : 138, {num(t.index), shade});
            break;
        default:
            keys.doc.events().statusMessage(137, {num(t.index), shade});
            break;
    }
}

// ',' and '.' on sprites: the step is 128, or with Shift the key's auto-repeat count + 1.
void turnSprites(const Keys3dScene& keys, const Target& t, int32_t key, int32_t sign) {
    // Only sprite targets turn; a wall or sector target returns with no edit and no message.
    if (!t.sprites()) return;
    const int32_t step = keys.dispatch.shiftHeld ? repeatStep(keys.input, key) : 128;
    MapEdit edit(keys.doc, EditUndo::Snapshot);
    forEachObject(keys.view3d, keys.doc, keys.tiles, t, [&](int32_t k) {
        int16_t& ang = edit.map().sprites[size_t(k)].ang;
        // Masking the 64-bit sum with 2047 keeps angles in 0..2047 and wraps negatives too: 64
        // turned left by 128 gives -64, and -64 & 2047 is 1984.
        ang = int16_t((int64_t(ang) + int64_t(sign) * step) & 2047);
    });
    edit.commit();
    // A selection reports the direction and step, while a single sprite reports its new angle from
    // the document's map.
    if (t.selection())
        keys.doc.events().statusMessage(sign < 0 ? 78 : 80, {num(step)});
    else
        keys.doc.events().statusMessage(
            79, {num(t.index), num(keys.doc.map().sprites[size_t(t.index)].ang)});
}

// Sets or clears one cstat bit on the sprite target. In a selection, the index sprite's bit
// decides the direction for every sprite, so a mixed selection ends up uniform. A single sprite is
// xored. A single sprite always gets the command cue, and a selection gets it only when
// selectionCue is true.
void toggleSpriteBit(const Keys3dScene& keys, uint16_t bit, int32_t selCleared, int32_t selSet,
                     int32_t oneCleared, int32_t oneSet, bool selectionCue) {
    const Target t = spriteTarget(keys.view3d, keys.doc);
    if (t.aim == Aim::None) return;
    MapEdit edit(keys.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // The direction is read from the edit's map before any sprite changes.
    const bool set = (map.sprites[size_t(t.index)].cstat & bit) == 0;
    forEachObject(keys.view3d, keys.doc, keys.tiles, t, [&](int32_t k) {
        uint16_t& c = map.sprites[size_t(k)].cstat;
        c = t.selection() ? uint16_t(set ? c | bit : c & ~bit) : uint16_t(c ^ bit);
    });
    edit.commit();
    if (t.selection()) {
        keys.doc.events().statusMessage(set ? selSet : selCleared);
        if (selectionCue) cueCommand(keys.app, keys.settings);
    } else {
        keys.doc.events().statusMessage(set ? oneSet : oneCleared, {num(t.index)});
        cueCommand(keys.app, keys.settings);
    }
}

// Heights at the sprite's x, y within its own sector; callers check the sector first.
int32_t floorUnder(const MapStore& map, const SpriteRecord& sp) {
    return getTrueFloorZ(map, sp.x, sp.y, sp.sectnum);
}
int32_t ceilingOver(const MapStore& map, const SpriteRecord& sp) {
    return getTrueCeilingZ(map, sp.x, sp.y, sp.sectnum);
}

// Delete (down, sign +1) and Insert (up, sign -1).
void moveSprites(const Keys3dScene& keys, int32_t key, int32_t sign) {
    // Ctrl sends sprites to the floor or ceiling, otherwise they step. Down means a larger z here:
    // the floor gap is floor minus z, and sign +1 adds.
    const Target t = spriteTarget(keys.view3d, keys.doc);
    if (t.aim == Aim::None) return;
    // The gap search and the sector checks read the document's map, while the writes go to the
    // edit's copy.
    const MapStore& map = keys.doc.map();
    const bool down = sign > 0;
    if (keys.dispatch.ctrlHeld) {
        if (t.selection()) {
            // The whole group moves by the smallest gap, so the nearest sprite touches; sprites
            // in no sector have no floor or ceiling and take no part.
            int64_t gap = kNoGap;
            bool any = false;
            for (int32_t k = 0; k < map.spriteCount; ++k) {
                const SpriteRecord& sp = map.sprites[size_t(k)];
                if (!map.spriteSelected[size_t(k)] || !isSector(map, sp.sectnum)) continue;
                any = true;
                // Worked example going down: sprites at z 1000 and 4000 over floors 5000 and 4500
                // give gaps 4000 and 500, so both move by 500 and the second lands on its floor.
                gap = std::min(gap, down ? int64_t(floorUnder(map, sp)) - sp.z
                                         : int64_t(sp.z) - ceilingOver(map, sp));
            }
            if (!any) {
                keys.doc.events().statusMessage(kMsgNoSpriteInSector);
                return;
            }
            MapEdit edit(keys.doc, EditUndo::Snapshot);
            forEachObject(keys.view3d, keys.doc, keys.tiles, t, [&](int32_t k) {
                SpriteRecord& sp = edit.map().sprites[size_t(k)];
                // Sprites in no sector are skipped here as in the search, and the 64-bit sum is
                // saturated back into int32.
                if (isSector(map, sp.sectnum)) sp.z = saturate32(int64_t(sp.z) + sign * gap);
            });
            edit.commit();
            keys.doc.events().statusMessage(down ? 215 : 213);
        } else {
            // A sprite whose sectnum is no sector has no floor or ceiling to reach, so it is
            // refused with a message and no edit is opened.
            if (!isSector(map, map.sprites[size_t(t.index)].sectnum)) {
                keys.doc.events().statusMessage(kMsgSpriteInNoSector, {num(t.index)});
                return;
            }
            MapEdit edit(keys.doc, EditUndo::Snapshot);
            SpriteRecord& sp = edit.map().sprites[size_t(t.index)];
            if (down) {
                sp.z = floorUnder(map, sp);
            } else {
                int32_t height = 0;
                // Going up, a sprite with neither bit set and a picnum inside tileHeights is
                // placed height below the ceiling. For example, tile height 64 at yrepeat 32 gives
                // 64*32*4 = 8192, so a ceiling at -10000 puts z at -1808.
                if ((sp.cstat & (kSpriteFloorBit | kSpriteBit128)) == 0 && sp.picnum >= 0 &&
                    size_t(sp.picnum) < keys.tiles.tileHeights.size())
                    height = int32_t(keys.tiles.tileHeights[size_t(sp.picnum)]) * sp.yrepeat * 4;
                sp.z = saturate32(int64_t(ceilingOver(map, sp)) + height);
            }
            // The sprite's 3D entry is refreshed after its new z is set and before the commit.
            refresh3dSprite(keys.view3d, keys.doc, keys.tiles, t.index);
            edit.commit();
            keys.doc.events().statusMessage(down ? 216 : 214, {num(t.index)});
        }
        cueCommand(keys.app, keys.settings);
        return;
    }
    // Shift uses the key's repeat step, otherwise heightStep; each z is saturated to int32.
    const int32_t step =
        keys.dispatch.shiftHeld ? repeatStep(keys.input, key) : heightStep(keys.input);
    MapEdit edit(keys.doc, EditUndo::Snapshot);
    forEachObject(keys.view3d, keys.doc, keys.tiles, t, [&](int32_t k) {
        int32_t& z = edit.map().sprites[size_t(k)].z;
        z = saturate32(int64_t(z) + int64_t(sign) * step);
    });
    edit.commit();
    // A selection reports the step, while a single sprite reports its new z from the document's
    // map.
    if (t.selection())
        keys.doc.events().statusMessage(down ? 15 : 9, {num(step)}, step);
    else
        keys.doc.events().statusMessage(12, {num(t.index), num(map.sprites[size_t(t.index)].z)});
}

}  // namespace

void shadeStep3d(Editor& ed, int32_t delta) {
    shadeStep(keys3dSceneOf(ed), delta);
}

// Sets angle 0 on every sprite of the target; unlike the bit toggles it gives no command cue.
void resetSpriteAngle3d(Editor& ed) {
    const Target t = spriteTarget(ed.pages.view3d, ed.doc);
    if (t.aim == Aim::None) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t,
                  [&](int32_t k) { edit.map().sprites[size_t(k)].ang = 0; });
    edit.commit();
    if (t.selection())
        ed.doc.events().statusMessage(81);
    else
        ed.doc.events().statusMessage(82, {num(t.index)});
}

void turnSpriteLeft3d(Editor& ed) {
    turnSprites(keys3dSceneOf(ed), spriteTarget(ed.pages.view3d, ed.doc), vk::Comma, -1);
}

// Tries in order: every selected wall (only when the hit wall is kAllSelected3d), selected
// sprites, the aimed wall, then the aimed sprite. Each wall step ends here only if alignWalls
// reports it acted.
void alignOrTurnRight3d(Editor& ed) {
    const Hit3d w = getHitWall3d(ed.pages.view3d, ed.doc);
    const Target walls = wallTarget(ed.pages.view3d, ed.doc),
                 sprites = spriteTarget(ed.pages.view3d, ed.doc);
    // Every selected wall, every selected sprite, the aimed wall, the aimed sprite.
    if (w.index == kAllSelected3d && alignWalls(wallAlignOf(ed), walls)) return;
    if (sprites.aim == Aim::SelectedSprites) {
        turnSprites(keys3dSceneOf(ed), sprites, vk::Period, 1);
        return;
    }
    if (walls.aim == Aim::Wall && alignWalls(wallAlignOf(ed), walls)) return;
    // turnSprites returns by itself when the sprite target is no sprite, so the key can end with
    // no effect.
    turnSprites(keys3dSceneOf(ed), sprites, vk::Period, 1);
}

void toggleSpriteBit128_3d(Editor& ed) {
    // Bit 128 cues only single sprites, while bit 64 also cues selections.
    toggleSpriteBit(keys3dSceneOf(ed), 128, 93, 94, 95, 96, false);
}
void toggleSpriteBit64_3d(Editor& ed) {
    toggleSpriteBit(keys3dSceneOf(ed), 64, 98, 99, 101, 100, true);
}

void lowerSprites3d(Editor& ed) {
    moveSprites(keys3dSceneOf(ed), vk::Delete, 1);
}
void raiseSprites3d(Editor& ed) {
    moveSprites(keys3dSceneOf(ed), vk::Insert, -1);
}

}  // namespace korvel
