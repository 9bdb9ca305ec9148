/*
 * Binds the shared history functions to the editor's own message list, status paths, canvas, fonts
 * and panel animation counter.
 */
#include "app/MessageLog.h"

#include "editor/Editor.h"
#include "editor/EditorCanvas.h"

namespace korvel {

void pushHistoryEntry(Editor& ed, const std::string& text) {
    pushHistoryEntry(ed.messages, text, ed.app.statusPaths);
}

void drawMessageLogPanel(Editor& ed) {
    drawMessageLogPanel(canvasOf(ed), ed.fonts, ed.messages, ed.app.messageLogAnim);
}

}  // namespace korvel
