#include "editing/tools/DrawingTool.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/MessageNumbers.h"
#include "editing/ToolTable.h"
#include "editing/tools/ToolKeys.h"
#include "editor/Editor.h"
#include "geometry/PendingBoolean.h"
#include "geometry/ShapeCompletion.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "map/SectorOverlap.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

constexpr int32_t kMsgDetailUnlocked = 151, kMsgDetailLocked = 152;
constexpr int32_t kMsgArcOff = 155, kMsgArcOn = 156;
constexpr int32_t kMsgPolygonArcPoints = 131;

// The editor's reports, through the model's interface (which carries the default arguments).
MapEvents& status(const DrawingScene& scene) {
    return scene.doc.events();
}

IntPoint placedPoint(const DrawVertexList& list, int32_t k) {
    return {list.toolPointsX[k], list.toolPointsY[k]};
}

void storePoint(DrawVertexList& list, int32_t k, IntPoint p) {
    list.toolPointsX[k] = p.x;
    list.toolPointsY[k] = p.y;
}

IntPoint hitPointOf(const DrawingScene& scene) {
    return {scene.hover.hitPointX, scene.hover.hitPointY};
}

bool startsAt(const MapStore& map, int32_t w, IntPoint p) {
    return map.walls[w].x == p.x && map.walls[w].y == p.y;
}

void setHitPoint(const DrawingScene& scene, IntPoint p) {
    scene.hover.hitPointX = p.x;
    scene.hover.hitPointY = p.y;
}

// Step one wall along the outer boundary: to the wall's point2, then, while that wall is
// two-sided, round the shared vertex to the next wall of the neighbour. Every step spends the
// budget; -1 when it runs out or a link leads nowhere.
int32_t nextBoundaryWall(const MapStore& map, int32_t w, int32_t& budget) {
    int32_t v = map.walls[w].point2;
    while (--budget >= 0 && isWall(map, v)) {
        const int32_t twin = map.walls[v].nextwall;
        if (twin == -1) return v;
        if (!isWall(map, twin)) return -1;
        v = map.walls[twin].point2;
    }
    return -1;
}

// The same backwards: the wall ending where w starts, pivoting past two-sided walls.
int32_t previousBoundaryWall(const MapStore& map, int32_t w, int32_t& budget) {
    int32_t v = getPrevWall(map, w);
    while (--budget >= 0) {
        const int32_t twin = map.walls[v].nextwall;
        if (twin == -1) return v;
        if (!isWall(map, twin)) return -1;
        v = getPrevWall(map, twin);
    }
    return -1;
}

struct BoundaryWalk {
    int32_t from = -1;  // the one-sided wall starting at the last point
    int32_t to = -1;    // the boundary wall starting at the hit point
};

// A walk along the outer boundary from the last point to the hit point: the first one-sided
// wall in index order from which following the boundary forward reaches a wall starting at the
// hit point before coming back.
BoundaryWalk findBoundaryWalk(const MapStore& map, IntPoint last, IntPoint hit) {
    for (int32_t i = 0; i < map.wallCount; ++i) {
        if (map.walls[i].nextwall != -1 || !startsAt(map, i, last)) continue;
        int32_t budget = map.wallCount + 1;
        for (int32_t w = nextBoundaryWall(map, i, budget); w >= 0 && w != i;
             w = nextBoundaryWall(map, w, budget))
            if (startsAt(map, w, hit)) return {i, w};
    }
    return {};
}

void walkBoundary(const DrawingScene& scene, const BoundaryWalk& walk, const SectorSplitOps& split,
                  MapEdit* edit) {
    ToolState& t = scene.tool;
    DispatchState& d = scene.dispatch;
    const MapStore& map = scene.doc.map();
    const int32_t savedMode = t.toolDrawMode;
    // The previewed arc belongs to the hit point the user chose, not to the boundary's vertices.
    const uint8_t savedAltMode = t.toolAltMode;
    t.toolAltMode = 0;
    d.ctrlHeld = 0;
    const bool backward = d.shiftHeld != 0;
    if (backward) d.shiftHeld = 0;
    const int32_t placedBefore = scene.drawVertices.toolPointCount;
    int32_t budget = map.wallCount + 1;
    for (int32_t j = walk.from;;) {
        j = backward ? previousBoundaryWall(map, j, budget) : nextBoundaryWall(map, j, budget);
        if (j < 0) break;
        setHitPoint(scene, {map.walls[j].x, map.walls[j].y});
        const DrawingPress step = pressDrawingTool(scene, split, edit);
        // A close that was refused keeps the drawing as it was before the user's press, without
        // the boundary's points the walk placed on its way.
        if (step.refusedAndKept) {
            scene.drawVertices.toolPointCount = placedBefore;
            break;
        }
        // A walk that reached point 0 closed the polygon: what is left of it starts nothing new.
        if (t.currentTool != Tool::DrawPolygon || j == walk.to || j == walk.from) break;
    }
    if (backward) d.shiftHeld = 1;
    d.ctrlHeld = 1;
    t.toolDrawMode = savedMode;
    t.toolAltMode = savedAltMode;
}

