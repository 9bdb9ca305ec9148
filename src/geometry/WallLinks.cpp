#include "geometry/WallLinks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <vector>

#include "base/MessageNumbers.h"
#include "geometry/DeferredRelink.h"
#include "geometry/MovedWallRepair.h"
#include "geometry/WallRemoval.h"
#include "geometry/WallTexture.h"
#include "map/ProgressScope.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

constexpr int32_t kWallsRelinkedWithoutIndex = 16;
constexpr int32_t kRemovalsBeforeDeferring = 4;


// A link that both sides agree on: w and its nextwall name each other and each other's
// sectors, and run between the same two points in opposite directions.
bool linkConsistent(const MapStore& map, int32_t w) {
    const WallRecord& a = map.walls[w];
    const int32_t n = a.nextwall;
    if (!isWall(map, n) || n == w) return false;
    const WallRecord& b = map.walls[n];
    if (b.nextwall != w) return false;
    const int32_t sw = sectorOfWall(map, w), sn = sectorOfWall(map, n);
    if (sw < 0 || sn < 0 || a.nextsector != sn || b.nextsector != sw) return false;
    IntPoint endA, endB;
    if (!wallEnd(map, w, endA) || !wallEnd(map, n, endB)) return false;
    return wallStart(map, w) == endB && endA == wallStart(map, n);
}

// Calls visit(wall) for the entries of point `key` in a table sorted by point, in table order.
template <typename Visit>
void visitEntriesAt(const WallPointKey* first, const WallPointKey* last, uint64_t key,
                    Visit visit) {
    auto it = std::lower_bound(first, last, key,
                               [](const WallPointKey& e, uint64_t k) { return e.point < k; });
    for (; it != last && it->point == key; ++it) visit(it->wall);
}

template <typename Visit>
void visitEntriesAt(const std::vector<WallPointKey>& table, uint64_t key, Visit visit) {
    visitEntriesAt(table.data(), table.data() + table.size(), key, visit);
}

// A function object, so that the sorts inline it.
constexpr auto byPointThenWall = [](const WallPointKey& a, const WallPointKey& b) {
    return a.point != b.point ? a.point < b.point : a.wall < b.wall;
};

template <typename Finder>
int32_t relinkWall(MapStore& map, MapEvents& events, int32_t w, bool keepValid, bool ignoreExtra,
                   Finder& finder, ZeroLengthWalls zero) {
    if (!isWall(map, w)) return -1;
    WallRecord& a = map.walls[w];
    IntPoint end;
    const bool hasEnd = wallEnd(map, w, end);
    const IntPoint start = wallStart(map, w);

    bool search = true;
    if (a.nextwall < 0) {
        a.nextsector = -1;
    } else if (linkConsistent(map, w)) {
        // The twin's own link is consistent too, since consistency is symmetric.
        if (keepValid) return -1;
        search = false;
    } else {
        unlinkBothSides(map, w);
    }

    const int32_t own = sectorOfWall(map, w);
    int32_t linked = -1;
    if (search && hasEnd && own >= 0) {
        int32_t chosen = -1;
        finder.forEachAt(map, end, [&](int32_t j) {
            if (j == w || map.wallIgnored[j] != 0) return;
            const int32_t sj = sectorOfWall(map, j);
            if (sj < 0 || sj == own) return;
            IntPoint endJ;
            if (!wallEnd(map, j, endJ) || endJ != start) return;
            WallRecord& b = map.walls[j];
            if (!ignoreExtra && b.extra != a.extra) return;
            if (b.nextwall == w) {
                // A one-way link to w (w was just unlinked): free it; it may be chosen below.
                b.nextwall = -1;
                b.nextsector = -1;
            }
            if (b.nextwall >= 0) return;  // taken by another wall
            chosen = j;
        });
        if (chosen >= 0) {
            WallRecord& b = map.walls[chosen];
            a.extra = b.extra;
            a.nextwall = int16_t(chosen);
            a.nextsector = int16_t(sectorOfWall(map, chosen));
            b.nextwall = int16_t(w);
            b.nextsector = int16_t(own);
            linked = chosen;
        }
    }
    if (hasEnd && start == end && zero == ZeroLengthWalls::Go) {
        const int32_t before = map.wallCount;
        deleteWall(map, events, w, true);
        events.statusMessage(kMsgZeroWallRemoved);
        if (map.wallCount != before) finder.wallsRemoved(map);
    }
    return linked;
}

