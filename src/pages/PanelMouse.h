// The mouse on the custom-drawn pages: check boxes, radio buttons, scroll bars, value fields,
// page buttons, message-box buttons and the side view's navigation pad.
#pragma once

namespace korvel {

struct AppState;
class ChromeEvents;
struct CursorState;
struct DemoState;
struct DispatchState;
struct Editor;
struct Pages;
struct Pointer;
struct Settings;
struct ViewState;
struct WidgetState;

// What the panel's widgets read and change under the pointer: the widgets laid out, the page
// shown with the pages' states, the settings and view the check boxes switch, the cursor a radio
// choice may change, the demo that greys buttons, the thumb's grab, and the chrome told of a
// panel that shows something else.
struct PanelWidgetMouse {
    const WidgetState& widgets;
    AppState& app;
    Pages& pages;
    Settings& settings;
    CursorState& cursor;
    ViewState& view;
    const DemoState& demo;
    DispatchState& dispatch;
    ChromeEvents& chrome;
};
PanelWidgetMouse panelWidgetMouseOf(Editor& ed);

// Every frame on a page that is not a map view: a press on a radio button, check box, value
// field or push button (a click on a page button or a message-box button leaves its id in
// hoveredWidget for the release), and the arrows and thumbs of the scroll bars.
void panelWidgetsMouse(const PanelWidgetMouse& m, const Pointer& p);

}  // namespace korvel
