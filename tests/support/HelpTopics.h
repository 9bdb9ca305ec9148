// Help texts written in the test for the document viewer: topics of short lines in one ink, so
// that a topic's height (12 rows a line) is known without the generated help file, and a drawing
// of the topic at one offset differs from one at the next line's offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Mainm.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "pages/HelpViewer.h"
#include "support/RandomDraws.h"

namespace korvel::test {

constexpr uint8_t kHelpInk = 0xF0;

// Topic `number` with `lines` lines; line j holds j % 5 + 1 letters.
inline std::string helpTopic(int32_t number, int32_t lines) {
    std::string t = "&w" + zeroPad(number, 4) + "&cf0";
    for (int32_t j = 0; j < lines; ++j) t += std::string(size_t(j % 5 + 1), 'x') + "\r\n";
    return t;
}

// Whether the help window, between its soft edges, shows the current topic drawn at the current
// offset: there is ink, and drawing the topic there once more adds none. That drawing takes its
// own values from the random generator.
inline bool showsTopicAtItsOffset(Editor& ed) {
    const std::vector<uint8_t> shown = ed.frameBuffer.background;
    renderHelpTopic(ed.help, helpCanvasOf(ed), ed.langs);
    bool inked = false;
    for (int32_t y = 184; y <= 495; ++y)
        for (int32_t x = 8; x <= 777; ++x) {
            const size_t at = size_t(y) * kScreenWidth + size_t(x);
            if (ed.frameBuffer.background[at] != shown[at]) return false;
            inked = inked || shown[at] == kHelpInk;
        }
    return inked;
}

// How many values a drawing of the current topic takes from the random generator (the dither of
// its soft edges, the same for every topic found), counted on a drawing made here; -1 for more
// than a million.
inline int32_t drawsOfOneDrawing(Editor& ed) {
    const Random before = ed.random;
    renderHelpTopic(ed.help, helpCanvasOf(ed), ed.langs);
    const int32_t n = drawsBetween(before, ed.random, 1 << 20);
    return n > (1 << 20) ? -1 : n;
}

}  // namespace korvel::test
