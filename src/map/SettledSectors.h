// Where walls start and which sectors may hold a point, for a long run of edits that change only
// the newest sectors besides taking out the first one (the multi-sector rip): kept in tables for
// the settled sectors, read from the records for the newer ones. While it lives it stands in the
// map's work space, and the searches of link repair, of sprites' sectors and of the polygon
// tool's start use it there instead of a pass over every wall.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/Mainm.h"
#include "map/MapStore.h"
#include "map/WallRanges.h"

namespace korvel {

class SettledSectors {
public:
    // Every sector is settled. Needs a KeptLayout: the tables are made, and kept up, only while
    // one holds (and no other tables stand in the work space).
    explicit SettledSectors(MapStore& map);
    ~SettledSectors();
    SettledSectors(const SettledSectors&) = delete;
    SettledSectors& operator=(const SettledSectors&) = delete;

    // The first sector, settled, was taken out with its `walls` walls.
    void firstSectorRemoved(int32_t walls);
    // The newer sectors are settled too.
    void settleNewest();
    // The first sector, settled, was moved to index `to` (moveSectorSp), the sectors after it up
    // to there moving down one place with their walls; all sectors are settled.
    void firstSectorMoved(int32_t to);
    // The walls were moved: every table is made again.
    void remake();

    // Whether the tables describe the map: the layout is kept, and the settled sectors' walls
    // end where the newer sectors' begin.
    bool fits(const MapStore& map) const;

    // Calls visit(w) for every wall that starts at p, in index order.
    template <typename Visit>
    void forEachWallAt(const MapStore& map, IntPoint p, Visit visit) const {
        const uint64_t key = pointKey(p);
        for (const std::vector<WallPointKey>* table : {&starts_, &recent_}) {
            auto it =
                std::lower_bound(table->begin(), table->end(), key,
                                 [](const WallPointKey& e, uint64_t k) { return e.point < k; });
            for (; it != table->end() && it->point == key; ++it)
                if (it->wall >= wallOffset_) visit(it->wall - wallOffset_);
        }
        for (int32_t w = settledWalls_; w < map.wallCount; ++w)
            if (map.walls[w].x == p.x && map.walls[w].y == p.y) visit(w);
    }

    // SectorSearch's answers, for the map as it stands.
    bool isSound(const MapStore& map, int32_t s) const;
    // Calls visit(s) for every sound sector whose box holds (x, y), in index order.
    template <typename Visit>
    void forEachCandidate(const MapStore& map, int32_t x, int32_t y, Visit visit) const {
        const auto holds = [&](const WallBox& b) {
            return x >= b.minX && x <= b.maxX && y >= b.minY && y <= b.maxY;
        };
        const std::vector<int32_t>* cell = &none_;
        if (x >= minX_ && y >= minY_ && x <= maxX_ && y <= maxY_)
            cell = &cells_[size_t((int64_t(y) - minY_) / cellHeight_ * side_ +
                                  (int64_t(x) - minX_) / cellWidth_)];
        // The cell's sectors and the wide ones are each in index order; merged, they stay so.
        auto a = cell->begin(), b = wide_.begin();
        while (a != cell->end() || b != wide_.end()) {
            const int32_t stored =
                (b == wide_.end() || (a != cell->end() && *a < *b)) ? *a++ : *b++;
            if (stored >= sectorOffset_ && holds(boxes_[size_t(stored)]))
                visit(stored - sectorOffset_);
        }
        for (int32_t s = settledSectors_; s < map.sectorCount; ++s) {
            WallBox box;
            if (soundWithBox(map, s, &box) && holds(box)) visit(s);
        }
    }

private:
    // Whether sector s is sound, by its own walls (the layout is kept), and its box.
    static bool soundWithBox(const MapStore& map, int32_t s, WallBox* box);
    void build();
    // Lists a settled sector in the grid by its table number.
    void list(int32_t stored);

    MapStore& map_;
    // A table's numbers are the map's numbers plus these: the sectors and walls taken out from
    // the front keep their entries below them.
    int32_t sectorOffset_ = 0, wallOffset_ = 0;
    // The settled sectors and their walls lie below these, in the map's numbers.
    int32_t settledSectors_ = 0, settledWalls_ = 0;
    // The settled walls by start point, each point's in index order: the many settled first,
    // and the few settled since, which join them once they are many.
    std::vector<WallPointKey> starts_, recent_;
    std::vector<uint8_t> sound_;
    std::vector<WallBox> boxes_;
    // A grid over the first settled sectors' boxes: each cell lists the sound sectors whose box
    // meets it, in index order, except those whose box spans many cells or leaves the grid,
    // which are listed once in wide_.
    int64_t minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;
    int64_t cellWidth_ = 1, cellHeight_ = 1;
    int32_t side_ = 1;  // cells along each side
    std::vector<std::vector<int32_t>> cells_;
    std::vector<int32_t> wide_;
    std::vector<int32_t> none_;
};

// The settled sectors' tables where they describe the map, else null.
inline const SettledSectors* settledSectorsOf(const MapStore& map) {
    const SettledSectors* s = map.work.settled;
    return s != nullptr && s->fits(map) ? s : nullptr;
}

}  // namespace korvel
