// Walls (a stretch of the wall list, or any list of walls) sorted into vertical slabs by their x
// extent, so that the point tests that look only at walls reaching over a point's x (on a wall,
// and the rays the inside tests cast along y) visit the walls of one slab instead of every wall.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "map/MapRecords.h"

namespace korvel {

class EdgeSlabs {
public:
    // Sorts the listed walls (each from its start to the start of its point2, clamped to the
    // walls) into slabs. A wall lies in every slab its x extent [min, max] touches; slabs are
    // made coarser until the entries stay within a few per wall.
    void build(const WallRecord* walls, int32_t wallCount, std::span<const int32_t> list);
    // The same for walls first..last.
    void build(const WallRecord* walls, int32_t wallCount, int32_t first, int32_t last);

    // The places in the list of every wall whose x extent holds x (and maybe others): the only
    // walls a point at x can lie on or a ray from it along y can cross.
    std::span<const int32_t> near(double x) const;
    int32_t wallAt(int32_t place) const { return list_[size_t(place)]; }

    // Entries the slabs hold, the work of building them.
    int64_t entries() const { return int64_t(entries_.size()); }

private:
    int64_t minX_ = 0, width_ = 1;
    int32_t slabs_ = 0;
    std::vector<int32_t> list_;
    std::vector<int32_t> start_;  // slabs_ + 1 offsets into entries_
    std::vector<int32_t> entries_;
    std::vector<int32_t> from_, to_;  // each wall's first and last slab while building
};

}  // namespace korvel
