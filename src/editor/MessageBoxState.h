// The message box's state, the save a question stands before and the answers it gives, and
// opening it: every layer asks its questions through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "editor/MessageBoxKind.h"
#include "map/SaveCheck.h"

namespace korvel {

struct AppState;
class Document;
struct Settings;


// Where a save that waits for the save check's answer was asked for; a yes carries it out as
// that command would have.
enum class SaveOrigin : uint8_t {
    SaveKey,      // Ctrl+S, with its celebration
    SaveCommand,  // the menus and the saves before a new map, an open, a quit...
    TypedName,    // Enter in the file-name prompt, on a name no file has
    Overwrite,    // the yes to replacing an existing file of the typed name
};

struct PendingSave {
    SaveOrigin origin = SaveOrigin::SaveCommand;
    std::string path;
    SaveQuestion question = SaveQuestion::None;
    // The question that asked to save first and goes on once the map is saved (a quit, an
    // open...), when the save came from one.
    std::optional<MessageBoxKind> then;
    // The file at the path when the question asked whether to replace it: a yes covers that
    // file, holding those bytes.
    std::optional<KnownFile> fileThere;
};

// The kind asked and the frames since the box opened, and the save a save-check question
// stands before.
struct MessageBoxState {
    MessageBoxKind messageBoxKind = MessageBoxKind::ConfirmQuit;
    int32_t messageBoxStep = 0;
    PendingSave pendingSave;
};

// The answers, held in hoveredWidget: the button's place from the left.
namespace MessageBoxResult {
constexpr int32_t First = 255000;
constexpr int32_t Second = 255001;
constexpr int32_t Third = 255002;
}  // namespace MessageBoxResult

// Plays "message1", switches to the message box page and restarts its opening animation.
void openMessageBox(AppState& app, MessageBoxState& box, const Settings& settings,
                    MessageBoxKind kind);

// The save check before a save to path: when the map or the file needs the user's yes, opens
// the question, remembers the save and returns true (the save waits for the answer).
bool askBeforeSaving(AppState& app, MessageBoxState& box, const Settings& settings,
                     const Document& doc, const std::string& path, SaveOrigin origin);

}  // namespace korvel
