// Selection by mouse: area selection, clicks by selection mode and the start of drags.
#pragma once

#include <cstdint>
#include <vector>

namespace korvel {

struct ClickToggle;
struct MapStore;
struct MouseEditing;
struct Settings;
struct ViewState;

// Selects what lies between the area anchor and the hit point, by selection mode; the side view
// selects only among the sprites its section shows.
void selectByArea(const MouseEditing& mouse, const Settings& settings, const ViewState& view);

// Plan-view clicks by selection mode: vertices (with Shift a selected corner that walls share
// goes out whole), sectors, sprites; each may start a drag of the selection.
void clickSelectPoint(const MouseEditing& mouse);
void clickSelectSector(const MouseEditing& mouse);
void clickSelectSprite(const MouseEditing& mouse);
// A press in sprites-and-vertices mode: drags the selection, or the hovered sprite or vertex.
void beginDragHovered(const MouseEditing& mouse);
// A press in the side view: sprites and sectors, along the view's section.
void clickSelectSideView(const MouseEditing& mouse, const ViewState& view);

// What a click of this press toggles: with Ctrl, the hovered object of the layer where a click
// selects one (sprites, vertices and sectors on the plan, sprites and sectors in the side view).
// The release takes it in or out only if the press stayed a click, so that a Ctrl press that
// becomes a drag moves the selection as it stands.
ClickToggle clickToggleOf(const MouseEditing& mouse);

// The walls that start or end at the vertex at the start of v: v and its twin, then the walls met
// turning forward about the point, then backward, each wall once. A damaged ring ends the turn.
std::vector<int32_t> wallsAtVertex(const MapStore& map, int32_t v);

}  // namespace korvel
