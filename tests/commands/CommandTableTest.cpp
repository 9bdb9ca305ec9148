/*
 * Checks the command table as a whole against the language file, the toolbar, the menus and the
 * chord matcher. Each test walks commandTable() row by row. Captions and tooltips must resolve to
 * non-empty messages in the generated English language file. No two rows may fire on one key state
 * on a shared page unless a stated exception applies. Menu shortcut labels must spell one of the
 * row's chords and match a fixed list. Each menu code, toolbar action and script word must lead
 * back to exactly one row through the lookup functions.
 */
#include "commands/CommandTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "commands/ToolbarButtons.h"
#include "support/ChordText.h"
#include "ui/Languages.h"
#include "ui/Menus.h"

namespace korvel {
namespace {

// The generated English language file, read the way the program reads it.
const Languages& english() {
    // The lambda runs only on the first call, and the static keeps that one parsed language for
    // every later test. An unreadable file is not reported here; the first test's ASSERT on
    // message 794 is what stops on it.
    static const Languages langs = [] {
        std::ifstream in(std::filesystem::path(KORVEL_DATA_DIR) / "lang000.dat", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Languages l;
        l.languages.emplace_back();
        parseLanguageFile(bytes.str(), l.languages.back());
        return l;
    }();
    return langs;
}

// Used in traces and failure text so that a failing row can be found by both its id and its menu
// code.
std::string describe(const CommandRow& row) {
    return "command " + std::to_string(int(row.id)) + " (menu code " +
           std::to_string(row.menuCode) + ")";
}

// Rows that only keys and script words reach are shown nowhere and have no caption; every other
// row has one, but for a row the toolbar alone shows, whose button tells its own tooltip. Every
// row does something.
TEST(CommandTable, EveryRowShownSomewhereHasACaptionTheLanguageFileWords) {
    ASSERT_FALSE(getMessage(794, english()).empty()) << "the language file was not read";
    for (const CommandRow& row : commandTable()) {
        SCOPED_TRACE(describe(row));
        // QuitByWindow has no menu code and no toolbar action but still counts as shown, so it
        // must carry a caption.
        const bool shownNowhere = row.menuCode == 0 && row.uiAction == UiAction::None &&
                                  row.id != CommandId::QuitByWindow;
        // Toolbar-only rows are let off the caption rule; instead the button showing them must
        // have a worded tooltip.
        const bool onToolbarAlone = row.menuCode == 0 && row.uiAction != UiAction::None;
        if (!shownNowhere && !onToolbarAlone) {
            EXPECT_NE(row.caption, 0);
        }
        if (onToolbarAlone) {
            // A negative slot means no button carries the action, and the ASSERT ends the test
            // before the slot is used as an index.
            const int32_t slot = toolbarSlotOf(row.uiAction);
            ASSERT_GE(slot, 0) << "a toolbar row no button shows";
            EXPECT_FALSE(getMessage(toolbarTable()[size_t(slot)].tooltip, english()).empty());
        }
        // A key of 0 in the first chord marks an unused place, so a row with no menu item and no
        // button must have a real key there.
        if (shownNowhere) EXPECT_NE(row.chords[0].key, 0) << "a row nothing reaches";
        EXPECT_TRUE(row.hasHandler()) << "a row that does nothing";
        // This applies to every row that does carry a caption, including toolbar-only rows that
        // need not have one.
        if (row.caption != 0) EXPECT_FALSE(getMessage(row.caption, english()).empty());
    }
}

TEST(CommandTable, NoTwoRowsShareAChordOnAPage) {
    // Each unordered pair of rows is checked once, with every chord of one row compared against
    // every chord of the other.
    const auto table = commandTable();
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j)
            for (const KeyChord& a : table[i].chords)
                for (const KeyChord& b : table[j].chords) {
                    if (!chordsOverlap(a, b)) continue;
                    // Button rows that share their chord are one key, whose buttons the toolbar
                    // never shows together (KeyChainTable.ButtonRowsOfOneChordNeverShowTogether).
                    if (table[i].keyClicksButton() && table[j].keyClicksButton() && a == b)
                        continue;
                    // The live view's edit rows run first there and take their presses.
                    if ((table[i].context.liveView == LiveView::Only) !=
                        (table[j].context.liveView == LiveView::Only))
                        continue;
                    // Each of the 256 page values is tried, and one failure is reported for each
                    // page both contexts include. For example, two rows both taking Ctrl+S on page
                    // 0 give one failure naming key 83.
                    for (int32_t page = 0; page < 256; ++page)
                        EXPECT_FALSE(table[i].context.pages.has(Page(page)) &&
                                     table[j].context.pages.has(Page(page)))
                            << describe(table[i]) << " and " << describe(table[j])
                            << " both take key " << int(a.key) << " on page " << page;
                }
}

TEST(CommandTable, AShortcutShownBesideACommandIsOneOfItsChords) {
    for (const CommandRow& row : commandTable()) {
        const std::string label = shortcutLabel(row);
        // Rows with no label, or with no key in their first chord, have nothing to check.
        if (label.empty() || row.chords[0].key == 0) continue;
        SCOPED_TRACE(describe(row));
        bool named = false, checkable = false;
        for (const KeyChord& c : row.chords) {
            const std::string text = test::shortcutText(c);
            checkable = checkable || !text.empty();
            named = named || text == label;
        }
        // If shortcutText gives empty text for every chord, the label cannot be checked and the
        // row passes. Otherwise one chord must spell the label exactly.
        EXPECT_TRUE(named || !checkable) << label;
    }
}

// The menus show the shortcut each item has always shown, now spelled from the chords.
TEST(CommandTable, MenuShortcutsSpellTheirChords) {
    // Any code missing from this map must show an empty label. Two codes may show the same label,
    // as 826 and 829 both do.
    const std::map<int32_t, std::string> expected = {
        {768, "[CTRL+N]"},
        {769, "[CTRL+O]"},
        {770, "[CTRL+S]"},
        {771, "[CTRL+SHIFT+S]"},
        {772, "[CTRL+ALT+R]"},
        {773, "[CTRL+M]"},
        {774, "[CTRL+R]"},
        {790, "[ALT+Q]"},
        {791, "[CTRL+Z]"},
        {792, "[CTRL+X]"},
        {793, "[CTRL+C]"},
        {794, "[CTRL+V]"},
        {795, "[CTRL+Delete]"},
        {796, "[CTRL+A]"},
        {797, "[CTRL+D]"},
        {798, "[CTRL+Y]"},
        {799, "[CTRL+F1]"},
        {800, "[CTRL+F2]"},
        {801, "[CTRL+F3]"},
        {802, "[CTRL+F4]"},
        {803, "[CTRL+F]"},
        {806, "[L]"},
        {807, "[F10]"},
        {820, "[CTRL+G]"},
        {822, "[Backspace]"},
        {826, "[J]"},
        {828, "[ALT+A]"},
        {829, "[J]"},
        {830, "[I]"},
        {831, "[U]"},
        {835, "[5]"},
        {836, "[6]"},
        {837, "[F8]"},
        {838, "[CTRL+ALT+S]"},
        {839, "[CTRL+ALT+P]"},
        {844, "[F11]"},
        {845, "[F1]"},
        {847, "[CTRL+F6]"},
        {848, "[CTRL+F7]"},
        {849, "[0]"},
        {850, "[0]"},
        {851, "[CTRL+F9]"},
        {852, "[CTRL+ALT+SHIFT+T]"},
        {853, "[CTRL+ALT+Z]"},
        {854, "[CTRL+ALT+A]"},
        {855, "[BackSlash]"},
        {856, "[CTRL+ALT+SHIFT+P]"},
        {857, "[CTRL+W]"},
        {860, "[CTRL+ALT+F1]"},
        {863, "[ALT+F11]"},
        {864, "[ALT+E]"},
        {865, "[I]"},
        {866, "[ALT+I]"},
        {867, "[CTRL+I]"},
        {868, "[CTRL+ALT+I]"},
    };
    // Every code in the range is checked, so a shortcut added to a menu row without an entry here
    // fails. The dereference relies on every code in the range having a row, which the last test
    // checks.
    for (int32_t code = kFirstMenuCommand; code <= kLastMenuCommand; ++code) {
        const auto it = expected.find(code);
        EXPECT_EQ(shortcutLabel(*findMenuCommand(code)), it == expected.end() ? "" : it->second)
            << "menu code " << code;
    }
}

TEST(CommandTable, ChordsOverlapOnlyWhereOneKeyStateFiresBoth) {
    // B with Shift either way and the other two modifiers up. It matches plain B, but not
    // Ctrl+Shift+B, whose Ctrl is down.
    const KeyChord shiftEither{'B', ModifierNeed::Up, ModifierNeed::Up, ModifierNeed::Either};
    // Each case is checked in both argument orders, so chordsOverlap must be symmetric. The
    // exceptInLiveView case still overlaps, because live-view separation is handled by the table
    // test, not by chordsOverlap.
    struct Case {
        KeyChord a, b;
        bool overlap;
    } const cases[] = {
        {ctrlKey('S'), ctrlKey('S'), true},
        {ctrlKey('S'), ctrlShiftKey('S'), false},
        {ctrlKey('S'), ctrlKey('S').exceptInLiveView(), true},
        {ctrlKey('S'), ctrlKey('O'), false},
        {plainKey('B'), shiftEither, true},
        {ctrlShiftKey('B'), shiftEither, false},
        {altKey('Q'), ctrlAltKey('Q'), false},
        {KeyChord{}, KeyChord{}, false},  // unused places
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.a.key) << " " << int(c.b.key));
        EXPECT_EQ(chordsOverlap(c.a, c.b), c.overlap);
        EXPECT_EQ(chordsOverlap(c.b, c.a), c.overlap);
    }
}

