/*
 * Plays one of seven exit effects on the screen, one step at a time. runExitTransition first
 * copies the screen into Surfaces.saved if the effect reads its starting picture. It then calls
 * step as many times as kSteps gives for that effect, and calls afterStep after each call. Fades
 * and the zoom redraw every pixel from saved through the shade table, while wipes only clear more
 * pixels of the live screen. playExitTransition writes the configuration first, then, if the exit
 * effect is on, draws an effect at random and presents, pumps events and sleeps after each step.
 */
#include "app/ExitTransition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/Editor.h"
#include "commands/EditorInit.h"
#include "base/Mainm.h"

namespace korvel {

namespace {

// Indexed by the ExitEffect value. For CombWipe (40 steps) the last step, i = 39, clears columns 0
// to 799 of even rows and from 780 - 780 = 0 of odd rows.
constexpr int32_t kSteps[kExitTransitions] = {32, 30, 32, 64, 64, 40, 50};

struct Surfaces {
    SurfaceView screen;
    std::vector<uint8_t> saved;  // S: the picture the transition started from
    const ColorTables& colors;

    // Levels are clamped to 0..31, so the negative levels the slanted and edge fades compute stay
    // on row 0, and levels past 31 stay on row 31 of the 32 rows of 256 entries.
    uint8_t shade(int32_t level, uint8_t c) const {
        return colors.displayShades[size_t(std::clamp(level, 0, 31)) * 256 + c];
    }
    // Only valid after runExitTransition has filled saved, which it does only for the four effects
    // that read it.
    uint8_t s(int32_t x, int32_t y) const { return saved[size_t(y) * kScreenWidth + size_t(x)]; }
};

// The columns are clamped to the screen and an empty or inverted span writes nothing; y is not
// checked, so callers must keep it on the screen.
void clearSpan(const SurfaceView& v, int32_t y, int32_t x0, int32_t x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, kScreenWidth - 1);
    if (x0 <= x1) std::memset(&v.at(x0, y), 0, size_t(x1 - x0 + 1));
}

// Rounds under the current rounding mode, which is ties to even by default.
int32_t roundNearest(double v) {
    return int32_t(std::nearbyint(v));
}

void step(Surfaces& sf, ExitEffect k, int32_t i, double& scale) {
    const SurfaceView& v = sf.screen;
    switch (k) {
        case ExitEffect::Fade:
            for (int32_t y = 0; y < kScreenHeight; ++y)
                for (int32_t x = 0; x < kScreenWidth; ++x) v.at(x, y) = sf.shade(i, sf.s(x, y));
            break;
        case ExitEffect::ClosingFrame:
            for (int32_t y = 0; y < kScreenHeight; ++y) {
                // At i = 5, rows 0..50 and 550..599 are cleared whole, and the other rows lose
                // columns 0..49 and the last 50 columns.
                if (y <= 10 * i || y >= 600 - 10 * i) {
                    clearSpan(v, y, 0, kScreenWidth - 1);
                    continue;
                }
                clearSpan(v, y, 0, 10 * i - 1);
                if (i >= 1) clearSpan(v, y, kScreenWidth - 10 * i, kScreenWidth - 1);
            }
            break;
        case ExitEffect::ZoomFade:
            // Scale grows before drawing, so step 0 already samples at 1.2 and step 1 at 1.44; at
            // step 1, x = 500 reads sx = 544. A sample that falls off the saved picture draws 0.
            scale *= 1.2;
            for (int32_t y = 0; y < kScreenHeight; ++y)
                for (int32_t x = 0; x < kScreenWidth; ++x) {
                    const int32_t sx = roundNearest((x - 400) * scale + 400);
                    uint8_t c = 0;
                    if (sx >= 0 && sx < kScreenWidth) {
                        const int32_t sy = roundNearest((y - 300) * scale + 300);
                        if (sy >= 1 && sy < kScreenHeight) c = sf.shade(i, sf.s(sx, sy));
                    }
                    v.at(x, y) = c;
                }
            break;
        case ExitEffect::SlantedFade:
            for (int32_t x = 0; x < kScreenWidth; ++x) {
                // Levels change every 50 columns. At x = 0 the upper half uses level i and the
                // lower half i - 16; at x = 799 the upper half uses i - 15 and the lower half i -
                // 1.
                const int32_t lower = i - x / 50, upper = x / 50 + i - 16;
                for (int32_t y = 0; y < 300; ++y) v.at(x, y) = sf.shade(lower, sf.s(x, y));
                for (int32_t y = 300; y < kScreenHeight; ++y)
                    v.at(x, y) = sf.shade(upper, sf.s(x, y));
            }
            break;
        case ExitEffect::FadeFromEdges:
            for (int32_t y = 0; y < kScreenHeight; ++y) {
                // Row 0 gets level i and row 300 gets i - 32, so the edges lead the middle by 32
                // steps; with 64 steps the middle reaches 31 at i = 63.
                const int32_t level = safeFloor(std::abs(y - 300) / 300.0 * 32 - 32 + i);
                for (int32_t x = 0; x < kScreenWidth; ++x) v.at(x, y) = sf.shade(level, sf.s(x, y));
            }
            break;
        case ExitEffect::CombWipe:
            for (int32_t y = 0; y < kScreenHeight; y += 2) {
                const int32_t n = 20 * i + 20;
                clearSpan(v, y, 0, n - 1);
                clearSpan(v, y + 1, 780 - 20 * i, kScreenWidth - 1);
            }
            break;
        case ExitEffect::TileWipe:
            for (int32_t cy = 0; cy < kScreenHeight; cy += 50)
                for (int32_t cx = 0; cx < kScreenWidth; cx += 50) {
                    // Each 50-pixel cell loses its row cy + i and its column cx + 49 - i, so after
                    // 50 steps every row and column of every cell is black.
                    clearSpan(v, cy + i, cx, cx + 49);
                    for (int32_t y = cy; y < cy + 50; ++y) v.at(cx + 49 - i, y) = 0;
                }
            break;
    }
}

// Rejects any value cast into the enum from outside 0..6.
bool known(ExitEffect k) {
    return int32_t(k) >= 0 && int32_t(k) < kExitTransitions;
}

}  // namespace

