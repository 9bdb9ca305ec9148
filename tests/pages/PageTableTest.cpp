#include "editor/PageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "editor/PanelWidgets.h"
#include "pages/FileBrowser.h"
#include "pages/ProfileEditor.h"
#include "ui/Languages.h"

namespace korvel {
namespace {

// Which painter runs for which page is the frame loop's test; here the input side.
TEST(PageTable, OnlyTheProfileEditorHasAPaneAndOnlyTheFileBrowserItsOwnKeys) {
    for (int32_t n = -1; n <= 256; ++n) {
        const Page page = Page(n);
        const PageEntry& e = pageEntry(page);
        EXPECT_EQ(e.mouse, page == Page::ProfileEditor ? &editProfilePanel : nullptr) << n;
        EXPECT_EQ(e.keys, page == Page::FileBrowser ? &fileBrowserKeys : nullptr) << n;
    }
}

// A push button's release goes to the row of the page its number names (the page's value times
// 1000): every button laid out must be numbered for the page it is on and find a handler there.
TEST(PageTable, EveryPushButtonIsHandledByThePageItIsLaidOutOn) {
    const auto widgets = std::make_unique<WidgetState>();
    const Languages langs;
    layoutWidgets(*widgets, langs);
    ASSERT_GT(widgets->pushButtonCount, 0);
    for (int32_t i = 0; i < std::min(widgets->pushButtonCount, kPushButtonCapacity); ++i) {
        const WidgetPushButton& b = widgets->pushButtons[size_t(i)];
        EXPECT_EQ(Page(b.id / 1000), b.page) << b.id;
        EXPECT_NE(pageEntry(b.page).button, nullptr) << b.id;
    }
}

}  // namespace
}  // namespace korvel
