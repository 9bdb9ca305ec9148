#include "editing/DragCommit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "editor/Editor.h"
#include "geometry/DragMath.h"
#include "geometry/HeldSprites.h"
#include "geometry/MovedWallRepair.h"
#include "geometry/SectorTileShift.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/SpriteTools.h"
#include "geometry/TransformTools.h"
#include "geometry/WallLinks.h"
#include "geometry/WallMarks.h"
#include "geometry/WallTexture.h"
#include "map/GameCodes.h"
#include "map/MapEdit.h"
#include "map/SectorSearch.h"
#include "map/Selection.h"

namespace korvel {

namespace {

int32_t clampSum(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, -2147483647, 2147483647));
}

bool startMoves(const MapStore& m, int32_t w) {
    return startPointMoves(m.wallMoveState[w]);
}

// A sector moves in height with the drag when its first wall's start point moves.
bool sectorMarked(const MapStore& m, int32_t s) {
    if (!isSector(m, s)) return false;
    const int32_t first = m.sectors[s].wallptr;
    return isWall(m, first) && startMoves(m, first);
}

// Squares and relinks every wall the drag touched, from the last one down (a marked selection)
// or in list order (the walls at one dragged vertex). Relinking may remove walls of no length,
// so indices are checked against the wall count as it shrinks.
void repairMovedWalls(const Settings& settings, MapEdit& edit) {
    MapStore& m = edit.map();
    MapEvents& events = edit.events();
    const bool square = settings.autoWallSquare != 0;
    auto repair = [&](int32_t w) {
        if (square) squareWallTexture(m, w);
        checkWallPointer(m, events, w, false, false);
    };
    if (m.movedWallCount == kAllWallsMarked) {
        relinkMovedWalls(m, events, [&](int32_t w) {
            if (square) squareWallTexture(m, w);
        });
        return;
    }
    const int32_t n = std::min(m.movedWallCount, kMaxWalls);
    for (int32_t k = 0; k < n; ++k) {
        const int32_t w = m.wallMoveState[k];
        if (isWall(m, w)) repair(w);
    }
}

// The height centre of the selected sectors: halfway between their lowest and highest height.
std::optional<int32_t> selectedSectorsHeightCentre(const MapStore& m) {
    std::optional<int64_t> lo, hi;
    for (int32_t s = 0; s < m.sectorCount; ++s) {
        if (!m.sectorSelected[s]) continue;
        for (const int32_t z : {m.sectors[s].ceilingz, m.sectors[s].floorz}) {
            lo = lo ? std::min<int64_t>(*lo, z) : z;
            hi = hi ? std::max<int64_t>(*hi, z) : z;
        }
    }
    if (!lo) return std::nullopt;
    return int32_t((*lo + *hi) / 2);
}

struct Motion {
    IntPoint hit;
    int32_t hitZ;
    int32_t dy;  // pixels the pointer went up since the drag started
    bool shift;
    bool sideView;
};

// A factor of 0 would pile every point onto the centre and leave walls of no length for the
// repair to remove: such a release commits nothing.
bool scalesSomething(const Motion& mo) {
    return mo.dy != 0 && dragScaleFactor(mo.dy, mo.shift) != 0;
}

// Whether a whole-selection drag changes anything; only a move's test differs between kinds.
bool selectionDragChanges(DragKind kind, const Motion& mo, bool moveMoves) {
    switch (kind) {
        case DragKind::Move:
            return moveMoves;
        case DragKind::Rotate:
            return mo.dy != 0;
        case DragKind::Scale:
            return scalesSomething(mo);
        case DragKind::Free:
            break;
    }
    return false;
}

// Whether the marks move any wall's point: a Ctrl press in the loop layer drags the selected
// loops, which may be none.
bool anyWallMarked(const MapStore& m) {
    const int32_t n = std::min(m.wallCount, kMaxWalls);
    for (int32_t w = 0; w < n; ++w)
        if (m.wallMoveState[w] != 0) return true;
    return false;
}

