// The keys the README names are the program's: every chord it names is bound in the command
// table, and the view bookmarks it describes work as it says, only once the backslash key has
// turned them on.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/FrameLoop.h"
#include "commands/CommandTable.h"
#include "platform/VirtualKeys.h"
#include "support/CommandRig.h"

namespace korvel::test {
namespace {

std::string readme() {
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/README.md");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The README as one line of words: its sentences run over line ends and list markers.
std::string flowing(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return std::regex_replace(text, std::regex(" +"), " ");
}

// The virtual key of a key's name in the README, 0 for a name this test does not know.
uint8_t keyNamed(const std::string& name) {
    if (name.size() == 1) return uint8_t(name[0]);
    if (name[0] == 'F' && name.size() <= 3) return uint8_t(vk::F1 + std::stoi(name.substr(1)) - 1);
    if (name == "Delete") return vk::Delete;
    if (name == "Enter") return vk::Enter;
    if (name == "period") return vk::Period;
    return 0;
}

TEST(ReadmeKeys, EveryChordItNamesIsBound) {
    const std::string text = readme();
    ASSERT_FALSE(text.empty());
    const std::regex chord(
        R"(((?:(?:Ctrl|Alt|Shift)\+)+)([A-Z0-9]\b|F[0-9]{1,2}\b|Delete|Enter|period))");
    int32_t named = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), chord);
         it != std::sregex_iterator(); ++it) {
        const std::string modifiers = (*it)[1], key = (*it)[2];
        SCOPED_TRACE(modifiers + key);
        const uint8_t vk = keyNamed(key);
        ASSERT_NE(vk, 0);
        const auto need = [&](const char* m) {
            return modifiers.find(m) != std::string::npos ? ModifierNeed::Down : ModifierNeed::Up;
        };
        const KeyChord wanted{vk, need("Ctrl"), need("Alt"), need("Shift")};
        bool bound = false;
        for (const CommandRow& row : commandTable())
            for (const KeyChord& c : row.chords)
                bound = bound || (c.key2 == 0 && chordsOverlap(c, wanted) &&
                                  row.hasHandler());
        EXPECT_TRUE(bound);
        ++named;
    }
    EXPECT_GT(named, 10);
}

// Wherever the README names the bookmark keys, it says that the backslash key turns them on.
TEST(ReadmeKeys, TheBookmarkKeysAreNamedWithTheKeyThatTurnsThemOn) {
    const std::string text = flowing(readme());
    int32_t named = 0;
    for (size_t at = text.find("Ctrl+digit"); at != std::string::npos;
         at = text.find("Ctrl+digit", at + 1)) {
        // The sentence around the name.
        const size_t from = text.rfind(". ", at), to = text.find(". ", at);
        const std::string sentence = text.substr(from == std::string::npos ? 0 : from, to - from);
        EXPECT_NE(sentence.find("backslash"), std::string::npos) << sentence;
        ++named;
    }
    EXPECT_GT(named, 0);
}

// As the README describes them: the digits store and recall views only after the backslash key.
TEST(ReadmeKeys, BookmarksWorkOnlyOnceTheBackslashKeyTurnsThemOn) {
    CommandRig r;
    Editor& ed = *r.ed;
    const float x0 = ed.view.viewOriginX;
    r.press({kCtrlKey, '1'});
    EXPECT_FALSE(ed.bookmarks.bookmarkZoom[1] > 0) << "no bookmark before the backslash key";
    r.press({vk::Backslash});
    ASSERT_EQ(ed.bookmarks.bookmarkTool, 1);
    r.press({kCtrlKey, '1'});
    EXPECT_GT(ed.bookmarks.bookmarkZoom[1], 0);
    ed.view.viewOriginX = x0 + 5000;
    r.press({'1'});
    for (int i = 0; i < 120; ++i) runFrame(ed);
    EXPECT_NEAR(ed.view.viewOriginX, x0, 1) << "the digit glides back to the stored view";
    r.press({vk::Backslash});
    EXPECT_EQ(ed.bookmarks.bookmarkTool, 0);
}

}  // namespace
}  // namespace korvel::test
