// The bottom panel's information: the z-range gauge at the lower right, which places the height
// filter, the hovered sector's floor and ceiling and the hovered sprite on one bar, and the
// block at the lower left that names what the mouse is over and what is selected.
#pragma once

#include <cstdint>

#include "editing/MapPress.h"

namespace korvel {

struct Editor;
struct HoverState;
struct MapStore;
struct PanelContext;
struct Settings;

void drawZRangeGauge(const PanelContext& pc, const Settings& s, const HoverState& h,
                     const MapStore& m);
// The blocks of the map views and of the tile picker and zoom pages.
void drawPlanViewInformation(Editor& ed);
void drawSideViewInformation(Editor& ed);
void drawTilePickerInformation(Editor& ed);
void drawTileZoomInformation(Editor& ed);

}  // namespace korvel
