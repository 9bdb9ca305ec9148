#include "editor/PageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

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

// A focus id declared by two pages would type into and show only the first; one declared by
// none would take no keys. Two laid-out fields in one slot would leave Tab's order to chance.
TEST(PageTable, EveryValueFieldIsDeclaredByOnePageAndTakesItsOwnSlot) {
    const int32_t last = int32_t(ValueField::PropertyBoxLast);
    std::vector<int32_t> declared(size_t(last) + 1, 0);
    std::set<int32_t> slots;
    int32_t laidOut = 0;
    for (const PageEntry& e : pageEntries()) {
        if (!e.fields) continue;
        for (const PageField& f : e.fields()) {
            for (int32_t row = 0; row < f.rows; ++row) {
                const int32_t id = int32_t(f.id) + row;
                ASSERT_GE(id, 0);
                ASSERT_LE(id, last);
                ++declared[size_t(id)];
            }
            if (f.shownWhen == kDrawnByPage) continue;
            ++laidOut;
            EXPECT_TRUE(slots.insert(f.place.slot).second) << int32_t(f.id);
        }
    }
    for (int32_t id = 0; id <= last; ++id) {
        EXPECT_EQ(declared[size_t(id)], 1) << id;
        EXPECT_NE(pageFieldOf(id).field, nullptr) << id;
    }
    EXPECT_EQ(pageFieldOf(-1).field, nullptr);
    EXPECT_EQ(pageFieldOf(last + 1).field, nullptr);
    const auto widgets = std::make_unique<WidgetState>();
    layoutWidgets(*widgets, Languages{});
    EXPECT_EQ(widgets->valueFieldCount, laidOut);
}

// A check box type declared by two pages would show and toggle the first one's byte on both; a
// radio code in two groups would write only the first group's setting, and a gap in the codes
// would leave the radio table out of order.
TEST(PageTable, EveryCheckBoxTypeAndRadioCodeIsDeclaredOnce) {
    std::vector<int32_t> types;
    std::vector<std::pair<int32_t, int32_t>> codes;
    for (const PageEntry& e : pageEntries()) {
        for (const PageCheckBox& c :
             e.checkBoxes ? e.checkBoxes() : std::span<const PageCheckBox>{}) {
            EXPECT_NE(c.byte, nullptr) << int32_t(c.type);
            types.push_back(int32_t(c.type));
        }
        for (const PageRadioGroup& g :
             e.radioGroups ? e.radioGroups() : std::span<const PageRadioGroup>{}) {
            EXPECT_FALSE(g.choices.empty()) << g.first;
            EXPECT_TRUE(g.value != nullptr && g.write != nullptr) << g.first;
            codes.push_back({g.first, g.last()});
        }
    }
    std::sort(types.begin(), types.end());
    for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(types[i], int32_t(i));
    std::sort(codes.begin(), codes.end());
    int32_t next = 0;
    for (const auto& [first, last] : codes) {
        EXPECT_EQ(first, next);
        next = last + 1;
    }
    EXPECT_EQ(pageCheckBoxOf(-1), nullptr);
    EXPECT_EQ(pageCheckBoxOf(int32_t(types.size())), nullptr);
    EXPECT_EQ(pageRadioGroupOf(-1), nullptr);
    EXPECT_EQ(pageRadioGroupOf(next), nullptr);
}

// A push button id declared by two pages would be laid out twice and take the first one's
// settings; two buttons in one slot would leave their order in the table to chance. A list with
// two scroll bars would be read through the first; and every arrow and thumb of a bar lights and
// holds by its id, so no bar's ids may be a button's or another bar's.
TEST(PageTable, EveryPushButtonAndScrollBarIsDeclaredOnceWithIdsOfItsOwn) {
    std::set<int32_t> ids, slots, sources;
    for (const PageEntry& e : pageEntries()) {
        for (const PagePushButton& b :
             e.pushButtons ? e.pushButtons() : std::span<const PagePushButton>{}) {
            EXPECT_TRUE(ids.insert(int32_t(b.id)).second) << int32_t(b.id);
            EXPECT_TRUE(slots.insert(b.slot).second) << int32_t(b.id);
            EXPECT_EQ(pagePushButtonOf(int32_t(b.id)), &b) << int32_t(b.id);
        }
        for (const PageScrollBar& s :
             e.scrollBars ? e.scrollBars() : std::span<const PageScrollBar>{}) {
            EXPECT_TRUE(sources.insert(int32_t(s.source)).second) << s.id;
            EXPECT_TRUE(s.range != nullptr && s.scroll != nullptr) << s.id;
            for (int32_t part = 0; part < 3; ++part)
                EXPECT_TRUE(ids.insert(s.id + part).second) << s.id + part;
        }
    }
    EXPECT_EQ(pagePushButtonOf(-1), nullptr);
    EXPECT_EQ(pageScrollBarOf(ScrollSource(-1)), nullptr);
}

}  // namespace
}  // namespace korvel
