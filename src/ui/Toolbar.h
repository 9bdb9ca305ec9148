// The toolbar as the toolkit knows it: how many button slots there are, the size of a button, and
// the tooltip of each button's action (the tooltips are numbered along the actions, a run of
// messages for each run of actions).
#pragma once

#include <cstdint>

#include "base/MessageNumbers.h"
#include "ui/UiAction.h"

namespace korvel {

constexpr int32_t kToolbarSlots = 256;
// Every button is a square of this many pixels.
constexpr int32_t kToolbarButtonSize = 22;

// The first tooltip of each run after the selection layers' (kMsgFirstToolbarTip).
constexpr int32_t kMsgSideViewPageTip = 446;
constexpr int32_t kMsgFirstPageTip = 447;
constexpr int32_t kMsgFirstSwitchTip = 451;
constexpr int32_t kMsgFirstShapeToolTip = 555;

// The tooltip message of a button's action, -1 for an action without one.
constexpr int32_t toolbarTooltip(UiAction action) {
    const auto in = [action](UiAction first, UiAction last) {
        return action >= first && action <= last;
    };
    const auto from = [action](UiAction first) { return int32_t(action) - int32_t(first); };
    if (in(UiAction::SpritesMode, UiAction::SpritesAndVerticesMode))
        return kMsgFirstToolbarTip + from(UiAction::SpritesMode);
    if (action == UiAction::SideViewPage) return kMsgSideViewPageTip;
    if (in(UiAction::PlanViewPage, UiAction::StatisticsPage))
        return kMsgFirstPageTip + from(UiAction::PlanViewPage);
    if (in(UiAction::ToggleSpriteOrientation, UiAction::ToggleMouseLook3d))
        return kMsgFirstSwitchTip + from(UiAction::ToggleSpriteOrientation);
    if (in(UiAction::RegularPolygonTool, UiAction::SquareWallTexture))
        return kMsgFirstShapeToolTip + from(UiAction::RegularPolygonTool);
    return -1;
}

}  // namespace korvel
