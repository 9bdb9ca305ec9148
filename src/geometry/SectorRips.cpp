#include "geometry/SectorRips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/MessageNumbers.h"
#include "geometry/CompletionFeed.h"
#include "geometry/OutlineFeed.h"
#include "geometry/RipParts.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SectorOrder.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/WallLinks.h"
#include "geometry/WallMarks.h"
#include "geometry/WallPrimitives.h"
#include "geometry/WallTexture.h"
#include "map/GeometryQueries.h"
#include "map/ProgressScope.h"
#include "map/SectorOverlap.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

// Appends an unlinked copy of sector s of `from` with its walls, fresh flags. Room is checked by
// the caller.
void appendSectorCopy(MapStore& map, const MapStore& from, int32_t s) {
    const int32_t first = from.sectors[s].wallptr, n = from.sectors[s].wallnum;
    const int32_t to = map.wallCount, k = map.sectorCount;
    appendWallCopies(map, from, first, n);
    std::fill(map.wallSector.begin() + to, map.wallSector.begin() + to + n, k);
    clearSectorEntries(map, k, 1);
    map.sectors[k] = from.sectors[s];
    map.sectors[k].wallptr = int16_t(to);
    map.sectorCount += 1;
    noteRecordExtent(map);
}

// Appends an unlinked copy of the sector `outline` keeps as it stood, with its walls, fresh flags.
// Room is checked by the caller.
void appendOutlineCopy(MapStore& map, const SectorOutline& outline) {
    const int32_t to = map.wallCount, k = map.sectorCount, n = int32_t(outline.walls.size());
    clearWallEntries(map, to, n);
    for (int32_t i = 0; i < n; ++i) {
        WallRecord w = outline.walls[size_t(i)].record;
        w.point2 = int16_t(w.point2 - outline.sector.wallptr + to);
        w.nextwall = w.nextsector = -1;
        map.walls[to + i] = w;
    }
    map.wallCount += n;
    std::fill(map.wallSector.begin() + to, map.wallSector.begin() + to + n, k);
    clearSectorEntries(map, k, 1);
    map.sectors[k] = outline.sector;
    map.sectors[k].wallptr = int16_t(to);
    map.sectors[k].wallnum = int16_t(n);
    map.sectorCount += 1;
    noteRecordExtent(map);
}

// A map of the rip's own in which one cut sector's parts are made, from copies of the sector and
// of the cutter, as the boolean operations make their results: whatever they pass over is the
// two sectors' walls, not the whole map's. The parts then move to the end of the map.
class PartWorkshop {
public:
    PartWorkshop(MapEvents& events, bool square)
        : bench_(std::make_unique<MapStore>()), feed_(*bench_, events, square), events_(events) {
        bench_->recordExtent = {0, 0, 0};
    }

    // Makes the parts of sector s of `map` cut by `cutter`: the part inside it, then the part
    // outside, where each exists. A sector the cutter holds wholly is its own single part, a
    // copy of it: tracing it again would drop a wall that runs back along another, a seam, and
    // could leave its outline as loops of another shape. False when an operation refused.
    bool cut(const MapStore& map, int32_t s, int32_t cutter) {
        clear();
        MapStore& bench = *bench_;
        for (int32_t copy = 0; copy < 2; ++copy) {
            appendSectorCopy(bench, map, s);
            appendSectorCopy(bench, map, cutter);
        }
        const BooleanOptions quiet{false, true, true};
        const BooleanResult inside =
            combineSectors(bench, events_, feed_, BooleanKind::Intersect, 2, 3, quiet);
        if (inside == BooleanResult::Refused) return false;
        // The pair left is the first; the part inside, when there is one, follows it.
        const BooleanResult outside =
            combineSectors(bench, events_, feed_, BooleanKind::SubtractAB, 0, 1, quiet);
        if (outside == BooleanResult::Refused) return false;
        held_ = inside == BooleanResult::Made && outside == BooleanResult::Empty;
        if (held_) {
            clearRecords();
            appendSectorCopy(bench, map, s);
        }
        return true;
    }

