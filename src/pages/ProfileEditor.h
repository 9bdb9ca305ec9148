// The profile editor page: the profile of a sweep or a revolution as segments in a pane that pans
// and zooms; the pane's own mouse handling picks and drags the segments' corners and edges.
#pragma once

#include <span>
#include <cstdint>
#include <vector>

#include "ui/FrameBuffer.h"
#include "views/ContourSegment.h"
#include "editor/Pages.h"
#include "editor/PageField.h"

namespace korvel {

struct Editor;
struct Pointer;
struct PanelContext;
struct Fonts;
struct Languages;
struct Skin;

// What the painter reads besides the page's own state.
struct ProfilePaintInput {
    const Canvas& cv;
    const Fonts& fonts;
    const Languages& langs;
    const Skin& skin;
    int32_t gridSpacing = 0;
    int32_t hoveredWidget = 0;
};
// The counters, the grid and axes, the filled segments with their outlines and handles, and
// the two pan bars.
void paintProfileEditor(const ProfilePaintInput& in, const ProfileEditorState& p);

// Painter of the page.
void drawProfileEditor(Editor& ed);
// The pane's mouse, every frame on the page after the panel widgets had it.
void editProfilePanel(Editor& ed);

// Minus and plus.
void profileEditorValueStep(Editor& ed, bool minus);

void profileEditorPanel(Editor& ed, const PanelContext& pc);

// The two pan bars of the profile.
void profileEditorHitAreas(Editor& ed, const Pointer& p);

// The six values of the selected segment.
std::span<const PageField> profileEditorFields();

// Start and Cancel, and the three segment buttons under the profile.
std::span<const PagePushButton> profileEditorPushButtons();

}  // namespace korvel
