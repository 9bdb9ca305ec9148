/*
 * Handles PgUp and PgDn. On the map pages they move sprite z and sector floor or ceiling z through
 * a MapEdit; off them the key goes to the current page's list paging. heightKey picks the step
 * from the form (the held keys' step, the key's repeat, or a fixed 8192 for Ctrl), and stepHeights
 * finds the target and writes it. Ctrl on sprites snaps them to their ceiling or floor instead of
 * stepping. Each z sum is made in 64 bits and passed through saturate32 before it is stored.
 */
#include "commands/HeightCommands.h"

#include <algorithm>

#include "commands/CommandTargets.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "platform/VirtualKeys.h"

namespace korvel {

namespace {

constexpr int32_t kSectorStep8192 = 8192;
// The starting value for the smallest gap. If it is still unchanged after the loop, no selected
// sprite lay in a sector and nothing moves.
constexpr int32_t kNoGap = 2000000000;

// Messages of the height keys, raise and lower.
struct HeightMessages {
    // The selected* messages take the step as argument; the ctrl* ones are for the Ctrl snaps, and
    // the hovered one gets the sprite's index.
    int32_t selectedSprites, selectedFloors, selectedCeilings;
    int32_t ctrlSelectedSprites, ctrlHoveredSprite;
};
constexpr HeightMessages kRaiseMessages{9, 10, 11, 213, 214};
constexpr HeightMessages kLowerMessages{15, 16, 17, 215, 216};
constexpr int32_t kMsgHoveredSpriteZ = 12;
constexpr int32_t kMsgSectorFloorZ = 13;
constexpr int32_t kMsgSectorCeilingZ = 14;

using Form = HeightForm;

// Moves one side of a sector by dz (negative raises). A raised floor stops at its ceiling, a
// lowered ceiling at its floor.
void moveSide(SectorRecord& s, bool ceiling, int32_t dz) {
    if (ceiling) {
        s.ceilingz = saturate32(int64_t(s.ceilingz) + dz);
        // Only a lowering ceiling is stopped, at the floor; a ceiling raised by negative dz is not
        // limited here.
        if (dz > 0 && s.ceilingz > s.floorz) s.ceilingz = s.floorz;
    } else {
        s.floorz = saturate32(int64_t(s.floorz) + dz);
        // A floor at 1000 under a ceiling at 0, raised with dz −2000, first reaches −1000 and is
        // then set back to 0, the ceiling's z.
        if (dz < 0 && s.floorz < s.ceilingz) s.floorz = s.ceilingz;
    }
}

int32_t tileHeight(const TileStore& tiles, int32_t picnum) {
    // A picture number out of range, or a height table too short, gives 0, so such a sprite snaps
    // straight to the ceiling.
    if (picnum < 0 || picnum >= kTileCount || size_t(picnum) >= tiles.tileHeights.size()) return 0;
    return tiles.tileHeights[size_t(picnum)];
}

// Ctrl forms on the selected sprites: the group moves by the smallest gap to the ceilings
// (raise) or floors (lower); sprites outside every sector have nothing to measure against.
void moveSelectedSpritesToSurface(const TargetScene& scene, bool raise) {
    const MapStore& map = scene.doc.map();
    int32_t m = kNoGap;
    forEachSelected(map.spriteSelected, map.spriteCount, [&](int32_t k) {
        const SpriteRecord& sp = map.sprites[size_t(k)];
        if (!isSector(map, sp.sectnum)) return;
        // The gap is measured at the sprite's own x and y. The group moves by the smallest gap,
        // which keeps the sprites' spacing and puts the closest sprite on its surface.
        const int64_t gap = raise ? int64_t(sp.z) - getTrueCeilingZ(map, sp.x, sp.y, sp.sectnum)
                                  : int64_t(getTrueFloorZ(map, sp.x, sp.y, sp.sectnum)) - sp.z;
        if (gap < m) m = saturate32(gap);
    });
    if (m == kNoGap) return;
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& edited = edit.map();
    // Gaps were measured on scene.doc.map() before the MapEdit opened; the moves are written into
    // the edit's copy.
    forEachSelected(edited.spriteSelected, edited.spriteCount, [&](int32_t k) {
        SpriteRecord& sp = edited.sprites[size_t(k)];
        sp.z = saturate32(int64_t(sp.z) + (raise ? -int64_t(m) : int64_t(m)));
    });
    edit.commit();
    scene.doc.events().statusMessage(raise ? kRaiseMessages.ctrlSelectedSprites
                                           : kLowerMessages.ctrlSelectedSprites);
    cueCommand(scene.app, scene.settings);
}

void moveHoveredSpriteToSurface(const TargetScene& scene, const TileStore& tiles, int32_t k,
                                bool raise) {
    if (!isSector(scene.doc.map(), scene.doc.map().sprites[size_t(k)].sectnum)) return;
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    SpriteRecord& sp = map.sprites[size_t(k)];
    if (raise) {
        const int32_t c = getTrueCeilingZ(map, sp.x, sp.y, sp.sectnum);
        if (sp.cstat & (kSpriteFloorAligned | kSpriteCentred))
            sp.z = c;
        else
            sp.z = saturate32(int64_t(c) + int64_t(sp.yrepeat) * tileHeight(tiles, sp.picnum) * 4);
    } else {
        // Lowering puts the sprite's z on the floor whatever its alignment.
        sp.z = getTrueFloorZ(map, sp.x, sp.y, sp.sectnum);
    }
    edit.commit();
    scene.doc.events().statusMessage(
        raise ? kRaiseMessages.ctrlHoveredSprite : kLowerMessages.ctrlHoveredSprite, {num(k)});
    cueCommand(scene.app, scene.settings);
}

// The map pages: raise (step subtracted) or lower.
void stepHeights(const TargetScene& scene, const TileStore& tiles, bool raise, Form form,
                 int32_t step) {
    using K = TargetKind;
    // Plain prefers the hovered sector over the side view's subject sector; Shift and Ctrl prefer
    // the subject sector.
    const CommandTarget t =
        form == Form::Plain
            ? findTarget(scene, {K::SelectedSprites, K::SelectedSectors, K::HoveredSprite,
                                 K::HoveredSector, K::SubjectSector})
            : findTarget(scene, {K::SelectedSprites, K::SelectedSectors, K::HoveredSprite,
                                 K::SubjectSector, K::HoveredSector});
    if (!t.found()) return;
    const HeightMessages& msg = raise ? kRaiseMessages : kLowerMessages;
    // Negative dz raises: raising by 1024 adds −1024 to each z.
    const int32_t dz = raise ? -step : step;
    // Ctrl on sprites snaps them to a surface instead of stepping. Ctrl on sectors steps by the
    // 8192 that heightKey keeps.
    if (form == Form::Ctrl && t.kind == K::SelectedSprites) {
        moveSelectedSpritesToSurface(scene, raise);
        return;
    }
    if (form == Form::Ctrl && t.kind == K::HoveredSprite) {
        moveHoveredSpriteToSurface(scene, tiles, t.index, raise);
        return;
    }
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    switch (t.kind) {
        case K::SelectedSprites:
            forEachSelected(map.spriteSelected, map.spriteCount, [&](int32_t k) {
                map.sprites[size_t(k)].z = saturate32(int64_t(map.sprites[size_t(k)].z) + dz);
            });
            edit.commit();
            scene.doc.events().statusMessage(msg.selectedSprites, {num(step)}, step);
            return;
        case K::SelectedSectors:
            forEachSelected(map.sectorSelected, map.sectorCount,
                            [&](int32_t s) { moveSide(map.sectors[size_t(s)], t.ceiling, dz); });
            edit.commit();
            scene.doc.events().statusMessage(t.ceiling ? msg.selectedCeilings : msg.selectedFloors,
                                             {num(step)}, step);
            return;
        case K::HoveredSprite: {
            SpriteRecord& sp = map.sprites[size_t(t.index)];
            sp.z = saturate32(int64_t(sp.z) + dz);
            const int32_t z = sp.z;
            edit.commit();
            scene.doc.events().statusMessage(kMsgHoveredSpriteZ, {num(t.index), num(z)});
            return;
        }
        default: {
            SectorRecord& s = map.sectors[size_t(t.index)];
            moveSide(s, t.ceiling, dz);
            // The reported z is read after moveSide's clamp, so a floor stopped at its ceiling
            // shows the ceiling's z.
            const int32_t z = t.ceiling ? s.ceilingz : s.floorz;
            edit.commit();
            scene.doc.events().statusMessage(t.ceiling ? kMsgSectorCeilingZ : kMsgSectorFloorZ,
                                             {num(t.index), num(z)});
            return;
        }
    }
}

}  // namespace

void heightKey(Editor& ed, bool raise, Form form) {
    if (!onMapPage(ed.app)) {
        const auto paging = currentPageEntry(ed).listPaging;
        // Off the map pages Ctrl does nothing, and a page with no paging function ignores the key.
        // Whether Shift is held is passed on as the last argument.
        if (form != Form::Ctrl && paging) paging(ed, raise, form == Form::Shift);
        return;
    }
    int32_t step = kSectorStep8192;
    if (form == Form::Plain) step = heightStep(ed.input);
    if (form == Form::Shift) step = repeatStep(ed.input, raise ? vk::PageUp : vk::PageDown);
    stepHeights(targetSceneOf(ed), ed.tiles, raise, form, step);
}

}  // namespace korvel
