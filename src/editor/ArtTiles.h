// The game's art tiles read into the editor, from the program folder's tile files and the archive
// the settings name; start-up loads them when asked to, a page that shows textures when it must.
#pragma once

namespace korvel {

struct Editor;

void loadArtTiles(Editor& ed);

}  // namespace korvel