    // Whether the last cut's sector was held wholly, its one part a copy of it.
    bool held() const { return held_; }

    const MapStore& parts() const { return *bench_; }

    // Appends the parts to `map`, their links among themselves kept. False, the map as it was,
    // without room for them.
    bool moveTo(MapStore& map, MapEvents& events) const {
        const MapStore& bench = *bench_;
        if (!roomFor(map, events, bench.wallCount, bench.sectorCount)) return false;
        const int32_t w0 = map.wallCount, s0 = map.sectorCount;
        for (int32_t k = 0; k < bench.sectorCount; ++k) appendSectorCopy(map, bench, k);
        for (int32_t w = 0; w < bench.wallCount; ++w) {
            const WallRecord& r = bench.walls[w];
            if (r.nextwall < 0) continue;
            map.walls[w0 + w].nextwall = int16_t(w0 + r.nextwall);
            map.walls[w0 + w].nextsector = int16_t(s0 + r.nextsector);
        }
        return true;
    }

private:
    // Empties the workshop, writing back to zero only what the last cut wrote.
    void clear() {
        clearRecords();
        static_cast<MapScalars&>(*bench_) = MapScalars{};
        bench_->recordExtent = {0, 0, 0};
    }

    // Zeroes the sectors and walls the last cut wrote, and their entries, and counts none; the
    // store's other values, as large as a list of light sprites, are left to the next clear.
    void clearRecords() {
        MapStore& bench = *bench_;
        const RecordExtent used = bench.recordExtent;
        std::fill(bench.walls.begin(), bench.walls.begin() + used.walls, WallRecord{});
        std::fill(bench.sectors.begin(), bench.sectors.begin() + used.sectors, SectorRecord{});
        clearWallEntries(bench, 0, used.walls);
        clearSectorEntries(bench, 0, used.sectors);
        bench.sectorCount = bench.wallCount = 0;
        bench.recordExtent = {0, 0, 0};
    }

    std::unique_ptr<MapStore> bench_;
    CompletionFeed feed_;
    MapEvents& events_;
    bool held_ = false;
};

// Makes walls a and b each other's twin.
void linkBothWays(MapStore& map, int32_t a, int32_t b) {
    map.walls[a].nextwall = int16_t(b);
    map.walls[a].nextsector = int16_t(sectorOfWall(map, b));
    map.walls[b].nextwall = int16_t(a);
    map.walls[b].nextsector = int16_t(sectorOfWall(map, a));
}

// The walls of the parts made so far, by where they start. A part links, as it is made, with
// the free walls of the parts made before it that run back along it: the last of them, as link
// repair takes the last wall it finds.
class EarlierParts {
public:
    // Links the free walls from `first` on, the newest parts', and lists them.
    void linkNewest(MapStore& map, int32_t first) {
        for (int32_t w = first; w < map.wallCount; ++w) {
            IntPoint end;
            if (map.walls[w].nextwall >= 0 || !wallEnd(map, w, end)) continue;
            const IntPoint start = wallStart(map, w);
            const int32_t own = sectorOfWall(map, w);
            int32_t last = -1;
            const auto [from, to] = starts_.equal_range(pointKey(end));
            for (auto it = from; it != to; ++it) {
                const int32_t j = it->second;
                IntPoint back;
                if (j > last && map.walls[j].nextwall < 0 && wallEnd(map, j, back) &&
                    back == start && sectorOfWall(map, j) != own)
                    last = j;
            }
            if (last >= 0) linkBothWays(map, w, last);
        }
        for (int32_t w = first; w < map.wallCount; ++w)
            starts_.insert({pointKey(wallStart(map, w)), w});
    }

private:
    std::unordered_multimap<uint64_t, int32_t> starts_;
};

