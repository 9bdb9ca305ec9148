/*
 * Unpacks the editor state into the loader's arguments: archive path, program folder, file system
 * and the document's events.
 */
#include "editor/ArtTiles.h"

#include "editor/AppState.h"
#include "map/Document.h"
#include "resources/TileStore.h"

namespace korvel {

void loadArtTiles(TileStore& tiles, AppState& app, Document& doc) {
    loadArtTiles(tiles, app.grpPath, app.platform->programFolder(), app.platform->fileSystem(),
                 doc.events());
}

}  // namespace korvel
