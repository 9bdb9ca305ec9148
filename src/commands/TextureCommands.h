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

// The four keypad arrows, in the order of the message tables: 6 and 4 step the x field, 8 and 2
// the y field, 6 and 8 up.
enum class KeypadArrow : uint8_t { Six = 0, Four = 1, Eight = 2, Two = 3 };
void keypadArrowStep(Editor& ed, KeypadArrow arrow);
// Ctrl and an arrow: the x or y panning of the side view's wall, one up or down.
void wallPanKey(Editor& ed, bool xField, bool up);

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
