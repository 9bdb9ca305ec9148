// What the edit bracket checks when a command commits: which sectors the change touched, and
// whether it left any of them with more structural faults of some kind than the same sectors had
// before. A map that was already damaged stays editable: only faults the change added count.
#pragma once

#include <cstdint>

#include "map/MapStore.h"
#include "map/SectorFaults.h"

namespace korvel {

struct EditVerdict {
    bool sound = true;
    // The first fault of the kind the change added, in the map after the change.
    SectorFault fault{};
    int32_t sector = -1;
    int32_t wall = -1, other = -1;
};

// The sectors whose walls, range or links differ between the two maps are found from the longest
// stretches of sectors and walls that stay the same at the start and (renumbered) at the end of
// the lists, with the sectors on the other side of every changed wall; only those are searched.
// Faults of `carried`, the records a command was handed to put into the map (a clipboard, a map
// file merged in), count as faults the map had before.
EditVerdict judgeEdit(const MapContent& before, const MapContent& after,
                      const RecordsView* carried = nullptr);

// The numbered message that names a fault in the map check's words.
int32_t sectorFaultMessage(SectorFault fault);

}  // namespace korvel
