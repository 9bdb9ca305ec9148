// The key chain: every key of a frame goes down one chain of stages, in one function, each saying
// whether it took the frame's keys: the keys going down with Ctrl (noted for the held-key views),
// the focused field, the page, Alt's area anchor, the value prompt, the hidden words, the live 3D
// view's edit rows, the view bookmarks, the free 3D camera, the active tool and the command rows
// (each chord a row fires on goes to the current tool first, and reaches the row only if the tool
// does not answer it), and the views moved by held keys.
#pragma once

#include <cstdint>

#include "commands/CommandTable.h"
#include "commands/ToolbarButtons.h"
#include "editor/Page.h"
#include "ui/InputState.h"

namespace korvel {

struct CommandRow;
struct Editor;

// Every frame, after the mouse: the whole chain, until a stage takes the frame's keys.
void dispatchKeys(Editor& ed);

// The live 3D view's edit rows alone: each row whose chord the frame's keys make runs, in table
// order, and takes the presses of all its keys.
void fireLiveViewRows(Editor& ed);

// The command rows alone: each row whose chord the frame's keys make fires, in table order; a
// press a chord takes is consumed, so no later chord of the frame sees it.
void fireKeyBindings(Editor& ed);
// A chord of the row that fired: the current tool takes it if it is one of the tool's keys, else
// the row runs (or clicks its button).
void fireChord(Editor& ed, const CommandRow& row, const KeyChord& chord);

// The first row that the frame's keys fire where given, in the order the key chain asks them:
// the live 3D view's rows, then the rest in table order; null when none does.
const CommandRow* firstFiringRow(const ChordContext& where, const InputState& in);

// The hidden words' letters, 12, 14, 7 and 8 of them; each typed in full toggles a screen
// effect.
constexpr const char* kHiddenWords[4] = {"KORVELSWINGS", "SMEARTHESCREEN", "QUAKING", "BLENDING"};

}  // namespace korvel
