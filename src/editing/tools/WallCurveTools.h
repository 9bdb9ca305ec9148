// The wall curve tools: bending a wall into an arc, dividing walls into equal parts, and
// rounding the corners at the selected vertices. A press builds what the preview shows and ends
// the tool under one snapshot; the minus and plus keys set the arc's steps or the detail.
#pragma once

namespace korvel {

struct Editor;
struct ToolStart;

void pressCurveWallTool(Editor& ed);
void pressDivideWallTool(Editor& ed);
void pressCurveThroughVerticesTool(Editor& ed);

// Armed from the toolbar: the curve bends the first selected wall; the division and the rounding
// take the whole selection. The arc option starts off.
void startCurveWallTool(const ToolStart& s);
void startOnWholeSelection(const ToolStart& s);

// The arc's steps one down (toolSecDetail, not below 2) or up.
void stepWallCurveSteps(Editor& ed, bool minus);

}  // namespace korvel
