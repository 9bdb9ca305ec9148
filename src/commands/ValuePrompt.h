// The one-line value prompt's keys: typing, applying the value (PromptEdit) to its targets,
// saving under a typed name, the calculator, closing.
#pragma once

#include <string>

#include "editing/ExprSolver.h"

namespace korvel {

struct Editor;
struct AppState;
class Document;
struct Languages;
struct MessageBoxState;
struct Particles;
struct Random;
struct Settings;

// What the calculator evaluates its text with; tests stand in for it.
struct ValuePromptServices {
    ExprResult (*evaluate)(const std::string&) = nullptr;  // null: the expression evaluator
};

// Every frame while a prompt is open: the frame's keys edit, apply or close it. Numeric values
// reach their targets as they are typed; Enter confirms and closes, Esc puts the value the
// target had back and closes.
void valuePromptKeys(Editor& ed, const ValuePromptServices& services = {});

// The menu's calculator command: the prompt opened, with the cue.
void calculatorMenuCommand(Editor& ed);

// What saving under a typed name touches: the map and its file, the page with the message box
// the save check asks in, and the sparks that celebrate a written file.
struct TypedSave {
    Document& doc;
    AppState& app;
    MessageBoxState& messageBox;
    const Settings& settings;
    const Languages& langs;
    Particles& particles;
    Random& random;
};
TypedSave typedSaveOf(Editor& ed);

// The map saved under the name typed into the file-name prompt, at a path no file holds (or
// whose replacement the user agreed to), after the save check; celebrated when it was written.
void saveMapToTypedPath(const TypedSave& ts, const std::string& path);

}  // namespace korvel
