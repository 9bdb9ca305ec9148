#include "support/RealShapedMaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <random>
#include <span>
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

namespace korvel::test {

namespace {

// The middle of a few points.
std::array<double, 2> centreOf(std::initializer_list<IntPoint> ps) {
    double x = 0, y = 0;
    for (const IntPoint& p : ps) {
        x += p.x;
        y += p.y;
    }
    return std::array<double, 2>{x / double(ps.size()), y / double(ps.size())};
}

// A town's sector at its ground: a floor and ceiling of the town's pictures, open to the sky or
// under a ceiling `height` above the floor, sometimes sloped, shaded and misty by chance. The
// draws come one a statement, in the order the towns were first made with.
void dressTownSector(SectorRecord& sec, std::mt19937& rng, int32_t floorZ, int32_t height,
                     bool sky) {
    const auto pick = [&](uint32_t n) { return int32_t(rng() % n); };
    const auto chance = [&](uint32_t percent) { return rng() % 100 < percent; };
    sec.floorz = floorZ;
    sec.ceilingz = floorZ - (sky ? 65536 : height);
    sec.floorpicnum = int16_t(1 + pick(3));
    sec.ceilingpicnum = sky ? 4 : int16_t(1 + pick(3));
    sec.ceilingstat = sky ? kSurfaceParallax : 0;
    if (chance(12)) {
        sec.floorstat = kSurfaceSloped;
        sec.floorheinum = int16_t(pick(1025) - 512);
    }
    if (!sky && chance(8)) {
        sec.ceilingstat |= kSurfaceSloped;
        sec.ceilingheinum = int16_t(pick(1025) - 512);
    }
    sec.floorshade = int8_t(pick(24));
    sec.ceilingshade = int8_t(pick(24));
    sec.visibility = uint8_t(pick(96));
}

// The size of the cells beside grid line k: the smaller of the two that meet there.
int32_t spanAt(std::span<const int32_t> sizes, int32_t k) {
    const int32_t n = int32_t(sizes.size());
    return std::min(sizes[size_t(std::clamp(k - 1, 0, n - 1))],
                    sizes[size_t(std::clamp(k, 0, n - 1))]);
}

// The corners of a grid whose columns and rows have these sizes, each moved by up to a sixth
// of the rooms beside it.
class JitteredGrid {
public:
    JitteredGrid(std::span<const int32_t> colW, std::span<const int32_t> rowH,
                 const std::function<int32_t(uint32_t)>& pick)
        : cols_(int32_t(colW.size())) {
        corner_.resize((colW.size() + 1) * (rowH.size() + 1));
        int32_t y = 0;
        for (int32_t j = 0; j <= int32_t(rowH.size()); ++j) {
            int32_t x = 0;
            for (int32_t i = 0; i <= cols_; ++i) {
                const int32_t reach = std::min(spanAt(colW, i), spanAt(rowH, j)) / 6;
                const int32_t dx = pick(uint32_t(2 * reach + 1)) - reach;
                const int32_t dy = pick(uint32_t(2 * reach + 1)) - reach;
                corner_[size_t(j * (cols_ + 1) + i)] = {x + dx, y + dy};
                if (i < cols_) x += colW[size_t(i)];
            }
            if (j < int32_t(rowH.size())) y += rowH[size_t(j)];
        }
    }
    IntPoint at(int32_t i, int32_t j) const { return corner_[size_t(j * (cols_ + 1) + i)]; }

private:
    int32_t cols_;
    std::vector<IntPoint> corner_;
};

}  // namespace

RealShapedTown buildRealShapedTown(MapStore& map) {
    MapBuilder build(map);
    std::mt19937 rng(48);
    const auto pick = [&](uint32_t n) { return int32_t(rng() % n); };
    const auto chance = [&](uint32_t percent) { return rng() % 100 < percent; };
    constexpr int32_t kCols = 30, kRows = 28;
    const int32_t spans[] = {320, 512, 768, 1024, 1536, 2048, 3072, 4096};
    std::array<int32_t, kCols> colW{}, colParts{};
    std::array<int32_t, kRows> rowH{}, rowParts{};
    for (int32_t i = 0; i < kCols; ++i) {
        colW[size_t(i)] = spans[pick(8)];
        colParts[size_t(i)] = 1 + pick(3);
    }
    for (int32_t j = 0; j < kRows; ++j) {
        rowH[size_t(j)] = spans[pick(8)];
        rowParts[size_t(j)] = 1 + pick(3);
    }
    const JitteredGrid grid(colW, rowH, pick);
    // Each side of a grid cell is a line of walls from one corner to the next, bent a little at
    // its inner points; a side along x is cut into its column's number of pieces, one along y
    // into its row's, so that cells can be cut into steps along those points.
    const auto side = [&](IntPoint from, IntPoint to, int32_t parts, int32_t bend) {
        std::vector<IntPoint> line{from};
        for (int32_t m = 1; m < parts; ++m) {
            const int32_t dx = to.x - from.x, dy = to.y - from.y;
            const int32_t off = bend > 0 ? pick(uint32_t(2 * bend + 1)) - bend : 0;
            // Off the line across it, towards either room.
            const double len = std::max(1.0, std::hypot(double(dx), double(dy)));
            line.push_back({from.x + dx * m / parts + int32_t(-dy * off / len),
                            from.y + dy * m / parts + int32_t(dx * off / len)});
        }
        line.push_back(to);
        return line;
    };
    // The ground rises and falls in broad waves; parts of the map lie under the sky.
    const auto groundAt = [](int32_t i, int32_t j) {
        return int32_t(std::lround(3 * std::sin(i * 0.45) + 2 * std::cos(j * 0.6 + 1))) * 1024;
    };
    const auto outdoors = [](int32_t i, int32_t j) {
        return std::sin(i * 0.31 + 0.5) * std::cos(j * 0.27) > 0.35;
    };
    // Sides between two cells under the sky are mostly open, as streets and yards are; the
    // others mostly solid or with a doorway, as rooms are.
    const auto passOf = [&](bool outside) {
        if (outside) return chance(70) ? 2 : chance(50) ? 1 : 0;
        return chance(50) ? 0 : chance(90) ? 1 : 2;
    };
    // hSide[j][i]: along x on grid line j under column i; vSide[i][j]: along y on line i.
    std::vector<std::vector<IntPoint>> hSide(size_t((kRows + 1) * kCols));
    std::vector<std::vector<IntPoint>> vSide(size_t((kCols + 1) * kRows));
    // How each side is passed: 0 a solid wall, 1 a doorway in one of its pieces, 2 open.
    std::vector<int32_t> hPass(hSide.size()), vPass(vSide.size());
    std::vector<int32_t> hDoor(hSide.size()), vDoor(vSide.size());
    for (int32_t j = 0; j <= kRows; ++j)
        for (int32_t i = 0; i < kCols; ++i) {
            const size_t k = size_t(j * kCols + i);
            hSide[k] = side(grid.at(i, j), grid.at(i + 1, j), colParts[size_t(i)],
                            colW[size_t(i)] / colParts[size_t(i)] / 5);
            hPass[k] = passOf(j > 0 && j < kRows && outdoors(i, j - 1) && outdoors(i, j));
            hDoor[k] = pick(uint32_t(colParts[size_t(i)]));
        }
    for (int32_t i = 0; i <= kCols; ++i)
        for (int32_t j = 0; j < kRows; ++j) {
            const size_t k = size_t(i * kRows + j);
            vSide[k] = side(grid.at(i, j), grid.at(i, j + 1), rowParts[size_t(j)],
                            rowH[size_t(j)] / rowParts[size_t(j)] / 5);
            vPass[k] = passOf(i > 0 && i < kCols && outdoors(i - 1, j) && outdoors(i, j));
            vDoor[k] = pick(uint32_t(rowParts[size_t(j)]));
        }
    // Per wall as it is added: whether it may open into the sector beyond.
    std::vector<uint8_t> mayOpen;
    const auto openness = [&](int32_t pass, int32_t door, int32_t piece) {
        return uint8_t(pass == 2 || (pass == 1 && piece == door));
    };
    struct Piece {
        IntPoint at;
        uint8_t open;
    };
    const auto addLoop = [&](const std::vector<Piece>& loop) {
        std::vector<IntPoint> points;
        for (const Piece& p : loop) {
            points.push_back(p.at);
            mayOpen.push_back(p.open);
        }
        return build.addSector(points);
    };
    // Appends side k from its point `from` to `to` (either way), each piece tagged.
    const auto appendSide = [&](std::vector<Piece>& loop, const std::vector<IntPoint>& line,
                                int32_t pass, int32_t door, int32_t from, int32_t to) {
        const int32_t dir = to > from ? 1 : -1;
        for (int32_t m = from; m != to; m += dir)
            loop.push_back({line[size_t(m)], openness(pass, door, dir > 0 ? m : m - 1)});
    };
    RealShapedTown shape;
    const auto dress = [&](int32_t s, int32_t floorZ, int32_t height, bool sky) {
        dressTownSector(map.sectors[s], rng, floorZ, height, sky);
    };
    for (int32_t j = 0; j < kRows; ++j)
        for (int32_t i = 0; i < kCols; ++i) {
            const size_t top = size_t(j * kCols + i), bottom = size_t((j + 1) * kCols + i);
            const size_t left = size_t(i * kRows + j), right = size_t((i + 1) * kRows + j);
            const auto& T = hSide[top];
            const auto& Bm = hSide[bottom];
            const auto& L = vSide[left];
            const auto& R = vSide[right];
            const int32_t nT = int32_t(T.size()) - 1, nL = int32_t(L.size()) - 1;
            const int32_t ground = groundAt(i, j);
            const bool sky = outdoors(i, j);
            const int32_t height = 12288 + 2048 * pick(9);
            const int32_t form = pick(100);
            if (form < 14 && nT > 1) {
                // Steps side by side along x, each a step higher.
                for (int32_t m = 0; m < nT; ++m) {
                    std::vector<Piece> loop;
                    appendSide(loop, T, hPass[top], hDoor[top], m, m + 1);
                    // The lines between steps are open.
                    if (m + 1 == nT)
                        appendSide(loop, R, vPass[right], vDoor[right], 0, nL);
                    else
                        loop.push_back({T[size_t(m + 1)], 1});
                    appendSide(loop, Bm, hPass[bottom], hDoor[bottom], m + 1, m);
                    if (m == 0)
                        appendSide(loop, L, vPass[left], vDoor[left], nL, 0);
                    else
                        loop.push_back({Bm[size_t(m)], 1});
                    const int32_t s = addLoop(loop);
                    dress(s, ground - 512 * m, height, sky);
                    shape.inside.push_back(centreOf(
                        {T[size_t(m)], T[size_t(m + 1)], Bm[size_t(m)], Bm[size_t(m + 1)]}));
                }
                continue;
            }
            std::vector<Piece> loop;
            appendSide(loop, T, hPass[top], hDoor[top], 0, nT);
            appendSide(loop, R, vPass[right], vDoor[right], 0, nL);
            appendSide(loop, Bm, hPass[bottom], hDoor[bottom], int32_t(Bm.size()) - 1, 0);
            appendSide(loop, L, vPass[left], vDoor[left], nL, 0);
            const int32_t s = addLoop(loop);
            dress(s, ground, height, sky);
            const IntPoint c0 = grid.at(i, j), c1 = grid.at(i + 1, j + 1);
            const auto mid = centreOf({c0, grid.at(i + 1, j), c1, grid.at(i, j + 1)});
            const int32_t small = std::min(colW[size_t(i)], rowH[size_t(j)]);
            if (small >= 1536 && form < 50) {
                // A pillar or a platform around the middle: an octagon, a hole in the room.
                const int32_t rad = small * 3 / 20;
                std::vector<IntPoint> ring;
                for (int32_t k = 0; k < 8; ++k)
                    ring.push_back({int32_t(mid[0] + rad * std::cos(k * std::numbers::pi / 4)),
                                    int32_t(mid[1] + rad * std::sin(k * std::numbers::pi / 4))});
                build.addHole(ring);
                for (size_t k = 0; k < ring.size(); ++k) mayOpen.push_back(1);
                // Between the octagon and the room's first corner.
                shape.inside.push_back(
                    {mid[0] + 0.35 * (c0.x - mid[0]), mid[1] + 0.35 * (c0.y - mid[1])});
                if (form < 30) {
                    std::vector<Piece> dais;
                    for (const IntPoint& p : ring) dais.push_back({p, 1});
                    const int32_t d = addLoop(dais);
                    dress(d, ground - 1024 * (1 + pick(3)), height, sky);
                    shape.inside.push_back(mid);
                }
            } else {
                shape.inside.push_back(mid);
            }
        }
    build.link();
    // Walls between cells are solid except where their side opens.
    for (int32_t w = 0; w < map.wallCount; ++w) {
        WallRecord& wall = map.walls[w];
        if (wall.nextwall >= 0 && !(mayOpen[size_t(w)] && mayOpen[size_t(wall.nextwall)])) {
            map.walls[wall.nextwall].nextwall = map.walls[wall.nextwall].nextsector = -1;
            wall.nextwall = wall.nextsector = -1;
        }
    }
    for (int32_t w = 0; w < map.wallCount; ++w) {
        WallRecord& wall = map.walls[w];
        wall.picnum = int16_t(1 + pick(3));
        wall.shade = int8_t(pick(16));
        wall.xrepeat = uint8_t(4 + pick(12));
        wall.yrepeat = uint8_t(4 + pick(12));
        if (wall.nextwall >= 0 && chance(6)) {
            wall.cstat = uint16_t(kWallMasked | (chance(30) ? kWallTranslucent : 0));
            wall.overpicnum = 3;
        }
    }
    // About one and a half sprites a sector, near the point within it.
    for (int32_t s = 0; s < map.sectorCount && map.spriteCount < kMaxSprites; ++s) {
        const int32_t n = pick(4);
        for (int32_t k = 0; k < n; ++k) {
            const auto [x, y] = shape.inside[size_t(s)];
            // One draw after the other: the order of a call's arguments is not fixed.
            const int32_t dx = pick(129) - 64, dy = pick(129) - 64;
            const int16_t picnum = int16_t(1 + pick(3));
            const int32_t id =
                build.addSprite(int32_t(x) + dx, int32_t(y) + dy, map.sectors[s].floorz, s, picnum);
            SpriteRecord& sp = map.sprites[id];
            const int32_t kind = pick(10);
            const uint16_t along = kind < 6   ? 0
                                   : kind < 9 ? kSpriteWallAligned
                                              : kSpriteFloorAligned;
            sp.cstat = uint16_t(along | (chance(10) ? kSpriteTranslucent : 0) |
                                (chance(20) ? kSpriteOneSided : 0));
            sp.ang = int16_t(pick(2048));
            sp.xrepeat = sp.yrepeat = uint8_t(24 + pick(40));
        }
    }
    return shape;
}

}  // namespace korvel::test

