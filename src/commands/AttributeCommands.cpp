/*
 * Carries out Enter and Tab on the editor's pages: pasting the attribute clipboard onto map
 * objects, copying an object's attributes into it, confirming the tile picker, and moving focus
 * between value fields. A paste or tile write goes into one MapEdit undo snapshot that is
 * committed once the writes are done. Pasting looks in a fixed order: first the selection of the
 * first kind that has one, then the hovered object, then the side view's wall. Both the kind order
 * and the choice of floor or ceiling come from the editor's selection mode and settings.
 */
#include "commands/AttributeCommands.h"

#include <algorithm>
#include <vector>

#include "base/FileSystem.h"
#include "base/PathNames.h"
#include "commands/AttributePaste.h"
#include "commands/CommandTargets.h"
#include "commands/MapFileCommands.h"
#include "commands/Refresh3d.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/PageTable.h"
#include "editor/Pages.h"
#include "editor/PanelWidgets.h"
#include "geometry/AttributeCopies.h"
#include "map/MapEdit.h"
#include "resources/TileLists.h"
#include "ui/Toolbar.h"

namespace korvel {

namespace {

// A prompt target holding this value means every selected object of its kind, not one index.
constexpr int32_t kAllSelected = 0xFFFFFF;
// Status message ids shown when the paste-slope setting is turned off and on.
constexpr int32_t kMsgPasteSlopeOff = 106, kMsgPasteSlopeOn = 107;

enum class Obj : uint8_t { Sector, Sprite, Wall };

// The kinds Enter and Tab try, in the order the selection mode gives; none for the modes that
// select no objects.
std::vector<Obj> kindOrder(SelectionMode mode) {
    switch (mode) {
        case SelectionMode::Sectors:
            return {Obj::Sector, Obj::Sprite, Obj::Wall};
        case SelectionMode::Walls:
        case SelectionMode::Loops:
            return {Obj::Wall, Obj::Sprite, Obj::Sector};
        case SelectionMode::Sprites:
        case SelectionMode::Vertices:
        case SelectionMode::SpritesAndVertices:
            return {Obj::Sprite, Obj::Sector, Obj::Wall};
        default:
            return {};
    }
}

// A ceilingView of 1 pastes ceiling attributes and any other value pastes floor attributes;
// sprites take no paste rules.
void pasteOnto(const TargetScene& s, MapStore& map, Obj kind, int32_t i) {
    const AttributeClipboard& clip = s.doc.attributes.attributeClipboard;
    switch (kind) {
        case Obj::Sector:
            if (s.settings.ceilingView == 1)
                pasteSectorCeilingAttributes(map, clip, i, pasteRulesOf(s.doc, s.app, s.settings));
            else
                pasteSectorFloorAttributes(map, clip, i, pasteRulesOf(s.doc, s.app, s.settings));
            break;
        case Obj::Sprite:
            pasteSpriteAttributes(map, clip, i);
            break;
        case Obj::Wall:
            pasteWallAttributes(map, clip, i, pasteRulesOf(s.doc, s.app, s.settings));
            break;
    }
}

int32_t selectedCount(const MapStore& map, Obj kind) {
    switch (kind) {
        case Obj::Sector:
            return map.selectedSectorCount;
        case Obj::Sprite:
            return map.selectedSpriteCount;
        default:
            return map.selectedWallCount;
    }
}

bool anySelected(const MapStore& map, Obj kind) {
    // The counts can lag behind the flags after a hostile script; the flags decide.
    const auto any = [](const auto& flags, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            if (flags[size_t(i)]) return true;
        return false;
    };
    // A count of zero or less ends the test before any flag is read.
    if (selectedCount(map, kind) <= 0) return false;
    switch (kind) {
        case Obj::Sector:
            return any(map.sectorSelected, map.sectorCount);
        case Obj::Sprite:
            return any(map.spriteSelected, map.spriteCount);
        default:
            return any(map.wallSelected, map.wallCount);
    }
}

int32_t hovered(const TargetScene& s, Obj kind) {
    switch (kind) {
        case Obj::Sector:
            return hoveredSector(s.doc, s.hover);
        case Obj::Sprite:
            return hoveredSprite(s.doc, s.hover);
        default:
            return hoveredWall(s.doc, s.hover);
    }
}

// The wall of the side view's subject that the mouse names, and whether it is the masked
// middle; -1 without a subject or with part 0.
struct SideWall {
    int32_t wall = -1;
    bool masked = false;
};

SideWall sideViewWall(const TargetScene& s) {
    if (!onSideView(s.app)) return {};
    const int32_t subject = wallSubject(s.doc, s.app, s.view);
    if (subject < 0) return {};
    switch (s.hover.sideViewWallPart) {
        case SideWallPart::Lower: {
            // With the bottom-swap flag set and a twin present, the lower part belongs to the
            // twin, so the twin takes the copy or paste.
            const int32_t twin = wallTwin(s.doc.map(), subject);
            const bool swapped = s.doc.map().walls[size_t(subject)].cstat & kWallSwapBottom;
            return {swapped && twin >= 0 ? twin : subject, false};
        }
        case SideWallPart::Upper:
        case SideWallPart::Whole:
            return {subject, false};
        case SideWallPart::Masked:
            return {subject, true};
        case SideWallPart::None:
            break;
    }
    return {};
}

}  // namespace

// Returns false only when no kind has a selection or a hovered object and the side view names no
// wall.
bool pasteOnMapPage(const TargetScene& s, SelectionMode mode) {
    const MapStore& map = s.doc.map();
    const std::vector<Obj> order = kindOrder(mode);
    for (Obj kind : order) {
        // Only the first kind in order that has a selection is pasted: in sector mode with sectors
        // and sprites selected, only the sectors change.
        if (!anySelected(map, kind)) continue;
        MapEdit edit(s.doc, EditUndo::Snapshot);
        MapStore& m = edit.map();
        // Counts and flags are read from the edited map, the one the writes go into.
        const int32_t count = kind == Obj::Sector   ? m.sectorCount
                              : kind == Obj::Sprite ? m.spriteCount
                                                    : m.wallCount;
        for (int32_t i = 0; i < count; ++i) {
            const bool on = kind == Obj::Sector   ? m.sectorSelected[size_t(i)] != 0
                            : kind == Obj::Sprite ? m.spriteSelected[size_t(i)] != 0
                                                  : m.wallSelected[size_t(i)] != 0;
            if (on) pasteOnto(s, m, kind, i);
        }
        edit.commit();
        cueCommand(s.app, s.settings);
        return true;
    }
    // Without a selection, the first kind in order that has an object under the pointer takes the
    // paste.
    for (Obj kind : order) {
        const int32_t i = hovered(s, kind);
        if (i < 0) continue;
        MapEdit edit(s.doc, EditUndo::Snapshot);
        MapStore& m = edit.map();
        pasteOnto(s, m, kind, i);
        edit.commit();
        cueCommand(s.app, s.settings);
        return true;
    }
    const SideWall side = sideViewWall(s);
    if (side.wall < 0) return false;
    MapEdit edit(s.doc, EditUndo::Snapshot);
    MapStore& m = edit.map();
    if (side.masked)
        pasteMaskedWallAttributes(m, s.doc.attributes.attributeClipboard, side.wall,
                                  pasteRulesOf(s.doc, s.app, s.settings));
    else
        pasteWallAttributes(m, s.doc.attributes.attributeClipboard, side.wall,
                            pasteRulesOf(s.doc, s.app, s.settings));
    edit.commit();
    cueCommand(s.app, s.settings);
    return true;
}

// Copies only from the hovered object or the side view's wall, never from the selection; nothing
// under the pointer copies nothing and gives no cue.
void copyOnMapPage(Editor& ed) {
    const TargetScene s = targetSceneOf(ed);
    const MapStore& map = ed.doc.map();
    AttributeClipboard& clip = ed.doc.attributes.attributeClipboard;
    for (Obj kind : kindOrder(ed.tool.selectionMode)) {
        const int32_t i = hovered(s, kind);
        if (i < 0) continue;
        switch (kind) {
            case Obj::Sector:
                if (ed.settings.ceilingView == 1)
                    copySectorCeilingAttributes(map, clip, i);
                else
                    copySectorFloorAttributes(map, clip, i);
                break;
            case Obj::Sprite:
                copySpriteAttributes(map, clip, i);
                break;
            case Obj::Wall:
                copyWallAttributes(map, clip, i);
                break;
        }
        cueCommand(ed.app, ed.settings);
        return;
    }
    const SideWall side = sideViewWall(s);
    if (side.wall < 0) return;
    if (side.masked)
        copyMaskedWallAttributes(map, clip, side.wall);
    else
        copyWallAttributes(map, clip, side.wall);
    cueCommand(ed.app, ed.settings);
}

namespace {

// The tile the picker's cursor names, or -1.
int32_t pickedTile(const TilePickerState& t, const TileCatalog& catalog) {
    // With every tile shown, the cursor is the tile number itself; otherwise it indexes the
    // catalog's list.
    if (t.tilePickerShowAll) return t.tilePickerCursor;
    const std::vector<int32_t>& list = catalog.tileList;
    const int32_t c = t.tilePickerCursor;
    return c >= 0 && c < int32_t(list.size()) ? list[size_t(c)] : -1;
}

// Writes the tile into one target or, for the all-selected target, every selected object of
// its kind; calls touched(i) for each object written. A target that names no object writes
// nothing.
template <typename Flags, typename Fn>
void forTarget(int32_t target, int32_t count, const Flags& selected, Fn&& write) {
    // forEachSelected passes each selected index to write.
    if (target == kAllSelected) {
        forEachSelected(selected, count, write);
    } else if (target >= 0 && target < count) {
        write(target);
    }
}

}  // namespace

void confirmTile(Editor& ed) {
    // The page is popped first, so the refreshes below run on the page the picker was opened from.
    popPage(ed.app);
    const int32_t tile = pickedTile(ed.pages.tilePicker, ed.tileCatalog);
    if (tile > -1) {
        const ValuePromptState& p = ed.prompt;
        const int16_t pic = int16_t(tile);
        const bool live3d =
            shownMapView(ed.app) == MapView::Scene3d && ed.pages.view3d.view3dState == View3DMode::Live;
        // The prompt's targets are tried in order sector, wall, sprite. With none set, the tile
        // becomes the terrain setup's tile.
        if (p.targetSector >= 0) {
            // A used list kind of 0 writes the floor tile; any other value writes the ceiling
            // tile.
            const bool floor = ed.tileCatalog.usedTileListKind == 0;
            MapEdit edit(ed.doc, EditUndo::Snapshot);
            MapStore& m = edit.map();
            forTarget(p.targetSector, m.sectorCount, m.sectorSelected, [&](int32_t s) {
                SectorRecord& r = m.sectors[size_t(s)];
                (floor ? r.floorpicnum : r.ceilingpicnum) = pic;
                if (live3d) refresh3dSectorPlanes(ed.pages.view3d, ed.doc, ed.tiles, s);
            });
            edit.commit();
        } else if (p.targetWall >= 0) {
            // A nonzero targetOverpicnum writes the masked tile instead of the wall's own.
            const bool masked = ed.pages.tilePicker.targetOverpicnum != 0;
            MapEdit edit(ed.doc, EditUndo::Snapshot);
            MapStore& m = edit.map();
            forTarget(p.targetWall, m.wallCount, m.wallSelected, [&](int32_t w) {
                WallRecord& r = m.walls[size_t(w)];
                (masked ? r.overpicnum : r.picnum) = pic;
                if (live3d) refresh3dWall(ed.pages.view3d, ed.doc, ed.tiles, w);
            });
            edit.commit();
        } else if (p.targetSprite >= 0) {
            MapEdit edit(ed.doc, EditUndo::Snapshot);
            MapStore& m = edit.map();
            forTarget(p.targetSprite, m.spriteCount, m.spriteSelected, [&](int32_t k) {
                m.sprites[size_t(k)].picnum = pic;
                if (live3d) refresh3dSprite(ed.pages.view3d, ed.doc, ed.tiles, k);
            });
            // The sprite tile counts are redone after the writes and before the commit, so the
            // snapshot holds them.
            countSpriteTiles(m);
            edit.commit();
        } else {
            ed.pages.terrainSetup.terrainTile = tile;
        }
    }
    // These steps run even when the cursor names no tile.
    cueCommand(ed.app, ed.settings);
    ed.app.redrawRequest = 1;
    updateSelectionLayerMask(ed.tool);
    ed.chrome.toolbarChanged();
}

namespace {

// Tab on the pages with value fields: the next shown field after the focused one, no wrap.
void nextValueField(const WidgetState& w, AppState& app, const Pages& pages) {
    // The count is capped at the array's capacity before indexing.
    const int32_t n = std::min(w.valueFieldCount, kValueFieldCapacity);
    int32_t at = -1;
    for (int32_t i = 0; i < n; ++i)
        if (w.valueFields[size_t(i)].id == app.focusedField &&
            valueFieldVisible(w, app, pages, i)) {
            at = i;
            break;
        }
    // When focus is not on a shown field, it stays where it is.
    if (at < 0) return;
    for (int32_t i = at + 1; i < n; ++i)
        if (valueFieldVisible(w, app, pages, i)) {
            app.focusedField = w.valueFields[size_t(i)].id;
            return;
        }
}

}  // namespace

void confirmOrPasteAttributes(Editor& ed) {
    // A page without a confirm entry ignores Enter.
    if (const auto confirm = currentPageEntry(ed).confirm) confirm(ed);
}

void pasteTextureOnly(Editor& ed) {
    AttributeClipboard& clip = ed.doc.attributes.attributeClipboard;
    // The kind is restored after the paste, so texture-only applies to this one paste.
    const AttributeClipboardKind saved = clip.kind;
    clip.kind = AttributeClipboardKind::TextureOnly;
    pasteOnMapPage(targetSceneOf(ed), ed.tool.selectionMode);
    clip.kind = saved;
}

void nextFieldOrCopyAttributes(Editor& ed) {
    if (const auto next = currentPageEntry(ed).nextField)
        next(ed);
    else
        nextValueField(ed.widgets, ed.app, ed.pages);
}

void copyTextureOnly(Editor& ed) {
    copyOnMapPage(ed);
    // The kind is set even when nothing was under the pointer and nothing was copied.
    ed.doc.attributes.attributeClipboard.kind = AttributeClipboardKind::TextureOnly;
}

void togglePasteSlope(Editor& ed) {
    uint8_t& on = ed.doc.attributes.pasteHeinum;
    // Any value other than 1 becomes 1.
    on = on == 1 ? 0 : 1;
    ed.doc.events().statusMessage(on ? kMsgPasteSlopeOn : kMsgPasteSlopeOff, {}, 0);
}

}  // namespace korvel
