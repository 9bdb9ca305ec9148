#include "editing/ToolTable.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/KeyboardDispatcher.h"
#include "editor/Page.h"

namespace korvel {
namespace {

// A tool whose row went missing would make its press do nothing; Idle and the polygon tool are
// pressed apart, and a value that names no tool has nothing to run.
TEST(ToolTable, EveryToolButThePolygonToolHasItsOwnPress) {
    for (int32_t n = -1; n <= 64; ++n) {
        const Tool tool = Tool(n);
        const ToolEntry& e = toolEntry(tool);
        const bool named = n >= 0 && n <= int32_t(kLastTool);
        const bool polygon = tool == Tool::Idle || tool == Tool::DrawPolygon;
        if (named) EXPECT_EQ(e.tool, tool) << n;
        EXPECT_EQ(e.press != nullptr, named && !polygon) << n;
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

// The chain asks the current tool for a key only where a command row fires on its chord: a
// tool's key with no such row on one of its pages would never reach the tool there.
TEST(ToolTable, EveryToolKeyHasARowThatFiresOnItsChordWhereverItWorks) {
    for (int32_t n = 1; n <= int32_t(kLastTool); ++n) {
        const Tool tool = Tool(n);
        for (const ToolKey& k : toolEntry(tool).keys) {
            std::vector<Page> pages = {Page::PlanView};
            if (k.pages != ToolKeyPages::PlanView) pages.push_back(Page::SideView);
            if (k.pages == ToolKeyPages::MapPagesAnd3D) pages.push_back(Page::View3D);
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
