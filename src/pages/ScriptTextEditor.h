// The script editor's keyboard half: the frame's key events applied to the script text, its
// cursor and selection, with the system clipboard, a one-step undo copy and scrolling. The text
// keeps CR LF line ends and no position ever rests between a CR and its LF.
#pragma once

#include "ui/FrameBuffer.h"

namespace korvel {

struct AppState;
class ChromeEvents;
struct DispatchState;
struct Editor;
struct Fonts;
struct InputState;
struct ScriptState;

// What editing the script text reads and changes: the text with its cursor, the keys, the
// clipboard (through the platform), the toolbar's undo button and the view that scrolls.
struct ScriptTextEditing {
    ScriptState& script;
    InputState& input;
    const DispatchState& keys;
    AppState& app;
    ChromeEvents& chrome;
    Canvas cv;
    const Fonts& fonts;
};
ScriptTextEditing scriptTextEditingOf(Editor& ed);

// Once per frame on the script editor page while no value field has the focus.
void editScriptText(const ScriptTextEditing& w);

}  // namespace korvel
