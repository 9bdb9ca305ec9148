// The static panel of the current page, drawn into the background when the page changes.
#pragma once

namespace korvel {

struct Editor;

// Paints the current page's static panel into the background, then the faces of its widgets.
// Entering a page starts the work its panel shows: the subject of the record editor, the report
// computations, the drive inventory, the spark picture, the 3D data, the help topic and the
// script text.
void drawModePanel(Editor& ed);

}  // namespace korvel
