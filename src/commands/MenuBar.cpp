/*
 * Gives the menu bar captions, shortcuts, enabled states and marks taken from the command table,
 * and draws the open menu. parseMenuFile and loadMenus read menus.dat, taking each code's caption
 * and shortcut from its command row. drawOpenMenu first resets every item to enabled, then applies
 * each command row's rule, then paints with a callback that gives a skin column for a mark, or -1
 * for none. hitTestMenu stores the item under the mouse in the toolbar's hovered element.
 */
#include "commands/MenuBar.h"

#include <algorithm>

#include "base/TextFile.h"
#include "commands/CommandTable.h"
#include "editor/DataFolder.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "ui/MenuCodes.h"

namespace korvel {

namespace {

// The skin columns of the three mark images: a chosen option, a setting that is on, and off.
constexpr int32_t kMarkChoiceOn = 384, kMarkSettingOn = 408, kMarkOff = 396;

// Which items can run now: each menu command's row says (`enabledWhen`), whichever menu holds
// its item. An item without a command keeps the 1 it starts with.
void applyEnablingRules(const ChromeFacts& facts, std::array<uint8_t, kMenuItemCodes>& on) {
    // The rows of the menu codes, looked up once.
    static const auto rowOfCode = [] {
        // One slot per menu command code, offset from kFirstMenuCommand; a code without a row
        // keeps nullptr. The lambda runs once, on the first call.
        std::array<const CommandRow*, size_t(kLastMenuCommand - kFirstMenuCommand + 1)> rows{};
        for (int32_t code = kFirstMenuCommand; code <= kLastMenuCommand; ++code)
            rows[size_t(code - kFirstMenuCommand)] = findMenuCommand(code);
        return rows;
    }();
    // The on array is indexed from kFirstMenuItemCode, so each command code lands in its place
    // among all the item codes.
    for (int32_t code = kFirstMenuCommand; code <= kLastMenuCommand; ++code) {
        const CommandRow* row = rowOfCode[size_t(code - kFirstMenuCommand)];
        // A code without a row leaves its slot at the 1 that drawOpenMenu filled in.
        if (row != nullptr) on[size_t(code - kFirstMenuItemCode)] = row->enabled(facts) ? 1 : 0;
    }
}

// The skin column of the mark that an item with a mark (commandShowsMark) shows now.
int32_t markColumn(const OpenMenuScene& scene, int32_t code) {
    using M = MenuCode;
    const Settings& s = scene.facts.settings;
    const auto choice = [](bool holds) { return holds ? kMarkChoiceOn : kMarkOff; };
    const auto setting = [](uint8_t v) { return v != 0 ? kMarkSettingOn : kMarkOff; };
    const auto from = [code](M first) { return code - int32_t(first); };
    // Drag items are compared by offset: the item at DragFree plus n is marked when dragKind
    // equals n.
    if (code >= int32_t(M::DragFree) && code <= int32_t(M::DragScale))
        return choice(int32_t(scene.facts.tool.dragKind) == from(M::DragFree));
    switch (M(code)) {
        // Each pair of choices is marked when the setting's value equals the item's offset from
        // the first code of its pair.
        case M::AreaAnyPart:
        case M::AreaWhollyInside:
            return choice(s.regionSelectMode == from(M::AreaAnyPart));
        case M::AreaRectangle:
        case M::AreaCircle:
            return choice(scene.facts.tool.selAreaMode == from(M::AreaRectangle));
        case M::ToggleSnapToGrid:
            return setting(s.snapToGrid);
        case M::ToggleShowSprites:
            return setting(s.showSprites);
        case M::ToggleShowVertices:
            return setting(s.showVertices);
        case M::ToggleShowWalls:
            return setting(s.showWalls);
        case M::ToggleSectorHighlight:
            return setting(s.sectorHighlight);
        case M::ToggleSpriteOrientation:
            return setting(s.spriteOrientation);
        case M::ToggleSpriteTags:
            return setting(s.spriteTags);
        case M::ToggleSpritesFilled:
            return setting(s.spritesFull);
        case M::ToggleSpriteOffsets:
            return setting(s.spriteOffsets);
        case M::ToggleSpriteNumbers:
            return setting(s.spriteNumbers);
        case M::ToggleTagLabels:
            return setting(s.wallTags);
        case M::ToggleWallVectors:
            return setting(s.wallVectors);
        case M::ToggleSectorsFilled:
            return setting(s.sectorsFull);
        case M::ToggleGrid:
            return setting(s.showGrid);
        case M::ToggleTwoColorBlend:
            return setting(s.twoColorBlend);
        case M::ToggleCeilingView:
            return setting(s.ceilingView);
        case M::ToggleAutoWallRepeat:
            return setting(s.autoWallSquare);
        case M::ToggleAutoStartMove:
            return setting(s.autoTextureMove);
        // Codes inside commandShowsMark's ranges that this switch does not list show the off mark.
        default:
            return kMarkOff;
    }
}

}  // namespace

// Gives 0 when the code has no command row.
int32_t commandTextId(int32_t code) {
    const CommandRow* row = findMenuCommand(code);
    return row != nullptr ? row->caption : 0;
}

std::string commandShortcut(int32_t code) {
    const CommandRow* row = findMenuCommand(code);
    return row != nullptr ? shortcutLabel(*row) : std::string();
}

// Only these code ranges carry a mark; for every other code, drawOpenMenu's callback passes -1.
bool commandShowsMark(int32_t code) {
    using M = MenuCode;
    const auto in = [code](M first, M last) {
        return code >= int32_t(first) && code <= int32_t(last);
    };
    return in(M::DragFree, M::DragScale) || in(M::AreaAnyPart, M::ToggleAutoStartMove) ||
           code == int32_t(M::ToggleSnapToGrid) || in(M::ToggleShowSprites, M::ToggleCeilingView);
}

void parseMenuFile(const std::string& text, const Languages& langs, MenuState& menus) {
    parseMenuText(text, langs, menus, [](int32_t code) {
        return MenuCaption{commandTextId(code), commandShortcut(code)};
    });
}

void loadMenus(const AppState& app, const Languages& langs, MenuState& menus) {
    Platform& p = *app.platform;
    FileSystem& fs = p.fileSystem();
    // The file is looked up in the data folder without regard to case.
    parseMenuFile(fsoReadFile(fs, findNoCase(fs, dataFolder(p), "menus.dat")), langs, menus);
}

OpenMenuScene openMenuSceneOf(Editor& ed) {
    return {ed.menus, canvasOf(ed),     ed.skin,          ed.fonts,
            ed.langs, ed.colorSettings, chromeFactsOf(ed)};
}

void drawOpenMenu(const OpenMenuScene& scene) {
    MenuState& m = scene.menus;
    const int32_t n = m.openMenu;
    // Only the codes from File to Help are menus; any other value of openMenu draws nothing.
    if (n < int32_t(MenuTitle::File) || n > int32_t(MenuTitle::Help)) return;
    // Every item is reset before the rules on each draw, so no item's state carries over from an
    // earlier draw.
    m.menuItemEnabled.fill(1);
    m.menuHighlightShown = 0;
    applyEnablingRules(scene.facts, m.menuItemEnabled);
    const MenuPainting painting{
        scene.canvas,
        scene.skin,
        scene.fonts,
        scene.langs,
        scene.colors,
        scene.facts.doc.file.recentFiles,
        scene.facts.settings.recentNamesOnly != 0,
        [&scene](int32_t code) { return commandShowsMark(code) ? markColumn(scene, code) : -1; }};
    // Painting comes last, after the enabled states and the mark callback are settled.
    paintMenu(painting, m);
}

void hitTestMenu(MenuState& menus, const InputState& in, ToolbarState& toolbar) {
    // The hit test uses the mouse position of the input state passed in.
    menuItemAt(menus, in.mouseX, in.mouseY, toolbar.hoveredElement);
}

}  // namespace korvel
