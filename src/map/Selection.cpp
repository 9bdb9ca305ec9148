/*
 * Keeps the per-kind selection flags in MapStore and their counts in step. Each change that flips
 * a flag moves the matching count by one, and recountSelection rebuilds the counts when they may
 * have drifted. Vertices are flagged per wall, so a corner that several walls share is read and
 * cleared through all of them.
 */
#include "map/Selection.h"
#include "base/MessageNumbers.h"

namespace korvel {

void deselectSprites(MapStore& map) {
    map.spriteSelected.fill(0);
    map.selectedSpriteCount = 0;
}

void deselectSectors(MapStore& map) {
    map.sectorSelected.fill(0);
    map.selectedSectorCount = 0;
    map.booleanTargetSector = -2;
}

void deselectWalls(MapStore& map) {
    map.wallSelected.fill(0);
    map.selectedWallCount = 0;
    map.selectedLoopCount = 0;
}

void deselectVertices(MapStore& map) {
    map.vertexSelected.fill(0);
    map.selectedVertexCount = 0;
}

namespace {

// Hidden objects keep their flag, so one hidden while selected stays selected and counted. The
// count moves by one per flip, so it stays right only if it matched before: 3 shown objects with 1
// selected (count 1) become 2 selected (count 2).
template <typename Flags, typename Hidden>
void invertShown(Flags& flags, const Hidden& hidden, int32_t count, int32_t& selectedCount) {
    for (int32_t i = 0; i < count; ++i) {
        if (hidden[i] != 0) continue;
        if (flags[i]) {
            flags[i] = 0;
            --selectedCount;
        } else {
            flags[i] = 1;
            ++selectedCount;
        }
    }
}

// One object's flag and its layer's count, both null where the index names no object of a layer
// whose click selects one object.
template <typename Map>
auto objectMark(Map& map, SelectionMode layer, int32_t i) {
    // The pointer types follow the map as passed, so a const map gives read-only pointers and this
    // one helper serves both reading and writing.
    struct Mark {
        decltype(&map.spriteSelected[0]) flag = nullptr;
        decltype(&map.selectedSpriteCount) count = nullptr;
    };
    switch (layer) {
        case SelectionMode::Sprites:
            if (isSprite(map, i)) return Mark{&map.spriteSelected[i], &map.selectedSpriteCount};
            break;
        case SelectionMode::Vertices:
            if (isWall(map, i)) return Mark{&map.vertexSelected[i], &map.selectedVertexCount};
            break;
        case SelectionMode::Sectors:
            if (isSector(map, i)) return Mark{&map.sectorSelected[i], &map.selectedSectorCount};
            break;
        default:
            break;
    }
    return Mark{};
}

// The walls whose vertex is the corner at the start of wall v: v and the shown walls that start
// at its point, the stack the hover steps through.
template <typename Visit>
void forCornerWalls(const MapStore& map, int32_t v, Visit visit) {
    const WallRecord& at = map.walls[v];
    // Every wall is scanned, so one corner costs the whole wall count. Wall v is taken even when
    // hidden; other walls must be shown and start on exactly its coordinates.
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const WallRecord& r = map.walls[w];
        if (w == v || (map.wallIgnored[w] == 0 && r.x == at.x && r.y == at.y)) visit(w);
    }
}

template <typename Flags>
int32_t firstSet(const Flags& flags, int32_t count, int32_t selectedCount) {
    // A nonzero count with no flag set below count also gives 0, so 0 alone does not show that
    // index 0 is selected.
    if (selectedCount == 0) return 0;
    for (int32_t i = 0; i < count; ++i)
        if (flags[i]) return i;
    return 0;
}

template <typename Flags>
std::vector<int32_t> allSet(const Flags& flags, int32_t count) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < count; ++i)
        if (flags[i]) out.push_back(i);
    return out;
}

}  // namespace

bool objectSelected(const MapStore& map, SelectionMode layer, int32_t index) {
    const auto mark = objectMark(map, layer, index);
    if (mark.flag == nullptr) return false;
    if (layer != SelectionMode::Vertices) return *mark.flag != 0;
    bool any = false;
    // Example: walls 3 and 7 start at one point and only 7 is flagged; asking about 3 finds 7 set
    // and answers true.
    forCornerWalls(map, index, [&](int32_t w) { any = any || map.vertexSelected[w] != 0; });
    return any;
}

