// The tools' keys. A tool lists the keys it answers in its row (`ToolEntry::keys`); the key chain
// asks the current tool for each chord a command row fires on, before the row, so a key the tool
// takes never reaches the row that shares its chord.
#pragma once

#include <cstdint>

#include "editor/Page.h"

namespace korvel {

struct ChordContext;
struct Editor;
struct ToolEntry;
struct ToolKey;

// The key of the tool that the key answers where given, with its modifiers held; null: none.
const ToolKey* toolKeyOf(const ToolEntry& tool, uint8_t key, const ChordContext& where);

// The current tool answers the key if it is one of its own: it runs as the frame's only press
// (what it does sees no other key of the frame, and the press is taken). Whether it did.
bool activeToolTakesKey(Editor& ed, uint8_t key);

// Minus and plus on a map page step the tool's detail (toolDetail), never below the floor.
void stepToolDetail(Editor& ed, bool minus, int32_t floor);
template <int32_t Floor, bool Minus>
void stepToolDetailBy(Editor& ed) {
    stepToolDetail(ed, Minus, Floor);
}

// A setting of a tool one key step on, saturated to 32 bits.
int32_t steppedToolValue(int32_t value, int32_t by);

}  // namespace korvel
