#include "map/MapCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "map/BoxPairs.h"
#include "map/EdgeSlabs.h"
#include "map/GeometryQueries.h"
#include "map/LoopOrientation.h"
#include "map/SectorFaults.h"
#include "map/SectorSearch.h"
#include "map/WallChains.h"
#include "map/WallRanges.h"
#include "map/WallSegments.h"

namespace korvel {

namespace {

// Codes of the checks, kept in each entry.
enum Code : uint8_t {
    NoSectors = 0,
    NoWalls = 1,
    TooManySectors = 2,
    TooManyWalls = 3,
    TooManySprites = 4,
    StartSectorMissing = 5,
    StartOutside = 6,
    FloorAboveCeiling = 7,
    RangeNotFollowing = 8,
    LastRangeNotEnding = 9,
    FloorWidth = 10,
    FloorHeight = 11,
    CeilingWidth = 12,
    CeilingHeight = 13,
    FloorNoPicture = 14,
    CeilingNoPicture = 15,
    Crossing = 16,
    HalfLinked = 17,
    NextWallMissing = 18,
    NextSectorMissing = 19,
    NextSectorWrong = 20,
    NotLinkedBack = 21,
    TwinEndsElsewhere = 22,
    LoopOpen = 23,
    ZeroLength = 24,
    WallNoPicture = 25,
    MaskedNoPicture = 26,
    SpriteSectorMissing = 27,
    SpriteOutside = 28,
    LoopNotStored = 29,
    InnerLoopOutside = 30,
    OuterLoopInside = 31,
    ManyWalls = 32,
    WallOutsideRanges = 33,
    Point2OutOfRange = 34,
    ShortLoop = 35,
    FloorTileOutOfRange = 36,
    CeilingTileOutOfRange = 37,
    WallTileOutOfRange = 38,
    MaskedTileOutOfRange = 39,
    SpriteTileOutOfRange = 40,
    ZeroAreaLoop = 41,
    Spike = 42,
    DoubledWall = 43,
    NoOuterLoop = 44,
    HolePartlyOutside = 45,
    SpriteStatus = 46,
    LeftUnfinished = 47,
    MaskedNoTile = 48,
    WallFarAway = 49,
    SpriteFarAway = 50,
};

constexpr int32_t msg(int32_t offset) {
    return kMsgCheckNoSectors + offset;
}
constexpr uint8_t kSectorError = CheckKind::Sector | CheckKind::Structural;
constexpr uint8_t kWallError = CheckKind::Wall | CheckKind::Structural;
constexpr uint8_t kSpriteError = CheckKind::Sprite | CheckKind::Structural;
constexpr uint8_t kMapError = CheckKind::WholeMap | CheckKind::Structural;

bool isTile(int32_t t) {
    return t >= 0 && t < kTileCount;
}

// Beyond this in x or y mappers' tools stop reaching a point: the game draws it, other editors
// start to complain.
constexpr int32_t kFarAway = 524288;

bool farAway(int32_t x, int32_t y) {
    return x > kFarAway || x < -kFarAway || y > kFarAway || y < -kFarAway;
}

std::string pointText(int32_t x, int32_t y) {
    return std::to_string(x) + ", " + std::to_string(y);
}

// A size counts as a power of two when log2 of it is a whole number (1 included).
bool isPowerOfTwo(int32_t n) {
    if (n <= 0) return false;
    const double x = std::log(double(n)) / std::log(2.0);
    return x == double(safeFloor(x));
}

// Hands findings on and counts those the sink has no room for.
struct Findings {
    CheckSink& sink;
    int64_t leftOut = 0;
    void add(int32_t object, uint8_t kind, uint8_t code, int32_t message, std::string arg = {}) {
        if (!sink.add({object, kind, code, message, std::move(arg)})) ++leftOut;
    }
};

// The map's counts as far as the arrays reach, so that a count beyond its capacity is reported
// and never read past.
struct Counts {
    int32_t sectors, walls, sprites;
    // The counts are within the arrays, so the geometry queries (which trust them) may run.
    bool queriesSafe = true;
    int32_t clampWall(int32_t w) const { return std::max(0, std::min(w, walls - 1)); }
    int32_t clampSector(int32_t s) const { return std::max(0, std::min(s, sectors - 1)); }
};

// The bound on the point and pair tests, shared by every part of the check.
struct Work {
    int64_t left;
    bool indexed;
    bool ranOut = false;
    // Takes `cost` from what is left; false (for good) once it is spent.
    bool spend(int64_t cost) {
        left -= cost;
        if (left < 0) ranOut = true;
        return !ranOut;
    }
};

// The crossings of every wall: how many each wall has, and the first ones in report order
// (by wall, then by the crossed wall), as many as a report list can hold. Kept pairs beyond that
// could never reach the list.
class Crossings {
public:
    static constexpr size_t kKept = 4096;
    explicit Crossings(int32_t walls) : count_(size_t(walls), 0) {}

