#include "map/EditGuard.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "base/MessageNumbers.h"
#include "map/WallSegments.h"

namespace korvel {

namespace {

// A change so large that searching its sectors would take longer than the user waits is kept
// unsearched; no command comes near it.
constexpr int64_t kGuardBudget = 1'000'000;

// A two-sided wall's other side leads back to it, ends where it starts and lies in the sector
// the wall names.
bool linkHolds(const MapContent& m, int32_t w) {
    const WallRecord& wall = m.walls[w];
    const int32_t nw = wall.nextwall, ns = wall.nextsector, walls = storedWalls(m);
    if (nw < 0 || nw >= walls || ns < 0 || ns >= storedSectors(m)) return false;
    const WallRecord& twin = m.walls[nw];
    const int32_t p2 = twin.point2;
    const SectorRecord& other = m.sectors[ns];
    return twin.nextwall == w && p2 >= 0 && p2 < walls && m.walls[p2].x == wall.x &&
           m.walls[p2].y == wall.y && nw >= other.wallptr && nw < other.wallptr + other.wallnum;
}

// Walls i of a and j of b are the same wall in the same place, perhaps renumbered: the same
// points and loop step, and a twin at the same index or moved by as many places as the walls
// (`shift`, the change in their count). Written without branches: it runs over the whole list.
inline bool sameWall(const MapContent& a, int32_t i, const MapContent& b, int32_t j,
                     int32_t shift) {
    const WallRecord& x = a.walls[i];
    const WallRecord& y = b.walls[j];
    const int32_t step = j - i;
    return (x.x == y.x) & (x.y == y.y) & (int32_t(x.point2) + step == y.point2) &
           ((x.nextsector == -1) == (y.nextsector == -1)) &
           ((x.nextwall == y.nextwall) | ((x.nextwall >= 0) & (x.nextwall + shift == y.nextwall)));
}

// Sector i of a and j of b hold the same stretch of walls, the walls after them shifted by
// `shift`.
bool sameSector(const MapContent& a, int32_t i, const MapContent& b, int32_t j, int32_t shift) {
    const SectorRecord& x = a.sectors[i];
    const SectorRecord& y = b.sectors[j];
    return x.wallnum == y.wallnum && int32_t(x.wallptr) + shift == y.wallptr;
}

// Where the walls and sectors of `before` that stay the same at the end of the lists end in
// `after`: at its ends, or, when a command appended new ones (as drawing and splitting do), before
// them. The end of before's last sector is looked for among after's last sectors.
struct TailAlignment {
    int32_t wallEnd, sectorEnd;
    int32_t shift;  // after's index of a wall of the stretch minus before's
};

TailAlignment alignTails(const MapContent& before, const MapContent& after) {
    const int32_t wb = storedWalls(before), wa = storedWalls(after);
    const int32_t sb = storedSectors(before), sa = storedSectors(after);
    const TailAlignment plain{wa, sa, wa - wb};
    if (sb == 0 || sa == 0) return plain;
    const SectorRecord& last = before.sectors[sb - 1];
    if (last.wallptr < 0 || last.wallnum <= 0 || last.wallptr + last.wallnum != wb) return plain;
    for (int32_t k = sa - 1; k >= std::max(0, sa - 64); --k) {
        const SectorRecord& cand = after.sectors[k];
        const int32_t end = cand.wallptr + cand.wallnum;
        if (cand.wallnum != last.wallnum || cand.wallptr < 0 || end > wa) continue;
        const int32_t shift = cand.wallptr - last.wallptr;
        bool same = true;
        for (int32_t i = 0; i < last.wallnum && same; ++i)
            same = sameWall(before, last.wallptr + i, after, cand.wallptr + i, shift);
        if (same) return {end, k + 1, shift};
    }
    return plain;
}

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

// The shape of sector s as one number: its walls' points, loop steps and whether their links
// hold, so that a sector that a renumbering moved to other indices keeps its number.
uint64_t sectorShape(const MapContent& m, int32_t s) {
    const SectorRecord& sec = m.sectors[s];
    const int32_t first = sec.wallptr, end = first + sec.wallnum;
    uint64_t h = mix(0, uint64_t(uint16_t(sec.wallnum)));
    if (first < 0 || end > storedWalls(m) || end < first) return mix(h, uint64_t(uint16_t(first)));
    for (int32_t w = first; w < end; ++w) {
        const WallRecord& r = m.walls[w];
        const uint64_t link = r.nextwall == -1 && r.nextsector == -1 ? 0 : linkHolds(m, w) ? 1 : 2;
        h = mix(h, (uint64_t(uint32_t(r.x)) << 32) | uint32_t(r.y));
        h = mix(h, (uint64_t(uint32_t(r.point2 - first)) << 2) | link);
    }
    return h;
}

// The sectors of m that may differ: those from `head` up to `tailStart` or past `appended`
// (sector indices), and those whose walls meet walls from `wallHead` up to `wallTailStart` or
// past `wallsAppended`.
std::vector<int32_t> middleSectors(const MapContent& m, int32_t head, int32_t tailStart,
                                   int32_t appended, int32_t wallHead, int32_t wallTailStart,
                                   int32_t wallsAppended) {
    std::vector<int32_t> out;
    const int32_t sectors = storedSectors(m);
    for (int32_t s = 0; s < sectors; ++s) {
        const int32_t a = m.sectors[s].wallptr, b = a + m.sectors[s].wallnum;
        const bool listed = (s >= head && s < tailStart) || s >= appended;
        const bool meets = (a < wallTailStart && b > wallHead) || b > wallsAppended;
        if (listed || meets) out.push_back(s);
    }
    return out;
}

struct Shapes {
    std::vector<int32_t> sectors;
    // Each sector's shape with its place in `sectors`, in order: by shape, then by place.
    std::vector<std::pair<uint64_t, size_t>> byShape;
    // Sectors whose ranges claim the same walls many times over (a damaged map) are not worth
    // telling apart: the change is not judged.
    bool tooMany = false;
    Shapes(const MapContent& m, std::vector<int32_t> list) : sectors(std::move(list)) {
        int64_t claimed = 0;
        for (const int32_t s : sectors) claimed += std::max<int32_t>(m.sectors[s].wallnum, 0);
        if (claimed > 2 * int64_t(storedWalls(m)) + 1024) {
            tooMany = true;
            return;
        }
        byShape.reserve(sectors.size());
        for (size_t i = 0; i < sectors.size(); ++i)
            byShape.push_back({sectorShape(m, sectors[i]), i});
        std::sort(byShape.begin(), byShape.end());
    }
    // Marks the sectors whose shape none of theirs has, each of theirs matched once, by the
    // sectors in their order: of the sectors of one shape the first as many as theirs has are
    // matched.
    void markUnmatched(const Shapes& theirs, std::vector<uint8_t>& mark) const {
        const auto shapeBefore = [](const std::pair<uint64_t, size_t>& e, uint64_t shape) {
            return e.first < shape;
        };
        const auto shapeAfter = [](uint64_t shape, const std::pair<uint64_t, size_t>& e) {
            return shape < e.first;
        };
        auto other = theirs.byShape.begin();
        for (size_t k = 0; k < byShape.size();) {
            const uint64_t shape = byShape[k].first;
            size_t end = k;
            while (end < byShape.size() && byShape[end].first == shape) ++end;
            other = std::lower_bound(other, theirs.byShape.end(), shape, shapeBefore);
            const auto past = std::upper_bound(other, theirs.byShape.end(), shape, shapeAfter);
            const size_t matched = size_t(past - other);
            for (size_t i = k + std::min(matched, end - k); i < end; ++i)
                mark[size_t(sectors[byShape[i].second])] = 1;
            k = end;
        }
    }
};

struct Search {
    SectorFaultFinder finder;
    std::vector<SectorFaultAt> found;
    std::vector<int32_t> sectorOf;  // the sector of each entry of found
    int64_t budget = kGuardBudget;

