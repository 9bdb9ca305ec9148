// What the edit bracket checks when a command commits: which sectors the change touched, and
// whether it left any of them with more faults of some kind than the same sectors had before.
// A map that was already damaged stays editable: only faults the change added count, and of the
// geometry warnings only those the command made itself, not those it copied or carried along.
#pragma once

#include <cstdint>
#include <span>

#include "base/Mainm.h"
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

// What a command puts into the map whose faults are not its own.
struct CarriedFaults {
    // Records it copies in: a clipboard, a map file merged in, copies of the map's own sectors.
    // Their faults count as faults the map had before.
    std::span<const RecordsView> records;
    // Where a transform could not keep a thin wall thin after rounding: the geometry warnings of
    // walls that start or end at one of these points are those their source had.
    std::span<const IntPoint> thinWallTips;
};

// The sectors whose walls, range or links differ between the two maps are found from the longest
// stretches of sectors and walls that stay the same at the start and (renumbered) at the end of
// the lists, with the sectors on the other side of every changed wall; only those are searched.
EditVerdict judgeEdit(const MapContent& before, const MapContent& after,
                      const CarriedFaults& carried);
// With `carried` (when given) the records the command copies in.
EditVerdict judgeEdit(const MapContent& before, const MapContent& after,
                      const RecordsView* carried = nullptr);

// The numbered message that names a fault in the map check's words.
int32_t sectorFaultMessage(SectorFault fault);

}  // namespace korvel
