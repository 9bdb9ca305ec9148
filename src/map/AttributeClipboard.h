// The attribute clipboard: the surface attributes of one object (a sector's floor or ceiling, a
// wall, a wall's masked texture or a sprite), copied from it and stamped onto other objects.
// Between objects of one kind the whole set travels; between different kinds, or from a
// texture-only clip, only the texture (picnum, shade, pal).
#pragma once

#include <cstdint>

namespace korvel {

enum class AttributeClipboardKind : uint8_t { Sector = 0, Wall = 1, Sprite = 2, TextureOnly = 3 };

struct AttributeClipboard {
    uint16_t stat = 0;
    AttributeClipboardKind kind = AttributeClipboardKind::Sector;
    int16_t picnum = 0;
    int16_t heinum = 0;
    int8_t shade = 0;
    uint8_t pal = 0;
    uint8_t xrepeat = 0, yrepeat = 0;
    uint8_t xpanning = 0, ypanning = 0;
    int16_t lotag = 0, hitag = 0, extra = -1;
};

// What a paste does beyond the fields: a same-kind sector paste writes the slope only with
// writeSlope; wall pastes square the texture with squareWalls.
struct AttributePasteRules {
    bool writeSlope = false;
    bool squareWalls = false;
};

// The clipboard with the editor's slope switch (key 9).
struct AttributeClipboardState {
    AttributeClipboard attributeClipboard;
    uint8_t pasteHeinum = 0;
};

}  // namespace korvel
