// The pull-down menus read from a menu file: the items and separators of the six menus, which
// one is open and where its box lies, the painting of the open menu into the menu buffer
// (captions, grey items, marks, the recent map files fitted to the width) and the item under the
// mouse.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ui/FrameBuffer.h"

namespace korvel {

struct ColorSettings;
struct Fonts;
struct Languages;
struct Skin;

constexpr int32_t kMenuTableCapacity = 256;
// menuItemEnabled has an entry for every code an item may carry, 768..999.
constexpr int32_t kFirstMenuItemCode = 768;
constexpr int32_t kLastMenuItemCode = 999;
constexpr int32_t kMenuItemCodes = kLastMenuItemCode - kFirstMenuItemCode + 1;
// Items of these codes show the recent map files, the newest first.
constexpr int32_t kFirstRecentCode = 775, kLastRecentCode = 789;
// The menu buffer's size; a box from the language is cut to it.
constexpr int32_t kMenuBufferWidth = 400;
constexpr int32_t kMenuBufferHeight = 456;

struct MenuItem {
    int32_t textId = 0;    // caption message
    std::string shortcut;  // drawn at the right edge; often empty
    int32_t menu = 0;      // 1..6 (other numbers never open)
    int32_t command = 0;   // 768..999
    int32_t y = 0;         // bottom row inside the box, from the box's bottom row
};

struct MenuSeparator {
    int32_t menu = 0;
    int32_t y = 0;
};

struct MenuState {
    uint8_t openMenu = 0;  // 0 none, 1..6
    // The open menu's box, lower left corner and size, rows counted from the bottom.
    int32_t menuBoxX = 0, menuBoxY = 0, menuBoxWidth = 0, menuBoxHeight = 0;
    // The open menu holds the mouse this frame.
    uint8_t menuHasMouse = 0;
    // The open menu was chosen with the arrow keys.
    uint8_t menuKeyNavigated = 0;

    // Filled once at start-up from menus.dat.
    std::vector<MenuItem> menuItems = std::vector<MenuItem>(kMenuTableCapacity);
    int32_t menuItemCount = 0;
    std::array<MenuSeparator, kMenuTableCapacity> menuSeparators{};
    int32_t menuSeparatorCount = 0;
    // Entry code - 768: the item can run now (as at the last repaint).
    std::array<uint8_t, kMenuItemCodes> menuItemEnabled{};
    // The highlight of the item under the mouse (corners inclusive).
    uint8_t menuHighlightShown = 0;
    int32_t menuHighlightX1 = 0, menuHighlightY1 = 0, menuHighlightX2 = 0, menuHighlightY2 = 0;
};

// Whether (x, y) lies in the menu box, its edges included.
inline bool insideMenuBox(const MenuState& m, int32_t x, int32_t y) {
    return x >= m.menuBoxX && int64_t(x) <= int64_t(m.menuBoxX) + m.menuBoxWidth &&
           y >= m.menuBoxY && int64_t(y) <= int64_t(m.menuBoxY) + m.menuBoxHeight;
}

// The box of menu n (1..6) from the language: lower left corner and size, the size cut to the
// menu buffer.
struct MenuBox {
    int32_t x = 0, y = 0, width = 0, height = 0;
};
MenuBox menuBoxOf(const Languages& langs, int32_t n);

// What an item shows for its command code: the caption's message number (0 for none) and the
// shortcut text beside it (empty for none).
struct MenuCaption {
    int32_t textId = 0;
    std::string shortcut;
};
using MenuCaptions = std::function<MenuCaption(int32_t code)>;

// Fills the item and separator tables from the text of a menu file: lines split at LF (a CR at
// the end dropped), words at single blanks, "setdestination N", "additem C" and "adddelimeter"
// in any case; other lines, lines with a missing or non-numeric argument, codes outside
// 768..999 and entries past the tables' 256 are ignored. Each item's caption comes from
// captions.
void parseMenuText(const std::string& text, const Languages& langs, MenuState& menus,
                   const MenuCaptions& captions);

// What the open menu is painted with: the surfaces, skin, fonts, language and colours, the recent
// map files that items 775..789 show (whole paths, or file names only), and the skin column of
// the mark each code shows before its caption (-1 for none; the caption then starts at x 6,
// else at x 22).
struct MenuPainting {
    Canvas cv;
    const Skin& skin;
    const Fonts& fonts;
    const Languages& langs;
    const ColorSettings& colors;
    std::span<const std::string> recentFiles;
    bool recentNamesOnly = false;
    std::function<int32_t(int32_t code)> markColumn;
};
// Paints the open menu (nothing when none is open) into the menu buffer, each item grey whose
// menuItemEnabled entry is 0, and sets its box.
void paintMenu(const MenuPainting& painting, MenuState& menus);

// The enabled item of the open menu under the mouse: its code becomes hoveredElement and its
// highlight is set. Whether there was one.
bool menuItemAt(MenuState& menus, int32_t mouseX, int32_t mouseY, int32_t& hoveredElement);
// The file name of a path cut to fit what the menu's width W leaves beside a caption of width w.
std::string elideFileName(const Fonts& fonts, const std::string& path, int32_t w, int32_t W);
// The folder part of a path, shortened from the left to fit beside the caption; name receives
// the file name, itself cut only when no folder component fits.
std::string elidePathMiddle(const Fonts& fonts, const std::string& path, std::string& name,
                            int32_t w, int32_t W);

}  // namespace korvel
