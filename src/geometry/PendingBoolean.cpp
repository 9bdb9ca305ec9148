#include "geometry/PendingBoolean.h"

#include <vector>

#include "base/MessageNumbers.h"
#include "geometry/PathContacts.h"
#include "geometry/RipReport.h"
#include "geometry/SectorRips.h"
#include "map/ProgressScope.h"
#include "map/Selection.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

void selectNewestAsTarget(MapStore& map) {
    deselectSectors(map);
    map.booleanTargetSector = map.sectorCount - 1;
    if (map.booleanTargetSector >= 0) {
        map.sectorSelected[map.booleanTargetSector] = 1;
        map.selectedSectorCount = 1;
    }
}

// Whether the outer loop of sector s meets itself anywhere but where one wall leads into the
// next: a corner passed twice, or a corner on another wall. The rip's parts could not follow
// such an outline.
bool outlineTouchesItself(const MapStore& map, int32_t s) {
    const int32_t first = map.sectors[s].wallptr, n = map.sectors[s].wallnum;
    std::vector<IntPoint> corners;
    for (int32_t w = first, k = 0; isWall(map, w) && k < n; w = map.walls[w].point2, ++k) {
        corners.push_back(wallStart(map, w));
        if (map.walls[w].point2 == first) break;
    }
    if (corners.size() < 3) return false;
    corners.push_back(corners.front());
    return pathMeetsItself(corners, true);
}

}  // namespace

BooleanOutcome runPendingBoolean(MapStore& map, MapEvents& events, ShapeFeed& feed,
                                 BooleanMode mode, bool ripCutsAll) {
    const int32_t last = map.sectorCount - 1;
    const int32_t target = map.booleanTargetSector;
    // The shape's own "New sector made" would be the last word: the status line says instead
    // what became of the target. An empty result or a refusal has said so already.
    const auto say = [&](const MessageRef& what) {
        events.statusMessage(what.number, what.args, what.count);
    };
    // With a target or without, no rip's parts could follow a shape that meets itself.
    if (mode == BooleanMode::Rip && outlineTouchesItself(map, last)) {
        events.statusMessage(kMsgRipShapeTouchesItself);
        return BooleanOutcome::RipRefused;
    }
    if (isSector(map, target) && target != last) {
        switch (mode) {
            case BooleanMode::Intersect:
                if (intersectSectors(map, events, feed, target, last))
                    events.statusMessage(kMsgSectorReshaped);
                break;
            case BooleanMode::Join:
                if (joinSectors(map, events, feed, target, last))
                    events.statusMessage(kMsgSectorsJoined);
                break;
            case BooleanMode::Subtract:
                if (target <= last ? subtractSectorsAB(map, events, feed, target, last)
                                   : subtractSectorsBA(map, events, feed, target, last))
                    events.statusMessage(kMsgSectorReshaped);
                break;
            case BooleanMode::Rip: {
                const RipWitness witness = witnessDrawnRip(map, last, target);
                if (ripCutsAll) {
                    ProgressScope progress(events, last - 1);
                    for (int32_t s = 0; s < last; ++s) {
                        if (s == target) continue;
                        insertCrossingVertices(map, events, s, last, 1);
                        progress.step();
                    }
                }
                int32_t offSlope = 0;
                if (!ripSectors(map, events, feed, target, last, &offSlope))
                    return BooleanOutcome::RipRefused;
                say(ripReport(map, witness, offSlope));
                break;
            }
            case BooleanMode::None:
                break;
        }
        selectNewestAsTarget(map);
        return BooleanOutcome::TargetSet;
    }
    if (mode == BooleanMode::Rip) {
        map.booleanTargetSector = -2;
        const RipWitness witness = witnessDrawnRip(map, last, -1);
        int32_t offSlope = 0;
        if (!multiSectorRip(map, events, feed, -1, &offSlope)) return BooleanOutcome::RipRefused;
        say(ripReport(map, witness, offSlope));
        return BooleanOutcome::RippedEverything;
    }
    selectNewestAsTarget(map);
    return BooleanOutcome::TargetSet;
}

}  // namespace korvel