bool runsOpposite(const MapClipboard& clip, int32_t w, int32_t n) {
    const WallRecord& a = clip.clipWalls[w];
    const WallRecord& b = clip.clipWalls[n];
    const int32_t pa = a.point2, pb = b.point2;
    if (pa < 0 || pa >= clip.clipWallCount || pb < 0 || pb >= clip.clipWallCount) return false;
    const WallRecord& endA = clip.clipWalls[pa];
    const WallRecord& endB = clip.clipWalls[pb];
    return a.x == endB.x && a.y == endB.y && endA.x == b.x && endA.y == b.y;
}

}  // namespace

template <typename Visit>
void EveryWall::forEachAt(const MapStore& map, IntPoint p, Visit visit) const {
    for (int32_t j = 0; j < map.wallCount; ++j)
        if (map.walls[j].x == p.x && map.walls[j].y == p.y) visit(j);
}

int32_t EveryWall::relink(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                          bool ignoreExtra, ZeroLengthWalls zero) {
    return relinkWall(map, events, w, keepValid, ignoreExtra, *this, zero);
}

StartPointIndex::StartPointIndex(MapStore& map) : map_(map) {
    build();
}

void StartPointIndex::build() {
    WallPointKey* keys = map_.work.startIndex.data();
    size_ = std::clamp(map_.wallCount, 0, kMaxWalls);
    // By point, walls of one point in their order: taken in wall order, the keys are sorted a
    // byte at a time from the lowest, each pass keeping the order of the last (bytes all walls
    // share are passed over). The other half of each pass is the stash, free between the
    // reorderings that use it.
    static_assert(sizeof(WallPointKey) * kMaxWalls <= size_t(MapWorkspace::kStashBytes));
    WallPointKey* from = keys;
    WallPointKey* to = reinterpret_cast<WallPointKey*>(map_.work.stash.data());
    for (int32_t j = 0; j < size_; ++j) from[j] = {pointKey(wallStart(map_, j)), j};
    for (int32_t shift = 0; shift < 64 && size_ > 1; shift += 8) {
        std::array<int32_t, 257> start{};
        for (int32_t j = 0; j < size_; ++j) ++start[((from[j].point >> shift) & 0xff) + 1];
        if (std::find(start.begin() + 1, start.end(), size_) != start.end()) continue;
        for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (int32_t j = 0; j < size_; ++j) to[start[(from[j].point >> shift) & 0xff]++] = from[j];
        std::swap(from, to);
    }
    if (from != keys) std::copy(from, from + size_, keys);
    keyOf_.resize(size_t(size_));
    placeOf_.resize(size_t(size_));
    newNumber_.resize(size_t(size_));
    for (int32_t j = 0; j < size_; ++j) {
        keyOf_[size_t(j)] = pointKey(wallStart(map_, j));
        placeOf_[size_t(keys[j].wall)] = j;
    }
    findFirstEntries();
}

namespace {

size_t hashOfPoint(uint64_t key) {
    key ^= key >> 29;
    key *= 0xbf58476d1ce4e5b9ULL;
    return size_t(key ^ (key >> 32));
}

}  // namespace

void StartPointIndex::findFirstEntries() {
    WallPointKey* slots = map_.work.startSlots.data();
    // Only the slots in use are read: those beyond, an earlier index's, need no clearing.
    slots_ = 16;
    while (slots_ < size_t(size_) * 2) slots_ *= 2;
    std::fill(slots, slots + slots_, WallPointKey{0, 0});
    const WallPointKey* entries = map_.work.startIndex.data();
    for (int32_t e = 0; e < size_; ++e) {
        if (e > 0 && entries[e - 1].point == entries[e].point) continue;
        size_t i = hashOfPoint(entries[e].point) & (slots_ - 1);
        while (slots[i].wall != 0) i = (i + 1) & (slots_ - 1);
        slots[i] = {entries[e].point, e + 1};
    }
}