void startPolygon(const DrawingScene& scene) {
    ToolState& t = scene.tool;
    DrawVertexList& list = scene.drawVertices;
    const MapStore& map = scene.doc.map();
    const IntPoint p0 = hitPointOf(scene);
    storePoint(list, 0, p0);
    armTool(t, scene.app, Tool::DrawPolygon);
    list.toolPointCount = 1;
    t.toolAltMode = 0;
    t.toolDrawMode = DrawMode::Undecided;
    t.toolTargetSector = 0;
    const bool onVertex = shownWallStartsAt(map, p0);
    const int32_t hovered = scene.hover.hoveredSector;
    if (onVertex) {
        t.toolDrawMode = DrawMode::FromVertex;
    } else if (!isSector(map, hovered)) {
        t.toolDrawMode = DrawMode::FreeSpace;
    } else {
        t.toolDrawMode = DrawMode::InsideSector;
        t.toolTargetSector = hovered;
    }
    const bool booleanTarget = t.selectionMode == SelectionMode::BooleanTarget;
    if (booleanTarget && t.tracingToTool == 0) {
        t.booleanPending = 1;
        t.toolDrawMode = DrawMode::FreeSpace;
    }
    switch (t.toolDrawMode) {
        case DrawMode::FreeSpace:
            status(scene).statusMessage(kMsgStartedNewSector);
            if (booleanTarget && map.booleanTargetSector >= 0) t.booleanPending = 1;
            break;
        case DrawMode::InsideSector:
            status(scene).statusMessage(kMsgStartedInsideSector,
                                        {std::to_string(t.toolTargetSector)});
            break;
        default:
            status(scene).statusMessage(kMsgStartedOnVertex);
            break;
    }
}

// A new sector drawn from a point on a wall is drawn in free space, whatever lies beyond the
// wall, and the map check compares the walls of one sector at a time: the user hears here of a
// room laid over another, which stays as drawn.
void sayWhatItOverlaps(const DrawingScene& scene) {
    const MapStore& map = scene.doc.map();
    const int32_t s = map.sectorCount - 1;
    const std::vector<int32_t> under = sectorsOverlapping(map, s);
    if (!under.empty())
        status(scene).statusMessage(kMsgNewSectorOverlaps,
                                    {std::to_string(s), std::to_string(under.front())});
}

// Whether a press that ends the drawing, refused, gives the user the drawing back: only the
// user's own presses. An operation feeding its outlines, or a script's press inside its run,
// goes on from an idle tool as it always has.
bool keepsRefusedDrawing(const DrawingScene& scene, const MapEdit* outer) {
    return outer == nullptr && !scene.doc.undo().editOpen &&
           scene.tool.toolDrawMode < DrawMode::FedSector && scene.tool.tracingToTool == 0;
}

// The closed polygon (corners 0..n-1) becomes a sector or loop. A press of the user's takes the
// undo snapshot; fed loops and presses inside a batch take none, and inside an edit already
// open (an operation feeding its outlines) the outer edit keeps or drops the whole. For the
// user's own press, true when the sector or loop was kept; a feed goes on by what completion
// made, as its caller judges the whole.
bool completeShape(const DrawingScene& scene, int32_t n, MapEdit* outer) {
    const bool usersOwn = keepsRefusedDrawing(scene, outer);
    ToolState& t = scene.tool;
    t.currentTool = Tool::Idle;
    scene.app.helpPopupStep = -1;
    const bool snapshot = t.toolDrawMode < DrawMode::FedSector && scene.sound.batchDepth == 0;
    PressEdit press(scene.doc, outer, snapshot ? EditUndo::Snapshot : EditUndo::None);
    MapEdit& edit = press.edit();

    const Settings& s = scene.settings;
    DrawnShape shape;
    shape.xs = scene.drawVertices.toolPointsX.data();
    shape.ys = scene.drawVertices.toolPointsY.data();
    shape.count = n;
    shape.drawMode = t.toolDrawMode;
    shape.targetSector = t.toolTargetSector;
    shape.linkWalls = scene.sound.batchFinished != 0;
    shape.heights = {s.zRangeMode, s.zRangeLow, s.zRangeHigh};
    const bool combines = t.booleanPending && t.selectionMode == SelectionMode::BooleanTarget;
    const ShapeCompletion done = finishDrawnShape(edit.map(), edit.events(), shape);
    // A refused rip leaves the map as it was before the shape was drawn.
    const bool made = done.made && (!done.newSector || runBooleanOnNewShape(scene, edit));
    const bool kept = press.finish(made);
    if (usersOwn && kept && done.newSector && !combines) sayWhatItOverlaps(scene);
    return usersOwn ? kept : made;
}

