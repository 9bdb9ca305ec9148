// The affine grid tool: while it is on, the hit point snaps to a grid of two free axes instead
// of the square grid. The tool drags the grid's origin and axis ends; its keys square one axis to
// the other (R) or give both the square grid's length (N); a press puts it away with the grid as
// placed, and Esc switches the grid off.
#pragma once

#include <cstdint>

namespace korvel {

class MapEvents;
struct Editor;
struct InputState;
struct Settings;
struct ToolDrag;
struct ToolState;
struct ViewState;

// Whether the hit point snaps to the affine grid: it is on, and the tool is not moving it.
bool snapsToAffineGrid(const Settings& settings, const ToolState& tool);

void pressAffineGridTool(Editor& ed);
// The handle nearest the pointer (origin or an axis end) follows the hit point; with Ctrl the
// grid starts afresh at the hit point with the square grid's axes. The label names what moved.
void dragAffineGrid(const ToolDrag& d);
void cancelAffineGrid(Editor& ed);

// The axis whose end lies nearest the mouse keeps its place and the other becomes it turned a
// quarter; nearest the origin, only a hint.
void squareAffineGrid(Settings& settings, const ViewState& view, const InputState& input,
                      MapEvents& events);
// Both axes get the square grid's length, keeping their directions.
void normaliseAffineGridAxes(Settings& settings);

}  // namespace korvel
