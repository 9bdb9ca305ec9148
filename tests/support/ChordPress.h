// A row's chord pressed as the key chain takes it once the chord has fired: the current tool
// answers it if it is one of the tool's keys, else the row runs. The modifiers the chord asks for
// are held meanwhile.
#pragma once

#include <cstddef>

#include "app/KeyboardDispatcher.h"
#include "commands/CommandTable.h"
#include "editor/Editor.h"

namespace korvel::test {

template <CommandId Id, size_t Chord = 0>
void pressChordOf(Editor& ed) {
    const CommandRow& row = commandRow(Id);
    const KeyChord& chord = row.chords[Chord];
    DispatchState& d = ed.dispatch;
    const DispatchState held = d;
    d.ctrlHeld = chord.ctrl == ModifierNeed::Down ? 1 : 0;
    d.altHeld = chord.alt == ModifierNeed::Down ? 1 : 0;
    d.shiftHeld = chord.shift == ModifierNeed::Down ? 1 : 0;
    fireChord(ed, row, chord);
    d.ctrlHeld = held.ctrlHeld;
    d.altHeld = held.altHeld;
    d.shiftHeld = held.shiftHeld;
}

}  // namespace korvel::test
