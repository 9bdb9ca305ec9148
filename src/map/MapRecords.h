// The three record kinds of a map, laid out byte for byte as in a map file (little-endian), so
// that loading and saving are block copies and the undo snapshot and the clipboard hold the same
// bytes as the map.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace korvel {

// Tiles 0..15359: the range every picnum is clamped to.
constexpr int32_t kTileCount = 15360;

// Records are copied between memory and the file as raw bytes. On a big-endian host every
// multi-byte field would be read reversed, so the build stops there.
static_assert(std::endian::native == std::endian::little,
              "records are kept in the file's byte order");

// Bits of a wall's cstat.
constexpr uint16_t kWallBlocking = 1;
constexpr uint16_t kWallSwapBottom = 2;  // the lower part shows nextwall's texture
constexpr uint16_t kWallAlignBottom = 4;
constexpr uint16_t kWallFlipX = 8;
constexpr uint16_t kWallMasked = 16;
constexpr uint16_t kWallOneWayMasked = 32;
constexpr uint16_t kWallHitscan = 64;  // drawn thick on the plan view
constexpr uint16_t kWallTranslucent = 128;
constexpr uint16_t kWallFlipY = 256;
constexpr uint16_t kWallTranslucentReversed = 512;

// Bits of a sprite's cstat.
constexpr uint16_t kSpriteBlocking = 1;
// Sprite cstat bits are not the wall ones: translucency is 2 here but 128 on a wall. A mask must
// be taken from the list for its record kind.
constexpr uint16_t kSpriteTranslucent = 2;
constexpr uint16_t kSpriteFlipX = 4;
constexpr uint16_t kSpriteFlipY = 8;
constexpr uint16_t kSpriteWallAligned = 16;
constexpr uint16_t kSpriteFloorAligned = 32;
// Alignment is a two-bit field, not two flags. Compare cstat & kSpriteAlignment with
// kSpriteFacing, kSpriteWallAligned or kSpriteFloorAligned; both bits set (48) is a fourth value
// that none of these names.
constexpr uint16_t kSpriteAlignment = kSpriteWallAligned | kSpriteFloorAligned;
constexpr uint16_t kSpriteFacing = 0;  // neither alignment bit: the sprite turns to the viewer
constexpr uint16_t kSpriteOneSided = 64;
constexpr uint16_t kSpriteCentred = 128;
constexpr uint16_t kSpriteHitscan = 256;  // a thick facing line on the plan view
constexpr uint16_t kSpriteTranslucentReversed = 512;
// This is bit 15, the top bit of the 16-bit cstat.
constexpr uint16_t kSpriteInvisible = 32768;

// Bits of a sector's floorstat and ceilingstat.
constexpr uint16_t kSurfaceParallax = 1;
constexpr uint16_t kSurfaceSloped = 2;
constexpr uint16_t kSurfaceSwapXY = 4;
constexpr uint16_t kSurfaceDoubleSmoosh = 8;
constexpr uint16_t kSurfaceFlipX = 16;
constexpr uint16_t kSurfaceFlipY = 32;
constexpr uint16_t kSurfaceRelativeAlign = 64;

// A 40-byte sector, the size kSectorRecordBytes counts. wallptr and wallnum give the sector's
// range of walls. A WallRange BrokenReference stores them packed, wallptr in the high half and
// wallnum in the low.
struct SectorRecord {
    int16_t wallptr;
    int16_t wallnum;
    int32_t ceilingz;
    int32_t floorz;
    uint16_t ceilingstat;  // kSurface... bits
    uint16_t floorstat;    // kSurface... bits
    int16_t ceilingpicnum;
    int16_t ceilingheinum;
    int8_t ceilingshade;
    uint8_t ceilingpal;
    uint8_t ceilingxpanning;
    uint8_t ceilingypanning;
    int16_t floorpicnum;
    int16_t floorheinum;
    int8_t floorshade;
    uint8_t floorpal;
    uint8_t floorxpanning;
    uint8_t floorypanning;
    uint8_t visibility;
    uint8_t filler;
    int16_t lotag;
    int16_t hitag;
    int16_t extra;
};

// A 32-byte wall, matching kWallRecordBytes. point2, nextwall and nextsector hold indices of other
// records. A BrokenReference flags them when they point past the end of their list or back onto
// their own record.
struct WallRecord {
    int32_t x;
    int32_t y;
    int16_t point2;
    int16_t nextwall;
    int16_t nextsector;
    uint16_t cstat;  // kWall... bits
    int16_t picnum;
    int16_t overpicnum;
    int8_t shade;
    uint8_t pal;
    uint8_t xrepeat;
    uint8_t yrepeat;
    uint8_t xpanning;
    uint8_t ypanning;
    int16_t lotag;
    int16_t hitag;
    int16_t extra;
};

// A 44-byte sprite, matching kSpriteRecordBytes. sectnum is the field a SpriteSector
// BrokenReference names.
struct SpriteRecord {
    int32_t x;
    int32_t y;
    int32_t z;
    uint16_t cstat;  // kSprite... bits
    int16_t picnum;
    int8_t shade;
    uint8_t pal;
    uint8_t clipdist;
    uint8_t filler;
    uint8_t xrepeat;
    uint8_t yrepeat;
    int8_t xoffset;
    int8_t yoffset;
    int16_t sectnum;
    int16_t statnum;
    int16_t ang;
    int16_t owner;
    int16_t xvel;
    int16_t yvel;
    int16_t zvel;
    int16_t lotag;
    int16_t hitag;
    int16_t extra;
};