// The rip's parts, in the order the rip has always made them: each cut sector's inside part and
// then its outside part, after them the next cut sector's, the sectors the rip did not cut
// counted between them as the single parts they once were. The weld pass knows the parts that
// were made one after the other by this rank alone, wherever each part stands in the map.
class PartRanks {
public:
    explicit PartRanks(int32_t sectors)
        : rank_(size_t(std::max(sectors, 0)), -1), whole_(rank_.size(), 0) {}
    void set(int32_t s, int32_t rank, bool whole) {
        rank_[size_t(s)] = rank;
        whole_[size_t(s)] = whole;
    }
    // -1 for a sector the rip did not make.
    int32_t of(int32_t s) const {
        return s >= 0 && size_t(s) < rank_.size() ? rank_[size_t(s)] : -1;
    }
    int32_t ofWall(const MapStore& map, int32_t w) const {
        return isWall(map, w) ? of(sectorOfWall(map, w)) : -1;
    }
    // Whether wall w is of a part that is a sector the cutter held wholly, which comes out as
    // it was: no vertex of it moves and no wall of it goes.
    bool ofWholeSector(const MapStore& map, int32_t w) const {
        if (!isWall(map, w)) return false;
        const int32_t s = sectorOfWall(map, w);
        return s >= 0 && size_t(s) < whole_.size() && whole_[size_t(s)];
    }
    // The order walls of the parts had: by their part's rank, then in the part's block.
    bool before(const MapStore& map, int32_t a, int32_t b) const {
        const int32_t ra = ofWall(map, a), rb = ofWall(map, b);
        if (ra != rb) return ra < rb;
        return a - map.sectors[sectorOfWall(map, a)].wallptr <
               b - map.sectors[sectorOfWall(map, b)].wallptr;
    }

private:
    std::vector<int32_t> rank_;
    std::vector<uint8_t> whole_;
};

bool oneSided(const MapStore& map, int32_t w) {
    return isWall(map, w) && map.walls[w].nextwall < 0;
}

// Whether walls i and j (two-sided, starting within a unit of each other) are the ends of two
// neighbouring parts' seams that rounding left apart: the four walls of the two links lie in two
// pairs of parts made one after the other.
bool weldable(const MapStore& map, const PartRanks& ranks, int32_t i, int32_t j) {
    std::array<int32_t, 4> w{i, map.walls[i].nextwall, j, map.walls[j].nextwall};
    for (int32_t k : w)
        if (ranks.ofWall(map, k) < 0) return false;
    std::sort(w.begin(), w.end(), [&](int32_t a, int32_t b) { return ranks.before(map, a, b); });
    const int32_t s0 = ranks.ofWall(map, w[0]), s1 = ranks.ofWall(map, w[1]),
                  s2 = ranks.ofWall(map, w[2]), s3 = ranks.ofWall(map, w[3]);
    if (s1 != s0 + 1 || s3 != s2 + 1) return false;
    const auto next = [&](int32_t k) { return map.walls[k].point2; };
    const auto prev = [&](int32_t k) { return getPrevWall(map, k); };
    return (oneSided(map, next(w[0])) && oneSided(map, next(w[3])) && oneSided(map, prev(w[1])) &&
            oneSided(map, prev(w[2]))) ||
           (oneSided(map, next(w[1])) && oneSided(map, next(w[2])) && oneSided(map, prev(w[0])) &&
            oneSided(map, prev(w[3])));
}

// The walls of the parts, in the order they had.
std::vector<int32_t> partWalls(const MapStore& map, const PartRanks& ranks) {
    std::vector<std::pair<int32_t, int32_t>> parts;  // rank, sector
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (ranks.of(s) >= 0) parts.push_back({ranks.of(s), s});
    std::sort(parts.begin(), parts.end());
    std::vector<int32_t> walls;
    for (const auto& [rank, s] : parts)
        for (int32_t k = 0; k < map.sectors[s].wallnum; ++k)
            walls.push_back(map.sectors[s].wallptr + k);
    return walls;
}

