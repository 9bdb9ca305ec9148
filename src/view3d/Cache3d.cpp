#include "view3d/Cache3d.h"

#include <algorithm>
#include <cmath>

#include "base/Mainm.h"
#include "geometry/CompletionFeed.h"
#include "geometry/SectorSplit.h"
#include "geometry/WallLinks.h"
#include "geometry/WallRemoval.h"
#include "map/GeometryQueries.h"
#include "map/WallTables.h"

namespace korvel {

Scene3d::Scene3d()
    : surfaceTriangles(kSceneCapacity3d),
      renderTriangles(kSceneCapacity3d),
      renderTriangleDepth(kSceneCapacity3d),
      projectedList3d(kSceneCapacity3d),
      translucentEntries3d(kSceneCapacity3d),
      shadedPairs3d(kShadedPairs3d),
      entryBounds3d(kEntryBlocks3d),
      entryRuns3d(size_t(kEntryBlocks3d) * kEntryBlock3d),
      entryBoundsStale3d(kEntryBlocks3d, 1),
      wallFirstObject3d(kMaxWalls, -1),
      wallObjectSlots3d(kMaxWalls, 0),
      spriteSlots3d(kMaxSprites),
      faceSpriteEntry3d(kMaxSprites, -1),
      sectorSpriteFirst3d(size_t(kMaxSectors) + 1, 0),
      sectorSpriteList3d(kMaxSprites),
      spriteListedSector3d(kMaxSprites, -1),
      planeSlots3d(kMaxSectors),
      planeEars3d(kMaxSectors),
      planeLine3d(kMaxSectors),
      sectorObjectCount3d(kMaxSectors),
      sectorSkipLevel3d(kMaxSectors),
      sectorFrameStatus3d(kMaxSectors),
      selected3d(kObjectCodes3d),
      depthBuffer3d(kCellCount3d, kDepthCleared3d),
      pickBuffer3d(kCellCount3d, -1),
      pickObjectBuffer3d(kCellCount3d, -1),
      frame3dLong(size_t(kImageWidth3d) * kImageHeight3d) {}

namespace {

void blank(Scene3d& sc, int32_t i) {
    sc.surfaceTriangles[i] = SurfaceTriangle{};
    entriesChanged3d(sc, i, 1);
}

// Appends to the static part; false when the cache is full.
bool append(Scene3d& sc, const SurfaceTriangle& t) {
    if (sc.surfaceTriangleCount >= kSceneCapacity3d) {
        sc.cacheFull = true;
        return false;
    }
    entriesChanged3d(sc, sc.surfaceTriangleCount, 1);
    sc.surfaceTriangles[sc.surfaceTriangleCount++] = t;
    return true;
}

// Writes an object's new entries over its reserved slots, blanking what is left over; when they
// need more room, the old slots go blank and the entries move behind the static part (the face
// sprites of the frame are dropped, the next frame rebuilds them).
template <typename T>
bool rewrite(Scene3d& sc, SlotRange3d& slots, const T* tris, int32_t n) {
    if (n <= slots.count && slots.first >= 0) {
        entriesChanged3d(sc, slots.first, slots.count);
        for (int32_t k = 0; k < slots.count; ++k) {
            SurfaceTriangle& dst = sc.surfaceTriangles[slots.first + k];
            if (k < n)
                dst = tris[k];
            else
                dst = SurfaceTriangle{};
        }
        return true;
    }
    for (int32_t k = 0; k < slots.count; ++k) blank(sc, slots.first + k);
    const int32_t at = sc.surfaceTriangleCountBeforeSprites;
    if (at + n > kSceneCapacity3d) {
        sc.cacheFull = true;
        return false;
    }
    for (int32_t k = 0; k < n; ++k) sc.surfaceTriangles[at + k] = tris[k];
    entriesChanged3d(sc, at, n);
    slots = SlotRange3d{at, n};
    sc.surfaceTriangleCountBeforeSprites = at + n;
    sc.surfaceTriangleCount = at + n;
    return true;
}

bool spriteTakesPart(const MapStore& map, int32_t k) {
    return map.spriteIgnored[k] == 0 && !(map.sprites[k].cstat & kSpriteInvisible);
}

bool lineOfSector(const MapStore& map, int32_t s, std::array<int32_t, 4>& line) {
    const SectorRecord& sec = map.sectors[s];
    if (!isWall(map, sec.wallptr)) return false;
    const WallRecord& a = map.walls[sec.wallptr];
    if (!isWall(map, a.point2)) return false;
    const WallRecord& b = map.walls[a.point2];
    line = {a.x, a.y, b.x, b.y};
    return true;
}

// The floor and ceiling entries of a sector's ears, counted ones only.
int32_t planeEntries(const SurfaceSource& src, int32_t s, const std::array<int32_t, 4>& line,
                     const PlaneTriangle3d* ears, int32_t count,
                     std::vector<SurfaceTriangle>& out) {
    out.clear();
    for (int32_t e = 0; e < count; ++e) {
        SurfaceTriangle f, c;
        planeEarTriangles3d(src, s, line, ears[e], f, c);
        if (f.tileWidth >= 1 && f.tileHeight >= 1) out.push_back(f);
        if (c.tileWidth >= 1 && c.tileHeight >= 1) out.push_back(c);
    }
    return int32_t(out.size());
}

// --- Cutting floors and ceilings ---

constexpr double kOnLine3d = 1e-10;

// What became of a sector's floor: cut to the end, given up, or gone with its walls of no length
// before anything was left to cut.
enum class SectorCut3d { Completed, GivenUp, Vanished };

// A sector's floor cut the way the editor cuts sectors, in a map of its own that holds the
// sector alone with its walls one-sided: holes are joined to the outer loop by two-point cuts the
// sector split allows, then corners are cut off the single loop as ears, each cut only where the
// split would allow it. The user's map is only read.
class SectorCutter {
public:
    // The working map starts empty and known to be so, so that what the editing primitives
    // save and restore follows the size of the sector in it, not the capacity.
    SectorCutter() : work_(std::make_unique<MapStore>()), feed_(*work_, events_) {
        clearMapRecords(*work_);
    }

