// The command rows, the tools' keys and the toolbar's buttons in their one context space: one
// press reaches one row wherever it is made, two keys pressed together reach their pair's row
// wherever either alone reaches one, a tool's key is one of a kind where it works, every button
// has the row it runs, and the key a menu item shows reaches the command it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/KeyboardDispatcher.h"
#include "commands/CommandTable.h"
#include "commands/ToolbarButtons.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "support/ChordText.h"

namespace korvel {
namespace {

std::string describe(const CommandRow& row) {
    return "command " + std::to_string(int(row.id));
}

// A frame in which the key went down with the modifiers held.
InputState pressOf(uint8_t key) {
    InputState in;
    in.keyStates[key] = -128;
    in.keyPressed[key] = 1;
    return in;
}

// Every context a row's keys can tell apart: each page, the live view where there is one, and
// the tools and selection layers some row names (whatever else they are, the rows do not look).
std::vector<ChordContext> contextsToTry() {
    std::set<Tool> tools{Tool::Idle};
    std::set<SelectionMode> layers{SelectionMode::SpritesAndVertices};
    for (const CommandRow& row : commandTable()) {
        if (row.context.tool) tools.insert(*row.context.tool);
        if (row.context.selection) layers.insert(*row.context.selection);
    }
    std::vector<ChordContext> out;
    for (int32_t page = 0; page < 256; ++page)
        for (bool live : {false, true})
            for (Tool tool : tools)
                for (SelectionMode layer : layers)
                    for (uint8_t mods = 0; mods < 8; ++mods) {
                        if (live && Page(page) != Page::View3D) continue;
                        out.push_back({Page(page), live, uint8_t(mods & 1),
                                       uint8_t((mods >> 1) & 1), uint8_t((mods >> 2) & 1), tool,
                                       layer});
                    }
    return out;
}

// The rows the press reaches before any takes it: the live view's rows come first there, and the
// button rows of one chord are one key.
std::vector<const CommandRow*> rowsReached(const ChordContext& where, const InputState& in) {
    std::vector<const CommandRow*> live, others;
    for (const CommandRow& row : commandTable()) {
        if (!row.hasHandler()) continue;
        for (const KeyChord& c : row.chords) {
            if (c.key2 != 0 || !rowChordMatches(row, c, where, in)) continue;
            const bool sameKey =
                !others.empty() && row.keyClicksButton() && others.back()->keyClicksButton() &&
                std::find(others.back()->chords.begin(), others.back()->chords.end(), c) !=
                    others.back()->chords.end();
            if (row.context.liveView == LiveView::Only)
                live.push_back(&row);
            else if (!sameKey)
                others.push_back(&row);
            break;
        }
    }
    return live.empty() ? others : live;
}

TEST(KeyChainTable, NoTwoRowsFireOnOneChordInOneContext) {
    std::set<uint8_t> keys;
    for (const CommandRow& row : commandTable())
        for (const KeyChord& c : row.chords)
            if (c.key != 0) keys.insert(c.key);
    const std::vector<ChordContext> contexts = contextsToTry();
    int32_t reached = 0;
    for (uint8_t key : keys) {
        const InputState in = pressOf(key);
        for (const ChordContext& where : contexts) {
            const auto rows = rowsReached(where, in);
            reached += rows.empty() ? 0 : 1;
            if (rows.size() < 2) continue;
            ADD_FAILURE() << describe(*rows[0]) << " and " << describe(*rows[1])
                          << " both take key " << int(key) << " on page " << int(where.page)
                          << " live " << where.liveView << " mods " << int(where.ctrlHeld)
                          << int(where.altHeld) << int(where.shiftHeld);
        }
    }
    EXPECT_GT(reached, 1000) << "the presses reached no rows: the test tries nothing";
}

// Two keys pressed together make a chord of their own. Wherever either key alone reaches a row
// (with the pair's modifiers), the pair must reach a row of the pair first, which takes both
// presses: else the two single rows run one after the other (comma and period turning a sprite
// both ways, two undo steps for nothing).
TEST(KeyChainTable, APairOfKeysShadowsEachOfItsKeysWhereverThatKeyWorks) {
    const std::vector<ChordContext> contexts = contextsToTry();
    int32_t shadowed = 0;
    for (const CommandRow& row : commandTable()) {
        if (!row.hasHandler()) continue;
        for (const KeyChord& pair : row.chords) {
            if (pair.key2 == 0) continue;
            InputState both = pressOf(pair.key);
            both.keyStates[pair.key2] = -128;
            both.keyPressed[pair.key2] = 1;
            for (const ChordContext& where : contexts) {
                if (!chordMatches(pair, where, both)) continue;
                for (const uint8_t key : {pair.key, pair.key2}) {
                    const auto alone = rowsReached(where, pressOf(key));
                    if (alone.empty()) continue;
                    ++shadowed;
                    const CommandRow* first = firstFiringRow(where, both);
                    const bool byAPair =
                        first != nullptr && std::any_of(first->chords.begin(), first->chords.end(),
                                                        [&](const KeyChord& c) {
                                                            return c.key2 != 0 &&
                                                                   chordMatches(c, where, both) &&
                                                                   rowWorksWhere(*first, where);
                                                        });
                    EXPECT_TRUE(byAPair)
                        << "keys " << int(pair.key) << " and " << int(pair.key2)
                        << " pressed together reach " << (first ? describe(*first) : "no row")
                        << " first, and " << describe(*alone[0]) << " takes key " << int(key)
                        << " alone, on page " << int(where.page) << " live " << where.liveView
                        << " mods " << int(where.ctrlHeld) << int(where.altHeld)
                        << int(where.shiftHeld);
                }
            }
        }
    }
    EXPECT_GT(shadowed, 0) << "no pair met its keys alone: the test tries nothing";
}

// The button rows that share a chord press whichever of their buttons is on screen; two of them
// on screen at once would make one key two clicks.
TEST(KeyChainTable, ButtonRowsOfOneChordNeverShowTogether) {
    auto ed = std::make_unique<Editor>();
    rebuildToolbar(ed->toolbar, chromeFactsOf(*ed), ed->colorSettings);
    std::map<UiAction, std::vector<RowContext>> contextsOf;
    for (const ToolbarButton& b : ed->toolbar.toolbarButtons)
        if (!b.empty()) contextsOf[b.action].push_back(b.where);
    const auto table = commandTable();
    int32_t shared = 0;
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j) {
            const CommandRow& a = table[i];
            const CommandRow& b = table[j];
            if (a.keyAction != KeyAction::Button || b.keyAction != KeyAction::Button) continue;
            if (!(a.chords[0] == b.chords[0])) continue;
            ++shared;
            ASSERT_FALSE(contextsOf[a.uiAction].empty()) << describe(a);
            ASSERT_FALSE(contextsOf[b.uiAction].empty()) << describe(b);
            for (const RowContext& ca : contextsOf[a.uiAction])
                for (const RowContext& cb : contextsOf[b.uiAction])
                    EXPECT_FALSE(contextsOverlap(ca, cb)) << describe(a) << " and " << describe(b);
        }
    EXPECT_GT(shared, 0);
}

// Two keys of one tool on one chord where both work would leave one of them never run.
TEST(KeyChainTable, NoTwoKeysOfOneToolShareAChordWhereBothWork) {
    int32_t keys = 0;
    for (int32_t n = 0; n <= int32_t(kLastTool); ++n) {
        const std::span<const ToolKey> list = toolEntry(Tool(n)).keys;
        for (size_t i = 0; i < list.size(); ++i) {
            ++keys;
            EXPECT_FALSE(list[i].where.pages.empty()) << "tool " << n << " key " << i;
            for (size_t j = i + 1; j < list.size(); ++j) {
                const ToolKey& a = list[i];
                const ToolKey& b = list[j];
                const bool sameKey = std::any_of(a.keys.begin(), a.keys.end(), [&](uint8_t k) {
                    return k != 0 && std::find(b.keys.begin(), b.keys.end(), k) != b.keys.end();
                });
                if (!sameKey || a.mods != b.mods) continue;
                EXPECT_FALSE(contextsOverlap(a.where, b.where))
                    << "tool " << n << " keys " << i << " and " << j;
            }
        }
    }
    EXPECT_GT(keys, 20);
}

// Every button runs a command row, and a row whose key clicks a button has one; no two buttons of
// one action show together, so that a key clicks one.
TEST(KeyChainTable, EveryButtonHasItsRowAndEveryClickedRowItsButton) {
    const auto buttons = toolbarTable();
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_NE(findUiAction(buttons[i].action), nullptr) << "a button whose row is missing";
        for (size_t j = i + 1; j < buttons.size(); ++j)
            if (buttons[j].action == buttons[i].action)
                EXPECT_FALSE(contextsOverlap(buttons[i].where, buttons[j].where)) << "slot " << j;
    }
    int32_t clicked = 0;
    for (const CommandRow& row : commandTable()) {
        if (!row.keyClicksButton()) continue;
        ++clicked;
        EXPECT_GE(toolbarSlotOf(row.uiAction), 0) << describe(row) << " clicks no button";
    }
    EXPECT_GT(clicked, 0);
}

