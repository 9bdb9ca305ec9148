// The array page's run button: copies of the selected sprites laid out by the page's pattern.
#pragma once

namespace korvel {

struct AppState;
struct ArrayToolState;
class Document;
struct Random;
struct Settings;
struct SoundState;

// Copies of the selected sprites by the page's pattern (the page closes first), made in one edit
// with the sounds muted; the page's centre follows the copies.
void arrayPasteTool(ArrayToolState& page, Document& doc, AppState& app, SoundState& sound,
                    Settings& settings, Random& random);

}  // namespace korvel
