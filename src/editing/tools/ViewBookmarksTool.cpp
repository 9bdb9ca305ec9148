/*
 * A press puts the saved-views tool away with a status message and the command sound; cancelling
 * clears bookmarkTool.
 */
#include "editing/tools/ViewBookmarksTool.h"

#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "editor/Sound.h"

namespace korvel {

void pressViewBookmarksTool(Editor& ed) {
    putToolAway(ed.tool, ed.app);
    ed.doc.events().statusMessage(1195, {}, 0);
    playSound(ed.app, ed.settings, "command");
}

void cancelViewBookmarks(Editor& ed) {
    ed.bookmarks.bookmarkTool = 0;
}

}  // namespace korvel
