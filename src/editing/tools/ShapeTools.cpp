#include "editing/tools/ShapeTools.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/MessageNumbers.h"
#include "editing/ToolStart.h"
#include "editing/ToolTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/ToolKeys.h"
#include "editor/Editor.h"
#include "geometry/ShapeCompletion.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "platform/VirtualKeys.h"

namespace korvel {

namespace {

constexpr int32_t kMsgCurveSteps = 132;
constexpr int32_t kMsgStrokeWidth = 251;

// The step of a key that speeds up while held: its auto-repeat count + 1.
int32_t repeatStep(const InputState& input, int32_t key) {
    const int32_t n = input.keyRepeatCount[size_t(key & 255)];
    return n < 0 ? 1 : steppedToolValue(n, 1);
}

// Presses that only place the tool's points append the hit point.
void placeHitPoint(DrawVertexList& list, const HoverState& hover, MapEvents& events) {
    if (list.toolPointCount < 0) list.toolPointCount = 0;
    if (!appendToolPoint(list, hover.hitPointX, hover.hitPointY))
        events.statusMessage(kMsgDrawingFull);
}

// How many points the tool places before its preview can be built.
int32_t pointsBeforeBuilding(Tool tool) {
    switch (tool) {
        case Tool::Circle:
            return 2;
        case Tool::CurveShape:
            return 4;
        default:
            return 1;
    }
}

// The preview's outline points in the order they are fed, listed or reversed; empty while the
// preview does not hold the shape.
std::vector<int32_t> outlineIndices(Tool tool, int32_t p, int32_t n, int32_t s, bool reversed) {
    std::vector<int32_t> order;
    const auto range = [&](int32_t first, int32_t last) {
        for (int32_t i = first; i <= last; ++i) order.push_back(reversed ? first + last - i : i);
    };
    switch (tool) {
        case Tool::RegularPolygon:
        case Tool::EllipsePolygon:
            if (int64_t(p) == int64_t(n) + 1) range(1, n);
            break;
        case Tool::Circle:
            if (int64_t(p) == 2 * int64_t(n) + 1) range(1, 2 * n);
            break;
        case Tool::Rectangle:
            if (p == 4) range(0, 3);
            break;
        case Tool::Stroke:
            if (p > 2) range(2, p - 1);
            break;
        case Tool::CurveShape: {
            // Groups of 2s + 3 points; the centre of each inner fillet is skipped.
            const int64_t group = 2 * int64_t(s) + 3, skip = int64_t(s) + 1;
            if (p <= 1 || group <= 0) break;
            for (int32_t i = 1; i <= p - 1; ++i) {
                const int64_t k = reversed ? p - i - 1 : i - 1;
                if (k % group == skip) ++i;
                if (i > p - 1) break;
                order.push_back(reversed ? p - i : i);
            }
            break;
        }
        default:
            break;
    }
    return order;
}

enum class OutlineBuild { Made, NotMade, Refused };

// Builds the previewed outline as a new sector or, with a boolean target and no boolean
// operation, as a further loop of the target. Refused: the drawing or the map had no room, and
// the map is as it was.
OutlineBuild buildOutline(const DrawingScene& scene, Tool tool,
                          const std::vector<int32_t>& listed) {
    ToolState& t = scene.tool;
    DispatchState& d = scene.dispatch;
    const OverlayLists& o = scene.overlays;
    const bool stroke = tool == Tool::Stroke;
    const bool snapshot = scene.sound.batchDepth == 0;
    std::optional<MuteBracket> mute;
    if (!stroke) mute.emplace(scene.sound, scene.settings);
    PressEdit press(scene.doc, nullptr, snapshot ? EditUndo::Snapshot : EditUndo::None);
    MapEdit& edit = press.edit();
    const MapStore& map = edit.map();
    if (!stroke) {
        t.ripCutsAll = d.ctrlHeld ? 1 : 0;
        d.ctrlHeld = 0;
    }
    t.currentTool = Tool::Idle;

    const int32_t target = map.booleanTargetSector;
    const bool hasTarget = isSector(map, target);
    FeedMode mode = FeedMode::NewSector;
    bool reversed = false;
    const bool combine = t.booleanMode != BooleanMode::None && hasTarget;
    if (combine) {
        t.booleanPending = 1;
    } else if (hasTarget) {
        mode = FeedMode::FurtherLoop;
        reversed =
            pointInSectorOrOnEdge(map, o.overlayPoints[1].x, o.overlayPoints[1].y, target) != 0;
    }
    DrawingToolFeed feed(scene, edit);
    feed.startLoop(mode, hasTarget ? target : -1, false);
    bool complete = true;
    for (size_t k = 0; k < listed.size() && complete; ++k) {
        const OverlayPoint& q = o.overlayPoints[listed[reversed ? listed.size() - 1 - k : k]];
        complete = feed.pressPoint(q.x, q.y);
    }
    const bool closable =
        t.currentTool == Tool::DrawPolygon && scene.drawVertices.toolPointCount > 2;
    const bool made = complete && feed.closeLoop();
    // The feed's presses set the boolean-target mode aside: the operation the shape was drawn
    // for runs now, inside this edit; a rip it refuses takes the shape with it.
    const bool kept = made && (!combine || runBooleanOnNewShape(scene, edit));
    if (!kept) t.currentTool = Tool::Idle;
    press.finish(kept);
    if (kept) return OutlineBuild::Made;
    return complete && !closable && !made ? OutlineBuild::NotMade : OutlineBuild::Refused;
}

void pressOutlineTool(const DrawingScene& scene, Tool tool) {
    DrawVertexList& list = scene.drawVertices;
    if (list.toolPointCount < pointsBeforeBuilding(tool)) {
        placeHitPoint(scene.drawVertices, scene.hover, scene.doc.events());
        return;
    }
    const OverlayLists& o = scene.overlays;
    const ToolState& t = scene.tool;
    const std::vector<int32_t> listed =
        outlineIndices(tool, o.overlayPointCount, t.toolDetail, t.toolSecDetail, false);
    const bool ready = !listed.empty() && o.toolPreviewDegenerate == 0;
    const IntPoint strokeEnd =
        o.overlayPointCount > 1 ? IntPoint{o.overlayPoints[1].x, o.overlayPoints[1].y} : IntPoint{};
    bool refused = false;
    if (ready) {
        refused = buildOutline(scene, tool, listed) == OutlineBuild::Refused;
        // Armed again for the next shape; a stroke goes on from where this one ended.
        armTool(scene.tool, scene.app, tool, 32);
        list.toolPointCount = 0;
        if (tool == Tool::Stroke) {
            list.toolPointsX[0] = strokeEnd.x;
            list.toolPointsY[0] = strokeEnd.y;
            list.toolPointCount = 1;
        }
    }
    // A refusal says why; otherwise the press reports that the tool is done with it.
    if (!refused) scene.doc.events().statusMessage(kMsgDrawingFinished);
}

}  // namespace

void pressShapeTool(Editor& ed) {
    pressOutlineTool(drawingSceneOf(ed), ed.tool.currentTool);
}

void startShapeTool(const ToolStart& s) {
    s.drawVertices.toolPointCount = 0;
    s.chrome.toolbarChanged();
    s.app.redrawRequest = std::max(s.app.redrawRequest, 1);
}

void stepCurveShapeSteps(Editor& ed, bool minus) {
    ToolState& t = ed.tool;
    if (minus && t.toolSecDetail < 2) return;
    t.toolSecDetail = steppedToolValue(t.toolSecDetail, minus ? -1 : 1);
    ed.doc.events().statusMessage(kMsgCurveSteps, {std::to_string(t.toolSecDetail)});
}

void stepStrokeWidth(Editor& ed, bool minus) {
    // The width grows faster the longer the key is held.
    const int32_t a = minus ? vk::Minus : vk::Equals;
    const int32_t b = minus ? vk::PadMinus : vk::PadPlus;
    const int32_t step = std::max(repeatStep(ed.input, a), repeatStep(ed.input, b));
    ToolState& t = ed.tool;
    t.lineWidth = minus ? std::max(steppedToolValue(t.lineWidth, -step), 2)
                        : steppedToolValue(t.lineWidth, step);
    ed.doc.events().statusMessage(kMsgStrokeWidth, {std::to_string(t.lineWidth)});
}

}  // namespace korvel