    void add(int32_t w, int32_t j) {
        ++count_[size_t(w)];
        const Pair p{w, j};
        if (kept_.size() < kKept) {
            kept_.push(p);
        } else if (p < kept_.top()) {
            kept_.pop();
            kept_.push(p);
        }
    }
    // Sorted; call once after every add.
    void finish() {
        sorted_.reserve(kept_.size());
        while (!kept_.empty()) {
            sorted_.push_back(kept_.top());
            kept_.pop();
        }
        std::reverse(sorted_.begin(), sorted_.end());
    }
    int32_t countOf(int32_t w) const { return count_[size_t(w)]; }
    // The kept crossings of w, in order; advances through the sorted list.
    template <typename F>
    int32_t forEachKept(int32_t w, F&& f) {
        int32_t n = 0;
        while (next_ < sorted_.size() && sorted_[next_].w < w) ++next_;
        while (next_ < sorted_.size() && sorted_[next_].w == w) {
            f(sorted_[next_++].j);
            ++n;
        }
        return n;
    }

private:
    struct Pair {
        int32_t w, j;
        bool operator<(const Pair& o) const { return w != o.w ? w < o.w : j < o.j; }
    };
    std::vector<int32_t> count_;
    std::priority_queue<Pair> kept_;  // the largest kept pair on top
    std::vector<Pair> sorted_;
    size_t next_ = 0;
};

// The distinct wall ranges the sectors claim (as the check clamps them), each with what is worked
// out for it once however many sectors share it: whether it splits into stored loops, the faults
// of those loops, and slabs of its walls for the point tests.
struct RangeFacts {
    WallRange range;
    bool stored = false;
    std::vector<SectorFaultAt> faults;  // of a stored range
    std::unique_ptr<EdgeSlabs> slabs;   // made when a point test first needs them
    // The loop test (isPointInSectorByLoop) answered from slabs of the walls its walks visit:
    // decided once.
    int8_t loopIndex = -1;  // -1 not decided, 0 no, 1 yes
    std::unique_ptr<EdgeSlabs> loopSlabs;
    std::vector<int32_t> loopOf;  // per place in loopSlabs' list
    std::vector<uint8_t> holeLoop;
};

class Ranges {
public:
    Ranges(const MapStore& map, const Counts& n) : map_(map), n_(n), idOf_(size_t(n.sectors), -1) {
        std::unordered_map<uint64_t, int32_t> ids;
        ids.reserve(size_t(n.sectors));
        facts_.reserve(size_t(n.sectors));
        for (int32_t s = 0; s < n.sectors; ++s) {
            const WallRange r = rangeOf(s);
            if (r.last < r.first) continue;
            const uint64_t key = (uint64_t(uint32_t(r.first)) << 32) | uint32_t(r.last);
            auto [it, added] = ids.emplace(key, int32_t(facts_.size()));
            if (added) {
                facts_.emplace_back();
                facts_.back().range = r;
            }
            idOf_[size_t(s)] = it->second;
        }
    }
    WallRange rangeOf(int32_t s) const {
        if (n_.walls == 0) return {};
        const SectorRecord& sec = map_.sectors[s];
        return {n_.clampWall(sec.wallptr), n_.clampWall(int32_t(sec.wallptr) + sec.wallnum - 1)};
    }
    // The range of sector s; -1 when its range is empty.
    int32_t idOf(int32_t s) const { return s >= 0 && s < n_.sectors ? idOf_[size_t(s)] : -1; }
    RangeFacts& facts(int32_t id) { return facts_[size_t(id)]; }
    int32_t count() const { return int32_t(facts_.size()); }

