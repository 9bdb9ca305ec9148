#include "geometry/RipReport.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/MessageNumbers.h"
#include "geometry/SectorRips.h"
#include "map/GeometryQueries.h"
#include "map/SectorOverlap.h"
#include "map/WallRanges.h"

namespace korvel {

namespace {

// After the rip every sprite and the start name the sector they stand in, if any does: one
// outside its sector stands in none (the map keeps it in sector 0).
bool inNoSector(const MapStore& map, int32_t x, int32_t y, int32_t sector) {
    return !isSector(map, sector) || pointInSectorOrOnEdge(map, x, y, sector) == 0;
}

// The sprites standing in the sectors the rip cuts, which their parts must hold again.
void watchSpritesOf(const MapStore& map, const std::vector<int32_t>& cut, RipWitness& w) {
    std::vector<uint8_t> isCut(size_t(std::max(map.sectorCount, 0)), 0);
    for (const int32_t s : cut) isCut[size_t(s)] = 1;
    for (int32_t k = 0; k < storedSprites(map); ++k) {
        const SpriteRecord& sp = map.sprites[k];
        if (isSector(map, sp.sectnum) && isCut[size_t(sp.sectnum)] &&
            pointInSectorOrOnEdge(map, sp.x, sp.y, sp.sectnum) != 0)
            w.sprites.push_back(k);
    }
}

}  // namespace

RipWitness witnessSectorRip(const MapStore& map, int32_t cutter) {
    RipWitness w;
    w.cutter = cutter;
    const std::vector<int32_t> cut = sectorsRipCuts(map, cutter);
    w.cut = int32_t(cut.size());
    watchSpritesOf(map, cut, w);
    // Only a sprite within the cutter's box can stand in it: the others are not asked.
    WallBox box;
    if (isSector(map, cutter) &&
        !soundAmongRangesInOrder(map.sectors[cutter], map.walls.data(), storedWalls(map), box))
        box = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    for (int32_t k = 0; k < storedSprites(map); ++k) {
        const SpriteRecord& sp = map.sprites[k];
        if (sp.x >= box.minX && sp.x <= box.maxX && sp.y >= box.minY && sp.y <= box.maxY &&
            pointInSectorOrOnEdge(map, sp.x, sp.y, cutter) != 0)
            w.sprites.push_back(k);
    }
    std::sort(w.sprites.begin(), w.sprites.end());
    w.sprites.erase(std::unique(w.sprites.begin(), w.sprites.end()), w.sprites.end());
    w.start = pointInSectorOrOnEdge(map, map.startX, map.startY, cutter) != 0;
    return w;
}

RipWitness witnessDrawnRip(const MapStore& map, int32_t shape, int32_t target) {
    RipWitness w;
    w.cutter = shape;
    w.target = isSector(map, target) ? target : -1;
    std::vector<int32_t> cut;
    if (!isSector(map, target)) {
        cut = sectorsRipCuts(map, shape);
    } else {
        for (const int32_t t : sectorsOverlapping(map, shape))
            if (t == target) cut.push_back(t);
    }
    w.cut = int32_t(cut.size());
    watchSpritesOf(map, cut, w);
    return w;
}

MessageRef ripReport(const MapStore& map, const RipWitness& w, int32_t partsOffSlope) {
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
    // A step at the cut the mapper would otherwise find only by looking.
    if (partsOffSlope > 0)
        return {kMsgRipPartsOffSlope, {std::to_string(partsOffSlope)}, partsOffSlope};
    // The rip with a target gives its result the newest numbers, also when that is the target
    // whole: the target is then the last sector, and the sectors after it come one lower.
    const int32_t last = map.sectorCount - 1;
    if (w.cut == 0 && w.target >= 0 && w.target != last)
        return {kMsgRipTargetRenumbered,
                {std::to_string(w.cutter), std::to_string(w.target), std::to_string(last)}};
    if (w.cut == 0) return {kMsgRippedNothing, {std::to_string(w.cutter)}};
    return {kMsgRippedOutOf, {std::to_string(w.cutter), std::to_string(w.cut)}, w.cut};
}

}  // namespace korvel
