#include "map/EditGuard.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/MessageNumbers.h"

namespace korvel {

namespace {

// A change so large that searching its sectors would take longer than the user waits is kept
// unsearched; no command comes near it.
constexpr int64_t kGuardBudget = 1'000'000;

int32_t wallsOf(const MapContent& m) {
    return std::clamp(m.wallCount, 0, kMaxWalls);
}
int32_t sectorsOf(const MapContent& m) {
    return std::clamp(m.sectorCount, 0, kMaxSectors);
}

// A two-sided wall's other side leads back to it and ends where it starts.
bool linkHolds(const MapContent& m, int32_t w) {
    const WallRecord& wall = m.walls[w];
    const int32_t nw = wall.nextwall, walls = wallsOf(m);
    if (nw < 0 || nw >= walls) return false;
    const WallRecord& twin = m.walls[nw];
    const int32_t p2 = twin.point2;
    return twin.nextwall == w && p2 >= 0 && p2 < walls && m.walls[p2].x == wall.x &&
           m.walls[p2].y == wall.y;
}

// Walls i of a and j of b are the same wall in the same place, perhaps renumbered: the same
// points, the same loop step, the same kind of link holding or not.
bool sameWall(const MapContent& a, int32_t i, const MapContent& b, int32_t j) {
    const WallRecord& x = a.walls[i];
    const WallRecord& y = b.walls[j];
    if (i == j && std::memcmp(&x, &y, sizeof x) == 0) return true;
    if (x.x != y.x || x.y != y.y || int32_t(x.point2) - i != int32_t(y.point2) - j) return false;
    if ((x.nextwall == -1) != (y.nextwall == -1) || (x.nextsector == -1) != (y.nextsector == -1))
        return false;
    return x.nextwall == -1 || linkHolds(a, i) == linkHolds(b, j);
}

// Sector i of a and j of b hold the same stretch of walls, the walls after them shifted by
// `shift`.
bool sameSector(const MapContent& a, int32_t i, const MapContent& b, int32_t j, int32_t shift) {
    const SectorRecord& x = a.sectors[i];
    const SectorRecord& y = b.sectors[j];
    return x.wallnum == y.wallnum && int32_t(x.wallptr) + shift == y.wallptr;
}

// Lengths of the stretches that stay the same at the start (same(i, i)) and at the end
// (same(i, j) with i and j counted from the ends) of two lists of na and nb entries.
template <typename Same>
std::pair<int32_t, int32_t> sameEnds(int32_t na, int32_t nb, Same same) {
    const int32_t shorter = std::min(na, nb);
    int32_t head = 0;
    while (head < shorter && same(head, head, true)) ++head;
    int32_t tail = 0;
    while (tail < shorter - head && same(na - 1 - tail, nb - 1 - tail, false)) ++tail;
    return {head, tail};
}

// Marks in `mark` every sector of m whose range meets walls lo..hi - 1, and the sectors on the
// other side of those walls.
void markAround(const MapContent& m, int32_t lo, int32_t hi, std::vector<uint8_t>& mark) {
    if (lo >= hi) return;
    const int32_t sectors = sectorsOf(m);
    for (int32_t s = 0; s < sectors; ++s) {
        const int32_t a = m.sectors[s].wallptr, b = a + m.sectors[s].wallnum;
        if (a < hi && b > lo) mark[size_t(s)] = 1;
    }
    for (int32_t w = lo; w < hi; ++w) {
        const int32_t ns = m.walls[w].nextsector;
        if (ns >= 0 && ns < sectors) mark[size_t(ns)] = 1;
    }
}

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
    const int32_t wb = wallsOf(before), wa = wallsOf(after);
    const int32_t sb = sectorsOf(before), sa = sectorsOf(after);
    // Most edits leave the walls alone: one comparison of the whole list tells.
    const bool wallsAlike = wb == wa && std::memcmp(before.walls.data(), after.walls.data(),
                                                    sizeof(WallRecord) * size_t(wb)) == 0;
    const auto [wallHead, wallTail] =
        wallsAlike ? std::pair{wb, 0} : sameEnds(wb, wa, [&](int32_t i, int32_t j, bool) {
            return sameWall(before, i, after, j);
        });
    const std::pair<int32_t, int32_t> sectorEnds =
        sameEnds(sb, sa, [&](int32_t i, int32_t j, bool head) {
            return sameSector(before, i, after, j, head ? 0 : wa - wb);
        });
    const int32_t secHead = sectorEnds.first, secTail = sectorEnds.second;
    if (wallHead == wb && wallHead == wa && secHead == sb && secHead == sa) return {};

    std::vector<uint8_t> markBefore(size_t(sb), 0), markAfter(size_t(sa), 0);
    for (int32_t s = secHead; s < sb - secTail; ++s) markBefore[size_t(s)] = 1;
    for (int32_t s = secHead; s < sa - secTail; ++s) markAfter[size_t(s)] = 1;
    markAround(before, wallHead, wb - wallTail, markBefore);
    markAround(after, wallHead, wa - wallTail, markAfter);
    // A sector of the unchanged stretches is the same sector on both sides: what is searched on
    // one side is searched on the other.
    auto mirror = [&](const std::vector<uint8_t>& from, std::vector<uint8_t>& to, int32_t nFrom,
                      int32_t nTo) {
        for (int32_t s = 0; s < nFrom; ++s) {
            if (!from[size_t(s)]) continue;
            if (s < secHead)
                to[size_t(s)] = 1;
            else if (s >= nFrom - secTail)
                to[size_t(s - nFrom + nTo)] = 1;
        }
    };
    std::vector<uint8_t> seenBefore = markBefore;
    mirror(markAfter, markBefore, sa, sb);
    mirror(seenBefore, markAfter, sb, sa);

    Search now;
    SectorFaultCounts countsNow;
    if (!now.run(recordsOf(after), &markAfter, countsNow) || now.found.empty()) return {};
    Search then;
    SectorFaultCounts countsThen;
    if (!then.run(recordsOf(before), &markBefore, countsThen)) return {};
    // What the command was handed (a piece of map it pastes) may bring faults of its own.
    if (carried != nullptr && !then.run(*carried, nullptr, countsThen)) return {};
    for (size_t i = 0; i < now.found.size(); ++i) {
        const SectorFaultAt& f = now.found[i];
        if (countsNow[f.fault] > countsThen[f.fault])
            return {false, f.fault, now.sectorOf[i], f.wall, f.other};
    }
    return {};
}

}  // namespace korvel
