// The start position tool: the first press marks where the player starts, the second places the
// start there, facing the second press, in the last shown sector that holds it.
#pragma once

namespace korvel {

struct Editor;

void pressPlaceStartTool(Editor& ed);

}  // namespace korvel
