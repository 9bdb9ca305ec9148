// A command row's handler by the row's id, for tests of what the handler itself does: the row's
// chord runs it only on its pages and in its context, which such a test sets up as it needs or
// passes by on purpose.
#pragma once

#include "commands/CommandTable.h"
#include "editor/ChordContext.h"

namespace korvel::test {

inline auto rowHandler(CommandId id) {
    return commandRow(id).handler;
}

// Runs a handler where the context of the row that names it holds, as its row would, but without
// what a page does with the command instead: for tests that call a command's function directly
// and rely on it doing nothing elsewhere.
inline void whereItsRowWorks(Editor& ed, CommandId id, void (*handler)(Editor&)) {
    if (contextHolds(commandRow(id).context, chordContextOf(ed))) handler(ed);
}
// The row's own handler, where its context holds.
inline void runWhereItsRowWorks(Editor& ed, CommandId id) {
    whereItsRowWorks(ed, id, rowHandler(id));
}

}  // namespace korvel::test