    // The slabs of range id, built when first asked for; null when the work ran out.
    const EdgeSlabs* slabs(int32_t id, Work& work) {
        RangeFacts& f = facts(id);
        if (!f.slabs) {
            if (!work.spend(int64_t(f.range.last) - f.range.first + 1)) return nullptr;
            f.slabs = std::make_unique<EdgeSlabs>();
            f.slabs->build(map_.walls.data(), n_.walls, f.range.first, f.range.last);
            if (!work.spend(f.slabs->entries())) return nullptr;
        }
        return f.slabs.get();
    }

private:
    const MapStore& map_;
    const Counts& n_;
    std::vector<int32_t> idOf_;
    std::vector<RangeFacts> facts_;
};

// Each wall w owned by sector s is tested against every wall j of s's range. The sectors that
// share a range share one search of it, which meets only walls whose boxes meet.
void findCrossings(const MapStore& map, const Counts& n, const std::vector<int16_t>& owner,
                   Ranges& ranges, Work& work, Crossings& out) {
    // Which ranges own walls, and of each wall whether its owner claims the range searched.
    std::vector<uint8_t> searched(size_t(ranges.count()), 0);
    for (int32_t w = 0; w < n.walls; ++w) {
        const int32_t id = ranges.idOf(owner[size_t(w)]);
        if (id >= 0) searched[size_t(id)] = 1;
    }
    std::vector<Box64> boxes;
    BoxPairs pairs;
    const WallRecord* walls = map.walls.data();
    for (int32_t id = 0; id < ranges.count() && !work.ranOut; ++id) {
        if (!searched[size_t(id)]) continue;
        const WallRange r = ranges.facts(id).range;
        auto claims = [&](int32_t w) { return ranges.idOf(owner[size_t(w)]) == id; };
        boxes.clear();
        for (int32_t w = r.first; w <= r.last; ++w) boxes.push_back(wallBox(walls, n.walls, w));
        const bool whole = pairs.forEach(boxes, work.left, [&](int32_t i, int32_t j) {
            const int32_t a = r.first + i, b = r.first + j;
            if (!claims(a) && !claims(b)) return;
            if (!wallsCrossOpenly(walls, n.walls, a, b)) return;
            if (claims(a)) out.add(a, b);
            if (claims(b)) out.add(b, a);
        });
        if (!whole) work.ranOut = true;
    }
    out.finish();
}

// The point tests of the wall and sprite passes, answered as the geometry queries answer them
// (isWallLoopClockwise, isPointInSectorByLoop, pointInSectorOrOnEdge), within the work bound:
// nothing when it has run out. Indexed, a range of stored loops answers from its slabs.
class PointTests {
public:
    PointTests(const MapStore& map, const Counts& n, const WallChains& chains, Ranges& ranges,
               Work& work)
        : map_(map), n_(n), chains_(chains), ranges_(ranges), work_(work) {}

    std::optional<bool> loopClockwise(int32_t w) {
        if (!work_.spend(walkCost(w, clockwiseSteps(w)))) return std::nullopt;
        return isWallLoopClockwise(map_, w);
    }

    std::optional<int32_t> sectorByLoop(double px, double py, int32_t sector) {
        const int32_t id = ranges_.idOf(sector);
        if (id < 0) return 0;
        RangeFacts& f = ranges_.facts(id);
        if (work_.indexed && loopsIndexed(id)) {
            const std::span<const int32_t> near = f.loopSlabs->near(px);
            if (!work_.spend(int64_t(near.size()))) return std::nullopt;
            touched_.clear();
            for (const int32_t place : near) {
                const int32_t loop = f.loopOf[size_t(place)];
                const WallSegment seg =
                    wallSegment(map_.walls.data(), n_.walls, f.loopSlabs->wallAt(place));
                if (segmentHoldsPoint(seg, px, py))
                    onEdge_[size_t(loop)] = 1;
                else if (segmentAbovePoint(seg, px, py))
                    parity_[size_t(loop)] ^= 1;
                else
                    continue;
                touched_.push_back(loop);
            }
            int32_t sum = 0, onEdges = 0;
            for (const int32_t loop : touched_) {
                const bool on = onEdge_[size_t(loop)] != 0, in = parity_[size_t(loop)] != 0;
                if (on || in) {
                    sum += f.holeLoop[size_t(loop)] ? -1 : 1;
                    if (on) ++onEdges;
                }
                onEdge_[size_t(loop)] = parity_[size_t(loop)] = 0;
            }
            return onEdges > 1 ? 0 : sum;
        }
        // Each loop start of the range walks its loop.
        int64_t cost = int64_t(f.range.last) - f.range.first + 1;
        for (int32_t w = f.range.first; w <= f.range.last; ++w)
            if (w == 0 || map_.walls[w - 1].point2 != w) cost += walkCost(w, walkBound(w));
        if (!work_.spend(cost)) return std::nullopt;
        return isPointInSectorByLoop(map_, px, py, sector);
    }

