#include "map/WallRanges.h"

#include <algorithm>

namespace korvel {

void fillOverlappingWallOwners(int32_t sectorCount, int32_t wallCount,
                               const std::function<WallRange(int32_t)>& rangeOf, int16_t* owners) {
    // next[w] leads to the first wall at or after w that no later sector has taken yet, with the
    // paths halved on the way, so going from the last sector back touches each wall once.
    std::vector<int32_t> next(size_t(wallCount) + 1);
    for (int32_t w = 0; w <= wallCount; ++w) next[size_t(w)] = w;
    auto untaken = [&](int32_t w) {
        while (next[size_t(w)] != w) {
            next[size_t(w)] = next[size_t(next[size_t(w)])];
            w = next[size_t(w)];
        }
        return w;
    };
    for (int32_t s = sectorCount - 1; s >= 0; --s) {
        const WallRange r = rangeOf(s);
        if (r.last < r.first || r.first < 0 || r.last >= wallCount) continue;
        for (int32_t w = untaken(r.first); w <= r.last; w = untaken(w + 1)) {
            owners[w] = int16_t(s);
            next[size_t(w)] = w + 1;
        }
    }
}

namespace {

bool rangeInside(const SectorRecord& sec, int32_t wallCount) {
    return sec.wallptr >= 0 && sec.wallnum >= 1 && int32_t(sec.wallptr) + sec.wallnum <= wallCount;
}

// sharedBefore[w]: how many of the walls before w more than one range holds.
void countSharedWalls(const SectorRecord* sectors, int32_t sectorCount, int32_t wallCount,
                      std::vector<int32_t>& claims, std::vector<int32_t>& sharedBefore) {
    claims.assign(size_t(wallCount) + 1, 0);
    for (int32_t s = 0; s < sectorCount; ++s) {
        const SectorRecord& sec = sectors[s];
        if (!rangeInside(sec, wallCount)) continue;
        ++claims[size_t(sec.wallptr)];
        --claims[size_t(sec.wallptr + sec.wallnum)];
    }
    sharedBefore.assign(size_t(wallCount) + 1, 0);
    int32_t holding = 0;
    for (int32_t w = 0; w < wallCount; ++w) {
        holding += claims[size_t(w)];
        sharedBefore[size_t(w) + 1] = sharedBefore[size_t(w)] + (holding > 1 ? 1 : 0);
    }
}

}  // namespace

namespace {

// The ring rule for one range inside the walls that shares none of them, with its box.
template <bool kBoxes>
bool ringsClosed(const SectorRecord& sec, const WallRecord* walls, WallBox* box) {
    const int32_t first = sec.wallptr, end = first + sec.wallnum;
    bool closed = true;
    int32_t loopStart = first;
    WallBox b{walls[first].x, walls[first].y, walls[first].x, walls[first].y};
    for (int32_t w = first; w < end && closed; ++w) {
        if constexpr (kBoxes) {
            b.minX = std::min(b.minX, walls[w].x);
            b.maxX = std::max(b.maxX, walls[w].x);
            b.minY = std::min(b.minY, walls[w].y);
            b.maxY = std::max(b.maxY, walls[w].y);
        }
        const int32_t p = walls[w].point2;
        if (p == w + 1 && w + 1 < end) continue;
        closed = p == loopStart && w != loopStart;
        loopStart = w + 1;
    }
    if constexpr (kBoxes)
        if (closed) *box = b;
    return closed;
}

// Whether the ranges inside the walls each begin at or past the end of every such range before
// them: then none shares a wall.
bool rangesFollowInOrder(const SectorRecord* sectors, int32_t sectorCount, int32_t wallCount) {
    for (int32_t s = 0, end = 0; s < sectorCount; ++s) {
        const SectorRecord& sec = sectors[s];
        if (!rangeInside(sec, wallCount)) continue;
        if (sec.wallptr < end) return false;
        end = std::max(end, sec.wallptr + sec.wallnum);
    }
    return true;
}

template <bool kBoxes>
void findSoundSectorsIn(const SectorRecord* sectors, int32_t sectorCount, const WallRecord* walls,
                        int32_t wallCount, std::vector<uint8_t>& sound, WallBox* boxes) {
    sound.assign(size_t(sectorCount > 0 ? sectorCount : 0), 0);
    if (sectorCount <= 0 || wallCount <= 0) return;
    auto inside = [&](const SectorRecord& sec) { return rangeInside(sec, wallCount); };
    // Ranges that each begin at or past the end of every range before them share no wall, as
    // the sectors of a map mostly lie: then no wall needs counting.
    const bool ordered = rangesFollowInOrder(sectors, sectorCount, wallCount);
    // Else how many ranges hold each wall, then how many walls up to each point are shared: a
    // range shares a wall exactly when its stretch of that count is not empty. The tables are
    // kept for the next call: a search is made after every sector deletion.
    thread_local std::vector<int32_t> claims, sharedBefore;
    if (!ordered) countSharedWalls(sectors, sectorCount, wallCount, claims, sharedBefore);
    // The ranges that are left do not overlap, so checking their rings visits each wall once.
    for (int32_t s = 0; s < sectorCount; ++s) {
        const SectorRecord& sec = sectors[s];
        if (!inside(sec)) continue;
        const int32_t first = sec.wallptr, end = first + sec.wallnum;
        if (!ordered && sharedBefore[size_t(end)] != sharedBefore[size_t(first)]) continue;
        WallBox* box = nullptr;
        if constexpr (kBoxes) box = boxes + s;
        sound[size_t(s)] = ringsClosed<kBoxes>(sec, walls, box) ? 1 : 0;
    }
}

}  // namespace

bool soundAmongRangesInOrder(const SectorRecord& sec, const WallRecord* walls, int32_t wallCount,
                             WallBox& box) {
    return rangeInside(sec, wallCount) && ringsClosed<true>(sec, walls, &box);
}

void findSoundSectors(const SectorRecord* sectors, int32_t sectorCount, const WallRecord* walls,
                      int32_t wallCount, std::vector<uint8_t>& sound) {
    findSoundSectorsIn<false>(sectors, sectorCount, walls, wallCount, sound, nullptr);
}

void findSoundSectors(const SectorRecord* sectors, int32_t sectorCount, const WallRecord* walls,
                      int32_t wallCount, std::vector<uint8_t>& sound, std::vector<WallBox>& boxes) {
    boxes.assign(size_t(sectorCount > 0 ? sectorCount : 0), WallBox{});
    findSoundSectorsIn<true>(sectors, sectorCount, walls, wallCount, sound, boxes.data());
}

}  // namespace korvel
