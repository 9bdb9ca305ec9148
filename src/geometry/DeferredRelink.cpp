#include "geometry/DeferredRelink.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <functional>
#include <vector>

#include "base/ValueConv.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/WallRemoval.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

// How many of a fixed row of places are still in use below a place, and which place has a
// given rank among them.
class LiveCount {
public:
    void reset(int32_t n) {
        n_ = n;
        tree_.assign(size_t(n) + 1, 0);
        for (int32_t i = 1; i <= n; ++i) {
            tree_[size_t(i)] += 1;
            const int32_t j = i + (i & -i);
            if (j <= n) tree_[size_t(j)] += tree_[size_t(i)];
        }
        top_ = 1;
        while (top_ * 2 <= n) top_ *= 2;
    }
    void remove(int32_t p) {
        for (int32_t i = p + 1; i <= n_; i += i & -i) --tree_[size_t(i)];
    }
    int32_t below(int32_t p) const {
        int32_t sum = 0;
        for (int32_t i = std::min(p, n_); i > 0; i -= i & -i) sum += tree_[size_t(i)];
        return sum;
    }
    // The place of rank k; k must be below the number in use.
    int32_t select(int32_t k) const {
        int32_t pos = 0;
        for (int32_t step = top_; step > 0; step >>= 1)
            if (pos + step <= n_ && tree_[size_t(pos + step)] <= k) {
                pos += step;
                k -= tree_[size_t(pos)];
            }
        return pos;
    }

private:
    int32_t n_ = 0, top_ = 1;
    std::vector<int32_t> tree_;
};

// Which places of a row are in a set, with the highest one at or below a place found in a few
// word steps however many places around it are out of the set.
class PlaceSet {
public:
    void reset(int32_t n) {
        words_.assign((size_t(n) + 63) / 64, 0);
        summary_.assign((words_.size() + 63) / 64 + 1, 0);
    }
    void set(int32_t p, bool in) {
        const size_t w = size_t(p) >> 6;
        const uint64_t bit = uint64_t(1) << (p & 63);
        words_[w] = in ? words_[w] | bit : words_[w] & ~bit;
        const uint64_t wordBit = uint64_t(1) << (w & 63);
        uint64_t& s = summary_[w >> 6];
        s = words_[w] != 0 ? s | wordBit : s & ~wordBit;
    }
    // -1 when there is none.
    int32_t lastAtOrBelow(int32_t p) const {
        if (p < 0) return -1;
        const size_t w = size_t(p) >> 6;
        const uint64_t bits = words_[w] & (~uint64_t(0) >> (63 - (p & 63)));
        if (bits != 0) return int32_t(w * 64 + highestBit(bits));
        if (w == 0) return -1;
        const size_t below = w - 1;
        size_t s = below >> 6;
        uint64_t wordBits = summary_[s] & (~uint64_t(0) >> (63 - (below & 63)));
        while (wordBits == 0) {
            if (s == 0) return -1;
            wordBits = summary_[--s];
        }
        const size_t word = s * 64 + highestBit(wordBits);
        return int32_t(word * 64 + highestBit(words_[word]));
    }

private:
    static size_t highestBit(uint64_t v) { return size_t(63 - std::countl_zero(v)); }

    std::vector<uint64_t> words_;
    std::vector<uint64_t> summary_;  // a bit per word that holds any place
};


// The pass over a map whose removed walls, sectors and sprites keep their places until the end.
// Every stored reference keeps naming a place; what it names in the compact map follows from the
// places still in use below it, exactly as the removals one at a time would have renumbered it:
// - a wall or sector index read as "the object now at this place's rank" (a sector's wallptr,
//   a nextsector, a sprite's sector, the start sector), values past the end shifted by all
//   removals;
// - a link into a removed wall: cleared with its nextsector when the wall goes, as every
//   removal does;
// - point2 of a removed wall: where the walls that ended at it are sent (its own point2, or for
//   a removed block the wall as many places before it), followed when read.
// The entries that a removal leaves behind the shrinking count are kept as they were then and
// written back at the end. Anything this does not cover (a loop shrinking to three walls, a
// start position inside a sound sector, ...) is handed to the ordinary operations on the
// compacted map, which is then taken up again.
class DeferredPass {
public:
    DeferredPass(MapStore& map, MapEvents& events, uint8_t bit, bool ignoreExtra)
        : map_(map), events_(events), bit_(bit), ignoreExtra_(ignoreExtra) {}

