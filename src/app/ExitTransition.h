// The exit: the configuration is written, then, when "efonexit" is on, one of seven transitions
// chosen by the random generator darkens the last picture, all but one of them down to black.
#pragma once

#include <cstdint>
#include <functional>

namespace korvel {

struct ColorTables;
struct Editor;
struct FrameBuffer;

// The transitions, numbered as the random draw picks them.
enum class ExitEffect : int32_t {
    Fade = 0,           // the whole picture darkens
    ClosingFrame = 1,   // a black frame closes in from the edges
    ZoomFade = 2,       // the picture grows from its centre as it darkens
    SlantedFade = 3,    // the halves darken along opposite slants
    FadeFromEdges = 4,  // the rows darken from the top and bottom towards the middle
    CombWipe = 5,       // alternate rows are wiped from the left and from the right
    TileWipe = 6,       // squares of 50 pixels are wiped from two of their sides
};
constexpr int32_t kExitTransitions = 7;
// Steps of each transition.
int32_t exitTransitionSteps(ExitEffect k);

// Runs transition k on the screen, calling afterStep after every step; a value that names no
// transition does nothing.
void runExitTransition(FrameBuffer& fb, const ColorTables& colors, ExitEffect k,
                       const std::function<void()>& afterStep);

// Writes the configuration and plays the transition: each step is presented, the window system
// gets its turn and the program sleeps frmdelay. Whether the configuration was written.
bool playExitTransition(Editor& ed);

}  // namespace korvel