// Links the parts' walls, and welds the vertices of neighbouring parts that rounding left a unit
// apart, in the order the parts were made. The parts link
// with one another and with the walls of other sectors whose twins went with the cut sectors
// (`neighbours`), never with a wall the rip did not free: a wall left one-sided on purpose stays
// so. Only the parts' walls move: a weld that would move a wall of a sector the rip did not make
// is left undone. Walls of no length stay until the pass is over, so that no number changes.
void weldParts(MapStore& map, MapEvents& events, const PartRanks& ranks,
               const std::vector<int32_t>& neighbours) {
    const std::vector<int32_t> walls = partWalls(map, ranks);
    std::vector<int32_t> offered = walls;
    offered.insert(offered.end(), neighbours.begin(), neighbours.end());
    std::sort(offered.begin(), offered.end());
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    ListedWalls finder(map, std::move(offered));
    const auto relink = [&](int32_t w) {
        checkWallPointer(map, events, w, false, false, finder, ZeroLengthWalls::Stay);
    };
    // A wall whose twin went with a cut sector takes the part's wall along the same two points,
    // whatever their `extra`, as the cut sector's wall had it: a neighbour keeps every link, a
    // hidden one too, which no search offers.
    for (const int32_t w : neighbours) {
        IntPoint end;
        if (map.walls[w].nextwall >= 0 || !wallEnd(map, w, end)) continue;
        const int32_t own = sectorOfWall(map, w);
        int32_t chosen = -1;
        for (const int32_t j : finder.wallsAt(end)) {
            IntPoint endJ;
            if (ranks.ofWall(map, j) >= 0 && map.walls[j].nextwall < 0 &&
                sectorOfWall(map, j) != own && wallEnd(map, j, endJ) && endJ == wallStart(map, w))
                chosen = j;
        }
        if (chosen >= 0) linkBothWays(map, w, chosen);
    }
    // The links the parts had as they were made, each with the sectors around it.
    for (const int32_t w : walls) relink(w);
    ListedWalls starts(map, walls);
    for (const int32_t i : walls) {
        if (map.wallIgnored[i] != 0) continue;
        if (isWall(map, map.walls[i].nextwall)) {
            std::vector<int32_t> near = starts.wallsNear(wallStart(map, i));
            std::sort(near.begin(), near.end(),
                      [&](int32_t a, int32_t b) { return ranks.before(map, a, b); });
            for (const int32_t j : near) {
                if (!isWall(map, map.walls[j].nextwall) || !isWall(map, map.walls[i].nextwall))
                    continue;
                const int64_t dx = int64_t(map.walls[j].x) - map.walls[i].x,
                              dy = int64_t(map.walls[j].y) - map.walls[i].y;
                if ((dx == 0 && dy == 0) || dx < -1 || dx > 1 || dy < -1 || dy > 1) continue;
                if (!weldable(map, ranks, i, j)) continue;
                const IntPoint from = wallStart(map, i), to = wallStart(map, j);
                const std::vector<int32_t> moving = wallsWithMovingStartAt(map, i);
                if (std::any_of(moving.begin(), moving.end(), [&](int32_t k) {
                        return ranks.ofWall(map, k) < 0 || ranks.ofWholeSector(map, k);
                    }))
                    continue;
                for (const int32_t k : moving) {
                    map.walls[k].x = to.x;
                    map.walls[k].y = to.y;
                }
                starts.moved(map, from, moving);
                finder.moved(map, from, moving);
            }
        }
        relink(i);
    }
    map.movedWallCount = 0;
    for (int32_t w = 0; w < map.wallCount; ++w) map.wallMoveState[w] = 0;
}

// The walls of the parts that have no length go, from the last: what their removal renumbers lies
// above them. A sector held wholly keeps its own.
void removeZeroLengthParts(MapStore& map, MapEvents& events, const PartRanks& ranks) {
    std::vector<int32_t> walls = partWalls(map, ranks);
    std::sort(walls.begin(), walls.end());
    for (auto it = walls.rbegin(); it != walls.rend(); ++it) {
        IntPoint end;
        if (isWall(map, *it) && !ranks.ofWholeSector(map, *it) && wallEnd(map, *it, end) &&
            end == wallStart(map, *it))
            checkWallPointer(map, events, *it, false, false);
    }
}

