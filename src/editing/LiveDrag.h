// The map following the pointer while a drag is held with realtime update on: the one dragged
// vertex or sprite moves every frame, through the edit the drag holds open, after the frame's
// preview was built from the map as the frame found it.
#pragma once

#include <cstdint>

#include "base/Mainm.h"
#include "geometry/DragMath.h"
#include "map/MapStore.h"

namespace korvel {

struct AppState;
struct HoverState;
struct InputState;
struct Settings;
struct ToolState;
struct ViewState;

// What a live move reads of the frame.
struct LivePointer {
    IntPoint hit{};  // the plan hit point
    int32_t hitZ = 0;
    bool leftButtonHeld = false;
    bool sideView = false;
    // The side view's section, and whether it runs along a wall: a sprite dropped on it steps
    // off the wall's line.
    IntPoint sectionStart{}, sectionEnd{};
    bool sectionAlongWall = false;
};

// The editor's frame as a live move reads it.
LivePointer livePointerOf(const AppState& app, const ViewState& v, const HoverState& hover,
                          const InputState& input);

// Moves the walls of the one dragged vertex (those listed in wallMoveState that start where the
// last frame put it) to the hit point while the button is held, or the one dragged sprite to it.
// `map` is the drag's edit's.
void followPointer(MapStore& map, DragPoints& drag, int32_t draggedSprite, const LivePointer& p);
// The same for the editor's drag, when realtime update is on, the drag holds its edit and has
// started (dragStarted).
void followPointer(const Settings& settings, DragState& drag, const ToolState& tool,
                   const LivePointer& p);

}  // namespace korvel
