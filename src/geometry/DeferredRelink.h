// Link repair of marked walls for a pass that removes many of them (a damaged merged file whose
// walls have no length): removed walls, sectors and sprites stay where they are until the pass
// ends, so no removal moves the rest of the map or renumbers every stored index.
#pragma once

#include <cstdint>
#include <optional>

#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// Goes on with the wall-by-wall pass of relinkMarkedWalls (walls marked with `bit`, compared by
// `extra` unless ignoreExtra) from the first marked wall at or above `from`, with the same
// result, map content and events, as long as the sectors' wall ranges follow one another
// without overlap. Returns where the wall-by-wall pass has to take over (map.wallCount once
// every marked wall is done), or nothing when the map's ranges do not allow it and the map is
// as it was.
std::optional<int32_t> relinkMarkedWallsDeferred(MapStore& map, MapEvents& events, int32_t from,
                                                 uint8_t bit, bool ignoreExtra);

}  // namespace korvel
