// The shape tools of the primary action: regular polygon, ellipse, circle and star, rectangle,
// rounded star and stroke place their first points and then build the outline their preview
// shows by feeding it into the polygon tool; their detail, the rounded star's steps and the
// stroke's width follow the minus and plus keys.
#pragma once

namespace korvel {

struct Editor;
struct ToolStart;

// One press of the current shape tool at the hit point.
void pressShapeTool(Editor& ed);
// Armed from the toolbar: no point placed yet, and the toolbar shows the tool pressed.
void startShapeTool(const ToolStart& s);
// The rounded star's rounding steps one down (not below 2) or up.
void stepCurveShapeSteps(Editor& ed, bool minus);
// The stroke narrower (not below 2) or wider, by more the longer minus or plus is held.
void stepStrokeWidth(Editor& ed, bool minus);

}  // namespace korvel
