// The tools that take a segment in two presses: the first places its start, the second gives
// every selected sector a slope reference loop on the line (triangle loops), or mirrors the
// selected sectors across it.
#pragma once

namespace korvel {

struct Editor;
struct ToolStart;

void pressTriangleLoopsTool(Editor& ed);
void pressMirrorTool(Editor& ed);
// Armed from the toolbar: no point placed; the triangle loops note the first selected sector.
void startTriangleLoopsTool(const ToolStart& s);

}  // namespace korvel