// The drawing as it was before a press that may end it. A split or a boolean operation feeds
// its outlines through the same vertex list, so the points are copied, not only counted; the
// boolean operation the close would run is pending again after a refusal.
struct DrawingBefore {
    std::vector<int32_t> xs, ys;
    int32_t helpPopupStep = -1;
    uint8_t booleanPending = 0;
};

DrawingBefore drawingBefore(const DrawingScene& scene, int32_t placed) {
    const DrawVertexList& list = scene.drawVertices;
    return {{list.toolPointsX.begin(), list.toolPointsX.begin() + placed},
            {list.toolPointsY.begin(), list.toolPointsY.begin() + placed},
            scene.app.helpPopupStep,
            scene.tool.booleanPending};
}

// The drawing given back after the press was refused: the polygon tool with the points it had,
// so that Backspace takes the last one back and Esc ends it.
void keepDrawing(const DrawingScene& scene, const DrawingBefore& before) {
    DrawVertexList& list = scene.drawVertices;
    std::copy(before.xs.begin(), before.xs.end(), list.toolPointsX.begin());
    std::copy(before.ys.begin(), before.ys.end(), list.toolPointsY.begin());
    list.toolPointCount = int32_t(before.xs.size());
    scene.tool.currentTool = Tool::DrawPolygon;
    scene.app.helpPopupStep = before.helpPopupStep;
    scene.tool.booleanPending = before.booleanPending;
}

}  // namespace

DrawingScene drawingSceneOf(Editor& ed) {
    return {ed.doc,      ed.app,      ed.tool,  ed.drawVertices, ed.hover,
            ed.dispatch, ed.overlays, ed.sound, ed.settings};
}

// Inside an edit, an edit of the press's own would copy the whole map for every shape an
// operation feeds, only to be kept whatever the press did: the open edit judges the whole.
PressEdit::PressEdit(Document& doc, MapEdit* outer, EditUndo undoStep)
    : outer_(outer != nullptr ? outer : MapEdit::openOn(doc)) {
    if (outer_ == nullptr) own_.emplace(doc, undoStep);
}

bool PressEdit::finish(bool ok) {
    if (own_) return own_->finish(ok);
    return ok;
}

bool runBooleanOnNewShape(const DrawingScene& scene, MapEdit& edit) {
    ToolState& t = scene.tool;
    MapStore& map = edit.map();
    if (!t.booleanPending || t.selectionMode != SelectionMode::BooleanTarget) return true;
    const int32_t target = map.booleanTargetSector;
    if (isSector(map, target) && target != map.sectorCount - 1) {
        t.booleanPending = 0;
        scene.dispatch.ctrlHeld = 0;
        scene.dispatch.shiftHeld = 0;
    }
    DrawingToolFeed feed(scene, edit);
    const BooleanOutcome outcome =
        runPendingBoolean(map, edit.events(), feed, t.booleanMode, t.ripCutsAll != 0);
    if (outcome == BooleanOutcome::RippedEverything) {
        t.currentTool = Tool::Idle;
        scene.app.helpPopupStep = -1;
        scene.drawVertices.toolPointCount = 0;
        t.booleanPending = 0;
    }
    return outcome != BooleanOutcome::RipRefused;
}

