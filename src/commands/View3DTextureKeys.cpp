// The 3D keys that change how a texture lies: repeat and panning on the keypad, the texture
// reset, squaring and alignment, and the orientation, translucency and surface flags.
#include <cstdio>

#include "base/ValueConv.h"
#include "commands/Keys3dShared.h"
#include "commands/TextureCommands.h"
#include "commands/View3DKeys.h"
#include "geometry/TextureAlignment.h"
#include "geometry/WallTexture.h"
#include "map/GeometryQueries.h"
#include "platform/VirtualKeys.h"

namespace korvel {

using namespace keys3d;

namespace {

// The one sector stat bit that resetTexture3d keeps on the plane it resets.
constexpr uint16_t kSlopeBit = 2;

// --- Keypad repeat and panning ---

using Pad = Keypad3d;

// Fine steps move to the next or previous multiple of 8 through the helpers, with or without wrap.
// Coarse wrapped steps are ±1 modulo 256, so 255 goes to 0. Coarse unwrapped steps stop at 0 and
// 255.
void stepByte(uint8_t& v, bool up, bool wrap, bool fine) {
    if (fine) {
        if (wrap)
            up ? nextMultipleOf8Wrap(v) : prevMultipleOf8Wrap(v);
        else
            up ? nextMultipleOf8(v) : prevMultipleOf8(v);
    } else if (wrap) {
        v = uint8_t(up ? v + 1 : v - 1);
    } else if (up ? v < 255 : v > 0) {
        v = uint8_t(up ? v + 1 : v - 1);
    }
}

std::string texelScale(const MapStore& map, int32_t w) {
    char text[32];
    // %.7g keeps at most seven significant digits and drops trailing zeros, so 0.5 prints "0.5"
    // and 1.0 prints "1".
    std::snprintf(text, sizeof text, "%.7g", double(wallTexelScale(map, w)));
    return text;
}

// Holding keypad 5 selects fine steps, and Alt switches walls from repeat to panning. Pads 2 and 8
// act on y values, 4 and 6 on x. Walls, then sector planes, then sprites are handled, each in one
// snapshot and with its own idea of which pads raise a value.
void keypadStep(const Keys3dScene& keys, Pad pad) {
    const Target t = resolveTarget(keys.view3d, keys.doc);
    if (t.aim == Aim::None) return;
    const bool fine = keyHeld(keys.input, vk::Pad5);
    const bool alt = keys.dispatch.altHeld != 0;
    const bool vertical = pad == Pad::Two || pad == Pad::Eight;
    MapEdit edit(keys.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    const MapStore& shown = keys.doc.map();
    // Set only by sprite steps, so a single sprite whose coarse step hits 0 or 255 prints nothing.
    bool changed = false;
    if (t.walls()) {
        // Keypad 2 and 6 raise a wall's values, 8 and 4 lower them.
        const bool up = pad == Pad::Two || pad == Pad::Six;
        forEachObject(keys.view3d, keys.doc, keys.tiles, t, [&](int32_t w) {
            WallRecord& r = map.walls[size_t(w)];
            // Panning wraps round the byte, while repeat stops at its ends.
            if (alt)
                stepByte(vertical ? r.ypanning : r.xpanning, up, true, fine);
            else
                stepByte(vertical ? r.yrepeat : r.xrepeat, up, false, fine);
        });
        // The message reads the index wall from the document's map after the commit.
        const int32_t w = t.index;
        edit.commit();
        const WallRecord& r = shown.walls[size_t(w)];
        if (alt)
            keys.doc.events().statusMessage(52, {num(w), num(r.xpanning), num(r.ypanning)});
        else
            keys.doc.events().statusMessage(
                45, {num(w), num(r.xrepeat), num(r.yrepeat), texelScale(shown, w)});
        return;
    }
    if (t.sectors()) {
        const bool ceiling = t.side != 0;
        // A plane's y panning runs the other way: keypad 8 raises it.
        const bool up = pad == Pad::Eight || pad == Pad::Six;
        forEachObject(keys.view3d, keys.doc, keys.tiles, t, [&](int32_t s) {
            SectorRecord& r = map.sectors[size_t(s)];
            uint8_t& x = ceiling ? r.ceilingxpanning : r.floorxpanning;
            uint8_t& y = ceiling ? r.ceilingypanning : r.floorypanning;
            stepByte(vertical ? y : x, up, true, fine);
        });
        edit.commit();
        const SectorRecord& r = shown.sectors[size_t(t.index)];
        // Panning is shown as a signed byte, so a stored 200 reads -56.
        const auto x = int8_t(ceiling ? r.ceilingxpanning : r.floorxpanning);
        const auto y = int8_t(ceiling ? r.ceilingypanning : r.floorypanning);
        if (t.selection())
            keys.doc.events().statusMessage(ceiling ? 41 : 40, {signedByte(x), signedByte(y)});
        else
            keys.doc.events().statusMessage(ceiling ? 44 : 43,
                                            {num(t.index), signedByte(x), signedByte(y)});
        return;
    }
    // Sprites take the planes' direction: 8 and 6 raise a repeat, 2 and 4 lower it, and both stop
    // at 0 and 255.
    const bool up = pad == Pad::Eight || pad == Pad::Six;
    forEachObject(keys.view3d, keys.doc, keys.tiles, t, [&](int32_t k) {
        SpriteRecord& r = map.sprites[size_t(k)];
        uint8_t& v = vertical ? r.yrepeat : r.xrepeat;
        const uint8_t before = v;
        stepByte(v, up, false, fine);
        changed = changed || v != before;
    });
    edit.commit();
    if (t.selection()) {
        // Fine and plain messages of keypad 6, 4, 8 and 2.
        static constexpr int32_t kMessages[4][2] = {{50, 51}, {48, 49}, {46, 47}, {38, 39}};
        // The row is the pad's numeric value and the column is 0 for fine, 1 for plain.
        keys.doc.events().statusMessage(kMessages[size_t(pad)][fine ? 0 : 1]);
    } else if (fine || changed) {
        const SpriteRecord& r = shown.sprites[size_t(t.index)];
        keys.doc.events().statusMessage(42, {num(t.index), num(r.xrepeat), num(r.yrepeat)});
    }
}

// --- Cycles ---

// The next state of a cycle through the listed states; a state not listed counts as the first.
uint16_t nextState(uint16_t state, std::initializer_list<uint16_t> cycle) {
    // With cycle {0, 8, 256, 264}: 256 gives 264, 264 wraps to 0, and an unlisted state such as 4
    // gives s[1], that is 8. A one-state cycle returns that state.
    const uint16_t* s = cycle.begin();
    const size_t n = cycle.size();
    for (size_t i = 0; i < n; ++i)
        if (s[i] == state) return s[(i + 1) % n];
    return s[1 % n];
}

// The position of a state in its cycle.
size_t stateIndex(uint16_t state, std::initializer_list<uint16_t> cycle) {
    // An unlisted state counts as position 0.
    size_t i = 0;
    for (uint16_t s : cycle) {
        if (s == state) return i;
        ++i;
    }
    return 0;
}

uint16_t& sectorStat(SectorRecord& r, bool ceiling) {
    return ceiling ? r.ceilingstat : r.floorstat;
}

// Sets the masked bits of v to state.
void setBits(uint16_t& v, uint16_t mask, uint16_t state) {
    // Bits outside mask are kept: v 261 with mask 264 and state 8 gives 13.
    v = uint16_t((v & ~mask) | state);
}

// A bit toggle on walls, sector sides or sprites: a selection takes the opposite of its first
// object's bit; one object flips its own.
struct ToggleMessages {
    // Message numbers for a selection or a single object, after the bit was cleared or set.
    int32_t selCleared, selSet, oneCleared, oneSet;
};

// bitsOf returns a reference to object i's stat word in the given map. With withNeighbours on
// sectors, each changed sector is also refreshed in 3D. withIndex adds the index to single-object
// messages. Every call that passes the aim check cues.
template <typename Bits>
void toggleBit(const Keys3dScene& keys, const Target& t, uint16_t bit, Bits&& bitsOf,
               const ToggleMessages& m, bool withIndex, bool withNeighbours = false) {
    if (t.aim == Aim::None) return;
    MapEdit edit(keys.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // The direction comes from the index object before any edit.
    const bool set = (bitsOf(map, t.index) & bit) == 0;
    if (withNeighbours && t.sectors()) {
        const auto apply = [&](int32_t s) {
            uint16_t& v = bitsOf(map, s);
            v = t.selection() ? uint16_t(set ? v | bit : v & ~bit) : uint16_t(v ^ bit);
            refresh3dSector(keys.view3d, keys.doc, keys.tiles, s, true);
        };
        if (t.selection()) {
            // The selection is walked through sectorSelected directly, not through forEachObject,
            // so that each sector can be refreshed.
            for (int32_t s = 0; s < map.sectorCount; ++s)
                if (map.sectorSelected[size_t(s)]) apply(s);
        } else {
            apply(t.index);
        }
    } else {
        forEachObject(keys.view3d, keys.doc, keys.tiles, t, [&](int32_t i) {
            uint16_t& v = bitsOf(map, i);
            v = t.selection() ? uint16_t(set ? v | bit : v & ~bit) : uint16_t(v ^ bit);
        });
    }
    edit.commit();
    if (t.selection())
        keys.doc.events().statusMessage(set ? m.selSet : m.selCleared);
    else if (withIndex)
        keys.doc.events().statusMessage(set ? m.oneSet : m.oneCleared, {num(t.index)});
    else
        keys.doc.events().statusMessage(set ? m.oneSet : m.oneCleared);
    cueCommand(keys.app, keys.settings);
}

void toggleSectorBit(const Keys3dScene& keys, uint16_t bit, const ToggleMessages& ceiling,
                     const ToggleMessages& floor, bool withNeighbours = false) {
    // The target's side picks both the stat word and which message set is used.
    const Target t = sectorTarget(keys.view3d, keys.doc);
    const bool c = t.side != 0;
    toggleBit(
        keys, t, bit,
        [c](MapStore& map, int32_t s) -> uint16_t& {
            return sectorStat(map.sectors[size_t(s)], c);
        },
        c ? ceiling : floor, true, withNeighbours);
}

}  // namespace

void keypadTexture3d(Editor& ed, Keypad3d pad) {
    keypadStep(keys3dSceneOf(ed), pad);
}

// Walls get cstat 0, yrepeat 8 and zero panning before squaring. Planes get zero panning, and
// their stat keeps only kSlopeBit. Sprites get cstat 0 and both repeats 32. Nothing is reported,
// but the command cue sounds.
void resetTexture3d(Editor& ed) {
    const Target t = resolveTarget(ed.pages.view3d, ed.doc);
    if (t.aim == Aim::None) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    const bool ceiling = t.side != 0;
    forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t, [&](int32_t i) {
        if (t.walls()) {
            WallRecord& r = map.walls[size_t(i)];
            r.cstat = 0;
            r.yrepeat = 8;
            r.xpanning = r.ypanning = 0;
            // Squaring runs after the other fields are reset, so it sees the reset values.
            squareWallTexture(map, i);
        } else if (t.sectors()) {
            SectorRecord& r = map.sectors[size_t(i)];
            (ceiling ? r.ceilingxpanning : r.floorxpanning) = 0;
            (ceiling ? r.ceilingypanning : r.floorypanning) = 0;
            uint16_t& stat = sectorStat(r, ceiling);
            // Only kSlopeBit survives: a stat of 7 becomes 2.
            stat = uint16_t(stat & kSlopeBit);
        } else {
            SpriteRecord& r = map.sprites[size_t(i)];
            r.cstat = 0;
            r.xrepeat = r.yrepeat = 32;
        }
    });
    edit.commit();
    cueCommand(ed.app, ed.settings);
}

// Squares the wall target's textures, then reports a different message for a selection than for
// one wall.
void squareWalls3d(Editor& ed) {
    const Target t = wallTarget(ed.pages.view3d, ed.doc);
    if (t.aim == Aim::None) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t,
                  [&](int32_t w) { squareWallTexture(edit.map(), w); });
    edit.commit();
    ed.doc.events().statusMessage(t.selection() ? 1327 : 18);
    cueCommand(ed.app, ed.settings);
}

// Wall alignment from '.': every selected wall, else the aimed wall.
bool keys3d::alignWalls(const WallAlignScene& scene, const Target& t) {
    // Returns false for a non-wall target so the caller can go on to turn sprites. Visit marks are
    // cleared first so each run starts unmarked. Only a single aimed wall is refreshed here. Once
    // it runs, it returns true.
    if (!t.walls()) return false;
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    clearWallVisitMarks(scene.marks);
    const MapStore& map = edit.map();
    if (t.selection()) {
        for (int32_t w = 0; w < map.wallCount; ++w)
            if (map.wallSelected[size_t(w)]) alignTexturesFromWall(scene, edit, w);
    } else {
        alignTexturesFromWall(scene, edit, t.index);
        refresh3dWall(scene.view3d, scene.doc, scene.tiles, t.index);
    }
    edit.commit();
    scene.doc.events().statusMessage(240, {}, 0);
    cueCommand(scene.app, scene.settings);
    return true;
}

// Walls cycle through the states {0, 8, 256, 264} of the bits in 264, sector planes through all
// eight combinations of 4, 16 and 32 (mask 52), and sprites through those of 4 and 8 (mask 12).
// The index object's state picks the next state, and that state is written to every object.
void cycleFlip3d(Editor& ed) {
    const Target t = resolveTarget(ed.pages.view3d, ed.doc);
    if (t.aim == Aim::None) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    if (t.walls()) {
        constexpr uint16_t kMask = 264;
        const auto cycle = {uint16_t(0), uint16_t(8), uint16_t(256), uint16_t(264)};
        const uint16_t next = nextState(map.walls[size_t(t.index)].cstat & kMask, cycle);
        forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t,
                      [&](int32_t w) { setBits(map.walls[size_t(w)].cstat, kMask, next); });
        edit.commit();
        // By the state reached: 8, 256, 264, then 0.
        const size_t at = (stateIndex(next, cycle) + 3) % 4;
        ed.doc.events().statusMessage(int32_t(at) + (t.selection() ? 123 : 119));
        return;
    }
    if (t.sectors()) {
        const bool ceiling = t.side != 0;
        const auto cycle = {uint16_t(0),  uint16_t(4),  uint16_t(16), uint16_t(20),
                            uint16_t(32), uint16_t(36), uint16_t(48), uint16_t(52)};
        // Unlisted combinations never arise, since every value masked by 52 is listed; for example
        // 20 steps to 32.
        const uint16_t next =
            nextState(sectorStat(map.sectors[size_t(t.index)], ceiling) & 52, cycle);
        forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t, [&](int32_t s) {
            setBits(sectorStat(map.sectors[size_t(s)], ceiling), 52, next);
        });
        edit.commit();
        const std::string b4 = bit(next & 4), b16 = bit(next & 16), b32 = bit(next & 32);
        if (t.selection())
            ed.doc.events().statusMessage(ceiling ? 116 : 115, {b4, b16, b32});
        else
            ed.doc.events().statusMessage(ceiling ? 117 : 118, {num(t.index), b4, b16, b32});
        cueCommand(ed.app, ed.settings);
        return;
    }
    const auto cycle = {uint16_t(0), uint16_t(4), uint16_t(8), uint16_t(12)};
    const uint16_t next = nextState(map.sprites[size_t(t.index)].cstat & 12, cycle);
    forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t,
                  [&](int32_t k) { setBits(map.sprites[size_t(k)].cstat, 12, next); });
    edit.commit();
    if (t.selection()) {
        // The same shift as for walls: reaching 4 gives message 110, and reaching 0 gives 113.
        ed.doc.events().statusMessage(110 + int32_t((stateIndex(next, cycle) + 3) % 4));
    } else {
        ed.doc.events().statusMessage(114, {num(t.index), bit(next & 4), bit(next & 8)});
        cueCommand(ed.app, ed.settings);
    }
}