// Whether the whole-selection wall drag moves anything.
bool wallSelectionMoves(const MouseEditing& mouse, const Motion& mo) {
    const DragState& d = mouse.drag;
    return anyWallMarked(mouse.doc.map()) &&
           selectionDragChanges(
               mouse.tool.dragKind, mo,
               mo.sideView ? mo.hitZ != d.dragStartY : mo.hit != vertexDragCentre(d));
}

void commitWallSelection(const MouseEditing& mouse, const Settings& settings,
                         const TileStore& tiles, const Motion& mo, MapEdit& edit) {
    MapStore& m = edit.map();
    const DragState& d = mouse.drag;
    const IntPoint centre = vertexDragCentre(d);
    const DragKind kind = mouse.tool.dragKind;
    if (kind == DragKind::Move && mo.sideView) {
        const int64_t dz = int64_t(mo.hitZ) - d.dragStartY;
        for (int32_t s = 0; s < m.sectorCount; ++s) {
            if (!sectorMarked(m, s)) continue;
            m.sectors[s].floorz = clampSum(m.sectors[s].floorz + dz);
            m.sectors[s].ceilingz = clampSum(m.sectors[s].ceilingz + dz);
        }
        repairMovedWalls(settings, edit);
        for (int32_t k = 0; k < m.spriteCount; ++k)
            if (sectorMarked(m, m.sprites[k].sectnum))
                m.sprites[k].z = clampSum(m.sprites[k].z + dz);
        return;
    }
    const DragOffset offset = dragMoveOffset(mo.hit, centre, mo.shift);
    const int32_t theta = dragTurnAngle(mo.dy, mo.shift);
    const double factor = dragScaleFactor(mo.dy, mo.shift);
    if (kind == DragKind::Move) {
        for (int32_t w = 0; w < m.wallCount; ++w) {
            if (!startMoves(m, w)) continue;
            const IntPoint q = shiftPoint({m.walls[w].x, m.walls[w].y}, offset);
            m.walls[w].x = q.x;
            m.walls[w].y = q.y;
        }
    }
    // A turn or a scale rounds each corner on its own, which would part corners from the walls
    // they touched and tilt thin walls: they go through the transforms' rounding, which keeps
    // both.
    if (kind == DragKind::Rotate) turnMarkedWalls(m, edit.events(), centre, theta);
    if (kind == DragKind::Scale) scaleMarkedWalls(m, edit.events(), centre, factor);
    if (kind == DragKind::Scale) {
        if (const auto c = selectedSectorsHeightCentre(m)) {
            for (int32_t s = 0; s < m.sectorCount; ++s) {
                if (!m.sectorSelected[s]) continue;
                m.sectors[s].ceilingz = scaleCoordinate(*c, m.sectors[s].ceilingz, factor);
                m.sectors[s].floorz = scaleCoordinate(*c, m.sectors[s].floorz, factor);
            }
        }
    }
    repairMovedWalls(settings, edit);
    if (kind == DragKind::Move && m.selectedSectorCount > 0 && settings.autoTextureMove) {
        const int32_t dx = clampSum(offset.x), dy = clampSum(offset.y);
        for (int32_t s = 0; s < m.sectorCount; ++s) {
            if (!m.sectorSelected[s]) continue;
            shiftSectorTile(m, tiles, s, 0, dx, dy);
            shiftSectorTile(m, tiles, s, -1, dx, dy);
        }
    }
}

// Whether the whole sprite selection moves.
bool spriteSelectionMoves(const MouseEditing& mouse, const Motion& mo) {
    const DragState& d = mouse.drag;
    const bool moves = mo.sideView ? mo.hit != IntPoint{d.spriteDragLastX, d.spriteDragLastY} ||
                                         mo.hitZ != d.spriteDragStartY
                                   : mo.hit != spriteDragCentre(d);
    return selectionDragChanges(mouse.tool.dragKind, mo, moves);
}