// These asserts pin each record's size and every field's offset to the file layout. A field that
// is added, reordered or widened fails the build instead of shifting every later byte of a load or
// save. kMaxMapFileBytes also multiplies these sizes by capacity.
static_assert(sizeof(SectorRecord) == 40);
static_assert(offsetof(SectorRecord, wallptr) == 0 && offsetof(SectorRecord, wallnum) == 2);
static_assert(offsetof(SectorRecord, ceilingz) == 4 && offsetof(SectorRecord, floorz) == 8);
static_assert(offsetof(SectorRecord, ceilingstat) == 12 && offsetof(SectorRecord, floorstat) == 14);
static_assert(offsetof(SectorRecord, ceilingpicnum) == 16);
static_assert(offsetof(SectorRecord, ceilingheinum) == 18);
static_assert(offsetof(SectorRecord, ceilingshade) == 20 &&
              offsetof(SectorRecord, ceilingpal) == 21);
static_assert(offsetof(SectorRecord, ceilingxpanning) == 22);
static_assert(offsetof(SectorRecord, ceilingypanning) == 23);
static_assert(offsetof(SectorRecord, floorpicnum) == 24 &&
              offsetof(SectorRecord, floorheinum) == 26);
static_assert(offsetof(SectorRecord, floorshade) == 28 && offsetof(SectorRecord, floorpal) == 29);
static_assert(offsetof(SectorRecord, floorxpanning) == 30);
static_assert(offsetof(SectorRecord, floorypanning) == 31);
// The 8-bit visibility at 32 and filler at 33 bring lotag to the even offset 34. Without filler,
// lotag would sit at 33 and the compiler's padding would move it.
static_assert(offsetof(SectorRecord, visibility) == 32 && offsetof(SectorRecord, filler) == 33);
static_assert(offsetof(SectorRecord, lotag) == 34 && offsetof(SectorRecord, hitag) == 36);
static_assert(offsetof(SectorRecord, extra) == 38);

// The wall fields already fall on offsets that are multiples of their sizes, so no padding is
// inserted. Any gap here would mean a changed field type.
static_assert(sizeof(WallRecord) == 32);
static_assert(offsetof(WallRecord, x) == 0 && offsetof(WallRecord, y) == 4);
static_assert(offsetof(WallRecord, point2) == 8 && offsetof(WallRecord, nextwall) == 10);
static_assert(offsetof(WallRecord, nextsector) == 12 && offsetof(WallRecord, cstat) == 14);
static_assert(offsetof(WallRecord, picnum) == 16 && offsetof(WallRecord, overpicnum) == 18);
static_assert(offsetof(WallRecord, shade) == 20 && offsetof(WallRecord, pal) == 21);
static_assert(offsetof(WallRecord, xrepeat) == 22 && offsetof(WallRecord, yrepeat) == 23);
static_assert(offsetof(WallRecord, xpanning) == 24 && offsetof(WallRecord, ypanning) == 25);
static_assert(offsetof(WallRecord, lotag) == 26 && offsetof(WallRecord, hitag) == 28);
static_assert(offsetof(WallRecord, extra) == 30);

// Sprite coordinates come first as three 32-bit values (0, 4, 8). The 16-bit fields that follow
// start at 12 and stay on even offsets up to extra at 42, giving 44 in all.
static_assert(sizeof(SpriteRecord) == 44);
static_assert(offsetof(SpriteRecord, x) == 0 && offsetof(SpriteRecord, y) == 4);
static_assert(offsetof(SpriteRecord, z) == 8 && offsetof(SpriteRecord, cstat) == 12);
static_assert(offsetof(SpriteRecord, picnum) == 14 && offsetof(SpriteRecord, shade) == 16);
static_assert(offsetof(SpriteRecord, pal) == 17 && offsetof(SpriteRecord, clipdist) == 18);
// filler at 19 keeps the byte-sized fields packed, so the 16-bit sectnum lands on the even offset
// 24.
static_assert(offsetof(SpriteRecord, filler) == 19 && offsetof(SpriteRecord, xrepeat) == 20);
static_assert(offsetof(SpriteRecord, yrepeat) == 21 && offsetof(SpriteRecord, xoffset) == 22);
static_assert(offsetof(SpriteRecord, yoffset) == 23 && offsetof(SpriteRecord, sectnum) == 24);
static_assert(offsetof(SpriteRecord, statnum) == 26 && offsetof(SpriteRecord, ang) == 28);
static_assert(offsetof(SpriteRecord, owner) == 30 && offsetof(SpriteRecord, xvel) == 32);
static_assert(offsetof(SpriteRecord, yvel) == 34 && offsetof(SpriteRecord, zvel) == 36);
static_assert(offsetof(SpriteRecord, lotag) == 38 && offsetof(SpriteRecord, hitag) == 40);
static_assert(offsetof(SpriteRecord, extra) == 42);

}  // namespace korvel
