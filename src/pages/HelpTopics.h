// The contents of the help popup's topics: the effector and sector tag lists, the sound list and
// the key hints of every tool. Each draws into the open popup.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/NameTable.h"
#include "editor/Editor.h"
#include "ui/FrameBuffer.h"

namespace korvel {

struct AppState;
struct Editor;
struct Settings;
struct Fonts;
struct Languages;
struct ToolKey;

// What the topics read: the prompt's typed text picks the highlighted list entry, the frame time
// blinks its box; the sound list shows the names and usage counts.
struct HelpTopicInput {
    const Canvas& cv;
    const Fonts& fonts;
    const Languages& langs;
    const std::string& promptInput;
    int32_t frameTime = 0;
    const NameTable& soundNames;
    const std::vector<int32_t>& soundUsage;
};

inline HelpTopicInput helpTopicInputOf(Editor& ed, const Canvas& cv) {
    return {cv,
            ed.fonts,
            ed.langs,
            ed.prompt.promptInput,
            ed.input.frameTime,
            ed.tileCatalog.soundNames,
            ed.tileCatalog.soundUsage};
}

// The key-hint strip of a tool (by its `Tool` value), as its row gives it; other numbers draw
// nothing.
void drawToolHint(const HelpTopicInput& in, int32_t tool);
void drawEffectorLotagList(const HelpTopicInput& in);
void drawSectorLotagList(const HelpTopicInput& in);
void drawSoundList(const HelpTopicInput& in);

// One strip item: a key caption and the message that explains it.
struct ToolHintItem {
    std::string caption;
    int32_t message;
};
// The items of a tool's strip, line by line (the second line empty for one-line strips). The
// captions are spelled from the chords of the rows they name: the tool's keys in its tool row,
// and the command rows (such as the primary action's and Escape's).
struct ToolHintStrip {
    std::vector<ToolHintItem> lines[2];
};
const ToolHintStrip& toolHintStrip(int32_t tool);
// A key of a tool as its strip spells it, such as "[R]" or "[CTRL]+[+]".
std::string toolKeyHelpText(const ToolKey& key);

// Where the highlight box of the typed value v goes: its left column and bottom row; no box
// when `shown` is false.
struct ListHighlight {
    bool shown = false;
    int32_t x = 0, bottom = 0;
};
ListHighlight effectorLotagHighlight(int32_t v);
ListHighlight sectorLotagHighlight(int32_t v);
ListHighlight soundListHighlight(int32_t v);
// The first sound number the sound list shows for the typed value v.
int32_t soundListFirst(int32_t v);

// Whether the topic is the key hints of a tool, rather than a list a value prompt opens.
bool isToolHintTopic(int32_t topic);

// Draws the popup while it is open and tips are shown, advancing its opening by one step.
void drawHelpPanel(AppState& app, const Settings& settings, const HelpTopicInput& in);

}  // namespace korvel