TEST(CommandTable, EachMenuAndToolbarCodeLeadsToOneRow) {
    // Counts per code and per word. A lookup that returns the right row can still hide a second
    // row with the same code, which the counts reveal.
    std::map<int32_t, int32_t> menuRows, uiRows;
    std::map<std::string_view, int32_t> scriptRows;
    for (const CommandRow& row : commandTable()) {
        SCOPED_TRACE(describe(row));
        if (row.menuCode != 0) {
            EXPECT_TRUE(row.menuCode >= kFirstMenuCommand && row.menuCode <= kLastMenuCommand);
            ++menuRows[row.menuCode];
            EXPECT_EQ(findMenuCommand(row.menuCode), &row);
        }
        if (row.uiAction != UiAction::None) {
            EXPECT_GE(int32_t(row.uiAction), 0);
            ++uiRows[int32_t(row.uiAction)];
            EXPECT_EQ(findUiAction(row.uiAction), &row);
        }
        if (!row.scriptWord.empty()) {
            ++scriptRows[row.scriptWord];
            EXPECT_EQ(findCommandByScriptWord(row.scriptWord), &row);
        }
        // Pointer equality requires the lookups to return the table's own rows, not copies.
        EXPECT_EQ(&commandRow(row.id), &row);
    }
    for (const auto* rows : {&menuRows, &uiRows})
        for (const auto& [code, count] : *rows) EXPECT_EQ(count, 1) << "code " << code;
    for (const auto& [name, count] : scriptRows) EXPECT_EQ(count, 1) << name;
    // Every code a menu item can carry has its row.
    for (int32_t code = kFirstMenuCommand; code <= kLastMenuCommand; ++code)
        EXPECT_EQ(menuRows.count(code), 1u) << code;
    // The codes just outside the range, UiAction::None and the empty word lead nowhere. These are
    // the same values the loop above skips.
    EXPECT_EQ(findMenuCommand(kFirstMenuCommand - 1), nullptr);
    EXPECT_EQ(findMenuCommand(kLastMenuCommand + 1), nullptr);
    EXPECT_EQ(findUiAction(UiAction::None), nullptr);
    EXPECT_EQ(findCommandByScriptWord(""), nullptr);
}

}  // namespace
}  // namespace korvel
