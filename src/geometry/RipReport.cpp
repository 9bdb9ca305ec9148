#include "geometry/RipReport.h"

#include <string>

#include "base/MessageNumbers.h"
#include "map/GeometryQueries.h"
#include "map/SectorOverlap.h"

namespace korvel {

namespace {

// Hidden and filtered sectors are passed over by the rip of every sector.
int32_t shownOverlapping(const MapStore& map, int32_t cutter) {
    int32_t cut = 0;
    for (const int32_t t : sectorsOverlapping(map, cutter))
        if (map.sectorIgnored[t] == uint8_t(HiddenState::Shown)) ++cut;
    return cut;
}

// After the rip every sprite and the start name the sector they stand in, if any does: one
// outside its sector stands in none.
bool inNoSector(const MapStore& map, int32_t x, int32_t y, int32_t sector) {
    return !isSector(map, sector) || pointInSectorOrOnEdge(map, x, y, sector) == 0;
}

}  // namespace

RipWitness witnessSectorRip(const MapStore& map, int32_t cutter) {
    RipWitness w;
    w.cutter = cutter;
    w.cut = shownOverlapping(map, cutter);
    for (int32_t k = 0; k < storedSprites(map); ++k)
        if (pointInSectorOrOnEdge(map, map.sprites[k].x, map.sprites[k].y, cutter) != 0)
            w.sprites.push_back(k);
    w.start = pointInSectorOrOnEdge(map, map.startX, map.startY, cutter) != 0;
    return w;
}

RipWitness witnessDrawnRip(const MapStore& map, int32_t shape, int32_t target) {
    RipWitness w;
    w.cutter = shape;
    if (!isSector(map, target)) {
        w.cut = shownOverlapping(map, shape);
        return w;
    }
    for (const int32_t t : sectorsOverlapping(map, shape))
        if (t == target) w.cut = 1;
    return w;
}

MessageRef ripReport(const MapStore& map, const RipWitness& w) {
    int32_t lost = 0;
    for (const int32_t k : w.sprites) {
        if (k < 0 || k >= storedSprites(map)) continue;
        const SpriteRecord& sp = map.sprites[k];
        lost += inNoSector(map, sp.x, sp.y, sp.sectnum) ? 1 : 0;
    }
    const bool start = w.start && inNoSector(map, map.startX, map.startY, map.startSector);
    if (start && lost > 0) return {kMsgRipLeftStartAndSprites, {std::to_string(lost)}, lost};
    if (lost > 0) return {kMsgRipLeftSprites, {std::to_string(lost)}, lost};
    if (start) return {kMsgRipLeftStart, {}};
    if (w.cut == 0) return {kMsgRippedNothing, {std::to_string(w.cutter)}};
    return {kMsgRippedOutOf, {std::to_string(w.cutter), std::to_string(w.cut)}, w.cut};
}

}  // namespace korvel
