// The faults of one sector's walls taken by themselves: loops that do not close one after
// another, loops of fewer than three walls or of no area, thin walls (a corner turning straight
// back), walls lying on one another, no outer loop, holes reaching out of the sector, outer loops
// inside it, crossing walls and two-sided walls whose other side does not lead back. Some are
// structural (the game misreads the sector), the others geometry the engine draws and shipped
// maps hold. The map check reports them; the edit bracket refuses a change that leaves a sector
// with one it did not have.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "map/BoxPairs.h"
#include "map/EdgeSlabs.h"
#include "map/MapStore.h"

namespace korvel {

enum class SectorFault : uint8_t {
    LoopsOpen,    // the walls do not make closed loops stored one after another
    ShortLoop,    // a loop of fewer than three walls
    ZeroArea,     // a loop whose corners all lie on one line
    Spike,        // a wall running straight back along the wall before it
    DoubledWall,  // two walls between the same two points
    NoOuterLoop,  // every loop turns as a hole
    HoleOutside,  // part of a hole lies outside the sector's area
    OuterInside,  // part of an outer loop lies inside the sector's area
    Crossing,     // two walls cross in their middles
    TwinLink,     // a two-sided wall whose other side does not lead back to it
};
constexpr size_t kSectorFaultKinds = 10;

// Walls that cross, touch or lie on one another, thin walls and loops without area are drawn by
// the engine and found in shipped maps: warnings. The rest make the game misread the sector.
constexpr bool isStructuralFault(SectorFault f) {
    return !(f == SectorFault::ZeroArea || f == SectorFault::Spike ||
             f == SectorFault::DoubledWall || f == SectorFault::Crossing);
}

struct SectorFaultAt {
    SectorFault fault{};
    // Where: the wall itself, a loop's last wall for the faults of a loop, the range's first
    // wall for those of the whole sector.
    int32_t wall = 0;
    int32_t other = -1;  // the second wall of a crossing or a doubled pair
};

// The records a search reads: the map's, or those of the clipboard.
struct RecordsView {
    const SectorRecord* sectors = nullptr;
    int32_t sectorCount = 0;
    const WallRecord* walls = nullptr;
    int32_t wallCount = 0;
};
// The map's records, counts bounded by the capacities.
RecordsView recordsOf(const MapContent& map);

// A loop as stored: walls first .. first + count - 1, the last handing on to the first.
struct StoredLoop {
    int32_t first = 0, count = 0;
    int8_t turn = 0;  // -1 an outer loop, +1 a hole, 0 corners in line (no area)
};

// Splits walls first..last into loops stored one after another; false when a wall hands on
// elsewhere or the last loop runs past `last`.
bool splitStoredLoops(const WallRecord* walls, int32_t wallCount, int32_t first, int32_t last,
                      std::vector<StoredLoop>& loops);

// The box of wall w from its start to its (clamped) point2's start.
Box64 wallBox(const WallRecord* walls, int32_t wallCount, int32_t w);

// Walls a and b cross in their open middles: neither is the other's successor, and no end of
// one lies on (within 1e-7 of) the other's line. point2 is clamped to the walls.
bool wallsCrossOpenly(const WallRecord* walls, int32_t wallCount, int32_t a, int32_t b);

// What to look for besides the loops themselves.
struct FaultScope {
    bool crossings = true;
    bool links = true;
};

class SectorFaultFinder {
public:
    // Appends to `out` the faults of sector `sector` whose range is walls first..last (inside the
    // walls), in the order: the loops, each loop's points, doubled walls, the sector, containment,
    // crossings, links. `budget` counts the point and pair tests; when it runs out the search
    // stops and the answer is false.
    bool find(const RecordsView& map, int32_t sector, int32_t first, int32_t last, FaultScope scope,
              int64_t& budget, std::vector<SectorFaultAt>& out);

    // The loops of the last range found to be stored in loops.
    const std::vector<StoredLoop>& loops() const { return loops_; }

private:
    bool findContainment(const RecordsView& map, int32_t first, int32_t last, int64_t& budget,
                         std::vector<SectorFaultAt>& out);
    bool findCrossings(const RecordsView& map, int32_t first, int32_t last, int64_t& budget,
                       std::vector<SectorFaultAt>& out);

    std::vector<StoredLoop> loops_;
    std::vector<int32_t> loopOf_;  // per wall of the range: its loop
    std::vector<uint8_t> parity_, onEdge_;
    std::vector<int32_t> touched_;
    // The range's walls by their two points, whichever way they run, then by number.
    struct WallEnds {
        uint64_t lo, hi;
        int32_t wall;
        auto operator<=>(const WallEnds&) const = default;
    };
    std::vector<WallEnds> order_;
    std::vector<Box64> boxes_;
    BoxPairs pairs_;
    EdgeSlabs slabs_;
};

// Faults counted by kind.
struct SectorFaultCounts {
    std::array<int32_t, kSectorFaultKinds> n{};
    void add(SectorFault f) { ++n[size_t(f)]; }
    int32_t operator[](SectorFault f) const { return n[size_t(f)]; }
};

}  // namespace korvel
