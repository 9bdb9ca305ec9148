#include "commands/KeyBindings.h"

#include "commands/PageCommands.h"
#include "editor/Editor.h"

namespace korvel {

namespace {

// The pull-down menu that shows the drag kinds with their marks.
constexpr uint8_t kEditMenu = 2;

void selectMode(Editor& ed, SelectionMode mode) {
    ed.tool.selectionMode = mode;
    playSound(ed.app, ed.settings, "mode2");
    ed.chrome.toolbarChanged();
}

void dragOrBooleanMode(Editor& ed, int32_t mode) {
    if (ed.tool.selectionMode == SelectionMode::BooleanTarget) {
        ed.tool.booleanMode = BooleanMode(mode);
    } else {
        ed.tool.dragKind = DragKind(mode);
        if (ed.menus.openMenu == kEditMenu) ed.chrome.openMenuChanged();
    }
    playSound(ed.app, ed.settings, "mode3");
    ed.chrome.toolbarChanged();
}

}  // namespace

void spritesModeKey(Editor& ed) {
    selectMode(ed, SelectionMode::Sprites);
}
void verticesModeKey(Editor& ed) {
    selectMode(ed, SelectionMode::Vertices);
}
void wallsModeKey(Editor& ed) {
    selectMode(ed, SelectionMode::Walls);
}
void sectorsModeKey(Editor& ed) {
    selectMode(ed, SelectionMode::Sectors);
}
void loopsModeKey(Editor& ed) {
    selectMode(ed, SelectionMode::Loops);
}
void spritesAndVerticesModeKey(Editor& ed) {
    selectMode(ed, SelectionMode::SpritesAndVertices);
}
void booleanTargetModeKey(Editor& ed) {
    selectMode(ed, SelectionMode::BooleanTarget);
}
void areaSettingsModeKey(Editor& ed) {
    selectMode(ed, SelectionMode::AreaSettings);
}

void dragOrBooleanMode0Key(Editor& ed) {
    dragOrBooleanMode(ed, 0);
}
void dragOrBooleanMode1Key(Editor& ed) {
    dragOrBooleanMode(ed, 1);
}
void dragOrBooleanMode2Key(Editor& ed) {
    dragOrBooleanMode(ed, 2);
}
void dragOrBooleanMode3Key(Editor& ed) {
    dragOrBooleanMode(ed, 3);
}
void booleanMode4Key(Editor& ed) {
    if (ed.tool.selectionMode != SelectionMode::BooleanTarget) return;
    ed.tool.booleanMode = BooleanMode::Rip;
    playSound(ed.app, ed.settings, "mode3");
    ed.chrome.toolbarChanged();
}

void toggleSnapToGridFromKey(Editor& ed) {
    toggleSnapToGrid(ed.app, ed.pages.view3d, ed.settings, ed.menus, ed.doc.events(), ed.chrome, 0);
}

}  // namespace korvel
