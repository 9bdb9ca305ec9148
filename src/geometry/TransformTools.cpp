/*
 * Implements the map editor's point transforms: moving and merging vertices, mirroring across a
 * line, flipping in a bounding box, turning sectors upside down, shifting them in height, and the
 * handle tools, which move the selection by a segment-to-segment similarity or a bilinear warp.
 * Plane moves that round corners to whole units go through moveRoundedWalls, which snapshots
 * corners touching walls and thin-wall tips before writing the new coordinates and repairs them
 * afterwards. HeldSprites is likewise built before the move and applied after it. The mirror and
 * handle tools compute and range-check every new point before writing any, so a refusal leaves the
 * map as it was. Mirroring tools then reverse loops, and the others relink the moved walls with
 * their former twins.
 */
#include "geometry/TransformTools.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "geometry/DragMath.h"
#include "geometry/HeldSprites.h"
#include "geometry/LoopCopies.h"
#include "geometry/PathContacts.h"
#include "geometry/ThinWalls.h"
#include "geometry/TouchingVertices.h"
#include "geometry/WallLinks.h"
#include "geometry/WallMarks.h"
#include "map/GameCodes.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

// Kept as int64 so range checks and running min/max values compare against the int32 limits
// without overflow; zmin starts at the maximum so the first sector's height replaces it.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Walls whose sector (by the wall-to-sector table) is selected.
bool wallOfSelectedSector(const MapStore& map, int32_t w) {
    // A negative sector index, meaning the wall has no sector in the table, counts as not
    // selected.
    const int32_t s = sectorOfWall(map, w);
    return s >= 0 && map.sectorSelected[s] != 0;
}

bool spriteInSelectedSector(const MapStore& map, int32_t k) {
    // isSector filters a sectnum outside the sector range before it is used to index
    // sectorSelected.
    const int32_t s = map.sprites[k].sectnum;
    return isSector(map, s) && map.sectorSelected[s] != 0;
}

// Marks the walls for relinking together with the twins they had, so that a moved wall is no
// longer linked to a wall it has left, and relinks them all.
void relinkWalls(MapStore& map, MapEvents& events, const std::vector<int32_t>& walls) {
    for (int32_t w : walls) {
        // Indices outside the wall range are skipped rather than marked.
        if (!isWall(map, w)) continue;
        map.wallPassMark[w] |= kPassRelink;
        const int32_t twin = map.walls[w].nextwall;
        // A one-sided wall's nextwall is not a wall, so only a real twin is marked.
        if (isWall(map, twin)) map.wallPassMark[twin] |= kPassRelink;
    }
    relinkMarkedWalls(map, events);
}

// Reverses each selected sector's loops and relinks the moved walls.
void restoreSelectedSectors(MapStore& map, MapEvents& events, const std::vector<int32_t>& moved) {
    // Collected in index order; reverseSectors also receives the moved walls so it can relink
    // them.
    std::vector<int32_t> selected;
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (map.sectorSelected[s] != 0) selected.push_back(s);
    reverseSectors(map, events, selected, moved);
}

// Puts the thin walls' tips that rounding tilted back on their lines; the edit around is told of
// those that could not be.
void keepThinWallsThin(MapStore& map, MapEvents& events, const ThinWallTips& thin) {
    if (thin.empty()) return;
    // The tips that could not be put back are returned, and only a non-empty list is reported.
    const std::vector<IntPoint> carried = thin.keepThin(map);
    if (!carried.empty()) events.thinWallsCarried(carried);
}

// Moves each of `walls` to its point in `to`, all of them rounded to whole units on their own,
// then puts back on their walls the corners that touched walls and the thin walls' tips.
void moveRoundedWalls(MapStore& map, MapEvents& events, const std::vector<int32_t>& walls,
                      const std::vector<IntPoint>& to, bool mirrors) {
    // Both snapshots record the corners' source positions, so they must be built before the loop
    // below overwrites coordinates.
    const ThinWallTips thin(map, walls);
    const TouchingVertices touching(map, walls);
    // walls and to are parallel: to[i] is the new start point of walls[i], so the two must have
    // the same length.
    for (size_t i = 0; i < walls.size(); ++i) {
        map.walls[walls[i]].x = to[i].x;
        map.walls[walls[i]].y = to[i].y;
    }
    // Touching corners are repaired before the thin-wall tips; keepThin runs last, so where both
    // move one corner, its placement is the one that stays.
    touching.keepTouching(map, mirrors);
    keepThinWallsThin(map, events, thin);
}