    bool build();
    int32_t run(int32_t from);

private:
    struct FrozenWall {
        int32_t slot;
        WallRecord record;
        int16_t sector;
    };
    struct FrozenSector {
        int32_t slot;
        SectorRecord record;
    };
    struct FrozenSprite {
        int32_t slot;
        SpriteRecord record;
        int16_t stackCount;
    };

    bool liveWall(int32_t p) const { return p >= 0 && p < places_ && wallGone_[size_t(p)] == 0; }
    IntPoint startOf(int32_t p) const { return {map_.walls[p].x, map_.walls[p].y}; }
    int32_t wallIndex(int32_t e) const {
        if (e < 0) return e;
        if (e >= places_) return e - (places_ - liveWalls_);
        return walls_.below(e);
    }
    int32_t wallPlace(int32_t v) const {
        if (v < 0) return v;
        if (v < liveWalls_) return walls_.select(v);
        return v + (places_ - liveWalls_);
    }
    int32_t sectorIndex(int32_t e) const {
        if (e < 0) return e;
        if (e >= sectorPlaces_) return e - (sectorPlaces_ - liveSectors_);
        return sectors_.below(e);
    }
    // sectorIndex as it was before sector s went, for a place that has not gone.
    int32_t sectorIndexBefore(int32_t e, int32_t s) const {
        if (e < 0) return e;
        if (e >= sectorPlaces_) return e - (sectorPlaces_ - liveSectors_ - 1);
        return sectors_.below(e) + (e > s ? 1 : 0);
    }
    int32_t sectorPlace(int32_t v) const {
        if (v < 0) return v;
        if (v < liveSectors_) return sectors_.select(v);
        return v + (sectorPlaces_ - liveSectors_);
    }

    int32_t target(int32_t p);
    bool endOf(int32_t p, IntPoint& end) {
        const int32_t t = target(p);
        if (!liveWall(t)) return false;
        end = startOf(t);
        return true;
    }
    void noteLink(int32_t from, int32_t to);
    template <typename F>
    void forEachLinkTo(int32_t to, F visit) {
        for (int32_t e = refHead_[size_t(to)]; e >= 0; e = refNext_[size_t(e)]) {
            const int32_t j = refWall_[size_t(e)];
            if (liveWall(j) && map_.walls[j].nextwall == to) visit(j);
        }
    }
    // Keeps the set of live walls without a link up to date after wall p changed.
    void noteFree(int32_t p) {
        if (p >= 0 && p < places_)
            free_.set(positionOf_[size_t(p)], liveWall(p) && map_.walls[p].nextwall < 0);
    }
    int32_t livePlaceFrom(int32_t p);
    void liveWallsOf(int32_t s, std::vector<int32_t>& out) const;
    bool blockSound(int32_t s);
    bool sectorSound(int32_t s);
    int32_t loopSize(int32_t w, int32_t s);

    void unlink(int32_t w);
    bool linkConsistent(int32_t w);
    void freezeLastWalls(int32_t n);
    void killWall(int32_t p);
    void removeBlock(const std::vector<int32_t>& block, int32_t first);
    void removeWallAlone(int32_t w);
    void removeWallPair(int32_t w);
    void removeSector(int32_t s);
    void removeSprite(int32_t k, int32_t s);
    void relinkAt(int32_t w);
    int32_t markedFrom(int32_t index);
    void flush();
    void handOver(const std::function<void()>& operation);

    MapStore& map_;
    MapEvents& events_;
    uint8_t bit_;
    bool ignoreExtra_;
    bool modelled_ = false;
    int32_t generation_ = 0;