// Cycles each kind's pair of bits, then reports by reached and cues.
void cycleTranslucency3d(Editor& ed) {
    const Target t = resolveTarget(ed.pages.view3d, ed.doc);
    if (t.aim == Aim::None) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // Each object kind's two bits step: none (or the second bit alone) to the first, both, none.
    const auto step = [](uint16_t state, uint16_t a, uint16_t b, int32_t& reached) -> uint16_t {
        if (state == a) {
            reached = 1;
            return uint16_t(a | b);
        }
        if (state == uint16_t(a | b)) {
            reached = 2;
            return 0;
        }
        reached = 0;
        return a;
    };
    int32_t reached = 0;
    if (t.walls()) {
        // The mask 640 is exactly 128 | 512, the pair that step cycles.
        const uint16_t next = step(map.walls[size_t(t.index)].cstat & 640, 128, 512, reached);
        forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t,
                      [&](int32_t w) { setBits(map.walls[size_t(w)].cstat, 640, next); });
        edit.commit();
        ed.doc.events().statusMessage(177 + reached, {num(t.index)});
    } else if (t.sectors()) {
        const bool ceiling = t.side != 0;
        const uint16_t next =
            step(sectorStat(map.sectors[size_t(t.index)], ceiling) & 384, 256, 128, reached);
        forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t, [&](int32_t s) {
            setBits(sectorStat(map.sectors[size_t(s)], ceiling), 384, next);
        });
        edit.commit();
        if (t.selection())
            ed.doc.events().statusMessage((ceiling ? 56 : 59) + reached);
        else
            ed.doc.events().statusMessage((ceiling ? 68 : 65) + reached, {num(t.index)});
    } else {
        // Sprites use a 2 and b 512, with mask 514 holding both.
        const uint16_t next = step(map.sprites[size_t(t.index)].cstat & 514, 2, 512, reached);
        forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t,
                      [&](int32_t k) { setBits(map.sprites[size_t(k)].cstat, 514, next); });
        edit.commit();
        if (t.selection())
            ed.doc.events().statusMessage(53 + reached);
        else
            ed.doc.events().statusMessage(62 + reached, {num(t.index)});
    }
    cueCommand(ed.app, ed.settings);
}

void toggleBottomAlign3d(Editor& ed) {
    // The same two messages serve a selection and a single wall, and neither includes the index.
    toggleBit(
        keys3dSceneOf(ed), wallTarget(ed.pages.view3d, ed.doc), 4,
        [](MapStore& map, int32_t w) -> uint16_t& { return map.walls[size_t(w)].cstat; },
        {167, 168, 167, 168}, false);
}

void toggleSectorBit8_3d(Editor& ed) {
    toggleSectorBit(keys3dSceneOf(ed), 8, {244, 245, 249, 250}, {242, 243, 247, 248});
}

void toggleParallax3d(Editor& ed) {
    // Only this sector toggle passes withNeighbours, so each sector it changes is also refreshed
    // in 3D.
    toggleSectorBit(keys3dSceneOf(ed), 1, {220, 221, 224, 225}, {218, 219, 222, 223}, true);
}

void toggleRelativeAlign3d(Editor& ed) {
    toggleSectorBit(keys3dSceneOf(ed), 64, {159, 160, 163, 164}, {157, 158, 161, 162});
}

}  // namespace korvel
