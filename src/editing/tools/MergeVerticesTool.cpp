/*
 * Merges vertices in one snapshot edit. With a selection it binds every wall's vertex, last wall
 * first; otherwise it binds only the hovered vertex if that is a wall. With neither it returns
 * without a sound.
 */
#include "editing/tools/MergeVerticesTool.h"

#include "editor/Editor.h"
#include "editor/Sound.h"
#include "geometry/TransformTools.h"
#include "map/MapEdit.h"

namespace korvel {

void pressMergeVerticesTool(Editor& ed) {
    const MapStore& shown = ed.doc.map();
    if (shown.selectedVertexCount > 0) {
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        MapStore& map = edit.map();
        for (int32_t w = map.wallCount - 1; w >= 0; --w) {
            // Merging takes away walls that lost their length.
            if (w >= map.wallCount) w = map.wallCount - 1;
            if (w < 0) break;
            bindVertex(map, edit.events(), w, 4.0);
        }
        edit.commit();
    } else if (isWall(shown, ed.hover.hoveredVertex)) {
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        bindVertex(edit.map(), edit.events(), ed.hover.hoveredVertex, 4.0);
        edit.commit();
    } else {
        return;
    }
    playSound(ed.app, ed.settings, "command");
}

}  // namespace korvel
