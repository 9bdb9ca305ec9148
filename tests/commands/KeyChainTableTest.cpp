// The command table as the key chain sees it: one press reaches one row wherever it is made, and
// the key a menu item shows is one that reaches the command it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "support/ChordText.h"
#include "commands/ToolbarButtons.h"
#include "editor/Editor.h"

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
                        out.push_back({Page(page), live, uint8_t(mods & 1), uint8_t((mods >> 1) & 1),
                                       uint8_t((mods >> 2) & 1), tool, layer});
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
            const bool sameKey = !others.empty() && row.keyClicksButton() &&
                                 others.back()->keyClicksButton() &&
                                 std::find(others.back()->chords.begin(),
                                           others.back()->chords.end(),
                                           c) != others.back()->chords.end();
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
            ADD_FAILURE() << describe(*rows[0]) << " and " << describe(*rows[1]) << " both take key "
                          << int(key) << " on page " << int(where.page) << " live "
                          << where.liveView << " mods " << int(where.ctrlHeld)
                          << int(where.altHeld) << int(where.shiftHeld);
        }
    }
    EXPECT_GT(reached, 1000) << "the presses reached no rows: the test tries nothing";
}

// The button rows that share a chord press whichever of their buttons is on screen; two of them
// on screen at once would make one key two clicks.
TEST(KeyChainTable, ButtonRowsOfOneChordNeverShowTogether) {
    auto ed = std::make_unique<Editor>();
    rebuildToolbar(ed->toolbar, toolbarSceneOf(*ed), ed->doc, ed->settings, ed->colorSettings,
                   ed->help);
    std::map<int32_t, std::set<int32_t>> contextsOf;
    for (const ToolbarButton& b : ed->toolbar.toolbarButtons) contextsOf[b.code].insert(b.context);
    const auto table = commandTable();
    int32_t shared = 0;
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j) {
            const CommandRow& a = table[i];
            const CommandRow& b = table[j];
            if (a.keyAction != KeyAction::Button || b.keyAction != KeyAction::Button) continue;
            if (!(a.chords[0] == b.chords[0])) continue;
            ++shared;
            ASSERT_FALSE(contextsOf[int32_t(a.uiAction)].empty()) << describe(a);
            ASSERT_FALSE(contextsOf[int32_t(b.uiAction)].empty()) << describe(b);
            for (int32_t ca : contextsOf[int32_t(a.uiAction)])
                for (int32_t cb : contextsOf[int32_t(b.uiAction)])
                    EXPECT_TRUE(ca != cb && ca != kContextAlways && cb != kContextAlways)
                        << describe(a) << " and " << describe(b) << " in context " << ca;
        }
    EXPECT_GT(shared, 0);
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
            const ChordContext where{Page(page), false,
                                     uint8_t(chord.ctrl == ModifierNeed::Down),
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
