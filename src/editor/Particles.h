// The screen-effect particles: sparks of deletions, the firework of a save and the other bursts.
// Each particle takes its speed from the program's random generator, so how many draws each
// kind makes, and in what order, is part of what a demo replays.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Random.h"

namespace korvel {

struct Particle {
    float x;        // screen column
    float y;        // screen row counted from the bottom
    float vx;       // pixels per frame
    float vy;       // pixels per frame, positive is up
    int32_t shade;  // 193..208 at creation
};
static_assert(sizeof(Particle) == 20);

// How a particle starts moving. Each kind draws its speeds from the random generator in its own
// way (Still draws none), so the numbering is part of what a demo replays.
enum class ParticleKind : int32_t {
    Spark = 0,        // a small upward spray: the sparks of a deletion
    Burst = 1,        // every direction at once
    Still = 2,        // no speed at all
    Sideways = 3,     // to either side, level
    Fountain = 4,     // upwards, a little spread
    RocketRight = 5,  // steeply up and to the right
    RocketLeft = 6,   // steeply up and to the left
    Rocket = 7,       // straight up, high
};

// The figures of the firework show, one drawn at random when the show starts.
enum class FireworkPattern : int32_t {
    CrossingTop = 0,       // two bursts moving towards each other along the top
    RisingWave = 1,        // bursts climbing a widening wave
    TopSpray = 2,          // a sideways spray from the top centre
    CentreBurst = 3,       // bursts from the centre
    SideSprays = 4,        // sideways sprays from both sides at random heights
    Fountains = 5,         // fountains along the bottom at random places
    SwayingRockets = 6,    // three rockets swaying across the bottom
    Circling = 7,          // a burst circling the centre, two more on its axes
    RocketsAndSwings = 8,  // rockets from the bottom centre, sparks swinging across the middle
    CornerRockets = 9,     // rockets from both bottom corners
};
constexpr int32_t kFireworkPatternCount = 10;

struct Particles {
    // Slots up to the capacity; the live ones are 0 .. particleCount - 1. Slots keep what they
    // last held, which a particle of an unknown kind inherits as its speed.
    std::vector<Particle> particles;
    int32_t particleCount = 0;
    // Frame of the firework show, 0..200; the show runs while it is below 200.
    int32_t screenEffectFrame = 0;
    FireworkPattern showPattern = FireworkPattern::CrossingTop;  // drawn at the show's frame 0
};

// Room for 4096 more particles.
void growParticleList(Particles& list);

// One particle at screen (x, y) of the kind, when sparks are shown and the point is on the
// screen's columns and not below row 0.
void addParticle(Particles& list, Random& random, bool showSparks, int32_t x, int32_t y,
                 ParticleKind kind);

// Removes particle i by moving the last live one into its slot.
void removeParticle(Particles& list, int32_t i);

}  // namespace korvel
