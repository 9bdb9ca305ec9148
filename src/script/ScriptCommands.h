// The script words that are editor commands: each runs its command's row, the row that a key,
// a menu item or a button runs too.
#pragma once

#include "script/ScriptKeywords.h"

namespace korvel {

struct CommandRow;
struct Editor;
class MapEdit;

// The row a built-in runs; null for a built-in that is not a command.
const CommandRow* scriptCommandRow(ScriptOp op);

// Runs the built-in's command where op is one, inside the run's edit where the row says how;
// false for any other built-in.
bool runCommandBuiltin(Editor& ed, MapEdit& run, ScriptOp op);

// The rows' script bodies: each command's operation written into the running script's edit.
void selectOppositeWallsInScript(Editor& ed, MapEdit& run);
void resetSpriteOffsetsInScript(Editor& ed, MapEdit& run);
void compensateSpriteOffsetsInScript(Editor& ed, MapEdit& run);
void equalizeCeilingHeightsInScript(Editor& ed, MapEdit& run);
void joinSelectedSectorsInScript(Editor& ed, MapEdit& run);
void mirrorSelByZInScript(Editor& ed, MapEdit& run);
void findStartSectorInScript(Editor& ed, MapEdit& run);
void swapClipboardInScript(Editor& ed, MapEdit& run);
void makeSelectedWallsFirstInScript(Editor& ed, MapEdit& run);

}  // namespace korvel
