// Slopes of sector surfaces and angles of sprites, stepped by the bracket, comma and period
// keys.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;

// A bracket alone steps a slope by 512 (and stops at the ends), with Shift by the key's repeat
// (and wraps).
enum class SlopeForm : uint8_t { Fixed, Repeat };
void slopeStepKey(Editor& ed, bool up, SlopeForm form);
// Comma and period: the sprites turned by 128 to the left or (`right`) to the right.
void rotateSpriteBy128(Editor& ed, bool right);
// Shift with comma or period: the sprites turned by the key's repeat, or the side view moved on.
void turnSpriteKey(Editor& ed, bool right);
void resetSpriteAngle(Editor& ed);
// Period in the side view of a wall, with no sprite to turn: the view moves on to the next wall.
void stepSideViewToNextWall(Editor& ed);

}  // namespace korvel
