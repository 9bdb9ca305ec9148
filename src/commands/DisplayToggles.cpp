/*
 * Flips the plan view's sprite and sector fill settings from their buttons, each with the command
 * sound, and redraws the View pull-down only when it is the one open.
 */
#include "commands/DisplayToggles.h"

#include "editor/Editor.h"
#include "editor/Sound.h"

namespace korvel {

namespace {

// The pull-down menu whose items show these settings.
constexpr uint8_t kViewMenu = 3;

void redrawViewMenu(const MenuState& menus, ChromeEvents& chrome) {
    if (menus.openMenu == kViewMenu) chrome.openMenuChanged();
}

}  // namespace

void toggleSpritesFilledButton(Editor& ed) {
    ed.settings.spritesFull = ed.settings.spritesFull ? 0 : 1;
    playSound(ed.app, ed.settings, "command");
    redrawViewMenu(ed.menus, ed.chrome);
}

void toggleSectorsFilledButton(Editor& ed) {
    if (ed.tiles.artLoaded) {
        ed.settings.sectorsFull = ed.settings.sectorsFull ? 0 : 1;
        if (ed.settings.sectorsFull) reportMissingTiles(ed.tiles, ed.doc.events());
    } else {
        // Without loaded art the setting is not flipped here: the textured plan view is left as a
        // deferred action, with the busy cursor shown until it runs.
        ed.app.deferredAction = DeferredAction::TexturedPlanView;
        ed.cursor.cursorShape = CursorShape::Busy;
    }
    playSound(ed.app, ed.settings, "command");
    redrawViewMenu(ed.menus, ed.chrome);
}

}  // namespace korvel
