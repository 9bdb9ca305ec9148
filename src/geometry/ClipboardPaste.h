// Putting the map-piece clipboard back into the map as new objects.
#pragma once

#include <cstdint>

#include "base/Mainm.h"
#include "map/MapClipboard.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// How far from the map's centre, in x and in y, mappers' tools take a map without complaint; a
// paste at a point puts no wall beyond it, nor a sprite that lay within it where it was copied
// from.
constexpr int32_t kPasteReach = 524288;

// Appends the clipboard to the map moved by (dx, dy) and selects the new sectors and sprites
// (everything else is deselected); the new walls are linked with any reversed wall at their
// place. Refused with a status message, the map unchanged, when a capacity would be exceeded.
bool pasteClipboardAt(MapStore& map, const MapClipboard& clip, MapEvents& events, int64_t dx,
                      int64_t dy);
// The clipboard point that a paste at a point puts there: the lower corner of the box round the
// walls of its sectors, or round its sprites when it holds no walls, so that sprites strayed far
// from the copied rooms cannot carry the rooms out of sight.
IntPoint clipboardAnchor(const MapClipboard& clip);
// With the anchor at the hit point (the snapped mouse position). Refused with a status message,
// the map unchanged, when a wall, or a sprite that lay within kPasteReach where it was copied
// from, would land beyond it.
bool pasteClipboard(MapStore& map, const MapClipboard& clip, MapEvents& events, int32_t hitPointX,
                    int32_t hitPointY);
// Where it was copied from.
bool pasteClipboardInPlace(MapStore& map, const MapClipboard& clip, MapEvents& events);

}  // namespace korvel
