/*
 * Commands on the map's selection marks, and on deleting, cloning and inserting objects. Each kind
 * has its own flag array (sectorSelected, wallSelected, vertexSelected, spriteSelected) with a
 * count field that is recounted after the flags change. Commands that only move marks or hide
 * flags run in a MarksOnly edit. Those that change geometry run in a Snapshot edit with a caption,
 * and report through a status message only once the edit is kept. Vertex flags share the wall
 * index, and walls and loops share wallSelected, so switching between those modes can carry marks
 * across.
 */
#include "commands/SelectionCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Mainm.h"
#include "commands/CommandTargets.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "editor/Sound.h"
#include "geometry/LoopCopies.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SkyAndSpriteTools.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/SpriteTools.h"
#include "geometry/WallPrimitives.h"
#include "geometry/WallRemoval.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

namespace korvel {

namespace {

// The message shown is this number plus the mode's position in SelectionMode.
constexpr int32_t kMsgSelectedAllFirst = 228;  // 228 sprites .. 233 sprites and vertices
constexpr int32_t kMsgDeselectedAll = 239;
constexpr int32_t kMsgHidHovered = 1199, kMsgHidSelected = 1200, kMsgUnhidSectors = 1201;
constexpr int32_t kMsgUnhidSprites = 189;
constexpr int32_t kMsgSpritesDeleted = 32, kMsgSpriteDeleted = 33;
constexpr int32_t kMsgVerticesDeleted = 34, kMsgVertexDeleted = 35;
constexpr int32_t kMsgWallsDeleted = 36, kMsgWallDeleted = 37;
constexpr int32_t kMsgLoopsDeleted = 308;
constexpr int32_t kMsgSectorsDeleted = 226, kMsgSectorDeleted = 227;
constexpr int32_t kMsgVertexInserted = 31;
constexpr int32_t kMsgSectorsCloned = 182, kMsgLoopsCloned = 183, kMsgSpritesCloned = 184;
constexpr int32_t kMsgSpriteInserted = 19;
constexpr int32_t kMsgLargeCells = 20, kMsgSmallCells = 21;
// Sprite angle units per radian.
constexpr double kAngleUnitsPerRadian = 325.949323452202;

// Counts of the stored records, used as loop bounds below.
int32_t sectorCount(const MapStore& m) {
    return storedSectors(m);
}
int32_t wallCount(const MapStore& m) {
    return storedWalls(m);
}
int32_t spriteCount(const MapStore& m) {
    return storedSprites(m);
}

// An empty argument sends the message with no arguments.
void status(MapEvents& events, int32_t n, std::string a1 = {}) {
    events.statusMessage(n, a1.empty() ? std::vector<std::string>{} : std::vector{a1}, 0);
}

// Whether wall w ends its loop: its point2 is not the next index.
bool endsLoop(const MapStore& m, int32_t w) {
    // Example: for walls 4, 5, 6 with point2 5, 6, 4, only wall 6 ends its loop.
    return m.walls[w].point2 != w + 1;
}

// Counts the selected walls that end a loop, so a loop counts once when its last wall is selected.
void recountLoops(MapStore& m) {
    int32_t n = 0;
    for (int32_t w = 0; w < wallCount(m); ++w)
        if (m.wallSelected[w] && endsLoop(m, w)) ++n;
    m.selectedLoopCount = n;
}

// The sector owning wall w, or -1.
int32_t ownerOf(const MapStore& m, int32_t w) {
    // The recorded sector must still hold w inside its wall range; a stale entry gives -1.
    const int32_t s = m.wallSector[w];
    if (!isSector(m, s)) return -1;
    const SectorRecord& sec = m.sectors[s];
    return w >= sec.wallptr && w < int32_t(sec.wallptr) + sec.wallnum ? s : -1;
}

bool inSelectedSector(const MapStore& m, int32_t w) {
    const int32_t s = ownerOf(m, w);
    return s >= 0 && m.sectorSelected[s];
}

void selectSpritesOfSelectedSectors(MapStore& m) {
    // Replaces the sprite selection rather than adding to it.
    deselectSprites(m);
    int32_t n = 0;
    for (int32_t k = 0; k < spriteCount(m); ++k) {
        const int32_t s = m.sprites[k].sectnum;
        if (isSector(m, s) && m.sectorSelected[s]) {
            m.spriteSelected[k] = 1;
            ++n;
        }
    }
    m.selectedSpriteCount = n;
}

void selectVerticesOfSelection(MapStore& m) {
    // Each vertex takes the index of its wall; the old vertex marks are replaced.
    deselectVertices(m);
    int32_t n = 0;
    for (int32_t w = 0; w < wallCount(m); ++w)
        if (m.wallSelected[w] || inSelectedSector(m, w)) {
            m.vertexSelected[w] = 1;
            ++n;
        }
    m.selectedVertexCount = n;
}

// Every wall of every sector that holds w's loop, followed along point2 a bounded number of
// steps.
void selectLoopOf(MapStore& m, int32_t w) {
    const int32_t s = ownerOf(m, w);
    // The step limit keeps a broken point2 chain from cycling forever. It is the owner's wall
    // count, or every wall when no owner is found.
    const int32_t limit =
        s >= 0 ? std::min<int32_t>(m.sectors[s].wallnum, wallCount(m)) : wallCount(m);
    int32_t at = w;
    for (int32_t step = 0; step < limit; ++step) {
        m.wallSelected[at] = 1;
        const int32_t next = m.walls[at].point2;
        // Stops on wrapping back to w or on an index that names no wall. Example: from wall 5 in
        // the loop 4, 5, 6 it marks 5, 6 and 4, then meets 5 and stops. Counts are left to the
        // caller.
        if (!isWall(m, next) || next == w) break;
        at = next;
    }
}

int32_t countSet(const uint8_t* flags, int32_t n) {
    return int32_t(std::count_if(flags, flags + n, [](uint8_t f) { return f != 0; }));
}

}  // namespace

// Converts the current marks into the kind of the current selection mode; the mode has already
// changed, and the previous one is read from the tool.
void convertSelection(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::MarksOnly);
    MapStore& m = edit.map();
    const SelectionMode previous = ed.tool.previousSelectionMode;
    switch (ed.tool.selectionMode) {
        case SelectionMode::Sprites:
            selectSpritesOfSelectedSectors(m);
            deselectSectors(m);
            deselectVertices(m);
            deselectWalls(m);
            break;
        case SelectionMode::Vertices:
            selectVerticesOfSelection(m);
            deselectSectors(m);
            deselectSprites(m);
            deselectWalls(m);
            break;
        case SelectionMode::Walls: {
            // Walls and loops share wallSelected, so coming from loops keeps those walls; any
            // other mode starts from none.
            if (previous != SelectionMode::Loops) deselectWalls(m);
            for (int32_t w = 0; w < wallCount(m); ++w)
                if (m.vertexSelected[w] || inSelectedSector(m, w)) m.wallSelected[w] = 1;
            // Recounted from the flags, since walls may have come from several sources.
            m.selectedWallCount = countSet(m.wallSelected.begin(), wallCount(m));
            deselectSectors(m);
            deselectSprites(m);
            deselectVertices(m);
            break;
        }
        case SelectionMode::Sectors: {
            // All kMaxSectors flags are cleared, not just the stored ones, before the owners of
            // marked walls or vertices are set.
            std::fill_n(m.sectorSelected.begin(), kMaxSectors, uint8_t(0));
            for (int32_t w = 0; w < wallCount(m); ++w) {
                if (!m.wallSelected[w] && !m.vertexSelected[w]) continue;
                const int32_t s = ownerOf(m, w);
                if (s >= 0) m.sectorSelected[s] = 1;
            }
            m.selectedSectorCount = countSet(m.sectorSelected.begin(), sectorCount(m));
            deselectWalls(m);
            deselectSprites(m);
            deselectVertices(m);
            break;
        }
        case SelectionMode::Loops: {
            if (previous != SelectionMode::Walls) deselectWalls(m);
            // The loops grow from the walls selected before, not from walls this pass adds.
            std::vector<int32_t> seeds;
            for (int32_t w = 0; w < wallCount(m); ++w)
                if (m.wallSelected[w]) seeds.push_back(w);
            for (const int32_t w : seeds) selectLoopOf(m, w);
            // Walls of selected sectors join after the growth, as whole sectors rather than as
            // seeds.
            for (int32_t w = 0; w < wallCount(m); ++w)
                if (inSelectedSector(m, w)) m.wallSelected[w] = 1;
            m.selectedWallCount = countSet(m.wallSelected.begin(), wallCount(m));
            // The loops among these walls are then counted from their last walls.
            recountLoops(m);
            deselectSectors(m);
            deselectSprites(m);
            deselectVertices(m);
            break;
        }
        case SelectionMode::SpritesAndVertices:
            selectVerticesOfSelection(m);
            selectSpritesOfSelectedSectors(m);
            deselectSectors(m);
            deselectWalls(m);
            break;
        // Only a single selected sector can become the boolean target; with none or several, the
        // sectors are cleared and the target is set to -2.
        case SelectionMode::BooleanTarget: {
            const int32_t count = countSet(m.sectorSelected.begin(), sectorCount(m));
            if (count == 1) {
                m.booleanTargetSector = getFirstSelectedSector(m);
                m.selectedSectorCount = 1;
            } else {
                deselectSectors(m);
                m.booleanTargetSector = -2;
            }
            deselectWalls(m);
            deselectSprites(m);
            deselectVertices(m);
            break;
        }
        // Marks stay as they are, though the edit is still committed.
        case SelectionMode::AreaSettings:
            break;
    }
    edit.commit();
}

