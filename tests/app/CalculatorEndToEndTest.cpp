// The calculator as the user reaches it: Tools > Calculator through the menu, the expression
// typed with the keys after the prompt's "x", Enter; the status line and both clipboards read
// after every case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MessageNumbers.h"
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
};

TEST(CalculatorEndToEnd, AResultIsCopiedAndATextWithoutValueCopiesNothingAndSaysWhy) {
    const std::string longName = "abcdefghijklmnopqrstuvwxyz0123456789";
    const struct Case {
        const char* keys;  // typed after the prompt's "x"
        const char* x;     // the text of the field last edited
        bool copied;
        int32_t message;
        std::string shown;  // the message's argument
    } cases[] = {
        // The start text is a name: digits typed after it continue it, and Backspace erases it.
        {"1024*3+512", "", false, kMsgCalculatorUnknownName, "x1024"},
        {"\b1024*3+512", "", true, kMsgCalculatorResult, "3584"},
        {"\bfoo+1", "", false, kMsgCalculatorUnknownName, "foo"},
        {"\b2*abc+zz(1)", "", false, kMsgCalculatorUnknownName, "abc"},
        {"*2", "12", true, kMsgCalculatorResult, "24"},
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
        ed.prompt.valueClipboard = kPreviousClipboard;
        r.platform->setClipboardText(std::to_string(kPreviousClipboard));
        ed.pages.scriptEditor.exprXText = c.x;
        r.openCalculatorFromTheMenu();
        ASSERT_EQ(ed.prompt.promptKind, int32_t(ValuePromptKind::Calculator));
        ASSERT_EQ(ed.prompt.promptInput, "x");
        r.type(c.keys);
        r.press({vk::Enter});
        EXPECT_EQ(ed.prompt.promptKind, 0);
        const std::string want = c.copied ? c.shown : std::to_string(kPreviousClipboard);
        EXPECT_EQ(std::to_string(ed.prompt.valueClipboard), want);
        EXPECT_EQ(r.platform->clipboardText(), want);
        EXPECT_EQ(ed.app.statusText, getMessage(c.message, ed.langs, c.shown));
        EXPECT_LE(ed.app.statusText.size(), 60u) << ed.app.statusText;
    }
}

}  // namespace
}  // namespace korvel
