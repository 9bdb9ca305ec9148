/*
 * Turns the argument list into one command-line text. Each non-empty argument is checked for being
 * a path, relative paths are joined to currentFolder, and arguments holding a blank or tab are
 * quoted. The joined text goes through utf8ToPathText only once, at the end. asksForUsage and
 * usageText stand apart and only serve a help request.
 */
#include "platform/CommandLine.h"

#include "base/Cp1251.h"

namespace korvel {

namespace {

bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        // Only the text is folded to lower case, so the suffix must be given in lower case:
        // "E1.MAP" matches ".map".
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
        if (c != suffix[i]) return false;
    }
    return true;
}

std::string absolutePath(std::string arg, const std::string& currentFolder) {
    while (arg.size() > 2 && arg[0] == '.' && arg[1] == '/') arg.erase(0, 2);
    if (currentFolder.empty()) return arg;
    if (currentFolder.back() == '/') return currentFolder + arg;
    return currentFolder + '/' + arg;
}

}  // namespace

std::string buildCommandLine(const std::vector<std::string>& args, const std::string& currentFolder,
                             const std::function<bool(const std::string&)>& pathExists) {
    std::string line;
    for (std::string arg : args) {
        if (arg.empty()) continue;
        const bool isPath =
            endsWithNoCase(arg, ".map") || endsWithNoCase(arg, ".grp") || pathExists(arg);
        // Arguments starting with '/' are kept; "maps/e1.map" with currentFolder "/home/u" becomes
        // "/home/u/maps/e1.map".
        if (isPath && arg[0] != '/') arg = absolutePath(arg, currentFolder);
        // Quoting comes after the path was made absolute, so a blank in currentFolder is quoted
        // too.
        if (arg.find_first_of(" \t") != std::string::npos) arg = '"' + arg + '"';
        if (!line.empty()) line += ' ';
        line += arg;
    }
    return utf8ToPathText(line);
}

bool asksForUsage(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") return true;
    return false;
}

std::string usageText() {
    return "usage: korvel [-sbs] [MAP.map | GAME.grp]\n"
           "\n"
           "  MAP.map   the map to open\n"
           "  GAME.grp  the game archive the tiles come from (then open a map with Ctrl+O)\n"
           "  -sbs      wait for Space after each line of the start-up log\n"
           "\n"
           "One path only: an archive and a map cannot be named together. Without an\n"
           "archive the tiles come from DUKE3D.GRP, or TILESnnn.ART with PALETTE.DAT,\n"
           "beside the program.\n";
}

}  // namespace korvel
