// The editor's menu bar: the menus read from menus.dat with the command table's captions, which
// items can run now and which marks they show, the painting of the open menu and the item under
// the mouse.
#pragma once

#include <cstdint>
#include <string>

#include "commands/EnablingRules.h"
#include "ui/FrameBuffer.h"
#include "ui/Menus.h"

namespace korvel {

struct AppState;
struct ColorSettings;
struct Editor;
struct InputState;
struct ToolbarState;

// The caption's message number of a menu command (0 for a code that is none) and the shortcut
// text shown beside it (empty for none), as the command table gives them.
int32_t commandTextId(int32_t code);
std::string commandShortcut(int32_t code);
// Whether the command's item shows a tick or a choice mark before its caption (caption at x 22).
bool commandShowsMark(int32_t code);

// parseMenuText with the command table's captions.
void parseMenuFile(const std::string& text, const Languages& langs, MenuState& menus);
// Reads menus.dat into the menu items and separators.
void loadMenus(const AppState& app, const Languages& langs, MenuState& menus);

// What the open menu shows: the states that decide which items can run and which marks they
// show, and what it is painted with.
struct OpenMenuScene {
    MenuState& menus;
    Canvas canvas;
    const Skin& skin;
    const Fonts& fonts;
    const Languages& langs;
    const ColorSettings& colors;
    ChromeFacts facts;
};
OpenMenuScene openMenuSceneOf(Editor& ed);

// Paints the open menu (nothing when none is open) into the menu buffer, after working out which
// items can run now, and sets its box.
void drawOpenMenu(const OpenMenuScene& scene);

// The menu's half of the hit test: the enabled item of the open menu under the mouse becomes
// hoveredElement, with its highlight.
void hitTestMenu(MenuState& menus, const InputState& in, ToolbarState& toolbar);

}  // namespace korvel
