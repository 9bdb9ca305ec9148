// The editor's message history: the status texts it keeps and the panel that lists them, on the
// editor's own lists, fonts and surfaces.
#pragma once

#include <string>

#include "ui/MessageHistory.h"

namespace korvel {

struct Editor;

// Puts a text at the top of the editor's history (pushHistoryEntry), with the paths the status
// line notes: the text is the status line's.
void pushHistoryEntry(Editor& ed, const std::string& text);
// The history panel (drawMessageLogPanel), opening while messageLogAnim counts up.
void drawMessageLogPanel(Editor& ed);

}  // namespace korvel
