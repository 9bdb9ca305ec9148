/*
 * Draws the help popup and its contents: the effector and sector tag lists, the numbered sound
 * list and the key-hint strips of the tools. drawHelpPanel grows the dark popup one step per call.
 * Once the popup is fully open, it hands the topic to drawTopic, which picks a list or the strip
 * of the tool tied to that topic. The strips are spelled into a table on first use from the tools'
 * key entries and the first chords of the command rows, so later frames only read that table. Each
 * list reads the prompt's typed text to place a blinking box around the matching row, and every
 * draw is clipped to its topic's box.
 */
#include "pages/HelpTopics.h"

#include <algorithm>
#include <array>

#include "base/ValueConv.h"
#include "commands/CommandTable.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "platform/VirtualKeys.h"
#include "ui/Languages.h"
#include "ui/Text.h"
#include "views/HelpPanel.h"

namespace korvel {

namespace {

constexpr int32_t kInk = 20;
constexpr int32_t kGameSpecificInk = 212;  // the effectors of one game only

// Everything a topic draws stays inside its popup, whatever the length of a translated message
// or of a name from sounds.h.
constexpr ClipRect inside(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Shrinks the rectangle by one pixel on each side, so inside(8, 136, 792, 162) gives {9, 137,
    // 791, 161}.
    return {x1 + 1, y1 + 1, x2 - 1, y2 - 1};
}
constexpr ClipRect kOneLineStrip = inside(8, 136, 792, 162);
constexpr ClipRect kTwoLineStrip = inside(8, 136, 792, 174);
constexpr ClipRect kEffectorBox = inside(112, 210, 688, 502);
constexpr ClipRect kSectorBox = inside(136, 263, 664, 459);
constexpr ClipRect kSoundBox = inside(250, 140, 550, 572);

// --- The tools' strips ---

std::string keyText(uint8_t key) {
    // Named spellings for keys whose value is not shown as one plain character; the rest fall to
    // the default.
    switch (key) {
        case vk::Space:
            return "Space";
        case vk::Escape:
            return "Escape";
        case vk::Backspace:
            return "Backspace";
        case vk::Minus:
        case vk::PadMinus:
            return "-";
        case vk::Equals:
        case vk::PadPlus:
            return "+";
        // The key's shifted face, as the angle keys are known.
        case vk::Period:
            return ">";
        case vk::Slash:
            return "/";
        default:
            // Any other key is written as the one character whose code is the key's value.
            return std::string(1, char(key));
    }
}

std::string chordText(uint8_t key, bool ctrl, bool alt, ChordSpelling spelling) {
    // Joined puts everything in one bracket pair, such as "[Ctrl+Alt+R]". Parts brackets each
    // piece, such as "[CTRL]+[ALT]+[R]", for a key whose code is 'R'.
    if (spelling == ChordSpelling::Joined)
        return std::string("[") + (ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + keyText(key) + "]";
    return std::string(ctrl ? "[CTRL]+" : "") + (alt ? "[ALT]+" : "") + "[" + keyText(key) + "]";
}

std::string rowChordText(CommandId id, ChordSpelling spelling) {
    // Only the row's first chord is spelled. A modifier appears only when the chord needs it held
    // down; any other need leaves it out of the caption.
    const KeyChord& c = commandRow(id).chords[0];
    return chordText(c.key, c.ctrl == ModifierNeed::Down, c.alt == ModifierNeed::Down, spelling);
}

std::string cellCaption(const HelpStripCell& cell, const ToolEntry& tool) {
    // A Text cell returns its own text. The other two kinds gather chords and join them with ", ",
    // so a cell with no matching chord gets an empty caption.
    std::vector<std::string> chords;
    switch (cell.from) {
        case CellKeys::Text:
            return cell.text;
        case CellKeys::Rows:
            for (int n = 0; n < cell.rowCount; ++n)
                chords.push_back(rowChordText(cell.rows[size_t(n)], cell.spelling));
            break;
        case CellKeys::Tool:
            for (const ToolKey& k : tool.keys)
                if (k.help == cell.message) chords.push_back(toolKeyHelpText(k));
            break;
    }
    std::string caption;
    for (const std::string& c : chords) caption += (caption.empty() ? "" : ", ") + c;
    return caption;
}

ToolHintStrip spelledStrip(const ToolEntry& tool) {
    ToolHintStrip out;
    // Each cell keeps its message beside the spelled caption; the second line stays empty when the
    // tool's strip has no second half.
    for (const HelpStripCell& cell : tool.helpStrip.first)
        out.lines[0].push_back({cellCaption(cell, tool), cell.message});
    for (const HelpStripCell& cell : tool.helpStrip.second)
        out.lines[1].push_back({cellCaption(cell, tool), cell.message});
    return out;
}

// The strips by tool, spelled once: the chords do not change while the program runs.
const ToolHintStrip& spelledStripOf(Tool tool) {
    // Built on the first call for every Tool from 0 to kLastTool; after that the function only
    // reads the table.
    static const auto kStrips = [] {
        std::array<ToolHintStrip, size_t(kLastTool) + 1> out;
        for (size_t n = 0; n < out.size(); ++n) out[n] = spelledStrip(toolEntry(Tool(n)));
        return out;
    }();
    static const ToolHintStrip kNone;
    const auto n = size_t(tool);
    // A number at or past the table's size gets the empty strip, which draws nothing.
    return n < kStrips.size() ? kStrips[n] : kNone;
}

std::string label(int32_t n) {
    // For example, label(12) is "12 :".
    return std::to_string(n) + " :";
}

// The title in the 7x11 font, centred on x = 400.
void drawTitle(const HelpTopicInput& in, int32_t message, int32_t y, const ClipRect& box) {
    const std::string title = getMessage(message, in.langs);
    // Centres the title on x = 400 at 8 pixels a character: a 20-character title starts at (100 -
    // 20) * 4 = 320. The sum is 64-bit and floored so that a very long title still fits the 32-bit
    // argument.
    const int64_t x = (100 - int64_t(title.size())) * 4;
    drawTextClipped(in.cv, in.fonts, title, int32_t(std::max<int64_t>(x, INT32_MIN / 2)), y, kInk,
                    box);
}

// A list row: the number's label and its message.
void drawRow(const HelpTopicInput& in, int32_t n, int32_t message, int32_t labelX, int32_t y,
             int32_t colour, const ClipRect& box) {
    // The message starts 24 pixels right of the label.
    drawPropTextClipped(in.cv, in.fonts, label(n), labelX, y, colour, box);
    drawPropTextClipped(in.cv, in.fonts, getMessage(message, in.langs), labelX + 24, y, colour,
                        box);
}

// The blinking box around the typed entry, in the first half of every 200 ms.
void drawHighlight(const HelpTopicInput& in, const ListHighlight& h, int32_t w) {
    // No box is drawn when the typed value matches no row, and none in the second half of each
    // 200-unit frame-time period.
    if (!h.shown || in.frameTime % 200 >= 100) return;
    SurfaceView s = screenView(in.cv.frame);
    const uint8_t c = uint8_t(kInk);
    // Draws two vertical lines at x and x + w over 13 rows, then the top and bottom edges, which
    // makes a box w + 1 pixels wide around one 12-row list line.
    for (int32_t r = h.bottom; r <= h.bottom + 12; ++r) {
        s.at(h.x, r) = c;
        s.at(h.x + w, r) = c;
    }
    for (int32_t x = h.x; x < h.x + w; ++x) {
        s.at(x, h.bottom) = c;
        s.at(x, h.bottom + 12) = c;
    }
}

}  // namespace

std::string toolKeyHelpText(const ToolKey& key) {
    // Only the key's first code is spelled. Ctrl appears only for ToolKeyMods::Ctrl, and Alt never
    // appears.
    return chordText(key.keys[0], key.mods == ToolKeyMods::Ctrl, false, ChordSpelling::Parts);
}

const ToolHintStrip& toolHintStrip(int32_t tool) {
    return spelledStripOf(Tool(tool));
}

void drawToolHint(const HelpTopicInput& in, int32_t tool) {
    const ToolHintStrip& strip = toolHintStrip(tool);
    const bool twoLines = !strip.lines[1].empty();
    const ClipRect& box = twoLines ? kTwoLineStrip : kOneLineStrip;
    for (int line = 0; line < 2; ++line) {
        // A two-line strip puts its first line at y 156, above its second line at 144. A one-line
        // strip draws its only line at 144, and its empty second line draws nothing.
        const int32_t y = twoLines && line == 0 ? 156 : 144;
        int64_t x = 16;
        for (const ToolHintItem& item : strip.lines[line]) {
            if (x > box.x1) break;
            const std::string caption = item.caption;
            drawTextClipped(in.cv, in.fonts, caption, int32_t(x), y, kInk, box);
            // A caption advances x by 8 pixels a character plus one blank character; a message
            // advances it by its proportional width plus a 48-pixel gap. x is 64-bit so that long
            // translations cannot wrap it.
            x += 8 * (int64_t(caption.size()) + 1);
            if (x > box.x1) break;
            const std::string message = getMessage(item.message, in.langs);
            drawPropTextClipped(in.cv, in.fonts, message, int32_t(x), y, kInk, box);
            x += int64_t(propTextWidth(in.fonts, message)) + 48;
        }
    }
}

ListHighlight effectorLotagHighlight(int32_t v) {
    // r is the value's row in its column, counted down from the top. A value the list does not
    // name keeps r at -1 and gets no box.
    int32_t r = -1;
    if (v >= 0 && v <= 4)
        r = v;
    else if (v >= 6 && v <= 15)
        r = v - 1;
    else if (v >= 17 && v <= 21)
        r = v - 2;
    else if (v >= 22 && v <= 25)
        r = v - 22;
    else if (v >= 27 && v <= 33)
        r = v - 23;
    else if (v == 36)
        r = 11;
    else if (v >= 40 && v <= 45)
        r = v - 27;
    if (r < 0) return {};
    // Values up to 21 sit in the left column at x 126, the rest in the right column at 398, and
    // the box bottom is one pixel under the row's text. For example, v = 6 gives r = 5 and a
    // bottom of 392, under row text at 393. v = 40 gives r = 13 and a bottom of 296, on the first
    // row after the heading at row 12.
    return {true, v >= 0 && v <= 21 ? 126 : 398, 452 - 12 * r};
}

ListHighlight sectorLotagHighlight(int32_t v) {
    // The left column holds 1, 2, 9 and 15 to 23. The right column holds 25 to 31, then one row
    // each for 10000 to 10999, 32767, -2 and -1.
    int32_t r = -1;
    if (v == 1 || v == 2)
        r = v - 1;
    else if (v == 9)
        r = 2;
    else if (v >= 15 && v <= 23)
        r = v - 12;
    else if (v >= 25 && v <= 31)
        r = v - 25;
    else if (v >= 10000 && v <= 10999)
        r = 7;
    else if (v == 32767)
        r = 8;
    else if (v == -2)
        r = 9;
    else if (v == -1)
        r = 10;
    if (r < 0) return {};
    // Negative tags land in the right column because the left column's test needs v >= 0. For
    // example, v = 10500 gives r = 7, x 398 and a bottom of 409 - 84 = 325, under the first
    // unnumbered right-column line at 326.
    return {true, v >= 0 && v <= 23 ? 150 : 398, 409 - 12 * r};
}

ListHighlight soundListHighlight(int32_t v) {
    if (v < 0 || v > 999) return {};
    // Up to 15 the list starts at 0, so the value's row is v itself.
    if (v <= 15) return {true, 258, 523 - 12 * v};
    // From 16 to 984 the list starts at v - 16, so the value sits on row 16, with a bottom of 523
    // - 192 = 331.
    if (v <= 984) return {true, 258, 331};
    // Past 984 the list stays at its last start, 968, so the row is v - 968: 523 - 12 * (v - 968)
    // = 12139 - 12v. For 999 that gives 151, on the last row.
    return {true, 258, 12139 - 12 * v};
}

int32_t soundListFirst(int32_t v) {
    // Keeps the typed value 16 rows below the top. The clamp keeps the 32 rows between 0 and 999
    // (968 + 31), and the 64-bit subtraction cannot wrap for INT32_MIN.
    return int32_t(std::clamp<int64_t>(int64_t(v) - 16, 0, 968));
}

void drawEffectorLotagList(const HelpTopicInput& in) {
    const ClipRect& box = kEffectorBox;
    // Draws the title, then the left column's 20 rows with messages 613 to 632 and the right
    // column's 12 rows with 633 to 644, each row 12 pixels under the one before.
    drawTitle(in, 612, 477, box);
    static constexpr int32_t kLeft[] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10,
                                        11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
    for (int32_t i = 0; i < 20; ++i) drawRow(in, kLeft[i], 613 + i, 128, 453 - 12 * i, kInk, box);
    static constexpr int32_t kRight[] = {22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 36};
    for (int32_t i = 0; i < 12; ++i) drawRow(in, kRight[i], 633 + i, 400, 453 - 12 * i, kInk, box);
    // A heading on the right column's row 12, then six rows for tags 40 to 45, all in
    // kGameSpecificInk.
    drawPropTextClipped(in.cv, in.fonts, getMessage(645, in.langs), 400, 309, kGameSpecificInk,
                        box);
    for (int32_t i = 0; i < 6; ++i)
        drawRow(in, 40 + i, 646 + i, 400, 297 - 12 * i, kGameSpecificInk, box);
    // The box spans 264 pixels from its column's left edge.
    drawHighlight(in, effectorLotagHighlight(parseInt32(in.promptInput)), 264);
}

void drawSectorLotagList(const HelpTopicInput& in) {
    const ClipRect& box = kSectorBox;
    drawTitle(in, 690, 434, box);
    static constexpr int32_t kLeft[] = {1, 2, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    // The left rows are the tags in kLeft with messages 691 to 702; the right rows are tags 25 to
    // 31 with messages 703 to 709.
    for (int32_t i = 0; i < 12; ++i) drawRow(in, kLeft[i], 691 + i, 152, 410 - 12 * i, kInk, box);
    for (int32_t i = 0; i < 7; ++i) drawRow(in, 25 + i, 703 + i, 400, 410 - 12 * i, kInk, box);
    // These four lines carry no number label; sectorLotagHighlight maps 10000 to 10999, 32767, -2
    // and -1 to their rows, 7 to 10.
    for (int32_t i = 0; i < 4; ++i)
        drawPropTextClipped(in.cv, in.fonts, getMessage(710 + i, in.langs), 400, 326 - 12 * i, kInk,
                            box);
    // The prompt writes the low 16 bits of what was typed: 65535 is the tag -1.
    drawHighlight(in, sectorLotagHighlight(parseInt16(in.promptInput)), 240);
}

void drawSoundList(const HelpTopicInput& in) {
    const ClipRect& box = kSoundBox;
    drawTitle(in, 714, 548, box);
    const int32_t v = parseInt32(in.promptInput);
    const int32_t first = soundListFirst(v);
    // Thirty-two rows from first, each with its label at x 266 and its name at 302.
    for (int32_t i = 0; i < 32; ++i) {
        const int32_t s = first + i, y = 524 - 12 * i;
        drawPropTextClipped(in.cv, in.fonts, label(s), 266, y, kInk, box);
        // A name is used only when the table has a non-empty entry for the number; otherwise
        // message 715 is shown.
        const std::string* name =
            size_t(s) < in.soundNames.size() && !in.soundNames[size_t(s)].empty()
                ? &in.soundNames[size_t(s)]
                : nullptr;
        drawPropTextClipped(in.cv, in.fonts, name ? *name : getMessage(715, in.langs), 302, y, kInk,
                            box);
        // Numbers past the end of the usage table count as unused, and unused sounds show no
        // count.
        const int32_t uses = size_t(s) < in.soundUsage.size() ? in.soundUsage[size_t(s)] : 0;
        if (uses > 0) {
            std::string count(1, '[');
            count += std::to_string(uses);
            count += ']';
            // The bracketed count is right-aligned to x 540 at 5 pixels a character, 2 rows higher
            // than the line; "[3]" starts at 525.
            drawSmallTextClipped(in.cv, in.fonts, count, 540 - 5 * int32_t(count.size()), y + 2,
                                 kInk, box);
        }
    }
    drawHighlight(in, soundListHighlight(v), 284);
}

namespace {

// The topics that are lists a value prompt opens; every other topic is the strip of the tool whose
// row names it, or nothing.
void drawTopic(const HelpTopicInput& in, HelpTopic topic) {
    switch (topic) {
        case HelpTopic::EffectorLotags:
            return drawEffectorLotagList(in);
        case HelpTopic::SectorLotags:
            return drawSectorLotagList(in);
        case HelpTopic::SoundNames:
            return drawSoundList(in);
        default:
            break;
    }
    // A topic with no tool tied to it draws nothing inside the popup.
    if (const ToolEntry* tool = toolEntryOfHelpTopic(topic)) drawToolHint(in, int32_t(tool->tool));
}

}  // namespace

bool isToolHintTopic(int32_t topic) {
    return toolEntryOfHelpTopic(HelpTopic(topic)) != nullptr;
}

void drawHelpPanel(AppState& app, const Settings& settings, const HelpTopicInput& in) {
    int32_t& step = app.helpPopupStep;
    // A negative step means the popup is closed. With tips turned off nothing is drawn and the
    // step does not advance.
    if (step < 0 || !settings.showTips) return;
    const int32_t topic = app.helpTopic;
    // The rectangle comes from the step before it advances, so the call that reaches kHelpOpenStep
    // draws the contents inside the previous step's rectangle.
    const HelpRect r = helpPopupRect(topic, step);
    if (step < kHelpOpenStep) ++step;
    drawDarkPanel(in.cv, r.x1, r.y1, r.x2, r.y2);
    // While the popup is still opening, only the growing dark panel is drawn.
    if (step != kHelpOpenStep) return;
    drawTopic(in, HelpTopic(topic));
}

}  // namespace korvel
