#include "support/RealShapedMaps.h"

#include <cmath>
#include <random>
#include <vector>

#include "support/MapBuilder.h"

namespace korvel::test {

namespace {

constexpr int32_t S = kRealShapedRoom;
// Teeth of a side reach at most this far from it, and only from the middle of the side, so
// that the teeth of two sides never meet; pillars stand in the middle of the room, clear of them.
constexpr int32_t kToothDepth = 800;
constexpr int32_t kBandFrom = S * 22 / 100, kBandTo = S * 78 / 100;

// A point of a side: t along it from its start, o across it.
struct SidePoint {
    int32_t t, o;
};
using Side = std::vector<SidePoint>;

int32_t draw(std::mt19937& rng, int32_t from, int32_t to) {
    return from + int32_t(rng() % uint32_t(to - from + 1));
}

// The corners of one side between its two ends: collinear pieces near the ends, two features
// in the middle.
Side makeSide(std::mt19937& rng) {
    Side side;
    for (int32_t t = 256; t < kBandFrom; t += 256) side.push_back({t, 0});
    int32_t t = kBandFrom + draw(rng, 0, 100);
    for (int f = 0; f < 2; ++f) {
        const int32_t kind = draw(rng, 0, 4);
        const int32_t sign = draw(rng, 0, 1) ? 1 : -1;
        const int32_t o = sign * draw(rng, 300, kToothDepth);
        switch (kind) {
            case 0: {  // a square notch, its sides across the line
                const int32_t w = draw(rng, 200, 600);
                side.insert(side.end(), {{t, 0}, {t, o}, {t + w, o}, {t + w, 0}});
                t += w;
                break;
            }
            case 1:  // a spike two units wide at its foot
                side.insert(side.end(), {{t, 0}, {t + 1, o}, {t + 2, 0}});
                t += 2;
                break;
            case 2:  // a long sliver whose middle corner lies two units off the line
                side.insert(side.end(), {{t, 0}, {t + 400, 2 * sign}, {t + 800, 0}});
                t += 800;
                break;
            case 3:  // a slanted tooth
                side.insert(side.end(), {{t, 0}, {t + 100, o}, {t + 300, 0}});
                t += 300;
                break;
            default:  // a run of collinear corners
                for (int32_t k = 0; k < 6; ++k) side.push_back({t + 40 * k, 0});
                t += 200;
                break;
        }
        t += draw(rng, 150, 400);
    }
    for (int32_t u = (t / 256 + 1) * 256; u < S; u += 256)
        if (u > kBandTo) side.push_back({u, 0});
    return side;
}

// Appends the corners of a side that starts at `from`, runs along `along` and has `across` on
// its positive side, walked forwards or backwards.
void appendSide(std::vector<IntPoint>& out, IntPoint from, IntPoint along, IntPoint across,
                const Side& side, bool backwards) {
    const auto put = [&](const SidePoint& p) {
        out.push_back(
            {from.x + along.x * p.t + across.x * p.o, from.y + along.y * p.t + across.y * p.o});
    };
    if (backwards)
        for (auto it = side.rbegin(); it != side.rend(); ++it) put(*it);
    else
        for (const SidePoint& p : side) put(p);
}

std::vector<IntPoint> offset(std::vector<IntPoint> pts, int32_t x, int32_t y) {
    for (IntPoint& p : pts) p = {p.x + x, p.y + y};
    return pts;
}

std::vector<IntPoint> star(int32_t cx, int32_t cy, int32_t points, int32_t outer, int32_t inner) {
    std::vector<IntPoint> pts;
    for (int32_t i = 0; i < 2 * points; ++i) {
        const double a = 3.14159265358979 * i / points;
        const double r = i % 2 ? inner : outer;
        pts.push_back({cx + int32_t(std::lround(r * std::cos(a))),
                       cy + int32_t(std::lround(r * std::sin(a)))});
    }
    return pts;
}

const std::vector<IntPoint> kOctagon = star(1700, 1700, 4, 350, 350);
const std::vector<IntPoint> kIslandSquare = rect(2300, 2300, 2800, 2800);

// The pillars and other holes of one room (x, y its corner); the room is the last sector.
void addPillars(MapBuilder& b, int32_t kind, int32_t x, int32_t y) {
    const auto hole = [&](const std::vector<IntPoint>& pts) { b.addHole(offset(pts, x, y)); };
    switch (kind) {
        case 0:  // a hall of pillars whose sides line up, a diamond and one a unit off the line
            hole(rect(1300, 1300, 1700, 1700));
            hole(rect(2400, 1300, 2800, 1700));
            hole(rect(1300, 2400, 1700, 2800));
            hole(rect(2400, 2400, 2800, 2800));
            hole({{2048, 1850}, {2250, 2048}, {2048, 2250}, {1850, 2048}});
            hole(rect(1300, 1901, 1500, 2100));
            break;
        case 1:  // concave pillars: an L, a comb with two slots, and a triangle
            // clang-format off
            hole({{1300, 1300}, {2000, 1300}, {2000, 1500}, {1500, 1500}, {1500, 2000},
                  {1300, 2000}});
            hole({{2300, 1300}, {2800, 1800}, {2300, 1800}});
            hole({{1400, 2300}, {2800, 2300}, {2800, 2800}, {2650, 2800}, {2650, 2450},
                  {2550, 2450}, {2550, 2800}, {2400, 2800}, {2400, 2450}, {2300, 2450},
                  {2300, 2800}, {1400, 2800}});
            // clang-format on
            break;
        case 2:  // two holes that islands stand in
            hole(kOctagon);
            hole(kIslandSquare);
            break;
        case 3:  // sixteen small pillars in rows, one row a unit off
            for (int32_t i = 0; i < 4; ++i)
                for (int32_t j = 0; j < 4; ++j) {
                    const int32_t px = 1300 + 400 * i, py = 1300 + 400 * j + (j == 2 ? 1 : 0);
                    hole(rect(px, py, px + 150, py + 150));
                }
            break;
        default:  // a star of thin spikes and a tiny triangle
            hole(star(2048, 2048, 8, 600, 150));
            hole({{1300, 1300}, {1310, 1300}, {1300, 1310}});
            break;
    }
}

// The islands of a room of kind 2, raised above its floor; the square one has a pillar.
void addIslands(MapBuilder& b, MapStore& map, int32_t room, int32_t x, int32_t y) {
    for (const auto* island : {&kOctagon, &kIslandSquare}) {
        const int32_t s = b.addSector(offset(*island, x, y));
        map.sectors[s].floorz = map.sectors[room].floorz - 2048;
        map.sectors[s].ceilingz = map.sectors[room].ceilingz;
        if (island == &kIslandSquare) b.addHole(offset(rect(2450, 2450, 2650, 2650), x, y));
    }
}

}  // namespace

RealShapedMap buildRealShapedMap(MapStore& map, int32_t cols, int32_t rows, uint32_t seed) {
    std::mt19937 rng(seed);
    // Side h[r][c] runs along y = r S from x = c S rightwards; v[r][c] along x = c S downwards.
    std::vector<std::vector<Side>> h(size_t(rows) + 1);
    std::vector<std::vector<Side>> v(static_cast<size_t>(rows));
    for (auto& row : h)
        for (int32_t c = 0; c < cols; ++c) row.push_back(makeSide(rng));
    for (auto& row : v)
        for (int32_t c = 0; c <= cols; ++c) row.push_back(makeSide(rng));

    MapBuilder b(map);
    const RealShapedMap out{cols, rows, cols * rows};
    const auto kindOf = [&](int32_t c, int32_t r) { return int32_t((c + r * cols + seed) % 5); };
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            const int32_t x = c * S, y = r * S;
            std::vector<IntPoint> outline{{x, y}};
            appendSide(outline, {x, y}, {1, 0}, {0, 1}, h[size_t(r)][size_t(c)], false);
            outline.push_back({x + S, y});
            appendSide(outline, {x + S, y}, {0, 1}, {-1, 0}, v[size_t(r)][size_t(c) + 1], false);
            outline.push_back({x + S, y + S});
            appendSide(outline, {x, y + S}, {1, 0}, {0, 1}, h[size_t(r) + 1][size_t(c)], true);
            outline.push_back({x, y + S});
            appendSide(outline, {x, y}, {0, 1}, {-1, 0}, v[size_t(r)][size_t(c)], true);
            const int32_t s = b.addSector(outline);
            SectorRecord& sec = map.sectors[s];
            sec.floorz = ((c * 3 + r * 5) % 4) * 1024;
            sec.ceilingz = sec.floorz - 32768 - ((c + r) % 3) * 4096;
            if ((c + 2 * r) % 4 == 1) {
                sec.floorstat = kSurfaceSloped;
                sec.floorheinum = 256;
            }
            if ((c + r) % 5 == 3) sec.ceilingstat = kSurfaceParallax;
            sec.visibility = uint8_t((c * 13 + r * 7) % 40);
            addPillars(b, kindOf(c, r), x, y);
        }
    // The islands come after the rooms, so that the rooms keep the first numbers.
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            if (kindOf(c, r) == 2) addIslands(b, map, r * cols + c, c * S, r * S);
    b.link();
    return out;
}

}  // namespace korvel::test

namespace korvel::test {

IntPoint realShapedOpenPoint(int32_t c, int32_t r, int32_t k) {
    // Quarters of the room: a quarter in from the sides lies past the teeth and before the
    // pillars.
    static constexpr int32_t kAt[8][2] = {{1, 1}, {2, 1}, {3, 1}, {3, 2},
                                          {3, 3}, {2, 3}, {1, 3}, {1, 2}};
    const int32_t i = ((k % 8) + 8) % 8;
    return {c * S + kAt[i][0] * S / 4, r * S + kAt[i][1] * S / 4};
}

}  // namespace korvel::test
