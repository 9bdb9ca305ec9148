// The message box: a page of its own showing one question or warning with one, two or three
// buttons over a softened still of the page before. Drawing it each frame, and carrying out the
// answer given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "map/SaveCheck.h"
#include "editor/MessageBoxState.h"

namespace korvel {

struct Editor;
struct Pointer;
enum class PushButton : int32_t;

// The message a kind shows (0 for a value that names no kind) and its number of buttons (1 to 3).
int32_t messageBoxMessage(MessageBoxKind kind);
int32_t messageBoxButtons(MessageBoxKind kind);

// The text the open box shows: its kind's message, with what it names filled in.
std::string messageBoxText(const Editor& ed);

// The frame loop's painter of the message box page.
void drawMessageBox(Editor& ed);

// Leaves the box and carries out what its kind means for the button pressed (a
// MessageBoxResult), then clears hoveredWidget.
void answerMessageBox(Editor& ed, int32_t result);

// The release over one of the box's buttons: their numbers are the page's, as every page's push
// buttons are.
void messageBoxButton(Editor& ed, PushButton id);

// Enter.
void messageBoxConfirm(Editor& ed);

// The buttons.
void messageBoxHitAreas(Editor& ed, const Pointer& p);

// The demo menu's start of a recording, asking to save a modified map first.
void startRecordingCommand(Editor& ed);

// Closing the window: the same question as the quit command when the map holds unsaved changes,
// else the program quits.
void requestQuitFromWindow(Editor& ed);

}  // namespace korvel
