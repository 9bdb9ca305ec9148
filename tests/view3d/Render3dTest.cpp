/*
 * Tests the 3D view's triangle rasteriser, its projection stage and its per-frame driver against
 * small hand-built scenes. RasterRig puts screen-space rectangles straight into the scene's render
 * list and rasterises them into an image. ProjectRig puts world-space triangles into the surface
 * list and projects them. FrameRig extends RasterRig to drive whole frames over a built map. Every
 * case builds a fresh rig, so buffers and counters start from the fixture state, and results are
 * read back through the pixel, pick and depth helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "view3d/Frame3d.h"
#include "view3d/Render3d.h"
#include "view3d/SceneFixture.h"

namespace korvel::test {
namespace {

// Installs the fixture colour tables, zeroes the image and sets every depth cell to the cleared
// value. After rasterise, any non-zero pixel or non-negative pick code was therefore written by
// the rasteriser.
struct RasterRig : SceneRig {
    ColorTables colors;
    Random random;
    // The image holds two bytes for each cell column, which is why pixel() reads column 2 * col.
    std::vector<uint8_t> image = std::vector<uint8_t>(size_t(kImageWidth3d) * kImageHeight3d, 0);
    RasterRig() {
        installFixtureColours(colors);
        std::fill(scene.depthBuffer3d.begin(), scene.depthBuffer3d.end(), kDepthCleared3d);
    }
    // A screen-space rectangle of two triangles facing the camera, at depth Y (map units).
    void addRect(double x0, double y0, double x1, double y1, double Y, int32_t tile, uint8_t flags,
                 int32_t sector = 0) {
        SurfaceTriangle t;
        // Codes come from the running render count, so the triangles get consecutive codes. When a
        // test adds a back rectangle first, its triangles are 0 and 1 and the second rectangle's
        // are 2 and 3, which is why "pick >= 2" means the second rectangle won.
        t.objectCode = objectCode3d(SurfaceKind::Wall, scene.renderTriangleCount);
        setTile3d(tiles, tile, t);
        t.drawFlags = flags;
        t.sector = sector;
        // Stores reciprocal depth scaled by 2^24. For example, Y = 1000 gives z of about 16777.2,
        // and the rasteriser's depth buffer then reads about Y / 4.
        const double z = 16777216 / Y;
        const auto v = [&](double x, double y, int32_t u, int32_t vv) {
            return Vertex3d{x, y, z, u, vv};
        };
        // Texture extents are in 1/256-texel units. An 8 x 8 tile gives U = V = 2048, so one
        // rectangle maps the tile exactly once.
        const int32_t U = t.tileWidth * 256, V = t.tileHeight * 256;
        // v is 0 along y1 and V along y0. Together with the next triangle, which shares the
        // diagonal from (x1, y1) to (x0, y0), this covers the rectangle.
        t.p = {v(x0, y0, 0, V), v(x0, y1, 0, 0), v(x1, y1, U, 0)};
        scene.renderTriangles[scene.renderTriangleCount++] = t;
        // The count has already been incremented, so the second triangle gets the next code.
        t.objectCode = objectCode3d(SurfaceKind::Wall, scene.renderTriangleCount);
        t.p = {v(x1, y1, U, 0), v(x1, y0, U, V), v(x0, y0, 0, V)};
        scene.renderTriangles[scene.renderTriangleCount++] = t;
    }
    void rasterise(bool dither = false) {
        // Dither is off by default, so pixels do not depend on the generator; only the dither test
        // turns it on.
        rasterise3dTriangles(scene, image, RasterInputs3d{tiles, colors, 0, dither, random, {}});
    }
    uint8_t pixel(int32_t col, int32_t row) const {
        // Returns the first byte of the cell's two-byte pair.
        return image[size_t(row) * kImageWidth3d + 2 * col];
    }
    int32_t pick(int32_t col, int32_t row) const {
        return scene.pickBuffer3d[size_t(row) * kCellColumns3d + col];
    }
    int16_t depth(int32_t col, int32_t row) const {
        return scene.depthBuffer3d[size_t(row) * kCellColumns3d + col];
    }
};

TEST(Rasterise3d, OpaqueRectangleShowsItsTexelsAndFillsTheBuffers) {
    RasterRig rig;
    // An 80-cell square over an 8-texel tile makes each texel 10 cells wide.
    rig.addRect(100, 100, 180, 180, 1000, kTile8x8, 3);
    rig.rasterise();
    // Identity colour tables: the pixel is the texel. Cell (110, 170) lies in texel column
    // (110 - 100) / 10 = 1, and row 170 is near the tile's top (v 0 at y1).
    const int32_t col = 110, row = 170;
    EXPECT_EQ(rig.pixel(col, row), fixtureTexel(kTile8x8, 1, 0));
    EXPECT_GE(rig.pick(col, row), 0);
    // At depth 1000 the depth buffer should read about 1000 / 4 = 250, within 2.
    EXPECT_NEAR(rig.depth(col, row), 1000 / 4.0, 2);
    // Cell (50, 50) lies outside the rectangle, so both of its buffers keep their cleared values.
    EXPECT_EQ(rig.pick(50, 50), -1);
    EXPECT_EQ(rig.depth(50, 50), kDepthCleared3d);
}

// Flag values as the case names use them: 3 opaque, 11 masked, 2 translucent, 19 sky. An equal
// depth does not let a later opaque triangle replace an earlier one, but it does for masked and
// translucent triangles. A nearer sky triangle does not hide what is drawn after it.
TEST(Rasterise3d, DepthRulesOfMaskedTranslucentAndSky) {
    struct Case {
        const char* name;
        uint8_t backFlags, frontFlags;
        double backY, frontY;
        bool frontShows;
    };
    const Case cases[] = {
        {"nearer opaque wins", 3, 3, 1000, 900, true},
        {"farther opaque loses", 3, 3, 900, 1000, false},
        {"coplanar opaque loses", 3, 3, 1000, 1000, false},
        {"coplanar masked wins", 3, 11, 1000, 1000, true},
        {"coplanar translucent wins", 3, 2, 1000, 1000, true},
        {"behind a sky triangle still shows", 19, 3, 500, 1000, true},
    };
    for (const Case& c : cases) {
        RasterRig rig;
        rig.addRect(100, 100, 180, 180, c.backY, kTile8x8, c.backFlags);
        rig.addRect(100, 100, 180, 180, c.frontY, kTile16x4, c.frontFlags);
        rig.rasterise();
        // Codes 2 and 3 belong to the front rectangle, added second.
        const int32_t p = rig.pick(140, 140);
        EXPECT_EQ(p >= 2, c.frontShows) << c.name;
    }
}

// Mode 2 should index the blend table as existing * 256 + new, and mode 1 as new * 256 + existing.
// The under and over rigs draw each rectangle alone to get the existing and new colours.
TEST(Rasterise3d, BlendModesIndexTheBlendTableAsWritten) {
    for (uint8_t mode : {uint8_t(2), uint8_t(1)}) {
        RasterRig rig;
        rig.addRect(100, 100, 180, 180, 1000, kTile8x8, 3);
        rig.addRect(100, 100, 180, 180, 900, kTile16x4, mode);
        RasterRig under;
        under.addRect(100, 100, 180, 180, 1000, kTile8x8, 3);
        under.rasterise();
        RasterRig over;
        over.addRect(100, 100, 180, 180, 900, kTile16x4, 3);
        over.rasterise();
        rig.rasterise();
        const uint8_t e = under.pixel(120, 120), n = over.pixel(120, 120);
        const uint8_t want = mode == 2 ? rig.colors.blendTable[size_t(e) * 256 + n]
                                       : rig.colors.blendTable[size_t(n) * 256 + e];
        EXPECT_EQ(rig.pixel(120, 120), want) << int(mode);
    }
}

TEST(Rasterise3d, MaskedTexel255IsTransparent) {
    RasterRig rig;
    // A 2 x 2 tile whose left column is 255.
    addTile(rig.tiles, 100, 2, 2, {255, 255, 9, 9});
    rig.addRect(100, 100, 180, 180, 1000, kTile8x8, 3);
    // Tile 100 is drawn masked (flag 11) in front of the opaque wall, so its 255 texels must leave
    // the wall's codes 0 and 1 in place.
    rig.addRect(100, 100, 180, 180, 900, 100, 11);
    rig.rasterise();
    EXPECT_LT(rig.pick(110, 140), 2);  // left half: the wall behind shows through
    EXPECT_GE(rig.pick(170, 140), 2);  // right half: the masked texel
    // Under the identity tables the visible texel value comes through unchanged.
    EXPECT_EQ(rig.pixel(170, 140), 9);
}

// Display colour 255 is the see-through colour: whatever the colour tables give, it is never
// written. A pair holding it shows its other colour; a colour matched by it alone, and a blend
// that gives it, show the display colour nearest to it.
TEST(Rasterise3d, TheSeeThroughColourNeverReachesThePicture) {
    struct Case {
        const char* name;
        uint8_t texel, flags;
        uint8_t want;
    };
    // Under the fixture's pairs (c, c xor 1) colour 254 is shown as (254, 255) and 255 as
    // (255, 254); colour 77 is made (255, 255) and colour 200 the nearest to 255.
    const Case cases[] = {{"second of a pair", 254, 3, 254},
                          {"first of a pair, the see-through texel drawn", 255, 3, 254},
                          {"both of a pair", 77, 3, 200},
                          {"a blend", 9, 2, 200}};
    for (const Case& c : cases) {
        RasterRig rig;
        // Forces colour 77 to a pair made only of the see-through colour.
        rig.colors.gamePaletteMap[77] = ColorPair(255 | 255 << 8);
        // Makes colour 200 the nearest display colour to 255, so substitutions for 255 are
        // expected to give 200.
        rig.colors.paletteRed[255] = rig.colors.paletteBlue[255] = 255;
        rig.colors.paletteRed[200] = rig.colors.paletteBlue[200] = 250;
        addTile(rig.tiles, 100, 2, 2, std::vector<uint8_t>(4, c.texel));
        rig.addRect(100, 100, 180, 180, 1000, kTile8x8, 3);
        // For the blend case, every blend-table entry is set to 255 so that any blend yields the
        // see-through colour.
        if (c.flags != 3)
            for (int32_t k = 0; k < 65536; ++k) rig.colors.blendTable[size_t(k)] = 255;
        rig.addRect(100, 100, 180, 180, 900, 100, c.flags);
        rig.rasterise();
        // Cell (140, 140) covers image bytes 280 and 281 of row 140, and both bytes are checked.
        const size_t at = size_t(140) * kImageWidth3d + 2 * 140;
        EXPECT_EQ(rig.image[at], c.want) << c.name;
        EXPECT_EQ(rig.image[at + 1], c.want) << c.name;
        // Besides the sampled cell, no byte anywhere in the image may be 255.
        EXPECT_EQ(std::count(rig.image.begin(), rig.image.end(), 255), 0) << c.name;
    }
}

TEST(Rasterise3d, DegenerateTrianglesAreSkippedWithoutStatus) {
    RasterRig rig;
    SurfaceTriangle t;
    t.objectCode = 0;
    setTile3d(rig.tiles, kTile8x8, t);
    t.drawFlags = 3;
    t.sector = 5;
    // The third point sits a hair off the line through the first two. The triangle has almost no
    // area and is still expected to be skipped.
    t.p = {Vertex3d{10, 10, 100, 0, 0}, Vertex3d{20, 20, 100, 0, 0},
           Vertex3d{30, 30.00001, 100, 0, 0}};
    rig.scene.renderTriangles[rig.scene.renderTriangleCount++] = t;
    // With a starting level of 10, the expected 11 is the untouched sector's one-step growth.
    rig.scene.sectorSkipLevel3d[5] = 10;
    rig.rasterise();
    EXPECT_EQ(rig.scene.sectorSkipLevel3d[5], 11);  // untouched: grows by one
    // Nothing is drawn, not even with the fixture's colour.
    EXPECT_TRUE(std::all_of(rig.image.begin(), rig.image.end(), [](uint8_t c) { return c == 0; }));
}

// A triangle wholly behind what is drawn already is passed over without its rows being looked
// at; its sector must still count it as rasterised without a pixel, unless one of its texture
// planes collapsed, which leaves the sector untouched.
TEST(Rasterise3d, ATriangleWhollyBehindCountsAsRasterisedWithoutAPixel) {
    struct Case {
        const char* name;
        double backY;
        int32_t backU;
        int32_t level;  // of the back sector after the frame, from 10
    };
    // Expected levels from 10: a triangle hidden behind the front square leaves 10 (rasterised
    // without a pixel). One whose u plane collapses grows to 11, as an untouched sector does. One
    // that shows a pixel resets its sector to 0.
    const Case cases[] = {
        {"hidden", 1000, 0, 10},
        {"hidden, its u plane past the fixed-point range", 1000, 100000000, 11},
        {"in front", 800, 0, 0},
    };
    for (const Case& c : cases) {
        RasterRig rig;
        rig.addRect(90, 90, 190, 190, 900, kTile8x8, 3, 0);
        rig.addRect(110, 110, 170, 170, c.backY, kTile16x4, 3, 7);
        // Triangles 2 and 3 form the back rectangle. Shifting their u by 100000000 pushes its u
        // plane past the fixed-point range.
        for (int32_t k = 2; k < 4; ++k)
            for (Vertex3d& v : rig.scene.renderTriangles[k].p) v.u += c.backU;
        rig.scene.sectorSkipLevel3d[7] = 10;
        rig.rasterise();
        EXPECT_EQ(rig.scene.sectorSkipLevel3d[7], c.level) << c.name;
        // The back rectangle can only show when it is nearer than the front square at 900.
        EXPECT_EQ(rig.pick(140, 140) >= 2, c.backY < 900) << c.name;
    }
}

TEST(Rasterise3d, SkipLevelInterlacesRows) {
    // One triangle (index 0) from row top down to row 180: a level of 16 k draws every k-th row,
    // counted from the triangle's first row on by (index + frame) mod k, rows below the picture
    // counted too.
    struct Case {
        int32_t level, step, top;
    };
    // Level 16 k gives step k by integer division, so 79 still gives step 4. For example, level
    // 64, top -3, frame 2 draws rows r where (r + 3 - 2) % 4 == 0, that is rows 3, 7, 11 and so
    // on, while row 2 is skipped.
    const Case cases[] = {{32, 2, 100}, {48, 3, 100}, {48, 3, -25}, {64, 4, -3}, {79, 4, 101}};
    for (const Case& c : cases)
        for (int32_t frame : {0, 1, 2}) {
            RasterRig rig;
            rig.scene.sectorSkipLevel3d[0] = c.level;
            rig.scene.frame3dCounter = frame;
            rig.addRect(100, c.top, 180, 180, 1000, kTile8x8, 3);
            // Only triangle 0 is kept. It runs from row top at x0 down to row 180, so its index in
            // the expected formula is 0.
            rig.scene.renderTriangleCount = 1;
            rig.rasterise();
            // Skips the two rows under the triangle's top edge and stops short of its bottom,
            // where edge rows may be partial. r - top is always at least 2, so the modulo in the
            // expected value never sees a negative operand.
            for (int32_t r = std::max(c.top, 0) + 2; r < 178; ++r) {
                bool drawn = false;
                // A row counts as drawn if any cell of the span got a pick code.
                for (int32_t col = 100; col < 180; ++col) drawn |= rig.pick(col, r) >= 0;
                const bool expected = ((r - c.top - frame % c.step) % c.step) == 0;
                EXPECT_EQ(drawn, expected) << "level " << c.level << " top " << c.top << " frame "
                                           << frame << " row " << r;
            }
        }
}

TEST(Rasterise3d, DitherRepeatsWithTheSameGenerator) {
    std::vector<uint8_t> images[2];
    uint32_t states[2];
    for (int run = 0; run < 2; ++run) {
        RasterRig rig;
        // Both runs start the generator at 99 and draw the same scene.
        rig.random.randomState = 99;
        rig.addRect(100, 100, 180, 180, 3000, kTile8x8, 3);
        // Sets visibility on every slot of the render array, not only the two triangles in use.
        for (auto& t : rig.scene.renderTriangles) t.visibility = 200;
        rig.rasterise(true);
        images[run] = rig.image;
        states[run] = rig.random.randomState;
    }
    EXPECT_EQ(images[0], images[1]);
    EXPECT_EQ(states[0], states[1]);
    // Dithering must have drawn from the generator, so the state has moved off its seed.
    EXPECT_NE(states[0], 99u);
}

TEST(Rasterise3d, ALastTileWiderThanItsPowerOfTwoReadsNothingPastThePixels) {
    RasterRig rig;
    // A 257 x 257 tile, one more than a power of two, filled with colour 7.
    std::vector<uint8_t> pixels(257 * 257, 7);
    addTile(rig.tiles, 200, 257, 257, pixels);
    // Drops the trailing 65536 bytes, so the tile's pixels end the art buffer.
    rig.tiles.artPixels.resize(rig.tiles.artPixels.size() - 65536);  // no spare bytes at all
    SurfaceTriangle t;
    setTile3d(rig.tiles, 200, t);
    t.objectCode = 0;
    t.drawFlags = 3;
    t.sector = 0;
    const double z = 16777216 / 1000.0;
    // Texture coordinates running over the whole wrapped range (512 texels).
    t.p = {Vertex3d{0, 0, z, 0, 0}, Vertex3d{0, 449, z, 0, 512 * 256},
           Vertex3d{399, 449, z, 512 * 256, 512 * 256}};
    rig.scene.renderTriangles[rig.scene.renderTriangleCount++] = t;
    rig.rasterise();
    // Every texel is 7, so any cell inside the triangle must read 7.
    EXPECT_EQ(rig.pixel(10, 300), 7);
}

// --- Projection ---

struct ProjectRig : SceneRig {
    Camera3d cam;
    View3DOptions options;
    void add(std::array<Vertex3d, 3> p, uint8_t flags = 3) {
        SurfaceTriangle t;
        // The code is the surface index, so the checks can tell which input triangle survived
        // projection and in what order.
        t.objectCode = scene.surfaceTriangleCount;
        setTile3d(tiles, kTile8x8, t);
        t.drawFlags = flags;
        t.sector = 0;
        t.p = p;
        scene.surfaceTriangles[scene.surfaceTriangleCount++] = t;
    }
    void project() { project3dTriangles(scene, frameCameraOf(cam), cam, options); }
};

// A triangle facing a camera at the origin looking along +x, at distance d.
std::array<Vertex3d, 3> facing(double d, double half = 100) {
    // Vertices share x = d, so the triangle lies across the camera's line of sight at distance d.
    return {Vertex3d{d, half, 0, 0, 0}, Vertex3d{d, -half, 0, 0, 0},
            Vertex3d{d, 0, -16 * half, 0, 0}};
}

TEST(Project3d, NearPlaneBackFacesAndOrder) {
    ProjectRig rig;
    // Sorting is off here, so the output keeps input order. depthSortFirst is switched on below.
    rig.options = {false, false, false, false};
    auto a = facing(500);
    auto b = facing(300);
    rig.add(a);
    rig.add(b);
    rig.project();
    ASSERT_EQ(rig.scene.renderTriangleCount, 2);
    EXPECT_EQ(rig.scene.renderTriangles[0].objectCode, 0);  // cache order kept without sorting
    EXPECT_EQ(rig.scene.renderTriangles[1].objectCode, 1);
    rig.options.depthSortFirst = true;
    rig.project();
    EXPECT_EQ(rig.scene.renderTriangles[0].objectCode, 1);  // nearest first

    // Reversed winding: a back face, removed unless two-sided.
    ProjectRig back;
    auto r = facing(500);
    // Swapping two vertices reverses the winding and makes the triangle a back face.
    std::swap(r[0], r[1]);
    back.add(r);
    back.add(r, 3 | kDrawTwoSided3d);
    back.project();
    ASSERT_EQ(back.scene.renderTriangleCount, 1);
    EXPECT_EQ(back.scene.renderTriangles[0].objectCode, 1);

    // Entirely nearer than the near plane: dropped; crossing it: cut at depth 64.
    ProjectRig near;
    near.add(facing(40));
    near.add(
        {Vertex3d{400, 100, 0, 0, 0}, Vertex3d{30, -100, 0, 0, 0}, Vertex3d{400, 0, -1600, 0, 0}});
    near.project();
    for (int32_t i = 0; i < near.scene.renderTriangleCount; ++i) {
        EXPECT_EQ(near.scene.renderTriangles[i].objectCode, 1);
        for (const Vertex3d& v : near.scene.renderTriangles[i].p)
            EXPECT_LE(v.z, 16777216 / 64.0 + 1e-6);
    }
}

TEST(Project3d, SkipRuleByLoad) {
    struct Case {
        int32_t load, level, k;
    };
    // At level 64, a load of 63 draws one triangle in nine, loads 64 to 2047 one in three, and
    // 2048 one in two. Level 0 with load 0 draws all 36.
    const Case cases[] = {{63, 64, 9}, {64, 64, 3}, {2047, 64, 3}, {2048, 64, 2}, {0, 0, 1}};
    for (const Case& c : cases) {
        ProjectRig rig;
        for (int i = 0; i < 36; ++i) rig.add(facing(500 + i));
        rig.scene.loadAverage3d = c.load;
        rig.scene.sectorSkipLevel3d[0] = c.level;
        rig.project();
        EXPECT_EQ(rig.scene.drawnTriangleCount, 36 / c.k) << c.load;
    }
}

TEST(Project3d, TextureReductionKeepsEveryTexel) {
    ProjectRig rig;
    auto p = facing(500);
    // 8 * 256 * 1000 is 1000 widths of the 8-texel tile (2048 units each) added to each u.
    p[0].u = 8 * 256 * 1000 + 300;
    p[1].u = 8 * 256 * 1000 + 900;
    p[2].u = 8 * 256 * 1000 + 100;
    rig.add(p);
    rig.project();
    ASSERT_EQ(rig.scene.renderTriangleCount, 1);
    const auto& q = rig.scene.renderTriangles[0].p;
    std::array<int32_t, 3> before{300, 900, 100};
    // Each coordinate moved by the same whole number of tile widths.
    std::array<int32_t, 3> after;
    for (int k = 0; k < 3; ++k) after[k] = q[k].u;
    std::sort(after.begin(), after.end());
    std::sort(before.begin(), before.end());
    const int32_t shift = after[0] - before[0];
    // The shift must be a whole number of tile widths, and the same for all three vertices. The
    // smallest result must also end up under four tile widths (8192) in magnitude.
    EXPECT_EQ(shift % 2048, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(after[k] - before[k], shift);
    EXPECT_LT(std::abs(after[0]), 8 * 256 * 4);
}

// --- Frame driver ---

struct FrameRig : RasterRig {
    Camera3d cam;
    FrameInputs3d inputs() {
        ViewState view;
        // Builds fresh inputs on every call: default options, live mode, and a plan projection of
        // a default view.
        return FrameInputs3d{
            map,   tiles,  colors, cam, View3DOptions{}, View3DMode::Live, PlanProjection(view),
            false, random, {}};
    }
};

TEST(Frame3d, PickCodesAreClearedEveryEighthFrameOnly) {
    FrameRig rig;
    rig.build.addRoom(0, 0, 1024, 1024);
    rig.texturedWalls();
    rig.prepare();
    // The camera stands far outside the room, so the checks see only each frame's clearing.
    rig.cam.camX = 5000;  // outside, looking away: nothing is drawn
    rig.cam.camY = 5000;
    for (int32_t frame = 0; frame <= 16; ++frame) {
        // The sentinels are rewritten before each frame, so every frame's clearing is observed on
        // its own.
        rig.scene.pickObjectBuffer3d[123] = 4242;
        rig.scene.pickBuffer3d[123] = 77;
        rig.scene.frame3dCounter = frame;
        renderFrame(rig.scene, rig.image, rig.inputs());
        // The object pick buffer is reset to -1 only when frame % 8 == 0. The cell pick buffer and
        // the depth buffer are reset every frame, and the counter advances by one per call.
        EXPECT_EQ(rig.scene.pickObjectBuffer3d[123], frame % 8 == 0 ? -1 : 4242) << frame;
        EXPECT_EQ(rig.scene.pickBuffer3d[123], -1) << frame;
        EXPECT_EQ(rig.scene.depthBuffer3d[123], kDepthCleared3d);
        EXPECT_EQ(rig.scene.frame3dCounter, frame + 1);
    }
}

TEST(Frame3d, InsideARoomTheWallsAreDrawnAndNamed) {
    FrameRig rig;
    rig.build.addRoom(0, 0, 1024, 1024);
    rig.texturedWalls();
    rig.prepare();
    rig.cam.camX = 512;
    rig.cam.camY = 512;
    rig.cam.camZ = -8192;
    renderFrame(rig.scene, rig.image, rig.inputs());
    // Cell (200, 225) looks at a wall from the room's centre. The surface kind sits above bit 16
    // of the code.
    const int32_t code = rig.scene.pickObjectBuffer3d[225 * kCellColumns3d + 200];
    ASSERT_GE(code, 0);
    EXPECT_EQ(code >> 16, int32_t(SurfaceKind::Wall));
    // Image column 400 is the first byte of cell column 200.
    const uint8_t c = rig.image[225 * kImageWidth3d + 400];
    EXPECT_TRUE(c >= fixtureTexel(kTile8x8, 0, 0) && c <= fixtureTexel(kTile8x8, 7, 7));
    // Face sprites are rebuilt from the static count every frame.
    rig.build.addSprite(800, 512, 0, 0, kTile8x8);
    const int32_t before = rig.scene.surfaceTriangleCountBeforeSprites;
    renderFrame(rig.scene, rig.image, rig.inputs());
    renderFrame(rig.scene, rig.image, rig.inputs());
    // Two frames after adding the sprite still give exactly two extra triangles, so sprite
    // triangles are not appended on top of the previous frame's.
    EXPECT_EQ(rig.scene.surfaceTriangleCount, before + 2);
}

TEST(Frame3d, DepthLevelColours) {
    // Negative levels map to 0, and levels past 8 repeat level 8's colour.
    const std::pair<int32_t, uint8_t> table[] = {{-1, 0}, {0, 83},  {1, 71}, {2, 68},
                                                 {3, 92}, {4, 128}, {5, 8},  {6, 7},
                                                 {7, 6},  {8, 5},   {9, 5}};
    for (auto [level, colour] : table) EXPECT_EQ(depthLevelColour(level), colour) << level;
}

TEST(Frame3d, PlanViewsShadeByHeight) {
    FrameRig rig;
    // Two equal rooms side by side, split at x = 0. Image columns 300 and 500 fall in one room
    // each, and column 10 falls outside both. This view's image rows are 800 bytes wide.
    rig.build.addRoom(-1000, -500, 0, 500);
    rig.build.addRoom(0, -500, 1000, 500);
    // The same heights: one colour.
    ViewState view;
    view.viewOriginX = 0;
    view.viewOriginY = 0;
    view.viewZoom = 4;
    auto in = rig.inputs();
    in.plan = PlanProjection(view);
    in.mode = View3DMode::PlanByHeight;
    renderFrame(rig.scene, rig.image, in);
    const int32_t row = 300 - 134;
    // With equal heights both rooms get 68, the colour of level 2.
    EXPECT_EQ(rig.image[size_t(row) * 800 + 300], 68);
    EXPECT_EQ(rig.image[size_t(row) * 800 + 500], 68);
    EXPECT_EQ(rig.image[size_t(row) * 800 + 10], 0);
    // Different heights: the lowest floor and the highest take the two ends of the scale.
    rig.map.sectors[1].floorz = -4096;
    const uint32_t stateBefore = rig.random.randomState;
    renderFrame(rig.scene, rig.image, in);
    // Shading across a height range draws on the generator, so its state moves.
    EXPECT_NE(rig.random.randomState, stateBefore);
    EXPECT_EQ(rig.image[size_t(row) * 800 + 500], depthLevelColour(0));
    const uint8_t low = rig.image[size_t(row) * 800 + 300];
    // The room that was not changed may come out as either level 8 or level 7.
    EXPECT_TRUE(low == depthLevelColour(8) || low == depthLevelColour(7)) << int(low);
}

}  // namespace
}  // namespace korvel::test
