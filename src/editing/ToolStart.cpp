/*
 * Bundles references to the editor's document, app state, settings, tool, placed points and chrome
 * for starting a tool.
 */
#include "editing/ToolStart.h"

#include "editor/Editor.h"

namespace korvel {

ToolStart toolStartOf(Editor& ed) {
    return {ed.doc, ed.app, ed.settings, ed.tool, ed.drawVertices, ed.chrome};
}

}  // namespace korvel
