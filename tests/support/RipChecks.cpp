/*
 * Test helpers for the rip: one drives the editor through the rip as a user would, some predict on
 * a copy of the map which sectors a rip will cut and which numbers their parts will take, and the
 * rest compare the map before and after the rip. Predictions are made on the map as it stands
 * before the rip; the comparisons take both maps. Each check returns its findings as text, empty
 * when it finds nothing. Records are compared byte for byte after zeroing the fields a rip may
 * change, such as places, links and block positions.
 */
#include "support/RipChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

#include "geometry/SectorOrder.h"
#include "geometry/SectorRips.h"
#include "map/GeometryQueries.h"
#include "map/MapEvents.h"
#include "support/DocumentAccess.h"
#include "support/MapBuilder.h"

namespace korvel::test {

namespace {

// memcmp compares the whole object, so every field counts; callers zero the fields they mean to
// ignore before comparing.
template <typename Record>
bool sameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

IntPoint startOf(const MapStore& map, int32_t w) {
    return {map.walls[w].x, map.walls[w].y};
}

// A wall ends where the next wall of its loop, point2, starts.
IntPoint endOf(const MapStore& map, int32_t w) {
    return startOf(map, map.walls[w].point2);
}

double lengthOf(IntPoint p, IntPoint q) {
    return std::hypot(double(q.x) - p.x, double(q.y) - p.y);
}

// Whether p lies on the segment a-b, strictly between its ends.
bool strictlyOn(IntPoint a, IntPoint b, IntPoint p) {
    // Differences of two int32 values need 33 bits and their products nearly 66, so the math is
    // done in __int128. The cross product is zero only for a point on the line, and `along` lies
    // strictly between 0 and the squared length only between the ends; for a=(0,0), b=(4,0):
    // p=(2,0) gives along 8 < 16 and is on the segment, while p=(4,0) gives along 16 and is not.
    const __int128 dx = b.x - int64_t(a.x), dy = b.y - int64_t(a.y);
    const __int128 ex = p.x - int64_t(a.x), ey = p.y - int64_t(a.y);
    const __int128 along = ex * dx + ey * dy;
    return dx * ey - dy * ex == 0 && along > 0 && along < dx * dx + dy * dy;
}

double gapToWall(const MapStore& map, int32_t w, int32_t x, int32_t y) {
    const IntPoint a = startOf(map, w), b = endOf(map, w);
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len2 = dx * dx + dy * dy;
    // Projects the point onto the wall and clamps the result to the segment; a wall of zero length
    // gives t 0, the distance to its start.
    double t = len2 > 0 ? ((double(x) - a.x) * dx + (double(y) - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// A wall's fields but for its place, links and, where asked, its horizontal repeat.
WallRecord lookOf(WallRecord r, bool withRepeat) {
    // Zeroing the place and links leaves only the wall's look for sameBytes to compare; split
    // pieces drop xrepeat because each carries only a share of it.
    r.x = r.y = 0;
    r.point2 = r.nextwall = r.nextsector = 0;
    if (!withRepeat) r.xrepeat = 0;
    return r;
}

}  // namespace

void ripDrawnShape(DrawingRig& r, const std::vector<IntPoint>& corners, int32_t target) {
    r.ed->tool.selectionMode = SelectionMode::BooleanTarget;
    r.ed->tool.booleanMode = BooleanMode::Rip;
    mapOf(r.ed->doc).booleanTargetSector = target;
    // Each corner is pressed in turn, then the first corner is pressed again with Ctrl held to
    // close the shape; Ctrl is released afterwards so later presses do not see it.
    for (const IntPoint p : corners) r.press(p.x, p.y);
    r.ed->dispatch.ctrlHeld = 1;
    r.press(corners[0].x, corners[0].y);
    r.ed->dispatch.ctrlHeld = 0;
}

std::vector<int32_t> sectorsCut(const MapStore& map, const std::vector<IntPoint>& cutter) {
    auto with = std::make_unique<MapStore>();
    // Only the MapContent part is assigned, so the caller's map is left as it was. The cutter goes
    // in as a new sector k, with wall sector numbers refreshed before the cuts are asked for.
    static_cast<MapContent&>(*with) = map;
    const int32_t k = MapBuilder(*with).addSector(cutter);
    updateWallSectnums(*with);
    return sectorsRipCuts(*with, k);
}

std::vector<int32_t> sectorsCutByRoom(const MapStore& map, int32_t r) {
    auto moved = std::make_unique<MapStore>();
    static_cast<MapContent&>(*moved) = map;
    SilentMapEvents quiet;
    const int32_t last = moved->sectorCount - 1;
    // When the room cannot be moved to the end, no cuts are reported.
    if (!moveSectorSp(*moved, quiet, r, last)) return {};
    std::vector<int32_t> cut;
    // After the move, sectors from r up stand one lower than before, so for r=3 a cut sector 5 was
    // sector 6.
    for (const int32_t s : sectorsRipCuts(*moved, last)) cut.push_back(s >= r ? s + 1 : s);
    return cut;
}

std::vector<int32_t> partsLeft(const MapStore& map, const std::vector<int32_t>& cut, int32_t kept) {
    std::vector<int32_t> parts = cut;
    // `kept` is the sector count before the cutter; every sector from there up is a new part.
    for (int32_t s = kept; s < map.sectorCount; ++s) parts.push_back(s);
    return parts;
}

std::vector<int32_t> partsLeftByRoom(const MapStore& map, const std::vector<int32_t>& cut,
                                     int32_t r, int32_t sectorsBefore) {
    std::vector<int32_t> parts;
    for (const int32_t s : cut) parts.push_back(s > r ? s - 1 : s);
    // With the room gone, the old sectors hold numbers 0 .. sectorsBefore-2, so the new parts
    // start at sectorsBefore-1; for sectorsBefore 10, that is 9.
    for (int32_t s = sectorsBefore - 1; s < map.sectorCount; ++s) parts.push_back(s);
    return parts;
}

std::string untouchedChanges(const MapStore& before, const MapStore& after,
                             const std::vector<int32_t>& cut, int32_t removed) {
    std::ostringstream out;
    std::vector<uint8_t> isCut(size_t(before.sectorCount), 0);
    for (const int32_t s : cut) isCut[size_t(s)] = 1;
    const auto to = [&](int32_t s) { return s > removed ? s - 1 : s; };
    const auto went = [&](int32_t s) { return s == removed || isCut[size_t(s)] != 0; };
    // Each wall of a sector that stays as the run of pieces it became, in the same order: the
    // first piece's place in the sector's block, and one past the last wall's.
    std::vector<std::vector<int32_t>> pieces(size_t(before.sectorCount));
    // First pass: each old wall must match a run of new walls that starts at its start, passes
    // only through points strictly inside it, and ends at its end. For (0,0)-(10,0) becoming
    // (0,0)-(4,0) and (4,0)-(10,0), the run is pieces 0 and 1.
    for (int32_t s = 0; s < before.sectorCount; ++s) {
        if (went(s)) continue;
        const int32_t t = to(s);
        if (t >= after.sectorCount) {
            out << "sector " << s << " gone; ";
            continue;
        }
        const int32_t pa = before.sectors[s].wallptr, na = before.sectors[s].wallnum;
        const int32_t pb = after.sectors[t].wallptr, nb = after.sectors[t].wallnum;
        std::vector<int32_t> first;
        int32_t j = 0;
        for (int32_t k = 0; k < na; ++k) {
            const IntPoint from = startOf(before, pa + k), end = endOf(before, pa + k);
            if (j >= nb || !(startOf(after, pb + j) == from)) break;
            first.push_back(j);
            while (j < nb && !(endOf(after, pb + j) == end) &&
                   strictlyOn(from, end, endOf(after, pb + j)))
                ++j;
            if (j >= nb || !(endOf(after, pb + j) == end)) break;
            ++j;
        }
        // Every old wall must have matched, and no new walls may be left over.
        if (int32_t(first.size()) != na || j != nb) {
            out << "sector " << s << " lost its walls' shape at wall " << first.size() << "; ";
            continue;
        }
        // The closing entry nb lets first[k+1]-first[k] give each wall's piece count.
        first.push_back(nb);
        pieces[size_t(s)] = std::move(first);
    }
    for (int32_t s = 0; s < before.sectorCount; ++s) {
        if (went(s) || pieces[size_t(s)].empty()) continue;
        const int32_t t = to(s);
        SectorRecord a = before.sectors[s], b = after.sectors[t];
        const int32_t pa = a.wallptr, pb = b.wallptr, na = a.wallnum;
        // The block position and size are zeroed so the comparison leaves out where the walls lie.
        a.wallptr = b.wallptr = a.wallnum = b.wallnum = 0;
        if (!sameBytes(a, b) || before.sectorSelected[s] != after.sectorSelected[t] ||
            before.sectorIgnored[s] != after.sectorIgnored[t]) {
            out << "sector " << s << " changed; ";
            continue;
        }
        const std::vector<int32_t>& first = pieces[size_t(s)];
        for (int32_t k = 0; k < na; ++k) {
            const int32_t wa = pa + k, count = first[size_t(k) + 1] - first[size_t(k)];
            const WallRecord& was = before.walls[wa];
            const double whole = lengthOf(startOf(before, wa), endOf(before, wa));
            // The loops close as they did.
            const int32_t next = was.point2 - pa;
            // The wall's last piece must lead to the first piece of the wall the old one led to,
            // so loops close in the same order.
            const int32_t lastPiece = pb + first[size_t(k) + 1] - 1;
            if (next < 0 || next >= na || after.walls[lastPiece].point2 - pb != first[size_t(next)])
                out << "wall " << k << " of sector " << s << " leads elsewhere; ";
            bool anyLinked = false;
            for (int32_t p = first[size_t(k)]; p < first[size_t(k) + 1]; ++p) {
                const int32_t wb = pb + p;
                anyLinked = anyLinked || after.walls[wb].nextwall >= 0;
                const WallRecord& r = after.walls[wb];
                // An unsplit wall must keep its repeat exactly. Selection flags are compared on
                // the first piece only.
                bool same = sameBytes(lookOf(was, count == 1), lookOf(r, count == 1)) &&
                            before.wallIgnored[wa] == after.wallIgnored[wb];
                if (p == first[size_t(k)])
                    same = same && before.wallSelected[wa] == after.wallSelected[wb] &&
                           before.vertexSelected[wa] == after.vertexSelected[wb];
                // A piece's repeat must be at least 1 and within 1 of its share by length: xrepeat
                // 8 on a wall 1000 long gives 2 to a piece 250 long.
                if (count > 1 && was.xrepeat > 0) {
                    const double share =
                        was.xrepeat * lengthOf(startOf(after, wb), endOf(after, wb)) / whole;
                    same = same && r.xrepeat >= 1 && std::fabs(r.xrepeat - share) <= 1.0;
                }
                // The link: to the same wall of the same sector where that stays, else to a
                // part's wall along the same two points, or none.
                const int32_t ta = was.nextwall, ns = was.nextsector, tb = r.nextwall;
                bool linked = true;
                // A wall with no valid link before must have none after.
                if (ta < 0 || ns < 0 || ns >= before.sectorCount) {
                    linked = tb < 0;
                } else if (!went(ns)) {
                    // A twin that stays allows the link only on an unsplit wall, to the first
                    // piece of the same twin wall; the bound on off keeps it off the closing
                    // entry.
                    const int32_t off = ta - before.sectors[ns].wallptr;
                    const std::vector<int32_t>& theirs = pieces[size_t(ns)];
                    linked = count == 1 && r.nextsector == to(ns) && off >= 0 &&
                             off + 1 < int32_t(theirs.size()) &&
                             tb - after.sectors[to(ns)].wallptr == theirs[size_t(off)];
                } else if (tb >= 0) {
                    // A twin that went allows no link, or a link to a wall running back over the
                    // same two points.
                    linked = startOf(after, tb) == endOf(after, wb) &&
                             endOf(after, tb) == startOf(after, wb);
                }
                if (!same || !linked)
                    out << "wall " << k << (count > 1 ? " (split)" : "") << " of sector " << s
                        << (linked ? "" : " (link)") << "; ";
            }
            // A split wall must have at least one linked piece.
            if (count > 1 && !anyLinked)
                out << "wall " << k << " of sector " << s << " split with no piece linked; ";
        }
    }
    // Sprites are paired by number; sprites standing in a removed or cut sector, or in no valid
    // sector, are skipped.
    for (int32_t k = 0; k < before.spriteCount; ++k) {
        SpriteRecord a = before.sprites[k], b = after.sprites[k];
        if (a.sectnum < 0 || a.sectnum >= before.sectorCount || went(a.sectnum)) continue;
        if (b.sectnum != to(a.sectnum)) out << "sprite " << k << " moved to another sector; ";
        a.sectnum = b.sectnum = 0;
        if (!sameBytes(a, b)) out << "sprite " << k << " changed; ";
    }
    return out.str();
}

std::string keptWallChanges(const MapStore& before, const MapStore& after,
                            const std::vector<int32_t>& cut, const std::vector<int32_t>& parts) {
    std::ostringstream out;
    // For each wall of a part, every wall of a cut sector with the same two ends the same way
    // round is tried. The wall is reported only when some match exists and none keeps every field;
    // walls with no match are passed over.
    for (const int32_t p : parts) {
        if (p < 0 || p >= after.sectorCount) continue;
        for (int32_t w = after.sectors[p].wallptr;
             w < after.sectors[p].wallptr + after.sectors[p].wallnum; ++w) {
            const IntPoint from = startOf(after, w), end = endOf(after, w);
            bool found = false, kept = false;
            for (const int32_t s : cut)
                for (int32_t v = before.sectors[s].wallptr;
                     v < before.sectors[s].wallptr + before.sectors[s].wallnum; ++v)
                    if (startOf(before, v) == from && endOf(before, v) == end) {
                        found = true;
                        kept = kept || sameBytes(lookOf(before.walls[v], true),
                                                 lookOf(after.walls[w], true));
                    }
            if (found && !kept)
                out << "wall (" << from.x << "," << from.y << ")-(" << end.x << "," << end.y
                    << ") of part " << p << "; ";
        }
    }
    return out.str();
}

std::string groundLost(const MapStore& before, const MapStore& after,
                       const std::vector<int32_t>& watched, int32_t step) {
    // The watched sectors' box, and each sector's box after, so that a point is tried against
    // the few sectors around it.
    struct Box {
        int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        void take(const WallRecord& w) {
            minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
        }
        bool holds(int32_t x, int32_t y) const {
            return x >= minX && x <= maxX && y >= minY && y <= maxY;
        }
    };
    const auto boxOf = [](const MapStore& map, int32_t s) {
        Box b;
        for (int32_t w = map.sectors[s].wallptr;
             w < map.sectors[s].wallptr + map.sectors[s].wallnum; ++w)
            b.take(map.walls[w]);
        return b;
    };
    // With no watched sectors the box stays inverted, so no point is sampled and nothing is
    // reported.
    Box area;
    for (const int32_t s : watched) {
        const Box b = boxOf(before, s);
        area.minX = std::min(area.minX, b.minX), area.maxX = std::max(area.maxX, b.maxX);
        area.minY = std::min(area.minY, b.minY), area.maxY = std::max(area.maxY, b.maxY);
    }
    std::vector<Box> boxes;
    for (int32_t s = 0; s < after.sectorCount; ++s) boxes.push_back(boxOf(after, s));
    std::ostringstream out;
    int32_t lost = 0;
    // Samples lie at the centres of step-sized cells, so step 64 from x=0 tries 32, 96, and so on.
    // The counters are int64 so stepping past a box edge near INT32_MAX cannot overflow.
    for (int64_t x = int64_t(area.minX) + step / 2; x < area.maxX; x += step)
        for (int64_t y = int64_t(area.minY) + step / 2; y < area.maxY; y += step) {
            bool was = false, is = false;
            for (const int32_t s : watched)
                was = was || pointInSectorOrOnEdge(before, int32_t(x), int32_t(y), s) != 0;
            if (!was) continue;
            // The box test cuts the point-in-sector tests down to the few sectors whose box holds
            // the point.
            for (int32_t s = 0; s < after.sectorCount && !is; ++s)
                is = boxes[size_t(s)].holds(int32_t(x), int32_t(y)) &&
                     pointInSectorOrOnEdge(after, int32_t(x), int32_t(y), s) != 0;
            // Rounding the crossings to whole points may open a gap of less than a unit
            // along a wall.
            for (int32_t w = 0; w < after.wallCount && !is; ++w)
                is = gapToWall(after, w, int32_t(x), int32_t(y)) < 1.5;
            // Only the first three lost points are written out.
            if (!is && lost++ < 3) out << "(" << x << "," << y << ") in no sector; ";
        }
    return out.str();
}

}  // namespace korvel::test
