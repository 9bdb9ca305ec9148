// Rooms over rooms: maps whose upper storey stands on the very points of the lower one, so that
// a wall finds more than one wall to link with wherever the storeys meet, and a damaged one of
// them. For the tests of link repair after edits that turn many sectors at once.
#pragma once

#include <cstdint>

#include "map/MapStore.h"
#include "support/MapBuilder.h"
#include "support/RealShapedMaps.h"

namespace korvel::test {

// The storey of a two-storey map: its first sector, and its rooms, row after row from there.
struct Storey {
    int32_t first = 0, rooms = 0;
};
struct TwoStoreys {
    Storey lower, upper;
};

// Two storeys of the real-shaped rooms of `seed`, cols x rows each, the upper one over the lower
// on the same points; each storey's neighbours are linked with each other, as a mapper's rooms
// over rooms are.
inline TwoStoreys buildTwoStoreys(MapStore& map, int32_t cols, int32_t rows, uint32_t seed) {
    TwoStoreys out;
    out.lower = {map.sectorCount, buildRealShapedMap(map, cols, rows, seed).rooms};
    out.upper.first = map.sectorCount;
    out.upper.rooms = buildRealShapedMap(map, cols, rows, seed).rooms;
    for (int32_t s = out.upper.first; s < map.sectorCount; ++s) {
        map.sectors[s].floorz -= 65536;
        map.sectors[s].ceilingz -= 65536;
    }
    updateWallSectnums(map);
    return out;
}

// Two storeys of 3 x 2 plain rooms of 1024 units, damaged as files from other editors are: in
// each storey a room whose side has a wall without length, a wall of the lower storey naming a
// wall of the upper one that does not name it back, two walls far apart naming each other, and a
// hidden wall that another could link with.
inline TwoStoreys buildDamagedStoreys(MapStore& map) {
    MapBuilder b(map);
    TwoStoreys out;
    for (Storey* storey : {&out.lower, &out.upper}) {
        storey->first = map.sectorCount;
        for (int32_t r = 0; r < 2; ++r)
            for (int32_t c = 0; c < 3; ++c) {
                const int32_t x = c * 1024, y = r * 1024;
                if (r == 0 && c == 1)
                    b.addSector({{x, y}, {x + 512, y}, {x + 512, y}, {x + 1024, y},
                                 {x + 1024, y + 1024}, {x, y + 1024}});
                else
                    b.addRoom(x, y, x + 1024, y + 1024);
            }
        storey->rooms = 6;
        b.link();
    }
    const auto wallOf = [&](int32_t s, int32_t k) { return map.sectors[s].wallptr + k; };
    // One way, from the lower storey's first room into the upper storey's last.
    map.walls[wallOf(out.lower.first, 0)].nextwall = int16_t(wallOf(out.upper.first + 5, 1));
    map.walls[wallOf(out.lower.first, 0)].nextsector = int16_t(out.upper.first + 5);
    // Both ways, between walls that do not meet.
    const int32_t a = wallOf(out.lower.first + 5, 2), c = wallOf(out.upper.first + 3, 3);
    map.walls[a].nextwall = int16_t(c);
    map.walls[a].nextsector = int16_t(out.upper.first + 3);
    map.walls[c].nextwall = int16_t(a);
    map.walls[c].nextsector = int16_t(out.lower.first + 5);
    map.wallIgnored[wallOf(out.upper.first + 4, 3)] = uint8_t(HiddenState::Hidden);
    updateWallSectnums(map);
    return out;
}

}  // namespace korvel::test
