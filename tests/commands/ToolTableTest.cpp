#include "editing/ToolTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "app/KeyboardDispatcher.h"
#include "editor/Page.h"
#include "views/HelpPanel.h"

namespace korvel {
namespace {

// A tool whose row went missing would make its press do nothing; with no tool the press starts
// a polygon, and a value that names no tool has nothing to run.
TEST(ToolTable, EveryToolHasItsOwnPress) {
    for (int32_t n = -1; n <= 64; ++n) {
        const Tool tool = Tool(n);
        const ToolEntry& e = toolEntry(tool);
        const bool named = n >= 0 && n <= int32_t(kLastTool);
        if (named) EXPECT_EQ(e.tool, tool) << n;
        EXPECT_EQ(bool(e.press), named) << n;
        EXPECT_EQ(e.endsAction, tool == Tool::ViewBookmarks) << n;
    }
}

// Arming any tool, from a button, a key or a script, opens the popup of its keys; with no tool,
// or a value that names none, the popup closes.
TEST(ToolTable, EveryToolNamesItsHelpTopic) {
    for (int32_t n = -1; n <= 64; ++n) {
        const bool tool = n >= 1 && n <= int32_t(kLastTool);
        EXPECT_EQ(toolEntry(Tool(n)).helpTopic.has_value(), tool) << n;
    }
}

// The popup finds a tool's strip through the topic its row names: a topic two rows name, or one
// of the lists a value prompt opens, would show one tool the other's keys or hide a list. A cell
// names the rows or the text its caption is spelled from. The popup, sized by topic, is as tall
// as the strip's lines (a number no topic names gets the box of one line).
TEST(ToolTable, EachToolHasAHelpTopicOfItsOwnShowingItsStrip) {
    const HelpRect oneLine = helpPopupRect(-1, kHelpOpenStep);
    std::set<HelpTopic> named;
    for (int32_t n = 0; n <= int32_t(kLastTool); ++n) {
        SCOPED_TRACE(n);
        const ToolEntry& e = toolEntry(Tool(n));
        EXPECT_EQ(e.helpStrip.first.empty(), !e.helpTopic.has_value());
        if (!e.helpTopic) continue;
        const HelpTopic topic = *e.helpTopic;
        EXPECT_TRUE(named.insert(topic).second) << int(topic) << " twice";
        for (const HelpTopic list :
             {HelpTopic::EffectorLotags, HelpTopic::SectorLotags, HelpTopic::SoundNames})
            EXPECT_NE(topic, list);
        EXPECT_EQ(toolEntryOfHelpTopic(topic), &e);
        EXPECT_EQ(helpPopupRect(int32_t(topic), kHelpOpenStep) == oneLine,
                  e.helpStrip.second.empty());
        for (const auto line : {e.helpStrip.first, e.helpStrip.second})
            for (const HelpStripCell& cell : line) {
                EXPECT_NE(cell.message, 0);
                if (cell.from == CellKeys::Rows) {
                    EXPECT_GE(cell.rowCount, 1);
                    EXPECT_LE(cell.rowCount, int(cell.rows.size()));
                }
                if (cell.from == CellKeys::Text) EXPECT_NE(cell.text, nullptr);
            }
    }
    for (const int32_t nobody : {-1, 0, 1, 23, 38, 1000})
        EXPECT_EQ(toolEntryOfHelpTopic(HelpTopic(nobody)), nullptr) << nobody;
}

// The chain asks the current tool for a key only where a command row fires on its chord: a
// tool's key with no such row on one of its pages would never reach the tool there.
TEST(ToolTable, EveryToolKeyHasARowThatFiresOnItsChordWhereverItWorks) {
    for (int32_t n = 1; n <= int32_t(kLastTool); ++n) {
        const Tool tool = Tool(n);
        for (const ToolKey& k : toolEntry(tool).keys) {
            std::vector<Page> pages;
            for (int32_t p = 0; p < 256; ++p)
                if (contextHolds(k.where, ChordContext{.page = Page(p)})) pages.push_back(Page(p));
            EXPECT_FALSE(pages.empty()) << "tool " << n << " key " << int(k.keys[0]);
            for (const uint8_t key : k.keys) {
                if (key == 0) continue;
                for (const Page page : pages) {
                    ChordContext where;
                    where.page = page;
                    where.ctrlHeld = k.mods == ToolKeyMods::Ctrl ? 1 : 0;
                    where.tool = tool;
                    InputState in;
                    in.keyPressed[key] = 1;
                    EXPECT_NE(firstFiringRow(where, in), nullptr)
                        << "tool " << n << " key " << int(key) << " page " << int(page);
                }
            }
        }
    }
}

}  // namespace
}  // namespace korvel