    std::optional<int32_t> inSectorOrOnEdge(int32_t px, int32_t py, int32_t sector) {
        const int32_t id = ranges_.idOf(sector);
        if (id < 0) return 0;
        const WallRange r = ranges_.facts(id).range;
        if (!work_.indexed || r.last - r.first < 32) {
            if (!work_.spend(int64_t(r.last) - r.first + 1)) return std::nullopt;
            return pointInSectorOrOnEdge(map_, px, py, sector);
        }
        const EdgeSlabs* slabs = ranges_.slabs(id, work_);
        if (slabs == nullptr) return std::nullopt;
        const std::span<const int32_t> near = slabs->near(px);
        if (!work_.spend(int64_t(near.size()))) return std::nullopt;
        bool inside = false;
        for (const int32_t place : near) {
            const WallSegment seg = wallSegment(map_.walls.data(), n_.walls, slabs->wallAt(place));
            if (segmentOrStartHoldsPoint(seg, px, py)) return 1;
            if (segmentAbovePointRounded(seg, px, py)) inside = !inside;
        }
        return inside ? 1 : 0;
    }

private:
    // A walk from w that stops back at w or after `steps` walls: as long as w's cycle when w
    // lies on one that short.
    int64_t walkCost(int32_t w, int32_t steps) const {
        const int32_t cycle = chains_.cycleLength[size_t(w)];
        return cycle > 0 && cycle <= steps ? cycle : std::max(steps, 1);
    }
    // The bounds isWallLoopClockwise and isPointInLoop put on their walks from w.
    int32_t ownerWallnum(int32_t w) const {
        return map_.sectors[clampSector(map_, map_.wallSector[w])].wallnum;
    }
    int32_t clockwiseSteps(int32_t w) const {
        return n_.sectors > 0 ? std::min(map_.wallCount, ownerWallnum(w)) : map_.wallCount;
    }
    int32_t walkBound(int32_t w) const {
        const int32_t bound = clockwiseSteps(w);
        return (bound < 0 ? 0 : bound) + 1;
    }

    // A range whose loop starts (by the test's rule) all lie on cycles that their walks go
    // round whole: the loop test's answer comes from slabs of the walls those walks visit.
    bool loopsIndexed(int32_t id) {
        RangeFacts& f = ranges_.facts(id);
        if (f.loopIndex >= 0) return f.loopIndex == 1;
        f.loopIndex = 0;
        const WallRange r = f.range;
        const int64_t length = int64_t(r.last) - r.first + 1;
        if (length < 32 || !work_.spend(length)) return false;
        std::vector<int32_t> list;
        f.loopOf.clear();
        f.holeLoop.clear();
        for (int32_t w = r.first; w <= r.last; ++w) {
            if (w != 0 && map_.walls[w - 1].point2 == w) continue;
            const int32_t cycle = chains_.cycleLength[size_t(w)];
            if (cycle == 0 || cycle > walkBound(w)) return false;
            // Walks sharing their walls many times over: the plain test costs no more.
            if (int64_t(list.size()) + cycle > 4 * length + 1024) return false;
            if (!work_.spend(2 * int64_t(cycle))) return false;
            for (int32_t k = 0, c = w; k < cycle; ++k) {
                list.push_back(c);
                f.loopOf.push_back(int32_t(f.holeLoop.size()));
                c = chainNext(map_.walls.data(), n_.walls, c);
            }
            f.holeLoop.push_back(isWallLoopClockwise(map_, w) ? 1 : 0);
        }
        f.loopSlabs = std::make_unique<EdgeSlabs>();
        f.loopSlabs->build(map_.walls.data(), n_.walls, list);
        if (!work_.spend(f.loopSlabs->entries())) return false;
        if (parity_.size() < f.holeLoop.size()) {
            parity_.resize(f.holeLoop.size(), 0);
            onEdge_.resize(f.holeLoop.size(), 0);
        }
        f.loopIndex = 1;
        return true;
    }

    const MapStore& map_;
    const Counts& n_;
    const WallChains& chains_;
    Ranges& ranges_;
    Work& work_;
    std::vector<uint8_t> parity_, onEdge_;
    std::vector<int32_t> touched_;
};

// The faults of the stored loops of every range (no area, spikes, doubled walls, no outer loop,
// holes partly outside), each reported at a wall whose owner claims that range.
struct LoopFaults {
    // (wall, fault) in report order.
    std::vector<SectorFaultAt> atWalls;
    size_t next = 0;

