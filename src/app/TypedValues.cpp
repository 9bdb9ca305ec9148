/*
 * Sends the frame's keys to whatever takes typing: a page field, through the type handler its id
 * names, or, on the script editor with focus -1, the script text.
 */
#include "app/TypedValues.h"

#include "editor/Editor.h"
#include "editor/PageField.h"
#include "editor/PageTable.h"
#include "pages/ScriptTextEditor.h"

namespace korvel {

void typeIntoFocusedField(Editor& ed) {
    const int32_t id = ed.app.focusedField;
    if (const FieldAt at = pageFieldOf(id); at.field != nullptr && at.field->type != nullptr)
        at.field->type(fieldInputOf(ed), *at.field, at.row);
    if (ed.app.currentPage == Page::ScriptEditor && id == -1)
        editScriptText(scriptTextEditingOf(ed));
}

}  // namespace korvel
