// A short seeded flight through a dozen rooms with every kind of surface, checked frame by frame
// against fingerprints of the picture, the depth and pick buffers, the projected list, the
// adaptive counters and the generator. The fingerprints were taken from the straightforward
// renderer; a faster one must reproduce them bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>

#include "map/GeometryQueries.h"
#include "support/RealShapedMaps.h"
#include "support/SeededLightMaps.h"
#include "view3d/Frame3d.h"
#include "view3d/Render3d.h"
#include "view3d/SceneFixture.h"

namespace korvel::test {
namespace {

constexpr int32_t kTile64 = 10, kTile48x40 = 11, kTileSky = 12, kTileMasked = 13;

struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void value(T v) {
        bytes(&v, sizeof v);
    }
    template <class T>
    void all(const std::vector<T>& v, size_t n) {
        bytes(v.data(), n * sizeof(T));
    }
};

struct FlightRig : SceneRig {
    ColorTables colors;
    Random random;
    std::vector<uint8_t> image = std::vector<uint8_t>(size_t(kImageWidth3d) * kImageHeight3d, 0);

    FlightRig() {
        installFixtureColours(colors);
        // Shades that darken, so the interpolated light level shows in the picture.
        for (int32_t l = 0; l < 32; ++l)
            for (int32_t c = 0; c < 256; ++c)
                colors.gameShades[size_t(l * 256 + c)] = uint8_t(c * (40 - l) / 40);
        const auto pattern = [](int32_t w, int32_t h, int32_t seed, bool holes) {
            std::vector<uint8_t> px(size_t(w) * size_t(h));
            for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(16 + (i * 7 + size_t(seed) * 31) % 200);
            if (holes)
                for (size_t i = 0; i < px.size(); i += 3) px[i] = 255;
            return px;
        };
        addTile(tiles, kTile64, 64, 64, pattern(64, 64, 1, false));
        addTile(tiles, kTile48x40, 48, 40, pattern(48, 40, 2, false));
        addTile(tiles, kTileSky, 128, 64, pattern(128, 64, 3, false));
        addTile(tiles, kTileMasked, 32, 32, pattern(32, 32, 4, true));

        // 4 x 3 rooms with split sides, pillars, heights, slopes, sky and sprites of all kinds.
        const int32_t S = 1024, cols = 4, rows = 3;
        const int16_t wallTiles[] = {kTile64, kTile48x40, kTile8x8, kTile6x5, kTile16x4};
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < cols; ++c) {
                const int32_t x = c * S, y = r * S, n = r * cols + c;
                const int32_t s = build.addSector({{x, y}, {x + S / 2, y}, {x + S, y}, {x + S, y + S / 2},
                                                   {x + S, y + S}, {x + S / 2, y + S}, {x, y + S},
                                                   {x, y + S / 2}});
                if (n % 4 == 1) build.addRectHole(x + 400, y + 400, x + 600, y + 600);
                SectorRecord& sec = map.sectors[s];
                sec.floorz = ((r * 7 + c * 3) % 5) * 1024;
                sec.ceilingz = sec.floorz - 16384 - ((r + c) % 3) * 2048;
                sec.floorpicnum = wallTiles[n % 5];
                sec.ceilingpicnum = n % 5 == 2 ? kTileSky : kTile64;
                if (n % 5 == 2) sec.ceilingstat = kSurfaceParallax;
                if (n % 3 == 0) {
                    sec.floorstat = kSurfaceSloped;
                    sec.floorheinum = 512;
                }
                if (n % 4 == 3) {
                    sec.ceilingstat = uint16_t(sec.ceilingstat | kSurfaceSloped);
                    sec.ceilingheinum = -700;
                }
                sec.floorstat = uint16_t(sec.floorstat | ((n % 2) ? kSurfaceSwapXY : 0));
                sec.floorshade = int8_t(n % 7);
                sec.floorpal = uint8_t(n % 3);
                sec.visibility = uint8_t((r * 13 + c * 29) % 250);
            }
        build.link();
        for (int32_t w = 0; w < map.wallCount; ++w) {
            WallRecord& wall = map.walls[w];
            wall.picnum = wallTiles[w % 5];
            wall.shade = int8_t(w % 9);
            wall.xrepeat = uint8_t(8 + w % 5);
            wall.yrepeat = uint8_t(8 + w % 3);
            if (wall.nextwall >= 0 && w % 5 == 0) {
                wall.cstat = uint16_t(kWallMasked | (w % 2 ? kWallTranslucent : 0));
                wall.overpicnum = kTileMasked;
            }
        }
        for (int32_t s = 0; s < rows * cols; ++s)
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t x = (s % cols) * S + 150 + 220 * k, y = (s / cols) * S + 200 + 170 * k;
                const int32_t id = build.addSprite(x, y, map.sectors[s].floorz, s,
                                                   int16_t(k == 3 ? kTileMasked : kTile64));
                SpriteRecord& sp = map.sprites[id];
                const uint16_t kinds[] = {0, kSpriteWallAligned, kSpriteFloorAligned, 0};
                sp.cstat = uint16_t(kinds[k] | (k == 1 ? kSpriteTranslucent : 0) |
                                    (k == 3 ? kSpriteTranslucent | kSpriteTranslucentReversed : 0) |
                                    (s % 2 ? kSpriteFlipX : 0));
                sp.ang = int16_t(k * 300 + s * 50);
                sp.shade = int8_t(k * 3);
            }
        prepare();
    }

    uint64_t frame(const Camera3d& cam, const View3DOptions& options,
                   std::function<void()> watch = {}) {
        ViewState view;
        renderFrame(scene, image, FrameInputs3d{map, tiles, colors, cam, options, View3DMode::Live,
                                                PlanProjection(view), false, random, watch});
        Fingerprint f;
        f.all(image, image.size());
        f.all(scene.depthBuffer3d, scene.depthBuffer3d.size());
        f.all(scene.pickBuffer3d, scene.pickBuffer3d.size());
        f.all(scene.pickObjectBuffer3d, scene.pickObjectBuffer3d.size());
        for (int32_t i = 0; i < scene.renderTriangleCount; ++i) {
            const SurfaceTriangle& t = scene.renderTriangles[i];
            for (const Vertex3d& v : t.p) {
                f.value(v.x);
                f.value(v.y);
                f.value(v.z);
                f.value(v.u);
                f.value(v.v);
            }
            f.value(t.objectCode);
            f.value(t.drawFlags);
            f.value(scene.renderTriangleDepth[i]);
        }
        f.all(scene.sectorSkipLevel3d, size_t(map.sectorCount));
        f.value(scene.renderTriangleCount);
        f.value(scene.drawnTriangleCount);
        f.value(scene.surfaceTriangleCount);
        f.value(scene.loadAverage3d);
        f.value(random.randomState);
        return f.h;
    }
};

