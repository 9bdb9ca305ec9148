// What a text for users (the README, the help) says of a key: the words it says it in, and where
// the key acts (the page, the live 3D view, the modifiers held), with the command row the key
// reaches there. The words stand in the text, and the key, pressed there, reaches that row before
// any other: the live 3D view's rows first, as the key chain asks them, then the rest in order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "app/KeyboardDispatcher.h"
#include "commands/CommandTable.h"
#include "ui/InputState.h"

namespace korvel::test {

struct KeyStatement {
    const char* words;
    Page page;
    bool liveView;
    const char* mods;  // held: "C" Ctrl, "A" Alt, "S" Shift
    uint8_t key;
    CommandId row;
};

// The text as one line of words: sentences run over line ends, and list markers and indents
// become single blanks.
inline std::string flowingText(const std::string& text) {
    std::string words;
    words.reserve(text.size());
    for (char c : text) {
        if (c == '\n' || c == '\r') c = ' ';
        if (c != ' ' || words.empty() || words.back() != ' ') words += c;
    }
    return words;
}

// The row a key going down reaches where given, or null.
inline const CommandRow* rowReachedBy(uint8_t key, const ChordContext& where) {
    InputState in;
    in.keyStates[key] = -128;
    in.keyPressed[key] = 1;
    return firstFiringRow(where, in);
}

inline void expectKeyStatements(const std::string& text, std::span<const KeyStatement> said) {
    const std::string words = flowingText(text);
    for (const KeyStatement& s : said) {
        SCOPED_TRACE(s.words);
        EXPECT_NE(words.find(s.words), std::string::npos) << "the text does not say it";
        const std::string mods = s.mods;
        const auto held = [&](char m) { return uint8_t(mods.find(m) != std::string::npos); };
        const ChordContext where{.page = s.page,
                                 .liveView = s.liveView,
                                 .ctrlHeld = held('C'),
                                 .altHeld = held('A'),
                                 .shiftHeld = held('S')};
        const CommandRow* row = rowReachedBy(s.key, where);
        ASSERT_NE(row, nullptr) << "the key reaches no row there";
        EXPECT_EQ(int(row->id), int(s.row));
    }
}

}  // namespace korvel::test
