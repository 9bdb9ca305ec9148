// Sprites their sectors hold through a transform that rounds: a sprite standing on a wall of its
// sector (as wall sprites stand) rounded to whole units on its own lands up to a unit or two to
// either side of the wall, where the corners of that wall were kept on it, and a warp bends the
// plane while the walls stay straight between their corners, so a sprite beside a long wall can
// land well beyond it. One its sector held is put back on a whole point the sector holds exactly
// (pointInSectorExactly), near where the transform took it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Mainm.h"
#include "map/MapStore.h"

namespace korvel {

class HeldSprites {
public:
    HeldSprites() = default;
    // Taken before the transform moves anything: of the sprites that move, those that their own
    // sector holds (inside, on a wall or on a corner), each with the wall of that sector it
    // stands on, if any, and how far along it. `movedWalls` are the walls whose start point the
    // transform moves: a sector all of whose walls are among them moves with its sprites.
    HeldSprites(const MapStore& map, std::span<const int32_t> sprites,
                std::span<const int32_t> movedWalls);

    // After the walls and the sprite have moved, while the walls keep their indices and the
    // sprite its sector. A sprite taken here that its sector no longer holds exactly goes to the
    // whole point its sector holds nearest to its place on its wall (as far along the moved wall
    // as before, within two units), else to the one nearest to where it was rounded to, within
    // two units. A sprite whose sector moved with it is held wherever it landed: it goes to the
    // held whole point nearest to that place (its place on its wall, else where it was rounded
    // to), at worst one of the sector's corners, which it always holds. Any other stays where it
    // was rounded to: a sprite moved away from a sector that stayed was moved there on purpose. A
    // wall that did not move takes no part: the sprite's place is then the transform's alone.
    void keepInSector(MapStore& map, int32_t k);
    // The same for every sprite taken.
    void keepInSectors(MapStore& map);

private:
    struct Footing {
        int32_t sprite, sector;
        bool sectorMoves = false;  // every wall of the sector moves with the sprite
        int32_t wall = -1;         // the wall of the sector it stands on, or -1
        IntPoint lo{}, hi{};       // that wall's ends before the move
        double along = 0;          // 0 at lo, 1 at hi
    };
    // The whole point within two units of `target` that the sector holds, nearest first.
    std::optional<IntPoint> nearestHeld(const MapStore& map, int32_t sector, DoublePoint target);
    // The held whole point nearest to `target` however far it is: beside the walls nearest to
    // it, or a corner.
    std::optional<IntPoint> nearestHeldAnywhere(const MapStore& map, int32_t sector,
                                                DoublePoint target);
    // Spends the work of a point test in the sector; false when the work has run out.
    bool spend(const MapStore& map, int32_t sector);

    std::vector<Footing> footings_;
    std::vector<int32_t> footingOf_;  // per sprite, its place in footings_ or -1
    int32_t wallCount_ = 0;           // a relink that removed walls renumbered them
    int64_t budget_ = 0;
};

}  // namespace korvel
