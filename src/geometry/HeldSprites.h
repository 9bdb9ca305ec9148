// Sprites their sectors hold through a transform that rounds: a sprite standing on a wall of its
// sector (as wall sprites stand) rounded to whole units on its own lands up to a unit or two to
// either side of the wall, where the corners of that wall were kept on it. One its sector held is
// put back on that wall, or inside the sector, near where the transform took it.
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
    // stands on, if any, and how far along it.
    HeldSprites(const MapStore& map, std::span<const int32_t> sprites);

    // After the walls and the sprite have moved, while the walls keep their indices and the
    // sprite its sector. A sprite taken here that its sector no longer holds goes to the whole
    // point its sector holds nearest to its place on its wall (as far along the moved wall as
    // before, within two units), else to the one nearest to where it was rounded to, within two
    // units; where none is, it stays where it was rounded to. A wall that did not move takes no
    // part: the sprite's place is then the transform's alone.
    void keepInSector(MapStore& map, int32_t k);
    // The same for every sprite taken.
    void keepInSectors(MapStore& map);

private:
    struct Footing {
        int32_t sprite, sector;
        int32_t wall = -1;  // the wall of the sector it stands on, or -1
        IntPoint lo{}, hi{};  // that wall's ends before the move
        double along = 0;   // 0 at lo, 1 at hi
    };
    // The whole point within two units of `target` that the sector holds, nearest first.
    std::optional<IntPoint> nearestHeld(const MapStore& map, int32_t sector, DoublePoint target);
    // Spends the work of a point test in the sector; false when the work has run out.
    bool spend(const MapStore& map, int32_t sector);

    std::vector<Footing> footings_;
    std::vector<int32_t> footingOf_;  // per sprite, its place in footings_ or -1
    int32_t wallCount_ = 0;           // a relink that removed walls renumbered them
    int64_t budget_ = 0;
};

}  // namespace korvel
