// The edit a value prompt holds open on the map: opening it, writing the typed value into the
// prompt's targets, and keeping or cancelling what it wrote when something else acts on the map.
// Below the prompt's keys and the map-file commands, which both settle or cancel it.
#pragma once

#include <cstdint>
#include <string>

#include "base/ValueConv.h"

namespace korvel {

struct Editor;
struct AppState;
class Document;
struct Settings;
struct TileStore;
struct ValuePromptState;
struct View3DState;
enum class ValuePromptKind : int32_t;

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
// focused field, until the first key typed starts an operand of its own. The targets of an open
// edit stay as they are.
void openCalculatorPrompt(const PromptContext& pc);

// What applyPromptValue does with the value: writes it as typed, writes it on Enter, or only
// shows the targets' values again in the live 3D view after a rollback.
enum class PromptValueStep { Typed, Entered, Shown };

// Writes the prompt's value into its targets through the prompt's open edit, or, for a prompt
// that has none, through an edit of its own that takes no snapshot; an edit that found nothing to
// write leaves the map untouched.
void applyPromptValue(const PromptContext& pc, ValuePromptKind kind, PromptValueStep step);

}  // namespace korvel
