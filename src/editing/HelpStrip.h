// A tool's help strip as its row gives it: one or two lines of cells, each naming keys and the
// message that explains them. A cell names keys rather than spelling them, so that the captions,
// spelled from the chords where the strip is drawn, follow a key moved to another chord.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace korvel {

enum class CommandId : uint16_t;

// What a cell names: keys of the strip's tool (those its help message explains, in the order the
// tool lists them), command rows (their first chords), or, for keys that are no chord, its own
// text.
enum class CellKeys : uint8_t { Tool, Rows, Text };
// How a chord with modifiers is spelled: each part in its own brackets ("[CTRL]+[+]"), or all in
// one ("[Alt+Z]").
enum class ChordSpelling : uint8_t { Parts, Joined };

struct HelpStripCell {
    CellKeys from = CellKeys::Tool;
    int32_t message = 0;
    std::array<CommandId, 2> rows{};
    int rowCount = 0;
    ChordSpelling spelling = ChordSpelling::Parts;
    const char* text = nullptr;
};

// The strip's lines; a one-line strip has no second, and a tool with no cells shows no strip.
struct HelpStrip {
    std::span<const HelpStripCell> first{};
    std::span<const HelpStripCell> second{};
};

}  // namespace korvel
