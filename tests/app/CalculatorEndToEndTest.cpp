// The calculator as the user reaches it: Tools > Calculator through the menu, the expression
// typed with the keys into the prompt that opens on "x", Enter; the status line and both clipboards
// read after every case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "base/MessageNumbers.h"
#include "editor/PageField.h"
#include "editor/ValuePromptState.h"
#include "platform/VirtualKeys.h"
#include "support/CommandRig.h"
#include "ui/Languages.h"

namespace korvel {
namespace {

constexpr int32_t kCalculatorMenuCode = 862;
constexpr int32_t kPreviousClipboard = 77;

struct Rig : test::CommandRig {
    // The keys that type c into the prompt; Backspace for '\b'.
    void typeChar(char c) {
        switch (c) {
            case '\b':
                return press({vk::Backspace});
            case '*':
                return press({vk::PadMultiply});
            case '+':
                return press({vk::PadPlus});
            case '-':
                return press({vk::PadMinus});
            case '/':
                return press({vk::PadDivide});
            case '.':
                return press({vk::PadPoint});
            case '(':
                return press({test::kShiftKey, '9'});
            case ')':
                return press({test::kShiftKey, '0'});
            default:
                return press({c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c});
        }
    }
    void type(const std::string& keys) {
        for (const char c : keys) typeChar(c);
    }
    void openCalculatorFromTheMenu() {
        ed->menus.openMenu = 3;
        click(kCalculatorMenuCode);
    }
    // A left click at a point of the frame (y counted from the bottom row).
    void clickAt(int32_t x, int32_t y) {
        platform->setPointer(x, 599 - y);
        for (const bool down : {true, false}) {
            platform->setKeyDown(kLeftButton, down);
            runFrame(*ed);
        }
    }
    // The calculator through the menu, its start text erased, the expression typed, Enter.
    void calculate(const std::string& expression) {
        openCalculatorFromTheMenu();
        type("\b" + expression);
        press({vk::Enter});
    }
    // A second room beside the rig's, and both selected with Ctrl+A in the sector layer.
    void selectTwoRooms() {
        test::MapBuilder(mapOf(ed->doc)).addRoom(512, 0, 768, 256);
        ed->tool.selectionMode = SelectionMode::Sectors;
        platform->setPointer(400, 300);
        runFrame(*ed);
        press({test::kCtrlKey, 'A'});
        ASSERT_EQ(mapOf(ed->doc).selectedSectorCount, 2);
    }
    // E over the first room, then a click on the value column of the floor height's row.
    void focusFloorZInTheRecordEditor() {
        platform->setPointer(408, 308);
        runFrame(*ed);
        press({'E'});
        ASSERT_EQ(ed->app.currentPage, Page::RecordEditor);
        clickAt(210, 512 - 16 * kFloorZRow + 5);
        ASSERT_EQ(ed->app.focusedField, int32_t(ValueField::RecordValueFirst) + kFloorZRow);
    }
    // Ctrl+F, then a click on the template column of the floor height's row.
    void focusFloorZInTheSearch() {
        press({test::kCtrlKey, 'F'});
        ASSERT_EQ(ed->app.currentPage, Page::Search);
        clickAt(210, 488 - 16 * kFloorZRow + 5);
        ASSERT_EQ(ed->app.focusedField, int32_t(ValueField::SearchTemplateFirst) + kFloorZRow);
    }
    static constexpr int32_t kFloorZRow = 10;  // a sector's floor height in both pages' rows
};

TEST(CalculatorEndToEnd, AResultIsCopiedAndATextWithoutValueCopiesNothingAndSaysWhy) {
    const std::string longName = "abcdefghijklmnopqrstuvwxyz0123456789";
    const struct Case {
        const char* keys;  // typed into the prompt as it opens, on "x"
        const char* x;     // the text of the field last edited
        bool copied;
        int32_t message;
        std::string shown;  // the message's argument
    } cases[] = {
        // A number, a name or a parenthesis typed first takes the place of x; an operator typed
        // first works on x. Only the first key does: after it, and after Backspace, keys append.
        {"1024*3", "", true, kMsgCalculatorResult, "3072"},
        {"(2+3)", "", true, kMsgCalculatorResult, "5"},
        {"sqrt(81)", "", true, kMsgCalculatorResult, "9"},
        {"*2", "8192", true, kMsgCalculatorResult, "16384"},
        {"*\b3", "12", false, kMsgCalculatorUnknownName, "x3"},
        {"\b1024*3+512", "", true, kMsgCalculatorResult, "3584"},
        {"\bfoo+1", "", false, kMsgCalculatorUnknownName, "foo"},
        {"\b2*abc+zz(1)", "", false, kMsgCalculatorUnknownName, "abc"},
        {"\b-x/2", "-7", true, kMsgCalculatorResult, "3"},
        {"", "", false, kMsgCalculatorXHasNoValue, ""},
        {"\b2*(3+4", "", false, kMsgCalculatorNotAnExpression, "2*(3+4"},
        {"\bsqrt(0-1)", "", false, kMsgCalculatorNotAnExpression, "sqrt(0-1)"},
        {"\b", "", false, kMsgCalculatorNotAnExpression, ""},
        {"\b7/0", "", true, kMsgCalculatorResult, "0"},
        // Too long for the status line: the start of the name stays, cut where the line ends.
        {"\babcdefghijklmnopqrstuvwxyz0123456789+1", "", false, kMsgCalculatorUnknownName,
         longName.substr(0, 24) + "..."},
        {"\b1+1+1+1+1+1+1+1+1+1+1+1+", "", false, kMsgCalculatorNotAnExpression,
         "1+1+1+1+1+1+1+1+1+..."},
    };
    Rig r;
    Editor& ed = *r.ed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ed.typing.valueClipboard = kPreviousClipboard;
        r.platform->setClipboardText(std::to_string(kPreviousClipboard));
        ed.pages.scriptEditor.exprXText = c.x;
        r.openCalculatorFromTheMenu();
        ASSERT_EQ(ed.prompt.promptKind, int32_t(ValuePromptKind::Calculator));
        ASSERT_EQ(ed.prompt.promptInput, "x");
        r.type(c.keys);
        r.press({vk::Enter});
        EXPECT_EQ(ed.prompt.promptKind, 0);
        const std::string want = c.copied ? c.shown : std::to_string(kPreviousClipboard);
        EXPECT_EQ(std::to_string(ed.typing.valueClipboard), want);
        EXPECT_EQ(r.platform->clipboardText(), want);
        EXPECT_EQ(ed.app.statusText, getMessage(c.message, ed.langs, c.shown));
        EXPECT_LE(ed.app.statusText.size(), 60u) << ed.app.statusText;
    }
}

// The calculator's result is the number every field pastes with Ctrl+V, a row of the record
// editor as well as a field of a page, and it reaches the map through the page.
TEST(CalculatorEndToEnd, TheResultPastesIntoARecordEditorRowAndAPageField) {
    {
        SCOPED_TRACE("the record editor over two rooms of different floors");
        Rig r;
        r.selectTwoRooms();
        mapOf(r.ed->doc).sectors[1].floorz = 4096;
        r.calculate("1024*3+512");
        r.focusFloorZInTheRecordEditor();
        ASSERT_EQ(RecordEditorSubject(r.ed->pages.recordEditor.recordEditorSubject),
                  RecordEditorSubject::SelectedSectors);
        r.press({test::kCtrlKey, 'V'});
        r.press({vk::Enter});
        EXPECT_EQ(r.ed->app.currentPage, Page::PlanView);
        EXPECT_EQ(mapOf(r.ed->doc).sectors[0].floorz, 3584);
        EXPECT_EQ(mapOf(r.ed->doc).sectors[1].floorz, 3584);
    }
    {
        SCOPED_TRACE("the display options' tag limit");
        Rig r;
        r.calculate("1024*3+512");
        r.press({vk::F10});
        ASSERT_EQ(r.ed->app.currentPage, Page::DisplayOptions);
        const WidgetState& w = r.ed->widgets;
        const WidgetValueField* field = nullptr;
        for (int32_t i = 0; i < w.valueFieldCount; ++i)
            if (w.valueFields[i].id == int32_t(ValueField::TagDrawLimit)) field = &w.valueFields[i];
        ASSERT_NE(field, nullptr);
        r.clickAt(field->x + 10, field->y + 7);
        r.press({test::kCtrlKey, 'V'});
        EXPECT_EQ(r.ed->settings.tagDrawLimit, 3584);
    }
}

// Space on a focused row of the record editor or the search page opens the calculator with the
// row's value as x, and a number typed first takes its place as from the menu; a blank row gives
// x no value, and the clipboards keep what they held.
TEST(CalculatorEndToEnd, SpaceOnAFocusedRowCalculatesWithItsValue) {
    const struct Case {
        const char* name;
        bool search;
        bool blank;              // the rooms' floors differ: the record editor's row is blank
        const char* typed;       // digits typed into the row before Space
        const char* calculated;  // typed into the calculator
        int32_t want;            // the row after Ctrl+V
        int32_t message;
        const char* shown;
    } cases[] = {
        {"record editor", false, false, "", "*2", 2048, kMsgCalculatorResult, "2048"},
        {"record editor, blank row", false, true, "", "*2", kPreviousClipboard,
         kMsgCalculatorFieldBlank, ""},
        {"search template", true, false, "21", "*2", 42, kMsgCalculatorResult, "42"},
        {"record editor, a number first", false, false, "", "3*7", 21, kMsgCalculatorResult, "21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        Editor& ed = *r.ed;
        mapOf(ed.doc).sectors[0].floorz = 1024;
        if (c.blank) r.selectTwoRooms();
        ed.typing.valueClipboard = kPreviousClipboard;
        r.platform->setClipboardText(std::to_string(kPreviousClipboard));
        if (c.search)
            r.focusFloorZInTheSearch();
        else
            r.focusFloorZInTheRecordEditor();
        r.type(c.typed);
        r.press({vk::Space});
        EXPECT_EQ(ed.prompt.promptKind, int32_t(ValuePromptKind::Calculator));
        if (ed.prompt.promptKind != int32_t(ValuePromptKind::Calculator)) continue;
        EXPECT_EQ(ed.prompt.promptInput, "x");
        r.type(c.calculated);
        r.press({vk::Enter});
        EXPECT_EQ(ed.prompt.promptKind, 0);
        EXPECT_EQ(ed.app.statusText, getMessage(c.message, ed.langs, c.shown));
        const bool copied = c.message == kMsgCalculatorResult;
        EXPECT_EQ(r.platform->clipboardText(),
                  copied ? c.shown : std::to_string(kPreviousClipboard));
        r.press({test::kCtrlKey, 'V'});
        const PropertyColumns& rows =
            c.search ? static_cast<const PropertyColumns&>(ed.pages.search) : ed.pages.recordEditor;
        EXPECT_EQ(rows.propertyState[size_t(Rig::kFloorZRow)], 0);
        EXPECT_EQ(rows.propertyValues[size_t(Rig::kFloorZRow)], c.want);
    }
}

}  // namespace
}  // namespace korvel
