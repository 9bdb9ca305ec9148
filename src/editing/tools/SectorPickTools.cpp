#include "editing/tools/SectorPickTools.h"

#include <algorithm>

#include "base/MessageNumbers.h"
#include "editing/ToolStart.h"
#include "editing/ToolTable.h"
#include "editing/tools/DrawingTool.h"
#include "editor/Editor.h"
#include "geometry/SectorBooleans.h"
#include "map/MapEdit.h"

namespace korvel {

namespace {

// The operation on (target, hovered) inside the pick's edit; false when it refused.
using PairOperation = bool (*)(const DrawingScene&, BootLogState&, MapEdit&, int32_t target,
                               int32_t hovered);

struct TwoPick {
    Tool tool;
    int32_t startMessage;
    int32_t successMessage;
    PairOperation run;
    int32_t caption;  // names the operation when its change is undone
};

// An empty result still takes the operands away: only a refusal leaves the map as it was.
bool runBoolean(const DrawingScene& scene, MapEdit& edit, BooleanKind kind, int32_t a, int32_t b) {
    DrawingToolFeed feed(scene, edit);
    return combineSectors(edit.map(), edit.events(), feed, kind, a, b) != BooleanResult::Refused;
}

bool runIntersect(const DrawingScene& scene, BootLogState&, MapEdit& edit, int32_t a, int32_t b) {
    return runBoolean(scene, edit, BooleanKind::Intersect, a, b);
}

bool runJoin(const DrawingScene& scene, BootLogState& bootLog, MapEdit& edit, int32_t a,
             int32_t b) {
    bootLog.progressShown = 0;
    return runBoolean(scene, edit, BooleanKind::Join, a, b);
}

// The higher-numbered sector is cut out of the lower-numbered one, whichever was picked first;
// the result keeps the lower one's look.
bool runSubtract(const DrawingScene& scene, BootLogState&, MapEdit& edit, int32_t target,
                 int32_t hovered) {
    return runBoolean(scene, edit, BooleanKind::SubtractAB, std::min(target, hovered),
                      std::max(target, hovered));
}

constexpr TwoPick kPicks[] = {
    {Tool::IntersectSectors, 89, 90, runIntersect, kMsgIntersectCaption},
    {Tool::JoinSectors, 91, 92, runJoin, kMsgJoinCaption},
    {Tool::SubtractSectors, 153, 154, runSubtract, kMsgSubtractCaption},
};

void cue(const Editor& ed) {
    playSound(ed.app, ed.settings, "command");
}

}  // namespace

void pickSectors(Editor& ed, SectorPick which) {
    const TwoPick& pick = kPicks[size_t(which)];
    const DrawingScene scene = drawingSceneOf(ed);
    ToolState& t = ed.tool;
    const int32_t hovered =
        isSector(ed.doc.map(), ed.hover.hoveredSector) ? ed.hover.hoveredSector : -1;
    if (t.currentTool == Tool::Idle) {
        if (hovered < 0) return;
        armTool(t, ed.app, pick.tool);
        t.toolTargetSector = hovered;
        ed.doc.events().statusMessage(pick.startMessage);
        cue(ed);
        return;
    }
    if (t.currentTool != pick.tool) return;
    if (t.toolTargetSector < 0) {
        if (hovered >= 0) t.toolTargetSector = hovered;
        return;
    }
    const int32_t target = t.toolTargetSector;
    putToolAway(t, ed.app);
    // A target that is no longer a sector, or the target picked again, only ends the tool.
    if (!isSector(ed.doc.map(), target) || hovered < 0 || hovered == target) return;
    {
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        edit.setCaption(pick.caption);
        if (!edit.finish(pick.run(scene, ed.bootLogState, edit, target, hovered))) {
            putToolAway(t, ed.app);
            return;
        }
    }
    if (t.currentTool != Tool::Idle)
        t.currentTool = Tool::Idle;
    else
        ed.doc.events().statusMessage(pick.successMessage);
    cue(ed);
}

void startSectorPick(const ToolStart& s) {
    s.tool.toolTargetSector = -1;
}

}  // namespace korvel