namespace korvel::test {

namespace {

constexpr int32_t kHallTownCols = 32, kHallTownRows = 30;

// A block of grid cells that makes one hall. Its outer sides are cut into `parts` pieces each,
// as the long walls of a hall are broken by columns and window bays. A pillar may stand at each
// grid corner inside the block, one row of `pillars` per inner grid line and one character per
// corner: '.' none, 's' a square, 'o' an octagon, 'd' an octagon with a raised platform in it.
struct HallBlock {
    int32_t col, row, cols, rows;
    int32_t parts;
    std::array<const char*, 3> pillars;
    bool sky;
};

// The largest hall first: 18 sides of 4 pieces, six square pillars and two platforms make 112
// walls; the others have 66, 52, 44 and 58. No two blocks touch.
// clang-format off
constexpr HallBlock kHalls[] = {
    {4, 4, 5, 4, 4, {"s.s.", "sdsd", ".s.s"}, false},
    {12, 22, 4, 3, 3, {"o.o", ".o.", ""}, false},
    {26, 5, 3, 3, 3, {"ss", "ss", ""}, false},
    {14, 6, 4, 2, 3, {"s.s", "", ""}, false},
    {2, 20, 5, 2, 3, {"d..d", "", ""}, true},
};
// clang-format on

// The cells round grid corner (kShapeCol, kShapeRow) are plain rooms, under the shape the
// benchmarks rip out; rooms from column kFarCol and row kFarRow on hold the thin walls.
constexpr int32_t kShapeCol = 20, kShapeRow = 14;
constexpr int32_t kFarCol = 23, kFarRow = 21;

int32_t hallAt(int32_t i, int32_t j) {
    for (int32_t h = 0; h < int32_t(std::size(kHalls)); ++h) {
        const HallBlock& b = kHalls[h];
        if (i >= b.col && i < b.col + b.cols && j >= b.row && j < b.row + b.rows) return h;
    }
    return -1;
}

// The pieces of a hall's outer side, or 0 for a side inside a hall or outside every hall.
int32_t hallSideParts(int32_t i0, int32_t j0, int32_t i1, int32_t j1) {
    const int32_t a = hallAt(i0, j0), b = hallAt(i1, j1);
    if (a == b) return 0;
    return kHalls[a >= 0 ? a : b].parts;
}

// Eight corners round (cx, cy), clockwise on the plan view, in whole units without a
// trigonometric call, so that every library places them alike.
std::vector<IntPoint> octagon(int32_t cx, int32_t cy, int32_t r) {
    const int32_t d = r * 707 / 1000;
    return {{cx + r, cy}, {cx + d, cy + d}, {cx, cy + r}, {cx - d, cy + d},
            {cx - r, cy}, {cx - d, cy - d}, {cx, cy - r}, {cx + d, cy - d}};
}

// The repeat that lays a texture square along a wall of this length.
int32_t squareRepeat(int32_t yrepeat, int64_t dx, int64_t dy) {
    const double length = std::sqrt(double(dx * dx + dy * dy));
    return std::clamp(int32_t(std::lround(yrepeat * length / 1024)), 1, 255);
}

}  // namespace

RealShapedHallTown buildRealShapedHallTown(MapStore& map) {
    MapBuilder build(map);
    std::mt19937 rng(1977);
    const auto pick = [&](uint32_t n) { return int32_t(rng() % n); };
    const auto chance = [&](uint32_t percent) { return rng() % 100 < percent; };
    constexpr int32_t C = kHallTownCols, R = kHallTownRows;
    const int32_t spans[] = {512, 768, 1024, 1536, 2048, 3072};
    std::array<int32_t, C> colW{};
    std::array<int32_t, R> rowH{};
    for (int32_t i = 0; i < C; ++i) colW[size_t(i)] = spans[pick(6)];
    for (int32_t j = 0; j < R; ++j) rowH[size_t(j)] = spans[pick(6)];
    const JitteredGrid grid(colW, rowH, pick);
    // A side of a cell from one corner to the next in `parts` pieces, its inner corners off the
    // line by up to `bend`: at most an eighth of the rooms across it, so that the two sides of
    // a room, the pillars and the thin walls in it never meet.
    const auto side = [&](IntPoint from, IntPoint to, int32_t parts, int32_t bend) {
        std::vector<IntPoint> line{from};
        const int32_t dx = to.x - from.x, dy = to.y - from.y;
        const double len = std::max(1.0, std::sqrt(double(dx) * dx + double(dy) * dy));
        for (int32_t m = 1; m < parts; ++m) {
            const int32_t off = bend > 0 ? pick(uint32_t(2 * bend + 1)) - bend : 0;
            line.push_back({from.x + dx * m / parts + int32_t(std::lround(-dy * off / len)),
                            from.y + dy * m / parts + int32_t(std::lround(dx * off / len))});
        }
        line.push_back(to);
        return line;
    };
    // hSide[j][i]: along x on grid line j under column i; vSide[i][j]: along y on line i. A
    // hall's outer sides have its number of pieces, the others one or two.
    std::vector<std::vector<IntPoint>> hSide(size_t((R + 1) * C)), vSide(size_t((C + 1) * R));
    const auto hSideAt = [&](int32_t j, int32_t i) -> const std::vector<IntPoint>& {
        return hSide[size_t(j * C + i)];
    };
    const auto vSideAt = [&](int32_t i, int32_t j) -> const std::vector<IntPoint>& {
        return vSide[size_t(i * R + j)];
    };
    for (int32_t j = 0; j <= R; ++j)
        for (int32_t i = 0; i < C; ++i) {
            const int32_t drawn = 1 + pick(2);
            const int32_t hall = hallSideParts(i, j - 1, i, j);
            const int32_t parts = hall > 0 ? hall : drawn;
            const int32_t bend = std::min(colW[size_t(i)] / parts / 5, spanAt(rowH, j) / 8);
            hSide[size_t(j * C + i)] = side(grid.at(i, j), grid.at(i + 1, j), parts, bend);
        }
    for (int32_t i = 0; i <= C; ++i)
        for (int32_t j = 0; j < R; ++j) {
            const int32_t drawn = 1 + pick(2);
            const int32_t hall = hallSideParts(i - 1, j, i, j);
            const int32_t parts = hall > 0 ? hall : drawn;
            const int32_t bend = std::min(rowH[size_t(j)] / parts / 5, spanAt(colW, i) / 8);
            vSide[size_t(i * R + j)] = side(grid.at(i, j), grid.at(i, j + 1), parts, bend);
        }
    // Appends a side's corners from its point `from` to `to` (either way), `to` left out.
    const auto append = [](std::vector<IntPoint>& loop, const std::vector<IntPoint>& line,
                           int32_t from, int32_t to) {
        const int32_t dir = to > from ? 1 : -1;
        for (int32_t m = from; m != to; m += dir) loop.push_back(line[size_t(m)]);
    };
    const auto lastOf = [](const std::vector<IntPoint>& line) { return int32_t(line.size()) - 1; };
    const auto groundAt = [](int32_t i, int32_t j) {
        return int32_t(std::lround(3 * std::sin(i * 0.45) + 2 * std::cos(j * 0.6 + 1))) * 1024;
    };
    const auto outdoors = [](int32_t i, int32_t j) {
        return std::sin(i * 0.31 + 0.5) * std::cos(j * 0.27) > 0.35;
    };
    const auto cellCentre = [&](int32_t i, int32_t j) {
        return centreOf(
            {grid.at(i, j), grid.at(i + 1, j), grid.at(i + 1, j + 1), grid.at(i, j + 1)});
    };
    const auto dress = [&](int32_t s, int32_t floorZ, int32_t height, bool sky) {
        dressTownSector(map.sectors[s], rng, floorZ, height, sky);
    };
    RealShapedHallTown town;
    // Per sector: the hall it is, or -1; and how far from its point within it its sprites may
    // stand.
    std::vector<int32_t> hallOf, spreadOf;
    const auto placed = [&](std::array<double, 2> inside, int32_t hall, int32_t spread) {
        town.inside.push_back(inside);
        hallOf.push_back(hall);
        spreadOf.push_back(spread);
    };
    const auto addHall = [&](int32_t h) {
        const HallBlock& b = kHalls[h];
        std::vector<IntPoint> loop;
        for (int32_t i = b.col; i < b.col + b.cols; ++i) {
            const auto& line = hSideAt(b.row, i);
            append(loop, line, 0, lastOf(line));
        }
        for (int32_t j = b.row; j < b.row + b.rows; ++j) {
            const auto& line = vSideAt(b.col + b.cols, j);
            append(loop, line, 0, lastOf(line));
        }
        for (int32_t i = b.col + b.cols - 1; i >= b.col; --i) {
            const auto& line = hSideAt(b.row + b.rows, i);
            append(loop, line, lastOf(line), 0);
        }
        for (int32_t j = b.row + b.rows - 1; j >= b.row; --j) {
            const auto& line = vSideAt(b.col, j);
            append(loop, line, lastOf(line), 0);
        }
        const int32_t s = build.addSector(loop);
        const int32_t ground = groundAt(b.col, b.row);
        dress(s, ground, 32768, b.sky);
        // Between the pillars, which stand on the grid's corners inside the block.
        placed(cellCentre(b.col, b.row), h, 64);
        std::vector<std::vector<IntPoint>> platforms;
        for (int32_t dj = 0; dj + 1 < b.rows; ++dj)
            for (int32_t di = 0; di + 1 < b.cols; ++di) {
                const char kind = b.pillars[size_t(dj)][di];
                const int32_t i = b.col + 1 + di, j = b.row + 1 + dj;
                const IntPoint at = grid.at(i, j);
                const int32_t rad = std::min({colW[size_t(i - 1)], colW[size_t(i)],
                                              rowH[size_t(j - 1)], rowH[size_t(j)]}) /
                                    8;
                if (kind == 's')
                    build.addHole(rect(at.x - rad, at.y - rad, at.x + rad, at.y + rad));
                if (kind == 'o' || kind == 'd') build.addHole(octagon(at.x, at.y, rad));
                if (kind == 'd') platforms.push_back(octagon(at.x, at.y, rad));
            }
        // The platforms come after the hall's holes: a sector's walls are one block.
        for (const auto& ring : platforms) {
            const int32_t d = build.addSector(ring);
            dress(d, ground - 1024 * (1 + pick(3)), 32768, b.sky);
            // A platform may be as narrow as a pillar.
            placed(centreOf({ring[0], ring[2], ring[4], ring[6]}), -1, (ring[0].x - ring[4].x) / 6);
        }
        if (h == 0) town.largestRoom = s;
    };
    for (int32_t j = 0; j < R; ++j)
        for (int32_t i = 0; i < C; ++i) {
            if (const int32_t h = hallAt(i, j); h >= 0) {
                if (i == kHalls[h].col && j == kHalls[h].row) addHall(h);
                continue;
            }
            const auto& T = hSideAt(j, i);
            const auto& Bm = hSideAt(j + 1, i);
            const auto& L = vSideAt(i, j);
            const auto& Rt = vSideAt(i + 1, j);
            const int32_t ground = groundAt(i, j);
            const bool sky = outdoors(i, j);
            const int32_t height = 12288 + 2048 * pick(9);
            const int32_t form = pick(100);
            const bool plain =
                (i == kShapeCol || i == kShapeCol - 1) && (j == kShapeRow || j == kShapeRow - 1);
            const bool far = i >= kFarCol && j >= kFarRow;
            if (!plain && form < 12 && lastOf(T) == 2 && lastOf(Bm) == 2) {
                // Two rooms side by side a step apart, parted at the middle corners of the top
                // and bottom sides.
                std::vector<IntPoint> left{T[0], T[1], Bm[1]};
                append(left, L, lastOf(L), 0);
                const int32_t a = build.addSector(left);
                dress(a, ground, height, sky);
                placed(centreOf({T[0], T[1], Bm[0], Bm[1]}), -1, 64);
                std::vector<IntPoint> right{T[1]};
                append(right, Rt, 0, lastOf(Rt));
                right.push_back(Bm[2]);
                right.push_back(Bm[1]);
                const int32_t b = build.addSector(right);
                dress(b, ground - 512, height, sky);
                placed(centreOf({T[1], T[2], Bm[1], Bm[2]}), -1, 64);
                continue;
            }
            std::vector<IntPoint> loop;
            append(loop, T, 0, lastOf(T));
            append(loop, Rt, 0, lastOf(Rt));
            append(loop, Bm, lastOf(Bm), 0);
            append(loop, L, lastOf(L), 0);
            const auto mid = cellCentre(i, j);
            if (far && form >= 40) {
                // Thin walls from some corners a part of the way to the middle and straight
                // back, as users draw cables, railings and shadows.
                std::vector<uint8_t> tip(loop.size());
                const int32_t tips = 1 + pick(3);
                for (int32_t k = 0; k < tips; ++k) tip[size_t(pick(uint32_t(loop.size())))] = 1;
                std::vector<IntPoint> spiked;
                for (size_t m = 0; m < loop.size(); ++m) {
                    const IntPoint a = loop[m];
                    spiked.push_back(a);
                    if (!tip[m]) continue;
                    const int32_t percent = 20 + pick(21);
                    spiked.push_back({a.x + int32_t(std::lround((mid[0] - a.x) * percent / 100)),
                                      a.y + int32_t(std::lround((mid[1] - a.y) * percent / 100))});
                    spiked.push_back(a);
                }
                loop = spiked;
            }
            const int32_t s = build.addSector(loop);
            dress(s, ground, height, sky);
            const int32_t small = std::min(colW[size_t(i)], rowH[size_t(j)]);
            if (!plain && !far && small >= 1536 && form < 45) {
                // A pillar or a platform in the middle of the room.
                const std::vector<IntPoint> ring =
                    octagon(int32_t(mid[0]), int32_t(mid[1]), small / 8);
                build.addHole(ring);
                const IntPoint c0 = grid.at(i, j);
                placed({mid[0] + 0.35 * (c0.x - mid[0]), mid[1] + 0.35 * (c0.y - mid[1])}, -1, 64);
                if (form < 30) {
                    const int32_t d = build.addSector(ring);
                    dress(d, ground - 1024 * (1 + pick(3)), height, sky);
                    placed(mid, -1, 64);
                }
            } else {
                placed(mid, -1, 64);
            }
        }
    build.link();
    // Most walls are squared to their length, as the editor lays them; the rest were stretched
    // or squeezed by hand.
    constexpr std::array<int32_t, 6> kStretch = {25, 50, 75, 150, 200, 300};  // percent
    for (int32_t w = 0; w < map.wallCount; ++w) {
        WallRecord& wall = map.walls[w];
        const WallRecord& end = map.walls[wall.point2];
        wall.picnum = int16_t(1 + pick(3));
        wall.shade = int8_t(pick(16));
        wall.yrepeat = uint8_t(4 + 4 * pick(3));
        const int32_t square =
            squareRepeat(wall.yrepeat, int64_t(end.x) - wall.x, int64_t(end.y) - wall.y);
        int32_t repeat = square;
        if (chance(35)) {
            const int32_t stretch = kStretch[size_t(pick(6))];
            repeat = std::clamp(square * stretch / 100, 1, 255);
            if (repeat == square) repeat = square < 255 ? square + 1 : square - 1;
        }
        wall.xrepeat = uint8_t(repeat);
        if (wall.nextwall >= 0 && chance(6)) {
            wall.cstat = uint16_t(kWallMasked | (chance(30) ? kWallTranslucent : 0));
            wall.overpicnum = 3;
        }
    }
    // About one and a third sprites a sector near the point within it, and in the halls one more
    // in the middle of each cell of the block.
    constexpr std::array<int32_t, 8> kSpritesPer = {0, 0, 1, 1, 1, 2, 2, 3};
    const auto addSprite = [&](std::array<double, 2> near, int32_t spread, int32_t s) {
        const int32_t dx = pick(uint32_t(2 * spread + 1)) - spread;
        const int32_t dy = pick(uint32_t(2 * spread + 1)) - spread;
        const int16_t picnum = int16_t(1 + pick(3));
        const int32_t id = build.addSprite(int32_t(near[0]) + dx, int32_t(near[1]) + dy,
                                           map.sectors[s].floorz, s, picnum);
        SpriteRecord& sp = map.sprites[id];
        const int32_t kind = pick(10);
        const uint16_t along = kind < 6 ? 0 : kind < 9 ? kSpriteWallAligned : kSpriteFloorAligned;
        const uint16_t translucent = chance(10) ? kSpriteTranslucent : 0;
        const uint16_t oneSided = chance(20) ? kSpriteOneSided : 0;
        sp.cstat = uint16_t(along | translucent | oneSided);
        sp.ang = int16_t(pick(2048));
        sp.xrepeat = sp.yrepeat = uint8_t(24 + pick(40));
    };
    for (int32_t s = 0; s < map.sectorCount; ++s) {
        const int32_t n = kSpritesPer[size_t(pick(8))];
        for (int32_t k = 0; k < n && map.spriteCount < kMaxSprites; ++k)
            addSprite(town.inside[size_t(s)], spreadOf[size_t(s)], s);
        if (hallOf[size_t(s)] < 0) continue;
        const HallBlock& b = kHalls[hallOf[size_t(s)]];
        for (int32_t j = b.row; j < b.row + b.rows; ++j)
            for (int32_t i = b.col; i < b.col + b.cols && map.spriteCount < kMaxSprites; ++i)
                addSprite(cellCentre(i, j), 64, s);
    }
    // Over the corner where four plain rooms meet, the corner itself inside the shape.
    const IntPoint at = grid.at(kShapeCol, kShapeRow);
    const int32_t x = at.x + 320, y = at.y + 100;
    town.rippedShape = {{x, y}, {x, y + 128}, {x - 128, y + 256}, {x - 640, y}, {x - 384, y - 384}};
    return town;
}

}  // namespace korvel::test