// Every wall whose start point the drag moves goes through `to`.
template <class To>
void moveMarkedWalls(MapStore& map, MapEvents& events, To to) {
    const std::vector<int32_t> walls = wallsWithMovingStart(map);
    std::vector<IntPoint> targets;
    // Each target is computed from the wall's current start point before any wall is written.
    for (const int32_t w : walls) targets.push_back(to(IntPoint{map.walls[w].x, map.walls[w].y}));
    // Passes false: these moves are treated as not turning the plane over.
    moveRoundedWalls(map, events, walls, targets, false);
}

struct Box {
    // Starts with min above max so the first added point sets both ends; with no points added, the
    // box stays inverted.
    int64_t minX = 16777216, minY = 16777216, maxX = -16777216, maxY = -16777216;
    void add(int32_t x, int32_t y) {
        minX = std::min<int64_t>(minX, x);
        maxX = std::max<int64_t>(maxX, x);
        minY = std::min<int64_t>(minY, y);
        maxY = std::max<int64_t>(maxY, y);
    }
};

// x or y mirrored within the box; the sum of the box's ends keeps the result inside it.
void flipPoint(const Box& box, uint8_t axis, int32_t& x, int32_t& y) {
    // Exact in integers: with minX 10 and maxX 50, x = 20 becomes 60 - 20 = 40. No rounding
    // happens, so callers write flipped points directly without the touching repairs.
    if (axis == 0)
        x = clamp32(box.minX + box.maxX - x);
    else
        y = clamp32(box.minY + box.maxY - y);
}

}  // namespace

void flipSpriteAngle(SpriteRecord& sprite, uint8_t axis) {
    const auto byDefault = [&] {
        // Angles wrap at 2048: an x flip maps a to 1024 - a, any other axis to -a, and the next
        // line brings the result into 0..2047. For example, a = 1536 on axis 0 gives -512, which
        // becomes 1536.
        const int32_t a = axis == 0 ? 1024 - sprite.ang : -sprite.ang;
        sprite.ang = int16_t(((a % 2048) + 2048) % 2048);
    };
    // Only sector effectors are treated by their lotag; every other sprite takes the default turn.
    if (sprite.picnum != kTileSectorEffector) {
        byDefault();
        return;
    }
    switch (sprite.lotag) {
        case kEffectorRotatingSector:
            // This kind keeps its angle and toggles pal instead: 0 becomes 2, and any nonzero
            // value becomes 0.
            sprite.pal = sprite.pal == 0 ? 2 : 0;
            return;
        case kEffectorRotationPivot:
        case kEffectorSwingingDoor:
            // These kinds snap to one of two angles: 1024 or less gives 1536, anything larger
            // gives 512.
            sprite.ang = int16_t(sprite.ang <= 1024 ? 1536 : 512);
            return;
        case kEffectorFlickeringLight:
        case kEffectorTeleporter:
        case kEffectorDoorLightsUp:
        case kEffectorDoorLightsDown:
        case kEffectorDoorAutoClose:
        case kEffectorLightSwitch:
        case kEffectorExplosive:
        case kEffectorElevatorTeleporter:
        case kEffectorFloorInSteps:
        case kEffectorCeilingFallsWhenShot:
        case kEffectorDroppingFloor:
        case kEffectorTeethDoor:
        case kEffectorPiston:
        case kEffectorDemoCamera:
        case kEffectorLightning:
        case kEffectorWaves:
        case kEffectorFloorRisesOrFalls:
        case kEffectorCeilingRisesOrFalls:
        case kEffectorQuakeDebris:
            // These kinds keep their angle unchanged.
            return;
        default:
            byDefault();
    }
}

void moveVertex(MapStore& map, MapEvents& events, int32_t w, int32_t x, int32_t y) {
    if (!isWall(map, w)) return;
    // findMovWalls sets wallMoveState for every wall. Start points are moved where the mark says
    // so, and every wall with a positive mark is relinked.
    findMovWalls(map, w);
    std::vector<int32_t> marked;
    for (int32_t i = 0; i < map.wallCount; ++i) {
        const int16_t mark = map.wallMoveState[i];
        if (startPointMoves(mark)) {
            map.walls[i].x = x;
            map.walls[i].y = y;
        }
        if (mark > 0) marked.push_back(i);
    }
    relinkWalls(map, events, marked);
    // Cleared once the walls are moved and relinked.
    map.movedWallCount = 0;
}

