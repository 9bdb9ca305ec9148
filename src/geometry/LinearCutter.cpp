#include "geometry/LinearCutter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "geometry/OutlineFeed.h"
#include "geometry/WallLinks.h"
#include "geometry/WallPrimitives.h"
#include "geometry/WallTexture.h"
#include "map/GeometryQueries.h"
#include "map/ProgressScope.h"
#include "map/WallTables.h"

namespace korvel {

namespace {

constexpr double kOnSegment = 0.0001;
constexpr int32_t kMaxWallsPerSector = 32767;  // wallnum is a 16-bit field

struct Meeting {
    IntPoint at;
    int32_t wall = -1;
    int32_t key = 0;
};

IntPoint endOf(const MapStore& map, int32_t w) {
    return wallStart(map, map.walls[w].point2);
}

double dist(IntPoint a, IntPoint b) {
    return distDouble(a.x, a.y, b.x, b.y);
}

bool shownSectorWall(const MapStore& map, int32_t w) {
    const int32_t s = sectorOfWall(map, w);
    return s >= 0 && map.sectorIgnored[s] == 0 && isWall(map, map.walls[w].point2);
}

// Whether the wall from s to e lies so far from the cut's box that it meets nothing: the boxes
// are apart (so the wall and the cut do not cross), and by more than the tests of a point on a
// segment allow. Those take a point within kOnSegment of a segment of length L through the sum
// of its distances to the ends, which puts it no further than sqrt(L kOnSegment) from the
// segment; a unit more covers the rounding of the sums.
bool apartBeyondTolerance(IntPoint s, IntPoint e, int64_t loX, int64_t loY, int64_t hiX,
                          int64_t hiY, double cutLength) {
    const int64_t gapX = std::max<int64_t>(std::min(s.x, e.x) - hiX, loX - std::max(s.x, e.x));
    const int64_t gapY = std::max<int64_t>(std::min(s.y, e.y) - hiY, loY - std::max(s.y, e.y));
    const double gap = double(std::max(gapX, gapY)) - 1;
    if (!(gap > 0)) return false;
    // The wall's length, or more.
    const double wallLength = std::fabs(double(e.x) - s.x) + std::fabs(double(e.y) - s.y);
    return gap * gap > std::max(cutLength, wallLength) * kOnSegment;
}

std::vector<Meeting> collectMeetings(const MapStore& map, IntPoint c1, IntPoint c2) {
    std::vector<Meeting> list;
    const double length = dist(c1, c2);
    const auto add = [&](IntPoint p, int32_t w) {
        if (!list.empty() && list.back().at == p && map.walls[w].nextwall < 0) return;
        list.push_back({p, w, 0});
    };
    const int64_t cutLoX = std::min(c1.x, c2.x), cutHiX = std::max(c1.x, c2.x);
    const int64_t cutLoY = std::min(c1.y, c2.y), cutHiY = std::max(c1.y, c2.y);
    for (int32_t w = 0; w < map.wallCount; ++w) {
        if (!shownSectorWall(map, w)) continue;
        const IntPoint s = wallStart(map, w), e = endOf(map, w);
        if (apartBeyondTolerance(s, e, cutLoX, cutLoY, cutHiX, cutHiY, length)) continue;
        const IntPoint p = segIntersectRounded(s.x, s.y, e.x, e.y, c1.x, c1.y, c2.x, c2.y);
        if (!(p.x == kNoIntersection && p.y == kNoIntersection)) add(p, w);
        const double wallLength = dist(s, e);
        if (dist(c1, s) + dist(c2, s) - length < kOnSegment)
            add(s, w);
        else if (dist(s, c1) + dist(e, c1) - wallLength < kOnSegment)
            add(c1, w);
        else if (dist(s, c2) + dist(e, c2) - wallLength < kOnSegment)
            add(c2, w);
    }
    for (Meeting& m : list)
        m.key = safeFloor(distSingle(float(c1.x), float(c1.y), float(m.at.x), float(m.at.y)));
    std::stable_sort(list.begin(), list.end(),
                     [](const Meeting& a, const Meeting& b) { return a.key < b.key; });
    return list;
}

// The cut's insertions as insertMeetingVertices makes them one by one, planned on the map as it
// is, for a cut whose pieces can only meet one another: every new vertex lies where no wall
// starts, no two insertions share one but a wall and the twin that follows it, and no wall is
// met again once split. Then a wall's pieces find no partner when it is split (its twin is whole
// yet, and nothing else ends at the new vertex), and the twin's pieces find the first side's and
// nothing else: the walls can all go in at once and the twins be linked after.
struct CutPlan {
    std::vector<Meeting> list;  // the meetings as the insertions leave them
    std::vector<WallInsertion> order;
    struct Split {
        IntPoint start, end;
        bool twinOfPrevious;  // takes the vertex of the insertion before it
    };
    std::vector<Split> splits;
};

std::optional<CutPlan> planCut(const MapStore& map, const std::vector<Meeting>& list) {
    CutPlan plan{list, {}, {}};
    bool havePending = false;
    IntPoint pendingAt, pendingStart, pendingEnd;
    // Walls whose link an insertion before has cut (its own wall, and a twin pointing back).
    std::vector<int32_t> cut;
    const auto nextwallOf = [&](int32_t w) -> int32_t {
        return std::find(cut.begin(), cut.end(), w) != cut.end() ? -1 : map.walls[w].nextwall;
    };
    for (Meeting& m : plan.list) {
        const int32_t w = m.wall;
        for (const WallInsertion& i : plan.order)
            if (i.wall == w) return std::nullopt;
        const IntPoint s = wallStart(map, w), e = endOf(map, w);
        if (m.at == s) continue;
        if (m.at == e) {
            m.wall = map.walls[w].point2;
            continue;
        }
        bool twinOfPrevious = false;
        if (havePending && s == pendingEnd && e == pendingStart) {
            m.at = pendingAt;
            havePending = false;
            twinOfPrevious = true;
        } else {
            havePending = nextwallOf(w) >= 0;
            pendingAt = m.at, pendingStart = s, pendingEnd = e;
        }
        const int32_t twin = nextwallOf(w);
        if (isWall(map, twin) && twin != w && nextwallOf(twin) == w) cut.push_back(twin);
        cut.push_back(w);
        plan.order.push_back({w, m.at});
        plan.splits.push_back({s, e, twinOfPrevious});
    }
    std::vector<IntPoint> vertices;
    for (size_t k = 0; k < plan.order.size(); ++k)
        if (!plan.splits[k].twinOfPrevious) vertices.push_back(plan.order[k].at);
    std::vector<IntPoint> sorted = vertices;
    std::sort(sorted.begin(), sorted.end(),
              [](IntPoint a, IntPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;
    const WallsAtPoints starts(map, vertices);
    for (const IntPoint p : vertices)
        if (starts.anyWallStartsAt(p)) return std::nullopt;
    return plan;
}

bool insertMeetingVerticesAtOnce(MapStore& map, MapEvents& events, std::vector<Meeting>& list) {
    std::optional<CutPlan> plan = planCut(map, list);
    if (!plan || !insertWallsAfter(map, plan->order)) return false;
    list = std::move(plan->list);
    std::vector<int32_t> below;
    std::vector<IntPoint> points;
    for (size_t k = 0; k < plan->order.size(); ++k) {
        below.push_back(plan->order[k].wall);
        points.insert(points.end(),
                      {plan->order[k].at, plan->splits[k].start, plan->splits[k].end});
    }
    std::sort(below.begin(), below.end());
    WallsAtPoints relinker(map, points);
    for (size_t k = 0; k < plan->order.size(); ++k) {
        if (plan->splits[k].twinOfPrevious) {
            const int32_t old = plan->order[k].wall;
            const int32_t w =
                old + int32_t(std::lower_bound(below.begin(), below.end(), old) - below.begin());
            checkWallPointer(map, events, w, false, false, relinker);
            checkWallPointer(map, events, map.walls[w].point2, false, false, relinker);
        }
        events.progressStep();
    }
    return true;
}

// The vertices of the cut. A two-sided wall's twin, which follows it in the list, takes the
// very vertex its side got, so that the two stay one shared wall.
bool insertMeetingVertices(MapStore& map, MapEvents& events, std::vector<Meeting>& list) {
    if (insertMeetingVerticesAtOnce(map, events, list)) return true;
    struct Pending {
        IntPoint at, wallStart, wallEnd;
    };
    bool havePending = false;
    Pending pending;
    // The walls at the ends of the pieces, found in one pass over the map for the whole cut and
    // followed through its insertions; a pass is made again only for a point it does not know
    // or after a relink removed a wall.
    std::optional<WallsAtPoints> relinker;
    const auto renewRelinker = [&](size_t from) {
        std::vector<IntPoint> points;
        for (size_t j = from; j < list.size(); ++j) {
            const int32_t w = list[j].wall;
            points.push_back(list[j].at);
            points.push_back(wallStart(map, w));
            points.push_back(endOf(map, w));
        }
        relinker.emplace(map, points);
    };
    for (size_t k = 0; k < list.size(); ++k) {
        int32_t& w = list[k].wall;
        const IntPoint s = wallStart(map, w), e = endOf(map, w);
        if (list[k].at == s) continue;
        if (list[k].at == e) {
            w = map.walls[w].point2;
            continue;
        }
        if (havePending && s == pending.wallEnd && e == pending.wallStart) {
            list[k].at = pending.at;
            havePending = false;
        } else {
            havePending = map.walls[w].nextwall >= 0;
            pending = {list[k].at, s, e};
        }
        const int32_t inserted = w;
        if (!relinker || !relinker->knows(map, s) || !relinker->knows(map, e) ||
            !relinker->knows(map, list[k].at))
            renewRelinker(k);
        if (!insertWallAfter(map, events, inserted, list[k].at.x, list[k].at.y)) return false;
        relinker->wallInsertedAfter(map, inserted);
        checkWallPointer(map, events, inserted, false, false, *relinker);
        checkWallPointer(map, events, map.walls[inserted].point2, false, false, *relinker);
        for (Meeting& m : list)
            if (m.wall > inserted) ++m.wall;
        events.progressStep();
    }
    return true;
}

// Each meeting inserts one wall at most and removals only make room, so when the map and every
// sector have room for as many walls as there are meetings, no insertion can be refused.
bool roomForEveryMeeting(const MapStore& map, const std::vector<Meeting>& list) {
    const int64_t most = int64_t(list.size());
    if (map.wallCount + most > kMaxWalls) return false;
    for (int32_t s = 0; s < map.sectorCount; ++s)
        if (map.sectors[s].wallnum + most > kMaxWallsPerSector) return false;
    return true;
}

}  // namespace

bool linearCutter(MapStore& map, MapEvents& events, ShapeFeed& feed, const CutSegment& cut,
                  bool bounded, bool verticesOnly) {
    const IntPoint c1{cut.x1, cut.y1}, c2{cut.x2, cut.y2};
    NamedWork work(events, {kMsgCuttingSectors, {"1"}, 1});
    FeedBatch batch(feed);
    int32_t startSector = -1;
    for (int32_t s = 0; s < map.sectorCount && startSector < 0; ++s)
        if (map.sectorIgnored[s] == 0 && sectorReach(map, s).mayHoldInside(c1.x, c1.y) &&
            isPointInSector(map, c1.x, c1.y, s) == 2)
            startSector = s;

    std::vector<Meeting> list = collectMeetings(map, c1, c2);
    if (bounded)
        for (size_t k = 0; k < list.size(); ++k)
            if (!(list[k].at == c1) && map.walls[list[k].wall].nextwall < 0) {
                list.resize(k + 1);
                break;
            }
    if (list.empty()) {
        events.statusMessage(kMsgCutMetNothing);
        return false;
    }
    // A copy of the map to go back to is taken only when an insertion could be refused: a script
    // may cut again and again, and a copy per cut would cost what the whole map holds.
    std::optional<MapEdit> inner;
    if (!roomForEveryMeeting(map, list)) inner.emplace(map, events);
    events.progressBegin(int32_t(list.size()));
    const bool inserted = insertMeetingVertices(map, events, list);
    events.progressEnd();
    if (!inserted) return false;
    if (inner) inner->commit();
    if (verticesOnly) return true;

    events.progressBegin(int32_t(list.size()));
    IntPoint previous = c1;
    bool same = false, open = false;
    for (size_t k = 0; k < list.size(); ++k) {
        const IntPoint p = list[k].at;
        if (!(p == previous) || !same) {
            same = p == previous;
            if (!(startSector != -1 && k == 0)) {
                const bool drawing = feed.pressDrawing(p.x, p.y);
                if (drawing && open) {
                    // The piece split nothing: its end starts the next piece.
                    feed.dropDrawing();
                    open = false;
                    previous = p;
                    --k;
                    continue;
                }
                open = drawing ? true : false;
            }
        }
        previous = p;
        events.progressStep();
    }
    events.progressEnd();
    if (open) feed.dropDrawing();
    return true;
}

bool splitWallsAtVertices(MapStore& map, MapEvents& events, bool autoWallSquare) {
    bool split = false;
    events.progressBegin(map.wallCount);
    for (int32_t p = map.wallCount - 1; p >= 0; --p) {
        if (map.wallIgnored[p] != 0 || !map.wallSelected[p] || !isWall(map, map.walls[p].point2))
            continue;
        int32_t piece = p;
        map.wallPassMark[p] |= kPassRelink;
        for (int32_t o = map.wallCount - 1; o >= 0; --o) {
            if (map.wallIgnored[o] != 0 || o == piece) continue;
            const IntPoint v = wallStart(map, o), s = wallStart(map, piece), e = endOf(map, piece);
            if (v == s || v == e || distToSegment(s.x, s.y, e.x, e.y, v.x, v.y) >= 1.0) continue;
            if (!insertWallAfter(map, events, piece, v.x, v.y)) {
                events.progressEnd();
                relinkMarkedWalls(map, events);
                return split;
            }
            split = true;
            if (o > piece) ++o;
            ++piece;  // the second piece, from v to the old end, is tested on
            map.wallPassMark[piece] |= kPassRelink;
        }
        events.progressStep();
        if (piece != p) ++p;  // the first piece is examined again
    }
    events.progressEnd();
    // Every piece is linked, the new ones too (they are not selected).
    relinkMarkedWalls(map, events);
    if (autoWallSquare)
        for (int32_t w = 0; w < map.wallCount; ++w)
            if (map.wallIgnored[w] == 0 && map.wallSelected[w]) squareWallTexture(map, w);
    return split;
}

}  // namespace korvel
