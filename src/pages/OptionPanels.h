// The static panels of the settings pages: display options, general options, the tile-list
// filter, the colour scheme editor and the map image export.
#pragma once

#include <cstdint>

#include "resources/TileLists.h"

namespace korvel {

struct PanelContext;

void drawDisplayOptionsPanel(const PanelContext& pc);
void drawGeneralOptionsPanel(const PanelContext& pc);
void drawTileFilterPanel(const PanelContext& pc);
void drawColorSchemePanel(const PanelContext& pc);
void drawImageExportPanel(const PanelContext& pc);

// The game colour column j (0..31) of the tile filter's swatch of the colour class shows; -1 for
// a value that names no class.
int32_t swatchGameColour(PaletteRange range, int32_t j);

}  // namespace korvel