    int32_t places_ = 0, liveWalls_ = 0, sectorPlaces_ = 0, liveSectors_ = 0;
    LiveCount walls_, sectors_;
    std::vector<uint8_t> wallGone_, sectorGone_;
    std::vector<int32_t> point2_;  // a live wall's point2; a removed wall's forward
    std::vector<int16_t> cover_;   // the sector place whose range holds the wall, or -1
    std::vector<int32_t> blockStart_, blockEnd_;
    std::vector<int32_t> spritesIn_;
    // Sprites keep their places until the end as well; each sector's sprites in their order.
    int32_t spritePlaces_ = 0, liveSprites_ = 0;
    LiveCount spritesLive_;
    std::vector<uint8_t> spriteGone_;
    std::vector<int32_t> firstSpriteIn_, nextSpriteIn_;
    std::vector<int32_t> startCandidates_;  // sectors whose walls' box holds the start position
    // The walls whose nextwall was set to a place, as lists that may hold stale entries.
    std::vector<int32_t> refHead_, refWall_, refNext_;
    // Walls sorted by start point, and where each wall stands among them.
    std::vector<WallPointKey> starts_;
    std::vector<int32_t> positionOf_;
    // The positions whose wall is live and has no link: the walls a relink may choose.
    PlaceSet free_;
    // For each place, the first live place at or above it as far as known (places_ at the end):
    // the marked walls are looked for past runs of removed ones without stepping through them.
    std::vector<int32_t> nextLive_;
    std::vector<FrozenWall> frozenWalls_;
    std::vector<FrozenSector> frozenSectors_;
    std::vector<FrozenSprite> frozenSprites_;
    bool removedWalls_ = false, removedSectors_ = false, removedSprites_ = false;
    std::vector<int32_t> block_;
};

bool DeferredPass::build() {
    modelled_ = false;
    places_ = map_.wallCount;
    sectorPlaces_ = map_.sectorCount;
    if (places_ <= 0 || sectorPlaces_ < 0) return false;
    if (map_.movedWallCount >= 1 && map_.movedWallCount < kAllWallsMarked) return false;
    blockStart_.resize(size_t(sectorPlaces_));
    blockEnd_.resize(size_t(sectorPlaces_));
    cover_.assign(size_t(places_), -1);
    int32_t previousEnd = 0;
    for (int32_t s = 0; s < sectorPlaces_; ++s) {
        const int32_t first = map_.sectors[s].wallptr, n = map_.sectors[s].wallnum;
        if (n < 1 || first < previousEnd || first + n > places_) return false;
        previousEnd = first + n;
        blockStart_[size_t(s)] = first;
        blockEnd_[size_t(s)] = first + n;
        for (int32_t w = first; w < first + n; ++w) {
            if (map_.wallSector[w] != s) return false;
            cover_[size_t(w)] = int16_t(s);
        }
    }
    for (int32_t p = 0; p < places_; ++p)
        if (map_.wallPassMark[p] & (kPassFollow | kPassUnlink)) return false;

    liveWalls_ = places_;
    liveSectors_ = sectorPlaces_;
    walls_.reset(places_);
    sectors_.reset(sectorPlaces_);
    wallGone_.assign(size_t(places_), 0);
    nextLive_.resize(size_t(places_) + 1);
    for (int32_t p = 0; p <= places_; ++p) nextLive_[size_t(p)] = p;
    sectorGone_.assign(size_t(sectorPlaces_), 0);
    point2_.resize(size_t(places_));
    refHead_.assign(size_t(places_), -1);
    refWall_.clear();
    refNext_.clear();
    for (int32_t p = 0; p < places_; ++p) {
        point2_[size_t(p)] = map_.walls[p].point2;
        noteLink(p, map_.walls[p].nextwall);
    }
    spritePlaces_ = storedSprites(map_);
    liveSprites_ = spritePlaces_;
    spritesLive_.reset(spritePlaces_);
    spriteGone_.assign(size_t(spritePlaces_), 0);
    spritesIn_.assign(size_t(sectorPlaces_), 0);
    firstSpriteIn_.assign(size_t(sectorPlaces_), -1);
    nextSpriteIn_.assign(size_t(spritePlaces_), -1);
    for (int32_t k = spritePlaces_ - 1; k >= 0; --k) {
        const int32_t s = map_.sprites[k].sectnum;
        if (s < 0 || s >= sectorPlaces_) continue;
        ++spritesIn_[size_t(s)];
        nextSpriteIn_[size_t(k)] = firstSpriteIn_[size_t(s)];
        firstSpriteIn_[size_t(s)] = k;
    }
    startCandidates_.clear();
    for (int32_t s = 0; s < sectorPlaces_; ++s) {
        int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        for (int32_t w = blockStart_[size_t(s)]; w < blockEnd_[size_t(s)]; ++w) {
            minX = std::min(minX, map_.walls[w].x), maxX = std::max(maxX, map_.walls[w].x);
            minY = std::min(minY, map_.walls[w].y), maxY = std::max(maxY, map_.walls[w].y);
        }
        if (map_.startX >= minX && map_.startX <= maxX && map_.startY >= minY &&
            map_.startY <= maxY)
            startCandidates_.push_back(s);
    }
    starts_.resize(size_t(places_));
    for (int32_t p = 0; p < places_; ++p) starts_[size_t(p)] = {pointKey(startOf(p)), p};
    std::sort(starts_.begin(), starts_.end(), [](const WallPointKey& a, const WallPointKey& b) {
        return a.point != b.point ? a.point < b.point : a.wall < b.wall;
    });
    positionOf_.resize(size_t(places_));
    free_.reset(places_);
    for (int32_t pos = 0; pos < places_; ++pos) {
        const int32_t p = starts_[size_t(pos)].wall;
        positionOf_[size_t(p)] = pos;
        free_.set(pos, map_.walls[p].nextwall < 0);
    }
    frozenWalls_.clear();
    frozenWalls_.reserve(size_t(places_));
    frozenSectors_.clear();
    frozenSprites_.clear();
    removedWalls_ = removedSectors_ = removedSprites_ = false;
    modelled_ = true;
    return true;
}

