// What a rip says it did in the status line. Whether the rip runs from a selected sector or from a
// shape just drawn, one wording serves both: how many sectors the cutter cut, or that it cut none
// and was only removed (or, with a target, the number the target took); or, first, what it left
// standing outside all sectors, and then how many parts could not keep their room's slope.
#pragma once

#include <cstdint>
#include <vector>

#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// What a rip does that the map does not show at once, taken before it runs: the cutter goes, and
// whatever stood in it where no other sector lies is left outside all sectors (kept in sector 0,
// which the map check then lists); what stood in the sectors it cuts their parts must hold
// again; and a target it does not overlap still moves to the newest number.
struct RipWitness {
    int32_t cutter = -1;           // as the user knows it: its number before the rip
    int32_t target = -1;           // the rip's target, by its number before the rip; -1 none
    int32_t cut = 0;               // the sectors it overlaps, each cut in two
    std::vector<int32_t> sprites;  // the sprites standing in it or in the sectors it cuts
    bool start = false;            // whether the start stands in it
};

// Sector `cutter` of the map, about to be ripped out of every shown sector it overlaps.
RipWitness witnessSectorRip(const MapStore& map, int32_t cutter);

// A shape just drawn, the newest sector, about to be ripped out of sector `target` alone or, when
// target is no sector, out of every shown sector it overlaps. What stands in the shape alone was
// in no sector before it was drawn and is not watched.
RipWitness witnessDrawnRip(const MapStore& map, int32_t shape, int32_t target);

// The status line after the rip the witness saw, read from the map the rip left, and given how
// many parts could not keep their room's slope (what the rip itself counted): first what it left
// outside all sectors, then those parts, then what it cut.
MessageRef ripReport(const MapStore& map, const RipWitness& witness, int32_t partsOffSlope = 0);

}  // namespace korvel
