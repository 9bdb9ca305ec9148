// The static panels of the tool dialogs and the special view pages: wall lighting, the sparks
// toy, the generator setups, the profile editor, the terrain setup and the script editor.
#pragma once
#include "editor/Pages.h"

#include <array>
#include <cstdint>

#include "editor/Page.h"

namespace korvel {

struct PanelContext;

void drawWallLightingPanel(const PanelContext& pc, uint8_t lightDirectional);
void drawSparksToyPanel(const PanelContext& pc);

void buildSparkShadeImage(SparkShadeImage& image);

// The reel, arch and sphere set-up pages.
void drawGeneratorPanel(const PanelContext& pc, Page page);
void drawProfileEditorPanel(const PanelContext& pc, bool revolve);
void drawTerrainSetupPanel(const PanelContext& pc);
void drawScriptEditorPanel(const PanelContext& pc);

}  // namespace korvel
