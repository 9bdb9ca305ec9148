// The wall lighting page: the light's direction or position and the shade range it gives the
// walls.
#pragma once
#include "editor/PageField.h"
#include "editor/Pages.h"

#include <array>
#include <cstdint>
#include <span>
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

// The apply button of the wall lighting page.
void applyWallLighting(Document& doc, AppState& app, const Settings& settings,
                       const WallLightingState& l);

// Painter of the page: the direction's dial and the falloff chosen.
void drawWallLightingPage(Editor& ed);

void wallLightingPanel(Editor& ed, const PanelContext& pc);

// The dial of the light's direction.
void wallLightingHitAreas(Editor& ed, const Pointer& p);

// The lighting page's widgets under a condition: those under 1 always, and those of the light's
// kind (2 a point light, 3 a directional one).
bool wallLightingWidgetsShown(const Pages& pages, int32_t condition);

// The light's position or angle and the shade range.
std::span<const PageField> wallLightingFields();
// The distance falloff, and the light's type, falloff and reference.
std::span<const PageCheckBox> wallLightingCheckBoxes();
std::span<const PageRadioGroup> wallLightingRadioGroups();

// OK and Cancel under the light's settings.
std::span<const PagePushButton> wallLightingPushButtons();

}  // namespace korvel
