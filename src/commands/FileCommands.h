// The keyboard and menu commands that reach the map file: saving under a new name, restoring the
// newest autosave and quitting.
#pragma once

namespace korvel {

struct Editor;

// Asks for the file name to save the map under.
void saveMapAsCommand(Editor& ed);
void restoreAutosave(Editor& ed);
// Asks before quitting: whether to save first when the map is modified, else whether to quit.
void quitCommand(Editor& ed);

// The map clipboard, undo and the other file and program keys.
// Ctrl+C and Ctrl+X on the map pages: the selection into the clipboard, cut out of the map or
// not.
void copyOrCutCommand(Editor& ed, bool cut);
// Ctrl+C on the tile pages: the number of the tile under the cursor, for the value prompts.
void copyTileNumber(Editor& ed);
void pasteCommand(Editor& ed);
void swapClipboardCommand(Editor& ed);
void undoCommand(Editor& ed);
void newMapCommand(Editor& ed);
void reloadMapCommand(Editor& ed);
void stopRecordingCommand(Editor& ed);
void runCurrentScript(Editor& ed);
void takeScreenshot(Editor& ed);

}  // namespace korvel
