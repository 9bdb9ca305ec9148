// The terrain set-up page: the parameters of terrain made from a tile's heights, and the tile
// chosen in the tile picker. The page shows its panel only.
#pragma once

#include <cstdint>
#include <span>

#include "editor/PageField.h"

namespace korvel {

struct Editor;
enum class PushButton : int32_t;
struct PanelContext;

void terrainSetupPanel(Editor& ed, const PanelContext& pc);

// Choose opens the tile picker on every tile; Start starts the terrain tool; Cancel closes.
void terrainSetupButton(Editor& ed, PushButton id);

// The tile, the two parameters and the height scale.
std::span<const PageField> terrainSetupFields();
// The terrain's two ways, placed after their captions.
std::span<const PageRadioGroup> terrainSetupRadioGroups();

// The tile button follows its line's text; Start and Cancel.
std::span<const PagePushButton> terrainSetupPushButtons();

}  // namespace korvel
