/*
 * Keeps the value prompt's typed values in one map edit that stays open for as long as the prompt
 * does. openPromptEdit settles any earlier edit and opens a snapshot edit in ValuePromptState.
 * applyPromptValue writes each typed value through that edit into the prompt's targets and
 * rebuilds the touched surfaces of the live 3D view. settlePromptEdit and cancelPromptEdit both
 * end the edit through endPromptEdit, which keeps it only when asked to and when something was
 * written. After a rollback, the Shown step runs applyPromptValue again to repaint the 3D view
 * from the restored map.
 */
#include "commands/PromptEdit.h"

#include <optional>

#include "base/ValueConv.h"
#include "commands/Refresh3d.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "geometry/TransformTools.h"
#include "map/MapEdit.h"

namespace korvel {

// Example: shade -5 is byte 251, so negative is 1 and the text is "5". Shade 10 gives "10" with
// negative 0, and shade -128 gives "128".
void shadeForPrompt(int8_t shade, std::string& text, uint8_t& negative) {
    const uint8_t b = uint8_t(shade);
    negative = b >= 128 ? 1 : 0;
    text = std::to_string(b >= 128 ? 256 - b : int32_t(b));
}

namespace {

using Kind = ValuePromptKind;

// Only this view draws the targets' cached surfaces, so only it needs refreshing.
bool onLive3dView(const AppState& app, const View3DState& view3d) {
    return shownMapView(app) == MapView::Scene3d && view3d.view3dState == View3DMode::Live;
}

// Calls write(i) for the target object, or for every selected object of its kind when the
// target is the whole selection. An index that names no object (the object was deleted while
// the prompt was open) is left alone. Returns how many objects were written.
template <typename Selected, typename Write>
int32_t forTargets(int32_t target, int32_t count, const Selected& selected, Write write) {
    // Example: target 3 with count 3 writes nothing and returns 0. kWholeSelection with flags 1,
    // 0, 1 writes indices 0 and 2 and returns 2.
    int32_t written = 0;
    if (target == kWholeSelection) {
        for (int32_t i = 0; i < count; ++i)
            if (selected[size_t(i)] != 0) {
                write(i);
                ++written;
            }
    } else if (target >= 0 && target < count) {
        write(target);
        ++written;
    }
    return written;
}

}  // namespace

void applyPromptValue(const PromptContext& pc, ValuePromptKind kind, PromptValueStep step) {
    ValuePromptState& p = pc.prompt;
    const std::string& text = p.promptInput;
    const bool shownOnly = step == PromptValueStep::Shown;
    // Grid size bypasses the edit. A typed or entered 0 becomes spacing 1, and the Shown step
    // leaves the setting alone.
    if (kind == Kind::GridSize) {
        const int32_t v = parseInt32(text);
        if (!shownOnly) pc.settings.gridSpacing = v == 0 ? 1 : v;
        return;
    }
    // The z shift is stored on every typed step but applied to the selected sectors only on Enter.
    // Its sign comes from promptNegative, and the negation is done in 64 bits.
    if (kind == Kind::ZShift) {
        if (shownOnly) return;
        p.promptNumber = parseInt32(text);
        if (step != PromptValueStep::Entered) return;
        // An edit that takes no undo snapshot.
        MapEdit edit(pc.doc, EditUndo::None);
        const int64_t dz = p.promptNegative ? -int64_t(p.promptNumber) : p.promptNumber;
        zShiftSelSectors(edit.map(), edit.events(), int32_t(dz));
        edit.commit();
        return;
    }
    const bool live = onLive3dView(pc.app, pc.view3d);
    // Repainting has nothing to do when the live 3D view is not shown.
    if (shownOnly && !live) return;
    std::optional<MapEdit> single;
    // After settlePromptEdit the prompt holds no edit, so each later value gets a short edit of
    // its own without a snapshot.
    if (!p.edit && !shownOnly) {
        single.emplace(pc.doc, EditUndo::None);
        single->keepUserGeometry();  // the typed values, whatever they are
    }
    // The Shown step has no edit, so the lambdas below only refresh the 3D view.
    MapEdit* edit = shownOnly ? nullptr : p.edit ? &*p.edit : &*single;
    const MapStore& map = pc.doc.map();
    // planes rebuilds a sector's floor and ceiling; whole rebuilds the sector with its walls and
    // sprites, without its neighbours.
    const auto sectors = [&](auto write, bool planes, bool whole) {
        return forTargets(p.targetSector, map.sectorCount, map.sectorSelected, [&](int32_t s) {
            if (edit) write(edit->map().sectors[s]);
            if (live && planes) refresh3dSectorPlanes(pc.view3d, pc.doc, pc.tiles, s);
            if (live && whole) refresh3dSector(pc.view3d, pc.doc, pc.tiles, s, false);
        });
    };
    const auto walls = [&](auto write, bool refresh) {
        return forTargets(p.targetWall, map.wallCount, map.wallSelected, [&](int32_t w) {
            if (edit) write(edit->map().walls[w]);
            if (live && refresh) refresh3dWall(pc.view3d, pc.doc, pc.tiles, w);
        });
    };
    const auto sprites = [&](auto write, bool refresh) {
        return forTargets(p.targetSprite, map.spriteCount, map.spriteSelected, [&](int32_t k) {
            if (edit) write(edit->map().sprites[k]);
            if (live && refresh) refresh3dSprite(pc.view3d, pc.doc, pc.tiles, k);
        });
    };
    // Every parse runs whatever the kind; each case below uses one of them.
    const int16_t tag = parseInt16(text);
    const uint8_t byte = parseByte(text);
    // Shade and visibility take the prompt's sign into account; the shade's byte is converted to a
    // signed value.
    const auto shade = int8_t(parsePromptByte(text, p.promptNegative != 0));
    const uint8_t visibility = parsePromptByte(text, p.promptNegative != 0);

    int32_t written = 0;
    // Tags change nothing that is drawn, so they refresh nothing. Pal and shade refresh the
    // surfaces that show them, and visibility rebuilds the whole sector. Statnum is read with the
    // tag parser.
    switch (kind) {
        case Kind::SectorLotag:
            written = sectors([&](SectorRecord& r) { r.lotag = tag; }, false, false);
            break;
        case Kind::SectorHitag:
            written = sectors([&](SectorRecord& r) { r.hitag = tag; }, false, false);
            break;
        case Kind::SpriteLotag:
            written = sprites([&](SpriteRecord& r) { r.lotag = tag; }, false);
            break;
        case Kind::SpriteHitag:
            written = sprites([&](SpriteRecord& r) { r.hitag = tag; }, false);
            break;
        case Kind::WallLotag:
            written = walls([&](WallRecord& r) { r.lotag = tag; }, false);
            break;
        case Kind::WallHitag:
            written = walls([&](WallRecord& r) { r.hitag = tag; }, false);
            break;
        case Kind::SectorFloorPal:
            written = sectors([&](SectorRecord& r) { r.floorpal = byte; }, true, false);
            break;
        case Kind::SectorCeilingPal:
            written = sectors([&](SectorRecord& r) { r.ceilingpal = byte; }, true, false);
            break;
        case Kind::WallPal:
            written = walls([&](WallRecord& r) { r.pal = byte; }, true);
            break;
        case Kind::SpritePal:
            written = sprites([&](SpriteRecord& r) { r.pal = byte; }, true);
            break;
        case Kind::SectorFloorShade:
            written = sectors([&](SectorRecord& r) { r.floorshade = shade; }, true, false);
            break;
        case Kind::SectorCeilingShade:
            written = sectors([&](SectorRecord& r) { r.ceilingshade = shade; }, true, false);
            break;
        case Kind::WallShade:
            written = walls([&](WallRecord& r) { r.shade = shade; }, true);
            break;
        case Kind::SpriteShade:
            written = sprites([&](SpriteRecord& r) { r.shade = shade; }, true);
            break;
        case Kind::SpriteStatnum:
            written = sprites([&](SpriteRecord& r) { r.statnum = tag; }, false);
            break;
        case Kind::SectorVisibility:
            written = sectors([&](SectorRecord& r) { r.visibility = visibility; }, false, true);
            break;
        default:
            break;
    }
    // The prompt's own edit is kept only when at least one target existed; otherwise the map stays
    // untouched.
    if (single) {
        single->finish(written > 0);
        return;
    }
    if (edit == nullptr || written == 0) return;
    // Marks the open edit as holding a change, which lets settling keep it and lets cancelling
    // repaint after rolling it back.
    p.editWrote = true;
    // Every value typed has always shown the map as modified at once, and autosave counts on it.
    edit->showModified();
}

namespace {

// Ends the prompt's open edit: kept when asked and a value was written, else rolled back (and
// the live 3D view shows the values put back).
void endPromptEdit(const PromptContext& pc, bool keep) {
    ValuePromptState& p = pc.prompt;
    if (!p.edit) return;
    // An edit that wrote nothing is not kept even when keeping is asked for, so undo gains no
    // empty step.
    const bool kept = p.edit->finish(keep && p.editWrote);
    p.edit.reset();
    // After a rollback of written values the map holds its earlier values again. The Shown step
    // uses the prompt's kind and targets to rebuild what the live 3D view still draws from the
    // typed ones.
    if (!kept && p.editWrote) applyPromptValue(pc, Kind(p.promptKind), PromptValueStep::Shown);
    p.editWrote = false;
}

}  // namespace

PromptContext promptOf(Editor& ed) {
    return {ed.prompt, ed.doc, ed.settings, ed.app, ed.pages.view3d, ed.tiles};
}

void openPromptEdit(const PromptContext& pc) {
    ValuePromptState& p = pc.prompt;
    // An earlier prompt's writes are kept as their own undo step before the new snapshot is taken.
    settlePromptEdit(pc);
    // The snapshot is the map as it is now, which undo and cancelling both bring back.
    p.edit.emplace(pc.doc, EditUndo::Snapshot);
    p.edit->keepUserGeometry();  // the typed values, whatever they are
    // The toolbar has always offered undo from the moment the prompt opens.
    p.edit->showUndoOffered();
}

void settlePromptEdit(const PromptContext& pc) {
    endPromptEdit(pc, true);
}

void cancelPromptEdit(const PromptContext& pc) {
    endPromptEdit(pc, false);
}

void openCalculatorPrompt(const PromptContext& pc) {
    // The calculator takes the place of a value prompt, which keeps what it wrote.
    settlePromptEdit(pc);
    ValuePromptState& p = pc.prompt;
    p.promptInput.assign(1, 'x');
    p.calculatorUntouched = true;
    p.promptText.clear();
    p.promptNegative = 0;
    p.promptKind = int32_t(ValuePromptKind::Calculator);
}

}  // namespace korvel
