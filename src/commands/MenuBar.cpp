#include "commands/MenuBar.h"

#include <algorithm>

#include "editor/DataFolder.h"
#include "commands/Demo.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "base/TextFile.h"
#include "commands/CommandTable.h"

namespace korvel {

namespace {

constexpr int32_t kMarkChoiceOn = 384, kMarkSettingOn = 408, kMarkOff = 396;

bool anySelected(const MapStore& m) {
    return m.selectedSpriteCount != 0 || m.selectedSectorCount != 0;
}

// Which items of menu n can run now; the others keep the 1 they start with.
void applyEnablingRules(const Editor& ed, int32_t n, std::array<uint8_t, kMenuItemCodes>& on) {
    const auto set = [&on](int32_t code, bool enabled) {
        on[size_t(code - kFirstMenuItemCode)] = enabled ? 1 : 0;
    };
    const MapStore& map = ed.doc.map();
    const Page page = ed.app.currentPage;
    const ScriptState& script = ed.pages.scriptEditor;
    switch (n) {
        case 1:
            for (int32_t code = kFirstRecentCode; code <= kLastRecentCode; ++code)
                set(code, !ed.doc.file.recentFiles[size_t(code - kFirstRecentCode)].empty());
            set(770, map.mapModified != MapModifiedState::Unmodified);
            set(772, !ed.doc.file.mapPath.empty());
            break;
        case 2: {
            set(791, page == Page::ScriptEditor ? script.scriptUndoAvailable != 0
                                                : map.undoState != UndoState::Nothing);
            for (int32_t code = 865; code <= 868; ++code) set(code, false);
            if (page == Page::PlanView || page == Page::SideView) {
                for (int32_t code : {792, 793, 795}) set(code, anySelected(map));
                set(794,
                    ed.doc.clipboard.clipSectorCount != 0 || ed.doc.clipboard.clipSpriteCount != 0);
                for (int32_t code : {796, 797, 798, 803, 866, 868}) set(code, true);
                set(865, map.selectedSpriteCount != 0);
                set(867, map.selectedSectorCount != 0);
            } else if (page == Page::ScriptEditor) {
                const bool selection = script.scriptCursor != script.scriptAnchor;
                for (int32_t code : {792, 793, 795}) set(code, selection);
                set(794, ed.app.platform != nullptr && ed.app.platform->clipboardHasText());
                set(796, true);
                for (int32_t code : {803, 797, 798}) set(code, false);
            } else {
                for (int32_t code = 792; code <= 798; ++code) set(code, false);
                set(803, true);
            }
            break;
        }
        case 4: {
            if (page != Page::PlanView) {
                for (int32_t code = 823; code <= 836; ++code) set(code, false);
            } else {
                const bool any = anySelected(map) || map.selectedVertexCount != 0;
                for (int32_t code : {823, 824, 832, 833, 834}) set(code, any);
                set(825, anySelected(map));
                set(828, map.selectedSpriteCount != 0);
                set(826, map.selectedSectorCount > 1);
                set(836, map.selectedSectorCount > 1);
                set(835, map.selectedSectorCount == 1);
            }
            bool scriptExists = false;
            if (ed.app.platform != nullptr) {
                FileSystem& fs = ed.app.platform->fileSystem();
                scriptExists = fs.fileExists(
                    findNoCase(fs, dataFolder(*ed.app.platform), script.scriptName + ".kvs"));
            }
            set(864, scriptExists);
            break;
        }
        case 5: {
            // While a demo plays no recording or playback may start or stop.
            set(858, canStartDemo(ed));
            set(861, canStartDemo(ed));
            set(859, recordingRuns(ed));
            set(860, recordingRuns(ed));
            break;
        }
        default:
            break;
    }
}

// The skin column of the mark that an item with a mark (commandShowsMark) shows now.
int32_t markColumn(const Editor& ed, int32_t code) {
    const Settings& s = ed.settings;
    const auto choice = [](bool holds) { return holds ? kMarkChoiceOn : kMarkOff; };
    const auto setting = [](uint8_t v) { return v != 0 ? kMarkSettingOn : kMarkOff; };
    if (code >= 799 && code <= 802) return choice(int32_t(ed.tool.dragKind) == code - 799);
    switch (code) {
        case 847:
        case 848:
            return choice(s.regionSelectMode == code - 847);
        case 849:
        case 850:
            return choice(ed.tool.selAreaMode == code - 849);
        case 806:
            return setting(s.snapToGrid);
        case 808:
            return setting(s.showSprites);
        case 809:
            return setting(s.showVertices);
        case 810:
            return setting(s.showWalls);
        case 811:
            return setting(s.sectorHighlight);
        case 812:
            return setting(s.spriteOrientation);
        case 813:
            return setting(s.spriteTags);
        case 814:
            return setting(s.spritesFull);
        case 815:
            return setting(s.spriteOffsets);
        case 816:
            return setting(s.spriteNumbers);
        case 817:
            return setting(s.wallTags);
        case 818:
            return setting(s.wallVectors);
        case 819:
            return setting(s.sectorsFull);
        case 820:
            return setting(s.showGrid);
        case 821:
            return setting(s.twoColorBlend);
        case 822:
            return setting(s.ceilingView);
        case 851:
            return setting(s.autoWallSquare);
        case 852:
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
    return (code >= 799 && code <= 802) || (code >= 847 && code <= 852) || code == 806 ||
           (code >= 808 && code <= 822);
}

void parseMenuFile(const std::string& text, const Languages& langs, MenuState& menus) {
    parseMenuText(text, langs, menus, [](int32_t code) {
        return MenuCaption{commandTextId(code), commandShortcut(code)};
    });
}

void loadMenus(Editor& ed) {
    Platform& p = *ed.app.platform;
    FileSystem& fs = p.fileSystem();
    parseMenuFile(fsoReadFile(fs, findNoCase(fs, dataFolder(p), "menus.dat")), ed.langs, ed.menus);
}

void drawOpenMenu(Editor& ed) {
    MenuState& m = ed.menus;
    const int32_t n = m.openMenu;
    if (n < 1 || n > 6) return;
    m.menuItemEnabled.fill(1);
    m.menuHighlightShown = 0;
    applyEnablingRules(ed, n, m.menuItemEnabled);
    const MenuPainting painting{
        canvasOf(ed),
        ed.skin,
        ed.fonts,
        ed.langs,
        ed.colorSettings,
        ed.doc.file.recentFiles,
        ed.settings.recentNamesOnly != 0,
        [&ed](int32_t code) { return commandShowsMark(code) ? markColumn(ed, code) : -1; }};
    paintMenu(painting, m);
}

void hitTestMenu(Editor& ed) {
    menuItemAt(ed.menus, ed.input.mouseX, ed.input.mouseY, ed.toolbar.hoveredElement);
}

}  // namespace korvel
