/*
 * Aims a sprite at a wall, clears or offsets selected sprites, spreads a sector selection over
 * sky-ceiling neighbours and levels the selected ceilings. alignSprite casts a line from the
 * sprite backwards along its heading, takes the nearest wall it hits that is not a passable
 * opening at the sprite's height, then turns the sprite to face away from that wall and sets it
 * against it as a wall sprite. The offset tools act only on sprites that are selected and not
 * ignored. skySelect and equalizeCeilingHeights read and write the same sector selection flags.
 */
#include "geometry/SkyAndSpriteTools.h"

#include <algorithm>
#include <cmath>

#include "base/Mainm.h"
#include "geometry/SpritePrimitives.h"
#include "map/GeometryQueries.h"

namespace korvel {

namespace {

// Converts radians to the map's angle units: 2048 units per turn is 2048 / (2 pi) units per
// radian.
constexpr double kBuildAngleUnit = 325.949323452202;  // 2048 per turn

// A sprite takes the offset tools only while it is selected and not ignored.
bool offsetsApply(const MapStore& map, int32_t k) {
    return map.spriteSelected[k] != 0 && map.spriteIgnored[k] == 0;
}

}  // namespace

int32_t alignSprite(MapStore& map, int32_t s) {
    if (!isSprite(map, s)) return -1;
    SpriteRecord& sp = map.sprites[s];
    const double theta = sp.ang / kBuildAngleUnit;
    // The ray's far end is a long way behind the sprite, opposite its heading, rounded to whole
    // units.
    const float ex = float(std::floor(sp.x - 16777216.0 * std::cos(theta) + 0.5));
    const float ey = float(std::floor(sp.y - 16777216.0 * std::sin(theta) + 0.5));
    float best = 16777216.0f;
    int32_t bestWall = -1;
    IntPoint hit{};
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const WallRecord& wall = map.walls[w];
        if (!isWall(map, wall.point2)) continue;
        const WallRecord& end = map.walls[wall.point2];
        // Only walls for which signedDistToLine gives a strictly positive distance to the sprite
        // are tried.
        if (signedDistToLine(wall.x, wall.y, end.x, end.y, sp.x, sp.y) <= 0) continue;
        const IntPoint h = segIntersectSingle(float(sp.x), float(sp.y), ex, ey, float(wall.x),
                                              float(wall.y), float(end.x), float(end.y));
        if (h.x == kNoIntersection && h.y == kNoIntersection) continue;
        // Where the wall opens onto a sector whose ceiling and floor at the hit point enclose the
        // sprite's z, the ray passes through and the wall is skipped.
        if (isSector(map, wall.nextsector)) {
            const int32_t ceil = getTrueCeilingZ(map, h.x, h.y, wall.nextsector);
            const int32_t floor = getTrueFloorZ(map, h.x, h.y, wall.nextsector);
            if (ceil <= sp.z && sp.z <= floor) continue;
        }
        const float d = distSingle(float(sp.x), float(sp.y), float(h.x), float(h.y));
        if (d < best) {
            best = d;
            bestWall = w;
            hit = h;
        }
    }
    if (bestWall < 0) return -1;
    const WallRecord& wall = map.walls[bestWall];
    const WallRecord& end = map.walls[wall.point2];
    // The wall's heading is measured from -y; read as an angle from +x it is turned a quarter,
    // onto the normal of the wall's front, where the sprite stands: the sprite faces out of it.
    const float normal = angleOfSingle(float(wall.x), float(wall.y), float(end.x), float(end.y));
    // Radians to angle units, wrapped into 0..2047 by the mask: for example a normal of pi/2 gives
    // 512.
    sp.ang = int16_t(safeFloor(double(normal) * kBuildAngleUnit) & 2047);
    const double a = sp.ang / kBuildAngleUnit;
    // The sprite is moved to the hit point plus one unit along its new heading, then rounded, so
    // it sits just off the wall's surface.
    sp.x = safeFloor(hit.x + 0.5 + std::cos(a));
    sp.y = safeFloor(hit.y + 0.5 + std::sin(a));
    sp.cstat = uint16_t((sp.cstat & ~kSpriteFloorAligned) | kSpriteWallAligned);
    // The new position may lie in another sector, so the sprite's sector is searched again.
    updateSpriteSectnum(map, s);
    return bestWall;
}

// Zeroes both offsets of every sprite that offsetsApply accepts.
void resetSpriteOffsets(MapStore& map) {
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        if (!offsetsApply(map, k)) continue;
        map.sprites[k].xoffset = 0;
        map.sprites[k].yoffset = 0;
    }
}

// Each sprite's offsets become the negated second and third bytes of its tile's entry. For example
// a second byte of 5 gives an xoffset of -5. Tiles outside kTileCount or past the end of tileAnims
// are skipped.
void compensateSpriteOffsets(MapStore& map, const std::vector<int32_t>& tileAnims) {
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        const int32_t pic = map.sprites[k].picnum;
        if (!offsetsApply(map, k) || pic < 0 || pic >= kTileCount || size_t(pic) >= tileAnims.size())
            continue;
        const uint32_t anim = uint32_t(tileAnims[size_t(pic)]);
        map.sprites[k].xoffset = int8_t(uint8_t(-int32_t((anim >> 8) & 0xFF)));
        map.sprites[k].yoffset = int8_t(uint8_t(-int32_t((anim >> 16) & 0xFF)));
    }
}

// Marks every sector reachable from s through wall links whose ceiling is parallax, counting each
// one only once. s itself is only searched from, not marked.
void skySelect(MapStore& map, int32_t s) {
    if (!isSector(map, s)) return;
    // An explicit stack in the order the recursion would visit: a long chain of sky sectors
    // cannot exhaust the call stack.
    struct Frame {
        int32_t sector, next, end;
    };
    std::vector<Frame> stack;
    const auto push = [&](int32_t sector) {
        const SectorRecord& sec = map.sectors[sector];
        // The sector's wall range is clamped into 0..wallCount, so a damaged wallptr or wallnum
        // cannot index past the walls.
        const int32_t first = std::max<int32_t>(sec.wallptr, 0);
        const int32_t end = std::min<int32_t>(int32_t(sec.wallptr) + sec.wallnum, map.wallCount);
        stack.push_back({sector, first, end});
    };
    push(s);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= f.end) {
            stack.pop_back();
            continue;
        }
        const int32_t n = map.walls[f.next++].nextsector;
        if (!isSector(map, n) || map.sectorSelected[n] != 0) continue;
        if ((map.sectors[n].ceilingstat & kSurfaceParallax) == 0) continue;
        map.sectorSelected[n] = 1;
        ++map.selectedSectorCount;
        push(n);
    }
}

// Sets every selected ceiling to the smallest ceilingz among the selected sectors. With nothing
// selected, highest stays at the int32 maximum and nothing changes. Returns whether any ceiling
// changed.
bool equalizeCeilingHeights(MapStore& map) {
    int32_t highest = 2147483647;
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (map.sectorSelected[s] != 0) highest = std::min(highest, map.sectors[s].ceilingz);
    bool changed = false;
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (map.sectorSelected[s] != 0 && map.sectors[s].ceilingz != highest) {
            map.sectors[s].ceilingz = highest;
            changed = true;
        }
    return changed;
}

}  // namespace korvel
