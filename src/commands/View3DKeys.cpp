/*
 * Turns the live 3D view's edit keys into edits on the aimed object or the selection.
 * resolveTarget and its narrower forms turn the view's wall, sector and sprite hits into a Target.
 * The copy, paste, prompt and tile-picker handlers then act on that target: pastes go through a
 * MapEdit that is committed for undo, prompts open a PromptEdit and set the prompt's target
 * fields, and V fills the picker with the tiles the map uses. Shift and Ctrl only change what a
 * handler does for its own call; the attribute clipboard's kind is put back after a paste.
 */
#include "commands/View3DKeys.h"

#include <algorithm>
#include <vector>

#include "base/ValueConv.h"
#include "commands/CommandTable.h"
#include "commands/Keys3dShared.h"
#include "commands/PromptEdit.h"
#include "editor/Sound.h"
#include "geometry/AttributeCopies.h"
#include "map/GameCodes.h"
#include "map/Selection.h"
#include "resources/TileLists.h"
#include "ui/Languages.h"
#include "ui/Toolbar.h"
#include "view3d/Scene3d.h"

namespace korvel {

namespace keys3d {

namespace {

// The first selected object of a kind when it exists, else -1.
int32_t firstWall(const MapStore& m) {
    // The selection counter, the index's range and the object's own flag must all agree; otherwise
    // -1 stands for "nothing selected".
    const int32_t w = getFirstSelectedWall(m);
    return m.selectedWallCount > 0 && isWall(m, w) && m.wallSelected[size_t(w)] ? w : -1;
}
int32_t firstSector(const MapStore& m) {
    const int32_t s = getFirstSelectedSector(m);
    return m.selectedSectorCount > 0 && isSector(m, s) && m.sectorSelected[size_t(s)] ? s : -1;
}
int32_t firstSprite(const MapStore& m) {
    const int32_t k = getFirstSelectedSprite(m);
    return m.selectedSpriteCount > 0 && isSprite(m, k) && m.spriteSelected[size_t(k)] ? k : -1;
}

// A whole-selection target whose selection holds no object is no target.
Target selectionTarget(Aim aim, int32_t first, const Target& t) {
    // kindW and side stay as the hits gave them, so a selection target still knows which surface
    // part or sector side was aimed at.
    Target r = t;
    r.aim = first >= 0 ? aim : Aim::None;
    r.index = first;
    return r;
}

}  // namespace

// Whole-selection hits are checked first, in the order walls, sectors, sprites. After that a wall
// hit wins, a sector counts only with no wall hit, and a sprite counts only with neither. With no
// hit at all the target keeps Aim::None.
Target resolveTarget(const View3DState& view3d, const Document& doc) {
    const Hit3d w = getHitWall3d(view3d, doc), s = getHitSector3d(view3d, doc),
                p = getHitSprite3d(view3d, doc);
    Target t;
    t.kindW = w.kind;
    t.side = s.kind;
    if (w.index == kAllSelected3d)
        return selectionTarget(Aim::SelectedWalls, firstWall(doc.map()), t);
    if (s.index == kAllSelected3d)
        return selectionTarget(Aim::SelectedSectors, firstSector(doc.map()), t);
    if (p.index == kAllSelected3d)
        return selectionTarget(Aim::SelectedSprites, firstSprite(doc.map()), t);
    if (w.index < 0 && s.index >= 0) {
        t.aim = Aim::Sector;
        t.index = s.index;
    } else if (w.index < 0 && s.index < 0 && p.index >= 0) {
        t.aim = Aim::Sprite;
        t.index = p.index;
    } else if (w.index >= 0) {
        t.aim = Aim::Wall;
        t.index = w.index;
    }
    return t;
}

Target wallTarget(const View3DState& view3d, const Document& doc) {
    const Hit3d w = getHitWall3d(view3d, doc);
    Target t;
    t.kindW = w.kind;
    if (w.index == kAllSelected3d)
        return selectionTarget(Aim::SelectedWalls, firstWall(doc.map()), t);
    // The fields are aim, index, kindW, side, so a wall target carries its hit kind and side 0.
    if (w.index >= 0) t = {Aim::Wall, w.index, w.kind, 0};
    return t;
}

Target sectorTarget(const View3DState& view3d, const Document& doc) {
    const Hit3d s = getHitSector3d(view3d, doc);
    Target t;
    t.side = s.kind;
    if (s.index == kAllSelected3d)
        return selectionTarget(Aim::SelectedSectors, firstSector(doc.map()), t);
    // A sector target carries kindW 0 and the hit's kind as its side, the value that chooses floor
    // or ceiling below.
    if (s.index >= 0) t = {Aim::Sector, s.index, 0, s.kind};
    return t;
}

Target spriteTarget(const View3DState& view3d, const Document& doc) {
    const Hit3d p = getHitSprite3d(view3d, doc);
    Target t;
    if (p.index == kAllSelected3d)
        return selectionTarget(Aim::SelectedSprites, firstSprite(doc.map()), t);
    if (p.index >= 0) t = {Aim::Sprite, p.index, 0, 0};
    return t;
}

// Widening to int32_t first makes the text the number, not a character, and keeps the sign.
std::string signedByte(int8_t v) {
    return std::to_string(int32_t(v));
}

}  // namespace keys3d

using namespace keys3d;

namespace {

// Help topics written to app.helpTopic when a prompt opens on a field that has a table of codes.
constexpr int32_t kTopicEffectorLotags = 0, kTopicSectorLotags = 1, kTopicSoundNames = 23;

// --- Attribute clipboard ---

AttributePasteRules pasteRules3d(const Settings& settings) {
    // This page never pastes a slope.
    return {false, settings.autoWallSquare != 0};
}

// A masked target pastes through the masked-wall rules, any other wall part through the plain wall
// rules.
void pasteOntoWall(const AttributeClipboard& clip, const Settings& settings, MapEdit& edit,
                   int32_t w, bool masked) {
    if (masked)
        pasteMaskedWallAttributes(edit.map(), clip, w, pasteRules3d(settings));
    else
        pasteWallAttributes(edit.map(), clip, w, pasteRules3d(settings));
}

// --- Value prompts ---

using Field = PromptField;

// One prompt's kind, with the message numbers of its captions for a whole selection and for one
// object, and whether opening it plays the command cue in each case.
struct PromptRow {
    ValuePromptKind kind;
    int32_t selCaption, oneCaption;
    bool selCue, oneCue;
};

std::string unsignedByte(uint8_t v) {
    return std::to_string(int32_t(v));
}

// The usage count covers every stored sprite, passed as picnum, lotag and hitag, before the
// sound-names help topic opens at step 0.
void soundHelp(const MapStore& map, TileCatalog& catalog, AppState& app) {
    std::vector<SpriteSoundTags> tags(size_t(storedSprites(map)));
    for (size_t k = 0; k < tags.size(); ++k)
        tags[k] = {map.sprites[k].picnum, map.sprites[k].lotag, map.sprites[k].hitag};
    countSoundUsage(catalog, tags);
    app.helpPopupStep = 0;
    app.helpTopic = kTopicSoundNames;
}

void openPrompt3d(const PromptContext& pc, const Languages& langs, TileCatalog& catalog, Field f,
                  const Target& t) {
    // A selection target whose selection is empty arrives with Aim::None and index -1, so it opens
    // nothing.
    if (t.aim == Aim::None || t.index < 0) return;
    const MapStore& map = pc.doc.map();
    ValuePromptState& p = pc.prompt;
    PromptRow row{};
    p.promptNegative = 0;
    // For a selection, t.index is the first selected object, so the prompt starts from that
    // object's value while its edit reaches the whole selection.
    const int32_t target = t.selection() ? kWholeSelection : t.index;
    if (t.walls()) {
        static constexpr PromptRow kRows[] = {{ValuePromptKind::WallShade, 210, 212, true, true},
                                              {ValuePromptKind::WallPal, 191, 193, true, true},
                                              {ValuePromptKind::WallLotag, 199, 201, true, true},
                                              {ValuePromptKind::WallHitag, 195, 197, true, true}};
        // The table is indexed by the field's enum value, so its rows must stay in the order of
        // PromptField's members.
        row = kRows[size_t(f)];
        openPromptEdit(pc);
        recordFieldForPrompt(map.walls[size_t(t.index)], f, p.promptInput, p.promptNegative);
        p.targetWall = target;
        p.targetSector = p.targetSprite = -1;
    } else if (t.sectors()) {
        // The palette counts as the ceiling's only when side is exactly 2. Every other field takes
        // any nonzero side as the ceiling.
        const bool ceiling = f == Field::Pal ? t.side == 2 : t.side != 0;
        const SectorRecord& s = map.sectors[size_t(t.index)];
        openPromptEdit(pc);
        switch (f) {
            case Field::Shade:
                row = ceiling ? PromptRow{ValuePromptKind::SectorCeilingShade, 74, 76, true, true}
                              : PromptRow{ValuePromptKind::SectorFloorShade, 73, 75, true, true};
                shadeForPrompt(ceiling ? s.ceilingshade : s.floorshade, p.promptInput,
                               p.promptNegative);
                break;
            case Field::Pal:
                row = ceiling ? PromptRow{ValuePromptKind::SectorCeilingPal, 169, 171, false, true}
                              : PromptRow{ValuePromptKind::SectorFloorPal, 170, 172, false, true};
                // Palette, tags and visibility are unsigned and leave promptNegative at the 0 set
                // above; only the shade can come out negative.
                p.promptInput = unsignedByte(ceiling ? s.ceilingpal : s.floorpal);
                break;
            case Field::Lotag:
                row = {ValuePromptKind::SectorLotag, 175, 176, true, true};
                p.promptInput = unsignedInt16ToString(s.lotag);
                break;
            case Field::Hitag:
                row = {ValuePromptKind::SectorHitag, 173, 174, false, true};
                p.promptInput = unsignedInt16ToString(s.hitag);
                break;
            case Field::Visibility:
                row = {ValuePromptKind::SectorVisibility, 71, 72, true, true};
                p.promptInput = unsignedByte(s.visibility);
                break;
        }
        p.targetSector = target;
        p.targetWall = p.targetSprite = -1;
    } else {
        static constexpr PromptRow kRows[] = {{ValuePromptKind::SpriteShade, 209, 211, true, true},
                                              {ValuePromptKind::SpritePal, 190, 192, true, true},
                                              {ValuePromptKind::SpriteLotag, 198, 200, true, true},
                                              {ValuePromptKind::SpriteHitag, 194, 196, true, true}};
        row = kRows[size_t(f)];
        openPromptEdit(pc);
        recordFieldForPrompt(map.sprites[size_t(t.index)], f, p.promptInput, p.promptNegative);
        p.targetSprite = target;
        p.targetSector = p.targetWall = -1;
    }
    p.promptKind = int32_t(row.kind);
    // The single-object caption takes the object's index as its argument.
    p.promptText = t.selection() ? getMessage(row.selCaption, langs)
                                 : getMessage(row.oneCaption, langs, std::to_string(t.index));
    if (t.sectors() && (f == Field::Lotag || f == Field::Hitag)) {
        pc.app.helpPopupStep = 0;
        pc.app.helpTopic = kTopicSectorLotags;
    }
    // The effector topic opens only for an effector's lotag. A sound sprite gets the sound help
    // for either tag, with usage counted across the whole map.
    if (t.sprites() && (f == Field::Lotag || f == Field::Hitag)) {
        const int32_t picnum = map.sprites[size_t(t.index)].picnum;
        if (f == Field::Lotag && picnum == kTileSectorEffector) {
            pc.app.helpPopupStep = 0;
            pc.app.helpTopic = kTopicEffectorLotags;
        } else if (picnum == kSoundSpriteTile) {
            soundHelp(map, catalog, pc.app);
        }
    }
    // With the table values, a sector's palette or hitag on one object plays no cue; every other
    // row plays it.
    if (t.selection() ? row.selCue : row.oneCue) cueCommand(pc.app, pc.settings);
}

// --- The tile picker ---

void fillUsedTiles(const MapStore& map, TileCatalog& cat, TilePickerState& picker, const Target& t,
                   bool ceiling) {
    std::vector<int16_t> picnums;
    if (t.walls()) {
        // For the masked wall part the list is built from overpicnum and the picker is told so
        // through targetOverpicnum. Otherwise picnum is used.
        const bool masked = t.kindW == int32_t(SurfaceKind::WallPart);
        for (int32_t w = 0; w < storedWalls(map); ++w)
            picnums.push_back(masked ? map.walls[size_t(w)].overpicnum
                                     : map.walls[size_t(w)].picnum);
        if (masked)
            listUsedMaskedWallTiles(cat, picnums);
        else
            listUsedWallTiles(cat, picnums);
        picker.targetOverpicnum = masked ? 1 : 0;
    } else if (t.sectors()) {
        // Every stored object of the kind is listed, selected or not.
        for (int32_t s = 0; s < storedSectors(map); ++s)
            picnums.push_back(ceiling ? map.sectors[size_t(s)].ceilingpicnum
                                      : map.sectors[size_t(s)].floorpicnum);
        if (ceiling)
            listUsedCeilingTiles(cat, picnums);
        else
            listUsedFloorTiles(cat, picnums);
    } else {
        for (int32_t k = 0; k < storedSprites(map); ++k)
            picnums.push_back(map.sprites[size_t(k)].picnum);
        listUsedSpriteTiles(cat, picnums);
    }
}

// Reads the same tile field that fillUsedTiles listed, so the picker's cursor can be matched
// against that list.
int32_t currentTile(const MapStore& map, const Target& t, bool ceiling) {
    if (t.walls())
        return t.kindW == int32_t(SurfaceKind::WallPart) ? map.walls[size_t(t.index)].overpicnum
                                                         : map.walls[size_t(t.index)].picnum;
    if (t.sectors())
        return ceiling ? map.sectors[size_t(t.index)].ceilingpicnum
                       : map.sectors[size_t(t.index)].floorpicnum;
    return map.sprites[size_t(t.index)].picnum;
}

}  // namespace

// --- Tab and Enter ---

void copyAttributes3d(Editor& ed) {
    const Hit3d w = getHitWall3d(ed.pages.view3d, ed.doc),
                s = getHitSector3d(ed.pages.view3d, ed.doc),
                p = getHitSprite3d(ed.pages.view3d, ed.doc);
    AttributeClipboard& clip = ed.doc.attributes.attributeClipboard;
    const MapStore& map = ed.doc.map();
    // Excludes both negative indices and the whole-selection marker, so a copy needs one aimed
    // object; aiming at the selection copies nothing and plays no cue.
    const auto single = [](int32_t i) { return i >= 0 && i < kAllSelected3d; };
    if (single(w.index)) {
        if (w.kind == int32_t(SurfaceKind::WallPart))
            copyMaskedWallAttributes(map, clip, w.index);
        else
            copyWallAttributes(map, clip, w.index);
    } else if (single(s.index)) {
        if (s.kind != 0)
            copySectorCeilingAttributes(map, clip, s.index);
        else
            copySectorFloorAttributes(map, clip, s.index);
    } else if (single(p.index)) {
        copySpriteAttributes(map, clip, p.index);
    } else {
        return;
    }
    // Ctrl narrows this copy to texture only. It is set after the copy, so it overrides the kind
    // the copy left.
    if (ed.dispatch.ctrlHeld) clip.kind = AttributeClipboardKind::TextureOnly;
    cueCommand(ed.app, ed.settings);
}

void pasteAttributes3d(Editor& ed) {
    const Target t = resolveTarget(ed.pages.view3d, ed.doc);
    if (t.aim == Aim::None) return;
    AttributeClipboard& clip = ed.doc.attributes.attributeClipboard;
    const AttributeClipboardKind kept = clip.kind;
    // Shift narrows only this paste; the kind saved above is restored after the commit.
    if (ed.dispatch.shiftHeld) clip.kind = AttributeClipboardKind::TextureOnly;
    const bool masked = t.kindW == int32_t(SurfaceKind::WallPart);
    const bool ceiling = t.side != 0;
    // Created only after the no-target return, so an empty aim leaves no undo snapshot.
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    if (t.aim == Aim::Wall && ed.dispatch.ctrlHeld) {
        // Around the wall's loop; a broken ring ends the walk where it breaks.
        int32_t w = t.index;
        // Capping the walk at wallCount steps keeps it finite even if point2 never leads back.
        // Example: walls 10→11→12→10 aimed at 10 paste 10, 11 and 12, then stop when next is 10
        // again.
        for (int32_t steps = 0; steps < map.wallCount; ++steps) {
            pasteOntoWall(clip, ed.settings, edit, w, masked);
            refresh3dWall(ed.pages.view3d, ed.doc, ed.tiles, w);
            const int32_t next = map.walls[size_t(w)].point2;
            if (!isWall(map, next) || next == t.index) break;
            w = next;
        }
    } else {
        // Ctrl's loop applies only to a single aimed wall. A selection of walls, like every other
        // target, goes through forEachObject.
        forEachObject(ed.pages.view3d, ed.doc, ed.tiles, t, [&](int32_t i) {
            if (t.walls())
                pasteOntoWall(clip, ed.settings, edit, i, masked);
            else if (t.sectors() && ceiling)
                pasteSectorCeilingAttributes(map, clip, i, pasteRules3d(ed.settings));
            else if (t.sectors())
                pasteSectorFloorAttributes(map, clip, i, pasteRules3d(ed.settings));
            else
                pasteSpriteAttributes(map, clip, i);
        });
    }
    edit.commit();
    clip.kind = kept;
    cueCommand(ed.app, ed.settings);
}

// --- Prompts ---

void prompt3d(Editor& ed, PromptField field) {
    openPrompt3d(promptOf(ed), ed.langs, ed.tileCatalog, field,
                 resolveTarget(ed.pages.view3d, ed.doc));
}
// sectorTarget uses the sector hit alone, so visibility reaches the aimed sector even where a wall
// hit would win in resolveTarget.
void promptVisibility3d(Editor& ed) {
    openPrompt3d(promptOf(ed), ed.langs, ed.tileCatalog, Field::Visibility,
                 sectorTarget(ed.pages.view3d, ed.doc));
}

// --- V ---

void pickTile3d(Editor& ed) {
    const Target t = resolveTarget(ed.pages.view3d, ed.doc);
    if (t.aim == Aim::None || t.index < 0) return;
    TilePickerState& picker = ed.pages.tilePicker;
    ValuePromptState& p = ed.prompt;
    // -1 marks the end of the list for the cursor search below, so stale entries from an earlier
    // list are cleared first.
    std::fill(ed.tileCatalog.tileList.begin(), ed.tileCatalog.tileList.end(), -1);
    ed.app.currentPage = Page::TilePicker;
    picker.tilePickerShowAll = 0;
    picker.tilePickerTopRow = 0;
    const int32_t target = t.selection() ? kWholeSelection : t.index;
    // Exactly one target field gets the index or kWholeSelection; the other two are set to -1.
    p.targetWall = t.walls() ? target : -1;
    p.targetSector = t.sectors() ? target : -1;
    p.targetSprite = t.sprites() ? target : -1;
    // For a selection only side 2 means the ceiling, while one sector takes any nonzero side, as
    // in the prompt's palette rule.
    const bool ceiling = t.selection() ? t.side == 2 : t.side != 0;
    fillUsedTiles(ed.doc.map(), ed.tileCatalog, ed.pages.tilePicker, t, ceiling);
    const int32_t tile = currentTile(ed.doc.map(), t, ceiling);
    const std::vector<int32_t>& list = ed.tileCatalog.tileList;
    // If the current tile is not in the list, the cursor stays where it was.
    for (size_t i = 0; i < list.size() && list[i] != -1; ++i)
        if (list[i] == tile) {
            picker.tilePickerCursor = int32_t(i);
            break;
        }
    cueCommand(ed.app, ed.settings);
    // A selection target also updates the selection layer mask and tells the toolbar that it
    // changed.
    if (t.selection()) {
        updateSelectionLayerMask(ed.tool);
        ed.chrome.toolbarChanged();
    }
}

}  // namespace korvel
