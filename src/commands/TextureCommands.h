// The keypad's arrow keys: texture repeats of sprites and walls, panning of sector surfaces,
// and with Ctrl the panning of the side view's wall.
#pragma once

#include <cstdint>

#include "map/PointBuffers.h"

namespace korvel {

class Document;
class MapEdit;
struct AppState;
struct Editor;
struct Settings;
struct TileStore;
struct View3DState;

void increaseXRepeat(Editor& ed);
void decreaseXRepeat(Editor& ed);
void keypad8Step(Editor& ed);
void keypad2Step(Editor& ed);
void increaseWallXPan(Editor& ed);
void decreaseWallXPan(Editor& ed);
void increaseWallYPan(Editor& ed);
void decreaseWallYPan(Editor& ed);

// What aligning wall textures works with: the tile sizes, the walk's visit marks (the script
// editor's first point buffer, which a script may preset to fence the walk in), the auto-square
// setting, and the live 3D view that shows each wall aligned.
struct WallAlignScene {
    const TileStore& tiles;
    PointBufferView marks;
    const Settings& settings;
    const AppState& app;
    View3DState& view3d;
    Document& doc;
};
WallAlignScene wallAlignOf(Editor& ed);

// Aligns the textures of the walls that follow the wall, through the caller's edit; on the live
// 3D view each wall aligned is drawn afresh.
void alignTexturesFromWall(const WallAlignScene& scene, MapEdit& edit, int32_t wall);

}  // namespace korvel