int32_t DeferredPass::target(int32_t p) {
    int32_t t = point2_[size_t(p)];
    while (t >= 0 && t < places_ && wallGone_[size_t(t)] != 0) t = point2_[size_t(t)];
    // Every forward on the way leads to the same wall.
    for (int32_t e = point2_[size_t(p)]; e >= 0 && e < places_ && wallGone_[size_t(e)] != 0;) {
        const int32_t next = point2_[size_t(e)];
        point2_[size_t(e)] = t;
        e = next;
    }
    point2_[size_t(p)] = t;
    return t;
}

void DeferredPass::noteLink(int32_t from, int32_t to) {
    if (to < 0 || to >= places_) return;
    refWall_.push_back(from);
    refNext_.push_back(refHead_[size_t(to)]);
    refHead_[size_t(to)] = int32_t(refWall_.size()) - 1;
}

int32_t DeferredPass::livePlaceFrom(int32_t p) {
    int32_t root = p;
    while (nextLive_[size_t(root)] != root) root = nextLive_[size_t(root)];
    while (nextLive_[size_t(p)] != p) {
        const int32_t next = nextLive_[size_t(p)];
        nextLive_[size_t(p)] = root;
        p = next;
    }
    return root;
}

void DeferredPass::liveWallsOf(int32_t s, std::vector<int32_t>& out) const {
    out.clear();
    for (int32_t p = blockStart_[size_t(s)]; p < blockEnd_[size_t(s)]; ++p)
        if (wallGone_[size_t(p)] == 0) out.push_back(p);
}

// sectorBlockIsSound: at least three walls, each leading to a wall of the range.
bool DeferredPass::blockSound(int32_t s) {
    if (map_.sectors[s].wallnum < 3) return false;
    for (int32_t p = blockStart_[size_t(s)]; p < blockEnd_[size_t(s)]; ++p) {
        if (wallGone_[size_t(p)] != 0) continue;
        const int32_t t = target(p);
        if (!liveWall(t) || t < blockStart_[size_t(s)] || t >= blockEnd_[size_t(s)]) return false;
    }
    return true;
}

// The ring rule of findSoundSectors for a range that shares no wall.
bool DeferredPass::sectorSound(int32_t s) {
    liveWallsOf(s, block_);
    const int32_t m = int32_t(block_.size());
    bool closed = true;
    int32_t loopStart = 0;
    for (int32_t k = 0; k < m && closed; ++k) {
        const int32_t t = target(block_[size_t(k)]);
        if (k + 1 < m && t == block_[size_t(k) + 1]) continue;
        closed = t == block_[size_t(loopStart)] && k != loopStart;
        loopStart = k + 1;
    }
    return closed;
}

// loopOf(w).size().
int32_t DeferredPass::loopSize(int32_t w, int32_t s) {
    if (!blockSound(s)) return 0;
    const int32_t limit = map_.sectors[s].wallnum;
    int32_t v = w, size = 0;
    do {
        ++size;
        v = target(v);
    } while (v != w && size <= limit);
    return v == w ? size : 0;
}

void DeferredPass::unlink(int32_t w) {
    WallRecord& a = map_.walls[w];
    const int32_t t = a.nextwall;
    if (liveWall(t) && t != w && map_.walls[t].nextwall == w) {
        map_.walls[t].nextwall = -1;
        map_.walls[t].nextsector = -1;
        noteFree(t);
    }
    a.nextwall = -1;
    a.nextsector = -1;
    noteFree(w);
}

