// View navigation: panning and zooming of the plan and side views as velocities integrated
// over the frame time, the zoom spring, and the animated glide.
#pragma once

#include <cstdint>
#include <functional>

#include "editor/Page.h"
#include "editor/ViewMotionState.h"

namespace korvel {

struct InputState;
struct MapStore;
struct Settings;
struct ViewBookmarks;
struct ViewState;

// The time unit motion is measured in: 1/64 second, so 1.0 at 64 frames per second.
inline double motionTimeUnits(int32_t elapsedMs) {
    return elapsedMs / 15.625;
}

// Starts a glide of the plan view from where it is now to (toX, toY), and to toZoom when
// zooms is set.
void startGlide(ViewMotionState& motion, const ViewState& view, int32_t toX, int32_t toY,
                float toZoom, bool zooms);

// Mouse panning and zooming on the map views, integration of the velocities over the time since
// the last frame, zoom limits and the spring, which plays its cues.
void stepViewMotion(ViewState& view, ViewMotionState& motion, Page page, const InputState& input,
                    int32_t elapsedMs, const std::function<void(const char* cue)>& playCue);
// After the keys: the glide of the plan view and the friction of the velocities.
void stepViewGlide(ViewState& view, ViewMotionState& motion, int32_t elapsedMs);

// Glides the plan view to slot's view and zoom and puts its height filter and hidden states
// back; the selected objects they hide are deselected. An empty slot changes nothing: false.
bool recallBookmark(const ViewBookmarks& b, int32_t slot, const ViewState& view,
                    ViewMotionState& motion, MapStore& map, Settings& settings);

}  // namespace korvel