namespace {

enum class SplitTry : uint8_t { NoPath, Split, Refused };

// The first path pair (a wall starting at the new point, one of the same sector starting at
// point 0) that the split accepts splits that sector at once; Refused when the split then
// failed or its edit was undone.
SplitTry trySplit(const DrawingScene& scene, IntPoint newPoint, IntPoint p0, int32_t toolPointIndex,
                  const SectorSplitOps& split, MapEdit* outer) {
    const MapStore& map = scene.doc.map();
    for (int32_t a = 0; a < map.wallCount; ++a) {
        if (!startsAt(map, a, newPoint)) continue;
        const int32_t owner = sectorOfWall(map, a);
        if (owner < 0) continue;
        // Only walls of the owner's range can have it for their sector.
        const int32_t first = std::max<int32_t>(map.sectors[owner].wallptr, 0);
        const int32_t end = std::min(
            int32_t(map.sectors[owner].wallptr) + map.sectors[owner].wallnum, map.wallCount);
        for (int32_t b = first; b < end; ++b) {
            if (!startsAt(map, b, p0) || sectorOfWall(map, b) != owner) continue;
            const SplitPath path{scene.drawVertices.toolPointsX.data(),
                                 scene.drawVertices.toolPointsY.data(), toolPointIndex};
            if (split.allow(map, path, a, b, false, false) == SplitState::Refused) continue;
            const bool snapshot = scene.sound.batchDepth == 0;
            PressEdit press(scene.doc, outer, snapshot ? EditUndo::Snapshot : EditUndo::None);
            MapEdit& edit = press.edit();
            scene.tool.currentTool = Tool::Idle;
            scene.app.helpPopupStep = -1;
            DrawingToolFeed feed(scene, edit);
            return press.finish(split.split(edit.map(), edit.events(), feed, path, a, b))
                       ? SplitTry::Split
                       : SplitTry::Refused;
        }
    }
    return SplitTry::NoPath;
}

DrawingPress appendPoint(const DrawingScene& scene, const SectorSplitOps& split, MapEdit* edit) {
    ToolState& t = scene.tool;
    DispatchState& d = scene.dispatch;
    DrawVertexList& list = scene.drawVertices;
    const int32_t n = list.toolPointCount;
    if (n < 1) {
        // Nothing placed to go on from: this point starts the polygon afresh.
        startPolygon(scene);
        return {};
    }
    if (n >= kDrawVertexCapacity) {
        status(scene).statusMessage(kMsgDrawingFull);
        return {};
    }
    const IntPoint last = placedPoint(list, n - 1), hit = hitPointOf(scene);
    if (t.toolDrawMode < DrawMode::FedSector && hit == last) return {};

    if (d.ctrlHeld) {
        const BoundaryWalk walk = findBoundaryWalk(scene.doc.map(), last, hit);
        if (walk.from >= 0) {
            walkBoundary(scene, walk, split, edit);
            return {true, false, false};
        }
    }

    // The arc is placed only as the preview drew it: its inner points, then the hit point.
    const OverlayLists& o = scene.overlays;
    const int32_t arc = o.arcPointCount;
    const bool takeArc = t.toolAltMode != 0 && arc >= 1 && arc == t.toolSecDetail &&
                         o.arcPointFirst >= 0 && o.arcPointFirst + arc <= o.overlayPointCount;
    IntPoint newPoint = hit;
    if (!takeArc && d.shiftHeld && !d.ctrlHeld) {
        const int64_t dx = std::abs(int64_t(hit.x) - last.x),
                      dy = std::abs(int64_t(hit.y) - last.y);
        newPoint = dx > dy ? IntPoint{hit.x, last.y} : IntPoint{last.x, hit.y};
    }
    const int32_t at = takeArc ? n + arc - 1 : n;
    const IntPoint p0 = placedPoint(list, 0);
    const bool closes = t.tracingToTool == 0 && newPoint == p0;
    // The slot after the last corner is kept for the point that closes the polygon.
    if (at > kDrawVertexCapacity - (closes ? 1 : 2)) {
        status(scene).statusMessage(kMsgDrawingFull);
        return {};
    }
    if (takeArc)
        for (int32_t k = 0; k < arc - 1; ++k) {
            const OverlayPoint& q = o.overlayPoints[o.arcPointFirst + k];
            storePoint(list, n + k, {q.x, q.y});
        }
    storePoint(list, at, newPoint);

    DrawingPress result;
    const bool trySplitting = t.toolDrawMode == DrawMode::FromVertex && at > 0;
    std::optional<DrawingBefore> before;
    if (keepsRefusedDrawing(scene, edit) && (trySplitting || closes))
        before = drawingBefore(scene, n);
    SplitTry splitTry = SplitTry::NoPath;
    if (trySplitting) splitTry = trySplit(scene, newPoint, p0, at, split, edit);
    if (splitTry == SplitTry::Refused && before) {
        keepDrawing(scene, *before);
        result.refusedAndKept = true;
        return result;
    }
    if (splitTry == SplitTry::NoPath && closes && t.currentTool == Tool::DrawPolygon) {
        result.closed = true;
        result.made = completeShape(scene, at, edit);
        // Refused (the message says why): the closing point is not counted.
        if (!result.made && before) {
            keepDrawing(scene, *before);
            result.refusedAndKept = true;
            return result;
        }
    }
    list.toolPointCount = at + 1;
    return result;
}

template <typename Press>
void closeWith(const DrawingScene& scene, Press press) {
    ToolState& t = scene.tool;
    DispatchState& d = scene.dispatch;
    const DrawVertexList& list = scene.drawVertices;
    const int32_t n = list.toolPointCount;
    if (t.currentTool != Tool::DrawPolygon || n <= 2 || n > kDrawVertexCapacity) return;
    setHitPoint(scene, placedPoint(list, 0));
    if (t.toolDrawMode >= DrawMode::FedSector) {
        press();
        return;
    }
    d.ctrlHeld = 1;
    d.shiftHeld = isDrawnPolygonClockwise(list) ? 0 : 1;
    press();
    d.ctrlHeld = 0;
    d.shiftHeld = 0;
}

}  // namespace