    SectorCut3d cut(const MapStore& map, int32_t s, std::array<int32_t, 4>& line,
                    std::vector<PlaneTriangle3d>& out);

private:
    enum class Step { Again, Vanished, GivenUp, Completed, Next };

    bool load(const MapStore& map, int32_t s);
    void clear();
    bool present() const { return work_->sectorCount == 1; }
    int32_t firstWall() const { return work_->sectors[0].wallptr; }
    int32_t wallsOf() const { return work_->sectors[0].wallnum; }
    bool oneLoop() const {
        const MapStore& w = *work_;
        return w.walls[firstWall() + wallsOf() - 1].point2 == firstWall();
    }
    IntPoint at(int32_t wall) const { return wallStart(*work_, wall); }
    // Charges work to the sector; false once a damaged sector has had more than any drawable
    // one needs, so that preparing the view always ends.
    bool spend(int64_t work) { return (budget_ -= work) >= 0; }
    // Removes the walls of no length; false when the sector went with them.
    bool dropZeroWalls();
    Step joinLoops();
    Step cutEar(const MapStore& map, int32_t s, const std::array<int32_t, 4>& line,
                std::vector<PlaneTriangle3d>& out);
    SplitState allowed(int32_t a, int32_t b, bool eitherSide, bool skipEdgeTest) {
        const IntPoint pb = at(b), pa = at(a);
        pathX_ = {pb.x, pa.x};
        pathY_ = {pb.y, pa.y};
        return allowSectorSplit(*work_, SplitPath{pathX_.data(), pathY_.data(), 1}, a, b,
                                eitherSide, skipEdgeTest);
    }

