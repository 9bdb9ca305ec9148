/*
 * Runs the plan editor's tool-launching and map-changing commands bound to keys. Each one either
 * arms a tool in ed.tool for later presses, or makes its change inside one MapEdit that is
 * committed only when the operation succeeded, then posts a status message and usually a sound
 * cue. Several keys share a function that falls through from one job to the next, such as hiding
 * sprites before picking sectors to intersect, or toggling the sprite centring bit before arming
 * the wall curve tool. Filling a hole traces the loop around the hovered wall and replays it as
 * presses of the drawing tool through hitSpace, so the new sector is built by the same path as a
 * hand-drawn one.
 */
#include "commands/ToolCommands.h"

#include <algorithm>
#include <vector>

#include "base/Mainm.h"
#include "commands/AttributePaste.h"
#include "commands/CommandTargets.h"
#include "commands/PrimaryAction.h"
#include "commands/TextureCommands.h"
#include "editing/ToolTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/SectorPickTools.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorOrder.h"
#include "geometry/SkyAndSpriteTools.h"
#include "geometry/TextureAlignment.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "platform/VirtualKeys.h"
#include "ui/Menus.h"
#include "ui/Toolbar.h"

namespace korvel {

namespace {

using K = TargetKind;

constexpr int32_t kMsgStartPositionTool = 22;
constexpr int32_t kMsgAffineGridOn = 1177, kMsgAffineGridOff = 1178;
constexpr int32_t kMsgSpritesHidden = 1197, kMsgSpriteHidden = 88;
constexpr int32_t kMsgWallCurveTool = 97;
constexpr int32_t kMsgSpritesAligned = 311;
constexpr int32_t kMsgSpriteAligned = 165, kMsgSpriteNotAligned = 166;
constexpr int32_t kMsgWallAlignBottomCleared = 167, kMsgWallAlignBottomSet = 168;
constexpr int32_t kMsgHoleFilled = 187, kMsgHoleNotFilled = 188;
constexpr int32_t kMsgFirstWallSet = 208;
constexpr int32_t kMsgWallTexturesAligned = 240;

// With two sectors or more selected, joins them pair by pair in one step of its own.
void joinSelectedSectorsCommand(const DrawingScene& scene) {
    // The cue plays only when finish returns true for the result of joinSelectedSectors.
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    DrawingToolFeed feed(scene, edit);
    if (edit.finish(joinSelectedSectors(edit.map(), edit.events(), feed)))
        scene.doc.events().playCue("command");
}

// C on sprites: the centring bit, by the first-selected rule on a selection.
bool toggleSpriteCentre(const TargetScene& scene) {
    // Returns false when neither a selection nor a hovered sprite is found, so
    // toggleSpriteCentreOrBendWall can fall back to the wall curve tool.
    const CommandTarget t = findTarget(scene, {K::SelectedSprites, K::HoveredSprite});
    if (!t.found()) return false;
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    if (t.kind == K::SelectedSprites) {
        // One new value serves the whole selection, taken from the first selected sprite's bit
        // through toggledFromFirst. A mixed selection therefore ends uniform instead of each
        // sprite flipping its own bit.
        const bool set = toggledFromFirst(map.sprites[size_t(getFirstSelectedSprite(map))].cstat &
                                          kSpriteCentred);
        forEachSelected(map.spriteSelected, map.spriteCount, [&](int32_t k) {
            uint16_t& c = map.sprites[size_t(k)].cstat;
            c = set ? uint16_t(c | kSpriteCentred) : uint16_t(c & ~kSpriteCentred);
        });
        edit.commit();
        scene.doc.events().statusMessage(set ? 94 : 93);
        return true;
    }
    // A hovered sprite just flips its own bit, and the message reports the state after the flip.
    uint16_t& c = map.sprites[size_t(t.index)].cstat;
    c ^= kSpriteCentred;
    edit.commit();
    scene.doc.events().statusMessage((c & kSpriteCentred) ? 96 : 95, {num(t.index)});
    cueCommand(scene.app, scene.settings);
    return true;
}

// --- Filling a hole (Alt+C) ---

struct HoleTrace {
    // Set only when the walk gets back to its start wall.
    bool ok = false;
    int64_t turn = 0;            // the summed turn of the walls without a twin
    std::vector<int32_t> walls;  // those walls, in trace order
};

// Walks from the wall along its loop, crossing to the neighbour's walls at every twin, until it
// is back at the wall; a broken link or a walk longer than the walls there are fails.
HoleTrace traceHole(const MapStore& map, int32_t start) {
    HoleTrace tr;
    int32_t w = start;
    int32_t first = 0, last = 0;
    // steps runs to wallCount inclusive, one more than the walls there are. A loop that visits
    // every wall can still close, while a walk caught in a cycle that misses start ends with ok
    // false.
    for (int32_t steps = 0; steps <= map.wallCount; ++steps) {
        const int32_t twin = wallTwin(map, w);
        int32_t next;
        // Only walls without a twin belong to the hole's outline. Their directions feed the turn,
        // each measured from the previous outline wall's direction.
        if (twin < 0) {
            const int32_t dir = wallAngle(map, w);
            if (tr.walls.empty())
                first = dir;
            else
                tr.turn += angleDelta65536(last, dir);
            last = dir;
            tr.walls.push_back(w);
            next = map.walls[size_t(w)].point2;
        } else {
            // At a twinned wall the walk jumps to the point after the twin, which carries on
            // around the neighbouring sector instead of along the shared wall.
            next = map.walls[size_t(twin)].point2;
        }
        if (!isWall(map, next)) return tr;
        w = next;
        if (w == start) {
            // The closing delta, from the last outline wall back to the first, completes the sum,
            // so each corner between consecutive outline walls is counted once.
            tr.turn += angleDelta65536(last, first);
            tr.ok = true;
            return tr;
        }
    }
    return tr;
}

// Gives the new sector the outer sector's fields and its walls the outer first wall's look.
void copyOuterLook(MapStore& map, int32_t outer, int32_t made) {
    SectorRecord& s = map.sectors[size_t(made)];
    const SectorRecord& o = map.sectors[size_t(outer)];
    // Keeps the new sector's own wall range before the whole-record copy overwrites it with the
    // outer sector's range.
    const int16_t wallptr = s.wallptr, wallnum = s.wallnum;
    s = o;
    s.wallptr = wallptr;
    s.wallnum = wallnum;
    // With no valid first wall on the outer sector, only the sector fields are copied.
    if (!isWall(map, o.wallptr)) return;
    // Copied by value, since the loop writes to walls of the same array.
    const WallRecord src = map.walls[size_t(o.wallptr)];
    // The range is clamped to 0..wallCount so a bad wallptr or wallnum cannot index past the walls
    // in use; only the look fields below are copied, and coordinates and point2 stay the new
    // walls' own.
    const int32_t end = std::min<int32_t>(int32_t(wallptr) + wallnum, map.wallCount);
    for (int32_t w = std::max<int32_t>(wallptr, 0); w < end; ++w) {
        WallRecord& d = map.walls[size_t(w)];
        d.cstat = src.cstat;
        d.picnum = src.picnum;
        d.overpicnum = src.overpicnum;
        d.shade = src.shade;
        d.pal = src.pal;
        d.xrepeat = src.xrepeat;
        d.yrepeat = src.yrepeat;
        d.xpanning = src.xpanning;
        d.lotag = src.lotag;
        d.hitag = src.hitag;
        d.extra = src.extra;
    }
}

bool fillHole(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // Only a hovered wall with no sector behind it (nextsector -1) can border a hole.
    const int32_t w0 = hoveredWall(ed.doc, ed.hover);
    if (w0 < 0 || map.walls[size_t(w0)].nextsector != -1) return false;
    const int32_t outer = sectorOfWall(map, w0);
    if (!isSector(map, outer)) return false;
    const HoleTrace tr = traceHole(map, w0);
    // The trace must close and its summed turn must be exactly -65536. Any other total, or a
    // failed trace, is refused before anything is touched.
    if (!tr.ok || tr.turn != -65536) return false;
    // Room for the new sector and its walls, checked before anything changes.
    if (map.sectorCount >= kMaxSectors ||
        int64_t(map.wallCount) + int64_t(tr.walls.size()) > kMaxWalls)
        return false;

    // Success is judged afterwards by the sector count having grown by exactly one.
    const int32_t sectorsBefore = map.sectorCount;
    {
        // The block bounds the MuteBracket and PlainModifiers objects, so both last exactly as
        // long as the replayed presses.
        MuteBracket mute(ed.sound, ed.settings);
        putToolAway(ed.tool, ed.app);
        const SelectionMode mode = ed.tool.selectionMode;
        // The drawing tool runs with the selection mode forced to SpritesAndVertices, and the
        // saved mode is put back after the last press.
        ed.tool.selectionMode = SelectionMode::SpritesAndVertices;
        PlainModifiers plain(ed.dispatch);
        bool first = true;
        int32_t firstX = 0, firstY = 0;
        for (const int32_t w : tr.walls) {
            // The drawing tool gives the walls it makes the look of the slot past the last wall.
            if (map.wallCount < kMaxWalls) map.walls[size_t(map.wallCount)] = map.walls[size_t(w)];
            // Each press lands on the end point of an outline wall. With walls a, b, c in trace
            // order, the presses go to the ends of a, b and c, then once more to the end of a,
            // which closes the polygon.
            const WallRecord& end = map.walls[size_t(map.walls[size_t(w)].point2)];
            ed.hover.hitPointX = end.x;
            ed.hover.hitPointY = end.y;
            if (first) {
                firstX = end.x;
                firstY = end.y;
                first = false;
            }
            hitSpace(ed);
            // Reset after every press so no alternate or draw mode carries into the next point.
            ed.tool.toolAltMode = 0;
            ed.tool.toolDrawMode = 0;
        }
        ed.hover.hitPointX = firstX;
        ed.hover.hitPointY = firstY;
        hitSpace(ed);
        ed.tool.selectionMode = mode;
        putToolAway(ed.tool, ed.app);
        // The template slot is cleared once the polygon is done, if it lies inside the array.
        if (map.wallCount < kMaxWalls) map.walls[size_t(map.wallCount)] = WallRecord{};
    }
    if (map.sectorCount != sectorsBefore + 1) return false;  // the edit rolls back
    // The new sector is the last one, at sectorCount - 1.
    copyOuterLook(map, outer, map.sectorCount - 1);
    edit.commit();
    return true;
}

}  // namespace

void placeStartPosition(Editor& ed) {
    // Works only from the idle tool; any other running tool keeps running.
    if (!currentToolEntry(ed.tool).idle) return;
    armTool(ed.tool, ed.app, Tool::PlaceStartPosition);
    // The tool's point list restarts with the hovered point as its only point.
    ed.drawVertices.toolPointCount = 0;
    appendToolPoint(ed.drawVertices, ed.hover.hitPointX, ed.hover.hitPointY);
    ed.doc.events().statusMessage(kMsgStartPositionTool);
}

void toggleWallSegmentTool(Editor& ed) {
    // With walls selected, the tool works on kWholeSelection instead of a single wall; with
    // neither a selection nor a hovered wall, nothing is armed.
    const int32_t target =
        ed.doc.map().selectedWallCount > 0 ? kWholeSelection : hoveredWall(ed.doc, ed.hover);
    if (target < 0) return;
    armTool(ed.tool, ed.app, Tool::DivideWall);
    ed.tool.toolTargetSector = target;
    ed.tool.toolAltMode = 0;
    cueCommand(ed.app, ed.settings);
}

void toggleAffineGridTool(Editor& ed) {
    Settings& s = ed.settings;
    // The settings field affineGridMode drives the toggle, not the current tool. Turning the grid
    // on resets the step to 1.0 every time.
    if (s.affineGridMode != 1) {
        ed.tool.affineGridStep = 1.0;
        armTool(ed.tool, ed.app, Tool::AffineGrid);
        s.affineGridMode = 1;
        ed.doc.events().statusMessage(kMsgAffineGridOn);
        cueCommand(ed.app, ed.settings);
        ed.chrome.toolbarChanged();
        ed.app.redrawRequest = 1;
    } else {
        s.affineGridMode = 0;
        putToolAway(ed.tool, ed.app);
        cueCommand(ed.app, ed.settings);
        ed.doc.events().statusMessage(kMsgAffineGridOff);
    }
    ed.dispatch.areaSelectLatch = 0;
}

void hideSpritesOrIntersect(Editor& ed) {
    const MapStore& map = ed.doc.map();
    if (map.selectedSpriteCount > 0) {
        // The hide writes spriteIgnored and deselects the sprites in the same MarksOnly edit.
        MapEdit marks(ed.doc, EditUndo::MarksOnly);
        forEachSelected(map.spriteSelected, map.spriteCount, [&](int32_t k) {
            marks.map().spriteIgnored[size_t(k)] = uint8_t(HiddenState::Hidden);
        });
        deselectSprites(marks.map());
        marks.commit();
        ed.doc.events().statusMessage(kMsgSpritesHidden);
        cueCommand(ed.app, ed.settings);
        return;
    }
    if (const int32_t k = hoveredSprite(ed.doc, ed.hover); k >= 0) {
        MapEdit marks(ed.doc, EditUndo::MarksOnly);
        marks.map().spriteIgnored[size_t(k)] = uint8_t(HiddenState::Hidden);
        marks.commit();
        ed.doc.events().statusMessage(kMsgSpriteHidden);
        cueCommand(ed.app, ed.settings);
        return;
    }
    // With no sprite to hide, the sector intersect pick runs unless the selection mode is Sprites.
    // This function is also the IntersectSectors tool's press in the tool table.
    if (ed.tool.selectionMode == SelectionMode::Sprites) return;
    pickSectors(ed, SectorPick::Intersect);
}

void joinSectorsCommand(Editor& ed) {
    // Two or more selected sectors are joined at once. Otherwise the join pick tool starts, and
    // its presses come back into this function.
    if (ed.doc.map().selectedSectorCount >= 2) {
        joinSelectedSectorsCommand(drawingSceneOf(ed));
        return;
    }
    pickSectors(ed, SectorPick::Join);
}

void subtractSectorsTool(Editor& ed) {
    pickSectors(ed, SectorPick::Subtract);
}

void dropPointOrToggleCeilView(Editor& ed) {
    playSound(ed.app, ed.settings, "mode1");
    // Flips ceilingView between 0 and 1. It marks the 3D view invalid only when that view is
    // shown, and tells the chrome about the open menu only while openMenu is 3.
    ed.settings.ceilingView = uint8_t(ed.settings.ceilingView ? 0 : 1);
    ed.chrome.toolbarChanged();
    if (shownMapView(ed.app) == MapView::Scene3d) ed.pages.view3d.view3dValid = 0;
    if (ed.menus.openMenu == 3) ed.chrome.openMenuChanged();
}

void alignSpriteCommand(Editor& ed) {
    // In the side view, the command toggles the subject wall's kWallAlignBottom bit instead of
    // touching sprites.
    if (onSideView(ed.app)) {
        const int32_t w = wallSubject(ed.doc, ed.app, ed.view);
        if (w < 0) return;
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        uint16_t& c = edit.map().walls[size_t(w)].cstat;
        c ^= kWallAlignBottom;
        edit.commit();
        cueCommand(ed.app, ed.settings);
        ed.doc.events().statusMessage((c & kWallAlignBottom) ? kMsgWallAlignBottomSet
                                                             : kMsgWallAlignBottomCleared);
        return;
    }
    const CommandTarget t = findTarget(targetSceneOf(ed), {K::SelectedSprites, K::HoveredSprite});
    if (!t.found()) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    const MapStore& map = edit.map();
    if (t.kind == K::SelectedSprites) {
        // Each selected sprite goes through alignSprite, whatever it returns, and the step is
        // always committed.
        forEachSelected(map.spriteSelected, map.spriteCount,
                        [&](int32_t k) { alignSprite(edit.map(), k); });
        edit.commit();
        cueCommand(ed.app, ed.settings);
        ed.doc.events().statusMessage(kMsgSpritesAligned);
        return;
    }
    // alignSprite returns the wall the sprite was aligned to, or a negative value when there is
    // none.
    const int32_t wall = alignSprite(edit.map(), t.index);
    // With no wall behind it the sprite is left as it was, and so is the undo step.
    if (wall >= 0) edit.commit();
    if (wall < 0) {
        playSound(ed.app, ed.settings, "beep1");
        ed.doc.events().statusMessage(kMsgSpriteNotAligned, {num(t.index)});
    } else {
        cueCommand(ed.app, ed.settings);
        ed.doc.events().statusMessage(kMsgSpriteAligned, {num(t.index), num(wall)});
    }
}

void toggleSpriteCentreOrBendWall(Editor& ed) {
    if (toggleSpriteCentre(targetSceneOf(ed))) return;
    const int32_t w = hoveredWall(ed.doc, ed.hover);
    if (w < 0) return;
    armTool(ed.tool, ed.app, Tool::CurveWall);
    ed.tool.toolTargetSector = w;
    ed.tool.toolAltMode = 0;
    ed.doc.events().statusMessage(kMsgWallCurveTool);
    cueCommand(ed.app, ed.settings);
}

void fillLoopWithSector(Editor& ed) {
    if (onPlanView(ed.app)) {
        if (fillHole(ed)) {
            cueCommand(ed.app, ed.settings);
            ed.doc.events().statusMessage(kMsgHoleFilled);
        } else {
            ed.doc.events().statusMessage(kMsgHoleNotFilled);
        }
    }
    // Cleared on every view, even where no hole is filled.
    ed.dispatch.areaSelectLatch = 0;
}

void setFirstWallCommand(Editor& ed) {
    ed.dispatch.areaSelectLatch = 0;
    // The wall under the pointer in the plan; the side view offers none to put first.
    const int32_t w = onPlanView(ed.app) ? hoveredWall(ed.doc, ed.hover) : -1;
    if (w < 0) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    const int32_t s = sectorOfWall(map, w);
    if (!isSector(map, s)) return;
    // Refused on a damaged sector, whose message stays on the status line.
    if (!edit.finish(setSectorFirstWall(edit.map(), edit.events(), s, w))) return;
    cueCommand(ed.app, ed.settings);
    ed.doc.events().statusMessage(kMsgFirstWallSet, {num(s)});
}

void pasteAttributesAroundLoop(Editor& ed) {
    const int32_t subject = wallSubject(ed.doc, ed.app, ed.view);
    const SideWallPart part = ed.hover.sideViewWallPart;
    if (subject < 0 || part == SideWallPart::None) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    const AttributeClipboard& clip = ed.doc.attributes.attributeClipboard;
    const AttributePasteRules rules = pasteRulesOf(ed.doc, ed.app, ed.settings);
    int32_t w = subject;
    // Follows point2 from the subject around its loop for at most wallCount steps, stopping on a
    // broken link or on the return to subject. Each wall gets the clipboard through the rule for
    // the part under the pointer.
    for (int32_t steps = 0; steps < map.wallCount; ++steps) {
        if (part == SideWallPart::Lower) {
            const int32_t twin = wallTwin(map, w);
            // On the lower part, a wall with kWallSwapBottom and a twin passes the paste to the
            // twin, as wallPanStep does for panning.
            const bool fromTwin = (map.walls[size_t(w)].cstat & kWallSwapBottom) && twin >= 0;
            pasteWallAttributes(map, clip, fromTwin ? twin : w, rules);
        } else if (part == SideWallPart::Masked) {
            pasteMaskedWallAttributes(map, clip, w, rules);
        } else {
            pasteWallAttributes(map, clip, w, rules);
        }
        if (!isWall(map, w)) break;
        w = map.walls[size_t(w)].point2;
        if (!isWall(map, w) || w == subject) break;
    }
    edit.commit();
    cueCommand(ed.app, ed.settings);
}

void alignWallTextureCommand(Editor& ed) {
    const int32_t w = wallSubject(ed.doc, ed.app, ed.view);
    if (w < 0) return;
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    const WallAlignScene scene = wallAlignOf(ed);
    // The visit marks are cleared before each alignment, so marks left from an earlier walk do not
    // fence this one in.
    clearWallVisitMarks(scene.marks);
    alignTexturesFromWall(scene, edit, w);
    edit.commit();
    ed.doc.events().statusMessage(kMsgWallTexturesAligned);
    cueCommand(ed.app, ed.settings);
}

}  // namespace korvel
