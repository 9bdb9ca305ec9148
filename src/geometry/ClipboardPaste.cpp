#include "geometry/ClipboardPaste.h"

#include <algorithm>

#include "base/Mainm.h"
#include "base/ValueConv.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/WallLinks.h"
#include "map/SectorSearch.h"
#include "map/Selection.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

// The lower corner of the box round the points given.
struct PointBox {
    int32_t minX = INT32_MAX, minY = INT32_MAX;
    bool empty = true;
    void add(int32_t x, int32_t y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        empty = false;
    }
};

bool beyondReach(int64_t v) {
    return v < -kPasteReach || v > kPasteReach;
}

bool landsBeyondReach(int32_t x, int32_t y, int64_t dx, int64_t dy) {
    return beyondReach(int64_t(x) + dx) || beyondReach(int64_t(y) + dy);
}

// Whether a paste moved by (dx, dy) puts part of the piece out of reach: any wall, or a sprite
// that lay within reach where it was copied from. Sprites that already lay beyond it (shipped
// maps hold such strays) go where the rest goes; refusing them would refuse every copy of a map
// that holds one.
bool pasteLeavesReach(const MapClipboard& clip, int64_t dx, int64_t dy) {
    for (int32_t i = 0; i < clip.clipWallCount; ++i)
        if (landsBeyondReach(clip.clipWalls[i].x, clip.clipWalls[i].y, dx, dy)) return true;
    for (int32_t k = 0; k < clip.clipSpriteCount; ++k) {
        const SpriteRecord& sp = clip.clipSprites[k];
        const bool copiedWithin = !beyondReach(wrap32(int64_t(sp.x) + clip.clipOriginX)) &&
                                  !beyondReach(wrap32(int64_t(sp.y) + clip.clipOriginY));
        if (copiedWithin && landsBeyondReach(sp.x, sp.y, dx, dy)) return true;
    }
    return false;
}

}  // namespace

IntPoint clipboardAnchor(const MapClipboard& clip) {
    PointBox walls, sprites;
    for (int32_t i = 0; i < clip.clipWallCount; ++i)
        walls.add(clip.clipWalls[i].x, clip.clipWalls[i].y);
    for (int32_t k = 0; k < clip.clipSpriteCount; ++k)
        sprites.add(clip.clipSprites[k].x, clip.clipSprites[k].y);
    const PointBox& box = !walls.empty ? walls : sprites;
    return box.empty ? IntPoint{} : IntPoint{box.minX, box.minY};
}

bool pasteClipboardAt(MapStore& map, const MapClipboard& clip, MapEvents& events, int64_t dx,
                      int64_t dy) {
    if (map.sectorCount + clip.clipSectorCount > kMaxSectors) {
        events.statusMessage(kMsgNoRoomForSectors);
        return false;
    }
    if (map.wallCount + clip.clipWallCount > kMaxWalls) {
        events.statusMessage(kMsgNoRoomForWalls);
        return false;
    }
    if (map.spriteCount + clip.clipSpriteCount > kMaxSprites) {
        events.statusMessage(kMsgNoRoomForSprites);
        return false;
    }
    deselectSectors(map);
    deselectSprites(map);
    deselectVertices(map);
    deselectWalls(map);
    const int32_t bs = map.sectorCount, bw = map.wallCount;

    clearSectorEntries(map, bs, clip.clipSectorCount);
    for (int32_t c = 0; c < clip.clipSectorCount; ++c) {
        SectorRecord& sec = map.sectors[bs + c];
        sec = clip.clipSectors[c];
        sec.wallptr = wrapToInt16(sec.wallptr + bw);
        map.sectorSelected[bs + c] = 1;
    }
    map.sectorCount += clip.clipSectorCount;
    map.selectedSectorCount = clip.clipSectorCount;

    clearWallEntries(map, bw, clip.clipWallCount);
    for (int32_t i = 0; i < clip.clipWallCount; ++i) {
        WallRecord& w = map.walls[bw + i];
        w = clip.clipWalls[i];
        w.point2 = wrapToInt16(w.point2 + bw);
        w.x = wrap32(int64_t(w.x) + dx);
        w.y = wrap32(int64_t(w.y) + dy);
    }
    map.wallCount += clip.clipWallCount;
    updateWallSectnums(map);
    for (int32_t i = bw; i < map.wallCount; ++i) {
        WallRecord& w = map.walls[i];
        if (w.nextsector >= 0) w.nextsector = wrapToInt16(w.nextsector + bs);
        if (w.nextwall >= 0) w.nextwall = wrapToInt16(w.nextwall + bw);
    }

    // The sprites come before the relinking, which may remove degenerate pasted walls and with
    // them whole sectors; the sprites' sector numbers then follow that renumbering.
    const int32_t bk = map.spriteCount;
    clearSpriteEntries(map, bk, clip.clipSpriteCount);
    for (int32_t k = 0; k < clip.clipSpriteCount; ++k) {
        SpriteRecord& sp = map.sprites[bk + k];
        sp = clip.clipSprites[k];
        sp.x = wrap32(int64_t(sp.x) + dx);
        sp.y = wrap32(int64_t(sp.y) + dy);
        map.spriteSelected[bk + k] = 1;
    }
    map.spriteCount += clip.clipSpriteCount;
    map.selectedSpriteCount = clip.clipSpriteCount;
    // One search serves every sprite that needs a sector: a merged file may bring thousands of
    // them, and damaged sectors are never tried. A sprite that no sector holds takes sector 0,
    // as every sprite placed in the open does.
    const SectorSearch search(map);
    for (int32_t k = bk; k < map.spriteCount; ++k) {
        SpriteRecord& sp = map.sprites[k];
        if (sp.sectnum >= 0) sp.sectnum = wrapToInt16(sp.sectnum + bs);
        if (sp.sectnum < 0 || sp.sectnum < bs || !isSector(map, sp.sectnum)) {
            sp.sectnum = -1;
            updateSpriteSectnum(map, search, k);
        }
    }

    for (int32_t i = bw; i < map.wallCount; ++i) map.wallPassMark[i] |= kPassRelink;
    relinkMarkedWalls(map, events);
    map.spriteStacksValid = 0;
    return true;
}

bool pasteClipboard(MapStore& map, const MapClipboard& clip, MapEvents& events, int32_t hitPointX,
                    int32_t hitPointY) {
    const IntPoint anchor = clipboardAnchor(clip);
    const int64_t dx = int64_t(hitPointX) - anchor.x, dy = int64_t(hitPointY) - anchor.y;
    if (pasteLeavesReach(clip, dx, dy)) {
        events.statusMessage(kMsgPasteOutOfReach);
        return false;
    }
    return pasteClipboardAt(map, clip, events, dx, dy);
}

bool pasteClipboardInPlace(MapStore& map, const MapClipboard& clip, MapEvents& events) {
    return pasteClipboardAt(map, clip, events, clip.clipOriginX, clip.clipOriginY);
}

}  // namespace korvel
