// The panel widgets of the option and tool pages: the tables of value fields, check boxes, radio
// buttons, push buttons and scroll bars, laid out for the current language, the conditions that
// show each row, what each shows, and the per-frame drawing of what changes through the toolkit's
// widgets. The static parts belong to each page's panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/Page.h"
#include "editor/PageField.h"
#include "editor/WidgetState.h"
#include "ui/FrameBuffer.h"

namespace korvel {

struct AppState;
struct ColorSettings;
struct DemoState;
class Document;
struct Editor;
struct Fonts;
struct InputState;
struct Languages;
struct MenuState;
struct Pages;
struct Settings;
struct Skin;
struct ViewState;

// Builds the five widget tables from scratch, for the current language.
void layoutWidgets(WidgetState& widgets, const Languages& langs);

// Whether a widget of the given page and condition is shown now: on the page shown, as its page
// entry rules.
bool uiConditionHolds(const AppState& app, const Pages& pages, Page page, int32_t condition);
// Whether row `index` of each table is shown now (false for an index outside the table).
bool valueFieldVisible(const WidgetState& w, const AppState& app, const Pages& pages,
                       int32_t index);
bool checkBoxVisible(const WidgetState& w, const AppState& app, const Pages& pages, int32_t index);
bool radioButtonVisible(const WidgetState& w, const AppState& app, const Pages& pages,
                        int32_t index);
bool pushButtonVisible(const WidgetState& w, const AppState& app, const Pages& pages,
                       int32_t index);
bool scrollBarVisible(const WidgetState& w, const AppState& app, const Pages& pages, int32_t index);
// Whether push button `index` can be used now (the script editor's save and new buttons not
// while a demo runs).
bool pushButtonEnabled(const WidgetState& w, const DemoState& demo, int32_t index);
// What the scroll bar over a list shows of it, as the page that declares the bar reads it; an
// empty range for a list no page declares.
ScrollRange scrollRangeOf(const Pages& pages, const DemoState& demo, ScrollSource source);

// What the widgets show: a value field's text (empty for a field with nothing to show), a check
// box's byte setting (0 for a type that names none), whether a radio choice is on (its group's
// setting holds its value; false for a code outside every group).
std::string valueFieldText(const Pages& pages, const Settings& settings, const Document& doc,
                           const ViewState& view, int32_t id);
uint8_t checkBoxSetting(const Pages& pages, const Settings& settings, const ViewState& view,
                        int32_t setting);
bool radioChoiceOn(const Pages& pages, const Settings& settings, int32_t choice);
// The byte a check box of the given type toggles; none for a type that names no setting.
uint8_t* checkBoxByte(Pages& pages, Settings& settings, ViewState& view, int32_t type);

// What drawing the widgets reads: the table, the pages and settings their values come from, the
// pointer and the open menu that light a button; and the two flags a focused field sets.
struct WidgetScene {
    Canvas cv;
    const WidgetState& widgets;
    AppState& app;
    Pages& pages;
    const Settings& settings;
    const ViewState& view;
    const Document& doc;
    const Skin& skin;
    const Fonts& fonts;
    const ColorSettings& colors;
    const DemoState& demo;
    const InputState& input;
    const MenuState& menus;
};
WidgetScene widgetSceneOf(Editor& ed);

// Every frame after the page painter and the status line: the changing parts of the visible
// widgets into the screen. Sets panelHasMouse and exprXText while a shown field has the focus.
void drawWidgets(const WidgetScene& s);

}  // namespace korvel
