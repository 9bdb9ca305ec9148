// The keys that open the value prompt on a tag, palette, shade or visibility of the
// selection or of what lies under the pointer.
#pragma once

namespace korvel {

class Document;
struct AppState;
struct Editor;
struct Settings;
struct ViewState;
enum class PromptField;

// A field of the sectors the keys aim at (H and P on either map view, Shift+S and Shift+V on the
// plan view); and of the selection or the object under the pointer, whatever its kind (Alt+T,
// Alt+H, Alt+P, Alt+S).
void promptSectorField(Editor& ed, PromptField field);
void promptObjectField(Editor& ed, PromptField field);

// T on the plan view: the sector lotag prompt; on the side view's wall: its translucency.
void promptPlanSectorLotag(Editor& ed);
void stepWallTranslucency(Document& doc, const ViewState& view, const AppState& app,
                          const Settings& settings);

}  // namespace korvel
