/*
 * Builds the default hook table: each hook is a lambda that forwards to one map operation, taking
 * the tile store, settings and scratch buffer it needs from the editor. Hooks that receive a
 * MapEdit work on the caller's open edit. The wall alignment adds a callback for each aligned wall
 * only on the 3D page. The join opens its own snapshot edit instead of using one passed in.
 */
#include "commands/OperationHooks.h"

#include "editor/Editor.h"
#include "commands/AttributePaste.h"
#include "commands/Refresh3d.h"
#include "editing/DrawingTool.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorTileShift.h"
#include "geometry/SkyAndSpriteTools.h"
#include "geometry/TextureAlignment.h"
#include "map/MapEdit.h"
#include "pages/SparksToy.h"
#include "ui/ScreenEffects.h"

namespace korvel {

OperationHooks defaultOperationHooks() {
    OperationHooks h;
    h.shiftSectorTile = [](Editor& ed, MapEdit& edit, int32_t s, int32_t c, int32_t dx,
                           int32_t dy) { shiftSectorTile(edit.map(), ed.tiles, s, c, dx, dy); };
    h.alignWallTexture = [](Editor& ed, MapEdit& edit, int32_t w) {
        TextureWalk walk{ed.tiles, ed.pages.scriptEditor.pointBuffer1,
                         ed.settings.autoWallSquare != 0, nullptr};
        // Only on the 3D page is each aligned wall refreshed in the view; on any other page the
        // walk keeps the null callback it was built with.
        if (ed.app.currentPage == Page::View3D)
            walk.wallAligned = [&ed](int32_t aligned) { refresh3dWall(ed, aligned); };
        alignWallTexture(edit.map(), walk, w);
    };
    h.alignSprite = [](Editor&, MapEdit& edit, int32_t k) { return alignSprite(edit.map(), k); };
    h.pasteWallAttributes = [](Editor& ed, MapEdit& edit, int32_t w) {
        pasteWallAttributes(ed, edit, w);
    };
    h.pasteMaskedWallAttributes = [](Editor& ed, MapEdit& edit, int32_t w) {
        pasteMaskedWallAttributes(ed, edit, w);
    };
    h.joinSelectedSectors = [](Editor& ed) {
        // The join has no caller's edit, so it opens a snapshot edit and feeds drawing-tool
        // updates through it.
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        DrawingToolFeed feed(ed, edit);
        // The cue plays only when finish returns true for the join's result.
        if (edit.finish(joinSelectedSectors(edit.map(), edit.events(), feed)))
            ed.doc.events().playCue("command");
    };
    h.initSparks = [](Editor& ed) { initSparks(ed); };
    return h;
}

}  // namespace korvel
