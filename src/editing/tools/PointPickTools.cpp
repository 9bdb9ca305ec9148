/*
 * Links the array and wall lighting pages to point-picking tools. A start call arms the picker,
 * closes the page, and seeds the draw list with the page's current point so the preview line
 * begins there. The press makes the page current again, puts the tool away, and writes the hit
 * point into that page's fields.
 */
#include "editing/tools/PointPickTools.h"

#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "map/GeometryQueries.h"

namespace korvel {

namespace {

// Tools that only pick a point for a page: the page opens with the point.
void pickPointForPage(AppState& app, ToolState& tool, const HoverState& hover,
                      const Settings& settings, Page page, int32_t& x, int32_t& y) {
    app.currentPage = page;
    putToolAway(tool, app);
    // x and y refer to the page's own fields, so the pick lands directly in the page's state.
    x = hover.hitPointX;
    y = hover.hitPointY;
    playSound(app, settings, "command");
}

// The picker starts with the line from the page's point.
void startPick(Editor& ed, Tool picker, IntPoint from) {
    armTool(ed.tool, ed.app, picker);
    popPage(ed.app);
    DrawVertexList& pts = ed.drawVertices;
    pts.toolPointsX[0] = from.x;
    pts.toolPointsY[0] = from.y;
    // A count of 1 marks the seeded point as the tool's first point, the fixed end of the line.
    pts.toolPointCount = 1;
}

}  // namespace

void startArrayCentrePick(Editor& ed) {
    // The array centre pick starts at the 2D centre of the selected sprites.
    startPick(ed, Tool::PickArrayCentre, selectedSpritesCenter2D(ed.doc.map()));
}

void startLightPointPick(Editor& ed) {
    startPick(ed, Tool::PickLightPoint,
              {ed.pages.wallLighting.lightX, ed.pages.wallLighting.lightY});
}

void pressPickArrayCentreTool(Editor& ed) {
    pickPointForPage(ed.app, ed.tool, ed.hover, ed.settings, Page::ArrayTool,
                     ed.pages.arrayTool.arrayCenterX, ed.pages.arrayTool.arrayCenterY);
}
void pressPickLightPointTool(Editor& ed) {
    pickPointForPage(ed.app, ed.tool, ed.hover, ed.settings, Page::WallLighting,
                     ed.pages.wallLighting.lightX, ed.pages.wallLighting.lightY);
}
}  // namespace korvel