// A menu item's label is the chord of the row that runs from it, and pressing that chord on a
// page where the item applies reaches that row and no other.
TEST(KeyChainTable, EveryMenuShortcutLabelIsItsRowsChord) {
    int32_t labelled = 0;
    for (const CommandRow& row : commandTable()) {
        if (row.menuCode == 0) continue;
        const std::string label = shortcutLabel(row);
        if (label.empty()) continue;
        SCOPED_TRACE(describe(row));
        ++labelled;
        const CommandRow& keyed = row.shortcutOf ? commandRow(*row.shortcutOf) : row;
        const KeyChord& chord = keyed.chords[0];
        EXPECT_EQ(label, test::shortcutText(chord));
        bool reaches = false;
        for (int32_t page = 0; page < 256 && !reaches; ++page) {
            if (!row.context.pages.has(Page(page))) continue;
            const ChordContext where{Page(page), false, uint8_t(chord.ctrl == ModifierNeed::Down),
                                     uint8_t(chord.alt == ModifierNeed::Down),
                                     uint8_t(chord.shift == ModifierNeed::Down)};
            const auto rows = rowsReached(where, pressOf(chord.key));
            reaches = rows.size() == 1 && rows[0] == &keyed;
        }
        EXPECT_TRUE(reaches) << label << " reaches no row of its own";
    }
    EXPECT_GT(labelled, 30);
}

}  // namespace
}  // namespace korvel
