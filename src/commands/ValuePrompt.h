// The one-line value prompt: typing, applying the value to its targets, closing.
#pragma once

#include <cstdint>
#include <string>

#include "base/ValueConv.h"

namespace korvel {

struct Editor;
struct AppState;
class Document;
struct Languages;
struct MessageBoxState;
struct Particles;
struct Random;
struct Settings;
struct TileStore;
struct ValuePromptState;
struct View3DState;

// The fields the shade, pal, lotag, hitag and visibility prompts edit.
enum class PromptField { Shade, Pal, Lotag, Hitag, Visibility };

// A shade as its prompt starts: the magnitude as text, the sign apart.
void shadeForPrompt(int8_t shade, std::string& text, uint8_t& negative);

// A wall's or a sprite's shade, pal, lotag or hitag as its prompt starts; any other field leaves
// the text as it is.
template <typename Record>
void recordFieldForPrompt(const Record& r, PromptField f, std::string& text, uint8_t& negative) {
    if (f == PromptField::Shade) shadeForPrompt(r.shade, text, negative);
    if (f == PromptField::Pal) text = std::to_string(int32_t(uint8_t(r.pal)));
    if (f == PromptField::Lotag) text = unsignedInt16ToString(r.lotag);
    if (f == PromptField::Hitag) text = unsignedInt16ToString(r.hitag);
}

// What the calculator evaluates its text with; tests stand in for it.
struct ValuePromptServices {
    double (*evaluate)(const std::string&) = nullptr;  // null: the expression evaluator
};

// Every frame while a prompt is open: the frame's keys edit, apply or close it. Numeric values
// reach their targets as they are typed; Enter confirms and closes, Esc puts the value the
// target had back and closes.
void valuePromptKeys(Editor& ed, const ValuePromptServices& services = {});

// The map with the prompt that may hold an edit of it open: the prompt's own state, the map, the
// grid setting, the page (with its status line) and the live 3D view with the tiles it is drawn
// from. What replaces or merges the map settles or cancels the prompt's edit first.
struct PromptContext {
    ValuePromptState& prompt;
    Document& doc;
    Settings& settings;
    AppState& app;
    View3DState& view3d;
    const TileStore& tiles;
};
PromptContext promptOf(Editor& ed);

// Opens the edit the values of the prompt a command is opening go into: undo will bring back the
// map as it is now, and is offered from now on.
void openPromptEdit(const PromptContext& pc);
// Something other than the prompt is about to act on the map: what the prompt wrote so far is
// kept as one undo step (a prompt that wrote nothing leaves the map and undo as they were). The
// prompt stays open; a value typed afterwards is a change of its own, without a snapshot.
void settlePromptEdit(const PromptContext& pc);
// The prompt ends without its value: the map, its modified state and undo are as they were
// before it opened.
void cancelPromptEdit(const PromptContext& pc);

// Opens the calculator over whatever is being edited: its text starts as "x", the value of the
// focused field. The targets of an open edit stay as they are.
void openCalculatorPrompt(const PromptContext& pc);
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