bool DeferredPass::linkConsistent(int32_t w) {
    const WallRecord& a = map_.walls[w];
    const int32_t n = a.nextwall;
    if (!liveWall(n) || n == w) return false;
    const WallRecord& b = map_.walls[n];
    if (b.nextwall != w) return false;
    const int32_t sw = cover_[size_t(w)], sn = cover_[size_t(n)];
    if (sw < 0 || sn < 0) return false;
    if (sectorIndex(a.nextsector) != sectors_.below(sn) ||
        sectorIndex(b.nextsector) != sectors_.below(sw))
        return false;
    IntPoint endA, endB;
    if (!endOf(w, endA) || !endOf(n, endB)) return false;
    return startOf(w) == endB && endA == startOf(n);
}

// The entries that the count leaves behind as n walls go: the last n walls as they are now.
void DeferredPass::freezeLastWalls(int32_t n) {
    for (int32_t slot = liveWalls_ - n; slot < liveWalls_; ++slot) {
        const int32_t p = walls_.select(slot);
        WallRecord r = map_.walls[p];
        r.point2 = wrapToInt16(wallIndex(target(p)));
        r.nextwall = wrapToInt16(wallIndex(r.nextwall));
        r.nextsector = wrapToInt16(sectorIndex(r.nextsector));
        const int16_t owner = cover_[size_t(p)] >= 0 ? int16_t(sectors_.below(cover_[size_t(p)]))
                                                     : map_.wallSector[p];
        frozenWalls_.push_back({slot, r, owner});
    }
    removedWalls_ = true;
}

void DeferredPass::killWall(int32_t p) {
    wallGone_[size_t(p)] = 1;
    nextLive_[size_t(p)] = p + 1;
    walls_.remove(p);
    --liveWalls_;
    free_.set(positionOf_[size_t(p)], false);
    forEachLinkTo(p, [&](int32_t j) {
        map_.walls[j].nextwall = -1;
        map_.walls[j].nextsector = -1;
        noteFree(j);
    });
}

// removeWallBlock: walls first.. of the compact map, in their order.
void DeferredPass::removeBlock(const std::vector<int32_t>& block, int32_t first) {
    const int32_t n = int32_t(block.size());
    for (int32_t p : block) deselectWallRange(map_, p, 1);
    freezeLastWalls(n);
    std::vector<int32_t> forward(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t moved = first + i - n;
        forward[size_t(i)] = moved >= 0 ? walls_.select(moved) : moved;
    }
    for (int32_t i = 0; i < n; ++i) {
        killWall(block[size_t(i)]);
        point2_[size_t(block[size_t(i)])] = forward[size_t(i)];
    }
}

// deleteWallSng.
void DeferredPass::removeWallAlone(int32_t w) {
    const int32_t index = walls_.below(w);
    const auto whole = [&] { handOver([&] { deleteWallSng(map_, events_, index); }); };
    {
        const int32_t n = target(w);
        if (liveWall(n) && n != w && n < w && target(n) == w) return whole();
    }
    const int32_t s = cover_[size_t(w)];
    if (s >= 0 && map_.sectors[s].wallnum <= 2) return whole();
    IntPoint end;
    if (!endOf(w, end) || end != startOf(w)) return whole();
    if (s >= 0 && map_.sectors[s].wallnum > 3 && loopSize(w, s) == 3) return whole();

    deselectWallRange(map_, w, 1);
    events_.sparksAtPoint(map_.walls[w].x, map_.walls[w].y);
    unlink(w);
    freezeLastWalls(1);
    const int32_t q = target(w);
    killWall(w);
    point2_[size_t(w)] = q == w ? wallPlace(index) : q;
    if (s >= 0) map_.sectors[s].wallnum = wrapToInt16(map_.sectors[s].wallnum - 1);
    if (s >= 0 && index < liveWalls_ &&
        index < walls_.below(map_.sectors[s].wallptr) + map_.sectors[s].wallnum) {
        // deleteLoop of the wall that took w's index, when it leads to itself: a loop of one
        // wall in a sector of two or more.
        const int32_t x = walls_.select(index);
        if (target(x) == x) {
            map_.selectedLoopCount = 0;
            events_.sparksAlongWall(map_.walls[x].x, map_.walls[x].y, map_.walls[x].x,
                                    map_.walls[x].y);
            removeBlock({x}, index);
            map_.sectors[s].wallnum = wrapToInt16(map_.sectors[s].wallnum - 1);
            events_.objectsRenumbered();
        }
    }
    events_.objectsRenumbered();
    if (s >= 0 && map_.sectors[s].wallnum <= 2) removeSector(s);
}

