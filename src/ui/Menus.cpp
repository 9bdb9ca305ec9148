/*
 * Reads a menu file into tables of items and separators, paints the open menu into the menu buffer
 * and finds the enabled item under the mouse. parseMenuText places each entry by counting a row
 * down from the top of its menu's box, whose size comes from the language's text positions through
 * menuBoxOf. paintMenu stores that box in MenuState, and menuItemAt reads it to turn item rows
 * into screen rows, so the menu must be painted before it is hit-tested. Recent-file items have
 * their path cut to fit the width of menu 1's box.
 */
#include "ui/Menus.h"

#include <algorithm>
#include <optional>

#include "base/Cp1251.h"
#include "base/PathNames.h"
#include "base/TextFile.h"
#include "ui/ColorSettings.h"
#include "ui/Languages.h"
#include "ui/Skin.h"
#include "ui/Text.h"

namespace korvel {

namespace {

// Menu n's corner is message 775 + 2(n - 1) and its size the next one: menu 1 uses 775 and 776,
// menu 3 uses 779 and 780.
constexpr int32_t kFirstBoxMessage = 775;  // 775 + 2(n - 1) corner, 776 + 2(n - 1) size
constexpr int32_t kItemStep = 12, kSeparatorStep = 7;
constexpr int32_t kPlainCaptionX = 6, kMarkedCaptionX = 22;
constexpr int32_t kMarkRow = 102;

// An optionally signed decimal number filling the whole word, within 32 bits.
std::optional<int32_t> parseDecimal(const std::string& word) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    // A sign with no digits, or an empty word, is not a number.
    if (i == word.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return std::nullopt;
        v = v * 10 + (word[i] - '0');
        // The limit is one past INT32_MAX so that "-2147483648" still parses. Stopping here also
        // keeps v from growing on long digit strings.
        if (v > int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    // This rejects "2147483648" without a sign.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return int32_t(v);
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

bool isRecentFile(int32_t code) {
    return code >= kFirstRecentCode && code <= kLastRecentCode;
}

// A row of the menu buffer from x over n pixels, cut to the buffer.
void menuRow(FrameBuffer& fb, int64_t x, int64_t y, int64_t n, uint8_t colour) {
    const SurfaceView menu = menuView(fb);
    if (y < 0 || y >= menu.height) return;
    for (int64_t c = std::max<int64_t>(x, 0); c < std::min<int64_t>(x + n, menu.width); ++c)
        menu.at(int32_t(c), int32_t(y)) = colour;
}

bool isSeparatorChar(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

MenuBox menuBoxOf(const Languages& langs, int32_t n) {
    // A language that gives no position yields (0, 0), so the box is then empty.
    const TextPosition corner = messagePosition(langs, kFirstBoxMessage + 2 * (n - 1));
    const TextPosition size = messagePosition(langs, kFirstBoxMessage + 1 + 2 * (n - 1));
    // Only the size is cut, to 0..399 by 0..455; the corner is used as given.
    return {corner.x, corner.y, std::clamp(size.x, 0, kMenuBufferWidth - 1),
            std::clamp(size.y, 0, kMenuBufferHeight - 1)};
}

void parseMenuText(const std::string& text, const Languages& langs, MenuState& m,
                   const MenuCaptions& captions) {
    m.menuItemCount = 0;
    m.menuSeparatorCount = 0;
    int32_t current = 0;
    int64_t y = 0;
    // The bound is `<=` so that a last line without LF is still read. Setting from to lf + 1 moves
    // it past the end once the text is used up.
    for (size_t from = 0; from <= text.size();) {
        const size_t lf = std::min(text.find('\n', from), text.size());
        std::string line = text.substr(from, lf - from);
        from = lf + 1;
        // This runs before the CR is dropped, so a lone "\r" is skipped too.
        if (line.size() <= 1) continue;
        if (line.back() == '\r') line.pop_back();
        const size_t blank = line.find(' ');
        const std::string keyword = lowerAscii(line.substr(0, blank));
        std::optional<int32_t> argument;
        // The argument is the word between the first and second blank. Two blanks in a row give an
        // empty word, which is no number.
        if (blank != std::string::npos) {
            const size_t next = line.find(' ', blank + 1);
            argument = parseDecimal(line.substr(
                blank + 1, next == std::string::npos ? std::string::npos : next - blank - 1));
        }
        if (keyword == "setdestination") {
            if (!argument) continue;
            current = *argument;
            // Rows start two above the box's top and count down: with height 100, y is 98, the
            // first item gets 86, a separator then 79, and the next item 67. A destination outside
            // 1..6 keeps the row of the previous menu.
            if (current >= 1 && current <= 6) y = int64_t(menuBoxOf(langs, current).height) - 2;
        } else if (keyword == "additem") {
            if (!argument || *argument < kFirstMenuItemCode || *argument > kLastMenuItemCode ||
                m.menuItemCount >= kMenuTableCapacity)
                continue;
            y -= kItemStep;
            const int32_t code = *argument;
            MenuCaption caption = captions(code);
            m.menuItems[size_t(m.menuItemCount++)] = {caption.textId, std::move(caption.shortcut),
                                                      current, code, int32_t(y)};
        } else if (keyword == "adddelimeter") {
            if (m.menuSeparatorCount >= kMenuTableCapacity) continue;
            y -= kSeparatorStep;
            m.menuSeparators[size_t(m.menuSeparatorCount++)] = {current, int32_t(y)};
        }
    }
}

std::string elideFileName(const Fonts& fonts, const std::string& path, int32_t w, int32_t W) {
    std::string s = shownPathText(getPathFileName(path));
    // The 12 pixels are margin: for W 200 and w 50 the name may take 138 pixels.
    const int64_t room = int64_t(W) - w - 12;
    if (propTextWidth(fonts, s) <= room) return s;
    const int64_t a = room - propTextWidth(fonts, "...");
    while (!s.empty() && propTextWidth(fonts, s) > a) s.pop_back();
    return s + "...";
}

std::string elidePathMiddle(const Fonts& fonts, const std::string& path, std::string& name,
                            int32_t w, int32_t W) {
    const std::string shown = shownPathText(path);
    name = getPathFileName(shown);
    // f is the folder part, including its final separator.
    std::string f = shown.substr(0, shown.size() - name.size());
    int64_t a = int64_t(W) - w - 12;
    const auto fits = [&] {
        // The 1 is the gap paintMenu leaves between the folder caption and the bold name.
        return int64_t(propTextWidth(fonts, f)) + propTextWidthBold(fonts, name) + 1 <= a;
    };
    if (fits()) return f;
    a -= propTextWidth(fonts, "...");
    for (;;) {
        if (fits()) return "..." + f;
        // Drop the leading component with its separator; the next separator stays.
        size_t i = std::string::npos;
        // The search starts at 1 and stops before the last character, so a leading separator is
        // skipped and the trailing one is kept. "a\b\c\" becomes "\b\c\" and then "\c\", after
        // which nothing is found.
        for (size_t k = 1; k + 1 < f.size(); ++k)
            if (isSeparatorChar(f[k])) {
                i = k;
                break;
            }
        if (i == std::string::npos) break;
        f.erase(0, i);
    }
    // The separator after the dots follows the folder's own last character, else a backslash.
    const std::string separator = !f.empty() && f.back() == '/' ? "/" : "\\";
    const int64_t b =
        a - (int64_t(propTextWidthBold(fonts, "...")) + propTextWidth(fonts, separator));
    while (!name.empty() && int64_t(propTextWidthBold(fonts, name)) + 1 > b) name.pop_back();
    name += "...";
    return "..." + separator;
}

void paintMenu(const MenuPainting& p, MenuState& m) {
    const int32_t n = m.openMenu;
    if (n < 1 || n > 6) return;
    const MenuBox box = menuBoxOf(p.langs, n);
    m.menuBoxX = box.x;
    m.menuBoxY = box.y;
    m.menuBoxWidth = box.width;
    m.menuBoxHeight = box.height;

    const Canvas& cv = p.cv;
    const ColorSettings& colors = p.colors;
    const Fonts& fonts = p.fonts;
    const uint8_t gui = colors.guiColor;
    // The frame is drawn at the buffer's origin; the box position is only used for mouse
    // coordinates.
    drawMenuFrame(cv, p.skin, 0, 0, box.width, box.height, uint8_t(colors.colorUiBackground + gui),
                  gui);

    // Every recent-file item is fitted to menu 1's width, whatever menu it sits in.
    const int32_t recentWidth = menuBoxOf(p.langs, 1).width;
    const int32_t items = std::clamp(m.menuItemCount, 0, kMenuTableCapacity);
    for (int32_t i = 0; i < items; ++i) {
        const MenuItem& item = m.menuItems[size_t(i)];
        if (item.menu != n) continue;
        const int32_t code = item.command;
        // Codes outside 768..999 count as enabled, and the range test also keeps the table index
        // in bounds.
        const bool enabled = code < kFirstMenuItemCode || code > kLastMenuItemCode ||
                             m.menuItemEnabled[size_t(code - kFirstMenuItemCode)] != 0;
        const uint8_t colour = enabled ? colors.colorUiText : uint8_t(colors.colorUiInactive + gui);
        int32_t captionX = kPlainCaptionX;
        const int32_t markColumn = p.markColumn(code);
        if (markColumn >= 0) {
            captionX = kMarkedCaptionX;
            blitSkinToMenu(cv, p.skin, kPlainCaptionX, item.y, markColumn, kMarkRow, 11, 11, gui);
        }
        if (isRecentFile(code)) {
            const auto at = size_t(code - kFirstRecentCode);
            // A code past the list's end shows an empty path.
            const std::string path = at < p.recentFiles.size() ? p.recentFiles[at] : "";
            // w is the caption's width with its argument left empty, which is the room the path
            // must leave.
            const int32_t w = propTextWidth(fonts, getMessage(item.textId, p.langs));
            if (p.recentNamesOnly) {
                const std::string caption =
                    getMessage(item.textId, p.langs, elideFileName(fonts, path, w, recentWidth));
                drawPropTextMenu(cv, fonts, caption, kPlainCaptionX, item.y, colour);
            } else {
                std::string name;
                const std::string folder = elidePathMiddle(fonts, path, name, w, recentWidth);
                const std::string caption = getMessage(item.textId, p.langs, folder);
                drawPropTextMenu(cv, fonts, caption, kPlainCaptionX, item.y, colour);
                const int64_t nameX = kPlainCaptionX + int64_t(propTextWidth(fonts, caption)) + 1;
                drawPropTextBoldMenu(cv, fonts, name, int32_t(std::min<int64_t>(nameX, 4096)),
                                     item.y, colour);
            }
        } else {
            drawPropTextMenu(cv, fonts, getMessage(item.textId, p.langs), captionX, item.y, colour);
        }
        if (!item.shortcut.empty())
            drawPropTextMenu(cv, fonts, item.shortcut,
                             box.width - propTextWidth(fonts, item.shortcut) - 5, item.y, colour);
    }
    const int32_t separators = std::clamp(m.menuSeparatorCount, 0, kMenuTableCapacity);
    for (int32_t i = 0; i < separators; ++i) {
        const MenuSeparator& s = m.menuSeparators[size_t(i)];
        if (s.menu != n) continue;
        // Each separator is a two-row groove from x 4, 7 pixels short of the width, with the
        // shadow row one below the highlight row.
        menuRow(cv.frame, 4, int64_t(s.y) + 3, int64_t(box.width) - 7,
                uint8_t(colors.colorUiShadow + gui));
        menuRow(cv.frame, 4, int64_t(s.y) + 2, int64_t(box.width) - 7,
                uint8_t(colors.colorUiHighlight + gui));
    }
}

bool menuItemAt(MenuState& m, int32_t mouseX, int32_t mouseY, int32_t& hoveredElement) {
    if (m.openMenu == 0) return false;
    // The highlight is cleared on every call, so moving off all items removes it.
    m.menuHighlightShown = 0;
    const int64_t mx = mouseX, my = mouseY;
    // Items are hit only 4 pixels inside either edge; both bounds are inclusive.
    const int64_t left = int64_t(m.menuBoxX) + 4, right = int64_t(m.menuBoxX) + m.menuBoxWidth - 4;
    if (mx < left || mx > right) return false;
    const int32_t items = std::clamp(m.menuItemCount, 0, kMenuTableCapacity);
    for (int32_t i = 0; i < items; ++i) {
        const MenuItem& item = m.menuItems[size_t(i)];
        if (item.menu != m.openMenu) continue;
        // Out-of-range and disabled items can never be hovered.
        if (item.command < kFirstMenuItemCode || item.command > kLastMenuItemCode) continue;
        if (!m.menuItemEnabled[size_t(item.command - kFirstMenuItemCode)]) continue;
        const int64_t e = int64_t(item.y) + m.menuBoxY;
        // An item answers to 12 rows, e..e+11, though its highlight covers e..e+10. The loop does
        // not stop at a hit, so where bands overlap the later item wins.
        if (my < e || my > e + 11) continue;
        hoveredElement = item.command;
        m.menuHighlightShown = 1;
        m.menuHighlightX1 = int32_t(left);
        m.menuHighlightY1 = int32_t(e);
        m.menuHighlightX2 = int32_t(right);
        m.menuHighlightY2 = int32_t(e + 10);
    }
    return m.menuHighlightShown != 0;
}

}  // namespace korvel
