/*
 * Builds the textured triangles the 3D view draws for map walls, floor and ceiling ears, and
 * sprites. Each one is a SurfaceTriangle that carries corner positions, texture coordinates, a
 * tile reference, shade, palette, visibility and draw flags. wallTriangles3d cuts a wall into a
 * one-sided face, or into the upper, lower and masked parts of a two-sided wall, and its local
 * place step drops degenerate results. planEarTriangles3d fills a floor and a ceiling triangle
 * from one ear, and applyPlaneRule3d sets their look and texture coordinates. spriteTriangles3d
 * builds two triangles in the shape spriteShape3d picks, while ownerSector3d maps an object code
 * back to its sector.
 */
#include "view3d/Surfaces3d.h"

#include <algorithm>
#include <cmath>

#include "base/Mainm.h"
#include "map/GeometryQueries.h"

namespace korvel {
namespace {

constexpr double kAngleUnitsPerRadian = 325.949323452202;

// std::nearbyint rounds in the current floating-point mode (ties to even by default), and the
// result is then saturated to the int32 range.
int32_t nearestInt(double v) {
    return saturateToInt32(std::nearbyint(v));
}

// floor(w) / 8, truncated toward zero.
int32_t eighth(double w) {
    // Example: -9.5 floors to -10, divides to -1.25 and truncates to -1.
    return saturateToInt32(std::trunc(std::floor(w) / 8.0));
}

bool validSector(const MapStore& map, int32_t s) {
    return isSector(map, s);
}

struct WallPoint {
    double x, y, z;
    // q becomes the u texture coordinate in emit, scaled there by the wall's xrepeat.
    double q;  // position along the wall, 0 at the start and 2048 at the end
};

}  // namespace

// An out-of-range picnum leaves tileRef at 0 and both sizes at 0, which later width and height
// checks reject. A valid picnum stores its offset plus one, and negative stored sizes are clamped
// to 0.
void setTile3d(const TileStore& tiles, int32_t picnum, SurfaceTriangle& t) {
    if (picnum < 0 || picnum >= kTileCount || size_t(picnum) >= tiles.tileWidths.size()) {
        t.tileRef = 0;
        t.tileWidth = t.tileHeight = 0;
        return;
    }
    t.tileWidth = std::max<int32_t>(0, tiles.tileWidths[picnum]);
    t.tileHeight = std::max<int32_t>(0, tiles.tileHeights[picnum]);
    t.tileRef = tiles.tileOffsets[picnum] + 1;
}

// The code keeps the surface kind above bit 16 and the object index in the low 16 bits, so 0x30007
// gives kind value 3 and index 7. A floor or ceiling index is itself the sector, a wall gives
// sectorOfWall, and a sprite gives its sectnum. Any failed check returns -1.
int32_t ownerSector3d(const MapStore& map, int32_t code) {
    if (code < 0) return -1;
    const int32_t index = code & 0xFFFF;
    switch (SurfaceKind(code >> 16)) {
        case SurfaceKind::Floor:
        case SurfaceKind::Ceiling:
            return isSector(map, index) ? index : -1;
        case SurfaceKind::Wall:
        case SurfaceKind::WallPart:
            return isWall(map, index) ? sectorOfWall(map, index) : -1;
        case SurfaceKind::Sprite:
            return isSprite(map, index) && isSector(map, map.sprites[index].sectnum)
                       ? map.sprites[index].sectnum
                       : -1;
    }
    // Reached when the high bits name none of the listed kinds.
    return -1;
}

// Writes triangles into out from index 0 and returns how many were kept: at most 2 for a one-sided
// wall and 6 for a two-sided one. It returns 0 when the wall, the sector or the wall's point2 is
// invalid.
int32_t wallTriangles3d(const SurfaceSource& src, int32_t wall, int32_t sector,
                        WallTriangles3d& out) {
    const MapStore& map = src.map;
    if (!isWall(map, wall) || !validSector(map, sector)) return 0;
    const WallRecord& w = map.walls[wall];
    if (!isWall(map, w.point2)) return 0;
    const WallRecord& e = map.walls[w.point2];
    const SectorRecord& sec = map.sectors[sector];

    const double x0 = w.x, y0 = w.y, x1 = e.x, y1 = e.y;
    // The z values are numbered by corner: z0 and z3 are this sector's floor and ceiling at the
    // wall start, and z4 and z7 are the same at its end. They differ per end when a plane is
    // sloped.
    const double z0 = getTrueFloorZ(map, w.x, w.y, sector);
    const double z3 = getTrueCeilingZ(map, w.x, w.y, sector);
    const double z4 = getTrueFloorZ(map, e.x, e.y, sector);
    const double z7 = getTrueCeilingZ(map, e.x, e.y, sector);

    // A twin that names nothing, or a sector that is not there, leaves the wall one-sided.
    const bool twoSided = isWall(map, w.nextwall) && validSector(map, w.nextsector);
    // Interpolates a point at fraction t along the wall, with the q value that t gives.
    const auto at = [&](double t, double z) { return WallPoint{x0 + t * (x1 - x0), y0 + t * (y1 - y0), z, t * 2048}; };
    const WallPoint P0{x0, y0, z0, 0}, P3{x0, y0, z3, 0}, P4{x1, y1, z4, 2048}, P7{x1, y1, z7, 2048};

    int32_t n = 0;
    const auto wallBits = w.cstat;
    // For the lower part (1) of a two-sided wall with the swap-bottom bit, the picnum, shade,
    // palette and panning come from texWall, and the object code names the twin wall. The masked
    // part (2) uses overpicnum and gets flags 3, or 1 or 2 when translucent, plus kDrawMasked3d
    // unless the wall is one-way masked. u is xpanning*256 + xrepeat*q, so xrepeat 8 at the wall
    // end gives 16384 before panning.
    const auto emit = [&](const WallPoint& a, const WallPoint& b, const WallPoint& c, int32_t part,
                          double anchor, const WallRecord& texWall, int32_t owner) {
        // part: 0 face or upper, 1 lower, 2 masked
        SurfaceTriangle t;
        const bool swapped = part == 1 && (wallBits & kWallSwapBottom) && twoSided;
        const WallRecord& look = swapped ? texWall : w;
        int32_t pic = look.picnum;
        if (part == 2) {
            pic = w.overpicnum;
            t.objectCode = objectCode3d(SurfaceKind::WallPart, wall);
            uint8_t f = 3;
            if (wallBits & kWallTranslucent) f = (wallBits & kWallTranslucentReversed) ? 1 : 2;
            if (!(wallBits & kWallOneWayMasked)) f |= kDrawMasked3d;
            t.drawFlags = f;
        } else {
            t.objectCode = objectCode3d(SurfaceKind::Wall, swapped ? w.nextwall : wall);
            t.drawFlags = 3;
        }
        t.shade = look.shade;
        t.pal = look.pal;
        t.visibility = sec.visibility;
        t.sector = owner;
        setTile3d(src.tiles, pic, t);
        // P comes from nextPowerOfTwo of the tile height (at least 1), and it scales ypanning in
        // V.
        const int32_t P = nextPowerOfTwo(std::max(1, t.tileHeight));
        const WallPoint* pts[3] = {&a, &b, &c};
        for (int k = 0; k < 3; ++k) {
            Vertex3d& v = t.p[k];
            v.x = pts[k]->x;
            v.y = pts[k]->y;
            v.z = pts[k]->z;
            double q = pts[k]->q;
            // Flip-X mirrors q, so u counts from the wall's end instead of its start.
            if (wallBits & kWallFlipX) q = 2048 - q;
            v.u = nearestInt(look.xpanning * 256.0 + w.xrepeat * q);
            // V is (anchor - z)*yrepeat rounded, divided by 8 and truncated, less the scaled
            // panning. With anchor 0, z -1024, yrepeat 8 and no panning, V is 1024 before the sign
            // is chosen.
            double V = std::trunc(double(nearestInt((anchor - v.z) * w.yrepeat)) / 8.0) -
                       double(look.ypanning) * P;
            // These two negations combine: a wall without flip-Y negates V, and a swapped part
            // whose twin has flip-Y negates it again, leaving it unchanged.
            if (swapped && (look.cstat & kWallFlipY)) V = -V;
            if (!(wallBits & kWallFlipY)) V = -V;
            v.v = nearestInt(V);
        }
        return t;
    };
    // Any edge with 256*(dx²+dy²)+dz² below 64 drops the triangle. A purely vertical edge of dz 7
    // gives 49 and is dropped, and a horizontal edge of 0.5 gives exactly 64 and is kept.
    const auto place = [&](SurfaceTriangle t) {
        // Short edges and tiles without pixels give nothing.
        if (t.tileWidth < 1 || t.tileHeight < 1) return;
        for (int k = 0; k < 3; ++k) {
            const Vertex3d& a = t.p[k];
            const Vertex3d& b = t.p[(k + 1) % 3];
            const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
            if (256 * (dx * dx + dy * dy) + dz * dz < 64) return;
        }
        out[n++] = t;
    };

    // One-sided: the quad P0,P3,P7,P4 is drawn as two triangles, anchored to the floor with
    // align-bottom and to the ceiling otherwise.
    if (!twoSided) {
        const double anchor = (wallBits & kWallAlignBottom) ? sec.floorz : sec.ceilingz;
        place(emit(P0, P3, P7, 0, anchor, w, sector));
        place(emit(P7, P4, P0, 0, anchor, w, sector));
        return n;
    }

    // z1 and z5 are the neighbour's floor at the two ends, and z2 and z6 its ceiling. They are
    // taken at the same x,y as this sector's values.
    const int32_t ns = w.nextsector;
    const SectorRecord& nsec = map.sectors[ns];
    const WallRecord& nw = map.walls[w.nextwall];
    const double z1 = getTrueFloorZ(map, w.x, w.y, ns);
    const double z2 = getTrueCeilingZ(map, w.x, w.y, ns);
    const double z5 = getTrueFloorZ(map, e.x, e.y, ns);
    const double z6 = getTrueCeilingZ(map, e.x, e.y, ns);
    const WallPoint P1{x0, y0, z1, 0}, P2{x0, y0, z2, 0}, P5{x1, y1, z5, 2048}, P6{x1, y1, z6, 2048};

    // P8 is where the two floors cross along the wall and P9 where the two ceilings cross. The
    // floor gap (z0-z1) + t*((z4-z0)-(z5-z1)) is zero at t8. Example: z0=100, z1=0, z4=0, z5=100
    // gives d8=200, t8=0.5, z=50, q=1024. The 1e32 corners remain when the lines are near parallel
    // or cross outside the wall.
    WallPoint P8{1e32, 1e32, 1e32, 0}, P9{1e32, 1e32, 1e32, 0};
    const double d8 = (z5 - z1) - z4 + z0;
    if (std::fabs(d8) >= 0.0001) {
        const double t8 = (z0 - z1) / d8;
        if (t8 >= 0 && t8 <= 1) {
            P8 = at(t8, z0 + t8 * (z4 - z0));
            // q is rounded to a whole unit, replacing the unrounded value set by at.
            P8.q = std::floor(t8 * 2048 + 0.5);
        }
    }
    const double d9 = (z6 - z2) - z7 + z3;
    if (std::fabs(d9) >= 0.0001) {
        const double t9 = (z3 - z2) / d9;
        if (t9 >= 0 && t9 <= 1) {
            P9 = at(t9, z3 + t9 * (z7 - z3));
            P9.q = std::floor(t9 * 2048 + 0.5);
        }
    }

    // When both sectors have parallax floors (or ceilings), the lower (or upper) part is drawn as
    // sky.
    const bool skyFloors = (sec.floorstat & kSurfaceParallax) && (nsec.floorstat & kSurfaceParallax);
    const bool skyCeilings =
        (sec.ceilingstat & kSurfaceParallax) && (nsec.ceilingstat & kSurfaceParallax);
    // Keeps the positions, texture coordinates and object code from emit, and replaces the flags,
    // tile, visibility, palette and shade with this sector's plane values.
    const auto sky = [&](SurfaceTriangle t, bool floor) {
        t.drawFlags = 19;
        setTile3d(src.tiles, floor ? sec.floorpicnum : sec.ceilingpicnum, t);
        t.visibility = 240;
        t.pal = floor ? sec.floorpal : sec.ceilingpal;
        t.shade = floor ? sec.floorshade : sec.ceilingshade;
        return t;
    };

    // Upper part.
    {
        const double anchor = (wallBits & kWallAlignBottom) ? sec.ceilingz : nsec.ceilingz;
        const auto up = [&](const WallPoint& a, const WallPoint& b, const WallPoint& c) {
            SurfaceTriangle t = emit(a, b, c, 0, anchor, w, sector);
            place(skyCeilings ? sky(t, false) : t);
        };
        // The full upper quad is drawn when the neighbour's ceiling z exceeds this sector's at
        // both ends. When it exceeds at one end only, a single triangle reaching the crossing P9
        // is drawn, and otherwise nothing is drawn.
        if (z2 > z3 && z6 > z7) {
            up(P2, P3, P7);
            up(P7, P6, P2);
        } else if (z2 <= z3 && z7 < z6) {
            up(P9, P7, P6);
        } else if (z3 < z2 && z6 <= z7) {
            up(P9, P2, P3);
        }
    }
    // Lower part.
    {
        // With the swap-bottom bit, the lower part takes its alignment bits and texture from the
        // twin wall nw, and it is owned by the neighbour sector.
        const bool swapped = (wallBits & kWallSwapBottom) != 0;
        const uint16_t alignBits = swapped ? nw.cstat : wallBits;
        const double anchor = (alignBits & kWallAlignBottom) ? sec.ceilingz : nsec.floorz;
        const int32_t owner = swapped ? ns : sector;
        const auto low = [&](const WallPoint& a, const WallPoint& b, const WallPoint& c) {
            SurfaceTriangle t = emit(a, b, c, 1, anchor, nw, owner);
            place(skyFloors ? sky(t, true) : t);
        };
        // This mirrors the upper part: this sector's floor z must exceed the neighbour's at both
        // ends for a quad, or at one end for the triangle to P8.
        if (z0 > z1 && z4 > z5) {
            low(P0, P1, P5);
            low(P5, P4, P0);
        } else if (z0 <= z1 && z5 < z4) {
            low(P8, P5, P4);
        } else if (z1 < z0 && z4 <= z5) {
            low(P8, P0, P1);
        }
    }
    // Masked part.
    if (wallBits & (kWallMasked | kWallOneWayMasked)) {
        const WallPoint& b1 = (z1 <= z0 || z5 <= z4) ? P1 : P0;
        const WallPoint& b2 = (z1 <= z0 || z5 <= z4) ? P5 : P4;
        const WallPoint& t1 = (z3 <= z2 || z7 <= z6) ? P2 : P3;
        const WallPoint& t2 = (z3 <= z2 || z7 <= z6) ? P6 : P7;
        double anchor = std::max(sec.ceilingz, nsec.ceilingz);
        if (wallBits & kWallAlignBottom)
            anchor = (wallBits & kWallOneWayMasked) ? double(sec.ceilingz)
                                                    : double(std::min(sec.floorz, nsec.floorz));
        place(emit(b1, t1, t2, 2, anchor, w, sector));
        place(emit(t2, b2, b1, 2, anchor, w, sector));
    }
    return n;
}

// Fills t's look and the texture coordinates of its three existing corners from the chosen plane,
// and returns whether the tile has pixels. For an invalid sector it returns false before touching
// t.
bool applyPlaneRule3d(const SurfaceSource& src, int32_t sector, bool ceiling,
                      const std::array<int32_t, 4>& line, SurfaceTriangle& t) {
    const MapStore& map = src.map;
    if (!isSector(map, sector)) return false;
    const SectorRecord& s = map.sectors[sector];
    const uint16_t stat = ceiling ? s.ceilingstat : s.floorstat;
    const int16_t pic = ceiling ? s.ceilingpicnum : s.floorpicnum;
    const int16_t heinum = ceiling ? s.ceilingheinum : s.floorheinum;
    const uint8_t xpan = ceiling ? s.ceilingxpanning : s.floorxpanning;
    const uint8_t ypan = ceiling ? s.ceilingypanning : s.floorypanning;
    t.objectCode = objectCode3d(ceiling ? SurfaceKind::Ceiling : SurfaceKind::Floor, sector);
    t.sector = sector;
    setTile3d(src.tiles, pic, t);
    t.shade = ceiling ? s.ceilingshade : s.floorshade;
    t.pal = ceiling ? s.ceilingpal : s.floorpal;
    t.visibility = s.visibility;
    uint8_t flags = 0;
    // Parallax adds kDrawSky3d and fixes visibility at 240. Then 1 is added when bits 256 and 128
    // are both set, 2 when only 256 is set, and 3 otherwise.
    if (stat & kSurfaceParallax) {
        flags = kDrawSky3d;
        t.visibility = 240;
    }
    if ((stat & 256) && (stat & 128)) flags += 1;
    else if (stat & 256) flags += 2;
    else flags += 3;
    t.drawFlags = flags;

    // f stretches the cross direction of a sloped plane, so heinum 4096 gives sqrt(2), about
    // 1.414. It is used only by relative alignment, while S is the texture scale per map unit.
    const double f = (stat & kSurfaceSloped) ? std::sqrt(std::pow(heinum / 4096.0, 2) + 1) : 1.0;
    const double S = (stat & kSurfaceDoubleSmoosh) ? 32 : 16;
    const double Pu = double(t.tileWidth) * xpan, Pv = double(t.tileHeight) * ypan;
    const bool swap = stat & kSurfaceSwapXY, fx = stat & kSurfaceFlipX, fy = stat & kSurfaceFlipY;
    // Relative alignment measures each rounded corner against the reference line: along is the
    // floored projection onto it, and across is the floored signed distance from it. Example: line
    // (0,0)-(10,0) and corner (3,4) give along 3 and across 4, so with S 16 and f 1 the values are
    // a=48 and c=64. A zero-length line leaves both at 0.
    const double lx = double(line[2]) - line[0], ly = double(line[3]) - line[1];
    const double len = std::sqrt(lx * lx + ly * ly);
    for (Vertex3d& v : t.p) {
        if (stat & kSurfaceRelativeAlign) {
            double along = 0, across = 0;
            if (len > 0) {
                const double px = std::nearbyint(v.x) - line[0], py = std::nearbyint(v.y) - line[1];
                along = std::floor((px * lx + py * ly) / len);
                across = std::floor((py * lx - px * ly) / len);
            }
            const double a = S * along;
            const double c = std::floor(S * across * f + 0.5);
            double tu = swap ? c : a, tv = swap ? a : c;
            v.u = saturateToInt32(fx ? Pu - tu : Pu + tu);
            v.v = saturateToInt32(fy ? Pv - tv : Pv + tv);
        } else if (!swap) {
            v.u = nearestInt(fx ? Pu - S * v.x : Pu + S * v.x);
            v.v = nearestInt(fy ? Pv + S * v.y : Pv - S * v.y);
        } else {
            v.u = nearestInt(fx ? Pu + S * v.y : Pu - S * v.y);
            v.v = nearestInt(fy ? Pv - S * v.x : Pv + S * v.x);
        }
    }
    return t.tileWidth >= 1 && t.tileHeight >= 1;
}

void planeEarTriangles3d(const SurfaceSource& src, int32_t sector,
                         const std::array<int32_t, 4>& line, const PlaneTriangle3d& ear,
                         SurfaceTriangle& floor, SurfaceTriangle& ceiling) {
    for (int k = 0; k < 3; ++k) {
        floor.p[k] = Vertex3d{ear.x[k], ear.y[k], ear.floorZ[k], 0, 0};
        // The ceiling is seen from below: its first and third corners are exchanged.
        ceiling.p[2 - k] = Vertex3d{ear.x[k], ear.y[k], ear.ceilingZ[k], 0, 0};
    }
    applyPlaneRule3d(src, sector, false, line, floor);
    applyPlaneRule3d(src, sector, true, line, ceiling);
}

// Returns None for a missing sprite or a sprite outside a valid sector. The alignment bits select
// Face or Wall, and any other value gives Floor.
SpriteShape3d spriteShape3d(const MapStore& map, int32_t sprite) {
    if (!isSprite(map, sprite)) return SpriteShape3d::None;
    const SpriteRecord& k = map.sprites[sprite];
    if (!isSector(map, k.sectnum)) return SpriteShape3d::None;
    switch (k.cstat & kSpriteAlignment) {
        case kSpriteFacing:
            return SpriteShape3d::Face;
        case kSpriteWallAligned:
            return SpriteShape3d::Wall;
        default:
            return SpriteShape3d::Floor;
    }
}

// Both triangles share base's look: flags 11, or 9 or 10 when translucent, with kDrawTwoSided3d
// unless the sprite is one-sided. It returns false with out untouched for shape None, and false
// with out filled when the tile has no pixels.
bool spriteTriangles3d(const SurfaceSource& src, int32_t sprite, double camAngle,
                       std::array<SurfaceTriangle, 2>& out) {
    const MapStore& map = src.map;
    const SpriteShape3d shape = spriteShape3d(map, sprite);
    if (shape == SpriteShape3d::None) return false;
    const SpriteRecord& k = map.sprites[sprite];
    SurfaceTriangle base;
    base.objectCode = objectCode3d(SurfaceKind::Sprite, sprite);
    base.sector = k.sectnum;
    setTile3d(src.tiles, k.picnum, base);
    base.visibility = map.sectors[k.sectnum].visibility;
    base.shade = k.shade;
    base.pal = k.pal;
    uint8_t flags = 11;
    if (k.cstat & kSpriteTranslucent) flags = (k.cstat & kSpriteTranslucentReversed) ? 9 : 10;
    if (!(k.cstat & kSpriteOneSided)) flags |= kDrawTwoSided3d;
    base.drawFlags = flags;

    // Bits 8 to 15 of the tile's anim value add to xoffset and bits 16 to 23 to yoffset, and each
    // sum wraps into a signed byte, so 120 + 20 gives -116.
    const int32_t anim = (k.picnum >= 0 && k.picnum < kTileCount) ? src.tiles.tileAnims[k.picnum] : 0;
    const double xo = int8_t(uint8_t(k.xoffset + ((anim >> 8) & 0xFF)));
    double yo = int8_t(uint8_t(k.yoffset + ((anim >> 16) & 0xFF)));
    const double tw = base.tileWidth, th = base.tileHeight;
    const double xr = k.xrepeat, yr = k.yrepeat;
    const double sx = k.x, sy = k.y, sz = k.z;
    const bool fx = k.cstat & kSpriteFlipX, fy = k.cstat & kSpriteFlipY;
    out = {base, base};

    const auto vert = [](double x, double y, double z, double u, double v) {
        return Vertex3d{x, y, z, saturateToInt32(u), saturateToInt32(v)};
    };

    if (shape == SpriteShape3d::Floor) {
        const double a = k.ang / kAngleUnitsPerRadian;
        const double s = std::sin(a), c = -std::cos(a);
        const double L = fx ? -2 * xo : 2 * xo;
        const double M = fy ? 2 * yo : -2 * yo;
        // Each corner rotates its repeat-scaled offset by s and c, then divides it by 8 through
        // eighth. At ang 0 (s 0, c -1), X=64 with xrepeat 64 moves y by eighth(-4096) = -512.
        const auto corner = [&](double X, double Y, double u, double v) {
            return vert(sx + eighth(X * xr * s + Y * yr * c), sy + eighth(X * xr * c - Y * yr * s),
                        sz, u, v);
        };
        const double uA = fx ? 0 : 256 * tw, uB = fx ? 256 * tw : 0;
        const Vertex3d P0 = corner(L - tw, M + th, uA, 256 * th);
        const Vertex3d P1 = corner(L + tw, M + th, uB, 256 * th);
        const Vertex3d P2 = corner(L - tw, M - th, uA, 0);
        const Vertex3d P3 = corner(L + tw, M - th, uB, 0);
        // Flip-Y reverses the corner order of both triangles, which turns the winding the other
        // way.
        if (fy) {
            out[0].p = {P2, P1, P0};
            out[1].p = {P3, P1, P2};
        } else {
            out[0].p = {P0, P1, P2};
            out[1].p = {P2, P1, P3};
        }
    } else {
        const bool face = shape == SpriteShape3d::Face;
        // Face sprites take the camera angle plus 1024 and shrink s and c by a constant, while
        // wall sprites use their own angle.
        const double a = (face ? camAngle + 1024 : double(k.ang)) / kAngleUnitsPerRadian;
        double s = std::sin(a), c = -std::cos(a);
        if (face) {
            s *= 0.833333333333333;
            c *= 0.833333333333333;
        }
        const double L = (face || fx) ? 2 * xo : -2 * xo;
        if (!face && fy) yo = -yo;
        double bottom, top;
        // Un-centred, the bottom sits at sz - 4*yr*yo and the top 4*yr*th above in z. With yr 64,
        // th 32 and yo 0, that is bottom sz and top sz-8192, while centred it is sz+4096 and
        // sz-4096.
        if (k.cstat & kSpriteCentred) {
            bottom = sz - 2 * yr * (2 * yo - th);
            top = sz - 2 * yr * (2 * yo + th);
        } else {
            bottom = sz - 4 * yr * yo;
            top = sz - 4 * yr * (th + yo);
        }
        const double Ax = sx + eighth(xr * (L - tw) * s), Ay = sy + eighth(xr * (L - tw) * c);
        const double Bx = sx + eighth(xr * (L + tw) * s), By = sy + eighth(xr * (L + tw) * c);
        // Face sprites pull the texture coordinates 16 units in from each edge, and the flips swap
        // the u ends or the v ends.
        const double inset = face ? 16 : 0;
        double uB = 256 * tw - inset, uA = inset;
        double vBottom = 256 * th - inset, vTop = inset;
        if (fx) std::swap(uA, uB);
        if (fy) std::swap(vBottom, vTop);
        out[0].p = {vert(Bx, By, bottom, uB, vBottom), vert(Ax, Ay, bottom, uA, vBottom),
                    vert(Ax, Ay, top, uA, vTop)};
        out[1].p = {vert(Bx, By, top, uB, vTop), vert(Bx, By, bottom, uB, vBottom),
                    vert(Ax, Ay, top, uA, vTop)};
    }
    return base.tileWidth > 0 && base.tileHeight > 0;
}

}  // namespace korvel