// A wall of a sector outside `taken` that names a wall of one inside as its twin, which does not
// name it back: the sector it lies in, or -1. Such a link cannot be handed on to the parts.
int32_t oneWayLinkInto(const MapStore& map, const std::vector<uint8_t>& taken) {
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const int32_t t = map.walls[w].nextwall;
        if (!isWall(map, t) || map.walls[t].nextwall == w) continue;
        const int32_t own = sectorOfWall(map, w), twin = sectorOfWall(map, t);
        if (isSector(map, own) && isSector(map, twin) && !taken[size_t(own)] && taken[size_t(twin)])
            return own;
    }
    return -1;
}

// The sectors a rip takes: the cut ones and the cutter, by a mark per sector.
std::vector<uint8_t> takenBy(const MapStore& map, const std::vector<int32_t>& cut, int32_t cutter) {
    std::vector<uint8_t> taken(size_t(std::max(map.sectorCount, 0)), 0);
    for (const int32_t s : cut) taken[size_t(s)] = 1;
    taken[size_t(cutter)] = 1;
    return taken;
}

// What keeps a rip from being made, when anything does: the first sector of `mustClose` whose
// walls do not close (message 1570), else a sector beside those the rip takes (`cut` and the
// cutter) whose link into them is not given back (message 1590). Sector -1 when nothing does.
struct RipRefusal {
    int32_t sector = -1;
    int32_t message = 0;
};

RipRefusal damageInTheWay(const MapStore& map, const std::vector<int32_t>& mustClose,
                          const std::vector<int32_t>& cut, int32_t cutter) {
    for (const int32_t s : mustClose)
        if (!sectorBlockIsSound(map, s)) return {s, kMsgRipSectorDamaged};
    const int32_t oneWay = oneWayLinkInto(map, takenBy(map, cut, cutter));
    if (oneWay >= 0) return {oneWay, kMsgRipLinkDamaged};
    return {};
}

// The shown sectors the cutter overlaps, and what keeps the rip from being made: the cutter
// itself when its own walls do not close, a shown sector whose outline meets the cutter's and
// whose walls do not close, or a sector beside what the rip takes whose link into it is not
// given back.
struct RipTargets {
    std::vector<int32_t> cut;
    RipRefusal refusal;
};

RipTargets ripTargets(const MapStore& map, int32_t cutter) {
    RipTargets t;
    const SectorShapes shapes = sectorShapesOf(map);
    const std::optional<std::vector<int32_t>> meeting = sectorsMeeting(map, cutter, shapes);
    if (!meeting) {
        t.refusal = {cutter, kMsgRipSectorDamaged};
        return t;
    }
    std::vector<int32_t> mustClose{cutter};
    for (const int32_t s : *meeting)
        if (map.sectorIgnored[s] == uint8_t(HiddenState::Shown)) mustClose.push_back(s);
    t.cut = sectorsRipCuts(map, cutter, shapes);
    t.refusal = damageInTheWay(map, mustClose, t.cut, cutter);
    return t;
}