// deleteSector.
void DeferredPass::removeSector(int32_t s) {
    const int32_t index = sectors_.below(s);
    const bool startHit = sectorIndex(map_.startSector) == index;
    // The start position's new sector may be looked for on the compacted map, which its
    // sprites, still naming the removed sector, must not reach.
    const bool withSprites = spritesIn_[size_t(s)] > 0;
    if (withSprites && startHit) return handOver([&] { deleteSector(map_, events_, index); });
    const bool targetHit =
        map_.booleanTargetSector >= 0 && sectorIndex(map_.booleanTargetSector) == index;
    std::vector<int32_t> block;
    liveWallsOf(s, block);
    const int32_t first = walls_.below(blockStart_[size_t(s)]);
    if (map_.sectorSelected[s]) {
        map_.sectorSelected[s] = 0;
        --map_.selectedSectorCount;
    }
    for (int32_t p : block) {
        IntPoint e;
        if (endOf(p, e)) events_.sparksAlongWall(map_.walls[p].x, map_.walls[p].y, e.x, e.y);
    }
    {
        const int32_t slot = liveSectors_ - 1;
        SectorRecord r = map_.sectors[sectors_.select(slot)];
        r.wallptr = wrapToInt16(walls_.below(r.wallptr));
        frozenSectors_.push_back({slot, r});
    }
    removeBlock(block, first);
    sectorGone_[size_t(s)] = 1;
    sectors_.remove(s);
    --liveSectors_;
    removedSectors_ = true;
    if (targetHit) map_.booleanTargetSector = -2;
    if (startHit) {
        // updateStartPosSectnum: only a sound sector whose box holds the start position can
        // take it; without one the start position takes sector 0.
        bool anySound = false;
        for (int32_t c : startCandidates_)
            if (sectorGone_[size_t(c)] == 0 && sectorSound(c)) anySound = true;
        if (anySound)
            handOver([&] { updateStartPosSectnum(map_); });
        else
            map_.startSector = int16_t(sectorPlace(0));
    }
    events_.objectsRenumbered();
    map_.spriteStacksValid = 0;
    // Its sprites go with it, in their order (no handover renumbered the places: the start
    // position was not in it).
    if (!withSprites) return;
    for (int32_t k = firstSpriteIn_[size_t(s)]; k >= 0; k = nextSpriteIn_[size_t(k)])
        removeSprite(k, s);
    spritesIn_[size_t(s)] = 0;
}

// deleteSprite, as deleteSector's pass over the sprites calls it for a sprite of sector s.
void DeferredPass::removeSprite(int32_t k, int32_t s) {
    const SpriteRecord& sp = map_.sprites[k];
    events_.sparksAtSprite(sp.x, sp.y, sp.z);
    if (map_.spriteSelected[k]) --map_.selectedSpriteCount;
    // The entry the count leaves behind: the last sprite, which that pass has not reached yet,
    // so its sector is numbered as before s went.
    const int32_t slot = liveSprites_ - 1;
    const int32_t last = spritesLive_.select(slot);
    SpriteRecord r = map_.sprites[last];
    r.sectnum = wrapToInt16(sectorIndexBefore(r.sectnum, s));
    frozenSprites_.push_back({slot, r, map_.spriteStackCount[last]});
    spriteGone_[size_t(k)] = 1;
    spritesLive_.remove(k);
    --liveSprites_;
    removedSprites_ = true;
    map_.spriteStacksValid = 0;
    events_.objectsRenumbered();
}

// deleteWall(w, skipMerge).
void DeferredPass::removeWallPair(int32_t w) {
    const int32_t t = map_.walls[w].nextwall;
    if (liveWall(t) && t != w && map_.walls[t].nextwall == w) {
        map_.wallPassMark[w] |= kPassFollow;
        const int32_t generation = generation_;
        removeWallAlone(t);
        if (generation != generation_) {
            // Handed over: the map is compact, and w is found by its mark.
            const int32_t at = nextMarkedWall(map_, 0, kPassFollow);
            if (at >= map_.wallCount) return;
            map_.wallPassMark[at] &= uint8_t(~kPassFollow);
            if (!modelled_) {
                deleteWallSng(map_, events_, at);
                return;
            }
            w = at;
        } else {
            // No other wall carries the mark (the pass starts without any).
            if (wallGone_[size_t(w)] != 0) return;
            map_.wallPassMark[w] &= uint8_t(~kPassFollow);
        }
    }
    removeWallAlone(w);
}