// The camera of frame f: along the middle row, swaying, turning, and from frame 6 looking up
// and leaning.
Camera3d flightCamera(int32_t f) {
    Camera3d cam;
    const double t = f / 12.0;
    cam.camX = 300 + t * 3300;
    cam.camY = 1500 + 400 * std::sin(t * 6.28);
    cam.camZ = -6000 - 2000 * t;
    cam.camAngle = 300 * std::sin(t * 9.4) + (f % 4) * 4000;
    if (f >= 6) {
        cam.pitch3d = 1200;
        cam.tilt3d = -900;
    }
    return cam;
}

TEST(Frame3d, ASeededFlightKeepsItsPictureBuffersAndCounters) {
    struct Case {
        const char* name;
        View3DOptions options;
        uint64_t want;
    };
    const Case cases[] = {
        {"defaults", {true, true, false, false}, 435057832151694016ull},
        {"dithered, cleared", {true, true, true, true}, 13093264540592339921ull},
        {"unsorted", {false, false, false, false}, 10482162635312371387ull},
    };
    for (const Case& c : cases) {
        FlightRig rig;
        rig.random.randomState = 12345;
        Fingerprint all;
        for (int32_t f = 0; f < 12; ++f) all.value(rig.frame(flightCamera(f), c.options));
        EXPECT_EQ(all.h, c.want) << c.name;
    }
}

