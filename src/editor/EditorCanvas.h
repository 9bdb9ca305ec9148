// The canvas every drawing routine of the editor draws on: the editor's surfaces, colour tables
// and line smoothing setting.
#pragma once

#include "editor/Editor.h"
#include "ui/HelpText.h"

namespace korvel {

inline Canvas canvasOf(Editor& ed) {
    return {ed.frameBuffer, ed.colorTables, ed.settings.smoothLines != 0};
}

inline HelpCanvas helpCanvasOf(Editor& ed) {
    return {canvasOf(ed), ed.fonts, ed.random, ed.input.frameTime};
}

}  // namespace korvel