void setObjectSelected(MapStore& map, SelectionMode layer, int32_t index, bool selected) {
    const auto mark = objectMark(map, layer, index);
    // For a vertex the early test is on the whole corner, so selecting 3 in the example above does
    // nothing, since 7 already selects it.
    if (mark.flag == nullptr || objectSelected(map, layer, index) == selected) return;
    // Selecting sets only the named wall's flag; the other walls of the corner still find it
    // through forCornerWalls.
    if (layer == SelectionMode::Vertices && !selected) {
        // Every wall of the corner goes out, or the walls left would still move it.
        forCornerWalls(map, index, [&](int32_t w) {
            // Only walls that were set lower the count, so it drops by the number of flags
            // actually cleared.
            if (!map.vertexSelected[w]) return;
            map.vertexSelected[w] = 0;
            --map.selectedVertexCount;
        });
        return;
    }
    *mark.flag = selected ? 1 : 0;
    *mark.count += selected ? 1 : -1;
}

void invertSelection(MapStore& map, SelectionMode mode, MapEvents& events) {
    switch (mode) {
        case SelectionMode::Sprites:
            invertShown(map.spriteSelected, map.spriteIgnored, map.spriteCount,
                        map.selectedSpriteCount);
            break;
        case SelectionMode::Vertices:
            invertShown(map.vertexSelected, map.wallIgnored, map.wallCount,
                        map.selectedVertexCount);
            break;
        case SelectionMode::Walls:
        // Loops flip the wall flags too; the loop count is left as it was.
        case SelectionMode::Loops:
            invertShown(map.wallSelected, map.wallIgnored, map.wallCount, map.selectedWallCount);
            break;
        case SelectionMode::Sectors:
            invertShown(map.sectorSelected, map.sectorIgnored, map.sectorCount,
                        map.selectedSectorCount);
            break;
        case SelectionMode::SpritesAndVertices:
            invertShown(map.spriteSelected, map.spriteIgnored, map.spriteCount,
                        map.selectedSpriteCount);
            invertShown(map.vertexSelected, map.wallIgnored, map.wallCount,
                        map.selectedVertexCount);
            break;
        // The other layers change no flag, yet the message and cue below still follow.
        default:
            break;
    }
    events.statusMessage(kMsgSelectionInverted);
    events.playCue("command");
}

int32_t getFirstSelectedSprite(const MapStore& map) {
    return firstSet(map.spriteSelected, map.spriteCount, map.selectedSpriteCount);
}
int32_t getFirstSelectedSector(const MapStore& map) {
    return firstSet(map.sectorSelected, map.sectorCount, map.selectedSectorCount);
}
std::vector<int32_t> selectedSectorList(const MapStore& map) {
    return allSet(map.sectorSelected, storedSectors(map));
}
std::vector<int32_t> selectedSpriteList(const MapStore& map) {
    return allSet(map.spriteSelected, storedSprites(map));
}

int32_t getFirstSelectedWall(const MapStore& map) {
    return firstSet(map.wallSelected, map.wallCount, map.selectedWallCount);
}
int32_t getFirstSelectedVertex(const MapStore& map) {
    return firstSet(map.vertexSelected, map.wallCount, map.selectedVertexCount);
}

void recountSelection(MapStore& map) {
    // No flags record loops, so this count is reset rather than rebuilt.
    map.selectedLoopCount = 0;
    map.selectedWallCount = map.selectedVertexCount = 0;
    map.selectedSectorCount = map.selectedSpriteCount = 0;
    for (int32_t w = 0; w < map.wallCount; ++w) {
        if (map.wallSelected[w]) ++map.selectedWallCount;
        if (map.vertexSelected[w]) ++map.selectedVertexCount;
    }
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (map.sectorSelected[s]) ++map.selectedSectorCount;
    for (int32_t k = 0; k < map.spriteCount; ++k)
        if (map.spriteSelected[k]) ++map.selectedSpriteCount;
}

}  // namespace korvel