// Markers whose lotag is none of these keep their angle when the selection turns.
bool keepsAngleOnTurn(const SpriteRecord& r) {
    if (r.picnum != kTileSectorEffector) return false;
    for (const int16_t tag :
         {kEffectorTeleporter, kEffectorSlidingDoor, kEffectorStretchingBridge,
          kEffectorTeleporterExit, kEffectorConveyorBelt, kEffectorTwoWayTrain, kEffectorShooter})
        if (r.lotag == tag) return false;
    return true;
}

int16_t wrapAngle(int32_t a) {
    return int16_t(((a % 2048) + 2048) % 2048);
}

uint8_t scaledRepeat(uint8_t r, double f) {
    return uint8_t(std::min<int64_t>(255, std::llabs(clampedFloor(r * f))));
}

void commitSpriteSelection(const MouseEditing& mouse, const Motion& mo, HeldSprites& held,
                           MapStore& m) {
    const DragState& d = mouse.drag;
    const IntPoint start = spriteDragCentre(d);
    const DragKind kind = mouse.tool.dragKind;
    const double f = dragScaleFactor(mo.dy, mo.shift);
    const int32_t theta = dragTurnAngle(mo.dy, mo.shift);
    DragOffset offset = dragMoveOffset(mo.hit, start, mo.shift);
    int64_t dz = 0;
    if (kind == DragKind::Move && mo.sideView) {
        offset = {int64_t(mo.hit.x) - d.spriteDragLastX, int64_t(mo.hit.y) - d.spriteDragLastY};
        dz = int64_t(mo.hitZ) - d.spriteDragStartY;
    }
    int32_t zCentre = 0;
    if (kind == DragKind::Scale) {
        if (const auto c = selectedSectorsHeightCentre(m)) {
            zCentre = *c;
        } else {
            std::optional<int64_t> lo, hi;
            for (int32_t k = 0; k < m.spriteCount; ++k) {
                if (!m.spriteSelected[k]) continue;
                const int32_t z = m.sprites[k].z;
                lo = lo ? std::min<int64_t>(*lo, z) : z;
                hi = hi ? std::max<int64_t>(*hi, z) : z;
            }
            if (lo) zCentre = int32_t((*lo + *hi) / 2);
        }
    }
    // The walls are where they will stay, so one search serves every sprite's new sector.
    std::optional<SectorSearch> search;
    for (int32_t k = 0; k < m.spriteCount; ++k) {
        if (!m.spriteSelected[k]) continue;
        if (!search) search.emplace(m);
        SpriteRecord& r = m.sprites[k];
        const IntPoint p{r.x, r.y};
        IntPoint q = p;
        if (kind == DragKind::Move) {
            q = shiftPoint(p, offset);
            r.z = clampSum(r.z + dz);
        } else if (kind == DragKind::Rotate) {
            q = turnPointCommit(start, p, theta);
            if (!keepsAngleOnTurn(r)) r.ang = wrapAngle(r.ang + theta / 32);
        } else {
            q = {clampedFloor(start.x + std::floor((double(p.x) - start.x) * f)),
                 clampedFloor(start.y + std::floor((double(p.y) - start.y) * f))};
            r.z = clampedFloor(zCentre + std::floor((double(r.z) - zCentre) * f));
            if (f < 0) {
                r.cstat ^= 12;
                r.ang = wrapAngle(r.ang + 1024);
            }
            r.xrepeat = scaledRepeat(r.xrepeat, f);
            r.yrepeat = scaledRepeat(r.yrepeat, f);
        }
        r.x = q.x;
        r.y = q.y;
        held.keepInSector(m, k);
        updateSpriteSectnum(m, *search, k);
    }
    m.spriteStacksValid = 0;
}

