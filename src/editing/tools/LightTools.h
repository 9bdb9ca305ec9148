// The lighting tools of the plan view: picking light sprites, shading objects from them, and
// cutting the map along the shadows a light throws.
#pragma once

#include <cstdint>

#include "geometry/LightSourceList.h"

namespace korvel {

struct Editor;
struct MapStore;

// Lists the sprite as a light unless it is listed already or the list is full; whether it was.
bool addLightSprite(MapStore& map, int32_t sprite);
// Empties the light list.
void clearLightSprites(MapStore& map);

// The light-sprite picker lists the hovered sprite as a light.
void pressPickLightSpritesTool(Editor& ed);
// Shades the selected sectors' floors (ceilings in the ceiling view), else the selected walls,
// else the selected sprites; with nothing selected, the hovered sprite, sector or wall.
void pressShadeFromLightTool(Editor& ed);
// The shadow caster cuts the map along the shadows the hovered light sprite throws.
void pressCastShadowsTool(Editor& ed);
// Lifts (minus) or lowers (plus) the light the shading takes.
void stepShadeLightHeight(Editor& ed, bool minus);

}  // namespace korvel
