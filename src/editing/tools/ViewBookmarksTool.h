// The tool of the saved views: while it is on, the digits store (with Ctrl) and recall views;
// a press puts it away, and Esc switches the saved views' keys off.
#pragma once

namespace korvel {

struct Editor;

void pressViewBookmarksTool(Editor& ed);
void cancelViewBookmarks(Editor& ed);

}  // namespace korvel
