/*
 * Maps the 106 configuration keys to where their values live, and converts between those values
 * and the file's text. The first 66 keys come from a table of member pointers into Settings, plus
 * two rows that stand for the colours' guiColor and the languages' index. The remaining keys are
 * colour settings, placed in the sorted order of their names. parseConfigText turns text into
 * optional values and an optional recent list, applyConfigText stores them and drops recent paths
 * whose files are gone, and formatConfigText writes every key in index order. Key index i
 * therefore means the same line when reading and when writing.
 */
#include "editor/ConfigFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "base/FileSystem.h"
#include "base/TextFile.h"
#include "ui/ColorSettings.h"
#include "ui/Languages.h"
#include "views/Settings.h"

namespace korvel {

namespace {

// Where a general key's value lives: a byte or 32-bit member of Settings, or one of the two
// settings kept with the colours and the languages.
enum class Home : uint8_t { Byte, Word, GuiColor, Language };

// For a Byte row only byteField is set, and for a Word row only wordField. GuiColor and Language
// rows have both null and are handled by name in configValue and setConfigValue.
struct GeneralKey {
    const char* key;
    Home home;
    uint8_t Settings::*byteField;
    int32_t Settings::*wordField;
};

// b and w build the Byte and Word rows, so each table line names its member only once.
constexpr GeneralKey b(const char* key, uint8_t Settings::*field) {
    return {key, Home::Byte, field, nullptr};
}
constexpr GeneralKey w(const char* key, int32_t Settings::*field) {
    return {key, Home::Word, nullptr, field};
}

// Alphabetical, except that each "_1" key follows its row's "_y" key.
constexpr GeneralKey kGeneralKeys[kGeneralConfigKeys] = {
    b("2colorbl", &Settings::twoColorBlend),
    w("affgmode", &Settings::affineGridMode),
    w("affgrx_x", &Settings::affineGridXx),
    w("affgrx_y", &Settings::affineGridXy),
    w("affgrx_1", &Settings::affineGridX1),
    w("affgry_x", &Settings::affineGridYx),
    w("affgry_y", &Settings::affineGridYy),
    w("affgry_1", &Settings::affineGridY1),
    b("alterfps", &Settings::alternateFps),
    b("alterpal", &Settings::alternatePalette),
    b("autogrid", &Settings::autoGrid),
    w("autosdel", &Settings::autosaveDelay),
    b("autostmv", &Settings::autoTextureMove),
    b("awallsqr", &Settings::autoWallSquare),
    b("buttonhl", &Settings::buttonHighlight),
    b("ceilview", &Settings::ceilingView),
    b("conststl", &Settings::constantSpriteSize),
    w("drawsvlm", &Settings::spriteZoomLimit),
    w("drwtaglm", &Settings::tagDrawLimit),
    b("efonexit", &Settings::exitEffect),
    b("ensounds", &Settings::enableSounds),
    w("frmdelay", &Settings::frameDelay),
    b("fullscrn", &Settings::fullScreen),
    w("gridspac", &Settings::gridSpacing),
    {"guicolor", Home::GuiColor, nullptr, nullptr},
    b("kbswmode", &Settings::layoutSwitchKeys),
    {"language", Home::Language, nullptr, nullptr},
    b("limitcpu", &Settings::limitCpu),
    b("ltoninit", &Settings::loadTilesOnInit),
    w("maxautos", &Settings::maxAutosaves),
    b("mpinterp", &Settings::pointerInterpolation),
    b("mpshadow", &Settings::pointerShadow),
    b("recentno", &Settings::recentNamesOnly),
    b("refreshr", &Settings::refreshRate),
    w("repdelay", &Settings::repeatDelay),
    w("repstart", &Settings::repeatStart),
    b("rlupdate", &Settings::realtimeUpdate),
    b("rselmode", &Settings::regionSelectMode),
    b("sectfull", &Settings::sectorsFull),
    b("sectorhl", &Settings::sectorHighlight),
    b("show_fps", &Settings::showFps),
    b("showgrid", &Settings::showGrid),
    b("showspri", &Settings::showSprites),
    b("showtime", &Settings::showTime),
    b("showtips", &Settings::showTips),
    b("showvert", &Settings::showVertices),
    b("showwall", &Settings::showWalls),
    b("shsparks", &Settings::showSparks),
    b("smallimg", &Settings::smallImages),
    b("smoothln", &Settings::smoothLines),
    b("snaptogr", &Settings::snapToGrid),
    b("sparkmod", &Settings::sparkMode),
    b("sprifull", &Settings::spritesFull),
    b("sprinumb", &Settings::spriteNumbers),
    b("sprioffs", &Settings::spriteOffsets),
    b("spriorie", &Settings::spriteOrientation),
    b("spritags", &Settings::spriteTags),
    w("texgamma", &Settings::textureGamma),
    b("trnsgrid", &Settings::transparentGrid),
    w("vsnapdst", &Settings::vertexSnapDistance),
    b("wallvect", &Settings::wallVectors),
    b("wlsttags", &Settings::wallTags),
    w("zrangell", &Settings::zRangeLow),
    b("zrangemd", &Settings::zRangeMode),
    w("zrangeof", &Settings::zRangeOffset),
    w("zrangeul", &Settings::zRangeHigh),
};

// The colour keys fill every index after the general ones, and the static_assert ties their count
// to the number of colour settings.
constexpr int32_t kColourKeys = kConfigKeyCount - kGeneralConfigKeys;
static_assert(kColourKeys == kColorSettingCount);

// The colour settings in the order of the file: sorted by key.
const std::array<int32_t, kColourKeys>& colourKeyOrder() {
    // Built once on first use by sorting setting numbers by strcmp of their keys. The result maps
    // a position among the colour keys to a setting number: if setting 0's key sorts third,
    // order[2] is 0.
    static const std::array<int32_t, kColourKeys> order = [] {
        std::array<int32_t, kColourKeys> o{};
        for (int32_t i = 0; i < kColourKeys; ++i) o[size_t(i)] = i;
        std::sort(o.begin(), o.end(), [](int32_t a, int32_t c) {
            return std::strcmp(kColorSettingKeys[size_t(a)], kColorSettingKeys[size_t(c)]) < 0;
        });
        return o;
    }();
    return order;
}

// Colour settings of a first start, by setting number.
constexpr std::array<uint8_t, kColorSettingCount> kDefaultColours = {
    26, 182, 184, 101, 21, 4, 160, 9,   126, 138, 90, 42, 18, 66, 103, 69, 153, 178, 57, 213,
    3,  6,   1,   82,  8,  0, 5,   188, 38,  182, 74, 82, 69, 0,  76,  83, 73,  74,  71, 0};

// -1 when the eight characters are no key.
int32_t keyIndex(std::string_view key) {
    // Built on first use from configKey, so it holds the general keys followed by the sorted
    // colour keys. Each lookup is a linear scan, done once per line of a parsed file.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        for (int32_t i = 0; i < kConfigKeyCount; ++i) k.push_back(configKey(i));
        return k;
    }();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return int32_t(i);
    return -1;
}

// A signed decimal integer that fits 32 bits, blanks around it allowed.
std::optional<int32_t> decimalValue(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // A sign is allowed only before the digits, after the surrounding blanks are trimmed.
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // An empty rest rejects a lone sign. The 11-digit cap keeps the int64 accumulator far from
    // overflow; the range test below then rejects whatever does not fit 32 bits.
    if (s.empty() || s.size() > 11) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    // Negating before the range test lets -2147483648 through while +2147483648 is rejected.
    if (negative) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(v);
}

// Text is cut at CR, so a CR LF line end leaves its LF at the front of the next piece. Only one
// leading LF is removed.
std::string_view withoutLeadingLf(std::string_view piece) {
    if (!piece.empty() && piece.front() == '\n') piece.remove_prefix(1);
    return piece;
}

}  // namespace

