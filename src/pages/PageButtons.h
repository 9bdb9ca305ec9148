// What the buttons of the set-up pages do when released; each page's file acts on its own.
#pragma once

#include <cstdint>

#include "editing/ToolStart.h"

namespace korvel {

struct ProfileEditorState;
struct ReelSetupState;
struct ArchSetupState;
struct SphereSetupState;

// The reel, arch and sphere pages' start buttons: the tool starts when the page's counts allow
// it, else a message says why not; either way the page closes.
void startReelTool(const ToolStart& ts, const ReelSetupState& p);
void startArchTool(const ToolStart& ts, const ArchSetupState& p);
void startSphereTool(const ToolStart& ts, const SphereSetupState& p);

// The profile page's start button and its segment buttons.
void startProfileTool(const ToolStart& ts, const ProfileEditorState& p);
void addProfileSegment(ProfileEditorState& p);
void deleteProfileSegment(ProfileEditorState& p);
void clearProfile(ProfileEditorState& p);

}  // namespace korvel