// Removal keeps the order and the start points of the walls that stay, so their sequence of
// start points is a subsequence of the indexed one: matching it from the front gives each
// indexed wall its new number, or none, and renumbering the entries keeps them sorted. Walls
// matched to another of the same start point leave the same entries. Anything else (a wall added
// or moved) sorts anew.
void StartPointIndex::wallsRemoved(const MapStore&) {
    if (map_.wallCount == size_) return;
    if (map_.wallCount > size_) {
        build();
        return;
    }
    int32_t next = 0;
    for (int32_t old = 0; old < size_; ++old) {
        const uint64_t key = keyOf_[size_t(old)];
        const bool stays = next < map_.wallCount && pointKey(wallStart(map_, next)) == key;
        newNumber_[size_t(old)] = stays ? next : -1;
        if (stays) keyOf_[size_t(next++)] = key;
    }
    if (next != map_.wallCount) {
        build();
        return;
    }
    WallPointKey* entries = map_.work.startIndex.data();
    int32_t kept = 0;
    for (int32_t e = 0; e < size_; ++e) {
        const int32_t n = newNumber_[size_t(entries[e].wall)];
        if (n < 0) continue;
        placeOf_[size_t(n)] = kept;
        entries[kept++] = {entries[e].point, n};
    }
    size_ = kept;
    findFirstEntries();
}

// The block's entries, taken in the index's order, are by point and then by wall; so are its walls
// by their new start points, point for point the same ones: the n-th of these takes the place of
// the n-th of those, and each point's entries stay in index order.
void StartPointIndex::blockReordered(int32_t first, int32_t count) {
    if (map_.wallCount != size_) {
        build();
        return;
    }
    const int32_t from = std::max(first, 0);
    const int32_t to = int32_t(std::min<int64_t>(int64_t(first) + count, size_));
    if (from >= to) return;
    moved_.clear();
    places_.clear();
    for (int32_t w = from; w < to; ++w) {
        moved_.push_back({pointKey(wallStart(map_, w)), w});
        places_.push_back(placeOf_[size_t(w)]);
    }
    std::sort(moved_.begin(), moved_.end(), byPointThenWall);
    std::sort(places_.begin(), places_.end());
    WallPointKey* entries = map_.work.startIndex.data();
    for (size_t i = 0; i < moved_.size(); ++i)
        if (entries[places_[i]].point != moved_[i].point) {
            build();  // the block's walls start at other points than before
            return;
        }
    for (size_t i = 0; i < moved_.size(); ++i) {
        const int32_t w = moved_[i].wall;
        entries[places_[i]].wall = w;
        placeOf_[size_t(w)] = places_[i];
        keyOf_[size_t(w)] = moved_[i].point;
    }
}

template <typename Visit>
void StartPointIndex::forEachAt(const MapStore& map, IntPoint p, Visit visit) const {
    const WallPointKey* entries = map.work.startIndex.data();
    const WallPointKey* slots = map.work.startSlots.data();
    const uint64_t key = pointKey(p);
    const size_t mask = slots_ - 1;
    for (size_t i = hashOfPoint(key) & mask; slots_ > 0 && slots[i].wall != 0; i = (i + 1) & mask) {
        if (slots[i].point != key) continue;
        for (int32_t e = slots[i].wall - 1; e < size_ && entries[e].point == key; ++e)
            visit(entries[e].wall);
        return;
    }
}

int32_t StartPointIndex::relink(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                                bool ignoreExtra, ZeroLengthWalls zero) {
    return relinkWall(map, events, w, keepValid, ignoreExtra, *this, zero);
}

WallsAtPoints WallsAtPoints::ofSector(const MapStore& map, int32_t sector) {
    if (!isSector(map, sector)) return WallsAtPoints(map, 0, 0);
    const SectorRecord& sec = map.sectors[sector];
    return WallsAtPoints(map, sec.wallptr, int32_t(sec.wallptr) + sec.wallnum);
}

WallsAtPoints::WallsAtPoints(const MapStore& map, int32_t from, int32_t to)
    : wallCount_(map.wallCount) {
    const int32_t first = std::max<int32_t>(from, 0);
    const int32_t end = std::min<int32_t>(to, map.wallCount);
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    const auto add = [&](IntPoint p) {
        points_.push_back(pointKey(p));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    };
    for (int32_t w = first; w < end; ++w) {
        add(wallStart(map, w));
        IntPoint e;
        if (wallEnd(map, w, e)) add(e);
    }
    scan(map, minX, minY, maxX, maxY);
}

