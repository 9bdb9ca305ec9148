/*
 * Keeps a sector grid and a sorted table of wall start points in step with a map as it is edited,
 * without a full rebuild after each change. Only the instance recorded in map.work.settled acts.
 * It builds once; settleNewest then takes in appended sectors and walls, and firstSectorRemoved
 * and firstSectorMoved renumber after edits at the front. Tables are indexed by stored numbers,
 * which are map indices plus sectorOffset_ or wallOffset_. fits tells whether the settled prefix
 * still lines up with the map.
 */
#include "map/SettledSectors.h"

#include <cmath>
#include <iterator>

#include "map/WallTables.h"

namespace korvel {

namespace {

// A box that meets more cells than this is listed once for every point instead of in each cell.
constexpr int64_t kMaxCellsPerSector = 16;
// Caps the grid at 128 by 128 cells, however many sectors the map has.
constexpr int32_t kMaxGridSide = 128;
// How many walls settle into the small table before it joins the large one.
constexpr size_t kRecentWalls = 512;

// Ordering by wall within a point keeps each run of walls at one point in wall order, and gives
// sort and inplace_merge one order to agree on.
bool byPointThenWall(const WallPointKey& a, const WallPointKey& b) {
    return a.point != b.point ? a.point < b.point : a.wall < b.wall;
}

}  // namespace

SettledSectors::SettledSectors(MapStore& map) : map_(map) {
    // A second instance on the same map, or one on a map whose layout is not kept, stays
    // unregistered and unbuilt, and the guarded calls below ignore it.
    if (!map.work.layoutKept || map.work.settled != nullptr) return;
    build();
    map.work.settled = this;
}

SettledSectors::~SettledSectors() {
    // Only the registered instance clears the slot, so destroying a spare one leaves the
    // registered one in place.
    if (map_.work.settled == this) map_.work.settled = nullptr;
}

bool SettledSectors::soundWithBox(const MapStore& map, int32_t s, WallBox* box) {
    return soundAmongRangesInOrder(map.sectors[s], map.walls.data(), map.wallCount, *box);
}

void SettledSectors::build() {
    // A build numbers everything afresh, so offsets left by earlier removals start again at 0.
    sectorOffset_ = wallOffset_ = 0;
    sound_.assign(size_t(map_.sectorCount), 0);
    boxes_.assign(size_t(map_.sectorCount), WallBox{});
    bool any = false;
    for (int32_t s = 0; s < map_.sectorCount; ++s) {
        WallBox& b = boxes_[size_t(s)];
        if (!soundWithBox(map_, s, &b)) continue;
        sound_[size_t(s)] = 1;
        minX_ = any ? std::min<int64_t>(minX_, b.minX) : b.minX;
        maxX_ = any ? std::max<int64_t>(maxX_, b.maxX) : b.maxX;
        minY_ = any ? std::min<int64_t>(minY_, b.minY) : b.minY;
        maxY_ = any ? std::max<int64_t>(maxY_, b.maxY) : b.maxY;
        any = true;
    }
    if (!any) minX_ = minY_ = 0, maxX_ = maxY_ = -1;
    // About one cell per sector, as the search of a whole map has them.
    side_ = std::clamp(int32_t(std::ceil(std::sqrt(double(map_.sectorCount)))), 1, kMaxGridSide);
    // The side comes from the count of all sectors, sound or not: 50 sectors give an 8 by 8 grid.
    // The +1 keeps the last coordinate in the last cell: with minX 0, maxX 1000 and side 8 the
    // width is 126, and 1000 / 126 = 7.
    cellWidth_ = (maxX_ - minX_) / side_ + 1;
    cellHeight_ = (maxY_ - minY_) / side_ + 1;
    cells_.assign(size_t(side_) * size_t(side_), {});
    wide_.clear();
    for (int32_t s = 0; s < map_.sectorCount; ++s) list(s);
    starts_.clear();
    recent_.clear();
    for (int32_t w = 0; w < map_.wallCount; ++w)
        starts_.push_back({pointKey({map_.walls[w].x, map_.walls[w].y}), w});
    std::sort(starts_.begin(), starts_.end(), byPointThenWall);
    settledSectors_ = map_.sectorCount;
    settledWalls_ = map_.wallCount;
}

void SettledSectors::list(int32_t stored) {
    if (!sound_[size_t(stored)]) return;
    const WallBox& box = boxes_[size_t(stored)];
    const int64_t x0 = (box.minX - minX_) / cellWidth_, x1 = (box.maxX - minX_) / cellWidth_;
    const int64_t y0 = (box.minY - minY_) / cellHeight_, y1 = (box.maxY - minY_) / cellHeight_;
    const bool inside =
        box.minX >= minX_ && box.minY >= minY_ && box.maxX <= maxX_ && box.maxY <= maxY_;
    // A sector settled after the build may lie beyond the grid's bounds; it goes to wide_ along
    // with the boxes that span too many cells. With cells 126 wide, a box 0..300 square covers 9
    // cells and is listed in each, while 0..600 square covers 25 and goes to wide_.
    if (!inside || (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerSector) {
        wide_.push_back(stored);
        return;
    }
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x) cells_[size_t(y * side_ + x)].push_back(stored);
}

void SettledSectors::settleNewest() {
    if (map_.work.settled != this) return;
    // Only sectors and walls past the settled counts are read; entries already settled are never
    // looked at again, so edits to them need remake.
    for (int32_t s = settledSectors_; s < map_.sectorCount; ++s) {
        WallBox box;
        const bool sound = soundWithBox(map_, s, &box);
        sound_.push_back(sound ? 1 : 0);
        boxes_.push_back(sound ? box : WallBox{});
        list(s + sectorOffset_);
    }
    const auto settledBefore = std::ptrdiff_t(recent_.size());
    for (int32_t w = settledWalls_; w < map_.wallCount; ++w)
        recent_.push_back({pointKey({map_.walls[w].x, map_.walls[w].y}), w + wallOffset_});
    // Only the new tail is sorted, then merged with the older sorted part, so recent_ stays sorted
    // as a whole.
    std::sort(recent_.begin() + settledBefore, recent_.end(), byPointThenWall);
    std::inplace_merge(recent_.begin(), recent_.begin() + settledBefore, recent_.end(),
                       byPointThenWall);
    if (recent_.size() > kRecentWalls) {
        // The walls taken out from the front leave the large table as the two are merged.
        std::vector<WallPointKey> merged;
        merged.reserve(starts_.size() + recent_.size());
        // Walls numbered below wallOffset_ belonged to sectors removed from the front; they stay
        // in the tables until this merge drops them.
        const auto live = [&](const WallPointKey& e) { return e.wall >= wallOffset_; };
        std::copy_if(starts_.begin(), starts_.end(), std::back_inserter(merged), live);
        const auto middle = std::ptrdiff_t(merged.size());
        std::copy_if(recent_.begin(), recent_.end(), std::back_inserter(merged), live);
        std::inplace_merge(merged.begin(), merged.begin() + middle, merged.end(), byPointThenWall);
        starts_.swap(merged);
        recent_.clear();
    }
    settledSectors_ = map_.sectorCount;
    settledWalls_ = map_.wallCount;
}

void SettledSectors::firstSectorRemoved(int32_t walls) {
    if (map_.work.settled != this) return;
    // Raising the offsets keeps every stored number as it was while the map renumbers down: after
    // a first sector of 4 walls is removed, map wall 0 is stored wall 4.
    ++sectorOffset_;
    wallOffset_ += walls;
    --settledSectors_;
    settledWalls_ -= walls;
}

void SettledSectors::firstSectorMoved(int32_t to) {
    if (map_.work.settled != this || !isSector(map_, to)) return;
    // In the map's numbers: walls 0..n-1 went to end-n..end-1, and those between moved down n.
    const int32_t n = map_.sectors[to].wallnum, end = map_.sectors[to].wallptr + n;
    const auto wallAfter = [&](int32_t stored) {
        const int32_t w = stored - wallOffset_;
        if (w < 0 || w >= end) return stored;
        return (w < n ? w + end - n : w - n) + wallOffset_;
    };
    // Relabelling leaves each entry's point unchanged, so the runs of one point stay together and
    // only their order within needs mending.
    for (std::vector<WallPointKey>* table : {&starts_, &recent_}) {
        for (WallPointKey& e : *table) e.wall = wallAfter(e.wall);
        // The walls at one point keep their order but for the moved ones, which now follow.
        for (auto run = table->begin(); run != table->end();) {
            const auto next = std::find_if(
                run, table->end(), [&](const WallPointKey& e) { return e.point != run->point; });
            std::sort(run, next, byPointThenWall);
            run = next;
        }
    }
    const auto sectorAfter = [&](int32_t stored) {
        const int32_t s = stored - sectorOffset_;
        if (s < 0 || s > to) return stored;
        // Sector 0 goes to to and sectors 1..to move down one, the same left rotation that sound_
        // and boxes_ get below.
        return (s == 0 ? to : s - 1) + sectorOffset_;
    };
    const auto first = std::ptrdiff_t(sectorOffset_);
    std::rotate(sound_.begin() + first, sound_.begin() + first + 1,
                sound_.begin() + first + to + 1);
    std::rotate(boxes_.begin() + first, boxes_.begin() + first + 1,
                boxes_.begin() + first + to + 1);
    const auto renumber = [&](std::vector<int32_t>& list) {
        for (int32_t& e : list) e = sectorAfter(e);
        // No box changes, so no sector changes cell; re-sorting only restores index order.
        std::sort(list.begin(), list.end());
    };
    renumber(wide_);
    for (std::vector<int32_t>& cell : cells_) renumber(cell);
}

void SettledSectors::remake() {
    if (map_.work.settled == this) build();
}

bool SettledSectors::fits(const MapStore& map) const {
    if (!map.work.layoutKept || settledSectors_ < 0 || settledSectors_ > map.sectorCount ||
        settledWalls_ < 0 || settledWalls_ > map.wallCount)
        return false;
    // The last settled sector ends, and the first newer one begins, where the settled walls end.
    const int32_t end = settledSectors_ == 0 ? 0
                                             : map.sectors[settledSectors_ - 1].wallptr +
                                                   map.sectors[settledSectors_ - 1].wallnum;
    const int32_t next =
        settledSectors_ == map.sectorCount ? map.wallCount : map.sectors[settledSectors_].wallptr;
    // Example: with 3 settled sectors and 30 settled walls, sector 2 at wallptr 24 with 6 walls
    // ends at 30, and sector 3 must begin at 30, or with no sector 3 the map must hold 30 walls.
    return end == settledWalls_ && next == settledWalls_;
}

bool SettledSectors::isSound(const MapStore& map, int32_t s) const {
    if (!isSector(map, s)) return false;
    // Newer sectors are worked out from their walls on every call, and the box found is discarded.
    if (s < settledSectors_) return sound_[size_t(s + sectorOffset_)] != 0;
    WallBox box;
    return soundWithBox(map, s, &box);
}

}  // namespace korvel
