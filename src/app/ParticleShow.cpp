/*
 * Moves and draws the screen particles each frame and feeds them from a firework show.
 * stepParticles draws each on-screen particle as a line from its position along its velocity, in a
 * colour its spark mode picks, then moves it; particles below y=1 leave the list and those past
 * the sides bounce back. stepFireworkShow picks one pattern at frame 0 and for 200 frames adds
 * particles to the same list by that pattern. The spark mode and showSparks come from the settings
 * on each call, and both steps draw from the editor's random generator.
 */
#include "app/ParticleShow.h"

#include <cmath>

#include "editor/EditorCanvas.h"
#include "base/Mainm.h"
#include "ui/Raster.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// At 200 frames the show stops adding particles until screenEffectFrame is set back to 0.
constexpr int32_t kShowFrames = 200;

// The spark mode as the configuration stores it: other values than 1 and 2 (a hand-edited
// configuration) move like mode 0, so that every particle falls out of the list in the end.
SparkMode sparkModeOf(uint8_t stored) {
    return stored == 1 ? SparkMode::Flicker : stored == 2 ? SparkMode::Swirl : SparkMode::Fall;
}

int32_t particleColour(Editor& ed, SparkMode mode, const Particle& p) {
    switch (mode) {
        case SparkMode::Flicker: {
            const float r = randomSingle(ed.random);
            // Shade 160 with r=0.5 gives 5+112+1=118; a colour past 119 is replaced by 83.
            const int32_t c = safeFloor(double(float(p.shade) / 32.0f + 112.0f + 2.0f * r));
            return c > 119 ? 83 : c;
        }
        case SparkMode::Swirl:
            return speedColour(p.vx, p.vy);
        case SparkMode::Fall:
            break;
    }
    return lifeColour(p.shade);
}

void moveParticle(Editor& ed, SparkMode mode, Particle& p) {
    p.x += p.vx;
    p.y += p.vy;
    switch (mode) {
        case SparkMode::Flicker: {
            p.vy -= 0.04f;
            p.vx += float(std::sin(double(p.x / 4.0f + float(ed.loop.frameNumber) / 8.0f))) / 50.0f;
            p.vy /= 1.08f;
            p.vx /= 1.08f;
            const float r = randomSingle(ed.random);
            if (r < 0.3f && p.shade >= 1) --p.shade;
            break;
        }
        case SparkMode::Swirl: {
            p.vy = float(std::cos(double((p.y + p.x) / 4.0f))) + p.vy - 0.06f;
            p.vx = float(std::cos(double((p.x - p.y) / 4.0f))) + p.vx;
            p.vy /= 1.01f;
            p.vx /= 1.01f;
            const float r = randomSingle(ed.random);
            if (r < 0.3f && p.shade >= 1) --p.shade;
            break;
        }
        case SparkMode::Fall:
            p.vy = (p.vy - 0.1f) / 1.01f;
            p.vx = p.vx / 1.01f;
            if (p.shade >= 1) --p.shade;
            break;
    }
}

int32_t roundEven(double v) {
    return safeFloor(std::nearbyint(v));
}

}  // namespace

int32_t lifeColour(int32_t life) {
    // The uint8_t takes life/16 modulo 256: life 100 gives 6 and colour 126, 150 gives 9 and 92,
    // 200 gives 12 and 71; a k outside 5..13 is returned as the colour itself.
    const int32_t k = uint8_t(life / 16);
    if (k >= 5 && k <= 8) return k + 120;
    if (k == 9 || k == 10) return k + 83;
    if (k == 11 || k == 12) return k + 59;
    if (k == 13) return 83;
    return k;
}

int32_t speedColour(float vx, float vy) {
    static constexpr int32_t kColours[12] = {8, 128, 92, 68, 212, 20, 152, 44, 104, 32, 114, 112};
    // Speeds are floored and clamped to 255; 0..11 index the table, so speed 3.7 gives 68, and
    // anything faster gives 110.
    int32_t s = safeFloor(double(std::sqrt(vx * vx + vy * vy)));
    if (s >= 256) s = 255;
    return s >= 0 && s < 12 ? kColours[s] : 110;
}

