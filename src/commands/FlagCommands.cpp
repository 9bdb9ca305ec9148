/*
 * Turns the flag keys into edits of the stat words of walls, sprites and sector floors or
 * ceilings, plus a few switches of page and tool state. Each map command asks findTarget for the
 * first target found in its ordered list of kinds. It then opens a MapEdit with a snapshot undo,
 * writes the bits, commits, and in most paths posts a numbered status message and calls
 * cueCommand. Toggles and cycles on a selection take one new state from the first selected item,
 * while a hovered item changes alone. The cycle and flip-counter helpers are shared by sprite
 * words and by the floor or ceiling word that sideStat returns.
 */
#include "commands/FlagCommands.h"

#include "commands/CommandTargets.h"
#include "commands/PromptEdit.h"
#include "commands/ValueGridCommands.h"
#include "commands/ValuePrompt.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "ui/Languages.h"
#include "geometry/WallTexture.h"
#include "map/MapEdit.h"
#include "ui/Toolbar.h"

namespace korvel {

namespace {

using K = TargetKind;

// Messages of a toggle: selection cleared / set, hovered cleared / set (0: none).
struct ToggleMessages {
    // Selection messages are posted with no arguments; the hovered ones get the item's index.
    int32_t selCleared, selSet, hovCleared, hovSet;
};

// --- Sprite and wall bits: B and Ctrl+H ---

// Toggles the sprite bit or the wall bit on the first target of: selected sprites, hovered
// sprite, selected walls, hovered wall (with its twin unless Shift is held).
void toggleSpriteOrWallBit(const TargetScene& scene, const DispatchState& dispatch,
                           uint16_t spriteBit, uint16_t wallBit) {
    // The order of the list is the priority: selected sprites beat a hovered sprite, which beats
    // selected walls, which beat the hovered wall.
    const CommandTarget t =
        findTarget(scene, {K::SelectedSprites, K::HoveredSprite, K::SelectedWalls, K::HoveredWall});
    if (!t.found()) return;
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    switch (t.kind) {
        case K::SelectedSprites: {
            // One new state for the whole selection is taken from the first selected sprite's bit,
            // so a mixed selection ends with the bit equal on every sprite instead of each sprite
            // flipping.
            const bool set = toggledFromFirst(
                map.sprites[size_t(getFirstSelectedSprite(map))].cstat & spriteBit);
            forEachSelected(map.spriteSelected, map.spriteCount, [&](int32_t k) {
                uint16_t& c = map.sprites[size_t(k)].cstat;
                c = set ? uint16_t(c | spriteBit) : uint16_t(c & ~spriteBit);
            });
            break;
        }
        case K::HoveredSprite:
            // A single hovered sprite simply flips its bit.
            map.sprites[size_t(t.index)].cstat ^= spriteBit;
            break;
        case K::SelectedWalls: {
            const bool set =
                toggledFromFirst(map.walls[size_t(getFirstSelectedWall(map))].cstat & wallBit);
            forEachSelected(map.wallSelected, map.wallCount, [&](int32_t w) {
                uint16_t& c = map.walls[size_t(w)].cstat;
                c = set ? uint16_t(c | wallBit) : uint16_t(c & ~wallBit);
            });
            break;
        }
        default: {
            uint16_t& c = map.walls[size_t(t.index)].cstat;
            c ^= wallBit;
            const int32_t twin = wallTwin(map, t.index);
            if (twin >= 0 && !dispatch.shiftHeld) {
                uint16_t& tc = map.walls[size_t(twin)].cstat;
                // The twin is given the wall's new state rather than flipped, so a pair that
                // disagreed before ends matched. With Shift held the twin keeps its bit.
                tc = (c & wallBit) ? uint16_t(tc | wallBit) : uint16_t(tc & ~wallBit);
            }
            break;
        }
    }
    edit.commit();
}

// M and 2: a bit of the side view's wall, given to its twin unless Shift is held.
void toggleSubjectWallBit(const TargetScene& scene, const DispatchState& dispatch, uint16_t bit,
                          int32_t msgCleared, int32_t msgSet) {
    // wallSubject gives a negative index when the side view has no wall, and nothing is edited
    // then.
    const int32_t w = wallSubject(scene.doc, scene.app, scene.view);
    if (w < 0) return;
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    uint16_t& c = map.walls[size_t(w)].cstat;
    c ^= bit;
    // set is read after the flip, so one value picks both the twin's state and the message.
    const bool set = c & bit;
    const int32_t twin = wallTwin(map, w);
    if (twin >= 0 && !dispatch.shiftHeld) {
        uint16_t& tc = map.walls[size_t(twin)].cstat;
        tc = set ? uint16_t(tc | bit) : uint16_t(tc & ~bit);
    }
    edit.commit();
    scene.doc.events().statusMessage(set ? msgSet : msgCleared);
    cueCommand(scene.app, scene.settings);
}

// --- Sector side bits: R, Ctrl+P, Ctrl+E on sectors ---

uint16_t& sideStat(SectorRecord& r, bool ceiling) {
    // Returns a reference, so callers write straight into the floor or ceiling word picked by the
    // target's side.
    return ceiling ? r.ceilingstat : r.floorstat;
}

// Toggles a stat bit of the selected sectors or the hovered sector (view side), reporting with
// the floor or ceiling messages; returns false when there was no target.
bool toggleSectorBit(const TargetScene& scene, const CommandTarget& t, uint16_t bit,
                     const ToggleMessages& floor, const ToggleMessages& ceiling) {
    // Callers check t.found() first. Any kind other than SelectedSectors is handled as the one
    // sector at t.index.
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    const ToggleMessages& m = t.ceiling ? ceiling : floor;
    if (t.kind == K::SelectedSectors) {
        const bool set = toggledFromFirst(
            sideStat(map.sectors[size_t(getFirstSelectedSector(map))], t.ceiling) & bit);
        forEachSelected(map.sectorSelected, map.sectorCount, [&](int32_t s) {
            uint16_t& c = sideStat(map.sectors[size_t(s)], t.ceiling);
            c = set ? uint16_t(c | bit) : uint16_t(c & ~bit);
        });
        edit.commit();
        scene.doc.events().statusMessage(set ? m.selSet : m.selCleared);
    } else {
        uint16_t& c = sideStat(map.sectors[size_t(t.index)], t.ceiling);
        c ^= bit;
        edit.commit();
        // The hovered message takes the sector index as its argument.
        scene.doc.events().statusMessage((c & bit) ? m.hovSet : m.hovCleared, {num(t.index)});
    }
    cueCommand(scene.app, scene.settings);
    return true;
}

CommandTarget sectorTarget(const TargetScene& scene) {
    // Selected sectors beat the hovered sector, and both side rules are View.
    return findTarget(scene, {K::SelectedSectors, K::HoveredSector}, SideRule::View,
                      SideRule::View);
}

// --- Cycles ---

// The next value of a field in its cycle: `from[i]` goes to `to[i]`; the index of the
// transition tells the message.
struct Cycle {
    // The bits of the word that the cycle reads and replaces; withField keeps every other bit.
    uint16_t mask;
    uint16_t from[4];
    uint16_t to[4];
    // The message index equals the landing state's place in the cycle, so the message names the
    // state that was reached.
    int32_t messageIndex[4];  // which of the three messages the transition reports
    // The number of used entries in the tables; all three cycles here use 4.
    int32_t n;
};

// Orientation goes 0 → 16 → 32 → 0, and 48 also goes to 0. Landing on 16, 32 or 0 reports message
// 0, 1 or 2.
constexpr Cycle kOrientationCycle{
    kSpriteAlignment, {0, 16, 32, 48}, {16, 32, 0, 0}, {0, 1, 2, 2}, 4};
// Sprite translucency: 0 and 512 go to 2 (message 0), 2 goes to 514 (message 1), and 514 goes back
// to 0 (message 2). The mask 514 is 512 plus 2, so only those two bits move.
constexpr Cycle kSpriteTranslucencyCycle{514, {0, 512, 2, 514}, {2, 2, 514, 0}, {0, 0, 1, 2}, 4};
// Sector translucency has the same shape with 128 and 256 under mask 384: 0 or 128 goes to 256,
// 256 goes to 384, and 384 goes to 0.
constexpr Cycle kSectorTranslucencyCycle{
    384, {0, 128, 256, 384}, {256, 256, 384, 0}, {0, 0, 1, 2}, 4};

// Looks up the masked value in from. For sprite translucency, cstat 515 masks to 514, so next
// becomes 0 and the result is 2. A masked value missing from the table also resets to 0 and
// reports message 2.
int32_t cycleStep(const Cycle& c, uint16_t value, uint16_t& next) {
    const uint16_t v = value & c.mask;
    for (int32_t i = 0; i < c.n; ++i)
        if (c.from[i] == v) {
            next = c.to[i];
            return c.messageIndex[i];
        }
    next = 0;
    return 2;
}

uint16_t withField(uint16_t word, uint16_t mask, uint16_t field) {
    // Clears the masked bits and ORs the new field in. A field with bits outside mask would set
    // bits the cycle does not own.
    return uint16_t((word & ~mask) | field);
}

// Applies a cycle to selected sprites or the hovered sprite; msgs: selection[3], hovered[3].
void cycleSprites(const TargetScene& scene, const CommandTarget& t, const Cycle& c,
                  const int32_t (&sel)[3], const int32_t (&hov)[3]) {
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    uint16_t next = 0;
    if (t.kind == K::SelectedSprites) {
        // The first selected sprite's value picks the step and the message. Every selected sprite
        // then gets the same next value, whatever its own state was.
        const int32_t mi =
            cycleStep(c, map.sprites[size_t(getFirstSelectedSprite(map))].cstat, next);
        forEachSelected(map.spriteSelected, map.spriteCount, [&](int32_t k) {
            uint16_t& w = map.sprites[size_t(k)].cstat;
            w = withField(w, c.mask, next);
        });
        edit.commit();
        scene.doc.events().statusMessage(sel[mi]);
    } else {
        uint16_t& w = map.sprites[size_t(t.index)].cstat;
        const int32_t mi = cycleStep(c, w, next);
        w = withField(w, c.mask, next);
        edit.commit();
        // The hovered message also takes the sprite index.
        scene.doc.events().statusMessage(hov[mi], {num(t.index)});
    }
    cueCommand(scene.app, scene.settings);
}

// --- F: the flip bits counted up ---

// The flip digits of a word, low digit first, as the counter's value.
int32_t flipCount(uint16_t word, const uint16_t* bits, int32_t n) {
    // Bit i of the counter comes from bits[i] of the word. With the sprite bits {X, Y}, a word
    // with only Y set counts 2.
    int32_t v = 0;
    for (int32_t i = 0; i < n; ++i)
        if (word & bits[i]) v |= 1 << i;
    return v;
}
uint16_t withFlipCount(uint16_t word, const uint16_t* bits, int32_t n, int32_t v) {
    // Each flag is cleared before it is set from v, so counter bits that are 0 end cleared; the
    // other bits of word stay.
    for (int32_t i = 0; i < n; ++i) {
        word = uint16_t(word & ~bits[i]);
        if (v & (1 << i)) word = uint16_t(word | bits[i]);
    }
    return word;
}
uint16_t flipped(uint16_t word, const uint16_t* bits, int32_t n) {
    // Steps the counter by one and wraps at 2^n: two bits go 0, 1, 2, 3, 0, and the three sector
    // bits run through all eight combinations.
    return withFlipCount(word, bits, n, (flipCount(word, bits, n) + 1) % (1 << n));
}

constexpr uint16_t kSpriteFlipBits[2] = {kSpriteFlipX, kSpriteFlipY};
// The order sets each digit's weight: the swap bit is the lowest digit and flip Y the highest.
constexpr uint16_t kSectorFlipBits[3] = {kSurfaceSwapXY, kSurfaceFlipX, kSurfaceFlipY};
constexpr uint16_t kWallFlipBits[2] = {kWallFlipX, kWallFlipY};

}  // namespace

void toggleSparkInteraction(Editor& ed) {
    uint8_t& on = ed.pages.sparksToy.sparkInteraction;
    // 1 - on switches between 0 and 1 while the field holds only 0 or 1.
    on = uint8_t(1 - on);
    ed.doc.events().statusMessage(on ? 109 : 108);
}

void toggleSpriteOrWallFlag(Editor& ed, uint16_t spriteBit, uint16_t wallBit) {
    toggleSpriteOrWallBit(targetSceneOf(ed), ed.dispatch, spriteBit, wallBit);
}

void toggleWallMasking(Editor& ed) {
    toggleSubjectWallBit(targetSceneOf(ed), ed.dispatch, kWallMasked, 86, 87);
}

void toggleWallSwapBottom(Editor& ed) {
    toggleSubjectWallBit(targetSceneOf(ed), ed.dispatch, kWallSwapBottom, 104, 105);
}

void toggleOneSided(Editor& ed) {
    const CommandTarget t =
        findTarget(targetSceneOf(ed), {K::SelectedSprites, K::HoveredSprite, K::SubjectWall});
    if (!t.found()) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    const bool ceilingView = viewSide(ed.settings);
    // A floor sprite made one-sided faces the side being edited.
    const auto write = [&](uint16_t& c, bool set) {
        // Clearing the bit leaves flip Y as it was. Setting it on a floor-aligned sprite sets flip
        // Y in ceiling view and clears it otherwise.
        c = set ? uint16_t(c | kSpriteOneSided) : uint16_t(c & ~kSpriteOneSided);
        if (set && (c & kSpriteFloorAligned))
            c = ceilingView ? uint16_t(c | kSpriteFlipY) : uint16_t(c & ~kSpriteFlipY);
    };
    if (t.kind == K::SelectedSprites) {
        const bool set = toggledFromFirst(map.sprites[size_t(getFirstSelectedSprite(map))].cstat &
                                          kSpriteOneSided);
        forEachSelected(map.spriteSelected, map.spriteCount,
                        [&](int32_t k) { write(map.sprites[size_t(k)].cstat, set); });
        edit.commit();
        ed.doc.events().statusMessage(set ? 99 : 98);
    } else if (t.kind == K::HoveredSprite) {
        uint16_t& c = map.sprites[size_t(t.index)].cstat;
        // A hovered sprite decides from its own bit, without toggledFromFirst.
        const bool set = !(c & kSpriteOneSided);
        write(c, set);
        edit.commit();
        ed.doc.events().statusMessage(set ? 100 : 101, {num(t.index)});
    } else {
        uint16_t& c = map.walls[size_t(t.index)].cstat;
        // Only this wall's bit flips; unlike the other wall toggles in this file, no twin is
        // touched.
        c ^= kWallOneWayMasked;
        edit.commit();
        ed.doc.events().statusMessage((c & kWallOneWayMasked) ? 103 : 102);
    }
    cueCommand(ed.app, ed.settings);
}

void cycleSpriteOrientation(Editor& ed) {
    const CommandTarget t = findTarget(targetSceneOf(ed), {K::SelectedSprites, K::HoveredSprite});
    if (!t.found()) return;
    // Each triple is indexed by kOrientationCycle's message index, that is by the landing state
    // 16, 32 or 0.
    cycleSprites(targetSceneOf(ed), t, kOrientationCycle, {202, 203, 204}, {205, 206, 207});
}

void cycleTranslucency(Editor& ed) {
    // Sprites and sectors are searched together, selections first. The side rules here are View
    // then Pointed, unlike sectorTarget's View, View.
    const CommandTarget t =
        findTarget(targetSceneOf(ed),
                   {K::SelectedSprites, K::SelectedSectors, K::HoveredSprite, K::HoveredSector},
                   SideRule::View, SideRule::Pointed);
    if (!t.found()) return;
    if (t.kind == K::SelectedSprites || t.kind == K::HoveredSprite) {
        cycleSprites(targetSceneOf(ed), t, kSpriteTranslucencyCycle, {53, 54, 55}, {62, 63, 64});
        return;
    }
    // Each triple is indexed by cycleStep's message index, and the triple is picked by side and by
    // selection or hover.
    static constexpr int32_t kSelCeiling[3] = {56, 57, 58}, kSelFloor[3] = {59, 60, 61};
    static constexpr int32_t kHovCeiling[3] = {68, 69, 70}, kHovFloor[3] = {65, 66, 67};
    const Cycle& c = kSectorTranslucencyCycle;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    uint16_t next = 0;
    if (t.kind == K::SelectedSectors) {
        const int32_t mi = cycleStep(
            c, sideStat(map.sectors[size_t(getFirstSelectedSector(map))], t.ceiling), next);
        forEachSelected(map.sectorSelected, map.sectorCount, [&](int32_t s) {
            uint16_t& w = sideStat(map.sectors[size_t(s)], t.ceiling);
            w = withField(w, c.mask, next);
        });
        edit.commit();
        ed.doc.events().statusMessage((t.ceiling ? kSelCeiling : kSelFloor)[mi]);
    } else {
        uint16_t& w = sideStat(map.sectors[size_t(t.index)], t.ceiling);
        const int32_t mi = cycleStep(c, w, next);
        w = withField(w, c.mask, next);
        edit.commit();
        ed.doc.events().statusMessage((t.ceiling ? kHovCeiling : kHovFloor)[mi], {num(t.index)});
    }
    cueCommand(ed.app, ed.settings);
}

void toggleSparkDamping(Editor& ed) {
    uint8_t& on = ed.pages.sparksToy.sparkDamping;
    on = uint8_t(1 - on);
    ed.doc.events().statusMessage(on ? 128 : 127);
}

void cycleTextureFlip(Editor& ed) {
    const CommandTarget t = findTarget(targetSceneOf(ed),
                                       {K::SelectedSprites, K::SelectedSectors, K::HoveredSprite,
                                        K::HoveredSector, K::SubjectWall},
                                       SideRule::View, SideRule::View);
    if (!t.found()) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    switch (t.kind) {
        case K::SelectedSprites: {
            const uint16_t first = map.sprites[size_t(getFirstSelectedSprite(map))].cstat;
            // One step past the first selected sprite's counter becomes the value of every
            // selected sprite. A first sprite with only X set (1) gives 2, so all of them end
            // flipped in Y only.
            const int32_t v = (flipCount(first, kSpriteFlipBits, 2) + 1) % 4;
            forEachSelected(map.spriteSelected, map.spriteCount, [&](int32_t k) {
                uint16_t& c = map.sprites[size_t(k)].cstat;
                c = withFlipCount(c, kSpriteFlipBits, 2, v);
            });
            edit.commit();
            // Indexed by the new counter value: 0 (no flip) reports 113, and 1 to 3 report 110 to
            // 112.
            static constexpr int32_t kMsgs[4] = {113, 110, 111, 112};
            ed.doc.events().statusMessage(kMsgs[v]);
            return;
        }
        case K::HoveredSprite: {
            uint16_t& c = map.sprites[size_t(t.index)].cstat;
            c = flipped(c, kSpriteFlipBits, 2);
            edit.commit();
            ed.doc.events().statusMessage(
                114, {num(t.index), bit(c & kSpriteFlipX), bit(c & kSpriteFlipY)});
            cueCommand(ed.app, ed.settings);
            return;
        }
        case K::SelectedSectors: {
            const uint16_t first =
                sideStat(map.sectors[size_t(getFirstSelectedSector(map))], t.ceiling);
            // Three digits count 0 to 7, so eight presses bring a sector side back to where it
            // started.
            const int32_t v = (flipCount(first, kSectorFlipBits, 3) + 1) % 8;
            forEachSelected(map.sectorSelected, map.sectorCount, [&](int32_t s) {
                uint16_t& c = sideStat(map.sectors[size_t(s)], t.ceiling);
                c = withFlipCount(c, kSectorFlipBits, 3, v);
            });
            edit.commit();
            // Read back from the first selected sector, which now holds v's bits like every other
            // selected sector.
            const uint16_t now =
                sideStat(map.sectors[size_t(getFirstSelectedSector(map))], t.ceiling);
            ed.doc.events().statusMessage(
                t.ceiling ? 116 : 115,
                {bit(now & kSurfaceSwapXY), bit(now & kSurfaceFlipX), bit(now & kSurfaceFlipY)});
            cueCommand(ed.app, ed.settings);
            return;
        }
        case K::HoveredSector: {
            uint16_t& c = sideStat(map.sectors[size_t(t.index)], t.ceiling);
            c = flipped(c, kSectorFlipBits, 3);
            edit.commit();
            ed.doc.events().statusMessage(t.ceiling ? 117 : 118,
                                          {num(t.index), bit(c & kSurfaceSwapXY),
                                           bit(c & kSurfaceFlipX), bit(c & kSurfaceFlipY)});
            cueCommand(ed.app, ed.settings);
            return;
        }
        default: {
            int32_t w = t.index;
            const int32_t twin = wallTwin(map, w);
            // When the wall has the swap-bottom bit, the lower part is hovered and a twin exists,
            // the flip goes to the twin instead.
            if ((map.walls[size_t(w)].cstat & kWallSwapBottom) &&
                ed.hover.sideViewWallPart == SideWallPart::Lower && twin >= 0)
                w = twin;
            uint16_t& c = map.walls[size_t(w)].cstat;
            c = flipped(c, kWallFlipBits, 2);
            edit.commit();
            static constexpr int32_t kMsgs[4] = {122, 119, 120, 121};
            // The message follows the flipped wall's new counter: 0 reports 122, and 1 to 3 report
            // 119 to 121.
            ed.doc.events().statusMessage(kMsgs[flipCount(c, kWallFlipBits, 2)]);
            return;
        }
    }
}

void toggleSectorRelativeAlign(Editor& ed) {
    const CommandTarget t = sectorTarget(targetSceneOf(ed));
    if (!t.found()) return;
    // The floor messages come first and the ceiling ones second, each in ToggleMessages order:
    // selection cleared, selection set, hovered cleared, hovered set.
    toggleSectorBit(targetSceneOf(ed), t, kSurfaceRelativeAlign, {157, 158, 161, 162},
                    {159, 160, 163, 164});
}

void toggleParallax(Editor& ed) {
    const CommandTarget t = sectorTarget(targetSceneOf(ed));
    if (!t.found()) return;
    toggleSectorBit(targetSceneOf(ed), t, kSurfaceParallax, {218, 219, 222, 223},
                    {220, 221, 224, 225});
}

void promptStatnumOrToggleExpand(Editor& ed) {
    const CommandTarget t =
        findTarget(targetSceneOf(ed),
                   {K::SelectedSprites, K::SelectedSectors, K::HoveredSprite, K::HoveredSector},
                   SideRule::View, SideRule::View);
    if (!t.found()) return;
    // Sectors get the bit toggle, and sprites get the statnum prompt.
    if (t.kind == K::SelectedSectors || t.kind == K::HoveredSector) {
        toggleSectorBit(targetSceneOf(ed), t, kSurfaceDoubleSmoosh, {242, 243, 247, 248},
                        {244, 245, 249, 250});
        return;
    }
    // The prompt writes the value later and marks the map modified only then; Esc leaves the
    // map as it was.
    openPromptEdit(promptOf(ed));
    // The map is only read here: no MapEdit is opened, and the prompt writes later.
    const MapStore& map = ed.doc.map();
    ValuePromptState& p = ed.prompt;
    const bool selection = t.kind == K::SelectedSprites;
    const int32_t k = selection ? getFirstSelectedSprite(map) : t.index;
    p.promptKind = int32_t(ValuePromptKind::SpriteStatnum);
    p.promptNegative = 0;
    // The prompt starts from the statnum of the hovered sprite, or of the first selected sprite
    // for a selection.
    p.promptInput = num(map.sprites[size_t(k)].statnum);
    // A selection stores kWholeSelection as the target instead of a sprite index.
    p.targetSprite = selection ? kWholeSelection : t.index;
    p.promptText =
        selection ? messageText(ed.langs, {241, {}, 0}) : messageText(ed.langs, {246, {num(k)}, 0});
    cueCommand(ed.app, ed.settings);
}

void resetProperties(Editor& ed) {
    // While the bookmark tool is armed, this key zeroes every stored bookmark and edits no map
    // item.
    if (ed.bookmarks.bookmarkTool) {
        ed.bookmarks.bookmarkX.fill(0);
        ed.bookmarks.bookmarkY.fill(0);
        ed.bookmarks.bookmarkZoom.fill(0);
        cueCommand(ed.app, ed.settings);
        return;
    }
    const CommandTarget t = findTarget(targetSceneOf(ed),
                                       {K::SelectedSprites, K::SelectedSectors, K::HoveredSprite,
                                        K::HoveredSector, K::HoveredWall, K::SubjectWall},
                                       SideRule::View, SideRule::View);
    if (!t.found()) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // A sprite loses all its cstat bits and goes back to repeats of 32 by 32. Its position,
    // picture and other fields stay.
    const auto resetSprite = [&](int32_t k) {
        SpriteRecord& sp = map.sprites[size_t(k)];
        sp.cstat = 0;
        sp.xrepeat = 32;
        sp.yrepeat = 32;
    };
    // Only the target's side is cleared; the other side of the sector keeps its panning, stat and
    // heinum.
    const auto resetSector = [&](int32_t s) {
        SectorRecord& r = map.sectors[size_t(s)];
        if (t.ceiling) {
            r.ceilingxpanning = r.ceilingypanning = 0;
            r.ceilingstat = 0;
            r.ceilingheinum = 0;
        } else {
            r.floorxpanning = r.floorypanning = 0;
            r.floorstat = 0;
            r.floorheinum = 0;
        }
    };
    switch (t.kind) {
        case K::SelectedSprites:
            forEachSelected(map.spriteSelected, map.spriteCount, resetSprite);
            break;
        case K::SelectedSectors:
            forEachSelected(map.sectorSelected, map.sectorCount, resetSector);
            break;
        case K::HoveredSprite:
            resetSprite(t.index);
            break;
        case K::HoveredSector:
            resetSector(t.index);
            break;
        // Both a hovered wall and the side view's subject wall end up here.
        default: {
            WallRecord& w = map.walls[size_t(t.index)];
            w.cstat = 0;
            w.yrepeat = 8;
            w.xpanning = 0;
            w.ypanning = 0;
            // The texture is squared after yrepeat and panning are reset, on the edited copy of
            // the map.
            squareWallTexture(map, t.index);
            break;
        }
    }
    edit.commit();
    cueCommand(ed.app, ed.settings);
}

void squareWallOrToggleBookmarks(Editor& ed) {
    // On the side view the key squares the subject wall's texture; anywhere else it switches the
    // bookmark tool.
    if (onSideView(ed.app)) {
        const int32_t w = wallSubject(ed.doc, ed.app, ed.view);
        if (w < 0) return;
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        squareWallTexture(edit.map(), w);
        edit.commit();
        ed.doc.events().statusMessage(18);
        cueCommand(ed.app, ed.settings);
        return;
    }
    // The selection mode is checked before the tool changes; in area-settings mode the toolbar is
    // told of the change.
    if (ed.tool.selectionMode == SelectionMode::AreaSettings) ed.chrome.toolbarChanged();
    ViewBookmarks& b = ed.bookmarks;
    // The new value of bookmarkTool decides between arming and putting the tool away, and
    // resetProperties reads the same flag.
    b.bookmarkTool = uint8_t(1 - b.bookmarkTool);
    if (b.bookmarkTool)
        armTool(ed.tool, ed.app, Tool::ViewBookmarks);
    else
        putToolAway(ed.tool, ed.app);
    cueCommand(ed.app, ed.settings);
}

}  // namespace korvel
