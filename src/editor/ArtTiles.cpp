#include "editor/ArtTiles.h"

#include "editor/Editor.h"
#include "resources/TileStore.h"

namespace korvel {

void loadArtTiles(Editor& ed) {
    loadArtTiles(ed.tiles, ed.app.grpPath, ed.app.platform->programFolder(),
                 ed.app.platform->fileSystem(), ed.doc.events());
}

}  // namespace korvel