void bindVertex(MapStore& map, MapEvents& events, int32_t w, double distSq) {
    if (!isWall(map, w)) return;
    // The target is read once, before any walls move, so the snap point stays fixed through the
    // scan.
    const int32_t tx = map.walls[w].x, ty = map.walls[w].y;
    // Moving may remove walls that became zero-length: the scan reads wallCount afresh.
    for (int32_t i = 0; i < map.wallCount; ++i) {
        if (i == w || map.wallIgnored[i] != 0) continue;
        // Distances are computed in doubles so squaring large coordinate differences cannot
        // overflow; distSq 4 snaps points within 2 units.
        const double dx = double(map.walls[i].x) - tx, dy = double(map.walls[i].y) - ty;
        // moveVertex moves every wall sharing i's start point, not just wall i.
        if (dx * dx + dy * dy <= distSq) moveVertex(map, events, i, tx, ty);
    }
}

bool mirrorSelSectors(MapStore& map, MapEvents& events, int32_t x1, int32_t y1, int32_t x2,
                      int32_t y2) {
    if (x1 == x2 && y1 == y2) {
        events.statusMessage(kMsgMirrorLineEmpty);
        return false;
    }
    // (nx, ny) is the line's direction (x2-x1, y2-y1) turned a quarter, so it is perpendicular to
    // the mirror line.
    const double nx = double(y2) - y1, ny = -(double(x2) - x1);
    const auto reflect = [&](int32_t px, int32_t py, int64_t& rx, int64_t& ry) {
        // f is where the perpendicular through p meets the mirror line, rounded to whole units.
        // For the line (0,0)-(10,0) and p = (3,4), f = (3,0) and the reflection is (3,-4).
        const IntPoint f = lineIntersection(x1, y1, x2, y2, px, py, px + nx, py + ny);
        // 2f - p is computed in int64 because doubling f can leave the int32 range; rounding f can
        // put the result a unit off the exact mirror image.
        rx = 2 * int64_t(f.x) - px;
        ry = 2 * int64_t(f.y) - py;
    };
    // Every new point is found and checked before any moves, so that a refusal changes nothing.
    std::vector<int32_t> moved;
    std::vector<IntPoint> to;
    for (int32_t w = 0; w < map.wallCount; ++w) {
        if (!wallOfSelectedSector(map, w)) continue;
        int64_t rx, ry;
        reflect(map.walls[w].x, map.walls[w].y, rx, ry);
        // Returns before anything is written: moved and to are discarded, and the map keeps its
        // old coordinates.
        if (!in32(rx) || !in32(ry)) {
            events.statusMessage(kMsgPointsOutOfRange);
            return false;
        }
        moved.push_back(w);
        to.push_back({int32_t(rx), int32_t(ry)});
    }
    std::vector<int32_t> sprites;
    std::vector<IntPoint> spritesTo;
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        if (!spriteInSelectedSector(map, k)) continue;
        int64_t rx, ry;
        reflect(map.sprites[k].x, map.sprites[k].y, rx, ry);
        if (!in32(rx) || !in32(ry)) {
            events.statusMessage(kMsgPointsOutOfRange);
            return false;
        }
        sprites.push_back(k);
        spritesTo.push_back({int32_t(rx), int32_t(ry)});
    }
    // Each mirrored wall toggles its horizontal texture flip.
    for (const int32_t w : moved) map.walls[w].cstat ^= kWallFlipX;
    // The foot point is rounded, so a sprite standing on a wall may land a unit outside its sector.
    HeldSprites held(map, sprites, moved);
    // Passes true so touching corners are placed on the side their walls come from, turned over by
    // the mirror.
    moveRoundedWalls(map, events, moved, to, true);
    for (size_t i = 0; i < sprites.size(); ++i) {
        SpriteRecord& sp = map.sprites[sprites[i]];
        sp.x = spritesTo[i].x;
        sp.y = spritesTo[i].y;
        sp.cstat ^= kSpriteFlipX;
    }
    held.keepInSectors(map);
    // Mirroring turns each selected sector's loops the other way; reversing them restores their
    // facing and relinks the moved walls.
    restoreSelectedSectors(map, events, moved);
    return true;
}

