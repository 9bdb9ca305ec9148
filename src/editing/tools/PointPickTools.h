// The point pickers of the array and wall lighting pages: armed from the page's pick button,
// the tool shows a line from the page's point to the hit point, and a press goes back to the page
// with the hit point as its array centre or light point.
#pragma once

namespace korvel {

struct Editor;

// The page's pick button: the page closes and the picker starts from its centre or light.
void startArrayCentrePick(Editor& ed);
void startLightPointPick(Editor& ed);
void pressPickArrayCentreTool(Editor& ed);
void pressPickLightPointTool(Editor& ed);

}  // namespace korvel
