/*
 * Turns status texts and map-check findings into the lists the panel and report page show.
 * pushHistoryEntry shifts the text and path arrays together, so index i of each stays paired for
 * drawMessageLogPanel, which fits every entry with fitMessage and right-aligns it.
 * addCheckReportEntry word-wraps a finding into the next problemList slot and advances
 * problemCount only once that entry is complete.
 */
#include "ui/MessageHistory.h"

#include <algorithm>

#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "ui/Languages.h"
#include "ui/MessageFit.h"
#include "ui/Text.h"

namespace korvel {

namespace {

constexpr int32_t kPanelLeft = 400, kPanelRight = 792, kPanelBottom = 136, kPanelTop = 530;
constexpr int32_t kOpenFrames = 32;
constexpr uint8_t kPanelInk = 20;
// An entry ends at column 784 and starts no further left than two columns inside the border.
constexpr int32_t kEntryRight = 784, kEntryRoom = kEntryRight - (kPanelLeft + 2);
constexpr int32_t kReportRight = 777;  // a line's words end before this column
constexpr int32_t kContinuationLeft = 16;

// A word too wide for any line of the page, cut to the room of a continuation line.
std::string cutToFit(const Fonts& fonts, std::string word) {
    // The 3 is the width allowed for the blank that follows every word on a report line.
    while (!word.empty() && kContinuationLeft + propTextWidth(fonts, word) + 3 > kReportRight)
        word.pop_back();
    return word;
}

}  // namespace

void pushHistoryEntry(MessageLists& lists, const std::string& text,
                      const std::vector<std::string>& paths) {
    auto& h = lists.messageHistory;
    // Entries 0..46 move to 1..47, overwriting the oldest; slot 0 is then free for the new text.
    std::move_backward(h.begin(), h.end() - 1, h.end());
    h[0] = text;
    auto& p = lists.historyPaths;
    std::move_backward(p.begin(), p.end() - 1, p.end());
    p[0] = paths;
}

void drawMessageLogPanel(const Canvas& cv, const Fonts& fonts, const MessageLists& lists,
                         int32_t& messageLogAnim) {
    if (messageLogAnim < 0) return;
    int32_t top = kPanelTop;
    if (messageLogAnim < kOpenFrames) {
        // The factor grows by 2048 a frame and reaches 32 * 2048 = 65536 at kOpenFrames.
        top = lerpFixed(kPanelBottom, kPanelTop, messageLogAnim * 2048);
        ++messageLogAnim;
    }
    // Keeps the top edge inside the panel's rows whatever the interpolation returns.
    top = std::clamp(top, kPanelBottom, kPanelTop);
    const SurfaceView s = screenView(cv.frame);
    const auto& blend = cv.colors.blendTable;
    for (int32_t y = kPanelBottom; y <= top; ++y) {
        s.at(kPanelLeft, y) = kPanelInk;
        s.at(kPanelRight, y) = kPanelInk;
        // Rows 139, 147, ..., one above each entry row 140 + 8i, blend through table row 15
        // instead of 16.
        const size_t over = (y - 3) % 8 == 0 ? 15 : 16;
        for (int32_t x = kPanelLeft + 1; x < kPanelRight; ++x) {
            uint8_t& p = s.at(x, y);
            p = blend[over * 256 + p];
        }
    }
    for (int32_t x = kPanelLeft; x < kPanelRight; ++x) {
        s.at(x, kPanelBottom) = kPanelInk;
        s.at(x, top) = kPanelInk;
    }
    // Entries are drawn only once the panel is fully open, never while it slides.
    if (messageLogAnim < kOpenFrames) return;
    const TextWidth width = [&](const std::string& t) { return smallPropTextWidth(fonts, t); };
    for (int32_t i = 0; i < kHistoryEntries; ++i) {
        const std::string entry = fitMessage(lists.messageHistory[size_t(i)],
                                             lists.historyPaths[size_t(i)], kEntryRoom, width);
        drawSmallPropText(cv, fonts, entry, kEntryRight - smallPropTextWidth(fonts, entry),
                          140 + 8 * i, kPanelInk);
    }
}

std::string checkEntryCaption(const Languages& langs, uint8_t kind, int32_t objectNumber) {
    const int32_t which = kind & 3;
    const std::string object = which == 3 ? getMessage(kMsgFirstReportCaption + 3, langs)
                                          : getMessage(kMsgFirstReportCaption + which, langs,
                                                       std::to_string(objectNumber));
    return getMessage((kind & 4) != 0 ? kMsgCheckError : kMsgCheckWarning, langs) + " - " + object;
}

void addCheckReportEntry(MessageLists& lists, const Fonts& fonts, const Languages& langs,
                         int32_t objectNumber, uint8_t kind, uint8_t checkCode,
                         const std::string& text) {
    const int32_t n = lists.problemCount;
    // A count outside the slots of problemList drops the finding unrecorded.
    if (n < 0 || n >= kProblemListCapacity) return;
    const std::string caption = checkEntryCaption(langs, kind, objectNumber);
    // The first line starts after the number, the caption and a 34-pixel gap; the sum is kept in
    // 64 bits.
    int64_t x = int64_t(propTextWidth(fonts, std::to_string(n + 1) + ".")) +
                propTextWidth(fonts, caption) + 34;

    // The words up to the first empty one (two blanks in a row, or the end of the text).
    std::vector<std::string> words;
    for (size_t from = 0; from < text.size();) {
        const size_t blank = std::min(text.find(' ', from), text.size());
        // An empty word (a leading blank or two blanks in a row) ends the text: "a  b" yields only
        // "a".
        if (blank == from) break;
        words.push_back(text.substr(from, blank - from));
        from = blank + 1;
    }

    MessageListEntry& entry = lists.problemList[size_t(n)];
    entry.lines.clear();
    std::string line;
    for (size_t w = 0; w < words.size();) {
        const std::string& word = words[w];
        const int64_t width = propTextWidth(fonts, word) + 3;
        if (x + width > kReportRight) {
            if (kContinuationLeft + width > kReportRight) {
                // No line holds the word: it gets a line of its own, cut to fit, and the next
                // word starts the line after it.
                if (!line.empty() || x > kContinuationLeft) entry.lines.push_back(line);
                line = cutToFit(fonts, word) + " ";
                // Marks the line as full, so the next word always wraps onto a new line.
                x = kReportRight;
                ++w;
                continue;
            }
            // w is not advanced: the same word is tried again at column 16.
            entry.lines.push_back(line);
            line.clear();
            x = kContinuationLeft;
            continue;
        }
        x += width;
        line += word;
        line += ' ';
        ++w;
    }
    entry.lines.push_back(line);
    entry.kind = kind;
    entry.checkCode = checkCode;
    entry.objectNumber = objectNumber;
    // Raised last, so every entry below problemCount has its lines, kind and numbers set.
    lists.problemCount = n + 1;
}

}  // namespace korvel