WallsAtPoints::WallsAtPoints(const MapStore& map, const std::vector<IntPoint>& points)
    : wallCount_(map.wallCount) {
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (const IntPoint p : points) {
        points_.push_back(pointKey(p));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    scan(map, minX, minY, maxX, maxY);
}

void WallsAtPoints::scan(const MapStore& map, int32_t minX, int32_t minY, int32_t maxX,
                         int32_t maxY) {
    std::sort(points_.begin(), points_.end());
    points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
    if (points_.empty()) return;
    // Inside the box by unsigned differences, without a branch per side: most walls of a large
    // map lie outside it, on any side of it.
    const uint32_t spanX = uint32_t(maxX) - uint32_t(minX), spanY = uint32_t(maxY) - uint32_t(minY);
    for (int32_t j = 0; j < map.wallCount; ++j) {
        const WallRecord& r = map.walls[j];
        const bool inside =
            (uint32_t(r.x) - uint32_t(minX) <= spanX) & (uint32_t(r.y) - uint32_t(minY) <= spanY);
        if (!inside) continue;
        const uint64_t key = pointKey({r.x, r.y});
        if (std::binary_search(points_.begin(), points_.end(), key)) starts_.push_back({key, j});
    }
    // By point, each point's walls staying in index order.
    std::stable_sort(
        starts_.begin(), starts_.end(),
        [](const WallPointKey& a, const WallPointKey& b) { return a.point < b.point; });
}

bool WallsAtPoints::knows(const MapStore& map, IntPoint p) const {
    return !passes_ && map.wallCount == wallCount_ &&
           std::binary_search(points_.begin(), points_.end(), pointKey(p));
}

bool WallsAtPoints::anyWallStartsAt(IntPoint p) const {
    bool any = false;
    visitEntriesAt(starts_, pointKey(p), [&](int32_t) { any = true; });
    return any;
}

void WallsAtPoints::wallInsertedAfter(const MapStore& map, int32_t w) {
    if (passes_) return;
    for (WallPointKey& e : starts_)
        if (e.wall > w) ++e.wall;
    wallCount_ = map.wallCount;
    const uint64_t key = pointKey(wallStart(map, w + 1));
    if (!std::binary_search(points_.begin(), points_.end(), key)) return;
    const WallPointKey entry{key, w + 1};
    starts_.insert(std::lower_bound(starts_.begin(), starts_.end(), entry, byPointThenWall), entry);
}

template <typename Visit>
void WallsAtPoints::forEachAt(const MapStore& map, IntPoint p, Visit visit) const {
    // A removal renumbers the walls the pass found: from then on every wall is looked at.
    if (!knows(map, p)) {
        EveryWall{}.forEachAt(map, p, visit);
        return;
    }
    visitEntriesAt(starts_, pointKey(p), visit);
}

int32_t WallsAtPoints::relink(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                              bool ignoreExtra, ZeroLengthWalls zero) {
    return relinkWall(map, events, w, keepValid, ignoreExtra, *this, zero);
}

ListedWalls::ListedWalls(const MapStore& map, std::vector<int32_t> walls) : walls_(std::move(walls)) {
    refresh(map);
}

void ListedWalls::refresh(const MapStore& map) {
    starts_.clear();
    for (const int32_t w : walls_)
        if (isWall(map, w)) starts_.push_back({pointKey(wallStart(map, w)), w});
    std::sort(starts_.begin(), starts_.end(), byPointThenWall);
}

void ListedWalls::moved(const MapStore& map, IntPoint from, const std::vector<int32_t>& walls) {
    for (const int32_t w : walls) {
        const WallPointKey was{pointKey(from), w};
        const auto at = std::lower_bound(starts_.begin(), starts_.end(), was, byPointThenWall);
        if (at == starts_.end() || at->point != was.point || at->wall != w || !isWall(map, w))
            continue;
        starts_.erase(at);
        const WallPointKey now{pointKey(wallStart(map, w)), w};
        starts_.insert(std::lower_bound(starts_.begin(), starts_.end(), now, byPointThenWall), now);
    }
}

template <typename Visit>
void ListedWalls::forEachAt(const MapStore&, IntPoint p, Visit visit) const {
    visitEntriesAt(starts_, pointKey(p), visit);
}

std::vector<int32_t> ListedWalls::wallsAt(IntPoint p) const {
    std::vector<int32_t> found;
    visitEntriesAt(starts_, pointKey(p), [&](int32_t w) { found.push_back(w); });
    return found;
}

std::vector<int32_t> ListedWalls::wallsNear(IntPoint p) const {
    std::vector<int32_t> found;
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) {
            const int64_t x = p.x + dx, y = p.y + dy;
            if ((dx == 0 && dy == 0) || !in32(x) || !in32(y)) continue;
            visitEntriesAt(starts_, pointKey({int32_t(x), int32_t(y)}),
                           [&](int32_t w) { found.push_back(w); });
        }
    return found;
}

int32_t ListedWalls::relink(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                            bool ignoreExtra, ZeroLengthWalls zero) {
    return relinkWall(map, events, w, keepValid, ignoreExtra, *this, zero);
}