void selectAllScriptText(Editor& ed) {
    ScriptState& s = ed.pages.scriptEditor;
    // An anchor at the start and a cursor at the end span the whole script text.
    s.scriptAnchor = 0;
    s.scriptCursor = int32_t(s.scriptText.size());
}

void selectAll(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::MarksOnly);
    MapStore& m = edit.map();
    const bool side = onSideView(ed.app);
    // On the side view only sprites in sideViewSprites are taken. Every flag is cleared first, so
    // hidden sprites end up unselected.
    auto allSprites = [&](bool sectionOnly) {
        int32_t n = 0;
        for (int32_t k = 0; k < spriteCount(m); ++k) {
            m.spriteSelected[k] = 0;
            if (m.spriteIgnored[k] || (sectionOnly && !ed.view.sideViewSprites[k])) continue;
            m.spriteSelected[k] = 1;
            ++n;
        }
        m.selectedSpriteCount = n;
    };
    // One helper fills either the vertex or the wall flags, skipping hidden walls, and sets the
    // matching count.
    auto allWalls = [&](bool vertices) {
        auto& flags = vertices ? m.vertexSelected : m.wallSelected;
        int32_t n = 0;
        for (int32_t w = 0; w < wallCount(m); ++w) {
            flags[w] = 0;
            if (m.wallIgnored[w]) continue;
            flags[w] = 1;
            ++n;
        }
        (vertices ? m.selectedVertexCount : m.selectedWallCount) = n;
    };
    const SelectionMode mode = ed.tool.selectionMode;
    switch (mode) {
        case SelectionMode::Sprites:
            allSprites(side);
            break;
        case SelectionMode::Vertices:
            allWalls(true);
            break;
        case SelectionMode::Walls:
            allWalls(false);
            break;
        case SelectionMode::Sectors: {
            int32_t n = 0;
            for (int32_t s = 0; s < sectorCount(m); ++s) {
                m.sectorSelected[s] = m.sectorIgnored[s] ? 0 : 1;
                n += m.sectorSelected[s];
            }
            m.selectedSectorCount = n;
            break;
        }
        case SelectionMode::Loops:
            // Loops select every wall, and the loop count follows from the loop ends.
            allWalls(false);
            recountLoops(m);
            break;
        case SelectionMode::SpritesAndVertices:
            allSprites(false);
            allWalls(true);
            break;
        default:
            // Other modes return before the commit, with no message or sound.
            return;
    }
    edit.commit();
    status(ed.doc.events(), kMsgSelectedAllFirst + int32_t(mode));
    playSound(ed.app, ed.settings, "command");
}

