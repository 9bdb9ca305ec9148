#include "editor/PlanMapUpkeep.h"

#include "geometry/LightSourceList.h"
#include "geometry/SpriteTools.h"
#include "map/Document.h"
#include "map/MapEdit.h"
#include "views/PlanSprites.h"

namespace korvel {

namespace {

bool stacksWanted(const MapStore& map, const Settings& settings, const PlanProjection& view) {
    return spriteCountsShown(settings, view) && !map.spriteStacksValid;
}

// Whether the light-source list holds an entry that names no sprite, or a count outside it.
bool lightListStale(const MapStore& map) {
    const int32_t n = map.lightSpriteCount;
    if (n < 0 || n > kMaxLightSprites) return true;
    for (int32_t i = 0; i < n; ++i)
        if (!isSprite(map, map.lightSprites[size_t(i)])) return true;
    return false;
}

}  // namespace

void preparePlanMap(MapStore& map, const Settings& settings, const PlanProjection& view) {
    if (stacksWanted(map, settings, view)) computeSpriteStacks(map);
}

void preparePlanMap(Document& doc, const Settings& settings, const PlanProjection& view) {
    const MapStore& map = doc.map();
    const bool stacks = stacksWanted(map, settings, view);
    const bool lights = lightListStale(map);
    // Most frames find both up to date: the map is only looked at then.
    if (!stacks && !lights) return;
    MapEdit marks(doc, EditUndo::MarksOnly);
    if (stacks) computeSpriteStacks(marks.map());
    if (lights) purgeLightSprites(marks.map());
    marks.commit();
}

}  // namespace korvel