    template <typename F>
    void forEachAt(int32_t w, F&& f) {
        while (next < atWalls.size() && atWalls[next].wall < w) ++next;
        for (; next < atWalls.size() && atWalls[next].wall == w; ++next) f(atWalls[next]);
    }
};

bool reportedAtWall(SectorFault fault) {
    return fault == SectorFault::ZeroArea || fault == SectorFault::Spike ||
           fault == SectorFault::DoubledWall || fault == SectorFault::HoleOutside;
}

void findLoopFaults(const MapStore& map, const std::vector<int16_t>& owner, Ranges& ranges,
                    Work& work, LoopFaults& out) {
    SectorFaultFinder finder;
    for (int32_t id = 0; id < ranges.count(); ++id) {
        RangeFacts& f = ranges.facts(id);
        std::vector<StoredLoop> loops;
        f.stored = splitStoredLoops(map.walls.data(), storedWalls(map), f.range.first, f.range.last,
                                    loops);
        if (!f.stored || work.ranOut) continue;
        if (!finder.find(recordsOf(map), -1, f.range.first, f.range.last, {false, false}, work.left,
                         f.faults)) {
            work.ranOut = true;
            f.faults.clear();
            continue;
        }
        for (const SectorFaultAt& at : f.faults)
            if (reportedAtWall(at.fault) && ranges.idOf(owner[size_t(at.wall)]) == id)
                out.atWalls.push_back(at);
    }
    std::stable_sort(out.atWalls.begin(), out.atWalls.end(),
                     [](const SectorFaultAt& a, const SectorFaultAt& b) {
                         return a.wall != b.wall ? a.wall < b.wall : a.fault < b.fault;
                     });
}

bool hasNoOuterLoop(Ranges& ranges, int32_t s) {
    const int32_t id = ranges.idOf(s);
    if (id < 0) return false;
    for (const SectorFaultAt& at : ranges.facts(id).faults)
        if (at.fault == SectorFault::NoOuterLoop) return true;
    return false;
}

void checkWholeMap(const MapStore& map, Findings& f) {
    if (map.sectorCount <= 0) f.add(0, kMapError, NoSectors, msg(0));
    if (map.wallCount <= 0) f.add(0, kMapError, NoWalls, msg(1));
    if (map.sectorCount > kMaxSectors) f.add(0, kMapError, TooManySectors, msg(2));
    if (map.wallCount > 16384) f.add(0, kMapError, ManyWalls, msg(32));
    if (map.wallCount > kMaxWalls) f.add(0, kMapError, TooManyWalls, msg(3));
    if (map.spriteCount > kMaxSprites) f.add(0, kMapError, TooManySprites, msg(4));
}

// Whether no sector holds a point that the sector named for it does not hold, so that a point
// the editor left outside all sectors (kept in sector 0) is told from one whose record names
// the wrong sector. The search offers the sound sectors whose box holds the point; a damaged
// sector has no box to go by and is tried whatever. Nullopt when the check's work ran out
// before it knew.
template <typename Holds>
std::optional<bool> noSectorHolds(const SectorSearch& search, int32_t sectors, int32_t x, int32_t y,
                                  Holds holds) {
    bool held = false, known = true;
    const auto test = [&](int32_t s) {
        if (held || !known) return;
        const std::optional<int32_t> in = holds(s);
        known = in.has_value();
        held = known && *in != 0;
    };
    search.forEachCandidate(x, y, test);
    for (int32_t s = 0; s < sectors; ++s)
        if (!search.isSound(s)) test(s);
    if (!known) return std::nullopt;
    return !held;
}

void checkStart(const MapStore& map, const Counts& n, Findings& f) {
    const int32_t s = map.startSector;
    if (s < 0 || s >= n.sectors) {
        f.add(0, CheckKind::WholeMap, StartSectorMissing, msg(5), std::to_string(s));
        return;
    }
    const int32_t x = map.startX, y = map.startY;
    if (pointInSectorOrOnEdge(map, x, y, s) != 0) return;
    const SectorSearch search(map, SectorSearch::Use::FewPoints);
    const bool nowhere = noSectorHolds(search, n.sectors, x, y, [&](int32_t t) {
                             return std::optional<int32_t>(pointInSectorOrOnEdge(map, x, y, t));
                         }).value_or(false);
    f.add(0, CheckKind::WholeMap, StartOutside, nowhere ? kMsgCheckStartInNoSector : msg(6),
          std::to_string(s));
}

int32_t widthOf(const TileSizes& t, int32_t tile) {
    return size_t(tile) < t.widths.size() ? t.widths[size_t(tile)] : 0;
}
int32_t heightOf(const TileSizes& t, int32_t tile) {
    return size_t(tile) < t.heights.size() ? t.heights[size_t(tile)] : 0;
}

// The floor's or the ceiling's picture: missing, or (option) not a power of two in size.
void checkPlaneTile(const TileSizes& tiles, int32_t s, int32_t picnum, uint16_t stat, bool option,
                    uint8_t missingCode, uint8_t widthCode, uint8_t heightCode, Findings& f) {
    const int32_t t = clampTile(picnum);
    const int32_t w = widthOf(tiles, t), h = heightOf(tiles, t);
    if (w == 0 || h == 0) {
        f.add(s, kSectorError, missingCode, msg(missingCode == FloorNoPicture ? 9 : 10));
        return;
    }
    if (!option || (stat & 1) != 0) return;
    const int32_t widthMsg = msg(widthCode == FloorWidth ? 11 : 13);
    if (!isPowerOfTwo(w)) f.add(s, CheckKind::Sector, widthCode, widthMsg, std::to_string(picnum));
    if (!isPowerOfTwo(h))
        f.add(s, CheckKind::Sector, heightCode, widthMsg + 1, std::to_string(picnum));
}

void checkSectors(const MapStore& map, const Counts& n, const TileSizes& tiles, bool option,
                  Ranges& ranges, MapEvents& events, Findings& f) {
    events.progressBegin(n.sectors);
    for (int32_t s = 0; s < n.sectors; ++s) {
        const SectorRecord& sec = map.sectors[s];
        if (sec.wallnum < 3) f.add(s, CheckKind::Sector, TooManyWalls, msg(31));
        if (sec.floorz < sec.ceilingz) f.add(s, CheckKind::Sector, FloorAboveCeiling, msg(7));
        const int32_t end = int32_t(sec.wallptr) + sec.wallnum;
        if (s + 1 < n.sectors) {
            if (end != map.sectors[s + 1].wallptr)
                f.add(s, kSectorError, RangeNotFollowing, msg(8));
        } else if (end != map.wallCount) {
            f.add(s, kSectorError, LastRangeNotEnding, msg(8));
        }
        checkPlaneTile(tiles, s, sec.floorpicnum, sec.floorstat, option, FloorNoPicture, FloorWidth,
                       FloorHeight, f);
        checkPlaneTile(tiles, s, sec.ceilingpicnum, sec.ceilingstat, option, CeilingNoPicture,
                       CeilingWidth, CeilingHeight, f);
        if (!isTile(sec.floorpicnum))
            f.add(s, kSectorError, FloorTileOutOfRange, kMsgCheckFloorTileOutOfRange,
                  std::to_string(sec.floorpicnum));
        if (!isTile(sec.ceilingpicnum))
            f.add(s, kSectorError, CeilingTileOutOfRange, kMsgCheckCeilingTileOutOfRange,
                  std::to_string(sec.ceilingpicnum));
        if (hasNoOuterLoop(ranges, s)) f.add(s, kSectorError, NoOuterLoop, kMsgCheckNoOuterLoop);
        events.progressStep();
    }
}

// What the wall pass needs besides the records: each wall's owner by the current ranges (-1
// when no range holds it), the point2 chains and the crossings.
struct WallFacts {
    std::vector<int16_t> owner;
    WallChains chains;
};

// How many steps a walk around the loop of a wall of sector s may take: its wall count, but
// never more than the walls (a negative count would never stop the walk).
int32_t walkBound(const MapStore& map, const Counts& n, int32_t s) {
    if (n.sectors == 0) return n.walls;
    const int32_t wallnum = map.sectors[n.clampSector(s)].wallnum;
    return wallnum < 0 ? n.walls : std::min(wallnum, n.walls);
}

void checkWalls(const MapStore& map, const Counts& n, const TileSizes& tiles, bool option,
                const WallFacts& facts, Crossings& crossings, PointTests& points,
                LoopFaults& loopFaults, MapEvents& events, Findings& f) {
    events.progressBegin(n.walls);
    const WallChains& ch = facts.chains;
    for (int32_t w = 0; w < n.walls; ++w) {
        const WallRecord& wall = map.walls[w];
        const int32_t s = facts.owner[size_t(w)];
        const int32_t p2 = n.clampWall(wall.point2);

        if (s >= 0) {
            const int32_t kept = crossings.forEachKept(w, [&](int32_t j) {
                f.add(w, CheckKind::Wall, Crossing, msg(15), std::to_string(j));
            });
            f.leftOut += crossings.countOf(w) - kept;
        }

        if ((wall.nextwall == -1) != (wall.nextsector == -1)) {
            f.add(w, kWallError, HalfLinked, msg(16));
        } else if (wall.nextwall != -1) {
            if (wall.nextwall < 0 || wall.nextwall >= n.walls)
                f.add(w, kWallError, NextWallMissing, msg(17));
            if (wall.nextsector < 0 || wall.nextsector >= n.sectors)
                f.add(w, kWallError, NextSectorMissing, msg(18));
            const int32_t twin = n.clampWall(wall.nextwall);
            if (wall.nextsector != facts.owner[size_t(twin)])
                f.add(w, kWallError, NextSectorWrong, msg(19));
            if (option && map.walls[twin].nextwall != w)
                f.add(w, CheckKind::Wall, NotLinkedBack, msg(20));
            const WallRecord& twinEnd = map.walls[n.clampWall(map.walls[twin].point2)];
            if (wall.x != twinEnd.x || wall.y != twinEnd.y)
                f.add(w, kWallError, TwinEndsElsewhere, msg(21));
        }

        // Following point2 from w comes back to w exactly when w lies on a cycle, after as many
        // steps as the cycle is long; the walk may take its sector's wall count + 1 steps.
        const int32_t cycle = ch.cycleLength[size_t(w)];
        if (cycle == 0 || cycle > walkBound(map, n, s) + 1) f.add(w, kWallError, LoopOpen, msg(22));

        const bool endsLoop = wall.point2 != w + 1;
        bool holeOutside = false;
        if (endsLoop && n.queriesSafe) {
            const int32_t first = p2;
            const std::optional<bool> clockwise = points.loopClockwise(first);
            const std::optional<int32_t> inside =
                !clockwise       ? std::nullopt
                : n.sectors == 0 ? std::optional<int32_t>(0)
                                 : points.sectorByLoop(map.walls[first].x, map.walls[first].y,
                                                       n.clampSector(facts.owner[size_t(first)]));
            if (inside) {
                holeOutside = *clockwise && *inside < 0;
                if (holeOutside) f.add(w, kWallError, InnerLoopOutside, msg(28));
                if (!*clockwise && *inside > 1) f.add(w, kWallError, OuterLoopInside, msg(29));
            }
        }
        if (endsLoop && s >= 0) {
            // The walk from the loop's first wall towards w meets a wall that does not hand on
            // to the next stored wall before it reaches w, within its step bound.
            const int32_t d = ch.stepsToLoopEnd[size_t(p2)];
            const bool reachesW = cycle > 0 && ch.cycleLength[size_t(p2)] == cycle;
            const bool isW = reachesW && d == cycle - 1;
            const int32_t wallnum = map.sectors[s].wallnum;
            const bool inBound = wallnum < 0 || d < std::max(wallnum, 1);
            if (p2 != w && d != kNoDistance && !isW && inBound)
                f.add(w, kWallError, LoopNotStored, msg(30));
        }

        const WallRecord& end = map.walls[p2];
        if (wall.x == end.x && wall.y == end.y) f.add(w, CheckKind::Wall, ZeroLength, msg(23));
        const int32_t t = clampTile(wall.picnum), o = clampTile(wall.overpicnum);
        // Only a masked or one-way wall draws its masked tile; the others may hold anything
        // there (the game's own maps leave -1).
        const bool masked = (wall.cstat & (kWallMasked | kWallOneWayMasked)) != 0;
        if (widthOf(tiles, t) == 0 || heightOf(tiles, t) == 0)
            f.add(w, kWallError, WallNoPicture, msg(24));
        if (masked && (widthOf(tiles, o) == 0 || heightOf(tiles, o) == 0))
            f.add(w, CheckKind::Wall, MaskedNoPicture, msg(25));

        if (s < 0) f.add(w, kWallError, WallOutsideRanges, kMsgCheckWallOutsideRanges);
        if (wall.point2 < 0 || wall.point2 >= n.walls)
            f.add(w, kWallError, Point2OutOfRange, kMsgCheckPoint2OutOfRange,
                  std::to_string(wall.point2));
        if (endsLoop && cycle > 0 && cycle < 3) f.add(w, kWallError, ShortLoop, kMsgCheckShortLoop);
        if (!isTile(wall.picnum))
            f.add(w, kWallError, WallTileOutOfRange, kMsgCheckWallTileOutOfRange,
                  std::to_string(wall.picnum));
        // Shipped maps leave -1 on masked and one-way walls, which the game draws without a
        // masked picture; any other number past the tiles it would read past its list.
        if (masked && wall.overpicnum == -1)
            f.add(w, CheckKind::Wall, MaskedNoTile, kMsgCheckMaskedNoTile);
        else if (masked && !isTile(wall.overpicnum))
            f.add(w, kWallError, MaskedTileOutOfRange, kMsgCheckMaskedTileOutOfRange,
                  std::to_string(wall.overpicnum));
        loopFaults.forEachAt(w, [&](const SectorFaultAt& at) {
            switch (at.fault) {
                case SectorFault::ZeroArea:
                    f.add(w, CheckKind::Wall, ZeroAreaLoop, kMsgCheckZeroAreaLoop);
                    break;
                case SectorFault::Spike:
                    f.add(w, CheckKind::Wall, Spike, kMsgCheckSpike);
                    break;
                case SectorFault::DoubledWall:
                    f.add(w, CheckKind::Wall, DoubledWall, kMsgCheckDoubledWall,
                          std::to_string(at.other));
                    break;
                case SectorFault::HoleOutside:
                    if (!holeOutside)
                        f.add(w, kWallError, HolePartlyOutside, kMsgCheckHolePartlyOutside);
                    break;
                default:
                    break;
            }
        });
        if (farAway(wall.x, wall.y))
            f.add(w, CheckKind::Wall, WallFarAway, kMsgCheckWallFarAway, pointText(wall.x, wall.y));
        events.progressStep();
    }
}

void checkSprites(const MapStore& map, const Counts& n, bool option, PointTests& points,
                  MapEvents& events, Findings& f) {
    events.progressBegin(n.sprites);
    // Made for the first sprite outside its sector: most maps have none.
    std::optional<SectorSearch> search;
    for (int32_t k = 0; k < n.sprites; ++k) {
        if (option) {
            const SpriteRecord& sp = map.sprites[k];
            if (sp.sectnum < 0 || sp.sectnum >= n.sectors) {
                f.add(k, CheckKind::Sprite, SpriteSectorMissing, msg(26),
                      std::to_string(sp.sectnum));
            } else if (n.queriesSafe && points.inSectorOrOnEdge(sp.x, sp.y, sp.sectnum) == 0) {
                if (!search) search.emplace(map);
                const bool nowhere = noSectorHolds(*search, n.sectors, sp.x, sp.y, [&](int32_t s) {
                                         return points.inSectorOrOnEdge(sp.x, sp.y, s);
                                     }).value_or(false);
                f.add(k, CheckKind::Sprite, SpriteOutside,
                      nowhere ? kMsgCheckSpriteInNoSector : msg(27), std::to_string(sp.sectnum));
            }
            if (!isTile(sp.picnum))
                f.add(k, kSpriteError, SpriteTileOutOfRange, kMsgCheckSpriteTileOutOfRange,
                      std::to_string(sp.picnum));
            // The game's loader removes sprites of these lists.
            if (sp.statnum >= 1024)
                f.add(k, kSpriteError, SpriteStatus, kMsgCheckSpriteStatus,
                      std::to_string(sp.statnum));
        }
        const SpriteRecord& sp = map.sprites[k];
        if (farAway(sp.x, sp.y))
            f.add(k, CheckKind::Sprite, SpriteFarAway, kMsgCheckSpriteFarAway,
                  pointText(sp.x, sp.y));
        events.progressStep();
    }
}

}  // namespace

void checkMap(const MapStore& map, const TileSizes& tiles, int32_t option, MapEvents& events,
              CheckSink& sink, CheckWork tuning) {
    Findings f{sink};
    Counts n{storedSectors(map), storedWalls(map), storedSprites(map)};
    n.queriesSafe =
        n.sectors == map.sectorCount && n.walls == map.wallCount && n.sprites == map.spriteCount;
    const bool opt = option == 1;

    checkWholeMap(map, f);
    if (opt && n.queriesSafe) checkStart(map, n, f);

    struct EndProgress {
        MapEvents& events;
        ~EndProgress() { events.progressEnd(); }
    } endProgress{events};

    // What the passes share: each wall's owner, the point2 chains, the distinct ranges and the
    // faults of their loops, all worked out before the first pass reports.
    Work work{tuning.budget, tuning.indexed};
    Ranges ranges(map, n);
    WallFacts facts;
    facts.owner.assign(size_t(n.walls), -1);
    fillWallOwners(
        n.sectors, n.walls, [&](int32_t s) { return ranges.rangeOf(s); }, facts.owner.data());
    findWallChains(map.walls.data(), n.walls, facts.chains);
    LoopFaults loopFaults;
    findLoopFaults(map, facts.owner, ranges, work, loopFaults);

    checkSectors(map, n, tiles, opt, ranges, events, f);
    Crossings crossings(n.walls);
    findCrossings(map, n, facts.owner, ranges, work, crossings);
    PointTests points(map, n, facts.chains, ranges, work);
    checkWalls(map, n, tiles, opt, facts, crossings, points, loopFaults, events, f);
    checkSprites(map, n, opt, points, events, f);
    if (work.ranOut) f.add(0, CheckKind::WholeMap, LeftUnfinished, kMsgCheckLeftUnfinished);

    f.leftOut += sink.finish();
    if (f.leftOut > 0)
        events.statusMessage(kMsgCheckFindingsLeftOut, {std::to_string(f.leftOut)},
                             int32_t(std::min<int64_t>(f.leftOut, INT32_MAX)));
}

}  // namespace korvel
