// The game's art tiles read into the editor, from the program folder's tile files and the archive
// the settings name; start-up loads them when asked to, a page that shows textures when it must.
#pragma once

namespace korvel {

struct AppState;
class Document;
struct TileStore;

// Loading may settle the archive path in app; it reports through the document's events.
void loadArtTiles(TileStore& tiles, AppState& app, Document& doc);

}  // namespace korvel
