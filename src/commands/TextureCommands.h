// The keypad's arrow keys: texture repeats of sprites and walls, panning of sector surfaces,
// and with Ctrl the panning of the side view's wall.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;
class MapEdit;

void increaseXRepeat(Editor& ed);
void decreaseXRepeat(Editor& ed);
void keypad8Step(Editor& ed);
void keypad2Step(Editor& ed);
void increaseWallXPan(Editor& ed);
void decreaseWallXPan(Editor& ed);
void increaseWallYPan(Editor& ed);
void decreaseWallYPan(Editor& ed);

// Aligns the textures of the walls that follow the wall, through the caller's edit; on the live
// 3D view each wall aligned is drawn afresh.
void alignTexturesFromWall(Editor& ed, MapEdit& edit, int32_t wall);

}  // namespace korvel
