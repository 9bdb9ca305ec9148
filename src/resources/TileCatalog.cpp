/*
 * Fills a TileCatalog from text files: category bits for tiles from TILESETS.DAT, and tile and
 * sound names from names.h and sounds.h. Each file is found case-insensitively in its folder, read
 * whole, and handed to a parser that takes plain text, so the parsers can run on any string.
 * parseTileSets keeps one current category bit, set by the last header word, and ORs it into every
 * tile that a later number or range names. parseDefines reads "#define" lines into a NameTable,
 * where a later line for the same number overwrites the earlier name.
 */
#include "resources/TileCatalog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/FileSystem.h"
#include "base/PathNames.h"
#include "base/TextFile.h"
#include "base/TextLines.h"
#include "base/ValueConv.h"
#include "resources/GroupFile.h"

namespace korvel {

namespace {

struct HeaderWord {
    std::string_view word;
    uint8_t bit;
};

// Each header word sets the category bit that the numbers and ranges after it receive.
constexpr HeaderWord kHeaderWords[] = {
    {"EFFECTORS", TileCategory::Effectors}, {"ACTORS", TileCategory::Actors},
    {"PICKUPS", TileCategory::Pickups},     {"SWITCHES", TileCategory::Switches},
    {"DOORTILES", TileCategory::DoorTiles}, {"MULTISWITCHES", TileCategory::MultiSwitches},
    {"MISC", TileCategory::Misc},
};

// A tile number written as decimal digits, blanks around it allowed; nothing for any other
// text, including numbers beyond the tiles.
std::optional<int32_t> tileNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // Only digits may remain once the blanks are trimmed, so signs, decimal points and inner
    // blanks are all rejected.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t value = 0;
    // The value is parsed into 64 bits, so a long digit string makes from_chars report an error
    // instead of wrapping.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value >= kTileCount)
        return std::nullopt;
    return int32_t(value);
}

// The header's number field as a 16-bit integer (ties to even), when it is one.
std::optional<int32_t> defineNumber(std::string_view field) {
    const auto value = parseNumber(std::string(field));
    if (!value) return std::nullopt;
    // Rounding happens before the range check, so "32767.4" gives 32767 but "32767.5" becomes
    // 32768 and is rejected; ties go to even, so "2.5" gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(*value);
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return int32_t(rounded);
}

}  // namespace

void parseTileSets(std::string_view text, std::vector<uint8_t>& categories) {
    // Numbers that come before the first header word OR in a zero bit, so they change nothing.
    uint8_t bit = 0;
    for (const auto raw : splitAtCr(text)) {
        const std::string_view line = dropLeadingLf(raw);
        // A single number is tried first, so a line holding only a number never reaches the
        // header-word check.
        if (const auto n = tileNumber(line)) {
            // The bound is the caller's vector, which may be shorter than the full tile count.
            if (size_t(*n) < categories.size()) categories[size_t(*n)] |= bit;
            continue;
        }
        // For "10-20" the range start is the text before the first dash and the end is the text up
        // to any second dash, so "10-20-30" marks tiles 10..20. A start greater than the end marks
        // nothing.
        const size_t dash = line.find('-');
        if (dash != std::string_view::npos) {
            const std::string_view rest = line.substr(dash + 1);
            const auto a = tileNumber(line.substr(0, dash));
            const auto b = tileNumber(rest.substr(0, rest.find('-')));
            if (a && b)
                for (int32_t t = *a; t <= *b && size_t(t) < categories.size(); ++t)
                    categories[size_t(t)] |= bit;
            // A line with a dash never becomes a header word, even when its numbers do not parse.
            continue;
        }
        // A line that matches no header word, such as a blank line, leaves the current bit
        // unchanged.
        for (const auto& header : kHeaderWords)
            if (sameNameNoCase(line, header.word)) bit = header.bit;
    }
}

void loadTileSets(TileCatalog& catalog, FileSystem& fs, const std::string& dataFolder) {
    // The categories are cleared first, so bits from an earlier load do not survive the reload.
    std::fill(catalog.tileCategories.begin(), catalog.tileCategories.end(), uint8_t(0));
    parseTileSets(fsoReadFile(fs, findNoCase(fs, dataFolder, "TILESETS.DAT")),
                  catalog.tileCategories);
}

int32_t parseDefines(std::string_view text, NameTable& names) {
    int32_t read = 0;
    // names.h and sounds.h come from the user: written on Linux, their lines end in LF alone.
    for (const std::string_view line : splitAtLineEnds(text)) {
        // The prefix check is exact and case-sensitive: a tab or a second space after "#define"
        // makes the line skipped.
        if (line.substr(0, 8) != "#define ") continue;
        std::string_view name, number;
        // A line with fewer than three blank-separated fields is skipped.
        if (!blankField(line, 2, name) || !blankField(line, 3, number)) continue;
        const auto n = defineNumber(number);
        // Negative numbers, numbers that are not integers and numbers past the end of the table
        // give no name.
        if (!n || *n < 0 || size_t(*n) >= names.size()) continue;
        names.set(size_t(*n), name);
        ++read;
    }
    return read;
}

namespace {

DefinesFileRead readDefinesFile(FileSystem& fs, const std::string& folder, const char* name,
                                NameTable& names) {
    const std::string path = findNoCase(fs, folder, name);
    DefinesFileRead r;
    // When the lookup gives no file name, the report falls back to the name that was asked for.
    r.fileName = getPathFileName(path);
    if (r.fileName.empty()) r.fileName = name;
    r.found = fs.fileExists(path);
    // A file that is absent leaves namesRead at 0 and the table unchanged.
    if (r.found) r.namesRead = parseDefines(fsoReadFile(fs, path), names);
    return r;
}

}  // namespace

NamesAndSoundsRead loadNamesAndSounds(TileCatalog& catalog, FileSystem& fs,
                                      const std::string& programFolder) {
    NamesAndSoundsRead r;
    r.names = readDefinesFile(fs, programFolder, "names.h", catalog.tileNames);
    r.sounds = readDefinesFile(fs, programFolder, "sounds.h", catalog.soundNames);
    return r;
}

}  // namespace korvel