std::string_view configKey(int32_t i) {
    // An out-of-range index gives an empty view; formatConfigText only asks for indices in range.
    if (i < 0 || i >= kConfigKeyCount) return {};
    if (i < kGeneralConfigKeys) return kGeneralKeys[i].key;
    return kColorSettingKeys[size_t(colourKeyOrder()[size_t(i - kGeneralConfigKeys)])];
}

bool configKeyIsByte(int32_t i) {
    if (i < 0 || i >= kConfigKeyCount) return false;
    // Every colour setting is a byte, and so is guiColor, whose setter also keeps only the low
    // byte.
    if (i >= kGeneralConfigKeys) return true;
    const Home h = kGeneralKeys[i].home;
    return h == Home::Byte || h == Home::GuiColor;
}

int32_t configValue(const ConfigTarget& t, int32_t i) {
    if (i < 0 || i >= kConfigKeyCount) return 0;
    if (i >= kGeneralConfigKeys)
        return getColorSetting(t.colors, colourKeyOrder()[size_t(i - kGeneralConfigKeys)]);
    const GeneralKey& k = kGeneralKeys[i];
    switch (k.home) {
        case Home::Byte:
            return t.settings.*k.byteField;
        case Home::Word:
            return t.settings.*k.wordField;
        case Home::GuiColor:
            return t.colors.guiColor;
        case Home::Language:
            return t.langs.languageIndex;
    }
    return 0;
}

void setConfigValue(const ConfigTarget& t, int32_t i, int32_t value) {
    if (i < 0 || i >= kConfigKeyCount) return;
    // Byte homes keep only the low 8 bits: 300 (0x12C) stores 44 and -1 stores 255. Word and
    // Language homes keep the whole value.
    const auto low = uint8_t(uint32_t(value) & 0xFF);
    if (i >= kGeneralConfigKeys) {
        setColorSetting(t.colors, colourKeyOrder()[size_t(i - kGeneralConfigKeys)], low);
        return;
    }
    const GeneralKey& k = kGeneralKeys[i];
    switch (k.home) {
        case Home::Byte:
            t.settings.*k.byteField = low;
            break;
        case Home::Word:
            t.settings.*k.wordField = value;
            break;
        case Home::GuiColor:
            t.colors.guiColor = low;
            break;
        case Home::Language:
            t.langs.languageIndex = value;
            break;
    }
}