int32_t checkWallPointer(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                         bool ignoreExtra, WallFinder& finder, ZeroLengthWalls zero) {
    return finder.relink(map, events, w, keepValid, ignoreExtra, zero);
}

int32_t checkWallPointer(MapStore& map, MapEvents& events, int32_t w, bool keepValid,
                         bool ignoreExtra) {
    EveryWall every;
    return relinkWall(map, events, w, keepValid, ignoreExtra, every, ZeroLengthWalls::Go);
}

void relinkMarkedWalls(MapStore& map, MapEvents& events, uint8_t bit, bool ignoreExtra,
                       const std::function<void(const RelinkedWall&)>& after) {
    // The walls at a few marked walls' points are found in one pass over the map; many (a paste,
    // a merged file, a long drawn shape) go through one index of the start points, made again
    // only when a removal renumbers walls.
    int32_t marked = 0;
    for (int32_t i = nextMarkedWall(map, 0, bit); i < map.wallCount;
         i = nextMarkedWall(map, i + 1, bit))
        ++marked;
    const bool useIndex = marked > kWallsRelinkedWithoutIndex;
    std::optional<StartPointIndex> index;
    std::optional<WallsAtPoints> few;
    if (useIndex) {
        index.emplace(map);
    } else {
        std::vector<IntPoint> points;
        for (int32_t i = nextMarkedWall(map, 0, bit); i < map.wallCount;
             i = nextMarkedWall(map, i + 1, bit)) {
            points.push_back(wallStart(map, i));
            IntPoint end;
            if (wallEnd(map, i, end)) points.push_back(end);
        }
        few.emplace(map, points);
    }
    WallFinder& finder = index ? static_cast<WallFinder&>(*index) : *few;
    int32_t removedSince = 0;
    for (int32_t i = nextMarkedWall(map, 0, bit); i < map.wallCount;) {
        map.wallPassMark[i] &= uint8_t(~bit);
        const int32_t before = map.wallCount;
        const int32_t linked =
            finder.relink(map, events, i, false, ignoreExtra, ZeroLengthWalls::Go);
        // Removals below i move the marked walls down by as many places.
        const int32_t removed = before - map.wallCount;
        if (after) after({i, linked, removed});
        int32_t from = i + 1 - removed;
        // Each removal moves the walls above it and renumbers every stored index: once they
        // pile up (a damaged file of walls without length), the rest of the pass keeps removed
        // walls in place until it ends.
        removedSince += removed;
        if (index && !after && removedSince > kRemovalsBeforeDeferring) {
            removedSince = 0;
            if (const auto next = relinkMarkedWallsDeferred(map, events, from, bit, ignoreExtra)) {
                from = *next;
                // A pass that went to the end leaves nothing for the index to find.
                if (from < map.wallCount) index.emplace(map);
            }
        }
        i = nextMarkedWall(map, from, bit);
    }
}

void relinkMarkedWalls(MapStore& map, MapEvents& events) {
    relinkMarkedWalls(map, events, kPassRelink, false, {});
}

void relinkMarkedWalls(MapStore& map, MapEvents& events, WallFinder& finder, int32_t from,
                       int32_t end) {
    const auto nextMarked = [&](int32_t i) {
        const int32_t stop = std::min(end, map.wallCount);
        for (i = std::max(i, 0); i < stop; ++i)
            if (map.wallPassMark[i] & kPassRelink) return i;
        return map.wallCount;
    };
    for (int32_t i = nextMarked(from); i < map.wallCount;) {
        map.wallPassMark[i] &= uint8_t(~kPassRelink);
        const int32_t before = map.wallCount;
        finder.relink(map, events, i, false, false, ZeroLengthWalls::Go);
        // Removals below i move the marked walls down by as many places.
        i = nextMarked(i + 1 - (before - map.wallCount));
    }
}

namespace {

void linkSectorWallsWith(MapStore& map, MapEvents& events, int32_t s, bool square,
                         WallFinder& finder) {
    for (int32_t k = 0; isSector(map, s) && k < map.sectors[s].wallnum; ++k) {
        const int32_t w = map.sectors[s].wallptr + k;
        if (!isWall(map, w)) break;
        const int32_t before = map.wallCount;
        checkWallPointer(map, events, w, false, false, finder);
        if (map.wallCount != before) {
            --k;  // w now names the wall after the removed one
            continue;
        }
        const int32_t twin = map.walls[w].nextwall;
        if (isWall(map, twin)) {
            checkWallPointer(map, events, twin, false, false, finder);
            if (map.wallCount != before) {
                k = -1;  // a wall before w may have gone: walk the block again
                continue;
            }
        }
        if (square) squareWallTexture(map, w);
    }
}

}  // namespace

