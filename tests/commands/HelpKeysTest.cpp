// The help promises no key beyond where it works: a chord that presses a toolbar button which
// stands only on the toolbar of some layers, and so acts only there, is named with its layer.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "commands/CommandTable.h"
#include "commands/ToolbarButtons.h"
#include "editor/Editor.h"
#include "platform/VirtualKeys.h"

namespace korvel {
namespace {

uint8_t keyNamed(const std::string& name) {
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return uint8_t(name[0]);
    if (name == "-" || name == "minus") return vk::Minus;
    if (name == "=") return vk::Equals;
    if (name[0] == 'F' && name.size() <= 3) return uint8_t(vk::F1 + std::stoi(name.substr(1)) - 1);
    return 0;
}

// The actions whose buttons stand on the panel whatever the page and layer.
std::set<int32_t> actionsShownAlways() {
    auto ed = std::make_unique<Editor>();
    rebuildToolbar(ed->toolbar, chromeFactsOf(*ed), ed->colorSettings);
    std::set<int32_t> always;
    for (const ToolbarButton& b : ed->toolbar.toolbarButtons)
        if (b.where == RowContext{}) always.insert(int32_t(b.action));
    return always;
}

TEST(HelpKeys, AKeyThatWorksInOneLayerIsNamedWithIt) {
    const std::set<int32_t> always = actionsShownAlways();
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/data/help/english.txt");
    ASSERT_TRUE(in);
    const std::regex chord(R"(((?:(?:Ctrl|Alt|Shift)\+)+)([A-Z0-9]\b|F[0-9]{1,2}\b|minus|-|=))");
    int32_t layered = 0;
    // The first line of the paragraph: what it says holds for the table rows and bullets under it.
    std::string lead;
    bool paragraphStarts = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '@' || line[0] == '#') {
            paragraphStarts = true;
            continue;
        }
        if (paragraphStarts) lead = line;
        paragraphStarts = false;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), chord);
             it != std::sregex_iterator(); ++it) {
            const std::string modifiers = (*it)[1], key = (*it)[2];
            const auto need = [&](const char* m) {
                return modifiers.find(m) != std::string::npos ? ModifierNeed::Down
                                                              : ModifierNeed::Up;
            };
            const KeyChord named{keyNamed(key), need("Ctrl"), need("Alt"), need("Shift")};
            ASSERT_NE(named.key, 0) << key;
            bool anyRow = false, everywhere = false;
            for (const CommandRow& row : commandTable())
                for (const KeyChord& c : row.chords) {
                    if (c.key2 != 0 || !chordsOverlap(c, named)) continue;
                    anyRow = true;
                    everywhere = everywhere || row.keyAction != KeyAction::Button ||
                                 always.count(int32_t(row.uiAction)) != 0;
                }
            if (!anyRow || everywhere) continue;
            ++layered;
            EXPECT_TRUE(line.find("layer") != std::string::npos ||
                        lead.find("layer") != std::string::npos)
                << modifiers << key << ": " << line;
        }
    }
    EXPECT_GT(layered, 5);
}

}  // namespace
}  // namespace korvel
