/*
 * Checks buildCommandLine, asksForUsage and usageText against tables of cases. Each argument list,
 * with a folder and an existence test, must yield one joined command line, and each argument list
 * must either ask for the usage text or not. The existence test is a lambda over a fixed set of
 * names, so these cases never touch the disk.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <set>

namespace korvel {
namespace {

TEST(CommandLine, JoinsQuotesAndMakesPathsAbsolute) {
    // Only these two names exist for the lambda. So "maps" and "notes" gain the folder even
    // without a map extension, while "word" and "x.mapx" stay exactly as typed.
    const std::set<std::string> existing = {"maps", "notes"};
    const auto exists = [&](const std::string& p) { return existing.count(p) > 0; };
    struct Case {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{}, ""},
        {{"-sbs", "E1L1.MAP"}, "-sbs /home/u/E1L1.MAP"},
        {{"my map.map"}, "\"/home/u/my map.map\""},
        {{"/abs/x.map"}, "/abs/x.map"},
        {{"/abs dir/x.map"}, "\"/abs dir/x.map\""},
        {{"./sub/duke3d.grp"}, "/home/u/sub/duke3d.grp"},
        {{"maps"}, "/home/u/maps"},    // an existing folder
        {{"notes"}, "/home/u/notes"},  // an existing file without a known extension
        {{"word"}, "word"},
        {{"a", "", "b"}, "a b"},
        {{"x.mapx"}, "x.mapx"},
    };
    // Every case runs against the folder /home/u. The expected "a b" for {"a", "", "b"} shows that
    // an empty argument is dropped rather than kept as an empty quoted word.
    for (const auto& c : cases) EXPECT_EQ(buildCommandLine(c.args, "/home/u", exists), c.line);
    // With the root as the folder the result has a single slash, "/a.map", so the join must not
    // put a second separator after "/".
    EXPECT_EQ(buildCommandLine({"a.map"}, "/", exists), "/a.map");
}

TEST(CommandLine, ArgumentsBecome8BitText) {
    // Nothing exists for this lambda, so only the .map extension makes the argument a path that
    // gets the folder.
    const auto none = [](const std::string&) { return false; };
    // "Карта.map" in UTF-8 becomes its Windows-1251 bytes; the folder is converted as well.
    EXPECT_EQ(
        buildCommandLine({"\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.map"}, "/home/\xD1\x8F", none),
        "/home/\xFF/\xCA\xE0\xF0\xF2\xE0.map");
}

TEST(CommandLine, HelpAsksForTheUsageInsteadOfAStart) {
    const struct {
        std::vector<std::string> args;
        bool usage;
    } cases[] = {
        {{}, false},
        {{"--help"}, true},
        {{"-h"}, true},
        {{"-sbs", "-h"}, true},
        {{"/maps/a.map"}, false},
        {{"-help"}, false},
        {{"-sbs"}, false},
    };
    // The argument count is streamed only to tell failing cases apart. Only the exact "--help" or
    // "-h", anywhere in the list, asks for the usage; "-help" and a bare switch do not.
    for (const auto& c : cases) EXPECT_EQ(asksForUsage(c.args), c.usage) << c.args.size();
    // It names what the command line takes: the switch and one map or one archive.
    const std::string usage = usageText();
    // Each of these words must appear somewhere in the usage text.
    for (const char* word : {"-sbs", ".map", ".grp", "Ctrl+O"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    // The loop walks the text from one newline to the next, so each line that ends in a newline
    // must fit in 80 columns; text after the last newline is outside the loop.
    size_t start = 0;
    for (size_t end = usage.find('\n'); end != std::string::npos;
         start = end + 1, end = usage.find('\n', start))
        EXPECT_LE(end - start, 80u) << "a line of a terminal: " << usage.substr(start, end - start);
}

}  // namespace
}  // namespace korvel