void stepParticles(Editor& ed) {
    Particles& list = ed.particles;
    const SparkMode mode = sparkModeOf(ed.settings.sparkMode);
    const Canvas cv = canvasOf(ed);
    int32_t i = 0;
    // i is not advanced after a removal, so the loop next reads slot i again against the
    // particleCount that removeParticle leaves.
    while (i < list.particleCount) {
        Particle& p = list.particles[size_t(i)];
        const bool inside = p.x >= 1 && p.x < 799 && p.y >= 1 && p.y < 599;
        if (!inside && p.y < 1) {
            removeParticle(list, i);
            continue;
        }
        // Off screen but not below: x is clamped to 1 or 798 and vx reversed at two thirds, so vx
        // -3 at x 0.5 becomes 2 at x 1; the particle is not drawn this frame.
        if (!inside) {
            if (p.x < 1) {
                p.vx = -p.vx / 1.5f;
                p.x = 1;
            }
            if (p.x > 798) {
                p.vx = -p.vx / 1.5f;
                p.x = 798;
            }
        } else {
            const int32_t c = particleColour(ed, mode, p);
            drawLineScreen(cv, safeFloor(p.x), safeFloor(p.y), safeFloor(double(p.x + p.vx)),
                           safeFloor(double(p.y + p.vy)), c);
        }
        // Every particle still in the list moves, drawn or not, so one above the top keeps moving
        // until it falls back in.
        moveParticle(ed, mode, p);
        ++i;
    }
}

void stepFireworkShow(Editor& ed) {
    Particles& list = ed.particles;
    if (list.screenEffectFrame >= kShowFrames) return;
    // The pattern is chosen once, at frame 0, and kept for the whole show.
    if (list.screenEffectFrame == 0)
        list.showPattern =
            FireworkPattern(safeFloor(double(randomSingle(ed.random)) * kFireworkPatternCount));
    const int32_t f = list.screenEffectFrame;
    const bool on = ed.settings.showSparks != 0;
    Random& rnd = ed.random;
    using K = ParticleKind;
    const auto add = [&](int32_t x, int32_t y, ParticleKind kind) {
        addParticle(list, rnd, on, x, y, kind);
    };
    const auto r = [&] { return double(randomSingle(rnd)); };
    switch (list.showPattern) {
        case FireworkPattern::CrossingTop:
            // Two bursts cross along y 584 at 4 pixels a frame: at f=100 both are at x 400, at
            // f=199 at 796 and 4.
            add(4 * f, 584, K::Burst);
            add(800 - 4 * f, 584, K::Burst);
            break;
        case FireworkPattern::RisingWave:
            // The wave rises 2 pixels a frame from y 184 to 582, swinging wider as f grows; the
            // second particle is half a frame ahead.
            add(safeFloor(std::sin(f / 8.0) * (f + 100) + 400), 2 * f + 184, K::Burst);
            add(safeFloor(std::sin((f + 0.5) / 8.0) * (f + 100.5) + 400), 2 * f + 184, K::Burst);
            break;
        case FireworkPattern::TopSpray:
            add(400, 584, K::Sideways);
            add(400, 584, K::Sideways);
            break;
        case FireworkPattern::CentreBurst:
            add(400, 300, K::Burst);
            add(400, 300, K::Burst);
            break;
        case FireworkPattern::SideSprays:
            for (int32_t k = 0; k < 2; ++k) add(1, safeFloor(600 * r()), K::Sideways);
            for (int32_t k = 0; k < 2; ++k) add(798, safeFloor(600 * r()), K::Sideways);
            break;
        case FireworkPattern::Fountains:
            for (int32_t k = 0; k < 2; ++k) add(safeFloor(800 * r()), 1, K::Fountain);
            break;
        case FireworkPattern::SwayingRockets:
            for (const double d : {0.0, 0.33, 0.66})
                add(roundEven(std::sin((f + d) / 8.0) * 350 + 400), 1, K::Rocket);
            break;
        case FireworkPattern::Circling:
            add(roundEven(std::sin(f / 16.0) * 200 + 400),
                roundEven(std::cos(f / 16.0) * 200 + 360), K::Burst);
            // These two mirror the first point of the circle, one in x only and one in y only.
            add(roundEven(400 - std::sin(f / 16.0) * 200), 360, K::Burst);
            add(400, roundEven(360 - std::cos(f / 16.0) * 200), K::Burst);
            break;
        case FireworkPattern::RocketsAndSwings:
            add(400, 1, K::RocketRight);
            add(400, 1, K::RocketLeft);
            add(roundEven(std::sin(f / 8.0) * 300 + 400), 360, K::Spark);
            add(roundEven(400 - std::sin(f / 8.0) * 300), 360, K::Spark);
            break;
        case FireworkPattern::CornerRockets:
            add(1, 1, K::RocketRight);
            add(798, 1, K::RocketLeft);
            break;
    }
    ++list.screenEffectFrame;
}

}  // namespace korvel
