/*
 * Draws the fixed labels and frames of several tool panels through PanelContext, and builds a 65
 * by 65 shaded disc image. Each draw function depends only on its arguments and the context.
 * drawWallLightingPanel also paints the three falloff samples whose boxes the wall lighting page
 * outlines.
 */
#include "pages/ToolPanels.h"

#include <cmath>

#include "base/Mainm.h"
#include "base/Random.h"
#include "pages/PanelKit.h"

namespace korvel {

void drawWallLightingPanel(const PanelContext& pc, uint8_t lightDirectional) {
    pc.title(964, 148);
    pc.labels({{965, 8, 536}, {966, 232, 536}, {967, 432, 536}});
    // A directional light labels its angle; a point light labels its position, with a third label
    // further right.
    if (lightDirectional != 0) {
        pc.label(968, 8, 512);
        pc.label(969, pc.after(968, 116), 512);
    } else {
        pc.label(970, 8, 512);
        pc.label(971, pc.after(970, 116), 512);
        pc.label(972, 536, 512);
    }
    pc.label(973, 8, 488);
    // Three 161-pixel boxes, one per falloff mode, cleared before the samples fill columns 201 to
    // 360 of each.
    for (int32_t x : {200, 400, 600}) pc.fill(x, 486, x + 161, 500, 0);
    // The three falloff samples, column by column, each pixel with its own dither: the even
    // fall, the steep fall, and the steep fall that rises again past the middle.
    for (int32_t i = 201; i <= 360; ++i) {
        const int32_t t = i - 201;
        for (int32_t y = 487; y <= 499; ++y) {
            // t runs 0 to 159, so the even fall drops about 10 shades from 83, with the random
            // term dithering the fraction before the floor. The steep fall drops twice as fast and
            // stops at 72, reached near t 88. The third copies it for the first half, then climbs
            // from 72 by about 5 by the last column. The three randomSingle calls per pixel
            // advance pc.random in this order, so the pattern depends on it.
            pc.pixel(i, y, safeFloor(83.0 - 10.0 * t / 160.0 + randomSingle(pc.random)));
            const int32_t steep =
                maxLong(safeFloor(83.0 - 20.0 * t / 160.0 + randomSingle(pc.random)), 72);
            pc.pixel(i + 200, y, steep);
            const int32_t third =
                i < 281 ? maxLong(safeFloor(83.0 - 20.0 * t / 160.0 + randomSingle(pc.random)), 72)
                        : maxLong(safeFloor(72.0 + 10.0 * (i - 281) / 160.0 +
                                            randomSingle(pc.random)),
                                  72);
            pc.pixel(i + 400, y, third);
        }
    }
    pc.labels({{974, 8, 464}, {975, 288, 464}, {976, 8, 440}, {977, 232, 440}, {978, 432, 440}});
}

void drawSparksToyPanel(const PanelContext& pc) {
    pc.title(981, 172, 540);
}

void buildSparkShadeImage(SparkShadeImage& image) {
    // Everything outside the disc keeps 255; the disc has radius 32 around (32, 32), and the
    // writes reach index 4224, so the image needs at least 4225 entries.
    image.fill(255);
    for (int32_t i = 0; i <= 64; ++i)
        for (int32_t j = 0; j <= 64; ++j) {
            if ((i - 32) * (i - 32) + (j - 32) * (j - 32) > 1024) continue;
            // Shade falls with distance from the off-centre point (48, 16): 11 there, 3 at (16,
            // 48) where d is about 45.3, and never below 1 inside the disc, whose farthest point
            // is about 54.6 away.
            const double d = std::sqrt(double((i - 48) * (i - 48) + (j - 16) * (j - 16)));
            image[size_t(65 * i + j)] = uint8_t(11 - safeFloor(0.19 * d));
        }
}

void drawGeneratorPanel(const PanelContext& pc, Page page) {
    switch (page) {
        case Page::ReelSetup:
            pc.title(1088, 208);
            pc.labels({{1089, 8, 536}, {1090, 408, 536}, {1091, 708, 536}, {1092, 8, 512},
                       {1093, 408, 512}});
            break;
        case Page::ArchSetup:
            pc.title(1094, 208);
            pc.labels({{1095, 8, 536}, {1096, 408, 536}, {1097, 8, 512}, {1098, 408, 512},
                       {1099, 8, 488}, {1100, 408, 488}});
            break;
        case Page::SphereSetup:
            pc.title(1101, 208);
            pc.labels({{1102, 8, 536}, {1103, 408, 536}, {1104, 8, 512}, {1105, 408, 512},
                       {1106, 8, 488}, {1107, 408, 488}, {1108, 8, 440}});
            break;
        default: break;
    }
}

void drawProfileEditorPanel(const PanelContext& pc, bool revolve) {
    pc.title(revolve ? 1138 : 1137, 40);
    pc.label(1145, 200, 234, 28);
    pc.label(1146, 500, 234, 28);
    pc.labels({{1147, 8, 210}, {1148, 8, 190}, {1149, 8, 170}});
    pc.track(8, 288, 769, false);
    pc.track(777, 303, 218, true);
    pc.frameB(8, 303, 776, 520, 78);
}

void drawTerrainSetupPanel(const PanelContext& pc) {
    pc.title(1271, 208);
    pc.labels({{1263, 8, 512}, {1265, 8, 488}, {1266, 408, 488}, {1267, 8, 464}});
    pc.label(1268, 8, 440);
    pc.label(1269, pc.after(1268, 40), 440);
    pc.label(1270, 8 * pc.len(1268) + 8 * pc.len(1269) + 72, 440);
}

void drawScriptEditorPanel(const PanelContext& pc) {
    pc.title(1274, 30);
    pc.valueBox(8, 536, 155, 550);
    pc.frameB(8, 136, 159, 527);
    pc.frameB(164, 136, 791, 527);
    pc.ditheredPane(10, 132, 138, 525);
}

}  // namespace korvel
