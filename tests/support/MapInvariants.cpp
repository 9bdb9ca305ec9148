/*
 * Checks a MapStore against its structural rules and compares maps, turning each finding into one
 * readable line. checkMapInvariants returns early when a count is out of bounds, because every
 * later check indexes the fixed arrays by those counts. The wall ring, wall-sector and link checks
 * run only when the sector wall ranges tile the wall array, since they index walls through wallptr
 * and wallnum. tagObjects and checkTablesFollowObjects work as a pair: the first writes base plus
 * index into each lotag, the second uses those tags to match objects across an operation. The
 * difference functions list the counts and named tables that differ, found through
 * forEachObjectTable and a byte comparison of whole arrays.
 */
#include "support/MapInvariants.h"

#include <cstring>
#include <sstream>
#include <type_traits>
#include <vector>

#include "map/GeometryQueries.h"
#include "map/MapCheck.h"

namespace korvel::test {

namespace {

// Collects violations in the order the checks find them; the caller takes the lines as they stand.
struct Report {
    std::vector<std::string> lines;
    template <typename... T>
    void add(const T&... parts) {
        // One call makes one line from all its parts streamed in order, so add("wall ", 3, " bad")
        // gives "wall 3 bad".
        std::ostringstream out;
        (out << ... << parts);
        lines.push_back(out.str());
    }
};

// Bounds test against the current wallCount, used before indexing walls through a value read from
// a record.
bool isWallOf(const MapStore& map, int32_t w) {
    return w >= 0 && w < map.wallCount;
}

// Each count must lie in 0..max, which is what lets the later checks index the fixed-size arrays.
void checkCounts(const MapStore& map, Report& r) {
    if (map.sectorCount < 0 || map.sectorCount > kMaxSectors)
        r.add("sectorCount ", map.sectorCount);
    if (map.wallCount < 0 || map.wallCount > kMaxWalls) r.add("wallCount ", map.wallCount);
    if (map.spriteCount < 0 || map.spriteCount > kMaxSprites)
        r.add("spriteCount ", map.spriteCount);
}

// Returns false when the ranges are too broken for the ring and link checks to make sense.
bool checkRanges(const MapStore& map, Report& r) {
    // Where the next sector's walls must begin. The sectors' ranges must cover walls
    // 0..wallCount-1 in order with no gap or overlap: if sector 0 has wallptr 0 and wallnum 4,
    // sector 1 must have wallptr 4.
    int32_t expected = 0;
    bool ok = true;
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        const SectorRecord& sec = map.sectors[s];
        if (sec.wallptr != expected) {
            r.add("sector ", s, ": wallptr ", sec.wallptr, ", its walls should start at ",
                  expected);
            ok = false;
        }
        if (sec.wallnum < 1) {
            r.add("sector ", s, ": wallnum ", sec.wallnum);
            ok = false;
        }
        // Continues from the sector's own wallptr rather than from expected, so one misplaced
        // sector is reported once and does not push every later sector out of place. A wallnum
        // below 1 adds nothing, so expected never moves back.
        expected = sec.wallptr + (sec.wallnum > 0 ? sec.wallnum : 0);
    }
    // With no sectors, expected stays 0, so wallCount must also be 0.
    if (expected != map.wallCount) {
        r.add("the sectors' walls end at ", expected, " but wallCount is ", map.wallCount);
        ok = false;
    }
    return ok;
}

// A sector's walls form one or more loops laid out one after another: inside a loop each wall's
// point2 is the next index, and the loop's last wall points back to where the loop began. Walls
// 10..13 with point2 values 11, 12, 13, 10 make one closed loop.
void checkRings(const MapStore& map, Report& r) {
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        const int32_t first = map.sectors[s].wallptr;
        const int32_t end = first + map.sectors[s].wallnum;
        int32_t loopStart = first;
        for (int32_t w = first; w < end; ++w) {
            const int32_t p = map.walls[w].point2;
            // The w + 1 < end test stops the sector's last wall from continuing into the next
            // sector's first wall.
            if (p == w + 1 && w + 1 < end) continue;
            if (p != loopStart)
                r.add("sector ", s, ": wall ", w, " has point2 ", p, ", expected ", w + 1,
                      " or the loop start ", loopStart);
            else if (w == loopStart)
                r.add("sector ", s, ": wall ", w, " is a loop of its own");
            // Once a wall has closed its loop, or broke it, the next wall starts a new loop.
            loopStart = w + 1;
        }
    }
}

