#include "commands/MenuBar.h"

#include <algorithm>

#include "base/TextFile.h"
#include "commands/CommandTable.h"
#include "commands/Demo.h"
#include "editor/DataFolder.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "ui/MenuCodes.h"

namespace korvel {

namespace {

constexpr int32_t kMarkChoiceOn = 384, kMarkSettingOn = 408, kMarkOff = 396;

bool anySelected(const MapStore& m) {
    return m.selectedSpriteCount != 0 || m.selectedSectorCount != 0;
}

// Which items of menu n can run now; the others keep the 1 they start with.
void applyEnablingRules(const OpenMenuScene& scene, int32_t n,
                        std::array<uint8_t, kMenuItemCodes>& on) {
    using M = MenuCode;
    const auto set = [&on](M code, bool enabled) {
        on[size_t(int32_t(code) - kFirstMenuItemCode)] = enabled ? 1 : 0;
    };
    const auto setAll = [&set](std::initializer_list<M> codes, bool enabled) {
        for (const M code : codes) set(code, enabled);
    };
    const MapStore& map = scene.doc.map();
    const Page page = scene.app.currentPage;
    const ScriptState& script = scene.script;
    switch (MenuTitle(n)) {
        case MenuTitle::File:
            for (int32_t code = kFirstRecentCode; code <= kLastRecentCode; ++code)
                set(M(code), !scene.doc.file.recentFiles[size_t(code - kFirstRecentCode)].empty());
            set(M::SaveMap, map.mapModified != MapModifiedState::Unmodified);
            set(M::RevertMap, !scene.doc.file.mapPath.empty());
            break;
        case MenuTitle::Edit: {
            set(M::Undo, page == Page::ScriptEditor ? script.scriptUndoAvailable != 0
                                                    : map.undoState != UndoState::Nothing);
            setAll({M::PickSectorsToIntersect, M::UnhideSprites, M::HideSectors, M::UnhideSectors},
                   false);
            const std::initializer_list<M> clipboardOut = {M::Cut, M::Copy, M::Delete};
            if (page == Page::PlanView || page == Page::SideView) {
                setAll(clipboardOut, anySelected(map));
                set(M::Paste, scene.doc.clipboard.clipSectorCount != 0 ||
                                  scene.doc.clipboard.clipSpriteCount != 0);
                setAll({M::SelectAll, M::DeselectAll, M::InvertSelection, M::Find, M::UnhideSprites,
                        M::UnhideSectors},
                       true);
                set(M::PickSectorsToIntersect, map.selectedSpriteCount != 0);
                set(M::HideSectors, map.selectedSectorCount != 0);
            } else if (page == Page::ScriptEditor) {
                const bool selection = script.scriptCursor != script.scriptAnchor;
                setAll(clipboardOut, selection);
                set(M::Paste,
                    scene.app.platform != nullptr && scene.app.platform->clipboardHasText());
                set(M::SelectAll, true);
                setAll({M::Find, M::DeselectAll, M::InvertSelection}, false);
            } else {
                setAll({M::Cut, M::Copy, M::Paste, M::Delete, M::SelectAll, M::DeselectAll,
                        M::InvertSelection},
                       false);
                set(M::Find, true);
            }
            break;
        }
        case MenuTitle::Tools: {
            if (page != Page::PlanView) {
                for (int32_t code = int32_t(M::MirrorX); code <= int32_t(M::EqualizeSkyCeilings);
                     ++code)
                    set(M(code), false);
            } else {
                const bool any = anySelected(map) || map.selectedVertexCount != 0;
                setAll({M::MirrorX, M::MirrorY, M::TransformBySegmentsTool, M::QuadWarp1Tool,
                        M::QuadWarp2Tool},
                       any);
                set(M::FlipSectorsUpsideDown, anySelected(map));
                set(M::ArrayTool, map.selectedSpriteCount != 0);
                set(M::PickSectorsToJoin, map.selectedSectorCount > 1);
                set(M::EqualizeSkyCeilings, map.selectedSectorCount > 1);
                set(M::SelectConnectedSky, map.selectedSectorCount == 1);
            }
            bool scriptExists = false;
            if (scene.app.platform != nullptr) {
                FileSystem& fs = scene.app.platform->fileSystem();
                scriptExists = fs.fileExists(
                    findNoCase(fs, dataFolder(*scene.app.platform), script.scriptName + ".kvs"));
            }
            set(M::RunScript, scriptExists);
            break;
        }
        case MenuTitle::Extras: {
            // While a demo plays no recording or playback may start or stop.
            set(M::StartRecording, demoMayStart(scene.demo));
            set(M::PlayDemo, demoMayStart(scene.demo));
            set(M::CancelRecording, scene.demo.demoRecording != 0);
            set(M::StopRecording, scene.demo.demoRecording != 0);
            break;
        }
        default:
            break;
    }
}

// The skin column of the mark that an item with a mark (commandShowsMark) shows now.
int32_t markColumn(const OpenMenuScene& scene, int32_t code) {
    using M = MenuCode;
    const Settings& s = scene.settings;
    const auto choice = [](bool holds) { return holds ? kMarkChoiceOn : kMarkOff; };
    const auto setting = [](uint8_t v) { return v != 0 ? kMarkSettingOn : kMarkOff; };
    const auto from = [code](M first) { return code - int32_t(first); };
    if (code >= int32_t(M::DragFree) && code <= int32_t(M::DragScale))
        return choice(int32_t(scene.tool.dragKind) == from(M::DragFree));
    switch (M(code)) {
        case M::AreaAnyPart:
        case M::AreaWhollyInside:
            return choice(s.regionSelectMode == from(M::AreaAnyPart));
        case M::AreaRectangle:
        case M::AreaCircle:
            return choice(scene.tool.selAreaMode == from(M::AreaRectangle));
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
        default:
            return kMarkOff;
    }
}

}  // namespace

int32_t commandTextId(int32_t code) {
    const CommandRow* row = findMenuCommand(code);
    return row != nullptr ? row->caption : 0;
}

std::string commandShortcut(int32_t code) {
    const CommandRow* row = findMenuCommand(code);
    return row != nullptr ? shortcutLabel(*row) : std::string();
}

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
    parseMenuFile(fsoReadFile(fs, findNoCase(fs, dataFolder(p), "menus.dat")), langs, menus);
}

OpenMenuScene openMenuSceneOf(Editor& ed) {
    return {
        ed.menus, canvasOf(ed),          ed.skin, ed.fonts,    ed.langs, ed.colorSettings, ed.doc,
        ed.app,   ed.pages.scriptEditor, ed.demo, ed.settings, ed.tool};
}

void drawOpenMenu(const OpenMenuScene& scene) {
    MenuState& m = scene.menus;
    const int32_t n = m.openMenu;
    if (n < int32_t(MenuTitle::File) || n > int32_t(MenuTitle::Help)) return;
    m.menuItemEnabled.fill(1);
    m.menuHighlightShown = 0;
    applyEnablingRules(scene, n, m.menuItemEnabled);
    const MenuPainting painting{
        scene.canvas,
        scene.skin,
        scene.fonts,
        scene.langs,
        scene.colors,
        scene.doc.file.recentFiles,
        scene.settings.recentNamesOnly != 0,
        [&scene](int32_t code) { return commandShowsMark(code) ? markColumn(scene, code) : -1; }};
    paintMenu(painting, m);
}

void hitTestMenu(MenuState& menus, const InputState& in, ToolbarState& toolbar) {
    menuItemAt(menus, in.mouseX, in.mouseY, toolbar.hoveredElement);
}

}  // namespace korvel