// Watching the picture build up has every triangle go the whole way through the rasteriser,
// where an unwatched frame passes over those that can change nothing; the frames come out the
// same either way, the adaptive counters and the sectors' status included.
TEST(Frame3d, WatchingTheBuildUpLeavesEveryFrameAsItIs) {
    for (const bool sorted : {true, false}) {
        FlightRig plain, watched;
        plain.random.randomState = watched.random.randomState = 777;
        const View3DOptions options{sorted, sorted, false, false};
        int64_t told = 0;
        for (int32_t f = 0; f < 12; ++f) {
            const uint64_t want = plain.frame(flightCamera(f), options);
            EXPECT_EQ(watched.frame(flightCamera(f), options, [&] { ++told; }), want)
                << "frame " << f << (sorted ? " sorted" : " unsorted");
            EXPECT_EQ(watched.scene.sectorFrameStatus3d, plain.scene.sectorFrameStatus3d)
                << "frame " << f;
        }
        EXPECT_GT(told, 0);
    }
}

TEST(Frame3d, PlanPicturesKeepTheirFingerprints) {
    struct Case {
        View3DMode mode;
        bool ceiling;
        uint64_t want;
    };
    const Case cases[] = {{View3DMode::PlanByHeight, false, 13970317785534895751ull},
                          {View3DMode::PlanByHeight, true, 12744462808284666665ull},
                          {View3DMode::PlanByLight, false, 4062908323252437276ull},
                          {View3DMode::PlanByLight, true, 5912527972788929506ull}};
    FlightRig rig;
    // Three light sprites: two points and one directional.
    for (int32_t k = 0; k < 3; ++k) rig.map.lightSprites[size_t(k)] = k * 13 + 1;
    rig.map.lightSpriteCount = 3;
    ViewState view;
    view.viewZoom = 120;
    view.viewOriginX = 2048;
    view.viewOriginY = 1536;
    for (const Case& c : cases) {
        rig.random.randomState = 777;
        renderFrame(rig.scene, rig.image,
                    FrameInputs3d{rig.map, rig.tiles, rig.colors, Camera3d{}, View3DOptions{}, c.mode,
                                  PlanProjection(view), c.ceiling, rig.random, {}});
        Fingerprint f;
        f.all(rig.image, rig.image.size());
        f.value(rig.random.randomState);
        EXPECT_EQ(f.h, c.want) << int(c.mode) << c.ceiling;
    }
}

// The shaded plan follows a line of sight from every light to every pixel, and a pixel a unit
// from a wall can fall either side of it by the last bit of a walk. Seeded maps with steps,
// slopes, pillars and damage get more lights a few units from wall corners and over sloped
// floors, and are seen whole and at one unit per pixel around such a corner. The fingerprints
// cover the picture, the light value held for every pixel and the generator after.
TEST(Frame3d, ShadedPlansOfSeededLightMapsKeepTheirFingerprints) {
    struct Case {
        bool ceiling, close;
        uint64_t want;
    };
    const Case cases[] = {{false, false, 10492845863284953524ull},
                          {false, true, 14562711767979566770ull},
                          {true, false, 14212854079980850813ull},
                          {true, true, 9728157877609973039ull}};
    SceneRig rig;
    ColorTables colors;
    installFixtureColours(colors);
    Random random;
    std::vector<uint8_t> image(size_t(kImageWidth3d) * kImageHeight3d);
    for (const Case& c : cases) {
        Fingerprint f;
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SeededLightMap seeded(seed);
            auto& map = seeded.map;
            const auto pick = [&](int32_t lo, int32_t hi) { return seeded.pick(lo, hi); };
            MapBuilder build(*map);
            const auto addLight = [&](int32_t x, int32_t y, int32_t s) {
                const int32_t z = getTrueFloorZ(*map, x, y, s) - pick(16, 6000);
                map->lightSprites[size_t(map->lightSpriteCount++)] = build.addSprite(x, y, z, s);
            };
            IntPoint corner{};
            for (int32_t k = 0; k < 3; ++k) {
                const int32_t w = pick(0, map->wallCount - 1);
                corner = {map->walls[w].x + pick(-3, 3), map->walls[w].y + pick(-3, 3)};
                addLight(corner.x, corner.y, std::max(sectorOfWall(*map, w), 0));
            }
            for (int32_t s = 0; s < map->sectorCount; ++s) {
                const SectorRecord& sec = map->sectors[s];
                if (!(sec.floorstat & kSurfaceSloped) || sec.wallnum < 5) continue;
                const WallRecord& a = map->walls[sec.wallptr];
                const WallRecord& b = map->walls[sec.wallptr + 4];
                addLight((a.x + 3 * b.x) / 4, (a.y + 3 * b.y) / 4, s);
                break;
            }
            ViewState view;
            view.viewZoom = c.close ? 1 : 8;
            view.viewOriginX = c.close ? float(-corner.x) : -3000;
            view.viewOriginY = c.close ? float(corner.y) : 2500;
            random.randomState = seed;
            renderFrame(rig.scene, image,
                        FrameInputs3d{*map,
                                      rig.tiles,
                                      colors,
                                      Camera3d{},
                                      View3DOptions{},
                                      View3DMode::PlanByLight,
                                      PlanProjection(view),
                                      c.ceiling,
                                      random,
                                      {}});
            f.all(image, image.size());
            f.all(rig.scene.frame3dLong, image.size());
            f.value(random.randomState);
        }
        EXPECT_EQ(f.h, c.want) << "ceiling " << c.ceiling << ", close " << c.close;
    }
}

