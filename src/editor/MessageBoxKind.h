// The questions and notices the message box shows, by kind: a kind picks the box's text and
// buttons, and what each answer does.
#pragma once

#include <cstdint>

namespace korvel {

enum class MessageBoxKind : int32_t {
    ConfirmQuit = 0,
    SaveBeforeNewMap = 1,
    SaveBeforeOpenRecent = 2,
    ConfirmRevert = 3,
    SaveBeforeQuit = 4,
    SaveBeforeOpenMap = 5,
    SaveBeforeRestoreAutosave = 6,
    FullScreenFailed = 7,
    UnsupportedMapVersion = 8,
    ConfirmOverwriteMap = 9,
    ConfirmOverwriteDemo = 10,
    SaveBeforeRecording = 11,
    ConfirmDeleteScript = 12,
    SaveBeforeScriptReset = 13,  // a script that empties the map, on a modified map
    SaveScriptBeforeLoad = 14,   // an edited script that was never saved, before another loads
    SaveScriptBeforeNew = 15,    // the same before a new script starts
    SaveBeforePlayDemo = 16,     // a demo replaces the map it starts from
    // The save check's questions, before a save that writes what the game would misread, that
    // drops part of the file it replaces, or that replaces a file another program wrote.
    SaveWithBrokenReferences = 17,
    SaveDroppingUnreadParts = 18,
    SavePastGameLimits = 19,
    SaveAfterCutShortLoad = 20,
    SaveOverChangedFile = 21,
    SaveOverUnreadableFile = 22,  // the map's own file, which cannot be read to check
};

}  // namespace korvel
