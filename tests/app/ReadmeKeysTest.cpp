// The keys the README names are the program's: every chord it names is bound in the command
// table, each key it says acts on a page reaches there the row that does what it says, the 3D
// camera's keys do as it says, and the view bookmarks it describes work as it says, only once
// the backslash key has turned them on.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/FrameLoop.h"
#include "commands/CommandTable.h"
#include "platform/VirtualKeys.h"
#include "support/CommandRig.h"
#include "support/KeyStatements.h"

namespace korvel::test {
namespace {

std::string readme() {
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/README.md");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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

// Where the README says a key acts on one page (the side view, the live 3D view), the key
// reaches there the row that does it.
TEST(ReadmeKeys, KeysSaidToActOnAPageReachTheirRowsThere) {
    using Id = CommandId;
    constexpr Page kSide = Page::SideView, kPlan = Page::PlanView, k3d = Page::View3D;
    const KeyStatement said[] = {
        {"Ctrl+period in the side view walks the walls on from the wall it shows", kSide, false,
         "C", vk::Period, Id::AlignWallTextureCommand},
        {"and period in the 3D view from the wall under the pointer", k3d, true, "", vk::Period,
         Id::Live3dAlignOrTurnRight},
        {"The shade keys are minus and = (or keypad minus and plus), which darken and lighten", k3d,
         true, "", vk::Minus, Id::Live3dShadeUp},
        {"The shade keys are minus and =", k3d, true, "", vk::Equals, Id::Live3dShadeDown},
        {"(or keypad minus and plus)", k3d, true, "", vk::PadMinus, Id::Live3dShadeUp},
        {"(or keypad minus and plus)", k3d, true, "", vk::PadPlus, Id::Live3dShadeDown},
        {"M masks the wall the side view shows, on both of its sides", kSide, false, "", 'M',
         Id::ToggleWallMasking},
        {"(Shift+M on this side only)", kSide, false, "S", 'M', Id::ToggleWallMasking},
        {"; (the semicolon key) shows the other side", kSide, false, "", vk::Semicolon,
         Id::GotoOtherWallSide},
        {"V opens the tile picker for the selected sprites, else the selected sectors", kPlan,
         false, "", 'V', Id::OpenTilePicker},
        {"walls need Alt+V", kPlan, false, "A", 'V', Id::OpenTilePicker},
        {"Alt+Shift+V picks their masked tile", kPlan, false, "AS", 'V', Id::OpenTilePicker},
        {"In the side view V picks for the part of the wall under the pointer", kSide, false, "",
         'V', Id::OpenTilePicker},
    };
    expectKeyStatements(readme(), said);
}

// As the README says: in the live 3D view Ctrl lowers the camera whenever it is held, also in
// a chord, and Shift with the shade keys sets the picture's detail instead of a shade.
TEST(ReadmeKeys, TheLiveCameraKeysDoAsItSays) {
    const std::string text = test::flowingText(readme());
    ASSERT_NE(text.find("Ctrl lowers it whenever it is held, also while it is part of a chord such "
                        "as Ctrl+Enter"),
              std::string::npos);
    ASSERT_NE(text.find("with Shift they set the picture's detail instead"), std::string::npos);
    for (const std::initializer_list<int> keys :
         {std::initializer_list<int>{kCtrlKey}, std::initializer_list<int>{kCtrlKey, vk::Enter}}) {
        CommandRig r;
        r.ed->app.currentPage = Page::View3D;
        r.ed->pages.view3d.view3dState = View3DMode::Live;
        const double z = r.ed->pages.view3d.camZ;
        r.press(keys);
        EXPECT_GT(r.ed->pages.view3d.camZ, z) << keys.size() << " keys";
    }
    CommandRig r;
    r.ed->app.currentPage = Page::View3D;
    r.ed->pages.view3d.view3dState = View3DMode::Live;
    r.ed->pages.view3d.detailScale3d = 0.5;
    r.press({kShiftKey, vk::Equals});
    EXPECT_GT(r.ed->pages.view3d.detailScale3d, 0.5);
    r.press({kShiftKey, vk::Minus});
    r.press({kShiftKey, vk::Minus});
    EXPECT_LT(r.ed->pages.view3d.detailScale3d, 0.5);
}

// Wherever the README names the bookmark keys, it says that the backslash key turns them on.
TEST(ReadmeKeys, TheBookmarkKeysAreNamedWithTheKeyThatTurnsThemOn) {
    const std::string text = test::flowingText(readme());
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
