#include "commands/ValueGridCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "base/Mainm.h"
#include "base/ValueConv.h"
#include "commands/CommandTargets.h"
#include "commands/ToolbarButtons.h"
#include "editing/tools/AffineGridTool.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "geometry/SectorTileShift.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/WallLinks.h"
#include "geometry/WallMarks.h"
#include "map/MapEdit.h"
#include "map/SectorSearch.h"
#include "map/WallTables.h"
#include "platform/VirtualKeys.h"
#include "ui/UiAction.h"

namespace korvel {

namespace {

constexpr int32_t kMsgSpriteShade = 137;
constexpr int32_t kMsgSectorFloorShade = 138, kMsgSectorCeilingShade = 139;
constexpr int32_t kMsgWallShade = 140;
// Selected sprites, selected ceilings, selected floors; darker (minus) and lighter (plus).
constexpr int32_t kMsgDarker[3] = {141, 142, 143};
constexpr int32_t kMsgLighter[3] = {144, 145, 146};
constexpr int32_t kMsgGridStep = 77;
constexpr int32_t kMsgAffineGridStep = 1180;

constexpr int32_t kMaxGridSpacing = 1048576;

// Minus darkens (shade + 1), plus lightens; shades wrap as signed bytes.
void stepShade(const TargetScene& scene, bool darker) {
    using K = TargetKind;
    const CommandTarget t = findTarget(scene,
                                       {K::SelectedSprites, K::SelectedSectors, K::HoveredSprite,
                                        K::HoveredSector, K::SubjectWall},
                                       SideRule::View, SideRule::View);
    if (!t.found()) return;
    const auto step = [&](int8_t& s) { s = int8_t(wrapToByte(int32_t(s) + (darker ? 1 : -1))); };
    const auto text = [](int8_t s) { return signedByteToString(uint8_t(s)); };
    const int32_t* selectedMsgs = darker ? kMsgDarker : kMsgLighter;
    MapEdit edit(scene.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    switch (t.kind) {
        case K::SelectedSprites:
            forEachSelected(map.spriteSelected, map.spriteCount,
                            [&](int32_t k) { step(map.sprites[size_t(k)].shade); });
            edit.commit();
            scene.doc.events().statusMessage(selectedMsgs[0]);
            return;
        case K::SelectedSectors:
            forEachSelected(map.sectorSelected, map.sectorCount, [&](int32_t s) {
                SectorRecord& r = map.sectors[size_t(s)];
                step(t.ceiling ? r.ceilingshade : r.floorshade);
            });
            edit.commit();
            scene.doc.events().statusMessage(selectedMsgs[t.ceiling ? 1 : 2]);
            return;
        case K::HoveredSprite: {
            int8_t& s = map.sprites[size_t(t.index)].shade;
            step(s);
            const int8_t shade = s;
            edit.commit();
            scene.doc.events().statusMessage(kMsgSpriteShade, {num(t.index), text(shade)});
            return;
        }
        case K::HoveredSector: {
            SectorRecord& r = map.sectors[size_t(t.index)];
            int8_t& s = t.ceiling ? r.ceilingshade : r.floorshade;
            step(s);
            const int8_t shade = s;
            edit.commit();
            scene.doc.events().statusMessage(
                t.ceiling ? kMsgSectorCeilingShade : kMsgSectorFloorShade,
                {num(t.index), text(shade)});
            return;
        }
        default: {
            int8_t& s = map.walls[size_t(t.index)].shade;
            step(s);
            const int8_t shade = s;
            edit.commit();
            scene.doc.events().statusMessage(kMsgWallShade, {num(t.index), text(shade)});
            return;
        }
    }
}

}  // namespace

// Minus (down) and plus on the map pages, where the active tool does not answer them: the
// target's shade.
void stepTargetShade(Editor& ed, bool minus) {
    stepShade(targetSceneOf(ed), minus);
}

void stepValueKey(Editor& ed, bool minus) {
    if (const auto step = currentPageEntry(ed).valueStep) step(ed, minus);
}

namespace {

std::string affineStepText(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// G and Shift+G on the map views, or (`profile`) on the profile editor, whose grid is the plain
// one whatever the automatic grid says.
void gridKey(const AppState& app, Settings& s, ToolState& tool, MapEvents& events, bool finer,
             bool profile) {
    if (!profile && onPlanView(app) && snapsToAffineGrid(s, tool)) {
        double& step = tool.affineGridStep;
        if (finer && step > 0.0001) step /= 2;
        if (!finer && step < 1000) step *= 2;
        events.statusMessage(kMsgAffineGridStep, {affineStepText(step)});
        return;
    }
    if (!profile && s.autoGrid) {
        events.statusMessage(kMsgGridStep, {num(s.gridSpacing)});
        return;
    }
    int32_t& g = s.gridSpacing;
    if (finer) {
        if (g % 2 != 0) return;
        g /= 2;
    } else {
        // A negative step from the configuration must not double past the 32-bit range.
        if (g >= kMaxGridSpacing || int64_t(g) * 2 < std::numeric_limits<int32_t>::min()) return;
        g *= 2;
    }
    events.statusMessage(kMsgGridStep, {num(g)});
    cueCommand(app, s);
}

// --- Nudges ---

void moveStart(MapStore& map, std::vector<uint8_t>& moved, int32_t w, int32_t dx, int32_t dy) {
    if (!isWall(map, w) || moved[size_t(w)]) return;
    moved[size_t(w)] = 1;
    WallRecord& r = map.walls[size_t(w)];
    r.x = saturate32(int64_t(r.x) + dx);
    r.y = saturate32(int64_t(r.y) + dy);
}

// The walls of a sector, its range cut to the walls that exist.
template <typename Fn>
void forSectorWalls(const MapStore& map, int32_t s, Fn&& fn) {
    const SectorRecord& r = map.sectors[size_t(s)];
    if (r.wallptr < 0 || r.wallnum <= 0) return;
    const int32_t end = std::min<int32_t>(int32_t(r.wallptr) + r.wallnum, map.wallCount);
    for (int32_t w = r.wallptr; w < end; ++w) fn(w);
}

bool anythingSelected(const MapStore& map) {
    return map.selectedSpriteCount > 0 || map.selectedSectorCount > 0 ||
           map.selectedVertexCount > 0 || map.selectedLoopCount > 0;
}

void nudge(Document& doc, const Settings& settings, const TileStore& tiles, int32_t dirX,
           int32_t dirY) {
    if (!anythingSelected(doc.map())) return;
    const int32_t d = settings.gridSpacing;
    const int32_t dx = saturate32(int64_t(dirX) * d), dy = saturate32(int64_t(dirY) * d);

    // Undoing a nudge leaves the map marked modified.
    MapEdit edit(doc, EditUndo::SnapshotMarkedModified);
    MapStore& map = edit.map();
    edit.keepUserGeometry();  // a step of the user's own, as a drag is
    MapEvents& events = edit.events();
    // A start point reached by several of the steps below still moves once.
    std::vector<uint8_t> moved(size_t(std::max(map.wallCount, 0)), 0);

    findMovingWallsByVertices(map);
    for (int32_t w = 0; w < map.wallCount; ++w) {
        if (startPointMoves(map.wallMoveState[size_t(w)])) moveStart(map, moved, w, dx, dy);
    }

    const bool moveTextures = settings.autoTextureMove != 0;
    forEachSelected(map.sectorSelected, map.sectorCount, [&](int32_t s) {
        forSectorWalls(map, s, [&](int32_t w) {
            WallRecord& r = map.walls[size_t(w)];
            if (r.nextwall >= 0) {
                if (const int32_t t = wallTwin(map, w); t >= 0) {
                    map.walls[size_t(t)].nextwall = -1;
                    map.walls[size_t(t)].nextsector = -1;
                }
                r.nextwall = -1;
                r.nextsector = -1;
            }
            moveStart(map, moved, w, dx, dy);
        });
        if (moveTextures) {
            shiftSectorTile(edit.map(), tiles, s, 0, dx, dy);
            shiftSectorTile(edit.map(), tiles, s, -1, dx, dy);
        }
    });

    // Links between two moved sectors come back; those to sectors left behind stay cut. The
    // repair runs over the marked walls through one index of the start points.
    forEachSelected(map.sectorSelected, map.sectorCount, [&](int32_t s) {
        forSectorWalls(map, s, [&](int32_t w) { map.wallPassMark[size_t(w)] |= kPassRelink; });
    });
    relinkMarkedWalls(map, events);

    // The walls are where they end up; one search serves every sprite.
    const SectorSearch search(map);
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        SpriteRecord& sp = map.sprites[size_t(k)];
        const bool inSelectedSector =
            isSector(map, sp.sectnum) && map.sectorSelected[size_t(sp.sectnum)];
        if (!map.spriteSelected[size_t(k)] && !inSelectedSector) continue;
        sp.x = saturate32(int64_t(sp.x) + dx);
        sp.y = saturate32(int64_t(sp.y) + dy);
        updateSpriteSectnum(map, search, k);
        map.spriteStacksValid = 0;
    }

    forEachSelected(map.wallSelected, map.wallCount,
                    [&](int32_t w) { moveStart(map, moved, w, dx, dy); });
    edit.commit();
}

}  // namespace

void gridStepKey(Editor& ed, bool finer, GridOf grid) {
    gridKey(ed.app, ed.settings, ed.tool, ed.doc.events(), finer, grid == GridOf::Profile);
}

namespace {

// Ctrl with an arrow moves the plan view's selection a grid step; the record editor's toolbar
// steps, pressed by the same keys, are there on its page alone.
void nudgeKey(Editor& ed, int32_t dirX, int32_t dirY, UiAction recordStep) {
    if (onPlanView(ed.app)) nudge(ed.doc, ed.settings, ed.tiles, dirX, dirY);
    if (recordStep != UiAction::None)
        pressToolbarButton(ed.toolbar, toolbarSceneOf(ed), ed.dispatch, recordStep, false);
}

}  // namespace

void nudgeSelectionLeft(Editor& ed) {
    nudgeKey(ed, -1, 0, UiAction::RecordEditorPrevious);
}
void nudgeSelectionRight(Editor& ed) {
    nudgeKey(ed, 1, 0, UiAction::RecordEditorNext);
}
void nudgeSelectionUp(Editor& ed) {
    nudgeKey(ed, 0, -1, UiAction::RecordEditorApplyAndClear);
}
void nudgeSelectionDown(Editor& ed) {
    nudgeKey(ed, 0, 1, UiAction::None);
}

}  // namespace korvel