// A map of real shape with walls, masked and one-way walls, sky, slopes, islands and sprites of
// every kind, under colour tables that would put the see-through colour (display colour 255)
// into the picture: as the second colour of game colour 254's pair, as game colour 255 itself
// (the see-through texels of a one-way wall are drawn like any texel), as the shade of colour
// 100 from level 8 on, and out of the blend table.
struct RealShapedFlight : SceneRig {
    ColorTables colors;
    Random random;
    std::vector<uint8_t> image = std::vector<uint8_t>(size_t(kImageWidth3d) * kImageHeight3d, 0);
    RealShapedMap shape;

    RealShapedFlight() {
        installFixtureColours(colors);
        for (int32_t level = 8; level < 32; ++level)
            colors.gameShades[size_t(level * 256 + 100)] = 255;
        const auto pattern = [](int32_t w, int32_t h, bool seeThrough) {
            std::vector<uint8_t> px(size_t(w) * size_t(h));
            for (size_t i = 0; i < px.size(); ++i)
                px[i] = i % 5 == 0                 ? 254
                        : seeThrough && i % 3 == 0 ? 255
                                                   : uint8_t(16 + (i * 7) % 200);
            return px;
        };
        addTile(tiles, kTile48x40, 48, 40, pattern(48, 40, false));
        addTile(tiles, kTileSky, 128, 64, pattern(128, 64, false));
        addTile(tiles, kTileMasked, 32, 32, pattern(32, 32, true));

        shape = buildRealShapedMap(map, 4, 3, 11);
        for (int32_t w = 0; w < map.wallCount; ++w) {
            WallRecord& wall = map.walls[w];
            wall.picnum = kTile48x40;
            wall.overpicnum = kTileMasked;
            if (wall.nextwall >= 0 && w % 4 == 0)
                wall.cstat =
                    uint16_t(w % 8 == 0 ? kWallOneWayMasked : kWallMasked | kWallTranslucent);
        }
        for (int32_t s = 0; s < map.sectorCount; ++s) {
            SectorRecord& sec = map.sectors[s];
            sec.floorpicnum = kTile48x40;
            sec.ceilingpicnum = (sec.ceilingstat & kSurfaceParallax) ? kTileSky : kTile48x40;
        }
        for (int32_t room = 0; room < shape.rooms; ++room)
            for (int32_t k = 0; k < 3; ++k) {
                const IntPoint p =
                    realShapedOpenPoint(room % shape.cols, room / shape.cols, 2 * k + 1);
                const int32_t id =
                    build.addSprite(p.x, p.y, map.sectors[room].floorz, room, kTileMasked);
                const uint16_t kinds[] = {0, kSpriteWallAligned | kSpriteTranslucent,
                                          kSpriteFloorAligned};
                map.sprites[id].cstat = kinds[k];
                map.sprites[id].ang = int16_t(room * 300);
            }
        prepare();
    }
};