DrawingPress pressDrawingTool(const DrawingScene& scene, const SectorSplitOps& split,
                              MapEdit* edit) {
    if (scene.tool.currentTool == Tool::Idle) {
        startPolygon(scene);
        return {};
    }
    return appendPoint(scene, split, edit);
}

AfterPress pressPolygonTool(Editor& ed) {
    return pressDrawingTool(drawingSceneOf(ed)).returnsAtOnce ? AfterPress::Nothing
                                                              : AfterPress::EndingStep;
}

void closeDrawnPolygonWith(const DrawingScene& scene, const std::function<void()>& press) {
    closeWith(scene, press);
}

DrawingPress closePolygonByTool(const DrawingScene& scene, MapEdit* edit) {
    DrawingPress result;
    closeWith(scene, [&] { result = pressDrawingTool(scene, {}, edit); });
    return result;
}

PlainModifiers::PlainModifiers(DispatchState& d) : d_(d), ctrl_(d.ctrlHeld), shift_(d.shiftHeld) {
    d_.ctrlHeld = 0;
    d_.shiftHeld = 0;
}

PlainModifiers::~PlainModifiers() {
    d_.ctrlHeld = ctrl_;
    d_.shiftHeld = shift_;
}

bool isDrawnPolygonClockwise(const DrawVertexList& points) {
    const int32_t n = points.toolPointCount;
    if (n < 1 || n > kDrawVertexCapacity) return false;
    double sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = i + 1 < n ? i + 1 : 0;
        const int64_t ySum = int64_t(points.toolPointsY[i]) + points.toolPointsY[j];
        const int64_t dx = int64_t(points.toolPointsX[j]) - points.toolPointsX[i];
        // Each factor needs 33 bits; their product is formed in floating point.
        sum += double(ySum) * double(dx) / 2;
    }
    return sum > 0;
}

void toggleArcDetailLock(Editor& ed) {
    ToolState& t = ed.tool;
    t.toolDetailLocked = uint8_t(t.toolDetailLocked ? 0 : 1);
    ed.doc.events().statusMessage(t.toolDetailLocked ? kMsgDetailLocked : kMsgDetailUnlocked);
    playSound(ed.app, ed.settings, "command");
}

void toggleTangentArc(Editor& ed) {
    ToolState& t = ed.tool;
    if (ed.drawVertices.toolPointCount < 2) return;
    t.toolAltMode = uint8_t(t.toolAltMode ? 0 : 1);
    ed.doc.events().statusMessage(t.toolAltMode ? kMsgArcOn : kMsgArcOff);
    playSound(ed.app, ed.settings, "command");
}

void stepArcPoints(Editor& ed, bool minus) {
    ToolState& t = ed.tool;
    if (t.toolDetailLocked) return;
    if (minus && t.toolSecDetail <= 2) return;
    t.toolSecDetail = steppedToolValue(t.toolSecDetail, minus ? -1 : 1);
    ed.doc.events().statusMessage(kMsgPolygonArcPoints, {std::to_string(t.toolSecDetail)});
}

