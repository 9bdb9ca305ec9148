/*
 * Builds one-sector test rooms whose single wall loop doubles back on itself, as the header
 * describes them, and turns a sector's faults into short text for comparison. Each room builder
 * adds corners through a MapBuilder at an origin and returns the new sector. The row and grid
 * builders space rooms kThinWallRoom apart so that neighbours meet on their one-wall sides, then
 * link the map and set the start. The fixed strings of the *Faults functions are compared with
 * sectorFaultCounts output, so both use the form "kind:count " with a trailing blank, in kNames
 * order. addWallSprites and buildShippedLikeMap change a map whose rooms are already built.
 */
#include "support/ThinWallRooms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "map/GeometryQueries.h"
#include "map/SectorFaults.h"

namespace korvel::test {

// The 18 corners, one per wall, match kThinWallRoomWalls. Each thin wall is a corner that is left
// and then reached again, so its two walls lie on one segment. The four tips, (512, 640), (1024,
// 1450), (640, 1280) and (1024, 1024), give spike:4. The slanted wall from (1536, S) to (640,
// 1280) crosses the upright wall at x + 1024.
int32_t addThinWallRoom(MapBuilder& b, int32_t x, int32_t y) {
    constexpr int32_t S = kThinWallRoom;
    const std::vector<IntPoint> corners = {
        {x, y},
        // A notch in the top side; from its corner a thin wall runs into the room and comes back
        // to the notch's inner corner, short of its foot.
        {x + 512, y},
        {x + 512, y + 640},
        {x + 512, y + 128},
        {x + 1536, y + 128},
        {x + 1536, y},
        {x + S, y},
        {x + S, y + S},
        // From the bottom side: a thin wall whose tip touches the middle of the last one, a
        // slanted one crossing the last one, and the last, upright.
        {x + 1800, y + S},
        {x + 1024, y + 1450},
        {x + 1800, y + S},
        {x + 1536, y + S},
        {x + 640, y + 1280},
        {x + 1536, y + S},
        {x + 1024, y + S},
        {x + 1024, y + 1024},
        {x + 1024, y + S},
        {x, y + S},
    };
    return b.addSector(corners);
}

// With S = 2048 the bar stands at x + 1024. Its 11 corners match kThinBarRoomWalls, and (x + M, y)
// and (x + M, y + S) each appear twice in the loop.
int32_t addThinBarRoom(MapBuilder& b, int32_t x, int32_t y) {
    constexpr int32_t S = kThinWallRoom, M = S / 2;
    return b.addSector({{x, y},
                        {x + M, y},
                        // Down the bar with two corners on the way, back up with one between them.
                        {x + M, y + 512},
                        {x + M, y + 1280},
                        {x + M, y + S},
                        {x + M, y + 896},
                        {x + M, y},
                        {x + S, y},
                        {x + S, y + S},
                        {x + M, y + S},
                        {x, y + S}});
}

// With S = 2048 the hole's corners lie at (1024, 1408), (1344, 1728), (1024, 2048) and (704, 1728)
// from (x, y). Four room walls and four hole walls make kTouchingHoleRoomWalls.
int32_t addRoomWithTouchingHole(MapBuilder& b, int32_t x, int32_t y) {
    constexpr int32_t S = kThinWallRoom, M = S / 2;
    const int32_t s = b.addRoom(x, y, x + S, y + S);
    b.addHole({{x + M, y + S - 640},
               {x + M + 320, y + S - 320},
               {x + M, y + S},
               {x + M - 320, y + S - 320}});
    return s;
}

// The loop starts at the top of the right side, and the bar is the gap from x + 64 to x + 128. The
// closing wall runs from the last corner (x + 128, y) back to the first corner, which completes
// the top side.
int32_t addRoomAroundBarGap(MapBuilder& b, int32_t x, int32_t y) {
    return b.addSector({{x + 1216, y},
                        {x + 1216, y + 1024},
                        {x, y + 1024},
                        {x, y},
                        {x + 128, y},
                        {x + 64, y},
                        {x + 64, y + 1024},
                        {x + 128, y + 1024},
                        {x + 128, y}});
}

// This is the expected sectorFaultCounts text for addThinBarRoom: one spike and no other kind.
std::string thinBarRoomFaults() {
    return "spike:1 ";
}

// This is the expected sectorFaultCounts text for addRoomAroundBarGap: one spike and no other
// kind.
std::string barGapRoomFaults() {
    return "spike:1 ";
}

// The walls checked are the sector's own range, from wallptr to wallptr + wallnum - 1. A sector
// index or wall range outside the map returns a word instead of counts. The finder takes a budget
// of 1e9 by reference, and a false return gives "unfinished". Kinds with a count of zero are left
// out, so a sector with no faults gives an empty string.
std::string sectorFaultCounts(const MapStore& map, int32_t s) {
    // The names must follow the order of the fault kinds' indices. The static_assert checks only
    // how many there are.
    static const char* const kNames[] = {"open",    "short",   "flat",    "spike",    "doubled",
                                         "noOuter", "holeOut", "outerIn", "crossing", "link"};
    static_assert(std::size(kNames) == kSectorFaultKinds);
    if (s < 0 || s >= map.sectorCount) return "no sector";
    const SectorRecord& sec = map.sectors[s];
    const int32_t first = sec.wallptr, last = first + sec.wallnum - 1;
    if (first < 0 || last >= map.wallCount || last < first) return "no walls";
    SectorFaultFinder finder;
    std::vector<SectorFaultAt> found;
    int64_t budget = 1'000'000'000;
    if (!finder.find(recordsOf(map), s, first, last, {}, budget, found)) return "unfinished";
    SectorFaultCounts counts;
    for (const SectorFaultAt& f : found) counts.add(f.fault);
    std::string out;
    for (size_t k = 0; k < kSectorFaultKinds; ++k)
        if (counts.n[k] > 0)
            out += std::string(kNames[k]) + ":" + std::to_string(counts.n[k]) + " ";
    return out;
}

// Four tips, and 8 / 2 = 4 crossings, give "spike:4 crossing:4 ", the text sectorFaultCounts is
// expected to return for one room.
std::string thinWallRoomFaults() {
    return "spike:" + std::to_string(kThinWallTipsPerRoom) +
           " crossing:" + std::to_string(kThinWallCrossingsPerRoom / 2) + " ";
}

// The corner (1000, 1000) is the tip of both thin walls, so the one loop reaches it twice.
void addThinWallsMeetingAtOneTip(MapBuilder& b) {
    b.addSector({{0, 0},
                 {2048, 0},
                 {2048, 2048},
                 {1400, 2048},
                 {1000, 1000},
                 {1400, 2048},
                 {600, 2048},
                 {1000, 1000},
                 {600, 2048},
                 {0, 2048}});
}

// x + 256 lies left of every thin wall in addThinWallRoom, the nearest being the notch's wall at x
// + 512. y + 1024 is the room's mid-height.
IntPoint thinWallRoomFloor(int32_t x, int32_t y) {
    return {x + 256, y + 1024};
}

int32_t addWallSprites(MapStore& map, int32_t s) {
    MapBuilder b(map);
    // end is one past the sector's last wall. Each wall's far end is the wall named by its point2.
    const int32_t first = map.sectors[s].wallptr, end = first + map.sectors[s].wallnum;
    b.addSprite(map.walls[first].x, map.walls[first].y, 0, s);
    int32_t added = 1;
    for (int32_t w = first; w < end; ++w) {
        const WallRecord& a = map.walls[w];
        const WallRecord& e = map.walls[a.point2];
        const int64_t dx = int64_t(e.x) - a.x, dy = int64_t(e.y) - a.y;
        // g is the number of equal steps between whole points on the wall. Below 2 there is no
        // whole point strictly between the ends, so the wall gets no sprite.
        const int64_t g = std::gcd(std::llabs(dx), std::llabs(dy));
        if (g < 2) continue;
        // k steps of (dx / g, dy / g) reach the whole point nearest a third of the way. A wall of
        // (512, 0) has g = 512 and k = 170, so p is 170 units along. A wall of (-896, -768) has g
        // = 128 and k = 42, so p = a + (-294, -252).
        const int64_t k = std::max<int64_t>(1, g / 3);
        const IntPoint p{int32_t(a.x + k * dx / g), int32_t(a.y + k * dy / g)};
        // Half a unit to either side: a wall laid back over another has no floor beside it.
        const double len = std::hypot(double(dx), double(dy)), nx = -dy / len / 2,
                     ny = dx / len / 2;
        // The sprite is kept when the probe on either side gets 2 from isPointInSector.
        if (isPointInSector(map, p.x + nx, p.y + ny, s) != 2 &&
            isPointInSector(map, p.x - nx, p.y - ny, s) != 2)
            continue;
        b.addSprite(p.x, p.y, 0, s);
        ++added;
    }
    return added;
}

void buildThinWallRow(MapStore& map, int32_t cols) {
    buildThinWallGrid(map, cols, 1);
}

// Rows start kThinWallRoom + 1024 apart, which leaves 1024 units between them. Sector 0 as the
// start is the room at (0, 0) only when the map began empty.
void buildThinWallGrid(MapStore& map, int32_t cols, int32_t rows) {
    MapBuilder b(map);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            addThinWallRoom(b, c * kThinWallRoom, r * (kThinWallRoom + 1024));
    b.link();
    const IntPoint start = thinWallRoomFloor(0, 0);
    map.startX = start.x;
    map.startY = start.y;
    map.startSector = 0;
}

void buildShippedLikeMap(MapStore& map) {
    buildThinWallRow(map, 3);
    MapBuilder b(map);
    // Every wall with a wall across it, that is each side two rooms share, gets the masked flag
    // and tile -1.
    for (int32_t w = 0; w < map.wallCount; ++w) {
        WallRecord& wall = map.walls[w];
        if (wall.nextwall < 0) continue;
        wall.cstat |= kWallMasked;
        wall.overpicnum = -1;
    }
    // Room 0's left side, one-way, names no masked tile either.
    const int32_t left = map.sectors[0].wallptr + map.sectors[0].wallnum - 1;
    map.walls[left].cstat |= kWallOneWayMasked;
    map.walls[left].overpicnum = -1;
    for (int32_t s = 0; s < 3; ++s) {
        const IntPoint p = thinWallRoomFloor(s * kThinWallRoom, 0);
        b.addSprite(p.x, p.y, 0, s);
    }
    // Both stray sprites name sector 1.
    b.addSprite(3000, -536870912, 0, 1);
    b.addSprite(3000, 536870912, 0, 1);
}

}  // namespace korvel::test
