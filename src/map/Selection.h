// Operations on the selection: clearing one kind, one object's mark, inverting the current
// layer, the first selected object of a kind, and recounting the counts from the flags.
#pragma once

#include <cstdint>
#include <vector>

#include "map/MapEvents.h"
#include "map/MapStore.h"

namespace korvel {

// What picking and the commands act on.
enum class SelectionMode : uint8_t {
    Sprites = 0,
    Vertices = 1,
    Walls = 2,
    Sectors = 3,
    Loops = 4,
    SpritesAndVertices = 5,
    BooleanTarget = 6,
    AreaSettings = 7,
};

void deselectSprites(MapStore& map);
// Also forgets the boolean target.
void deselectSectors(MapStore& map);
// Also clears the loop count.
void deselectWalls(MapStore& map);
void deselectVertices(MapStore& map);

// The mark of one object of a layer whose click selects one object: the sprites, the vertices or
// the sectors. A vertex is the corner at the start of that wall, which several walls may share
// (their start points on one spot): it counts as selected when any shown wall of it is. False
// for an index that names no object, and in every other layer.
bool objectSelected(const MapStore& map, SelectionMode layer, int32_t index);
// Sets or clears that mark, keeping the layer's count; where objectSelected would be false for
// want of an object, nothing changes. A corner comes in by the wall named, as a click takes it,
// and goes out with every wall of it.
void setObjectSelected(MapStore& map, SelectionMode layer, int32_t index, bool selected);

// Flips the flags of the shown objects of the current layer; status message 866, cue "command".
void invertSelection(MapStore& map, SelectionMode mode, MapEvents& events);

// The lowest selected index of a kind; 0 also when nothing is selected (test the count first).
int32_t getFirstSelectedSprite(const MapStore& map);
int32_t getFirstSelectedSector(const MapStore& map);
int32_t getFirstSelectedWall(const MapStore& map);
int32_t getFirstSelectedVertex(const MapStore& map);

// The selected sectors (sprites), in index order.
std::vector<int32_t> selectedSectorList(const MapStore& map);
std::vector<int32_t> selectedSpriteList(const MapStore& map);

// Counts the set flags below the object counts; the loop count becomes 0.
void recountSelection(MapStore& map);

}  // namespace korvel