    std::unique_ptr<MapStore> work_;
    SilentMapEvents events_;
    CompletionFeed feed_;
    std::array<int32_t, 2> pathX_{}, pathY_{};
    std::vector<int32_t> loopId_;
    int64_t budget_ = 0;
};

void SectorCutter::clear() {
    MapStore& w = *work_;
    clearWallEntries(w, 0, w.wallCount);
    clearSectorEntries(w, 0, w.sectorCount);
    w.wallCount = w.sectorCount = 0;
}

bool SectorCutter::load(const MapStore& map, int32_t s) {
    clear();
    const SectorRecord& sec = map.sectors[s];
    const int32_t first = sec.wallptr, n = sec.wallnum;
    // Walls outside the arrays, or rings that leave the sector or merge, are not cut.
    if (first < 0 || n < 3 || int64_t(first) + n > storedWalls(map)) return false;
    std::vector<uint8_t> entered(size_t(n), 0);
    MapStore& w = *work_;
    for (int32_t i = 0; i < n; ++i) {
        WallRecord r = map.walls[first + i];
        const int32_t next = r.point2 - first;
        if (next < 0 || next >= n || entered[size_t(next)]++) return false;
        r.point2 = int16_t(next);
        r.nextwall = r.nextsector = -1;
        w.walls[i] = r;
    }
    SectorRecord copy = sec;
    copy.wallptr = 0;
    w.sectors[0] = copy;
    w.wallCount = n;
    w.sectorCount = 1;
    noteRecordExtent(w);
    updateWallSectnums(w);
    return true;
}

bool SectorCutter::dropZeroWalls() {
    const int32_t first = firstWall(), end = first + wallsOf();
    spend(int64_t(wallsOf()));
    for (int32_t w = first; w < end; ++w) {
        checkZeroWall(*work_, events_, w);
        if (!present()) return false;
    }
    return true;
}

// One cut that joins a hole to the loop of another wall, the first pair the split allows.
SectorCutter::Step SectorCutter::joinLoops() {
    if (!dropZeroWalls()) return Step::Vanished;
    if (oneLoop()) return Step::Next;
    const MapStore& w = *work_;
    const int32_t first = firstWall(), n = wallsOf();
    // The rings are whole and disjoint (checked when loaded and kept so by every cut), so walking
    // from b meets a exactly when the two share a loop.
    loopId_.assign(size_t(n), -1);
    for (int32_t i = 0; i < n; ++i) {
        if (loopId_[size_t(i)] >= 0) continue;
        for (int32_t j = i; loopId_[size_t(j)] < 0; j = w.walls[first + j].point2 - first)
            loopId_[size_t(j)] = i;
    }
    for (int32_t a = first; a < first + n; ++a)
        for (int32_t b = first; b < first + n; ++b) {
            if (loopId_[size_t(a - first)] == loopId_[size_t(b - first)] || at(a) == at(b))
                continue;
            if (!spend(n)) return Step::GivenUp;
            if (allowed(b, a, true, false) == SplitState::Refused) continue;
            if (splitSector(*work_, events_, feed_, SplitPath{pathX_.data(), pathY_.data(), 1}, b,
                            a))
                return present() ? Step::Again : Step::Vanished;
        }
    return Step::Next;
}

// Cuts one corner off the single loop: an ear, or a corner on the line of its neighbours.
SectorCutter::Step SectorCutter::cutEar(const MapStore& map, int32_t s,
                                        const std::array<int32_t, 4>& line,
                                        std::vector<PlaneTriangle3d>& out) {
    if (!oneLoop() || wallsOf() < 3) return Step::GivenUp;
    if (!dropZeroWalls()) return Step::Vanished;
    const MapStore& w = *work_;
    const int32_t first = firstWall(), n = wallsOf();
    for (int32_t a = first; a < first + n; ++a) {
        const int32_t b = w.walls[a].point2, c = w.walls[b].point2;
        const IntPoint A = at(a), B = at(b), C = at(c);
        const double d = A == C ? 0 : signedDistToLine(A.x, A.y, C.x, C.y, B.x, B.y);
        bool ear = false;
        if (std::fabs(d) >= kOnLine3d) {
            if (d > 0) continue;
            if (!spend(2 * int64_t(n))) return Step::GivenUp;
            // No other corner strictly inside the triangle, and a cut the split allows.
            bool clear = true;
            for (int32_t j = first; j < first + n && clear; ++j) {
                if (j == a) continue;
                const IntPoint J = at(j);
                clear = !(signedDistToLine(A.x, A.y, B.x, B.y, J.x, J.y) > 0 &&
                          signedDistToLine(B.x, B.y, C.x, C.y, J.x, J.y) > 0 &&
                          signedDistToLine(C.x, C.y, A.x, A.y, J.x, J.y) > 0);
            }
            if (!clear || (n != 3 && allowed(a, c, false, true) != SplitState::SplitsSector))
                continue;
            ear = true;
        }
        if (ear) {
            const auto zAt = [&](const IntPoint& p, bool floor) {
                return double(
                    floor
                        ? floorZAtWithLine(map, p.x, p.y, s, line[0], line[1], line[2], line[3])
                        : ceilingZAtWithLine(map, p.x, p.y, s, line[0], line[1], line[2], line[3]));
            };
            PlaneTriangle3d tri;
            const IntPoint corners[3] = {C, A, B};
            for (int k = 0; k < 3; ++k) {
                tri.x[k] = corners[k].x;
                tri.y[k] = corners[k].y;
                tri.floorZ[k] = zAt(corners[k], true);
                tri.ceilingZ[k] = zAt(corners[k], false);
            }
            out.push_back(tri);
        }
        spend(n);
        deleteWallSng(*work_, events_, b);
        return present() ? Step::Again : Step::Completed;
    }
    return Step::GivenUp;
}

SectorCut3d SectorCutter::cut(const MapStore& map, int32_t s, std::array<int32_t, 4>& line,
                              std::vector<PlaneTriangle3d>& out) {
    if (!load(map, s)) return SectorCut3d::GivenUp;
    const MapStore& w = *work_;
    const WallRecord& a = w.walls[0];
    const WallRecord& b = w.walls[a.point2];
    line = {a.x, a.y, b.x, b.y};
    if (line[0] == line[2] && line[1] == line[3]) return SectorCut3d::GivenUp;
    // A damaged sector can ask for a cubic amount of work; past a budget well above what any
    // drawable sector needs it is given up.
    const int64_t n0 = wallsOf();
    budget_ = std::clamp<int64_t>(256 * n0 * n0, 1000000, 400000000);
    Step step = Step::Again;
    while (step == Step::Again) step = joinLoops();
    if (step == Step::Next) {
        step = Step::Again;
        while (step == Step::Again) step = cutEar(map, s, line, out);
    }
    clear();
    switch (step) {
        case Step::Completed:
            return SectorCut3d::Completed;
        case Step::Vanished:
            return SectorCut3d::Vanished;
        default:
            return SectorCut3d::GivenUp;
    }
}

}  // namespace

PrepareCounts3d prepareScene3d(Scene3d& sc, const SurfaceSource& src, double camAngle,
                               const std::function<void(const PrepareCounts3d&)>& pass) {
    const MapStore& map = src.map;
    PrepareCounts3d counts;
    sc.surfaceTriangleCount = 0;
    sc.surfaceTriangleCountBeforeSprites = 0;
    sc.renderTriangleCount = 0;
    sc.drawnTriangleCount = 0;
    sc.frame3dCounter = 0;
    sc.loadAverage3d = 0;
    sc.cacheFull = false;
    std::fill(sc.sectorSkipLevel3d.begin(), sc.sectorSkipLevel3d.end(), 0);
    std::fill(sc.wallFirstObject3d.begin(), sc.wallFirstObject3d.end(), -1);
    std::fill(sc.wallObjectSlots3d.begin(), sc.wallObjectSlots3d.end(), 0);
    std::fill(sc.spriteSlots3d.begin(), sc.spriteSlots3d.end(), SlotRange3d{});
    sc.listedSpriteCount3d = -1;
    std::fill(sc.planeSlots3d.begin(), sc.planeSlots3d.end(), SlotRange3d{});
    std::fill(sc.planeEars3d.begin(), sc.planeEars3d.end(), SlotRange3d{});
    sc.planeTriangles.clear();

    const auto ignored = [&](int32_t s) { return map.sectorIgnored[s] != 0; };

    // Walls, sectors in index order.
    WallTriangles3d tris;
    const int32_t sectors = storedSectors(map);
    for (int32_t s = 0; s < sectors; ++s) {
        if (ignored(s)) continue;
        const SectorRecord& sec = map.sectors[s];
        const int32_t end = std::min<int32_t>(storedWalls(map), int32_t(sec.wallptr) + sec.wallnum);
        for (int32_t w = std::max<int32_t>(0, sec.wallptr); w < end; ++w) {
            if (sc.wallFirstObject3d[w] >= 0) continue;  // overlapping ranges: the first wins
            const int32_t n = wallTriangles3d(src, w, s, tris);
            const int32_t at = sc.surfaceTriangleCount;
            int32_t placed = 0;
            for (int32_t k = 0; k < n; ++k) placed += append(sc, tris[k]);
            sc.wallFirstObject3d[w] = at;
            sc.wallObjectSlots3d[w] = placed;
        }
    }

    // Floors and ceilings, a sector a pass from the last, so the walls left are those of the
    // sectors below the current one and its own.
    counts.sectorsLeft = sectors;
    for (int32_t s = 0; s < sectors; ++s)
        counts.wallsLeft += std::clamp<int32_t>(map.sectors[s].wallnum, 0, kMaxWalls);
    // Its working map is map-sized: one serves every preparation.
    static thread_local SectorCutter cutter;
    std::vector<PlaneTriangle3d> ears;
    std::vector<SurfaceTriangle> entries;
    // A pass ends with each sector cut or given up; hidden sectors are dropped within a pass.
    bool passStarts = true;
    for (int32_t s = sectors - 1; s >= 0; --s) {
        if (passStarts && pass) pass(counts);
        passStarts = !ignored(s);
        const int32_t walls = std::clamp<int32_t>(map.sectors[s].wallnum, 0, kMaxWalls);
        --counts.sectorsLeft;
        counts.wallsLeft -= walls;
        if (ignored(s)) continue;
        ears.clear();
        std::array<int32_t, 4> line{};
        switch (cutter.cut(map, s, line, ears)) {
            case SectorCut3d::Completed:
                ++counts.completed;
                break;
            case SectorCut3d::GivenUp:
                ++counts.givenUp;
                break;
            case SectorCut3d::Vanished:
                break;
        }
        sc.planeLine3d[s] = line;
        sc.planeEars3d[s] = SlotRange3d{int32_t(sc.planeTriangles.size()), int32_t(ears.size())};
        sc.planeTriangles.insert(sc.planeTriangles.end(), ears.begin(), ears.end());
        const int32_t n = planeEntries(src, s, line, ears.data(), int32_t(ears.size()), entries);
        const int32_t at = sc.surfaceTriangleCount;
        int32_t placed = 0;
        for (int32_t k = 0; k < n; ++k) placed += append(sc, entries[k]);
        sc.planeSlots3d[s] = SlotRange3d{at, placed};
    }
    if (passStarts && pass && sectors > 0) pass(counts);

    // Wall and floor sprites: two adjacent entries each.
    std::array<SurfaceTriangle, 2> pair;
    for (int32_t k = 0, n = storedSprites(map); k < n; ++k) {
        if (!spriteTakesPart(map, k)) continue;
        const SpriteShape3d shape = spriteShape3d(map, k);
        if (shape != SpriteShape3d::Wall && shape != SpriteShape3d::Floor) continue;
        if (!spriteTriangles3d(src, k, camAngle, pair)) continue;
        if (sc.surfaceTriangleCount + 2 > kSceneCapacity3d) {
            sc.cacheFull = true;
            continue;
        }
        sc.spriteSlots3d[k] = SlotRange3d{sc.surfaceTriangleCount, 2};
        append(sc, pair[0]);
        append(sc, pair[1]);
    }
    sc.surfaceTriangleCountBeforeSprites = sc.surfaceTriangleCount;
    buildFaceSpritePolygons3d(sc, src, camAngle);

    // The map's selection, and each sector's share of the cache.
    std::fill(sc.sectorObjectCount3d.begin(), sc.sectorObjectCount3d.end(), 0);
    std::fill(sc.selected3d.begin(), sc.selected3d.end(), 0);
    sc.any3dSelected = 0;
    for (int32_t i = 0; i < sc.surfaceTriangleCount; ++i) {
        const SurfaceTriangle& t = sc.surfaceTriangles[i];
        if (isBlank3d(t)) continue;
        const int32_t index = t.objectCode & 0xFFFF;
        bool selected = false;
        switch (SurfaceKind(t.objectCode >> 16)) {
            case SurfaceKind::Floor:
            case SurfaceKind::Ceiling:
                selected = isSector(map, index) && map.sectorSelected[index];
                break;
            case SurfaceKind::Wall:
            case SurfaceKind::WallPart:
                selected = isWall(map, index) && map.wallSelected[index];
                break;
            case SurfaceKind::Sprite:
                selected = isSprite(map, index) && map.spriteSelected[index];
                break;
        }
        if (selected) {
            sc.selected3d[t.objectCode] = 1;
            sc.any3dSelected = 1;
        }
        if (t.sector >= 0 && t.sector < kMaxSectors) ++sc.sectorObjectCount3d[t.sector];
    }
    sc.prepared = true;
    return counts;
}

void buildFaceSpritePolygons3d(Scene3d& sc, const SurfaceSource& src, double camAngle) {
    const MapStore& map = src.map;
    sc.surfaceTriangleCount = sc.surfaceTriangleCountBeforeSprites;
    // Sprites past the count keep old entries: a refresh finds no pair of theirs where those
    // point, since the pairs built here hold no other entry of their object code.
    std::fill_n(sc.faceSpriteEntry3d.begin(), storedSprites(map), -1);
    std::array<SurfaceTriangle, 2> pair;
    for (int32_t k = 0, n = storedSprites(map); k < n; ++k) {
        if (!spriteTakesPart(map, k) || spriteShape3d(map, k) != SpriteShape3d::Face) continue;
        if (!spriteTriangles3d(src, k, camAngle, pair)) continue;
        if (sc.surfaceTriangleCount + 2 > kSceneCapacity3d) break;
        sc.faceSpriteEntry3d[size_t(k)] = sc.surfaceTriangleCount;
        entriesChanged3d(sc, sc.surfaceTriangleCount, 2);
        sc.surfaceTriangles[sc.surfaceTriangleCount++] = pair[0];
        sc.surfaceTriangles[sc.surfaceTriangleCount++] = pair[1];
    }
}

bool refreshSectorPlanes3d(Scene3d& sc, const SurfaceSource& src, int32_t s) {
    if (!sc.prepared || !isSector(src.map, s)) return true;
    const SlotRange3d ears = sc.planeEars3d[s];
    if (ears.count <= 0) return true;
    std::array<int32_t, 4> line = sc.planeLine3d[s];
    lineOfSector(src.map, s, line);
    std::vector<SurfaceTriangle> entries;
    const int32_t n =
        planeEntries(src, s, line, &sc.planeTriangles[ears.first], ears.count, entries);
    return rewrite(sc, sc.planeSlots3d[s], entries.data(), n);
}

namespace {

bool rebuildWall(Scene3d& sc, const SurfaceSource& src, int32_t w) {
    if (!isWall(src.map, w) || sc.wallFirstObject3d[w] < 0) return true;
    const int32_t s = sectorOfWall(src.map, w);
    WallTriangles3d tris;
    const int32_t n = s >= 0 ? wallTriangles3d(src, w, s, tris) : 0;
    SlotRange3d slots{sc.wallFirstObject3d[w], sc.wallObjectSlots3d[w]};
    const bool ok = rewrite(sc, slots, tris.data(), n);
    sc.wallFirstObject3d[w] = slots.first;
    sc.wallObjectSlots3d[w] = slots.count;
    return ok;
}

}  // namespace

bool refreshWall3d(Scene3d& sc, const SurfaceSource& src, int32_t w) {
    if (!sc.prepared || !isWall(src.map, w)) return true;
    bool ok = rebuildWall(sc, src, w);
    const int32_t next = src.map.walls[w].nextwall;
    if (isWall(src.map, next) && next != w) ok = rebuildWall(sc, src, next) && ok;
    return ok;
}

bool refreshSprite3d(Scene3d& sc, const SurfaceSource& src, int32_t k, double camAngle) {
    const MapStore& map = src.map;
    if (!sc.prepared || !isSprite(map, k)) return true;
    const int32_t code = objectCode3d(SurfaceKind::Sprite, k);
    std::array<SurfaceTriangle, 2> pair;
    const bool valid = spriteTakesPart(map, k) && spriteTriangles3d(src, k, camAngle, pair);
    const SpriteShape3d shape = spriteShape3d(map, k);
    const bool isStatic = shape == SpriteShape3d::Wall || shape == SpriteShape3d::Floor;

    // A sprite moved to another sector is listed again before a sector's sprites are refreshed.
    if (k >= sc.listedSpriteCount3d || sc.spriteListedSector3d[size_t(k)] != map.sprites[k].sectnum)
        sc.listedSpriteCount3d = -1;

    // Its face pair of the current frame: gone when static entries that outgrew their slots were
    // moved over the face pairs since they were built; a pair blanked since stays blank until the
    // next build.
    const int32_t i = sc.faceSpriteEntry3d[size_t(k)];
    if (i >= sc.surfaceTriangleCountBeforeSprites && i + 1 < sc.surfaceTriangleCount &&
        sc.surfaceTriangles[i].objectCode == code) {
        if (valid && !isStatic) {
            sc.surfaceTriangles[i] = pair[0];
            sc.surfaceTriangles[i + 1] = pair[1];
            entriesChanged3d(sc, i, 2);
        } else {
            blank(sc, i);
            blank(sc, i + 1);
        }
    }
    SlotRange3d& slots = sc.spriteSlots3d[k];
    const int32_t n = (valid && isStatic) ? 2 : 0;
    if (slots.count == 0 && n == 0) return true;
    return rewrite(sc, slots, pair.data(), n);
}

namespace {

// Lists each sector's sprites in index order, in two passes over the sprites.
void listSectorSprites(Scene3d& sc, const MapStore& map) {
    std::vector<int32_t>& first = sc.sectorSpriteFirst3d;
    std::fill(first.begin(), first.end(), 0);
    const auto listed = [](int32_t sectnum) { return sectnum >= 0 && sectnum < kMaxSectors; };
    for (int32_t k = 0, n = storedSprites(map); k < n; ++k) {
        const int16_t s = map.sprites[k].sectnum;
        sc.spriteListedSector3d[size_t(k)] = s;
        if (listed(s)) ++first[size_t(s) + 1];
    }
    for (int32_t s = 0; s < kMaxSectors; ++s) first[size_t(s) + 1] += first[size_t(s)];
    // Fills each sector's range from its start, which is then moved back into place.
    for (int32_t k = 0, n = storedSprites(map); k < n; ++k) {
        const int16_t s = map.sprites[k].sectnum;
        if (listed(s)) sc.sectorSpriteList3d[size_t(first[size_t(s)]++)] = k;
    }
    for (int32_t s = kMaxSectors; s > 0; --s) first[size_t(s)] = first[size_t(s) - 1];
    first[0] = 0;
    sc.listedSpriteCount3d = map.spriteCount;
}

}  // namespace

bool refreshSector3d(Scene3d& sc, const SurfaceSource& src, int32_t s, bool withNeighbours,
                     double camAngle) {
    const MapStore& map = src.map;
    if (!isSector(map, s)) return true;
    bool ok = refreshSectorPlanes3d(sc, src, s);
    const SectorRecord& sec = map.sectors[s];
    const int32_t end = std::min<int32_t>(storedWalls(map), int32_t(sec.wallptr) + sec.wallnum);
    for (int32_t w = std::max<int32_t>(0, sec.wallptr); w < end; ++w) {
        if (map.wallSector[w] != s) continue;
        ok = refreshWall3d(sc, src, w) && ok;
        if (!withNeighbours || !sc.prepared) continue;
        // The neighbour's side was rebuilt with this wall just now, and building a wall again
        // from an unchanged map changes nothing: only a twin that does not point back is left.
        const int32_t next = map.walls[w].nextwall;
        if (!isWall(map, next) || next == w) continue;
        const int32_t back = map.walls[next].nextwall;
        if (isWall(map, back) && back != next && back != w) ok = rebuildWall(sc, src, back) && ok;
    }
    if (sc.listedSpriteCount3d != map.spriteCount) listSectorSprites(sc, map);
    for (int32_t i = sc.sectorSpriteFirst3d[size_t(s)]; i < sc.sectorSpriteFirst3d[size_t(s) + 1];
         ++i) {
        const int32_t k = sc.sectorSpriteList3d[size_t(i)];
        if (map.sprites[k].sectnum == s) ok = refreshSprite3d(sc, src, k, camAngle) && ok;
    }
    return ok;
}

}  // namespace korvel
