/*
 * Looks commands up in the command table by id, menu code, UI action or script word, and builds
 * shortcut labels from their key chords. The table is shared static data: commandRow indexes it
 * through an array built on first use, while the other lookups scan it in table order. Keyboard
 * matching takes two steps: chordMatches checks a chord's keys and modifiers, and rowWorksWhere
 * checks that the row applies on the current page. Running a row first ends any drag under way,
 * then lets the page's own handler replace the row's handler.
 */
#include "commands/CommandTable.h"

#include <algorithm>
#include <array>

#include "editing/DragCommit.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "platform/VirtualKeys.h"
#include "ui/InputState.h"

namespace korvel {

// An id with no row, or one out of range, gets an empty row whose handler is null, so run does
// nothing with it.
const CommandRow& commandRow(CommandId id) {
    static constexpr CommandRow kNoCommand{};
    // Where each id's row lies; the table has exactly one row for every id.
    static const auto rowOfId = [] {
        std::array<const CommandRow*, kCommandIdCount> at{};
        for (const CommandRow& r : commandTable())
            if (size_t(r.id) < kCommandIdCount) at[size_t(r.id)] = &r;
        return at;
    }();
    const auto i = size_t(id);
    return i < kCommandIdCount && rowOfId[i] != nullptr ? *rowOfId[i] : kNoCommand;
}

const CommandRow* findMenuCommand(int32_t code) {
    // Codes outside the menu range are refused before the scan.
    if (code < kFirstMenuCommand || code > kLastMenuCommand) return nullptr;
    for (const CommandRow& r : commandTable())
        if (r.menuCode == code) return &r;
    return nullptr;
}

const CommandRow* findUiAction(UiAction action) {
    if (action == UiAction::None) return nullptr;
    for (const CommandRow& r : commandTable())
        if (r.uiAction == action || r.uiActionAlias == action) return &r;
    return nullptr;
}

const CommandRow* findCommandByScriptWord(std::string_view word) {
    // An empty word never matches, even a row whose word is empty.
    if (word.empty()) return nullptr;
    for (const CommandRow& r : commandTable())
        if (r.scriptWord == word) return &r;
    return nullptr;
}

// Pairs count without regard to order, so chords A+B and B+A give a single pair; chords of one key
// are skipped.
std::vector<KeyPair> keyPairsOfTable() {
    std::vector<KeyPair> pairs;
    for (const CommandRow& r : commandTable())
        for (const KeyChord& c : r.chords) {
            if (c.key == 0 || c.key2 == 0) continue;
            const auto same = [&](const KeyPair& p) {
                return (p.first == c.key && p.second == c.key2) ||
                       (p.first == c.key2 && p.second == c.key);
            };
            if (std::none_of(pairs.begin(), pairs.end(), same)) pairs.push_back({c.key, c.key2});
        }
    return pairs;
}

namespace {

// The key's name in a shortcut text; empty for a key the menus never name.
std::string keyName(uint8_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= vk::F1 && key <= vk::F12) {
        std::string name = "F";
        name += std::to_string(key - vk::F1 + 1);
        return name;
    }
    switch (key) {
        case vk::Backspace:
            return "Backspace";
        case vk::Delete:
            return "Delete";
        case vk::Backslash:
            return "BackSlash";
        default:
            return "";
    }
}

}  // namespace

std::string shortcutLabel(const CommandRow& row) {
    if (row.menuLabel == MenuLabel::None) return "";
    // A row with shortcutOf shows the first chord of that other command.
    const KeyChord& c = row.shortcutOf ? commandRow(*row.shortcutOf).chords[0] : row.chords[0];
    const std::string key = keyName(c.key);
    // A key without a name gives no label at all.
    if (key.empty()) return "";
    std::string text = "[";
    // Modifiers are written in the order CTRL, ALT, SHIFT, and only those required down, so a
    // chord might read "[CTRL+SHIFT+F5]".
    if (c.ctrl == ModifierNeed::Down) text += "CTRL+";
    if (c.alt == ModifierNeed::Down) text += "ALT+";
    if (c.shift == ModifierNeed::Down) text += "SHIFT+";
    return text + key + "]";
}

void CommandRow::run(Editor& ed) const {
    if (handler == nullptr) return;
    // Any drag is cancelled before a command runs, except CancelAction, which deals with the drag
    // itself.
    if (id != CommandId::CancelAction && dragUnderWay(ed.drag))
        cancelDrag(ed.drag, ed.tool, ed.doc);
    // The page may have a use of its own for the command.
    const auto onPage = pageCommandHandler(ed, id);
    (onPage != nullptr ? onPage : handler)(ed);
}

bool commandApplies(const CommandRow& row, const Editor& ed) {
    return rowWorksWhere(row, chordContextOf(ed));
}

void runCommand(Editor& ed, CommandId id) {
    const CommandRow& row = commandRow(id);
    if (commandApplies(row, ed)) row.run(ed);
}

namespace {

bool modifierAgrees(ModifierNeed need, uint8_t held) {
    switch (need) {
        case ModifierNeed::Up:
            return held == 0;
        case ModifierNeed::Down:
            return held != 0;
        case ModifierNeed::Either:
            return true;
    }
    // Reached only for a value outside the three named ones.
    return false;
}

}  // namespace

namespace {

bool chordKeyPressed(const KeyChord& chord, int key, const InputState& in) {
    // WentDown chords fire only in the frame the key goes down; the others fire for as long as the
    // key is held.
    return chord.trigger == KeyTrigger::WentDown ? keyWentDown(in, key)
                                                 : in.keyPressed[size_t(key)] != 0;
}

}  // namespace

bool chordKeysPressed(const KeyChord& chord, const InputState& in) {
    return chord.key != 0 && (chordKeyPressed(chord, chord.key, in) ||
                              (chord.key2 != 0 && chordKeyPressed(chord, chord.key2, in)));
}

bool chordMatches(const KeyChord& chord, const ChordContext& where, const InputState& in) {
    if (chord.key == 0 || !modifierAgrees(chord.ctrl, where.ctrlHeld) ||
        !modifierAgrees(chord.alt, where.altHeld) || !modifierAgrees(chord.shift, where.shiftHeld))
        return false;
    // yieldsToLiveView chords stand aside while the live view is on, and planViewOnly chords work
    // only on the plan view.
    if (chord.yieldsToLiveView && where.liveView) return false;
    if (chord.planViewOnly && where.page != Page::PlanView) return false;
    const auto pressed = [&](int key) { return chordKeyPressed(chord, key, in); };
    if (chord.key2 == 0) return pressed(chord.key);
    // Keys pressed together go down in one frame: the platform holds the first back for the
    // second as long as people take to press two keys at once. A key going down while the other
    // has been held since an earlier frame is a key of its own.
    return pressed(chord.key) && pressed(chord.key2);
}

bool rowWorksWhere(const CommandRow& row, const ChordContext& where) {
    if (contextHolds(row.context, where)) return true;
    // A row outside its context still works on one of its pages when that page has its own handler
    // for the command.
    return row.context.pages.has(where.page) && pageCommandHandlerOn(where.page, row.id) != nullptr;
}

bool rowChordMatches(const CommandRow& row, const KeyChord& chord, const ChordContext& where,
                     const InputState& in) {
    return chordMatches(chord, where, in) && rowWorksWhere(row, where);
}

}  // namespace korvel
