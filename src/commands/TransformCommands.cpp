/*
 * Applies the flip and upside-down transforms to the map's selection, each inside one snapshot
 * edit that is committed after the transform runs.
 */
#include "commands/TransformCommands.h"

#include <cstdint>

#include "editor/Editor.h"
#include "geometry/TransformTools.h"
#include "map/MapEdit.h"

namespace korvel {

void flipSelection(Document& doc, uint8_t axis) {
    MapEdit edit(doc, EditUndo::Snapshot);
    MapStore& map = edit.map();
    // Selected sectors take precedence over sprites; vertices are flipped only when neither is
    // selected.
    if (map.selectedSectorCount > 0)
        flipSelSectors(map, edit.events(), axis);
    else if (map.selectedSpriteCount > 0)
        flipSelSprites(map, axis);
    else
        flipSelVertices(map, edit.events(), axis);
    edit.commit();
}

void mirrorSelectionByZ(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    mirrorSelByZ(edit.map(), ed.tiles.tileHeights);
    edit.commit();
}

}  // namespace korvel
