#include "editing/ToolTable.h"

#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace
}  // namespace korvel
