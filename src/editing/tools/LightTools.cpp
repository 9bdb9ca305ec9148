/*
 * Keeps the map's list of light sprites and runs the light tools. A pick press adds the hovered
 * sprite to that list in a marks-only edit. The shade press sets floor or ceiling, wall and sprite
 * shades from light values worked out with the tool's light height. The shadow press cuts sectors
 * from a listed sprite through the polygon tool's feed. The shade and shadow presses take an undo
 * snapshot only when no sound batch is open (batch depth 0).
 */
#include "editing/tools/LightTools.h"

#include <algorithm>
#include <string>

#include "base/MessageNumbers.h"
#include "editing/ToolTable.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/ToolKeys.h"
#include "editor/Editor.h"
#include "editor/Sound.h"
#include "geometry/Lighting.h"
#include "map/MapEdit.h"

namespace korvel {
namespace {

constexpr int32_t kMsgLightHeight = 1202;

// The stored count is clamped into 0..kMaxSprites, so an out-of-range count never indexes past the
// array, and a negative one reads as an empty list.
int32_t listedCount(const MapStore& map) {
    return std::clamp(map.lightSpriteCount, 0, kMaxSprites);
}

bool isListed(const MapStore& map, int32_t sprite) {
    for (int32_t i = 0; i < listedCount(map); ++i)
        if (map.lightSprites[i] == sprite) return true;
    return false;
}

// The shade is clamped into -127..32 so it fits the int8_t fields. For example, 40 becomes 32 and
// -200 becomes -127.
int8_t surfaceShade(int32_t lightShadeBase, int32_t value) {
    return int8_t(std::clamp(lightValueToShade(lightShadeBase, value), -127, 32));
}

}  // namespace

// Refuses a non-sprite, a sprite already listed, or a full list, and otherwise appends at the
// clamped count.
bool addLightSprite(MapStore& map, int32_t sprite) {
    if (!isSprite(map, sprite) || isListed(map, sprite)) return false;
    const int32_t n = listedCount(map);
    if (n >= kMaxSprites) return false;
    map.lightSprites[n] = sprite;
    map.lightSpriteCount = n + 1;
    return true;
}

void clearLightSprites(MapStore& map) {
    map.lightSpriteCount = 0;
}

void pressPickLightSpritesTool(Editor& ed) {
    MapEdit marks(ed.doc, EditUndo::MarksOnly);
    const bool listed = addLightSprite(marks.map(), ed.hover.hoveredSprite);
    marks.commit();
    if (listed) ed.doc.events().playCue("command");
}

void pressShadeFromLightTool(Editor& ed) {
    const int32_t base = ed.tool.shadeLightHeight;
    const bool ceiling = ed.settings.ceilingView != 0;
    MapEdit edit(ed.doc, ed.sound.batchDepth == 0 ? EditUndo::Snapshot : EditUndo::None);
    MapStore& map = edit.map();
    ed.tool.lightPlaneSector = -1;
    ed.tool.lightPlaneSide = 255;
    const auto shadeSector = [&](int32_t s) {
        const int8_t v = surfaceShade(base, getSectorLightValue(map, s, ceiling ? 1 : 0));
        (ceiling ? map.sectors[s].ceilingshade : map.sectors[s].floorshade) = v;
    };
    const auto shadeWall = [&](int32_t w) {
        map.walls[w].shade = surfaceShade(base, getWallLightValue(map, w));
    };
    const auto shadeSprite = [&](int32_t k) {
        map.sprites[k].shade = surfaceShade(base, getSpriteLightValue(map, k));
    };
    // Shades every selected index and returns whether there was any. Because the three calls below
    // are joined by ||, a sector selection stops walls and sprites from being shaded, and a wall
    // selection stops sprites.
    const auto forSelected = [](int32_t count, const auto& selected, const auto& shade) {
        bool any = false;
        for (int32_t i = 0; i < count; ++i)
            if (selected[i]) {
                shade(i);
                any = true;
            }
        return any;
    };
    // A selection shaded says so with the cue; a single object under the pointer shows it.
    if (forSelected(map.sectorCount, map.sectorSelected, shadeSector) ||
        forSelected(map.wallCount, map.wallSelected, shadeWall) ||
        forSelected(map.spriteCount, map.spriteSelected, shadeSprite)) {
        edit.events().playCue("command");
    } else if (isSprite(map, ed.hover.hoveredSprite)) {
        shadeSprite(ed.hover.hoveredSprite);
    } else if (isSector(map, ed.hover.hoveredSector)) {
        shadeSector(ed.hover.hoveredSector);
    } else if (isWall(map, ed.hover.hoveredWall)) {
        shadeWall(ed.hover.hoveredWall);
    }
    edit.commit();
}

void pressCastShadowsTool(Editor& ed) {
    const int32_t k = ed.hover.hoveredSprite;
    // Returns before opening any edit unless the hovered sprite is in the light list.
    if (!isSprite(ed.doc.map(), k) || !isListed(ed.doc.map(), k)) return;
    MapEdit edit(ed.doc, ed.sound.batchDepth == 0 ? EditUndo::Snapshot : EditUndo::None);
    putToolAway(ed.tool, ed.app);
    ed.doc.events().playCue("command");
    const int32_t sectorsBefore = edit.map().sectorCount;
    bool cut = false;
    {
        MuteBracket mute(ed.sound, ed.settings);
        DrawingToolFeed feed(drawingSceneOf(ed), edit);
        cut = cutShadowsFromSprite(edit.map(), edit.events(), feed, k);
    }
    // Counts only the sectors the cut added, for example 12 before and 15 after gives 3, and gives
    // 0 when the cut failed.
    const int32_t added = cut ? edit.map().sectorCount - sectorsBefore : 0;
    // A cut rolled back (it broke a sector) has said why; otherwise say what the cut made.
    if (edit.finish(cut) || !cut)
        ed.doc.events().statusMessage(kMsgShadowsCut, {std::to_string(k), std::to_string(added)},
                                      added);
}

void stepShadeLightHeight(Editor& ed, bool minus) {
    ToolState& t = ed.tool;
    // Minus raises the height by one and the other key lowers it, within 0..128. For example, 128
    // with minus stays 128.
    t.shadeLightHeight = std::clamp(t.shadeLightHeight + (minus ? 1 : -1), 0, 128);
    ed.doc.events().statusMessage(kMsgLightHeight, {std::to_string(t.shadeLightHeight)});
}

}  // namespace korvel
