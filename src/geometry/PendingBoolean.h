// The boolean operation a shape drawn in the boolean-target mode asks for, run on the shape once
// shape completion has made it.
#pragma once

#include <cstdint>

#include "geometry/SectorBooleans.h"
#include "geometry/ShapeFeed.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// What became of the boolean target after a shape drawn in the boolean-target mode.
enum class BooleanOutcome {
    TargetSet,         // the result, or the first shape, is the selected target
    RippedEverything,  // a rip without target cut the shape out of every sector
    RipRefused,        // the rip changed nothing (the status line says why): the shape must go too
};

// The pending boolean operation on the shape just made (the newest sector) and the target
// (booleanTargetSector; outside the sectors it counts as none). The result, or with no target
// the shape itself, becomes the selected target. The status line says what the operation did:
// sectors joined, the target reshaped, or what the rip cut (as the rip of a selected sector
// words it); an empty result or a refusal says so itself.
BooleanOutcome runPendingBoolean(MapStore& map, MapEvents& events, ShapeFeed& feed,
                                 BooleanMode mode, bool ripCutsAll);

}  // namespace korvel