// The one dragged sprite lands at the hit point (unless it already followed the pointer), and
// the stack counts at its old and new places are brought up to date.
void commitOneSprite(const DragState& drag, const Settings& settings, const ViewState& view,
                     const Motion& mo, int32_t k, MapStore& m) {
    SpriteRecord& r = m.sprites[k];
    if (!settings.realtimeUpdate) {
        r.x = mo.hit.x;
        r.y = mo.hit.y;
        if (mo.sideView) {
            r.z = mo.hitZ;
            const ViewState& v = view;
            if (v.sideViewSubjectKind == SideViewSubjectKind::Wall)
                nudgeSpriteOffSectionLine(m, k, v.sideViewX1, v.sideViewY1, v.sideViewX2,
                                          v.sideViewY2);
        }
    }
    updateSpriteSectnum(m, k);
    if (!settings.spriteNumbers) {
        m.spriteStacksValid = 0;
        return;
    }
    countStackedSprites(m, k);
    const IntPoint from = spriteDragCentre(drag);
    for (int32_t i = 0; i < m.spriteCount; ++i) {
        if (m.sprites[i].x == from.x && m.sprites[i].y == from.y) {
            countStackedSprites(m, i);
            break;
        }
    }
}

// Clears the drag's marks and the ride-along flags, in `m`: the drag's edit's while it is open.
void endDrag(DragState& drag, ToolState& tool, MapStore& m) {
    if (drag.sectorSpritesFlagged) deselectSprites(m);
    drag.sectorSpritesFlagged = 0;
    drag.underWay = false;
    drag.clickToggle = {};
    tool.draggedSprite = -1;
    m.movedWallCount = 0;
}

// The same with no edit of the drag's open: only marks change. A press released as a click
// then takes the object its Ctrl noted in or out of the selection, after the ride-along flags
// are gone, so that they never pass for a selection.
void endDragMarks(DragState& drag, ToolState& tool, Document& doc, bool click = false) {
    const ClickToggle toggle = click ? drag.clickToggle : ClickToggle{};
    MapEdit marks(doc, EditUndo::MarksOnly);
    MapStore& m = marks.map();
    endDrag(drag, tool, m);
    if (toggle.alone != 0 && toggle.layer == SelectionMode::Walls && isWall(m, toggle.index)) {
        deselectWalls(m);
        m.wallSelected[toggle.index] = 1;
        m.selectedWallCount = 1;
    } else if (toggle.alone == 0) {
        setObjectSelected(m, toggle.layer, toggle.index, toggle.wasSelected == 0);
    }
    marks.commit();
}

}  // namespace

MapEdit& openDragEdit(DragState& drag, Document& doc) {
    std::optional<MapEdit>& held = drag.edit;
    // A press never comes before the release, which ends the drag; an edit still open keeps
    // what it did.
    if (held) held->commit();
    held.emplace(doc, EditUndo::Snapshot);
    // Where the user drags the geometry is the user's call.
    held->keepUserGeometry();
    // From the press on, the map shows as changed and offers undo, as when the press took the
    // snapshot at once.
    held->showModified();
    held->showUndoOffered();
    return *held;
}

MouseEditing mouseEditingOf(Editor& ed) {
    return {ed.doc,   ed.app,      ed.tool,         ed.drag,
            ed.hover, ed.dispatch, ed.input.mouseX, ed.input.mouseY};
}

bool dragUnderWay(const DragState& drag) {
    return drag.underWay || drag.edit.has_value();
}