void linkSectorWalls(MapStore& map, MapEvents& events, int32_t s, bool square) {
    WallsAtPoints relinker = WallsAtPoints::ofSector(map, s);
    linkSectorWallsWith(map, events, s, square, relinker);
}

void linkSectorsWalls(MapStore& map, MapEvents& events, int32_t first, int32_t last, bool square) {
    // One pass over the map finds the walls at the points of all of them: relinking changes
    // links, not where walls start, and a removal sends the relinker back to whole scans.
    int32_t from = INT32_MAX, to = INT32_MIN;
    for (int32_t s = std::max(first, 0); s <= last && s < map.sectorCount; ++s) {
        from = std::min<int32_t>(from, map.sectors[s].wallptr);
        to = std::max<int32_t>(to, int32_t(map.sectors[s].wallptr) + map.sectors[s].wallnum);
    }
    if (from > to) return;
    WallsAtPoints relinker(map, from, to);
    for (int32_t s = std::max(first, 0); s <= last; ++s)
        linkSectorWallsWith(map, events, s, square, relinker);
}

void relinkMovedWalls(MapStore& map, MapEvents& events,
                      const std::function<void(int32_t)>& before) {
    StartPointIndex index(map);
    for (int32_t i = map.wallCount; i > 0;) {
        --i;
        if (i >= map.wallCount) i = map.wallCount - 1;
        if (i < 0) break;
        if (map.wallMoveState[i] == 0) continue;
        if (before) before(i);
        checkWallPointer(map, events, i, false, false, index);
    }
}

bool checkZeroWall(MapStore& map, MapEvents& events, int32_t w) {
    map.zeroWallRemoved = 0;
    if (!isWall(map, w)) return false;
    IntPoint end;
    if (!wallEnd(map, w, end) || end != wallStart(map, w)) return false;
    deleteWall(map, events, w, true);
    map.zeroWallRemoved = 1;
    return true;
}

void repairWallLinks(MapStore& map, MapEvents& events) {
    ProgressScope progress(events, map.wallCount);
    StartPointIndex index(map);
    for (int32_t i = map.wallCount; i != 0;) {
        --i;
        if (map.wallIgnored[i] != 0) continue;
        checkWallPointer(map, events, i, false, false, index);
        if (map.wallCount < i) i = map.wallCount;
        progress.step();
    }
}

int32_t clipbCheckWallPointer(MapClipboard& clip, int32_t w) {
    if (w < 0 || w >= clip.clipWallCount) return -1;
    WallRecord& a = clip.clipWalls[w];
    const int32_t n = a.nextwall;
    const bool partnerValid = n >= 0 && n < clip.clipWallCount && n != w;
    if (a.nextwall >= 0 && (!partnerValid || !runsOpposite(clip, w, n))) {
        if (partnerValid && clip.clipWalls[n].nextwall == w) {
            clip.clipWalls[n].nextwall = -1;
            clip.clipWalls[n].nextsector = -1;
        }
        a.nextwall = -1;
        a.nextsector = -1;
    }
    const int32_t own = clip.clipWallSector[w];
    if (own < 0 || own >= clip.clipSectorCount) return -1;
    int32_t chosen = -1;
    for (int32_t j = 0; j < clip.clipWallCount; ++j) {
        if (j == w || clip.clipWalls[j].nextwall >= 0) continue;
        const int32_t sj = clip.clipWallSector[j];
        if (sj < 0 || sj >= clip.clipSectorCount || sj == own) continue;
        if (runsOpposite(clip, w, j)) chosen = j;
    }
    if (chosen < 0) return -1;
    // A found free twin replaces the current link; the old partner is let go on both sides.
    const int32_t old = a.nextwall;
    if (old >= 0 && old < clip.clipWallCount && old != w && clip.clipWalls[old].nextwall == w) {
        clip.clipWalls[old].nextwall = -1;
        clip.clipWalls[old].nextsector = -1;
    }
    WallRecord& b = clip.clipWalls[chosen];
    a.nextwall = int16_t(chosen);
    a.nextsector = int16_t(clip.clipWallSector[chosen]);
    b.nextwall = int16_t(w);
    b.nextsector = int16_t(own);
    return chosen;
}

}  // namespace korvel
