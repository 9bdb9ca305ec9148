// What starting a plan-view tool works on, from a toolbar button, a key or a set-up page's start
// button alike.
#pragma once

namespace korvel {

struct AppState;
class ChromeEvents;
class Document;
struct DrawVertexList;
struct Editor;
struct Settings;
struct ToolState;

// The tool with its first point to come, the help popup and the page stack, the sound setting,
// the map's status line, and the toolbar that shows the tool.
struct ToolStart {
    Document& doc;
    AppState& app;
    const Settings& settings;
    ToolState& tool;
    DrawVertexList& drawVertices;
    ChromeEvents& chrome;
};
ToolStart toolStartOf(Editor& ed);

}  // namespace korvel