// Returns 0 for an unknown value, matching runExitTransition, which then does nothing.
int32_t exitTransitionSteps(ExitEffect k) {
    return known(k) ? kSteps[size_t(k)] : 0;
}

void runExitTransition(FrameBuffer& fb, const ColorTables& colors, ExitEffect k,
                       const std::function<void()>& afterStep) {
    if (!known(k)) return;
    // saved starts empty; the wipes never read it.
    Surfaces sf{screenView(fb), {}, colors};
    // The fades and the zoom read the picture they started from; the wipes only clear.
    if (k == ExitEffect::Fade || k == ExitEffect::ZoomFade || k == ExitEffect::SlantedFade ||
        k == ExitEffect::FadeFromEdges) {
        // Copied row by row through at(0, y) into a packed buffer, so that s(x, y) can index y *
        // kScreenWidth + x.
        sf.saved.resize(size_t(kScreenWidth) * kScreenHeight);
        for (int32_t y = 0; y < kScreenHeight; ++y)
            std::memcpy(&sf.saved[size_t(y) * kScreenWidth], &sf.screen.at(0, y), kScreenWidth);
    }
    // Carried across steps; only ZoomFade changes it.
    double scale = 1.0;
    for (int32_t i = 0; i < kSteps[size_t(k)]; ++i) {
        step(sf, k, i, scale);
        if (afterStep) afterStep();
    }
}

bool playExitTransition(Editor& ed) {
    // Written before the effect check, so the configuration is saved and its result returned
    // whether or not an effect plays.
    const bool saved = saveConfig(configTargetOf(ed), ed.doc.file.recentFiles, ed.app, ed.demo);
    if (!ed.settings.exitEffect) return saved;
    // A draw of 0.5 gives floor(3.5) = 3, SlantedFade; a value outside 0..6 would make
    // runExitTransition return at once.
    const auto k = ExitEffect(safeFloor(double(randomSingle(ed.random)) * kExitTransitions));
    Platform& p = *ed.app.platform;
    // Clamped to 0..1000 ms, and a delay of 0 skips the sleep altogether.
    const auto delay = uint32_t(std::clamp(ed.settings.frameDelay, 0, 1000));
    runExitTransition(ed.frameBuffer, ed.colorTables, k, [&] {
        presentScreen(ed.frameBuffer, p);
        p.processEvents();
        if (delay > 0) p.sleep(delay);
    });
    return saved;
}

}  // namespace korvel
