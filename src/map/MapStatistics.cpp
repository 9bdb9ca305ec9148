/*
 * Gathers figures about the stored map into a MapStatistics: how many loops, sector groups, corner
 * points, distinct tiles and sprites of each tile category there are, the summed wall length and
 * the area, a size estimate, and the lowest unused trigger and effector numbers.
 * computeMapStatistics clears the result, takes the counts once (clamped to the arrays) and runs
 * each pass in turn. Each pass only adds to its own fields. checkWallLinks and
 * floodFillSectorGroup are also public and take their bounds from the store itself.
 */
#include "map/MapStatistics.h"

#include <algorithm>

#include "base/Mainm.h"
#include "base/ValueConv.h"
#include "map/GameCodes.h"
#include "map/TileCategories.h"

namespace korvel {

namespace {

// Walks around a corner point give up after this many steps.
constexpr int32_t kWalkSteps = 32769;

// The map's counts as far as the arrays reach.
struct Counts {
    int32_t sectors, walls, sprites;
};

// Each count is clamped to 0..capacity, so every pass can index the arrays up to these bounds
// without further checks.
Counts countsOf(const MapStore& map) {
    return {storedSectors(map), storedWalls(map), storedSprites(map)};
}

// Links read as the map check reads them: an index outside its array is no link.
int32_t nextWallOf(const MapStore& map, int32_t walls, int32_t w) {
    const int32_t n = map.walls[w].nextwall;
    return n >= 0 && n < walls ? n : -1;
}
int32_t nextSectorOf(const MapStore& map, int32_t sectors, int32_t w) {
    const int32_t n = map.walls[w].nextsector;
    return n >= 0 && n < sectors ? n : -1;
}

// Category bits of a tile number; none outside the tiles.
uint8_t categoryOf(std::span<const uint8_t> categories, int32_t tile) {
    return tile >= 0 && size_t(tile) < categories.size() ? categories[size_t(tile)] : 0;
}

// Marks trigger numbers first..last (unsigned 16-bit), none past 65535.
void markNumbers(std::vector<uint8_t>& used, int32_t first, int32_t last) {
    // The v <= 65535 test keeps writes inside the 65536-entry table: a multi-switch at 65534 asks
    // for 65534..65537 but marks only 65534 and 65535.
    for (int32_t v = first; v <= last && v <= 65535; ++v) used[size_t(v)] = 1;
}

void countLoopsAndGroups(const MapStore& map, const Counts& n, MapStatistics& out) {
    // A loop's last wall points back to the loop's first wall rather than to i + 1, so this counts
    // loop ends. For example, walls 0..3 with point2 values 1, 2, 3, 0 count one loop.
    for (int32_t i = 0; i < n.walls; ++i)
        if (map.walls[i].point2 != i + 1) ++out.statLoopCount;
    std::vector<uint8_t> marks(size_t(n.sectors), 0);
    for (int32_t s = 0; s < n.sectors; ++s) {
        if (marks[size_t(s)]) continue;
        // The fill marks every sector reachable through nextsector links, so each sector still
        // unmarked here starts a new group. Two sectors joined by a shared wall plus one lone
        // sector give 2.
        floodFillSectorGroup(map, s, marks);
        ++out.statSectorGroupCount;
    }
}

void countCornerPoints(const MapStore& map, const Counts& n, MapStatistics& out) {
    WallChains chains;
    findWallChains(map.walls.data(), n.walls, chains);
    std::vector<uint8_t> marks(size_t(n.walls), 0);
    // Walls marked 1 (starting at a point already walked) or 3 (reached twice) are skipped, so a
    // point is not counted again from another of its walls. Each call adds 0 or 1.
    for (int32_t w = 0; w < n.walls; ++w)
        if (marks[size_t(w)] == 0 || marks[size_t(w)] == 2)
            out.statVertexCount += checkWallLinks(map, chains, w, marks);
}

void countTiles(const MapStore& map, const Counts& n, MapStatistics& out) {
    std::vector<uint8_t> seen(kTileCount, 0);
    auto meet = [&](int32_t t) {
        // Out-of-range and already-seen numbers are ignored, so statTileCount is the number of
        // distinct valid tiles across walls, sectors and sprites.
        if (t < 0 || t >= kTileCount || seen[size_t(t)]) return;
        seen[size_t(t)] = 1;
        ++out.statTileCount;
    };
    for (int32_t w = 0; w < n.walls; ++w) {
        meet(map.walls[w].picnum);
        meet(map.walls[w].overpicnum);
    }
    for (int32_t s = 0; s < n.sectors; ++s) {
        meet(map.sectors[s].floorpicnum);
        meet(map.sectors[s].ceilingpicnum);
    }
    for (int32_t k = 0; k < n.sprites; ++k) meet(map.sprites[k].picnum);
}

void measureWalls(const MapStore& map, const Counts& n, MapStatistics& out) {
    double area = 0;
    for (int32_t w = 0; w < n.walls; ++w) {
        const WallRecord& a = map.walls[w];
        const WallRecord& b = map.walls[chainNext(map.walls.data(), n.walls, w)];
        out.statWallLengthSum += distSingle(float(a.x), float(a.y), float(b.x), float(b.y));
        // This is the trapezoid (shoelace) sum. For the square (0,0),(400,0),(400,400),(0,400),
        // only the wall from (400,400) to (0,400) contributes: (400+400)*(0-400)/2 = -160000.
        area += double(int64_t(b.y) + a.y) * double(int64_t(b.x) - a.x) / 2;
    }
    // The negative divisor makes the square above come out as area 1. The sign of each loop's
    // share depends on which way the loop runs.
    out.statArea = area / -160000;
}

void countSprites(const MapStore& map, const Counts& n, std::span<const uint8_t> categories,
                  MapStatistics& out) {
    for (int32_t s = 0; s < n.sectors; ++s)
        if (map.sectors[s].lotag == 32767) ++out.statLotag32767SectorCount;
    for (int32_t k = 0; k < n.sprites; ++k) {
        const SpriteRecord& sp = map.sprites[k];
        const uint8_t c = categoryOf(categories, sp.picnum);
        if (c & TileCategory::Effectors) {
            ++out.statCategory1SpriteCount;
            // Counted as class 4 only when an effector sprite is the respawn tile and its hitag is
            // itself a tile with the Actors bit.
            if ((categoryOf(categories, sp.hitag) & TileCategory::Actors) &&
                sp.picnum == kTileRespawn)
                ++out.statSpriteClassCounts[4];
        }
        if (c & TileCategory::Pickups) ++out.statCategory4SpriteCount;
        if (c & TileCategory::Actors) {
            // The first three classes are cumulative by lotag. An actor with lotag 2 counts in
            // classes 1, 2 and 3 but not 0; class 3 counts every actor.
            if (sp.lotag <= 1) ++out.statSpriteClassCounts[0];
            if (sp.lotag <= 2) ++out.statSpriteClassCounts[1];
            if (sp.lotag <= 3) ++out.statSpriteClassCounts[2];
            ++out.statSpriteClassCounts[3];
        }
    }
}

void findFirstFreeNumber(const MapStore& map, const Counts& n, std::span<const uint8_t> categories,
                         MapStatistics& out) {
    // One flag per unsigned 16-bit value. Entry 0 can be set but is never searched, because the
    // search starts at 1.
    std::vector<uint8_t> used(65536, 0);
    constexpr uint8_t kSingle = TileCategory::Switches | TileCategory::DoorTiles;
    auto markTags = [&](uint8_t c, int16_t lotag) {
        const int32_t v = int16ToUnsigned(lotag);
        if (c & kSingle) markNumbers(used, v, v);
        // A multi-switch takes its lotag and the next three values.
        if (c & TileCategory::MultiSwitches) markNumbers(used, v, v + 3);
    };
    for (int32_t k = 0; k < n.sprites; ++k) {
        const SpriteRecord& sp = map.sprites[k];
        // A two-way train effector takes its hitag and the value after it.
        if (sp.picnum == kTileSectorEffector && sp.lotag == kEffectorTwoWayTrain) {
            const int32_t v = int16ToUnsigned(sp.hitag);
            markNumbers(used, v, v + 1);
        }
        markTags(categoryOf(categories, sp.picnum), sp.lotag);
    }
    for (int32_t w = 0; w < n.walls; ++w)
        markTags(categoryOf(categories, map.walls[w].picnum), map.walls[w].lotag);
    int32_t v = 1;
    while (v <= 65535 && used[size_t(v)]) ++v;
    out.statFirstFreeNumber = v;
}

// The smallest hitag from 1 on that no sprite of each group uses, found in one pass.
void findFreeEffectorChannels(const MapStore& map, const Counts& n, MapStatistics& out) {
    constexpr int32_t kValues = 32769;  // hitags 1..32767, and 32768 when all are used
    std::vector<uint8_t> used(size_t(kEffectorGroups) * kValues, 0);
    for (int32_t k = 0; k < n.sprites; ++k) {
        const SpriteRecord& sp = map.sprites[k];
        // Non-effector sprites and hitags below 1 are skipped, so every index written is at least
        // 1.
        if (sp.picnum != kTileSectorEffector || sp.hitag < 1) continue;
        const int32_t g = effectorGroupOf(sp.lotag);
        // Each group owns one row of kValues flags; lotags that belong to no group (-1) mark
        // nothing.
        if (g >= 0) used[size_t(g) * kValues + size_t(sp.hitag)] = 1;
    }
    for (int32_t g = 0; g < kEffectorGroups; ++g) {
        int32_t v = 1;
        while (v < kValues && used[size_t(g) * kValues + size_t(v)]) ++v;
        out.statFreeEffectorHitags[size_t(g)] = v;
    }
}

}  // namespace

// Effector lotags that work as pairs share a group, as do those in the room-over-room range (group
// 13). Any other lotag gives -1, which the callers treat as no group.
int32_t effectorGroupOf(int32_t lotag) {
    switch (lotag) {
        case kEffectorRotatingSector:
        case kEffectorRotationPivot:
            return 0;
        case kEffectorShotOutLight:
            return 1;
        case kEffectorFlickeringLight:
            return 2;
        case kEffectorSubwayEngine:
        case kEffectorSubwayCar:
            return 3;
        case kEffectorTeleporter:
        case kEffectorTeleporterExit:
            return 4;
        case kEffectorDoorLightsUp:
            return 5;
        case kEffectorDoorLightsDown:
            return 6;
        case kEffectorSwingingDoor:
            return 7;
        case kEffectorLightSwitch:
            return 8;
        case kEffectorExplosive:
            return 9;
        case kEffectorSlidingDoor:
            return 10;
        case kEffectorElevatorTeleporter:
            return 11;
        case kEffectorLightning:
            return 12;
        default:
            return lotag >= kEffectorRoomOverRoomUpper && lotag <= kEffectorRoomOverRoomSecondView
                       ? 13
                       : -1;
    }
}

void floodFillSectorGroup(const MapStore& map, int32_t s, std::vector<uint8_t>& marks) {
    const Counts n = countsOf(map);
    // Sectors past the end of marks count as absent, both as the start and as link targets, so
    // marks is never indexed out of range.
    const int32_t sectors = std::min<int32_t>(n.sectors, int32_t(marks.size()));
    if (s < 0 || s >= sectors) return;
    std::vector<int32_t> pending{s};
    // The start is marked before the walk, so links leading back to it do not push it again.
    marks[size_t(s)] = 1;
    while (!pending.empty()) {
        const SectorRecord& sec = map.sectors[pending.back()];
        pending.pop_back();
        if (sec.wallnum < 1 || n.walls == 0) continue;
        const int32_t first = std::max<int32_t>(sec.wallptr, 0);
        // The sector's wall range is clamped to the stored walls. A sector with no walls, or a map
        // with no walls, adds no links.
        const int32_t last = std::min<int32_t>(int32_t(sec.wallptr) + sec.wallnum - 1, n.walls - 1);
        for (int32_t w = first; w <= last; ++w) {
            const int32_t next = nextSectorOf(map, sectors, w);
            if (next < 0 || marks[size_t(next)]) continue;
            marks[size_t(next)] = 1;
            pending.push_back(next);
        }
    }
}

// Returns 1 when the point where wall w starts counts as a corner point, and 0 otherwise. Every
// wall it passes gets a mark in marks: 1 if it starts at that point, 2 if not, 3 once passed
// twice.
uint8_t checkWallLinks(const MapStore& map, const WallChains& chains, int32_t w,
                       std::vector<uint8_t>& marks) {
    const Counts n = countsOf(map);
    const int32_t walls =
        std::min<int32_t>({n.walls, int32_t(marks.size()), int32_t(chains.previous.size())});
    // marks and chains may be shorter than the walls, so the bound is the smallest of the three.
    if (w < 0 || w >= walls) return 0;
    const int32_t px = map.walls[w].x, py = map.walls[w].y;
    auto mark = [&](int32_t v) {
        uint8_t& m = marks[size_t(v)];
        if (m == 0)
            m = (map.walls[v].x == px && map.walls[v].y == py) ? 1 : 2;
        else
            m = 3;
    };
    uint8_t result = 1;

    const int32_t c0 = nextWallOf(map, walls, w);
    // The forward walk runs only if w's link is two-way, meaning its nextwall points back at w.
    if (c0 >= 0 && nextWallOf(map, walls, c0) == w) {
        int32_t c = c0;
        int32_t step = 0;
        for (; step < kWalkSteps; ++step) {
            // An open side (no next sector) ends the forward walk, and the backward walk is then
            // tried.
            if (nextSectorOf(map, n.sectors, c) < 0) break;
            const int32_t next = chainNext(map.walls.data(), walls, c);
            // Coming round to w closes the ring, so the point counts without a backward walk.
            if (next == w) return result;
            mark(next);
            const int32_t m = nextWallOf(map, walls, next);
            if (m >= 0) {
                mark(m);
                c = m;
            } else {
                c = next;
            }
        }
        // A walk that never closes within kWalkSteps gives 0, but it still marks the walls it
        // passed.
        if (step == kWalkSteps) result = 0;
    }

    int32_t cur = w;
    for (int32_t step = 0; step < kWalkSteps; ++step) {
        // The wall before cur on its loop; a chain that never comes back to cur has none.
        const int32_t b = chains.previous[size_t(cur)];
        if (b < 0) return 0;
        mark(b);
        int32_t e = b;
        const int32_t s = nextWallOf(map, walls, b);
        if (s >= 0) {
            // A one-way link ends the backward walk with the forward result.
            if (nextWallOf(map, walls, s) != b) return result;
            mark(s);
            e = s;
        }
        if (nextSectorOf(map, n.sectors, e) < 0) return result;
        cur = e;
    }
    // The step limit ran out going backward.
    return 0;
}

void computeMapStatistics(const MapStore& map, std::span<const uint8_t> tileCategories,
                          MapStatistics& out) {
    // The passes only add, so the result must start from zero.
    out = MapStatistics{};
    const Counts n = countsOf(map);
    countLoopsAndGroups(map, n, out);
    countCornerPoints(map, n, out);
    countTiles(map, n, out);
    measureWalls(map, n, out);
    countSprites(map, n, tileCategories, out);
    // This is a size estimate from the counts. An empty map gives 26; one sector with 4 walls and
    // no sprites gives 26 + 40 + 128 = 194.
    out.statMapFileSize = 32 * n.walls + 40 * n.sectors + 44 * n.sprites + 26;
    findFirstFreeNumber(map, n, tileCategories, out);
    findFreeEffectorChannels(map, n, out);
}

}  // namespace korvel
