#include "editing/HiddenStates.h"

#include <algorithm>

#include "map/Document.h"
#include "map/MapEdit.h"
#include "map/MapStore.h"
#include "views/Settings.h"

namespace korvel {

namespace {

constexpr uint8_t kShown = uint8_t(HiddenState::Shown);
constexpr uint8_t kFiltered = uint8_t(HiddenState::Filtered);
constexpr uint8_t kHidden = uint8_t(HiddenState::Hidden);

bool outside(int32_t z, const Settings& settings) {
    return z < settings.zRangeLow || z > settings.zRangeHigh;
}

// The state sector s takes: hidden by the user, or shown or filtered out by the height filter;
// -1 when s is no sector of the map.
int32_t sectorStateAfter(const MapStore& map, const Settings& settings, ZRangeMode mode,
                         int32_t s) {
    if (!isSector(map, s)) return -1;
    if (map.sectorIgnored[s] == kHidden) return kHidden;
    const SectorRecord& sec = map.sectors[s];
    const int32_t z = mode == ZRangeMode::ByFloor ? sec.floorz : sec.ceilingz;
    return mode != ZRangeMode::Off && outside(z, settings) ? kFiltered : kShown;
}

// A wall whose own sector or whose sector behind is no sector is judged by the side that is
// one; a wall with neither is shown.
uint8_t wallState(int32_t own, int32_t behind, bool twoSided, ZRangeMode mode) {
    if (!twoSided || behind < 0) behind = own;
    if (own < 0) own = behind;
    if (own < 0) return kShown;
    if (own == kHidden && behind == kHidden) return kHidden;
    if (mode != ZRangeMode::Off && own != kShown && behind != kShown) return kFiltered;
    return kShown;
}

// Hands every state the tables should hold to put(table, index, state) until put answers false
// (every wall past the count is shown besides). False when put stopped it.
template <typename Put>
bool forEachHiddenState(const MapStore& map, const Settings& settings, Put put) {
    const ZRangeMode mode =
        settings.zRangeMode == uint8_t(ZRangeMode::ByFloor)     ? ZRangeMode::ByFloor
        : settings.zRangeMode == uint8_t(ZRangeMode::ByCeiling) ? ZRangeMode::ByCeiling
                                                                : ZRangeMode::Off;
    const auto sectorAfter = [&](int32_t s) { return sectorStateAfter(map, settings, mode, s); };
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (!put(&MapStore::sectorIgnored, s, uint8_t(sectorAfter(s)))) return false;

    for (int32_t w = 0; w < map.wallCount; ++w) {
        const WallRecord& wall = map.walls[w];
        const uint8_t state = wallState(sectorAfter(sectorOfWall(map, w)),
                                        sectorAfter(wall.nextsector), wall.nextsector >= 0, mode);
        if (!put(&MapStore::wallIgnored, w, state)) return false;
    }

    for (int32_t k = 0; k < map.spriteCount; ++k) {
        const SpriteRecord& spr = map.sprites[k];
        uint8_t state = kHidden;
        if (map.spriteIgnored[k] != kHidden)
            state = (mode != ZRangeMode::Off && outside(spr.z, settings)) ||
                            sectorAfter(spr.sectnum) == kHidden
                        ? kFiltered
                        : kShown;
        if (!put(&MapStore::spriteIgnored, k, state)) return false;
    }
    return true;
}

// The walls past the count.
auto unusedWalls(const MapStore& map) {
    return map.wallIgnored.begin() + storedWalls(map);
}

}  // namespace

void updateHiddenStates(MapStore& map, const Settings& settings) {
    std::fill(map.wallIgnored.begin() + storedWalls(map), map.wallIgnored.end(), kShown);
    forEachHiddenState(map, settings, [&](auto table, int32_t i, uint8_t state) {
        (map.*table)[i] = state;
        return true;
    });
}

void updateHiddenStates(Document& doc, const Settings& settings) {
    // Most frames change nothing: the map is only looked at then.
    const MapStore& map = doc.map();
    const bool current = forEachHiddenState(
        map, settings,
        [&](auto table, int32_t i, uint8_t state) { return (map.*table)[i] == state; });
    if (current && std::all_of(unusedWalls(map), map.wallIgnored.end(),
                               [](uint8_t state) { return state == kShown; }))
        return;
    MapEdit marks(doc, EditUndo::MarksOnly);
    updateHiddenStates(marks.map(), settings);
    marks.commit();
}

}  // namespace korvel