void flipSelSectors(MapStore& map, MapEvents& events, uint8_t axis) {
    // The box covers the walls of selected sectors only, and their sprites are flipped within that
    // same box.
    Box box;
    for (int32_t w = 0; w < map.wallCount; ++w)
        if (wallOfSelectedSector(map, w)) box.add(map.walls[w].x, map.walls[w].y);
    std::vector<int32_t> moved;
    for (int32_t w = 0; w < map.wallCount; ++w) {
        if (!wallOfSelectedSector(map, w)) continue;
        flipPoint(box, axis, map.walls[w].x, map.walls[w].y);
        map.walls[w].cstat ^= kWallFlipX;
        moved.push_back(w);
    }
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        if (!spriteInSelectedSector(map, k)) continue;
        SpriteRecord& sp = map.sprites[k];
        flipPoint(box, axis, sp.x, sp.y);
        sp.cstat ^= kSpriteFlipX;
        flipSpriteAngle(sp, axis);
    }
    restoreSelectedSectors(map, events, moved);
}

void flipSelSprites(MapStore& map, uint8_t axis) {
    Box box;
    // Sprites flip within the box of their own positions, so a single selected sprite keeps its x
    // or y.
    for (int32_t k = 0; k < map.spriteCount; ++k)
        if (map.spriteSelected[k] != 0) box.add(map.sprites[k].x, map.sprites[k].y);
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        if (map.spriteSelected[k] == 0) continue;
        SpriteRecord& sp = map.sprites[k];
        flipPoint(box, axis, sp.x, sp.y);
        sp.cstat ^= kSpriteFlipX;
        flipSpriteAngle(sp, axis);
    }
}

void flipSelVertices(MapStore& map, MapEvents& events, uint8_t axis) {
    Box box;
    for (int32_t w = 0; w < map.wallCount; ++w)
        if (map.vertexSelected[w] != 0) box.add(map.walls[w].x, map.walls[w].y);
    // Marks every wall whose start point moves with a selected vertex; the box itself comes only
    // from the selected vertices.
    findMovingWallsByVertices(map);
    std::vector<int32_t> moved;
    for (int32_t w = 0; w < map.wallCount; ++w) {
        if (startPointMoves(map.wallMoveState[w])) {
            flipPoint(box, axis, map.walls[w].x, map.walls[w].y);
            map.walls[w].cstat ^= kWallFlipX;
            moved.push_back(w);
        } else if (map.vertexSelected[w] != 0) {
            moved.push_back(w);
        }
    }
    relinkWalls(map, events, moved);
}