// Every wall inside a sector's range must record that sector in wallSector.
void checkWallSectors(const MapStore& map, Report& r) {
    for (int32_t s = 0; s < map.sectorCount; ++s)
        for (int32_t w = map.sectors[s].wallptr;
             w < map.sectors[s].wallptr + map.sectors[s].wallnum; ++w)
            if (isWallOf(map, w) && map.wallSector[w] != s)
                r.add("wallSector[", w, "] is ", map.wallSector[w], ", its sector is ", s);
}

// A wall with no twin must also have nextsector -1. A wall with a twin needs that twin to be a
// different existing wall that points back, lies in the sector named by nextsector, and runs the
// other way between the same two points.
void checkLinks(const MapStore& map, Report& r) {
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const WallRecord& a = map.walls[w];
        if (a.nextwall == -1) {
            if (a.nextsector != -1)
                r.add("wall ", w, ": nextsector ", a.nextsector, " without nextwall");
            continue;
        }
        const int32_t t = a.nextwall;
        if (!isWallOf(map, t) || t == w) {
            r.add("wall ", w, ": nextwall ", t, " names no other wall");
            continue;
        }
        const WallRecord& b = map.walls[t];
        if (b.nextwall != w) r.add("wall ", w, " -> ", t, " but wall ", t, " -> ", b.nextwall);
        if (a.nextsector != map.wallSector[t])
            r.add("wall ", w, ": nextsector ", a.nextsector, ", its twin ", t, " is in sector ",
                  map.wallSector[t]);
        // A point2 outside the wall range is left to the ring check, so here it only skips the
        // end-point comparison.
        if (!isWallOf(map, a.point2) || !isWallOf(map, b.point2)) continue;
        const WallRecord& aEnd = map.walls[a.point2];
        const WallRecord& bEnd = map.walls[b.point2];
        // For example, wall a from (0,0) to (64,0) has its twin b from (64,0) to (0,0): a starts
        // where b ends, and a ends where b starts.
        if (a.x != bEnd.x || a.y != bEnd.y || aEnd.x != b.x || aEnd.y != b.y)
            r.add("wall ", w, " and its twin ", t, " do not run between the same points");
    }
}

void checkSprites(const MapStore& map, Report& r) {
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        const int32_t s = map.sprites[k].sectnum;
        // A sectnum of -1 passes; any other value must name an existing sector.
        if (s < -1 || s >= map.sectorCount) r.add("sprite ", k, ": sectnum ", s);
    }
}

// The number of flags set below count must equal the stored selection count, and every entry from
// count to the array's end must be zero. Flags must hold uint8_t entries, because data() is read
// as uint8_t*, and be no longer than the zero buffer of kMaxWalls.
template <typename Flags>
void checkFlags(const char* name, const Flags& flags, int32_t count, int32_t selected, Report& r) {
    int32_t set = 0;
    for (int32_t i = 0; i < count; ++i)
        if (flags[i]) ++set;
    if (set != selected) r.add(name, ": ", set, " flags set, the count says ", selected);
    static const uint8_t zeros[kMaxWalls] = {};
    const uint8_t* above = flags.data() + count;
    const size_t rest = size_t(Flags::size() - count);
    // memcmp only tells whether any entry above the count is set. The loop then finds the first
    // such entry for the message, and only that one is reported.
    if (std::memcmp(above, zeros, rest) != 0)
        for (size_t i = 0; i < rest; ++i)
            if (above[i]) {
                r.add(name, "[", count + int32_t(i), "] set above the count ", count);
                break;
            }
}

template <typename A>
bool sameArray(const A& a, const A& b) {
    // Compares every byte of the whole array, the entries above the count included, so a stale
    // entry past the count counts as a difference.
    return std::memcmp(a.data(), b.data(), size_t(A::size()) * sizeof(a[0])) == 0;
}

}  // namespace

