// The plan and side pages' painters: each paints the map view of the editor's stored view, with
// the editing around it, then the help popup over it.
#pragma once

#include <cstdint>

#include "views/PlanFrame.h"

namespace korvel {

struct Editor;

// What the plan-view painters get of the editor in this frame, with its stored view.
PlanFrame planFrameOf(Editor& ed);

// The textured fill needs the tiles: they load in the frame that first shows it, before the
// plan is painted (whatever turned the fill on: the menu, a demo, the settings at start-up).
void loadTilesForTexturedFill(Editor& ed);

// The plan page's painter: the frame of the editor's stored view, prepared and painted.
void draw2DView(Editor& ed, int32_t frameNumber);

// The side page's painter: the frame of the editor's stored view, painted, then the help popup.
void drawSideView(Editor& ed, int32_t frameNumber);

// The two painters as the page table names them, in the frame the loop is painting.
void drawPlanViewPage(Editor& ed);
void drawSideViewPage(Editor& ed);

}  // namespace korvel