void mirrorSelByZ(MapStore& map, const std::vector<int16_t>& tileHeights) {
    const auto spriteTurned = [&](SpriteRecord& sp, int64_t mid) {
        sp.cstat ^= kSpriteFlipY;
        int64_t z = sp.z;
        // For a sprite neither floor-aligned nor centred, z is first shifted by 4*h*yrepeat, so
        // its other end becomes its z after reflection. For example, mid 1000, z 1200, h 32 and
        // yrepeat 8 give 1200 - 1024 = 176, then 2000 - 176 = 1824.
        if ((sp.cstat & (kSpriteFloorAligned | kSpriteCentred)) == 0) {
            const int32_t pic = sp.picnum;
            // A picnum outside the table counts as height 0, so z is reflected unchanged.
            const int64_t h = pic >= 0 && size_t(pic) < tileHeights.size() ? tileHeights[size_t(pic)] : 0;
            z -= 4 * h * sp.yrepeat;
        }
        sp.z = clamp32(2 * mid - z);
    };
    int64_t zmin = kInt32Max, zmax = kInt32Min;
    bool sectors = false;
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        if (map.sectorSelected[s] == 0) continue;
        sectors = true;
        const SectorRecord& sec = map.sectors[s];
        zmin = std::min<int64_t>({zmin, sec.ceilingz, sec.floorz});
        zmax = std::max<int64_t>({zmax, sec.ceilingz, sec.floorz});
    }
    if (sectors) {
        // Both sector heights are taken into the range; the sum is in int64, and the division
        // truncates toward zero.
        const int64_t mid = (zmin + zmax) / 2;
        for (int32_t s = 0; s < map.sectorCount; ++s) {
            if (map.sectorSelected[s] == 0) continue;
            SectorRecord& sec = map.sectors[s];
            const SectorRecord old = sec;
            // Ceiling and floor swap as they reflect: ceiling 0 and floor 2000 about mid 1000 stay
            // at 0 and 2000.
            sec.ceilingz = clamp32(2 * mid - old.floorz);
            sec.floorz = clamp32(2 * mid - old.ceilingz);
            // Slopes swap and negate; -32768 is first raised to -32767, so the negated value fits
            // in int16.
            sec.ceilingheinum = int16_t(-std::max<int32_t>(old.floorheinum, -32767));
            sec.floorheinum = int16_t(-std::max<int32_t>(old.ceilingheinum, -32767));
            sec.ceilingpicnum = old.floorpicnum;
            sec.floorpicnum = old.ceilingpicnum;
            sec.ceilingpal = old.floorpal;
            sec.floorpal = old.ceilingpal;
            sec.ceilingshade = old.floorshade;
            sec.floorshade = old.ceilingshade;
            sec.ceilingstat = old.floorstat;
            sec.floorstat = old.ceilingstat;
            sec.ceilingxpanning = old.floorxpanning;
            sec.floorxpanning = old.ceilingxpanning;
            sec.ceilingypanning = old.floorypanning;
            sec.floorypanning = old.ceilingypanning;
            // The paired kinds swap directions; the above-water kind becomes plain and does not
            // swap back, and other lotags stay.
            switch (old.lotag) {
                case kSectorAboveWater:
                    sec.lotag = kSectorPlain;
                    break;
                case kSectorPlatformStartsDown:
                    sec.lotag = kSectorPlatformStartsUp;
                    break;
                case kSectorPlatformStartsUp:
                    sec.lotag = kSectorPlatformStartsDown;
                    break;
                case kSectorElevatorStartsDown:
                    sec.lotag = kSectorElevatorStartsUp;
                    break;
                case kSectorElevatorStartsUp:
                    sec.lotag = kSectorElevatorStartsDown;
                    break;
                case kSectorDoorOpensUp:
                    sec.lotag = kSectorDoorOpensDown;
                    break;
                case kSectorDoorOpensDown:
                    sec.lotag = kSectorDoorOpensUp;
                    break;
                default:
                    break;
            }
            // The sector's wall range is clipped to 0..wallCount, so a bad wallptr or wallnum
            // cannot index past the wall array.
            const int32_t first = std::max<int32_t>(sec.wallptr, 0);
            const int32_t end = std::min<int32_t>(int32_t(sec.wallptr) + sec.wallnum, map.wallCount);
            for (int32_t w = first; w < end; ++w) {
                WallRecord& wall = map.walls[w];
                // Only one-sided walls toggle bottom alignment; every wall in the sector toggles
                // its vertical flip.
                if (wall.nextwall < 0) wall.cstat ^= kWallAlignBottom;
                wall.cstat ^= kWallFlipY;
            }
        }
        for (int32_t k = 0; k < map.spriteCount; ++k) {
            if (!spriteInSelectedSector(map, k)) continue;
            SpriteRecord& sp = map.sprites[k];
            spriteTurned(sp, mid);
            if (sp.picnum != kTileSectorEffector) continue;
            // These effector kinds negate their angle modulo 2048, while the floor and ceiling
            // rise/fall kinds trade lotags.
            if (sp.lotag == kEffectorFloorInSteps || sp.lotag == kEffectorDroppingFloor)
                sp.ang = int16_t(((-sp.ang) % 2048 + 2048) % 2048);
            else if (sp.lotag == kEffectorFloorRisesOrFalls)
                sp.lotag = kEffectorCeilingRisesOrFalls;
            else if (sp.lotag == kEffectorCeilingRisesOrFalls)
                sp.lotag = kEffectorFloorRisesOrFalls;
        }
        // Once any sector is selected, selected sprites outside selected sectors are not touched.
        return;
    }
    bool sprites = false;
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        if (map.spriteSelected[k] == 0) continue;
        sprites = true;
        zmin = std::min<int64_t>(zmin, map.sprites[k].z);
        zmax = std::max<int64_t>(zmax, map.sprites[k].z);
    }
    if (!sprites) return;
    // Without selected sectors, selected sprites reflect about the middle of their own z range;
    // with none selected, nothing changes.
    const int64_t mid = (zmin + zmax) / 2;
    for (int32_t k = 0; k < map.spriteCount; ++k)
        if (map.spriteSelected[k] != 0) spriteTurned(map.sprites[k], mid);
}