// relinkWall(w, keepValid no).
void DeferredPass::relinkAt(int32_t w) {
    WallRecord& a = map_.walls[w];
    IntPoint end;
    const bool hasEnd = endOf(w, end);
    const IntPoint start = startOf(w);
    bool search = true;
    if (a.nextwall < 0) {
        a.nextsector = -1;
    } else if (linkConsistent(w)) {
        search = false;
    } else {
        unlink(w);
    }
    const int32_t own = cover_[size_t(w)];
    if (search && hasEnd && own >= 0) {
        const auto candidate = [&](int32_t j) {
            if (j == w || map_.wallIgnored[j] != 0) return false;
            const int32_t sj = cover_[size_t(j)];
            if (sj < 0 || sj == own) return false;
            IntPoint endJ;
            if (!endOf(j, endJ) || endJ != start) return false;
            return ignoreExtra_ || map_.walls[j].extra == a.extra;
        };
        // One-way links to w among the candidates are let go, wherever they stand.
        forEachLinkTo(w, [&](int32_t j) {
            if (startOf(j) != end || !candidate(j)) return;
            map_.walls[j].nextwall = -1;
            map_.walls[j].nextsector = -1;
            noteFree(j);
        });
        // The last free candidate in index order.
        const uint64_t key = pointKey(end);
        const auto lo =
            std::lower_bound(starts_.begin(), starts_.end(), key,
                             [](const WallPointKey& e, uint64_t k) { return e.point < k; });
        const auto hi = std::upper_bound(
            lo, starts_.end(), key, [](uint64_t k, const WallPointKey& e) { return k < e.point; });
        const int32_t first = int32_t(lo - starts_.begin());
        int32_t chosen = -1;
        for (int32_t pos = free_.lastAtOrBelow(int32_t(hi - starts_.begin()) - 1); pos >= first;
             pos = free_.lastAtOrBelow(pos - 1)) {
            const int32_t j = starts_[size_t(pos)].wall;
            if (candidate(j)) {
                chosen = j;
                break;
            }
        }
        if (chosen >= 0) {
            WallRecord& b = map_.walls[chosen];
            a.extra = b.extra;
            a.nextwall = int16_t(chosen);
            a.nextsector = cover_[size_t(chosen)];
            b.nextwall = int16_t(w);
            b.nextsector = int16_t(own);
            noteFree(w);
            noteFree(chosen);
            noteLink(w, chosen);
            noteLink(chosen, w);
        }
    }
    if (hasEnd && start == end) {
        removeWallPair(w);
        events_.statusMessage(kMsgZeroWallRemoved);
    }
}

int32_t DeferredPass::markedFrom(int32_t index) {
    index = std::max(index, 0);
    if (index >= liveWalls_) return -1;
    for (int32_t p = walls_.select(index); p < places_; p = livePlaceFrom(p + 1))
        if (map_.wallPassMark[p] & bit_) return p;
    return -1;
}

int32_t DeferredPass::run(int32_t from) {
    for (int32_t i = markedFrom(from); i >= 0;) {
        map_.wallPassMark[i] &= uint8_t(~bit_);
        const int32_t index = walls_.below(i);
        const int32_t before = liveWalls_;
        relinkAt(i);
        const int32_t count = modelled_ ? liveWalls_ : map_.wallCount;
        // As the wall-by-wall pass goes on: removals anywhere move the restart down.
        const int32_t next = index + 1 - (before - count);
        if (!modelled_) return next;
        i = markedFrom(next);
    }
    flush();
    return map_.wallCount;
}

void DeferredPass::handOver(const std::function<void()>& operation) {
    flush();
    operation();
    ++generation_;
    build();
}

