/*
 * Checks fitMessage, which fits a message into a pixel width using the width function it is given.
 * It keeps the beginning of the message and first replaces the leading folders of the listed paths
 * with dots. When that is not enough, it cuts the end behind dots, and it returns an empty string
 * when even the dots do not fit. Checks pathArguments as well, which picks out the arguments that
 * look like paths.
 */
#include "ui/MessageFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Text.h"

namespace korvel {
namespace {

// Rooms below are in characters of the 7x11 font, 8 pixels each.
int32_t chars(int32_t n) {
    // Eight pixels per character, less one: chars(9) = 71, exactly the width the "fits exactly"
    // case needs for the nine characters of "Map saved".
    return 8 * n - 1;
}

TEST(MessageFit, BeginningStaysAndPathsGiveUpTheirFoldersFirst) {
    const std::string winPath = "C:\\games\\duke\\maps\\E1L1.MAP";
    const std::string unixPath = "/home/mapper/maps/E1L1.MAP";
    const std::string said = "Could not save the map as ";
    // Each case lists the paths that may lose folders, the room in characters (turned into pixels
    // by chars) and the exact text expected; an empty expected text means not even the three dots
    // fit, as in the last case where 15 pixels are too few.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> paths;
        int32_t room;  // characters
        std::string shown;
    } const cases[] = {
        {"fits exactly", "Map saved", {}, 9, "Map saved"},
        {"no path: the end goes",
         "Not autosaved: another program changed AUTO0000.MAP, and no other autosave number is "
         "left",
         {},
         60,
         "Not autosaved: another program changed AUTO0000.MAP, and ..."},
        {"a path fits whole", said + winPath, {winPath}, 53, said + winPath},
        {"as many folders as fit stay",
         said + winPath + ": no such folder",
         {winPath},
         64,
         said + "...\\duke\\maps\\E1L1.MAP: no such folder"},
        {"one folder fewer",
         said + winPath + ": no such folder",
         {winPath},
         63,
         said + "...\\maps\\E1L1.MAP: no such folder"},
        {"down to the name, then the end goes",
         said + unixPath + ": the disk is full",
         {unixPath},
         41,
         said + ".../E1L1.MAP..."},
        {"a folder keeps its last name",
         "No copy kept in /var/lib/trash/bin/",
         {"/var/lib/trash/bin/"},
         25,
         "No copy kept in .../bin/"},
        {"the longer path first",
         "Kept /a/b/c/d/new.map, not /xyz/old.map",
         {"/xyz/old.map", "/a/b/c/d/new.map"},
         36,
         "Kept .../d/new.map, not /xyz/old.map"},
        {"then both",
         "Kept /a/b/c/d/new.map, not /xyz/old.map",
         {"/xyz/old.map", "/a/b/c/d/new.map"},
         33,
         "Kept .../new.map, not .../old.map"},
        {"dots longer than the folder they stand for",
         "Saved C:\\E1L1.MAP now",
         {"C:\\E1L1.MAP"},
         20,
         "Saved C:\\E1L1.MAP..."},
        {"a path the text does not hold",
         "Saved as E1L1.MAP at last",
         {"/maps/E1L1.MAP"},
         20,
         "Saved as E1L1.MAP..."},
        {"no room for the dots", "Map saved", {}, 2, ""},
    };
    // Worked example: "Could not save the map as " plus the Windows path plus ": no such folder"
    // is 26 + 27 + 16 = 69 characters. Swapping "C:\games" (8) for "..." (3) gives 64, and room 63
    // drops "\duke" too, for 59. With two paths the longer one shrinks first. A path kept whole
    // because "..." is longer than its folder ("C:") forces the end to be cut instead.
    for (const Case& c : cases)
        EXPECT_EQ(fitMessage(c.text, c.paths, chars(c.room), monoTextWidth), c.shown) << c.what;
}

// The fit is measured in the line's font, not in characters: with wide W's fewer of them fit.
TEST(MessageFit, MeasuresInTheFontItIsGiven) {
    // W costs 10 pixels and every other character 4, less one overall, so the fit cannot be
    // counted in characters.
    const TextWidth width = [](const std::string& t) {
        int32_t w = -1;
        for (const char ch : t) w += ch == 'W' ? 10 : 4;
        return w;
    };
    const std::string path = "/WWW/WWW/name";
    EXPECT_EQ(fitMessage("Lost " + path, {path}, width("Lost .../WWW/name"), width),
              "Lost .../WWW/name");
    // Four pixels less, one narrow letter, and the WWW folder must go too. Below, the room is -1 +
    // 10*4 = 39: "iiiiii..." measures 35, and one W more would make 45.
    EXPECT_EQ(fitMessage("Lost " + path, {path}, width("Lost .../WWW/nam"), width),
              "Lost .../name");
    // Ten narrow letters' room holds six of them and the dots, but not a wide one more.
    EXPECT_EQ(fitMessage("iiiiiiWWWWWW", {}, width("iiiiiiiiii"), width), "iiiiii...");
}

TEST(MessageFit, ArgumentsWithASeparatorArePaths) {
    // Only arguments holding a slash or backslash are kept, in their order; a number, a bare file
    // name and the empty string are dropped.
    EXPECT_EQ(pathArguments({"12", "C:\\maps\\a.map", "AUTO0000.MAP", "/tmp/", ""}),
              (std::vector<std::string>{"C:\\maps\\a.map", "/tmp/"}));
}

}  // namespace
}  // namespace korvel