ConfigText parseConfigText(std::string_view text) {
    ConfigText out;
    std::vector<std::string_view> pieces;
    // Text after the last CR becomes the final piece; in a written file that is "eof". A CR at the
    // very end produces no empty piece.
    for (size_t start = 0; start < text.size();) {
        const size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, cr - start));
        start = cr + 1;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = withoutLeadingLf(pieces[i]);
        // The recent block takes the pieces that follow it, and parsing then stops, so any key
        // lines after the block are ignored.
        if (piece == "recent:") {
            RecentFiles recent;
            for (size_t n = 0; n < recent.size() && i + 1 + n < pieces.size(); ++n) {
                const std::string_view path = withoutLeadingLf(pieces[i + 1 + n]);
                // A block cut short ends at the end mark: the slots after it stay empty.
                if (path == "eof" && i + 1 + n + 1 == pieces.size()) break;
                recent[n] = std::string(path);
            }
            out.recent = std::move(recent);
            break;
        }
        // A key line needs at least one character after its eight-character key.
        if (piece.size() <= 8) continue;
        const int32_t key = keyIndex(piece.substr(0, 8));
        if (key < 0) continue;
        // A later line for the same key overwrites the earlier value. A line whose value is
        // malformed leaves any earlier value in place.
        if (const auto value = decimalValue(piece.substr(8))) out.values[size_t(key)] = *value;
    }
    return out;
}

void applyConfigText(const ConfigText& config, const ConfigTarget& target, RecentFiles& recent,
                     FileSystem& fs) {
    // Keys the text does not name keep their current values.
    for (int32_t i = 0; i < kConfigKeyCount; ++i)
        if (config.values[size_t(i)]) setConfigValue(target, i, *config.values[size_t(i)]);
    if (!config.recent) return;
    recent = *config.recent;
    // A missing path is removed by shifting the later slots down one and clearing the last. n is
    // not advanced then, so the path that moved in is tested next. For example, [a, b(missing), c,
    // ""] becomes [a, c, "", ""], and the loop stops at the empty slot.
    for (size_t n = 0; n < recent.size() && !recent[n].empty();) {
        if (fs.fileExists(recent[n])) {
            ++n;
            continue;
        }
        std::move(recent.begin() + std::ptrdiff_t(n) + 1, recent.end(),
                  recent.begin() + std::ptrdiff_t(n));
        recent.back().clear();
    }
}

std::string formatConfigText(const ConfigTarget& target, const RecentFiles& recent) {
    std::string out;
    out.reserve(2048);
    for (int32_t i = 0; i < kConfigKeyCount; ++i) {
        // Key and value are written with no separator, since the parser takes the first eight
        // characters as the key.
        out += configKey(i);
        out += std::to_string(configValue(target, i));
        out += "\r\n";
    }
    out += "recent:\r\n";
    // Every slot is written, empty ones included, so the block always has one line per recent slot
    // before "eof".
    for (const std::string& path : recent) {
        out += path;
        out += "\r\n";
    }
    out += "eof";
    return out;
}

void applyBuiltInDefaults(const ConfigTarget& target) {
    // Value-initialising resets every general setting to its member default before the colours and
    // the two other settings are set.
    target.settings = Settings{};
    for (int32_t c = 0; c < kColorSettingCount; ++c)
        setColorSetting(target.colors, c, kDefaultColours[size_t(c)]);
    target.colors.guiColor = kDefaultGuiColor;
    target.langs.languageIndex = kDefaultLanguageIndex;
}

ConfigSource readConfigFile(const ConfigTarget& target, RecentFiles& recent, FileSystem& fs,
                            const std::string& dataFolder) {
    const std::string user = joinPath(dataFolder, kConfigFileName);
    ConfigSource source = ConfigSource::UserFile;
    std::string path = user;
    // default.cfg is read only when korvel.cfg is absent. With neither file, the target and the
    // recent list are left untouched and BuiltIn is returned.
    if (!fs.fileExists(user)) {
        path = joinPath(dataFolder, kDefaultConfigFileName);
        source = fs.fileExists(path) ? ConfigSource::DefaultFile : ConfigSource::BuiltIn;
    }
    if (source == ConfigSource::BuiltIn) return source;
    applyConfigText(parseConfigText(fsoReadFile(fs, path)), target, recent, fs);
    return source;
}

bool writeConfigFile(const ConfigTarget& target, const RecentFiles& recent, FileSystem& fs,
                     const std::string& dataFolder) {
    // The whole text is produced and written in one call, whose result is returned.
    return fsoRecordFile(fs, joinPath(dataFolder, kConfigFileName),
                         formatConfigText(target, recent));
}

}  // namespace korvel
