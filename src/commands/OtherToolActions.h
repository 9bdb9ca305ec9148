// The primary action's presses of the plan-view tools that finish at a press or pick a point;
// the rows of the tool table name them.
#pragma once

namespace korvel {

struct Editor;

// The first press marks where the start goes; the second places it there, facing the second
// press, in the last shown sector that holds it.
void pressPlaceStartTool(Editor& ed);
// The point pickers: the page opens with the hit point as its array centre or light point.
void pressPickArrayCentreTool(Editor& ed);
void pressPickLightPointTool(Editor& ed);
// Every selected sprite turns to face the hit point.
void pressAimSpritesTool(Editor& ed);
// The affine grid tool ends with its grid as placed.
void pressAffineGridTool(Editor& ed);
// The wall curve and the wall division through the preview's points, and the corners at the
// selected vertices replaced by their fillets: each ends the tool under one snapshot.
void pressCurveWallTool(Editor& ed);
void pressDivideWallTool(Editor& ed);
void pressCurveThroughVerticesTool(Editor& ed);
// The view-bookmark tool ends at the press, before every other state.
void pressViewBookmarksTool(Editor& ed);

}  // namespace korvel
