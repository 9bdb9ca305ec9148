// The status line set to a numbered message, with the message's paths noted so that a line too
// narrow for the whole text shortens them rather than losing its beginning (fitMessage).
#pragma once

#include "editor/AppState.h"
#include "map/MapEvents.h"

namespace korvel {

struct Languages;

void showStatusMessage(AppState& app, const Languages& langs, const MessageRef& message);

}  // namespace korvel
