// The reel set-up page: the parameters of the reel generator, a tube of sloped strips lying along
// a segment.
#pragma once

#include <span>
#include <cstdint>

#include "editor/Pages.h"
#include "ui/FrameBuffer.h"
#include "editor/PageField.h"

namespace korvel {

struct Editor;
struct ToolStart;
enum class Tool : int32_t;

// Strips, sides and rings a preview draws at most: at radius 96 neighbouring points are then
// closer than 1.2 pixels, and a count taken from a script cannot cost a frame billions of lines.
constexpr int32_t kPreviewSteps = 512;

// floor(v), held inside +-10^9 so that a far-off point still converts; lines are cut to the
// screen anyway.
int32_t previewPixel(double v);

// The side elevation shared with the arch page: two clipped rails and the N + 1 verticals where
// the strips of a half turn meet, seen from the side.
void drawSideElevation(const Canvas& cv, int32_t n, int32_t colour);

// The elevation and the plan ellipse with its chords; nothing unless both counts are positive.
void paintReelPreview(const Canvas& cv, const ReelSetupState& p, int32_t previewColour);
void drawReelToolPage(Editor& ed);

// The start button shared with the arch and sphere pages: the tool starts with its help popup
// and its status message when the page's counts are enough, else a message says why not; either
// way the page closes.
void startGeneratorTool(const ToolStart& ts, bool enoughPieces, Tool tool, int32_t startMessage);

// The reel's four numbers.
std::span<const PageField> reelSetupFields();

// Start the tool, or leave it.
std::span<const PagePushButton> reelSetupPushButtons();

}  // namespace korvel
