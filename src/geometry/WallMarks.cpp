#include "geometry/WallMarks.h"

#include <algorithm>

#include "map/GeometryQueries.h"

namespace korvel {

namespace {

constexpr int16_t kStarts = int16_t(WallMoveState::StartPoint);
constexpr int16_t kEnds = int16_t(WallMoveState::EndPoint);

// The twin of w when the pair is linked both ways, else -1.
int32_t linkedTwin(const MapStore& map, int32_t w) {
    const WallRecord& r = map.walls[w];
    if (r.nextsector < 0) return -1;
    const int32_t t = r.nextwall;
    if (!isWall(map, t) || t == w || map.walls[t].nextwall != w) return -1;
    return t;
}

// Turns about the vertex at the start of v, through the loops and the twin links, telling
// visit(wall, role) of each wall it reaches in the role it reaches it in (starting or ending
// there); a wall may be told of in both roles.
template <typename Visit>
void turnAboutVertex(const MapStore& map, int32_t v, Visit visit) {
    visit(v, kStarts);
    bool closed = false;
    int32_t cur = linkedTwin(map, v);
    if (cur >= 0) visit(cur, kEnds);
    // Forward: the wall after the twin starts at the point too; then its twin, and so on.
    for (int32_t step = 0; cur >= 0 && step <= map.wallCount; ++step) {
        const int32_t next = map.walls[cur].point2;
        if (!isWall(map, next)) break;
        if (next == v) {
            closed = true;
            break;
        }
        visit(next, kStarts);
        cur = linkedTwin(map, next);
        if (cur >= 0) visit(cur, kEnds);
    }
    if (closed) return;
    // Backward from v, for a vertex on an outer edge where the forward turn stopped.
    cur = v;
    for (int32_t step = 0; step <= map.wallCount; ++step) {
        const int32_t prev = getPrevWall(map, cur);
        if (prev == cur) break;
        visit(prev, kEnds);
        cur = linkedTwin(map, prev);
        if (cur < 0 || cur == v) break;
        visit(cur, kStarts);
    }
}

// Marks the walls about the vertex at the start of v by the role in which the turn reaches
// them; a wall reached both as starting and as ending there gets both bits (BothPoints).
void markAboutVertex(MapStore& map, int32_t v) {
    turnAboutVertex(map, v, [&](int32_t w, int16_t role) {
        map.wallMoveState[w] = int16_t(map.wallMoveState[w] | role);
    });
}

void clearMarks(MapStore& map) {
    map.wallMoveState.fill(0);
    map.movedWallCount = kAllWallsMarked;
}

}  // namespace

void findMovWalls(MapStore& map, int32_t wall) {
    clearMarks(map);
    if (isWall(map, wall)) markAboutVertex(map, wall);
}

void findMovingWallsByVertices(MapStore& map) {
    clearMarks(map);
    for (int32_t w = 0; w < map.wallCount; ++w) {
        const int16_t m = map.wallMoveState[w];
        if (map.vertexSelected[w] && (m == 0 || m == kEnds)) markAboutVertex(map, w);
    }
}

void findMovingWallsBySelectedWalls(MapStore& map) {
    clearMarks(map);
    for (int32_t w = 0; w < map.wallCount; ++w) {
        if (!map.wallSelected[w]) continue;
        for (const int32_t v : {w, int32_t(map.walls[w].point2)})
            if (isWall(map, v) && !startPointMoves(map.wallMoveState[v])) markAboutVertex(map, v);
    }
}

std::vector<int32_t> wallsWithMovingStartAt(const MapStore& map, int32_t wall) {
    std::vector<int32_t> walls;
    if (!isWall(map, wall)) return walls;
    turnAboutVertex(map, wall, [&](int32_t w, int16_t role) {
        if (role == kStarts) walls.push_back(w);
    });
    std::sort(walls.begin(), walls.end());
    walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
    return walls;
}

std::vector<int32_t> wallsWithMovingStart(const MapStore& map) {
    std::vector<int32_t> walls;
    for (int32_t w = 0; w < map.wallCount; ++w)
        if (startPointMoves(map.wallMoveState[w])) walls.push_back(w);
    return walls;
}

}  // namespace korvel
