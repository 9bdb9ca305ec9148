// A command row's handler by the row's id, for tests of what the handler itself does: the row's
// chord runs it only on its pages and in its context, which such a test sets up as it needs or
// passes by on purpose.
#pragma once

#include "commands/CommandTable.h"

namespace korvel::test {

inline auto rowHandler(CommandId id) {
    return commandRow(id).handler;
}

}  // namespace korvel::test