void zShiftSelSectors(MapStore& map, MapEvents&, int32_t dz) {
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        if (map.sectorSelected[s] == 0) continue;
        // The sum is formed in int64 and clamped, so a large dz saturates instead of wrapping.
        map.sectors[s].ceilingz = clamp32(int64_t(map.sectors[s].ceilingz) + dz);
        map.sectors[s].floorz = clamp32(int64_t(map.sectors[s].floorz) + dz);
    }
    for (int32_t k = 0; k < map.spriteCount; ++k)
        if (spriteInSelectedSector(map, k))
            map.sprites[k].z = clamp32(int64_t(map.sprites[k].z) + dz);
}

namespace {

// The points a handle tool moves, each once: walls by their start point, sprites by (x, y).
struct HandlePoints {
    std::vector<int32_t> walls, sprites;
};

HandlePoints collectHandlePoints(MapStore& map) {
    // One flag per wall and sprite, so a point reached both through a selected vertex and a
    // selected sector is collected once, in index order.
    std::vector<uint8_t> wall(size_t(map.wallCount), 0), sprite(size_t(map.spriteCount), 0);
    if (map.selectedVertexCount > 0) {
        // Vertex selection only counts after the move marks are computed from it.
        findMovingWallsByVertices(map);
        for (int32_t w = 0; w < map.wallCount; ++w)
            if (startPointMoves(map.wallMoveState[w])) wall[size_t(w)] = 1;
    }
    if (map.selectedSpriteCount > 0)
        for (int32_t k = 0; k < map.spriteCount; ++k)
            if (map.spriteSelected[k] != 0) sprite[size_t(k)] = 1;
    if (map.selectedSectorCount > 0) {
        for (int32_t w = 0; w < map.wallCount; ++w)
            if (wallOfSelectedSector(map, w)) wall[size_t(w)] = 1;
        for (int32_t k = 0; k < map.spriteCount; ++k)
            if (spriteInSelectedSector(map, k)) sprite[size_t(k)] = 1;
    }
    HandlePoints pts;
    for (int32_t w = 0; w < map.wallCount; ++w)
        if (wall[size_t(w)]) pts.walls.push_back(w);
    for (int32_t k = 0; k < map.spriteCount; ++k)
        if (sprite[size_t(k)]) pts.sprites.push_back(k);
    return pts;
}

// The sectors whose every wall is among the moved ones.
std::vector<int32_t> sectorsMovedWhole(const MapStore& map, const std::vector<int32_t>& walls) {
    // Counts the moved walls per sector, which relies on the input listing each wall once, as
    // collectHandlePoints does.
    std::vector<int32_t> moved(size_t(map.sectorCount), 0);
    for (int32_t w : walls) {
        const int32_t s = sectorOfWall(map, w);
        if (s >= 0) ++moved[size_t(s)];
    }
    std::vector<int32_t> whole;
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (moved[size_t(s)] > 0 && moved[size_t(s)] == map.sectors[s].wallnum) whole.push_back(s);
    return whole;
}

// Maps every collected point through `to` (false: the point is outside the mapping's reach),
// checks all of them first, then moves them and relinks the walls. A mapping that mirrors turns
// the sectors it moves whole inside out unless their loops are reversed, as a flip does.
template <class Map>
HandleResult moveHandlePoints(MapStore& map, MapEvents& events, int32_t failMessage, bool mirrors,
                              Map to) {
    const HandlePoints pts = collectHandlePoints(map);
    std::vector<IntPoint> wallTo, spriteTo;
    wallTo.reserve(pts.walls.size());
    spriteTo.reserve(pts.sprites.size());
    const auto place = [&](int32_t x, int32_t y, std::vector<IntPoint>& out) {
        double nx = 0, ny = 0;
        // A mapping that declines a point or yields NaN or infinity refuses the whole move with
        // the caller's message.
        if (!to(double(x), double(y), nx, ny) || !std::isfinite(nx) || !std::isfinite(ny)) {
            events.statusMessage(failMessage);
            return false;
        }
        // Rounds to nearest under the default rounding mode before the int32 range test.
        nx = std::nearbyint(nx);
        ny = std::nearbyint(ny);
        if (!(nx >= double(kInt32Min) && nx <= double(kInt32Max) && ny >= double(kInt32Min) &&
              ny <= double(kInt32Max))) {
            events.statusMessage(kMsgPointsOutOfRange);
            return false;
        }
        out.push_back({int32_t(nx), int32_t(ny)});
        return true;
    };
    for (int32_t w : pts.walls)
        if (!place(map.walls[w].x, map.walls[w].y, wallTo)) return HandleResult::Refused;
    for (int32_t k : pts.sprites)
        if (!place(map.sprites[k].x, map.sprites[k].y, spriteTo)) return HandleResult::Refused;
    // Built before any wall or sprite moves, so it records where each sprite stood.
    HeldSprites held(map, pts.sprites, pts.walls);
    moveRoundedWalls(map, events, pts.walls, wallTo, mirrors);
    for (size_t i = 0; i < pts.sprites.size(); ++i) {
        map.sprites[pts.sprites[i]].x = spriteTo[i].x;
        map.sprites[pts.sprites[i]].y = spriteTo[i].y;
    }
    held.keepInSectors(map);
    // A mirroring map reverses only the sectors moved whole, since their loops would otherwise
    // face the wrong way; all other cases just relink.
    if (mirrors)
        reverseSectors(map, events, sectorsMovedWhole(map, pts.walls), pts.walls);
    else
        relinkWalls(map, events, pts.walls);
    map.movedWallCount = 0;
    return HandleResult::Moved;
}

// The fractions along the two directions of a four-sided figure from the signed distances to
// its edges: a to the first, b to the second, c to the third, e to the fourth.
bool warpFractions(double a, double b, double c, double e, double& f, double& g) {
    // A zero sum has no fraction and refuses the point; isfinite also catches overflow in the
    // division.
    if (e + b == 0 || c + a == 0) return false;
    // f is 0 on the fourth edge and 1 on the second: with e equal to b, f = 0.5.
    f = e / (e + b);
    g = a / (c + a);
    return std::isfinite(f) && std::isfinite(g);
}

double distTo(IntPoint p, IntPoint q, double x, double y) {
    return signedDistToLine(p.x, p.y, q.x, q.y, x, y);
}

// Twice the signed area of the quadrilateral q0..q3.
double quadTurn(const IntPoint q[4]) {
    // The two triangles q0q1q2 and q0q2q3 split the figure along its diagonal, so the sum of their
    // orientations gives the twice-signed area.
    return orient3(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y) +
           orient3(q[0].x, q[0].y, q[2].x, q[2].y, q[3].x, q[3].y);
}

// A quadrilateral whose opposite sides meet is folded: a warp through it would fold the map.
bool quadFolded(const IntPoint q[4]) {
    // Both pairs of opposite sides are tested.
    return segmentsMeet(q[0], q[1], q[2], q[3]) || segmentsMeet(q[1], q[2], q[3], q[0]);
}

bool turnsOpposite(double a, double b) {
    // Zero counts as neither sign, so a flat source or target is not treated as mirroring.
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

}  // namespace

HandleResult transformBySegments(MapStore& map, MapEvents& events, IntPoint a0, IntPoint a1,
                                 IntPoint b0, IntPoint b1) {
    if (a0 == a1) {
        events.statusMessage(kMsgSourceSegmentEmpty);
        return HandleResult::Refused;
    }
    if (b0 == b1) {
        events.statusMessage(kMsgTargetSegmentEmpty);
        return HandleResult::Refused;
    }
    // k is the ratio of segment lengths, and phi is the difference of the two segment angles as
    // angleOfDouble gives them.
    const double k = distDouble(b0.x, b0.y, b1.x, b1.y) / distDouble(a0.x, a0.y, a1.x, a1.y);
    const double phi = angleOfDouble(b0.x, b0.y, b1.x, b1.y) - angleOfDouble(a0.x, a0.y, a1.x, a1.y);
    const double cp = std::cos(phi), sp = std::sin(phi);
    // Passes false: k is a ratio of lengths and never negative, so the turn and scale never
    // mirror.
    const HandleResult r = moveHandlePoints(map, events, kMsgPointsOutOfRange, false,
                                            [&](double x, double y, double& nx, double& ny) {
                                                // Points are taken relative to a0, turned by phi,
                                                // scaled by k and moved to b0, so a0 lands exactly
                                                // on b0.
                                                const double dx = x - a0.x, dy = y - a0.y;
                                                nx = b0.x + k * (dx * cp - dy * sp);
                                                ny = b0.y + k * (dx * sp + dy * cp);
                                                return true;
                                            });
    if (r == HandleResult::Moved) events.statusMessage(kMsgSegmentsTransformed);
    return r;
}

HandleResult warpByParallelograms(MapStore& map, MapEvents& events, const IntPoint s[3],
                                  const IntPoint t[3]) {
    // The fourth source corner is clamped into int32, while the target's fourth corner stays in
    // double.
    const IntPoint s3{clamp32(int64_t(s[1].x) + s[2].x - s[0].x),
                      clamp32(int64_t(s[1].y) + s[2].y - s[0].y)};
    const double t3x = double(t[1].x) + t[2].x - t[0].x, t3y = double(t[1].y) + t[2].y - t[0].y;
    // The map mirrors when the source and target triangles turn opposite ways.
    const bool mirrors = turnsOpposite(orient3(s[0].x, s[0].y, s[1].x, s[1].y, s[2].x, s[2].y),
                                       orient3(t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y));
    const HandleResult r = moveHandlePoints(
        map, events, kMsgWarpOutOfReach, mirrors, [&](double x, double y, double& nx, double& ny) {
            double f = 0, g = 0;
            // Edges are s0s1, s1s3, s3s2 and s2s0, so f runs from the s2s0 edge to the s1s3 edge,
            // and g from s0s1 to s3s2. At s0 both are 0, and the point lands on t0.
            if (!warpFractions(distTo(s[0], s[1], x, y), distTo(s[1], s3, x, y),
                               distTo(s3, s[2], x, y), distTo(s[2], s[0], x, y), f, g))
                return false;
            // Interpolates by f along t0-t1 and t2-t3, then by g between those, so s1 (f 1, g 0)
            // lands on t1.
            nx = lerpDouble(lerpDouble(t[0].x, t[1].x, f), lerpDouble(t[2].x, t3x, f), g);
            ny = lerpDouble(lerpDouble(t[0].y, t[1].y, f), lerpDouble(t[2].y, t3y, f), g);
            return true;
        });
    if (r == HandleResult::Moved) events.statusMessage(kMsgParallelogramWarped);
    return r;
}

HandleResult warpByQuads(MapStore& map, MapEvents& events, const IntPoint s[4], const IntPoint t[4]) {
    // Both figures are checked before any point is computed, and a fold in either refuses the
    // warp.
    if (quadFolded(s) || quadFolded(t)) {
        events.statusMessage(kMsgWarpOutOfReach);
        return HandleResult::Refused;
    }
    const bool mirrors = turnsOpposite(quadTurn(s), quadTurn(t));
    const HandleResult r = moveHandlePoints(
        map, events, kMsgWarpOutOfReach, mirrors, [&](double x, double y, double& nx, double& ny) {
            double f = 0, g = 0;
            // With edges s0s1, s1s2, s2s3 and s3s0, f runs from s3s0 to s1s2, and g from s0s1 to
            // s2s3.
            if (!warpFractions(distTo(s[0], s[1], x, y), distTo(s[1], s[2], x, y),
                               distTo(s[2], s[3], x, y), distTo(s[3], s[0], x, y), f, g))
                return false;
            // t3 pairs with t0 and t2 with t1, so s2 (f 1, g 1) lands on t2 and s3 (f 0, g 1)
            // lands on t3.
            nx = lerpDouble(lerpDouble(t[0].x, t[1].x, f), lerpDouble(t[3].x, t[2].x, f), g);
            ny = lerpDouble(lerpDouble(t[0].y, t[1].y, f), lerpDouble(t[3].y, t[2].y, f), g);
            return true;
        });
    if (r == HandleResult::Moved) events.statusMessage(kMsgQuadWarped);
    return r;
}

void turnMarkedWalls(MapStore& map, MapEvents& events, IntPoint centre, int32_t theta) {
    // Each marked start point goes through turnPointCommit, so the rounding matches the drag's
    // commit.
    moveMarkedWalls(map, events, [&](IntPoint p) { return turnPointCommit(centre, p, theta); });
}

void scaleMarkedWalls(MapStore& map, MapEvents& events, IntPoint centre, double factor) {
    // Same path as the turn above, with scalePoint as the mapping.
    moveMarkedWalls(map, events, [&](IntPoint p) { return scalePoint(centre, p, factor); });
}

}  // namespace korvel
