// The configuration as the editor reads and writes it, and the editor state initialisation that
// follows every read: an empty map marked as saved, the plan view at zoom 16, default parameters
// for every tool and page, fresh work tables and a restarted clock.
#pragma once

#include "editor/ConfigFile.h"

namespace korvel {

struct AppState;
struct DemoState;
struct Editor;

// The settings the configuration file reads and writes.
ConfigTarget configTargetOf(Editor& ed);
// Reads korvel.cfg, else default.cfg (with neither, the settings stay as they are), then
// initialises the editor state.
void loadConfigAndInit(Editor& ed);
// Writes every setting and the recent list into korvel.cfg; whether it was written. While a demo
// plays, the user's own settings kept by the demo are written instead of the demo's.
bool saveConfig(const ConfigTarget& config, const RecentFiles& recent, const AppState& app,
                DemoState& demo);
void initEditorState(Editor& ed);

}  // namespace korvel
