// The drive list page: the letters of the machine's drives, the one the file browser's folder
// lies on lit, to move the browser to another drive's root. Its state is the file browser's.
#pragma once

#include <cstdint>

#include "editor/Page.h"
#include "editor/Pages.h"

namespace korvel {

struct Editor;
struct PanelContext;

// Painter of the page: a box per letter, coloured by the drive's state and the cursor.
void drawDrivePickerPage(Editor& ed);

// The panel, which takes the inventory of the drives.
void drivePickerPanel(Editor& ed, const PanelContext& pc);

// Moves the drive cursor to the next present drive in the direction (+1 towards Z, -1 towards
// A); stays when there is none.
void stepDriveCursor(FileBrowserState& browser, int32_t direction);

// Left and right move the drive cursor.
void drivePickerArrows(Editor& ed, Arrow a);

// Enter: the drive's folder into the browser, and back to it.
void drivePickerConfirm(Editor& ed);

}  // namespace korvel
