// The keyboard dispatcher: the hidden words, the 3D edit keys, the view bookmarks, the free 3D
// camera, the key commands of the command table, the views moved by held keys, and the toolbar
// buttons the keys press.
#pragma once

#include <cstdint>

#include "ui/InputState.h"
#include "editor/Page.h"
#include "commands/CommandTable.h"
#include "commands/ToolbarButtons.h"

namespace korvel {

struct CommandRow;
struct Editor;
struct KeyChord;

// Every frame no value prompt is open.
void processKeys(Editor& ed);

// The key commands alone: each row whose chord the frame's keys make fires, in table order; a
// press a chord takes is consumed, so no later chord of the frame sees it.
void fireKeyBindings(Editor& ed);

// The first row of the table, with the chord of it, that the frame's keys fire where given;
// null when none does.
const CommandRow* firstFiringRow(const ChordContext& where, const InputState& in);


// The hidden words' letters, 12, 14, 7 and 8 of them; each typed in full toggles a screen
// effect.
constexpr const char* kHiddenWords[4] = {"KORVELSWINGS", "SMEARTHESCREEN", "QUAKING", "BLENDING"};

}  // namespace korvel
