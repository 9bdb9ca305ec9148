#include "map/SectorOverlap.h"

#include <algorithm>

#include "map/WallRanges.h"

namespace korvel {

namespace {

__extension__ typedef __int128 Wide;

// Points at twice their map coordinates, so that the middle of two corners is a point too and
// every test below is exact.
struct Point2 {
    int64_t x = 0, y = 0;
    bool operator==(const Point2&) const = default;
};

struct Edge {
    Point2 a, b;
};

int signOf(Wide v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Which side of the line a->b p lies on: 1 left, -1 right, 0 on the line.
int side(Point2 a, Point2 b, Point2 p) {
    return signOf(Wide(b.x - a.x) * (p.y - a.y) - Wide(b.y - a.y) * (p.x - a.x));
}

// Whether p lies on the segment, its ends included.
bool onSegment(const Edge& e, Point2 p) {
    return side(e.a, e.b, p) == 0 && p.x >= std::min(e.a.x, e.b.x) &&
           p.x <= std::max(e.a.x, e.b.x) && p.y >= std::min(e.a.y, e.b.y) &&
           p.y <= std::max(e.a.y, e.b.y);
}

// Whether the two segments cross at a point inside both, not at an end of either.
bool crossInTheirMiddles(const Edge& e, const Edge& f) {
    return side(e.a, e.b, f.a) * side(e.a, e.b, f.b) < 0 &&
           side(f.a, f.b, e.a) * side(f.a, f.b, e.b) < 0;
}

// The sector's walls as segments, those of zero length left out (they enclose nothing).
std::vector<Edge> edgesOf(const MapStore& map, int32_t s) {
    std::vector<Edge> edges;
    const int32_t first = map.sectors[s].wallptr, end = first + map.sectors[s].wallnum;
    edges.reserve(size_t(end - first));
    for (int32_t w = first; w < end; ++w) {
        const WallRecord& from = map.walls[w];
        const WallRecord& to = map.walls[from.point2];
        const Edge e{{2 * int64_t(from.x), 2 * int64_t(from.y)},
                     {2 * int64_t(to.x), 2 * int64_t(to.y)}};
        if (!(e.a == e.b)) edges.push_back(e);
    }
    return edges;
}

// Whether p, on no edge of the area, lies inside it by the even-odd rule.
bool inside(const std::vector<Edge>& area, Point2 p) {
    bool in = false;
    for (const Edge& e : area) {
        if ((e.a.y > p.y) == (e.b.y > p.y)) continue;
        // Where the edge meets the row of p, right of p or left of it.
        const Wide num = Wide(e.a.x - p.x) * (e.b.y - e.a.y) + Wide(p.y - e.a.y) * (e.b.x - e.a.x);
        if (signOf(num) * signOf(Wide(e.b.y - e.a.y)) > 0) in = !in;
    }
    return in;
}

// Whether some stretch of a's walls lies inside b's area, or along a wall of b with both areas
// on the one side. Each wall of a is cut where corners of b lie on it; without crossings, each
// piece then lies wholly inside b, wholly outside, or along walls of b, and its middle tells
// which. A sector's area lies on the same hand of every wall (outer loops and holes turn
// opposite ways), so along a shared stretch the areas are on one side when the walls run the
// same way.
bool edgesEnter(const std::vector<Edge>& a, const std::vector<Edge>& b) {
    std::vector<Point2> cuts;
    for (const Edge& e : a) {
        cuts.assign({e.a, e.b});
        for (const Edge& f : b)
            if (onSegment(e, f.a)) cuts.push_back(f.a);
        // Along the wall: its direction is never zero, so one of the two orders does.
        const int64_t dx = e.b.x - e.a.x, dy = e.b.y - e.a.y;
        std::sort(cuts.begin(), cuts.end(), [&](Point2 p, Point2 q) {
            return Wide(p.x - q.x) * dx + Wide(p.y - q.y) * dy < 0;
        });
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            const Point2 u = cuts[k], v = cuts[k + 1];
            if (u == v) continue;
            // The middle, in the same doubled units: the ends are even, so it is whole.
            const Point2 mid{(u.x + v.x) / 2, (u.y + v.y) / 2};
            bool along = false;
            for (const Edge& f : b) {
                if (!onSegment(f, mid)) continue;
                along = true;
                if (Wide(f.b.x - f.a.x) * dx + Wide(f.b.y - f.a.y) * dy > 0) return true;
            }
            if (!along && inside(b, mid)) return true;
        }
    }
    return false;
}

bool boxesShareGround(const WallBox& p, const WallBox& q) {
    return p.minX < q.maxX && q.minX < p.maxX && p.minY < q.maxY && q.minY < p.maxY;
}

bool areasOverlap(const std::vector<Edge>& a, const std::vector<Edge>& b) {
    for (const Edge& e : a)
        for (const Edge& f : b)
            if (crossInTheirMiddles(e, f)) return true;
    return edgesEnter(a, b) || edgesEnter(b, a);
}

// Whether the two segments have a point in common, their ends included.
bool segmentsTouch(const Edge& e, const Edge& f) {
    const int d1 = side(e.a, e.b, f.a), d2 = side(e.a, e.b, f.b);
    const int d3 = side(f.a, f.b, e.a), d4 = side(f.a, f.b, e.b);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return onSegment(e, f.a) || onSegment(e, f.b) || onSegment(f, e.a) || onSegment(f, e.b);
}

// The walls of stored sector t whose ends can be read, as segments, and their box; walls of
// zero length stay, since a corner touching the other outline is a meeting too.
void readableEdgesOf(const MapStore& map, int32_t t, std::vector<Edge>& edges, WallBox& box) {
    edges.clear();
    box = {};
    const int64_t first = std::max<int64_t>(map.sectors[t].wallptr, 0);
    const int64_t end = std::min<int64_t>(int64_t(map.sectors[t].wallptr) + map.sectors[t].wallnum,
                                          std::clamp(map.wallCount, 0, kMaxWalls));
    const int32_t walls = std::clamp(map.wallCount, 0, kMaxWalls);
    for (int64_t w = first; w < end; ++w) {
        const WallRecord& from = map.walls[size_t(w)];
        if (from.point2 < 0 || from.point2 >= walls) continue;
        const WallRecord& to = map.walls[size_t(from.point2)];
        edges.push_back({{2 * int64_t(from.x), 2 * int64_t(from.y)},
                         {2 * int64_t(to.x), 2 * int64_t(to.y)}});
        for (const WallRecord* r : {&from, &to}) {
            if (box.maxX < box.minX) box = {r->x, r->y, r->x, r->y};
            box.minX = std::min(box.minX, r->x), box.maxX = std::max(box.maxX, r->x);
            box.minY = std::min(box.minY, r->y), box.maxY = std::max(box.maxY, r->y);
        }
    }
}

bool boxesMeet(const WallBox& p, const WallBox& q) {
    return p.minX <= q.maxX && q.minX <= p.maxX && p.minY <= q.maxY && q.minY <= p.maxY;
}

// Outlines that do not touch meet only where one lies wholly inside the other's area: then
// any corner of it tells.
bool outlinesMeet(const std::vector<Edge>& a, const std::vector<Edge>& b) {
    for (const Edge& e : a)
        for (const Edge& f : b)
            if (segmentsTouch(e, f)) return true;
    return (!a.empty() && inside(b, a.front().a)) || (!b.empty() && inside(a, b.front().a));
}

}  // namespace

SectorShapes sectorShapesOf(const MapStore& map) {
    SectorShapes shapes;
    findSoundSectors(map.sectors.data(), storedSectors(map), map.walls.data(), storedWalls(map),
                     shapes.sound, shapes.boxes);
    return shapes;
}

std::optional<std::vector<int32_t>> sectorsMeeting(const MapStore& map, int32_t s) {
    return sectorsMeeting(map, s, sectorShapesOf(map));
}

std::optional<std::vector<int32_t>> sectorsMeeting(const MapStore& map, int32_t s,
                                                   const SectorShapes& shapes) {
    std::vector<int32_t> found;
    const int32_t sectors = storedSectors(map);
    const std::vector<uint8_t>& sound = shapes.sound;
    const std::vector<WallBox>& boxes = shapes.boxes;
    if (s < 0 || s >= sectors || !sound[size_t(s)]) return std::nullopt;
    WallBox mine, box;
    std::vector<Edge> cutter, theirs;
    readableEdgesOf(map, s, cutter, mine);
    for (int32_t t = 0; t < sectors; ++t) {
        if (t == s) continue;
        // A sound sector's box is known already (the same as its walls give): most sectors lie
        // far from the cutter and are never read. A damaged one is read wall by wall.
        if (sound[size_t(t)] && !boxesMeet(mine, boxes[size_t(t)])) continue;
        readableEdgesOf(map, t, theirs, box);
        if (!theirs.empty() && boxesMeet(mine, box) && outlinesMeet(cutter, theirs))
            found.push_back(t);
    }
    return found;
}

std::vector<int32_t> sectorsOverlapping(const MapStore& map, int32_t s) {
    return sectorsOverlapping(map, s, sectorShapesOf(map));
}

std::vector<int32_t> sectorsOverlapping(const MapStore& map, int32_t s, const SectorShapes& shapes) {
    std::vector<int32_t> found;
    const int32_t sectors = storedSectors(map);
    const std::vector<uint8_t>& sound = shapes.sound;
    const std::vector<WallBox>& boxes = shapes.boxes;
    if (s < 0 || s >= sectors || !sound[size_t(s)]) return found;
    const std::vector<Edge> mine = edgesOf(map, s);
    // Areas whose boxes at most touch cannot share ground: only the few sectors around s are
    // compared wall by wall.
    for (int32_t t = 0; t < sectors; ++t) {
        if (t == s || !sound[size_t(t)] || !boxesShareGround(boxes[size_t(s)], boxes[size_t(t)]))
            continue;
        if (areasOverlap(mine, edgesOf(map, t))) found.push_back(t);
    }
    return found;
}

}  // namespace korvel