std::vector<std::string> checkMapInvariants(const MapStore& map) {
    Report r;
    checkCounts(map, r);
    // A bad count returns only the count lines, since the other checks would index out of bounds.
    if (!r.lines.empty()) return r.lines;
    if (checkRanges(map, r)) {
        checkRings(map, r);
        checkWallSectors(map, r);
        checkLinks(map, r);
    }
    checkSprites(map, r);
    checkFlags("sectorSelected", map.sectorSelected, map.sectorCount, map.selectedSectorCount, r);
    checkFlags("wallSelected", map.wallSelected, map.wallCount, map.selectedWallCount, r);
    checkFlags("vertexSelected", map.vertexSelected, map.wallCount, map.selectedVertexCount, r);
    checkFlags("spriteSelected", map.spriteSelected, map.spriteCount, map.selectedSpriteCount, r);
    return r.lines;
}

namespace {

// records points to a member of the table base Kind within MapStore. The tag is base + i cut to
// int16_t, which is why the header limits counts to below 30000 - base.
template <typename Kind, typename Records>
void tagKind(MapStore& map, Records Kind::*records, int32_t count, int32_t base) {
    for (int32_t i = 0; i < count; ++i) (map.*records)[i].lotag = int16_t(base + i);
}

template <typename Kind, typename Records>
void checkKindFollows(const char* kind, Records Kind::*records, int32_t beforeCount,
                      int32_t afterCount, const MapStore& before, const MapStore& after,
                      int32_t base, bool selectionCleared, Report& r) {
    // Turns an after-object's lotag back into the index it had before; new objects give a value
    // outside 0..beforeCount-1.
    auto tagAt = [&](int32_t i) { return int32_t((after.*records)[i].lotag) - base; };
    // Counts how many after-objects carry each old index, so that copies, which share a tag, can
    // be told apart.
    std::vector<int32_t> uses(size_t(beforeCount), 0);
    for (int32_t i = 0; i < afterCount; ++i)
        if (tagAt(i) >= 0 && tagAt(i) < beforeCount) ++uses[size_t(tagAt(i))];
    for (int32_t i = 0; i < afterCount; ++i) {
        const int32_t was = tagAt(i);
        // Skips new objects and copies, because neither has a single source to compare against. If
        // sector 2 is the only one tagged base + 2 and now sits at index 1, its flags at 1 must
        // equal the before flags at 2.
        if (was < 0 || was >= beforeCount || uses[size_t(was)] != 1) continue;
        forEachTable<Kind>([&](auto table, TableRole role, const char* name) {
            using Entry = std::remove_cvref_t<decltype((after.*table)[0])>;
            if constexpr (std::is_integral_v<Entry>) {
                // Only integral tables with the Flags role are compared; records and the other
                // roles are left alone here.
                if (role != TableRole::Flags) return;
                const int32_t now = (after.*table)[i], then = (before.*table)[was];
                // With selectionCleared, a flag that became 0 also passes.
                if (now == then || (selectionCleared && now == 0)) return;
                r.add(name, "[", i, "] is ", now, ", but the ", kind, " came from ", was, " with ",
                      then);
            }
        });
    }
}

}  // namespace

void tagObjects(MapStore& map, int32_t base) {
    tagKind(map, &SectorTables::sectors, map.sectorCount, base);
    tagKind(map, &WallTables::walls, map.wallCount, base);
    tagKind(map, &SpriteTables::sprites, map.spriteCount, base);
}

std::vector<std::string> checkTablesFollowObjects(const MapStore& before, const MapStore& after,
                                                  int32_t base, bool selectionCleared) {
    Report r;
    checkKindFollows("sector", &SectorTables::sectors, before.sectorCount, after.sectorCount,
                     before, after, base, selectionCleared, r);
    checkKindFollows("wall", &WallTables::walls, before.wallCount, after.wallCount, before, after,
                     base, selectionCleared, r);
    checkKindFollows("sprite", &SpriteTables::sprites, before.spriteCount, after.spriteCount,
                     before, after, base, selectionCleared, r);
    return r.lines;
}

