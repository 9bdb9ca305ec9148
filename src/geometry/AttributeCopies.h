// Copying the surface attributes of one object to the attribute clipboard and stamping them
// onto others.
#pragma once

#include <cstdint>

#include "map/AttributeClipboard.h"
#include "map/MapStore.h"

namespace korvel {

// Copies: the index must name an existing object; a bad one leaves the clipboard alone.
void copySpriteAttributes(const MapStore& map, AttributeClipboard& clip, int32_t sprite);
void copySectorFloorAttributes(const MapStore& map, AttributeClipboard& clip, int32_t sector);
void copySectorCeilingAttributes(const MapStore& map, AttributeClipboard& clip, int32_t sector);
void copyWallAttributes(const MapStore& map, AttributeClipboard& clip, int32_t wall);
void copyMaskedWallAttributes(const MapStore& map, AttributeClipboard& clip, int32_t wall);

// Pastes: they take no undo snapshot and mark nothing modified (the caller's edit does both).
// A bad index changes nothing.
void pasteSpriteAttributes(MapStore& map, const AttributeClipboard& clip, int32_t sprite);
void pasteSectorFloorAttributes(MapStore& map, const AttributeClipboard& clip, int32_t sector,
                                AttributePasteRules rules);
void pasteSectorCeilingAttributes(MapStore& map, const AttributeClipboard& clip, int32_t sector,
                                  AttributePasteRules rules);
void pasteWallAttributes(MapStore& map, const AttributeClipboard& clip, int32_t wall,
                         AttributePasteRules rules);
// Into the masked texture (overpicnum, no tags); the masking bit is switched on afterwards.
void pasteMaskedWallAttributes(MapStore& map, const AttributeClipboard& clip, int32_t wall,
                               AttributePasteRules rules);

}  // namespace korvel