void invertSelectionCommand(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::MarksOnly);
    invertSelection(edit.map(), ed.tool.selectionMode, edit.events());
    edit.commit();
    playSound(ed.app, ed.settings, "command");
}

namespace {

// A map-page command that changes marks only, all at once, then says so.
template <typename Change>
void marksCommand(Document& doc, const AppState& app, const Settings& settings, int32_t message,
                  Change change) {
    MapEdit edit(doc, EditUndo::MarksOnly);
    change(edit.map());
    edit.commit();
    status(doc.events(), message);
    playSound(app, settings, "command");
}

}  // namespace

void deselectAllCommand(Editor& ed) {
    marksCommand(ed.doc, ed.app, ed.settings, kMsgDeselectedAll, [](MapStore& m) {
        deselectSectors(m);
        deselectSprites(m);
        deselectVertices(m);
        deselectWalls(m);
    });
}

void hideSectors(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::MarksOnly);
    MapStore& m = edit.map();
    // Selected sectors are all hidden and then deselected. Without a selection only the hovered
    // sector is hidden. With neither, the edit commits with no message or sound.
    if (m.selectedSectorCount > 0) {
        for (int32_t s = 0; s < sectorCount(m); ++s)
            if (m.sectorSelected[s]) m.sectorIgnored[s] = uint8_t(HiddenState::Hidden);
        status(ed.doc.events(), kMsgHidSelected);
        playSound(ed.app, ed.settings, "command");
        deselectSectors(m);
    } else if (isSector(m, ed.hover.hoveredSector)) {
        m.sectorIgnored[ed.hover.hoveredSector] = uint8_t(HiddenState::Hidden);
        status(ed.doc.events(), kMsgHidHovered);
        playSound(ed.app, ed.settings, "command");
    }
    edit.commit();
}

