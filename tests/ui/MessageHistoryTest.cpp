/*
 * Checks three parts of the message display. pushHistoryEntry keeps a bounded, newest-first
 * history. drawMessageLogPanel opens the history panel a step per frame and draws its entries
 * fitted to the panel. addCheckReportEntry breaks a check finding into lines that fit the report
 * page behind a caption from checkEntryCaption. The panel tests fill the screen with 1 and look
 * only for colour 20, so any ink drawn stands out from the fill. The report tests set problemCount
 * to 0 before each call, so the new entry is always read from the first slot.
 */
#include "ui/MessageHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorCanvas.h"
#include "app/MessageLog.h"
#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "editor/StatusMessage.h"
#include "support/CommandRig.h"
#include "ui/Text.h"

namespace korvel {
namespace {

TEST(MessageHistory, KeepsTheLast48TextsNewestFirst) {
    auto lists = std::make_unique<MessageLists>();
    // Fifty pushes: index 0 holds "status 50" and index 47 "status 3", so 48 entries are kept and
    // the first two are gone.
    for (int i = 1; i <= 50; ++i) pushHistoryEntry(*lists, "status " + std::to_string(i));
    EXPECT_EQ(lists->messageHistory[0], "status 50");
    EXPECT_EQ(lists->messageHistory[47], "status 3");
    // No merging: the new copy goes to 0 and the old one moves to 1.
    pushHistoryEntry(*lists, "status 50");
    EXPECT_EQ(lists->messageHistory[1], "status 50") << "duplicates are the caller's matter";
}

TEST(MessageHistory, ThePanelOpensOver32FramesThenListsTheEntries) {
    test::CommandRig r;
    pushHistoryEntry(*r.ed, "WWWWWW");
    const SurfaceView s = screenView(r.ed->frameBuffer);
    // Counts colour-20 pixels in the box x 700 to 783, rows 140 to 147, where a short entry ends
    // at the right of the open panel.
    const auto entryInk = [&] {
        int32_t n = 0;
        for (int32_t y = 140; y <= 147; ++y)
            for (int32_t x = 700; x <= 783; ++x) n += s.at(x, y) == 20;
        return n;
    };
    // Keeps the last colour-20 row found going up column 500, that is the highest row the panel
    // reaches; -1 if it is not there.
    const auto topRow = [&] {
        int32_t top = -1;
        for (int32_t y = 136; y <= 530; ++y)
            if (s.at(500, y) == 20) top = y;
        return top;
    };
    struct Case {
        int32_t anim, animAfter;
        bool entries;
    } const cases[] = {{0, 1, false}, {30, 31, false}, {31, 32, true}, {32, 32, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anim);
        std::fill(r.ed->frameBuffer.screen.begin(), r.ed->frameBuffer.screen.end(), 1);
        r.ed->app.messageLogAnim = c.anim;
        drawMessageLogPanel(*r.ed);
        EXPECT_EQ(r.ed->app.messageLogAnim, c.animAfter);
        EXPECT_EQ(entryInk() > 0, c.entries);
        EXPECT_EQ(s.at(400, 136), 20);
        // The height follows the counter before the step: anim*2048 grows to 65536 at frame 32,
        // and from 32 on the top is at row 530. Row 136 at x 400 is inked on every open frame, and
        // nothing lands at x 399 or x 793.
        EXPECT_EQ(topRow(), c.anim < 32 ? lerpFixed(136, 530, c.anim * 2048) : 530);
        EXPECT_EQ(s.at(399, 200), 1);
        EXPECT_EQ(s.at(793, 200), 1);
    }
    // A negative counter means closed: not even the bottom edge is drawn.
    r.ed->app.messageLogAnim = -1;
    std::fill(r.ed->frameBuffer.screen.begin(), r.ed->frameBuffer.screen.end(), 1);
    drawMessageLogPanel(*r.ed);
    EXPECT_EQ(s.at(400, 136), 1) << "closed";
}

// An entry too wide for the panel is fitted as the status line fits it: its beginning and the
// name of the file its path names show, inside the panel's border.
TEST(MessageHistory, AnEntryTooWideForThePanelKeepsItsBeginningAndItsFileName) {
    test::CommandRig r;
    Editor& ed = *r.ed;
    // A folder of 120 characters makes the entry far wider than the panel.
    const std::string path = "/home/mapper/" + std::string(120, 'f') + "/maps/E1L1.MAP";
    showStatusMessage(ed.app, ed.langs, {kMsgSaveFailedBecause, {path, "no such folder"}});
    runFrame(ed);
    // After one frame the newest history entry must equal the status line's text, so the panel
    // draws the same string.
    ASSERT_EQ(ed.messages.messageHistory[0], ed.app.statusText);

    FrameBuffer& fb = ed.frameBuffer;
    std::fill(fb.screen.begin(), fb.screen.end(), 1);
    ed.app.messageLogAnim = 32;
    drawMessageLogPanel(ed);
    // The reference picture: the fitted string right-aligned to end at x 784 on row 140, on a
    // buffer filled with 0. Only colour 20 is compared, so the two different fills do not matter.
    FrameBuffer want;
    std::fill(want.screen.begin(), want.screen.end(), 0);
    const std::string shown = "Could not save the map as .../maps/E1L1.MAP: no such folder";
    drawSmallPropText(Canvas{want, ed.colorTables, false}, ed.fonts, shown,
                      784 - smallPropTextWidth(ed.fonts, shown), 140, 20);
    const SurfaceView s = screenView(fb), w = screenView(want);
    int32_t ink = 0, astray = 0;
    for (int32_t y = 140; y < 147; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            if (x == 400 || x == 792) continue;  // the border
            ink += w.at(x, y) == 20;
            // astray counts pixels inked in one picture and not in the other. ink > 0 makes sure
            // the reference holds some text to compare.
            astray += (s.at(x, y) == 20) != (w.at(x, y) == 20);
        }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(astray, 0);
}

TEST(MessageHistory, ReportTextsAreBrokenIntoLinesThatFitThePage) {
    test::CommandRig r;
    const Fonts& f = r.ed->fonts;
    auto lists = std::make_unique<MessageLists>();
    const std::string huge(200, 'W');
    std::string longText;
    // Sixty short words, "word0 " to "word59 ", make a long text.
    for (int i = 0; i < 60; ++i) longText += "word" + std::to_string(i) + " ";
    // Lines keep a blank after each word. A double blank ends the text, so "three" is lost. An
    // empty text still gives one empty line.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;  // empty: only the fit is checked
    } const cases[] = {
        {"one word", "single", {"single "}},
        {"empty", "", {""}},
        {"a double blank ends the text", "one two  three", {"one two "}},
        {"a long text", longText, {}},
        {"a word wider than any line", "a " + huge + " b", {}},
        {"a first word wider than any line", huge, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lists->problemCount = 0;
        // The arguments are object number 12, kind 1 and check code 7, as the three checks below
        // read them back.
        addCheckReportEntry(*lists, f, r.ed->langs, 12, 1, 7, c.text);
        ASSERT_EQ(lists->problemCount, 1);
        const MessageListEntry& e = lists->problemList[0];
        EXPECT_EQ(e.kind, 1);
        EXPECT_EQ(e.checkCode, 7);
        EXPECT_EQ(e.objectNumber, 12);
        if (!c.lines.empty()) EXPECT_EQ(e.lines, c.lines);
        // The first line starts after the entry's number, its caption and 34 more pixels; every
        // later line starts at 16.
        const int32_t first =
            propTextWidth(f, "1.") + propTextWidth(f, checkEntryCaption(r.ed->langs, 1, 12)) + 34;
        for (size_t i = 0; i < e.lines.size(); ++i) {
            int64_t x = i == 0 ? first : 16;
            std::string word;
            for (const char ch : e.lines[i]) {
                if (ch != ' ') {
                    word += ch;
                    continue;
                }
                // Each word costs its width plus 3 pixels for its blank, and the total must stay
                // at or below x 777.
                x += propTextWidth(f, word) + 3;
                word.clear();
            }
            EXPECT_TRUE(word.empty()) << "each line ends with a blank";
            EXPECT_LE(x, 777) << i;
        }
    }
    // The huge word: on a line of its own, cut, between the lines of its neighbours.
    lists->problemCount = 0;
    addCheckReportEntry(*lists, f, r.ed->langs, 0, 0, 0, "a " + huge + " b");
    const auto& lines = lists->problemList[0].lines;
    // The huge word gets a line of its own between "a " and "b ". It is cut so that it also passes
    // the 777 check above.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a ");
    EXPECT_EQ(lines[1].substr(0, 10), "WWWWWWWWWW");
    EXPECT_EQ(lines[2], "b ");
    lists->problemCount = 0;
    addCheckReportEntry(*lists, f, r.ed->langs, 0, 0, 0, huge);
    // A text that is only the huge word gives two lines: the empty first line, then the cut word.
    EXPECT_EQ(lists->problemList[0].lines.size(), 2u);
    EXPECT_EQ(lists->problemList[0].lines[0], "") << "the first line stays empty";
}

TEST(MessageHistory, ReportCaptionsSayWhetherTheFindingIsAnErrorOrAWarning) {
    test::CommandRig r;
    const Languages& langs = r.ed->langs;
    // The first argument chooses the label and the kind of object, and the second is the number
    // shown. Kind 7 shows no number.
    EXPECT_EQ(checkEntryCaption(langs, 4, 2), "Error - Sector 2:");
    EXPECT_EQ(checkEntryCaption(langs, 1, 7), "Warning - Wall 7:");
    EXPECT_EQ(checkEntryCaption(langs, 2, 9), "Warning - Sprite 9:");
    EXPECT_EQ(checkEntryCaption(langs, 7, 0), "Error - Map:");
}

TEST(MessageHistory, AFullReportListTakesNoMore) {
    test::CommandRig r;
    auto lists = std::make_unique<MessageLists>();
    // At capacity the entry is refused: the count stays, and the last slot's lines stay empty, so
    // nothing was written over it.
    lists->problemCount = kProblemListCapacity;
    addCheckReportEntry(*lists, r.ed->fonts, r.ed->langs, 1, 3, 2, "more");
    EXPECT_EQ(lists->problemCount, kProblemListCapacity);
    EXPECT_TRUE(lists->problemList[size_t(kProblemListCapacity - 1)].lines.empty());
}

}  // namespace
}  // namespace korvel
