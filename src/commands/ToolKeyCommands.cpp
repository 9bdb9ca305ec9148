/*
 * Implements the tool keys that need the commands. Stroking the boolean target sector's outline
 * replays one Stroke press per wall through hitSpace, inside a single muted snapshot edit with a
 * progress count. The other two keys route to dropLastPoint, cancelAction and
 * stepSideViewToNextWall.
 */
#include "commands/ToolKeyCommands.h"

#include <algorithm>
#include <vector>

#include "base/MessageNumbers.h"
#include "commands/CommandTargets.h"
#include "commands/PageCommands.h"
#include "commands/PrimaryAction.h"
#include "commands/SlopeAngleCommands.h"
#include "editing/ToolPreviews.h"
#include "editing/ToolTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/ShapeTools.h"
#include "editing/tools/ToolKeys.h"
#include "editing/tools/WallCurveTools.h"
#include "editor/Editor.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "platform/VirtualKeys.h"

namespace korvel {

// The walls are listed before the first stroke, since each stroke changes the walls.
void strokeSectorOutline(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // If the target is not a valid sector, or none of its walls has a valid point2, the function
    // returns before any commit.
    const int32_t s = map.booleanTargetSector;
    if (!isSector(map, s)) return;
    struct Segment {
        int32_t x1, y1, x2, y2;
    };
    std::vector<Segment> segments;
    const SectorRecord& r = map.sectors[size_t(s)];
    const int32_t end = std::min<int32_t>(int32_t(r.wallptr) + r.wallnum, map.wallCount);
    for (int32_t w = std::max<int32_t>(r.wallptr, 0); w < end; ++w) {
        const int32_t next = map.walls[size_t(w)].point2;
        if (!isWall(map, next)) continue;
        segments.push_back({map.walls[size_t(w)].x, map.walls[size_t(w)].y,
                            map.walls[size_t(next)].x, map.walls[size_t(next)].y});
    }
    if (segments.empty()) return;

    ToolState& t = ed.tool;
    // In intersect mode, the sector selection is cleared, the target reset to -2 and the mode set
    // to Join before the strokes run.
    if (t.booleanMode == BooleanMode::Intersect) {
        deselectSectors(map);
        map.booleanTargetSector = -2;
        t.booleanMode = BooleanMode::Join;
    }
    {
        MuteBracket mute(ed.sound, ed.settings);
        MapEvents& events = edit.events();
        events.progressBegin(int32_t(segments.size()));
        for (const Segment& g : segments) {
            // The tool is set to Stroke again for every segment. Each segment is fed as one start
            // point plus the hover point, then previewed and pressed through hitSpace.
            t.currentTool = Tool::Stroke;
            ed.drawVertices.toolPointCount = 0;
            appendToolPoint(ed.drawVertices, g.x1, g.y1);
            ed.hover.hitPointX = g.x2;
            ed.hover.hitPointY = g.y2;
            buildToolPreview(previewSceneOf(ed));
            hitSpace(ed);
            events.progressStep();
        }
        events.progressEnd();
        putToolAway(ed.tool, ed.app);
    }
    // The cue plays only when commit returns true.
    edit.setCaption(kMsgStrokeCaption);
    if (edit.commit()) cueCommand(ed.app, ed.settings);
}

void dropLastPointOrGiveUp(Editor& ed) {
    if (!dropLastPoint(ed)) cancelAction(ed);
}

void bendWallTheOtherWay(Editor& ed) {
    // toolAltMode flips between 0 and 1.
    ed.tool.toolAltMode = uint8_t(1 - ed.tool.toolAltMode);
    stepSideViewToNextWall(ed);
}

}  // namespace korvel