// The walls whose twins went with the cut sectors or the cutter are split where a part's free
// wall runs back along them, at that wall's ends, as inserting a vertex splits a wall: every field
// kept, the repeat shared by length. A piece is then linked with the part's wall along it; a part
// that only touches such a wall at a corner splits nothing. Their sectors keep their walls, order
// and points otherwise; the pieces are added to `neighbours`.
bool splitWallsAtPartCorners(MapStore& map, MapEvents& events, const PartRanks& ranks,
                             std::vector<int32_t>& neighbours) {
    struct Segment {
        IntPoint from, to;
    };
    std::vector<Segment> free;
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        if (ranks.of(s) < 0) continue;
        for (int32_t w = map.sectors[s].wallptr;
             w < map.sectors[s].wallptr + map.sectors[s].wallnum; ++w) {
            IntPoint end;
            if (map.walls[w].nextwall < 0 && wallEnd(map, w, end) && !(end == wallStart(map, w)))
                free.push_back({wallStart(map, w), end});
        }
    }
    std::vector<int32_t> walls = neighbours;
    for (size_t k = 0; k < walls.size(); ++k) {
        const int32_t w = walls[k];
        IntPoint p = wallStart(map, w), q;
        if (!wallEnd(map, w, q) || p == q) continue;
        const __int128 dx = q.x - int64_t(p.x), dy = q.y - int64_t(p.y), len2 = dx * dx + dy * dy;
        // How far along the wall a point lies, when it lies on the wall's line within its ends.
        const auto along = [&](IntPoint c, __int128& at) {
            const __int128 ex = c.x - int64_t(p.x), ey = c.y - int64_t(p.y);
            at = ex * dx + ey * dy;
            return dx * ey - dy * ex == 0 && at >= 0 && at <= len2;
        };
        std::vector<std::pair<__int128, IntPoint>> inside;
        for (const Segment& f : free) {
            __int128 a, b;
            // Back along the wall: its start lies further along than its end.
            if (!along(f.from, a) || !along(f.to, b) || a <= b) continue;
            for (const auto& [at, c] : {std::pair{a, f.from}, std::pair{b, f.to}})
                if (at > 0 && at < len2) inside.push_back({at, c});
        }
        if (inside.empty()) continue;
        std::sort(inside.begin(), inside.end(),
                  [](const auto& x, const auto& y) { return x.first > y.first; });
        inside.erase(std::unique(inside.begin(), inside.end(),
                                 [](const auto& x, const auto& y) { return x.first == y.first; }),
                     inside.end());
        const uint8_t repeat = map.walls[w].xrepeat;
        const double whole = distDouble(p, q);
        for (const auto& [at, c] : inside) {
            if (!insertWallAfter(map, events, w, c.x, c.y)) return false;
            for (int32_t& v : walls) v = v > w ? v + 1 : v;
            for (int32_t& v : neighbours) v = v > w ? v + 1 : v;
            neighbours.push_back(w + 1);
        }
        for (int32_t piece = w; piece <= w + int32_t(inside.size()); ++piece) {
            IntPoint from = wallStart(map, piece), to;
            if (!wallEnd(map, piece, to)) continue;
            map.walls[piece].xrepeat = repeatShare(repeat, distDouble(from, to), whole);
        }
    }
    std::sort(neighbours.begin(), neighbours.end());
    return true;
}

}  // namespace

bool ripSectors(MapStore& map, MapEvents& events, ShapeFeed& feed, int32_t target, int32_t shape,
                int32_t* partsOffSlope) {
    if (!isSector(map, target) || !isSector(map, shape)) {
        events.statusMessage(kMsgNoSuchSectorOrWall);
        return false;
    }
    if (target == shape) {
        events.statusMessage(kMsgSameSectorTwice);
        return false;
    }
    const RipRefusal refusal = damageInTheWay(map, {target, shape}, {target}, shape);
    if (refusal.sector >= 0) {
        events.statusMessage(refusal.message, {std::to_string(refusal.sector)});
        return false;
    }
    const SectorOutline room = outlineOf(map, target), cutter = outlineOf(map, shape);
    NamedWork work(events, {kMsgRippingSector, {std::to_string(shape)}});
    MapEdit inner(map, events);
    const int32_t before = map.sectorCount;
    const BooleanOptions keep{true, true, true};
    const BooleanResult inside =
        combineSectors(map, events, feed, BooleanKind::Intersect, target, shape, keep);
    if (inside == BooleanResult::Refused || work.stopAsked()) return false;
    const BooleanKind minus = shape < target ? BooleanKind::SubtractBA : BooleanKind::SubtractAB;
    const BooleanResult outside = combineSectors(map, events, feed, minus, target, shape, keep);
    if (outside == BooleanResult::Refused || work.stopAsked()) return false;
    if (!ripPartsCover(map, before, map, target)) {
        events.statusMessage(kMsgRipPartsShort, {std::to_string(target)});
        return false;
    }
    // A target the shape holds wholly is its own part, as it stood before the operations put
    // the crossings into it: traced again, a wall of it that runs back along another would go.
    if (inside == BooleanResult::Made && outside == BooleanResult::Empty) {
        if (!deleteSectorWos(map, events, before) ||
            !roomFor(map, events, int64_t(room.walls.size()), 1))
            return false;
        appendOutlineCopy(map, room);
    }
    FeedBatch batch(feed);
    if (!deleteSectorWos(map, events, target) ||
        !deleteSectorWos(map, events, target < shape ? shape - 1 : shape))
        return false;
    const bool square = feed.autoWallSquare();
    const int32_t last = map.sectorCount - 1;
    std::vector<int32_t> parts;
    if (last >= 0) {
        linkSectorWalls(map, events, last, square);
        parts.push_back(last);
        if (map.sectorCount == before && last >= 1) {
            linkSectorWalls(map, events, last - 1, square);
            parts.push_back(last - 1);
        }
    }
    const int32_t offSlope = dressRipParts(map, events, parts, room, cutter, square);
    if (!inner.commit()) return false;
    if (partsOffSlope) *partsOffSlope = offSlope;
    return true;
}