std::string structuralCheckErrors(const MapStore& map) {
    class Sink : public CheckSink {
    public:
        bool add(const CheckFinding& f) override {
            // Only findings of the Structural kind reach the result, and code 32 is dropped.
            if ((f.kind & CheckKind::Structural) != 0 && f.code != 32)
                found += "(" + std::to_string(f.object) + "," + std::to_string(f.code) + ")";
            return true;
        }
        std::string found;
    } sink;
    // The same size table serves as both widths and heights, one 8 entry for each tile.
    const std::vector<int16_t> sizes(kTileCount, 8);
    SilentMapEvents events;
    checkMap(map, {sizes, sizes}, 0, events, sink);
    return sink.found;
}

std::string spritesOutsideTheirSectors(const MapStore& map) {
    std::string out;
    for (int32_t k = 0; k < map.spriteCount; ++k) {
        const SpriteRecord& sp = map.sprites[k];
        // A sprite is kept out of the list only when its sectnum names a sector and the exact test
        // returns nonzero, so a sectnum of -1 is always listed.
        if (isSector(map, sp.sectnum) && pointInSectorExactly(map, sp.x, sp.y, sp.sectnum) != 0)
            continue;
        out += std::to_string(k) + " at (" + std::to_string(sp.x) + ", " + std::to_string(sp.y) +
               ") outside " + std::to_string(sp.sectnum) + "; ";
    }
    return out;
}

std::string describeViolations(const std::vector<std::string>& violations) {
    std::string out;
    // Lists at most the first 20 lines and then how many are left: 25 violations give 20 lines and
    // "... 5 more".
    for (size_t i = 0; i < violations.size() && i < 20; ++i) out += violations[i] + "\n";
    if (violations.size() > 20) out += "... " + std::to_string(violations.size() - 20) + " more\n";
    return out;
}

namespace {

// The names of the tables of the given roles that differ between a and b, whole arrays compared.
template <typename... Roles>
std::string tablesDiffering(const MapContent& a, const MapContent& b, Roles... roles) {
    std::string d;
    forEachObjectTable([&](auto table, TableRole role, const char* name) {
        // The fold is true when the table's role is any of the given roles.
        if (((role == roles) || ...) && !sameArray(a.*table, b.*table))
            d += std::string(name) + " ";
    });
    return d;
}

std::string countsDiffering(const MapContent& a, const MapContent& b) {
    std::string d;
    if (a.sectorCount != b.sectorCount) d += "sectorCount ";
    if (a.wallCount != b.wallCount) d += "wallCount ";
    if (a.spriteCount != b.spriteCount) d += "spriteCount ";
    return d;
}

}  // namespace

std::string recordDifference(const MapStore& a, const MapStore& b) {
    // Counts plus the Records tables only.
    return countsDiffering(a, b) + tablesDiffering(a, b, TableRole::Records);
}

std::string snapshotDifference(const MapStore& a, const MapStore& b) {
    std::string d =
        countsDiffering(a, b) + tablesDiffering(a, b, TableRole::Records, TableRole::Flags);
    // Any single selection count that differs adds one shared word.
    if (a.selectedSectorCount != b.selectedSectorCount ||
        a.selectedWallCount != b.selectedWallCount ||
        a.selectedSpriteCount != b.selectedSpriteCount ||
        a.selectedVertexCount != b.selectedVertexCount ||
        a.selectedLoopCount != b.selectedLoopCount)
        d += "selection counts ";
    if (a.mapModified != b.mapModified) d += "mapModified ";
    return d;
}

std::string contentDifference(const MapContent& a, const MapContent& b) {
    std::string d = tablesDiffering(a, b, TableRole::Records, TableRole::Flags, TableRole::Working,
                                    TableRole::MoveMarks, TableRole::Derived);
    // The scalar part of the store is compared through MapScalars' own operator==.
    if (!(static_cast<const MapScalars&>(a) == static_cast<const MapScalars&>(b)))
        d += "single values ";
    return d;
}

}  // namespace korvel::test
