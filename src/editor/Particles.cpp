/*
 * Creates and removes the screen-effect particles in a slot list that grows by 4096 at a time.
 * Each added particle draws its speed components from the random generator according to its kind,
 * then one more draw for its shade. Removal keeps the live particles packed at the front but does
 * not keep their order.
 */
#include "editor/Particles.h"

#include "base/Mainm.h"
#include "ui/FrameBuffer.h"

namespace korvel {

namespace {

// A speed component: arcsine of a fresh random number mapped to -1..1, so values cluster
// towards -pi/2 and pi/2.
float spread(Random& random) {
    // A draw of 0.75 maps to 0.5, whose arcsine is about 0.52, so speeds stay within -pi/2..pi/2.
    return float(arcSin(2.0 * randomSingle(random) - 1.0));
}

}  // namespace

void growParticleList(Particles& list) {
    list.particles.resize(list.particles.size() + 4096);
}

void addParticle(Particles& list, Random& random, bool showSparks, int32_t x, int32_t y,
                 ParticleKind kind) {
    // Returns before any random draw, so a rejected point takes nothing from the generator.
    if (!showSparks || x < 0 || x > kScreenRight || y < 0) return;
    // A full list gains 4096 slots before the particle is written.
    if (size_t(list.particleCount) >= list.particles.size()) growParticleList(list);
    Particle& p = list.particles[size_t(list.particleCount)];
    p.x = float(x);
    p.y = float(y);
    switch (kind) {
        case ParticleKind::Spark:
            // The x speed is drawn before the y speed; separate statements keep that order fixed.
            p.vx = 2 * spread(random);
            p.vy = spread(random) + 4;
            break;
        case ParticleKind::Burst:
            p.vx = 4 * spread(random);
            p.vy = 4 * spread(random);
            break;
        case ParticleKind::Still:
            p.vx = p.vy = 0;
            break;
        case ParticleKind::Sideways:
            p.vx = 8 * spread(random);
            p.vy = 0;
            break;
        case ParticleKind::Fountain:
            p.vx = 2 * spread(random);
            p.vy = 2 * spread(random) + 10;
            break;
        case ParticleKind::RocketRight:
            p.vx = 2 * spread(random) + 5;
            p.vy = 2 * spread(random) + 11;
            break;
        case ParticleKind::RocketLeft:
            // Mirrors RocketRight: a spread of 0 gives -5 here and +5 there.
            p.vx = -5 - 2 * spread(random);
            p.vy = 2 * spread(random) + 11;
            break;
        case ParticleKind::Rocket:
            p.vx = spread(random) / 2;
            p.vy = spread(random) + 13;
            break;
        // An unknown kind draws nothing and keeps the slot's old speed.
        default:
            break;
    }
    // Every kind makes this last draw; floor(16 * r) is 0..15, so the shade is 193..208.
    p.shade = 208 - safeFloor(16.0 * randomSingle(random));
    ++list.particleCount;
}

// An index outside the live range changes nothing.
void removeParticle(Particles& list, int32_t i) {
    if (i < 0 || i >= list.particleCount) return;
    --list.particleCount;
    list.particles[size_t(i)] = list.particles[size_t(list.particleCount)];
}

}  // namespace korvel