bool multiSectorRip(MapStore& map, MapEvents& events, ShapeFeed& feed, int32_t cutterName,
                    int32_t* partsOffSlope) {
    const int32_t n = map.sectorCount;
    if (n < 1) return false;
    const int32_t cutter = n - 1;
    const std::string name = std::to_string(cutterName >= 0 ? cutterName : cutter);
    const RipTargets targets = ripTargets(map, cutter);
    // The rip of a selected sector moved it to the end first: the user knows the sectors after
    // it by a number one higher.
    const auto known = [&](int32_t s) {
        if (s == cutter) return name;
        return std::to_string(cutterName >= 0 && s >= cutterName ? s + 1 : s);
    };
    if (targets.refusal.sector >= 0) {
        events.statusMessage(targets.refusal.message, {known(targets.refusal.sector)});
        return false;
    }
    NamedWork work(events, {kMsgRippingSector, {name}});
    MapEdit inner(map, events);
    const auto giveUp = [&] {
        inner.rollback();
        return false;
    };
    FeedBatch batch(feed);
    // What the parts keep of the sectors they come from, and of the cutter.
    std::vector<SectorOutline> rooms;
    for (const int32_t s : targets.cut) rooms.push_back(outlineOf(map, s));
    const SectorOutline cutterOutline = outlineOf(map, cutter);
    // Each cut sector's parts are made at the end of the map from copies of it and of the
    // cutter, as the boolean operations make their results; the sectors the cutter does not
    // overlap are never looked at again.
    std::vector<int32_t> partsFrom(targets.cut.size() + 1);
    // The sectors made so far that are a sector the cutter held wholly, one mark each.
    std::vector<uint8_t> whole(size_t(n), 0);
    events.progressBegin(std::max(int32_t(targets.cut.size()), 1));
    // Made only when there is a sector to cut: a rip that cuts none allocates nothing.
    std::optional<PartWorkshop> workshop;
    if (!targets.cut.empty()) workshop.emplace(events, feed.autoWallSquare());
    EarlierParts made;
    for (size_t k = 0; k < targets.cut.size(); ++k) {
        const int32_t s = targets.cut[k];
        partsFrom[k] = map.sectorCount;
        const int64_t walls = 2 * (int64_t(map.sectors[s].wallnum) + map.sectors[cutter].wallnum);
        if (!roomFor(map, events, walls, 4) || !workshop->cut(map, s, cutter)) return giveUp();
        // No ground of the sector may go: where the parts do not cover it, the rip is not made.
        if (!ripPartsCover(workshop->parts(), 0, map, s)) {
            events.statusMessage(kMsgRipPartsShort, {known(s)});
            return giveUp();
        }
        const int32_t firstNew = map.wallCount;
        if (!workshop->moveTo(map, events)) return giveUp();
        whole.resize(size_t(map.sectorCount), workshop->held() ? 1 : 0);
        made.linkNewest(map, firstNew);
        events.progressStep();
        if (work.stopAsked()) return giveUp();
    }
    partsFrom.back() = map.sectorCount;
    events.progressEnd();

    // Each cut sector's first part takes its place, the others follow the map's sectors; the
    // cutter and the cut sectors go, their sprites to the first part.
    std::vector<int32_t> order, heirOf(size_t(map.sectorCount), -1);
    std::vector<uint8_t> cut(size_t(n), 0);
    for (const int32_t s : targets.cut) cut[size_t(s)] = 1;
    int32_t rank = 0;
    std::vector<int32_t> rankOf(size_t(map.sectorCount), -1);
    for (size_t k = 0, s = 0; s + 1 < size_t(n); ++s) {
        if (map.sectorIgnored[s] != uint8_t(HiddenState::Shown)) continue;
        if (!cut[s]) {
            ++rank;
            continue;
        }
        for (int32_t p = partsFrom[k]; p < partsFrom[k + 1]; ++p) rankOf[size_t(p)] = rank++;
        ++k;
    }
    for (int32_t s = 0; s + 1 < n; ++s) {
        if (!cut[size_t(s)]) {
            order.push_back(s);
            continue;
        }
        const size_t k = size_t(std::lower_bound(targets.cut.begin(), targets.cut.end(), s) -
                                targets.cut.begin());
        if (partsFrom[k] < partsFrom[k + 1]) {
            order.push_back(partsFrom[k]);
            heirOf[size_t(s)] = partsFrom[k];
        }
    }
    for (size_t k = 0; k < targets.cut.size(); ++k)
        for (int32_t p = partsFrom[k] + 1; p < partsFrom[k + 1]; ++p) order.push_back(p);
    std::vector<int32_t> newRank(order.size(), -1);
    std::vector<uint8_t> newWhole(order.size(), 0);
    // The parts of each cut sector, by their numbers once placed.
    std::vector<std::vector<int32_t>> partsOf(targets.cut.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newRank[i] = rankOf[size_t(order[i])];
        if (order[i] < n) continue;
        newWhole[i] = whole[size_t(order[i])];
        const auto after = std::upper_bound(partsFrom.begin(), partsFrom.end(), order[i]);
        const size_t k = size_t(after - partsFrom.begin()) - 1;
        partsOf[k].push_back(int32_t(i));
    }
    SectorsReordered placed = reorderSectors(map, events, order, heirOf);
    if (!placed.done) {
        events.statusMessage(kMsgDamagedMap);
        return giveUp();
    }
    PartRanks ranks(map.sectorCount);
    for (size_t k = 0; k < newRank.size(); ++k) ranks.set(int32_t(k), newRank[k], newWhole[k]);
    if (!splitWallsAtPartCorners(map, events, ranks, placed.wallsUnlinked)) return giveUp();
    weldParts(map, events, ranks, placed.wallsUnlinked);
    removeZeroLengthParts(map, events, ranks);
    int32_t offSlope = 0;
    for (size_t k = 0; k < targets.cut.size(); ++k)
        offSlope +=
            dressRipParts(map, events, partsOf[k], rooms[k], cutterOutline, feed.autoWallSquare());
    updateSpriteSectnums(map, placed.spritesMoved);
    if (placed.startMoved) updateStartPosSectnum(map);
    if (!inner.commit()) return false;
    if (partsOffSlope) *partsOffSlope = offSlope;
    return true;
}

std::vector<int32_t> sectorsRipCuts(const MapStore& map, int32_t cutter) {
    return sectorsRipCuts(map, cutter, sectorShapesOf(map));
}

std::vector<int32_t> sectorsRipCuts(const MapStore& map, int32_t cutter,
                                    const SectorShapes& shapes) {
    std::vector<int32_t> cut;
    for (const int32_t s : sectorsOverlapping(map, cutter, shapes))
        if (map.sectorIgnored[s] == uint8_t(HiddenState::Shown)) cut.push_back(s);
    return cut;
}

}  // namespace korvel