// The cells whose middle some projected triangle covers (edges included): in a closed map,
// every cell when no surface is missing from the cache.
std::vector<uint8_t> coveredCells(const Scene3d& sc) {
    std::vector<uint8_t> covered(size_t(kCellCount3d), 0);
    for (int32_t i = 0; i < sc.renderTriangleCount; ++i) {
        const auto& p = sc.renderTriangles[i].p;
        const double low = std::min({p[0].y, p[1].y, p[2].y}),
                     high = std::max({p[0].y, p[1].y, p[2].y});
        for (int32_t r = std::max(0, int32_t(std::ceil(low - 0.5)));
             r <= std::min(kCellRows3d - 1, int32_t(std::floor(high - 0.5))); ++r) {
            const double y = r + 0.5;
            double from = 1e9, to = -1e9;
            for (size_t k = 0; k < 3; ++k) {
                const Vertex3d &a = p[k], &b = p[(k + 1) % 3];
                if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
                const double x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
                from = std::min(from, x);
                to = std::max(to, x);
            }
            for (int32_t c = std::max(0, int32_t(std::ceil(from - 0.5 - 1e-6)));
                 c <= std::min(kCellColumns3d - 1, int32_t(std::floor(to - 0.5 + 1e-6))); ++c)
                covered[size_t(r * kCellColumns3d + c)] = 1;
        }
    }
    return covered;
}

// Flying through it with the picture cleared every frame: the surfaces cover every cell, so none
// is missing from the cache, and the see-through colour never shows. The rasteriser still leaves
// a cell here and there on the seam where two surfaces meet without sharing a corner (a floor's
// edge passing the foot of a wall); a cell left unwritten anywhere else fails.
TEST(Frame3d, AFlightThroughARealShapedMapCoversEveryCellAndNeverShowsTheSeeThroughColour) {
    RealShapedFlight rig;
    ViewState view;
    int32_t frames = 0;
    for (int32_t room = 0; room < rig.shape.rooms; ++room)
        for (int32_t corner = 0; corner < 8; corner += 2) {
            const int32_t c = room % rig.shape.cols, r = room / rig.shape.cols;
            const IntPoint at = realShapedOpenPoint(c, r, corner);
            const IntPoint middle = {c * kRealShapedRoom + kRealShapedRoom / 2,
                                     r * kRealShapedRoom + kRealShapedRoom / 2};
            const double inwards =
                std::atan2(middle.y - at.y, middle.x - at.x) * 1024 / 3.14159265358979;
            // Up across the room, then down at the floor by the teeth of its sides.
            for (int32_t look = 0; look < 2; ++look) {
                Camera3d cam;
                cam.camX = at.x;
                cam.camY = at.y;
                cam.camZ = rig.map.sectors[room].floorz - 12000;
                cam.camAngle = inwards + look * 1024;
                cam.pitch3d = look ? -2500 : 800;
                cam.tilt3d = look ? 300 : 0;
                // As right after preparing, every sector takes part in the frame.
                std::fill(rig.scene.sectorSkipLevel3d.begin(), rig.scene.sectorSkipLevel3d.end(),
                          0);
                rig.scene.loadAverage3d = 0;
                renderFrame(rig.scene, rig.image,
                            FrameInputs3d{rig.map,
                                          rig.tiles,
                                          rig.colors,
                                          cam,
                                          View3DOptions{true, true, look == 1, true},
                                          View3DMode::Live,
                                          PlanProjection(view),
                                          false,
                                          rig.random,
                                          {}});
                ++frames;
                SCOPED_TRACE(::testing::Message()
                             << "room " << room << " corner " << corner << " look " << look);
                const std::vector<uint8_t> covered = coveredCells(rig.scene);
                EXPECT_EQ(std::count(covered.begin(), covered.end(), 0), 0);
                EXPECT_EQ(std::count(rig.image.begin(), rig.image.end(), 255), 0);
                const auto& pick = rig.scene.pickObjectBuffer3d;
                for (int32_t row = 0; row < kCellRows3d; ++row)
                    for (int32_t col = 0; col < kCellColumns3d; ++col) {
                        if (pick[size_t(row * kCellColumns3d + col)] >= 0) continue;
                        std::set<int32_t> around;
                        for (int32_t dr = -1; dr <= 1; ++dr)
                            for (int32_t dc = -1; dc <= 1; ++dc) {
                                const int32_t rr = row + dr, cc = col + dc;
                                if (rr < 0 || rr >= kCellRows3d || cc < 0 || cc >= kCellColumns3d)
                                    continue;
                                const int32_t code = pick[size_t(rr * kCellColumns3d + cc)];
                                if (code >= 0) around.insert(code);
                            }
                        EXPECT_GE(around.size(), 2u) << "cell " << col << ", " << row;
                    }
            }
        }
    EXPECT_EQ(frames, 96);
}

}  // namespace
}  // namespace korvel::test
