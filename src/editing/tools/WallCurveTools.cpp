#include "editing/tools/WallCurveTools.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editing/ToolStart.h"
#include "editing/ToolTable.h"
#include "editing/tools/ToolKeys.h"
#include "editing/tools/ToolSteps.h"
#include "editor/Editor.h"
#include "geometry/WallLinks.h"
#include "geometry/WallPrimitives.h"
#include "geometry/WallRemoval.h"
#include "map/GeometryQueries.h"
#include "views/ToolPreview.h"
#include "views/WallCurvePreview.h"

namespace korvel {

namespace {

constexpr int32_t kMsgWallCurveSteps = 134;

// Whether the walls to come fit; the status line says so when they do not.
bool roomForWalls(const MapStore& m, MapEvents& ev, int64_t walls) {
    if (walls <= int64_t(kMaxWalls) - m.wallCount) return true;
    ev.statusMessage(kMsgNoRoomForWalls);
    return false;
}

// The end points of the tool preview's lines but the last, in map coordinates.
std::vector<IntPoint> previewLineEnds(const OverlayLists& o) {
    std::vector<IntPoint> pts;
    const int32_t n = std::clamp(o.overlayLineCount, 0, kOverlayCapacity);
    for (int32_t k = 0; k + 1 < n; ++k)
        pts.push_back({o.overlayLines[k].x2, -o.overlayLines[k].y2});
    return pts;
}

// Wall t curved or divided through the preview's points: on t itself when it is one-sided or
// the lower of its pair, else on its twin, so that both sides get the same vertices.
bool bendWallAlongPreview(const OverlayLists& overlays, const Settings& settings, MapEdit& edit,
                          int32_t t) {
    MapStore& m = edit.map();
    MapEvents& ev = edit.events();
    if (!isWall(m, t)) return false;
    const std::vector<IntPoint> pts = previewLineEnds(overlays);
    if (!roomForWalls(m, ev, 2 * int64_t(pts.size()))) return false;
    const int32_t twin = m.walls[t].nextwall;
    const bool square = settings.autoWallSquare != 0;
    if (!isWall(m, twin) || twin > t) {
        for (size_t k = pts.size(); k-- > 0;) insertVertex(m, ev, t, pts[k].x, pts[k].y, square);
    } else {
        for (const IntPoint& p : pts) insertVertex(m, ev, twin, p.x, p.y, square);
    }
    return true;
}

int32_t firstShownSelectedWall(const MapStore& m) {
    for (int32_t w = 0; w < m.wallCount; ++w)
        if (m.wallSelected[w] && m.wallIgnored[w] == uint8_t(HiddenState::Shown)) return w;
    return -1;
}

void deselectWall(MapStore& m, int32_t w) {
    if (!isWall(m, w) || !m.wallSelected[w]) return;
    m.wallSelected[w] = 0;
    --m.selectedWallCount;
}

// Every shown, selected wall cut into as many equal parts as the preview shows; a pair of
// twins once.
bool divideSelectedWalls(const OverlayLists& overlays, const Settings& settings, MapEdit& edit) {
    MapStore& m = edit.map();
    MapEvents& ev = edit.events();
    const int64_t n = std::clamp(overlays.overlayLineCount, 0, kOverlayCapacity);
    int64_t selected = 0;
    for (int32_t w = 0; w < m.wallCount; ++w)
        selected += m.wallSelected[w] && m.wallIgnored[w] == uint8_t(HiddenState::Shown);
    if (!roomForWalls(m, ev, 2 * selected * std::max<int64_t>(n - 1, 0))) return false;
    const bool square = settings.autoWallSquare != 0;
    for (int32_t steps = m.wallCount + 1; steps > 0; --steps) {
        const int32_t w = firstShownSelectedWall(m);
        if (w < 0) break;
        const int32_t twin = m.walls[w].nextwall;
        deselectWall(m, w);
        deselectWall(m, twin);
        const int32_t s = isWall(m, twin) && twin < w ? twin : w;
        const int32_t next = m.walls[s].point2;
        if (n < 2 || !isWall(m, next)) continue;
        const int64_t x0 = m.walls[s].x, y0 = m.walls[s].y;
        const int64_t x1 = m.walls[next].x, y1 = m.walls[next].y;
        for (int64_t k = n - 2; k >= 0; --k)
            insertVertex(m, ev, s, int32_t(x0 + (x1 - x0) * (k + 1) / n),
                         int32_t(y0 + (y1 - y0) * (k + 1) / n), square);
    }
    return true;
}

// The curved-wall control at wall w's corner, appended to the preview's points.
void appendCurvedWallControl(const ToolPreviewFrame& controls, int32_t w) {
    ToolPreviewFrame f = controls;
    buildCurvedWallControl(f, w);
}

// The corners at the selected vertices replaced by their fillets. The preview made the first
// vertex's group of arc points and centre; each further vertex appends its own. A vertex whose
// corner is straight has no group and keeps its corner.
bool curveThroughSelectedVertices(const ToolPreviewFrame& controls, MapEdit& edit) {
    MapStore& m = edit.map();
    MapEvents& ev = edit.events();
    OverlayLists& o = controls.lists;
    const int32_t d = controls.tool.toolDetail;
    const int32_t group = d + 2;
    std::vector<int32_t> starts;
    bool first = true;
    for (int32_t w = 0; w < m.wallCount; ++w) {
        if (!m.vertexSelected[w]) continue;
        if (first) {
            starts.push_back(o.overlayPointCount >= group ? 0 : -1);
            first = false;
            continue;
        }
        const int32_t before = o.overlayPointCount;
        appendCurvedWallControl(controls, w);
        starts.push_back(o.overlayPointCount - before == group ? before : -1);
    }
    const auto groups =
        std::count_if(starts.begin(), starts.end(), [](int32_t g) { return g >= 0; });
    if (d < 1 || !roomForWalls(m, ev, int64_t(groups) * d)) return false;
    // Each step passes at least one wall, and only the groups found above add walls.
    size_t next = 0;
    for (int32_t w = 0; w < m.wallCount;) {
        if (!m.vertexSelected[w]) {
            ++w;
            continue;
        }
        m.vertexSelected[w] = 0;
        --m.selectedVertexCount;
        const int32_t g = next < starts.size() ? starts[next++] : -1;
        if (g < 0 || g + group > o.overlayPointCount) {
            ++w;
            continue;
        }
        unlinkBothSides(m, w);
        if (isWall(m, m.walls[w].point2)) unlinkBothSides(m, m.walls[w].point2);
        for (int32_t j = 0; j < d; ++j)
            insertWallAfter(m, ev, w, o.overlayPoints[g + j].x, o.overlayPoints[g + j].y);
        m.walls[w].x = o.overlayPoints[g + d].x;
        m.walls[w].y = o.overlayPoints[g + d].y;
        // The loop is walked from w until it comes round; a broken ring ends the walk.
        int32_t v = w;
        for (int32_t k = 0; k <= m.wallCount && isWall(m, v); ++k) {
            checkWallPointer(m, ev, v, false, false);
            if (!isWall(m, v)) break;
            v = m.walls[v].point2;
            if (v == w) break;
        }
        w += d + 1;
    }
    return true;
}

// A finishing tool's edit: the tool ends, the map changes under one snapshot, the cue and the
// message follow.
template <typename Body>
void finishingEdit(ToolState& tool, AppState& app, Document& doc, const SoundState& sound,
                   const Settings& settings, int32_t message, Body body) {
    putToolAway(tool, app);
    MapEdit edit(doc, snapshotUnlessBatch(sound));
    if (!edit.finish(body(edit))) return;
    playSound(app, settings, "command");
    if (message != 0) doc.events().statusMessage(message, {}, 0);
}

}  // namespace

void pressCurveWallTool(Editor& ed) {
    finishingEdit(ed.tool, ed.app, ed.doc, ed.sound, ed.settings, 27, [&](MapEdit& edit) {
        return bendWallAlongPreview(ed.overlays, ed.settings, edit, ed.tool.toolTargetSector);
    });
}
void pressDivideWallTool(Editor& ed) {
    finishingEdit(ed.tool, ed.app, ed.doc, ed.sound, ed.settings, 28, [&](MapEdit& edit) {
        return ed.tool.toolTargetSector == kAllWallsMarked
                   ? divideSelectedWalls(ed.overlays, ed.settings, edit)
                   : bendWallAlongPreview(ed.overlays, ed.settings, edit, ed.tool.toolTargetSector);
    });
}
void pressCurveThroughVerticesTool(Editor& ed) {
    if (ed.overlays.overlayPointCount < 2) return;
    // Each selected vertex's control points are built as its preview built them.
    const ToolPreviewFrame controls{ed.tool,     ed.drawVertices,   ed.hover, false,
                                    false,       ed.doc.map(),      0,        ed.langs,
                                    ed.overlays, ed.app.cursorLabel};
    finishingEdit(ed.tool, ed.app, ed.doc, ed.sound, ed.settings, 29,
                  [&](MapEdit& edit) { return curveThroughSelectedVertices(controls, edit); });
}

void startCurveWallTool(const ToolStart& s) {
    const int32_t w = getFirstSelectedWall(s.doc.map());
    s.tool.toolTargetSector = w < 0 ? 0 : w;
    s.tool.toolAltMode = 0;
}

void startOnWholeSelection(const ToolStart& s) {
    s.tool.toolTargetSector = kWholeSelection;
    s.tool.toolAltMode = 0;
}

void stepWallCurveSteps(Editor& ed, bool minus) {
    ToolState& t = ed.tool;
    if (minus && t.toolSecDetail < 3) return;
    t.toolSecDetail = steppedToolValue(t.toolSecDetail, minus ? -1 : 1);
    ed.doc.events().statusMessage(kMsgWallCurveSteps, {std::to_string(t.toolSecDetail)});
}

}  // namespace korvel
