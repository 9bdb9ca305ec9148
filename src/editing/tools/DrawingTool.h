// The polygon tool of the primary action: the first press starts a polygon, each further press
// places a point (axis-locked with Shift, along the existing boundary with Ctrl, along the
// previewed tangent arc with the arc option), a path from a vertex may split its sector, and a
// point on the first one closes the polygon into shape completion. Also the close command, the
// settings its keys change, and the feed through which operations hand outlines to the tool.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "geometry/SectorSplit.h"
#include "geometry/ShapeFeed.h"
#include "map/MapEdit.h"
#include "views/DispatchState.h"
#include "views/DrawVertexList.h"

namespace korvel {

class Document;
enum class AfterPress : uint8_t;
struct AppState;
struct Editor;
struct HoverState;
struct OverlayLists;
struct Settings;
struct SoundState;
struct ToolState;

// What the polygon tool works with: the map, the tool and its placed points, the hit point and
// the hovered sector, the modifiers, the previewed arc, the help popup, and the batch and mute
// state of the sounds with the settings a batch mutes.
struct DrawingScene {
    Document& doc;
    AppState& app;
    ToolState& tool;
    DrawVertexList& drawVertices;
    HoverState& hover;
    DispatchState& dispatch;
    const OverlayLists& overlays;
    SoundState& sound;
    Settings& settings;
};
DrawingScene drawingSceneOf(Editor& ed);

// The sector split the polygon tool asks about and runs; tests stand in for it.
struct SectorSplitOps {
    SplitState (*allow)(const MapStore&, const SplitPath&, int32_t, int32_t, bool,
                        bool) = allowSectorSplit;
    bool (*split)(MapStore&, MapEvents&, ShapeFeed&, const SplitPath&, int32_t,
                  int32_t) = splitSector;
};

// The edit a press of the drawing tools writes in: the caller's when it names one; else the
// edit open on the document (an operation feeding its outlines inside a command's edit), which
// keeps or drops the press with the rest of its change; else one of its own, which takes the
// snapshot asked for and stands or falls with the press.
class PressEdit {
public:
    PressEdit(Document& doc, MapEdit* outer, EditUndo undoStep);
    MapEdit& edit() { return outer_ != nullptr ? *outer_ : *own_; }
    // Ends an edit of its own: kept when ok. Whether the change was kept (inside an open edit,
    // which judges the whole: ok).
    bool finish(bool ok);

private:
    MapEdit* outer_;
    std::optional<MapEdit> own_;
};

// How a press of the polygon tool ended.
struct DrawingPress {
    bool returnsAtOnce = false;   // a boundary walk placed the points: no ending step
    bool closed = false;          // the press closed the polygon
    bool made = false;            // and shape completion made the sector or loop, kept
    bool refusedAndKept = false;  // a close or split was refused: the drawing goes on as it was
};

// One press of the polygon tool at the hit point (the tool Idle or DrawPolygon). A shape it
// completes or a sector it splits is written in edit when one is given (the caller's open edit,
// which keeps or drops the whole), else in an edit of its own. When the user's own press closes
// the polygon or splits a sector and that is refused (too few corners, no room, a loop outside
// its sector, an edit the guard undid), the drawing stays as it was before the press.
DrawingPress pressDrawingTool(const DrawingScene& scene, const SectorSplitOps& split = {},
                              MapEdit* edit = nullptr);
// That press as the primary action makes it with no tool or with the polygon tool (their rows'
// press): nothing follows a walk along a boundary that placed the points.
AfterPress pressPolygonTool(Editor& ed);

// The close of the drawing tool: with more than two points placed it puts the hit point on
// point 0 and runs press once more. A drawn polygon (modes below 3) is closed along the existing
// boundary when its last point and point 0 lie on one, the walk going the way the polygon turns;
// a fed one (modes 3 and 4) by the straight edge.
void closeDrawnPolygonWith(const DrawingScene& scene, const std::function<void()>& press);
// The same close pressed straight into the polygon tool, for the operations that draw.
DrawingPress closePolygonByTool(const DrawingScene& scene, MapEdit* edit = nullptr);

// What the polygon tool's keys change: the arc's step count locked or free; the tangent arc on or
// off (from the second point on); the arc's step count (unless locked, not below 2); the last
// placed point taken back, false when at most one is placed (the tool is then given up).
void toggleArcDetailLock(Editor& ed);
void toggleTangentArc(Editor& ed);
void stepArcPoints(Editor& ed, bool minus);
bool dropLastPoint(Editor& ed);

// After a shape drawn in the boolean-target mode became the newest sector: the pending boolean
// operation between the target and the shape, whose result becomes the selected target; without
// a target the shape becomes it (or, for a rip, is cut out of every sector). False when a rip
// was refused: the edit is then to drop the shape as well.
bool runBooleanOnNewShape(const DrawingScene& scene, MapEdit& edit);

// Whether the placed points run clockwise by the sum over i of (y[i] + y[i+1]) (x[i+1] - x[i])
// / 2, indices modulo the count: true when it is above 0.
bool isDrawnPolygonClockwise(const DrawVertexList& points);

// Clears Ctrl and Shift for the life of the object, for presses that place exactly the points
// given: no boundary walk, no axis lock.
class PlainModifiers {
public:
    explicit PlainModifiers(DispatchState& d);
    ~PlainModifiers();
    PlainModifiers(const PlainModifiers&) = delete;
    PlainModifiers& operator=(const PlainModifiers&) = delete;

private:
    DispatchState& d_;
    uint8_t ctrl_, shift_;
};

// The shape feed over the polygon tool's press: what operations that make sectors hand their
// outlines to. Fed presses never walk the boundary or lock to an axis, and never start a boolean
// operation: the boolean-target mode is set aside for each press and put back after.
class DrawingToolFeed : public ShapeFeed {
public:
    // The feed of an operation running in edit: the shapes it completes belong to that edit.
    DrawingToolFeed(const DrawingScene& scene, MapEdit& edit) : scene_(scene), edit_(&edit) {}
    // A feed that knows no edit: each completed shape is an edit of its own, inside whichever
    // is open.
    explicit DrawingToolFeed(const DrawingScene& scene) : scene_(scene) {}

    void startLoop(FeedMode mode, int32_t target, bool tracing = true) override;
    bool pressPoint(int32_t x, int32_t y) override;
    bool closeLoop() override;
    void batchBegin() override;
    void batchEnd() override;
    void holdLinks() override;
    bool autoWallSquare() const override;
    bool newSectorsOnlyAppend() const override;
    bool pressDrawing(int32_t x, int32_t y) override;
    void dropDrawing() override;

private:
    DrawingScene scene_;
    MapEdit* edit_ = nullptr;
    FeedMode mode_ = FeedMode::NewSector;
    int32_t target_ = -1;
    bool tracing_ = true;
};

}  // namespace korvel