void commitDrag(const MouseEditing& mouse, const Settings& settings, const TileStore& tiles,
                const ViewState& view) {
    std::optional<MapEdit>& held = mouse.drag.edit;
    const Page page = mouse.app.currentPage;
    if (page != Page::PlanView && page != Page::SideView) {
        if (held) {
            endDrag(mouse.drag, mouse.tool, held->map());
            held->commit();
            held.reset();
        } else {
            endDragMarks(mouse.drag, mouse.tool, mouse.doc);
        }
        return;
    }
    const MapStore& m = mouse.doc.map();
    const Motion mo{{mouse.hover.hitPointX, mouse.hover.hitPointY},
                    mouse.hover.hitPointZ,
                    dragVerticalMotion(mouse.mouseY, mouse.app.dragStartMouseY),
                    mouse.dispatch.shiftHeld != 0,
                    page == Page::SideView};

    // A press that never became a drag is a click: it selects and moves nothing. A drag released
    // where it took hold moves nothing either, whatever it did on the way.
    noteDragMotion(mouse.drag, mouse.mouseX, mouse.mouseY, mo.hit, mo.hitZ, mo.sideView);
    const bool started = dragStarted(mouse.drag);
    const bool wholeWalls = m.movedWallCount == kAllWallsMarked;
    const bool wallsMove = started && wholeWalls && wallSelectionMoves(mouse, mo);
    const int32_t sprite = mouse.tool.draggedSprite;
    const bool wholeSprites = sprite == kAllWallsMarked;
    const bool spritesMove = started && wholeSprites && spriteSelectionMoves(mouse, mo);
    const bool oneObjectMoves = started && !hitAtPress(mouse.drag, mo.hit, mo.hitZ, mo.sideView);
    const bool listWalls = m.movedWallCount > 0 && !wholeWalls && oneObjectMoves;
    const bool oneSprite = !wholeSprites && isSprite(m, sprite) && oneObjectMoves;

    // A drag that moved nothing leaves the map, its modified mark and the undo snapshot as they
    // were before the press, whether or not it held an edit from the press on.
    if (!(wallsMove || spritesMove || listWalls || oneSprite)) {
        if (held) held->rollback();
        held.reset();
        endDragMarks(mouse.drag, mouse.tool, mouse.doc, pressIsClick(mouse.drag));
        return;
    }
    if (!held) {
        // The sprites flagged to ride along with dragged sectors are no selection of the
        // user's: the undo step must not bring their flags back.
        const std::vector<int32_t> riders =
            mouse.drag.sectorSpritesFlagged ? selectedSpriteList(m) : std::vector<int32_t>{};
        if (!riders.empty()) changeMarks(mouse.doc, [](MapStore& w) { deselectSprites(w); });
        // A moved selection takes its snapshot now; the drags that move the map while the
        // button is held opened theirs at the press.
        held.emplace(mouse.doc, wallsMove || spritesMove ? EditUndo::Snapshot : EditUndo::None);
        held->keepUserGeometry();
        for (const int32_t k : riders) held->map().spriteSelected[k] = 1;
    }
    MapEdit& edit = *held;
    MapStore& map = edit.map();
    if (listWalls) {
        if (!settings.realtimeUpdate) {
            const int32_t n = std::min(map.movedWallCount, kMaxWalls);
            const IntPoint from = vertexDragCentre(mouse.drag);
            for (int32_t k = 0; k < n; ++k) {
                const int32_t w = map.wallMoveState[k];
                if (!isWall(map, w) || map.walls[w].x != from.x || map.walls[w].y != from.y)
                    continue;
                map.walls[w].x = mo.hit.x;
                map.walls[w].y = mo.hit.y;
            }
        }
        repairMovedWalls(settings, edit);
    }
    // A turn or a scale rounds each sprite on its own: where the sprites stood in their sectors
    // is taken before the walls move.
    HeldSprites onWalls;
    if (spritesMove && mouse.tool.dragKind != DragKind::Move)
        onWalls = HeldSprites(map, selectedSpriteList(map),
                              wallsMove ? wallsWithMovingStart(map) : std::vector<int32_t>{});
    if (wallsMove) commitWallSelection(mouse, settings, tiles, mo, edit);
    if (oneSprite) commitOneSprite(mouse.drag, settings, view, mo, sprite, map);
    if (spritesMove) commitSpriteSelection(mouse, mo, onWalls, map);
    endDrag(mouse.drag, mouse.tool, map);
    edit.commit();
    held.reset();
}

void cancelDrag(DragState& drag, ToolState& tool, Document& doc) {
    if (drag.edit) drag.edit->rollback();
    drag.edit.reset();
    endDragMarks(drag, tool, doc);
}

}  // namespace korvel
