// Thin walls through a transform: shipped maps draw a thin one-sided wall as a loop that runs out
// and turns straight back along itself. Rounding the moved corners to whole units would tilt the
// two walls apart, and often make them cross; the tip is put back on its wall's line instead.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Mainm.h"
#include "map/MapStore.h"

namespace korvel {

class ThinWallTips {
public:
    // Taken before the transform moves anything: the corners that turn straight back whose
    // walls in and out, and the wall after, all move (`movedWalls`, by index).
    ThinWallTips(const MapStore& map, std::span<const int32_t> movedWalls);

    // After the move, while the walls keep their indices: each tip that no longer lies on the
    // line through the corners before and after it, or whose walls now cross more walls of their
    // sector than they did, goes to the whole point on that line nearest to where it was rounded
    // to, on the same side, when that point lies close (a quarter of the thin wall's length, at
    // least two units) and makes no such crossing. (A thin wall that comes back to its foot is
    // thin wherever its tip lies: its tip goes at most a unit aside.) Returns where the tips lie
    // that stay off their lines or cross more than their source's did: they carry the source's
    // warning.
    std::vector<IntPoint> keepThin(MapStore& map) const;

    bool empty() const { return tips_.empty(); }

private:
    struct Tip {
        int32_t into, tip, back;  // the wall running out to the tip, the one from it, the next
        bool beyondBack;          // the tip lies beyond the back corner, seen from the first
        bool snappable;           // no other wall starts at the tip
        int32_t crossings;        // of the two walls with the walls of their sector, before
    };
    // Where the tip may go, nearest first.
    static std::vector<IntPoint> candidates(const Tip& tip, IntPoint p, IntPoint a, IntPoint n);

    std::vector<Tip> tips_;
};

}  // namespace korvel
