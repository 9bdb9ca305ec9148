// The sparks of the sparks page: bouncing balls with a position, a speed, a mass, a radius and a
// colour class each. The page moves and draws them; initSparks places and sizes them. Entries
// 0..sparkCount - 1 (the page's count) are in use.
#pragma once

#include <array>
#include <cstdint>

namespace korvel {

constexpr int32_t kMaxSparks = 512;

// A spark's colour class: the ball is drawn 12 x the class colours further along the palette,
// and the class scales its mass (a negative mass pushes the others away).
enum class SparkClass : uint8_t {
    Plain = 0,
    Repelling = 1,  // mass negated
    Heavy = 2,      // x 16
    Light = 3,      // / 16
    Heavier = 4,    // x 64
    Lighter = 5,    // / 64
    Even = 6,       // the plain mass, the class of the colour steps that give every ball one kind
};

struct Sparks {
    std::array<double, kMaxSparks> sparkX{}, sparkY{};  // screen pixels, rows from the bottom
    std::array<double, kMaxSparks> sparkVelX{}, sparkVelY{};
    std::array<double, kMaxSparks> sparkForceX{}, sparkForceY{};
    std::array<double, kMaxSparks> sparkMass{};  // negative for SparkClass::Repelling
    // The square root of the mass before its class: the page draws and bounds the ball with
    // this diameter in pixels.
    std::array<double, kMaxSparks> sparkRadius{};
    std::array<uint8_t, kMaxSparks> sparkColors{};  // SparkClass
    uint8_t sparkColorCycle = 0;  // the page's colour step 0..7: the kind of balls set up
};

}  // namespace korvel
