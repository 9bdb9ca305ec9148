/*
 * Stores view bookmarks into fixed slots: the rounded view origin, the zoom, the height filter
 * from Settings, and snapshots of the map's per-sector and per-sprite hidden flags. The snapshots
 * live in two flat arrays split into one block per slot. The accessors return pointers into those
 * blocks for the recall code, and a refresh re-snapshots every used slot after objects are
 * renumbered.
 */
#include "views/ViewBookmarks.h"

#include <algorithm>

#include "map/MapStore.h"
#include "views/Settings.h"
#include "views/ViewState.h"


namespace korvel {

namespace {

// Start of the slot's block in the flat copy array; slot is not range-checked here, so callers,
// the public accessors included, must pass 0 to kBookmarkCount - 1.
uint8_t* sectorCopy(ViewBookmarks& b, int32_t slot) {
    return b.bookmarkSectorIgnored.data() + size_t(slot) * kMaxSectors;
}
const uint8_t* sectorCopy(const ViewBookmarks& b, int32_t slot) {
    return b.bookmarkSectorIgnored.data() + size_t(slot) * kMaxSectors;
}
uint8_t* spriteCopy(ViewBookmarks& b, int32_t slot) {
    return b.bookmarkSpriteIgnored.data() + size_t(slot) * kMaxSprites;
}
const uint8_t* spriteCopy(const ViewBookmarks& b, int32_t slot) {
    return b.bookmarkSpriteIgnored.data() + size_t(slot) * kMaxSprites;
}

}  // namespace

void storeBookmark(ViewBookmarks& b, int32_t slot, const ViewState& view, const MapStore& map,
                   const Settings& settings) {
    // An out-of-range slot stores nothing; a stored zoom of 0 or less leaves the slot reading as
    // empty.
    if (slot < 0 || slot >= kBookmarkCount) return;
    const auto i = size_t(slot);
    b.bookmarkX[i] = roundedOrigin(view.viewOriginX);
    b.bookmarkY[i] = roundedOrigin(view.viewOriginY);
    b.bookmarkZoom[i] = view.viewZoom;
    std::copy_n(map.sectorIgnored.data(), kMaxSectors, sectorCopy(b, slot));
    std::copy_n(map.spriteIgnored.data(), kMaxSprites, spriteCopy(b, slot));
    b.bookmarkZRangeLow[i] = settings.zRangeLow;
    b.bookmarkZRangeHigh[i] = settings.zRangeHigh;
    b.bookmarkZRangeMode[i] = settings.zRangeMode;
}

const uint8_t* bookmarkSectorIgnored(const ViewBookmarks& b, int32_t slot) {
    return sectorCopy(b, slot);
}

const uint8_t* bookmarkSpriteIgnored(const ViewBookmarks& b, int32_t slot) {
    return spriteCopy(b, slot);
}

void refreshBookmarkHiddenFlags(ViewBookmarks& b, const MapStore& map) {
    // Only the stored object counts are copied; entries past them keep what the slot held before.
    const auto sectors = size_t(storedSectors(map));
    const auto sprites = size_t(storedSprites(map));
    for (int32_t slot = 0; slot < kBookmarkCount; ++slot) {
        // Empty slots are skipped, since the next store overwrites all of their copies anyway.
        if (!bookmarkUsed(b, slot)) continue;
        std::copy_n(map.sectorIgnored.data(), sectors, sectorCopy(b, slot));
        std::copy_n(map.spriteIgnored.data(), sprites, spriteCopy(b, slot));
    }
}

}  // namespace korvel
