// The shortcut text a menu shows for a chord ("[CTRL+SHIFT+S]"), for the keys the menus name;
// empty for any other key. The command table's tests compare the menus' labels with it.
#pragma once

#include <string>

#include "commands/CommandTable.h"

namespace korvel::test {

inline std::string shortcutText(const KeyChord& c) {
    std::string key;
    if ((c.key >= 'A' && c.key <= 'Z') || (c.key >= '0' && c.key <= '9'))
        key = std::string(1, char(c.key));
    else if (c.key >= 112 && c.key <= 123)
        key = "F" + std::to_string(c.key - 111);
    else if (c.key == 8)
        key = "Backspace";
    else if (c.key == 46)
        key = "Delete";
    else if (c.key == 220)
        key = "BackSlash";
    if (key.empty()) return "";
    std::string text = "[";
    if (c.ctrl == ModifierNeed::Down) text += "CTRL+";
    if (c.alt == ModifierNeed::Down) text += "ALT+";
    if (c.shift == ModifierNeed::Down) text += "SHIFT+";
    return text + key + "]";
}

}  // namespace korvel::test
