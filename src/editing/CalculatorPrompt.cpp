/*
 * True only when a non-negative focus id matches a value field that valueFieldVisible shows; the
 * scan never passes kValueFieldCapacity.
 */
#include "editing/CalculatorPrompt.h"

#include <algorithm>

#include "editor/Editor.h"

namespace korvel {

bool valueFieldFocused(const Editor& ed) {
    const int32_t focus = ed.app.focusedField;
    if (focus < 0) return false;
    const WidgetState& w = ed.widgets;
    for (int32_t i = 0; i < std::min(w.valueFieldCount, kValueFieldCapacity); ++i)
        if (w.valueFields[i].id == focus && valueFieldVisible(ed.widgets, ed.app, ed.pages, i))
            return true;
    return false;
}

}  // namespace korvel
