// The 3D view as the user waits for it: preparing the scene from a map of about 1000 rooms (from
// one filled to capacity, and from rooms of real shape filling the walls), a flight through the
// rooms at 800 x 450 beside a plain fill of the same pixels, 256 views of a map of about 1000
// sectors shaped as users shape theirs, the two shaded plan pictures, the hover overlay of a
// frame, and the edit keys on a map filled to capacity with everything selected.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

// The map builder of the tests, compiled in here: the benchmarks link no test library.
#include "StartedEditor.h"
#include "editor/Editor.h"
#include "app/KeyboardDispatcher.h"
#include "commands/View3DKeys.h"
#include "commands/View3dScene.h"
#include "platform/VirtualKeys.h"
#include "support/DocumentAccess.h"
#include "support/GridMaps.h"
#include "support/MapBuilder.cpp"
#include "support/RealShapedMaps.cpp"
#include "view3d/Cache3d.h"
#include "view3d/Frame3d.h"
#include "view3d/HitQueries3d.h"
#include "view3d/HoverInfo3d.h"
#include "view3d/Render3d.h"

namespace korvel {
namespace {

// Per-frame figures are this thread's processor time: the machine is shared, and a frame's wall
// time grows with whatever else runs.
double threadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct BenchScene {
    std::unique_ptr<MapStore> map = std::make_unique<MapStore>();
    TileStore tiles;
    ColorTables colors;
    std::unique_ptr<Scene3d> scene = std::make_unique<Scene3d>();
    Random random;
    int32_t rooms = 0;
    int32_t size = 1024;
};

// Tiles 1..4: 64 x 64, 128 x 128, 48 x 40 and a 256 x 128 sky.
void installTiles(TileStore& tiles) {
    const int16_t sizes[4][2] = {{64, 64}, {128, 128}, {48, 40}, {256, 128}};
    size_t total = 0;
    for (auto& s : sizes) total += size_t(s[0]) * size_t(s[1]);
    tiles.artPixels.assign(1 + total + size_t(kArtPadding), 0);
    size_t at = 0;
    for (int t = 0; t < 4; ++t) {
        const size_t n = size_t(sizes[t][0]) * size_t(sizes[t][1]);
        for (size_t i = 0; i < n; ++i) tiles.artPixels[1 + at + i] = uint8_t(16 + (i * 7 + t * 31) % 200);
        tiles.tileOffsets[size_t(t + 1)] = int32_t(at);
        tiles.tileWidths[size_t(t + 1)] = sizes[t][0];
        tiles.tileHeights[size_t(t + 1)] = sizes[t][1];
        at += n;
    }
    tiles.artLoaded = 1;
}

void installColours(ColorTables& ct) {
    for (int i = 0; i < 65536; ++i) ct.blendTable[size_t(i)] = uint8_t((i >> 8) / 2 + (i & 255) / 2);
    for (int l = 0; l < 32; ++l)
        for (int c = 0; c < 256; ++c) ct.gameShades[size_t(l * 256 + c)] = uint8_t(c * (32 - l) / 32);
    for (int p = 0; p < 27; ++p)
        for (int c = 0; c < 256; ++c) ct.palRemaps[size_t(p * 256 + c)] = uint8_t(c);
    for (int c = 0; c < 256; ++c) ct.gamePaletteMap[size_t(c)] = ColorPair(c | (c << 8));
}

// cols x rows rooms whose sides are split in the middle (8 walls each), every eighth with a
// pillar, varied heights, some sloped, some open to the sky, and sprites of every kind.
void buildScene(BenchScene& b, int32_t cols, int32_t rows, int32_t spritesPerRoom) {
    MapStore& map = *b.map;
    test::MapBuilder build(map);
    const int32_t S = b.size;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            const int32_t x = c * S, y = r * S;
            const int32_t s = build.addSector({{x, y}, {x + S / 2, y}, {x + S, y}, {x + S, y + S / 2},
                                               {x + S, y + S}, {x + S / 2, y + S}, {x, y + S},
                                               {x, y + S / 2}});
            if ((r * cols + c) % 8 == 3) build.addRectHole(x + 400, y + 400, x + 600, y + 600);
            SectorRecord& sec = map.sectors[s];
            sec.floorz = ((r * 7 + c * 3) % 5) * 1024;
            sec.ceilingz = sec.floorz - 16384 - ((r + c) % 3) * 2048;
            sec.floorpicnum = int16_t(1 + (r + c) % 3);
            sec.ceilingpicnum = (r + c) % 6 == 0 ? 4 : 2;
            if ((r + c) % 6 == 0) sec.ceilingstat = kSurfaceParallax;
            if ((r * 3 + c) % 7 == 0) {
                sec.floorstat = kSurfaceSloped;
                sec.floorheinum = 512;
            }
            sec.visibility = uint8_t((r * 13 + c) % 64);
        }
    build.link();
    for (int32_t w = 0; w < map.wallCount; ++w) {
        map.walls[w].picnum = int16_t(1 + w % 3);
        if (w % 17 == 0 && map.walls[w].nextwall >= 0) {
            map.walls[w].cstat = kWallMasked;
            map.walls[w].overpicnum = 3;
        }
    }
    const int32_t rooms = cols * rows;
    for (int32_t s = 0; s < rooms && map.spriteCount < kMaxSprites; ++s)
        for (int32_t k = 0; k < spritesPerRoom && map.spriteCount < kMaxSprites; ++k) {
            const int32_t x = (s % cols) * S + 150 + 230 * k, y = (s / cols) * S + 200 + 170 * k;
            const int32_t id = build.addSprite(x, y, map.sectors[s].floorz, s, int16_t(1 + k % 3));
            SpriteRecord& sp = map.sprites[id];
            sp.cstat = uint16_t((k % 3) * 16 | (k == 1 ? kSpriteTranslucent : 0));
            sp.ang = int16_t(k * 300);
        }
    b.rooms = rooms;
    installTiles(b.tiles);
    installColours(b.colors);
}

void BM_Build3dView(benchmark::State& state) {
    BenchScene b;
    if (state.range(0) == 2) {
        // Rooms shaped like a large real map's (notches, spikes, pillars, islands), as many as
        // the wall array holds.
        test::buildRealShapedMap(*b.map, 18, 18, 1);
        installTiles(b.tiles);
    } else if (state.range(0) == 1) {
        // Every array at its capacity: 4096 rooms of 8 walls, 4 sprites each.
        test::buildSplitRoomGrid(*b.map, 64, 64, 4);
        for (int32_t w = 0; w < b.map->wallCount; ++w) b.map->walls[w].picnum = int16_t(1 + w % 3);
        for (int32_t s = 0; s < b.map->sectorCount; ++s) b.map->sectors[s].floorpicnum = 2;
        for (int32_t k = 0; k < b.map->spriteCount; ++k) {
            b.map->sprites[k].picnum = 1;
            b.map->sprites[k].cstat = uint16_t((k % 3) * 16);
        }
        installTiles(b.tiles);
    } else {
        buildScene(b, 32, 32, 3);
    }
    for (auto _ : state) prepareScene3d(*b.scene, SurfaceSource{*b.map, b.tiles}, 0);
    state.counters["sectors"] = b.map->sectorCount;
    state.counters["walls"] = b.map->wallCount;
    state.counters["sprites"] = b.map->spriteCount;
    state.counters["triangles"] = b.scene->surfaceTriangleCount;
}
BENCHMARK(BM_Build3dView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The preparation as entering the page runs it: an editor started on the headless platform, its
// progress bar drawn and presented, the scene allocated on the first entry only.
void BM_Build3dViewOnPage(benchmark::State& state) {
    StartedEditor started;
    Editor& ed = *started.ed;
    {
        BenchScene b;
        buildScene(b, 32, 32, 3);
        mapOf(ed.doc) = *b.map;
        ed.tiles = b.tiles;
    }
    const double t0 = threadMs();
    build3dView(view3dBuildOf(ed));
    state.counters["first_ms"] = threadMs() - t0;
    for (auto _ : state) build3dView(view3dBuildOf(ed));
    state.counters["triangles"] = scene3d(ed.pages.view3d).surfaceTriangleCount;
}
BENCHMARK(BM_Build3dViewOnPage)->Unit(benchmark::kMillisecond);

// A frame that takes its time now and then is what the user feels, so the slow end of the
// frames is reported beside their median: the 90th and 99th percentiles (nearest rank), the
// worst frame and the share of frames over 4 ms.
void reportFrameTimes(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto rank = [&](double q) {
        return ms[size_t(std::max(1.0, std::ceil(q * double(ms.size())))) - 1];
    };
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = rank(0.90);
    state.counters["p99_ms"] = rank(0.99);
    state.counters["worst_ms"] = ms.back();
    state.counters["over_4ms"] =
        double(ms.end() - std::upper_bound(ms.begin(), ms.end(), 4.0)) / double(ms.size());
}

struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void add(const std::vector<T>& v) {
        const auto* p = reinterpret_cast<const uint8_t*>(v.data());
        for (size_t i = 0; i < v.size() * sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

// 240 frames along a path through the rooms, every one of them counted: the first comes right
// after the preparation, with every sector taking part, and the next ones while the adaptive
// update settles, and the user sees them all. The scene's lists are allocated at their full
// size with the scene, so no frame waits for them; the first frame is also reported alone.
void BM_LiveFlight(benchmark::State& state) {
    BenchScene b;
    buildScene(b, 32, 32, 3);
    prepareScene3d(*b.scene, SurfaceSource{*b.map, b.tiles}, 0);
    std::vector<uint8_t> image(size_t(kImageWidth3d) * kImageHeight3d);
    ViewState view;
    std::vector<double> frames, projections, fills;
    // What the flight drew, so that a faster renderer can show it draws the same.
    Fingerprint fingerprint;
    for (auto _ : state) {
        frames.clear();
        projections.clear();
        fills.clear();
        b.scene->frame3dCounter = 0;
        for (int32_t f = 0; f < 240; ++f) {
            Camera3d cam;
            const double t = f / 240.0;
            cam.camX = 600 + t * 30 * 1024;
            cam.camY = 512 + 10 * 1024 + 3000 * std::sin(t * 6.28);
            cam.camZ = -8192;
            cam.camAngle = 256 * std::sin(t * 12.56);
            FrameInputs3d in{*b.map, b.tiles, b.colors, cam, View3DOptions{}, View3DMode::Live,
                             PlanProjection(view), false, b.random, {}};
            const double t0 = threadMs();
            renderFrame(*b.scene, image, in);
            const double t1 = threadMs();
            frames.push_back(t1 - t0);
            fingerprint.add(image);
            fingerprint.add(b.scene->depthBuffer3d);
            fingerprint.add(b.scene->pickBuffer3d);
            fingerprint.add(b.scene->pickObjectBuffer3d);
            fingerprint.add(std::vector<int32_t>{b.scene->loadAverage3d, b.scene->renderTriangleCount,
                                                 int32_t(b.random.randomState)});
            // The projection alone, on the same cache and camera.
            const double t2 = threadMs();
            project3dTriangles(*b.scene, frameCameraOf(cam), cam, View3DOptions{});
            const double t3 = threadMs();
            projections.push_back(t3 - t2);
            const double t4 = threadMs();
            std::fill(image.begin(), image.end(), uint8_t(f));
            benchmark::DoNotOptimize(image.data());
            const double t5 = threadMs();
            fills.push_back(t5 - t4);
        }
    }
    reportFrameTimes(state, frames);
    std::sort(projections.begin(), projections.end());
    std::sort(fills.begin(), fills.end());
    state.counters["first_ms"] = frames.front();
    state.counters["projection_median_ms"] = projections[projections.size() / 2];
    state.counters["fill_median_ms"] = fills[fills.size() / 2];
    state.counters["fingerprint"] = double(fingerprint.h >> 20);
}
BENCHMARK(BM_LiveFlight)->Iterations(1)->Unit(benchmark::kMillisecond);

// A map of about 1000 sectors shaped as users shape theirs rather than as a grid of equal rooms:
// halls, rooms and corridors of many sizes on a bent grid, walls broken into several pieces,
// doorways in otherwise solid walls, staircases of thin steps, pillars and raised platforms in
// the larger rooms, open-air parts under the sky, masked grates, and sprites of every kind.
// Generated from a fixed seed (the raw generator's output only, which the standard fixes).
struct RealShapedMap {
    std::vector<std::array<double, 2>> inside;  // per sector: a point within it
};

RealShapedMap buildRealShapedScene(BenchScene& b) {
    MapStore& map = *b.map;
    test::MapBuilder build(map);
    std::mt19937 rng(48);
    const auto pick = [&](uint32_t n) { return int32_t(rng() % n); };
    const auto chance = [&](uint32_t percent) { return rng() % 100 < percent; };
    constexpr int32_t kCols = 30, kRows = 28;
    const int32_t spans[] = {320, 512, 768, 1024, 1536, 2048, 3072, 4096};
    std::array<int32_t, kCols + 1> lineX{};
    std::array<int32_t, kRows + 1> lineY{};
    std::array<int32_t, kCols> colW{}, colParts{};
    std::array<int32_t, kRows> rowH{}, rowParts{};
    for (int32_t i = 0; i < kCols; ++i) {
        colW[size_t(i)] = spans[pick(8)];
        colParts[size_t(i)] = 1 + pick(3);
        lineX[size_t(i + 1)] = lineX[size_t(i)] + colW[size_t(i)];
    }
    for (int32_t j = 0; j < kRows; ++j) {
        rowH[size_t(j)] = spans[pick(8)];
        rowParts[size_t(j)] = 1 + pick(3);
        lineY[size_t(j + 1)] = lineY[size_t(j)] + rowH[size_t(j)];
    }
    const auto spanAt = [](const auto& sizes, int32_t k) {
        const int32_t n = int32_t(sizes.size());
        return std::min(sizes[size_t(std::clamp(k - 1, 0, n - 1))],
                        sizes[size_t(std::clamp(k, 0, n - 1))]);
    };
    // The grid's corners, moved by up to a sixth of the rooms beside them.
    std::vector<IntPoint> corner(size_t((kCols + 1) * (kRows + 1)));
    const auto cornerAt = [&](int32_t i, int32_t j) -> IntPoint& {
        return corner[size_t(j * (kCols + 1) + i)];
    };
    for (int32_t j = 0; j <= kRows; ++j)
        for (int32_t i = 0; i <= kCols; ++i) {
            const int32_t reach = std::min(spanAt(colW, i), spanAt(rowH, j)) / 6;
            cornerAt(i, j) = {lineX[size_t(i)] + pick(uint32_t(2 * reach + 1)) - reach,
                              lineY[size_t(j)] + pick(uint32_t(2 * reach + 1)) - reach};
        }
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
            hSide[k] = side(cornerAt(i, j), cornerAt(i + 1, j), colParts[size_t(i)],
                            colW[size_t(i)] / colParts[size_t(i)] / 5);
            hPass[k] = passOf(j > 0 && j < kRows && outdoors(i, j - 1) && outdoors(i, j));
            hDoor[k] = pick(uint32_t(colParts[size_t(i)]));
        }
    for (int32_t i = 0; i <= kCols; ++i)
        for (int32_t j = 0; j < kRows; ++j) {
            const size_t k = size_t(i * kRows + j);
            vSide[k] = side(cornerAt(i, j), cornerAt(i, j + 1), rowParts[size_t(j)],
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
    RealShapedMap shape;
    const auto centreOf = [](std::initializer_list<IntPoint> ps) {
        double x = 0, y = 0;
        for (const IntPoint& p : ps) {
            x += p.x;
            y += p.y;
        }
        return std::array<double, 2>{x / double(ps.size()), y / double(ps.size())};
    };
    const auto dress = [&](int32_t s, int32_t floorZ, int32_t height, bool sky) {
        SectorRecord& sec = map.sectors[s];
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
                    if (m + 1 == nT) appendSide(loop, R, vPass[right], vDoor[right], 0, nL);
                    else loop.push_back({T[size_t(m + 1)], 1});
                    appendSide(loop, Bm, hPass[bottom], hDoor[bottom], m + 1, m);
                    if (m == 0) appendSide(loop, L, vPass[left], vDoor[left], nL, 0);
                    else loop.push_back({Bm[size_t(m)], 1});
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
            const IntPoint c0 = cornerAt(i, j), c1 = cornerAt(i + 1, j + 1);
            const auto mid = centreOf({c0, cornerAt(i + 1, j), c1, cornerAt(i, j + 1)});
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
            const int32_t id = build.addSprite(int32_t(x) + dx, int32_t(y) + dy,
                                               map.sectors[s].floorz, s, picnum);
            SpriteRecord& sp = map.sprites[id];
            const int32_t kind = pick(10);
            const uint16_t along =
                kind < 6 ? 0 : kind < 9 ? kSpriteWallAligned : kSpriteFloorAligned;
            sp.cstat = uint16_t(along | (chance(10) ? kSpriteTranslucent : 0) |
                                (chance(20) ? kSpriteOneSided : 0));
            sp.ang = int16_t(pick(2048));
            sp.xrepeat = sp.yrepeat = uint8_t(24 + pick(40));
        }
    }
    b.rooms = map.sectorCount;
    installTiles(b.tiles);
    installColours(b.colors);
    return shape;
}

// 256 views of the map shaped as users shape theirs, each from a point within a sector at eye
// height, some looking up or down, turned a little over 4 frames as the user looks about; the
// last frame of each view is timed, the others settle the adaptive update after the jump.
void BM_LiveViewsRealShaped(benchmark::State& state) {
    BenchScene b;
    const RealShapedMap shape = buildRealShapedScene(b);
    const PrepareCounts3d counts = prepareScene3d(*b.scene, SurfaceSource{*b.map, b.tiles}, 0);
    std::vector<uint8_t> image(size_t(kImageWidth3d) * kImageHeight3d);
    ViewState view;
    std::vector<double> frames;
    double projected = 0;
    Fingerprint fingerprint;
    std::mt19937 rng(256);
    std::vector<Camera3d> views;
    for (int32_t v = 0; v < 256; ++v) {
        const int32_t s = int32_t(rng() % uint32_t(b.map->sectorCount));
        const SectorRecord& sec = b.map->sectors[s];
        Camera3d cam;
        cam.camX = shape.inside[size_t(s)][0];
        cam.camY = shape.inside[size_t(s)][1];
        cam.camZ = std::max(sec.floorz - 6144, (sec.floorz + sec.ceilingz) / 2);
        cam.camAngle = double(rng() % 2048);
        if (rng() % 4 == 0) cam.pitch3d = double(int32_t(rng() % 6001) - 3000);
        views.push_back(cam);
    }
    for (auto _ : state) {
        frames.clear();
        for (const Camera3d& at : views) {
            for (int32_t f = 0; f < 4; ++f) {
                Camera3d cam = at;
                cam.camAngle += 6 * f;
                FrameInputs3d in{*b.map, b.tiles, b.colors, cam, View3DOptions{}, View3DMode::Live,
                                 PlanProjection(view), false, b.random, {}};
                const double t0 = threadMs();
                renderFrame(*b.scene, image, in);
                const double t1 = threadMs();
                if (f == 3) {
                    frames.push_back(t1 - t0);
                    projected += b.scene->renderTriangleCount;
                }
            }
            fingerprint.add(image);
            fingerprint.add(b.scene->depthBuffer3d);
            fingerprint.add(b.scene->pickObjectBuffer3d);
        }
    }
    reportFrameTimes(state, frames);
    state.counters["sectors"] = b.map->sectorCount;
    state.counters["walls"] = b.map->wallCount;
    state.counters["sprites"] = b.map->spriteCount;
    // The sectors left without floors: six thin steps whose bent sides cross each other, which
    // the cutting gives up on and counts.
    state.counters["given_up"] = counts.givenUp;
    state.counters["projected_mean"] = projected / double(frames.size());
    state.counters["triangles"] = b.scene->surfaceTriangleCountBeforeSprites;
    state.counters["fingerprint"] = double(fingerprint.h >> 20);
}
BENCHMARK(BM_LiveViewsRealShaped)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlanFilled(benchmark::State& state) {
    BenchScene b;
    buildScene(b, 32, 32, 3);
    const bool light = state.range(0) != 0;
    if (light) {
        // Eight light sprites spread over the map, in the list the lighting reads.
        for (int32_t k = 0; k < 8; ++k) b.map->lightSprites[size_t(k)] = k * 37;
        b.map->lightSpriteCount = 8;
    }
    ViewState view;
    view.viewZoom = 40;
    view.viewOriginX = -16 * 1024;
    view.viewOriginY = 16 * 1024;
    std::vector<uint8_t> image(size_t(kImageWidth3d) * kImageHeight3d);
    // The first picture and the generator after it, so that a faster painter shows it paints
    // the same.
    Fingerprint fingerprint;
    bool first = true;
    for (auto _ : state) {
        FrameInputs3d in{*b.map,
                         b.tiles,
                         b.colors,
                         Camera3d{},
                         View3DOptions{},
                         light ? View3DMode::PlanByLight : View3DMode::PlanByHeight,
                         PlanProjection(view),
                         false,
                         b.random,
                         {}};
        renderFrame(*b.scene, image, in);
        if (first) {
            fingerprint.add(image);
            fingerprint.add(std::vector<uint32_t>{uint32_t(randomLong(b.random))});
            first = false;
        }
    }
    state.counters["fingerprint"] = double(fingerprint.h >> 20);
}
BENCHMARK(BM_PlanFilled)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


// One frame's overlay: an object locked, another hovered and 2000 selected, over a picture of
// 8 x 8-cell patches of 2500 different walls.
void BM_HoverOverlay(benchmark::State& state) {
    BenchScene b;
    buildScene(b, 32, 32, 3);
    Scene3d& sc = *b.scene;
    for (int32_t row = 0; row < kCellRows3d; ++row)
        for (int32_t col = 0; col < kCellColumns3d; ++col)
            sc.pickObjectBuffer3d[size_t(row) * kCellColumns3d + size_t(col)] =
                objectCode3d(SurfaceKind::Wall, (row / 9) * 50 + col / 8);
    for (int32_t w = 0; w < 2000; ++w) sc.selected3d[size_t(objectCode3d(SurfaceKind::Wall, w))] = 1;
    sc.any3dSelected = 1;
    const Pick3d pick{objectCode3d(SurfaceKind::Wall, 1234), objectCode3d(SurfaceKind::Wall, 77)};
    FrameBuffer fb;
    Fonts fonts;
    Languages langs;
    const NameTable names(kTileCount);
    int32_t time = 0;
    for (auto _ : state) {
        const HoverOverlay3d o{sc, pick, *b.map, names, langs, fonts, 83, time};
        drawHoverOverlay3d(Canvas{fb, b.colors, false}, o);
        time += 16;
        benchmark::DoNotOptimize(fb.screen.data());
    }
}
BENCHMARK(BM_HoverOverlay)->Unit(benchmark::kMicrosecond);

// A map at capacity (4096 sectors, 32768 walls, 16384 sprites) entered with everything
// selected; each iteration is one press with its snapshot and refreshes.
struct FullEditor {
    std::unique_ptr<Editor> ed = std::make_unique<Editor>();
    explicit FullEditor(bool spritesOnly) {
        MapStore& map = mapOf(ed->doc);
        test::buildSplitRoomGrid(map, 64, 64, 4);
        for (int32_t w = 0; w < map.wallCount; ++w) map.walls[w].picnum = int16_t(1 + w % 3);
        for (int32_t s = 0; s < map.sectorCount; ++s) map.sectors[s].floorpicnum = 2;
        for (int32_t k = 0; k < map.spriteCount; ++k) {
            map.sprites[k].picnum = 1;
            map.sprites[k].cstat = uint16_t((k % 3) * 16);
        }
        installTiles(ed->tiles);
        for (int32_t s = 0; s < map.sectorCount; ++s) map.sectorSelected[s] = 1;
        for (int32_t w = 0; w < map.wallCount; ++w) map.wallSelected[w] = 1;
        for (int32_t k = 0; k < map.spriteCount; ++k) map.spriteSelected[k] = 1;
        map.selectedSectorCount = map.sectorCount;
        map.selectedWallCount = map.wallCount;
        map.selectedSpriteCount = map.spriteCount;
        build3dView(view3dBuildOf(*ed));
        if (spritesOnly) {
            for (int32_t s = 0; s < map.sectorCount; ++s) map.sectorSelected[s] = 0;
            for (int32_t w = 0; w < map.wallCount; ++w) map.wallSelected[w] = 0;
            map.selectedSectorCount = map.selectedWallCount = 0;
        }
    }
    void press(int key, bool shift) {
        ed->dispatch.shiftHeld = shift ? 1 : 0;
        ed->input.keyPressed[size_t(key)] = 1;
        // The keys' rows run on the live 3D view alone.
        ed->app.currentPage = Page::View3D;
        ed->pages.view3d.view3dState = View3DMode::Live;
        fireLiveViewRows(*ed);
    }
};

void BM_Keys3dAtCapacity(benchmark::State& state) {
    struct Press {
        int key;
        bool shift, spritesOnly;
    };
    // Shift+P over all sectors, '-' over all walls, then keypad 6 and Delete over all sprites.
    const Press presses[] = {{'P', true, false}, {vk::Minus, false, false}, {vk::Pad6, false, true},
                             {vk::Delete, false, true}};
    const Press& p = presses[state.range(0)];
    FullEditor f(p.spritesOnly);
    for (auto _ : state) f.press(p.key, p.shift);
    state.counters["sectors"] = mapOf(f.ed->doc).sectorCount;
    state.counters["walls"] = mapOf(f.ed->doc).wallCount;
    state.counters["sprites"] = mapOf(f.ed->doc).spriteCount;
}
BENCHMARK(BM_Keys3dAtCapacity)->DenseRange(0, 3)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
