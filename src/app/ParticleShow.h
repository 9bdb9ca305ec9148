// The moving overlays at the end of a frame: the particles (moved and drawn as short streaks in
// the look of the spark mode), the 200-frame firework show and the tooltip box beside the cursor.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;

// How the particles move and are coloured: the options page's spark mode (the configuration's
// byte 0, 1 or 2).
enum class SparkMode : uint8_t {
    Fall = 0,     // falling under their weight, coloured by their life
    Flicker = 1,  // drifting in a breeze, flickering at random
    Swirl = 2,    // swirling, coloured by their speed
};

// The colour a particle is drawn in by SparkMode::Fall, from its life.
int32_t lifeColour(int32_t life);
// ... by SparkMode::Swirl, from its speed.
int32_t speedColour(float vx, float vy);

// Moves and draws every particle; one that falls below row 1 is removed.
void stepParticles(Editor& ed);
// Adds this frame's particles of the show while it runs.
void stepFireworkShow(Editor& ed);

}  // namespace korvel
