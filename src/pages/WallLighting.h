// The wall lighting page, which shares its painter with the image export page: the light's
// direction or position and the shade range it gives the walls.
#pragma once
#include "editor/Pages.h"

#include <array>
#include <cstdint>
#include <string>

namespace korvel {

struct Editor;
struct Pointer;
struct PanelContext;
struct Languages;
struct ViewState;
class Document;
struct AppState;
struct Settings;

// The export page's size line: the picture's size, or why there is none; with its colour.
std::string exportSizeLine(const ViewState& view, const Languages& langs, int32_t& colour);

// The apply button of the wall lighting page.
void applyWallLighting(Document& doc, AppState& app, const Settings& settings,
                       const WallLightingState& l);

// Painter of the wall lighting and of the image export page.
void drawLightingOrExportPage(Editor& ed);

void wallLightingPanel(Editor& ed, const PanelContext& pc);

// The dial of the light's direction.
void wallLightingHitAreas(Editor& ed, const Pointer& p);

// The lighting page's widgets under a condition: those under 1 always, and those of the light's
// kind (2 a point light, 3 a directional one).
bool wallLightingWidgetsShown(const Pages& pages, int32_t condition);

}  // namespace korvel