void unhideAllSectors(Editor& ed) {
    // Clears the hiding of every sector index, stored or not.
    marksCommand(ed.doc, ed.app, ed.settings, kMsgUnhidSectors,
                 [](MapStore& m) { m.sectorIgnored.fill(0); });
}

void unhideAllSprites(Editor& ed) {
    marksCommand(ed.doc, ed.app, ed.settings, kMsgUnhidSprites,
                 [](MapStore& m) { m.spriteIgnored.fill(0); });
}

namespace {

void rebuildSectionOnSideView(const AppState& app, const MapStore& map, ViewState& view) {
    // The side view's slices are built from the map, so they are rebuilt after sprites or sectors
    // change.
    if (onSideView(app)) buildSideViewSlices(map, view);
}

// Deletes every flagged object of a kind, walking upward and examining the same index again
// after each deletion (later records move down). A deletion that is refused clears the flag
// first, so the walk always ends.
template <typename Flags, typename Delete>
void deleteFlagged(MapStore& m, Flags& flags, int32_t& count, const int32_t& n, Delete del,
                   bool restartAtZero = false) {
    int32_t i = 0;
    while (i < n) {
        if (!flags[i]) {
            ++i;
            continue;
        }
        // Clearing the flag before the deletion is what ends the walk on a refusal: the same index
        // is examined again and now passes on.
        flags[i] = 0;
        // The count drops once per flagged object, deleted or refused, and never below 0.
        if (count > 0) --count;
        // With restartAtZero each kept deletion rescans from index 0, and a map left without
        // sectors or walls stops the walk.
        if (del(i) && restartAtZero) {
            if (m.sectorCount <= 0 || m.wallCount <= 0) return;
            i = 0;
        }
    }
}

// What differs between the kinds deleted one object at a time.
struct KindDeletion {
    // caption is the undo caption; selectedCount points at the kind's count field, which decides
    // between the selection and the hovered object.
    int32_t caption;
    int32_t MapStore::*selectedCount;
    int32_t selectionMessage, oneMessage;
};

// Sprites, vertices and walls go the same way: the kind's selection when it has one, else the
// hovered object, as one undo step. Returns whether the deletion was kept.
template <typename DeleteSelection, typename DeleteOne>
bool deleteSelectionOrHovered(Document& doc, const AppState& app, const Settings& settings,
                              const KindDeletion& kind, int32_t& hovered, bool forgetHovered,
                              DeleteSelection deleteSelection, DeleteOne deleteOne) {
    // The sound plays before the edit, even when the deletion is then refused.
    playSound(app, settings, "spriexpl");
    MapEdit edit(doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    edit.setCaption(kind.caption);
    if (map.*kind.selectedCount > 0) {
        deleteSelection(map, edit);
        if (!edit.commit()) return false;  // it would have broken a sector
        status(doc.events(), kind.selectionMessage);
    } else {
        const int32_t one = hovered;
        // finish keeps the edit only when deleteOne reports success; a refusal says nothing here.
        if (!edit.finish(deleteOne(map, edit.events(), one))) return false;
        status(doc.events(), kind.oneMessage, std::to_string(one));
        // The hovered index no longer names the deleted object.
        if (forgetHovered) hovered = -1;
    }
    return true;
}

}  // namespace

void deleteSelected(Editor& ed) {
    const MapStore& m = ed.doc.map();
    HoverState& h = ed.hover;
    switch (ed.tool.selectionMode) {
        case SelectionMode::Sprites:
        case SelectionMode::SpritesAndVertices: {
            // With nothing selected and nothing hovered there is no sound and no edit.
            if (m.selectedSpriteCount <= 0 && !isSprite(m, h.hoveredSprite)) return;
            const KindDeletion sprites{kMsgDeleteSpritesCaption, &MapStore::selectedSpriteCount,
                                       kMsgSpritesDeleted, kMsgSpriteDeleted};
            const auto deleteSelection = [](MapStore& map, MapEdit& edit) {
                int32_t k = 0;
                while (k < map.spriteCount) {
                    if (map.spriteSelected[k]) {
                        // A kept deletion moves later sprites down, so index k is examined again.
                        if (deleteSprite(map, edit.events(), k)) continue;
                        map.spriteSelected[k] = 0;  // refused: never examined again
                    }
                    ++k;
                }
                map.selectedSpriteCount = countSet(map.spriteSelected.begin(), spriteCount(map));
            };
            // Only a kept sprite deletion rebuilds the side view's slices.
            if (deleteSelectionOrHovered(ed.doc, ed.app, ed.settings, sprites, h.hoveredSprite,
                                         true, deleteSelection, deleteSprite))
                rebuildSectionOnSideView(ed.app, ed.doc.map(), ed.view);
            return;
        }
        case SelectionMode::Vertices: {
            if (m.selectedVertexCount <= 0 && !isWall(m, h.hoveredVertex)) return;
            const KindDeletion vertices{kMsgDeleteVerticesCaption, &MapStore::selectedVertexCount,
                                        kMsgVerticesDeleted, kMsgVertexDeleted};
            const auto deleteSelection = [](MapStore& map, MapEdit& edit) {
                // Vertices rescan from 0 after each kept deletion.
                deleteFlagged(
                    map, map.vertexSelected, map.selectedVertexCount, map.wallCount,
                    [&](int32_t v) { return deleteVertex(map, edit.events(), v); }, true);
                map.selectedVertexCount = countSet(map.vertexSelected.begin(), wallCount(map));
            };
            // hoveredVertex stays as it was after a single vertex deletion; hovered walls and
            // sprites are forgotten.
            deleteSelectionOrHovered(ed.doc, ed.app, ed.settings, vertices, h.hoveredVertex, false,
                                     deleteSelection, deleteVertex);
            return;
        }
        case SelectionMode::Walls: {
            if (m.selectedWallCount <= 0 && !isWall(m, h.hoveredWall)) return;
            const KindDeletion walls{kMsgDeleteWallsCaption, &MapStore::selectedWallCount,
                                     kMsgWallsDeleted, kMsgWallDeleted};
            const auto deleteSelection = [](MapStore& map, MapEdit& edit) {
                deleteFlagged(map, map.wallSelected, map.selectedWallCount, map.wallCount,
                              [&](int32_t w) { return deleteWall(map, edit.events(), w, false); });
                map.selectedWallCount = countSet(map.wallSelected.begin(), wallCount(map));
            };
            deleteSelectionOrHovered(ed.doc, ed.app, ed.settings, walls, h.hoveredWall, true,
                                     deleteSelection,
                                     [](MapStore& map, MapEvents& events, int32_t w) {
                                         return deleteWall(map, events, w, false);
                                     });
            return;
        }
        case SelectionMode::Loops: {
            // Loops have no hovered fallback: without a selected loop nothing happens.
            if (m.selectedLoopCount == 0) return;
            playSound(ed.app, ed.settings, "sectexpl");
            MapEdit edit(ed.doc, EditUndo::Snapshot);
            MapStore& map = edit.map();
            edit.setCaption(kMsgDeleteLoopsCaption);
            int32_t w = 0;
            while (w < map.wallCount) {
                if (!map.wallSelected[w]) {
                    ++w;
                    continue;
                }
                // The loop goes with its flags; a refused loop keeps its walls but not the flag.
                if (deleteLoop(map, edit.events(), w) == LoopDeletion::Refused) {
                    map.wallSelected[w] = 0;
                    ++w;
                }
            }
            // The counts are recomputed from whatever flags remain.
            map.selectedWallCount = countSet(map.wallSelected.begin(), wallCount(map));
            recountLoops(map);
            // The sound has already played; the message follows only a kept deletion.
            if (!edit.commit()) return;  // it would have broken a sector
            status(ed.doc.events(), kMsgLoopsDeleted);
            return;
        }
        default:
            return;
    }
}

void deleteSectorsCommand(Editor& ed) {
    const MapStore& m = ed.doc.map();
    // Selected sectors come first, then the hovered sector, then deleteSelected for the kind of
    // the current selection mode.
    if (m.selectedSectorCount > 0) {
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        MapStore& map = edit.map();
        edit.setCaption(kMsgDeleteSectorsCaption);
        int32_t s = 0;
        while (s < map.sectorCount) {
            if (map.sectorSelected[s]) {
                // The same walk as for sprites: a kept deletion stays at s, while a refused one
                // clears the flag and moves on.
                if (deleteSector(map, edit.events(), s)) continue;
                map.sectorSelected[s] = 0;
            }
            ++s;
        }
        map.selectedSectorCount = countSet(map.sectorSelected.begin(), sectorCount(map));
        if (!edit.commit()) return;  // it would have broken a sector
        // Unlike the other kinds, the sound here follows the commit.
        playSound(ed.app, ed.settings, "sectexpl");
        status(ed.doc.events(), kMsgSectorsDeleted);
    } else if (isSector(m, ed.hover.hoveredSector)) {
        const int32_t s = ed.hover.hoveredSector;
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        MapStore& map = edit.map();
        edit.setCaption(kMsgDeleteSectorsCaption);
        if (!edit.finish(deleteSector(map, edit.events(), s))) return;
        playSound(ed.app, ed.settings, "sectexpl");
        status(ed.doc.events(), kMsgSectorDeleted, std::to_string(s));
    } else {
        deleteSelected(ed);
    }
}

void insertVertexCommand(Editor& ed) {
    const MapStore& m = ed.doc.map();
    // With sprites selected, this key clones them instead.
    if (m.selectedSpriteCount > 0) {
        cloneSelectionCommand(ed);
        return;
    }
    // The vertex goes on the wall under the pointer in the plan; the side view has none to give.
    const int32_t wall = onPlanView(ed.app) ? ed.hover.hoveredWall : -1;
    if (!isWall(m, wall)) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // finish keeps the edit only when insertVertex reports success; the autoWallSquare setting is
    // passed through.
    if (!edit.finish(insertVertex(map, edit.events(), wall,
                                  ed.hover.hoverWallPointX, ed.hover.hoverWallPointY,
                                  ed.settings.autoWallSquare != 0)))
        return;  // the refusal has said why
    playSound(ed.app, ed.settings, "command");
    status(ed.doc.events(), kMsgVertexInserted);
}

void cloneSelectionCommand(Editor& ed) {
    const MapStore& m = ed.doc.map();
    // Only modes with a clone function go on; other modes and empty selections return with nothing
    // done.
    bool (*clone)(MapStore&, MapEvents&) = nullptr;
    int32_t message = 0;
    bool section = true;
    switch (ed.tool.selectionMode) {
        case SelectionMode::Sprites:
        case SelectionMode::SpritesAndVertices:
            if (m.selectedSpriteCount <= 0) return;
            clone = cloneSelectedSprites;
            message = kMsgSpritesCloned;
            break;
        case SelectionMode::Sectors:
            if (m.selectedSectorCount <= 0) return;
            clone = cloneSelectedSectors;
            message = kMsgSectorsCloned;
            break;
        case SelectionMode::Loops:
            if (m.selectedLoopCount == 0) return;
            clone = cloneSelectedLoops;
            message = kMsgLoopsCloned;
            // Loops leave the side view's slices as they are.
            section = false;
            break;
        default:
            return;
    }
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    edit.setCaption(kMsgCloneCaption);
    // The copies hold what their sources hold (a thin wall, walls that touch): not the clone's.
    if (clone == cloneSelectedSectors) edit.carryFaultsOfSectors(selectedSectorList(map));
    // A clone refused for room has shown its own message; nothing else is said.
    if (!edit.finish(clone(map, edit.events()))) return;
    if (section) rebuildSectionOnSideView(ed.app, ed.doc.map(), ed.view);
    status(ed.doc.events(), message);
    playSound(ed.app, ed.settings, "command");
}

void toggleTileCellSize(Editor& ed) {
    uint8_t& small = ed.settings.smallImages;
    // Toggles between 0 and 1, whatever value it held before.
    small = small ? 0 : 1;
    status(ed.doc.events(), small ? kMsgSmallCells : kMsgLargeCells);
    // The picker scrolls back to its first row.
    ed.pages.tilePicker.tilePickerTopRow = 0;
    playSound(ed.app, ed.settings, "command");
}

void insertSprite(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    const std::optional<int32_t> made = createSprite(
        map, edit.events(), ed.hover.hitPointX, ed.hover.hitPointY, ed.settings.spriteNumbers != 0);
    // Refused for room: the refusal is all that is shown, and no other sprite is fitted.
    if (!made || !isSprite(map, *made)) {
        edit.rollback();
        return;
    }
    if (onSideView(ed.app)) {
        SpriteRecord& sp = map.sprites[*made];
        const ViewState& v = ed.view;
        // Only a wall or section subject turns the new sprite.
        if (v.sideViewSubjectKind == SideViewSubjectKind::Wall ||
            v.sideViewSubjectKind == SideViewSubjectKind::Section) {
            const double a = angleOfSingle(float(v.sideViewX1), float(v.sideViewY1),
                                           float(v.sideViewX2), float(v.sideViewY2));
            // The angle in sprite units, wrapped into 0 to 2047, since 2048 units make a full
            // turn. Example: a = -0.5 radian gives floor(-162.97) = -163, and -163 & 2047 = 1885.
            sp.ang = int16_t(int32_t(std::floor(a * kAngleUnitsPerRadian)) & 2047);
            if (v.sideViewSubjectKind == SideViewSubjectKind::Wall) {
                const double r = sp.ang / kAngleUnitsPerRadian;
                // On a wall the sprite moves one unit along its angle, rounded: angle 0 adds 1 to
                // x and nothing to y.
                sp.x = int32_t(std::floor(sp.x + std::cos(r) + 0.5));
                sp.y = int32_t(std::floor(sp.y + std::sin(r) + 0.5));
            }
            // Clears bits 0x10 and 0x20 of cstat and sets 0x10.
            sp.cstat = uint16_t((sp.cstat & 0xFFCF) | 0x10);
        }
        // The slices are rebuilt before z is set to the hit point's height.
        buildSideViewSlices(ed.doc.map(), ed.view);
        map.sprites[*made].z = ed.hover.hitPointZ;
        edit.commit();
    } else {
        edit.commit();
    }
    status(ed.doc.events(), kMsgSpriteInserted);
    playSound(ed.app, ed.settings, "command");
}

void selectConnectedSkyCommand(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::MarksOnly);
    MapStore& m = edit.map();
    // The count is first brought into line with the flags.
    const int32_t selected = countSet(m.sectorSelected.begin(), sectorCount(m));
    m.selectedSectorCount = selected;
    // With exactly one selected sector, the connected sky grows from it.
    if (selected == 1) {
        skySelect(m, getFirstSelectedSector(m));
    } else if (isSector(m, ed.hover.hoveredSector) &&
               ed.tool.selectionMode == SelectionMode::Sectors) {
        // The hovered sector joins whatever is selected; the count follows the flags.
        m.sectorSelected[ed.hover.hoveredSector] = 1;
        m.selectedSectorCount = countSet(m.sectorSelected.begin(), sectorCount(m));
        skySelect(m, ed.hover.hoveredSector);
    } else {
        edit.commit();  // the recount stands
        return;
    }
    // skySelect may flag more sectors, so the count follows the flags again.
    m.selectedSectorCount = countSet(m.sectorSelected.begin(), sectorCount(m));
    edit.commit();
    playSound(ed.app, ed.settings, "command");
}

void levelSkyCeilingsCommand(Editor& ed) {
    const MapStore& m = ed.doc.map();
    if (m.selectedSectorCount <= 0) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // Leveling equal ceilings changes nothing, which keeps the earlier undo snapshot.
    edit.finish(equalizeCeilingHeights(map));
    // The sound plays whether or not anything changed.
    playSound(ed.app, ed.settings, "command");
}

}  // namespace korvel