    // The faults of the marked sectors (every sector without marks); false when the search ran
    // out of budget.
    bool run(const RecordsView& m, const std::vector<uint8_t>* mark, SectorFaultCounts& counts) {
        const int32_t walls = m.wallCount;
        for (int32_t s = 0; s < m.sectorCount; ++s) {
            if (mark && !(*mark)[size_t(s)]) continue;
            const SectorRecord& sec = m.sectors[s];
            const int32_t first = sec.wallptr, last = first + sec.wallnum - 1;
            const size_t before = found.size();
            if (first < 0 || last >= walls || last < first)
                found.push_back({SectorFault::LoopsOpen, std::clamp(first, 0, walls - 1)});
            else if (!finder.find(m, s, first, last, {}, budget, found))
                return false;
            for (size_t i = before; i < found.size(); ++i) {
                counts.add(found[i].fault);
                sectorOf.push_back(s);
            }
        }
        return true;
    }
};

// The points where a transform left thin walls as their source had them, looked up by the ends
// of the walls a search found at fault.
class TipPoints {
public:
    explicit TipPoints(std::span<const IntPoint> tips) {
        for (const IntPoint& p : tips) keys_.push_back(pointKey(p));
        std::sort(keys_.begin(), keys_.end());
    }
    bool empty() const { return keys_.empty(); }
    bool endsAt(const MapContent& m, int32_t w) const {
        const int32_t walls = storedWalls(m);
        if (w < 0 || w >= walls) return false;
        const WallRecord& a = m.walls[w];
        const WallRecord& b = m.walls[clampedPoint2(m.walls.data(), walls, w)];
        return holds(pointKey({a.x, a.y})) || holds(pointKey({b.x, b.y}));
    }

private:
    bool holds(uint64_t k) const { return std::binary_search(keys_.begin(), keys_.end(), k); }
    std::vector<uint64_t> keys_;
};

}  // namespace

int32_t sectorFaultMessage(SectorFault fault) {
    switch (fault) {
        case SectorFault::LoopsOpen:
            return kMsgCheckNoSectors + 22;  // "loop does not close"
        case SectorFault::ShortLoop:
            return kMsgCheckShortLoop;
        case SectorFault::ZeroArea:
            return kMsgCheckZeroAreaLoop;
        case SectorFault::Spike:
            return kMsgCheckSpike;
        case SectorFault::DoubledWall:
            return kMsgCheckDoubledWall;
        case SectorFault::NoOuterLoop:
            return kMsgCheckNoOuterLoop;
        case SectorFault::HoleOutside:
            return kMsgCheckHolePartlyOutside;
        case SectorFault::OuterInside:
            return kMsgCheckNoSectors + 29;  // "outer loop inside"
        case SectorFault::Crossing:
            return kMsgCheckNoSectors + 15;  // "crosses wall &1"
        case SectorFault::TwinLink:
            return kMsgCheckNoSectors + 20;  // "does not link back"
    }
    return 0;
}

EditVerdict judgeEdit(const MapContent& before, const MapContent& after,
                      const RecordsView* carried) {
    if (carried == nullptr) return judgeEdit(before, after, CarriedFaults{});
    return judgeEdit(before, after, CarriedFaults{{carried, 1}, {}});
}

EditVerdict judgeEdit(const MapContent& before, const MapContent& after,
                      const CarriedFaults& carried) {
    const int32_t wb = storedWalls(before), wa = storedWalls(after);
    const int32_t sb = storedSectors(before), sa = storedSectors(after);
    // Most edits leave the walls alone: one comparison of the whole list tells.
    if (wb == wa && sb == sa &&
        std::memcmp(before.walls.data(), after.walls.data(), sizeof(WallRecord) * size_t(wb)) ==
            0 &&
        std::memcmp(before.sectors.data(), after.sectors.data(),
                    sizeof(SectorRecord) * size_t(sb)) == 0)
        return {};
    // The stretches that stay the same at the start, and at the end up to what was appended.
    const TailAlignment end = alignTails(before, after);
    int32_t wallHead = 0, wallTail = 0, secHead = 0, secTail = 0;
    constexpr int32_t kBlock = 64;  // walls compared at once while they are byte for byte alike
    while (wallHead + kBlock <= std::min(wb, end.wallEnd) &&
           std::memcmp(&before.walls[wallHead], &after.walls[wallHead],
                       sizeof(WallRecord) * kBlock) == 0)
        wallHead += kBlock;
    while (wallHead < std::min(wb, end.wallEnd) &&
           sameWall(before, wallHead, after, wallHead, end.shift))
        ++wallHead;
    while (wallTail < std::min(wb, end.wallEnd) - wallHead &&
           sameWall(before, wb - 1 - wallTail, after, end.wallEnd - 1 - wallTail, end.shift))
        ++wallTail;
    while (secHead < std::min(sb, end.sectorEnd) && sameSector(before, secHead, after, secHead, 0))
        ++secHead;
    while (secTail < std::min(sb, end.sectorEnd) - secHead &&
           sameSector(before, sb - 1 - secTail, after, end.sectorEnd - 1 - secTail, end.shift))
        ++secTail;

    // The sectors in the changed stretches are compared by shape, so that those the change only
    // renumbered are left alone.
    const Shapes then(
        before, middleSectors(before, secHead, sb - secTail, sb, wallHead, wb - wallTail, wb));
    const Shapes now(after, middleSectors(after, secHead, end.sectorEnd - secTail, end.sectorEnd,
                                          wallHead, end.wallEnd - wallTail, end.wallEnd));
    if (then.tooMany || now.tooMany) return {};
    std::vector<uint8_t> markBefore(size_t(sb), 0), markAfter(size_t(sa), 0);
    now.markUnmatched(then, markAfter);
    then.markUnmatched(now, markBefore);

    Search after_;
    SectorFaultCounts countsNow;
    if (!after_.run(recordsOf(after), &markAfter, countsNow) || after_.found.empty()) return {};
    const TipPoints tips(carried.thinWallTips);
    std::vector<uint8_t> excused(after_.found.size(), 0);
    if (!tips.empty())
        for (size_t i = 0; i < after_.found.size(); ++i) {
            const SectorFaultAt& f = after_.found[i];
            if (isStructuralFault(f.fault) ||
                !(tips.endsAt(after, f.wall) || (f.other >= 0 && tips.endsAt(after, f.other))))
                continue;
            excused[i] = 1;
            --countsNow.n[size_t(f.fault)];
        }
    Search before_;
    SectorFaultCounts countsThen;
    if (!before_.run(recordsOf(before), &markBefore, countsThen)) return {};
    // What the command copies in (a piece of map it pastes) may bring faults of its own.
    for (const RecordsView& records : carried.records)
        if (!before_.run(records, nullptr, countsThen)) return {};
    for (size_t i = 0; i < after_.found.size(); ++i) {
        const SectorFaultAt& f = after_.found[i];
        if (!excused[i] && countsNow[f.fault] > countsThen[f.fault])
            return {false, f.fault, after_.sectorOf[i], f.wall, f.other};
    }
    return {};
}

}  // namespace korvel