// The compact map: the walls and sectors still in use moved down with their tables and stored
// references read as indices, and behind the counts the entries the removals left there.
void DeferredPass::flush() {
    if (!removedWalls_ && !removedSectors_ && !removedSprites_) return;
    int32_t k = 0;
    for (int32_t p = 0; p < places_; ++p) {
        if (wallGone_[size_t(p)] != 0) continue;
        WallRecord r = map_.walls[p];
        r.point2 = wrapToInt16(wallIndex(target(p)));
        r.nextwall = wrapToInt16(wallIndex(r.nextwall));
        r.nextsector = wrapToInt16(sectorIndex(r.nextsector));
        map_.walls[k++] = r;
    }
    forEachTable<WallTables>([&](auto table, TableRole role, const char*) {
        if (role == TableRole::Records || !tableFollowsObjects(map_, role)) return;
        auto* entries = (map_.*table).data();
        int32_t to = 0;
        for (int32_t p = 0; p < places_; ++p)
            if (wallGone_[size_t(p)] == 0) entries[to++] = entries[p];
        if (role != TableRole::Derived)
            for (int32_t p = to; p < places_; ++p) entries[p] = {};
    });
    for (const FrozenWall& f : frozenWalls_) {
        map_.walls[f.slot] = f.record;
        map_.wallSector[f.slot] = f.sector;
    }
    if (removedWalls_)
        map_.recordExtent.walls = std::max(map_.recordExtent.walls, std::min(places_, kMaxWalls));
    map_.wallCount = liveWalls_;

    if (removedSectors_) {
        k = 0;
        for (int32_t s = 0; s < sectorPlaces_; ++s) {
            if (sectorGone_[size_t(s)] != 0) continue;
            SectorRecord r = map_.sectors[s];
            r.wallptr = wrapToInt16(walls_.below(r.wallptr));
            map_.sectors[k++] = r;
        }
        forEachTable<SectorTables>([&](auto table, TableRole role, const char*) {
            if (role == TableRole::Records) return;
            auto* entries = (map_.*table).data();
            int32_t to = 0;
            for (int32_t s = 0; s < sectorPlaces_; ++s)
                if (sectorGone_[size_t(s)] == 0) entries[to++] = entries[s];
            for (int32_t s = to; s < sectorPlaces_; ++s) entries[s] = {};
        });
        for (const FrozenSector& f : frozenSectors_) map_.sectors[f.slot] = f.record;
        map_.recordExtent.sectors =
            std::max(map_.recordExtent.sectors, std::min(sectorPlaces_, kMaxSectors));
        if (removedSprites_) {
            forEachTable<SpriteTables>([&](auto table, TableRole role, const char*) {
                auto* entries = (map_.*table).data();
                int32_t to = 0;
                for (int32_t q = 0; q < spritePlaces_; ++q)
                    if (spriteGone_[size_t(q)] == 0) entries[to++] = entries[q];
                if (role != TableRole::Records && role != TableRole::Derived)
                    for (int32_t q = to; q < spritePlaces_; ++q) entries[q] = {};
            });
            map_.spriteCount = liveSprites_;
        }
        for (int32_t i = 0; i < map_.spriteCount; ++i)
            map_.sprites[i].sectnum = wrapToInt16(sectorIndex(map_.sprites[i].sectnum));
        for (const FrozenSprite& f : frozenSprites_) {
            map_.sprites[f.slot] = f.record;
            map_.spriteStackCount[f.slot] = f.stackCount;
        }
        if (removedSprites_)
            map_.recordExtent.sprites =
                std::max(map_.recordExtent.sprites, std::min(spritePlaces_, kMaxSprites));
        map_.startSector = wrapToInt16(sectorIndex(map_.startSector));
        if (map_.booleanTargetSector >= 0)
            map_.booleanTargetSector = sectorIndex(map_.booleanTargetSector);
        map_.sectorCount = liveSectors_;
    } else {
        // Sector ranges still name wall places.
        for (int32_t s = 0; s < sectorPlaces_; ++s)
            map_.sectors[s].wallptr = wrapToInt16(walls_.below(map_.sectors[s].wallptr));
    }
    updateWallSectnums(map_);
    removedWalls_ = removedSectors_ = removedSprites_ = false;
}

}  // namespace

std::optional<int32_t> relinkMarkedWallsDeferred(MapStore& map, MapEvents& events, int32_t from,
                                                 uint8_t bit, bool ignoreExtra) {
    DeferredPass pass(map, events, bit, ignoreExtra);
    if (!pass.build()) return std::nullopt;
    return pass.run(from);
}

}  // namespace korvel