bool dropLastPoint(Editor& ed) {
    ToolState& t = ed.tool;
    DrawVertexList& list = ed.drawVertices;
    if (list.toolPointCount <= 1) return false;
    --list.toolPointCount;
    if (t.toolAltMode == 1 && list.toolPointCount < 2) t.toolAltMode = 0;
    return true;
}

void DrawingToolFeed::startLoop(FeedMode mode, int32_t target, bool tracing) {
    mode_ = mode;
    target_ = target;
    tracing_ = tracing;
    scene_.tool.currentTool = Tool::Idle;
    scene_.drawVertices.toolPointCount = 0;
}

namespace {

// Sets the boolean-target mode aside for a fed press, so that the press neither raises a
// pending boolean operation nor runs one on completion.
class BooleanModeAside {
public:
    explicit BooleanModeAside(ToolState& t)
        : t_(t), mode_(t.selectionMode), pending_(t.booleanPending) {
        if (mode_ == SelectionMode::BooleanTarget) t_.selectionMode = SelectionMode::Sectors;
        t_.booleanPending = 0;
    }
    ~BooleanModeAside() {
        t_.selectionMode = mode_;
        t_.booleanPending = pending_;
    }
    BooleanModeAside(const BooleanModeAside&) = delete;
    BooleanModeAside& operator=(const BooleanModeAside&) = delete;

private:
    ToolState& t_;
    SelectionMode mode_;
    uint8_t pending_;
};

}  // namespace

bool DrawingToolFeed::pressPoint(int32_t x, int32_t y) {
    ToolState& t = scene_.tool;
    BooleanModeAside aside(t);
    if (t.currentTool != Tool::DrawPolygon) t.currentTool = Tool::Idle;
    t.tracingToTool = tracing_ ? 1 : 0;
    setHitPoint(scene_, {x, y});
    t.toolDrawMode = int32_t(mode_);
    t.toolTargetSector = target_;
    const int32_t before = scene_.drawVertices.toolPointCount;
    {
        PlainModifiers plain(scene_.dispatch);
        pressDrawingTool(scene_, {}, edit_);
    }
    // The first press of a polygon decides its mode from the map; the feed decides here.
    t.toolDrawMode = int32_t(mode_);
    t.toolTargetSector = target_;
    return scene_.drawVertices.toolPointCount != before;
}

bool DrawingToolFeed::closeLoop() {
    ToolState& t = scene_.tool;
    t.tracingToTool = 0;
    if (t.currentTool != Tool::DrawPolygon || scene_.drawVertices.toolPointCount <= 2) {
        t.currentTool = Tool::Idle;
        return false;
    }
    PlainModifiers plain(scene_.dispatch);
    BooleanModeAside aside(t);
    return closePolygonByTool(scene_, edit_).made;
}

void DrawingToolFeed::batchBegin() {
    muteBegin(scene_.sound, scene_.settings);
}

void DrawingToolFeed::batchEnd() {
    muteEnd(scene_.sound, scene_.settings);
}

void DrawingToolFeed::holdLinks() {
    scene_.sound.batchFinished = 0;
}

bool DrawingToolFeed::autoWallSquare() const {
    return scene_.settings.autoWallSquare != 0;
}

bool DrawingToolFeed::newSectorsOnlyAppend() const {
    // A fed sector's completion appends its sector and walls and squares the walls marked as the
    // new shape's; a mark left on an older wall would have that wall squared too.
    const MapStore& map = scene_.doc.map();
    return scene_.sound.batchFinished == 0 &&
           nextMarkedWall(map, 0, kPassNewShape) >= map.wallCount;
}

bool DrawingToolFeed::pressDrawing(int32_t x, int32_t y) {
    ToolState& t = scene_.tool;
    if (t.currentTool != Tool::DrawPolygon) {
        t.currentTool = Tool::Idle;
        scene_.drawVertices.toolPointCount = 0;
    }
    t.tracingToTool = 0;
    setHitPoint(scene_, {x, y});
    scene_.hover.hoveredSector = -1;
    BooleanModeAside aside(t);
    PlainModifiers plain(scene_.dispatch);
    pressDrawingTool(scene_, {}, edit_);
    return t.currentTool == Tool::DrawPolygon;
}

void DrawingToolFeed::dropDrawing() {
    scene_.tool.currentTool = Tool::Idle;
    scene_.drawVertices.toolPointCount = 0;
    scene_.app.helpPopupStep = -1;
    scene_.app.statusText.clear();
}

}  // namespace korvel
