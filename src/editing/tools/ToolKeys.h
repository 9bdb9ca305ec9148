// The tools' keys. A tool's keys column takes this frame's presses of the keys it answers (each
// where and with the modifiers its command row has), so that the command rows no longer see
// them. Until the input chain asks the current tool before the rows, each row whose key a tool
// may answer offers its key to the tool first.
#pragma once

#include <cstdint>
#include <optional>

namespace korvel {

struct Editor;

// Where a tool's key applies.
enum class ToolKeyPages : uint8_t { PlanView, MapPages, MapPagesAnd3D };
// The modifiers the key wants: none held, or Ctrl alone.
enum class ToolKeyMods : uint8_t { None, Ctrl };

// This frame's press of the key, with exactly the modifiers named, on the pages given; taken
// (consumed) when it is there.
bool takeToolKey(Editor& ed, uint8_t key, ToolKeyPages pages, ToolKeyMods mods = ToolKeyMods::None);
// Minus or plus, from either row of keys: true for minus, false for plus; none when neither was
// pressed.
std::optional<bool> takeMinusOrPlus(Editor& ed, ToolKeyPages pages,
                                    ToolKeyMods mods = ToolKeyMods::None);

// The handler of a command row offers the row's key to the current tool: while the tool's keys
// run, the key with the row's modifiers is the frame's only press. Whether the tool took it.
bool offerKeyToTool(Editor& ed, uint8_t key, ToolKeyMods mods = ToolKeyMods::None);

// Minus and plus on a map page step the tool's detail (toolDetail), never below the floor.
void stepToolDetail(Editor& ed, bool minus, int32_t floor);
template <int32_t Floor>
bool toolDetailKeys(Editor& ed) {
    const std::optional<bool> minus = takeMinusOrPlus(ed, ToolKeyPages::MapPages);
    if (minus) stepToolDetail(ed, *minus, Floor);
    return minus.has_value();
}

// A setting of a tool one key step on, saturated to 32 bits.
int32_t steppedToolValue(int32_t value, int32_t by);

}  // namespace korvel
