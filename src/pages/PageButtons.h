// What the pages' push buttons do when released. Each page's row of the page table names its
// handler; a set-up page's start acts in that page's own file.
#pragma once

#include <cstdint>

#include "editing/ToolStart.h"

namespace korvel {

struct AppState;
struct Editor;
struct Settings;
enum class PushButton : int32_t;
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

// The close buttons: back to the page below, with the command's cue.
void closePage(AppState& app, const Settings& settings);

// The release over one of a page's push buttons; an id that is not the page's does nothing.
void wallLightingButton(Editor& ed, PushButton id);
void displayOptionsButton(Editor& ed, PushButton id);
void arrayToolButton(Editor& ed, PushButton id);
void tileFilterButton(Editor& ed, PushButton id);
// The reel, arch and sphere pages'.
void generatorPageButton(Editor& ed, PushButton id);
void profileEditorButton(Editor& ed, PushButton id);
void colorSchemeButton(Editor& ed, PushButton id);
void imageExportButton(Editor& ed, PushButton id);
void scriptEditorButton(Editor& ed, PushButton id);

}  // namespace korvel
