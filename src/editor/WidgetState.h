// The five widget tables of the option and tool pages: where each value field, check box, radio
// button, push button and scroll bar lies, on which page and under which condition it shows.
// layoutWidgets (editor/PanelWidgets.h) lays them out; each page's panel draws their static parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/FixedArray.h"
#include "editor/Page.h"

namespace korvel {

constexpr int32_t kValueFieldCapacity = 1024;
constexpr int32_t kCheckBoxCapacity = 1024;
constexpr int32_t kRadioButtonCapacity = 1024;
constexpr int32_t kPushButtonCapacity = 1024;
constexpr int32_t kScrollBarCapacity = 256;

struct WidgetValueField {
    int32_t x = 0, y = 0;  // lower left corner
    int32_t id = 0;        // also the focus id of focusedField
    Page page = Page::PlanView;
    int32_t condition = 0;
};

struct WidgetCheckBox {
    int32_t x = 0, y = 0;
    int32_t setting = 0;  // which byte setting it shows
    Page page = Page::PlanView;
    int32_t condition = 0;
};

struct WidgetRadioButton {
    int32_t x = 0, y = 0;
    int32_t choice = 0;  // on while its group's setting equals choice - the group's first
    Page page = Page::PlanView;
    int32_t condition = 0;
};

struct WidgetPushButton {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // corners, both inclusive
    int32_t id = 0;                          // page x 1000 + n
    Page page = Page::PlanView;
    int32_t condition = 0;
    std::string caption;  // fetched at layout time
};

// Which list a scroll bar scrolls; the page that shows the list declares the bar (PageScrollBar).
enum class ScrollSource : int32_t { ScriptList = 0, ScriptText = 1, ColorSettings = 2 };

struct WidgetScrollBar {
    int32_t x = 0, y = 0;  // lower left corner
    int32_t length = 0;    // pixels along the bar
    int32_t visible = 0;   // list rows shown at once
    int32_t flags = 1;     // bit 0: vertical
    ScrollSource source = ScrollSource::ScriptList;
    int32_t id = 0;  // the lower arrow; the upper arrow is id + 1
    Page page = Page::PlanView;
    int32_t condition = 0;
};

struct WidgetState {
    FixedArray<WidgetValueField, kValueFieldCapacity> valueFields;
    int32_t valueFieldCount = 0;
    FixedArray<WidgetCheckBox, kCheckBoxCapacity> checkBoxes;
    int32_t checkBoxCount = 0;
    FixedArray<WidgetRadioButton, kRadioButtonCapacity> radioButtons;
    int32_t radioButtonCount = 0;
    std::vector<WidgetPushButton> pushButtons = std::vector<WidgetPushButton>(kPushButtonCapacity);
    int32_t pushButtonCount = 0;
    FixedArray<WidgetScrollBar, kScrollBarCapacity> scrollBars;
    int32_t scrollBarCount = 0;
};

}  // namespace korvel
