// The keys that open the value prompt on a tag, palette, shade or visibility of the
// selection or of what lies under the pointer.
#pragma once

namespace korvel {

class Document;
struct AppState;
struct Editor;
struct Settings;
struct ViewState;

void promptSectorHitag(Editor& ed);
void promptSectorPalette(Editor& ed);
void promptSectorShade(Editor& ed);
void promptVisibility(Editor& ed);
void promptLotag(Editor& ed);
void promptHitag(Editor& ed);
void promptPalette(Editor& ed);
void promptShade(Editor& ed);

// T on the plan view: the sector lotag prompt; on the side view's wall: its translucency.
void promptPlanSectorLotag(Editor& ed);
void stepWallTranslucency(Document& doc, const ViewState& view, const AppState& app,
                          const Settings& settings);

}  // namespace korvel
