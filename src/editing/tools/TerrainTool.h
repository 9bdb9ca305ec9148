// The terrain tool: the terrain page arms it; the first press places the terrain's corner, the
// second builds the grid of triangles the preview shows, with heights from a tile's picture.
#pragma once

namespace korvel {

struct AppState;
class Document;
struct DrawVertexList;
struct Editor;
struct ToolState;

// First press places point 0; the second builds the terrain whose width ends at the hit point.
void pressTerrainTool(Editor& ed);
// The terrain page's start button: arms the terrain tool.
void startTerrainTool(AppState& app, ToolState& tool, DrawVertexList& points, Document& doc);

}  // namespace korvel
